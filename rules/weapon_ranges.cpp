/// @file
/// Weapon-range queries.
#include "rules/weapon_ranges.h"

#include <algorithm>

#include "data/hex.h"
#include "game/game.h"
#include "rules/route_search.h"

namespace {

// GetTroopReach uses this to leave out slots whose attack is 0 against every target class, so that
// a long range alone does not extend the reach.
bool AttacksSomeClass(const KVWCWeapon& weapon, int slot)
{
    for (int targetClass = 0; targetClass < TARGET_CLASS_COUNT; ++targetClass) {
        if (weapon.GetSlotAttack(slot, targetClass) > 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// Counts every loaded slot, even missile kinds and slots that attack nothing: a gun of range 2
// beside a missile of range 8 gives 8, where GetMaxWeaponRange would give at most 2.
int GetMaxReach(int owner, int index)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetUsableWeapon();
    int best = 0;
    // The null test sits in the loop condition, so a troop without a usable weapon skips the loop
    // and keeps the result 0.
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (troop.IsSlotLoaded(*weapon, s)) {
            best = std::max(best, weapon->GetSlotRange(s));
        }
    }
    return best;
}

int GetMaxWeaponRange(int owner, int index, int targetClass, bool* adjacentFire)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetUsableWeapon();
    int best = 0;
    bool adjacent = false;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (troop.IsSlotLoaded(*weapon, s) && !weapon->IsSlotMissileKind(s) &&
            weapon->GetSlotAttack(s, targetClass) > 0) {
            best = std::max(best, weapon->GetSlotRange(s));
            // Gathered over all qualifying slots, not just the one of longest range: a direct slot
            // of range 1 and an indirect one of range 5 give 5 and true.
            adjacent = adjacent || (weapon->GetSlotArmamentFlags(s) & ARMAMENT_FLAG_DIRECT) != 0;
        }
    }
    if (adjacentFire != nullptr) {
        *adjacentFire = adjacent;
    }
    return best;
}

// Missile kinds count here, unlike in GetMaxWeaponRange, so the two can disagree about a troop
// whose only direct slot is a missile.
bool HasAdjacentFireWeapon(int owner, int index, int targetClass)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetUsableWeapon();
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        if (troop.IsSlotLoaded(*weapon, s) && weapon->GetSlotAttack(s, targetClass) > 0 &&
            (weapon->GetSlotArmamentFlags(s) & ARMAMENT_FLAG_DIRECT) != 0) {
            return true;
        }
    }
    return false;
}

KVWCClassReach GetReachByClass(int owner, int index)
{
    KVWCClassReach reach{};
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetUsableWeapon();
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        const KVWCArmament* armament = weapon->GetSlotArmament(s);
        // The null test must come first, because attack and range are read straight from the
        // armament below.
        if (armament == nullptr || !troop.IsSlotLoaded(*weapon, s)) {
            continue;
        }
        const bool missile = weapon->IsSlotMissileKind(s);
        const bool direct = (weapon->GetSlotArmamentFlags(s) & ARMAMENT_FLAG_DIRECT) != 0;
        for (int c = 0; c < TARGET_CLASS_COUNT; ++c) {
            if (armament->attack[c] == 0) {
                continue;
            }
            // Set before the missile test, to match HasAdjacentFireWeapon: a direct missile slot
            // gives true here while the range stays 0.
            reach.adjacentFire[c] = reach.adjacentFire[c] || direct;
            if (!missile) {
                reach.range[c] = std::max<int>(reach.range[c], armament->range);
            }
        }
    }
    return reach;
}

int GetTroopReach(int owner, int index, bool onlyAfterMove)
{
    if (!g_game->CanTroopAct(owner, index, false)) {
        return 0;
    }
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetUsableWeapon();
    int best = 0;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        // Missile kinds are not excluded. Without onlyAfterMove the flag test passes for every
        // slot.
        if (troop.IsSlotLoaded(*weapon, s) && AttacksSomeClass(*weapon, s) &&
            (!onlyAfterMove || (weapon->GetSlotArmamentFlags(s) & ARMAMENT_FLAG_AFTER_MOVE) != 0)) {
            best = std::max(best, weapon->GetSlotRange(s));
        }
    }
    return best;
}

