// The troop probes, reachable-hex collectors and best-hex pickers on a 9 × 9 plain (every hex
// costs 1 for infantry): each answer is worked out on the grid, ring 1 of a hex being W, NW, NE,
// E, SE, SW in walk order (odd rows half a hex to the right).
#include "ai/hex_collectors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "ai/ai_maps.h"
#include "ai/area_map.h"
#include "ai/troop_probes.h"
#include "data/weapon.h"
#include "rules/route_search.h"
#include "tests/ai/scan_results.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;
using wgtest::Hexes;
using wgtest::ResultHexes;

namespace {

// Weapon numbers in the game's table: PlaceTroop and GetWeapon take them, while the probes that
// look for a kind take a WEAPON_KIND_ value instead.
constexpr int kInfantry = 320;
constexpr int kTank = 301;
constexpr int kFighter = 102;
constexpr int kRadar = 318; // weapon kind 35
constexpr int kTransportShip = 411;

// One pair lets a single EXPECT_EQ compare and print both coordinates. A finder that met no
// fitting hex gives (-1, -1).
std::pair<int, int> Best(const KVWCBestHexPicker& picker)
{
    return {picker.GetBestColumn(), picker.GetBestRow()};
}

// Sets up four camps seen from camp 0, which owns the acting troop: camp 1 is the enemy, camp 2 an
// ally, camp 3 a pact partner. The tests add troops, buildings and terrain before they compute a
// search, because the pickers read the finished search.
class CollectorTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        // Bit n of a mask names camp n: 0b0100 is camp 2. Camp 2 gets 0b0001 in return, so the
        // alliance holds from both sides.
        SetCamp(0, PARTICIPATION_COMPUTER, 0b0100).inPlay = 1; // allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;         // an enemy
        SetCamp(2, PARTICIPATION_COMPUTER, 0b0001).inPlay = 1;
        SetCamp(3, PARTICIPATION_COMPUTER, 0, 0b0001).inPlay = 1; // a pact partner
        // Bit 3 is camp 3, the other half of the pact given to camp 3 in the line before.
        Game().GetCamp(0).pactMask = 0b1000;
        Game().GetCamp(0).enemy = 1;
        // The capital at (8, 4) is what the distance tests measure to: (4, 4) is 4 hexes away and
        // (5, 4) is 3.
        Game().GetCamp(1).capitalColumn = 8;
        Game().GetCamp(1).capitalRow = 4;
        // Runs last, once size, terrain and camps stand. A test that changes the terrain and needs
        // the areas has to call it again.
        Game().GetAiMaps()->Update(0); // a computer camp of policy 0: every hex open
    }

    /// A computed, stoppable-marked search of troop (0, 0) with @p points.
    KVWCRouteSearch& Search(int points = 20)
    {
        // The fixture owns one search at a time. A second call destroys the first search, so
        // references from an earlier call and pickers built on it must not be used afterwards.
        m_search = std::make_unique<KVWCRouteSearch>(0, 0);
        // Points and troop marking go in before Compute, and the stops are marked once the
        // distances exist.
        m_search->movementPoints = points;
        m_search->markTroops = 1;
        m_search->Compute();
        m_search->MarkStoppable(false);
        return *m_search;
    }

    std::unique_ptr<KVWCRouteSearch> m_search;
};

} // namespace

// ---- Probes ---------------------------------------------------------------------------------

TEST_F(CollectorTest, EnemyTroopCollectorSkipsFriendsMaskedDomainsAndByFlagPactPartners)
{
    PlaceTroop(0, 0, kInfantry, 4, 4);
    PlaceTroop(2, 0, kTank, 3, 4);    // W: an ally
    PlaceTroop(1, 0, kFighter, 3, 3); // NW: an enemy in the air
    PlaceTroop(3, 0, kTank, 4, 3);    // NE: a pact partner
    PlaceTroop(1, 1, kTank, 5, 4);    // E: an enemy on the ground
    // The layer mask leaves the fighter at NW out although it is an enemy. The walk then meets the
    // pact partner at NE before the enemy at E, which fixes the order of the two results.
    KVWCEnemyTroopCollector all(0, 1u << LAYER_GROUND);
    all.collectFlag = 1;
    all.Scan(4, 4, 1);
    ASSERT_EQ(all.GetResults().GetCount(), 2);
    EXPECT_EQ(all.GetResults()[0].extra, TroopReference(3, 0)) << "not friendly, by ring order";
    EXPECT_EQ(all.GetResults()[1].extra, TroopReference(1, 1));

    KVWCEnemyTroopCollector enemies(0, 1u << LAYER_GROUND);
    enemies.collectFlag = 1;
    // With this flag a pact partner no longer passes, so of the two earlier results only the tank
    // at (5, 4) is left.
    enemies.enemiesOnlyFlag = 1;
    enemies.Scan(4, 4, 1);
    EXPECT_EQ(ResultHexes(enemies), (Hexes{{5, 4}}));

    // The fighter is the one troop in the high layer. The found state is set even though
    // collectFlag was left off and the list stays empty.
    KVWCEnemyTroopCollector air(0, 1u << LAYER_HIGH);
    air.Scan(4, 4, 1);
    EXPECT_TRUE(air.IsFound());
    EXPECT_EQ(air.GetResults().GetCount(), 0) << "without the collect flag nothing is listed";
}

