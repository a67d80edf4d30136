// The DirectDraw manager under Wine: real surfaces and screens, the same operations without a
// DirectDraw object (GDI), the retry rule, the dirty list and colour matching.
#include "framework/direct_draw.h"

#include <gtest/gtest.h>

#include "framework/error.h"
#include "tests/framework/pixels.h"
#include "tests/framework/window_fixtures.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/thrown_by.h"
#include "tools/pictures/bmp.h"

using wgtest::PumpMessages;
using wgtest::RecordingWindow;

namespace {

// Pixels read back are compared as 0xRRGGBB. A COLORREF has red in the low byte instead, so
// RGB(255, 0, 0) is 0x0000FF.
const uint32_t kRed = 0xFF0000;
const uint32_t kGreen = 0x00FF00;
const uint32_t kBlue = 0x0000FF;

// A factory that always fails and leaves a null object, which drives the manager into its GDI
// mode. It has to be installed before the manager is constructed.
HRESULT NoDirectDraw(IDirectDraw7** object, bool)
{
    *object = nullptr;
    return E_FAIL;
}

/// A visible 160 × 120 window at (50, 50).
class DrawTarget : public RecordingWindow {
public:
    DrawTarget() : RecordingWindow("WG_TEST_DDRAW")
    {
        // A popup without a border has a client area as large as the window, so window pixels and
        // back buffer pixels share the same coordinates. The fields are set before SetUp calls
        // Create.
        m_style = WS_POPUP | WS_VISIBLE;
        m_x = m_y = 50;
        m_width = 160;
        m_height = 120;
    }
};

/// A visible window to draw for, and a 16 × 8 sprite: red with a magenta hole at (2..5, 2..5)
/// and a blue right half.
class DirectDraw : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<DrawTarget>();
        ASSERT_TRUE(window->Create());
        wgpic::Image sprite(16, 8, kRed);
        sprite.Fill(8, 0, 8, 8, kBlue);
        // The hole is filled last, over the red. Sprite pixel (3, 3) lies inside it and is the one
        // the tests probe.
        sprite.Fill(2, 2, 4, 4, wgpic::kMagenta);
        spritePath = dir.File("sprite.bmp");
        wgtest::WriteFileBytes(spritePath, wgpic::Encode(sprite));
    }
    void TearDown() override
    {
        // The factory is static and would otherwise stay in force for later tests. The managers
        // are locals of the test bodies, so they are gone before the window they draw for is
        // destroyed here.
        zkCDirectDraw::SetFactory(nullptr);
        window->Destroy();
    }

    /// Fills the back buffer green through its context.
    static void FillBack(zkCDirectDraw& draw)
    {
        HDC dc = draw.GetScreenDC();
        ASSERT_NE(dc, nullptr);
        // The top byte 0x02 is the PALETTERGB flag of a COLORREF; the colour below it is plain
        // green.
        zkCDC(dc).FillRectangle(0, 0, 159, 119, 0x0200FF00);
        // The context goes back before the next blit, because a DirectDraw surface stays locked
        // while its context is out.
        draw.ReleaseScreenDC(dc);
    }
    // Reads through the screen context, which ends a partial update, so this has no place between
    // checks of the dirty list.
    static uint32_t BackPixel(zkCDirectDraw& draw, int x, int y)
    {
        HDC dc = draw.GetScreenDC();
        const uint32_t pixel = wgtest::PixelAt(dc, x, y);
        draw.ReleaseScreenDC(dc);
        return pixel;
    }
    /// A keyed sprite blitted at (10, 20) over green shows green through its hole.
    void DrawsTheKeyedSprite(zkCDirectDraw& draw)
    {
        // Runs the same steps for a manager with or without DirectDraw, so both modes must give
        // the same pixels. It leaves surfaces 5 and 7 loaded, and the callers go on to draw with
        // 5.
        draw.CreateScreen(window.get(), 160, 120, -1, -1, 0);
        draw.LoadSurface(5, spritePath.c_str(), -1, 0, kKeyMagenta);
        int width = 0;
        int height = 0;
        ASSERT_TRUE(draw.GetSurfaceSize(5, width, height));
        EXPECT_EQ(width, 16);
        EXPECT_EQ(height, 8);
        FillBack(draw);
        // The sprite covers x 10 to 25 and y 20 to 27, as the right and bottom edges of a RECT are
        // exclusive. Thus (13, 23) is sprite pixel (3, 3) in the hole, (20, 24) is (10, 4) in the
        // blue half, and x = 26 is the first column past it.
        EXPECT_EQ(draw.BltToScreen2(0, POINT{10, 20}, 5, RECT{0, 0, 16, 8}), 0);
        EXPECT_EQ(BackPixel(draw, 10, 20), kRed);
        EXPECT_EQ(BackPixel(draw, 13, 23), kGreen) << "the key shows the back buffer";
        EXPECT_EQ(BackPixel(draw, 20, 24), kBlue);
        EXPECT_EQ(BackPixel(draw, 26, 20), kGreen) << "nothing past the sprite";

        // Without the key flag the hole is copied as it is.
        EXPECT_EQ(draw.BltToScreen(POINT{40, 20}, 5, RECT{0, 0, 16, 8}, 0), 0);
        // With the sprite at (40, 20), this is again sprite pixel (3, 3).
        EXPECT_EQ(BackPixel(draw, 43, 23), wgpic::kMagenta);

        // Unknown ids draw nothing.
        EXPECT_EQ(draw.BltToScreen(POINT{0, 0}, 99, RECT{0, 0, 16, 8}, 0), -1);
        EXPECT_EQ(BackPixel(draw, 0, 0), kGreen);
        EXPECT_EQ(draw.GetSurfaceDC(99), nullptr);
        EXPECT_EQ(draw.ReleaseSurface(99), -1);

        // Back buffer into a surface, and surface to surface.
        draw.CreateSurface(6, 16, 8);
        // Without a source id the source is the back buffer. The rectangle is where the keyed
        // sprite was drawn, so the copy has green in the hole, not magenta.
        EXPECT_EQ(draw.BltSurfaceToSurface(POINT{0, 0}, 6, RECT{10, 20, 26, 28}, 0), 0);
        EXPECT_EQ(draw.BltToBackBuffer(POINT{0, 0}, 6, RECT{10, 20, 26, 28}, 0), 0);
        HDC dc = draw.GetSurfaceDC(6);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(wgtest::PixelAt(dc, 0, 0), kRed);
        EXPECT_EQ(wgtest::PixelAt(dc, 3, 3), kGreen);
        draw.ReleaseSurfaceDC(6, dc);
        draw.CreateSurface(7, 16, 8);
        // Here the source is surface 5 itself, and without the key flag its magenta arrives
        // unchanged.
        EXPECT_EQ(draw.BltSurfaceToSurface(POINT{0, 0}, 7, 5, RECT{0, 0, 16, 8}, 0), 0);
        dc = draw.GetSurfaceDC(7);
        EXPECT_EQ(wgtest::PixelAt(dc, 3, 3), wgpic::kMagenta);
        draw.ReleaseSurfaceDC(7, dc);

        EXPECT_EQ(draw.ReleaseSurface(6), 6);
        EXPECT_EQ(draw.FindSlot(6), -1);
        // Surfaces 5, 6 and 7 took slots 0, 1 and 2. Releasing 6 closes the gap, so 7 moves from
        // slot 2 to 1, and a slot number must not be kept across a release.
        EXPECT_EQ(draw.FindSlot(7), 1);
        draw.Present(RECT{0, 0, 160, 120});
    }

    wgtest::TempDir dir;
    std::string spritePath;
    std::unique_ptr<DrawTarget> window;
};

} // namespace

