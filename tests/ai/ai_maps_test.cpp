// The analysis maps and the region range searches: region arithmetic, the densities, the strength
// maps and their corrections, the approach cost, the movement sets by territory policy, the area
// numbering and its flood, the capital route plan's order, and the square-ring walk with its
// finishers. Every expected value is worked out by hand from the map drawn in the test.
#include "ai/ai_maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "ai/area_map.h"
#include "ai/capital_route_plan.h"
#include "ai/region_scanners.h"
#include "data/terrain.h"
#include "game/sight_map.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

constexpr int kInfantry = 320; // ground, layer 3, weapon kind 37
constexpr int kTank = 301;     // ground, layer 3
constexpr int kFighter = 102;  // high altitude, layer 1

class AiMapsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(20, 10); // regions 3 × 2; the last column and row of regions are smaller
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_COMPUTER, 0b0010).inPlay = 1; // allied with RED
        SetCamp(1, PARTICIPATION_COMPUTER, 0b0001).inPlay = 1;
        SetCamp(2, PARTICIPATION_COMPUTER).inPlay = 1; // an enemy of both
    }

    KVWCAiMaps& Maps() { return *Game().GetAiMaps(); }

    /// The positions of a region scanner's results, in order.
    static std::vector<KVWCHexPos> Regions(const KVWCRegionRangeScanner& scanner)
    {
        std::vector<KVWCHexPos> out;
        for (int i = 0; i < scanner.GetCount(); ++i) {
            out.push_back({scanner.GetResult(i).GetColumn(), scanner.GetResult(i).GetRow()});
        }
        return out;
    }
};

/// Records every region the walk visits, in order, with the ring counter.
class VisitRecorder : public KVWCRegionRangeScanner {
public:
    std::vector<std::pair<KVWCHexPos, int>> visits;
    bool acceptCentre = false;

protected:
    void Visit(int column, int row) override
    {
        visits.push_back({{column, row}, GetRingCounter()});
        if (acceptCentre && GetRingCounter() == 0) {
            AddResult(column, row, 0, 0);
        }
    }
};

/// Appends results with given ring keys and sorts them.
class KeySorter : public KVWCRegionRangeScanner {
public:
    void Add(int column, int32_t key) { AddResult(column, 0, 0, key); }
    void Sort() { SortByRingKeyShuffleTies(); }
};

} // namespace

TEST_F(AiMapsTest, RegionsCoverTheMapInEightByEightBlocks)
{
    int across = 0;
    int down = 0;
    KVWCAiMaps::GetRegionCount(across, down);
    EXPECT_EQ(across, 3);
    EXPECT_EQ(down, 2);
    int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
    KVWCAiMaps::GetRegionHexRange(2, 1, c0, c1, r0, r1);
    EXPECT_EQ(c0, 16);
    EXPECT_EQ(c1, 19);
    EXPECT_EQ(r0, 8);
    EXPECT_EQ(r1, 9);
    int k = 0, j = 0;
    KVWCAiMaps::HexToRegion(17, 7, k, j);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(j, 0);
}

TEST_F(AiMapsTest, SightDensityCountsTheSeenHexesOfEachLayer)
{
    SetRule(RULE_RECON, 1);
    SetRule(RULE_RECON_LAYERED, 1);
    KVWCSightMap& sight = Game().GetSightMap();
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            sight.SetSeen(0, column, row, LAYER_GROUND); // region (0, 0) whole
            if (column + row > 0) {
                sight.SetSeen(0, column + 8, row, LAYER_GROUND); // region (1, 0) but one hex
            }
        }
    }
    for (int column = 16; column < 19; ++column) {
        sight.SetSeen(0, column, 8, LAYER_SEA); // 3 of the 8 hexes of region (2, 1)
    }
    sight.SetSeen(1, 0, 8, LAYER_GROUND); // another camp's sight counts for nothing
    Maps().Update(0);
    EXPECT_EQ(Maps().GetSightDensity(0, 0, LAYER_GROUND), 15);
    EXPECT_EQ(Maps().GetSightDensity(1, 0, LAYER_GROUND), 14) << "63 × 15 / 64";
    EXPECT_EQ(Maps().GetSightDensity(2, 1, LAYER_SEA), 5) << "3 × 15 / 8";
    EXPECT_EQ(Maps().GetSightDensity(0, 1, LAYER_GROUND), 0);
    EXPECT_EQ(Maps().GetSightDensity(0, 0, LAYER_SEA), 0);
}