TEST_F(CollectorTest, GroundTroopProbeFindsCapturingTroopsOfTheAskedSides)
{
    PlaceTroop(1, 0, kInfantry, 5, 4); // an enemy that captures
    PlaceTroop(1, 1, kTank, 3, 4);     // an enemy that does not
    struct Case {
        uint8_t same, friendly, enemy;
        bool found;
    };
    // No own or allied troop is placed, so asking for those two sides finds nothing. Asking for
    // visible enemies alone does.
    for (const Case& c : {Case{1, 1, 0, false}, Case{0, 0, 1, true}}) {
        // A new probe for each case, so that a find cannot carry over to the next.
        KVWCGroundTroopProbe probe(0);
        probe.sameCampFlag = c.same;
        probe.friendlyFlag = c.friendly;
        probe.visibleEnemyFlag = c.enemy;
        probe.Scan(4, 4, 1);
        EXPECT_EQ(probe.IsFound(), c.found);
    }
}

TEST_F(CollectorTest, TroopOrTerrainProbeWaitsForBothGoals)
{
    PlaceTroop(2, 0, kTank, 4, 3); // a friendly tank NE
    Game().GetTerrainCell(6, 4).terrain = TERRAIN_SEA;
    KVWCTroopOrTerrainProbe nearby(0, kTank, true);
    // Radius 1 takes in the tank at NE but not the sea at (6, 4). The troop half is met and
    // IsFound still says no.
    nearby.Scan(4, 4, 1);
    EXPECT_TRUE(nearby.IsTroopFound());
    EXPECT_FALSE(nearby.IsFound()) << "the sea is two hexes away";
    KVWCTroopOrTerrainProbe both(0, kTank, true);
    // Radius 2 reaches the sea as well, and with both halves met IsFound turns true.
    both.Scan(4, 4, 2);
    EXPECT_TRUE(both.IsTroopFound());
    EXPECT_TRUE(both.IsFound());
}

TEST_F(CollectorTest, SameKindProbeFindsTheCampsOwnTroopsOfTheKind)
{
    PlaceTroop(2, 0, kRadar, 3, 4); // an ally's radar does not count
    KVWCSameKindProbe probe(0, WEAPON_KIND_RADAR_VEHICLE);
    probe.Scan(4, 4, 2);
    EXPECT_FALSE(probe.IsFound());
    PlaceTroop(0, 1, kRadar, 5, 4);
    KVWCSameKindProbe own(0, WEAPON_KIND_RADAR_VEHICLE);
    own.Scan(4, 4, 2);
    const KVWCWeapon& radar = *Game().GetWeapon(kRadar);
    const KVWCWeapon* base = radar.GetBaseWeapon();
    // The expected answer comes from the weapon table: a radar counts if it has no base weapon or
    // if its ratings1[1] is above the base's. A base of 4 under a radar of 5 counts, 5 under 5
    // does not.
    EXPECT_EQ(own.IsFound(), base == nullptr || base->ratings1[1] < radar.ratings1[1]);
}

TEST_F(CollectorTest, FireThreatProbeTakesTheFirstArmedEnemy)
{
    // W is walked before E, so a probe that overlooked the pact would answer with this tank
    // instead of the enemy's.
    PlaceTroop(3, 0, kTank, 3, 4); // a pact partner's tank: no threat
    PlaceTroop(1, 0, kTank, 5, 4);
    KVWCFireThreatProbe probe(0, TARGET_ARMOURED);
    probe.Scan(4, 4, 2);
    ASSERT_EQ(probe.GetResults().GetCount(), 1);
    EXPECT_EQ(probe.GetResults()[0].score, -1);
    EXPECT_EQ(probe.GetResults()[0].extra, TroopReference(1, 0));
}