namespace {

/// FindAttackCandidateSlot's test with @p weapon, the attacker's weapon as the caller counts it.
int FindCandidateSlotOf(int attackerOwner, const KVWCTroop& attacker, const KVWCWeapon* weapon,
                        int column, int row, int defenderOwner, int defenderIndex,
                        int requiredFlags, const KVWCRouteSearch* routeSearch)
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& defender = game.GetTroop(defenderOwner, defenderIndex);
    const KVWCWeapon* target = defender.GetWeapon();
    if (weapon == nullptr || target == nullptr) {
        return -1;
    }
    // Measured from the hex passed in, not from the attacker's record, so a caller can test a hex
    // the troop has not reached.
    const int distance = HexDistance(column, row, defender.column, defender.row);
    // Exactly one flag is asked for: a slot of range 3 with only the indirect flag fires at
    // distances 2 and 3, but not at 1.
    const int distanceFlag = distance <= 1 ? ARMAMENT_FLAG_DIRECT : ARMAMENT_FLAG_INDIRECT;
    const int targetClass = target->GetTargetClass();
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        const int flags = weapon->GetSlotArmamentFlags(s);
        const int range = weapon->GetSlotRange(s);
        // All bits of requiredFlags must be present; 0 demands nothing. The range test against 0
        // matters at distance 0, which a slot without range would otherwise pass.
        if (!attacker.IsSlotLoaded(*weapon, s) || range <= 0 || range < distance ||
            (flags & distanceFlag) == 0 || (flags & requiredFlags) != requiredFlags ||
            weapon->IsSlotMissileKind(s) || attacker.GetSlotAttackNow(s, targetClass) <= 0) {
            continue;
        }
        if (weapon->GetSlotArmamentKind(s) == ARMAMENT_KIND_TORPEDO) {
            int water = -1;
            if (routeSearch != nullptr) {
                // A search passed in is only read, so it must already be computed from this same
                // hex and reach as far as the torpedo's range.
                water = routeSearch->GetDistance(defender.column, defender.row);
            } else {
                KVWCRouteSearch search(attackerOwner, column, row, MOVE_SEA_A, LAYER_SEA);
                search.mode = 1;
                search.movementPoints = range;
                search.Compute();
                water = search.GetDistance(defender.column, defender.row);
            }
            // A negative distance means no way by water. With range 4, a target 3 hexes away but 6
            // by water is refused, and the next slot is tried.
            if (water < 0 || water > range) {
                continue;
            }
        }
        // The lowest slot number wins, even if a later slot is stronger.
        return s;
    }
    return -1;
}

} // namespace

int FindAttackCandidateSlot(int attackerOwner, int attackerIndex, int column, int row,
                            int defenderOwner, int defenderIndex, int requiredFlags,
                            const KVWCRouteSearch* routeSearch)
{
    const KVWCTroop& attacker = g_game->GetTroop(attackerOwner, attackerIndex);
    return FindCandidateSlotOf(attackerOwner, attacker, attacker.GetUsableWeapon(), column, row,
                               defenderOwner, defenderIndex, requiredFlags, routeSearch);
}

// Only the weapon lookup differs: the slot must still be loaded and its present attack above 0.
// Each torpedo slot that gets as far as the water test computes its own route search.
int FindRestedAttackCandidateSlot(int attackerOwner, int attackerIndex, int column, int row,
                                  int defenderOwner, int defenderIndex, int requiredFlags)
{
    const KVWCTroop& attacker = g_game->GetTroop(attackerOwner, attackerIndex);
    return FindCandidateSlotOf(attackerOwner, attacker, attacker.GetWeapon(), column, row,
                               defenderOwner, defenderIndex, requiredFlags, nullptr);
}
