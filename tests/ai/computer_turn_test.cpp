// The computer turn and the think engine on small plain maps where every hex costs 1: the target
// camp by its rules, the standing orders, the consistency report, the hand-over with the windows,
// the troop order and selectors of the script, the aborts in their order, the deferred moves and
// the pacing. Distances are hex steps, worked out on the grid.
#include "ai/computer_turn.h"

#include "ai/ai_maps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ai/think_action.h"
#include "ai/think_actions.h"
#include "ai/think_engine.h"
#include "ai/think_pacing.h"
#include "ai/think_script.h"
#include "ai/think_target.h"
#include "framework/ini.h"
#include "game/history.h"
#include "game/random_pool.h"
#include "rules/requests.h"
#include "rules/route_search.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"

using wgtest::FakeWindows;
using wgtest::GameTest;

namespace {

constexpr int kInfantry = 320;
constexpr int kTank = 301;
constexpr int kSpGun = 308;
constexpr int kAaGun = 312;

class ComputerTurnTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(40, 8);
        FillTerrain(TERRAIN_PLAIN);
        ThinkPacing().scalePercent = 0;
        srand(11);
        Game().GetRandomPool().Fill();
    }

    void Capital(int camp, int column, int row)
    {
        KVWCCamp& record = SetCamp(camp, PARTICIPATION_COMPUTER,
                                   static_cast<uint8_t>(Game().GetCamp(camp).allianceMask));
        record.inPlay = 1;
        record.capitalColumn = static_cast<uint16_t>(column);
        record.capitalRow = static_cast<uint16_t>(row);
    }

    int TargetOf(int camp)
    {
        KVWCComputerTurn turn(camp, nullptr);
        turn.ChooseTargetCamp();
        return static_cast<int16_t>(Game().GetCamp(camp).enemy);
    }
};

} // namespace

// ---- Target camp --------------------------------------------------------------------------------

TEST_F(ComputerTurnTest, NoOtherCampLeavesNoTarget)
{
    Capital(0, 0, 0);
    EXPECT_EQ(TargetOf(0), -1);
}

TEST_F(ComputerTurnTest, ASingleEnemyIsTheTargetAtAnyDistance)
{
    Capital(0, 0, 0);
    Capital(1, 39, 7);
    for (int row = 0; row < 8; ++row) {
        Game().GetTerrainCell(20, row).terrain = TERRAIN_SEA; // its capital cannot be reached
    }
    EXPECT_EQ(TargetOf(0), 1);
}

TEST_F(ComputerTurnTest, PactPartnersAreTargetsOnlyWithoutEnemies)
{
    Capital(0, 0, 0);
    Capital(1, 5, 0);
    Game().GetCamp(0).pactMask = 0b10;
    Game().GetCamp(1).pactMask = 0b01;
    EXPECT_EQ(TargetOf(0), 1) << "the partner, in the second pass";
    Capital(2, 30, 0);
    EXPECT_EQ(TargetOf(0), 2) << "an enemy exists: the partner is no candidate";
}

TEST_F(ComputerTurnTest, AnEnemyWhoseCapitalIsNearIsDrawnFirst)
{
    Capital(0, 0, 0);
    Capital(1, 5, 0);  // cost 5: below any drawn 21-27
    Capital(2, 35, 0); // cost 35
    EXPECT_EQ(TargetOf(0), 1);
}

TEST_F(ComputerTurnTest, FarEnemiesAreChosenByTheirBuildings)
{
    Capital(0, 0, 0);
    Capital(1, 30, 0);                       // cost 30
    Capital(2, 34, 0);                       // cost 34
    AddBuilding(TERRAIN_MID_CITY, 2, 6, 0);  // camp 1's building 6 away: min(30, 12) + 6 = 18
    AddBuilding(TERRAIN_MID_CITY, 3, 34, 0); // camp 2's own capital hex: min(34, 68) + 34 = 68
    EXPECT_EQ(TargetOf(0), 1);
    Game().GetBuildings().clear();
    Game().GetOccupancyCell(6, 0).building = 0;
    Game().GetOccupancyCell(34, 0).building = 0;
    AddBuilding(TERRAIN_MID_CITY, 2, 6, 0);
    EXPECT_EQ(TargetOf(0), 2) << "a camp that owns no building scores 0";
}