// ---- Pickers --------------------------------------------------------------------------------

TEST_F(CollectorTest, NearestStopPrefersANearerRingOverACheaperFartherHex)
{
    // The searching troop starts three hexes west of (4, 4), and its fuel equals the default
    // points of Search.
    PlaceTroop(0, 0, kInfantry, 1, 4).fuel = 20;
    // Around the target hex (5, 4): the target and five of its ring-1 hexes hold own troops
    // (no stop there); its west neighbour (4, 4) is a mountain: route distance 2 + 3 = 5, while
    // (3, 4) on ring 2 costs only 2.
    const std::pair<int, int> occupied[] = {{5, 4}, {4, 3}, {5, 3}, {6, 4}, {5, 5}, {4, 5}};
    // Starts at 1 because troop 0 of the camp is the one that searches.
    int index = 1;
    for (const auto& hex : occupied) {
        PlaceTroop(0, index++, kInfantry, hex.first, hex.second);
    }
    // Has to be set before Search() runs, since the route costs are taken from the terrain at that
    // time.
    Game().GetTerrainCell(4, 4).terrain = TERRAIN_MOUNTAINS;
    KVWCNearestStopHexPicker picker(Search());
    picker.Scan(5, 4, 5);
    EXPECT_EQ(Best(picker), std::make_pair(4, 4));

    KVWCNearestStopHexPicker capped(Search());
    // The mountain costs 5, above the limit of 4, so ring 1 has no candidate left. On ring 2 the
    // hex (3, 4) costs 2, while its neighbours (3, 3) and (3, 5) cost 3.
    capped.limit = 4;
    capped.Scan(5, 4, 5);
    EXPECT_EQ(Best(capped), std::make_pair(3, 4)) << "beyond the limit the mountain is skipped";
}

TEST_F(CollectorTest, TargetwardPickerTakesTheCheapestByAThenTheTargetDistance)
{
    PlaceTroop(0, 0, kInfantry, 4, 4).fuel = 20;
    KVWCRouteSearch& a = Search();
    // The second search is a local object because another call of Search() would destroy the one
    // that a refers to.
    KVWCRouteSearch b(0, 0);
    b.movementPoints = 20;
    b.Compute();
    b.MarkStoppable(false);
    KVWCTargetwardHexPicker picker(0, a, b);
    picker.Scan(4, 4, 1);
    EXPECT_EQ(Best(picker), std::make_pair(4, 4)) << "the troop's own hex costs 0";
    // Removes the troop's own hex from both searches. Otherwise its cost of 0 would win again and
    // the tie in ring 1 would not be tested.
    a.ClearStoppable(4, 4);
    b.ClearStoppable(4, 4);
    KVWCTargetwardHexPicker ring(0, a, b);
    ring.Scan(4, 4, 1);
    // From E the capital at (8, 4) is 3 hexes away, from NE and SE 4, and from W, NW and SW 5.
    EXPECT_EQ(Best(ring), std::make_pair(5, 4)) << "cost 1 all round; E is nearest the target";
}

TEST_F(CollectorTest, ReachFirstAndRouteCollectors)
{
    PlaceTroop(0, 0, kInfantry, 4, 4).fuel = 0;
    // With no points the search reaches nothing but its origin. A scan of radius 2 around (0, 0)
    // does not come near (4, 4), so it ends without a find.
    KVWCRouteSearch& none = Search(0);
    KVWCReachFirstFinder nothing(none);
    nothing.Scan(0, 0, 2);
    EXPECT_EQ(Best(nothing), std::make_pair(-1, -1));
    KVWCReachFirstFinder own(none);
    own.Scan(4, 4, 2);
    EXPECT_EQ(Best(own), std::make_pair(4, 4)) << "the origin is reached at 0";

    // The troop's fuel is still 0 here, yet two rings are reached: the range comes from
    // movementPoints. This call also ends the life of the search behind none.
    KVWCRouteSearch& two = Search(2);
    KVWCRouteHexCollector route(two);
    // The limit is a route cost, not a radius: the scan goes out to ring 3, but hexes costing more
    // than 1 are left out. The extra of a result is its cost, so the last hex of ring 1 shows 1.
    route.limit = 1;
    route.Scan(4, 4, 3);
    EXPECT_EQ(route.GetResults().GetCount(), 7) << "the centre and ring 1";
    EXPECT_EQ(route.GetResults()[6].extra, 1);
    KVWCStoppableHexCollector stoppable(0, 2, two);
    stoppable.Scan(4, 4, 3);
    // 1 + 6 + 12 hexes. Ring 3 lies within the scan but would cost 3, more than the two points of
    // the search.
    EXPECT_EQ(stoppable.GetResults().GetCount(), 19) << "rings 0-2";
    EXPECT_EQ(stoppable.GetResults()[0].score, 0);
}

