/// @file
/// Resolving a fight: every draw from the game's random pool in a fixed order, so that a saved
/// game fights the same fight again.
#include "rules/combat.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "data/armament.h"
#include "data/master_names.h"
#include "framework/thread.h"
#include "game/game.h"
#include "game/history.h"
#include "rules/event_popups.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "rules/window_requests.h"

namespace {

/// A troop hit by area fire, with its working record.
struct SplashVictim {
    // Side 0 is the attacker and side 1 the troop hit, kept apart from the main fight's record.
    KVWCEngagement record;
    bool destroyed;
};

// Resolves one fight on the game's shared engagement record, where side 0 attacks and side 1
// defends. An object serves a single fight: Run settles the target and weapons, fires the shots,
// then records, shows and applies the result. The steps pass their findings on through the members
// below, so their order matters. Results gather in the before and after values of the record,
// which lets history and display still find both troops before Apply removes any.
class KVWCCombat {
public:
    explicit KVWCCombat(KVWCGame& game) : m_game(game), m_e(game.GetEngagement()) { }
    void Run();

private:
    bool IsSelfDestruction() const;
    const KVWCWeapon* AttackerWeapon() const;
    void TakeGroundTarget();
    void AskCounterFire();
    void Misfire();
    void ShiftShot(int layer);
    void RollCriticals();
    void AreaFire();
    void GainExperience();
    void RecordHistory();
    void ClearMinesAtTarget();
    void Display();
    void FillBattleSides();
    void RemoveDestroyed(int owner, int index);
    void Apply();
    void Diplomacy();
    void FinishRequests();
    bool IsFriendlyToAttacker(int camp) const
    {
        return m_game.IsFriendlyCamp(OwnerCamp(m_e.sides[0].owner), camp);
    }

