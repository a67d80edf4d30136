/// @file
/// The supply network of a camp.
#include "rules/supply_network.h"

#include <algorithm>
#include <deque>

#include "game/game.h"

namespace {

/// West, east, north-west, south-west, north-east, south-east.
constexpr int kFloodOrder[kHexSides] = {0, 3, 5, 1, 4, 2};
/// The move type whose ground a supply path may cross: wheeled supply vehicles.
constexpr int kSupplyMoveType = MOVE_WHEELS_E;

} // namespace

// m_sides and m_lines take their size from m_hops, so m_hops has to stay declared before them. The
// map size is read once here and Index() depends on it, so the object fits only a map of that
// size.
KVWCSupplyNetwork::KVWCSupplyNetwork(int camp)
    : m_camp(camp),
      m_width(g_game->GetMapWidth()),
      m_height(g_game->GetMapHeight()),
      m_hops(static_cast<size_t>(m_width) * m_height, kUnconnected),
      m_sides(m_hops.size(), 0),
      m_lines(m_hops.size(), 0)
{
}

// Bit d of the result stands for side d: 0x09 means sides 0 and 3, a line passing straight
// through. Off the map the answer is 0, so callers need no check of their own.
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

// Any building counts here, whatever its owner or state; whether a line may enter it is decided by
// AcceptsLink.
bool KVWCSupplyNetwork::IsJunction(int camp, int column, int row)
{
    const KVWCGame& game = *g_game;
    return game.GetCellBuilding(column, row) != nullptr ||
           game.HasCampHeadquarters(column, row, camp);
}

bool KVWCSupplyNetwork::AcceptsLink(int camp, int column, int row, int enteringSide)
{
    const KVWCGame& game = *g_game;
    // The headquarters test comes first, so such a hex takes the line even when a building there
    // would refuse it.
    if (game.HasCampHeadquarters(column, row, camp)) {
        return true;
    }
    if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
        // Owner codes are the camp plus one and 0 is no owner, so the zero test must come before
        // the subtraction, or camp -1 would be looked up.
        return building->owner != 0 && building->IsIntact() &&
               game.IsFriendlyCamp(camp, building->owner - 1);
    }
    return ((SupplySidesOf(column, row) >> enteringSide) & 1) != 0;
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

