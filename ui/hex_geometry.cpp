/// @file
/// Hex geometry.
#include "ui/hex_geometry.h"

#include <algorithm>

// For 48 this gives half 24, quarter 12 and pitch 36, and pitch plus quarter is again the full
// size, which the overlap of the rows relies on.
KVWCHexGeometry KVWCHexGeometry::ForSize(int d)
{
    return {d, d / 2, d / 4, d * 3 / 4};
}

KVWCHexGeometry KVWCHexGeometry::ForZoom(int zoom)
{
    return ForSize(zoom == 2 ? 48 : zoom == 1 ? 32 : 16);
}

int ZoomOfHexSize(int d)
{
    return d == 48 ? 2 : d == 32 ? 1 : 0;
}

void HexToPixel(const KVWCHexGeometry& g, int originColumn, int originRow, int column, int row,
                int& x, int& y)
{
    // Odd rows sit half a hex to the right. With size 32 and origin (1, 2), hex (3, 5) lands at x
    // = 64 + 16 = 80, y = 72.
    x = g.d * (column - originColumn) + g.h * (row & 1);
    y = (row - originRow) * g.p;
}

void PixelToHex(const KVWCHexGeometry& g, int originColumn, int originRow, int x, int y,
                int& column, int& row)
{
    int band = y / g.p;
    const int b = y % g.p;
    const bool startOdd = ((band + originRow) & 1) != 0;
    int m = 0;
    int a = 0;
    // On an odd row the strip left of the first whole hex is the right half of column -1: at size
    // 32, x = 0 gives a = 16.
    if (startOdd) {
        const int shifted = x - g.h;
        if (shifted < 0) {
            m = -1;
            a = g.d + shifted % g.d;
        } else {
            m = shifted / g.d;
            a = shifted % g.d;
        }
    } else {
        m = x / g.d;
        a = x % g.d;
    }
    if (b < g.q) {
        // The top quarter of a band is shared with the row above along the two sloped edges.
        if (a < g.h) {
            if (a == 0 || a < 2 * (g.q - b) - 2) {
                --band;
                // Going up from an even row reaches a shifted odd one, whose hex over the left
                // half is one column back.
                if (((band + originRow) & 1) != 0) {
                    --m;
                }
            }
        } else if (a == g.d - 1 || 2 * b < a - g.h) {
            --band;
            if (startOdd) {
                ++m;
            }
        }
    }
    column = m + originColumn;
    row = band + originRow;
}

void GetVisibleHexCount(const KVWCHexGeometry& g, int width, int height, int& across, int& down)
{
    // Room is kept for the half-hex shift of odd rows, and below for the last row's overlapping
    // quarter.
    across = (width - g.h) / g.d;
    down = (height - g.q) / g.p;
}

KVWCScrollAxis ClampScrollAxis(int origin, int size, int visible)
{
    if (size < visible) {
        // Size 10 in a view of 15 gives origin -2.
        return {-((visible - size) / 2), false, 0, 1, 2, 0};
    }
    origin = std::max(0, std::min(origin, size - visible));
    return {origin, true, 0, size - 1, visible, origin};
}

int ClampScrollPosition(int position, int min, int max, int page)
{
    return std::max(min, std::min(position, max - page + 1));
}
