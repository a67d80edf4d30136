// Cell and unit drawing from the program's own pictures: a camp's colour lands on the owner parts
// of a building and of a unit icon and nowhere else, destroyed buildings show their ruins, and a
// colour change shows once the strips are rebuilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "data/picture_layout.h"
#include "game/shared_art.h"
#include "tests/framework/pixels.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr uint32_t kMagentaPixel = 0xFF00FF;

/// The pixels of @p rect of a picture file, as loaded without recolouring.
std::vector<uint32_t> FileCell(const char* file, int kind, const RECT& rect)
{
    std::string path;
    BuildDataPath(path, file, kind);
    zkCBitmap bitmap;
    bitmap.LoadFilePart(path.c_str(), rect, 0);
    int width = 0, height = 0;
    return wgtest::ReadPixels(bitmap, width, height);
}

std::vector<uint32_t> CanvasPixels(const wgtest::Canvas& canvas, int size = 32)
{
    std::vector<uint32_t> out;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            out.push_back(canvas.At(x, y));
        }
    }
    return out;
}

/// Whether a pixel is a strong colour whose largest channel is red.
bool Reddish(uint32_t c)
{
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    return r - std::max(g, b) > 30;
}
/// Whether two pixels differ by at most @p tolerance in every channel (a turn by 0 degrees
/// rounds by a step or two).
bool Near(uint32_t a, uint32_t b, int tolerance = 3)
{
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255)) >
            tolerance) {
            return false;
        }
    }
    return true;
}
bool AllNear(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (!Near(a[i], b[i])) {
            return false;
        }
    }
    return true;
}
bool Grey(uint32_t c)
{
    return (c >> 16 & 255) == (c >> 8 & 255) && (c >> 8 & 255) == (c & 255);
}
bool Saturated(uint32_t c)
{
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    return std::max({r, g, b}) - std::min({r, g, b}) > 50;
}

class CellDrawingTest : public wgtest::GameTest {
protected:
    static RECT Cell(int column, int row)
    {
        return RECT{32 * column, 32 * row, 32 * column + 32, 32 * row + 32};
    }

    /// The hex's picture drawn on black.
    std::vector<uint32_t> Drawn(int column, int row)
    {
        wgtest::Canvas canvas(32, 32, 0x000000);
        zkCDC dc(canvas.Dc());
        Game().DrawCellBuilding(dc, 0, 0, column, row);
        return CanvasPixels(canvas);
    }
};

TEST_F(CellDrawingTest, TheStripsHaveTheirSizes)
{
    int width = 0, height = 0;
    Game().GetSharedBitmap(SHARED_BUILDING_STRIP)->GetSize(width, height);
    EXPECT_EQ(width, 432);
    EXPECT_EQ(height, 144);
    Game().GetSharedBitmap(SHARED_UNIT_STRIP)->GetSize(width, height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 512);
}

TEST_F(CellDrawingTest, AnOwnedBuildingTakesItsCampsColourOnItsOwnerPartsOnly)
{
    SetCamp(1, 1);
    AddBuilding(TERRAIN_CAPITAL, 2, 2, 2); // camp 1, RED
    const int column = TerrainPictureIndex(TERRAIN_CAPITAL);
    const auto plain = FileCell("land32_build.bmp", DATA_PATH_BMP, Cell(column, kBuildingRowPlain));
    const auto owner = FileCell("land32_build.bmp", DATA_PATH_BMP, Cell(column, kBuildingRowOwned));
    const auto drawn = Drawn(2, 2);
    ASSERT_EQ(drawn.size(), plain.size());
    int coloured = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (owner[i] == kMagentaPixel) {
            EXPECT_EQ(drawn[i], plain[i] == kMagentaPixel ? 0u : plain[i]) << i;
        } else if (Saturated(owner[i])) {
            EXPECT_TRUE(Reddish(drawn[i])) << i << " " << std::hex << drawn[i];
            ++coloured;
        }
    }
    EXPECT_GT(coloured, 20);

    // Without an owner the building is its plain picture.
    Game().GetBuildings()[0].owner = 0;
    const auto neutral = Drawn(2, 2);
    for (size_t i = 0; i < neutral.size(); ++i) {
        EXPECT_EQ(neutral[i], plain[i] == kMagentaPixel ? 0u : plain[i]) << i;
    }
}

