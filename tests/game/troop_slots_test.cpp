// What troops of the sample data can fire and carry: slot queries with the fatigue rule, bays,
// the tree limit of 35, loading with the reach test, and stowing.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/game.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Weapons of the sample data (content/weapons.csv) and what the tests rely on.
constexpr int kTank = 301;     // 10 × 15; slot 0 120mm gun (range 1, flags 0x19, power 1,
                               // count 2), slot 1 12.7mm (range 1, flags 0x99, power 1, count 2)
constexpr int kHowitzer = 308; // slot 0 155mm gun (kind 7, range 4, flags 0x0E, power 3, count 2)
constexpr int kCruiseLauncher = 311; // slot 0 cruise missile (kind 2, range 12, fires weapon 601)
constexpr int kSuicideDrone = 114;   // slot 0 self-destruct
constexpr int kEwPlane = 106;        // slot 0 ECM
constexpr int kCruiseMissile = 601;  // warhead: 1 member of 10, slot 0 power 5, count 1
constexpr int kEngineers = 323;
constexpr int kTransportShip = 411; // bays heavy vehicle 0x1E/10, vehicle 0x0E/10, infantry 0x02/10
constexpr int kHeliCarrier = 408;   // bays VTOL 0x60/6, helicopter 0x20/8
constexpr int kTransportPlane = 110; // bays infantry 0x02/10, light vehicle 0x06/4
constexpr int kApc = 305;            // cargo class vehicle 0x08; bay infantry 0x02/10
constexpr int kInfantry = 320;       // cargo class 0x02
constexpr int kReconCar = 306;       // cargo class light vehicle 0x04, 10 members
constexpr int kAttackHeli = 201;     // cargo class 0x20, 6 members
constexpr int kVtol = 104;           // cargo class 0x40
constexpr int kCivilianTruck = 327;  // cargo class 0x04
constexpr int kFighter = 101;        // an airfield is needed to rest

class TroopSlotTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        SetCamp(0, 1);
        SetCamp(1, 2);
    }
};

} // namespace

TEST_F(TroopSlotTest, LoadedSlotsAttackTheirTargetClasses)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    struct Case {
        int targetClass;
        bool attacks;
    };
    const Case cases[] = {{TARGET_ARMOURED, true},   {TARGET_SOFT, true},
                          {TARGET_LOW, true},        {TARGET_SEA, true},
                          {TARGET_VERY_HIGH, false}, {TARGET_UNDERSEA, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(tank.CanAttackClass(c.targetClass), c.attacks) << c.targetClass;
    }
    tank.ammo[1] = 0; // only the machine gun reaches low altitude
    EXPECT_FALSE(tank.CanAttackClass(TARGET_LOW));
    EXPECT_TRUE(tank.CanAttackClass(TARGET_ARMOURED));
}

TEST_F(TroopSlotTest, AFatiguedTroopHasNoUsableSlot)
{
    KVWCTroop& howitzer = AddWeaponTroop(0, 0, kHowitzer);
    howitzer.fatigue = 50;
    EXPECT_TRUE(howitzer.CanAttackClass(TARGET_ARMOURED)) << "fatigue counts only under its rule";
    SetRule(RULE_FATIGUE, 1);
    EXPECT_FALSE(howitzer.IsNotExhausted());
    EXPECT_FALSE(howitzer.CanAttackClass(TARGET_ARMOURED));
    EXPECT_EQ(howitzer.GetMaxRangeAgainst(TARGET_ARMOURED, false, 0, 0), 0);
    EXPECT_EQ(howitzer.FindSlotAgainst(TARGET_ARMOURED, 0, false, 0, 0), -1);
    EXPECT_EQ(howitzer.GetMaxRangeOfKind(ARMAMENT_KIND_GUN, false), 0);
    EXPECT_EQ(howitzer.GetSlot0Value(0), 0);
    std::vector<int> slots;
    EXPECT_FALSE(howitzer.CollectUsableSlots(false, slots, false));
    howitzer.fatigue = 49;
    EXPECT_EQ(howitzer.GetMaxRangeAgainst(TARGET_ARMOURED, false, 0, 0), 4);
}