TEST_F(DirectDraw, SpritesAreDrawnWithTheirKeyColour)
{
    zkCDirectDraw draw(window.get(), 0, 0);
    ASSERT_NE(draw.GetDirectDraw(), nullptr) << "DirectDraw 7 is there under Wine";
    DrawsTheKeyedSprite(draw);
    EXPECT_FALSE(draw.IsGdiMode());
    // Presenting shows the back buffer in the window.
    FillBack(draw);
    // The green fill wiped out what the shared steps drew, so this one sprite is all that stands
    // on the green when it is presented.
    draw.BltToScreen2(0, POINT{10, 20}, 5, RECT{0, 0, 16, 8});
    draw.Present(RECT{0, 0, 160, 120});
    // Read from the window's own context, not the back buffer, so the pixels prove that Present
    // reached the window.
    HDC dc = GetDC(window->GetHandle());
    EXPECT_EQ(wgtest::PixelAt(dc, 10, 20), kRed);
    EXPECT_EQ(wgtest::PixelAt(dc, 13, 23), kGreen);
    EXPECT_EQ(wgtest::PixelAt(dc, 100, 100), kGreen);
    ReleaseDC(window->GetHandle(), dc);
    int width = 0;
    int height = 0;
    draw.GetScreenSize(width, height);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
}

