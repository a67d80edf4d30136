// Device-context holders and drawing operations, read back pixel by pixel.
#include "framework/dc.h"

#include <gtest/gtest.h>

#include "framework/bitmap.h"
#include "tests/framework/pixels.h"
#include "tools/pictures/bmp.h"

using wgtest::Canvas;

namespace {

// Canvas pixels are compared as 0xRRGGBB, with red in the high byte of the three.
const uint32_t kWhite = 0xFFFFFF;
const uint32_t kRed = 0xFF0000;
const uint32_t kGreen = 0x00FF00;
const uint32_t kBlue = 0x0000FF;
// A COLORREF is laid out the other way round from the constants above: red sits in the lowest
// byte, so this value must read back as kRed. The top byte 0x02 is the one PALETTERGB sets.
const COLORREF kRedRef = 0x020000FF;

/// A bitmap loaded from @p picture through a temporary file.
void LoadPicture(zkCBitmap& bitmap, const wgpic::Image& picture)
{
    // The folder is a local, so the file is needed only while LoadFile runs; callers draw from the
    // bitmap after this has returned.
    wgtest::TempDir dir;
    const std::string path = dir.File("p.bmp");
    wgtest::WriteFileBytes(path, wgpic::Encode(picture));
    bitmap.LoadFile(path.c_str(), 0);
}

} // namespace

TEST(Drawing, ASinglePointLineSetsOnePixelAndLinesKeepBothEnds)
{
    Canvas canvas(10, 10);
    zkCDC dc(canvas.Dc());
    // GDI's own LineTo leaves out the end pixel, so a line from a point to itself would draw
    // nothing. DrawLine has to add that pixel, and the neighbours checked below show that it adds
    // no more.
    dc.DrawLine(3, 3, 3, 3, kRedRef);
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(4, 3), kWhite);
    EXPECT_EQ(canvas.At(2, 3), kWhite);
    EXPECT_EQ(canvas.At(3, 4), kWhite);

    dc.DrawLine(1, 7, 5, 7, kRedRef);
    for (int x = 1; x <= 5; ++x) {
        EXPECT_EQ(canvas.At(x, 7), kRed) << x;
    }
    EXPECT_EQ(canvas.At(6, 7), kWhite);
    EXPECT_EQ(canvas.At(0, 7), kWhite);
}

TEST(Drawing, FramesAndFillsIncludeTheirRightAndBottom)
{
    Canvas canvas(12, 12);
    zkCDC dc(canvas.Dc());
    // Right and bottom are inclusive here, unlike in a GDI RECT: 0 to 9 covers ten pixels each
    // way, so row 9 and column 9 are red and (10, 10) is untouched.
    dc.FrameRectangle(0, 0, 9, 9, kRedRef);
    for (int i = 0; i <= 9; ++i) {
        EXPECT_EQ(canvas.At(i, 0), kRed) << i;
        EXPECT_EQ(canvas.At(i, 9), kRed) << i;
        EXPECT_EQ(canvas.At(0, i), kRed) << i;
        EXPECT_EQ(canvas.At(9, i), kRed) << i;
    }
    EXPECT_EQ(canvas.At(10, 10), kWhite);
    EXPECT_EQ(canvas.At(5, 5), kWhite) << "a frame, not a fill";

    // Blue as a COLORREF, in the third byte. Columns 2 to 4 and rows 3 to 5 are filled, which is 3
    // x 3 pixels.
    dc.FillRectangle(2, 3, 4, 5, 0x02FF0000);
    EXPECT_EQ(canvas.At(2, 3), kBlue);
    EXPECT_EQ(canvas.At(4, 5), kBlue);
    EXPECT_EQ(canvas.At(5, 5), kWhite);
    EXPECT_EQ(canvas.At(4, 6), kWhite);
}

TEST(Drawing, TransparentCopiesShowTheDestinationUnderTheKey)
{
    wgpic::Image picture(4, 1);
    picture.Set(0, 0, wgpic::kMagenta);
    picture.Set(1, 0, kRed);
    picture.Set(2, 0, 0x000000);
    picture.Set(3, 0, kBlue);
    zkCBitmap sprite;
    LoadPicture(sprite, picture);

    struct Case {
        COLORREF key;
        uint32_t expected[4];
    };
    // With the magenta key, pixel 0 lets the green canvas through. With kNoColour, magenta is
    // copied like any other colour and the black pixel 2 lets green through instead.
    const Case cases[] = {
        {kKeyMagenta, {kGreen, kRed, 0x000000, kBlue}},
        {kNoColour, {wgpic::kMagenta, kRed, kGreen, kBlue}}, // black is the key
    };
    for (const Case& c : cases) {
        // Green does not occur in the sprite, so a green pixel can only be the destination. A new
        // canvas for each key keeps the first copy from hiding errors in the second.
        Canvas canvas(6, 3, kGreen);
        zkCDC dc(canvas.Dc());
        dc.DrawBitmapTransparent(1, 1, sprite, RECT{0, 0, 4, 1}, c.key);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(canvas.At(1 + x, 1), c.expected[x]) << std::hex << c.key << " x " << x;
        }
        EXPECT_EQ(canvas.At(0, 1), kGreen) << "nothing outside the copied rectangle";
        EXPECT_EQ(canvas.At(1, 0), kGreen);
        // The context's colours are as they were.
        EXPECT_EQ(GetTextColor(canvas.Dc()), RGB(0, 0, 0));
        // Black on white is what a new GDI context starts with; a masked copy that changed these
        // colours for its own use must put them back.
        EXPECT_EQ(GetBkColor(canvas.Dc()), RGB(255, 255, 255));
    }
}

