// The victory checks: camps out by their capitals, the last camps standing, winners by their
// goals and the camps that lose with them; the delivery of civilians; the turn statistics and
// the computer turn's progress.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/history.h"
#include "rules/requests.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kTank = 301;
constexpr int kCivilians = 326;

// Fixture with three computer camps in play and fake windows that record what the game would show
// or send. Camps 0, 1 and 2 are the BLUE, RED and GREEN of the comments; buildings store their
// owner as camp plus one.
class VictoryTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (int camp = 0; camp < 3; ++camp) {
            // inPlay is 1 for a camp taking part and becomes 2 once it is out, which the tests
            // check next to the status.
            SetCamp(camp, PARTICIPATION_COMPUTER).inPlay = 1;
        }
        m_windows.Install();
    }

    /// Camp @p camp's goal bytes (labels, protected troops, civilians in percent, flags).
    void SetGoals(int camp, uint8_t labels, uint8_t protectedTroops, uint8_t civilians,
                  uint8_t flags)
    {
        const uint8_t goals[4] = {labels, protectedTroops, civilians, flags};
        // The four goal bytes are copied as one block starting at autoPlayValue, so the order of
        // the array is their order in memory and must not be changed.
        std::memcpy(&Game().GetCamp(camp).autoPlayValue, goals, sizeof goals);
    }

    // The result code of a camp. 0 means undecided; the tests meet 1 and 3 for winners, and 103,
    // 111 and 112 for camps that lost to another's goals, lost their capital or lost their troops.
    int Status(int camp) { return Game().GetCamp(camp).status; }

    wgtest::FakeWindows m_windows;
};

TEST_F(VictoryTest, ACampThatLostTheCapitalItStartedWithIsOutAndTheLastOneStandingWins)
{
    const int blue = AddBuilding(TERRAIN_CAPITAL, 1, 1, 1);
    AddBuilding(TERRAIN_CAPITAL, 2, 6, 4);
    PlaceTroop(0, 0, kTank, 2, 1);
    PlaceTroop(1, 0, kTank, 5, 4);
    SetCamp(2, PARTICIPATION_NONE); // two camps
    Game().GetCamp(0).capitalColumn = 1;
    Game().GetCamp(0).capitalRow = 1;
    // Notes which camps hold a capital at the start, one bit for each camp. It has to run after
    // the buildings are added and before one changes hands, since the capital rule applies only to
    // camps in this mask.
    Game().GetProgress().RecordInitialCampMasks();
    ASSERT_EQ(Game().GetProgress().capitalMask, 0b11);

    // A first evaluation with nothing lost, so that the results further down can come only from
    // the change of owner.
    Game().EvaluateCampResults(0);
    EXPECT_EQ(Status(0), 0) << "both hold their capitals";
    EXPECT_FALSE(Game().IsGameOver());

    Game().GetBuilding(blue).owner = 2; // RED took it
    Game().GetProgress().actingCamp = 1;
    Game().EvaluateCampResults(0);
    EXPECT_EQ(Status(0), 111);
    EXPECT_EQ(Game().GetCamp(0).inPlay, 2) << "out of the game";
    EXPECT_EQ(Game().GetTroopCount(0), 0);
    EXPECT_FALSE(Game().IsStackSlotUsed(2, 1, LAYER_GROUND)) << "its troops left the map";
    // Taking BLUE out removes its troops but must leave this building alone, since it already
    // belongs to RED.
    EXPECT_EQ(Game().GetBuilding(blue).kind, TERRAIN_CAPITAL) << "RED's capital now";
    EXPECT_EQ(Game().GetBuilding(blue).owner, 2);
    EXPECT_EQ(Status(1), 1) << "the last camp standing wins";
    EXPECT_EQ(Game().GetProgress().resultByte, 1) << "ended by a lost capital";
}

