/// @file
/// The route search and its hex queue.
#include "rules/route_search.h"

#include <algorithm>

#include "ai/ai_maps.h"
#include "ai/marking_scanners.h"
#include "game/game.h"
#include "rules/weapon_ranges.h"

// ---- Hex queue ----------------------------------------------------------------------------------

KVWCHexQueue::KVWCHexQueue() : m_entries(kInitialSize, KVWCHexPos{0, 0})
{
}

void KVWCHexQueue::Push(int column, int row)
{
    const int size = static_cast<int>(m_entries.size());
    if ((m_write + 1) % size == m_read) {
        // Full: unroll into a ring twice the size so that no waiting entry is overwritten.
        std::vector<KVWCHexPos> grown;
        grown.reserve(static_cast<size_t>(size) * 2);
        for (int i = m_read; i != m_write; i = (i + 1) % size) {
            grown.push_back(m_entries[i]);
        }
        m_read = 0;
        m_write = static_cast<int>(grown.size());
        grown.resize(static_cast<size_t>(size) * 2, KVWCHexPos{0, 0});
        m_entries.swap(grown);
    }
    m_entries[m_write] = KVWCHexPos{column, row};
    m_write = (m_write + 1) % static_cast<int>(m_entries.size());
}

void KVWCHexQueue::Pop()
{
    if (!IsEmpty()) {
        m_read = (m_read + 1) % static_cast<int>(m_entries.size());
    }
}

// ---- Construction -------------------------------------------------------------------------------

KVWCRouteSearch::KVWCRouteSearch(int owner, int index)
    : m_owner(owner), m_camp(OwnerCamp(owner)), m_troop(index)
{
    const KVWCTroop& troop = g_game->GetTroop(owner, index);
    m_originColumn = troop.column;
    m_originRow = troop.row;
    if (const KVWCWeapon* weapon = troop.GetWeapon()) {
        m_moveType = weapon->moveType;
        m_layer = weapon->GetDomain();
        m_targetClass = weapon->GetTargetClass();
    }
}

KVWCRouteSearch::KVWCRouteSearch(int owner, int column, int row, int moveType, int layer)
    : m_owner(owner),
      m_camp(OwnerCamp(owner)),
      m_moveType(moveType),
      m_layer(layer),
      m_targetClass(layer),
      m_originColumn(column),
      m_originRow(row)
{
}

int KVWCRouteSearch::PresenceShift() const
{
    return g_game->GetRuleOption(RULE_STACK) != 0 ? m_layer : 0;
}

uint32_t KVWCRouteSearch::GetFlags(int column, int row) const
{
    return IsInside(column, row) && !m_flags.empty() ? m_flags[Index(column, row)] : 0;
}

int KVWCRouteSearch::GetCost(int column, int row) const
{
    return IsInside(column, row) && !m_costs.empty() ? m_costs[Index(column, row)] : 0;
}

// ---- Compute ------------------------------------------------------------------------------------

void KVWCRouteSearch::Compute()
{
    const KVWCGame& game = *g_game;
    m_width = game.GetMapWidth();
    m_height = game.GetMapHeight();
    const size_t hexes = static_cast<size_t>(m_width) * m_height;
    m_costs.assign(hexes, 0);
    m_flags.assign(hexes, 0);
    m_sides.assign(hexes, 0xFF);
    m_distances[0].clear();
    m_distances[1].clear();
    if (IsInside(m_originColumn, m_originRow)) {
        m_flags[Index(m_originColumn, m_originRow)] |= ROUTE_ORIGIN;
    }
    FillCosts();
    if (markTroops == 1) {
        MarkTroops();
    }
    m_limit = movementPoints;
    if (secondPass == 1 || minesBlock == 1) {
        MarkKnownMines();
    }
    RunPass(0);
    if (secondPass == 1) {
        RunPass(1);
    }
}

