/// @file
/// The reachable-hex collectors and best-hex pickers.
#include "ai/hex_collectors.h"

#include <algorithm>
#include <vector>

#include "ai/ai_maps.h"
#include "ai/area_map.h"
#include "ai/marking_scanners.h"
#include "ai/troop_probes.h"
#include "data/terrain.h"
#include "data/weapon.h"
#include "game/game.h"
#include "rules/route_search.h"

namespace {

/// The target camp the computer chose for the owner's camp, -1 for none.
int TargetCampOf(int owner)
{
    const int camp = OwnerCamp(owner);
    // The camp's word is read as a signed 16-bit number, so a stored 0xFFFF comes out as -1.
    return IsCamp(camp) ? static_cast<int16_t>(g_game->GetCamp(camp).enemy) : -1;
}

bool IsInMovementSet(int column, int row)
{
    // Without the computer player's maps no hex belongs to the set, and the pickers that ask here
    // accept nothing.
    const KVWCAiMaps* maps = g_game->GetAiMaps();
    return maps != nullptr && maps->IsInMovementSet(column, row);
}

// Rounds up for a not negative and b positive: 7 by 3 gives 3, 6 by 3 gives 2 and 0 gives 0.
// Callers must rule out b = 0 first.
int CeilDiv(int a, int b)
{
    return (a + b - 1) / b;
}

} // namespace

// ---- Nearest stop -------------------------------------------------------------------------------

void KVWCNearestStopHexPicker::Visit(int column, int row)
{
    // A best ring below 10000 means that a hex has been kept. Once the scan is past that ring no
    // later hex can win, so it is told to stop; the rest of this call is harmless because both
    // comparisons at the end fail for a larger ring.
    if (m_bestRing < 10000 && m_bestRing < m_ring) {
        m_stop = 1;
    }
    if (!m_search.IsStoppable(column, row)) {
        return;
    }
    bool acceptable = true;
    if (allowNextToEnemy == 0 && m_search.IsNextToEnemy(column, row)) {
        acceptable = false;
    }
    if (m_search.IsKnownMineField(column, row) || !IsInMovementSet(column, row)) {
        acceptable = false;
    }
    // Safe mode needs a hex free of threat that also has a safe distance. It then measures by
    // GetDistanceAt, where the normal mode uses the plain route distance.
    if (safeMode == 1 &&
        (m_search.IsUnderThreat(column, row) || m_search.GetSafeDistance(column, row) == -1)) {
        return;
    }
    if (!acceptable) {
        return;
    }
    const int d = safeMode == 1 ? m_search.GetDistanceAt(column, row, -1)
                                : m_search.GetDistance(column, row, -1);
    if (d < 0 || d > limit) {
        return;
    }
    // The ring counts before the route: a hex in ring 2 at distance 9 beats one in ring 3 at
    // distance 4. Within one ring the shorter route wins, and the first of equals stays.
    if ((m_ring == m_bestRing && d < m_bestDistance) || m_ring < m_bestRing) {
        Keep(column, row);
        m_bestDistance = d;
        m_bestRing = m_ring;
    }
}

// ---- Coverage and kind probes around reachable hexes --------------------------------------------

KVWCTroopReachCollector::KVWCTroopReachCollector(const KVWCRouteSearch& search, int owner,
                                                 int troop)
    : m_search(search),
      m_weapon(g_game->GetTroop(owner, troop).GetWeapon()),
      m_camp(OwnerCamp(owner)),
      m_movePoints(g_game->GetTroop(owner, troop).GetMovePoints()),
      m_targetCamp(TargetCampOf(owner))
{
    // Without a weapon the domain and move kind keep their defaults; IsFreeWithinReach then
    // refuses every hex, so they are not put to use.
    if (m_weapon != nullptr) {
        m_domain = m_weapon->GetDomain();
        m_moveKind = m_weapon->moveType;
    }
}

// Shared first test of the derived collectors. Its weapon check is what allows their Visit methods
// to use m_weapon without testing it again, so it must stay ahead of any such use.
bool KVWCTroopReachCollector::IsFreeWithinReach(int column, int row) const
{
    const int route = m_search.GetDistance(column, row, -1);
    return m_weapon != nullptr && route >= 0 && route <= m_movePoints &&
           !g_game->IsStackSlotUsed(column, row, m_domain);
}

// The score is the distance to the target camp, not the route, so the ascending sort in Finish
// puts the hex nearest that camp first.
void KVWCTroopReachCollector::AddByTargetDistance(int column, int row)
{
    AddResult(column, row, g_game->GetCampDistance(m_targetCamp, m_moveKind, column, row), 0);
}