TEST_F(VictoryTest, ACampWithoutACapitalAtTheStartIsNeverOutByTheCapitalRule)
{
    AddBuilding(TERRAIN_CAPITAL, 2, 6, 4);
    // Only RED owns a capital, so only its bit is set. BLUE and GREEN hold none at the evaluation
    // either, but for them that is no loss. None of the three has fielded a troop, so having none
    // does not put them out.
    Game().GetProgress().RecordInitialCampMasks();
    Game().EvaluateCampResults(0);
    for (int camp = 0; camp < 3; ++camp) {
        EXPECT_EQ(Status(camp), 0) << camp;
        EXPECT_EQ(Game().GetCamp(camp).inPlay, 1) << camp;
    }
}

TEST_F(VictoryTest, ACampWithNoTroopLeftIsOutUnlessTroopsAreStillComing)
{
    SetCamp(2, PARTICIPATION_NONE); // BLUE against RED
    const struct Case {
        const char* name;
        int fielded;                  ///< units BLUE fielded so far
        std::function<void()> blueHas; ///< what BLUE holds besides its lost tank
        bool out;
    } cases[] = {
        {"nothing left", 10, [] {}, true},
        {"a troop on the map", 10, [this] { PlaceTroop(0, 1, kTank, 3, 3); }, false},
        {"a troop under production", 10,
         [this] { AddWeaponTroop(0, 1, kTank, 3, 3).flags |= TROOP_FLAG_ACTED; }, false},
        {"a reinforcement on its way", 10,
         [this] { AddWeaponTroop(0, 1, kTank, 3, 3).SetState(4); }, false},
        {"never fielded a troop", 0, [] {}, false},
    };
    for (const Case& c : cases) {
        // Names the case in failure messages, as the checks below are the same for each of them.
        SCOPED_TRACE(c.name);
        // An earlier case may have left a camp out with status 112 or as the winner, so results
        // and participation start afresh.
        for (int camp = 0; camp < 2; ++camp) {
            Game().GetCamp(camp).status = 0;
            Game().GetCamp(camp).inPlay = 1;
        }
        Game().GetProgress().resultByte = 0;
        Game().ClearVictoryFlags();
        // Tells a camp that lost its troops from one that never had any: with 0 here, BLUE stays
        // in although its last tank is gone.
        Game().GetCamp(0).unitsProduced = c.fielded;
        // RED keeps a troop throughout, so it stays in and can be the last camp standing.
        PlaceTroop(1, 0, kTank, 6, 4);
        PlaceTroop(0, 0, kTank, 2, 2);
        // Runs while BLUE's first tank still holds index 0, so what it adds at index 1 is there
        // before the tank is destroyed.
        c.blueHas();
        // The map entry is cleared by hand before the troop is removed, so that no slot points to
        // a troop that is gone.
        Game().SetStackSlot(2, 2, LAYER_GROUND, 0, 0);
        Game().RemoveTroop(0, 0, false); // BLUE's tank destroyed
        Game().EvaluateCampResults(0);
        EXPECT_EQ(Status(0), c.out ? 112 : 0);
        EXPECT_EQ(Game().GetCamp(0).inPlay, c.out ? 2 : 1);
        EXPECT_EQ(Status(1), c.out ? 1 : 0) << "the last camp standing wins";
        EXPECT_EQ(Game().GetProgress().resultByte, c.out ? 2 : 0) << "ended by lost troops";
        // Clears the troop records, the counts and the hexes used, or a troop of this case would
        // keep BLUE in during the next. Hex (2, 2) was emptied before the evaluation.
        for (int owner = 0; owner < 2; ++owner) {
            for (int i = 0; i < 2; ++i) {
                Game().GetTroop(owner, i) = KVWCTroop{};
            }
            Game().SetTroopCount(owner, 0);
        }
        for (const KVWCHexPos hex : {KVWCHexPos{3, 3}, KVWCHexPos{6, 4}}) {
            Game().SetStackSlot(hex.column, hex.row, LAYER_GROUND, 0, 0);
        }
    }
}