    KVWCGame& m_game;
    KVWCEngagement& m_e;
    // Measured once at the start of Run, so it stays the distance to the original target after a
    // misfire.
    int m_distance = 0;
    // Layer of the original target; a misfire and area fire look for troops in this layer only.
    int m_layer = LAYER_GROUND;
    bool m_groundTarget = false; ///< the fight was set up against a ground hex
    bool m_misfire = false;
    // The displayed camp sees neither the attacker nor the intended target; Display then shows
    // nothing.
    bool m_hiddenMisfire = false;
    bool m_critical[2] = {};
    bool m_firstStrike = false;
    // What FireShots returned for each side, kept for the battle window.
    int m_hits[2] = {};
    // Filled by AreaFire, then read by Display and Apply.
    std::vector<SplashVictim> m_victims;
};

const KVWCWeapon* KVWCCombat::AttackerWeapon() const
{
    return m_e.HasTroop(0) ? m_game.GetTroop(m_e.sides[0].owner, m_e.sides[0].index).GetWeapon()
                           : nullptr;
}

bool KVWCCombat::IsSelfDestruction() const
{
    const KVWCWeapon* weapon = AttackerWeapon();
    return weapon != nullptr && m_e.sides[0].slot >= 0 &&
           weapon->GetSlotArmamentKind(m_e.sides[0].slot) == ARMAMENT_KIND_SELF_DESTRUCT;
}

// Turns a shot at a ground hex into a fight with the troop standing there, if there is one that
// may be harmed. Otherwise side 1 stays a ground target and later steps that need a defender skip
// it.
void KVWCCombat::TakeGroundTarget()
{
    KVWCEngagementSide& target = m_e.sides[1];
    const int camp = OwnerCamp(m_e.sides[0].owner);
    if (!m_game.IsOnMap(target.column, target.row)) {
        return;
    }
    // Stored one-based, so 0 gives -1, which is no camp. Firing on the land of a neutral camp
    // breaks the pact even when the hex holds no troop.
    const int territory = m_game.GetTerrainCell(target.column, target.row).territory - 1;
    if (IsCamp(camp) && IsCamp(territory) && territory != camp &&
        m_game.IsCampNeutralTo(camp, territory)) {
        m_game.BreakPact(camp, territory);
    }
    KVWCStackSlot slot{};
    if (!m_game.GetStackSlot(target.column, target.row, LAYER_GROUND, slot) ||
        m_game.GetTroopLayer(slot.owner, slot.index) != LAYER_GROUND) {
        return;
    }
    const bool hostile = !m_game.IsFriendlyCamp(camp, slot.camp);
    if (hostile || m_game.GetRuleOption(RULE_FRIENDLY_FIRE_DAMAGE) != 0) {
        // The attacker's weapon was settled before the fight, so it is put back after
        // ChooseWeapons. Predict has to come last, because it must work from the final slots.
        const int16_t slotKept = m_e.sides[0].slot;
        m_e.SetDefender(slot.owner, slot.index);
        m_e.ChooseWeapons();
        m_e.sides[0].slot = slotKept;
        m_e.Predict();
    }
}

// Lets a person whose troop is attacked choose the weapon to answer with. Nothing is asked when
// the setting is off, the defender is not a person's, or it has no weapon to answer with.
void KVWCCombat::AskCounterFire()
{
    const KVWCEngagementSide& d = m_e.sides[1];
    if (m_game.settings.selArms == 0 || !m_e.HasTroop(1) || d.slot < 0 ||
        !IsCamp(OwnerCamp(d.owner)) || !m_game.IsHumanCamp(OwnerCamp(d.owner))) {
        return;
    }
    if (!m_game.GetWindowRequests().SelectAttackArms(m_e, 3)) {
        // Declining leaves the defender without a weapon, so it does not fire back.
        m_e.sides[1].slot = -1;
    }
    // The choice may have changed the slots, so the prediction is made again for both answers.
    m_e.Predict();
}

// Decides whether a ranged shot goes astray and, if so, moves the engagement to a neighbouring
// hex. Fights between adjacent hexes never misfire.
void KVWCCombat::Misfire()
{
    KVWCEngagementSide& a = m_e.sides[0];
    if (m_distance <= 1 || m_game.GetRuleOption(RULE_FRIENDLY_FIRE) == 0 || !m_e.HasTroop(0) ||
        a.slot < 0) {
        return;
    }
    const KVWCWeapon* weapon = AttackerWeapon();
    const bool torpedo =
        weapon != nullptr && weapon->GetSlotArmamentKind(a.slot) == ARMAMENT_KIND_TORPEDO;
    const KVWCEngagementSide& d = m_e.sides[1];
    if (torpedo) {
        // A torpedo can only stray into water, so one neighbouring hex passable by sea is required
        // before anything is drawn.
        bool water = false;
        for (int dir = 0; dir < kHexSides && !water; ++dir) {
            const KVWCHexPos n = m_game.GetNeighbour(d.column, d.row, dir);
            water = n.column >= 0 && m_game.GetMoveCost(n.column, n.row, MOVE_SEA_A) > 0;
        }
        if (!water) {
            return;
        }
    }
    KVWCTroop& attacker = m_game.GetTroop(a.owner, a.index);
    // While the cooldown runs, each shot that gets this far lowers it by one and makes no random
    // draw.
    if (attacker.friendlyFireCooldown > 0) {
        --attacker.friendlyFireCooldown;
        return;
    }
    const int odds = kMisfireOdds[std::clamp(attacker.GetExperienceRank(), 0, 5)];
    // One chance in odds: with odds of 20 a misfire comes at 5 percent, and the cooldown below is
    // then set to 10.
    if (m_game.Random(0, odds - 1) != 0) {
        return;
    }
    attacker.friendlyFireCooldown = static_cast<uint8_t>(odds / 2);
    m_misfire = true;
    a.misfire = 1;
    const int viewing = m_game.GetProgress().displayedCamp;
    if (IsCamp(viewing)) {
        // Must be worked out before ShiftShot, which replaces the defender that d refers to.
        const bool seesAttacker = m_game.CanCampSeeTroop(viewing, a.owner, a.index);
        const bool seesDefender =
            m_e.HasTroop(1) && m_game.CanCampSeeTroop(viewing, d.owner, d.index);
        m_hiddenMisfire = !seesAttacker && !seesDefender;
    }
    ShiftShot(torpedo ? 1 : 0);
}

// Moves the shot to the first suitable neighbour of the target hex. If none suits, the defender
// stays as it was.
void KVWCCombat::ShiftShot(int torpedo)
{
    // A copy, not a reference, since SetDefender overwrites side 1 while the old hex is still
    // needed.
    const KVWCEngagementSide first = m_e.sides[1];
    // One draw picks the starting side and the walk goes round from there: a start of 4 tries 4,
    // 5, 0, 1, 2, 3.
    const int start = m_game.Random(0, kHexSides - 1);
    for (int i = 0; i < kHexSides; ++i) {
        const KVWCHexPos n = m_game.GetNeighbour(first.column, first.row, (start + i) % kHexSides);
        if (n.column < 0 ||
            m_game.GetTerrain(m_game.GetTerrainCell(n.column, n.row).terrain) == nullptr ||
            (torpedo != 0 && m_game.GetMoveCost(n.column, n.row, MOVE_SEA_A) == 0)) {
            continue;
        }
        KVWCStackSlot slot{};
        const bool held = m_game.GetStackSlot(n.column, n.row, m_layer, slot) &&
                          m_game.GetTroopLayer(slot.owner, slot.index) == m_layer &&
                          !(slot.owner == first.owner && slot.index == first.index);
        // Without a troop the hex is packed into the index as row and column bytes: row 5, column
        // 9 gives 5 × 256 + 9 = 1289.
        if (held) {
            m_e.SetDefender(slot.owner, slot.index);
        } else {
            // Nobody there: the shot falls on the ground of that hex.
            m_e.SetDefender(kEngagementGroundTarget, (n.row << 8) | (n.column & 0xFF));
        }
        m_e.sides[1].slot = -1; // a troop hit by a misfire cannot fire back
        m_e.Predict();
        // Cleared after Predict so that no predicted value is left. Run lets side 1 fire only when
        // its hit is above 0.
        m_e.sides[1].hit = m_e.sides[1].rawHit = 0;
        return;
    }
}

void KVWCCombat::RollCriticals()
{
    if (m_game.GetRuleOption(RULE_CRITICAL_HIT) == 0) {
        return;
    }
    for (int side = 0; side < 2; ++side) {
        if (m_e.HasTroop(side)) {
            const int rank =
                m_game.GetTroop(m_e.sides[side].owner, m_e.sides[side].index).GetExperienceRank();
            // Rank 0 has a 5 percent chance and rank 3 has 20 percent. A side without a troop
            // makes no draw, so a shot at bare ground uses one number fewer from the pool.
            m_critical[side] = m_game.Random(0, 99) < 5 * rank + 5;
        }
    }
}

// Fires the attacker's area weapon at troops on the six hexes around the impact, which after a
// misfire is the new hex. A warhead does this at any distance, other weapons only beyond distance
// 1.
void KVWCCombat::AreaFire()
{
    const KVWCEngagementSide& a = m_e.sides[0];
    const KVWCWeapon* weapon = AttackerWeapon();
    if (weapon == nullptr || a.slot < 0 ||
        !(m_distance > 1 || weapon->kind == WEAPON_KIND_WARHEAD) ||
        (weapon->GetSlotArmamentFlags(a.slot) & ARMAMENT_FLAG_AREA) == 0) {
        return;
    }
    const KVWCEngagementSide& d = m_e.sides[1];
    const bool friendlyFire = m_game.GetRuleOption(RULE_FRIENDLY_FIRE_DAMAGE) != 0;
    for (int j = 0; j < kHexSides; ++j) {
        const KVWCHexPos n = m_game.GetNeighbour(d.column, d.row, j);
        KVWCStackSlot slot{};
        // Passes over the main defender, whose losses are worked out separately, and the attacker
        // itself. Friends are spared unless the friendly-fire damage rule is on.
        if (n.column < 0 || !m_game.GetStackSlot(n.column, n.row, m_layer, slot) ||
            m_game.GetTroopLayer(slot.owner, slot.index) != m_layer ||
            (slot.owner == d.owner && slot.index == d.index) ||
            (slot.owner == a.owner && slot.index == a.index) ||
            (IsFriendlyToAttacker(slot.camp) && !friendlyFire)) {
            continue;
        }
        SplashVictim victim{};
        m_e.PrepareSplash(slot.owner, slot.index, victim.record);
        KVWCEngagementSide& shooter = victim.record.sides[0];
        KVWCEngagementSide& target = victim.record.sides[1];
        const int chance = ShotChance(victim.record, 0, true);
        const int shots = shooter.shotsPerUnit * shooter.unitCount;
        // One draw for each shot, even after the victim has no units left: 4 units with 3 shots
        // each use 12 numbers. Leaving the loop early would shift every later draw of the fight.
        for (int k = 0; k < shots; ++k) {
            if (m_game.Random(0, 99) >= chance) {
                continue;
            }
            for (int i = 0; i < 10; ++i) {
                // The starting unit moves with the shot and the direction, which spreads the
                // damage: shot 3 from side 2 tries unit 5 first, then 6 to 9 and 0 to 4, until it
                // finds one with strength left.
                const int unit = (k + j + i) % 10;
                if (target.after[unit] > 0) {
                    target.after[unit] = static_cast<int16_t>(
                        std::max(0, target.after[unit] - shooter.damagePerHit));
                    break;
                }
            }
        }
        // Applied here and not again in Apply, which only removes the destroyed victims and shows
        // the change for the others.
        victim.record.ApplySide(1);
        victim.destroyed = victim.record.CountUnitsAfter(1) == 0;
        if (victim.destroyed && m_misfire && IsFriendlyToAttacker(slot.camp)) {
            m_game.MarkFriendlyFire(slot.camp);
        }
        m_game.GetHistory().AddBattle(victim.record, true,
                                      m_misfire && IsFriendlyToAttacker(slot.camp));
        m_victims.push_back(victim);
    }
}

void KVWCCombat::GainExperience()
{
    if (m_game.GetRuleOption(RULE_EXPERIENCE) == 0 || !m_e.HasTroop(1) || !m_e.HasTroop(0)) {
        return;
    }
    KVWCEngagementSide& a = m_e.sides[0];
    KVWCEngagementSide& d = m_e.sides[1];
    const int rankA = m_game.GetTroop(a.owner, a.index).GetExperienceRank();
    const int rankD = m_game.GetTroop(d.owner, d.index).GetExperienceRank();
    // Points before campaign scaling are 10 × (5 if the other side is destroyed + rank factor ×
    // units lost + 5). A rank 1 troop that takes 3 units from a surviving rank 3 troop has factor
    // 3 and gets 10 × (0 + 9 + 5) = 140. The factor never drops below 1, so a fight without losses
    // still gives 50.
    auto gain = [&](KVWCEngagementSide& side, int otherSide, int ownRank, int otherRank) {
        const int lost = m_e.CountUnitsBefore(otherSide) - m_e.CountUnitsAfter(otherSide);
        const int destroyed = m_e.CountUnitsAfter(otherSide) == 0 ? 1 : 0;
        const int points = m_game.ScaleForCampaign(
            10 * (5 * destroyed + std::max(1, otherRank - ownRank + 1) * lost + 5));
        // Goes into the engagement record; Apply brings it to the troop.
        side.experienceAfter =
            static_cast<int16_t>(std::min(kMaxExperience, side.experienceAfter + points));
    };
    // An attacker that aimed at the ground gains nothing, even when a troop was found there, while
    // that troop does gain.
    if (!m_groundTarget) {
        gain(a, 1, rankA, rankD);
    }
    gain(d, 0, rankD, rankA);
}

void KVWCCombat::RecordHistory()
{
    KVWCHistory& history = m_game.GetHistory();
    // A self-destruction with no defending troop is recorded as a ground attack.
    if (IsSelfDestruction() && m_e.HasTroop(1)) {
        history.AddSelfDestruct(m_e);
    } else if (m_e.HasTroop(1)) {
        history.AddBattle(m_e, m_e.sides[1].hit <= 0, m_misfire);
    } else {
        history.AddGroundAttack(m_e, m_misfire);
    }
}

void KVWCCombat::ClearMinesAtTarget()
{
    const KVWCEngagementSide& a = m_e.sides[0];
    // Tests the owner code itself, not its camp, because the code is used below as a bit number.
    if (m_game.GetRuleOption(RULE_GROUND_TARGET_ATTACK) == 0 || m_distance <= 1 ||
        !IsCamp(a.owner) || !m_e.HasTroop(0)) {
        return;
    }
    const KVWCWeapon* weapon = AttackerWeapon();
    const bool area = weapon != nullptr && a.slot >= 0 &&
                      (weapon->GetSlotArmamentFlags(a.slot) & ARMAMENT_FLAG_AREA) != 0;
    const KVWCEngagementSide& d = m_e.sides[1];
    // Counts down from kHexSides, which stands for the target hex itself. The six neighbours
    // follow only for an area weapon.
    for (int dir = kHexSides; dir >= 0; --dir) {
        if (dir < kHexSides && !area) {
            continue;
        }
        const KVWCHexPos hex = dir == kHexSides ? KVWCHexPos{d.column, d.row}
                                                : m_game.GetNeighbour(d.column, d.row, dir);
        if (!m_game.IsOnMap(hex.column, hex.row)) {
            continue;
        }
        KVWCTerrainCell& cell = m_game.GetTerrainCell(hex.column, hex.row);
        if (cell.mineKind != 1) {
            continue;
        }
        // Read before ClearMines changes the cell. A camp that did not know of the mines gets no
        // history entry.
        const bool known = (cell.minesKnown >> a.owner & 1) != 0;
        cell.ClearMines();
        if (known) {
            m_game.GetHistory().AddMineRemoval(a.owner, a.index, hex.column, hex.row, true);
        }
    }
}

void KVWCCombat::FillBattleSides()
{
    const int viewing = m_game.GetProgress().displayedCamp;
    KVWCBattleSide* records = m_game.GetBattleSides();
    for (int side = 0; side < 2; ++side) {
        KVWCBattleSide& r = records[side];
        const KVWCEngagementSide& s = m_e.sides[side];
        // Zeroing first leaves the fields that are skipped below, such as the names of a side
        // without a troop, as null or 0.
        std::memset(&r, 0, sizeof r);
        r.slot = s.slot;
        r.critical = m_critical[side] ? 1 : 0;
        r.hits = m_hits[side];
        r.night = m_game.IsNightTurn() ? 1 : 0;
        r.firstStrike = side == 1 && m_firstStrike ? 1 : 0;
        if (m_game.IsOnMap(s.column, s.row)) {
            r.terrain = m_game.GetEffectiveTerrain(s.column, s.row);
        }
        if (!m_e.HasTroop(side)) {
            r.camp = kBattleSideHidden;
            continue;
        }
        const KVWCTroop& troop = m_game.GetTroop(s.owner, s.index);
        const KVWCWeapon* weapon = troop.GetWeapon();
        // When no camp is being displayed, every troop counts as seen.
        const bool seen = !IsCamp(viewing) || m_game.CanCampSeeTroop(viewing, s.owner, s.index);
        r.camp = seen ? OwnerCamp(s.owner) : kBattleSideHidden;
        r.weaponId = troop.weaponId;
        // The names point into the troop and weapon data, so the battle window has to run before
        // Apply removes a troop.
        r.troopName = troop.name;
        r.unitsBefore = m_e.CountUnitsBefore(side);
        r.unitsAfter = m_e.CountUnitsAfter(side);
        r.strengthBefore = m_e.StrengthPercentBefore(side);
        r.strengthAfter = m_e.StrengthPercentAfter(side);
        if (weapon != nullptr) {
            r.pictureKind = weapon->GetIconKind(false);
            r.domain = weapon->GetDomain();
            r.weaponName = weapon->name;
            r.kindName = WeaponKindName(weapon->kind);
            r.slotName = s.slot >= 0 ? weapon->GetSlotName(s.slot) : nullptr;
        }
    }
}

// Shows the fight in order: the shot on the map, the misfire notice, the battle window, then the
// hits. It changes no result, and with no person involved it runs only when the setting for all
// fights is on.
void KVWCCombat::Display()
{
    KVWCWindowRequests& requests = m_game.GetWindowRequests();
    const KVWCEngagementSide& a = m_e.sides[0];
    const KVWCEngagementSide& d = m_e.sides[1];
    const bool personInvolved =
        (IsCamp(OwnerCamp(a.owner)) && m_game.IsHumanCamp(OwnerCamp(a.owner))) ||
        (m_e.HasTroop(1) && IsCamp(OwnerCamp(d.owner)) && m_game.IsHumanCamp(OwnerCamp(d.owner)));
    const KVWCSettings& settings = m_game.settings;
    if (!(settings.fightOfAll != 0 || personInvolved) || !requests.IsMainWindowShown() ||
        m_hiddenMisfire) {
        return;
    }
    const int viewing = m_game.GetProgress().displayedCamp;
    auto seen = [&](int side) {
        return m_e.HasTroop(side) &&
               (!IsCamp(viewing) ||
                m_game.CanCampSeeTroop(viewing, m_e.sides[side].owner, m_e.sides[side].index));
    };
    if ((settings.mapOnBombAnim != 0 || settings.movingFight != 0) && seen(0)) {
        requests.AnimateOnMap(MAP_ANIMATION_FIRE, a.column, a.row, d.column, d.row);
    }
    if (m_misfire && settings.showSwerve != 0) {
        // Packs the troop as index in the high 16 bits and owner in the low 16.
        requests.ShowEventPopup(POPUP_MISFIRE,
                                {static_cast<int32_t>((a.index << 16) | (a.owner & 0xFFFF))});
    }
    if (settings.showFight != 0) {
        // Both kinds of battle window read these records, so they are filled first.
        FillBattleSides();
        if (settings.fightOnReal != 0) {
            if (m_game.IsOnGameThread()) {
                // The game thread may not run a window: the main window shows the scene and
                // ends the wait.
                m_game.WaitForRealFight();
            } else {
                requests.RunBattleWindow(m_game.GetBattleSides(), true);
            }
        } else {
            requests.RunBattleWindow(m_game.GetBattleSides(), false);
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (seen(side)) {
            const KVWCEngagementSide& s = m_e.sides[side];
            requests.AnimateOnMap(m_e.CountUnitsAfter(side) == 0 ? MAP_ANIMATION_DESTRUCTION
                                                                 : MAP_ANIMATION_HIT,
                                  s.column, s.row, s.column, s.row);
        }
    }
    for (const SplashVictim& victim : m_victims) {
        const KVWCEngagementSide& s = victim.record.sides[1];
        requests.AnimateOnMap(victim.destroyed ? MAP_ANIMATION_DESTRUCTION : MAP_ANIMATION_HIT,
                              s.column, s.row, s.column, s.row);
    }
}

// Takes a troop off the map stack and out of its carrier before the troop itself goes. RemoveTroop
// comes last because the steps before it read the troop's hex and carrier.
void KVWCCombat::RemoveDestroyed(int owner, int index)
{
    KVWCTroop& troop = m_game.GetTroop(owner, index);
    const int layer = m_game.GetTroopLayer(owner, index);
    // The slot may hold another troop, or none, when this one is not on the map stack, so it is
    // cleared only if it holds this very troop.
    if (m_game.IsSlotTroop(troop.column, troop.row, layer, owner, index)) {
        m_game.SetStackSlot(troop.column, troop.row, layer, 0, 0);
    }
    // A carried troop leaves its carrier's cargo; one that survives stays aboard.
    if (troop.HasFlag(TROOP_FLAG_CARRIED) && troop.carrierCamp >= 1 &&
        troop.carrierCamp <= kFirstTroopArrays && troop.carrierIndex >= 1 &&
        troop.carrierIndex <= kTroopArraySize) {
        // Carrier camp and index are stored one-based, with 0 outside the accepted range, hence
        // the - 1.
        m_game.GetTroop(troop.carrierCamp - 1, troop.carrierIndex - 1)
            .UnloadTroop(OwnerCamp(owner), index);
    }
    m_game.RemoveTroop(owner, index, false);
}

void KVWCCombat::Apply()
{
    KVWCSelection& selection = m_game.GetSelection();
    for (const SplashVictim& victim : m_victims) {
        const KVWCEngagementSide& s = victim.record.sides[1];
        const KVWCTroop& troop = m_game.GetTroop(s.owner, s.index);
        const int before = troop.experience;
        if (victim.destroyed) {
            RemoveDestroyed(s.owner, s.index);
        } else {
            m_game.ShowStrengthChange(s.owner, s.index, s.column, s.row, before, troop.experience,
                                      false);
        }
    }
    for (int side = 0; side < 2; ++side) {
        if (!m_e.HasTroop(side)) {
            continue;
        }
        const KVWCEngagementSide& s = m_e.sides[side];
        // Brings the results to the troop, so the experience read below is the new value, while
        // the engagement still has the old one.
        m_e.ApplySide(side);
        const KVWCTroop& troop = m_game.GetTroop(s.owner, s.index);
        m_game.ShowStrengthChange(s.owner, s.index, s.column, s.row, s.experienceBefore,
                                  troop.experience, false);
    }
    const KVWCEngagementSide& d = m_e.sides[1];
    if (m_e.HasTroop(1) && m_e.CountUnitsAfter(1) == 0) {
        if (m_misfire && IsFriendlyToAttacker(OwnerCamp(d.owner))) {
            m_game.MarkFriendlyFire(OwnerCamp(d.owner));
        }
        // A selected troop is not removed here even with no units left, since the selection still
        // refers to it.
        if (!selection.IsSelected(d.owner, d.index)) {
            RemoveDestroyed(d.owner, d.index);
        }
    }
    if (m_e.HasTroop(0) && m_e.CountUnitsAfter(0) == 0) {
        const KVWCEngagementSide& a = m_e.sides[0];
        // Names the camp behind the attacker's loss, or -1 when no troop defended, before the
        // attacker is removed.
        m_game.RecordDestroyingCamp(m_e.HasTroop(1) ? OwnerCamp(d.owner) : -1);
        if (!selection.IsSelected(a.owner, a.index)) {
            RemoveDestroyed(a.owner, a.index);
        }
    }
}

// Settles what an attack does to relations between camps. Misfires, the missile phase, ground
// targets and attacks on one's own camp change nothing.
void KVWCCombat::Diplomacy()
{
    if (!m_e.HasTroop(1) || m_misfire || m_game.GetProgress().phase == PHASE_MISSILE) {
        return;
    }
    const int attacker = OwnerCamp(m_e.sides[0].owner);
    const int defender = OwnerCamp(m_e.sides[1].owner);
    if (!IsCamp(attacker) || attacker == defender) {
        return;
    }
    if (defender == OWNER_CIVILIAN) {
        if (m_game.IsFriendlyCamp(attacker, defender)) {
            // The civilians no longer count the camp as a friend.
            m_game.GetCampFlags()[0] =
                static_cast<uint8_t>(m_game.GetCampFlags()[0] & ~(1u << attacker));
        }
    } else if (m_game.IsFriendlyCamp(attacker, defender)) {
        m_game.DissolveAlliance(attacker);
    } else if (IsCamp(defender) && m_game.IsCampNeutralTo(attacker, defender)) {
        m_game.BreakPact(attacker, defender);
    }
}

void KVWCCombat::Run()
{
    KVWCEngagementSide& a = m_e.sides[0];
    KVWCEngagementSide& d = m_e.sides[1];
    m_critical[0] = m_critical[1] = false;
    // Taken before Misfire can move the target, because the later rules for ranged fire go by the
    // intended distance.
    m_distance = HexDistance(a.column, a.row, d.column, d.row);
    m_groundTarget = m_e.IsGroundTarget(1);
    if (m_groundTarget) {
        m_layer = LAYER_GROUND;
        TakeGroundTarget();
    } else if (m_e.HasTroop(1)) {
        // A negative layer is raised to 0.
        m_layer = std::max(0, m_game.GetTroopLayer(d.owner, d.index));
    }
    // These three steps draw from the random pool or change what later steps draw, so swapping
    // them would make a saved game fight differently. The misfire comes after the weapon choice
    // because it takes away the defender's return fire.
    AskCounterFire();
    Misfire();
    RollCriticals();
    // A stray shot does not harm a friend when the friendly-fire damage rule is off, so the
    // attacker's shots are skipped.
    const bool friendlyMisfire = m_misfire && m_e.HasTroop(1) &&
                                 IsFriendlyToAttacker(OwnerCamp(d.owner)) &&
                                 m_game.GetRuleOption(RULE_FRIENDLY_FIRE_DAMAGE) == 0;
    if (m_e.HasTroop(1) && !friendlyMisfire) {
        m_hits[0] = FireShots(m_e, 0, m_critical[0]);
    }
    AreaFire();
    if (m_e.HasTroop(1) && !IsSelfDestruction() && d.hit > 0) {
        if (m_game.GetRuleOption(RULE_FIRST_STRIKE) != 0 && m_distance > 1) {
            // With first strike in a ranged fight only the survivors answer: a defender with 8
            // units that loses 3 fires with 5. Otherwise the unit count from before the losses is
            // used.
            d.unitCount = static_cast<int16_t>(m_e.CountUnitsAfter(1));
            m_firstStrike = true;
        }
        m_hits[1] = FireShots(m_e, 1, m_critical[1]);
    }
    GainExperience();
    // From here the order protects the troops: history and display need both still in place, and
    // Apply may remove them. Diplomacy then needs only the owner codes kept in the engagement.
    RecordHistory();
    ClearMinesAtTarget();
    Display();
    Apply();
    Diplomacy();
}

} // namespace

void KVWCGame::WaitForRealFight()
{
    // Cleared before the request is posted, so a scene that ends at once is not missed.
    m_realFightDone.store(0);
    // If the request cannot be posted, nobody would end the wait, so it is not started.
    if (!GetWindowRequests().PostRealFight(m_battleSides, settings.playSe)) {
        return;
    }
    // Checks every 100 ms, and also gives up when the game is no longer in progress.
    while (m_realFightDone.load() == 0 && IsGameInProgress()) {
        Sleep(100);
    }
}

void KVWCGame::ResolveCombat()
{
    // Marks the fight as running and empties the request bits; bits set during the fight are acted
    // on only after Run has returned. Bit 1 posts the closing of the think window, and bit 2
    // repeats a close request.
    m_battleRunning = 1;
    m_battleRequests = 0;
    KVWCCombat(*this).Run();
    m_battleRunning = 0;
    // What the person asked for during the fight.
    if ((m_battleRequests & 1) != 0) {
        GetWindowRequests().PostToMainWindow(WMU_CLOSE_THINK_WINDOW, 0, 0);
    }
    if ((m_battleRequests & 2) != 0) {
        GetWindowRequests().PostToMainWindow(WMU_REPEAT_CLOSE_REQUEST, 0, 0);
    }
    m_battleRequests = 0;
}
