/// @file
/// Rules services the computer player asks before it plans a move.
#include <vector>

#include "data/weapon.h"
#include "game/game.h"

bool KVWCGame::CanDisembarkHere(int owner, int index) const
{
    const KVWCTroop& troop = GetTroop(owner, index);
    if (!troop.HasFlag(TROOP_FLAG_CARRIED) || troop.GetCarrier() == nullptr) {
        return false;
    }
    const KVWCTroop& outer = troop.GetOutermostCarrier();
    const KVWCWeapon* weapon = outer.GetWeapon();
    if (weapon == nullptr || weapon->GetDomain() > LAYER_LOW) {
        return false;
    }
    std::vector<KVWCHexPos> cells;
    return CollectAdjacentOpenCells(owner, index, outer.column, outer.row, cells) > 0;
}

namespace {

/// A hex a road may run on: one with a road or a building.
bool IsRoadSite(const KVWCGame& game, int column, int row)
{
    return game.GetTerrainCell(column, row).road != 0 ||
           game.GetOccupancyCell(column, row).building != 0;
}

/// The sides the hex's road leaves by: all six where a building stands.
int RoadSides(const KVWCGame& game, int column, int row)
{
    return game.GetOccupancyCell(column, row).building != 0 ? 0x3F
                                                            : game.GetCellRoadMask(column, row);
}

} // namespace

bool KVWCGame::IsRoadGap(int columnA, int rowA, int columnB, int rowB) const
{
    if (!IsOnMap(columnA, rowA) || !IsOnMap(columnB, rowB) || !IsRoadSite(*this, columnA, rowA) ||
        !IsRoadSite(*this, columnB, rowB)) {
        return false;
    }
    for (int side = 0; side < kHexDirectionCount; ++side) {
        const KVWCHexPos next = GetNeighbour(columnA, rowA, side);
        if (next.column == columnB && next.row == rowB) {
            const int back = (side + 3) % kHexDirectionCount;
            return (RoadSides(*this, columnA, rowA) & (1 << side)) == 0 ||
                   (RoadSides(*this, columnB, rowB) & (1 << back)) == 0;
        }
    }
    return false;
}
