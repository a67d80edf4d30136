// The think actions on small plain maps (every hex costs 1): which codes have a class, how a kept
// think target is continued or dropped, and where the Perform of a code sends its troop. Each
// action gets the searches the think engine would build.
#include "ai/think_actions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "ai/ai_maps.h"
#include "ai/think_pacing.h"
#include "ai/think_target.h"
#include "data/terrain.h"
#include "rules/route_search.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kInfantry = 320;
constexpr int kTank = 301;
constexpr int kApc = 305;

class ThinkActionTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(16, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        ThinkPacing().scalePercent = 0;
        KVWCCamp& own = SetCamp(0, PARTICIPATION_COMPUTER);
        own.inPlay = 1;
        own.capitalColumn = 1;
        own.capitalRow = 5;
        KVWCCamp& enemy = SetCamp(1, PARTICIPATION_COMPUTER);
        enemy.inPlay = 1;
        enemy.capitalColumn = 14;
        enemy.capitalRow = 5;
        own.enemy = 1;
        srand(5);
        Game().GetRandomPool().Fill();
    }

    /// Runs code @p code for troop (0, @p troop) with the engine's three searches.
    bool Run(int code, int troop)
    {
        Game().GetAiMaps()->Update(0);
        auto search = [&](bool careful, bool filter) {
            auto s = std::make_unique<KVWCRouteSearch>(0, troop);
            s->movementPoints = Game().GetTroop(0, troop).fuel;
            s->markTroops = careful ? 1 : 0;
            s->secondPass = careful ? 1 : 0;
            s->minesBlock = careful ? 1 : 0;
            s->computerFilter = filter ? 1 : 0;
            s->Compute();
            if (careful) {
                s->MarkStoppable(false);
            }
            return s;
        };
        m_a = search(true, true);
        m_b = search(true, false);
        m_c = search(false, false);
        std::unique_ptr<KVWCThinkAction> action = CreateThinkAction(code, 0, troop, 0);
        if (!action) {
            return false;
        }
        action->SetSearches(m_a.get(), m_b.get(), m_c.get());
        return action->Execute();
    }

    std::unique_ptr<KVWCRouteSearch> m_a;
    std::unique_ptr<KVWCRouteSearch> m_b;
    std::unique_ptr<KVWCRouteSearch> m_c;
};

} // namespace

TEST_F(ThinkActionTest, EveryCodeOfThisPartHasAClassAndCode36None)
{
    PlaceTroop(0, 0, kInfantry, 2, 2);
    const int withClass[] = {1,  2,  3,  4,  5,  6,  7,  10, 11, 12, 13, 14, 15,
                             21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                             35, 40, 41, 43, 44, 46, 47, 48, 49, 50, 51, 52, 53};
    for (int code : withClass) {
        EXPECT_NE(CreateThinkAction(code, 0, 0, 0), nullptr) << code;
    }
    for (int code : {0, 36, 55, -1}) {
        EXPECT_EQ(CreateThinkAction(code, 0, 0, 0), nullptr) << code;
    }
}

TEST_F(ThinkActionTest, StepAsideGoesToANeighbourAwayFromEnemies)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 5, 5);
    troop.fuel = 10;
    PlaceTroop(1, 0, kTank, 7, 5); // (6, 5) and its neighbours border it
    EXPECT_TRUE(Run(44, 0)) << "the troop moved: finished";
    EXPECT_EQ(HexDistance(troop.column, troop.row, 5, 5), 1);
    EXPECT_GT(HexDistance(troop.column, troop.row, 7, 5), 1);
}

