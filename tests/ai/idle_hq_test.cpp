// Troops kept standing for no reason of their own: aircraft made in a building that never
// refuels them, which their fuel cannot carry away from and back; supply trucks queueing beside a
// troop that another truck already serves.
#include <gtest/gtest.h>

#include "ai/production_planner.h"
#include "ai/think_target.h"
#include "data/hex.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kDrone = 114; // 自爆型無人機: fixed-wing in the low air, fuel 20, move 10
constexpr int kVtol = 104;  // VTOL: the capital and the heliport refuel it
constexpr int kTank = 301;
constexpr int kSupplyTruck = 319;

using wgtest::Produce;

class IdleHqTest : public wgtest::ThinkActionFixture {
protected:
    void SetUp() override
    {
        ThinkActionFixture::SetUp();
        SetRule(RULE_PRODUCE_NEAR_CAPITAL, 1);
        KVWCCamp& camp = Game().GetCamp(0);
        camp.troopLimit = 40;
        camp.funds = 100000;
        camp.marketLevel = 100;
        camp.airShare = 40;
        camp.groundShare = 60;
        LetCampBuyAnything(0);
        AddBuilding(TERRAIN_CAPITAL, 1, 1, 5);
        AddBuilding(TERRAIN_CAPITAL, 2, 14, 5);
    }

    /// Where the planner makes @p weapon, or (-1, -1) when it makes none.
    KVWCHexPos Made(int weapon)
    {
        KVWCProductionPlanner planner(0);
        EXPECT_TRUE(planner.Plan());
        const int before = Game().GetTroopCount(0);
        if (!planner.TryProduce(weapon, true)) {
            return {-1, -1};
        }
        EXPECT_EQ(Game().GetTroopCount(0), before + 1);
        const KVWCTroop& troop = Game().GetTroop(0, before);
        return {troop.column, troop.row};
    }
};

} // namespace

TEST_F(IdleHqTest, AnAircraftIsMadeOnlyWhereItIsRefuelled)
{
    // The capital and the heliport make every low-air weapon by their layers but refuel only
    // VTOLs and helicopters; the airport, added last and farthest from the enemy, refuels
    // fixed-wing aircraft.
    AddBuilding(TERRAIN_HELIPORT, 1, 3, 5);
    struct Case {
        const char* what;
        bool airport;
        int weapon;
        KVWCHexPos where;
    } cases[] = {
        {"without an airport no drone is made", false, kDrone, {-1, -1}},
        {"a VTOL is made nearest the enemy", false, kVtol, {3, 5}},
        {"with an airport the drone is made there", true, kDrone, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.airport) {
            AddBuilding(TERRAIN_AIRPORT, 1, 0, 1);
        }
        const uint32_t funds = Game().GetCamp(0).funds;
        const KVWCHexPos made = Made(c.weapon);
        EXPECT_EQ(made.column, c.where.column);
        EXPECT_EQ(made.row, c.where.row);
        if (made.column < 0) {
            EXPECT_EQ(Game().GetCamp(0).funds, funds) << "nothing is paid for";
        }
    }
}

TEST_F(IdleHqTest, EachSupplyTruckServesATroopNoOtherTruckHasClaimed)
{
    // Both tanks have fired their guns; the first is the nearer for both trucks.
    const int first = Game().GetTroopCount(0);
    KVWCTroop& truckA = Produce(0, kSupplyTruck, 9, 5, false);
    KVWCTroop& truckB = Produce(0, kSupplyTruck, 9, 6, false);
    KVWCTroop& nearTank = Produce(0, kTank, 6, 5, false);
    KVWCTroop& farTank = Produce(0, kTank, 6, 1, false);
    for (KVWCTroop* tank : {&nearTank, &farTank}) {
        tank->ammo[0] = 0;
        ASSERT_TRUE(tank->NeedsAmmo());
    }
    EXPECT_TRUE(Run(32, first));
    EXPECT_TRUE(Run(32, first + 1));
    EXPECT_LE(HexDistance(truckA.column, truckA.row, nearTank.column, nearTank.row), 1);
    EXPECT_LE(HexDistance(truckB.column, truckB.row, farTank.column, farTank.row), 1)
        << "the nearer tank is the first truck's";

    // A turn later, with both tanks served, each truck gives its claim up again.
    nearTank.ammo[0] = nearTank.GetMaxAmmo(0);
    farTank.ammo[0] = farTank.GetMaxAmmo(0);
    for (int truck : {first, first + 1}) {
        Game().GetTroop(0, truck).flags &= static_cast<uint16_t>(~TROOP_FLAG_MOVED);
        EXPECT_FALSE(Run(32, truck));
        EXPECT_EQ(GetThinkTargetKind(Game().GetTroop(0, truck)), 0);
    }
}
