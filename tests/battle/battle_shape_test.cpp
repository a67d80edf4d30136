// The scene windows' outlines: the rectangle files, damaged and large, and the region they make.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "battle/battle_shape.h"

namespace {

// Packs every rectangle as four 32-bit integers in the order left, top, right, bottom, 16 bytes
// apiece. The extra bytes at the end keep the fill value 0x7F.
std::vector<uint8_t> ShapeFile(const std::vector<RECT>& rectangles, size_t extra = 0)
{
    std::vector<uint8_t> bytes(16 * rectangles.size() + extra, 0x7F);
    for (size_t i = 0; i < rectangles.size(); ++i) {
        const int32_t v[4] = {rectangles[i].left, rectangles[i].top, rectangles[i].right,
                              rectangles[i].bottom};
        std::memcpy(bytes.data() + 16 * i, v, sizeof v);
    }
    return bytes;
}

TEST(BattleShape, RectanglesOfTheFileWithARemainderIgnored)
{
    const std::vector<RECT> two = {{0, 0, 10, 5}, {2, 5, 8, 9}};
    for (const size_t extra : {0u, 7u, 15u}) {
        // Two rectangles take 32 bytes, so a remainder of 15 gives 47, one byte short of a third.
        const std::vector<uint8_t> file = ShapeFile(two, extra);
        const std::vector<RECT> read = ReadShapeRectangles(file.data(), file.size());
        ASSERT_EQ(read.size(), 2u) << extra;
        EXPECT_EQ(read[1].left, 2);
        EXPECT_EQ(read[1].bottom, 9);
    }
    EXPECT_TRUE(ReadShapeRectangles(nullptr, 0).empty());
}

TEST(BattleShape, RectangleCountIsCapped)
{
    const std::vector<uint8_t> huge(16 * (kMaxShapeRectangles + 5), 0);
    EXPECT_EQ(ReadShapeRectangles(huge.data(), huge.size()).size(), kMaxShapeRectangles);
}

TEST(BattleShape, RegionIsTheUnionOfEveryBatch)
{
    // One row of 500 one-pixel-high strips, in three batches; every other row is left out.
    std::vector<RECT> strips;
    // Strip y covers just row 2y, because a RECT's bottom edge is exclusive. Its width runs from
    // 20 to 26.
    for (int y = 0; y < 500; ++y) {
        strips.push_back(RECT{0, 2 * y, 20 + y % 7, 2 * y + 1});
    }
    HRGN region = BuildShapeRegion(strips);
    ASSERT_NE(region, nullptr);
    for (const int y : {0, 398, 400, 402, 998}) {
        EXPECT_TRUE(PtInRegion(region, 5, y)) << y;
        EXPECT_FALSE(PtInRegion(region, 5, y + 1)) << y;
    }
    // Strip 499 is 20 + 2 = 22 wide, so x = 21 is its last pixel.
    EXPECT_TRUE(PtInRegion(region, 20 + 499 % 7 - 1, 998));
    EXPECT_FALSE(PtInRegion(region, 40, 998));
    RECT box;
    GetRgnBox(region, &box);
    EXPECT_EQ(box.bottom, 999);
    // The caller owns the region handle and has to delete it.
    DeleteObject(region);
    // No rectangles give a null handle, not an empty region.
    EXPECT_EQ(BuildShapeRegion({}), nullptr);
}

} // namespace