int KVWCTroopReachCollector::Finish()
{
    SortByScoreAscending();
    return 0;
}

KVWCUncoveredHexCollector::KVWCUncoveredHexCollector(const KVWCRouteSearch& search, int owner,
                                                     int troop)
    : KVWCTroopReachCollector(search, owner, troop)
{
    if (m_weapon != nullptr) {
        m_targetClass = m_weapon->GetBestTargetClass();
        // The class is an index into ratings2, so one outside 0 to 5 leaves the probe radius at
        // its default.
        if (m_targetClass >= 0 && m_targetClass < 6) {
            m_probeRadius = m_weapon->ratings2[m_targetClass];
        }
    }
}

void KVWCUncoveredHexCollector::Visit(int column, int row)
{
    if (!IsFreeWithinReach(column, row)) {
        return;
    }
    // The coverage that matters is the enemy's: the probe looks for camps other than the troop's
    // own side.
    KVWCCoverageProbe probe(m_camp, m_targetClass);
    probe.Scan(column, row, m_probeRadius);
    if (!probe.IsFound()) {
        AddByTargetDistance(column, row);
    }
}

KVWCLoneKindHexCollector::KVWCLoneKindHexCollector(const KVWCRouteSearch& search, int owner,
                                                   int troop)
    : KVWCTroopReachCollector(search, owner, troop),
      m_probeRadius(m_weapon != nullptr ? m_weapon->GetMaxTargetRating() : 0)
{
}

// Keeps a hex when the probe meets no friendly troop of the same weapon kind and domain within the
// weapon's largest target rating. This spreads like troops out instead of bunching them.
void KVWCLoneKindHexCollector::Visit(int column, int row)
{
    if (!IsFreeWithinReach(column, row)) {
        return;
    }
    KVWCFriendlyKindProbe probe(m_camp, m_weapon->kind, m_domain);
    probe.Scan(column, row, m_probeRadius);
    if (!probe.IsFound()) {
        AddByTargetDistance(column, row);
    }
}

// ---- Safe hexes ---------------------------------------------------------------------------------

KVWCSafeHexCollector::KVWCSafeHexCollector(int camp, const KVWCRouteSearch& search)
    : m_camp(camp), m_search(search)
{
    // Leaves out ring 0, so the hex on which the scan is centred is not offered as a refuge.
    SetMinimumRing(1);
}

void KVWCSafeHexCollector::Visit(int column, int row)
{
    const int e = m_search.GetDistance(column, row, -1);
    if (e < 0 || !m_search.IsStoppable(column, row) || m_search.IsNextToEnemy(column, row) ||
        m_search.IsKnownMineField(column, row) || m_search.IsUnderThreat(column, row) ||
        m_search.GetSafeDistance(column, row) == -1) {
        return;
    }
    const int campDistance = g_game->GetCampDistance(m_camp, MOVE_HIGH, column, row);
    // Once there is a result, a hex is added when it beats entry 0 by a shorter route, or by a
    // smaller camp distance at an equal route. Against an entry with route 5 and camp distance 9,
    // a hex with 5 and 7 is added, while 6 and 1 is not.
    if (GetResults().GetCount() > 0) {
        const KVWCScanResult& first = GetResults()[0];
        if (!(e < first.score || (e == first.score && campDistance < first.extra))) {
            return;
        }
    }
    AddResult(column, row, e, campDistance);
}

// ---- Bridges and roads --------------------------------------------------------------------------

