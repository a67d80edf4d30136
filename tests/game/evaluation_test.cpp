// The progress record's counts at game start and the end-of-game evaluation, on a small game.
#include <gtest/gtest.h>

#include <cstring>

#include "game/game.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Puts the game at turn 12 of 30 with one winning person camp, so that a test has to change only
// the figures it is about.
class EvaluationTest : public GameTest {
protected:
    /// Camp 0 a person camp that won, camp 1 its ally, camp 2 an enemy.
    void SetUp() override
    {
        // gtest calls only the most derived SetUp, so the base set-up has to be called here,
        // before the records are written.
        GameTest::SetUp();
        // The third argument carries one bit per camp: 0b010 names camp 1 as an ally, and camp 1
        // names camp 0 back with 0b001.
        KVWCCamp& person = SetCamp(0, 1, 0b010);
        person.inPlay = 1;
        person.status = 3;
        SetCamp(1, 2, 0b001).inPlay = 1;
        SetCamp(2, 2).inPlay = 1;
        Game().GetMapInfo().turnLimit = 30;
        Game().GetProgress().turn = 12;
    }

    void SetSpending(int64_t a, uint64_t b)
    {
        // The amount is copied as raw bytes to the start of the statistics and comes back from
        // Evaluate as countA; totalSpent comes back as countB.
        std::memcpy(Game().GetCamp(0).statistics, &a, sizeof a);
        Game().GetCamp(0).totalSpent = b;
    }

    // Hides the fixture's longer AddBuilding. The owner is passed in its stored form, camp number
    // plus one, with 0 for no owner.
    void AddBuilding(int owner)
    {
        KVWCBuilding building{};
        building.owner = static_cast<uint8_t>(owner);
        Game().GetBuildings().push_back(building);
    }

    KVWCEvaluation Evaluate()
    {
        KVWCEvaluation record;
        Game().GetProgress().Evaluate(record, 0);
        return record;
    }
};

} // namespace

TEST_F(EvaluationTest, AWonGameIsGradedOnTurnsFundsUnitsAndBuildings)
{
    SetSpending(1000, 400);
    KVWCCamp& camp = Game().GetCamp(0);
    // The 25 members on the map and the 15 units beside it make 40 kept, and 40 of 50 produced is
    // 80 %.
    camp.unitsProduced = 50;
    camp.membersLost = 12;
    camp.unitsBesideMap = 15;
    std::memset(AddTroop(0, 0).members, 1, 10);
    std::memset(AddTroop(0, 1).members, 1, 10);
    std::memset(AddTroop(0, 2).members, 1, 5);
    // Were these ten counted, 50 of 50 would be kept and the share would read 100 %.
    AddTroop(0, 3).SetState(4); // not on the map yet: its members do not count
    std::memset(Game().GetTroop(0, 3).members, 1, 10);
    AddBuilding(1); // own
    AddBuilding(2); // allied
    AddBuilding(0); // unowned
    AddBuilding(3); // enemy

    const KVWCEvaluation r = Evaluate();
    EXPECT_EQ(r.turnLimit, 30);
    EXPECT_EQ(r.turnsUsed, 12);
    EXPECT_EQ(r.turnsLeft, 18);
    EXPECT_EQ(r.turnsLeftPercent, 60);
    EXPECT_EQ(r.turnsGrade, 3);
    EXPECT_EQ(r.countA, 1000);
    EXPECT_EQ(r.countB, 400);
    EXPECT_EQ(r.countAB, 600);
    EXPECT_EQ(r.fundsPercent, 60);
    EXPECT_EQ(r.fundsGrade, 3);
    EXPECT_EQ(r.unitsProduced, 50);
    EXPECT_EQ(r.membersLost, 12);
    EXPECT_EQ(r.unitsKept, 40);
    EXPECT_EQ(r.unitsPercent, 80);
    EXPECT_EQ(r.unitsGrade, 5) << "80 % is grade 5";
    EXPECT_EQ(r.buildings, 4);
    EXPECT_EQ(r.buildingsOther, 2);
    EXPECT_EQ(r.buildingsHeld, 2);
    EXPECT_EQ(r.buildingsPercent, 50);
    EXPECT_EQ(r.buildingsGrade, 2);
    // The score is the mean of 20 points per grade, not of the percentages: grades 3, 3, 5 and 2
    // give 60, 60, 100 and 40, and 260 / 4 is 65.
    EXPECT_EQ(r.score, (60 + 60 + 100 + 40) / 4);
    EXPECT_EQ(r.finalGrade, 3);
}

TEST_F(EvaluationTest, WithoutAWinningPersonCampTheRecordIsAllFF)
{
    struct Case {
        const char* what;
        uint8_t participation;
        uint16_t inPlay;
        uint16_t status;
    };
    // Every row misses one condition of a winning person camp: the first two the status, the third
    // inPlay, the fourth the participation.
    const Case cases[] = {
        {"active, not won", 1, 1, 0},
        {"lost", 1, 1, 111},
        {"won, but out of play", 1, 2, 3},
        {"a computer camp won", 2, 1, 3},
    };
    for (const Case& c : cases) {
        KVWCCamp& camp = Game().GetCamp(0);
        camp.participation = c.participation;
        camp.inPlay = c.inPlay;
        camp.status = c.status;
        const KVWCEvaluation r = Evaluate();
        // Comparing raw bytes covers padding as well as fields, so the record has to be filled as
        // a whole and not member by member.
        const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
        for (size_t i = 0; i < sizeof r; ++i) {
            ASSERT_EQ(bytes[i], 0xFF) << c.what << " byte " << i;
        }
    }
}