void KVWCRouteSearch::FillCosts()
{
    const KVWCGame& game = *g_game;
    const KVWCAiMaps* aiMaps = game.GetAiMaps();
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            int cost = 0;
            if (mode == 1) {
                switch (game.GetEffectiveTerrain(column, row)) {
                case TERRAIN_SEA:
                case TERRAIN_OPEN_SEA:
                case TERRAIN_PORT:
                case TERRAIN_NAVAL_PORT:
                case TERRAIN_BRIDGE:
                    cost = 1;
                    break;
                default:
                    break;
                }
            } else {
                cost = game.GetMoveCost(column, row, m_moveType);
                if (computerFilter == 1 &&
                    (aiMaps == nullptr || !aiMaps->IsInMovementSet(column, row))) {
                    cost = 0;
                }
            }
            m_costs[Index(column, row)] = static_cast<uint8_t>(std::clamp(cost, 0, 255));
        }
    }
    bool ground = false;
    bool sea = false;
    if (m_troop >= 0) {
        if (const KVWCWeapon* weapon = game.GetTroop(m_owner, m_troop).GetWeapon()) {
            ground = weapon->GetDomain() == LAYER_GROUND && weapon->GetMoveGroup() != 3;
            sea = weapon->GetDomain() == LAYER_SEA || weapon->GetDomain() == LAYER_UNDERSEA;
        }
    }
    for (int b = 0; b < game.GetBuildingCount(); ++b) {
        const KVWCBuilding& building = game.GetBuilding(b);
        if (!IsInside(building.column, building.row)) {
            continue;
        }
        const KVWCTerrain* kind = game.GetTerrain(building.kind);
        const int category = kind != nullptr ? kind->kind : -1;
        const int hex = Index(building.column, building.row);
        const bool hostile =
            building.owner != 0 && !game.IsFriendlyCamp(m_camp, building.owner - 1);
        if (category == TERRAIN_KIND_BRIDGE) {
            if ((ground && (!building.IsIntact() || hostile)) || (sea && hostile)) {
                m_costs[hex] = 0;
            }
        } else if ((category == TERRAIN_KIND_DAM || category == TERRAIN_KIND_TUNNEL) && ground &&
                   !building.IsIntact()) {
            m_costs[hex] = 0;
        }
    }
    if (m_layer == LAYER_GROUND) {
        for (int b = 0; b < game.GetBuildingCount(); ++b) {
            const KVWCBuilding& building = game.GetBuilding(b);
            const KVWCTerrain* kind = game.GetTerrain(building.kind);
            if (kind != nullptr && kind->kind == TERRAIN_KIND_BRIDGE &&
                IsInside(building.column, building.row) &&
                m_costs[Index(building.column, building.row)] != 0) {
                m_sides[Index(building.column, building.row)] =
                    static_cast<uint8_t>(game.GetBuildingRoadMask(b));
            }
        }
        for (const KVWCMarker12& marker : g_game->GetRoadMarkers()) {
            if (IsInside(marker.column, marker.row) &&
                m_costs[Index(marker.column, marker.row)] != 0) {
                m_sides[Index(marker.column, marker.row)] =
                    static_cast<uint8_t>(game.GetCellRoadMask(marker.column, marker.row));
            }
        }
    }
}

void KVWCRouteSearch::MarkTroops()
{
    const KVWCGame& game = *g_game;
    for (int camp = 0; camp < kCampCount; ++camp) {
        const KVWCCamp& record = game.GetCamp(camp);
        if (record.IsInPlay()) {
            MarkTroopsOf(camp);
            MarkTroopsOf(OWNER_SECOND + camp);
        }
    }
    MarkTroopsOf(OWNER_CIVILIAN);
    // Hexes marked for the layer in the terrain cell's deployment marks are threatened too.
    const int layerBit = 1 << m_layer;
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
            if (((cell.deployMark | cell.deployMark2) & layerBit) != 0) {
                m_flags[Index(column, row)] |= ROUTE_THREAT;
            }
        }
    }
}

