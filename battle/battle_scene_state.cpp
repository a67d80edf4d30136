/// @file
/// The animation state and phase script of a fight.
#include "battle/battle_scene_state.h"

#include <algorithm>
#include <cstring>

#include "battle/battle_side.h"
#include "data/fight_data.h"

namespace {

// A null source leaves the field empty, and a text of size characters or more is cut to size - 1.
// strncpy adds no terminator when it cuts, hence the explicit one. The size must be at least 1.
void CopyText(char* to, size_t size, const char* from)
{
    to[0] = '\0';
    if (from != nullptr) {
        std::strncpy(to, from, size - 1);
        to[size - 1] = '\0';
    }
}

// Returns 0, the value the script takes as no effect, when there is no fight data or the slot lies
// outside the five groups. A non-zero result therefore also proves that the data and the slot can
// be used.
int EffectOf(const KVWCBattleSide& record, const KVWCFightData* data)
{
    if (data == nullptr || record.slot < 0 || record.slot >= 5) {
        return 0;
    }
    return data->groups[record.slot].effectKind;
}

// Phases not listed become PHASE_HOLD, so nothing of an earlier script remains. The list may hold
// at most kBattlePhases entries, because the copy checks no bound.
void SetScript(KVWCBattleSideAnim& side, std::initializer_list<int32_t> entries)
{
    std::fill(std::begin(side.script), std::end(side.script), PHASE_HOLD);
    std::copy(entries.begin(), entries.end(), side.script);
}

bool IsCampHidden(const KVWCBattleSideAnim& side)
{
    return side.camp == kBattleSideHidden;
}

/// Fight kinds that never get the wide window although they stand on the ground.
bool KeepsNarrowWindow(int kind)
{
    return kind == 5 || kind == 8 || kind == 31 || kind == 38 || kind == 39;
}

} // namespace

bool IsSingleBodyFightKind(int kind)
{
    return kind == 1 || (kind >= 7 && kind <= 9) || (kind >= 20 && kind <= 30) || kind == 32 ||
           kind == 36 || kind == 37;
}

bool IsGroundFightKind(int kind)
{
    return (kind >= 0 && kind <= 9) || kind == 31 || (kind >= 36 && kind <= 39);
}

int BattleBackground(int terrain, int domain, int effectKind)
{
    // This has to come before the switch: a side on layer 5 with this effect then takes its
    // background from the sea table, so terrain 14 gives 53 instead of 58.
    if (domain == 5 && effectKind == kEffectUnderwaterAsSea) {
        domain = 4;
    }
    switch (domain) {
    case 0:
    case 1:
    case 2:
        return kBackgroundAir;
    case 5:
        return kBackgroundUnderSea;
    case 4:
        switch (terrain) {
        case 14: return 53;
        case 15: return 62;
        case 27: return 54;
        case 28: return 63;
        case 38: return 56;
        case 39: return 57;
        default: return 55;
        }
    default:
        // The remaining layers number their backgrounds from the terrain, one lower: terrain 7
        // gives background 6.
        return terrain - 1;
    }
}

int ChooseWideWindow(const KVWCBattleScript& script)
{
    const KVWCBattleSideAnim& a = script.sides[0];
    const KVWCBattleSideAnim& d = script.sides[1];
    if (!script.wideAllowed || IsCampHidden(a) || IsCampHidden(d)) {
        return -1;
    }
    // A window is widened only when exactly one side is a ground kind. Kind 2 against kind 20
    // widens the window of kind 2, while kind 5 against kind 20 widens neither, since kind 5 keeps
    // the narrow one.
    const bool groundA = IsGroundFightKind(a.fightKind);
    const bool groundD = IsGroundFightKind(d.fightKind);
    if (groundA && !groundD && !KeepsNarrowWindow(a.fightKind)) {
        return 0;
    }
    if (groundD && !groundA && !KeepsNarrowWindow(d.fightKind)) {
        return 1;
    }
    return -1;
}