// A breadth-first walk from the source, one hop per hex, that writes hops and sides and collects
// dangling ends for Prune. Earlier floods stay in place: a hex already reached in no more hops is
// left alone, so several sources can be flooded one after another.
void KVWCSupplyNetwork::Flood(int column, int row)
{
    const KVWCGame& game = *g_game;
    if (!IsInside(column, row)) {
        return;
    }
    // Cut back only after the walk: Prune sets hexes to kUnconnected, and the walk would take
    // those for unvisited ones and flood them again.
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
        for (int dir : kFloodOrder) {
            if (!junction && ((sides >> dir) & 1) == 0) {
                continue;
            }
            const KVWCHexPos n = game.GetNeighbour(hc, hr, dir);
            if (n.column < 0) {
                continue;
            }
            const int entering = (dir + 3) % 6;
            if (!AcceptsLink(m_camp, n.column, n.row, entering)) {
                // A drawn line the neighbour refuses dangles. The end is noted from the
                // neighbour's side of the border, so Prune's first step strips this hex's side.
                // From a junction nothing is noted, as it tries sides without a line too.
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
        // A single side is a power of two: 0x08 & 0x07 is 0, while 0x09 & 0x08 is not. The line
        // stops on such a hex, so the open end is the hex itself with its only side.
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

// Walks back from a dangling end, disconnecting hexes until it meets a junction or a hex where the
// line still goes on. With a junction J and the line A, B, C ending in C, it disconnects C, then
// B, then A, and stops at J.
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
        // One side left makes this hex the next dead end. With two or more, the line still leads
        // through and the walk stops.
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

// ---- Supply path search -------------------------------------------------------------------

KVWCSupplyPathSearch::KVWCSupplyPathSearch(int camp)
    : m_camp(camp),
      m_width(g_game->GetMapWidth()),
      m_height(g_game->GetMapHeight()),
      m_distances(static_cast<size_t>(m_width) * m_height, -1),
      m_flags(m_distances.size(), 0)
{
}

void KVWCSupplyPathSearch::Reset()
{
    std::fill(m_distances.begin(), m_distances.end(), -1);
    for (uint8_t& flag : m_flags) {
        flag = static_cast<uint8_t>(flag & FLAG_NETWORK);
    }
    m_frontier.clear();
    m_results.clear();
    m_found = 0;
    m_foundColumn = m_foundRow = -1;
}

void KVWCSupplyPathSearch::SeedFromNetwork(int column, int row)
{
    const KVWCGame& game = *g_game;
    m_mode = 0;
    Reset();
    for (int r = 0; r < m_height; ++r) {
        for (int c = 0; c < m_width; ++c) {
            const KVWCBuilding* building = game.GetCellBuilding(c, r);
            const bool network = building != nullptr
                                     ? building->IsOwned() && building->IsConnected() &&
                                           game.IsFriendlyCamp(m_camp, building->owner - 1)
                                     : KVWCSupplyNetwork::SupplySidesOf(c, r) != 0;
            // The assignment replaces the whole flag byte, so it has to come before FloodLines
            // adds FLAG_FLOODED.
            m_flags[Index(c, r)] = network ? FLAG_NETWORK : 0;
        }
    }
    // The flooded hexes get distance 0, which no step of at least 1 improves, so Expand does not
    // report the starting network as a result.
    FloodLines(column, row, FLAG_FLOODED);
    Expand();
}

void KVWCSupplyPathSearch::FindNearestFrom(int startColumn, int startRow, int networkColumn,
                                           int networkRow, KVWCHexPos& out)
{
    m_mode = 1;
    Reset();
    // Set first, so that the early return and a failed search both leave "not reached".
    out = KVWCHexPos{-1, -1};
    if (!IsInside(startColumn, startRow)) {
        return;
    }
    FloodLines(networkColumn, networkRow, FLAG_GOAL);
    // The flood only marks the goal; the search runs from the start alone.
    for (int i : m_frontier) {
        // Left at 0, these distances could let TraceBack end inside the goal network instead of at
        // the start.
        m_distances[i] = -1;
    }
    m_frontier.clear();
    const int start = Index(startColumn, startRow);
    m_distances[start] = 0;
    m_frontier.push_back(start);
    Expand();
    std::vector<KVWCHexPos> path;
    // The path runs from the goal back to the start, so its second-last hex is the first step: of
    // 4 hexes, path[2].
    if (m_found != 0 && TraceBack(path) && path.size() >= 2) {
        out = path[path.size() - 2];
    }
}

// Follows the same link rules as KVWCSupplyNetwork::Flood but cuts nothing back, so dangling ends
// count too. The flag doubles as the visited mark and must be clear beforehand, which Reset sees
// to.
void KVWCSupplyPathSearch::FloodLines(int column, int row, uint8_t flag)
{
    const KVWCGame& game = *g_game;
    if (!IsInside(column, row)) {
        return;
    }
    std::deque<int> lines{Index(column, row)};
    m_flags[lines.front()] |= flag;
    m_distances[lines.front()] = 0;
    m_frontier.push_back(lines.front());
    while (!lines.empty()) {
        const int h = lines.front();
        lines.pop_front();
        const int hc = h % m_width;
        const int hr = h / m_width;
        const bool junction = KVWCSupplyNetwork::IsJunction(m_camp, hc, hr);
        const int sides = KVWCSupplyNetwork::SupplySidesOf(hc, hr);
        for (int dir : kFloodOrder) {
            if (!junction && ((sides >> dir) & 1) == 0) {
                continue;
            }
            const KVWCHexPos n = game.GetNeighbour(hc, hr, dir);
            if (n.column < 0 ||
                !KVWCSupplyNetwork::AcceptsLink(m_camp, n.column, n.row, (dir + 3) % 6)) {
                continue;
            }
            const int i = Index(n.column, n.row);
            if ((m_flags[i] & flag) != 0) {
                continue;
            }
            m_flags[i] |= flag;
            m_distances[i] = 0;
            m_frontier.push_back(i);
            lines.push_back(i);
        }
    }
}

bool KVWCSupplyPathSearch::IsPassable(int column, int row) const
{
    const KVWCGame& game = *g_game;
    if (const KVWCBuilding* building = game.GetCellBuilding(column, row)) {
        return building->IsOwned() && building->IsIntact() &&
               game.IsFriendlyCamp(m_camp, building->owner - 1);
    }
    return game.GetMoveCost(column, row, kSupplyMoveType) > 0;
}

void KVWCSupplyPathSearch::Expand()
{
    const KVWCGame& game = *g_game;
    while (!m_frontier.empty() && m_found == 0 &&
           static_cast<int>(m_results.size()) < kMaxResults) {
        const int h = m_frontier.front();
        m_frontier.pop_front();
        const int d = m_distances[h] + 1;
        for (int dir : kFloodOrder) {
            const KVWCHexPos n = game.GetNeighbour(h % m_width, h / m_width, dir);
            if (n.column < 0) {
                continue;
            }
            const int i = Index(n.column, n.row);
            const bool improves = m_distances[i] < 0 || d < m_distances[i];
            // Tested before IsPassable, so the goal counts even on ground the search could not
            // cross.
            if ((m_flags[i] & FLAG_GOAL) != 0) {
                m_distances[i] = d;
                m_found = 1;
                m_foundColumn = n.column;
                m_foundRow = n.row;
                return;
            }
            if ((m_flags[i] & FLAG_NETWORK) != 0) {
                // Network hexes are noted but not put on the frontier, so the search does not run
                // on through them.
                if (improves) {
                    m_distances[i] = d;
                    m_flags[i] |= FLAG_REACHED;
                    // Checked again because one hex can meet several network hexes: with 9 results
                    // held, two more neighbours would make 11.
                    if (static_cast<int>(m_results.size()) < kMaxResults) {
                        m_results.push_back(n);
                    }
                }
            } else if (improves && IsPassable(n.column, n.row)) {
                m_distances[i] = d;
                m_frontier.push_back(i);
            }
        }
    }
}

bool KVWCSupplyPathSearch::TraceBack(std::vector<KVWCHexPos>& path) const
{
    const KVWCGame& game = *g_game;
    KVWCHexPos at{m_foundColumn, m_foundRow};
    for (int step = 0; IsInside(at.column, at.row); ++step) {
        path.push_back(at);
        const int d = m_distances[Index(at.column, at.row)];
        if (d == 0) {
            return true;
        }
        KVWCHexPos best{-1, -1};
        int bestDistance = d;
        for (int k = 0; k < kHexSides; ++k) {
            // Odd steps scan the sides backwards. As only a smaller distance replaces the best,
            // the first of equals wins: with sides 0 and 2 equally near, even steps take 0 and odd
            // ones 2.
            const int dir = step % 2 == 0 ? k : kHexSides - 1 - k;
            const KVWCHexPos n = game.GetNeighbour(at.column, at.row, dir);
            const int nd = GetDistance(n.column, n.row);
            if (nd >= 0 && nd < bestDistance) {
                bestDistance = nd;
                best = n;
            }
        }
        if (best.column < 0) {
            return false;
        }
        at = best;
    }
    return false;
}
