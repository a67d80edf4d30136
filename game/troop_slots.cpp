/// @file
/// What a troop can fire and how far, and what it can carry: slot queries with the fatigue rule,
/// bays, the 35-troop tree limit, the reach test and stowing.
#include <algorithm>
#include <vector>

#include "data/troop_queries.h"
#include "game/game.h"

// ---- Slots ---------------------------------------------------------------------------------

bool KVWCTroop::IsNotExhausted() const
{
    // The troop counts as exhausted only with the fatigue rule on: fatigue 49 passes, 50 does not.
    // With the rule off, fatigue has no effect here.
    return !(g_game->GetRuleOption(RULE_FATIGUE) != 0 && fatigue >= 50);
}

// Gate for the firing queries below. An exhausted troop gets null just like one without a weapon,
// so callers must test for null before they look at slots. The cargo methods use GetWeapon
// instead, so fatigue does not stop loading.
const KVWCWeapon* KVWCTroop::GetUsableWeapon() const
{
    return IsNotExhausted() ? GetWeapon() : nullptr;
}

bool KVWCTroop::IsSlotLoaded(const KVWCWeapon& weapon, int slot) const
{
    // HasSlot comes first so that ammo is read only for a slot the weapon has.
    return weapon.HasSlot(slot) && ammo[slot] > 0;
}

bool KVWCTroop::CanAttackClass(int targetClass) const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    if (weapon == nullptr) {
        return false;
    }
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        if (IsSlotLoaded(*weapon, s) && weapon->GetSlotAttack(s, targetClass) > 0) {
            return true;
        }
    }
    return false;
}

// Tests one slot for a direct shot, leaving out missile kinds. All bits of required must be set,
// while a single bit of excluded is enough to refuse. With required 1 and excluded 2, slot flags 5
// pass, 3 fail on the excluded bit and 4 fail for lack of the required one.
bool KVWCTroop::IsSlotAgainst(int s, int targetClass, bool with80, int required, int excluded) const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    if (weapon == nullptr || !IsSlotLoaded(*weapon, s) || weapon->IsSlotMissileKind(s)) {
        return false;
    }
    const int need = required | (with80 ? ARMAMENT_FLAG_AFTER_MOVE : 0);
    const int flagsOfSlot = weapon->GetSlotArmamentFlags(s);
    return (flagsOfSlot & need) == need && (flagsOfSlot & excluded) == 0 &&
           weapon->GetSlotAttack(s, targetClass) > 0;
}

// Longest range among the slots IsSlotAgainst accepts. The result is 0 when none fits, so 0 does
// not tell a missing slot from one of range 0.
int KVWCTroop::GetMaxRangeAgainst(int targetClass, bool with80, int required, int excluded) const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    int best = 0;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (IsSlotAgainst(s, targetClass, with80, required, excluded)) {
            best = std::max(best, weapon->GetSlotRange(s));
        }
    }
    return best;
}

// Takes the first fitting slot in slot order, not the one with the longest range or strongest
// attack. Returns -1 when none reaches minimumRange.
int KVWCTroop::FindSlotAgainst(int targetClass, int minimumRange, bool with80, int required,
                               int excluded) const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (IsSlotAgainst(s, targetClass, with80, required, excluded) &&
            weapon->GetSlotRange(s) >= minimumRange) {
            return s;
        }
    }
    return -1;
}

// Looks at kind and load alone: unlike GetMaxRangeAgainst it asks for no attack value against a
// target and does not leave out missile kinds.
int KVWCTroop::GetMaxRangeOfKind(int armamentKind, bool only80) const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    int best = 0;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (IsSlotLoaded(*weapon, s) && weapon->GetSlotArmamentKind(s) == armamentKind &&
            (!only80 || (weapon->GetSlotArmamentFlags(s) & ARMAMENT_FLAG_AFTER_MOVE) != 0)) {
            best = std::max(best, weapon->GetSlotRange(s));
        }
    }
    return best;
}

// Appends to slots without clearing it, so the caller must pass an empty list if it wants only
// this troop's slots. The result tells whether this call added something, whatever the list held
// before.
bool KVWCTroop::CollectUsableSlots(bool onlyReady, std::vector<int>& slots, bool only80) const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    bool any = false;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (IsSlotLoaded(*weapon, s) && weapon->GetSlotArmamentWord46(s) >= 1 &&
            (!onlyReady || slotWait[s] == 0) &&
            (!only80 || (weapon->GetSlotArmamentFlags(s) & ARMAMENT_FLAG_AFTER_MOVE) != 0)) {
            slots.push_back(s);
            any = true;
        }
    }
    return any;
}

