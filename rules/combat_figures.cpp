/// @file
/// The figures of a fight and its volleys.
#include <algorithm>

#include "data/armament.h"
#include "game/game.h"
#include "game/sight_map.h"
#include "rules/combat.h"
#include "rules/engagement.h"

namespace {

// The index is tested against the array size, not the camp's troop count. The callers below use
// this test to decide whether a defender may be looked up with GetTroop or has to be handled as a
// ground hex.
bool IsTroop(int owner, int index)
{
    return owner <= kEngagementLastTroopOwner && IsValidOwnerCode(owner) && index >= 0 &&
           index < kTroopArraySize;
}

/// The target class of a defender; a ground hex counts as armoured ground.
int TargetClassOf(int owner, int index)
{
    if (!IsTroop(owner, index)) {
        return TARGET_ARMOURED;
    }
    // A troop without a weapon falls back to armoured, the same class as a ground hex.
    const KVWCWeapon* weapon = g_game->GetTroop(owner, index).GetWeapon();
    return weapon != nullptr ? weapon->GetTargetClass() : TARGET_ARMOURED;
}

/// The weapon strength of one unit of the defender, 0 for a hex.
int UnitStrengthOf(int owner, int index)
{
    if (!IsTroop(owner, index)) {
        return 0;
    }
    const KVWCWeapon* weapon = g_game->GetTroop(owner, index).GetWeapon();
    return weapon != nullptr ? weapon->strength : 0;
}

} // namespace

int CombineChance(int a, int b, int c)
{
    // The defence b scales the hit value down first and the bonus c is added unscaled: a = 60, b =
    // 40, c = 10 gives 10 + 60 × 60 / 100 = 46.
    const int result = c + (100 - b) * a / 100;
    if (result >= 100) {
        return 99;
    }
    // Only an exact 0 is lifted to 1, as for a = 1, b = 50, c = 0. With b above 100 the result can
    // be negative and is returned as it is, so callers that need a floor set their own.
    return result == 0 && a > 0 ? 1 : result;
}

int HitChance(int attackerOwner, int attackerIndex, int slot, int defenderOwner, int defenderIndex,
              const KVWCHexPos* hex)
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& attacker = game.GetTroop(attackerOwner, attackerIndex);
    const KVWCWeapon* weapon = attacker.GetUsableWeapon();
    if (weapon == nullptr || !weapon->HasSlot(slot)) {
        return 0;
    }
    int a = attacker.GetSlotAttackNow(slot, TargetClassOf(defenderOwner, defenderIndex));
    // This return comes before the floor of 1 at the end, so a slot that cannot attack the class
    // never gains a chance from it.
    if (a <= 0) {
        return a;
    }
    if (hex != nullptr && (weapon->GetSlotArmamentFlags(slot) & ARMAMENT_FLAG_GUIDED) != 0 &&
        IsTroop(defenderOwner, defenderIndex)) {
        const KVWCTroop& defender = game.GetTroop(defenderOwner, defenderIndex);
        const KVWCWeapon* target = defender.GetWeapon();
        if (target != nullptr) {
            // The mask keeps the pack index within 0-3.
            const int e = target->packs[defender.pack & 3].third;
            const int j = JammingStrength(defenderOwner, defenderIndex, hex->column, hex->row,
                                          target->GetDomain());
            // The two reductions apply one after the other, each rounded down: a = 80, e = 25, j =
            // 30 gives 60, then 42. Jamming above 100 makes the value negative, which the return
            // below turns into 1.
            a = (100 - j) * ((100 - e) * a / 100) / 100;
        }
    }
    // There is no upper limit here; callers that need a percentage cap the value at 99 themselves.
    return a <= 0 ? 1 : a;
}

int JammingStrength(int owner, int index, int column, int row, int domain)
{
    const KVWCGame& game = *g_game;
    const int camp = OwnerCamp(owner);
    if (!IsCamp(camp)) {
        return 0;
    }
    const KVWCAreaCoverageMap* coverage = game.FindAreaCoverageMap();
    // The coverage map is asked without a domain. A covered hex can therefore still yield 0 when
    // no troop in the loop below matches the domain.
    bool covered = coverage != nullptr && coverage->HasCamp(camp, column, row);
    if (!covered && IsTroop(owner, index)) {
        const KVWCWeapon* own = game.GetTroop(owner, index).GetWeapon();
        covered = own != nullptr && own->IsFlag52Set();
    }
    if (!covered) {
        return 0;
    }
    int best = 0;
    const int count = game.GetTroopCount(camp);
    for (int i = 0; i < count; ++i) {
        const KVWCTroop& troop = game.GetTroop(camp, i);
        const KVWCWeapon* weapon = troop.GetWeapon();
        // Troops that have already acted do not jam, so a camp's cover shrinks as it uses its
        // jammers.
        if (!troop.StandsOnMap() || troop.HasFlag(TROOP_FLAG_ACTED) || weapon == nullptr ||
            weapon->GetDomain() != domain || !weapon->IsFlag52Set()) {
            continue;
        }
        const int range = weapon->areaRadius;
        const int d = HexDistance(troop.column, troop.row, column, row);
        if (d <= range) {
            // The strongest single jammer counts and covers do not add up. With range 3 it gives
            // 40 on its own hex and 10 at distance 3.
            best = std::max(best, 10 * (range - d + 1));
        }
    }
    return best;
}

