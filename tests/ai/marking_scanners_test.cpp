// The marking visitors and probes: which grid or map each marks, the outline cells of the
// coverage marks (worked out per hex from the ring order and the side tables), and the found
// flags of the probes.
#include "ai/marking_scanners.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/map_bit_grid.h"
#include "game/sight_map.h"
#include "rules/route_search.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kInfantry = 320;     // ground, layer 3
constexpr int kTank = 301;         // ground, layer 3
constexpr int kFighter = 102;      // high altitude, layer 1
constexpr int kHeadquarters = 324; // weapon kind 39

// The fixture's plain map of 9 by 9 hexes holds rings 1 to 3 around (4, 4) whole. The tests can
// therefore count full rings of 6, 12 and 18 hexes there with nothing cut off at the edge.
class MarkingTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        // Bit n of a mask stands for camp n, and each relation is entered on both sides: camps 0
        // and 2 name each other as allies, camps 1 and 3 as pact partners. The probes' friend and
        // enemy checks below rest on this.
        SetCamp(0, PARTICIPATION_PERSON, 0b0100).inPlay = 1;      // allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER, 0, 0b1000).inPlay = 1; // a pact with YELLOW
        SetCamp(2, PARTICIPATION_COMPUTER, 0b0001).inPlay = 1;
        SetCamp(3, PARTICIPATION_COMPUTER, 0, 0b0010).inPlay = 1;
    }

    /// Every hex of the map whose attack-coverage value of relation @p relation is not 0.
    std::vector<std::pair<KVWCHexPos, uint32_t>> CoverageValues(int relation)
    {
        // Collects every hex with a value, so that a test can compare the count and catch marks
        // outside its table of expected hexes.
        std::vector<std::pair<KVWCHexPos, uint32_t>> values;
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                const uint32_t value = Game().GetCoverageMap().GetValue(column, row, relation);
                if (value != 0) {
                    values.push_back({KVWCHexPos{column, row}, value});
                }
            }
        }
        return values;
    }
};

// One hex and the whole value expected on it. The value is compared for equality, so a stray extra
// bit fails as well as a missing one.
struct HexBits {
    int column;
    int row;
    uint32_t bits;
};

} // namespace

TEST_F(MarkingTest, GridMarkersSetTheirHexes)
{
    // One byte per hex at column + row * 9. Of the corner's six neighbours only (1, 0) and (0, 1)
    // lie on the map, so the marker has to drop the other four rather than write outside the grid.
    std::vector<uint8_t> bytes(81, 0);
    KVWCHexByteMarker byteMarker(bytes.data());
    byteMarker.Scan(0, 0, 1);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 1), 3) << "the corner and two neighbours";
    EXPECT_EQ(bytes[1 + 0 * 9], 1);
    EXPECT_EQ(bytes[0 + 1 * 9], 1);

    // The words start with a bit outside the mask to show that marking adds bits and keeps those
    // already there: 0x100 with 0x41 gives 0x141.
    std::vector<uint32_t> words(81, 0x100);
    KVWCHexMaskMarker maskMarker(words.data(), 0x41);
    maskMarker.SetMinimumRing(1);
    maskMarker.Scan(4, 4, 1);
    EXPECT_EQ(words[4 + 4 * 9], 0x100u) << "the centre is skipped";
    EXPECT_EQ(words[3 + 4 * 9], 0x141u);

    std::vector<uint8_t> bits(256 * 256 / 8, 0);
    KVWCRegionBitMarker regionMarker(bits.data());
    regionMarker.Scan(2, 1, 0);
    // Here 2 + 256 is bit 258, which is bit 2 of byte 32, so that byte becomes 4.
    const int bit = 2 + 1 * 256; // rows of 256 bits, whatever the map's width
    EXPECT_EQ(bits[bit / 8], 1u << (bit % 8));
}