void KVWCRoadHexApproachCollector::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    KVWCAiMaps* maps = game.GetAiMaps();
    if (maps == nullptr || game.IsTerritoryFriendly(m_camp, column, row) ||
        (maps->ownTerritoryFlag == 0 && !game.IsTerritoryRelationB(m_camp, column, row))) {
        return;
    }
    const int terrain = game.GetTerrainCell(column, row).terrain;
    // A temporary bridge qualifies by its terrain alone. An ordinary bridge needs a building that
    // is not destroyed and is unowned or hostile.
    bool road = terrain == TERRAIN_TEMP_BRIDGE;
    if (terrain == TERRAIN_BRIDGE) {
        const KVWCBuilding* building = game.GetCellBuilding(column, row);
        road = building != nullptr && building->destroyed == 0 &&
               (building->owner == 0 || game.IsEnemyCamp(m_camp, building->owner - 1));
    }
    if (!road) {
        return;
    }
    KVWCHexPos chosen{-1, -1};
    // Starts one above the limit so that the strict comparison admits a neighbour at exactly the
    // limit. The result will be the reachable neighbour with the shortest route, not the bridge
    // hex itself.
    int best = m_limit + 1;
    for (int direction = 0; direction < kHexDirectionCount; ++direction) {
        const KVWCHexPos next = game.GetNeighbour(column, row, direction);
        const int d = next.column >= 0 ? m_search.GetDistance(next.column, next.row, -1) : -1;
        if (d >= 0 && d < best) {
            best = d;
            chosen = next;
        }
    }
    if (chosen.column < 0) {
        return;
    }
    KVWCAiAreaMap& areas = maps->GetAreaMap();
    const int area = areas.GetArea(column, row);
    // The flood starts at the approach hex and is given the bridge hex as well. Afterwards each
    // neighbour of the bridge that shares its area must have been flooded, or the bridge is
    // dropped. In area 0 this comparison is not made and the bridge passes.
    areas.FloodFrom(chosen.column, chosen.row, column, row);
    bool connected = true;
    for (int direction = 0; direction < kHexDirectionCount && connected; ++direction) {
        const KVWCHexPos next = game.GetNeighbour(column, row, direction);
        if (next.column >= 0 && area != 0 && areas.GetArea(next.column, next.row) == area &&
            !areas.IsFlooded(next.column, next.row)) {
            connected = false;
        }
    }
    // The flood marks are read by the loop above, so the scratch data may be released only after
    // it; this line is reached for both outcomes.
    areas.ReleaseScratch();
    if (connected) {
        // The position is the approach hex and the score its route; the bridge travels packed in
        // the extra value, so that the caller can tell which bridge the approach belongs to.
        AddResult(chosen.column, chosen.row, best, KVWCScanResult::Pack(column, row));
    }
}

int KVWCRoadHexApproachCollector::Finish()
{
    SortByScoreAscending();
    return 0;
}

void KVWCRoadMarkerHexCollector::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    if (game.GetEffectiveTerrain(column, row) != TERRAIN_TEMP_BRIDGE) {
        return;
    }
    const int marker = game.FindMarker12(column, row);
    // A bridge qualifies when its marker's durability is at or below the threshold; one without a
    // marker is passed over.
    if (marker < 0 || game.GetMarker12(marker).durability > m_threshold) {
        return;
    }
    if (m_openEnd) {
        const int mask = game.GetCellRoadMask(column, row);
        for (int side = 0; side < kHexSides; ++side) {
            const KVWCHexPos next = game.GetNeighbour(column, row, side);
            if ((mask & (1 << side)) == 0 || next.column < 0) {
                continue;
            }
            // With all bits set, a neighbour that has neither a building nor a road counts as
            // joined, so it does not make an open end.
            int nextMask = 255;
            const int building = game.GetOccupancyCell(next.column, next.row).building;
            if (building != 0) {
                nextMask = game.GetBuildingRoadMask(building - 1);
            } else if (game.GetTerrainCell(next.column, next.row).road != 0) {
                nextMask = game.GetCellRoadMask(next.column, next.row);
            }
            // The neighbour sees the shared edge from the opposite side: side 1 here is side 4
            // there, and side 4 here is (4 + 3) % 6 = 1. A missing bit means that the road stops
            // at this edge. One result is added for each such side.
            if ((nextMask & (1 << ((side + 3) % 6))) == 0) {
                AddResult(column, row, 0, 0);
            }
        }
        return;
    }
    KVWCStackSlot slot{};
    if (!game.GetStackSlot(column, row, LAYER_GROUND, slot) ||
        !game.IsEnemyCamp(m_camp, slot.camp)) {
        return;
    }
    const KVWCTroop& troop = game.GetTroop(slot.owner, slot.index);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || weapon->GetDomain() != LAYER_GROUND) {
        return;
    }
    // The prey's worth is its members times the unit price: 8 members at 100 make 800 and qualify,
    // 7 make 700 and do not. The worth is also the score, so Finish puts the richest target first.
    const int value = troop.CountMembers() * weapon->price;
    if (value >= 800) {
        AddResult(column, row, value, 0);
    }
}

int KVWCRoadMarkerHexCollector::Finish()
{
    SortByScoreDescending();
    return 0;
}

// ---- Toward the target --------------------------------------------------------------------------

KVWCTargetwardHexPicker::KVWCTargetwardHexPicker(int camp, const KVWCRouteSearch& a,
                                                 const KVWCRouteSearch& b)
    : m_a(a), m_b(b), m_targetCamp(TargetCampOf(camp))
{
}

