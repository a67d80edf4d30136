/// @file
/// What a troop needs of fuel, ammunition, engineering material and supply cargo, what that
/// costs its camp, and who can serve it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "game/game.h"
#include "game/history.h"
#include "game/supply_calc.h"

namespace {

/// Ceiling of @p a / @p b for a positive divisor.
int64_t CeilDiv(int64_t a, int64_t b)
{
    // Adding b - 1 first makes the truncating division round up: 7 by 4 gives 10 / 4 = 2, and 8 by
    // 4 gives 11 / 4 = 2.
    return (a + b - 1) / b;
}

} // namespace

// ---- Supply -------------------------------------------------------------------------------

int KVWCTroop::GetMaxFuel() const
{
    const KVWCWeapon* weapon = GetWeapon();
    // A pack number outside the table gives 0, which makes NeedsFuel false instead of reading past
    // the packs.
    return weapon != nullptr && pack < kWeaponPackCount ? weapon->packs[pack].fuel : 0;
}

bool KVWCTroop::NeedsFuel() const
{
    return fuel < GetMaxFuel();
}

// Takes the larger load of the weapon and its base weapon for the same pack and slot: 4 and 6 give
// 6. Supply therefore fills up to the larger figure. An invalid pack or slot gives 0.
int KVWCTroop::GetMaxAmmo(int slot) const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || pack >= kWeaponPackCount || slot < 0 || slot >= kWeaponSlotCount) {
        return 0;
    }
    int most = weapon->packs[pack].ammo[slot];
    const KVWCWeapon* base = weapon->GetBaseWeapon();
    if (base != nullptr) {
        most = std::max<int>(most, base->packs[pack].ammo[slot]);
    }
    return most;
}

// Price of one round, the dearer of the weapon's and its base weapon's. The weapon itself must
// have the slot; one that only the base has costs 0, and Apply then fills it without payment.
int KVWCTroop::GetAmmoUnitCost(int slot) const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || !weapon->HasSlot(slot)) {
        return 0;
    }
    int cost = weapon->GetSlotArmamentWord42(slot);
    const KVWCWeapon* base = weapon->GetBaseWeapon();
    if (base != nullptr && base->HasSlot(slot)) {
        cost = std::max(cost, base->GetSlotArmamentWord42(slot));
    }
    return cost;
}

// A slot counts even if only the base weapon has it, so the supply loops must use this test rather
// than HasSlot to match GetMaxAmmo.
bool KVWCTroop::HasSlotOrBaseSlot(int slot) const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    const KVWCWeapon* base = weapon->GetBaseWeapon();
    return weapon->HasSlot(slot) || (base != nullptr && base->HasSlot(slot));
}

bool KVWCTroop::NeedsAmmo() const
{
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (HasSlotOrBaseSlot(s) && ammo[s] < GetMaxAmmo(s)) {
            return true;
        }
    }
    return false;
}

// Narrower than NeedsAmmo: supply and engineering stock is left out, and the load is measured
// against the weapon's own pack without its base weapon.
bool KVWCTroop::NeedsWeaponAmmo() const
{
    const KVWCWeapon* weapon = GetWeapon();
    for (int s = 0; weapon != nullptr && pack < kWeaponPackCount && s < kWeaponSlotCount; ++s) {
        const int kind = weapon->GetSlotArmamentKind(s);
        if (weapon->HasSlot(s) && kind != ARMAMENT_KIND_SUPPLY &&
            kind != ARMAMENT_KIND_ENGINEERING && ammo[s] < weapon->packs[pack].ammo[s]) {
            return true;
        }
    }
    return false;
}

// True only when a stock slot is completely used up; one unit left is enough for false. The
// GetMaxAmmo test leaves out slots whose pack carries nothing, which would otherwise look empty
// for good.
bool KVWCTroop::HasEmptyCargoSlot() const
{
    const KVWCWeapon* weapon = GetWeapon();
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        const int kind = weapon->GetSlotArmamentKindOrBase(s);
        if (GetMaxAmmo(s) > 0 && ammo[s] == 0 &&
            (kind == ARMAMENT_KIND_ENGINEERING || kind == ARMAMENT_KIND_SUPPLY)) {
            return true;
        }
    }
    return false;
}