int EncirclementBonus(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                      const KVWCHexPos& hex)
{
    const KVWCGame& game = *g_game;
    if (game.GetRuleOption(RULE_ENCIRCLEMENT) == 0 || !IsTroop(attackerOwner, attackerIndex) ||
        !IsTroop(defenderOwner, defenderIndex)) {
        return 0;
    }
    const int camp = OwnerCamp(attackerOwner);
    int sum = 0;
    game.ForEachNeighbourTroop(hex.column, hex.row, [&](const KVWCStackSlot& slot, KVWCHexPos) {
        // The attacker itself is left out, so only its supporting neighbours weaken the defence.
        if (slot.camp != camp || (slot.owner == attackerOwner && slot.index == attackerIndex)) {
            return true;
        }
        const KVWCTroop& troop = game.GetTroop(slot.owner, slot.index);
        const KVWCWeapon* weapon = troop.GetUsableWeapon();
        int best = 0;
        for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
            if (troop.IsSlotLoaded(*weapon, s)) {
                // Passing the hex lets the defender's self-protection and jamming lower the
                // neighbours' guided slots too. Each neighbour counts with its best loaded slot
                // only.
                best = std::max(best, std::min(99, HitChance(slot.owner, slot.index, s,
                                                             defenderOwner, defenderIndex, &hex)));
            }
        }
        if (best > 0) {
            sum += best * troop.GetStrengthPercentLike() / 10;
        }
        return true;
    });
    // A small positive sum of 1-4 still gives 1. There is no upper limit, so DefenceValue has to
    // cope with a bonus above 100.
    return sum <= 0 ? 0 : std::max(1, sum / 5);
}

int DefenceValue(int defenderOwner, int defenderIndex, const KVWCHexPos* hex, int attackerOwner,
                 int attackerIndex, int targetClass)
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& defender = game.GetTroop(defenderOwner, defenderIndex);
    const KVWCWeapon* weapon = defender.GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    const int d =
        targetClass >= 0 && targetClass < kWeaponDefenceCount ? weapon->defence[targetClass] : 0;
    int e = d;
    if (hex != nullptr && game.IsOnMap(hex->column, hex->row)) {
        const KVWCTerrain* terrain =
            game.GetTerrain(game.GetEffectiveTerrain(hex->column, hex->row));
        const int t = terrain != nullptr ? terrain->defence[weapon->moveType] : 0;
        const int b =
            EncirclementBonus(attackerOwner, attackerIndex, defenderOwner, defenderIndex, *hex);
        // Terrain raises the base first, then encirclement cuts the total: d = 40, t = 25, b = 20
        // gives 50, then 40.
        e = (100 - b) * (d + d * t / 100) / 100;
    }
    // The rank bonus is added after the cut, so encirclement does not reduce it.
    const int result = e + 3 * defender.GetExperienceRank();
    if (result > 0) {
        return result;
    }
    // A weapon with some defence against the class keeps at least 1, however strong the
    // encirclement; one with none stays at 0.
    return d > 0 ? 1 : 0;
}

int ShotChance(const KVWCEngagement& engagement, int side, bool random)
{
    const KVWCEngagementSide& s = engagement.sides[side];
    int h = s.hit;
    // A value of 0 or less passes through unchanged, so in FireShots no draw from 0 up can fall
    // below it and no shot hits.
    if (h <= 0) {
        return h;
    }
    if (random) {
        // One draw varies the whole volley, not each shot: a hit value of 60 becomes 57 to 63.
        h = h * (g_game->Random(0, 10) + 95) / 100;
    }
    const int c = CombineChance(h, engagement.sides[1 - side].defence, s.attackBonus);
    return c <= 0 ? 1 : std::min(c, 99);
}