TEST_F(CollectorTest, OwnBuildingAndNearestTargetCollectors)
{
    PlaceTroop(0, 0, kInfantry, 4, 4).fuel = 20;
    // The owner argument counts camps from 1: this city belongs to camp 0, while the next one,
    // with owner 2, is camp 1's and must not be listed.
    const int own = AddBuilding(TERRAIN_MID_CITY, 1, 5, 4);
    AddBuilding(TERRAIN_MID_CITY, 2, 3, 4);
    KVWCRouteSearch& search = Search();
    KVWCOwnBuildingHexCollector buildings(0, 5, search);
    buildings.Scan(4, 4, 2);
    EXPECT_EQ(ResultHexes(buildings), (Hexes{{5, 4}}));
    EXPECT_EQ(buildings.GetResults()[0].extra, own + 1);

    // A fixed seed makes any random draw of the collectors the same in every run.
    std::srand(3);
    Game().GetRandomPool().Fill();
    // Camp 1's capital at (8, 4): ring 1 of (4, 4) holds one hex at 3, (5, 4).
    KVWCNearestTargetHexCollector nearest(1, MOVE_INFANTRY_A, search);
    nearest.Scan(4, 4, 1);
    EXPECT_EQ(ResultHexes(nearest), (Hexes{{5, 4}}));
    EXPECT_EQ(Best(nearest), std::make_pair(5, 4));
    // The list holds just the hexes at the smallest target distance. The centre is at 4, (5, 4) at
    // 3 and (6, 4) at 2, so the wider scan drops (5, 4) and does not add to it.
    KVWCNearestTargetHexCollector ring2(1, MOVE_INFANTRY_A, search);
    ring2.Scan(4, 4, 2);
    // Ring 2 adds (6, 4) at 2 alone.
    EXPECT_EQ(ResultHexes(ring2), (Hexes{{6, 4}}));
}

TEST_F(CollectorTest, ClosestStopKeepsTheCapitalFreeByItsOption)
{
    PlaceTroop(0, 0, kInfantry, 1, 4).fuel = 20;
    KVWCRouteSearch& search = Search();
    // With the option left alone the centre itself may be taken, although at cost 3 it is dearer
    // than hexes further out.
    KVWCClosestStopHexPicker centre(0, 0, search);
    centre.Scan(4, 4, 3);
    EXPECT_EQ(Best(centre), std::make_pair(4, 4));
    KVWCClosestStopHexPicker one(0, 0, search);
    // The option is the smallest ring that may be taken. Within that ring the route cost decides,
    // and no outer ring is preferred for being cheaper.
    one.optionValue = 1;
    one.Scan(4, 4, 3);
    EXPECT_EQ(Best(one), std::make_pair(3, 4)) << "ring 1, the cheapest: W at 2";
    KVWCClosestStopHexPicker two(0, 0, search);
    two.optionValue = 2;
    two.Scan(4, 4, 3);
    EXPECT_EQ(Best(two), std::make_pair(2, 4)) << "ring 2, the cheapest: 1 step";
}

TEST_F(CollectorTest, NearestSafeAndRingNearestPickers)
{
    PlaceTroop(0, 0, kInfantry, 4, 4).fuel = 20;
    PlaceTroop(1, 0, kTank, 6, 4); // an enemy two hexes east
    KVWCRouteSearch& search = Search();
    KVWCNearestSafeHexPicker safe(search, 0);
    // The scan is centred on the enemy, so the ring number is the distance from it. The troop's
    // own hex lies on ring 2 and costs nothing to reach.
    safe.Scan(6, 4, 2);
    EXPECT_EQ(Best(safe), std::make_pair(4, 4)) << "two hexes from the enemy, at cost 0";

    // Placed after the search was computed, so the search does not know of it. The picker has to
    // find the radar among the troops by its kind.
    PlaceTroop(0, 1, kRadar, 3, 4);
    KVWCRingNearestHexPicker noRadar(0, search, 1);
    noRadar.weaponKind = WEAPON_KIND_RADAR_VEHICLE;
    noRadar.Scan(4, 4, 3);
    // (4, 4), W (3, 4) and NW (3, 3) lie within one hex of the radar; NE (4, 3) is two away and
    // the first of ring 1 at cost 1; the rest of the ring costs no less.
    EXPECT_EQ(Best(noRadar), std::make_pair(4, 3));
}

