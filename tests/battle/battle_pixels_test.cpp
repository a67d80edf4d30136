// The pixel operations of the battle scene on small 5-5-5 canvases: blending by sixteenths with
// magenta left out, brightening, saturating adds, mirrored fills, keyed copies that clip and
// mirror, the bottom-up rows of the scene's buffers and the night.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_pixels.h"

namespace {

constexpr uint16_t Rgb5(int r, int g, int b)
{
    return static_cast<uint16_t>((r << 10) | (g << 5) | b);
}

struct Picture {
    std::vector<uint16_t> pixels;
    KVWCBattleCanvas canvas;

    Picture(int w, int h, uint16_t fill = 0) : pixels(static_cast<size_t>(w) * h, fill)
    {
        canvas = KVWCBattleCanvas::TopDown(pixels.data(), w, h);
    }
    uint16_t At(int x, int y) const { return canvas.Row(y)[x]; }
};

TEST(BattlePixels, BlendWeighsTheSourceInSixteenths)
{
    struct Case {
        int mode;
        uint16_t source, target, expected;
    } const cases[] = {
        {0, Rgb5(31, 31, 31), Rgb5(2, 4, 6), Rgb5(2, 4, 6)},       // nothing
        {16, Rgb5(31, 0, 17), Rgb5(2, 4, 6), Rgb5(31, 0, 17)},     // opaque
        {8, Rgb5(30, 0, 10), Rgb5(10, 20, 30), Rgb5(20, 10, 20)},  // halfway, channel by channel
        {4, Rgb5(16, 16, 16), Rgb5(0, 0, 0), Rgb5(4, 4, 4)},
        {12, Rgb5(31, 31, 31), Rgb5(0, 0, 0), Rgb5(23, 23, 23)},   // 31 × 12 / 16, truncated
        {1, Rgb5(31, 31, 31), Rgb5(31, 0, 0), Rgb5(31, 1, 1)},
        {15, Rgb5(0, 31, 0), Rgb5(31, 0, 31), Rgb5(1, 29, 1)},
    };
    for (const Case& c : cases) {
        uint16_t target = c.target;
        BlendRow(&target, &c.source, 1, c.mode);
        EXPECT_EQ(target, c.expected) << "mode " << c.mode;
    }
    // Magenta is never drawn, at any weight.
    for (int mode = 0; mode <= 16; ++mode) {
        uint16_t target = Rgb5(3, 5, 7);
        BlendRow(&target, &kBattleKey, 1, mode);
        EXPECT_EQ(target, Rgb5(3, 5, 7)) << "mode " << mode;
    }
}

TEST(BattlePixels, BrightenMovesEachChannelTowardWhite)
{
    Picture p(2, 1);
    p.pixels = {Rgb5(10, 0, 31), Rgb5(1, 30, 20)};
    BrightenCanvas(p.canvas, 50);
    // c + (31 - c) × 50 / 100
    EXPECT_EQ(p.At(0, 0), Rgb5(20, 15, 31));
    EXPECT_EQ(p.At(1, 0), Rgb5(16, 30, 25));
    BrightenCanvas(p.canvas, 100);
    EXPECT_EQ(p.At(0, 0), Rgb5(31, 31, 31));
    Picture q(1, 1, Rgb5(5, 6, 7));
    BrightenCanvas(q.canvas, 0);
    EXPECT_EQ(q.At(0, 0), Rgb5(5, 6, 7));
}

TEST(BattlePixels, SaturatingAddStopsAtFullIntensity)
{
    std::vector<uint16_t> run = {Rgb5(30, 5, 0), Rgb5(31, 31, 31), Rgb5(0, 0, 0)};
    AddGreySaturated(run.data(), 2, 4);
    EXPECT_EQ(run[0], Rgb5(31, 9, 4));
    EXPECT_EQ(run[1], Rgb5(31, 31, 31));
    EXPECT_EQ(run[2], Rgb5(0, 0, 0)); // past the run
}

TEST(BattlePixels, FillIsMirroredFromTheRightEdge)
{
    Picture plain(10, 2);
    Picture mirrored(10, 2);
    FillCell(plain.canvas, 1, 1, 3, 5, 0x1234);
    FillCell(mirrored.canvas, 1, 1, 3, 5, 0x1234, true);
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(plain.At(x, 0), 0);
        EXPECT_EQ(plain.At(x, 1), x >= 1 && x <= 3 ? 0x1234 : 0) << x;
        EXPECT_EQ(mirrored.At(x, 1), x >= 6 && x <= 8 ? 0x1234 : 0) << x;
    }
}

TEST(BattlePixels, KeyedCopyClipsAndMirrors)
{
    // A 3 × 2 cell: a b M / c M d (M magenta).
    const uint16_t a = 1, b = 2, c = 3, d = 4;
    std::vector<uint16_t> sheet = {9, a, b, kBattleKey, 9, c, kBattleKey, d};
    const KVWCBattleCanvas source = KVWCBattleCanvas::TopDown(sheet.data(), 4, 2);
    const KVWCCell cell{1, 0, 3, 2};

    Picture plain(4, 2, 7);
    DrawKeyed(plain.canvas, 1, 0, source, cell);
    EXPECT_EQ(plain.pixels, (std::vector<uint16_t>{7, a, b, 7, 7, c, 7, d}));

    Picture flipped(4, 2, 7);
    DrawKeyed(flipped.canvas, 0, 0, source, cell, true);
    EXPECT_EQ(flipped.pixels, (std::vector<uint16_t>{7, b, a, 7, d, 7, c, 7}));

    // Past the left and bottom edges only the inside is drawn.
    Picture clipped(4, 2, 7);
    DrawKeyed(clipped.canvas, -1, 1, source, cell);
    EXPECT_EQ(clipped.pixels, (std::vector<uint16_t>{7, 7, 7, 7, b, 7, 7, 7}));

    // A cell reaching past its sheet keeps the part the sheet holds.
    Picture beyond(4, 2, 7);
    DrawKeyed(beyond.canvas, 0, 0, source, KVWCCell{2, 1, 5, 5});
    EXPECT_EQ(beyond.pixels, (std::vector<uint16_t>{7, d, 7, 7, 7, 7, 7, 7}));
}

TEST(BattlePixels, BottomUpBuffersStartWithTheBottomRow)
{
    std::vector<uint16_t> bits(3 * 2, 0);
    const KVWCBattleCanvas canvas = KVWCBattleCanvas::BottomUp(bits.data(), 3, 2);
    FillCell(canvas, 0, 0, 1, 1, 5); // the top-left pixel
    EXPECT_EQ(bits[3], 5);           // the second row in memory
    EXPECT_EQ(bits[0], 0);
}

TEST(BattlePixels, NightDarkensAllButMagenta)
{
    Picture p(3, 1);
    p.pixels = {Rgb5(31, 20, 10), kBattleKey, Rgb5(31, 0, 30)};
    DarkenForNight(p.canvas);
    EXPECT_EQ(p.At(0, 0), Rgb5(18, 12, 6)); // × 60 / 100
    EXPECT_EQ(p.At(1, 0), kBattleKey);
    EXPECT_EQ(p.At(2, 0), Rgb5(18, 0, 18));
}

} // namespace
