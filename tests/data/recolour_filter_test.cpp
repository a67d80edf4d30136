// The sprite recolouring filter: each mode's arithmetic on colour-table entries, and the hook
// that recolours a picture while it loads.
#include <gtest/gtest.h>

#include <windows.h>

#include "data/recolour_filter.h"
#include "tests/framework/pixels.h"
#include "tools/pictures/bmp.h"

namespace {

// One colour-table entry before and after. r, g, b go in together with the mode and p1 to p3, and
// er, eg, eb must come out. How the parameters are used depends on the mode: the tints take the
// three as a colour, the hue rows take p1 as degrees, and the whitening rows differ in p2 alone.
struct Case {
    const char* what;
    int r, g, b;
    int mode, p1, p2, p3;
    int er, eg, eb;
};

// Expected values worked out by hand from the filter's rules.
const Case kCases[] = {
    {"grey 128 tinted red", 128, 128, 128, RECOLOUR_TINT_GREYS, 255, 0, 0, 128, 0, 0},
    {"grey 20 lifted by the dark limit", 20, 20, 20, RECOLOUR_TINT_GREYS, 255, 0, 0, 32, 32, 32},
    {"black is no grey to tint", 0, 0, 0, RECOLOUR_TINT_GREYS, 255, 255, 255, 0, 0, 0},
    {"colours pass the grey tint", 200, 100, 50, RECOLOUR_TINT_GREYS, 0, 0, 0, 200, 100, 50},
    {"colours tinted by their blue", 200, 100, 50, RECOLOUR_TINT_COLOURS, 255, 128, 0, 50, 25, 0},
    {"greys pass the colour tint", 90, 90, 90, RECOLOUR_TINT_COLOURS, 0, 0, 0, 90, 90, 90},
    {"a full turn keeps the hue", 200, 100, 50, RECOLOUR_HUE, 360, 0, 0, 200, 100, 50},
    {"black stays in mode 2", 0, 0, 0, RECOLOUR_HUE, 120, 0, 0, 0, 0, 0},
    {"red turned 120 degrees is green", 255, 0, 0, RECOLOUR_HUE_FREE, 120, 0, 0, 0, 255, 0},
    {"red turned 240 degrees is blue", 255, 0, 0, RECOLOUR_HUE_FREE, 240, 0, 0, 0, 0, 255},
    {"blue turned 60 degrees is magenta-red", 0, 0, 255, RECOLOUR_HUE_FREE, 60, 0, 0, 255, 0, 255},
    {"a pale colour keeps its pallor", 255, 128, 128, RECOLOUR_HUE_FREE, 120, 0, 0, 128, 255, 128},
    {"a dark colour keeps its value", 100, 0, 0, RECOLOUR_HUE_FREE, 120, 0, 0, 0, 100, 0},
    {"greys are never turned", 77, 77, 77, RECOLOUR_HUE_FREE, 130, 0, 0, 77, 77, 77},
    {"the key is never turned", 255, 0, 255, RECOLOUR_HUE_FREE, 130, 0, 0, 255, 0, 255},
    {"no dark limit in mode 3", 20, 0, 0, RECOLOUR_HUE_FREE, 120, 0, 0, 0, 20, 0},
    {"the dark limit in mode 2", 20, 0, 0, RECOLOUR_HUE, 120, 0, 0, 32, 32, 32},
    {"a hue of 720 turns as 0", 200, 100, 50, RECOLOUR_HUE_FREE, 720, 0, 0, 200, 100, 50},
    {"a hue of 480 turns as 120", 255, 0, 0, RECOLOUR_HUE_FREE, 480, 0, 0, 0, 255, 0},
    {"whitened fully to 80 percent grey", 200, 100, 0, RECOLOUR_WHITEN, 0, 0, 0, 160, 160, 160},
    {"whitened not at all keeps the colour at 80 percent", 200, 100, 0, RECOLOUR_WHITEN, 0, 255, 0,
     125, 62, 0},
    {"whitening leaves greys", 120, 120, 120, RECOLOUR_WHITEN, 0, 0, 0, 120, 120, 120},
    {"whitening leaves the key", 255, 0, 255, RECOLOUR_WHITEN, 0, 0, 0, 255, 0, 255},
    {"an unknown mode changes nothing", 10, 20, 30, 7, 90, 0, 0, 10, 20, 30},
};

TEST(RecolourFilter, EntriesChangeByTheirMode)
{
    for (const Case& c : kCases) {
        // The rows share the same three expectations, so the row's name must go into the failure
        // message to tell them apart.
        SCOPED_TRACE(c.what);
        uint8_t r = static_cast<uint8_t>(c.r), g = static_cast<uint8_t>(c.g),
                b = static_cast<uint8_t>(c.b);
        // The entry is changed in place, so the test hands over byte copies and keeps the table
        // constant. Worked rows: blue 50 tinted by 255, 128, 0 gives 50 * 128 / 255 = 25 for
        // green. Unwhitened 200, 100, 0 has 80 percent of its maximum, 160, as brightness, so red
        // is 200 * 160 / 255 = 125 and green 100 * 160 / 255 = 62.
        RecolourEntry(r, g, b, c.p1, c.p2, c.p3, c.mode);
        EXPECT_EQ(r, c.er);
        EXPECT_EQ(g, c.eg);
        EXPECT_EQ(b, c.eb);
    }
}

TEST(RecolourFilter, TurningByTheCampHuesGivesTheCampColours)
{
    // Camp 0's blue of the pictures (hue 225) by each default camp hue: the hue that comes out
    // is the camp's colour, and the value and saturation stay.
    const int shifts[8] = {0, 130, 255, 200, 60, 330, 170, 80};
    // Each expected hue is 225 plus the shift, taken round the circle: 225 + 130 = 355, and 225 +
    // 255 = 480, which is 120.
    const int hues[8] = {225, 355, 120, 65, 285, 195, 35, 305};
    for (int camp = 0; camp < 8; ++camp) {
        uint8_t r = 40, g = 100, b = 255;
        RecolourEntry(r, g, b, shifts[camp], 0, 0, RECOLOUR_HUE_FREE);
        const int max = std::max({r, g, b}), min = std::min({r, g, b});
        EXPECT_EQ(max, 255) << camp;
        EXPECT_EQ(min, 40) << camp;
        int hue;
        if (max == r) {
            // Adding 360 before the remainder brings a negative angle back into 0 to 359. Camp 1
            // has blue above green here, so -5 becomes 355.
            hue = (60 * (g - b) / (max - min) + 360) % 360;
        } else if (max == g) {
            hue = 60 * (b - r) / (max - min) + 120;
        } else {
            hue = 60 * (r - g) / (max - min) + 240;
        }
        // The tolerance covers whole-number division and channels rounded to bytes. Even the
        // unturned colour gives 60 * (40 - 100) / 215 + 240 = 224, not 225.
        EXPECT_NEAR(hue, hues[camp], 4) << camp;
    }
}

TEST(RecolourFilter, RecoloursThePictureWhileItLoads)
{
    wgtest::TempDir dir;
    wgpic::Image image(2, 1, 0xFF0000);
    image.Set(1, 0, wgpic::kMagenta);
    wgpic::EncodeOptions options;
    // Eight bits give the file a colour table, which is what the filter works on. Pixel 0 is red
    // and must turn green; pixel 1 is the key colour and must stay.
    options.bits = 8;
    wgtest::WriteFileBytes(dir.File("p.bmp"), wgpic::Encode(image, options));
    KVWCRecolourFilter filter(120, 0, 0, RECOLOUR_HUE_FREE);
    filter.LoadFile(dir.File("p.bmp").c_str(), 0);
    int width = 0, height = 0;
    const auto pixels = wgtest::ReadPixels(filter, width, height);
    ASSERT_EQ(pixels.size(), 2u);
    EXPECT_EQ(pixels[0], 0x00FF00u);
    EXPECT_EQ(pixels[1], 0xFF00FFu);

    // A picture without a colour table loads as it is.
    options.bits = 24;
    wgtest::WriteFileBytes(dir.File("q.bmp"), wgpic::Encode(image, options));
    // The same turn of 120 degrees as above, so red staying red comes from the missing table and
    // not from the parameters.
    KVWCRecolourFilter plain(120, 0, 0, RECOLOUR_HUE_FREE);
    plain.LoadFile(dir.File("q.bmp").c_str(), 0);
    EXPECT_EQ(wgtest::ReadPixels(plain, width, height)[0], 0xFF0000u);
}

} // namespace