TEST_F(MarkingTest, ThePainterSetsAndClearsMarksAndQueuesRepaints)
{
    Game().ResetSightMaps();
    KVWCCellMarkPainter paint(true, 0x40);
    paint.Scan(2, 2, 1);
    EXPECT_EQ(Game().GetMarkWord(2, 2), 0x40);
    EXPECT_EQ(Game().GetMarkWord(1, 2), 0x40);
    EXPECT_TRUE(Game().GetRepaintGrid().Test(1, 2));
    EXPECT_FALSE(Game().GetRepaintGrid().Test(5, 5));
    // Only the repaint requests are emptied; the marks stay. A request found after this can come
    // only from a later scan that really changed a mark word.
    Game().GetRepaintGrid().ClearAll();
    paint.Scan(2, 2, 0); // already set: nothing to repaint
    KVWCCellMarkPainter again(true, 0x40);
    again.Scan(2, 2, 0);
    EXPECT_FALSE(Game().GetRepaintGrid().Test(2, 2));
    // Taking a mark away is a change too, so it queues a repaint. Radius 0 covers the centre
    // alone, which is why (1, 2) keeps its mark from the first scan.
    KVWCCellMarkPainter clear(false, 0x40);
    clear.Scan(2, 2, 0);
    EXPECT_EQ(Game().GetMarkWord(2, 2), 0);
    EXPECT_TRUE(Game().GetRepaintGrid().Test(2, 2));
    EXPECT_EQ(Game().GetMarkWord(1, 2), 0x40) << "only the scanned hexes";
}

TEST_F(MarkingTest, TheSightMarkerMarksItsLayer)
{
    SetRule(RULE_RECON_LAYERED, 1);
    Game().ResetSightMaps();
    // Camp 1 sees on layer 4, and the last argument asks for repaints. With layered sight the bit
    // goes to layer 4 alone, so layer 0 of the same hex stays empty.
    KVWCSightMarker marker(1, 4, true);
    marker.Scan(4, 4, 1);
    EXPECT_TRUE(Game().GetSightMap().HasCampBit(1, 3, 4, 4));
    EXPECT_FALSE(Game().GetSightMap().HasCampBit(1, 3, 4, 0));
    EXPECT_TRUE(Game().GetRepaintGrid().Test(3, 4));

    SetRule(RULE_RECON_LAYERED, 0);
    Game().ResetSightMaps();
    // The same layer 4 is passed, but without the rule the sight lands in layer 0. No repaint is
    // asked for this time, and the request for (3, 4) from the first half must be gone by the last
    // check.
    KVWCSightMarker flat(1, 4, false);
    flat.Scan(4, 4, 1);
    EXPECT_TRUE(Game().GetSightMap().HasCampBit(1, 3, 4, 0)) << "layer 0 without layered sight";
    EXPECT_FALSE(Game().GetRepaintGrid().Test(3, 4));
}

TEST_F(MarkingTest, TheReachMarkerMarksReachedHexes)
{
    KVWCRouteSearch search(0, 4, 4, MOVE_TRACKS_A, LAYER_GROUND);
    // The points have to be set before Compute, since the marker only reads the finished search. A
    // plain hex costs 1, so one point reaches ring 1 and no farther, although the marker scans out
    // to ring 3.
    search.movementPoints = 1;
    search.Compute();
    KVWCReachMarker marker(search);
    marker.Scan(4, 4, 3);
    EXPECT_EQ(Game().GetTerrainCell(4, 4).deployMark, 1);
    EXPECT_EQ(Game().GetTerrainCell(3, 4).deployMark, 1);
    EXPECT_EQ(Game().GetTerrainCell(2, 4).deployMark, 0) << "two steps with one point";
}