TEST_F(DirectDraw, WithoutADirectDrawObjectTheFailureIsReportedAndGdiDraws)
{
    // Both the factory and the recorder must be in place before the next object is built, since
    // its constructor tries DirectDraw and reports the failure in a message box.
    zkCDirectDraw::SetFactory(&NoDirectDraw);
    wgtest::MessageBoxRecorder boxes;
    zkCDirectDraw draw(window.get(), 0, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u) << "the user learns of it";
    EXPECT_EQ(boxes.Boxes()[0].owner, window->GetHandle());
    EXPECT_EQ(draw.GetDirectDraw(), nullptr);
    DrawsTheKeyedSprite(draw);
    EXPECT_TRUE(draw.IsGdiMode());

    // Presenting copies the back buffer into the window.
    FillBack(draw);
    // Only the blue half is copied, to the top left corner. Window pixel (2, 2) is therefore
    // sprite pixel (10, 2).
    draw.BltToScreen(POINT{0, 0}, 5, RECT{8, 0, 16, 8}, 0);
    draw.Present(RECT{0, 0, 160, 120});
    HDC dc = GetDC(window->GetHandle());
    EXPECT_EQ(wgtest::PixelAt(dc, 2, 2), kBlue);
    EXPECT_EQ(wgtest::PixelAt(dc, 100, 100), kGreen);
    ReleaseDC(window->GetHandle(), dc);
}