int ExpectedDamage(const KVWCEngagement& engagement, int side, int* hits)
{
    const KVWCEngagementSide& s = engagement.sides[side];
    const KVWCEngagementSide& o = engagement.sides[1 - side];
    // Multiplying before dividing keeps the precision; 3 shots × 5 units × 30 % gives 4 hits.
    const int count = s.shotsPerUnit * s.unitCount * ShotChance(engagement, side, false) / 100;
    if (hits != nullptr) {
        *hits = count;
    }
    const int strength = UnitStrengthOf(o.owner, o.index);
    // Damage per hit is averaged at about three quarters and capped at one unit's strength, since
    // a hit cannot take more than the unit has. Against a ground hex the strength is 0, so the
    // damage is 0 while the hit count is still reported.
    return std::min(strength, (s.damagePerHit * 3 + 1) / 4) * count;
}

int FireShots(KVWCEngagement& engagement, int side, bool critical)
{
    KVWCGame& game = *g_game;
    KVWCEngagementSide& s = engagement.sides[side];
    KVWCEngagementSide& o = engagement.sides[1 - side];
    const int expected = ExpectedDamage(engagement, side);
    // The draws come in a fixed order: one for the chance, one per shot, and one for damage after
    // an ordinary hit. Changing that order changes the outcome taken from the saved pool.
    const int chance = ShotChance(engagement, side, true);
    const int strength = UnitStrengthOf(o.owner, o.index);
    // With 40 expected and a unit strength of 10, the band runs from 20 to 60.
    const int ceiling = expected + 2 * strength;
    const int floor = expected - 2 * strength;
    const int shots = s.shotsPerUnit * s.unitCount;
    int dealt = 0;
    int hits = 0;
    for (int k = 0; k < shots; ++k) {
        if (game.Random(0, 99) >= chance) {
            continue;
        }
        // The hit is counted before a unit is sought, so the hit that finds nobody left is
        // included.
        ++hits;
        int f = critical ? s.damagePerHit : RandomDamage(s.damagePerHit);
        int unit = -1;
        for (int i = 0; i < 10; ++i) {
            // Shot k starts at unit k modulo 10 and moves on to the next one standing, which
            // spreads the hits; shot 13 starts at unit 3.
            const int candidate = (k + i) % 10;
            if (o.after[candidate] > 0) {
                unit = candidate;
                break;
            }
        }
        if (unit < 0) {
            break; // nothing left to hit: the rest of the volley is wasted
        }
        f = std::min<int>(f, o.after[unit]);
        if (!critical) {
            // Once the ceiling is reached, further hits still count but take nothing.
            f = std::max(0, std::min(f, ceiling - dealt));
        }
        o.after[unit] = static_cast<int16_t>(o.after[unit] - f);
        dealt += f;
    }
    // This top-up also runs for critical volleys and needs no hits, so strength can be lost with 0
    // returned. It takes from unit 0 onwards until the floor is met or the units run out; a
    // negative floor skips it.
    for (int i = 0; i < 10 && dealt < floor; ++i) {
        const int f = std::min<int>(o.after[i], floor - dealt);
        if (f > 0) {
            o.after[i] = static_cast<int16_t>(o.after[i] - f);
            dealt += f;
        }
    }
    return hits;
}

int RandomDamage(int v)
{
    if (v <= 1) {
        return v;
    }
    const int a = (v + 1) / 2;
    if (v - a <= 0) {
        return v;
    }
    // Draws above v are cut to v, which makes full damage the likeliest result: v = 10 draws from
    // 5 to 14, and 10 to 14 all give 10.
    return std::min(v, g_game->Random(a, 2 * v - a - 1));
}

int HalfDamage(int owner, int index, int slot)
{
    const KVWCWeapon* weapon = g_game->GetTroop(owner, index).GetWeapon();
    return weapon != nullptr ? (weapon->GetSlotAccuracy(slot) * 3 + 1) / 4 : 0;
}

int SlotScore(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex, int slot)
{
    const KVWCWeapon* weapon = g_game->GetTroop(attackerOwner, attackerIndex).GetWeapon();
    if (weapon == nullptr) {
        return 0;
    }
    // Without a hex, self-protection and jamming are left out. The product is not divided by 100,
    // so it serves for comparing slots, not as a damage figure.
    return weapon->GetSlotCount(slot) * weapon->GetSlotAccuracy(slot) *
           std::min(99, HitChance(attackerOwner, attackerIndex, slot, defenderOwner, defenderIndex,
                                  nullptr));
}

