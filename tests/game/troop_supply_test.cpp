// Supply arithmetic on troops of the sample data: needs, costs under the funds rule, applying
// with the funds a camp has, serving troops and the stocks of supply and engineering material.
#include <gtest/gtest.h>

#include <cstring>

#include "game/game.h"
#include "game/supply_calc.h"
#include "tests/support/game_fixture.h"

using wgtest::GameTest;

namespace {

// Weapons of the sample data and the figures the arithmetic below uses.
constexpr int kTank = 301;        // 10 members; pack 0: ammunition 20/20, fuel 60; slot 0 costs 5
                                  // a round, slot 1 costs 1
constexpr int kEngineers = 323;   // slot 0 engineering material (kind 11, cost 0), 6 in pack 0
constexpr int kSupplyTruck = 319; // kind 36; slot 0 supply cargo (kind 6), 10 in pack 0
constexpr int kHeadquarters = 324;
constexpr int kTanker = 111;     // kind 11
constexpr int kFighter = 101;    // needs a tanker
constexpr int kSupplyShip = 412; // kind 53
constexpr int kBattleship = 401; // needs a supply ship
constexpr int kAttackHeli = 201; // needs a supply vehicle
constexpr int kInfantry = 320;   // needs nothing
constexpr int kCarrier = 407;    // kind 48, slot 1 supply cargo 12
constexpr int kCarrierFighter = 113;
constexpr int kTransportShip = 411;

// Fixture in which camp 0 holds 1000 funds and supply costs funds. A test changes the funds or
// switches the rule off only where that is its subject.
class SupplyTest : public GameTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the funds and the rule below have to be written into
        // the game it prepares.
        GameTest::SetUp();
        SetCamp(0, 1).funds = 1000;
        SetRule(RULE_SUPPLY_COSTS_FUNDS, 1);
    }
    // Lets the troop fill a fresh calc and returns it by value. The figures are a snapshot, so a
    // test that changes the troop or the funds has to call this again before it looks at needs,
    // costs or choices.
    KVWCSupplyCalc Compute(int owner, int index)
    {
        KVWCSupplyCalc calc;
        Game().GetTroop(owner, index).ComputeSupplyCost(calc);
        return calc;
    }
};

} // namespace

TEST_F(SupplyTest, AFullTroopNeedsNothing)
{
    AddWeaponTroop(0, 0, kTank);
    const KVWCSupplyCalc calc = Compute(0, 0);
    EXPECT_EQ(calc.owner, 0);
    EXPECT_EQ(calc.index, 0);
    EXPECT_EQ(calc.fuel.needed, 0);
    EXPECT_EQ(calc.ammo.needed, 0);
    EXPECT_EQ(calc.GetFuelCost() + calc.GetAmmoCost(), 0);
    // Apply tells whether anything was supplied, so a full troop gives false even with 1000 funds
    // at hand.
    EXPECT_FALSE(calc.Apply());
}

TEST_F(SupplyTest, FuelCostsMembersTimesMissingOverSize)
{
    struct Case {
        int members;
        int fuel;
        int cost; // ceil(members × (60 - fuel) / 10)
    };
    // Two cases traced: 7 members with 30 missing pay 7 × 30 / 10 = 21; 3 members with 1 missing
    // come to 0.3, which is rounded up to 1, so a tiny need still costs something.
    for (const Case& c : {Case{10, 30, 30}, Case{7, 30, 21}, Case{3, 59, 1}, Case{1, 0, 6}}) {
        KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
        // Zeroes the entries behind the first c.members, which makes those members count as lost.
        // With 10 members the length is 0 and nothing is cleared. Since this can only remove
        // members, each case relies on AddWeaponTroop to hand back a tank at full strength.
        std::memset(tank.members + c.members, 0, 10 - c.members);
        tank.fuel = static_cast<uint16_t>(c.fuel);
        const KVWCSupplyCalc calc = Compute(0, 0);
        // needed is a flag and not an amount: it is 1 whether 1 or 60 units of fuel are missing.
        // The amount shows only in the cost.
        EXPECT_EQ(calc.fuel.needed, 1) << c.members << " " << c.fuel;
        EXPECT_EQ(calc.fuel.cost, c.cost) << c.members << " " << c.fuel;
        EXPECT_EQ(calc.fuel.affordable, 1);
        EXPECT_EQ(calc.GetFuelCost(), c.cost);
    }
}