// Compares in three steps: the distance of the first search, then the infantry distance to the
// target camp, then the distance of the second search. Against a best of 4, 10 and 6, a hex with
// 4, 9 and 20 wins at the second step and one with 4, 10 and 5 at the third; 4, 12 and 1 loses.
void KVWCTargetwardHexPicker::Visit(int column, int row)
{
    if (!m_b.IsStoppable(column, row)) {
        return;
    }
    const int e = m_a.GetDistance(column, row, -1);
    if (e < 0 || e > m_bestA) {
        return;
    }
    const int b = m_b.GetDistance(column, row, -1);
    const int c = g_game->GetCampDistance(m_targetCamp, MOVE_INFANTRY_A, column, row);
    bool take = e < m_bestA;
    if (!take) {
        if (c != -1 && c < m_bestCamp) {
            take = true;
        } else if (c == -1 || c == m_bestCamp) {
            take = b < m_bestB;
        }
    }
    if (take) {
        Keep(column, row);
        m_bestA = e;
        m_bestCamp = c;
        m_bestB = b;
    }
}

KVWCWeaponReachHexCollector::KVWCWeaponReachHexCollector(const KVWCWeapon& weapon, int camp,
                                                         const KVWCRouteSearch& search)
    : m_weapon(weapon), m_camp(camp), m_search(search)
{
    SetRingMode(true);
}

void KVWCWeaponReachHexCollector::Visit(int column, int row)
{
    const int route = m_search.GetDistance(column, row, -1);
    if (route < 0) {
        return;
    }
    // The hit is noted for any reachable hex, before the resting test, so a ring counts as reached
    // even where none of its hexes can be used.
    m_ringHit = 1;
    if (IsInMovementSet(column, row) && m_weapon.CanRestAt(column, row, m_camp)) {
        AddResult(column, row, route, 0);
    }
}

// ---- Plain reach lists --------------------------------------------------------------------------

void KVWCAreaHexCollector::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    const int route = m_search.GetDistance(column, row, -1);
    const KVWCAiMaps* maps = game.GetAiMaps();
    // On land a hex where troops may be set down. At the coast a hex the ship may stop on and
    // foot troops may stand on (shallows), in the area or beside it: cargo leaves a ship only
    // onto ground it could walk from where the ship stands.
    if (route < 0 || route >= m_limit || maps == nullptr ||
        !(coast != 0 ? m_search.IsStoppable(column, row) &&
                           game.GetMoveCost(column, row, MOVE_INFANTRY_A) > 0
                     : game.HasTerrainFlag10(column, row))) {
        return;
    }
    const KVWCAiAreaMap& areas = maps->GetAreaMap();
    bool counts = areas.GetArea(column, row) == m_area;
    // Neighbours are consulted only in coast mode, and only when the hex itself lies outside the
    // area.
    for (int d = 0; d < kHexDirectionCount && !counts && coast != 0; ++d) {
        const KVWCHexPos next = game.GetNeighbour(column, row, d);
        counts = next.column >= 0 && areas.GetArea(next.column, next.row) == m_area;
    }
    if (counts) {
        AddResult(column, row, route, 0);
    }
}

int KVWCAreaHexCollector::Finish()
{
    // The routes stored as scores do not decide the order: the list is shuffled, so the caller
    // gets the hexes at random.
    ShuffleAll();
    return 0;
}

void KVWCStoppableHexCollector::Visit(int column, int row)
{
    const int route = m_search.GetDistance(column, row, -1);
    if (route >= 0 && route <= m_limit && m_search.IsStoppable(column, row)) {
        AddResult(column, row, route, 0);
    }
}

int KVWCStoppableHexCollector::Finish()
{
    SortByScoreAscending();
    return 0;
}

void KVWCRouteHexCollector::Visit(int column, int row)
{
    const int route = m_search.GetDistance(column, row, -1);
    if (route >= 0 && route <= limit) {
        // The route goes into the extra value and the score stays 0, so a reader of the results
        // must look for the distance there.
        AddResult(column, row, 0, route);
    }
}

void KVWCOwnBuildingHexCollector::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    const int route = m_search.GetDistance(column, row, -1);
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    if (route >= 0 && route <= m_limit && m_search.IsStoppable(column, row) &&
        building != nullptr && building->owner == m_camp + 1) {
        // The extra value is the occupancy cell's building number, which counts from 1; subtract
        // one before using it as a building index.
        AddResult(column, row, 0, game.GetOccupancyCell(column, row).building);
    }
}

