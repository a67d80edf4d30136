// Supply networks on a row of hexes: lines joined at the camp's buildings, cut back from open
// ends and from hostile or destroyed buildings, joined through allies, and the connection bits
// and line bytes the game writes for the viewing camp.
#include "rules/supply_network.h"

#include <gtest/gtest.h>

#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Bit n stands for side n, and opposite sides are three apart: 1 << 0 is west and 1 << 3 is east,
// together 0x09.
constexpr uint8_t kWestEast = 0x09; // supply sides 0 and 3
constexpr uint8_t kWest = 0x01;
constexpr int kHeadquarters = 324;

class SupplyNetworkTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_SUPPLY_LINE, 1);
        // The third argument has one bit per allied camp, counted from 0: 0b100 names camp 2, and
        // camp 2 names camp 0 in return with 0b001.
        SetCamp(0, PARTICIPATION_PERSON, 0b100).inPlay = 1; // allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER, 0b001).inPlay = 1;
        // Owner 1 is camp 0, since building owners count from 1. The capital at column 1, row 4 is
        // where the floods in these tests start.
        m_capital = AddBuilding(TERRAIN_CAPITAL, 1, 1, 4);
    }

    /// Draws supply sides on the hexes (column, 4) from @p first to @p last.
    void Line(int first, int last, uint8_t sides = kWestEast)
    {
        for (int column = first; column <= last; ++column) {
            // Only the road sides change, replacing earlier ones; the terrain and a building on
            // the hex stay as they are.
            Game().GetTerrainCell(column, 4).road = sides;
        }
    }

    bool Connected(int building) const
    {
        // Looks at the camp's own bit alone, so a building that has just the ally bit counts as
        // not connected.
        return (g_game->GetBuilding(building).connection & BUILDING_CONNECTED_OWN) != 0;
    }

    int m_capital = 0;
};

} // namespace

TEST_F(SupplyNetworkTest, ALineJoinsTheCapitalToACity)
{
    Line(2, 4);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 5, 4);
    // AddBuilding leaves a building connected, so the bits are cleared first; whatever is found
    // later was set by the update.
    Game().GetBuilding(city).connection = 0;
    KVWCSupplyNetwork network(0);
    network.Flood(1, 4);
    for (int column = 1; column <= 5; ++column) {
        EXPECT_TRUE(network.IsConnected(column, 4)) << column;
    }
    // The capital joins a line drawn up to it without having sides of its own, but it does not
    // spread to bare neighbours.
    EXPECT_FALSE(network.IsConnected(1, 3)) << "a building's neighbour without a line";
    EXPECT_EQ(network.GetSides(3, 4), kWestEast);

    Game().UpdateSupplyConnections(0);
    EXPECT_TRUE(Connected(city));
    EXPECT_TRUE(Game().GetBuilding(city).CanSupply(0, UNIT_CLASS_GROUND));
    EXPECT_EQ(Game().GetBuilding(city).connection, BUILDING_CONNECTED_OWN | BUILDING_CONNECTED_ALLY)
        << "the viewing camp's own";
    // Nothing was cut back here, so the pruned and the unpruned sides are equal; they differ once
    // a line has an open end.
    EXPECT_EQ(Game().GetOccupancyCell(3, 4).supplySides, kWestEast);
    EXPECT_EQ(Game().GetOccupancyCell(3, 4).unprunedSupplySides, kWestEast);
    EXPECT_FALSE(Game().IsSupplyDisplayPending());
}

TEST_F(SupplyNetworkTest, ALineEndingInOpenGroundIsCutBack)
{
    Line(2, 3);
    // Hex 4 has no east side, so it is cut first. That leaves the east side of hex 3 open, then
    // that of hex 2, and the cut runs back to the capital.
    Line(4, 4, kWest); // a dead end
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 7, 4);
    KVWCSupplyNetwork network(0);
    network.Flood(1, 4);
    EXPECT_TRUE(network.IsConnected(1, 4));
    for (int column = 2; column <= 4; ++column) {
        EXPECT_FALSE(network.IsConnected(column, 4)) << column;
        EXPECT_NE(network.GetLines(column, 4), 0) << "the unpruned lines stay";
    }
    Game().UpdateSupplyConnections(0);
    EXPECT_FALSE(Connected(city));
    EXPECT_FALSE(Game().GetBuilding(city).CanSupply(0, UNIT_CLASS_GROUND))
        << "a building cut off from the network offers no service";
    EXPECT_FALSE(Game().GetBuilding(city).CanProduce(0, UNIT_CLASS_GROUND));
    EXPECT_EQ(Game().GetOccupancyCell(3, 4).supplySides, 0);
    EXPECT_EQ(Game().GetOccupancyCell(3, 4).unprunedSupplySides, kWestEast);
}

