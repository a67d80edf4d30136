// The target and placement searches on small maps whose answers are worked out by hand: attack
// targets in ring and stack order, shoot targets by mode and rules, clusters of four, weapon
// ranges that skip adjacent hexes, the arrival hex of a reinforcement, and the route-distance
// pickers.
#include "ai/target_scanners.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/sight_map.h"
#include "rules/route_search.h"
#include "tests/ai/scan_results.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;
using wgtest::Hexes;
using wgtest::ResultHexes;

namespace {

constexpr int kTank = 301;          // ground; 120 mm gun and machine gun, range 1, direct fire
constexpr int kInfantry = 320;      // ground, infantry move type
constexpr int kFighter = 102;       // high altitude
constexpr int kEngineers = 323;     // slot 0: engineering tools, range 1, no direct-fire flag
constexpr int kDestroyer = 403;     // sea; a torpedo slot of range 2
constexpr int kCruiseMissile = 601; // low altitude; flight range 12; slot 0 an area warhead

class ScannerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        SetCamp(0, PARTICIPATION_PERSON, 0b0100).inPlay = 1; // BLUE, allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;       // RED
        SetCamp(2, PARTICIPATION_COMPUTER, 0b0001).inPlay = 1;
    }
};

} // namespace

// ---- Attack targets -----------------------------------------------------------------------------

TEST_F(ScannerTest, AttackTargetsComeRingByRingAndInStackOrder)
{
    PlaceTroop(0, 0, kTank, 4, 4);
    PlaceTroop(1, 0, kFighter, 3, 4);  // W: the tank's guns cannot reach high altitude
    PlaceTroop(1, 1, kTank, 3, 4);     // W, the ground slot after the air slot
    PlaceTroop(1, 2, kInfantry, 5, 4); // E
    PlaceTroop(2, 0, kInfantry, 4, 3); // NE: an ally
    PlaceTroop(1, 3, kInfantry, 6, 4); // two hexes away, beyond the guns' range
    KVWCAttackTargetScanner scanner(0, 0, 4, 4, false);
    scanner.Run();
    std::vector<std::pair<int, int>> targets;
    for (const KVWCTroopRef& ref : scanner.GetTargets()) {
        targets.push_back({ref.owner, ref.index});
    }
    EXPECT_EQ(targets, (std::vector<std::pair<int, int>>{{1, 1}, {1, 2}}));
    EXPECT_EQ(scanner.GetResults().GetCount(), 0) << "the result list stays empty";
    EXPECT_EQ(scanner.GetTorpedoSearch(), nullptr);

    SetRule(RULE_ATTACK_ALLY, 1);
    KVWCAttackTargetScanner allies(0, 0, 4, 4, false);
    allies.Run();
    EXPECT_EQ(allies.GetTargets().size(), 3u) << "allies too, under the rule";
}

TEST_F(ScannerTest, UnseenEnemiesAreNoTargets)
{
    SetRule(RULE_RECON, 1);
    Game().ResetSightMaps();
    PlaceTroop(0, 0, kTank, 4, 4);
    PlaceTroop(1, 0, kInfantry, 5, 4);
    KVWCAttackTargetScanner unseen(0, 0, 4, 4, false);
    unseen.Run();
    EXPECT_TRUE(unseen.GetTargets().empty());
    Game().GetSightMap().SetSeen(0, 5, 4, LAYER_GROUND);
    KVWCAttackTargetScanner seen(0, 0, 4, 4, false);
    seen.Run();
    EXPECT_EQ(seen.GetTargets().size(), 1u);
}

TEST_F(ScannerTest, TorpedoesGetAWaterSearch)
{
    FillTerrain(TERRAIN_SEA);
    PlaceTroop(0, 0, kDestroyer, 4, 4);
    KVWCAttackTargetScanner scanner(0, 0, 4, 4, false);
    ASSERT_NE(scanner.GetTorpedoSearch(), nullptr);
    EXPECT_EQ(scanner.GetTorpedoSearch()->GetDistance(6, 4), 2) << "one per sea hex";
    EXPECT_EQ(scanner.GetTorpedoSearch()->GetDistance(7, 4), -1) << "beyond the torpedoes' range";
}

// ---- Shoot targets ------------------------------------------------------------------------------

