// The selection: the move range of a selected troop, way-points and their zones of control,
// the marks a finished command leaves, the standing orders of a group; and the start of a new
// game, which takes the camps that do not take part off the map.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>
#include <vector>

#include "game/building.h"
#include "rules/selection.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr int kTank = 301;
constexpr int kFighter = 102;

class SelectionTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // A plain hex costs one move point, so on this single row the column number is also the
        // cost of getting there from column 0.
        SetMapSize(9, 1);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetRule(RULE_STACK, 1);
        Game().GetProgress().actingCamp = 0;
        Game().GetProgress().phase = 5;
        m_windows.Install();
    }

    /// The columns of row 0 whose mark word has @p bits.
    std::vector<int> Marked(int bits)
    {
        std::vector<int> columns;
        for (int column = 0; column < Game().GetMapWidth(); ++column) {
            // One shared bit is enough, so Marked(16 | 32) lists a hex that has either. An exact
            // expected list also proves that the other columns have neither.
            if ((Game().GetMarkWord(column, 0) & bits) != 0) {
                columns.push_back(column);
            }
        }
        return columns;
    }

    wgtest::FakeWindows m_windows;
};

TEST_F(SelectionTest, TheOnlyWayPointTakenBackShowsTheFullRangeAgain)
{
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 0, 0);
    const int points = tank.GetMovePoints();
    // The way-point at column 2 uses two points; a third is needed for some range to remain beyond
    // it.
    ASSERT_GE(points, 3);
    Game().SelectTroop(0, 0, false);
    EXPECT_TRUE(Game().IsSelectedOrMarked(0, 0));
    const std::vector<int> range = Marked(1);
    // The troop's own hex counts too: 3 points mark columns 0 to 3, four in all, while 10 points
    // stop at the map's 9 columns.
    EXPECT_EQ(range.size(), static_cast<size_t>(std::min(points + 1, 9))) << "every hex in reach";
    EXPECT_EQ(Marked(16 | 32), (std::vector<int>{0})) << "the troop's own hex";

    Game().AddWayPoint(2, 0);
    EXPECT_EQ(Game().GetSelectedMoveCost(2, 0), 2) << "from the way-point, plus its cost";
    EXPECT_EQ(Game().GetSelection().path.size(), 2u);
    // No hex has the column or row -1, so the zeros below must come from the call: with no
    // way-point left, the route ends at the troop's hex again.
    int column = -1;
    int row = -1;
    Game().RemoveLastWayPoint(column, row);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(row, 0);
    EXPECT_TRUE(Game().GetSelection().path.empty());
    EXPECT_EQ(Marked(1), range) << "the whole range from the troop's hex";
}

TEST_F(SelectionTest, AWayPointInAZoneOfControlShowsNoFurtherRange)
{
    SetRule(RULE_ZOC, 1);
    PlaceTroop(0, 0, kTank, 0, 0);
    PlaceTroop(1, 0, kFighter, 3, 0);
    Game().SelectTroop(0, 0, false);
    Game().AddWayPoint(2, 0); // beside the enemy
    EXPECT_EQ(Marked(1 | 8), (std::vector<int>{2})) << "the route must stop here";
}

TEST_F(SelectionTest, AFinishedCommandLeavesOnlyItsLastingMarksAndEndsADecidedPhase)
{
    PlaceTroop(0, 0, kTank, 0, 0);
    Game().SelectTroop(0, 0, false);
    Game().SetCellMark(4, 0, 64 | 128 | 8192 | 512 | 0x4000);
    Game().SetGameInProgress(true);
    std::atomic<int> ended{-1};
    // WaitActionPhaseDone blocks until the phase ends, so it needs a thread of its own; ended
    // stays -1 until it returns.
    std::thread gameThread([&] { ended = Game().WaitActionPhaseDone() ? 1 : 0; });
    // FinishCommand must find the thread already waiting, or the check that the phase goes on
    // would prove nothing.
    ASSERT_TRUE(wgtest::WaitUntil([&] { return Game().IsUiPhaseWaitPending(); }));
    Game().FinishCommand(0);
    EXPECT_EQ(Game().GetMarkWord(4, 0), 64 | 128 | 8192);
    EXPECT_TRUE(Marked(1 | 16 | 32).empty());
    EXPECT_EQ(Game().GetSelection().active, 0);
    // Gives a wrongly released thread time to store its result before ended is read.
    Sleep(50);
    EXPECT_EQ(ended, -1) << "the game goes on: the person's phase too";

    Game().GetProgress().resultByte = 1;
    // The first FinishCommand cleared the selection, so the second command needs a new one.
    Game().SelectTroop(0, 0, false);
    Game().FinishCommand(0);
    gameThread.join();
    EXPECT_EQ(ended, 1) << "a decided game ends the person's phase";
    Game().SetGameInProgress(false);
}