TEST_F(AiMapsTest, BuildingShareCountsTheFriendlyBuildings)
{
    AddBuilding(TERRAIN_MID_CITY, 1, 1, 1); // region (0, 0): own and allied
    AddBuilding(TERRAIN_MID_CITY, 2, 3, 3);
    AddBuilding(TERRAIN_MID_CITY, 0, 9, 1); // region (1, 0): none friendly
    AddBuilding(TERRAIN_MID_CITY, 3, 10, 1);
    AddBuilding(TERRAIN_MID_CITY, 1, 17, 1); // region (2, 0): one of three
    AddBuilding(TERRAIN_MID_CITY, 0, 18, 2);
    AddBuilding(TERRAIN_MID_CITY, 3, 19, 3);
    Maps().Update(0);
    EXPECT_EQ(Maps().GetBuildingShare(0, 0), 15);
    EXPECT_EQ(Maps().GetBuildingShare(1, 0), 1);
    EXPECT_EQ(Maps().GetBuildingShare(2, 0), 5) << "1 × 14 / 3 + 1";
    EXPECT_EQ(Maps().GetBuildingShare(0, 1), 0) << "no building";
}

TEST_F(AiMapsTest, StrengthMapsSumTheSidesAndStopAt255)
{
    PlaceTroop(0, 0, kInfantry, 1, 1); // own, strength 10 → 5
    PlaceTroop(0, 1, kFighter, 2, 2);  // own, high layer
    PlaceTroop(1, 0, kTank, 3, 3);     // ally
    PlaceTroop(2, 0, kTank, 4, 4);     // enemy, seen (no fog)
    KVWCTroop& acted = PlaceTroop(2, 1, kTank, 5, 5);
    acted.flags |= TROOP_FLAG_ACTED; // not counted
    KVWCTroop& half = PlaceTroop(0, 2, kInfantry, 9, 1);
    half.members[0] = static_cast<uint8_t>(half.members[0] / 2);
    const int halfStrength = (half.GetStrengthPercentLike() + 1) / 2;
    Maps().Update(0);

    EXPECT_EQ(Maps().GetLayerStrength(0, 0, 0, LAYER_GROUND), 5);
    EXPECT_EQ(Maps().GetLayerStrength(0, 0, 0, LAYER_HIGH), 5);
    EXPECT_EQ(Maps().GetLayerStrength(1, 0, 0, LAYER_GROUND), 10) << "the ally plus the camp";
    EXPECT_EQ(Maps().GetLayerStrength(2, 0, 0, LAYER_GROUND), 5) << "the acted tank is left out";
    EXPECT_EQ(Maps().GetLayerStrengthAt(0, 9, 1, LAYER_GROUND), halfStrength);
    const int group = Game().GetWeapon(kTank)->GetKindGroup();
    if (group < 6) {
        EXPECT_EQ(Maps().GetGroupStrength(2, 0, 0, group), 5);
    }

    // Corrections after a move: capped at 255 above, never below 0.
    Maps().SetLayerStrength(0, 2, 1, LAYER_GROUND, 253);
    KVWCTroop& mover = Game().GetTroop(0, 0);
    mover.column = 17;
    mover.row = 9;
    Maps().MoveTroopStrength(0, 0, 1, 1, 10, LAYER_GROUND, 6);
    EXPECT_EQ(Maps().GetLayerStrength(0, 2, 1, LAYER_GROUND), 255);
    EXPECT_EQ(Maps().GetLayerStrength(0, 0, 0, LAYER_GROUND), 0);
    EXPECT_EQ(Maps().GetLayerStrength(1, 0, 0, LAYER_GROUND), 5) << "side 1 keeps the ally";
    Maps().MoveTroopStrength(0, 0, 1, 1, 10, LAYER_GROUND, 6); // a stale second correction
    EXPECT_EQ(Maps().GetLayerStrength(0, 0, 0, LAYER_GROUND), 0);

    mover.SetState(TROOP_STATE_FREE); // left the map: only the old region loses its part
    Maps().MoveTroopStrength(0, 0, 17, 9, 10, LAYER_GROUND, 6);
    EXPECT_EQ(Maps().GetLayerStrength(0, 2, 1, LAYER_GROUND), 250);
}