TEST_F(TroopSlotTest, RangesByFlagFilters)
{
    const KVWCTroop& howitzer = AddWeaponTroop(0, 0, kHowitzer);
    struct Case {
        const char* what;
        int range;
        int expected;
    };
    const Case cases[] = {
        {"any slot", howitzer.GetMaxRangeAgainst(TARGET_ARMOURED, false, 0, 0), 4},
        {"area slots", howitzer.GetMaxRangeFlag4(TARGET_ARMOURED, false), 4},
        {"no area slots", howitzer.GetMaxRangeNoFlag4(TARGET_ARMOURED, false), 1},
        {"after a move", howitzer.GetMaxRangeFlag80(TARGET_ARMOURED), 1},
        {"not after a move", howitzer.GetMaxRangeNoFlag80(TARGET_ARMOURED), 4},
        {"area after a move", howitzer.GetMaxRangeFlag4(TARGET_ARMOURED, true), 0},
        {"low altitude", howitzer.GetMaxRangeAgainst(TARGET_LOW, false, 0, 0), 1},
        {"very high", howitzer.GetMaxRangeAgainst(TARGET_VERY_HIGH, false, 0, 0), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.range, c.expected) << c.what;
    }
    EXPECT_EQ(howitzer.FindSlotAgainst(TARGET_ARMOURED, 2, false, 0, 0), 0);
    EXPECT_EQ(howitzer.FindSlotAgainst(TARGET_ARMOURED, 5, false, 0, 0), -1);
    EXPECT_EQ(howitzer.FindSlotNoFlag4(TARGET_ARMOURED, 1, false), 1);
    EXPECT_EQ(howitzer.FindSlotFlag4(TARGET_SOFT, 0, false), 0);
    EXPECT_EQ(howitzer.GetMaxRangeOfKind(ARMAMENT_KIND_GUN, false), 4);
    EXPECT_EQ(howitzer.GetMaxRangeOfKind(ARMAMENT_KIND_GUN, true), 0);
    EXPECT_EQ(howitzer.GetMaxRangeOfKind(ARMAMENT_KIND_NORMAL, true), 1);
}

TEST_F(TroopSlotTest, MissileSlotsAreCountedByTheirReloadValue)
{
    KVWCTroop& launcher = AddWeaponTroop(0, 0, kCruiseLauncher);
    std::vector<int> slots;
    ASSERT_TRUE(launcher.CollectUsableSlots(true, slots, false));
    EXPECT_EQ(slots, std::vector<int>{0});
    EXPECT_EQ(launcher.GetMaxRangeOfKind(ARMAMENT_KIND_CRUISE, false), 12);
    EXPECT_EQ(launcher.GetMaxRangeAgainst(TARGET_SOFT, false, 0, 0), 0) << "missiles are not guns";
    launcher.slotWait[0] = 2;
    slots.clear();
    EXPECT_FALSE(launcher.CollectUsableSlots(true, slots, false)) << "still reloading";
    EXPECT_TRUE(launcher.CollectUsableSlots(false, slots, false));
    slots.clear();
    EXPECT_FALSE(launcher.CollectUsableSlots(false, slots, true)) << "not usable after a move";
    EXPECT_EQ(launcher.GetMinSlotCounter(), 2);
    EXPECT_EQ(AddWeaponTroop(0, 1, kTank).GetMinSlotCounter(), 0) << "no reloading slot";
    launcher.ammo[0] = 0;
    slots.clear();
    EXPECT_FALSE(launcher.CollectUsableSlots(false, slots, false)) << "empty";
}

TEST_F(TroopSlotTest, SelfDestructAndEcmSlots)
{
    KVWCTroop& drone = AddWeaponTroop(0, 0, kSuicideDrone);
    std::vector<int> slots;
    EXPECT_TRUE(drone.CollectSelfDestructSlots(slots));
    EXPECT_EQ(slots, std::vector<int>{0});
    EXPECT_TRUE(drone.CanGainExperience());
    drone.fatigue = 50;
    EXPECT_FALSE(drone.CanGainExperience());
    drone.fatigue = 0;
    drone.ammo[0] = 0;
    EXPECT_FALSE(drone.CanGainExperience());
    EXPECT_FALSE(AddWeaponTroop(0, 1, kTank).CanGainExperience());
    EXPECT_EQ(AddWeaponTroop(0, 2, kEwPlane).FindEcmSlot(), 0);
    EXPECT_EQ(Game().GetTroop(0, 1).FindEcmSlot(), -1);
}