TEST_F(SupplyTest, AmmunitionCostsByGroup)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    tank.ammo[0] = 10; // 10 missing at 5 each: ceil(5 × 10 × 10 / 10) = 50
    tank.ammo[1] = 17; // 3 missing at 1 each: 3
    KVWCSupplyCalc calc = Compute(0, 0);
    EXPECT_EQ(calc.fuel.needed, 0);
    EXPECT_EQ(calc.ammo.needed, 1);
    EXPECT_EQ(calc.ammo.cost, 53);
    // A group the funds can pay for comes out of the calculation already chosen; callers clear or
    // set the choice afterwards.
    EXPECT_EQ(calc.ammo.chosen, 1);
    EXPECT_EQ(calc.engineering.needed, 0);
    EXPECT_EQ(calc.GetAmmoCost(), 53);

    KVWCTroop& engineers = AddWeaponTroop(0, 1, kEngineers);
    engineers.ammo[0] = 2; // engineering material, free
    calc = Compute(0, 1);
    // What a slot holds decides its group: engineering material and supply cargo are counted
    // apart, so neither raises the need for ammunition.
    EXPECT_EQ(calc.engineering.needed, 1);
    EXPECT_EQ(calc.engineering.cost, 0);
    EXPECT_EQ(calc.ammo.needed, 0);
    KVWCTroop& truck = AddWeaponTroop(0, 2, kSupplyTruck);
    truck.ammo[0] = 0;
    calc = Compute(0, 2);
    EXPECT_EQ(calc.supplyCargo.needed, 1);
    EXPECT_EQ(calc.ammo.needed, 0);
}

TEST_F(SupplyTest, WithoutEnoughFundsNothingIsAffordable)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    tank.fuel = 30;    // fuel 30
    tank.ammo[0] = 10; // ammunition 50
    // Fuel costs 10 × 30 / 10 = 30 and ammunition 5 × 10 × 10 / 10 = 50. With 45 the first is
    // within reach and the second is not, whether it is measured against the whole 45 or the 15
    // left after the fuel.
    Game().GetCamp(0).funds = 45;
    KVWCSupplyCalc calc = Compute(0, 0);
    EXPECT_EQ(calc.fuel.affordable, 1) << "45 pays the fuel";
    EXPECT_EQ(calc.ammo.affordable, 0) << "but not the ammunition";
    EXPECT_EQ(calc.ammo.chosen, 0);
    // GetAmmoCost answers for the chosen purchase, so a group that is not chosen adds 0 to the
    // bill although rounds are missing.
    EXPECT_EQ(calc.GetAmmoCost(), 0);
    // One below the price of the fuel, the largest sum that must still be refused.
    Game().GetCamp(0).funds = 29;
    calc = Compute(0, 0);
    EXPECT_EQ(calc.fuel.affordable, 0);
    EXPECT_EQ(calc.GetFuelCost(), 0);
}

TEST_F(SupplyTest, WithoutTheFundsRuleSupplyIsFreeAndFull)
{
    SetRule(RULE_SUPPLY_COSTS_FUNDS, 0);
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    tank.fuel = 5;
    tank.ammo[0] = 0;
    // Empty funds show that nothing is charged: were any cost left, the supply below would be
    // refused or cut short.
    Game().GetCamp(0).funds = 0;
    const KVWCSupplyCalc calc = Compute(0, 0);
    EXPECT_EQ(calc.fuel.cost, 0);
    EXPECT_EQ(calc.ammo.cost, 0);
    EXPECT_EQ(calc.fuel.affordable, 1);
    EXPECT_TRUE(calc.Apply());
    // Apply works on the game's own troop, found by the owner and index kept in the calc, so the
    // reference taken before sees the new fuel.
    EXPECT_EQ(tank.fuel, 60);
    EXPECT_EQ(tank.ammo[0], 20);
    EXPECT_EQ(Game().GetCamp(0).funds, 0u);
}