TEST_F(ComputerTurnTest, UnreachedCapitalsFallBackToTheNearestByHexes)
{
    Capital(0, 0, 0);
    Capital(1, 30, 0);
    Capital(2, 25, 7);
    for (int row = 0; row < 8; ++row) {
        Game().GetTerrainCell(10, row).terrain = TERRAIN_SEA;
    }
    // Both costs are 65535; (25, 7) lies 29 hexes from (0, 0), (30, 0) 30.
    EXPECT_EQ(TargetOf(0), 2);
}

// ---- Standing orders ----------------------------------------------------------------------------

TEST_F(ComputerTurnTest, EachGroupGivesItsNearestTroopTheStandingOrder)
{
    Capital(0, 0, 0);
    PlaceTroop(0, 0, kTank, 9, 0);
    PlaceTroop(0, 1, kTank, 3, 0);  // the nearer tank
    PlaceTroop(0, 2, kSpGun, 4, 0); // the only gun
    KVWCTroop& aa = PlaceTroop(0, 3, kAaGun, 2, 0);
    aa.flags |= TROOP_FLAG_CARRIED;                                  // carried: no candidate
    Game().GetTroop(0, 1).moveState.values[THINK_TARGET_EXTRA2] = 7; // a stale record
    KVWCComputerTurn turn(0, nullptr);
    turn.AssignStandingOrders();
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 0)), 0);
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 1)), THINK_KIND_STANDING_ORDER);
    EXPECT_EQ(GetThinkTargetField(Game().GetTroop(0, 1), THINK_TARGET_EXTRA2), 0)
        << "the whole record is written";
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 2)), THINK_KIND_STANDING_ORDER);
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 3)), 0);

    // A group that has its standing-order troop, even one off the map, gets no second one.
    Game().GetTroop(0, 1).SetState(5); // a reinforcement still to arrive
    PlaceTroop(0, 4, kTank, 1, 0);
    turn.AssignStandingOrders();
    EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, 4)), 0);
}

// ---- Consistency report -------------------------------------------------------------------------

TEST_F(ComputerTurnTest, TheReportNamesEachBrokenLink)
{
    Capital(0, 0, 0);
    std::strcpy(Game().GetCamp(0).name, "青");
    PlaceTroop(0, 0, kInfantry, 3, 3);
    EXPECT_EQ(CollectGhostTroopReport(), "") << "all is well";
    KVWCTroop& lost = AddWeaponTroop(0, 1, kInfantry, 5, 4); // on the map, in no stack slot
    std::strcpy(lost.name, "A");
    EXPECT_EQ(CollectGhostTroopReport(), "青国 No.2 A (5,4) 幽霊部隊!!\n");
    Stack(0, 1);
    KVWCTroop& carrier = Game().GetTroop(0, 0);
    std::strcpy(carrier.name, "C");
    carrier.flags |= TROOP_FLAG_CARRYING;
    carrier.SetCargo(0, 1); // troop 1 is not carried
    EXPECT_EQ(CollectGhostTroopReport(), "青国 No.1 C 実際には搭載されていない部隊 (2 A)\n");
}

// ---- The turn and the windows -------------------------------------------------------------------

TEST_F(ComputerTurnTest, TheTurnOpensShowsAndClosesTheProgressDisplay)
{
    Capital(0, 0, 0);
    Capital(1, 30, 0);
    FakeWindows windows;
    windows.Install();
    Game().SetGameInProgress(true);
    KVWCComputerTurn turn(0, nullptr);
    EXPECT_EQ(turn.Run(), 0);
    std::vector<std::pair<UINT, WPARAM>> think;
    for (const FakeWindows::Request& request : windows.Requests()) {
        if (!request.map && request.message >= WMU_OPEN_THINK_WINDOW &&
            request.message <= WMU_THINK_PROGRESS) {
            think.push_back({request.message, request.message == WMU_CLOSE_THINK_WINDOW
                                                  ? static_cast<WPARAM>(request.wParam != 0)
                                                  : request.wParam});
        }
    }
    const std::vector<std::pair<UINT, WPARAM>> expected = {
        {WMU_OPEN_THINK_WINDOW, 1},
        {WMU_THINK_PROGRESS, 0},
        {WMU_THINK_PROGRESS, 100},
        {WMU_CLOSE_THINK_WINDOW, 1}, // with the event the windows set when they closed it
    };
    EXPECT_EQ(think, expected);
    EXPECT_EQ(static_cast<int16_t>(Game().GetCamp(0).enemy), 1);
    Game().SetGameInProgress(false);
}

