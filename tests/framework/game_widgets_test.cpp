// The game widgets, drawn from a stand-in game: how a thumbnail samples maps of every size, what
// colour each hex takes, the building counts and their overflow, and the label's text.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <vector>

#include "framework/dc.h"
#include "framework/game_widgets.h"
#include "tests/framework/pixels.h"
#include "tests/framework/window_fixtures.h"
#include "tests/support/test_files.h"
#include "tools/pictures/bmp.h"

namespace {

TEST(ThumbnailGeometry, MapsOfEverySize)
{
    struct Case {
        int width, height;
        bool fromGame;
        KVWCThumbnailGeometry expected;
    };
    const Case cases[] = {
        {60, 40, true, {2, 1, 60, 40, 12, 32}},     {100, 100, true, {1, 1, 100, 100, 22, 22}},
        {200, 150, false, {1, 2, 100, 75, 22, 34}}, {130, 130, false, {2, 2, 65, 65, 7, 7}},
        {130, 130, true, {1, 2, 65, 65, 39, 39}},   {131, 20, false, {2, 2, 65, 10, 7, 62}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.fromGame ? " game" : " raw"));
        const KVWCThumbnailGeometry g = ThumbnailGeometry(c.width, c.height, c.fromGame);
        EXPECT_EQ(g.pixels, c.expected.pixels);
        EXPECT_EQ(g.step, c.expected.step);
        EXPECT_EQ(g.width, c.expected.width);
        EXPECT_EQ(g.height, c.expected.height);
        EXPECT_EQ(g.left, c.expected.left);
        EXPECT_EQ(g.top, c.expected.top);
    }
}

/// Terrain 0-9 open ground of kind 0 (thumbnail column = terrain), 31-49 buildings of kind 12
/// (capital) for 31 and 13 (city) for the others.
class FakeGame : public KVWCWidgetSource {
public:
    int MapWidth() const override { return width; }
    int MapHeight() const override { return height; }
    int HexTerrain(int column, int row) const override { return terrain[row * width + column]; }
    int HexBuilding(int column, int row) const override { return building[row * width + column]; }
    int BuildingCount() const override { return static_cast<int>(buildings.size()); }
    void Building(int index, int& owner, int& kind) const override
    {
        owner = buildings[index].first;
        kind = buildings[index].second;
    }
    int TerrainKind(int t) const override { return t < 31 ? 0 : t == 31 ? 12 : 13; }
    int TerrainColumn(int t) const override { return t; }
    const zkCBitmap* ThumbnailStrip(int which) const override { return strips[which]; }
    HFONT Font(int height, bool bold) const override
    {
        return font[bold ? 1 : 0][height >= 16 ? 1 : 0];
    }
    std::string PicturePath(const char* file) const override { return folder + file; }

    int width = 0, height = 0;
    std::vector<int> terrain, building;
    std::vector<std::pair<int, int>> buildings;
    const zkCBitmap* strips[4] = {};
    HFONT font[2][2] = {};
    std::string folder;
};

/// Colour of terrain column c in the strips, and of owner column o.
uint32_t TerrainColour(int c)
{
    return 0x102030 + 0x040000 * c;
}
uint32_t OwnerColour(int o)
{
    return 0x800000 | 0x000E00 * o | 0x20;
}

class WidgetTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int scale = 1; scale <= 2; ++scale) {
            wgpic::Image terrain(20 * scale, 2 * scale), owners(9 * scale, scale);
            for (int c = 0; c < 20; ++c) {
                terrain.Fill(c * scale, 0, scale, 2 * scale, TerrainColour(c));
            }
            for (int o = 0; o < 9; ++o) {
                owners.Fill(o * scale, 0, scale, scale, OwnerColour(o));
            }
            const std::string t = dir.File("t" + std::to_string(scale) + ".bmp");
            const std::string o = dir.File("o" + std::to_string(scale) + ".bmp");
            wgtest::WriteFileBytes(t, wgpic::Encode(terrain));
            wgtest::WriteFileBytes(o, wgpic::Encode(owners));
            bitmaps[scale - 1].LoadFile(t.c_str(), 0);
            bitmaps[1 + scale].LoadFile(o.c_str(), 0);
        }
        for (int i = 0; i < 4; ++i) {
            game.strips[i] = &bitmaps[i];
        }
        wgpic::Image marks(162, 28, 0x00FF00);
        wgtest::WriteFileBytes(dir.File("cmark18_14.bmp"), wgpic::Encode(marks));
        game.folder = dir.Path();
        fonts[0].Create(12, FW_NORMAL, "ＭＳ ゴシック");
        fonts[1].Create(16, FW_NORMAL, "ＭＳ ゴシック");
        fonts[2].Create(14, FW_BOLD, "ＭＳ ゴシック");
        fonts[3].Create(16, FW_BOLD, "ＭＳ ゴシック");
        game.font[0][0] = fonts[0].GetHandle();
        game.font[0][1] = fonts[1].GetHandle();
        game.font[1][0] = fonts[2].GetHandle();
        game.font[1][1] = fonts[3].GetHandle();
        KVWCSetWidgetSource(&game);
        ASSERT_TRUE(parent.Create());
    }
    void TearDown() override
    {
        parent.Destroy();
        KVWCSetWidgetSource(nullptr);
    }
    /// A raw map: the 598-byte header and 22-byte cells.
    void RawMap(int width, int height, std::vector<uint8_t>& header, std::vector<uint8_t>& cells)
    {
        header.assign(598, 0);
        header[580] = static_cast<uint8_t>(width);
        header[581] = static_cast<uint8_t>(width >> 8);
        header[582] = static_cast<uint8_t>(height);
        header[583] = static_cast<uint8_t>(height >> 8);
        cells.assign(static_cast<size_t>(width) * height * kRawMapCellSize, 0);
    }
    static uint32_t At(const zkCBitmap& picture, int x, int y)
    {
        int width = 0, height = 0;
        const auto pixels = wgtest::ReadPixels(picture, width, height);
        return pixels[static_cast<size_t>(y) * width + x];
    }

    wgtest::TempDir dir;
    zkCBitmap bitmaps[4];
    zkCFont fonts[4];
    FakeGame game;
    wgtest::RecordingWindow parent;
};