TEST_F(SupplyTest, ApplyingBuysWhatTheFundsPayFor)
{
    struct Case {
        const char* what;
        int members;
        int fuel;
        uint32_t funds;
        int fuelAfter;
        uint32_t fundsAfter;
    };
    const Case cases[] = {
        // added = min(missing, funds × size / members), paid ceil(added × members / size)
        {"enough funds", 10, 30, 100, 60, 70},
        {"funds for half the missing fuel", 10, 30, 15, 45, 0},
        {"a remainder below one unit", 7, 30, 10, 44, 0}, // 14 added, ceil(9.8) = 10 paid
        {"no funds", 10, 30, 0, 30, 0},
    };
    // The second case traced: 15 × 10 / 10 = 15 units are added for ceil(15 × 10 / 10) = 15 funds,
    // giving fuel 45. In the third, 10 × 10 / 7 is cut down to 14 units, so rounding the price up
    // again cannot exceed the 10 funds there are.
    for (const Case& c : cases) {
        KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
        std::memset(tank.members + c.members, 0, 10 - c.members);
        tank.fuel = static_cast<uint16_t>(c.fuel);
        Game().GetCamp(0).funds = c.funds;
        // The cases share one camp, so its running total has to start from 0 for the last check of
        // the loop to see this purchase alone.
        Game().GetCamp(0).totalSpent = 0;
        KVWCSupplyCalc calc = Compute(0, 0);
        // Where the funds do not cover the whole need, the calculation leaves the group unchosen.
        // Setting the choice by hand turns the refusal into a partial purchase.
        calc.fuel.chosen = 1; // as a service that supplies what the funds buy
        calc.Apply();
        EXPECT_EQ(tank.fuel, c.fuelAfter) << c.what;
        EXPECT_EQ(Game().GetCamp(0).funds, c.fundsAfter) << c.what;
        EXPECT_EQ(Game().GetCamp(0).totalSpent, c.funds - c.fundsAfter) << c.what;
    }
}

TEST_F(SupplyTest, AmmunitionIsBoughtSlotBySlot)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    tank.ammo[0] = 10; // 10 missing at 5 a round for 10 members
    tank.ammo[1] = 17; // 3 missing at 1
    // Both slots together cost 50 + 3 = 53, so 48 is short and the choice has to be set by hand
    // below.
    Game().GetCamp(0).funds = 48;
    KVWCSupplyCalc calc = Compute(0, 0);
    calc.ammo.chosen = 1;
    EXPECT_TRUE(calc.Apply());
    // Slot 0: min(10, 48 × 10 / 50) = 9 rounds for 45; slot 1: min(3, 3 × 10 / 10) = 3 for 3.
    EXPECT_EQ(tank.ammo[0], 19);
    // After slot 0 has taken 45, the 3 left are too few for another round at 5 but exactly fill
    // slot 1. A slot that stays short does not end the purchase.
    EXPECT_EQ(tank.ammo[1], 20);
    EXPECT_EQ(Game().GetCamp(0).funds, 0u);
    // A person who clears the choice gets nothing.
    tank.ammo[0] = 0;
    // Filling slot 0 now costs 5 × 20 × 10 / 10 = 100, well within 1000, so only the cleared
    // choice can hold the supply back.
    Game().GetCamp(0).funds = 1000;
    calc = Compute(0, 0);
    calc.ammo.chosen = 0;
    EXPECT_FALSE(calc.Apply());
    EXPECT_EQ(tank.ammo[0], 0);
}

TEST_F(SupplyTest, MaterialWithoutAUnitPriceIsFree)
{
    KVWCTroop& engineers = AddWeaponTroop(0, 0, kEngineers);
    engineers.ammo[0] = 1;
    // A cost of 0 is within funds of 0, so five missing units are delivered to a camp that has
    // nothing.
    Game().GetCamp(0).funds = 0;
    const KVWCSupplyCalc calc = Compute(0, 0);
    EXPECT_EQ(calc.engineering.affordable, 1);
    EXPECT_TRUE(calc.Apply());
    EXPECT_EQ(engineers.ammo[0], 6);
}

TEST_F(SupplyTest, HeadquartersAndEmptyTroopsNeedNoSupply)
{
    KVWCTroop& hq = AddWeaponTroop(0, 0, kHeadquarters);
    hq.fuel = 0;
    const KVWCSupplyCalc calc = Compute(0, 0);
    EXPECT_EQ(calc.fuel.needed, 0) << "headquarters are never supplied";
    // A troop whose members are all lost divides nothing: its fuel comes free.
    KVWCTroop& empty = AddWeaponTroop(0, 1, kTank);
    // With no member left the cost is 0 × 50 / 10 = 0. The units the funds buy are found by
    // dividing by the members, so this case has to be handled without that division.
    std::memset(empty.members, 0, 10);
    empty.fuel = 10;
    KVWCSupplyCalc none = Compute(0, 1);
    EXPECT_EQ(none.fuel.cost, 0);
    EXPECT_TRUE(none.Apply());
    EXPECT_EQ(empty.fuel, 60);
    EXPECT_EQ(Game().GetCamp(0).funds, 1000u);
}