TEST_F(ComputerTurnTest, AStoppingGameThreadBreaksTheTurnOffAtOnce)
{
    Capital(0, 0, 0);
    PlaceTroop(0, 0, kInfantry, 3, 3);
    FakeWindows windows;
    windows.Install();
    Game().SetGameInProgress(true);
    const std::atomic<bool> stop{true};
    KVWCComputerTurn turn(0, &stop);
    EXPECT_EQ(turn.Run(), 3);
    EXPECT_EQ(windows.Count(WMU_CLOSE_THINK_WINDOW), 1);
    EXPECT_EQ(windows.Requests().back().wParam, 0u) << "closed without waiting";
    Game().SetGameInProgress(false);
}

// ---- The engine ---------------------------------------------------------------------------------

TEST_F(ComputerTurnTest, TroopsRunLowKindsFirstAndTheStrongestFirstWithinAKind)
{
    Capital(0, 0, 0);
    PlaceTroop(0, 0, kInfantry, 1, 1); // kind 37, strength 10: key 3700
    KVWCTroop& weak = PlaceTroop(0, 1, kInfantry, 2, 1);
    for (int m = 5; m < 10; ++m) {
        weak.members[m] = 0; // half the members: strength 5, key 3705
    }
    PlaceTroop(0, 2, kTank, 3, 1);     // kind 19: key 1900
    PlaceTroop(0, 3, kInfantry, 4, 1); // key 3700, found after troop 0
    KVWCTroop& moved = PlaceTroop(0, 4, kTank, 5, 1);
    moved.flags |= TROOP_FLAG_MOVED; // no longer active
    KVWCThinkEngine engine(0, 0, nullptr);
    EXPECT_EQ(engine.OrderTroops(), (std::vector<int>{2, 3, 0, 1}));
}

TEST_F(ComputerTurnTest, SelectorsPickTheirTroops)
{
    Capital(0, 0, 0);
    PlaceTroop(0, 0, kInfantry, 1, 1);
    PlaceTroop(0, 1, kTank, 2, 1);
    SetThinkTarget(Game().GetTroop(0, 1), THINK_KIND_STANDING_ORDER, 0, 0, 0, 0, 0);
    KVWCThinkEngine engine(0, 0, nullptr);
    struct Case {
        int selector;
        bool infantry;
        bool tank;
    };
    const Case cases[] = {
        {WEAPON_KIND_INFANTRY, true, false},
        {WEAPON_KIND_MBT, false, true},
        {THINK_SELECT_ALWAYS, true, true},
        {THINK_SELECT_CAPTURE_FLAG, true, false},
        {THINK_SELECT_STANDING_ORDER, false, true},
        {THINK_SELECT_HOME_PLANNER, false, false},
        {99, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine.Matches(c.selector, 0), c.infantry) << c.selector;
        EXPECT_EQ(engine.Matches(c.selector, 1), c.tank) << c.selector;
    }
}

TEST_F(ComputerTurnTest, TheAbortsComeInTheirOrder)
{
    Capital(0, 0, 0);
    auto abortCode = [&](const std::atomic<bool>* stop) {
        KVWCThinkEngine engine(0, 0, stop);
        try {
            engine.CheckAbort();
        } catch (KVWCThinkProcActionExp* e) {
            const int code = e->GetCode();
            delete e;
            return code;
        }
        return -1;
    };
    const std::atomic<bool> stop{true};
    const std::atomic<bool> go{false};
    EXPECT_EQ(abortCode(&go), -1) << "nothing to stop for";
    EXPECT_EQ(abortCode(&stop), 3);
    Game().GetCamp(0).inPlay = 2;
    EXPECT_EQ(abortCode(&stop), 0) << "out of the game before stopping";
    Game().GetCamp(0).participation = PARTICIPATION_PERSON;
    EXPECT_EQ(abortCode(&stop), 4) << "a person's camp without automatic mode first";
    Game().automaticMode = 1;
    EXPECT_EQ(abortCode(&stop), 0);

    // The windows asked for a pause: their answer comes before everything else.
    FakeWindows windows;
    windows.onRefresh = [](KVWCRefresh what) {
        if (what == REFRESH_UI_WAIT_NOTICE && g_game->IsUiWaitPending()) {
            g_game->SignalUiWait(7);
        }
    };
    windows.Install();
    Game().SetGameInProgress(true);
    Game().SetUiWaitFlag(1);
    EXPECT_EQ(abortCode(&stop), 7);
    Game().SetGameInProgress(false);
    Game().automaticMode = 0;
}