TEST_F(EvaluationTest, EmptyFiguresNeverDivideByZero)
{
    struct Case {
        const char* what;
        int turnLimit;
        int64_t a;
        uint64_t b;
        int produced;
        int kept;
        int buildings;
        int turnsPercent;
        int fundsPercent;
        int unitsPercent;
        int buildingsPercent;
    };
    // The usual row gives 60 % of the turns, 50 % of the funds, 50 % of the units and 100 % of the
    // buildings, and a row changes one input. An empty divisor gives 0 for turns, funds and units
    // but 100 for buildings, and 25 kept of 10 produced is cut from 250 to 100.
    const Case cases[] = {
        {"no turn limit", 0, 10, 5, 10, 5, 1, 0, 50, 50, 100},
        {"nothing earned", 30, 0, 5, 10, 5, 1, 60, 0, 50, 100},
        {"nothing spent", 30, 10, 0, 10, 5, 1, 60, 100, 50, 100},
        {"nothing produced", 30, 10, 5, 0, 5, 1, 60, 50, 0, 100},
        {"more kept than produced", 30, 10, 5, 10, 25, 1, 60, 50, 100, 100},
        {"no buildings", 30, 10, 5, 10, 5, 0, 60, 50, 50, 100},
    };
    for (const Case& c : cases) {
        Game().GetMapInfo().turnLimit = static_cast<uint16_t>(c.turnLimit);
        SetSpending(c.a, c.b);
        Game().GetCamp(0).unitsProduced = c.produced;
        Game().GetCamp(0).unitsBesideMap = c.kept;
        // Buildings added for the previous row would otherwise still be in the list.
        Game().GetBuildings().clear();
        for (int i = 0; i < c.buildings; ++i) {
            AddBuilding(1);
        }
        const KVWCEvaluation r = Evaluate();
        EXPECT_EQ(r.turnsLeftPercent, c.turnsPercent) << c.what;
        EXPECT_EQ(r.fundsPercent, c.fundsPercent) << c.what;
        EXPECT_EQ(r.unitsPercent, c.unitsPercent) << c.what;
        EXPECT_EQ(r.buildingsPercent, c.buildingsPercent) << c.what;
    }
}

TEST_F(EvaluationTest, TurnsUsedStopAtTheLimit)
{
    // One turn past the limit of 30: the used turns are cut to 30, so the turns left come out as 0
    // and not as -1.
    Game().GetProgress().turn = 31;
    const KVWCEvaluation r = Evaluate();
    EXPECT_EQ(r.turnsUsed, 30);
    EXPECT_EQ(r.turnsLeft, 0);
    EXPECT_EQ(r.turnsGrade, 0);
}

TEST_F(GameTest, InitialTroopCountsPerSide)
{
    KVWCGameProgress& progress = Game().GetProgress();
    // Stale values planted here show that CountInitialTroops clears the side counters before the
    // game starts.
    progress.sideCounters72[3] = 9;
    progress.sideCounters90[8] = 9;
    AddTroop(3, 0).civilianBits = 0x01; // protected
    AddTroop(3, 1).civilianBits = 0x04; // protected
    KVWCTroop& carrier = AddTroop(3, 2);
    carrier.civilianBits = 0x02; // carries civilians
    std::memset(carrier.members, 1, 4);
    // The bits are judged separately, so a troop with 0x01 and 0x02 adds one to the protected
    // troops and its two members to the civilian units.
    KVWCTroop& both = AddTroop(8, 5);
    both.civilianBits = 0x03;
    std::memset(both.members, 1, 2);
    AddTroop(3, 3).civilianBits = 0x07;
    Game().GetTroop(3, 3).SetState(0); // a free record is not counted
    progress.CountInitialTroops();
    EXPECT_EQ(progress.protectedTroops[3], 2);
    EXPECT_EQ(progress.civilianUnits[3], 4);
    EXPECT_EQ(progress.protectedTroops[8], 1);
    EXPECT_EQ(progress.civilianUnits[8], 2);
    EXPECT_EQ(progress.sideCounters72[3], 0);
    EXPECT_EQ(progress.sideCounters90[8], 0);
}

TEST_F(GameTest, InitialCampMasksOfCapitalsAndHeadquarters)
{
    AddWeaponTroop(3, 0, 301);
    AddWeaponTroop(3, 4, 324);              // headquarters
    AddWeaponTroop(5, 0, 324).SetState(0);  // a free record
    AddBuilding(TERRAIN_CAPITAL, 2, 1, 1);  // camp 1's capital
    AddBuilding(TERRAIN_CAPITAL, 0, 2, 2);  // an ownerless capital
    AddBuilding(TERRAIN_BIG_CITY, 7, 3, 3); // camp 6 owns a city, not a capital
    KVWCGameProgress& progress = Game().GetProgress();
    // All bits are set beforehand, so the mask must be built afresh; adding to the old value would
    // leave 0xFF.
    progress.capitalMask = 0xFF;
    progress.RecordInitialCampMasks();
    // Bits are numbered by camp from 0, while buildings store the owner plus one: stored owner 2
    // is camp 1 and sets bit 1.
    EXPECT_EQ(progress.hqMask, 1 << 3);
    EXPECT_EQ(progress.capitalMask, 1 << 1);
}