namespace {

/// The funds a supply may use: those of a camp; the civilians pay nothing and have none.
int64_t FundsOf(int owner)
{
    const int camp = OwnerCamp(owner);
    return IsCamp(camp) ? g_game->GetCamp(camp).funds : 0;
}

} // namespace

// Fills calc from nothing: what is missing, what it would cost and what the funds allow. It
// changes neither troop nor funds, so Supply can call it again after each source. Headquarters and
// troops without a weapon leave with all needs at zero.
void KVWCTroop::ComputeSupplyCost(KVWCSupplyCalc& calc) const
{
    const KVWCGame* game = g_game;
    std::memset(&calc, 0, sizeof calc);
    int owner = 0;
    int self = 0;
    if (game->LocateTroop(this, owner, self)) {
        calc.owner = owner;
        calc.index = self;
    }
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || weapon->kind == WEAPON_KIND_HEADQUARTERS) {
        return;
    }
    // Costs stay 0 when the rule is off or the owner is not one of the camps, and then every need
    // counts as affordable.
    const bool paid =
        game->GetRuleOption(RULE_SUPPLY_COSTS_FUNDS) != 0 && OwnerCamp(calc.owner) < kCampCount;
    const int64_t members = CountMembers();
    // A weapon without a member count in its data divides as one member.
    const int64_t size = weapon->members > 0 ? weapon->members : 1;
    const int64_t funds = FundsOf(calc.owner);

    calc.fuel.needed = NeedsFuel() ? 1 : 0;
    if (calc.fuel.needed && paid) {
        // Pack figures apply to a full weapon of size members, so the cost is scaled by the
        // members present. With 5 of 10 members and 15 fuel missing, 75 / 10 is rounded up to 8.
        calc.fuel.cost = static_cast<int32_t>(CeilDiv(members * (GetMaxFuel() - fuel), size));
    }
    // Fuel is weighed against the funds by itself and the three ammunition groups as one sum. Both
    // can be affordable singly though not together; Apply limits the amounts by the funds it finds
    // at each step.
    calc.fuel.affordable = calc.fuel.chosen = calc.fuel.needed;
    if (paid && funds < calc.fuel.cost) {
        calc.fuel.affordable = calc.fuel.chosen = 0;
    }

    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (!HasSlotOrBaseSlot(s)) {
            continue;
        }
        const int missing = GetMaxAmmo(s) - ammo[s];
        if (missing <= 0) {
            continue;
        }
        const int kind = weapon->GetSlotArmamentKindOrBase(s);
        // Each slot belongs to exactly one group by its kind, and whatever is neither engineering
        // nor supply is ammunition. Apply sorts the slots in the same way, so both places must
        // change together.
        KVWCSupplyGroup& group = kind == ARMAMENT_KIND_ENGINEERING ? calc.engineering
                                 : kind == ARMAMENT_KIND_SUPPLY    ? calc.supplyCargo
                                                                   : calc.ammo;
        group.needed = 1;
        if (paid) {
            // Each slot is rounded up before it is added: two slots at 2.5 cost 3 + 3 = 6, not 5.
            group.cost += static_cast<int32_t>(
                CeilDiv(static_cast<int64_t>(GetAmmoUnitCost(s)) * members * missing, size));
        }
    }
    KVWCSupplyGroup* groups[3] = {&calc.ammo, &calc.engineering, &calc.supplyCargo};
    if (!calc.ammo.needed && !calc.engineering.needed && !calc.supplyCargo.needed) {
        return;
    }
    // Summed in 64 bits because three 32-bit costs together could overflow.
    const int64_t total = int64_t(calc.ammo.cost) + calc.engineering.cost + calc.supplyCargo.cost;
    for (KVWCSupplyGroup* group : groups) {
        // All or nothing: if the funds do not cover the sum, none of the three groups is
        // affordable, even one that would be cheap enough alone.
        const bool afford = !(paid && funds < total);
        group->affordable = group->chosen = afford ? group->needed : 0;
    }
}