void KVWCFreeHexPicker::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    if (m_search.GetDistance(column, row, -1) < 0 || game.GetCellBuilding(column, row) != nullptr ||
        (m_stoppableOnly && !m_search.IsStoppable(column, row))) {
        return;
    }
    const int b =
        game.GetCampDistance(m_camp, m_moveKind >= 0 ? m_moveKind : MOVE_HIGH, column, row);
    // Unreachable hexes must go before the random part is added: -1 plus a draw of 3 would be 2
    // and look like an excellent distance.
    if (b < 0) {
        return;
    }
    // The draw of 0 to 10 varies the choice among hexes of similar distance. A hex at 20 scores 30
    // at worst, so one at 31 or more cannot beat it.
    const uint32_t value = static_cast<uint32_t>(b + game.Random(0, 10));
    if (value < m_best) {
        m_best = value;
        Keep(column, row);
    }
}

void KVWCNearestTargetHexCollector::Visit(int column, int row)
{
    if (m_search.GetDistance(column, row, -1) < 0) {
        return;
    }
    // As an unsigned number a distance of -1 becomes 4294967295, so a hex without a camp distance
    // ranks behind those that have one.
    const uint32_t c =
        static_cast<uint32_t>(g_game->GetCampDistance(m_camp, m_moveKind, column, row));
    // A nearer hex empties the list before it is added itself, so the list holds equals alone:
    // distances 8, 5, 5 and 7 leave the two hexes at 5, between which Finish draws.
    if (c < m_best) {
        Results().Clear();
        m_best = c;
    }
    if (c == m_best) {
        AddResult(column, row, 0, 0);
    }
}

int KVWCNearestTargetHexCollector::Finish()
{
    int column = -1;
    int row = -1;
    // With an empty list the draw fails and nothing is kept.
    if (PickRandomResult(column, row)) {
        Keep(column, row);
    }
    return 0;
}

// Being reachable and free of known mines is all that is asked; the hexes are not ranked and
// Finish draws one at random.
void KVWCSafeTargetHexPicker::Visit(int column, int row)
{
    if (m_search.GetDistance(column, row, -1) >= 0 && !m_search.IsKnownMineField(column, row)) {
        AddResult(column, row, 0, 0);
    }
}

int KVWCSafeTargetHexPicker::Finish()
{
    int column = -1;
    int row = -1;
    if (PickRandomResult(column, row)) {
        Keep(column, row);
    }
    return 0;
}

void KVWCReachFirstFinder::Visit(int column, int row)
{
    if (m_search.GetDistance(column, row, -1) != -1) {
        Keep(column, row);
        m_stop = 1;
    }
}

// ---- Closest stop, nearest safe, ring nearest ---------------------------------------------------

KVWCClosestStopHexPicker::KVWCClosestStopHexPicker(int owner, int troop,
                                                   const KVWCRouteSearch& search)
    : m_owner(owner), m_troop(troop), m_search(search)
{
    if (const KVWCWeapon* weapon = g_game->GetTroop(owner, troop).GetWeapon()) {
        m_domain = weapon->GetDomain();
    }
}

void KVWCClosestStopHexPicker::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    // A value of 1 bars the centre hex, and 2 or more bars its neighbours in ring 1 too.
    if ((optionValue >= 1 && m_ring == 0) || (optionValue >= 2 && m_ring == 1)) {
        return;
    }
    // A layer slot taken by the moving troop itself does not bar the hex, so the troop may choose
    // to stay where it is.
    if (!m_search.IsStoppable(column, row) || m_search.IsKnownMineField(column, row) ||
        (m_search.HasTroopInLayer(column, row, m_domain) &&
         game.IsSlotOtherTroop(column, row, m_domain, m_owner, m_troop))) {
        return;
    }
    if (keepOffOpenBuildings) {
        const KVWCBuilding* building = game.GetCellBuilding(column, row);
        if (building != nullptr &&
            (building->owner == 0 || !game.IsFriendlyCamp(m_owner, building->owner - 1))) {
            return;
        }
    }
    const int c = HexDistance(m_centreColumn, m_centreRow, column, row);
    const int route = m_search.GetDistance(column, row, -1);
    // The straight hex distance to the scan's centre decides, and the route only breaks ties: a
    // hex 2 away with route 9 beats one 3 away with route 1.
    if (c < m_bestHexDistance || (c == m_bestHexDistance && route < m_bestDistance)) {
        Keep(column, row);
        m_bestHexDistance = c;
        m_bestDistance = route;
    }
}