TEST_F(AiMapsTest, ApproachCostIsTheRegionRingFromTheCapitalPlusAHundredOutsideTheBuildings)
{
    SetMapSize(32, 24); // 4 × 3 regions
    FillTerrain(TERRAIN_PLAIN);
    Game().GetCamp(0).capitalColumn = 2;
    Game().GetCamp(0).capitalRow = 3;
    AddBuilding(TERRAIN_CAPITAL, 1, 2, 3);
    AddBuilding(TERRAIN_MID_CITY, 0, 12, 10); // the box of building regions: (0-1, 0-1)
    Maps().Update(0);
    const int expected[3][4] = {{0, 1, 102, 103}, {1, 1, 102, 103}, {102, 102, 102, 103}};
    for (int j = 0; j < 3; ++j) {
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(Maps().GetApproachCost(k, j), expected[j][k]) << k << "," << j;
        }
    }
}

TEST_F(AiMapsTest, TerrainSharesArePercentOfTheRegion)
{
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 2; ++column) {
            Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA; // 16 of 64: class A
        }
    }
    Maps().Update(0);
    EXPECT_EQ(Maps().GetTerrainShareA(0, 0), 25);
    EXPECT_EQ(Maps().GetTerrainShareB(0, 0), 75);
    EXPECT_EQ(Maps().GetTerrainShareB(1, 0), 100);
}

TEST_F(AiMapsTest, MovementSetsFollowTheTerritoryPolicy)
{
    // One hex per territory code in row 0: none, own, allied, enemy, pact partner, above 8.
    SetCamp(3, PARTICIPATION_COMPUTER).inPlay = 1;
    Game().GetCamp(0).pactMask = 0b1000;
    Game().GetCamp(3).pactMask = 0b0001;
    const int territories[6] = {0, 1, 2, 3, 4, 10};
    for (int column = 0; column < 6; ++column) {
        Game().GetTerrainCell(column, 0).territory = static_cast<uint8_t>(territories[column]);
    }
    struct Case {
        int camp;
        uint8_t participation;
        uint8_t policy;
        bool taken[6];
    };
    const Case cases[] = {
        {0, PARTICIPATION_COMPUTER, 0, {true, true, true, true, true, true}},     // all open
        {0, PARTICIPATION_COMPUTER, 1, {true, true, false, false, false, false}}, // own only
        {0, PARTICIPATION_COMPUTER, 2, {true, true, true, false, false, true}},   // and friends
        {0, PARTICIPATION_PERSON, 0, {true, true, true, true, false, true}},      // and enemies
        {8, 0, 0, {true, true, true, true, true, true}},                          // civilians
    };
    for (const Case& c : cases) {
        if (c.camp < 8) {
            Game().GetCamp(c.camp).participation = c.participation;
            Game().GetCamp(c.camp).kind = c.policy;
        }
        Maps().Update(c.camp);
        for (int column = 0; column < 6; ++column) {
            EXPECT_EQ(Maps().IsInMovementSet(column, 0), c.taken[column])
                << "camp " << c.camp << " policy " << int{c.policy} << " territory "
                << territories[column];
            EXPECT_EQ(Maps().IsInActionSet(column, 0), c.taken[column]);
        }
    }
    EXPECT_FALSE(Maps().IsInMovementSet(256, 0));
    EXPECT_FALSE(Maps().IsInMovementSet(-1, 0));
}

TEST_F(AiMapsTest, ActionSetTakesFiveRingsAroundClosedSidesUnderPolicyTwo)
{
    FillTerrain(TERRAIN_PLAIN);
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 20; ++column) {
            Game().GetTerrainCell(column, row).territory = 3; // enemy territory everywhere
        }
    }
    Game().GetTerrainCell(10, 5).territory = 0;
    Game().GetOccupancyCell(10, 5).closedSides = 0b1;
    Game().GetCamp(0).kind = 2;
    Maps().Update(0);
    EXPECT_TRUE(Maps().IsInMovementSet(10, 5));
    EXPECT_FALSE(Maps().IsInMovementSet(11, 5));
    EXPECT_TRUE(Maps().IsInActionSet(15, 5)) << "five hexes away";
    EXPECT_FALSE(Maps().IsInActionSet(16, 5));
}

TEST_F(AiMapsTest, TerritoryFlagsDescribeTheLastUpdatedCamp)
{
    Game().GetTerrainCell(4, 4).territory = 1; // camp 0's own
    Maps().Update(0);
    EXPECT_EQ(Maps().ownTerritoryFlag, 1);
    EXPECT_EQ(Maps().relationBFlag, 0);
    Maps().Update(2); // camp 2 has no territory; camp 0's is an enemy's
    EXPECT_EQ(Maps().ownTerritoryFlag, 0);
    EXPECT_EQ(Maps().relationBFlag, 1);
}

