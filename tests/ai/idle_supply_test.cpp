// Troops that would stand for good for want of fuel or ammunition: supply trucks that stay
// put while own troops nearby lack either, and scouts that drive on until their tank is empty far
// from anywhere they could refuel.
#include <gtest/gtest.h>

#include "ai/think_actions.h"
#include "ai/think_target.h"
#include "data/terrain.h"
#include "data/hex.h"
#include "tests/ai/think_action_fixture.h"

namespace {

constexpr int kTank = 301;
constexpr int kSupplyTruck = 319;

using wgtest::Produce;

class IdleFuelTest : public wgtest::ThinkActionFixture {
protected:
    /// Camp 0's supplies handed out at the start of its turn.
    void SupplyCampZero()
    {
        Game().GetProgress().actingCamp = 0;
        for (int i = 0; i < Game().GetTroopCount(0); ++i) {
            Game().GetTroop(0, i).flags &=
                static_cast<uint16_t>(~(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED));
        }
        Game().SupplyCurrentCampTroops();
    }

    /// Gives @p troop @p fuel and every slot full, or every slot empty when @p gunEmpty.
    static void SetSupplies(KVWCTroop& troop, int fuel, bool gunEmpty)
    {
        troop.fuel = static_cast<uint16_t>(fuel);
        for (int s = 0; s < kWeaponSlotCount; ++s) {
            troop.ammo[s] = static_cast<uint8_t>(gunEmpty ? 0 : troop.GetMaxAmmo(s));
        }
    }
};

} // namespace

