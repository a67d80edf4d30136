/// @file
/// Filling the engagement record from troops, the weapon choice and the prediction.
#include "rules/engagement.h"

#include <algorithm>
#include <cstring>

#include "data/armament.h"
#include "game/game.h"
#include "rules/combat.h"
#include "rules/route_search.h"

namespace {

/// Required armament flags of the attacker's slot: attacking, and usable after a move in mode 1.
constexpr int kAttackFlags = ARMAMENT_FLAG_ATTACKING;
// The slot test demands all required bits, so in mode 1 a slot with just the attacking flag is
// passed over.
constexpr int kAttackAfterMoveFlags = ARMAMENT_FLAG_ATTACKING | ARMAMENT_FLAG_AFTER_MOVE;

// Guards the GetTroop calls made for a side or target. Ground hexes (250) and other owner codes
// above 108 fail the first comparison, so their packed index is never used as a troop position.
bool IsTroopAddress(int owner, int index)
{
    return owner <= kEngagementLastTroopOwner && IsValidOwnerCode(owner) && index >= 0 &&
           index < kTroopArraySize;
}

bool IsMissileArmamentKind(int kind)
{
    return kind == ARMAMENT_KIND_MISSILE || kind == ARMAMENT_KIND_CRUISE ||
           kind == ARMAMENT_KIND_BALLISTIC || kind == ARMAMENT_KIND_WARHEAD;
}

/// The target class a slot is measured against: the defender's, ground (armoured) for a hex.
int DefenderTargetClass(int owner, int index)
{
    if (!IsTroopAddress(owner, index)) {
        return TARGET_ARMOURED;
    }
    const KVWCWeapon* weapon = g_game->GetTroop(owner, index).GetWeapon();
    return weapon != nullptr ? weapon->GetTargetClass() : TARGET_ARMOURED;
}

// Gives the class that indexes a weapon's defence table and goes into DefenceValue, while
// DefenderTargetClass serves the attack figures. Both fall back to armoured for a hex or a troop
// without a weapon.
int BasicTargetClass(int owner, int index)
{
    if (!IsTroopAddress(owner, index)) {
        return TARGET_ARMOURED;
    }
    const KVWCWeapon* weapon = g_game->GetTroop(owner, index).GetWeapon();
    return weapon != nullptr ? weapon->GetTargetClassBasic() : TARGET_ARMOURED;
}

/// A candidate slot of the weapon choice that reaches a torpedo target by water.
bool ReachesByWater(int owner, int fromColumn, int fromRow, int targetColumn, int targetRow,
                    int range, const KVWCRouteSearch* given)
{
    int distance = -1;
    // A search handed in is read as it stands, so it must already be computed from the firing hex
    // for this owner.
    if (given != nullptr) {
        distance = given->GetDistance(targetColumn, targetRow);
    } else {
        // Without a given search a sea route is computed for this one slot, with the weapon's
        // range as its movement points.
        KVWCRouteSearch search(owner, fromColumn, fromRow, MOVE_SEA_A, LAYER_SEA);
        search.mode = 1;
        search.movementPoints = range;
        search.Compute();
        distance = search.GetDistance(targetColumn, targetRow);
    }
    // The way by water can exceed the straight distance: at range 3, a target 2 hexes away but 4
    // by water is out of reach. A negative distance means no route.
    return distance >= 0 && distance <= range;
}

} // namespace

bool KVWCEngagement::HasTroop(int side) const
{
    return IsTroopAddress(sides[side].owner, sides[side].index);
}