TEST_F(ComputerTurnTest, AnUnreachableMoveIsPutAsideAndTriedAgainAfterTheRows)
{
    Capital(0, 0, 0);
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 1, 1);
    troop.fuel = 20;
    Game().GetAiMaps()->Update(0);
    const int reach = troop.GetMovePoints();
    ASSERT_LT(reach, 5) << "(6, 1) lies beyond one turn";
    KVWCRouteSearch a(0, 0);
    a.movementPoints = 0; // this search reaches nothing but the troop's hex
    a.Compute();
    a.MarkStoppable(false);
    KVWCThinkActionMoveToHex move(0, 0, 0, 6, 1);
    move.SetSearches(&a, nullptr, nullptr);
    g_thinkDeferred.clear();
    EXPECT_TRUE(move.Execute()) << "put aside: finished for the rows";
    EXPECT_TRUE(troop.HasFlag(TROOP_FLAG_SET_ASIDE));
    ASSERT_EQ(g_thinkDeferred.size(), 1u);
    EXPECT_EQ(g_thinkDeferred[0].column, 6);
    EXPECT_EQ(troop.column, 1) << "not moved";

    // The deferred pass: a fresh search of the full fuel reaches the hex.
    KVWCRouteSearch full(0, 0);
    full.movementPoints = 20;
    full.markTroops = 1;
    full.Compute();
    full.MarkStoppable(false);
    KVWCThinkActionDeferredMove again(0, 0, 0, g_thinkDeferred[0]);
    again.SetSearches(&full, &full, &full);
    g_thinkDeferred.clear();
    again.Execute();
    EXPECT_EQ(troop.column, 1 + reach) << "as far as this turn's move points go";
    EXPECT_TRUE(g_thinkDeferred.empty()) << "a deferred move is never put aside twice";
}

TEST_F(ComputerTurnTest, ACampThatLeftTheGameFinishesItsTroopsAtOnce)
{
    Capital(0, 0, 0);
    PlaceTroop(0, 0, kInfantry, 1, 1);
    KVWCThinkActionStepAside step(0, 0, 0);
    Game().GetCamp(0).inPlay = 2;
    EXPECT_TRUE(step.Execute());
}

TEST_F(ComputerTurnTest, TheEnginePausesAfterEverySleepIntervalActions)
{
    // Five civilians that cannot move: each runs code 43 (an action, nothing to do), 9 (an
    // action, not told to end) and 44 (an action that puts the step aside: the troop is
    // finished).
    zkCIniEntry("Environment", "SleepInterval").WriteInt(3);
    for (int i = 0; i < 5; ++i) {
        PlaceTroop(OWNER_CIVILIAN, i, 326, 2 + 2 * i, 3).fuel = 0;
    }
    ThinkPacing().pauses = 0;
    KVWCThinkEngine engine(OWNER_CIVILIAN, 2, nullptr);
    engine.Run();
    // Per troop: 43 and 9 count an action and pace, 44 counts an action and finishes the troop
    // (the 50 ms pause instead of pacing). The counter: troop 1 ends at 3 without pacing; troop
    // 2's 43 makes 4 (a pause, back to 0) and its 9 and 44 bring it to 2; the 43 of troops 3, 4
    // and 5 each make 3 (a pause) and they end at 2 again. The deferred pass tries the five steps
    // again without pacing.
    EXPECT_EQ(engine.GetActionCount(), 15 + 5);
    EXPECT_EQ(ThinkPacing().pauses, 5 + 4) << "five finished troops and four full intervals";
    EXPECT_TRUE(g_thinkDeferred.empty());
}

// ---- The missile sites ---------------------------------------------------------------------------

