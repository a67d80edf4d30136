// The block walks of the computer player: the closeness table, blocks cut by the map's edge,
// the building selectors and the reachable hexes nearest the centre.
#include <gtest/gtest.h>

#include <vector>

#include "rules/area_visitors.h"
#include "rules/route_search.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

/// Keeps every visited hex with its closeness.
class RecordingVisitor : public KVWCHexAreaVisitor {
protected:
    void Visit(int column, int row) override { AddItem(column, row, m_closeness, 0); }
};

class AreaVisitorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(19, 10);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON, 0b100).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
    }
};

} // namespace

TEST_F(AreaVisitorTest, AFullBlockHasItsCentreAtBlockHexThreeThree)
{
    RecordingVisitor visitor;
    visitor.Run(1, 0);
    ASSERT_EQ(visitor.GetCount(), 64);
    EXPECT_EQ(visitor.GetCapacity(), 70) << "grown in steps of 10";
    EXPECT_EQ(visitor.GetItem(0).GetColumn(), 8);
    EXPECT_EQ(visitor.GetItem(0).GetRow(), 0);
    EXPECT_EQ(visitor.GetItem(0).value, 5);
    EXPECT_EQ(visitor.GetItem(3 * 8 + 3).value, 0) << "(11, 3)";
    EXPECT_EQ(visitor.GetItem(63).value, 6);
}

TEST_F(AreaVisitorTest, ABlockAtTheEdgeVisitsOnlyTheMapAndUsesTheMiddleOfTheTable)
{
    // Columns 16-18 and rows 8-9: table columns (16 - 18 + 7) / 2 = 2 onwards, rows 3 onwards.
    RecordingVisitor visitor;
    visitor.Run(2, 1);
    ASSERT_EQ(visitor.GetCount(), 6);
    const int expected[6] = {
        KVWCHexAreaVisitor::Closeness(3, 2), KVWCHexAreaVisitor::Closeness(3, 3),
        KVWCHexAreaVisitor::Closeness(3, 4), KVWCHexAreaVisitor::Closeness(4, 2),
        KVWCHexAreaVisitor::Closeness(4, 3), KVWCHexAreaVisitor::Closeness(4, 4)};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(visitor.GetItem(i).value, expected[i]) << i;
        EXPECT_EQ(visitor.GetItem(i).GetColumn(), 16 + i % 3);
        EXPECT_EQ(visitor.GetItem(i).GetRow(), 8 + i / 3);
    }
    EXPECT_EQ(visitor.GetItem(1).value, 0) << "the hex nearest the middle";
}

TEST_F(AreaVisitorTest, BuildingsBySelector)
{
    AddBuilding(TERRAIN_SMALL_CITY, 0, 1, 1); // unowned, closeness 3
    AddBuilding(TERRAIN_SMALL_CITY, 1, 3, 3); // own, the centre
    AddBuilding(TERRAIN_SMALL_CITY, 2, 2, 2); // enemy
    AddBuilding(TERRAIN_SMALL_CITY, 3, 3, 2); // allied, closeness 1
    AddBuilding(TERRAIN_SMALL_CITY, 0, 4, 4); // unowned, closeness 1
    KVWCBuildingAreaVisitor visitor(0);
    visitor.unowned = 1;
    visitor.allied = 1;
    visitor.Run(0, 0);
    ASSERT_EQ(visitor.GetCount(), 3);
    // Sorted by closeness; of the two at 1 the later found (4, 4) comes first.
    EXPECT_EQ(visitor.GetItem(0).extra, 5);
    EXPECT_EQ(visitor.GetItem(1).extra, 4);
    EXPECT_EQ(visitor.GetItem(2).extra, 1);
    EXPECT_EQ(visitor.GetItem(2).value, 3);
}

TEST_F(AreaVisitorTest, TheReachableScanStopsAtTheFirstHexFartherThanOneTaken)
{
    // The troop's hex (3, 3), the block's centre, and its six neighbours are reached.
    PlaceTroop(0, 0, 320, 3, 3);
    KVWCRouteSearch search(0, 0);
    search.movementPoints = 1;
    search.Compute();
    KVWCReachableHexVisitor visitor(0, search);
    visitor.Run(0, 0);
    // Row 2 gives (3, 2) and (4, 2) at closeness 1; its next hex (5, 2), at 2, is worse than
    // them and the scan ends there: the centre itself is never visited.
    ASSERT_EQ(visitor.GetCount(), 2);
    EXPECT_EQ(visitor.GetItem(0).GetColumn(), 4) << "equal values: the later found first";
    EXPECT_EQ(visitor.GetItem(1).GetColumn(), 3);
    EXPECT_EQ(visitor.GetItem(0).value, 1 * 1000 + 1) << "distance 1, closeness 1";
    EXPECT_EQ(visitor.bestCloseness, 1);
}

TEST_F(AreaVisitorTest, TheKindFilterRefusesHexesNearSuchATroop)
{
    PlaceTroop(0, 0, 320, 3, 3);
    PlaceTroop(0, 1, 318, 3, 5); // a radar vehicle two rows down
    KVWCRouteSearch search(0, 0);
    search.movementPoints = 1;
    search.Compute();
    KVWCReachableHexVisitor visitor(0, search);
    visitor.filterKind = WEAPON_KIND_RADAR_VEHICLE;
    visitor.filterLayer = LAYER_GROUND;
    visitor.filterRadius = 1;
    visitor.Run(0, 0);
    for (int i = 0; i < visitor.GetCount(); ++i) {
        const KVWCAreaItem& item = visitor.GetItem(i);
        EXPECT_GT(HexDistance(item.GetColumn(), item.GetRow(), 3, 5), 1);
    }
    EXPECT_GT(visitor.GetCount(), 0);
}