TEST_F(ThinkActionTest, HoldInfantryKeepsThePartnerAndNeverMoves)
{
    KVWCTroop& carrier = PlaceTroop(0, 0, kApc, 4, 4);
    carrier.fuel = 20;
    PlaceTroop(0, 1, kInfantry, 9, 4);
    ASSERT_TRUE(carrier.CanCarry(0, 1));
    EXPECT_FALSE(Run(5, 0));
    EXPECT_EQ(GetThinkTargetKind(carrier), THINK_KIND_CARRY_INFANTRY);
    EXPECT_EQ(GetThinkTargetField(carrier, THINK_TARGET_INDEX), 1);
    EXPECT_EQ(carrier.column, 4) << "code 5 only chooses";
    Game().GetTroop(0, 1).SetState(TROOP_STATE_FREE); // the partner is gone: the record goes
    Run(5, 0);
    EXPECT_EQ(GetThinkTargetKind(carrier), 0);
}

TEST_F(ThinkActionTest, CaptureTakesTheMostValuableBuildingInReach)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 4, 5);
    troop.fuel = 20;
    const int points = troop.GetMovePoints();
    ASSERT_GE(points, 1);
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 5, 5); // one step away
    Run(12, 0);
    EXPECT_EQ(GetThinkTargetKind(troop), 11);
    EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_INDEX), city + 1);
    EXPECT_EQ(troop.column, 5) << "moved onto it with the capture";
    EXPECT_EQ(Game().GetBuilding(city).owner, 1) << "taken";
    KVWCThinkActionCapture again(0, 0, 0);
    EXPECT_FALSE(again.Test1());
    EXPECT_EQ(GetThinkTargetKind(troop), 0) << "an own building is no target any more";
}

TEST_F(ThinkActionTest, ATimedBuildingIsChasedForFourTurnsByAnAttackingCamp)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 4, 5);
    troop.fuel = 0; // it does not get anywhere
    const int city = AddBuilding(TERRAIN_MID_CITY, 0, 12, 5);
    Game().GetProgress().turn = 3;
    SetThinkTarget(troop, 12, 12, 5, city + 1, 3, 0);
    KVWCThinkActionTimedBuilding action(0, 0, 0);
    EXPECT_TRUE(action.Test1()) << "turn 3 of a choice made in turn 3";
    Game().GetProgress().turn = 7;
    EXPECT_FALSE(action.Test1()) << "4 turns later";
    EXPECT_EQ(GetThinkTargetKind(troop), 0) << "dropped";
    SetThinkTarget(troop, 12, 12, 5, city + 1, 3, 0);
    KVWCThinkActionTimedBuilding balanced(0, 0, 2);
    EXPECT_TRUE(balanced.Test1()) << "a balanced camp keeps it for 8 turns";
}

TEST_F(ThinkActionTest, ThePointBesideAnEnemyBuildingIsHeldForThreeTurns)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 6, 5);
    const int city = AddBuilding(TERRAIN_MID_CITY, 2, 8, 5);
    SetThinkTarget(troop, 33, 6, 5, city + 1, 6 | (5 << 8), 0);
    KVWCThinkActionGoToTerritory action(0, 0, 0);
    for (int waited = 1; waited <= 4; ++waited) {
        EXPECT_TRUE(action.Test1()) << waited;
        EXPECT_EQ(GetThinkTargetField(troop, THINK_TARGET_EXTRA2), waited);
    }
    EXPECT_FALSE(action.Test1()) << "after three more turns on the point";
    Game().GetBuilding(city).owner = 1; // the camp took it: no longer an enemy's
    SetThinkTarget(troop, 33, 7, 5, city + 1, 7 | (5 << 8), 0);
    EXPECT_FALSE(action.Test1());
}

TEST_F(ThinkActionTest, TheStandingOrderKeepsTheTroopByTheCapital)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kTank, 6, 5);
    troop.fuel = 40;
    AddBuilding(TERRAIN_CAPITAL, 1, 1, 5);
    SetThinkTarget(troop, THINK_KIND_STANDING_ORDER, 0, 0, 0, 0, 0);
    SetRule(RULE_STACK, 0); // production on the capital hex needs it free
    Run(49, 0);
    EXPECT_EQ(HexDistance(troop.column, troop.row, 1, 5) < HexDistance(6, 5, 1, 5), true)
        << "closer to the capital";
    EXPECT_FALSE(troop.column == 1 && troop.row == 5) << "the capital hex stays free";
}