// ---- Area map -------------------------------------------------------------------------------

TEST_F(AiMapsTest, AreasAreNumberedInRowOrderOfTheirFirstHex)
{
    SetMapSize(8, 6);
    FillTerrain(TERRAIN_SEA);
    // Three islands: A at (5, 0)-(6, 0); B at (1, 1)-(1, 2); C at (4, 4) alone.
    const KVWCHexPos land[] = {{5, 0}, {6, 0}, {1, 1}, {1, 2}, {4, 4}};
    for (const KVWCHexPos& hex : land) {
        Game().GetTerrainCell(hex.column, hex.row).terrain = TERRAIN_PLAIN;
    }
    const int island = AddBuilding(TERRAIN_MID_CITY, 3, 1, 2); // another camp's, on B
    (void)island;
    PlaceTroop(0, 0, kInfantry, 1, 1);
    PlaceTroop(2, 0, kInfantry, 4, 4);
    KVWCAiAreaMap& areas = Maps().GetAreaMap();
    Maps().Update(0);
    ASSERT_EQ(areas.GetAreaCount(), 3);
    EXPECT_EQ(areas.GetArea(5, 0), 1);
    EXPECT_EQ(areas.GetArea(6, 0), 1);
    EXPECT_EQ(areas.GetArea(1, 1), 2);
    EXPECT_EQ(areas.GetArea(1, 2), 2) << "(1, 2) is the south-west neighbour of (1, 1)";
    EXPECT_EQ(areas.GetArea(4, 4), 3);
    EXPECT_EQ(areas.GetArea(0, 0), 0) << "sea";
    EXPECT_EQ(areas.GetAreaRecord(1).otherBuildings, 1);
    EXPECT_EQ(areas.GetAreaRecord(1).ownTroops, 1);
    EXPECT_EQ(areas.GetAreaRecord(2).hostileTroops, 1);
    EXPECT_EQ(areas.GetAreaRecord(0).ownTroops, 0);
}

TEST_F(AiMapsTest, FloodFromStopsAtTheBlockedHex)
{
    SetMapSize(7, 1);
    FillTerrain(TERRAIN_PLAIN);
    KVWCAiAreaMap& areas = Maps().GetAreaMap();
    areas.FloodFrom(1, 0, 3, 0);
    EXPECT_TRUE(areas.IsFlooded(0, 0));
    EXPECT_TRUE(areas.IsFlooded(2, 0));
    EXPECT_FALSE(areas.IsFlooded(3, 0));
    EXPECT_FALSE(areas.IsFlooded(4, 0)) << "beyond the blocked hex of a one-row map";
    areas.ReleaseScratch();
    EXPECT_FALSE(areas.IsFlooded(0, 0));
}

// ---- Capital route plan ---------------------------------------------------------------------

class CapitalRoutePlanTest : public AiMapsTest {
protected:
    void SetUp() override
    {
        AiMapsTest::SetUp();
        SetMapSize(16, 1);
        FillTerrain(TERRAIN_PLAIN);
        PutCapital(0, 0);
        PutCapital(1, 15);
        Game().GetCamp(0).enemy = 1;
    }

    void PutCapital(int camp, int column)
    {
        AddBuilding(TERRAIN_CAPITAL, camp + 1, column, 0);
        Game().GetCamp(camp).capitalColumn = static_cast<uint16_t>(column);
        Game().GetCamp(camp).capitalRow = 0;
    }

    std::vector<int> Order()
    {
        std::vector<int> order;
        Maps().GetCapitalRoutePlan().CollectOrder(order, 0);
        return order;
    }
};