// Wipes the whole side, including slot, mode and results, and clears the civilians byte whichever
// side is filled. Set the mode, slot and civilians byte after this call.
void KVWCEngagement::SetSide(int side, int owner, int index)
{
    KVWCEngagementSide& s = sides[side];
    std::memset(&s, 0, sizeof s);
    civilians = 0;
    s.owner = static_cast<int16_t>(owner);
    s.index = static_cast<int16_t>(index);
    s.camp = static_cast<int16_t>(OwnerCamp(owner));
    s.slot = -1;
    if (!IsTroopAddress(owner, index)) {
        // A side without a troop keeps its raw owner code as camp. Its index unpacks into the hex:
        // 0x0503 gives column 3, row 5.
        s.camp = static_cast<int16_t>(owner);
        s.column = index & 0xFF;
        s.row = (index >> 8) & 0xFF;
        return;
    }
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    s.weaponId = static_cast<int16_t>(troop.weaponId);
    s.column = troop.column;
    s.row = troop.row;
    s.experienceBefore = s.experienceAfter = static_cast<int16_t>(troop.experience);
    // Needs the owner and index set above. Copying the strengths to the after row makes the record
    // start with no losses.
    RefreshBefore(side);
    std::memcpy(s.after, s.before, sizeof s.after);
}

void KVWCEngagement::SetAttacker(int owner, int index, int column, int row, int mode)
{
    // SetSide writes the troop's own hex and clears the mode, so the given values must follow it.
    // The fight can thus be predicted from a hex the troop has not yet reached.
    SetSide(0, owner, index);
    sides[0].column = column;
    sides[0].row = row;
    sides[0].mode = static_cast<uint8_t>(mode);
}

// Leaves the after row alone, so a refresh once results are in changes the loss that ApplySide
// works out.
void KVWCEngagement::RefreshBefore(int side)
{
    KVWCEngagementSide& s = sides[side];
    if (!HasTroop(side)) {
        return;
    }
    const KVWCTroop& troop = g_game->GetTroop(s.owner, s.index);
    s.unitCount = static_cast<int16_t>(troop.CountMembers());
    for (int i = 0; i < 10; ++i) {
        s.before[i] = troop.members[i];
    }
}

int KVWCEngagement::CountUnitsBefore(int side) const
{
    int n = 0;
    for (int16_t strength : sides[side].before) {
        n += strength > 0 ? 1 : 0;
    }
    return n;
}

int KVWCEngagement::CountUnitsAfter(int side) const
{
    int n = 0;
    for (int16_t strength : sides[side].after) {
        n += strength > 0 ? 1 : 0;
    }
    return n;
}

int KVWCEngagement::StrengthPercent(int side, const int16_t strengths[10]) const
{
    if (!HasTroop(side)) {
        return 0;
    }
    // The troop's own figure with the row put in for the moment; the record is left as it was.
    KVWCTroop& troop = g_game->GetTroop(sides[side].owner, sides[side].index);
    uint8_t saved[10];
    // The live troop is altered although the method is const. Nothing between here and the
    // restoring copy may return early or it would keep the borrowed strengths. Negative strengths
    // count as 0.
    std::memcpy(saved, troop.members, sizeof saved);
    for (int i = 0; i < 10; ++i) {
        troop.members[i] = static_cast<uint8_t>(std::max<int>(0, strengths[i]) & 0xFF);
    }
    const int percent = troop.GetStrengthPercentLike();
    std::memcpy(troop.members, saved, sizeof saved);
    return percent;
}

int KVWCEngagement::StrengthPercentBefore(int side) const
{
    return StrengthPercent(side, sides[side].before);
}

int KVWCEngagement::StrengthPercentAfter(int side) const
{
    return StrengthPercent(side, sides[side].after);
}

// ---- Weapon choice --------------------------------------------------------------------------

