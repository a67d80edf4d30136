/// @file
/// Probes and collectors over the troops standing around a hex.
#include "ai/troop_probes.h"

#include <vector>

#include "data/hex.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/weapon_ranges.h"

// The Visit methods here each judge one hex that the ring scanner hands them, reading its troops
// from g_game. They answer through the scanner's shared state: m_found tells success, m_stop ends
// the walk and AddResult keeps a troop for the caller. Probes stop as soon as their question is
// settled, while collectors go on through the hexes. The fire threat collector also sorts its list
// in Finish, once the results are in.
void KVWCEnemyTroopCollector::Visit(int column, int row)
{
    if (m_found == 1 && collectFlag != 1) {
        return;
    }
    const KVWCGame& game = *g_game;
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    for (const KVWCStackSlot& entry : stack) {
        // A camp that is neither friendly nor an enemy passes the first test and drops out only
        // when enemiesOnlyFlag is 1.
        if (game.IsFriendlyCamp(m_camp, entry.camp) ||
            (enemiesOnlyFlag == 1 && !game.IsEnemyCamp(m_camp, entry.camp)) ||
            (seenOnlyFlag == 1 && !game.CanCampSeeTroop(m_camp, entry.owner, entry.index))) {
            continue;
        }
        const KVWCWeapon* weapon = game.GetTroop(entry.owner, entry.index).GetWeapon();
        // Bit n of the mask admits domain n: a mask of 5 takes domains 0 and 2.
        if (weapon == nullptr || (m_domainMask & (1u << weapon->GetDomain())) == 0) {
            continue;
        }
        m_found = 1;
        if (collectFlag != 1) {
            m_stop = 1;
            return;
        }
        AddResult(column, row, 0, TroopReference(entry.owner, entry.index));
    }
}

// Looks at the ground slot alone, so a capturing troop in another layer isn't seen. The three
// flags are alternatives; with none set nothing is found.
void KVWCGroundTroopProbe::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    KVWCStackSlot slot{};
    if (!game.GetStackSlot(column, row, LAYER_GROUND, slot)) {
        return;
    }
    const KVWCWeapon* weapon = game.GetTroop(slot.owner, slot.index).GetWeapon();
    if (weapon == nullptr || (weapon->flags & WEAPON_FLAG_CAPTURE) == 0) {
        return;
    }
    const bool friendly = game.IsFriendlyCamp(m_camp, slot.camp);
    if ((sameCampFlag == 1 && slot.camp == m_camp) || (friendlyFlag == 1 && friendly) ||
        (visibleEnemyFlag == 1 && !friendly &&
         game.CanCampSeeTroop(m_camp, slot.owner, slot.index))) {
        m_found = 1;
        m_stop = 1;
    }
}

// The two goals may be met on different hexes, so each is remembered between visits.
void KVWCTroopOrTerrainProbe::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    if (!m_troopFound) {
        KVWCStackSlot slot{};
        if (game.GetStackSlot(column, row, LAYER_GROUND, slot) &&
            game.IsFriendlyCamp(m_camp, slot.camp) &&
            game.GetTroop(slot.owner, slot.index).weaponId == m_weaponId) {
            m_troopFound = true;
        }
    }
    // Without the terrain flag m_found isn't set here, and the answer has to be read from
    // IsTroopFound.
    if (m_terrainFlag && m_found == 0) {
        const int terrain = game.GetEffectiveTerrain(column, row);
        if (terrain == TERRAIN_SEA || terrain == TERRAIN_OPEN_SEA) {
            m_found = 1;
        }
    }
    if (m_troopFound && m_found == 1) {
        m_stop = 1;
    }
}

void KVWCSameKindProbe::Visit(int column, int row)
{
    if (m_found == 1) {
        return;
    }
    const KVWCGame& game = *g_game;
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    for (const KVWCStackSlot& entry : stack) {
        const KVWCWeapon* weapon = game.GetTroop(entry.owner, entry.index).GetWeapon();
        if (entry.camp != m_camp || weapon == nullptr || weapon->kind != m_kind) {
            continue;
        }
        if (m_kind == WEAPON_KIND_RADAR_VEHICLE) {
            const KVWCWeapon* base = weapon->GetBaseWeapon();
            // A base rating of 6 against the troop's own 6 passes it over; a base of 4 lets it
            // count, as does having no base weapon.
            if (base != nullptr && base->ratings1[1] >= weapon->ratings1[1]) {
                continue;
            }
        }
        m_found = 1;
        m_stop = 1;
        return;
    }
}

void KVWCFireThreatProbe::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    for (const KVWCStackSlot& entry : stack) {
        // A range above 0 is enough here, and the distance to the centre isn't compared, unlike in
        // the collector below.
        if (entry.camp == m_camp || !game.IsEnemyCamp(m_camp, entry.camp) ||
            GetMaxWeaponRange(entry.owner, entry.index, m_category) <= 0) {
            continue;
        }
        AddResult(column, row, -1, TroopReference(entry.owner, entry.index));
        m_found = 1;
        m_stop = 1;
        return;
    }
}

namespace {

/// The height layer of a target category: other ground fights on the ground, a warhead high up
/// or (class 8) low.
int CategoryLayer(int category)
{
    switch (category) {
    case TARGET_SOFT:
        return LAYER_GROUND;
    case TARGET_WARHEAD:
        return LAYER_VERY_HIGH;
    case TARGET_LOW_WARHEAD:
        return LAYER_LOW;
    default:
        // The remaining categories are used as layer numbers unchanged, so a new category whose
        // number isn't its layer needs a case above.
        return category;
    }
}

} // namespace

// Keeps an enemy troop once it passes the layer, interception and range tests. It never sets
// m_stop, so one hit doesn't end the walk.
void KVWCFireThreatCollector::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    std::vector<KVWCStackSlot> stack;
    game.CollectStack(column, row, stack);
    const int distance = HexDistance(m_centreColumn, m_centreRow, column, row);
    for (const KVWCStackSlot& entry : stack) {
        if (entry.camp == m_camp || !game.IsEnemyCamp(m_camp, entry.camp) ||
            !game.CanFireAtRange(entry.owner, entry.index, distance, CategoryLayer(m_category),
                                 m_afterMove) ||
            game.HasIntercepted(entry.owner, entry.index)) {
            continue;
        }
        // CanFireAtRange was given just the layer, so the reach against the category itself is
        // tested as well: a reach of 2 fails at distance 3. On a neighbouring hex the troop must
        // also have a weapon for adjacent fire.
        const int reach = GetMaxWeaponRange(entry.owner, entry.index, m_category);
        if (reach <= 0 || reach < distance ||
            (distance == 1 && !HasAdjacentFireWeapon(entry.owner, entry.index, m_category))) {
            continue;
        }
        AddResult(column, row, distance, TroopReference(entry.owner, entry.index));
    }
}

// The score of each result is its distance, so ascending order puts the nearest troop first.
int KVWCFireThreatCollector::Finish()
{
    SortByScoreAscending();
    return 0;
}