void KVWCNearestSafeHexPicker::Visit(int column, int row)
{
    if (!m_search.IsStoppable(column, row) ||
        (allowNextToEnemy == 0 && m_search.IsNextToEnemy(column, row)) ||
        (noClassBNeighbour == 1 && g_game->IsNextToTerrainClassB(column, row)) ||
        m_search.IsKnownMineField(column, row)) {
        return;
    }
    if (safeMode == 1 &&
        (m_search.IsUnderThreat(column, row) || m_search.GetSafeDistance(column, row) == -1)) {
        return;
    }
    // Safe mode takes precedence over the distance mode: the latter is looked at only when
    // safeMode is not 1. The limit applies to whichever distance was chosen.
    const int d = safeMode == 1         ? m_search.GetSafeDistance(column, row)
                  : m_distanceMode == 1 ? m_search.GetDistanceAt(column, row, -1)
                                        : m_search.GetDistance(column, row, -1);
    if (d >= 0 && d <= limit && d < m_bestDistance) {
        Keep(column, row);
        m_bestDistance = d;
    }
}

void KVWCRingNearestHexPicker::Visit(int column, int row)
{
    const KVWCGame& game = *g_game;
    if (m_bestRing < 10000 && m_bestRing < m_ring) {
        // Unlike the nearest-stop picker this one returns at once, which also saves the probe for
        // the remaining calls.
        m_stop = 1;
        return;
    }
    const int route = m_search.GetDistance(column, row, -1);
    if (route < 0 || m_search.IsKnownMineField(column, row)) {
        return;
    }
    // The first flag takes precedence: when terrainAFlag is 1 the class A test alone decides and
    // terrainBFlag is not looked at.
    if (terrainAFlag == 1 ? !game.IsCellTerrainClassA(column, row)
                          : terrainBFlag == 1 && !game.IsCellTerrainClassB(column, row)) {
        return;
    }
    // The value 57 switches the spacing test off. With any other value the hex is refused when the
    // probe finds a troop of that kind within the radius.
    if (weaponKind != 57) {
        KVWCSameKindProbe probe(m_camp, weaponKind);
        probe.Scan(column, row, m_probeRadius);
        if (probe.IsFound()) {
            return;
        }
    }
    if (m_ring < m_bestRing || (m_ring == m_bestRing && route < m_bestDistance)) {
        Keep(column, row);
        m_bestDistance = route;
        m_bestRing = m_ring;
    }
}

// ---- Transport meeting and pick-up --------------------------------------------------------------

KVWCTransportPicker::KVWCTransportPicker(int ownerA, int troopA, int ownerB, int troopB,
                                         const KVWCRouteSearch& a, const KVWCRouteSearch& b)
    : m_ownerA(ownerA),
      m_troopA(troopA),
      m_a(a),
      m_b(b),
      m_movesA(PerTurnMoves(ownerA, troopA)),
      m_movesB(PerTurnMoves(ownerB, troopB))
{
}

// Gives 0 for a troop without a weapon. Both Visit methods refuse a zero before they divide by it,
// and that check must stay ahead of CeilDiv.
int KVWCTransportPicker::PerTurnMoves(int owner, int troop)
{
    const KVWCTroop& record = g_game->GetTroop(owner, troop);
    const KVWCWeapon* weapon = record.GetWeapon();
    // A pack byte from a file beyond the four packs reads the first.
    const int pack = record.pack < kWeaponPackCount ? record.pack : 0;
    return weapon != nullptr ? weapon->packs[pack].grade : 0;
}

// Fewer turns win, and at equal turns the smaller second distance does; of full equals the first
// offered stays.
void KVWCTransportPicker::Offer(int column, int row, int turns, int distanceB)
{
    if (turns < m_bestTurns || (turns == m_bestTurns && distanceB < m_bestDistance)) {
        Keep(column, row);
        m_bestTurns = turns;
        m_bestDistance = distanceB;
    }
}

void KVWCTransportMeetingPicker::Visit(int column, int row)
{
    const int a = m_a.GetDistance(column, row, -1);
    int b = m_b.GetDistance(column, row, -1);
    const KVWCWeapon* weapon = g_game->GetTroop(m_ownerA, m_troopA).GetWeapon();
    if (a < 0 || b < 0 || weapon == nullptr ||
        !weapon->CanRestAt(column, row, OwnerCamp(m_ownerA)) || m_movesA == 0 || m_movesB == 0) {
        return;
    }
    const int k = CeilDiv(b, m_movesB);
    // One turn is taken off when the second troop has to move at all. With a = 7 at 3 per turn and
    // b = 10 at 5 per turn this gives 3 + 2 - 1 = 4; with b = 0 it gives 3.
    const int turns = CeilDiv(a, m_movesA) + k - (k > 0 ? 1 : 0);
    if (!m_a.IsStoppable(column, row)) {
        // The turns are already fixed, so this weighs on the tie-break alone: a hex where the
        // first troop cannot stop remains possible, but b = 10 now counts as 10000.
        b *= 1000;
    }
    Offer(column, row, turns, b);
}