TEST_F(SupplyTest, CiviliansNeverPay)
{
    // Owner 8 stands for the civilians. The funds rule is still on from the set-up, and the same
    // 60 units would cost camp 0 a full 60.
    KVWCTroop& tank = AddWeaponTroop(8, 0, kTank);
    tank.fuel = 0;
    const KVWCSupplyCalc calc = Compute(8, 0);
    EXPECT_EQ(calc.owner, 8);
    EXPECT_EQ(calc.fuel.cost, 0);
    EXPECT_TRUE(calc.Apply());
    EXPECT_EQ(tank.fuel, 60);
}

TEST_F(SupplyTest, ServersByKind)
{
    AddWeaponTroop(0, 0, kSupplyTruck, 2, 2);
    AddWeaponTroop(0, 1, kTank, 3, 2);
    AddWeaponTroop(0, 2, kInfantry, 3, 2);
    AddWeaponTroop(0, 3, kTanker);
    AddWeaponTroop(0, 4, kFighter);
    AddWeaponTroop(0, 5, kSupplyShip);
    AddWeaponTroop(0, 6, kBattleship);
    AddWeaponTroop(0, 7, kAttackHeli);
    // A reference into the game and not a copy: when the cargo is emptied further down, the last
    // check sees it through this name.
    const KVWCTroop& truck = Game().GetTroop(0, 0);
    struct Case {
        int server;
        int served;
        bool serves;
    };
    // The numbers are the troop indexes given above: 0 truck, 1 tank, 2 infantry, 3 tanker, 4
    // fighter, 5 supply ship, 6 battleship. The infantry is refused because it needs no server,
    // the others because the server is of the wrong kind.
    const Case cases[] = {
        {0, 1, true},  {0, 2, false}, {0, 4, false}, {3, 4, true},
        {3, 1, false}, {5, 6, true},  {5, 1, false}, {1, 1, false}, // a tank serves nobody
    };
    for (const Case& c : cases) {
        // The hex -1, -1 names no place, so the answer rests on the two troops and not on the
        // ground.
        EXPECT_EQ(Game().GetTroop(0, c.server).CanServe(0, c.served, -1, -1), c.serves)
            << c.server << " serving " << c.served;
    }
    // A supply truck serves a helicopter only where helicopters land.
    EXPECT_FALSE(truck.CanServe(0, 7, 1, 1)) << "plain ground";
    // The 1 is the stored owner, camp 0 plus one. The truck itself stays on (2, 2): CanServe
    // judges the hex it is given.
    AddBuilding(TERRAIN_CAPITAL, 1, 4, 4);
    EXPECT_TRUE(truck.CanServe(0, 7, 4, 4));
    Game().GetTroop(0, 0).ammo[0] = 0;
    EXPECT_FALSE(truck.CanServe(0, 1, -1, -1)) << "no supply cargo left";
}

TEST_F(SupplyTest, AServingTroopIsFoundNextToTheTroop)
{
    SetRule(RULE_STACK, 1);
    AddWeaponTroop(0, 0, kTank, 3, 3);
    AddWeaponTroop(0, 1, kSupplyTruck, 5, 3); // two hexes away
    // The search looks for servers in the stack slots, so a troop has to be entered there as well
    // as have its column and row set.
    Stack(0, 0);
    Stack(0, 1);
    const KVWCTroop& tank = Game().GetTroop(0, 0);
    EXPECT_EQ(tank.FindServingTroop(0, 0, 3, 3), -1);
    // Moving the truck by hand takes three steps: empty its old slot, change its column, enter it
    // again. Without the first it would be listed on two hexes.
    Game().SetStackSlot(5, 3, LAYER_GROUND, 0, 0);
    Game().GetTroop(0, 1).column = 4;
    Stack(0, 1);
    EXPECT_EQ(tank.FindServingTroop(0, 0, 3, 3), 1);
    // With stacking, a truck on the hex the troop stands on serves it too.
    Game().SetStackSlot(4, 3, LAYER_GROUND, 0, 0);
    Game().GetTroop(0, 1).column = 3;
    // Written directly into the ground slot of (3, 3), where the truck takes the place of the
    // tank's own entry. The tank is still asked from that hex.
    Game().SetStackSlot(3, 3, LAYER_GROUND, EncodeStoredOwner(0), 1);
    EXPECT_EQ(tank.FindServingTroop(0, 0, 3, 3), 1);
    // Nothing on the map changes here. With the rule off, a server on the troop's own hex is no
    // longer considered.
    SetRule(RULE_STACK, 0);
    EXPECT_EQ(tank.FindServingTroop(0, 0, 3, 3), -1);
}