TEST_F(SupplyNetworkTest, HostileOrDestroyedBuildingsInterruptALine)
{
    Line(2, 3);
    const int hostile = AddBuilding(TERRAIN_MID_CITY, 2, 4, 4); // RED's
    Line(5, 5);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 6, 4);
    Game().UpdateSupplyConnections(0);
    EXPECT_FALSE(Connected(city));
    EXPECT_EQ(Game().GetOccupancyCell(2, 4).supplySides, 0) << "cut back to the capital";

    // Ownership alone does not reopen the line: the building now belongs to camp 0 but still
    // blocks while destroyed. Each update works the network out afresh, so changing one field
    // between calls is enough.
    Game().GetBuilding(hostile).owner = 1;
    Game().GetBuilding(hostile).destroyed = 1;
    Game().UpdateSupplyConnections(0);
    EXPECT_FALSE(Connected(city));
    Game().GetBuilding(hostile).destroyed = 0;
    Game().UpdateSupplyConnections(0);
    EXPECT_TRUE(Connected(city)) << "an intact own building joins the line";
}

TEST_F(SupplyNetworkTest, AlliedBuildingsJoinLinesInEveryDirection)
{
    Line(2, 2);
    const int allied = AddBuilding(TERRAIN_MID_CITY, 3, 3, 4); // GREEN's, no sides of its own
    Game().GetBuilding(allied).connection = 0;
    // A line leaving the ally north-east: (3, 3) with its south-west and north-east sides.
    Game().GetTerrainCell(3, 3).road = 0x02 | 0x10;
    // Odd rows sit half a hex to the right, so north-east of (3, 4) is (3, 3), and north-east of
    // that is (4, 2), where the city closes the line.
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 4, 2);
    Game().GetBuilding(city).connection = 0;
    Game().UpdateSupplyConnections(0);
    EXPECT_TRUE(Connected(city));
    EXPECT_EQ(Game().GetBuilding(allied).connection, BUILDING_CONNECTED_ALLY)
        << "an ally's building gets only the viewer's bit from BLUE's network";

    // The alliance ends: the building is GREEN's alone and leaves BLUE's network.
    Game().DissolveAlliance(2);
    Game().UpdateSupplyConnections(0);
    EXPECT_EQ(Game().GetBuilding(allied).connection & BUILDING_CONNECTED_ALLY, 0);
    EXPECT_FALSE(Connected(city)) << "the line through it is cut";
}

TEST_F(SupplyNetworkTest, OtherCampsOnlySetTheirOwnBuildingsBit)
{
    const int red = AddBuilding(TERRAIN_CAPITAL, 2, 7, 7);
    const int blueCity = AddBuilding(TERRAIN_MID_CITY, 1, 7, 0);
    Game().GetBuilding(red).connection = 0;
    // The argument is the viewing camp, not the only camp handled: the same call also works out
    // RED's network and sets the own bit on its capital.
    Game().UpdateSupplyConnections(0);
    EXPECT_EQ(Game().GetBuilding(red).connection, BUILDING_CONNECTED_OWN);
    EXPECT_FALSE(Connected(blueCity)) << "no line reaches it";
    EXPECT_EQ(Game().GetBuilding(m_capital).connection,
              BUILDING_CONNECTED_OWN | BUILDING_CONNECTED_ALLY);
}