int SelectWeaponSlot(int attackerOwner, int attackerIndex, int fromColumn, int fromRow,
                     int defenderOwner, int defenderIndex, int targetColumn, int targetRow,
                     int required, int excluded, bool missile, int* kills,
                     const KVWCRouteSearch* search)
{
    // Cleared first so that the early returns, and a result chosen by score, report 0 kills.
    if (kills != nullptr) {
        *kills = 0;
    }
    const KVWCGame& game = *g_game;
    const KVWCTroop& attacker = game.GetTroop(attackerOwner, attackerIndex);
    const KVWCWeapon* weapon = attacker.GetUsableWeapon();
    if (weapon == nullptr) {
        return -1;
    }
    const bool troopTarget = IsTroopAddress(defenderOwner, defenderIndex);
    const KVWCTroop* defender =
        troopTarget ? &game.GetTroop(defenderOwner, defenderIndex) : nullptr;
    // A hex target has no position of its own to fall back on, so it needs an explicit target
    // column.
    if (targetColumn == -1) {
        if (defender == nullptr) {
            return -1;
        }
        targetColumn = defender->column;
        targetRow = defender->row;
    }
    // With a from column of -1 the from row already is the distance: (-1, 4) means 4 hexes away.
    const int distance =
        fromColumn == -1 ? fromRow : HexDistance(fromColumn, fromRow, targetColumn, targetRow);
    // Distances 0 and 1 ask for a direct weapon, 2 and more for an indirect one.
    const int distanceFlag = distance <= 1 ? ARMAMENT_FLAG_DIRECT : ARMAMENT_FLAG_INDIRECT;
    const int targetClass = DefenderTargetClass(defenderOwner, defenderIndex);
    const KVWCWeapon* target = defender != nullptr ? defender->GetWeapon() : nullptr;
    const int unitStrength = target != nullptr ? target->strength : 0;
    const int defenderUnits = defender != nullptr ? defender->CountMembers() : 0;
    const KVWCHexPos hex{targetColumn, targetRow};

    int bestByKills = -1;
    int bestKills = 0;
    int bestValue = 0;
    int bestScoreSlot = -1;
    int bestScore = 0;
    // Two rankings run side by side over the candidate slots: one by expected kills, one by
    // SlotScore. The second decides only if no slot has a positive kill value, as with a hex
    // target, where no kill value is computed.
    for (int s = 0; s < kWeaponSlotCount; ++s) {
        const int flags = weapon->GetSlotArmamentFlags(s);
        const int range = weapon->GetSlotRange(s);
        if (!attacker.IsSlotLoaded(*weapon, s) || range <= 0 || range < distance ||
            (flags & distanceFlag) == 0 || (flags & required) != required ||
            (flags & excluded) != 0 || weapon->IsSlotMissileKind(s) != missile ||
            attacker.GetSlotAttackNow(s, targetClass) <= 0) {
            continue;
        }
        // Checked after the cheaper tests because it may compute a route. When only a distance was
        // given, the route starts from the attacker's own hex.
        if (weapon->GetSlotArmamentKind(s) == ARMAMENT_KIND_TORPEDO &&
            !ReachesByWater(attackerOwner, fromColumn == -1 ? attacker.column : fromColumn,
                            fromColumn == -1 ? attacker.row : fromRow, targetColumn, targetRow,
                            range, search)) {
            continue;
        }
        if (defender != nullptr) {
            const int value = ExpectedKillValue(attackerOwner, attackerIndex, defenderOwner,
                                                defenderIndex, hex, s);
            // Whole units count, up to those present: value 35 against unit strength 10 destroys 3
            // of 5 units, but 2 of 2.
            if (value > 0) {
                // A weapon without a unit strength has nothing to destroy.
                const int destroyed =
                    unitStrength > 0 ? std::min(value / unitStrength, defenderUnits) : 0;
                bool better = bestByKills < 0 || destroyed > bestKills;
                if (!better && destroyed == bestKills) {
                    // On equal kills that leave survivors, the higher value wins, then the
                    // stronger attack: 38 beats 35 where both destroy 3 of 5. If both wipe out the
                    // troop, extra value is worthless and the cheaper round wins. A full tie keeps
                    // the earlier slot.
                    if (destroyed < defenderUnits) {
                        better = value > bestValue ||
                                 (value == bestValue &&
                                  attacker.GetSlotAttackNow(s, targetClass) >
                                      attacker.GetSlotAttackNow(bestByKills, targetClass));
                    } else {
                        better = weapon->GetSlotArmamentWord42(s) <
                                 weapon->GetSlotArmamentWord42(bestByKills);
                    }
                }
                if (better) {
                    bestByKills = s;
                    bestKills = destroyed;
                    bestValue = value;
                }
            }
        }
        const int score = SlotScore(attackerOwner, attackerIndex, defenderOwner, defenderIndex, s);
        // The first candidate is taken whatever its score, so a score of 0 or less still yields a
        // slot. Later slots must beat it outright.
        if (bestScoreSlot < 0 || score > bestScore) {
            bestScoreSlot = s;
            bestScore = score;
        }
    }
    if (bestByKills >= 0) {
        if (kills != nullptr) {
            *kills = bestKills;
        }
        return bestByKills;
    }
    return bestScoreSlot;
}