TEST_F(SupplyTest, StocksAreUsedSlotBySlot)
{
    KVWCTroop& engineers = AddWeaponTroop(0, 0, kEngineers);
    EXPECT_EQ(engineers.GetEngineeringStock(), 6);
    EXPECT_EQ(engineers.GetSupplyCargo(), 0);
    engineers.UseEngineeringStock(4);
    EXPECT_EQ(engineers.ammo[0], 2);
    EXPECT_EQ(engineers.ammo[1], 20) << "the rifles are left alone";
    // Asks for 5 when 2 are left: the stock stops at 0 and does not go negative or take the rest
    // from another slot.
    engineers.UseEngineeringStock(5);
    EXPECT_EQ(engineers.ammo[0], 0);
    KVWCTroop& carrier = AddWeaponTroop(0, 1, kCarrier);
    EXPECT_EQ(carrier.GetSupplyCargo(), 12);
    // The carrier keeps its cargo in slot 1 and the truck in slot 0, so the slot is found by what
    // it holds and not by its number.
    carrier.UseSupplyCargo(5);
    EXPECT_EQ(carrier.GetSupplyCargo(), 7);
    EXPECT_EQ(carrier.ammo[0], 30);
}

TEST_F(SupplyTest, AircraftAboardACarrierAreServedFromItsStock)
{
    AddWeaponTroop(0, 0, kCarrier);
    KVWCTroop& fighter = AddWeaponTroop(0, 1, kCarrierFighter);
    fighter.flags |= TROOP_FLAG_CARRIED;
    // The carrier is stored with one added to both numbers: 1 and 1 mean camp 0, troop 0, and the
    // tank's 3 below means troop 2, the transport ship.
    fighter.carrierCamp = 1;
    fighter.carrierIndex = 1;
    EXPECT_TRUE(fighter.CarrierHasSupplyCargo());
    EXPECT_TRUE(fighter.CanBeServedAboard());
    AddWeaponTroop(0, 2, kTransportShip);
    KVWCTroop& tank = AddWeaponTroop(0, 3, kTank);
    tank.flags |= TROOP_FLAG_CARRIED;
    tank.carrierCamp = 1;
    tank.carrierIndex = 3;
    EXPECT_FALSE(tank.CanBeServedAboard()) << "not a carrier, not an aircraft";
    // Empties the carrier's cargo slot. The fighter keeps no stock figure of its own, so both
    // answers change at once.
    Game().GetTroop(0, 0).ammo[1] = 0;
    EXPECT_FALSE(fighter.CarrierHasSupplyCargo());
    EXPECT_FALSE(fighter.CanBeServedAboard());
    fighter.flags = 0;
    EXPECT_FALSE(fighter.CarrierHasSupplyCargo()) << "not carried";
}

TEST_F(SupplyTest, NeedsOfFuelAndAmmunition)
{
    KVWCTroop& tank = AddWeaponTroop(0, 0, kTank);
    EXPECT_FALSE(tank.NeedsFuel());
    EXPECT_FALSE(tank.NeedsAmmo());
    EXPECT_FALSE(tank.NeedsWeaponAmmo());
    // One round short of 20 is enough to count as a need, just as one unit short of 60 is for the
    // fuel below.
    tank.ammo[1] = 19;
    EXPECT_TRUE(tank.NeedsAmmo());
    EXPECT_TRUE(tank.NeedsWeaponAmmo());
    tank.fuel = 59;
    EXPECT_TRUE(tank.NeedsFuel());
    // The tank's reference is used again after this call, so the test relies on adding a troop not
    // moving those already there.
    KVWCTroop& truck = AddWeaponTroop(0, 1, kSupplyTruck);
    truck.ammo[0] = 0;
    EXPECT_TRUE(truck.NeedsAmmo());
    EXPECT_FALSE(truck.NeedsWeaponAmmo()) << "supply cargo is not weapon ammunition";
    EXPECT_TRUE(truck.HasEmptyCargoSlot());
    // The tank is short of a round too, but in a weapon slot, which is not cargo.
    EXPECT_FALSE(tank.HasEmptyCargoSlot());
    EXPECT_EQ(tank.GetMaxAmmo(0), 20);
    EXPECT_EQ(tank.GetAmmoUnitCost(0), 5);
    EXPECT_EQ(tank.GetAmmoUnitCost(3), 0) << "no such slot";
}