TEST_F(ScannerTest, ModeZeroStopsAtTheFirstHexInRingOrder)
{
    // A troop's launch skips the centre and ring 1; the first ring-2 hex holds BLUE's own
    // ground troop, so the second is the target.
    PlaceTroop(0, 1, kInfantry, 2, 5);
    KVWCShootTargetScanner scanner(0, kCruiseMissile, 4, 4, 0);
    EXPECT_EQ(scanner.GetRange(), 12);
    scanner.SetMinimumRing(2);
    scanner.Run();
    EXPECT_EQ(ResultHexes(scanner), (Hexes{{2, 4}}));
    EXPECT_EQ(scanner.GetAcceptedCount(), 1);
    EXPECT_EQ(scanner.GetResults()[0].score, 2) << "the score is the ring";

    SetRule(RULE_BOMBING, 0);
    Game().GetTerrainCell(2, 4).terrain = TERRAIN_OPEN_SEA; // no target on the open sea
    KVWCShootTargetScanner sea(0, kCruiseMissile, 4, 4, 0);
    sea.SetMinimumRing(2);
    sea.Run();
    EXPECT_EQ(ResultHexes(sea), (Hexes{{2, 3}}));
    KVWCShootTargetScanner collect(0, kCruiseMissile, 4, 4, 1);
    collect.Run();
    EXPECT_EQ(collect.GetAcceptedCount(), 0) << "without bombing only mode 0 finds targets";
}

TEST_F(ScannerTest, ModeOneListsStrikableObjectsNearestRingFirst)
{
    SetRule(RULE_BOMBING, 1);
    auto building = [&](int kind, int owner, int column, int row, int damage) {
        const int b = AddBuilding(kind, owner, column, row);
        Game().GetBuilding(b).damage = static_cast<uint8_t>(damage);
    };
    building(TERRAIN_MID_CITY, 2, 2, 4, 5); // ring 2, RED's
    building(TERRAIN_MID_CITY, 2, 6, 4, 5); // ring 2, RED's
    building(TERRAIN_MID_CITY, 2, 4, 1, 5); // ring 3, RED's
    building(TERRAIN_MID_CITY, 2, 5, 5, 0); // ring 2, no damage left to do
    building(TERRAIN_MID_CITY, 3, 3, 2, 5); // GREEN's: an ally
    building(TERRAIN_MID_CITY, 1, 4, 6, 5); // BLUE's own
    building(TERRAIN_MID_CITY, 0, 2, 3, 5); // nobody's
    building(TERRAIN_CAPITAL, 2, 5, 2, 5);  // RED's capital, without capital destruction
    Game().GetFortifications().push_back(KVWCMarker10{3, 6, 4, 0}); // a pillbox, ring 2
    Game().GetFortifications().push_back(KVWCMarker10{1, 4, 0, 0}); // a destroyed one
    KVWCShootTargetScanner scanner(0, kCruiseMissile, 4, 4, 1);
    scanner.Run();
    // Found in walk order (2, 4), (6, 4), (3, 6) in ring 2, then (4, 1) in ring 3. The selection
    // sort takes the last of the nearest first, swapping it with the first: (3, 6), (6, 4),
    // (2, 4); then the last of the two left: (2, 4).
    EXPECT_EQ(ResultHexes(scanner), (Hexes{{3, 6}, {2, 4}, {6, 4}, {4, 1}}));
    EXPECT_EQ(scanner.GetAcceptedCount(), 4);

    SetRule(RULE_CAPITAL_DESTRUCTION, 1);
    KVWCShootTargetScanner capitals(0, kCruiseMissile, 4, 4, 1);
    capitals.Run();
    EXPECT_EQ(capitals.GetAcceptedCount(), 5);
}

TEST_F(ScannerTest, ShootTargetsSpareFriendsAndInterceptedBuildings)
{
    SetRule(RULE_BOMBING, 1);
    const int a = AddBuilding(TERRAIN_MID_CITY, 2, 2, 4);
    const int b = AddBuilding(TERRAIN_MID_CITY, 2, 6, 4);
    Game().GetBuilding(a).damage = Game().GetBuilding(b).damage = 5;
    Game().GetCoverageMap().Mark(1, 6, 4, 6, 0, 0, 0); // RED's reach against missiles
    SetRule(RULE_FRIENDLY_FIRE_DAMAGE, 1);
    PlaceTroop(2, 0, kInfantry, 1, 4); // GREEN next to (2, 4): an area warhead would hit it
    KVWCShootTargetScanner scanner(0, kCruiseMissile, 4, 4, 1);
    scanner.Run();
    EXPECT_EQ(scanner.GetAcceptedCount(), 0);
    SetRule(RULE_FRIENDLY_FIRE_DAMAGE, 0);
    KVWCShootTargetScanner careless(0, kCruiseMissile, 4, 4, 1);
    careless.Run();
    EXPECT_EQ(ResultHexes(careless), (Hexes{{2, 4}}));
}