// Smallest slotWait among the loaded slots that CollectUsableSlots would consider without its
// extra filters. Waits of 3 and 1 give 1. A result of 0 means either that a slot is ready or that
// there is no such slot.
int KVWCTroop::GetMinSlotCounter() const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    // -1 marks that no slot has been seen yet; it becomes 0 on return.
    int least = -1;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (IsSlotLoaded(*weapon, s) && weapon->GetSlotArmamentWord46(s) > 0 &&
            (least < 0 || slotWait[s] < least)) {
            least = slotWait[s];
        }
    }
    return least < 0 ? 0 : least;
}

bool KVWCTroop::CollectSelfDestructSlots(std::vector<int>& slots) const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    bool any = false;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (IsSlotLoaded(*weapon, s) &&
            weapon->GetSlotArmamentKind(s) == ARMAMENT_KIND_SELF_DESTRUCT) {
            slots.push_back(s);
            any = true;
        }
    }
    return any;
}

// A warhead is valued by its slot 0 whatever slot is asked for. Other weapons use the given slot,
// or a value for the whole troop when the number is out of range, such as -1.
int KVWCTroop::GetSlot0Value(int slot) const
{
    const KVWCWeapon* weapon = GetUsableWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    const int members = CountMembers();
    if (weapon->kind == WEAPON_KIND_WARHEAD) {
        const int count = weapon->GetSlotCount(0);
        // An empty slot must leave here, because the minimum of 1 below would otherwise give it a
        // value.
        if (count == 0) {
            return 0;
        }
        int v = weapon->GetSlotArmamentByte39(0) * count;
        // For size 1 the value is scaled by strength in integer arithmetic. A value of 6 at
        // strength 7 gives 42 / 10 = 4; a value of 1 at strength 5 gives 0 and is raised to 1
        // below.
        if (GetSize(*weapon) == 1) {
            v = v * GetStrengthPercentLike() / 10;
        }
        return std::max(v, 1) * members;
    }
    if (slot < 0 || slot >= kWeaponSlotCount) {
        return weapon->kind == WEAPON_KIND_ENGINEERS ? members * 5 : GetStrengthPercentLike();
    }
    return weapon->GetSlotArmamentByte39(slot) * weapon->GetSlotCount(slot) * members;
}

// ---- Cargo --------------------------------------------------------------------------------

bool KVWCTroop::CanCarry(int owner, int index) const
{
    const KVWCWeapon* weapon = GetWeapon();
    if (weapon == nullptr || !IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return false;
    }
    const KVWCTroop& cargoTroop = g_game->GetTroop(owner, index);
    const KVWCWeapon* cargoWeapon = cargoTroop.GetWeapon();
    if (cargoWeapon == nullptr) {
        return false;
    }
    // One and the same bay must accept the cargo class and hold all its members; two bays that
    // each meet half of the condition do not count. What is already aboard is not considered here.
    for (int b = 0; b < kWeaponBayCount; ++b) {
        if ((weapon->bayMasks[b] & cargoWeapon->cargoClass) != 0 &&
            weapon->bayCapacities[b] >= cargoTroop.CountMembers()) {
            return true;
        }
    }
    return false;
}

// Adding a troop brings its own cargo along, hence both counts plus one for the troop itself. With
// a limit of 35, a carrier holding 30 can take a troop that holds 4, but not one that holds 5. A
// troop already aboard passes because it does not enlarge the tree.
bool KVWCTroop::HasRoomFor(int owner, int index, int /*camp*/) const
{
    if (!IsValidOwnerCode(owner) || index < 0 || index >= kTroopArraySize) {
        return false;
    }
    if (IsCarrying(owner, index, false)) {
        return true;
    }
    return CountCargo() + g_game->GetTroop(owner, index).CountCargo() + 1 <= kCargoTreeLimit;
}

// Climbs from carrier to carrier and returns the troop itself if it is not carried. The depth
// limit ends the climb even if the links form a ring.
const KVWCTroop& KVWCTroop::GetOutermostCarrier() const
{
    const KVWCGame* game = g_game;
    const KVWCTroop* troop = this;
    for (int depth = 0; depth < kCargoTreeLimit && troop->HasFlag(TROOP_FLAG_CARRIED); ++depth) {
        // The carrier fields are stored one-based, so an unset 0 becomes -1 and stops the climb at
        // the last troop reached.
        const int camp = troop->carrierCamp - 1;
        const int index = troop->carrierIndex - 1;
        if (camp < 0 || camp > OWNER_CIVILIAN || index < 0 || index >= kTroopArraySize) {
            break;
        }
        troop = &game->GetTroop(camp, index);
    }
    return *troop;
}

