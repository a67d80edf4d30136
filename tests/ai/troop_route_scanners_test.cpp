// The troop route searches of the think actions on a 9 × 9 plain where every hex costs 1: the
// target camp's capital stands at (8, 4), so a hex's camp distance is its hex distance from
// there. Hex distances below are worked out on the grid (odd rows half a hex to the right).
#include "ai/troop_route_scanners.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "data/terrain.h"
#include "data/weapon.h"
#include "rules/route_search.h"
#include "tests/ai/scan_results.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;
using wgtest::Hexes;
using wgtest::ResultHexes;

namespace {

constexpr int kInfantry = 320; // ground, infantry move type
constexpr int kFighter = 102;  // high altitude
constexpr int kAaGun = 312;    // ground, guns against aircraft
constexpr int kDestroyer = 403;

std::set<std::pair<int, int>> AsSet(const Hexes& hexes)
{
    return {hexes.begin(), hexes.end()};
}

class RouteScannerTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetMapSize(9, 9);
        FillTerrain(TERRAIN_PLAIN);
        SetRule(RULE_STACK, 1);
        SetCamp(0, PARTICIPATION_COMPUTER, 0b0100).inPlay = 1; // allied with GREEN
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;         // the target camp
        SetCamp(2, PARTICIPATION_COMPUTER, 0b0001).inPlay = 1;
        Game().GetCamp(0).enemy = 1;
        Game().GetCamp(1).capitalColumn = 8;
        Game().GetCamp(1).capitalRow = 4;
        Game().GetCamp(0).capitalColumn = 0;
        Game().GetCamp(0).capitalRow = 8;
    }

    KVWCTroop& Infantry(int column, int row, int fuel = 20)
    {
        KVWCTroop& troop = PlaceTroop(0, 0, kInfantry, column, row);
        troop.fuel = static_cast<uint16_t>(fuel);
        return troop;
    }
};

} // namespace

TEST_F(RouteScannerTest, FallbackKeepsOffTheCentreTheExcludedHexAndTheCapital)
{
    Game().GetCamp(0).capitalColumn = 5; // the capital east of the troop
    Game().GetCamp(0).capitalRow = 4;
    Infantry(4, 4);
    // Ring 1 of (4, 4): W (3, 4) 5, NW (3, 3) 5, NE (4, 3) excluded, E (5, 4) the capital,
    // SE (4, 5) 4, SW (3, 5) 5 hexes from the target capital.
    KVWCFallbackHexFinder finder(0, 0, 1, -1, 4, 3, nullptr);
    finder.ScanFromTroop();
    const Hexes hexes = ResultHexes(finder);
    ASSERT_EQ(hexes.size(), 4u);
    EXPECT_EQ(hexes.front(), std::make_pair(4, 5)) << "10000 - 4 is the best score";
    EXPECT_EQ(finder.GetResults()[0].score, 9996);
    EXPECT_EQ(AsSet(hexes), (std::set<std::pair<int, int>>{{4, 5}, {3, 5}, {3, 4}, {3, 3}}));

    SetRule(RULE_STOWAGE, 1); // with stowage the capital may be taken
    KVWCFallbackHexFinder withStowage(0, 0, 1, -1, 4, 3, nullptr);
    withStowage.ScanFromTroop();
    EXPECT_EQ(withStowage.GetResults().GetCount(), 5);
}

TEST_F(RouteScannerTest, FallbackOfAnAircraftKeepsOutOfEnemyReach)
{
    KVWCTroop& fighter = PlaceTroop(0, 0, kFighter, 1, 4);
    fighter.fuel = 50;
    PlaceTroop(1, 0, kAaGun, 6, 4);
    const KVWCWeapon& gun = *Game().GetWeapon(kAaGun);
    int reach = 0;
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        if (gun.HasSlot(slot) &&
            (gun.GetSlotAttack(slot, TARGET_HIGH) > 0 || gun.GetSlotAttack(slot, TARGET_LOW) > 0)) {
            reach = std::max(reach, gun.GetSlotRange(slot));
        }
    }
    ASSERT_GT(reach, 0) << "the sample gun fires at aircraft";
    if (reach == 1) {
        reach = Game().GetTroop(1, 0).GetMovePoints();
    }
    KVWCFallbackHexFinder finder(0, 0, 8, -1, -1, -1, nullptr);
    finder.ScanFromTroop();
    ASSERT_GT(finder.GetResults().GetCount(), 0);
    for (const auto& hex : ResultHexes(finder)) {
        EXPECT_GT(HexDistance(hex.first, hex.second, 6, 4), reach)
            << hex.first << "," << hex.second << " lies in the gun's reach";
    }
}