TEST_F(SupplyNetworkTest, HeadquartersTroopsAndBigCitiesAreSources)
{
    // Hexes 2 and 3 stay bare, so the capital cannot reach this line; the city at column 7 can
    // only be joined from the troop at column 4.
    Line(5, 6);
    AddWeaponTroop(0, 0, kHeadquarters, 4, 4);
    Stack(0, 0);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 7, 4);
    const int distant = AddBuilding(TERRAIN_BIG_CITY, 1, 4, 8); // floods on its own
    Game().UpdateSupplyConnections(0);
    EXPECT_TRUE(Connected(city)) << "joined through the headquarters troop";
    EXPECT_TRUE(Connected(distant));
    std::vector<KVWCHexPos> sources;
    // The big city feeds its own network but is not listed as a target: just the capital and the
    // headquarters troop are, in that order.
    EXPECT_EQ(Game().CollectCampTargets(0, sources), 2);
    EXPECT_EQ(sources[0], (KVWCHexPos{1, 4}));
    EXPECT_EQ(sources[1], (KVWCHexPos{4, 4}));
}

TEST_F(SupplyNetworkTest, WithoutTheRuleEveryBuildingIsConnected)
{
    SetRule(RULE_SUPPLY_LINE, 0);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 7, 7);
    Game().GetBuilding(city).connection = 0;
    // A leftover value that no line on the map explains; the update must wipe it even with the
    // rule off.
    Game().GetOccupancyCell(2, 2).supplySides = 5;
    Game().SetSupplyDisplayPending();
    Game().UpdateSupplyConnections(0);
    EXPECT_TRUE(Connected(city));
    EXPECT_EQ(Game().GetOccupancyCell(2, 2).supplySides, 0);
    EXPECT_FALSE(Game().IsSupplyDisplayPending());
}

TEST_F(SupplyNetworkTest, TemporaryBridgesCarryTheirRoad)
{
    Line(2, 2);
    Game().GetTerrainCell(3, 4).terrain = TERRAIN_TEMP_BRIDGE;
    // The hex gets no road sides from Line, so the bridge's own shape has to supply the link
    // between hexes 2 and 4.
    Game().GetTerrainCell(3, 4).roadShape = 2; // side mask 9: west and east
    Line(4, 4);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 5, 4);
    Game().UpdateSupplyConnections(0);
    EXPECT_TRUE(Connected(city));
    EXPECT_EQ(KVWCSupplyNetwork::SupplySidesOf(3, 4), kWestEast);
}

// ---- Supply paths -----------------------------------------------------------------------------

namespace {

/// Row 4 is a land bridge from the capital at (1, 4) east to (8, 4) across the sea.
class SupplyPathTest : public SupplyNetworkTest {
protected:
    void SetUp() override
    {
        SupplyNetworkTest::SetUp();
        FillTerrain(TERRAIN_SEA);
        for (int column = 0; column < 9; ++column) {
            Game().GetTerrainCell(column, 4).terrain = TERRAIN_PLAIN;
        }
        // The sea fill also overwrote the terrain under the capital, which the base fixture had
        // placed, so it is put back.
        Game().GetTerrainCell(1, 4).terrain = TERRAIN_CAPITAL;
        // The network is now the capital and (2, 4). The east end of this line is open, yet the
        // path search still accepts it as a place to join.
        Line(2, 2);
    }

    KVWCHexPos StepFrom(int column, int row)
    {
        // A new search for each call keeps distances and flags of an earlier one out of the
        // result. The hex returned is the first step from the start, not the goal.
        KVWCSupplyPathSearch search(0);
        KVWCHexPos out{};
        search.FindNearestFrom(column, row, 1, 4, out);
        return out;
    }
};

} // namespace

TEST_F(SupplyPathTest, TheFirstStepTowardsTheNetwork)
{
    EXPECT_EQ(StepFrom(8, 4), (KVWCHexPos{7, 4}));
    EXPECT_EQ(StepFrom(3, 4), (KVWCHexPos{2, 4})) << "next to the line: onto it";
    KVWCSupplyPathSearch search(0);
    KVWCHexPos out{};
    search.FindNearestFrom(8, 4, 1, 4, out);
    EXPECT_EQ(search.GetFoundHex(), (KVWCHexPos{2, 4})) << "the line's end";
    // Distance counts from the start hex: from column 8 to column 2 is six steps.
    EXPECT_EQ(search.GetDistance(2, 4), 6);
    EXPECT_EQ(search.GetFlags(1, 4), KVWCSupplyPathSearch::FLAG_GOAL);
}