TEST_F(MarkingTest, AttackOutlinesOfAReachOfTwoWithoutAdjacentFire)
{
    // Ring 2 around (4, 4) in walk order, side by side; corners take table E1, the others E2.
    const HexBits expected[] = {
        {2, 5, 1u << 21}, {2, 4, 1u << 27}, {2, 3, 1u << 19}, {3, 2, 1u << 22},
        {4, 2, 1u << 20}, {5, 2, 1u << 23}, {5, 3, 1u << 21}, {6, 4, 1u << 24},
        {5, 5, 1u << 19}, {5, 6, 1u << 25}, {4, 6, 1u << 20}, {3, 6, 1u << 26},
    };
    // Camp 1 on layer 3, outline drawn, no adjacent fire, relation 2. Each corner has a bit of its
    // own, 22 to 27, while the hexes between corners share 19 to 21 with the opposite side: (2, 5)
    // and (5, 3) both take bit 21.
    KVWCCoverageEdgeMarker marker(1, 3, true, false, 2);
    marker.Scan(4, 4, 2);
    const auto values = CoverageValues(2);
    ASSERT_EQ(values.size(), 12u) << "the centre and ring 1 are not marked";
    for (const HexBits& hex : expected) {
        EXPECT_EQ(Game().GetCoverageMap().GetValue(hex.column, hex.row, 2), hex.bits)
            << hex.column << "," << hex.row;
        // The camp masks are kept per layer, the outline values per relation. Camp 1 is bit 1,
        // hence 0b10.
        EXPECT_EQ(Game().GetCoverageMap().GetCamps(hex.column, hex.row, 3), 0b10);
        EXPECT_EQ(Game().GetCoverageMap().GetFlaggedCamps(hex.column, hex.row, 3), 0b10);
    }
    EXPECT_EQ(Game().GetCoverageMap().GetCamps(4, 4, 3), 0);
    EXPECT_EQ(Game().GetCoverageMap().GetCamps(3, 4, 3), 0);
}

TEST_F(MarkingTest, AttackOutlinesOfAReachOfTwoWithAdjacentFire)
{
    // Each side of the ring ends at its corner: side 0 is (2, 5) and then (2, 4), due west of the
    // centre. Corners take bits 13 to 18, the hexes between them bits 1 to 6.
    const HexBits expected[] = {
        {4, 4, 1},       {3, 4, 1},        {4, 5, 1}, // inside: bit 0
        {2, 5, 1u << 6}, {2, 4, 1u << 18}, {2, 3, 1u << 1}, {3, 2, 1u << 13},
        {4, 2, 1u << 2}, {5, 2, 1u << 14}, {5, 3, 1u << 3}, {6, 4, 1u << 15},
        {5, 5, 1u << 4}, {5, 6, 1u << 16}, {4, 6, 1u << 5}, {3, 6, 1u << 17},
    };
    KVWCCoverageEdgeMarker marker(1, 0, true, true, 0);
    marker.Scan(4, 4, 2);
    // The centre, 6 hexes of ring 1 and 12 of ring 2: with adjacent fire the inside is marked as
    // well.
    EXPECT_EQ(CoverageValues(0).size(), 19u);
    for (const HexBits& hex : expected) {
        EXPECT_EQ(Game().GetCoverageMap().GetValue(hex.column, hex.row, 0), hex.bits)
            << hex.column << "," << hex.row;
    }
}

TEST_F(MarkingTest, AttackOutlinesOfAReachOfThreeWithoutAdjacentFire)
{
    // Ring 2 draws the inner outline (E4 at the corners, E5 elsewhere); ring 3 the outer (E3).
    const HexBits expected[] = {
        {2, 5, 1u << 3}, {2, 4, 1u << 7},  {2, 3, 1u << 4},  {3, 2, 1u << 8},
        {4, 2, 1u << 5}, {5, 2, 1u << 9},  {5, 3, 1u << 6},  {6, 4, 1u << 10},
        {5, 5, 1u << 1}, {5, 6, 1u << 11}, {4, 6, 1u << 2},  {3, 6, 1u << 12},
        {2, 6, 1u << 6}, {1, 5, 1u << 6},  {1, 4, 1u << 18}, // ring 3, side 0
    };
    // The side pieces of both outlines share bits 1 to 6, the inner one taking the bit of the
    // opposite outer side: inner (5, 3) and outer (2, 6) both have bit 6. The corners stay apart,
    // 7 to 12 inside and 13 to 18 outside.
    KVWCCoverageEdgeMarker marker(2, 5, true, false, 1);
    marker.Scan(4, 4, 3);
    // Ring 2 and ring 3 in full; the centre and ring 1 cannot be fired at and hold no value.
    EXPECT_EQ(CoverageValues(1).size(), 12u + 18u);
    for (const HexBits& hex : expected) {
        EXPECT_EQ(Game().GetCoverageMap().GetValue(hex.column, hex.row, 1), hex.bits)
            << hex.column << "," << hex.row;
    }
}