TEST_F(RouteScannerTest, NoReachableHexLeavesTheListsEmpty)
{
    Infantry(4, 4);
    for (int direction = 0; direction < kHexDirectionCount; ++direction) {
        const KVWCHexPos next = Game().GetNeighbour(4, 4, direction);
        Game().GetTerrainCell(next.column, next.row).terrain = TERRAIN_SEA;
    }
    AddBuilding(TERRAIN_MID_CITY, 0, 6, 4);
    KVWCCaptureTargetFinder capture(0, 0, 3, nullptr);
    capture.ScanFromTroop();
    EXPECT_EQ(capture.GetResults().GetCount(), 0);
    KVWCFallbackHexFinder fallback(0, 0, 3, -1, -1, -1, nullptr);
    fallback.ScanFromTroop();
    EXPECT_EQ(fallback.GetResults().GetCount(), 0) << "only the centre is reached";
}

TEST_F(RouteScannerTest, CaptureTargetsAreUnownedOrEnemyBuildingsByTheirWorth)
{
    Infantry(4, 4);
    const int unowned = AddBuilding(TERRAIN_SMALL_CITY, 0, 5, 4); // route distance 1
    const int enemy = AddBuilding(TERRAIN_MID_CITY, 2, 6, 4);     // camp 1's, distance 2
    AddBuilding(TERRAIN_MID_CITY, 3, 3, 4);                       // an ally's
    AddBuilding(TERRAIN_MID_CITY, 1, 4, 5);                       // the camp's own
    auto worth = [&](int kind) {
        const KVWCTerrain& t = *Game().GetTerrain(kind);
        return t.income + (t.capacity + t.small[0]) * 100 +
               (t.sets[TERRAIN_SET_LAYERS] != 0 ? 400 : 0);
    };
    KVWCCaptureTargetFinder finder(0, 0, 3, nullptr);
    finder.ScanFromTroop();
    ASSERT_EQ(finder.GetResults().GetCount(), 2);
    std::vector<std::pair<int, int>> found;
    for (int i = 0; i < 2; ++i) {
        found.push_back({finder.GetResults()[i].extra, finder.GetResults()[i].score});
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{unowned + 1, worth(TERRAIN_SMALL_CITY)},
                                                       {enemy + 1, worth(TERRAIN_MID_CITY)}}));

    // A victory label on the small city within five times the look-ahead adds 1000.
    KVWCMapLabel& label = Game().GetMapLabels().Get(0);
    label.text[0] = 'A';
    label.column = 5;
    label.row = 4;
    label.victoryTarget = 1;
    Game().GetOccupancyCell(5, 4).labelNumber = 1;
    KVWCCaptureTargetFinder labelled(0, 0, 3, nullptr);
    labelled.ScanFromTroop();
    EXPECT_EQ(labelled.GetResults()[0].extra, unowned + 1);
    EXPECT_EQ(labelled.GetResults()[0].score, worth(TERRAIN_SMALL_CITY) + 1000);
    Game().GetOccupancyCell(5, 4).labelNumber = 1001; // a label number past the table: no bonus
    KVWCCaptureTargetFinder past(0, 0, 3, nullptr);
    past.ScanFromTroop();
    for (int i = 0; i < past.GetResults().GetCount(); ++i) {
        EXPECT_LT(past.GetResults()[i].score, 1000 + worth(TERRAIN_SMALL_CITY));
    }
}