TEST_F(TroopSlotTest, Slot0Values)
{
    KVWCTroop& missile = AddWeaponTroop(0, 0, kCruiseMissile);
    // Size 1: power 5 × count 1 × strength figure / 10, at least 1, × members.
    struct Case {
        int strength; // of the one member (full 10)
        int value;
    };
    for (const Case& c : {Case{10, 5}, Case{5, 2}, Case{1, 1}}) {
        missile.members[0] = static_cast<uint8_t>(c.strength);
        EXPECT_EQ(missile.GetSlot0Value(-1), c.value) << c.strength;
    }
    // A salvo of three warheads is a troop of size 3: power × count × members.
    std::memset(missile.members, 10, 3);
    EXPECT_EQ(missile.GetSize(), 3);
    EXPECT_EQ(missile.GetSlot0Value(-1), 5 * 1 * 3);
    EXPECT_EQ(AddWeaponTroop(0, 1, kEngineers).GetSlot0Value(-1), 10 * 5);
    KVWCTroop& tank = AddWeaponTroop(0, 2, kTank);
    EXPECT_EQ(tank.GetSlot0Value(-1), 10) << "the strength figure";
    tank.members[9] = 0;
    EXPECT_EQ(tank.GetSlot0Value(-1), 9);
    EXPECT_EQ(AddWeaponTroop(0, 3, kHowitzer).GetSlot0Value(0), 3 * 2 * 10);
}

TEST_F(TroopSlotTest, BaysGoToTheTightestMaskFirst)
{
    AddWeaponTroop(0, 0, kHeliCarrier);
    AddWeaponTroop(0, 1, kAttackHeli);
    Hold(0, 0, 0, 1);
    const KVWCTroop& carrier = Game().GetTroop(0, 0);
    // The helicopter takes the helicopter bay (0x20), leaving the VTOL bay (0x60) free.
    EXPECT_TRUE(carrier.HasFreeBay(CARGO_VTOL, 6, 0));
    EXPECT_FALSE(carrier.HasFreeBay(CARGO_VTOL, 7, 0)) << "the VTOL bay holds 6";
    EXPECT_EQ(carrier.CountFreeBays(CARGO_HELI, 0), 1) << "the VTOL bay takes helicopters too";
    EXPECT_EQ(carrier.CountFreeBays(CARGO_VTOL, 0), 1);
    EXPECT_EQ(carrier.CountFreeBays(CARGO_INFANTRY, 0), 0);

    AddWeaponTroop(0, 2, kTransportShip);
    AddWeaponTroop(0, 3, kApc);
    Hold(0, 2, 0, 3);
    const KVWCTroop& ship = Game().GetTroop(0, 2);
    // The APC fits the vehicle bay (0x0E) and the heavy bay (0x1E): it takes the tighter one.
    EXPECT_TRUE(ship.HasFreeBay(CARGO_HEAVY_VEHICLE, 10, 0)) << "room for a tank";
    EXPECT_TRUE(ship.HasFreeBay(CARGO_INFANTRY, 10, 0));
}

TEST_F(TroopSlotTest, LoadingTakesTheFirstEmptyCargoSlot)
{
    AddWeaponTroop(2, 0, kTransportShip);
    AddWeaponTroop(2, 1, kTank);
    AddWeaponTroop(2, 2, kTank);
    AddWeaponTroop(8, 3, kCivilianTruck);
    AddWeaponTroop(2, 4, kApc);
    KVWCTroop& ship = Game().GetTroop(2, 0);
    ASSERT_TRUE(ship.LoadTroop(2, 1, 2));
    EXPECT_EQ(ship.cargo[0], 2);
    EXPECT_TRUE(ship.HasFlag(TROOP_FLAG_CARRYING));
    EXPECT_FALSE(ship.LoadTroop(2, 2, 2)) << "one heavy bay";
    ASSERT_TRUE(ship.LoadTroop(8, 3, 2));
    EXPECT_EQ(ship.cargo[1], 0x8004) << "civilian troop 3";
    EXPECT_FALSE(ship.LoadTroop(2, 4, 2)) << "the civilian truck took the vehicle bay";
    EXPECT_EQ(ship.FindCargoOfKind(2, WEAPON_KIND_MBT), 2);
    EXPECT_EQ(ship.FindCargoOfKind(2, WEAPON_KIND_APC), 0x8004) << "the civilians' truck";
    EXPECT_EQ(ship.FindCargoOfKind(2, WEAPON_KIND_INFANTRY), 0);
}