TEST_F(CollectorTest, TransportTurnsByTheFormulas)
{
    // The carrier A (a transport ship) and the troop B share a map of sea (A) and shore (B):
    // the turn counts follow ⌈a / mA⌉ + ⌈b / mB⌉ with the corrections of each picker.
    for (int row = 0; row < 9; ++row) {
        for (int column = 5; column < 9; ++column) {
            Game().GetTerrainCell(column, row).terrain = TERRAIN_SEA;
        }
    }
    // The port replaces one sea hex between the ship's side and the shore and gives both troops a
    // hex where they can meet.
    Game().GetTerrainCell(5, 4).terrain = TERRAIN_PORT;
    KVWCTroop& ship = PlaceTroop(0, 0, kTransportShip, 8, 4);
    ship.fuel = 100;
    KVWCTroop& infantry = PlaceTroop(0, 1, kInfantry, 1, 4);
    infantry.fuel = 100;
    KVWCRouteSearch a(0, 0);
    a.movementPoints = 100;
    a.Compute();
    a.MarkStoppable(false);
    KVWCRouteSearch b(0, 1);
    b.movementPoints = 100;
    b.Compute();
    b.MarkStoppable(false);
    // The grade of the pack a troop carries is its range for one turn, the divisor in the turn
    // formulas.
    const int mA = Game().GetWeapon(kTransportShip)->packs[ship.pack].grade;
    const int mB = Game().GetWeapon(kInfantry)->packs[infantry.pack].grade;
    // A grade of 0 would make the rounding below divide by zero, so the test ends here in that
    // case.
    ASSERT_GT(mA, 0);
    ASSERT_GT(mB, 0);
    const int da = a.GetDistance(5, 4);
    const int db = b.GetDistance(5, 4);
    ASSERT_GE(da, 0) << "the port takes the ship";
    ASSERT_GE(db, 0);
    // Rounds up in whole numbers for x from 0 on: 7 over 3 gives 9 / 3 = 3, and 0 over 3 gives 2 /
    // 3 = 0.
    auto ceil = [](int x, int y) { return (x + y - 1) / y; };
    KVWCTransportPickupPicker pickup(0, 0, 0, 1, a, b);
    // Radius 0 leaves the port as the only candidate, so the turns can be worked out for that one
    // hex.
    pickup.Scan(5, 4, 0);
    const bool extraTurn = (Game().GetWeapon(kTransportShip)->value50 & 1) != 0;
    // The ship's table value picks the correction. With da = 3, mA = 6, db = 4 and mB = 3 the sum
    // is 1 + 2; an extra turn makes it 4, otherwise it stays 3. A ship already at the hex would
    // save a turn in the second case.
    const int expected = ceil(da, mA) + ceil(db, mB) + (extraTurn ? (da > 0) : -(da == 0));
    EXPECT_EQ(Best(pickup), std::make_pair(5, 4));
    EXPECT_EQ(pickup.GetBestTurns(), expected);
    KVWCTransportMeetingPicker meeting(0, 0, 0, 1, a, b);
    meeting.Scan(5, 4, 0);
    const int k = ceil(db, mB);
    // A meeting saves one of the troop's turns if it has to move at all: the same numbers give 1 +
    // 2 - 1 = 2.
    EXPECT_EQ(meeting.GetBestTurns(), ceil(da, mA) + k - (k > 0 ? 1 : 0));
}

