// The home-building planner: how many buildings of the capital route plan it serves, which
// capture troop each gets (fewest turns, then the shorter way, then the earlier troop, never two
// buildings for one troop), and the troops it leaves out.
#include "ai/home_building_planner.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/ai_maps.h"
#include "ai/capital_route_plan.h"
#include "ai/think_target.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kInfantry = 320;

TEST(HomeBuildingPlanner, ServesHalfTheCaptureTroopsAtMostTwelve)
{
    struct Case {
        int troops, planned, served;
    };
    const Case cases[] = {{3, 10, 2}, {30, 20, 12}, {1, 5, 1}, {0, 5, 0}, {7, 0, 0}, {5, 2, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(KVWCHomeBuildingPlanner::CountServed(c.troops, c.planned), c.served)
            << c.troops << " troops, " << c.planned << " buildings";
    }
}

class HomeBuildingTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(16, 5);
        FillTerrain(TERRAIN_PLAIN);
        for (int camp = 0; camp < 2; ++camp) {
            SetCamp(camp, PARTICIPATION_COMPUTER).inPlay = 1;
            AddBuilding(TERRAIN_CAPITAL, camp + 1, camp == 0 ? 0 : 15, 2);
            Game().GetCamp(camp).capitalColumn = static_cast<uint16_t>(camp == 0 ? 0 : 15);
            Game().GetCamp(camp).capitalRow = 2;
        }
        Game().GetCamp(0).enemy = 1;
    }

    /// Builds the plan of camp 0 and answers its order.
    std::vector<int> Plan()
    {
        Game().GetAiMaps()->Update(0);
        Game().GetAiMaps()->UpdateCapitalRoutes(0);
        std::vector<int> order;
        Game().GetAiMaps()->GetCapitalRoutePlan().CollectOrder(order, 0);
        return order;
    }

    KVWCTroop& Infantry(int index, int column, int row)
    {
        KVWCTroop& troop = PlaceTroop(0, index, kInfantry, column, row);
        troop.fuel = 40;
        return troop;
    }

    int Home(int troop) { return Game().GetTroop(0, troop).pendingMoveKey - 1; }
};

TEST_F(HomeBuildingTest, EachBuildingGetsTheNearestFreeTroop)
{
    const int west = AddBuilding(TERRAIN_FACTORY, 0, 5, 2);
    const int east = AddBuilding(TERRAIN_FACTORY, 0, 8, 2);
    const std::vector<int> order = Plan();
    ASSERT_GE(order.size(), 2u);
    ASSERT_TRUE((order[0] == west && order[1] == east) || (order[0] == east && order[1] == west));
    // Every hex costs the same: troop 0 is 1 from the west factory and 2 from the east one,
    // troop 1 is 2 from the east one, troop 2 is far from both. Three troops serve two
    // buildings. Whichever comes first, troop 0 wins it (on a tie as the earlier troop) and
    // troop 1 gets the other.
    Infantry(0, 6, 2);
    Infantry(1, 10, 2);
    Infantry(2, 1, 0);
    KVWCHomeBuildingPlanner(0, 0).Run();
    EXPECT_EQ(Home(0), order[0]);
    EXPECT_EQ(Home(1), order[1]);
    EXPECT_EQ(Home(2), -1) << "two buildings served, each troop at most one";
}

TEST_F(HomeBuildingTest, EqualWaysGoToTheEarlierTroop)
{
    const int factory = AddBuilding(TERRAIN_FACTORY, 0, 7, 2);
    const std::vector<int> order = Plan();
    ASSERT_FALSE(order.empty());
    ASSERT_EQ(order[0], factory);
    Infantry(0, 7, 0); // two rows up and two rows down: the same way
    Infantry(1, 7, 4);
    KVWCHomeBuildingPlanner(0, 0).Run();
    EXPECT_EQ(Home(0), factory);
    EXPECT_EQ(Home(1), -1);
}

TEST_F(HomeBuildingTest, ATroopThatCanCaptureWhereItStandsIsNoCandidateButLosesItsHome)
{
    const int factory = AddBuilding(TERRAIN_FACTORY, 0, 7, 2);
    const int other = AddBuilding(TERRAIN_FACTORY, 0, 4, 2);
    ASSERT_FALSE(Plan().empty());
    KVWCTroop& standing = Infantry(0, 7, 2); // on the factory
    standing.pendingMoveKey = static_cast<uint16_t>(other + 1);
    standing.moveState.kind = 3; // the home-building target of that key
    standing.moveState.values[2] = static_cast<uint16_t>(other + 1);
    ASSERT_TRUE(Game().CanCapture(0, 0, 7, 2, true));
    Infantry(1, 12, 0);
    KVWCHomeBuildingPlanner(0, 0).Run();
    EXPECT_EQ(Home(0), -1) << "cleared, and no candidate";
    EXPECT_EQ(standing.moveState.kind, 0) << "the home-building target goes with it";
    EXPECT_NE(Home(1), -1);
    (void)factory;
}

TEST_F(HomeBuildingTest, ATroopThatReachesNoBuildingGetsNone)
{
    AddBuilding(TERRAIN_FACTORY, 0, 7, 2);
    ASSERT_FALSE(Plan().empty());
    Infantry(0, 12, 0).fuel = 0;
    KVWCHomeBuildingPlanner(0, 0).Run();
    EXPECT_EQ(Home(0), -1);
}

} // namespace

// ---- The partners that come along with a move -----------------------------------------------

TEST_F(HomeBuildingTest, APartnerMeetsTheMoverNearItsGoalUnlessItCannotAct)
{
    constexpr int kTank = 301;
    Infantry(0, 2, 2);
    KVWCTroop& tank = PlaceTroop(0, 1, kTank, 2, 4);
    tank.fuel = 40;
    SetThinkTarget(tank, THINK_KIND_JOIN_INFANTRY, 2, 2, 0, 0, 0);
    Game().GetAiMaps()->Update(0);
    tank.flags |= TROOP_FLAG_MOVED; // it may not act any more
    KVWCPartnerMoveRequest(0, 0, 2, 2, 7, 2).Run();
    EXPECT_EQ(tank.column, 2) << "a partner that cannot act stays";
    tank.flags = 0;
    KVWCPartnerMoveRequest request(0, 0, 2, 2, 7, 2);
    request.Run();
    request.Release();
    EXPECT_FALSE(tank.column == 7 && tank.row == 2) << "never on the mover's goal";
    EXPECT_EQ(HexDistance(tank.column, tank.row, 7, 2), 2) << "a tank keeps two rings off";

    constexpr int kApc = 305;
    KVWCTroop& apc = PlaceTroop(0, 2, kApc, 3, 0);
    apc.fuel = 40;
    SetThinkTarget(apc, THINK_KIND_JOIN_INFANTRY, 2, 2, 0, 0, 0);
    Game().GetAiMaps()->Update(0);
    KVWCPartnerMoveRequest(0, 0, 2, 2, 7, 2).Run();
    EXPECT_EQ(HexDistance(apc.column, apc.row, 7, 2), 1) << "other ground troops come beside it";
}