TEST_F(TroopSlotTest, ACarrierTakesAWeaponByTheWeaponsMembers)
{
    const KVWCTroop& plane = AddWeaponTroop(0, 0, kTransportPlane); // 4 members itself
    EXPECT_TRUE(plane.CanCarryWeapon(0, kInfantry));
    // The light-vehicle bay holds 4 members: a troop of 10 reconnaissance cars does not fit,
    // however few members the plane has.
    EXPECT_FALSE(plane.CanCarryWeapon(0, kReconCar));
    EXPECT_FALSE(plane.CanCarryWeapon(0, kTank));
    EXPECT_FALSE(plane.CanCarryWeapon(0, 9999)) << "no such weapon";
    EXPECT_TRUE(plane.CanCarry(0, AddWeaponTroop(0, 1, kInfantry).number - 1));
    KVWCTroop& cars = AddWeaponTroop(0, 2, kReconCar);
    EXPECT_FALSE(plane.CanCarry(0, 2));
    std::memset(cars.members + 4, 0, 6); // four cars left
    EXPECT_TRUE(plane.CanCarry(0, 2));
}

TEST_F(TroopSlotTest, ATreeHoldsAtMost35Troops)
{
    // Carrier 0 holds carriers 1-7, each holding four troops: 35 held.
    AddTroop(0, 0);
    int next = 8;
    for (int k = 1; k <= 7; ++k) {
        AddTroop(0, k);
        Hold(0, 0, 0, k);
        for (int i = 0; i < 4; ++i) {
            AddTroop(0, next);
            Hold(0, k, 0, next++);
        }
    }
    const KVWCTroop& carrier = Game().GetTroop(0, 0);
    ASSERT_EQ(carrier.CountCargo(), 35);
    AddTroop(0, 100);
    EXPECT_FALSE(carrier.HasRoomFor(0, 100, 0)) << "a 36th troop";
    EXPECT_TRUE(carrier.HasRoomFor(0, 9, 0)) << "a troop already in the tree";
    // With one troop fewer there is room for one more, but not for a carrier holding one.
    Game().GetTroop(0, 7).ClearCargo(3);
    ASSERT_EQ(carrier.CountCargo(), 34);
    EXPECT_TRUE(carrier.HasRoomFor(0, 100, 0));
    AddTroop(0, 101);
    Hold(0, 100, 0, 101);
    EXPECT_FALSE(carrier.HasRoomFor(0, 100, 0));
}

TEST_F(TroopSlotTest, LoadingNeedsRoomABayReachAndStrength)
{
    // A transport ship in port at (3, 3); a tank beside it at (2, 3).
    AddBuilding(TERRAIN_PORT, 1, 3, 3);
    AddWeaponTroop(0, 0, kTransportShip, 3, 3);
    AddWeaponTroop(0, 1, kTank, 2, 3);
    KVWCTroop& ship = Game().GetTroop(0, 0);
    EXPECT_TRUE(ship.CanLoad(0, 1, 0, 3, 3, false));
    EXPECT_FALSE(ship.CanLoad(0, 1, 0, 1, 1, false)) << "a ship cannot stand on plain ground";
    EXPECT_FALSE(ship.CanLoad(0, 1, 8, 3, 3, false)) << "not a camp";
    ship.flags |= TROOP_FLAG_ACTED;
    EXPECT_FALSE(ship.CanLoad(0, 1, 0, 3, 3, false)) << "the carrier has acted";
    ship.flags = 0;
    // A helicopter needs no reach test: it flies aboard.
    AddWeaponTroop(0, 2, kHeliCarrier, 1, 1);
    AddWeaponTroop(0, 3, kAttackHeli, 2, 1);
    EXPECT_TRUE(Game().GetTroop(0, 2).CanLoad(0, 3, 0, 1, 1, false));
    // The load limit: the carrier must be at least as strong as its cargo.
    SetRule(RULE_LOAD_LIMIT, 1);
    ship.members[1] = 0; // the ship at half strength (5 of 10)
    EXPECT_FALSE(ship.CanLoad(0, 1, 0, 3, 3, false));
    std::memset(Game().GetTroop(0, 1).members + 5, 0, 5); // the tank at 5 of 10
    EXPECT_TRUE(ship.CanLoad(0, 1, 0, 3, 3, false));
}