TEST_F(VictoryTest, AlliedCampsWinTogetherAndAHostileCampMeetingItsGoalsDoesNot)
{
    // One bit for each camp, its own included: 0b011 binds camps 0 and 1, and camp 2 is allied
    // with neither.
    Game().GetCamp(0).allianceMask = 0b011;
    Game().GetCamp(1).allianceMask = 0b011;
    // Three target labels on cities set up as GREEN's and now held by their takers.
    const int cities[3] = {AddBuilding(TERRAIN_SMALL_CITY, 1, 1, 1),
                           AddBuilding(TERRAIN_SMALL_CITY, 2, 3, 1),
                           AddBuilding(TERRAIN_SMALL_CITY, 3, 5, 1)};
    for (int i = 0; i < 3; ++i) {
        KVWCBuilding& city = Game().GetBuilding(cities[i]);
        // Cities 0 and 1 began as owner 3's and city 2 as owner 1's, so each camp now holds a
        // target label it did not start with. All three meet their goals, and only the order of
        // checking and the alliance decide.
        city.originalOwner = i == 2 ? 1 : 3;
        KVWCMapLabel& label = Game().GetMapLabels().Get(i);
        label.text[0] = 'L';
        label.column = static_cast<uint8_t>(city.column);
        label.row = static_cast<uint8_t>(city.row);
        label.victoryTarget = 1;
    }
    for (int camp = 0; camp < 3; ++camp) {
        SetGoals(camp, 2, 0, 0, CAMP_GOAL_ACTIVE); // take one target label
    }
    Game().GetProgress().actingCamp = 1;
    // The evaluation starts at camp 1. Once it has won, its ally shares the result and the hostile
    // camp is marked as beaten before its own goals can count.
    Game().EvaluateCampResults(1);
    EXPECT_EQ(Status(1), 3) << "the acting camp wins first";
    EXPECT_EQ(Status(0), 3) << "and its ally with it";
    EXPECT_EQ(Status(2), 103) << "a hostile camp loses, though it took a label";
    EXPECT_EQ(Game().GetProgress().resultByte, 3);
    EXPECT_TRUE(m_windows.GameEndDialogs().empty()) << "not shown while the window is hidden";

    m_windows.shown = true;
    // Puts the camps back to undecided, so that the second evaluation finds the winners again,
    // this time with the window shown.
    for (int camp = 0; camp < 3; ++camp) {
        Game().GetCamp(camp).status = 0;
    }
    Game().EvaluateCampResults(1);
    // One dialog for two winners; the tens carry the camp, here 1.
    EXPECT_EQ(m_windows.GameEndDialogs(), (std::vector<int>{1 * 10 + 2})) << "the first winner";
}

TEST_F(VictoryTest, DeliveredCiviliansLeaveTheMapAndCount)
{
    // Camp 0 is played by a person here because the popup checked below is meant for such a camp.
    SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
    SetGoals(0, 0, 0, 50, CAMP_GOAL_ACTIVE);
    KVWCTroop& bus = PlaceTroop(0, 0, kCivilians, 4, 2);
    bus.civilianBits = TROOP_MARK_CIVILIANS;
    // Counts the civilians to be delivered, on which the percentage goal rests, so it has to
    // follow the marking of the troop.
    Game().GetProgress().CountInitialTroops();
    // Taken now, because the delivery removes the troop and its members could no longer be
    // counted.
    const int members = bus.CountMembers();
    ASSERT_GT(members, 0);
    // The destination is one column east of the troop. Moving the destination and not the troop is
    // then enough to make it arrive.
    bus.civilianColumn = 5;
    bus.civilianRow = 2;
    EXPECT_EQ(Game().DeliverCivilians(0, 0), 0) << "not there yet";
    bus.civilianColumn = 4;
    EXPECT_TRUE(Game().CivilianGoalReachable(0));
    EXPECT_FALSE(Game().CivilianGoalMet(0));
    EXPECT_EQ(Game().DeliverCivilians(0, 0), 1);
    EXPECT_FALSE(Game().GetTroop(0, 0).IsUsed());
    EXPECT_FALSE(Game().IsStackSlotUsed(4, 2, LAYER_GROUND));
    // Two counts with different units: the side counter rises by the members delivered, the
    // delivery count by one for the troop.
    EXPECT_EQ(Game().GetProgress().sideCounters72[0], members);
    EXPECT_EQ(Game().GetDeliveryCount(0), 1);
    EXPECT_EQ(m_windows.CountPopups(8), 1) << "a person's camp is told";
    EXPECT_EQ(Game().GetHistoryCount(), 1);
    // The only civilian troop has arrived, which is 100 percent against the 50 asked for.
    EXPECT_TRUE(Game().CivilianGoalMet(0));
    EXPECT_EQ(Game().GetDestroyedTroop(0, 0).turn, 0) << "not listed as destroyed";
}