// Sums the groups that can be afforded, whether or not they are chosen. Fuel is not part of it.
int32_t KVWCSupplyCalc::GetAmmoCost() const
{
    int32_t sum = 0;
    for (const KVWCSupplyGroup* group : {&ammo, &engineering, &supplyCargo}) {
        sum += group->affordable == 1 ? group->cost : 0;
    }
    return sum;
}

// Carries out the chosen groups of a calc. Amounts and costs are worked out again from the troop
// as it is now; from calc only owner, index and the chosen marks are used. Returns true if
// something was added.
bool KVWCSupplyCalc::Apply() const
{
    KVWCGame* game = g_game;
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return false;
    }
    KVWCTroop& troop = game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return false;
    }
    const int camp = OwnerCamp(owner);
    const bool paid = game->GetRuleOption(RULE_SUPPLY_COSTS_FUNDS) != 0 && camp < kCampCount;
    const int64_t members = troop.CountMembers();
    const int64_t size = weapon->members > 0 ? weapon->members : 1;
    bool added = false;

    if (fuel.chosen) {
        const int maximum = troop.GetMaxFuel();
        int64_t amount = maximum - troop.fuel;
        // Troops without members must not reach the division by members below.
        if (paid && members > 0) {
            // Buys only what the funds cover. With funds 7, size 10 and 4 members, 70 / 4 gives 17
            // units, and their cost of 6.8 is rounded up to 7. Rounding the amount down and the
            // cost up by the same ratio keeps the payment within the funds.
            amount = std::min<int64_t>(amount, FundsOf(owner) * size / members);
            game->SpendMoney(camp, CeilDiv(amount * members, size));
        }
        if (amount > 0) {
            troop.fuel = static_cast<uint16_t>(troop.fuel + amount);
            added = true;
        }
    }
    if (ammo.chosen || engineering.chosen || supplyCargo.chosen) {
        for (int s = 0; s < kWeaponSlotCount; ++s) {
            if (!troop.HasSlotOrBaseSlot(s)) {
                continue;
            }
            const int kind = weapon->GetSlotArmamentKindOrBase(s);
            const KVWCSupplyGroup& group = kind == ARMAMENT_KIND_ENGINEERING ? engineering
                                           : kind == ARMAMENT_KIND_SUPPLY    ? supplyCargo
                                                                             : ammo;
            const int64_t missing = troop.GetMaxAmmo(s) - troop.ammo[s];
            if (!group.chosen || missing <= 0) {
                continue;
            }
            int64_t amount = missing;
            const int64_t unitCost = troop.GetAmmoUnitCost(s);
            // Rounds with no unit cost are neither limited nor paid for, and the test also keeps a
            // zero out of the divisor.
            if (paid && unitCost >= 1 && members > 0) {
                // FundsOf is read anew for each slot, after fuel and the earlier slots have been
                // paid. When money is short, the lower slots are therefore served first.
                amount = std::min(missing, FundsOf(owner) * size / (unitCost * members));
                game->SpendMoney(camp, CeilDiv(unitCost * members * amount, size));
            }
            if (amount > 0) {
                troop.ammo[s] = static_cast<uint8_t>(troop.ammo[s] + amount);
                added = true;
            }
        }
    }
    // A supply that added nothing leaves no entry in the history.
    if (added) {
        game->GetHistory().AddSupply(owner, index, true);
    }
    return added;
}

namespace {

bool NeedsAny(const KVWCSupplyCalc& calc)
{
    return calc.fuel.needed || calc.ammo.needed || calc.engineering.needed ||
           calc.supplyCargo.needed;
}

bool AffordsAny(const KVWCSupplyCalc& calc)
{
    return calc.fuel.affordable || calc.ammo.affordable || calc.engineering.affordable ||
           calc.supplyCargo.affordable;
}

} // namespace