TEST_F(WidgetTest, AThumbnailOfTheRunningGameColoursEachHexByTerrainOrOwner)
{
    game.width = 4;
    game.height = 3;
    game.terrain = {1, 2, 3, 4, 5, 31, 32, 6, 7, 8, 9, 9};
    game.building = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    game.buildings = {{3, 31}};
    KVWCMapThumbnail thumbnail(&parent, 100, 0, 0, 0);
    thumbnail.shown = true;
    thumbnail.fromGame = true;
    thumbnail.Render();
    // 2 pixels a hex, the map centred: 8 × 6 pixels at (68, 69).
    EXPECT_EQ(At(thumbnail.GetPicture(), 68, 69), TerrainColour(1));
    EXPECT_EQ(At(thumbnail.GetPicture(), 68 + 2 * 3 + 1, 69 + 1), TerrainColour(4));
    EXPECT_EQ(At(thumbnail.GetPicture(), 68 + 2, 69 + 2), OwnerColour(2)) << "camp 2's capital";
    EXPECT_EQ(At(thumbnail.GetPicture(), 68 + 4, 69 + 2), 0u)
        << "a city hex without building stays black";
    EXPECT_EQ(At(thumbnail.GetPicture(), 10, 10), 0u);
    // Not shown: the picture stays as it was.
    thumbnail.Clear();
    thumbnail.shown = false;
    thumbnail.Render();
    EXPECT_EQ(At(thumbnail.GetPicture(), 68, 69), 0u);
}

TEST_F(WidgetTest, ABigRawMapIsSampledEverySecondHexAndBuildingsWin)
{
    std::vector<uint8_t> header, cells;
    RawMap(200, 150, header, cells);
    for (size_t i = 0; i < cells.size(); i += kRawMapCellSize) {
        cells[i] = 2;
    }
    // Cell (0, 0) is ground, its right neighbour a camp-5 city: the city is shown.
    cells[1 * kRawMapCellSize] = 33;
    cells[1 * kRawMapCellSize + 1] = 6;
    // Cell (4, 2) carries a deep river in byte 5.
    cells[(2 * 200 + 4) * kRawMapCellSize + 5] = 0x40 | 0x01;
    KVWCMapThumbnail thumbnail(&parent, 100, 0, 0, 0);
    thumbnail.shown = true;
    thumbnail.mapHeader = header.data();
    thumbnail.mapCells = cells.data();
    thumbnail.mapCellBytes = cells.size();
    thumbnail.Render();
    // 100 × 75 at 1 pixel from (22, 34).
    EXPECT_EQ(At(thumbnail.GetPicture(), 22, 34), OwnerColour(5));
    EXPECT_EQ(At(thumbnail.GetPicture(), 23, 34), TerrainColour(2));
    EXPECT_EQ(At(thumbnail.GetPicture(), 24, 35), TerrainColour(15));
    // A header that claims more cells than the buffer holds draws nothing.
    thumbnail.Clear();
    thumbnail.mapCellBytes = cells.size() - 1;
    thumbnail.Render();
    EXPECT_EQ(At(thumbnail.GetPicture(), 23, 34), 0u);
}

TEST_F(WidgetTest, TheCountPanelCountsBuildingsAndShowsAnOverflowInRed)
{
    game.buildings.assign(1200, {2, 33}); // camp 1's cities
    game.buildings.push_back({0, 31});
    game.buildings.push_back({9, 31}); // no such owner: not counted
    KVWCBuildingCountPanel panel(&parent, 100, 0, 0, 0);
    panel.fromGame = true;
    panel.Render();
    // Camp 1's column at x 57, the cities' row at y 31: "999" in red.
    int red = 0;
    for (int y = 31; y < 44; ++y) {
        for (int x = 57; x < 75; ++x) {
            red += At(panel.GetPicture(), x, y) == 0xFF0000u ? 1 : 0;
        }
    }
    EXPECT_GT(red, 5);
    // The rows under the table stay white.
    EXPECT_EQ(At(panel.GetPicture(), 100, 115), 0xFFFFFFu);
    panel.ClearCounts();
    EXPECT_EQ(At(panel.GetPicture(), 66, 37), 0xFFFFFFu);
}

TEST_F(WidgetTest, TheLabelKeepsWholeCharactersAndCentresItsText)
{
    KVWCTextLabel label(&parent, 100, 0, 0, 0);
    // 20 double-byte characters are 40 bytes: the last one does not fit the 39.
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += "\x82\xA0"; // あ in code page 932
    }
    EXPECT_EQ(label.SetText(text.c_str()), 39);
    EXPECT_EQ(std::strlen(label.GetText()), 38u);
    EXPECT_EQ(label.SetText("AB"), 3);
    label.SetStyle(1, 2);
    label.Render();
    // Shade 2: grey 99 where there is no text.
    EXPECT_EQ(At(label.GetPicture(), 2, 2), 0x636363u);
}

} // namespace
