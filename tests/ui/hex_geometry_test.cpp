// The pixel arithmetic of the hex map: hex to pixel and back at the three hex sizes, and the
// clamping of the scroll origin.
#include <gtest/gtest.h>

#include "ui/hex_geometry.h"

namespace {

struct PixelCase {
    int d;
    int originColumn;
    int originRow;
    int x;
    int y;
    int column;
    int row;
};

// Worked out from the geometry: pointy hexes d wide, rows 3d/4 apart, odd rows shifted right by
// d/2, the top quarter of a row shared with the row above along two slopes.
const PixelCase kPixelCases[] = {
    {48, 0, 0, 0, 0, -1, -1},   // top-left corner: the left slope, the row above is odd
    {48, 0, 0, 24, 0, 0, 0},    // the top point of hex (0, 0)
    {48, 0, 0, 47, 5, 0, -1},   // the right edge of the top quarter
    {48, 0, 0, 23, 11, 0, 0},   // just below the left slope
    {48, 0, 0, 10, 12, 0, 0},   // below the top quarter
    {48, 0, 0, 30, 50, 0, 1},   // odd row 1 starts at x 24
    {48, 0, 0, 10, 50, -1, 1},  // left of odd row 1's first hex
    {48, 0, 0, 30, 40, 0, 0},   // the top quarter of odd row 1 under hex (0, 0)
    {48, 0, 0, 47, 35, 0, 0},   // the last pixel of hex (0, 0) in its band
    {32, 0, 0, 16, 24, 0, 0},   // band 1 (odd) at x' 0: the row above
    {32, 0, 0, 17, 31, 0, 1},   // odd row 1 below its quarter
    {32, 5, 3, 0, 40, 5, 4},    // the origin's parity shifts the bands
    {32, 5, 3, 0, 30, 4, 3},    // the left slope of band 1 leads into odd row 3
    {16, 0, 0, 8, 0, 0, 0},     // the top point at 16 px
    {16, 2, 1, 0, 0, 1, 1},     // odd origin row: the top point of the hex left of the view
};

TEST(HexGeometry, PixelToHexTable)
{
    for (const PixelCase& c : kPixelCases) {
        const KVWCHexGeometry g = KVWCHexGeometry::ForSize(c.d);
        int column = 0;
        int row = 0;
        PixelToHex(g, c.originColumn, c.originRow, c.x, c.y, column, row);
        EXPECT_EQ(column, c.column) << "d " << c.d << " at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(row, c.row) << "d " << c.d << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(HexGeometry, SizesByZoom)
{
    const struct {
        int zoom;
        int d, h, q, p;
    } cases[] = {{2, 48, 24, 12, 36}, {1, 32, 16, 8, 24}, {0, 16, 8, 4, 12}, {7, 16, 8, 4, 12}};
    for (const auto& c : cases) {
        const KVWCHexGeometry g = KVWCHexGeometry::ForZoom(c.zoom);
        EXPECT_EQ(g.d, c.d);
        EXPECT_EQ(g.h, c.h);
        EXPECT_EQ(g.q, c.q);
        EXPECT_EQ(g.p, c.p);
        EXPECT_EQ(g.p, g.d - g.q);
    }
    EXPECT_EQ(ZoomOfHexSize(48), 2);
    EXPECT_EQ(ZoomOfHexSize(32), 1);
    EXPECT_EQ(ZoomOfHexSize(16), 0);
}

// Every pixel of a whole map at each size and two origins: the hex found is a hex whose cell
// holds the pixel, and below the shared quarter of its band it is the band's own hex, whose
// cell's top-left corner HexToPixel gives back.
TEST(HexGeometry, RoundTripOverAWholeMap)
{
    constexpr int kMap = 64;
    for (int d : {16, 32, 48}) {
        const KVWCHexGeometry g = KVWCHexGeometry::ForSize(d);
        for (const auto& [oc, orow] : {std::pair{0, 0}, std::pair{3, 1}}) {
            int mismatches = 0;
            const int width = kMap * d + g.h;
            const int height = kMap * g.p + g.q;
            for (int y = 0; y < height && mismatches < 5; ++y) {
                for (int x = 0; x < width; ++x) {
                    int column = 0;
                    int row = 0;
                    PixelToHex(g, oc, orow, x, y, column, row);
                    int cellX = 0;
                    int cellY = 0;
                    HexToPixel(g, oc, orow, column, row, cellX, cellY);
                    const bool inCell = x >= cellX && x < cellX + d && y >= cellY && y < cellY + d;
                    const bool ownBand = y % g.p >= g.q;
                    const bool bandHex = !ownBand || (cellY == y / g.p * g.p && x - cellX < d);
                    if (!inCell || !bandHex) {
                        ADD_FAILURE() << "d " << d << " origin (" << oc << ", " << orow
                                      << ") pixel (" << x << ", " << y << ") gave (" << column
                                      << ", " << row << ") at (" << cellX << ", " << cellY << ")";
                        ++mismatches;
                        break;
                    }
                }
            }
        }
    }
}

TEST(HexGeometry, VisibleCountsAreWholeHexes)
{
    int across = 0;
    int down = 0;
    GetVisibleHexCount(KVWCHexGeometry::ForSize(48), 1064, 1000, across, down);
    EXPECT_EQ(across, 21); // (1064 - 24) / 48
    EXPECT_EQ(down, 27);   // (1000 - 12) / 36
    GetVisibleHexCount(KVWCHexGeometry::ForSize(16), 1064, 1000, across, down);
    EXPECT_EQ(across, 66);
    EXPECT_EQ(down, 83);
}

TEST(HexGeometry, ScrollOriginClamp)
{
    const struct {
        int origin, size, visible;
        KVWCScrollAxis expected;
    } cases[] = {
        {5, 100, 20, {5, true, 0, 99, 20, 5}},
        {-3, 100, 20, {0, true, 0, 99, 20, 0}},
        {95, 100, 20, {80, true, 0, 99, 20, 80}},
        {0, 10, 20, {-5, false, 0, 1, 2, 0}}, // a small map is centred
        {7, 11, 20, {-4, false, 0, 1, 2, 0}},
        {0, 20, 20, {0, true, 0, 19, 20, 0}},
    };
    for (const auto& c : cases) {
        const KVWCScrollAxis axis = ClampScrollAxis(c.origin, c.size, c.visible);
        EXPECT_EQ(axis.origin, c.expected.origin) << c.origin << " of " << c.size;
        EXPECT_EQ(axis.enabled, c.expected.enabled);
        EXPECT_EQ(axis.max, c.expected.max);
        EXPECT_EQ(axis.page, c.expected.page);
        EXPECT_EQ(axis.position, c.expected.position);
    }
    EXPECT_EQ(ClampScrollPosition(90, 0, 99, 20), 80);
    EXPECT_EQ(ClampScrollPosition(-1, 0, 99, 20), 0);
}

// A zoom keeps the top-left hex and only the clamp for the new counts may move it.
TEST(HexGeometry, ZoomKeepsTheTopLeftHex)
{
    int across16 = 0;
    int down16 = 0;
    int across48 = 0;
    int down48 = 0;
    GetVisibleHexCount(KVWCHexGeometry::ForSize(16), 1000, 800, across16, down16);
    GetVisibleHexCount(KVWCHexGeometry::ForSize(48), 1000, 800, across48, down48);
    EXPECT_EQ(ClampScrollAxis(40, 200, across48).origin, 40);
    EXPECT_EQ(ClampScrollAxis(190, 200, across48).origin, 200 - across48);
    EXPECT_EQ(ClampScrollAxis(40, 200, across16).origin, 40);
}

} // namespace