namespace {

constexpr int kSiteLauncher = 4001; // fixed ballistic missile: slot 0 launches 602, fired value 2
constexpr int kBallistic = 602;     // flight range 30, one member

class MissileSiteTest : public ComputerTurnTest {
protected:
    void SetUp() override
    {
        ComputerTurnTest::SetUp();
        Capital(0, 0, 0);
        Capital(1, 39, 7);
        m_site = AddBuilding(TERRAIN_MISSILE_SITE, 1, 2, 4);
        Game().GetBuilding(m_site).builtInWeapon = kSiteLauncher;
        // The missile phase keeps launched missiles in the air (no strike draws from the pool).
        SetRule(RULE_MISSILE_PHASE, 1);
    }

    /// The site's turn with the draws the engine must make worked out on a copy of the pool:
    /// one chance in three, then one of @p candidates; with @p allowed false the drawn hex is
    /// refused. Returns whether it launched.
    bool Turn(int candidates, int& expectedPick, bool allowed = true)
    {
        KVWCRandomPool copy = Game().GetRandomPool();
        const bool chance = copy.Draw(0, 0, 2) == 0;
        expectedPick = chance ? copy.Draw(0, 0, candidates - 1) : -1;
        const bool expected = chance && allowed;
        const int before = Game().GetTroopCount(OWNER_SECOND);
        KVWCThinkEngine engine(0, 0, nullptr);
        engine.DeployFromBuilding(m_site);
        const bool launched = Game().GetTroopCount(OWNER_SECOND) > before;
        EXPECT_EQ(launched, expected);
        EXPECT_EQ(Game().GetRandomPool().GetPosition(0), copy.GetPosition(0));
        return launched;
    }

    /// Four enemy troops on (column, row) and its W, E and NE neighbours that have not moved
    /// this turn (the missile phase counts only troops near where they were).
    void GatherAround(int column, int row)
    {
        const int hexes[4][2] = {{column, row}, {column - 1, row}, {column + 1, row},
                                 {column, row - 1}};
        for (int i = 0; i < 4; ++i) {
            KVWCTroop& troop = PlaceTroop(1, i, i == 2 ? kInfantry : kTank, hexes[i][0],
                                          hexes[i][1]);
            troop.earlierColumn = troop.column;
            troop.earlierRow = troop.row;
        }
    }

    int m_site = 0;
};

} // namespace

TEST_F(MissileSiteTest, TheSiteKnowsItsMissileAndReload)
{
    int reload = 0;
    EXPECT_EQ(Game().GetBuildingMissile(m_site, &reload), kBallistic);
    EXPECT_EQ(reload, 2);
    Game().GetBuilding(m_site).builtInWeapon = 0;
    EXPECT_EQ(Game().GetBuildingMissile(m_site, &reload), 0);
    EXPECT_EQ(reload, 0);
}

TEST_F(MissileSiteTest, ASiteThatIsNotReadyDrawsNothing)
{
    const int target = AddBuilding(TERRAIN_MID_CITY, 2, 12, 4);
    Game().GetBuilding(target).damage = 5;
    SetRule(RULE_BOMBING, 1);
    const int position = Game().GetRandomPool().GetPosition(0);
    KVWCBuilding& site = Game().GetBuilding(m_site);
    KVWCThinkEngine engine(0, 0, nullptr);
    site.launchCountdown = 1; // launched within its reload interval
    engine.DeployFromBuilding(m_site);
    site.launchCountdown = 0;
    site.destroyed = 1;
    engine.DeployFromBuilding(m_site);
    site.destroyed = 0;
    site.builtInWeapon = 0; // nothing to launch
    engine.DeployFromBuilding(m_site);
    EXPECT_EQ(Game().GetRandomPool().GetPosition(0), position);
    EXPECT_EQ(Game().GetTroopCount(OWNER_SECOND), 0);
}