// Tries up to three sources in turn: the carrier, the building on the hex, then a serving troop.
// The cost is computed again after the first two, so the next source sees only what is still
// missing. If nothing needed can be afforded, the camp is warned and no source is tried.
void KVWCTroop::Supply(int owner, int index)
{
    KVWCGame* game = g_game;
    KVWCSupplyCalc calc{};
    ComputeSupplyCost(calc);
    if (!NeedsAny(calc)) {
        return;
    }
    if (!AffordsAny(calc)) {
        game->WarnSupplyShortage(OwnerCamp(owner));
        return;
    }
    const KVWCBuilding* building = game->GetCellBuilding(column, row);
    // The cell stores the building one-based, so no building gives -1. The index is used only when
    // building is not null.
    const int buildingIndex = game->GetOccupancyCell(column, row).building - 1;
    const bool stowage = game->GetRuleOption(RULE_STOWAGE) != 0;
    // With the stowage rule a troop must be stored to draw on the building; without it, standing
    // on the hex is enough.
    bool atBuilding = HasFlag(TROOP_FLAG_STORED) || !stowage;
    if (HasFlag(TROOP_FLAG_CARRIED)) {
        if (CarrierHasSupplyCargo()) {
            game->SupplyFromCarrier(calc);
            ComputeSupplyCost(calc);
        }
        // A carried troop goes by its outermost carrier, because that is the one stored in the
        // building.
        atBuilding = GetOutermostCarrier().HasFlag(TROOP_FLAG_STORED) || !stowage;
    }
    if (NeedsAny(calc) && atBuilding && building != nullptr) {
        game->SupplyAtBuilding(buildingIndex, calc);
        ComputeSupplyCost(calc);
    }
    // Only a troop standing on the map can be served by another troop.
    if (NeedsAny(calc) && (flags & TROOP_FLAGS_NOT_ON_MAP) == 0) {
        const int server = FindServingTroop(OwnerCamp(owner), index, column, row);
        if (server >= 0) {
            game->SupplyByTroop(calc, server);
        }
    }
}

// Shorter path than Supply: only a serving troop is asked, never a carrier or building, and only a
// lack of fuel or ammunition starts it. Engineering material or supply cargo alone does not.
void KVWCTroop::SupplyFromServer(int owner, int index)
{
    KVWCGame* game = g_game;
    KVWCSupplyCalc calc{};
    ComputeSupplyCost(calc);
    if (!calc.fuel.needed && !calc.ammo.needed) {
        return;
    }
    if (!calc.fuel.affordable && !calc.ammo.affordable) {
        game->WarnSupplyShortage(OwnerCamp(owner));
        return;
    }
    const int server = FindServingTroop(OwnerCamp(owner), index, column, row);
    if (server >= 0) {
        game->SupplyByTroop(calc, server);
    }
}

// Asked of the server about the troop to be served. The server's kind selects one need bit, the
// served weapon must have that bit, and at least one unit of supply cargo must be left.
bool KVWCTroop::CanServe(int owner, int index, int column, int row) const
{
    const KVWCGame* game = g_game;
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || !IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return false;
    }
    int bit = 0;
    switch (weapon->kind) {
    case WEAPON_KIND_SUPPLY_TRUCK:
        bit = WEAPON_NEED_SUPPLY_VEHICLE;
        break;
    case WEAPON_KIND_TANKER:
        bit = WEAPON_NEED_TANKER;
        break;
    case WEAPON_KIND_SUPPLY_SHIP:
        bit = WEAPON_NEED_SUPPLY_SHIP;
        break;
    default:
        return false;
    }
    const KVWCWeapon* served = game->GetTroop(owner, index).GetWeapon();
    if (served == nullptr || (served->needs & bit) == 0 || GetSupplyCargo() < 1) {
        return false;
    }
    // Only a supply truck depends on where the aircraft stands; tankers and supply ships skip
    // this. A negative column leaves the landing test out.
    if (weapon->kind == WEAPON_KIND_SUPPLY_TRUCK && column >= 0) {
        const int unitClass = served->GetUnitClass();
        if (unitClass == UNIT_CLASS_VTOL && !game->CanSeaLand(column, row, -1)) {
            return false;
        }
        if (unitClass == UNIT_CLASS_HELICOPTER && !game->CanAirLand(column, row, -1)) {
            return false;
        }
    }
    return true;
}