// Both sides must be filled and the attacker's hex and mode set beforehand. Predict reads the
// slots chosen here, so it comes afterwards.
void KVWCEngagement::ChooseWeapons()
{
    KVWCEngagementSide& a = sides[0];
    KVWCEngagementSide& d = sides[1];
    const KVWCGame& game = *g_game;
    a.slot = -1;
    // Owners from the second arrays take their first missile-type slot without a test of range,
    // ammunition or target. With no such slot, or no weapon, the slot stays -1.
    if (a.owner >= OWNER_SECOND && HasTroop(0)) {
        const KVWCWeapon* weapon = game.GetTroop(a.owner, a.index).GetWeapon();
        for (int s = 0; weapon != nullptr && s < kWeaponSlotCount; ++s) {
            if (IsMissileArmamentKind(weapon->GetSlotArmamentKind(s))) {
                a.slot = static_cast<int16_t>(s);
                break;
            }
        }
    } else if (HasTroop(0)) {
        // Missile slots are ruled out here, so an ordinary troop gets -1 if they are all it could
        // fire.
        a.slot = static_cast<int16_t>(SelectWeaponSlot(
            a.owner, a.index, a.column, a.row, d.owner, d.index, d.column, d.row,
            a.mode == 1 ? kAttackAfterMoveFlags : kAttackFlags, 0, false, nullptr, nullptr));
    }
    d.slot = -1;
    // Sight is tested at the hex the attack comes from, which may differ from where the attacker
    // stands now. An unseen attacker leaves the defender at slot -1, and so without counterfire
    // figures.
    if (!HasTroop(1) || !HasTroop(0) ||
        !game.CanCampSeeTroopAt(d.camp, a.owner, a.index, a.column, a.row)) {
        return;
    }
    // The roles are swapped: the defender now chooses as the attacker, from slots flagged for
    // defending.
    d.slot = static_cast<int16_t>(
        SelectWeaponSlot(d.owner, d.index, d.column, d.row, a.owner, a.index, a.column, a.row,
                         ARMAMENT_FLAG_DEFENDING, 0, false, nullptr, nullptr));
}

// ---- Prediction -----------------------------------------------------------------------------