TEST_F(MissileSiteTest, ADamagedEnemyBuildingIsStruckOnceInThreeTurns)
{
    // Under the bombing rule the site aims at enemy buildings that still stand (damage above 0),
    // from ring 2 on.
    SetRule(RULE_BOMBING, 1);
    const int target = AddBuilding(TERRAIN_MID_CITY, 2, 12, 4);
    Game().GetBuilding(target).damage = 5;
    const int beside = AddBuilding(TERRAIN_MID_CITY, 2, 3, 4); // ring 1: too close
    Game().GetBuilding(beside).damage = 5;
    int launches = 0;
    for (int turn = 0; turn < 12; ++turn) {
        Game().GetBuilding(m_site).launchCountdown = 0;
        int pick = 0;
        if (!Turn(1, pick)) {
            continue;
        }
        const int record = launches++;
        const KVWCTroop& missile = Game().GetTroop(OWNER_SECOND, record);
        EXPECT_EQ(missile.weaponId, kBallistic);
        EXPECT_TRUE(missile.IsOnMap());
        EXPECT_EQ(missile.flags, 0xC001);
        EXPECT_EQ(missile.CountMembers(), 1);
        EXPECT_EQ(missile.column, 2);
        EXPECT_EQ(missile.row, 4);
        EXPECT_EQ(missile.GetMissileTargetColumn(), 12);
        EXPECT_EQ(missile.GetMissileTargetRow(), 4);
        EXPECT_EQ(Game().GetBuilding(m_site).launchCountdown, 2);
        const KVWCHistory& history = Game().GetHistory();
        const KVWCHistoryEntry& entry = history.GetEntry(history.GetCount() - 1);
        EXPECT_EQ(entry.code, HIST_MISSILE);
        EXPECT_EQ(entry.camp0, OWNER_CIVILIAN) << "a building launched it";
    }
    EXPECT_GT(launches, 0);
    EXPECT_LT(launches, 12);
}

TEST_F(MissileSiteTest, WithoutEnemyBuildingsAClusterOfFourTroopsIsTheTarget)
{
    // (20, 4) with its W, E and NE neighbours; without the bombing rule the building scan finds
    // nothing and the cluster scan takes over.
    GatherAround(20, 4);
    bool launched = false;
    for (int turn = 0; turn < 12 && !launched; ++turn) {
        int pick = 0;
        launched = Turn(1, pick);
    }
    ASSERT_TRUE(launched);
    EXPECT_EQ(Game().GetTroop(OWNER_SECOND, 0).GetMissileTargetColumn(), 20);
    EXPECT_EQ(Game().GetTroop(OWNER_SECOND, 0).GetMissileTargetRow(), 4);
}

TEST_F(MissileSiteTest, WithoutTheMissilePhaseTheMissileStrikesAtOnce)
{
    SetRule(RULE_MISSILE_PHASE, 0);
    PlaceTroop(1, 0, kTank, 20, 4);
    Game().BeginAttackState(m_site);
    ASSERT_TRUE(Game().DeployFromBuilding(20, 4));
    Game().EndCommandRefresh();
    EXPECT_EQ(Game().GetBuilding(m_site).launchCountdown, 2);
    EXPECT_FALSE(Game().GetTroop(OWNER_SECOND, 0).IsUsed()) << "it struck and left the map";
    const KVWCHistory& history = Game().GetHistory();
    bool recorded = false;
    for (int i = 0; i < history.GetCount(); ++i) {
        recorded = recorded || history.GetEntry(i).code == HIST_MISSILE;
    }
    EXPECT_TRUE(recorded);
    Game().BeginAttackState(m_site);
    Game().GetBuilding(m_site).destroyed = 1;
    EXPECT_FALSE(Game().DeployFromBuilding(20, 4)) << "a destroyed site launches nothing";
}

TEST_F(MissileSiteTest, APersonsCampInAutomaticModeSparesAPactPartnersTerritory)
{
    // Enemy troops gathered in the territory of GREEN, BLUE's pact partner: a person's camp that
    // the computer plays does not strike there; a computer camp does.
    SetCamp(2, PARTICIPATION_COMPUTER, 0, 0b0001).inPlay = 1;
    SetCamp(0, PARTICIPATION_PERSON, 0, 0b0100).inPlay = 1;
    for (int column = 17; column <= 23; ++column) {
        for (int row = 1; row <= 6; ++row) {
            Game().GetTerrainCell(column, row).territory = 3;
        }
    }
    GatherAround(20, 4);
    ASSERT_TRUE(Game().IsTerritoryRelationA(0, 20, 4));
    Game().automaticMode = 1;
    for (int turn = 0; turn < 12; ++turn) {
        int pick = 0;
        Turn(1, pick, false);
    }
    EXPECT_EQ(Game().GetTroopCount(OWNER_SECOND), 0);
    SetCamp(0, PARTICIPATION_COMPUTER, 0, 0b0100).inPlay = 1;
    bool launched = false;
    for (int turn = 0; turn < 12 && !launched; ++turn) {
        int pick = 0;
        launched = Turn(1, pick);
    }
    EXPECT_TRUE(launched);
}