TEST_F(RouteScannerTest, BuildingsByOwnerTakeTheAskedOwnersFarthestFromTheTargetFirst)
{
    Infantry(4, 4);
    AddBuilding(TERRAIN_MID_CITY, 0, 5, 4); // unowned, 3 from the target capital
    AddBuilding(TERRAIN_MID_CITY, 2, 3, 4); // camp 1's (other), 5
    AddBuilding(TERRAIN_MID_CITY, 3, 4, 3); // ally
    AddBuilding(TERRAIN_MID_CITY, 1, 4, 5); // own
    KVWCBuildingByOwnerFinder finder(0, 0, 2, nullptr);
    finder.AcceptUnownedAndOther();
    finder.ScanFromTroop();
    EXPECT_EQ(ResultHexes(finder), (Hexes{{3, 4}, {5, 4}}));
    EXPECT_EQ(finder.GetResults()[0].score, 5);
    EXPECT_EQ(finder.GetResults()[1].score, 3);

    KVWCBuildingByOwnerFinder own(0, 0, 2, nullptr);
    own.acceptOwn = 1;
    own.acceptFriendly = 1;
    own.ScanFromTroop();
    EXPECT_EQ(AsSet(ResultHexes(own)), (std::set<std::pair<int, int>>{{4, 3}, {4, 5}}));
}

TEST_F(RouteScannerTest, EnemyBuildingHexesByTheEnemyFlag)
{
    Infantry(4, 4);
    AddBuilding(TERRAIN_MID_CITY, 0, 5, 4);
    AddBuilding(TERRAIN_MID_CITY, 2, 3, 4);
    KVWCEnemyBuildingHexFinder unowned(0, 0, nullptr);
    unowned.ScanFromTroop();
    EXPECT_EQ(ResultHexes(unowned), (Hexes{{5, 4}}));
    KVWCEnemyBuildingHexFinder enemy(0, 0, nullptr);
    enemy.enemyFlag = 1;
    enemy.ScanFromTroop();
    EXPECT_EQ(ResultHexes(enemy), (Hexes{{3, 4}}));
}

TEST_F(RouteScannerTest, ApproachHexesNeverGetFartherFromTheTargetThanTheOneBefore)
{
    Infantry(4, 4);
    // Ring 1 in walk order with camp distances: W (3, 4) 5, NW (3, 3) 5, NE (4, 3) 4, E (5, 4) 3,
    // SE (4, 5) 4 (farther than 3: skipped), SW (3, 5) 5 (skipped).
    KVWCApproachHexFinder finder(0, 0, 1, nullptr);
    finder.ScanFromTroop();
    // The selection sort then swaps the two 5s into walk order.
    EXPECT_EQ(ResultHexes(finder), (Hexes{{5, 4}, {4, 3}, {3, 4}, {3, 3}}));
}

TEST_F(RouteScannerTest, AssaultHexesStandBesideABridgeOfTheMaskedOwner)
{
    Infantry(4, 4);
    const int bridge = AddBuilding(TERRAIN_BRIDGE, 2, 6, 4); // camp 1's
    Game().GetBuilding(bridge).damage = 1;                   // it has strength left
    // The neighbours of (6, 4) within two hexes of (4, 4): W (5, 4) at 1, NW (5, 3) and SW
    // (5, 5) at 2; the bridge hex itself looks for a bridge beside it and finds none.
    KVWCBuildingAssaultHexFinder finder(0, 0, 2, nullptr, 1 << 2, 0);
    finder.ScanFromTroop();
    EXPECT_EQ(ResultHexes(finder), (Hexes{{5, 4}, {5, 5}, {5, 3}}));
    EXPECT_EQ(finder.GetResults()[0].extra, KVWCScanResult::Pack(6, 4));
    EXPECT_EQ(finder.GetResults()[0].score, 1);

    KVWCBuildingAssaultHexFinder otherOwner(0, 0, 2, nullptr, 1 << 3, 0);
    otherOwner.ScanFromTroop();
    EXPECT_EQ(otherOwner.GetResults().GetCount(), 0) << "camp 2's bit only";
}

