// The short cuts the computer's thinking takes for speed: each must answer as the long way does.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/think_action.h"
#include "ai/think_target.h"
#include "tests/ai/think_action_fixture.h"

using wgtest::Produce;

namespace {

constexpr int kTank = 301;         // ground
constexpr int kFighter = 101;      // high altitude, a lower slot than the ground's
constexpr int kHeadquarters = 324; // weapon kind of the headquarters
constexpr int kSupplyTruck = 319;

using ThinkSpeedTest = wgtest::ThinkActionFixture;

TEST_F(ThinkSpeedTest, ResupplyIsDeclinedOnlyWithHalfATankAndAmmunitionAtEveryServiceStage)
{
    // A tank with a supply truck two hexes off and an own city five hexes off: a server and a
    // building are both in reach, so whether the troop goes is the decline rule alone.
    KVWCTroop& tank = Produce(0, kTank, 4, 5, false);
    Produce(0, kSupplyTruck, 6, 5, false);
    AddBuilding(TERRAIN_MID_CITY, 1, 9, 5);
    const KVWCWeapon& weapon = *tank.GetWeapon();
    const int full = weapon.packs[tank.pack].fuel;
    ASSERT_GT(full, 12);
    const std::vector<uint8_t> loaded(tank.ammo, tank.ammo + kWeaponSlotCount);
    struct Case {
        const char* what;
        int fuel;
        bool emptyGuns;
        bool goes;
    } cases[] = {
        {"a full tank", full, false, false},
        {"half a tank", full / 2, false, false},
        {"a nearly empty tank", 6, false, true},
        {"a full tank and empty guns", full, true, true},
        {"half a tank and empty guns", full / 2, true, true},
    };
    for (const int stage : {0, 2, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", service stage " << stage);
            tank.fuel = static_cast<uint16_t>(c.fuel);
            for (int s = 0; s < kWeaponSlotCount; ++s) {
                tank.ammo[s] = c.emptyGuns ? 0 : loaded[static_cast<size_t>(s)];
            }
            ClearThinkTarget(tank);
            const std::unique_ptr<KVWCThinkAction> action = Make(8, 0);
            g_thinkServiceStage = stage;
            const bool goes = action->Test2();
            g_thinkServiceStage = 0;
            // A server that serves on the map is left under the fuel rule whatever the need.
            const bool expected = c.goes && !(stage == 3 && c.fuel >= full / 2);
            EXPECT_EQ(goes, expected);
            EXPECT_EQ(GetThinkTargetKind(tank) != 0, expected);
        }
    }
}