void KVWCRouteSearch::MarkTroopsOf(int owner)
{
    KVWCGame& game = *g_game;
    const int camp = OwnerCamp(owner);
    const bool stacking = game.GetRuleOption(RULE_STACK) != 0;
    uint32_t relation = ROUTE_ENEMY;
    uint32_t layerBit = ROUTE_ENEMY_LAYER;
    if (camp == m_camp) {
        relation = ROUTE_OWN;
        layerBit = ROUTE_OWN_LAYER;
    } else if (game.IsFriendlyCamp(m_camp, camp)) {
        relation = ROUTE_ALLY;
        layerBit = ROUTE_ALLY_LAYER;
    }
    const int count = game.GetTroopCount(owner);
    for (int i = 0; i < count; ++i) {
        const KVWCTroop& troop = game.GetTroop(owner, i);
        if (!troop.IsOnMap() || troop.HasFlag(TROOP_FLAG_ACTED) ||
            (troop.flags & TROOP_FLAGS_NOT_ON_MAP) != 0 || (owner == m_owner && i == m_troop) ||
            !IsInside(troop.column, troop.row)) {
            continue;
        }
        if (spareTarget == 1 && troop.column == targetColumn && troop.row == targetRow) {
            continue;
        }
        const bool enemy = relation == ROUTE_ENEMY;
        if (enemy && !game.CanCampSeeTroop(m_camp, owner, i)) {
            continue;
        }
        const KVWCWeapon* weapon = troop.GetWeapon();
        const int domain = weapon != nullptr ? weapon->GetDomain() : 0;
        m_flags[Index(troop.column, troop.row)] |= relation | (layerBit << (stacking ? domain : 0));
        if (!enemy || owner >= OWNER_SECOND) {
            continue;
        }
        const bool zoc =
            game.GetRuleOption(RULE_ZOC) != 0 &&
            (game.GetRuleOption(RULE_ZOC_NEEDS_WEAPON) == 0 || troop.CanAttackClass(m_targetClass));
        for (int side = 0; side < kHexSides; ++side) {
            const KVWCHexPos n = game.GetNeighbour(troop.column, troop.row, side);
            if (n.column >= 0) {
                m_flags[Index(n.column, n.row)] |= zoc ? ROUTE_ZOC_STOP : ROUTE_NEAR_ENEMY;
            }
        }
        if (zoc && stacking) {
            m_flags[Index(troop.column, troop.row)] |= ROUTE_ZOC_STOP;
        }
        if (game.GetRuleOption(RULE_INTERCEPT) != 0 && weapon != nullptr && m_layer >= 0 &&
            m_layer < LAYER_COUNT && weapon->ratings2[m_layer] > 0) {
            bool adjacent = false;
            int reach = GetMaxWeaponRange(owner, i, m_layer, &adjacent);
            reach = std::min<int>(reach, weapon->ratings2[m_layer]);
            if (reach > 0) {
                KVWCHexMaskMarker marker(m_flags.data(), ROUTE_THREAT);
                marker.SetMinimumRing(adjacent ? 0 : 2);
                marker.Scan(troop.column, troop.row, reach);
            }
        }
    }
}

void KVWCRouteSearch::MarkKnownMines()
{
    const KVWCGame& game = *g_game;
    const int kind = m_layer == LAYER_GROUND ? 1 : m_layer == LAYER_SEA ? 2 : 0;
    if (kind == 0 || !IsCamp(m_camp)) {
        return;
    }
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
            if (cell.mineKind == kind && cell.mineCount > 0 && ((cell.minesKnown >> m_camp) & 1)) {
                m_flags[Index(column, row)] |= ROUTE_KNOWN_MINES;
                if (minesBlock == 1) {
                    m_costs[Index(column, row)] = 0;
                }
            }
        }
    }
}