TEST_F(MarkingTest, UnseenReachMarksTheCampButNoOutline)
{
    // The third argument is off: the camp still counts as reaching the hex, but it gets neither
    // the flagged bit nor an outline value.
    KVWCCoverageEdgeMarker marker(1, 2, false, true, 2);
    marker.Scan(4, 4, 1);
    EXPECT_EQ(Game().GetCoverageMap().GetCamps(3, 4, 2), 0b10);
    EXPECT_EQ(Game().GetCoverageMap().GetFlaggedCamps(3, 4, 2), 0);
    EXPECT_TRUE(CoverageValues(2).empty());
}

TEST_F(MarkingTest, AreaOutlinesOfAReachOfOne)
{
    // Every hex of ring 1 is the corner of its side.
    const HexBits expected[] = {
        {4, 4, 1},        {3, 4, 1u << 18}, {3, 3, 1u << 13}, {4, 3, 1u << 14},
        {5, 4, 1u << 15}, {4, 5, 1u << 16}, {3, 5, 1u << 17},
    };
    // Camp 3 with the edge flag set, relation 2. These marks go to the area coverage map, which
    // asks for a camp without a layer, and the corner bits 13 to 18 are those of the outer attack
    // outline.
    KVWCCoverageMarker marker(3, true, 2);
    marker.Scan(4, 4, 1);
    for (const HexBits& hex : expected) {
        EXPECT_EQ(Game().GetAreaCoverageMap().GetValue(hex.column, hex.row, 2), hex.bits)
            << hex.column << "," << hex.row;
        EXPECT_TRUE(Game().GetAreaCoverageMap().HasCamp(3, hex.column, hex.row));
    }
    EXPECT_EQ(CoverageEdgeBits(1, 1, 0, 0, false), 0u) << "nothing without the edge flag";
}

TEST_F(MarkingTest, ProbesFindWhatTheyLookFor)
{
    // A building's owner is the camp plus one, while the probes take the camp itself: owner 4 is
    // camp 3, and probe 1 asks for RED.
    AddBuilding(TERRAIN_MID_CITY, 4, 6, 4); // YELLOW: a pact with RED
    AddBuilding(TERRAIN_MID_CITY, 1, 2, 2); // BLUE
    KVWCEnemyBuildingProbe byRed(1);
    // The city at (2, 2) is exactly three steps from (4, 4). YELLOW's city lies in the same scan
    // but does not count, so the find is due to BLUE's.
    byRed.Scan(4, 4, 3);
    EXPECT_TRUE(byRed.IsFound()) << "BLUE's city is an enemy's";
    KVWCEnemyBuildingProbe nextToYellow(1);
    nextToYellow.Scan(6, 4, 1);
    EXPECT_FALSE(nextToYellow.IsFound()) << "a camp with a pact is no enemy";
    KVWCEnemyBuildingProbe byGreen(2);
    byGreen.Scan(2, 2, 0);
    EXPECT_FALSE(byGreen.IsFound()) << "an ally's city";

    // Camp 1 reaches (7, 7) on layer 4, two steps from (7, 5) and so just inside the scans below.
    // A probe looks for the reach of other camps on its own layer only.
    Game().GetCoverageMap().Mark(1, 7, 7, 4, 0, 0, 0);
    KVWCCoverageProbe blue(0, 4);
    blue.Scan(7, 5, 2);
    EXPECT_TRUE(blue.IsFound());
    KVWCCoverageProbe red(1, 4);
    red.Scan(7, 5, 2);
    EXPECT_FALSE(red.IsFound()) << "its own reach";
    KVWCCoverageProbe otherLayer(0, 3);
    otherLayer.Scan(7, 5, 2);
    EXPECT_FALSE(otherLayer.IsFound());
}