TEST_F(DirectDraw, SurfacesComeFromFlinkEntries)
{
    // A version-0 archive with one stored chunk holding the sprite's file image.
    const std::string bmp = wgtest::ReadFileBytes(spritePath);
    // The chunk header below has only two bytes for the size.
    ASSERT_LT(bmp.size(), 65536u);
    // The tag has 13 characters and is padded with zeros to 16 bytes.
    std::string archive("FLINK2 ver.00", 13);
    archive.resize(16, '\0');
    // Writes the value with its lowest byte first, whatever the byte order of the host.
    auto u32 = [](uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    // Two offsets from the start of the file: where entry 0 begins and where it ends. The data
    // starts at 24, after the 16-byte header and these two 4-byte values, and the 3 counts the
    // chunk header.
    archive += u32(24) + u32(24 + 3 + static_cast<uint32_t>(bmp.size()));
    // The chunk header is the size, low byte first, and then one more byte. A size of 300, or
    // 0x012C, would be written as 2C 01.
    archive += std::string{static_cast<char>(bmp.size() & 0xFF), static_cast<char>(bmp.size() >> 8),
                           '\x09'} +
               bmp;
    const std::string path = dir.File("pictures.flk");
    wgtest::WriteFileBytes(path, archive);

    // DirectDraw has to come first, because the failing factory stays installed until TearDown.
    for (bool gdi : {false, true}) {
        if (gdi) {
            zkCDirectDraw::SetFactory(&NoDirectDraw);
        }
        // In the GDI pass the constructor reports the missing DirectDraw, and the recorder takes
        // that box so that the test does not stop at it.
        wgtest::MessageBoxRecorder boxes;
        zkCDirectDraw draw(window.get(), 0, 0);
        draw.CreateScreen(window.get(), 160, 120, -1, -1, 0);
        // The third argument picks the archive entry; a plain bitmap is loaded with -1 there
        // instead.
        draw.LoadSurface(3, path.c_str(), 0, 0, kKeyMagenta);
        FillBack(draw);
        draw.BltToScreen2(0, POINT{0, 0}, 3, RECT{0, 0, 16, 8});
        EXPECT_EQ(BackPixel(draw, 0, 0), kRed) << gdi;
        EXPECT_EQ(BackPixel(draw, 3, 3), kGreen) << gdi;
        EXPECT_EQ(wgtest::ThrownBy([&] { draw.LoadSurface(4, path.c_str(), 5); }), "file 1")
            << "an entry past the table";
        EXPECT_EQ(wgtest::ThrownBy([&] { draw.LoadSurface(4, "Z:\\none.bmp"); }), "file 0");
        // Neither failed load leaves a slot behind for id 4.
        EXPECT_EQ(draw.FindSlot(4), -1);
    }
}

TEST_F(DirectDraw, TheDirtyListHoldsOneHundredRectangles)
{
    zkCDirectDraw::SetFactory(&NoDirectDraw);
    wgtest::MessageBoxRecorder boxes;
    zkCDirectDraw draw(window.get(), 0, 0);
    draw.CreateScreen(window.get(), 160, 120, -1, -1, 0);
    draw.LoadSurface(5, spritePath.c_str());
    draw.BltToScreen(POINT{1, 2}, 5, RECT{0, 0, 4, 3}, 0);
    EXPECT_TRUE(draw.GetDirtyRects().empty()) << "recording starts off";
    draw.SetRecording(true);
    for (int i = 0; i < 100; ++i) {
        // Each blit records its target area, moved one pixel to the right every time: {i, 2, i +
        // 4, 5}. The first is {0, 2, 4, 5}, the 4 × 3 source placed at (0, 2).
        draw.BltToScreen(POINT{i, 2}, 5, RECT{0, 0, 4, 3}, 0);
    }
    ASSERT_EQ(draw.GetDirtyRects().size(), 100u);
    EXPECT_TRUE(draw.IsPartialUpdate()) << "the 100th still fits";
    const RECT& first = draw.GetDirtyRects()[0];
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.top, 2);
    EXPECT_EQ(first.right, 4);
    EXPECT_EQ(first.bottom, 5);
    // This blit is not added to the full list. The list then no longer covers all that was drawn,
    // and the cleared flag tells so.
    draw.BltToScreen(POINT{0, 0}, 5, RECT{0, 0, 4, 3}, 0);
    EXPECT_EQ(draw.GetDirtyRects().size(), 100u);
    EXPECT_FALSE(draw.IsPartialUpdate()) << "the 101st clears the partial update";
    // A reset both empties the list and turns the partial update on again. Recording stays on, so
    // the empty list after the next blit is due to the unknown id.
    draw.ResetDirtyRects();
    EXPECT_TRUE(draw.IsPartialUpdate());
    draw.BltToScreen(POINT{0, 0}, 99, RECT{0, 0, 4, 3}, 0);
    EXPECT_TRUE(draw.GetDirtyRects().empty()) << "an unknown id records nothing";
    HDC dc = draw.GetScreenDC();
    EXPECT_FALSE(draw.IsPartialUpdate()) << "taking the screen context ends a partial update";
    draw.ReleaseScreenDC(dc);
}

TEST_F(DirectDraw, IdTablesFindTheSameSurfacesAsTheList)
{
    zkCDirectDraw draw(window.get(), 0, 0);
    draw.CreateScreen(window.get(), 160, 120, -1, -1, 0);
    draw.CreateSurface(30, 4, 4);
    draw.CreateSurface(10, 4, 4);
    draw.CreateSurface(800, 4, 4);
    // Set after the surfaces exist, so the table has to be filled from the list as it stands. Ids
    // 30 and 10 fall inside the 64 entries, while 800 does not.
    draw.SetIdTableSize(64);
    EXPECT_EQ(draw.FindSlot(30), 0);
    EXPECT_EQ(draw.FindSlot(10), 1);
    EXPECT_EQ(draw.FindSlot(800), 2) << "ids beyond the table are searched";
    EXPECT_EQ(draw.FindSlot(11), -1);
    EXPECT_EQ(draw.ReleaseSurface(30), 30);
    // Releasing slot 0 moves id 10 from slot 1 to 0. A table entry that was not updated would
    // still say 1 and name the wrong surface.
    EXPECT_EQ(draw.FindSlot(10), 0) << "the table follows the list";
    EXPECT_EQ(draw.FindSlot(30), -1);
}

