/// @file
/// Capital positions and the per-camp distance maps that the computer player measures its
/// targets by.
#include "game/game.h"
#include "rules/route_search.h"

namespace {

/// The largest cost a camp distance map searches to.
constexpr int kCampDistanceLimit = 10000;

} // namespace

KVWCHexPos KVWCGame::GetCampHQPosition(int camp) const
{
    if (IsCamp(camp)) {
        return KVWCHexPos{m_camps[camp].capitalColumn, m_camps[camp].capitalRow};
    }
    // An index that is no camp measures from the middle: a map of 40 by 30 gives column 20, row
    // 15.
    return KVWCHexPos{GetMapWidth() / 2, GetMapHeight() / 2};
}

// The first question for a camp and movement kind computes the distances to the whole map, and
// later ones read the stored table.
int KVWCGame::GetCampDistance(int camp, int moveKind, int column, int row)
{
    if (camp < 0 || camp >= kFirstTroopArrays || moveKind < 0 || moveKind >= MOVE_TYPE_COUNT ||
        !IsOnMap(column, row)) {
        return -1;
    }
    std::vector<int32_t>& map = m_campDistances[camp][moveKind];
    const size_t hexes = static_cast<size_t>(GetMapWidth()) * static_cast<size_t>(GetMapHeight());
    // Size is the sole sign of a usable table, so a new map with as many hexes needs
    // ClearCampDistances first.
    if (map.size() != hexes) {
        const KVWCHexPos origin = GetCampHQPosition(camp);
        // With an origin off the map, each hex keeps this -1.
        map.assign(hexes, -1);
        if (IsOnMap(origin.column, origin.row)) {
            KVWCRouteSearch search(camp, origin.column, origin.row, moveKind, LAYER_GROUND);
            search.movementPoints = kCampDistanceLimit;
            search.Compute();
            search.CopyDistances(map.data());
        }
    }
    // Hexes lie row by row: at width 40, column 3 of row 2 is entry 83.
    return map[static_cast<size_t>(column + row * GetMapWidth())];
}

void KVWCGame::ClearCampDistances()
{
    for (auto& camp : m_campDistances) {
        for (std::vector<int32_t>& map : camp) {
            map.clear();
            map.shrink_to_fit();
        }
    }
}
