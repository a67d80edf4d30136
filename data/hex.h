/// @file
/// Hex-grid geometry: (column, row) positions, rows growing downwards, odd rows half a hex to the
/// right. Directions 0-5: west, south-west, south-east, east, north-east, north-west.
#pragma once

#include <cstdint>

/// A hex position; (-1, -1) stands for none (off the map).
struct KVWCHexPos {
    int32_t column;
    int32_t row;
};

inline bool operator==(const KVWCHexPos& a, const KVWCHexPos& b)
{
    return a.column == b.column && a.row == b.row;
}

inline constexpr int kHexDirectionCount = 6;

/// Column step of each direction from a hex of an even (0) or odd (1) row.
inline constexpr int8_t kHexColumnStep[2][kHexDirectionCount] = {{-1, -1, 0, 1, 0, -1},
                                                                 {-1, 0, 1, 1, 1, 0}};
/// Row step of each direction.
inline constexpr int8_t kHexRowStep[kHexDirectionCount] = {0, 1, 1, 0, -1, -1};

/// The neighbour of (@p column, @p row) in @p direction on a map of @p width by @p height hexes,
/// stored into @p out and returned; (-1, -1) when it lies off the map. Any other direction gives
/// the position itself (checked against the map the same way).
KVWCHexPos& HexNeighbour(KVWCHexPos& out, int column, int row, int direction, int width,
                         int height);
/// The number of hex steps between @p a and @p b.
int HexDistance(const KVWCHexPos& a, const KVWCHexPos& b);
/// The same between (@p xa, @p ya) and (@p xb, @p yb).
int HexDistance(int xa, int ya, int xb, int yb);