// Looks among the neighbours of this troop first and, with the stacking rule, in the stack on the
// given hex. The first match wins, without comparing how much cargo the servers hold. Returns its
// index within camp, or -1.
int KVWCTroop::FindServingTroop(int camp, int index, int column, int row) const
{
    const KVWCGame* game = g_game;
    if (camp < 0 || camp > OWNER_CIVILIAN) {
        return -1;
    }
    int found = -1;
    auto consider = [&](const KVWCStackSlot& slot) {
        // A troop cannot serve itself, so its own index is passed over.
        if (slot.owner == camp && slot.index != index &&
            game->GetTroop(camp, slot.index).CanServe(camp, index, column, row)) {
            found = slot.index;
        }
        // True means keep looking; both the neighbour walk and the stack loop rely on this.
        return found < 0;
    };
    game->ForEachNeighbourTroop(
        this->column, this->row,
        [&](const KVWCStackSlot& slot, KVWCHexPos) { return consider(slot); });
    if (found < 0 && game->GetRuleOption(RULE_STACK) != 0) {
        std::vector<KVWCStackSlot> stack;
        game->CollectStack(column, row, stack);
        for (const KVWCStackSlot& slot : stack) {
            if (!consider(slot)) {
                break;
            }
        }
    }
    return found;
}

// The immediate carrier, one step up, where GetOutermostCarrier climbs to the top. Null if the
// troop is not carried or the one-based link is unset or out of range.
const KVWCTroop* KVWCTroop::GetCarrier() const
{
    const int camp = carrierCamp - 1;
    const int index = carrierIndex - 1;
    if (!HasFlag(TROOP_FLAG_CARRIED) || camp < 0 || camp > OWNER_CIVILIAN || index < 0 ||
        index >= kTroopArraySize) {
        return nullptr;
    }
    return &g_game->GetTroop(camp, index);
}

bool KVWCTroop::CarrierHasSupplyCargo() const
{
    const KVWCTroop* carrier = GetCarrier();
    return carrier != nullptr && carrier->GetSupplyCargo() > 0;
}

// Needs a carrier of one of two kinds with supply cargo left, and a weapon whose domain lies below
// LAYER_GROUND. Only the immediate carrier counts, not one further out.
bool KVWCTroop::CanBeServedAboard() const
{
    const KVWCWeapon* weapon = GetWeapon();
    const KVWCTroop* carrier = GetCarrier();
    if (weapon == nullptr || carrier == nullptr || weapon->kind == WEAPON_KIND_HEADQUARTERS) {
        return false;
    }
    const KVWCWeapon* carrierWeapon = carrier->GetWeapon();
    return carrierWeapon != nullptr &&
           (carrierWeapon->kind == WEAPON_KIND_CARRIER ||
            carrierWeapon->kind == WEAPON_KIND_HELI_CARRIER) &&
           carrier->GetSupplyCargo() >= 1 && weapon->GetDomain() < LAYER_GROUND;
}

// Adds up the stock of all slots of one kind. Only the weapon's own slots are read, not those of
// its base weapon.
int KVWCTroop::GetStockOfKind(int kind) const
{
    const KVWCWeapon* weapon = GetWeapon();
    int total = 0;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (weapon->HasSlot(s) && weapon->GetSlotArmamentKind(s) == kind) {
            total += ammo[s];
        }
    }
    return total;
}

// Drains the slots from the lowest up: using 5 from stocks of 3 and 4 leaves 0 and 2. If the stock
// is too small, the rest of n is dropped without a sign, so a caller that needs the full amount
// must check GetStockOfKind first.
void KVWCTroop::UseStockOfKind(int kind, int n)
{
    const KVWCWeapon* weapon = GetWeapon();
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount && n > 0; ++s) {
        if (!weapon->HasSlot(s) || weapon->GetSlotArmamentKind(s) != kind) {
            continue;
        }
        const int taken = std::min<int>(n, ammo[s]);
        ammo[s] = static_cast<uint8_t>(ammo[s] - taken);
        n -= taken;
    }
}

// First loaded slot of the ECM kind, or -1. It goes through GetWeapon, so the fatigue rule does
// not apply here.
int KVWCTroop::FindEcmSlot() const
{
    const KVWCWeapon* weapon = GetWeapon();
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (weapon->HasSlot(s) && ammo[s] > 0 &&
            weapon->GetSlotArmamentKind(s) == ARMAMENT_KIND_ECM) {
            return s;
        }
    }
    return -1;
}