TEST_F(SupplyPathTest, PathsAreRefusedByWaterAndHostileOrDestroyedBuildings)
{
    struct Case {
        const char* name;
        int terrain;
        // Here 0 is a building without an owner, while -1 places no building at all.
        int owner; // of a building at (5, 4), -1 none
        int destroyed;
        KVWCHexPos expected;
    } cases[] = {
        {"open ground", TERRAIN_PLAIN, -1, 0, {7, 4}},
        {"the sea", TERRAIN_SEA, -1, 0, {-1, -1}},
        {"an enemy's city", TERRAIN_MID_CITY, 2, 0, {-1, -1}},
        {"an unowned city", TERRAIN_MID_CITY, 0, 0, {-1, -1}},
        {"an ally's city", TERRAIN_MID_CITY, 3, 0, {7, 4}},
        {"an own destroyed city", TERRAIN_MID_CITY, 1, 1, {-1, -1}},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh map, or the terrain and building of the previous one would still
        // stand at (5, 4).
        SetUp();
        // Row 4 is the only land, so this one hex decides: if it cannot be entered, there is no
        // way round and the result is (-1, -1).
        Game().GetTerrainCell(5, 4).terrain = static_cast<uint8_t>(c.terrain);
        if (c.owner >= 0) {
            const int b = AddBuilding(c.terrain, c.owner, 5, 4);
            Game().GetBuilding(b).destroyed = static_cast<uint8_t>(c.destroyed);
        }
        EXPECT_EQ(StepFrom(8, 4), c.expected) << c.name;
        TearDown();
    }
    // The last pass has already torn the fixture down, and GoogleTest calls TearDown once more
    // after the body, so it is set up again.
    SetUp();
}

TEST_F(SupplyPathTest, SeedingFindsTheNearestHexesOfOtherNetworks)
{
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 6, 4);
    Game().GetTerrainCell(8, 4).road = kWestEast; // a stray line beyond the city
    KVWCSupplyPathSearch search(0);
    // Seeding works the other way round from FindNearestFrom: it spreads outwards from the network
    // at (1, 4) and collects hexes of other networks.
    search.SeedFromNetwork(1, 4);
    EXPECT_EQ(search.GetResultPath(), (std::vector<KVWCHexPos>{{6, 4}}))
        << "the stray line lies behind the city, which is no passage";
    EXPECT_EQ(search.GetDistance(6, 4), 4) << "from the line's end at (2, 4)";
    EXPECT_EQ(search.GetFlags(2, 4), KVWCSupplyPathSearch::FLAG_NETWORK |
                                         KVWCSupplyPathSearch::FLAG_FLOODED);
    EXPECT_NE(search.GetFlags(6, 4) & KVWCSupplyPathSearch::FLAG_REACHED, 0);

    Game().GetBuilding(city).connection = 0;
    // The same object is seeded again, and the earlier find at (6, 4) must not remain in the
    // result.
    search.SeedFromNetwork(1, 4);
    EXPECT_EQ(search.GetResultPath(), (std::vector<KVWCHexPos>{{8, 4}}))
        << "an unconnected city is passed through";
}

TEST_F(SupplyPathTest, SeedingStopsAtTenNetworkHexes)
{
    // Replaces the sea, so that the search can leave row 4 and reach the lines above and below it.
    FillTerrain(TERRAIN_PLAIN);
    for (int column = 0; column < 9; ++column) {
        Game().GetTerrainCell(column, 0).road = kWestEast;
        Game().GetTerrainCell(column, 7).road = kWestEast;
    }
    KVWCSupplyPathSearch search(0);
    search.SeedFromNetwork(1, 4);
    ASSERT_EQ(search.GetResultPath().size(), 10u) << "of 18 line hexes";
    int last = 0;
    for (const KVWCHexPos& hex : search.GetResultPath()) {
        EXPECT_TRUE(hex.row == 0 || hex.row == 7) << hex.column << " " << hex.row;
        // Row 7 is three rows away and row 0 four, so finds from both can mix; equal distances may
        // follow each other, but a smaller one may not come later.
        EXPECT_GE(search.GetDistance(hex.column, hex.row), last) << "nearest first";
        last = search.GetDistance(hex.column, hex.row);
    }
}
