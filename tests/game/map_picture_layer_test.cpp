// The repaint grid and the map picture layer: which hexes count as dirty, where the background
// picture lands at each zoom, and the picture section made from a map's picture block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "game/map_bit_grid.h"
#include "framework/direct_draw.h"
#include "framework/window.h"
#include "game/map_picture_layer.h"
#include "tests/framework/pixels.h"
#include "tests/support/game_fixture.h"
#include "tests/support/thrown_by.h"
#include "tools/pictures/bmp.h"

namespace {

// A new grid reads clear inside its 5 by 3 cells. The first columns outside, -1 and 5, and the
// first row past the end, 3, already read as set, so valid columns run 0 to 4 and rows 0 to 2.
TEST(MapBitGrid, OffTheMapCountsAsSet)
{
    KVWCMapBitGrid grid(5, 3);
    EXPECT_FALSE(grid.Test(4, 2));
    EXPECT_TRUE(grid.Test(-1, 0));
    EXPECT_TRUE(grid.Test(5, 0));
    EXPECT_TRUE(grid.Test(0, 3));
    // A write just past the last column has to be tolerated, because the test goes on using the
    // same grid.
    grid.Set(5, 0);
    grid.Set(2, 1);
    EXPECT_TRUE(grid.Test(2, 1));
    grid.Reset(2, 1);
    EXPECT_FALSE(grid.Test(2, 1));
    grid.SetAll();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_TRUE(grid.Test(column, row));
        }
    }
}

