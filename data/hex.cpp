/// @file
/// Hex-grid geometry.
#include "data/hex.h"

// Finds neighbours and distances on a grid whose odd rows are shifted, so both depend on the
// parity of the starting row: HexNeighbour picks its column step by it, HexDistance its rounding.
KVWCHexPos& HexNeighbour(KVWCHexPos& out, int column, int row, int direction, int width, int height)
{
    if (direction >= 0 && direction < kHexDirectionCount) {
        out = {column + kHexColumnStep[row & 1][direction], row + kHexRowStep[direction]};
    } else {
        out = {column, row};
    }
    if (out.column < 0 || out.row < 0 || out.column >= width || out.row >= height) {
        out = {-1, -1};
    }
    return out;
}

int HexDistance(int xa, int ya, int xb, int yb)
{
    const int dx = xa > xb ? xa - xb : xb - xa;
    const int dy = ya > yb ? ya - yb : yb - ya;
    // Diagonal steps carry the move sideways when it heads the way the row offset leans.
    const bool favourable = ((ya & 1) != 0 && xa < xb) || ((ya & 1) == 0 && xb < xa);
    // From (0, 1) to (1, 2) the row step covers the column too: 1 + 1 / 2 = 1. From (0, 0) to (1,
    // 1) it does not: 1 + (1 + 1) / 2 = 2.
    if (favourable) {
        return dx < (dy + 1) / 2 ? dy : dx + dy / 2;
    }
    return dx < dy / 2 ? dy : dx + (dy + 1) / 2;
}

int HexDistance(const KVWCHexPos& a, const KVWCHexPos& b)
{
    return HexDistance(a.column, a.row, b.column, b.row);
}