void KVWCEngagement::FillCalculation(int side)
{
    const KVWCGame& game = *g_game;
    KVWCEngagementSide& i = sides[side];
    const KVWCEngagementSide& o = sides[1 - side];
    // Zeroed before the returns below, so figures that do not apply show as 0 and not as leftovers
    // from an earlier prediction.
    std::memset(i.calculation, 0, sizeof i.calculation);
    if (!HasTroop(side)) {
        return;
    }
    const KVWCTroop& troop = game.GetTroop(i.owner, i.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const int rank = troop.GetExperienceRank();
    const int targetClass = DefenderTargetClass(o.owner, o.index);
    const int basicClass = BasicTargetClass(o.owner, o.index);
    i.calculation[0] = i.slot >= 0 ? troop.GetSlotAttackNow(i.slot, targetClass) : 0;
    // Rank 3 gives 15 here for attack and 9 two lines down for defence.
    i.calculation[1] = 5 * rank;
    i.calculation[2] = basicClass < kWeaponDefenceCount ? weapon->defence[basicClass] : 0;
    i.calculation[3] = 3 * rank;
    // A hex neither shoots back nor encircles, so against one entries 4 to 7 stay 0.
    if (IsGroundTarget(1 - side)) {
        return;
    }
    if (HasTroop(1 - side) && o.slot >= 0) {
        const KVWCWeapon* other = game.GetTroop(o.owner, o.index).GetWeapon();
        // The pack and jamming figures count only against a guided weapon in the opponent's chosen
        // slot, hence the need for slots before the prediction. The mask keeps the pack number
        // within 0 to 3.
        if (other != nullptr && (other->GetSlotArmamentFlags(o.slot) & ARMAMENT_FLAG_GUIDED) != 0) {
            i.calculation[4] = weapon->packs[troop.pack & 3].third;
            i.calculation[6] =
                JammingStrength(i.owner, i.index, i.column, i.row, weapon->GetDomain());
        }
    }
    if (game.IsOnMap(i.column, i.row)) {
        const KVWCTerrain* terrain = game.GetTerrain(game.GetEffectiveTerrain(i.column, i.row));
        i.calculation[5] = terrain != nullptr ? terrain->defence[weapon->moveType] : 0;
    }
    // The opponent comes first and this side second, the reverse of the jamming call's view of its
    // own troop.
    i.calculation[7] = EncirclementBonus(o.owner, o.index, i.owner, i.index, {i.column, i.row});
}

void KVWCEngagement::PredictSide(int side)
{
    KVWCEngagementSide& s = sides[side];
    const KVWCEngagementSide& o = sides[1 - side];
    // A side without a slot, troop or weapon ends with zeros here, which is how a defender that
    // cannot answer is shown.
    s.hit = s.rawHit = s.attackBonus = s.damagePerHit = s.shotsPerUnit = 0;
    if (s.slot < 0 || !HasTroop(side)) {
        return;
    }
    const KVWCTroop& troop = g_game->GetTroop(s.owner, s.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr) {
        return;
    }
    const KVWCHexPos target{o.column, o.row};
    const int raw = HitChance(s.owner, s.index, s.slot, o.owner, o.index, &target);
    s.rawHit = static_cast<int16_t>(raw);
    // The raw chance is kept beside the capped one: 120 is stored as raw 120 and hit 99.
    s.hit = static_cast<int16_t>(std::min(raw, 99));
    s.attackBonus = static_cast<int16_t>(5 * troop.GetExperienceRank());
    s.damagePerHit = static_cast<int16_t>(weapon->GetSlotAccuracy(s.slot));
    s.shotsPerUnit = static_cast<int16_t>(weapon->GetSlotCount(s.slot));
}

int KVWCEngagement::Predict()
{
    KVWCEngagementSide& a = sides[0];
    KVWCEngagementSide& d = sides[1];
    FillCalculation(0);
    if (!IsGroundTarget(1)) {
        FillCalculation(1);
    } else {
        std::memset(d.calculation, 0, sizeof d.calculation);
    }
    PredictSide(0);
    // Covers ground hexes and other targets without a troop. The attacker's defence is then
    // figured with no opponent (-1, -1) against the armoured class, and the returned defence is 0.
    if (IsGroundTarget(1) || !HasTroop(1)) {
        d.hit = d.rawHit = d.attackBonus = d.damagePerHit = d.shotsPerUnit = 0;
        const KVWCHexPos own{a.column, a.row};
        const int raw =
            HasTroop(0) ? DefenceValue(a.owner, a.index, &own, -1, -1, TARGET_ARMOURED) : 0;
        a.rawDefence = static_cast<int16_t>(raw);
        a.defence = static_cast<int16_t>(std::min(raw, 99));
        d.defence = d.rawDefence = 0;
        return d.defence;
    }
    PredictSide(1);
    const KVWCHexPos attackerHex{a.column, a.row};
    const KVWCHexPos defenderHex{d.column, d.row};
    // Side 1 is known to be a troop by now, but side 0 is not, so it alone needs the test before
    // DefenceValue.
    const int rawA = HasTroop(0) ? DefenceValue(a.owner, a.index, &attackerHex, d.owner, d.index,
                                                BasicTargetClass(d.owner, d.index))
                                 : 0;
    const int rawD = DefenceValue(d.owner, d.index, &defenderHex, a.owner, a.index,
                                  BasicTargetClass(a.owner, a.index));
    a.rawDefence = static_cast<int16_t>(rawA);
    a.defence = static_cast<int16_t>(std::min(rawA, 99));
    d.rawDefence = static_cast<int16_t>(rawD);
    d.defence = static_cast<int16_t>(std::min(rawD, 99));
    return d.defence;
}

void KVWCEngagement::PrepareSplash(int owner, int index, KVWCEngagement& out) const
{
    // The output must be a different record: SetDefender clears its civilians byte, which is then
    // restored from this one. Side 0 keeps its chosen slot, so the victim faces the same weapon as
    // the main target.
    out = *this;
    out.SetDefender(owner, index);
    out.civilians = civilians;
    out.PredictSide(0);
    // Halved rounding up: 7 becomes 4, and 1 stays 1. This must follow PredictSide, which writes
    // the full damage.
    out.sides[0].damagePerHit = static_cast<int16_t>((out.sides[0].damagePerHit + 1) / 2);
    KVWCEngagementSide& victim = out.sides[1];
    const KVWCHexPos hex{victim.column, victim.row};
    // The victim's slot stays -1 from SetDefender, so it gets a defence value but no shot of its
    // own.
    const int raw = DefenceValue(owner, index, &hex, sides[0].owner, sides[0].index,
                                 BasicTargetClass(sides[0].owner, sides[0].index));
    victim.rawDefence = static_cast<int16_t>(raw);
    victim.defence = static_cast<int16_t>(std::min(raw, 99));
}

// ---- Results --------------------------------------------------------------------------------

void KVWCEngagement::ApplySide(int side) const
{
    const KVWCEngagementSide& s = sides[side];
    if (!HasTroop(side)) {
        return;
    }
    KVWCGame& game = *g_game;
    KVWCTroop& troop = game.GetTroop(s.owner, s.index);
    // Losses come from the record's two rows, not from the troop, whose members TakeUnits is about
    // to change.
    const int lost = CountUnitsBefore(side) - CountUnitsAfter(side);
    int values[10];
    for (int i = 0; i < 10; ++i) {
        values[i] = s.after[i];
    }
    // Side 0 fighting for the civilians books its losses against them.
    const int camp = side == 0 && civilians != 0 ? OWNER_CIVILIAN : OwnerCamp(s.owner);
    game.TakeUnits(s.owner, s.index, values, camp, OwnerCamp(sides[1 - side].owner));
    if (s.owner < OWNER_SECOND) {
        troop.SetExperience(std::clamp<int>(s.experienceAfter, 0, kMaxExperience), false);
    }
    if (game.GetRuleOption(RULE_FATIGUE) != 0) {
        // A fight costs 6 fatigue plus 1 per unit lost, up to 50: at 20 with 3 lost it becomes 29,
        // at 45 it stops at 50. A negative loss counts as 0.
        troop.fatigue = static_cast<uint16_t>(std::min(50, troop.fatigue + std::max(0, lost) + 6));
    }
    // One round goes per fight, whatever the number of shots. A side that had no slot spends
    // nothing, and an empty slot stays at 0.
    if (s.slot >= 0 && s.slot < kWeaponSlotCount && troop.ammo[s.slot] > 0) {
        --troop.ammo[s.slot];
    }
    // Set even for a side that did not fire back.
    troop.flags = static_cast<uint16_t>(troop.flags | TROOP_FLAG_FOUGHT);
}