namespace {

/// The combined chance of the slot's shots against the defender at the hex, the figures the
/// kill and hit estimates share.
int EstimateChance(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                   const KVWCHexPos& hex, int slot)
{
    const KVWCTroop& attacker = g_game->GetTroop(attackerOwner, attackerIndex);
    const KVWCWeapon* weapon = attacker.GetWeapon();
    int e = std::min(
        99, HitChance(attackerOwner, attackerIndex, slot, defenderOwner, defenderIndex, &hex));
    // With no hit value, only the rank bonus is left in the combined chance.
    if (e < 1) {
        e = 0;
    }
    // The attacker's own class selects which of the defender's defence values applies.
    const int defence = std::min(
        99, DefenceValue(defenderOwner, defenderIndex, &hex, attackerOwner, attackerIndex,
                         weapon != nullptr ? weapon->GetTargetClassBasic() : TARGET_ARMOURED));
    return CombineChance(e, defence, 5 * attacker.GetExperienceRank());
}

} // namespace

int ExpectedKillValue(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                      const KVWCHexPos& hex, int slot)
{
    const KVWCTroop& attacker = g_game->GetTroop(attackerOwner, attackerIndex);
    const KVWCWeapon* weapon = attacker.GetWeapon();
    if (weapon == nullptr || !IsTroop(defenderOwner, defenderIndex)) {
        return 0;
    }
    const int strength = UnitStrengthOf(defenderOwner, defenderIndex);
    // This rounds down with a minimum of 1, unlike HalfDamage: a value of 5 gives 3 here and 4
    // there.
    const int g = std::min(strength, std::max(1, weapon->GetSlotAccuracy(slot) * 3 / 4));
    const int chance =
        EstimateChance(attackerOwner, attackerIndex, defenderOwner, defenderIndex, hex, slot);
    // The hits are rounded down before the multiplication: chance 46, 2 shots and 5 members give 4
    // hits, so 7 per hit makes 28.
    return g * (chance * weapon->GetSlotCount(slot) * attacker.CountMembers() / 100);
}

int ExpectedHitValue(int attackerOwner, int attackerIndex, int defenderOwner, int defenderIndex,
                     const KVWCHexPos& hex, int slot)
{
    const KVWCTroop& attacker = g_game->GetTroop(attackerOwner, attackerIndex);
    const KVWCWeapon* weapon = attacker.GetWeapon();
    if (weapon == nullptr || !IsTroop(defenderOwner, defenderIndex)) {
        return 0;
    }
    return weapon->GetSlotCount(slot) * attacker.CountMembers() *
           EstimateChance(attackerOwner, attackerIndex, defenderOwner, defenderIndex, hex, slot) /
           100;
}

int GetMaxSpecialRange(int owner, int index, bool onlyAfterMove)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    const KVWCWeapon* weapon = troop.GetUsableWeapon();
    int best = 0;
    for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
        const KVWCArmament* armament = weapon->GetSlotArmament(s);
        // Any special value other than 0 counts here, while CollectUsableSlots takes only those
        // above 0.
        if (troop.IsSlotLoaded(*weapon, s) && !weapon->IsSlotMissileKind(s) &&
            armament != nullptr && armament->power != 0 &&
            (!onlyAfterMove || (weapon->GetSlotArmamentFlags(s) & ARMAMENT_FLAG_AFTER_MOVE) != 0)) {
            best = std::max(best, weapon->GetSlotRange(s));
        }
    }
    return best;
}

int CollectUsableSlots(int camp, int index, int required, int excluded, std::vector<int>& out)
{
    const KVWCGame& game = *g_game;
    const KVWCTroop& troop = game.GetTroop(camp, index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    // Fatigue 49 still passes and 50 does not; with the rule off, fatigue is ignored.
    if (weapon == nullptr || (game.GetRuleOption(RULE_FATIGUE) != 0 && troop.fatigue > 49)) {
        return 0;
    }
    int count = 0;
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        const KVWCArmament* armament = weapon->GetSlotArmament(s);
        const int flags = weapon->GetSlotArmamentFlags(s);
        // A required mask of 0 accepts every slot and an excluded mask of 0 rejects none.
        if (troop.IsSlotLoaded(*weapon, s) && !weapon->IsSlotMissileKind(s) &&
            armament != nullptr && armament->power > 0 && (flags & required) == required &&
            (flags & excluded) == 0) {
            // Slots are appended in ascending order and existing entries are kept, so the returned
            // count covers only this call.
            out.push_back(s);
            ++count;
        }
    }
    return count;
}

int FindFirstTarget(int camp, int index, int required, int excluded)
{
    std::vector<int> slots;
    // The count check keeps front() from being called on an empty list.
    return CollectUsableSlots(camp, index, required, excluded, slots) > 0 ? slots.front() : -1;
}