void BuildBattleScript(const KVWCBattleSide records[2], const KVWCBattleSideData data[2],
                       const std::function<int()>& random, KVWCBattleScript& out)
{
    out = KVWCBattleScript{};
    // Both effects are worked out before the loop because each side's unit count and targets also
    // depend on the other side's effect.
    const int effect[2] = {EffectOf(records[0], data[0].fightData),
                           EffectOf(records[1], data[1].fightData)};
    for (int s = 0; s < 2; ++s) {
        const int o = 1 - s;
        const KVWCBattleSide& r = records[s];
        KVWCBattleSideAnim& side = out.sides[s];
        const KVWCFightData* fight = data[s].fightData;
        side.camp = r.camp;
        side.pictureKind = r.pictureKind;
        side.domain = r.domain;
        side.fightData = fight;
        side.fightKind = fight != nullptr ? fight->kind : 0;
        CopyText(side.weaponName, sizeof side.weaponName, r.weaponName);
        CopyText(side.troopName, sizeof side.troopName, r.troopName);
        CopyText(side.slotName, sizeof side.slotName, r.slotName);
        CopyText(side.kindName, sizeof side.kindName, r.kindName);
        side.effectKind = effect[s];
        // A non-zero effect means that EffectOf has already found the fight data present and the
        // slot in range, so neither is tested again here.
        if (effect[s] != 0) {
            side.muzzleX = fight->groups[r.slot].muzzleX;
            side.muzzleY = fight->groups[r.slot].muzzleY;
        }
        side.background = BattleBackground(r.terrain, r.domain, effect[s]);
        for (int i = 0; i < kBattleUnits; ++i) {
            side.target[i] = -1;
            side.sprite[i] = -1;
            for (auto& numbers : side.random) {
                numbers[i] = random() % 100;
            }
        }
        // n is the number of units this side shows and f the number of enemy units it can aim at.
        // f is at least 1 because it is the divisor of the remainders below.
        int n = std::clamp(r.unitsBefore, 0, kBattleUnits);
        int f = std::clamp(records[o].unitsBefore, 1, kBattleUnits);
        if (effect[s] == kEffectTwoPhase) {
            f = 5;
        }
        // Facing the two-phase effect, the side shows a full formation if any unit survives and a
        // single unit if none does, whatever its real strength.
        if (effect[o] == kEffectTwoPhase) {
            n = r.unitsAfter > 0 ? kBattleUnits : 1;
        }
        if (IsSingleBodyFightKind(side.fightKind)) {
            side.presence[0] = n;
        } else {
            std::fill(side.presence, side.presence + n, 1);
        }
        // Only the first f entries are shuffled and read. With f = 3 the ten units aim at
        // order[0], order[1], order[2], order[0] and so on, so the fire is spread evenly over the
        // enemy units.
        int order[kBattleUnits];
        for (int i = 0; i < kBattleUnits; ++i) {
            order[i] = i;
        }
        // Swapped with any of the f entries, not only the earlier ones: the order is only seen.
        for (int k = f - 1; k >= 1; --k) {
            std::swap(order[k], order[random() % f]);
        }
        const int otherKind = data[o].fightData != nullptr ? data[o].fightData->kind : 0;
        for (int i = 0; i < kBattleUnits; ++i) {
            side.target[i] = IsSingleBodyFightKind(otherKind) ? 0 : order[i % f];
        }
        side.blinkStart = r.critical != 0 ? 0 : -1;
        SetScript(side, {PHASE_FIRE, PHASE_BE_HIT, PHASE_HOLD});
    }

    if (effect[0] == kEffectNoExchange || effect[1] == kEffectNoExchange) {
        out.wideAllowed = false;
    }
    // This needs a second pass: hits are added to the other side's presence, which the first loop
    // must have filled for both sides.
    for (int s = 0; s < 2; ++s) {
        const int o = 1 - s;
        KVWCBattleSideAnim& side = out.sides[s];
        KVWCBattleSideAnim& other = out.sides[o];
        int otherBefore = records[o].unitsBefore;
        int otherAfter = records[o].unitsAfter;
        int ownBefore = records[s].unitsBefore;
        // The two-phase effect is played as five units against five with at most two survivors, so
        // between three and five units are shown destroyed.
        if (effect[s] == kEffectTwoPhase) {
            otherAfter = std::min(otherAfter, 2);
            otherBefore = 5;
            ownBefore = 5;
        }
        // The first units to fire score the kills, and hits beyond those are non-fatal and raise
        // the target's presence. With 10 enemies before, 7 after and 5 hits, units 0 to 2 kill and
        // units 3 and 4 each add 1 to their target.
        const int destroyed = std::clamp(otherBefore - otherAfter, 0, kBattleUnits);
        std::fill(side.fires, side.fires + destroyed, 1);
        for (int i = destroyed; i < records[s].hits && i < kBattleUnits; ++i) {
            side.fires[i] = 1;
            if (side.target[i] >= 0) {
                ++other.presence[side.target[i]];
            }
        }
        // Units beyond the side's strength lose their target, except those that were given a shot
        // above.
        for (int i = std::max(ownBefore, 0); i < kBattleUnits; ++i) {
            if (side.fires[i] == 0) {
                side.target[i] = -1;
            }
        }
    }
    // Taken only after both sides' hits are added, so a unit whose presence comes from a non-fatal
    // hit alone also counts as alive.
    for (KVWCBattleSideAnim& side : out.sides) {
        for (int i = 0; i < kBattleUnits; ++i) {
            side.aliveAtStart[i] = side.presence[i] > 0 ? 1 : 0;
        }
    }

    KVWCBattleSideAnim& a = out.sides[0];
    KVWCBattleSideAnim& d = out.sides[1];
    const auto isNoExchangeTarget = [](int kind) { return kind == 31 || kind == 8; };
    // The combat marks the first strike on the side whose fire it weakened; either mark counts.
    const bool firstStrike = records[0].firstStrike != 0 || records[1].firstStrike != 0;
    if ((effect[0] == kEffectNoExchange && isNoExchangeTarget(d.fightKind)) ||
        (effect[1] == kEffectNoExchange && isNoExchangeTarget(a.fightKind))) {
        // Both sides keep the default script, but only its first phase, PHASE_FIRE, fits into this
        // length.
        out.totalFrames = kBattlePhaseFrames;
    } else if (IsCampHidden(a)) {
        // A visible defender with an effect fires first and is hit in the second phase. Without an
        // effect it is only hit, and one phase is enough.
        if (!IsCampHidden(d) && effect[1] > 0) {
            SetScript(d, {PHASE_FIRE, PHASE_BE_HIT, PHASE_HOLD, PHASE_HOLD});
            SetScript(a, {PHASE_EMPTY, PHASE_EMPTY, PHASE_EMPTY, PHASE_EMPTY});
            out.totalFrames = 2 * kBattlePhaseFrames;
        } else {
            SetScript(d, {PHASE_BE_HIT, PHASE_HOLD, PHASE_HOLD});
            SetScript(a, {PHASE_EMPTY, PHASE_EMPTY, PHASE_EMPTY});
            out.totalFrames = kBattlePhaseFrames;
        }
    } else if (IsCampHidden(d)) {
        if (effect[0] > 0) {
            SetScript(a, {PHASE_FIRE, PHASE_BE_HIT, PHASE_HOLD});
            out.totalFrames = 2 * kBattlePhaseFrames;
        } else {
            SetScript(a, {PHASE_BE_HIT, PHASE_HOLD, PHASE_HOLD});
            out.totalFrames = kBattlePhaseFrames;
        }
        SetScript(d, {PHASE_EMPTY, PHASE_EMPTY, PHASE_EMPTY});
    } else if (firstStrike) {
        // Read the two scripts side by side: the attacker fires, the defender is hit, the defender
        // fires back, the attacker is hit.
        SetScript(a, {PHASE_FIRE, PHASE_HOLD, PHASE_HOLD, PHASE_BE_HIT, PHASE_HOLD});
        SetScript(d, {PHASE_HOLD, PHASE_BE_HIT, PHASE_FIRE, PHASE_HOLD, PHASE_HOLD});
        // Without surviving defenders, or without an effect for them, the scene ends after the
        // second phase and the return fire is not reached.
        out.totalFrames =
            records[1].unitsAfter > 0 && effect[1] != 0 ? 4 * kBattlePhaseFrames : 2 * kBattlePhaseFrames;
        // Defenders lost to the first strike no longer aim, unless they are marked as firing.
        for (int i = std::max(records[1].unitsAfter, 0); i < kBattleUnits; ++i) {
            if (d.fires[i] == 0) {
                d.target[i] = -1;
            }
        }
    } else {
        out.totalFrames = 2 * kBattlePhaseFrames;
    }

    // The side facing the two-phase effect gets PHASE_EXTRA in its first held phase: fire, be hit,
    // hold becomes fire, be hit, extra, hold. Stopping at index 3 keeps the write to i + 1 inside
    // the script.
    for (int s = 0; s < 2; ++s) {
        if (effect[1 - s] != kEffectTwoPhase) {
            continue;
        }
        int32_t* script = out.sides[s].script;
        for (int i = 0; i < 4; ++i) {
            if (script[i] == PHASE_HOLD) {
                script[i] = PHASE_EXTRA;
                script[i + 1] = PHASE_HOLD;
                break;
            }
        }
    }
    // Added once even when both sides have the effect, since their extra phases run within the
    // same length.
    if (effect[0] == kEffectTwoPhase || effect[1] == kEffectTwoPhase) {
        out.totalFrames += kBattlePhaseFrames;
    }

    if (effect[0] != kEffectNoLeadIn && effect[1] != kEffectNoLeadIn) {
        bool marked[2];
        for (int s = 0; s < 2; ++s) {
            marked[s] = effect[s] != 0 && (data[s].weaponKind == kWeaponKindMainBattleTank ||
                                           data[s].weaponKind == kWeaponKindTankDestroyer);
        }
        if (marked[0] || marked[1]) {
            // Both scripts move one phase later, so the sides stay in step even if only one has
            // tanks. The entry pushed out is a PHASE_HOLD, as no script sets its last phase before
            // this. The longest case, 4 phases plus the extra one plus this one, is 450 frames and
            // exactly fills the six phases.
            for (int s = 0; s < 2; ++s) {
                int32_t* script = out.sides[s].script;
                std::copy_backward(script, script + kBattlePhases - 1, script + kBattlePhases);
                // script[1] now holds the former first phase, so a side that shows nothing stays
                // empty during the lead-in too.
                script[0] = script[1] == PHASE_EMPTY ? PHASE_EMPTY
                            : marked[s]              ? PHASE_LEAD_IN
                                                     : PHASE_HOLD;
            }
            out.totalFrames += kBattlePhaseFrames;
        }
    }
}