TEST_F(ScannerTest, TheMarkFlagMarksInsteadOfListing)
{
    SetRule(RULE_BOMBING, 0);
    SetMapSize(5, 5);
    KVWCShootTargetScanner scanner(0, kCruiseMissile, 2, 2, 0);
    scanner.SetMinimumRing(2);
    scanner.SetMarkFlag(true);
    scanner.Run();
    EXPECT_EQ(scanner.GetResults().GetCount(), 0);
    EXPECT_EQ(scanner.GetAcceptedCount(), 18)
        << "every hex of the 5 × 5 map two or more steps away, without a stop";
    EXPECT_EQ(Game().GetMarkWord(0, 2), 4);
    EXPECT_EQ(Game().GetMarkWord(2, 2), 0) << "the centre was skipped";
}

TEST_F(ScannerTest, ShotsOnlyWhereTheFlightReaches)
{
    SetRule(RULE_BOMBING, 0);
    // A wall of mountains the missile cannot fly over (this game's copy of the terrain record).
    const_cast<KVWCTerrain*>(Game().GetTerrain(TERRAIN_HIGH_MOUNTAINS))->moveCost[MOVE_LOW] = 0;
    for (int row = 0; row < 9; ++row) {
        Game().GetTerrainCell(6, row).terrain = TERRAIN_HIGH_MOUNTAINS;
    }
    // Ring 3 around (8, 4) runs from its south-west corner (6, 7) over the wall and the hexes
    // behind it up to its north-west corner (6, 1); (7, 1) is its first hex the flight reaches.
    KVWCShootTargetScanner scanner(0, kCruiseMissile, 8, 4, 0);
    scanner.SetMinimumRing(3);
    scanner.Run();
    EXPECT_EQ(ResultHexes(scanner), (Hexes{{7, 1}}));
}

// ---- Clusters -----------------------------------------------------------------------------------

TEST_F(ScannerTest, AClusterNeedsFourEnemyGroundTroops)
{
    // (6, 6) with its W, E and NE neighbours; no other hex has all four in its neighbourhood.
    PlaceTroop(1, 0, kTank, 6, 6);
    PlaceTroop(1, 1, kTank, 5, 6);
    PlaceTroop(1, 2, kInfantry, 7, 6);
    PlaceTroop(1, 3, kTank, 6, 5);
    PlaceTroop(2, 0, kTank, 1, 1); // GREEN, an ally: never counted
    KVWCClusterTargetScanner four(0, kCruiseMissile, 2, 2);
    four.Run();
    EXPECT_EQ(ResultHexes(four), (Hexes{{6, 6}}));

    Game().SetStackSlot(7, 6, LAYER_GROUND, 0, 0);
    KVWCClusterTargetScanner three(0, kCruiseMissile, 2, 2);
    three.Run();
    EXPECT_EQ(three.GetResults().GetCount(), 0);
}

TEST_F(ScannerTest, ClustersCountMovingTroopsOnlyWithoutTheMissilePhase)
{
    PlaceTroop(1, 0, kTank, 6, 6);
    PlaceTroop(1, 1, kTank, 5, 6);
    PlaceTroop(1, 2, kInfantry, 7, 6);
    KVWCTroop& mover = PlaceTroop(1, 3, kTank, 6, 5);
    mover.earlierColumn = 6; // it was at (6, 1) when the missile was ordered
    mover.earlierRow = 1;
    for (int i = 0; i < 3; ++i) {
        KVWCTroop& t = Game().GetTroop(1, i);
        t.earlierColumn = t.column;
        t.earlierRow = t.row;
    }
    KVWCClusterTargetScanner anywhere(0, kCruiseMissile, 2, 2);
    anywhere.Run();
    EXPECT_EQ(anywhere.GetResults().GetCount(), 1);
    SetRule(RULE_MISSILE_PHASE, 1);
    KVWCClusterTargetScanner phase(0, kCruiseMissile, 2, 2);
    phase.Run();
    EXPECT_EQ(phase.GetResults().GetCount(), 0) << "four hexes away from where it was";
}

// ---- Weapon ranges ------------------------------------------------------------------------------