TEST_F(TroopSlotTest, DirectLoadingAndStowing)
{
    AddBuilding(TERRAIN_PORT, 1, 3, 3);
    AddWeaponTroop(0, 0, kTransportShip, 3, 3);
    AddWeaponTroop(0, 1, kApc, 3, 3);
    AddWeaponTroop(0, 2, kInfantry, 2, 3);
    AddWeaponTroop(0, 3, kTank, 2, 3);
    Hold(0, 0, 0, 1); // the APC is aboard
    KVWCTroop& ship = Game().GetTroop(0, 0);
    EXPECT_TRUE(ship.CanLoadDirect(0, 1, 0)) << "already in its cargo slots";
    EXPECT_TRUE(ship.CanLoadDirect(0, 3, 0));
    // Infantry fits the ship's infantry bay, and the APC aboard could take it too.
    std::vector<int32_t> carriers;
    EXPECT_EQ(ship.CollectStowCarriers(carriers, 0, 2, 0), 2);
    EXPECT_EQ(carriers, (std::vector<int32_t>{0 * 65536 + 0, 1 * 65536 + 0}));
    // Fill the infantry bay and the heavy bay (which takes infantry too): only the APC can stow
    // the infantry now.
    AddWeaponTroop(0, 4, kInfantry, 3, 3);
    Hold(0, 0, 0, 4);
    Hold(0, 0, 0, 3);
    EXPECT_FALSE(ship.CanLoadDirect(0, 2, 0));
    EXPECT_TRUE(ship.CanStow(0, 2, 0));
    carriers.clear();
    EXPECT_EQ(ship.CollectStowCarriers(carriers, 0, 2, 0), 1);
    EXPECT_EQ(carriers, std::vector<int32_t>{1 * 65536});
    // Where the ship cannot stand it takes no ground troop that is not aboard already.
    ship.column = 1;
    ship.row = 1;
    AddWeaponTroop(0, 5, kInfantry, 1, 1);
    ship.ClearCargo(1); // room in the infantry bay again
    EXPECT_FALSE(ship.CanLoadDirect(0, 5, 0));
    EXPECT_TRUE(ship.CanLoadDirect(0, 3, 0)) << "the tank is aboard";
}

TEST_F(TroopSlotTest, TheOutermostCarrierDecidesWhereTheTreeStands)
{
    AddWeaponTroop(0, 0, kTransportShip, 4, 4);
    AddWeaponTroop(0, 1, kApc, 4, 4);
    AddWeaponTroop(0, 2, kInfantry, 4, 4);
    Hold(0, 0, 0, 1);
    const KVWCTroop& apc = Game().GetTroop(0, 1);
    EXPECT_EQ(&apc.GetOutermostCarrier(), &Game().GetTroop(0, 0));
    EXPECT_FALSE(apc.CanReachCarrier(0, 2, 0, 4, 4, false)) << "the ship stands on plain ground";
    AddBuilding(TERRAIN_PORT, 1, 4, 4);
    EXPECT_TRUE(apc.CanReachCarrier(0, 2, 0, 4, 4, false));
    Game().GetTerrainCell(4, 4).terrain = TERRAIN_PLAIN;
    Hold(0, 0, 0, 2); // the infantry is aboard the same ship already
    EXPECT_TRUE(apc.CanReachCarrier(0, 2, 0, 4, 4, false));
}

TEST_F(TroopSlotTest, EnteringHexesWithStowage)
{
    SetCamp(0, 1);
    AddBuilding(TERRAIN_AIRPORT, 1, 2, 2);
    AddBuilding(TERRAIN_CAPITAL, 1, 4, 4);
    KVWCTroop& fighter = AddWeaponTroop(0, 0, kFighter, 2, 2);
    const KVWCTroop& heli = AddWeaponTroop(0, 1, kAttackHeli, 4, 4);
    const KVWCTroop& vtol = AddWeaponTroop(0, 2, kVtol, 4, 4);
    EXPECT_TRUE(fighter.CanEnterHex(2, 2, 0)) << "an airfield";
    EXPECT_FALSE(fighter.CanEnterHex(1, 1, 0));
    EXPECT_TRUE(heli.CanEnterHex(4, 4, 0)) << "a landing place";
    EXPECT_FALSE(vtol.CanEnterHex(4, 4, 0)) << "the capital lets no VTOL land";
    SetRule(RULE_STOWAGE, 1);
    // With stowage, an aircraft on a building's hex must be stored in it (bit 0x08).
    EXPECT_FALSE(fighter.CanEnterHex(2, 2, 0));
    fighter.flags |= TROOP_FLAG_STORED;
    EXPECT_TRUE(fighter.CanEnterHex(2, 2, 0));
    EXPECT_TRUE(heli.CanEnterHex(4, 4, 0)) << "a helicopter on its landing place stays";
    EXPECT_FALSE(fighter.CanEnterHex(9, 9, 0));
}