void KVWCTransportPickupPicker::Visit(int column, int row)
{
    const int a = m_a.GetDistance(column, row, -1);
    const int b = m_b.GetDistance(column, row, -1);
    const KVWCWeapon* weapon = g_game->GetTroop(m_ownerA, m_troopA).GetWeapon();
    // Here both troops must be able to stop on the hex, where the meeting picker merely ranks such
    // a hex lower for the first.
    if (!m_a.IsStoppable(column, row) || !m_b.IsStoppable(column, row) || a < 0 || b < 0 ||
        weapon == nullptr || !weapon->CanRestAt(column, row, OwnerCamp(m_ownerA)) ||
        m_movesA == 0 || m_movesB == 0) {
        return;
    }
    int turns = CeilDiv(a, m_movesA) + CeilDiv(b, m_movesB);
    // Bit 0 of value50 adds a turn when the first troop must move; without it a turn is saved when
    // it need not. With 2 turns for b, a = 0 gives 2 with the bit and 1 without; a = 6 at 3 per
    // turn gives 5 and 4.
    if ((weapon->value50 & 1) != 0) {
        turns += a > 0 ? 1 : 0;
    } else {
        turns -= a == 0 ? 1 : 0;
    }
    Offer(column, row, turns, b);
}

// ---- Mine fields --------------------------------------------------------------------------------

void KVWCEdgeTerrainCollector::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    const KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
    const int kind = cell.mineKind;
    // A field is considered only when this camp's bit says that it knows the mines and the flag
    // for the kind is set. The camp is checked before it is used as a shift count.
    if (kind == 0 || !IsCamp(m_camp) || (cell.minesKnown & (1u << m_camp)) == 0 ||
        (kind == 1 && kind1Flag == 0) || (kind == 2 && kind2Flag == 0) ||
        (kind != 1 && kind != 2)) {
        return;
    }
    if ((cell.reserved_0x0E & (1u << m_camp)) != 0) {
        // Between blocked neighbours: at least two separate runs of neighbours one cannot pass.
        const int moveType = kind == 1 ? MOVE_TRACKS_A : MOVE_SEA_A;
        bool blocked[kHexDirectionCount];
        for (int direction = 0; direction < kHexDirectionCount; ++direction) {
            const KVWCHexPos next = game.GetNeighbour(column, row, direction);
            // The map's edge, impassable ground and a neighbour mined with the same kind all count
            // as blocked.
            blocked[direction] =
                next.column < 0 || !(game.GetMoveCost(next.column, next.row, moveType) > 0 &&
                                     game.GetTerrainCell(next.column, next.row).mineKind != kind);
        }
        int runs = 0;
        for (int direction = 0; direction < kHexDirectionCount; ++direction) {
            // The count is added before the remainder so that direction 0 looks back to the last
            // direction instead of -1. Blocked directions 0, 1 and 3 start runs at 0 and 3, which
            // makes two. If all are blocked no run starts, and the hex is dropped.
            const int previous = (direction + kHexDirectionCount - 1) % kHexDirectionCount;
            if (blocked[direction] && !blocked[previous]) {
                ++runs;
            }
        }
        if (runs < 2) {
            return;
        }
    }
    // The distance is measured to the nearest neighbour with a safe distance, not to the mined hex
    // itself. Without any such neighbour the value stays -1 and the hex is left out.
    int nearest = -1;
    for (int direction = 0; direction < kHexDirectionCount; ++direction) {
        const KVWCHexPos next = game.GetNeighbour(column, row, direction);
        const int c = next.column >= 0 ? m_search.GetSafeDistance(next.column, next.row) : -1;
        if (c >= 0 && (nearest < 0 || c < nearest)) {
            nearest = c;
        }
    }
    if (nearest >= 0 && nearest < m_limit + 1) {
        AddResult(column, row, nearest, 0);
    }
}

int KVWCEdgeTerrainCollector::Finish()
{
    SortByScoreAscending();
    return 0;
}

// Neighbours may be passed in with coordinates off the map, so the bounds are tested before the
// cell is read. Only mines of kind 1 that the camp knows count, and with checkFlag at 0 those on
// relation A territory do not.
bool KVWCLandingHexCollector::CountsAsMine(int column, int row) const
{
    const KVWCGame& game = *g_game;
    if (!game.IsOnMap(column, row) || !IsCamp(m_camp)) {
        return false;
    }
    const KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
    if (cell.mineKind != 1 || (cell.minesKnown & (1u << m_camp)) == 0) {
        return false;
    }
    return checkFlag != 0 || !game.IsTerritoryRelationA(m_camp, column, row);
}