TEST_F(ThinkActionTest, AStoredTroopLeavesItsBuilding)
{
    KVWCTroop& troop = AddWeaponTroop(0, 0, kInfantry, 3, 3);
    troop.fuel = 10;
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 3, 3);
    Game().GetBuilding(city).AddStationed(0, 0);
    troop.flags |= TROOP_FLAG_STORED;
    KVWCThinkActionLeaveStorage action(0, 0, 0);
    EXPECT_TRUE(action.Test1());
    Run(50, 0);
    EXPECT_FALSE(troop.column == 3 && troop.row == 3);
}

// ---- The movement operations of the base ---------------------------------------------------

namespace {

/// An action that only exposes the base's operations.
class BareAction : public KVWCThinkAction {
public:
    using KVWCThinkAction::KVWCThinkAction;
};

} // namespace

TEST_F(ThinkActionTest, TrimmedGoalsKeepToTheMovementSet)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 2, 5);
    troop.fuel = 30;
    Run(44, 0);       // builds the searches; the step itself does not matter
    troop.column = 2; // back to the start for the searches built above
    BareAction action(0, 0, 0);
    action.SetSearches(m_a.get(), m_b.get(), m_c.get());
    int column = 12;
    int row = 5;
    action.TrimPathGoal(*m_c, troop.GetMovePoints(), troop.GetHalfMovePoints(), column, row);
    EXPECT_EQ(HexDistance(column, row, 2, 5), troop.GetMovePoints()) << "as far as the budget";
    // A policy that closes the first step of the way: the goal is none.
    Game().GetCamp(0).kind = 1;
    Game().GetTerrainCell(3, 5).territory = 2; // camp 1's
    for (int r = 0; r < 10; ++r) {
        for (int c = 3; c < 16; ++c) {
            Game().GetTerrainCell(c, r).territory = 2;
        }
    }
    Game().GetAiMaps()->Update(0);
    column = 12;
    row = 5;
    action.TrimPathGoal(*m_c, troop.GetMovePoints(), troop.GetHalfMovePoints(), column, row);
    EXPECT_EQ(column, -1);
    EXPECT_EQ(row, -1);
}

TEST_F(ThinkActionTest, ServiceStagesAndTheWayBack)
{
    KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, 2, 5);
    troop.fuel = 30;
    KVWCRouteSearch search(0, 0);
    search.movementPoints = 30;
    search.Compute();
    AddBuilding(TERRAIN_CAPITAL, 1, 1, 5);
    UpdateServiceStage(0, 0, search);
    EXPECT_EQ(g_thinkServiceStage, 0) << "ground troops need no service stage";
    BareAction action(0, 0, 0);
    EXPECT_TRUE(action.CanReachService(10, 5, 0)) << "stage 0 goes anywhere";
    EXPECT_FALSE(action.IsFastMoveWorth(5, 5)) << "without the fast-move rule";
}

TEST_F(ThinkActionTest, TargetCampsAreTheEnemiesElseThePactPartners)
{
    PlaceTroop(0, 0, kInfantry, 2, 5);
    BareAction action(0, 0, 0);
    std::vector<int> camps;
    action.CollectTargetCamps(camps);
    EXPECT_EQ(camps, (std::vector<int>{1}));
    Game().GetCamp(0).pactMask = 0b10;
    Game().GetCamp(1).pactMask = 0b01;
    camps.clear();
    action.CollectTargetCamps(camps);
    EXPECT_EQ(camps, (std::vector<int>{1})) << "no enemy: the partner";
    Game().GetCamp(1).inPlay = 2;
    camps.clear();
    action.CollectTargetCamps(camps);
    EXPECT_TRUE(camps.empty());
}