TEST_F(CapitalRoutePlanTest, AirportsAndFactoriesAlternate)
{
    for (int kind : {TERRAIN_AIRPORT, TERRAIN_FACTORY, TERRAIN_CAPITAL}) {
        ASSERT_NE(Game().GetTerrain(kind)->sets[TERRAIN_SET_LAYERS], 0) << kind;
    }
    // Every hex costs 1: a building in column x has d1 = x and d2 = 15 - x. Midway values
    // min × 100 / max: factories at 7 (87) and 3 (25), airports at 8 (87), 5 (50) and 2 (15).
    const int capital = 1; // camp 1's capital at column 15: the target list
    const int f7 = AddBuilding(TERRAIN_FACTORY, 0, 7, 0);
    const int f3 = AddBuilding(TERRAIN_FACTORY, 0, 3, 0);
    const int a8 = AddBuilding(TERRAIN_AIRPORT, 0, 8, 0);
    const int a5 = AddBuilding(TERRAIN_AIRPORT, 0, 5, 0);
    const int a2 = AddBuilding(TERRAIN_AIRPORT, 0, 2, 0);
    Maps().UpdateCapitalRoutes(0);
    // Midway list, largest first and the later on ties: a8 f7 a5 f3 a2; near list: a2 f3 a5 f7
    // a8. Round 1: midway a8 (airports 0 ≥ 0 factories); near: a2 refused (factories 0 < 1), f3;
    // midway: f7 (airports 1 ≥ factories 1); near: a2 (factories 2 ≥ 1); target: the capital.
    // Round 2: midway a5; everything else is taken.
    const std::vector<int> expected = {a8, f3, f7, a2, capital, a5};
    EXPECT_EQ(Order(), expected);
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Maps().GetCapitalRoutePlan().GetTakenMark(expected[i]), static_cast<int>(i + 1));
    }
}

TEST_F(CapitalRoutePlanTest, IncomeBuildingsFillAnEmptyMidwayList)
{
    // A city (no layer set in its record, but income) is the only unowned building.
    const KVWCTerrain* city = Game().GetTerrain(TERRAIN_SMALL_CITY);
    ASSERT_NE(city->income, 0);
    if (city->sets[TERRAIN_SET_LAYERS] != 0) {
        GTEST_SKIP() << "the sample small city is a first-class building";
    }
    const int town = AddBuilding(TERRAIN_SMALL_CITY, 0, 6, 0);
    Maps().UpdateCapitalRoutes(0);
    const std::vector<int> order = Order();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order[0], town);
}

TEST_F(CapitalRoutePlanTest, NoTargetOrNoRouteGivesAnEmptyOrder)
{
    AddBuilding(TERRAIN_FACTORY, 0, 7, 0);
    Game().GetCamp(0).enemy = static_cast<uint16_t>(-1);
    Maps().UpdateCapitalRoutes(0);
    EXPECT_TRUE(Order().empty()) << "no target camp";
    Game().GetCamp(0).enemy = 1;
    Game().GetTerrainCell(10, 0).terrain = TERRAIN_SEA;
    Maps().UpdateCapitalRoutes(0);
    EXPECT_TRUE(Order().empty()) << "the target capital is unreachable";
}

TEST_F(CapitalRoutePlanTest, CollectOrderFiltersByTerritory)
{
    const int f = AddBuilding(TERRAIN_FACTORY, 0, 7, 0);
    const int a = AddBuilding(TERRAIN_AIRPORT, 0, 8, 0);
    Game().GetTerrainCell(8, 0).territory = 3; // camp 2's, an enemy
    Maps().UpdateCapitalRoutes(0);
    std::vector<int> unclaimed;
    Maps().GetCapitalRoutePlan().CollectOrder(unclaimed, 1);
    EXPECT_NE(std::find(unclaimed.begin(), unclaimed.end(), f), unclaimed.end());
    EXPECT_EQ(std::find(unclaimed.begin(), unclaimed.end(), a), unclaimed.end());
    std::vector<int> notEnemy;
    Maps().GetCapitalRoutePlan().CollectOrder(notEnemy, 2);
    EXPECT_EQ(std::find(notEnemy.begin(), notEnemy.end(), a), notEnemy.end());
}

// ---- Region range searches ------------------------------------------------------------------

TEST_F(AiMapsTest, RegionWalkGoesRingByRingTopBottomLeftRight)
{
    SetMapSize(40, 32); // 5 × 4 regions
    VisitRecorder walk;
    walk.Run(1, 1, 0, 1);
    const std::vector<std::pair<KVWCHexPos, int>> expected = {
        {{1, 1}, 0},                           // the centre
        {{0, 0}, 1}, {{1, 0}, 1}, {{2, 0}, 1}, // top
        {{0, 2}, 1}, {{1, 2}, 1}, {{2, 2}, 1}, // bottom
        {{0, 1}, 1},                           // left without corners
        {{2, 1}, 1},                           // right
    };
    EXPECT_EQ(walk.visits, expected);
}