void KVWCRouteSearch::RunPass(int pass)
{
    const KVWCGame& game = *g_game;
    std::vector<int32_t>& distance = m_distances[pass];
    distance.assign(m_costs.size(), -1);
    if (!IsInside(m_originColumn, m_originRow)) {
        return;
    }
    static const int kOrder[kHexSides] = {0, 3, 5, 1, 4, 2};
    const uint32_t blocker =
        game.GetRuleOption(RULE_STACK) != 0 ? ROUTE_ENEMY_LAYER << m_layer : ROUTE_ENEMY;
    m_limit = movementPoints;
    m_queue.Clear();
    distance[Index(m_originColumn, m_originRow)] = 0;
    m_queue.Push(m_originColumn, m_originRow);
    while (!m_queue.IsEmpty()) {
        const KVWCHexPos h = m_queue.Front();
        m_queue.Pop();
        const int d = distance[Index(h.column, h.row)];
        for (int dir : kOrder) {
            if (((m_sides[Index(h.column, h.row)] >> dir) & 1) == 0 ||
                !game.CanCrossSide(h.column, h.row, dir)) {
                continue;
            }
            const KVWCHexPos n = game.GetNeighbour(h.column, h.row, dir);
            if (n.column < 0) {
                continue;
            }
            const int i = Index(n.column, n.row);
            const int side = (dir + 3) % kHexSides;
            if ((m_flags[i] & blocker) != 0 ||
                (pass == 1 && (m_flags[i] & (ROUTE_THREAT | ROUTE_KNOWN_MINES)) != 0) ||
                ((m_sides[i] >> side) & 1) == 0 || m_costs[i] == 0) {
                continue;
            }
            const int a = d + m_costs[i];
            if (a > m_limit || (distance[i] >= 0 && a >= distance[i])) {
                continue;
            }
            distance[i] = a;
            if (n.column == targetColumn && n.row == targetRow) {
                m_limit = a;
            }
            if (a < m_limit && (m_flags[i] & ROUTE_ZOC_STOP) == 0) {
                m_queue.Push(n.column, n.row);
            }
        }
    }
}

// ---- Queries ------------------------------------------------------------------------------------

int KVWCRouteSearch::GetDistance(int column, int row, int limit) const
{
    if (!IsInside(column, row) || m_distances[0].empty()) {
        return -1;
    }
    const int i = Index(column, row);
    if (!m_distances[1].empty()) {
        const int safe = m_distances[1][i];
        if (safe >= 0 && (limit == -1 || limit >= safe)) {
            return safe;
        }
    }
    return m_distances[0][i];
}

int KVWCRouteSearch::GetSafeDistance(int column, int row) const
{
    if (!IsInside(column, row) || m_distances[1].empty()) {
        return -1;
    }
    return m_distances[1][Index(column, row)];
}

void KVWCRouteSearch::CopyDistances(int32_t* buffer) const
{
    std::copy(m_distances[0].begin(), m_distances[0].end(), buffer);
}

bool KVWCRouteSearch::BuildPath(int column, int row, std::vector<KVWCHexPos>& path, int limit) const
{
    path.clear();
    if (!IsInside(column, row) || m_distances[0].empty()) {
        return false;
    }
    const int i = Index(column, row);
    const std::vector<int32_t>* map = &m_distances[0];
    if (!m_distances[1].empty() && m_distances[1][i] >= 0 &&
        (limit == -1 || limit >= m_distances[1][i])) {
        map = &m_distances[1];
    }
    const std::vector<int32_t>& distance = *map;
    if (distance[i] < 0) {
        return false;
    }
    const KVWCGame& game = *g_game;
    KVWCHexPos h{column, row};
    int e = distance[i];
    for (int k = 0;; ++k) {
        if (e == 0) {
            std::reverse(path.begin(), path.end());
            return true;
        }
        path.push_back(h);
        int bestDistance = -1;
        KVWCHexPos best{-1, -1};
        for (int n = 0; n < kHexSides; ++n) {
            const int dir = k % 2 == 0 ? n : kHexSides - 1 - n;
            const KVWCHexPos p = game.GetNeighbour(h.column, h.row, dir);
            if (p.column < 0) {
                continue;
            }
            const int pi = Index(p.column, p.row);
            const bool origin = (m_flags[pi] & ROUTE_ORIGIN) != 0;
            if (distance[pi] < 0 || ((m_sides[Index(h.column, h.row)] >> dir) & 1) == 0 ||
                ((m_sides[pi] >> ((dir + 3) % kHexSides)) & 1) == 0 ||
                !game.CanCrossSide(h.column, h.row, dir) ||
                (!origin && (m_flags[pi] & ROUTE_ZOC_STOP) != 0) || distance[pi] >= e) {
                continue;
            }
            if (bestDistance < 0 || distance[pi] < bestDistance) {
                bestDistance = distance[pi];
                best = p;
            }
        }
        if (bestDistance < 0) {
            path.clear();
            return false;
        }
        h = best;
        e = bestDistance;
    }
}

