// Troops whose goal other troops hold: capture troops that stood beside the building they were
// sent to for good while an own troop stood on it, and troops whose every step of the way within
// their move was held by own troops. Troops made as the game makes them, the sample data's
// weapons.
#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_maps.h"
#include "ai/capital_route_plan.h"
#include "ai/home_building_planner.h"
#include "ai/think_actions.h"
#include "ai/think_target.h"
#include "rules/route_search.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kInfantry = 320;
constexpr int kTank = 301;
constexpr int kCodeNearestBase = 25;

/// Camp 0 against camp 1 on the plain map of the think-action tests.
class ThinkIdleHeldGoalTest : public wgtest::ThinkActionFixture {
protected:
    /// Produces a troop of camp 0; its index.
    int Produce(int weaponId, int column, int row)
    {
        const KVWCTroop& troop = wgtest::Produce(0, weaponId, column, row, false);
        for (int i = 0; i < Game().GetTroopCount(0); ++i) {
            if (&Game().GetTroop(0, i) == &troop) {
                return i;
            }
        }
        return -1;
    }
};

} // namespace

// An infantry beside a building it can take within its move, an own tank on the building that
// has not moved yet: the tank makes room and the infantry goes onto the building. The tank was
// "parked" on its own hex (its action ended where it stood), and the infantry stood beside the
// building turn after turn.
TEST_F(ThinkIdleHeldGoalTest, ACaptureTroopHasTheOwnTroopOnItsBuildingMakeRoom)
{
    for (const int owner : {0, 2}) { // unowned, the enemy's
        SCOPED_TRACE(owner);
        SetUp();
        AddBuilding(TERRAIN_MID_CITY, owner, 8, 5);
        const int tank = Produce(kTank, 8, 5);
        const int infantry = Produce(kInfantry, 7, 5);
        Run(kCodeNearestBase, infantry);
        const KVWCTroop& holder = Game().GetTroop(0, tank);
        const KVWCTroop& taker = Game().GetTroop(0, infantry);
        EXPECT_FALSE(holder.column == 8 && holder.row == 5) << "the tank still holds the building";
        EXPECT_EQ(taker.column, 8);
        EXPECT_EQ(taker.row, 5);
        TearDown();
    }
    SetUp();
}

// A tank on a plain road through the woods, bound for a hex far along it: own tanks stand on
// every hex of the road within its move. The move ends at the last hex of its path where it may
// stop, and there was none: the order moved nothing, turn after turn. It goes off the road round
// them, to the hex within its move nearest to where the road would have taken it. Under stowage
// the last of those hexes is an own town the tank could be stowed in: a plain move does not end
// there either.
TEST_F(ThinkIdleHeldGoalTest, ATroopWhoseWayWithinItsMoveOwnTroopsHoldGoesRoundThem)
{
    for (const int stowage : {0, 1}) {
        SCOPED_TRACE(stowage);
        SetUp();
        SetRule(RULE_STOWAGE, stowage);
        FillTerrain(TERRAIN_FOREST);
        for (int column = 0; column < Game().GetMapWidth(); ++column) {
            Game().GetTerrainCell(column, 5).terrain = TERRAIN_PLAIN;
        }
        const int tank = Produce(kTank, 1, 5);
        const int movePoints = Game().GetTroop(0, tank).GetMovePoints();
        ASSERT_GE(movePoints, 4);
        const int last = 1 + movePoints;
        if (stowage == 1) {
            AddBuilding(TERRAIN_MID_CITY, 1, last, 5);
        }
        for (int column = 2; column <= last; ++column) {
            Produce(kTank, column, 5);
        }
        Make(kCodeNearestBase, tank); // the engine's searches for the tank
        std::vector<KVWCHexPos> path;
        ASSERT_TRUE(m_a->BuildPath(14, 5, path));
        for (const KVWCHexPos& hex : path) {
            if (m_a->GetDistance(hex.column, hex.row) <= movePoints) {
                ASSERT_EQ(m_a->IsStoppable(hex.column, hex.row), hex.column == last && stowage == 1)
                    << hex.column << "," << hex.row;
            }
        }

        KVWCThinkActionMoveToHex move(0, tank, 0, 14, 5);
        move.SetSearches(m_a.get(), m_b.get(), m_c.get());
        move.Execute();
        const KVWCTroop& troop = Game().GetTroop(0, tank);
        EXPECT_FALSE(troop.column == 1 && troop.row == 5) << "the tank stayed behind the column";
        EXPECT_LT(HexDistance(troop.column, troop.row, 14, 5), 13);
        TearDown();
    }
    SetUp();
}

// Three capture troops serve two buildings of the plan. One of them already stands on the first
// and is taking it: the building was given to another troop, which walked there and stood beside
// it until it was taken. It goes to the second building instead.
TEST_F(ThinkIdleHeldGoalTest, ABuildingAnOwnTroopIsTakingIsGivenToNoOther)
{
    AddBuilding(TERRAIN_CAPITAL, 1, 1, 5);
    AddBuilding(TERRAIN_CAPITAL, 2, 14, 5);
    const int west = AddBuilding(TERRAIN_FACTORY, 0, 5, 5);
    const int east = AddBuilding(TERRAIN_FACTORY, 0, 8, 5);
    Game().GetAiMaps()->Update(0);
    Game().GetAiMaps()->UpdateCapitalRoutes(0);
    std::vector<int> order;
    Game().GetAiMaps()->GetCapitalRoutePlan().CollectOrder(order, 0);
    ASSERT_GE(order.size(), 2u);
    ASSERT_TRUE((order[0] == west && order[1] == east) || (order[0] == east && order[1] == west));
    const KVWCBuilding& first = Game().GetBuilding(order[0]);
    const int taker = Produce(kInfantry, first.column, first.row);
    ASSERT_TRUE(Game().CanCapture(0, taker, first.column, first.row, true));
    const int nearer = Produce(kInfantry, 6, 6);
    const int farther = Produce(kInfantry, 2, 2);
    KVWCHomeBuildingPlanner(0, 0).Run();
    EXPECT_EQ(Game().GetTroop(0, nearer).pendingMoveKey, order[1] + 1);
    EXPECT_NE(Game().GetTroop(0, farther).pendingMoveKey, order[0] + 1);
}