TEST_F(AiMapsTest, RegionWalkFromACornerReachesTheOppositeCorner)
{
    SetMapSize(24, 16); // 3 × 2 regions
    VisitRecorder walk;
    walk.Run(0, 0, 0, 100);
    ASSERT_EQ(walk.visits.size(), 6u);
    EXPECT_EQ(walk.visits.back().first, (KVWCHexPos{2, 1}));
    EXPECT_EQ(walk.visits.back().second, 2);
    EXPECT_EQ(walk.GetRingCounter(), 2) << "the walk ends at the farthest edge, not the radius";
}

TEST_F(AiMapsTest, RegionWalkKeepsToTheRadiusAndTheMinimumRing)
{
    SetMapSize(40, 40);
    VisitRecorder centreOnly;
    centreOnly.Run(2, 2, 0, 0);
    EXPECT_EQ(centreOnly.visits.size(), 1u);

    VisitRecorder fromRing2;
    fromRing2.Run(2, 2, 2, 2);
    ASSERT_EQ(fromRing2.visits.size(), 16u) << "ring 2 of a 5 × 5 grid is its border";
    for (const auto& visit : fromRing2.visits) {
        EXPECT_EQ(visit.second, 2);
    }

    VisitRecorder accepted;
    accepted.acceptCentre = true;
    accepted.SetCentreOnly(true);
    accepted.Run(2, 2, 0, 3);
    EXPECT_EQ(accepted.visits.size(), 1u) << "an accepted centre ends the walk";
    VisitRecorder rejected;
    rejected.SetCentreOnly(true);
    rejected.Run(2, 2, 0, 1);
    EXPECT_EQ(rejected.visits.size(), 9u);
}

TEST_F(AiMapsTest, RingKeySortPutsEqualKeysTogetherInRandomOrder)
{
    std::srand(7);
    Game().GetRandomPool().Fill();
    KeySorter sorter;
    sorter.Add(0, 3);
    sorter.Add(1, 1);
    sorter.Add(2, 103);
    sorter.Add(3, 1);
    sorter.Sort();
    ASSERT_EQ(sorter.GetCount(), 4);
    EXPECT_EQ(sorter.GetResult(0).ringKey, 1);
    EXPECT_EQ(sorter.GetResult(1).ringKey, 1);
    EXPECT_EQ(sorter.GetResult(2).GetColumn(), 0);
    EXPECT_EQ(sorter.GetResult(3).GetColumn(), 2);
    const int a = sorter.GetResult(0).GetColumn();
    const int b = sorter.GetResult(1).GetColumn();
    EXPECT_TRUE((a == 1 && b == 3) || (a == 3 && b == 1));
}

TEST_F(AiMapsTest, RegionScannersPickTheBands)
{
    SetMapSize(24, 8); // 3 × 1 regions
    FillTerrain(TERRAIN_PLAIN);
    AddBuilding(TERRAIN_MID_CITY, 0, 1, 1);  // region 0: share 1
    AddBuilding(TERRAIN_MID_CITY, 1, 17, 1); // region 2: share 15 (own)
    PlaceTroop(2, 0, kTank, 9, 1);           // region 1: an enemy of 5
    PlaceTroop(0, 0, kTank, 10, 1);          // with an own tank of 5: 5 ≤ 2 × 5
    PlaceTroop(2, 1, kTank, 18, 1);          // region 2: enemy 5 against own 0+5+5+5 = 15
    PlaceTroop(0, 1, kTank, 18, 2);
    PlaceTroop(0, 2, kTank, 18, 3);
    PlaceTroop(1, 0, kTank, 18, 4);
    Game().GetCamp(0).capitalColumn = 1;
    Game().GetCamp(0).capitalRow = 1;
    Maps().Update(0);

    KVWCRegionBuildingScanner buildings(1, 14);
    buildings.Run(0, 0, 0, 100);
    EXPECT_EQ(Regions(buildings), (std::vector<KVWCHexPos>{{0, 0}}));

    const int group = Game().GetWeapon(kTank)->GetKindGroup();
    ASSERT_LT(group, 6);
    ASSERT_EQ(group, LAYER_GROUND) << "the scanner compares layer and group maps by one index";
    KVWCRegionStrengthScanner strength(LAYER_GROUND);
    strength.Run(0, 0, 0, 100);
    ASSERT_EQ(strength.GetCount(), 1) << "region 2 has more than twice the enemy's strength";
    EXPECT_EQ(strength.GetResult(0).GetColumn(), 1);
    EXPECT_EQ(strength.GetResult(0).value, 0) << "equal strengths";
}