TEST_F(CollectorTest, LandingCollectorNeedsTwoKnownMineHexes)
{
    auto mine = [&](int column, int row) {
        KVWCTerrainCell& cell = Game().GetTerrainCell(column, row);
        cell.mineKind = 1;
        cell.mineCount = 1;
        // Bit 0 marks the mines as known to camp 0, the camp the collectors below are made for.
        cell.minesKnown = 0b1;
    };
    mine(3, 4); // one beside (4, 4)
    KVWCLandingHexCollector one(0, true);
    // Radius 0 tests (4, 4) alone. The mines count as its neighbours and need not be scanned
    // themselves.
    one.Scan(4, 4, 0);
    EXPECT_EQ(one.GetResults().GetCount(), 0) << "a single qualifying neighbour is not enough";
    mine(5, 4);
    KVWCLandingHexCollector two(0, true);
    two.Scan(4, 4, 0);
    ASSERT_EQ(two.GetResults().GetCount(), 1);
    // The score is the number of qualifying neighbours.
    EXPECT_EQ(two.GetResults()[0].score, 2);
    // The same two mines no longer qualify a hex once the second argument is false.
    KVWCLandingHexCollector alone(0, false);
    alone.Scan(4, 4, 0);
    EXPECT_EQ(alone.GetResults().GetCount(), 0);
}

TEST_F(CollectorTest, AreaCollectorKeepsToItsArea)
{
    for (int row = 0; row < 9; ++row) {
        Game().GetTerrainCell(6, row).terrain = TERRAIN_SEA; // two land areas
    }
    // A fighter is not stopped by the sea column, so it is the area test that has to keep the
    // eastern hexes out.
    PlaceTroop(0, 0, kFighter, 5, 4).fuel = 50;
    // The areas from SetUp date from before the sea was laid and would still show one single land.
    Game().GetAiMaps()->Update(0);
    const int area = Game().GetAiMaps()->GetAreaMap().GetArea(4, 4);
    // Area 0 stands for no area, which would make the check at the end meaningless.
    ASSERT_NE(area, 0);
    KVWCRouteSearch& search = Search();
    if (!Game().HasTerrainFlag10(4, 4)) {
        GTEST_SKIP() << "the sample plain has no terrain flag 0x10";
    }
    KVWCAreaHexCollector collector(0, search, 3, area);
    // Radius 2 around (5, 4) takes in (7, 4), which lies beyond the sea.
    collector.Scan(5, 4, 2);
    // Without this an empty list would pass the loop below unnoticed.
    ASSERT_GT(collector.GetResults().GetCount(), 0);
    for (const auto& hex : ResultHexes(collector)) {
        EXPECT_LT(hex.first, 6) << "only the western area";
    }
}

TEST_F(CollectorTest, ServicePointsAreTheFirstPlaceThatServesTheTroop)
{
    PlaceTroop(0, 0, kInfantry, 2, 4).fuel = 20;
    KVWCRouteSearch& search = Search();
    KVWCAttackPositionFinder none(search, 0, 0, 10, 3);
    none.Scan(2, 4, 4);
    EXPECT_FALSE(none.IsFound());
    const int capital = AddBuilding(TERRAIN_CAPITAL, 1, 4, 4);
    ASSERT_TRUE(Game().GetBuilding(capital).CanProduce(0, UNIT_CLASS_GROUND));
    ASSERT_TRUE(Game().GetBuilding(capital).CanHost(0, UNIT_CLASS_GROUND));
    // Computed anew now that the capital stands on the map. The earlier search goes away with this
    // call, and none has finished with it.
    KVWCRouteSearch& again = Search();
    KVWCAttackPositionFinder producing(again, 0, 0, 10, 3);
    producing.Scan(2, 4, 4);
    EXPECT_FALSE(producing.IsFound()) << "without stowage only a hex no production uses counts";
    // The capital can produce for this troop, which ruled it out a moment ago. Nothing but the
    // rule changes here, so the same search serves again.
    SetRule(RULE_STOWAGE, 1);
    KVWCAttackPositionFinder building(again, 0, 0, 10, 3);
    building.Scan(2, 4, 4);
    ASSERT_TRUE(building.IsFound());
    EXPECT_EQ(Best(building), std::make_pair(4, 4));
    EXPECT_EQ(building.GetKind(), 1);
    // The extra is the building's index counted from 1.
    EXPECT_EQ(building.GetExtra(), capital + 1);
    // The capital is two steps from (2, 4), so a limit of 1 excludes it although the scan of
    // radius 4 still passes over it.
    KVWCAttackPositionFinder limited(again, 0, 0, 1, 3);
    limited.Scan(2, 4, 4);
    EXPECT_FALSE(limited.IsFound()) << "two steps beyond a limit of 1";
}