TEST_F(SelectionTest, AGroupKeepsEightWayPointsAndFollowsItsFirstTroop)
{
    SetMapSize(20, 1);
    FillTerrain(TERRAIN_PLAIN);
    AddWeaponTroop(0, 0, kTank, 0, 0).fuel = 30;
    AddWeaponTroop(0, 1, kTank, 0, 0);
    Game().BeginGroupRoute();
    Game().SelectTroop(0, 0, false);
    for (int column = 1; column <= 11; ++column) {
        Game().AddWayPoint(column, 0);
    }
    // The route itself may exceed eight way-points; the cut happens when StoreGroupOrders fills
    // the records.
    ASSERT_EQ(Game().GetSelection().wayPoints.size(), 11u);
    Game().GetSelection().groupTroops = {0, 1};
    Game().StoreGroupOrders(false, 0, 0);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        const KVWCTroop& troop = Game().GetTroop(0, index);
        const KVWCStandingOrder& order = troop.GetStandingOrder();
        EXPECT_EQ(troop.standingOrder, 1);
        EXPECT_EQ(order.wayPointCount, kStandingOrderWayPoints) << "the record holds eight";
        // The way-points lie at columns 1 to 11, so index 7 is column 8. Columns 9 and 10 are
        // lost, but 11 survives as the separately stored destination.
        EXPECT_EQ(order.wayPoints[7][0], 8);
        EXPECT_EQ(order.destinationColumn, 11) << "the last way-point";
        EXPECT_EQ(order.groupReference, index == 0 ? 0 : 26);
    }
    Game().EndGroupRoute();
    EXPECT_TRUE(Game().GetSelection().groupTroops.empty());
}

TEST_F(SelectionTest, ANewGameTakesTheCampsThatDoNotTakePartOffTheMap)
{
    SetMapSize(8, 6);
    FillTerrain(TERRAIN_PLAIN);
    SetCamp(2, PARTICIPATION_NONE);
    // Owners count from 1, with 0 for nobody: owner 3 is camp 2 and owner 1 is camp 0. Stationed
    // slots number their camp the same way, so {2, 0} is troop 0 of camp 1.
    const int capital = AddBuilding(TERRAIN_CAPITAL, 3, 5, 5);
    const int city = AddBuilding(TERRAIN_SMALL_CITY, 1, 2, 2);
    PlaceTroop(2, 0, kTank, 5, 4);
    AddTroop(1, 0, 2, 2).weaponId = kTank;
    // The same troop also stands on the map at (5, 4), so the start has to clear both the stack
    // there and this slot.
    Game().GetBuilding(city).stationed[0] = KVWCStationedSlot{3, 0}; // camp 2 inside BLUE's city
    Game().GetBuilding(capital).stationed[0] = KVWCStationedSlot{2, 0}; // RED in camp 2's capital

    Game().PrepareGameStart();
    EXPECT_EQ(Game().GetTroopCount(2), 0);
    EXPECT_FALSE(Game().GetTroop(2, 0).IsUsed());
    EXPECT_FALSE(Game().IsStackSlotUsed(5, 4, LAYER_GROUND));
    const KVWCBuilding& former = Game().GetBuilding(capital);
    EXPECT_EQ(former.owner, 0);
    EXPECT_EQ(former.kind, TERRAIN_BIG_CITY) << "a capital nobody holds is a big city";
    EXPECT_EQ(Game().GetTerrainCell(5, 5).terrain, TERRAIN_BIG_CITY);
    EXPECT_FALSE(Game().GetTroop(1, 0).IsUsed()) << "nobody stays in a building nobody owns";
    EXPECT_EQ(Game().GetBuilding(city).stationed[0].camp, 0);

    // The id is read as decimal digits: dividing by 10^10 leaves the year, the next two digits are
    // the month, and the last two may not exceed 59.
    const uint64_t id = Game().GetGameId();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    EXPECT_EQ(id / 10000000000ull, now.wYear) << id;
    EXPECT_GE(id / 100000000ull % 100, 1u);
    EXPECT_LE(id / 100000000ull % 100, 12u);
    EXPECT_LE(id % 100, 59u);
}

} // namespace