TEST_F(IdleFuelTest, ASupplyTruckGoesBesideATankRunningDryAsWellAsOneOutOfAmmunition)
{
    const int truckIndex = Game().GetTroopCount(0);
    KVWCTroop& truck = Produce(0, kSupplyTruck, 9, 5, false);
    const int tankIndex = Game().GetTroopCount(0);
    KVWCTroop& tank = Produce(0, kTank, 5, 5, false);
    ASSERT_TRUE(truck.CanServe(0, tankIndex, tank.column, tank.row));
    ASSERT_LE(HexDistance(9, 5, 5, 5), truck.GetMovePoints());
    const int full = Game().GetWeapon(kTank)->packs[tank.pack].fuel;
    struct Case {
        const char* what;
        int fuel;
        bool gunEmpty;
        bool goes;
    } cases[] = {
        {"below half a tank", full / 2 - 1, false, true},
        {"an empty gun", full, true, true},
        {"half a tank and a full gun", full / 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game().SetStackSlot(truck.column, truck.row, Game().GetTroopLayer(0, truckIndex), 0, 0);
        truck.column = 9;
        truck.row = 5;
        Stack(0, truckIndex);
        truck.flags &= static_cast<uint16_t>(~(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED));
        SetSupplies(tank, c.fuel, c.gunEmpty);
        EXPECT_EQ(Run(32, truckIndex), c.goes);
        if (!c.goes) {
            EXPECT_EQ(int{truck.column}, 9) << "nothing to hand out: it stays";
            continue;
        }
        ASSERT_LE(HexDistance(truck.column, truck.row, tank.column, tank.row), 1);
        SupplyCampZero();
        EXPECT_EQ(int{tank.fuel}, full);
        EXPECT_FALSE(tank.NeedsAmmo());
    }
}

TEST_F(IdleFuelTest, ASupplyTruckStoredBesideATroopComesOutToServeIt)
{
    // Supplies are handed out from the map only: from inside the city the truck stands beside
    // the tank yet serves it never.
    AddBuilding(TERRAIN_MID_CITY, 1, 5, 5);
    const int truckIndex = Game().GetTroopCount(0);
    KVWCTroop& truck = Produce(0, kSupplyTruck, 5, 5, true);
    ASSERT_TRUE(truck.HasFlag(TROOP_FLAG_STORED));
    KVWCTroop& tank = Produce(0, kTank, 4, 5, false);
    SetSupplies(tank, tank.fuel, true);
    SupplyCampZero();
    ASSERT_TRUE(tank.NeedsAmmo()) << "the stored truck serves nobody";

    EXPECT_TRUE(Run(32, truckIndex));
    EXPECT_FALSE(truck.HasFlag(TROOP_FLAG_STORED));
    EXPECT_LE(HexDistance(truck.column, truck.row, tank.column, tank.row), 1);
    SupplyCampZero();
    EXPECT_FALSE(tank.NeedsAmmo());
}

TEST_F(IdleFuelTest, AScoutTurnsBackWhileItHasTheFuelForTheWayToARefuelPoint)
{
    // Each case on a row of its own: an own city or an own supply truck at column 2 refuels the
    // scout at column 27, which scouts toward column 37. One more turn out costs up to its move
    // points, and as much again on the way back.
    constexpr int kScoutCar = 306;
    SetMapSize(40, 30);
    FillTerrain(TERRAIN_PLAIN);
    struct Case {
        const char* what;
        int row;
        bool truck;
        int spare; ///< fuel above twice the move points and the way back
        bool back;
    } cases[] = {
        {"a city, one short", 3, false, -1, true},
        {"a city, just enough", 13, false, 0, false},
        {"a truck, one short", 23, true, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int refuel =
            c.truck ? Game().GetTroopCount(0) : AddBuilding(TERRAIN_MID_CITY, 1, 2, c.row);
        if (c.truck) {
            Produce(0, kSupplyTruck, 2, c.row, false);
        }
        const int index = Game().GetTroopCount(0);
        KVWCTroop& scout = Produce(0, kScoutCar, 27, c.row, false);
        ASSERT_TRUE(
            c.truck ? Game().GetTroop(0, refuel).CanServe(0, index, -1, -1)
                    : Game().GetBuilding(refuel).CanProduce(0, scout.GetWeapon()->GetUnitClass()));
        scout.fuel = static_cast<uint16_t>(2 * scout.GetMovePoints() + (27 - 2) + c.spare);
        ASSERT_GE(scout.fuel, Game().GetWeapon(kScoutCar)->packs[scout.pack].fuel / 2)
            << "more than half a tank: no refuel trip of its own yet";
        SetThinkTarget(scout, 1, 37, c.row, 0, 0, 0);
        EXPECT_TRUE(Run(1, index));
        EXPECT_EQ(scout.column < 27, c.back) << "at column " << int{scout.column};
    }
}

TEST_F(IdleFuelTest, ASupplyTruckSetsOutForATroopLeftWithoutFuelForATurnsMove)
{
    // Beyond the truck's move points the tank can still come itself with half a tank less one;
    // with less than one turn's move it stands where it is until served.
    const int truckIndex = Game().GetTroopCount(0);
    KVWCTroop& truck = Produce(0, kSupplyTruck, 2, 5, false);
    KVWCTroop& tank = Produce(0, kTank, 14, 5, false);
    ASSERT_GT(HexDistance(2, 5, 14, 5), truck.GetMovePoints() + 1);
    const int move = Game().GetWeapon(kTank)->packs[tank.pack].grade;
    const int full = Game().GetWeapon(kTank)->packs[tank.pack].fuel;
    struct Case {
        const char* what;
        int fuel;
        bool goes;
    } cases[] = {
        {"half a tank less one", full / 2 - 1, false},
        {"one turn's move", move, false},
        {"less than one turn's move", move - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetSupplies(tank, c.fuel, false);
        EXPECT_EQ(Run(32, truckIndex), c.goes);
        EXPECT_EQ(truck.column > 2, c.goes) << "at column " << int{truck.column};
    }
}

TEST_F(IdleFuelTest, ATankThatNoBuildingRefuelsGoesToASupplyTruckInstead)
{
    // No building on the map: the tank below half its fuel has only the truck to go to, farther
    // than the truck's own move would take it.
    const int tankIndex = Game().GetTroopCount(0);
    KVWCTroop& tank = Produce(0, kTank, 2, 5, false);
    const int truckIndex = Game().GetTroopCount(0);
    KVWCTroop& truck = Produce(0, kSupplyTruck, 13, 5, false);
    ASSERT_GT(HexDistance(2, 5, 13, 5), truck.GetMovePoints() + 1);
    SetSupplies(tank, Game().GetWeapon(kTank)->packs[tank.pack].fuel / 3, false);

    EXPECT_TRUE(Run(8, tankIndex));
    EXPECT_EQ(GetThinkTargetKind(tank), 30);
    EXPECT_EQ(GetThinkTargetField(tank, THINK_TARGET_EXTRA), truckIndex);
    EXPECT_GT(int{tank.column}, 2) << "on its way to the truck";
}

TEST_F(IdleFuelTest, UnderStowageAFullCityIsNoRefuelPointToTurnBackTo)
{
    // Only stored troops are served under stowage, and the full city stores no newcomer: the
    // scout, one short of the fuel for the way to it, scouts on.
    constexpr int kScoutCar = 306;
    SetMapSize(40, 10);
    FillTerrain(TERRAIN_PLAIN);
    SetRule(RULE_STOWAGE, 1);
    const int city = AddBuilding(TERRAIN_MID_CITY, 1, 2, 5);
    while (Game().GetBuilding(city).HasFreeSlot()) {
        Produce(0, kScoutCar, 2, 5, true);
    }
    const int index = Game().GetTroopCount(0);
    KVWCTroop& scout = Produce(0, kScoutCar, 27, 5, false);
    scout.fuel = static_cast<uint16_t>(2 * scout.GetMovePoints() + (27 - 2) - 1);
    SetThinkTarget(scout, 1, 37, 5, 0, 0, 0);
    EXPECT_TRUE(Run(1, index));
    EXPECT_GT(int{scout.column}, 27);
}