TEST_F(ScannerTest, ASlotWithoutAdjacentFireAndRangeOneVisitsNothing)
{
    PlaceTroop(0, 0, kEngineers, 4, 4);
    Game().GetTerrainCell(3, 4).road = 1; // a road: a destroy target
    Game().GetTerrainCell(4, 4).road = 1;
    KVWCWeaponRangeScanner tools(0, 0, 4, 4, 0);
    tools.Run();
    EXPECT_EQ(tools.GetResults().GetCount(), 0);
    EXPECT_EQ(tools.GetMinimumRing(), 2);

    KVWCWeaponRangeScanner rifles(0, 0, 4, 4, 1); // range 1, fires at adjacent hexes
    rifles.Run();
    EXPECT_EQ(ResultHexes(rifles), (Hexes{{4, 4}, {3, 4}}));

    Game().GetTerrainCell(5, 4).road = 1;
    KVWCWeaponRangeProbe probe(0, 0, 4, 4, 1);
    probe.Run();
    EXPECT_EQ(ResultHexes(probe), (Hexes{{4, 4}})) << "the probe stops at the first";
}

TEST_F(ScannerTest, TheCommandReachIsZeroForATroopThatCannotAct)
{
    KVWCTroop& tank = PlaceTroop(0, 0, kTank, 4, 4);
    Game().GetTerrainCell(3, 4).road = 1;
    KVWCActionTargetScanner ready(0, 0, 4, 4, false);
    ready.Run();
    EXPECT_EQ(ResultHexes(ready), (Hexes{{3, 4}}));
    tank.flags |= TROOP_FLAG_MOVED;
    KVWCActionTargetScanner done(0, 0, 4, 4, false);
    done.Run();
    EXPECT_EQ(done.GetResults().GetCount(), 0);
}

// ---- Arrival ------------------------------------------------------------------------------------

TEST_F(ScannerTest, ArrivalsTakeTheFirstFreeHexInRingOrder)
{
    AddWeaponTroop(0, 0, kTank, 4, 4); // the reinforcement, not yet on a slot
    PlaceTroop(1, 0, kTank, 4, 4);     // its recorded hex is taken in its layer
    PlaceTroop(1, 1, kFighter, 3, 4);  // W: another layer, so W is free for a tank
    KVWCArrivalHexScanner scanner(0, 0);
    scanner.Scan(4, 4, 10);
    EXPECT_EQ(ResultHexes(scanner), (Hexes{{3, 4}}));
    EXPECT_EQ(scanner.GetResults()[0].extra, 0);

    PlaceTroop(1, 2, kTank, 3, 4);
    Game().GetTerrainCell(3, 3).territory = 2; // NW: RED's territory
    Game().GetTerrainCell(4, 3).territory = 9; // NE: above 8 counts as none
    KVWCArrivalHexScanner next(0, 0);
    next.Scan(4, 4, 10);
    EXPECT_EQ(ResultHexes(next), (Hexes{{4, 3}}));
}

TEST_F(ScannerTest, ArrivalsEnterBuildingsOnlyWhenStoredAndNoHexIsFree)
{
    AddWeaponTroop(0, 0, kTank, 4, 4);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 4, 4);
    KVWCArrivalHexScanner free(0, 0);
    free.SetBuildingEntry(true);
    free.Scan(4, 4, 10);
    EXPECT_EQ(free.GetResults()[0].extra, 0) << "a free hex is preferred on the same hex";

    PlaceTroop(1, 0, kTank, 4, 4);
    KVWCArrivalHexScanner stored(0, 0);
    stored.SetBuildingEntry(true);
    stored.Scan(4, 4, 10);
    EXPECT_EQ(ResultHexes(stored), (Hexes{{4, 4}}));
    EXPECT_EQ(stored.GetResults()[0].extra, city + 1);

    KVWCArrivalHexScanner onMap(0, 0);
    onMap.Scan(4, 4, 10);
    EXPECT_EQ(ResultHexes(onMap), (Hexes{{3, 4}})) << "without the entry flag no building";
}

TEST_F(ScannerTest, ArrivalsAvoidBridgesTheyCannotUse)
{
    AddWeaponTroop(0, 0, kTank, 4, 4);
    PlaceTroop(1, 0, kTank, 4, 4);
    const int bridge = AddBuilding(TERRAIN_BRIDGE, 2, 3, 4); // RED's bridge at W
    KVWCArrivalHexScanner hostile(0, 0);
    hostile.Scan(4, 4, 10);
    EXPECT_EQ(ResultHexes(hostile), (Hexes{{3, 3}}));
    Game().GetBuilding(bridge).owner = 3; // GREEN's: an ally's bridge carries the tank
    KVWCArrivalHexScanner allied(0, 0);
    allied.Scan(4, 4, 10);
    EXPECT_EQ(ResultHexes(allied), (Hexes{{3, 4}}));

    FillTerrain(TERRAIN_SEA);
    Game().GetTerrainCell(3, 4).terrain = TERRAIN_BRIDGE;
    AddWeaponTroop(0, 1, kDestroyer, 4, 4);
    PlaceTroop(1, 1, kDestroyer, 4, 4);
    KVWCArrivalHexScanner ship(0, 1);
    ship.Scan(4, 4, 10);
    EXPECT_EQ(ResultHexes(ship), (Hexes{{3, 3}})) << "ships pass under bridges, never stay";
}