bool KVWCRouteSearch::HasTroopInLayer(int column, int row, int layer) const
{
    const int shift = g_game->GetRuleOption(RULE_STACK) != 0 ? layer : 0;
    if (shift < 0 || shift >= LAYER_COUNT) {
        return false;
    }
    return HasFlag(column, row, (ROUTE_ENEMY_LAYER | ROUTE_OWN_LAYER | ROUTE_ALLY_LAYER) << shift);
}

void KVWCRouteSearch::MarkStoppable(bool keepOwnHexes)
{
    KVWCGame& game = *g_game;
    if (m_distances[0].empty()) {
        return;
    }
    const int shift = PresenceShift();
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const int i = Index(column, row);
            if (m_distances[0][i] < 0) {
                continue;
            }
            const uint32_t flags = m_flags[i];
            bool stoppable = false;
            if ((flags & ROUTE_ORIGIN) != 0) {
                stoppable = true;
            } else if ((flags & (ROUTE_OWN_LAYER << shift)) != 0) {
                stoppable =
                    keepOwnHexes || (m_troop >= 0 && (game.CanLoad(m_owner, m_troop, column, row) ||
                                                      game.CanStow(m_owner, m_troop, column, row)));
            } else if ((flags & (ROUTE_ALLY_LAYER << shift)) != 0) {
                stoppable =
                    !keepOwnHexes && m_troop >= 0 && game.CanStow(m_owner, m_troop, column, row);
            } else {
                stoppable = (flags & (ROUTE_ENEMY_LAYER << shift)) == 0;
            }
            if (stoppable) {
                m_flags[i] |= ROUTE_STOPPABLE;
            }
        }
    }
}

void KVWCRouteSearch::ClearStoppable(int column, int row)
{
    if (IsInside(column, row) && !m_flags.empty()) {
        m_flags[Index(column, row)] &= ~static_cast<uint32_t>(ROUTE_STOPPABLE);
    }
}

// ---- Display marks ------------------------------------------------------------------------------

void KVWCRouteSearch::MarkCellRange(int first, int last, int bits)
{
    KVWCGame& game = *g_game;
    game.ClearMarksEverywhere(bits);
    if (m_distances[0].empty()) {
        return;
    }
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const int d = m_distances[0][Index(column, row)];
            if (d >= first && d <= last) {
                game.SetCellMark(column, row, bits);
            }
        }
    }
}

void KVWCRouteSearch::MarkRange(int first, int last)
{
    MarkCellRange(first, last, 1);
}

void KVWCRouteSearch::MarkSecondRange(int first, int last)
{
    MarkCellRange(first, last, 8);
}

void KVWCRouteSearch::UnmarkOccupied()
{
    KVWCGame& game = *g_game;
    if (m_flags.empty()) {
        return;
    }
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            const uint32_t flags = m_flags[Index(column, row)];
            if ((flags & ROUTE_ORIGIN) != 0) {
                continue;
            }
            bool unmark = (flags & ROUTE_ENEMY) != 0;
            if (!unmark && (flags & (ROUTE_OWN | ROUTE_ALLY)) != 0) {
                unmark = m_troop < 0 || (!game.CanLoad(m_owner, m_troop, column, row) &&
                                         !game.CanStow(m_owner, m_troop, column, row));
            }
            if (unmark) {
                game.ClearCellMark(column, row, 1 | 2 | 8);
            }
        }
    }
}

void KVWCRouteSearch::MarkThreat()
{
    KVWCGame& game = *g_game;
    if (m_flags.empty()) {
        return;
    }
    for (int row = 0; row < m_height; ++row) {
        for (int column = 0; column < m_width; ++column) {
            if ((m_flags[Index(column, row)] & ROUTE_THREAT) != 0 &&
                (game.GetMarkWord(column, row) & (1 | 8)) != 0) {
                game.ClearCellMark(column, row, 1 | 8);
                game.SetCellMark(column, row, 2);
            }
        }
    }
}