TEST_F(ThinkSpeedTest, EveryStackSlotIsLookedAtForAHeadquarters)
{
    // Camp 4's headquarters on the ground slot under a troop in a lower slot; camp 5 has a
    // fighter there only.
    SetCamp(4, 2);
    SetCamp(5, 2);
    struct Case {
        const char* what;
        int fighterOwner;
        int headquartersOwner;
        bool stacking;
        bool camp4;
        bool camp5;
    } cases[] = {
        {"own fighter above own headquarters", 4, 4, true, true, false},
        {"another camp's fighter above", 5, 4, true, true, false},
        {"the other camp's headquarters", 4, 5, true, false, true},
        {"without stacking only the first slot counts", 4, 4, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().GetOccupancyCell(1, 1) = KVWCOccupancyCell{};
        SetRule(RULE_STACK, 1);
        AddWeaponTroop(c.fighterOwner, 0, kFighter, 1, 1);
        Stack(c.fighterOwner, 0);
        AddWeaponTroop(c.headquartersOwner, 1, kHeadquarters, 1, 1);
        Stack(c.headquartersOwner, 1);
        ASSERT_LT(Game().GetTroopLayer(c.fighterOwner, 0),
                  Game().GetTroopLayer(c.headquartersOwner, 1));
        SetRule(RULE_STACK, c.stacking ? 1 : 0);
        EXPECT_EQ(Game().HasCampHeadquarters(1, 1, 4), c.camp4);
        EXPECT_EQ(Game().HasCampHeadquarters(1, 1, 5), c.camp5);
        int visited = 0;
        EXPECT_EQ(Game().ForEachStackSlot(1, 1,
                                          [&](const KVWCStackSlot&) {
                                              ++visited;
                                              return false;
                                          }),
                  !c.stacking)
            << "a visit that stops is reported";
        EXPECT_EQ(visited, c.stacking ? 1 : 0);
    }
}

TEST_F(ThinkSpeedTest, ADistanceWithinALimitIsTheRouteDistanceOrNone)
{
    // On open plain every hex costs one point, so the route distance is the hex distance and a
    // limit cut by a hex too early or too late shows; forests and mountains make it longer.
    SetMapSize(13, 11);
    for (const bool rough : {false, true}) {
        FillTerrain(TERRAIN_PLAIN);
        if (rough) {
            for (int row = 0; row < 11; ++row) {
                Game().GetTerrainCell(6, row).terrain = row % 3 == 0 ? TERRAIN_MOUNTAINS
                                                                     : TERRAIN_FOREST;
            }
        }
        for (const KVWCHexPos origin : {KVWCHexPos{5, 5}, KVWCHexPos{6, 4}, KVWCHexPos{0, 0}}) {
            Game().GetOccupancyCell(origin.column, origin.row) = KVWCOccupancyCell{};
            KVWCTroop& tank = AddWeaponTroop(0, 0, kTank, origin.column, origin.row);
            tank.fuel = 30;
            Stack(0, 0);
            for (const int limit : {0, 1, 3, 6, 30}) {
                SCOPED_TRACE(testing::Message() << (rough ? "rough" : "plain") << " from ("
                                                << origin.column << ", " << origin.row
                                                << "), limit " << limit);
                KVWCRouteSearch search(0, 0);
                search.movementPoints = 30;
                search.ComputeOnFirstUse(false);
                KVWCRouteSearch computed(0, 0);
                computed.movementPoints = 30;
                computed.Compute();
                int within = 0;
                for (int row = 0; row < 11; ++row) {
                    for (int column = 0; column < 13; ++column) {
                        const int d = computed.GetDistance(column, row);
                        const int expected = d >= 0 && d <= limit ? d : -1;
                        EXPECT_EQ(DistanceWithin(search, column, row, limit), expected)
                            << column << ", " << row;
                        within += expected >= 0 ? 1 : 0;
                    }
                }
                EXPECT_GT(within, 0) << "the origin at least";
            }
            Game().GetOccupancyCell(origin.column, origin.row) = KVWCOccupancyCell{};
        }
    }
}

TEST_F(ThinkSpeedTest, AnAttackTargetIsFoundOutToMovePointsPlusRangeAndNoFurther)
{
    // Targets beyond the reach in place and after a move are passed over before the sight and
    // support tests: the farthest reachable one must still be found, the next hex not. The
    // target, a supply truck, does not shoot back.
    KVWCTroop& tank = Produce(0, kTank, 1, 5, false);
    const int movePoints = tank.GetMovePoints();
    ASSERT_GT(movePoints, 0);
    const int targetClass = Game().GetWeapon(kSupplyTruck)->GetTargetClass();
    const int range = tank.GetMaxRangeAgainst(targetClass, true, 0, 0);
    ASSERT_GT(range, 0);
    ASSERT_LT(1 + movePoints + range + 1, 16) << "the map holds every case";
    struct Case {
        const char* what;
        int distance;
        bool found;
    } cases[] = {
        {"in range where it stands", range, true},
        {"one move short of the reach", movePoints + range - 1, true},
        {"at the reach after a move", movePoints + range, true},
        {"one hex beyond", movePoints + range + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KVWCTroop& enemy = Produce(1, kSupplyTruck, 1 + c.distance, 5, false);
        int owner = -1, index = -1, column = -1, row = -1, slot = -1;
        EXPECT_EQ(Make(11, 0)->FindAttackTarget(owner, index, column, row, slot), c.found);
        if (c.found) {
            EXPECT_EQ(HexDistance(column, row, enemy.column, enemy.row) <= range, true);
            EXPECT_LE(HexDistance(column, row, 1, 5), movePoints);
        }
        enemy.SetState(0);
        Game().SetStackSlot(enemy.column, enemy.row, LAYER_GROUND, 0, 0);
    }
}

} // namespace