TEST_F(ScannerTest, NoArrivalHexWithinTen)
{
    SetMapSize(3, 3);
    AddWeaponTroop(0, 0, kTank, 1, 1);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            PlaceTroop(1, column + 3 * row, kTank, column, row);
        }
    }
    KVWCArrivalHexScanner scanner(0, 0);
    scanner.Scan(1, 1, 10);
    EXPECT_EQ(scanner.GetResults().GetCount(), 0);
}

// ---- Route-distance pickers ---------------------------------------------------------------------

TEST_F(ScannerTest, TheCostRankerCollectsOnlyTheNearestRingWithFreeHexes)
{
    PlaceTroop(0, 0, kTank, 4, 4);                        // the centre is taken
    PlaceTroop(1, 0, kTank, 5, 4);                        // so is E
    Game().GetTerrainCell(3, 3).terrain = TERRAIN_FOREST; // NW costs 3
    KVWCRouteSearch search(0, 4, 4, MOVE_TRACKS_A, LAYER_GROUND);
    search.movementPoints = 4;
    search.Compute();
    KVWCRouteCostRanker ranker(search, 3);
    ranker.Scan(4, 4, 3);
    // Ring 1's free hexes W, NW, NE, SE, SW by cost, the later of equal costs first.
    // Ring 1's free hexes W 1, NW 3, NE 1, SE 1, SW 1 by selection: each place takes the last of
    // the cheapest left, swapping it with what stood there.
    EXPECT_EQ(ResultHexes(ranker), (Hexes{{3, 5}, {3, 4}, {4, 5}, {4, 3}, {3, 3}}));

    KVWCRouteCostRanker cheap(search, 2);
    cheap.Scan(4, 4, 3);
    EXPECT_EQ(cheap.GetResults().GetCount(), 4) << "NW costs more than 2";
}

TEST_F(ScannerTest, NearestAndFarthestReach)
{
    KVWCRouteSearch search(0, 4, 4, MOVE_TRACKS_A, LAYER_GROUND);
    search.movementPoints = 2;
    search.Compute();
    KVWCNearestReachFinder nearest(search, false);
    nearest.Scan(7, 4, 1);
    EXPECT_EQ(nearest.GetBestColumn(), 6) << "W of (7, 4), the one hex reached";
    EXPECT_EQ(nearest.GetBestRow(), 4);
    KVWCNearestReachFinder farthest(search, true);
    farthest.Scan(4, 4, 1);
    EXPECT_EQ(farthest.GetBestColumn(), 3) << "the first hex of cost 1";
    KVWCNearestReachFinder none(search, false);
    none.Scan(0, 8, 1);
    EXPECT_EQ(none.GetBestColumn(), -1);
    EXPECT_EQ(none.GetBestRow(), -1);
}

TEST_F(ScannerTest, TheBestReachIsTheStopNearestTheDestination)
{
    KVWCRouteSearch troop(0, 4, 4, MOVE_TRACKS_A, LAYER_GROUND);
    troop.movementPoints = 2;
    troop.Compute();
    troop.MarkStoppable(false);
    KVWCRouteSearch fromDestination(0, 7, 4, MOVE_TRACKS_A, LAYER_GROUND);
    fromDestination.movementPoints = 20;
    fromDestination.Compute();
    KVWCBestReachFinder best(fromDestination, troop);
    best.Scan(7, 4, 6);
    EXPECT_EQ(best.GetBestColumn(), 6);
    EXPECT_EQ(best.GetBestRow(), 4);

    // Hexes the destination's search never reached have no distance to compare.
    KVWCRouteSearch nowhere(0, 7, 4, MOVE_TRACKS_A, LAYER_GROUND);
    nowhere.movementPoints = 0;
    nowhere.Compute();
    KVWCBestReachFinder unreached(nowhere, troop);
    unreached.Scan(7, 4, 6);
    EXPECT_EQ(unreached.GetBestColumn(), -1);
}
