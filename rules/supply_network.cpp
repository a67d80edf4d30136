/// @file
/// The supply network of a camp.
#include "rules/supply_network.h"

#include <deque>

#include "game/game.h"

KVWCSupplyNetwork::KVWCSupplyNetwork(int camp)
    : m_camp(camp),
      m_width(g_game->GetMapWidth()),
      m_height(g_game->GetMapHeight()),
      m_hops(static_cast<size_t>(m_width) * m_height, kUnconnected),
      m_sides(m_hops.size(), 0),
      m_lines(m_hops.size(), 0)
{
}

int KVWCSupplyNetwork::SupplySidesOf(int column, int row)
{
    const KVWCGame& game = *g_game;
    if (!game.IsOnMap(column, row)) {
        return 0;
    }
    const KVWCTerrainCell& cell = game.GetTerrainCell(column, row);
    if (cell.terrain == TERRAIN_TEMP_BRIDGE) {
        return game.GetCellRoadMask(column, row) & 0x3F;
    }
    return cell.road & 0x3F;
}

bool KVWCSupplyNetwork::IsJunction(int column, int row) const
{
    const KVWCGame& game = *g_game;
    return game.GetCellBuilding(column, row) != nullptr ||
           game.HasCampHeadquarters(column, row, m_camp);
}

bool KVWCSupplyNetwork::IsConnected(int column, int row) const
{
    return IsInside(column, row) && m_hops[Index(column, row)] != kUnconnected;
}

uint8_t KVWCSupplyNetwork::GetSides(int column, int row) const
{
    return IsInside(column, row) ? m_sides[Index(column, row)] : 0;
}

uint8_t KVWCSupplyNetwork::GetLines(int column, int row) const
{
    return IsInside(column, row) ? m_lines[Index(column, row)] : 0;
}

void KVWCSupplyNetwork::Flood(int column, int row)
{
    const KVWCGame& game = *g_game;
    if (!IsInside(column, row)) {
        return;
    }
    static const int kOrder[6] = {0, 3, 5, 1, 4, 2};
    std::vector<OpenEnd> openEnds;
    std::deque<int> frontier;
    const int start = Index(column, row);
    m_hops[start] = 0;
    m_sides[start] = m_lines[start] = static_cast<uint8_t>(SupplySidesOf(column, row));
    frontier.push_back(start);
    while (!frontier.empty()) {
        const int h = frontier.front();
        frontier.pop_front();
        const int hc = h % m_width;
        const int hr = h / m_width;
        const bool junction = IsJunction(hc, hr);
        const int sides = SupplySidesOf(hc, hr);
        for (int dir : kOrder) {
            if (!junction && ((sides >> dir) & 1) == 0) {
                continue;
            }
            const KVWCHexPos n = game.GetNeighbour(hc, hr, dir);
            if (n.column < 0) {
                continue;
            }
            const int entering = (dir + 3) % 6;
            bool accepted = true;
            if (!game.HasCampHeadquarters(n.column, n.row, m_camp)) {
                if (const KVWCBuilding* building = game.GetCellBuilding(n.column, n.row)) {
                    accepted = building->owner != 0 && building->IsIntact() &&
                               game.IsFriendlyCamp(m_camp, building->owner - 1);
                } else {
                    accepted = ((SupplySidesOf(n.column, n.row) >> entering) & 1) != 0;
                }
            }
            if (!accepted) {
                if (!junction) {
                    openEnds.push_back(OpenEnd{n.column, n.row, entering});
                }
                continue;
            }
            const int i = Index(n.column, n.row);
            if (m_hops[i] != kUnconnected && m_hops[i] <= m_hops[h] + 1) {
                continue;
            }
            m_hops[i] = static_cast<uint16_t>(m_hops[h] + 1);
            m_sides[i] = m_lines[i] = static_cast<uint8_t>(SupplySidesOf(n.column, n.row));
            frontier.push_back(i);
        }
        if (!junction && sides != 0 && (sides & (sides - 1)) == 0) {
            int side = 0;
            while (((sides >> side) & 1) == 0) {
                ++side;
            }
            openEnds.push_back(OpenEnd{hc, hr, side});
        }
    }
    for (const OpenEnd& end : openEnds) {
        Prune(end);
    }
}

void KVWCSupplyNetwork::Prune(const OpenEnd& end)
{
    const KVWCGame& game = *g_game;
    OpenEnd at = end;
    // Every step removes one side somewhere, so the walk ends; the bound guards a corrupt map.
    for (int steps = 0; steps < m_width * m_height * 6 + 6; ++steps) {
        const int i = Index(at.column, at.row);
        if ((m_sides[i] & ~(1u << at.side) & 0x3F) == 0) {
            m_hops[i] = kUnconnected;
        }
        const KVWCHexPos n = game.GetNeighbour(at.column, at.row, at.side);
        if (n.column < 0) {
            return;
        }
        const int j = Index(n.column, n.row);
        m_sides[j] = static_cast<uint8_t>(m_sides[j] & ~(1u << ((at.side + 3) % 6)));
        if (IsJunction(n.column, n.row)) {
            return;
        }
        const int kept = m_sides[j] & 0x3F;
        if (kept == 0 || (kept & (kept - 1)) != 0) {
            return;
        }
        int side = 0;
        while (((kept >> side) & 1) == 0) {
            ++side;
        }
        at = OpenEnd{n.column, n.row, side};
    }
}