TEST(PictureCopy, WherePartsOfThePictureLand)
{
    // The rectangles are left, top, right, bottom in map pixels at the case's hex size. In the
    // expected copy, x and y are a position in the view, the source fields are picture pixels, and
    // width and height are the size drawn.
    struct Case {
        const char* what;
        KVWCMapRect picture, view;
        int size;
        bool fit;
        KVWCPictureCopy expected;
    };
    // In the 16-pixel case the view starts 16 pixels into a picture that ends at 160, so 144
    // pixels are visible. Picture pixels belong to 48-pixel hexes, so both offset and width are
    // multiplied by 48 / 16 = 3, giving source x 48 and source width 432. The black fill is
    // expected wherever the visible part of the picture is smaller than the view.
    const Case cases[] = {
        {"the picture covers the view",
         {0, 0, 960, 720},
         {48, 36, 448, 336},
         48,
         false,
         {0, 0, 48, 36, 400, 300, 400, 300, false, false}},
        {"the picture starts inside the view",
         {96, 72, 576, 432},
         {0, 0, 400, 300},
         48,
         false,
         {96, 72, 0, 0, 304, 228, 304, 228, true, false}},
        {"the view starts inside the picture",
         {0, 0, 200, 100},
         {50, 20, 450, 320},
         48,
         false,
         {0, 0, 50, 20, 150, 80, 150, 80, true, false}},
        {"at 16 pixels picture pixels are three times as many",
         {0, 0, 160, 120},
         {16, 12, 416, 312},
         16,
         false,
         {0, 0, 48, 36, 432, 324, 144, 108, true, true}},
        {"a fitted picture is stretched over the map",
         {0, 0, 200, 100},
         {100, 50, 500, 350},
         32,
         true,
         {0, 0, 200, 100, 200, 100, 100, 50, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The 200 by 100 and 400 by 200 arguments matter for the fitted case, where they set the
        // scale instead of the hex size. There the view starts at x 100, so the source starts at
        // 100 * 400 / 200 = 200, and the 100 visible pixels come from 200 source pixels.
        const KVWCPictureCopy copy =
            PlacePictureCopy(c.picture, c.view, 200, 100, 400, 200, c.size, c.fit);
        const KVWCPictureCopy& e = c.expected;
        EXPECT_EQ(copy.x, e.x);
        EXPECT_EQ(copy.y, e.y);
        EXPECT_EQ(copy.sourceX, e.sourceX);
        EXPECT_EQ(copy.sourceY, e.sourceY);
        EXPECT_EQ(copy.sourceWidth, e.sourceWidth);
        EXPECT_EQ(copy.sourceHeight, e.sourceHeight);
        EXPECT_EQ(copy.width, e.width);
        EXPECT_EQ(copy.height, e.height);
        EXPECT_EQ(copy.fillBlack, e.fillBlack);
        EXPECT_EQ(copy.stretched, e.stretched);
    }
}

/// A packed 8-bit picture of @p width × @p height (header, 256 colours, rows).
std::vector<uint8_t> PackedPicture(int width, int height)
{
    // One flat colour is enough here, since the users of this helper compare sizes and whole
    // blocks and do not look at single pixels.
    wgpic::Image image(width, height, 0x336699);
    wgpic::EncodeOptions options;
    options.bits = 8;
    // Without the file header the bytes start directly at the bitmap info header, which the
    // broken-picture test relies on when it patches the width at offset 4.
    options.fileHeader = false;
    const std::string bytes = wgpic::Encode(image, options);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

class PictureLayerTest : public wgtest::GameTest { };

TEST_F(PictureLayerTest, ThePictureCoversItsShareOfTheMapAtEachZoom)
{
    SetMapSize(40, 30);
    KVWCMapPictureLayer layer(nullptr);
    const std::vector<uint8_t> block = PackedPicture(480, 96);
    layer.SetPicture(block.data(), block.size());
    layer.SetPicturePlacement(2, 1, false);
    Game().zoomLevel = 0;
    // 480 pixels at 16-pixel hexes cover ten hexes' width: 160 pixels.
    KVWCMapRect rect = layer.GetPictureRect();
    // Row 1 is an odd row and is shifted right by half a hex, hence the extra 8 pixels. Rows are
    // three quarters of a hex apart, which puts the top at 16 * 3 / 4 = 12.
    EXPECT_EQ(rect.left, 2 * 16 + 8);
    EXPECT_EQ(rect.top, 12);
    EXPECT_EQ(rect.right - rect.left, 160);
    EXPECT_EQ(rect.bottom - rect.top, 32);
    Game().zoomLevel = 2;
    rect = layer.GetPictureRect();
    // Zoom level 2 uses 48-pixel hexes, the size the picture is drawn for, so its 480 pixels are
    // kept unscaled.
    EXPECT_EQ(rect.right - rect.left, 480);
    int width = 0, height = 0;
    layer.GetMapPixelSize(width, height);
    // The extra 24 pixels hold the half-hex shift of the odd rows. In the height, 30 rows at a
    // step of 36 make 1080, and the last row reaches a quarter hex, 12 pixels, further.
    EXPECT_EQ(width, 48 * 40 + 24);
    EXPECT_EQ(height, 48 * 30 * 3 / 4 + 12);
    // Fitted, the picture covers the whole map.
    layer.SetPicturePlacement(2, 1, true);
    rect = layer.GetPictureRect();
    // The hex (2, 1) given with the placement has no effect once the picture is fitted.
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.right, width);
    EXPECT_EQ(rect.bottom, height);
}

TEST_F(PictureLayerTest, ThePictureComesBackAsItWent)
{
    KVWCMapPictureLayer layer(nullptr);
    const std::vector<uint8_t> block = PackedPicture(6, 4);
    layer.SetPicture(block.data(), block.size());
    EXPECT_EQ(layer.ExportPicture(), block);
    // A BMP file image, as the map file holds it, gives the same picture.
    wgpic::Image image(6, 4, 0x336699);
    wgpic::EncodeOptions options;
    // The file header option keeps its default here, unlike in PackedPicture. SetPicture has to
    // recognise both forms, and ExportPicture gives back the form without the header in either
    // case.
    options.bits = 8;
    const std::string file = wgpic::Encode(image, options);
    layer.SetPicture(file.data(), file.size());
    EXPECT_EQ(layer.ExportPicture(), block);
}

TEST_F(PictureLayerTest, ABrokenPictureIsRefused)
{
    KVWCMapPictureLayer layer(nullptr);
    std::vector<uint8_t> block = PackedPicture(6, 4);
    // Four bytes fewer than the header calls for: a row of 6 pixels is padded to 8 bytes, so 4
    // rows need 32 bytes and only 28 are left.
    std::vector<uint8_t> shortBlock(block.begin(), block.end() - 4);
    std::vector<uint8_t> huge = block;
    const int32_t wide = 100000;
    // Offset 4 of the info header is the 32-bit width. At 100000 pixels a row, the 4 rows would
    // need far more data than the block holds.
    std::memcpy(huge.data() + 4, &wide, 4);
    // 20 bytes end inside the 40-byte info header, so not even the size fields can be relied on.
    std::vector<uint8_t> tiny(block.begin(), block.begin() + 20);
    for (const auto* broken : {&shortBlock, &huge, &tiny}) {
        EXPECT_EQ(wgtest::ThrownBy([&] { layer.SetPicture(broken->data(), broken->size()); }),
                  "bitmap 0");
    }
    // The layer had no picture before, and a refused block must not leave a partly built one
    // behind.
    EXPECT_EQ(layer.GetPicture(), nullptr);
}

TEST_F(PictureLayerTest, FogFollowsTheViewingCampsSight)
{
    KVWCMapPictureLayer layer(nullptr);
    SetRule(RULE_RECON, 0);
    // With the rule at 0 no sight is needed, so the hex is clear although no troop has been
    // placed.
    EXPECT_FALSE(layer.IsCellFogged(1, 1));
    SetRule(RULE_RECON, 1);
    // With no viewing camp every hex is fogged.
    Game().GetProgress().displayedCamp = 8;
    EXPECT_TRUE(layer.IsCellFogged(1, 1));
}

} // namespace

namespace {

/// A visible window for the surfaces.
class LayerWindow : public zkCWindow {
public:
    LayerWindow() : zkCWindow("WG_TEST_PICTURE_LAYER", nullptr, 0)
    {
        // A popup without a border has a client area as large as the window, so the 200 by 160
        // pixels below match the screen surface exactly.
        m_style = WS_POPUP | WS_VISIBLE;
        m_x = m_y = 40;
        m_width = 200;
        m_height = 160;
    }
};

/// The map window's surfaces, drawn with GDI or DirectDraw, with the background surface.
class LayerSurfaces : public wgtest::GameTest {
protected:
    // The order matters: the surfaces are created on the window, and the layer is given a plain
    // pointer to the surfaces. If the window cannot be created, the assertion leaves SetUp early
    // and the test body is not run, but TearDown still is.
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        ASSERT_TRUE(window.Create());
        surfaces = std::make_unique<zkCDirectDraw>(&window, 0, 0);
        surfaces->CreateScreen(&window, 200, 160, -1, -1, 0);
        surfaces->CreateSurface(LAYER_SURFACE_BACKGROUND, 200, 160);
        layer = std::make_unique<KVWCMapPictureLayer>(surfaces.get());
        layer->SetViewRect(RECT{0, 0, 200, 160});
        Game().zoomLevel = 2;
    }
    // Takes things down in the reverse order of SetUp, so that the layer never outlives the
    // surfaces it points to, nor the surfaces their window.
    void TearDown() override
    {
        layer.reset();
        surfaces.reset();
        window.Destroy();
        wgtest::GameTest::TearDown();
    }
    // A negative surface number means the screen. The pixel is read before the DC goes back, and
    // the DC is released through the counterpart of the call that gave it.
    uint32_t Pixel(int surface, int x, int y)
    {
        HDC dc = surface < 0 ? surfaces->GetScreenDC() : surfaces->GetSurfaceDC(surface);
        const uint32_t pixel = wgtest::PixelAt(dc, x, y);
        surface < 0 ? surfaces->ReleaseScreenDC(dc) : surfaces->ReleaseSurfaceDC(surface, dc);
        return pixel;
    }

    wgtest::TempDir dir;
    LayerWindow window;
    std::unique_ptr<zkCDirectDraw> surfaces;
    std::unique_ptr<KVWCMapPictureLayer> layer;
};

TEST_F(LayerSurfaces, ThePictureLandsAtItsHexInTheBackgroundSurface)
{
    SetMapSize(20, 20);
    wgpic::Image image(96, 96, 0x3060C0);
    wgpic::EncodeOptions options;
    options.fileHeader = false;
    const std::string block = wgpic::Encode(image, options);
    layer->SetPicture(block.data(), block.size());
    layer->SetPicturePlacement(1, 2, false);
    layer->Draw();
    // Hex (1, 2) starts at (48, 72); the view starts at the map's left edge.
    EXPECT_EQ(Pixel(LAYER_SURFACE_BACKGROUND, 48 + 5, 72 + 5), 0x3060C0u);
    // The last column of the 96-pixel picture. The picture would reach down to y 168, so its lower
    // end is cut off by the 160-pixel view.
    EXPECT_EQ(Pixel(LAYER_SURFACE_BACKGROUND, 48 + 95, 72 + 80), 0x3060C0u);
    EXPECT_EQ(Pixel(LAYER_SURFACE_BACKGROUND, 40, 60), 0x000000u) << "the rest is black";
    EXPECT_EQ(Pixel(LAYER_SURFACE_BACKGROUND, 48 + 100, 72 + 5), 0x000000u);
}

TEST_F(LayerSurfaces, ABuildingMarkShowsItsOwnersRowAndIsClippedToTheView)
{
    // A mark sheet whose every cell has a colour of its own: (column × 10, row × 20, 200).
    wgpic::Image sheet(19 * 48, 9 * 48);
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 19; ++column) {
            // The largest values, 18 * 10 and 8 * 20, still fit into one byte, so the colour read
            // back identifies the column and the row of the cell that was drawn.
            sheet.Fill(column * 48, row * 48, 48, 48,
                       static_cast<wgpic::Colour>(column * 10 << 16 | row * 20 << 8 | 200));
        }
    }
    const std::string path = dir.File("marks.bmp");
    wgtest::WriteFileBytes(path, wgpic::Encode(sheet));
    surfaces->LoadSurface(LAYER_SURFACE_MARK_BUILDINGS, path.c_str(), -1, 0, kKeyMagenta);
    SetRule(RULE_RECON, 0);
    Game().mapView.overlay = 0;
    AddBuilding(TERRAIN_AIRPORT, 3, 2, 2); // camp 2: owner row 3; the airport's cell is 4
    HDC dc = surfaces->GetScreenDC();
    // Clears the screen to black first, so that the later check for 0 outside the clipped mark has
    // a known background.
    zkCDC(dc).FillRectangle(0, 0, 199, 159, 0x02000000);
    surfaces->ReleaseScreenDC(dc);
    layer->DrawCellOverlay(10, 10, 2, 2);
    EXPECT_EQ(Pixel(-1, 10 + 24, 10 + 24), static_cast<uint32_t>(40 << 16 | 60 << 8 | 200));
    // At the view's corner only the part inside is drawn.
    layer->DrawCellOverlay(-20, 150, 2, 2);
    // The mark now spans x -20 to 27 and y 150 to 197. Screen pixel (0, 155) comes from (20, 5)
    // inside the same cell, so it has the same colour, while (30, 140) lies outside the mark.
    EXPECT_EQ(Pixel(-1, 0, 155), static_cast<uint32_t>(40 << 16 | 60 << 8 | 200));
    EXPECT_EQ(Pixel(-1, 30, 140), 0u);
}

} // namespace