TEST(Drawing, PlainAndStretchedCopiesTakeTheSourceRectangle)
{
    wgpic::Image picture(4, 2, kRed);
    // The left 2 x 2 block stays red and the right one turns blue, so the colour copied shows
    // which source columns were read.
    picture.Fill(2, 0, 2, 2, kBlue);
    zkCBitmap bitmap;
    LoadPicture(bitmap, picture);

    Canvas canvas(10, 10);
    zkCDC dc(canvas.Dc());
    // In these RECTs right and bottom are exclusive: columns 2 and 3 land on 5 and 6, and column 7
    // stays white.
    dc.DrawBitmap(5, 5, bitmap, RECT{2, 0, 4, 2});
    EXPECT_EQ(canvas.At(5, 5), kBlue);
    EXPECT_EQ(canvas.At(6, 6), kBlue);
    EXPECT_EQ(canvas.At(7, 5), kWhite) << "two pixels wide";
    EXPECT_EQ(canvas.At(4, 5), kWhite);

    // A 2 x 2 source doubled to 4 x 4. Red at (3, 3) shows that the blue half beside the source
    // was not pulled in.
    dc.StretchBitmap(RECT{0, 0, 4, 4}, bitmap, RECT{0, 0, 2, 2});
    EXPECT_EQ(canvas.At(0, 0), kRed);
    EXPECT_EQ(canvas.At(3, 3), kRed);
    EXPECT_EQ(canvas.At(4, 0), kWhite);
}

TEST(Drawing, EdgesDrawOnTheBorderOnly)
{
    for (bool raised : {true, false}) {
        Canvas canvas(10, 10, kRed);
        zkCDC dc(canvas.Dc());
        if (raised) {
            dc.DrawEdgeRaised(RECT{0, 0, 10, 10});
        } else {
            dc.DrawEdgeSunken(RECT{0, 0, 10, 10});
        }
        EXPECT_NE(canvas.At(0, 0), kRed) << raised;
        EXPECT_NE(canvas.At(9, 9), kRed) << raised;
        EXPECT_EQ(canvas.At(5, 5), kRed) << raised;
        // Opposite corners must differ in either style, because the contrast of light and shadow
        // is what makes an edge look raised or sunken.
        EXPECT_NE(canvas.At(0, 0), canvas.At(9, 9)) << "light and shadow sides differ";
    }
}

TEST(Drawing, RectangleHelpers)
{
    zkCRect rect(0, 0, 10, 10);
    // Each side moves inwards by 2, so a width of 10 becomes 6. The offsets that follow move two
    // opposite sides together and keep that size.
    rect.Deflate(2);
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.top, 2);
    EXPECT_EQ(rect.right, 8);
    EXPECT_EQ(rect.bottom, 8);
    rect.OffsetX(5);
    EXPECT_EQ(rect.left, 7);
    EXPECT_EQ(rect.right, 13);
    rect.OffsetY(-2);
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, 6);
}

TEST(Drawing, FontsAreShiftJisFixedPitch)
{
    zkCFont font;
    ASSERT_NE(font.Create(16, FW_BOLD, "ＭＳ ゴシック"), nullptr);
    LOGFONTA info = {};
    // GetObjectA returns the values the font was created with, not those of the face GDI picked,
    // so the checks do not depend on the font being installed.
    ASSERT_NE(GetObjectA(font.GetHandle(), sizeof info, &info), 0);
    EXPECT_EQ(info.lfHeight, 16);
    EXPECT_EQ(info.lfWeight, FW_BOLD);
    EXPECT_EQ(info.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(info.lfOutPrecision, OUT_TT_PRECIS);
    EXPECT_EQ(info.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
    EXPECT_STREQ(info.lfFaceName, "ＭＳ ゴシック");

    zkCFont unnamed;
    ASSERT_NE(unnamed.Create(12, FW_NORMAL), nullptr);
    GetObjectA(unnamed.GetHandle(), sizeof info, &info);
    EXPECT_STREQ(info.lfFaceName, "") << "the mapper chooses";
    // Detach hands the HFONT to the caller, who must delete it; DeleteGdiHandle also sets the
    // variable passed to it to null.
    HFONT handed = unnamed.Detach();
    EXPECT_EQ(unnamed.GetHandle(), nullptr);
    DeleteGdiHandle(handed);
    EXPECT_EQ(handed, nullptr);
}

TEST(Drawing, MemoryContextsPutTheirFirstObjectBack)
{
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
    HGDIOBJ original = nullptr;
    {
        zkCMemoryDC memory(screen);
        // A new memory context already holds a default bitmap, which has to be selected back
        // before the context goes away.
        original = GetCurrentObject(memory.GetHandle(), OBJ_BITMAP);
        memory.Select(bitmap);
        EXPECT_EQ(GetCurrentObject(memory.GetHandle(), OBJ_BITMAP), bitmap);
    }
    ReleaseDC(nullptr, screen);
    EXPECT_NE(original, nullptr);
    // Deselected: the bitmap can go into another context.
    HDC other = CreateCompatibleDC(nullptr);
    // GDI lets a bitmap be selected into one context at a time, so this call would return null if
    // the first context still held it.
    EXPECT_NE(SelectObject(other, bitmap), nullptr);
    // The context goes first, since a bitmap cannot be deleted while it is selected.
    DeleteDC(other);
    DeleteObject(bitmap);
}