void KVWCLandingHexCollector::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    if (!game.IsOpenTerrainHex(m_camp, column, row, 1, -1)) {
        return;
    }
    int n = CountsAsMine(column, row) ? 1 : 0;
    if (m_allAround) {
        for (int direction = 0; direction < kHexDirectionCount; ++direction) {
            const KVWCHexPos next = game.GetNeighbour(column, row, direction);
            n += CountsAsMine(next.column, next.row) ? 1 : 0;
        }
    }
    // The score is the size of the mined group: a mined hex with two mined neighbours scores 3.
    // Larger groups come first, and Finish shuffles those of equal size.
    if (n >= 2) {
        AddResult(column, row, n, 0);
    }
}

int KVWCLandingHexCollector::Finish()
{
    SortDescendingShuffleTies();
    return 0;
}

// ---- Service points -----------------------------------------------------------------------------

KVWCAttackPositionFinder::KVWCAttackPositionFinder(const KVWCRouteSearch& search, int owner,
                                                   int troop, int limit, int mode)
    : m_search(search), m_owner(owner), m_troop(troop), m_limit(limit), m_mode(mode)
{
}

// The kind tells how to read the extra value: 2 goes with a troop reference, 1 with a building
// number counted from 1, and 0 with no reference at all.
void KVWCAttackPositionFinder::Take(int column, int row, int kind, int32_t extra)
{
    // The first hex that passes a test is kept: the search ends there.
    Keep(column, row);
    m_kindFound = kind;
    m_extra = extra;
    m_found = 1;
    m_stop = 1;
}

// The tests run in a fixed order of preference within one hex: a carrier with supplies, then a
// troop able to act, then the building. Since the first success ends the search, changing the
// order changes the answer.
void KVWCAttackPositionFinder::Visit(int column, int row)
{
    KVWCGame& game = *g_game;
    const int route = m_search.GetDistance(column, row, -1);
    const KVWCTroop& troop = game.GetTroop(m_owner, m_troop);
    const KVWCWeapon* weapon = troop.GetWeapon();
    if (weapon == nullptr || route < 0 || route > m_limit || !m_search.IsStoppable(column, row) ||
        game.IsHexAllowedForTroop(m_owner, m_troop, column, row)) {
        return;
    }
    const int camp = OwnerCamp(m_owner);
    const int domain = weapon->GetDomain();
    if (m_mode >= 0 && m_mode <= 2) {
        std::vector<KVWCStackSlot> stack;
        game.CollectStack(column, row, stack);
        for (const KVWCStackSlot& entry : stack) {
            const KVWCTroop& carrier = game.GetTroop(entry.owner, entry.index);
            // The carrier must have the same owner and not be the troop itself, be able to load it
            // here, and still hold supply cargo.
            if (entry.owner == m_owner && entry.index != m_troop &&
                carrier.CanLoad(m_owner, m_troop, camp, column, row, true) &&
                carrier.GetSupplyCargo() > 0) {
                Take(column, row, 2, TroopReference(entry.owner, entry.index));
                return;
            }
        }
    }
    const bool slotFree = !game.IsSlotOtherTroop(column, row, domain, m_owner, m_troop);
    if (actFlag == 1 && slotFree) {
        // The loop runs one step past the last direction; that extra step tests the hex itself
        // after its neighbours.
        for (int direction = 0; direction <= kHexDirectionCount; ++direction) {
            const KVWCHexPos at = direction < kHexDirectionCount
                                      ? game.GetNeighbour(column, row, direction)
                                      : KVWCHexPos{column, row};
            if (at.column >= 0 &&
                game.CanAnyTroopAtHexAct(m_owner, m_troop, at.column, at.row, column, row)) {
                Take(column, row, 0, 0);
                return;
            }
        }
    }
    const KVWCBuilding* building = game.GetCellBuilding(column, row);
    if (building == nullptr) {
        return;
    }
    const int unitClass = weapon->GetUnitClass();
    const bool serves = supplyFlag == 1 ? building->CanSupply(camp, unitClass)
                                        : building->CanProduce(camp, unitClass);
    // Under the stowage rule the troop goes into the building, so a place inside counts and the
    // layer slot does not. Otherwise it stands on the hex and needs a free slot as well as a
    // production answer of 0.
    const bool room = game.GetRuleOption(RULE_STOWAGE) != 0
                          ? building->CanHost(camp, unitClass)
                          : slotFree && game.CanProduceAt(column, row, camp, false, false) == 0;
    if (serves && room) {
        Take(column, row, 1, game.GetOccupancyCell(column, row).building);
    }
}