TEST_F(RouteScannerTest, BuildingValueListsDamagedBuildingsOfTheCampAndItsFriends)
{
    Infantry(4, 4);
    auto full = [&](int building) {
        KVWCBuilding& b = Game().GetBuilding(building);
        b.damage = Game().GetTerrain(b.kind)->valueA;
    };
    full(AddBuilding(TERRAIN_MID_CITY, 1, 5, 4));           // own, at full strength
    const int own = AddBuilding(TERRAIN_MID_CITY, 1, 3, 4); // own, damaged: distance 1
    AddBuilding(TERRAIN_MID_CITY, 0, 4, 3);                 // unowned, damaged: 1 + 200
    AddBuilding(TERRAIN_MID_CITY, 2, 4, 5);                 // an enemy's
    KVWCBuildingValueFinder finder(0, 0, 3, nullptr);
    finder.ScanFromTroop();
    EXPECT_EQ(ResultHexes(finder), (Hexes{{3, 4}, {4, 3}}));
    EXPECT_EQ(finder.GetResults()[0].score, 1);
    EXPECT_EQ(finder.GetResults()[1].score, 201);
    EXPECT_EQ(finder.GetResults()[0].extra, 0) << "no bridge: no neighbour";
    (void)own;
}

TEST_F(RouteScannerTest, RepairAndResupplyBuildingsNearestFirst)
{
    Infantry(4, 4);
    const KVWCWeapon& weapon = *Game().GetWeapon(kInfantry);
    const int nearby = AddBuilding(TERRAIN_CAPITAL, 1, 5, 4);
    const int farther = AddBuilding(TERRAIN_CAPITAL, 1, 6, 4);
    const KVWCBuilding& b = Game().GetBuilding(nearby);
    ASSERT_TRUE(b.CanReplenish(0, weapon)) << "an own capital replenishes infantry";
    KVWCRepairBuildingFinder all(0, 0, 3, nullptr);
    all.ScanFromTroop();
    EXPECT_EQ(ResultHexes(all), (Hexes{{5, 4}, {6, 4}}));
    EXPECT_EQ(all.GetResults()[0].extra, nearby + 1);
    KVWCRepairBuildingFinder best(0, 0, 3, nullptr);
    best.SetFoundFlag(true);
    best.ScanFromTroop();
    EXPECT_EQ(ResultHexes(best), (Hexes{{5, 4}}));

    AddBuilding(TERRAIN_ARMY_BASE, 0, 3, 4); // an army base serves even unowned
    ASSERT_TRUE(Game().GetBuilding(nearby).CanSupply(0, weapon.GetUnitClass()));
    KVWCResupplyBuildingFinder supply(0, 0, 3, nullptr);
    supply.ScanFromTroop();
    // Distances 1 (W, then E in walk order: the later first) and 2.
    EXPECT_EQ(ResultHexes(supply), (Hexes{{5, 4}, {3, 4}, {6, 4}}));
    EXPECT_EQ(supply.GetResults()[2].extra, farther + 1);
}

TEST_F(RouteScannerTest, EnterableHexesOfAnotherWeapon)
{
    for (int row = 0; row < 9; ++row) {
        Game().GetTerrainCell(6, row).terrain = TERRAIN_SEA;
    }
    Infantry(5, 4);
    KVWCEnterableHexFinder ship(0, 0, 5, 4, 1, *Game().GetWeapon(kDestroyer));
    ship.ScanFromTroop();
    EXPECT_TRUE(ship.GetResults().GetCount() == 0) << "infantry reaches no sea hex";
    KVWCEnterableHexFinder land(0, 0, 5, 4, 1, *Game().GetWeapon(kInfantry));
    land.ScanFromTroop();
    for (const auto& hex : ResultHexes(land)) {
        EXPECT_NE(hex.first, 6);
    }
    EXPECT_EQ(land.GetResults().GetCount(), 6) << "the centre and five land neighbours";
}