// The place is tested for the outermost carrier, since that is the troop standing on the map.
// weaponTest asks its weapon alone, otherwise the troop itself is asked. A cargo already inside
// that carrier passes wherever it stands.
bool KVWCTroop::CanReachCarrier(int owner, int index, int camp, int column, int row,
                                bool weaponTest) const
{
    const KVWCTroop& outer = GetOutermostCarrier();
    bool stands = false;
    if (weaponTest) {
        const KVWCWeapon* weapon = outer.GetWeapon();
        stands = weapon != nullptr && weapon->CanRestAt(column, row, camp);
    } else {
        stands = outer.CanEnterHex(column, row, camp);
    }
    return stands || outer.IsCarrying(owner, index, false);
}

// Shared test behind CanLoad and CanLoadDirect. With direct set, the tree limit is skipped, the
// carrier's own position replaces the given one, and a troop already aboard needs no free bay.
bool KVWCTroop::CanLoadWith(int owner, int index, int camp, int column, int row, bool weaponTest,
                            bool direct) const
{
    if (!IsCamp(camp) || HasFlag(TROOP_FLAG_ACTED) || !IsValidOwnerCode(owner) || index < 0 ||
        index >= kTroopArraySize) {
        return false;
    }
    const KVWCGame* game = g_game;
    if (!direct && !HasRoomFor(owner, index, camp)) {
        return false;
    }
    const KVWCTroop& cargoTroop = game->GetTroop(owner, index);
    const KVWCWeapon* cargoWeapon = cargoTroop.GetWeapon();
    if (cargoWeapon == nullptr) {
        return false;
    }
    if (!HasFreeBay(cargoWeapon->cargoClass, cargoTroop.CountMembers(), camp) &&
        !(direct && IsCarrying(owner, index, true))) {
        return false;
    }
    // Cargo classes with a bit of 0xE1 skip the reach test. Class 0x02 is tested, 0x01 and 0x20
    // are not.
    if ((cargoWeapon->cargoClass & 0xE1) == 0) {
        const int atColumn = direct ? this->column : column;
        const int atRow = direct ? this->row : row;
        if (!CanReachCarrier(owner, index, camp, atColumn, atRow, weaponTest)) {
            return false;
        }
    }
    // Under this rule the carrier must be at least as strong as its cargo; equal strength passes.
    if (game->GetRuleOption(RULE_LOAD_LIMIT) != 0 &&
        GetStrengthPercentLike() < cargoTroop.GetStrengthPercentLike()) {
        return false;
    }
    return true;
}

bool KVWCTroop::CanLoad(int owner, int index, int camp, int column, int row, bool weaponTest) const
{
    return CanLoadWith(owner, index, camp, column, row, weaponTest, false);
}

bool KVWCTroop::CanLoadDirect(int owner, int index, int camp) const
{
    return CanLoadWith(owner, index, camp, column, row, false, true);
}

// Tries the troop itself first, then everything in its cargo tree, and stops at the first carrier
// that can take the cargo.
bool KVWCTroop::CanStow(int owner, int index, int camp) const
{
    if (CanLoadDirect(owner, index, camp)) {
        return true;
    }
    if (!HoldsCargo()) {
        return false; // an empty tree: asked of every own troop on a searched route
    }
    const KVWCGame* game = g_game;
    int selfOwner = 0;
    int self = 0;
    if (!game->LocateTroop(this, selfOwner, self)) {
        return false;
    }
    bool found = false;
    game->VisitCargoTree(selfOwner, self, [&](int o, int i, int) {
        found = game->GetTroop(o, i).CanLoadDirect(owner, index, camp);
        // Returning false ends the walk. This is needed because found is overwritten at each
        // visit, and a later refusal would erase the success.
        return !found;
    });
    return found;
}

// Lists all carriers that CanStow would accept, the troop itself first, and appends without
// clearing the list. Returns the number added.
int KVWCTroop::CollectStowCarriers(std::vector<int32_t>& carriers, int owner, int index,
                                   int camp) const
{
    const KVWCGame* game = g_game;
    int selfOwner = 0;
    int self = 0;
    if (!game->LocateTroop(this, selfOwner, self)) {
        return 0;
    }
    int count = 0;
    if (CanLoadDirect(owner, index, camp)) {
        // Packs the index into the high part and the owner into the low 16 bits: index 12 of owner
        // 1 becomes 786433. Readers must split it the same way.
        carriers.push_back(self * 65536 + selfOwner);
        ++count;
    }
    game->VisitCargoTree(selfOwner, self, [&](int o, int i, int) {
        const KVWCTroop& held = game->GetTroop(o, i);
        if (held.HasFlag(TROOP_FLAG_CARRYING) || held.GetWeapon() != nullptr) {
            if (held.CanLoadDirect(owner, index, camp)) {
                carriers.push_back(i * 65536 + o);
                ++count;
            }
        }
        return true;
    });
    return count;
}