TEST(DirectDrawRetry, LostSurfacesAreRestoredAndBusyOnesDropped)
{
    // Each case scripts the answers of the operation and gives the outcome, the number of attempts
    // and the number of restores expected from them. Only a lost surface leads to a restore; one
    // that is still drawing is just tried again.
    struct Case {
        const char* name;
        std::vector<HRESULT> answers;
        bool succeeded;
        int calls;
        int restores;
        const char* thrown;
    };
    const Case cases[] = {
        {"at once", {DD_OK}, true, 1, 0, ""},
        {"busy", {DDERR_SURFACEBUSY}, false, 1, 0, ""},
        {"lost once", {DDERR_SURFACELOST, DD_OK}, true, 2, 1, ""},
        {"still drawing", {DDERR_WASSTILLDRAWING, DDERR_WASSTILLDRAWING, DD_OK}, true, 3, 0, ""},
        {"another failure", {DDERR_INVALIDRECT}, false, 1, 0, "directdraw 7"},
        {"lost for ever",
         {DDERR_SURFACELOST, DDERR_SURFACELOST, DDERR_SURFACELOST, DDERR_SURFACELOST,
          DDERR_SURFACELOST},
         false,
         kMaxLostRetries + 1,
         kMaxLostRetries,
         ""},
    };
    for (const Case& c : cases) {
        int calls = 0;
        int restores = 0;
        // Stays false when the call throws, because the assignment below is then never reached.
        bool succeeded = false;
        const std::string thrown = wgtest::ThrownBy([&] {
            succeeded = zkDirectDrawRetry(
                [&]() {
                    // Once the listed answers run out, the last one repeats. The case that is lost
                    // for ever thus stays lost however many retries the limit allows.
                    const HRESULT answer = c.answers[static_cast<size_t>(calls) < c.answers.size()
                                                         ? calls
                                                         : c.answers.size() - 1];
                    ++calls;
                    return answer;
                },
                [&]() { ++restores; });
        });
        EXPECT_EQ(thrown, c.thrown) << c.name;
        EXPECT_EQ(succeeded, c.succeeded) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(restores, c.restores) << c.name;
    }

    // A surface that never stops drawing ends the operation too.
    int calls = 0;
    EXPECT_FALSE(zkDirectDrawRetry(
        [&]() {
            ++calls;
            return DDERR_WASSTILLDRAWING;
        },
        [] {}));
    // The first attempt is not a retry, hence one call more than the limit.
    EXPECT_EQ(calls, kMaxStillDrawingRetries + 1);
}

TEST_F(DirectDraw, ColoursMatchTheSurfacesPixelFormat)
{
    zkCDirectDraw draw(window.get(), 0, 0);
    ASSERT_NE(draw.GetDirectDraw(), nullptr);
    // The surface is made through the DirectDraw object itself so that the test can fix the pixel
    // format, whatever format the screen has.
    DDSURFACEDESC2 desc = {};
    // DirectDraw checks the size fields of its structures and rejects a call where they are not
    // set. The flags below name the members that hold valid values.
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    desc.dwWidth = 4;
    desc.dwHeight = 4;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    desc.ddpfPixelFormat.dwSize = sizeof desc.ddpfPixelFormat;
    desc.ddpfPixelFormat.dwFlags = DDPF_RGB;
    desc.ddpfPixelFormat.dwRGBBitCount = 16;
    // Five bits of red, six of green and five of blue, from the top bit down.
    desc.ddpfPixelFormat.dwRBitMask = 0xF800;
    desc.ddpfPixelFormat.dwGBitMask = 0x07E0;
    desc.ddpfPixelFormat.dwBBitMask = 0x001F;
    IDirectDrawSurface7* surface = nullptr;
    ASSERT_EQ(draw.GetDirectDraw()->CreateSurface(&desc, &surface, nullptr), DD_OK);
    struct Case {
        COLORREF colour;
        uint32_t packed;
    };
    // The packed value is the colour in the surface's own format. Magenta is red and blue
    // together, 0xF800 | 0x001F = 0xF81F, and the 0x02 flag in its top byte must not show in the
    // result.
    const Case cases[] = {
        {RGB(255, 0, 0), 0xF800}, {RGB(0, 255, 0), 0x07E0}, {RGB(0, 0, 255), 0x001F},
        {0x02FF00FF, 0xF81F},     {RGB(0, 0, 0), 0x0000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SurfaceColorMatch(surface, c.colour), c.packed) << std::hex << c.colour;
    }
    // The first pixel is put back; -1 reads what stands there.
    EXPECT_EQ(SurfaceColorMatch(surface, CLR_INVALID), 0u);
    // The manager does not hold this surface in its list, so the test gives up the reference
    // itself, while the manager still exists.
    surface->Release();
}