TEST_F(MarkingTest, FriendlyKindAndCommandPosts)
{
    AddWeaponTroop(2, 0, kHeadquarters, 5, 5);
    Stack(2, 0);
    AddWeaponTroop(1, 0, kTank, 1, 1);
    Stack(1, 0);
    // The headquarters at (5, 5) is two steps from (4, 4), on the rim of the scan. The two probes
    // after this one change only the layer or only the camp, so each miss has a single cause.
    KVWCFriendlyKindProbe ally(0, WEAPON_KIND_HEADQUARTERS, LAYER_GROUND);
    ally.Scan(4, 4, 2);
    EXPECT_TRUE(ally.IsFound()) << "GREEN is BLUE's ally";
    KVWCFriendlyKindProbe wrongLayer(0, WEAPON_KIND_HEADQUARTERS, LAYER_HIGH);
    wrongLayer.Scan(4, 4, 2);
    EXPECT_FALSE(wrongLayer.IsFound());
    KVWCFriendlyKindProbe enemy(1, WEAPON_KIND_HEADQUARTERS, LAYER_GROUND);
    enemy.Scan(4, 4, 2);
    EXPECT_FALSE(enemy.IsFound());

    KVWCCommandPostProbe green(2);
    green.Scan(4, 4, 2);
    EXPECT_TRUE(green.IsFound()) << "its headquarters troop";
    KVWCCommandPostProbe blue(0);
    // No hex of this map is more than six steps from (4, 4), so radius 8 covers it all and a miss
    // means that BLUE has no command post anywhere.
    blue.Scan(4, 4, 8);
    EXPECT_FALSE(blue.IsFound()) << "an ally's headquarters is not BLUE's";
    // Owner 1 is camp 0. A capital counts as a command post just as a headquarters troop does.
    AddBuilding(TERRAIN_CAPITAL, 1, 8, 8);
    KVWCCommandPostProbe capital(0);
    capital.Scan(4, 4, 8);
    EXPECT_TRUE(capital.IsFound());
}

TEST_F(MarkingTest, OpenGroundForAGroundPointAttack)
{
    Game().GetTerrainCell(3, 4).terrain = TERRAIN_OPEN_SEA;
    Game().GetTerrainCell(4, 4).terrain = TERRAIN_HIGH_MOUNTAINS;
    KVWCOpenHexFinder first(0, -1, false);
    first.Scan(4, 4, 1);
    EXPECT_TRUE(first.IsFound());
    // With the last argument set, the finder marks each suitable hex with 4 instead of reporting a
    // find, so IsFound stays false although (3, 3) qualifies.
    KVWCOpenHexFinder paint(0, -1, true);
    paint.Scan(4, 4, 1);
    EXPECT_FALSE(paint.IsFound());
    EXPECT_EQ(Game().GetMarkWord(4, 4), 0) << "high mountains";
    EXPECT_EQ(Game().GetMarkWord(3, 4), 0) << "the open sea";
    EXPECT_EQ(Game().GetMarkWord(3, 3), 4);
}

TEST_F(MarkingTest, ReachableHexesWithinTheLimit)
{
    // The limit is counted from (0, 4), not from the scan's centre: (3, 3) is four steps away and
    // is taken, (4, 3) is five and is left out. The comparison below also fixes the order, centre
    // first and then around the ring from the west.
    KVWCReachableHexCollector collector(0, 4, 4);
    collector.Scan(4, 4, 1);
    std::vector<std::pair<int, int>> hexes;
    for (int i = 0; i < collector.GetResults().GetCount(); ++i) {
        hexes.push_back(
            {collector.GetResults()[i].GetColumn(), collector.GetResults()[i].GetRow()});
    }
    // Of the centre and ring 1, those at most four steps from (0, 4): the centre, W, NW, SW.
    EXPECT_EQ(hexes, (std::vector<std::pair<int, int>>{{4, 4}, {3, 4}, {3, 3}, {3, 5}}));
}