TEST_F(VictoryTest, StatisticsChangeOnlyTheLatestRecord)
{
    Game().StatsAddKills(0, 3); // no record yet: nothing happens
    AddBuilding(TERRAIN_SMALL_CITY, 1, 1, 1);
    const int income = Game().GetTerrain(TERRAIN_SMALL_CITY)->income;
    // Two empty records, an earlier one and the latest, so the test can tell which of them the
    // calls write to.
    Game().GetTurnStats().assign(2, KVWCTurnStats{});
    // The city passes from stored owner 1 to stored owner 2, so camp 0 loses one building with its
    // income and camp 1 gains the same.
    Game().StatsMoveBuilding(2, TERRAIN_SMALL_CITY, 1, true, -1);
    Game().StatsAddKills(1, 4);
    Game().StatsAddLosses(0, kTank, 2, 5);
    // The troop has to stand before FillTurnStats, which takes the number and value of a camp's
    // troops as they are at that moment.
    PlaceTroop(1, 0, kTank, 3, 3);
    Game().FillTurnStats();
    const KVWCTurnStats& last = Game().GetTurnStats().back();
    EXPECT_EQ(last.values[0][TURN_STAT_BUILDINGS], -1);
    EXPECT_EQ(last.values[0][TURN_STAT_INCOME], -income);
    EXPECT_EQ(last.values[1][TURN_STAT_BUILDINGS], 1);
    EXPECT_EQ(last.values[1][TURN_STAT_INCOME], income);
    EXPECT_EQ(last.values[1][TURN_STAT_KILLS], 4);
    EXPECT_EQ(last.values[0][TURN_STAT_LOSSES], 2);
    const KVWCWeapon* tank = Game().GetWeapon(kTank);
    // The value lost is the worth of a full troop times 5 / 10, while the count of losses is the 2
    // passed in. Multiplying before dividing keeps the integer result from losing its fraction
    // early.
    EXPECT_EQ(last.values[0][TURN_STAT_VALUE_LOST], tank->members * tank->price * 5 / 10);
    EXPECT_EQ(last.values[1][TURN_STAT_TROOPS], 1);
    EXPECT_EQ(last.values[1][TURN_STAT_TROOP_VALUE], Game().GetCampTroopValue(1));
    const KVWCTurnStats& first = Game().GetTurnStats().front();
    EXPECT_EQ(first.values[1][TURN_STAT_KILLS], 0) << "earlier records stay";
}

TEST_F(VictoryTest, AComputerTurnOfFiftyTroopsReportsItsProgressEveryFourPercent)
{
    for (int i = 0; i < 50; ++i) {
        // Spreads the troops over 8 columns and 6 rows. That is 48 hexes, so the last two share
        // (0, 0) and (1, 0) with the first two.
        AddTroop(1, i, i % 8, i / 8 % 6).weaponId = kTank;
    }
    Game().SetGameInProgress(true);
    // Comes after the troops are added, because the size of a step depends on their number: one of
    // 50 is 2 percent.
    Game().StartProgress(1);
    for (int i = 0; i < 50; ++i) {
        Game().StepProgress();
    }
    Game().SetGameInProgress(false);
    std::vector<int> reported;
    for (const auto& request : m_windows.Requests()) {
        // Other requests may have been recorded too, so only the progress messages are kept, in
        // the order they were sent.
        if (request.message == WMU_THINK_PROGRESS) {
            reported.push_back(static_cast<int>(request.wParam));
        }
    }
    std::vector<int> expected;
    // Every second step is reported, from 4 after two troops to 100 after the last: 25 reports for
    // 50 steps.
    for (int percent = 4; percent <= 100; percent += 4) {
        expected.push_back(percent);
    }
    EXPECT_EQ(reported, expected);
}

} // namespace