TEST_F(CellDrawingTest, ADestroyedBuildingShowsItsRuinsUnderItsOwnerPartsAndTheFire)
{
    SetCamp(0, 1);
    AddBuilding(TERRAIN_BIG_CITY, 1, 3, 3);
    Game().GetBuildings()[0].destroyed = 1;
    const int column = TerrainPictureIndex(TERRAIN_BIG_CITY);
    const auto ruins =
        FileCell("land32_build.bmp", DATA_PATH_BMP, Cell(column, kBuildingRowDestroyed));
    const auto owner =
        FileCell("land32_build.bmp", DATA_PATH_BMP, Cell(column, kBuildingRowDestroyedOwned));
    const auto fire = FileCell("effect_32.bmp", DATA_PATH_BMP, Cell(kEffectDestroyedCell, 0));
    const auto drawn = Drawn(3, 3);
    int fireShown = 0;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (fire[i] != kMagentaPixel) {
            EXPECT_EQ(drawn[i], fire[i]) << i;
            ++fireShown;
        } else if (owner[i] == kMagentaPixel && ruins[i] != kMagentaPixel) {
            EXPECT_EQ(drawn[i], ruins[i]) << i;
        }
    }
    EXPECT_GT(fireShown, 10);
}

TEST_F(CellDrawingTest, OpenGroundIsItsTerrainPicture)
{
    Game().GetTerrainCell(1, 1).terrain = TERRAIN_FOREST;
    const auto forest =
        FileCell("land32_base.bmp", DATA_PATH_BMP, Cell(TerrainPictureIndex(TERRAIN_FOREST), 0));
    const auto drawn = Drawn(1, 1);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i], forest[i] == kMagentaPixel ? 0u : forest[i]) << i;
    }
}

class UnitIconTest : public CellDrawingTest {
protected:
    static constexpr int kTank = 301;      ///< icon 22
    static constexpr int kCivilians = 326; ///< icon 100

    std::vector<uint32_t> Icon(int owner, int weapon, int noBackground = 0,
                               uint32_t fill = 0x000000)
    {
        wgtest::Canvas canvas(32, 32, fill);
        zkCDC dc(canvas.Dc());
        Game().DrawUnitIcon(dc, 0, 0, owner, weapon, noBackground);
        return CanvasPixels(canvas);
    }
    static std::vector<uint32_t> OnBlack(std::vector<uint32_t> cell)
    {
        for (uint32_t& p : cell) {
            p = p == kMagentaPixel ? 0 : p;
        }
        return cell;
    }
};

TEST_F(UnitIconTest, CampsDrawFromTheirBandOfTheStripOthersUntinted)
{
    Game().settings.showUnitIcon = 0;
    const RECT tank = Cell(22 / 16, 22 % 16);
    const auto plain = OnBlack(FileCell("unit32.bmp", DATA_PATH_BMP, tank));
    EXPECT_EQ(Icon(-1, kTank), plain);
    EXPECT_EQ(Icon(OWNER_WORLD_ROSTER, kTank), plain);
    EXPECT_EQ(Icon(OWNER_CIVILIAN, kTank), plain);
    // Camp 0's colours are the pictures' own; camp 1 is red where camp 0 is blue.
    EXPECT_TRUE(AllNear(Icon(0, kTank), plain));
    const auto red = Icon(1, kTank);
    const auto secondArray = Icon(101, kTank);
    EXPECT_EQ(red, secondArray);
    int turned = 0;
    for (size_t i = 0; i < red.size(); ++i) {
        if (Saturated(plain[i])) {
            EXPECT_TRUE(Reddish(red[i])) << i;
            ++turned;
        } else if (Grey(plain[i])) {
            EXPECT_EQ(red[i], plain[i]) << i; // outline and silhouette keep their greys
        }
    }
    EXPECT_GT(turned, 100);
}

TEST_F(UnitIconTest, AColourChangeShowsOnceTheStripIsRebuilt)
{
    Game().settings.showUnitIcon = 0;
    const auto before = Icon(0, kTank);
    Game().GetCustomColours().SetEntry(4, Game().GetCustomColours().GetEntry(5));
    EXPECT_EQ(Icon(0, kTank), before);
    Game().BuildUnitStrip();
    EXPECT_EQ(Icon(0, kTank), Icon(1, kTank));
}

TEST_F(UnitIconTest, PicturesAndCivilians)
{
    Game().settings.showUnitIcon = 1;
    // The tank's picture, cell 23 of sheet 1, in camp 0's own colours.
    const auto picture = OnBlack(FileCell("unit01_1.bmp", DATA_PATH_MUNIT, Cell(22, 0)));
    EXPECT_TRUE(AllNear(Icon(0, kTank), picture));
    // Civilians: the picture row of the civilian sheet.
    const auto civilians = OnBlack(FileCell("minkan32.bmp", DATA_PATH_BMP, Cell(0, 1)));
    EXPECT_EQ(Icon(OWNER_CIVILIAN, kCivilians), civilians);
    // Without a background nothing but the icon is drawn.
    const auto over = Icon(0, kTank, 1, 0x123456);
    for (size_t i = 0; i < over.size(); ++i) {
        if (picture[i] == 0) {
            EXPECT_EQ(over[i], 0x123456u) << i;
        }
    }
}

} // namespace
