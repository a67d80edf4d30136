/// @file
/// The pictures of the programs.
#include "tools/pictures/sheets.h"

#include <string>

#include "data/master_ids.h"
#include "tools/pictures/draw.h"

namespace wgpic {

const Colour kCampColours[9] = {0x2850E0, 0xE02828, 0x28B428, 0xE0D020, 0x9030C0,
                                0x20C8D8, 0xF08020, 0xE040B0, 0x909090};

namespace {

const Colour kBaseCamp = 0x3050E0; ///< camp 0's blue: the recolouring filter turns it per camp
const Colour kButtonFace = 0x5A6E8C;
const Colour kLabelText = 0xFFFFFF;
const Colour kPanelBack = 0x283444;

/// How one terrain record looks.
enum class Pattern {
    Plain,
    Peaks,
    SnowPeaks,
    Trees,
    DenseTrees,
    Water,
    DeepWater,
    Hills,
    Dots,
    Road,
    Urban,
    River,
    Marsh,
    Field,
    Rocks,
    Ice,
    Lava,
    Cliff,
    Volcano,
    Trench,
    Ruins,
    Reef,
    Pillbox,
    Bridge,
    Building,
};

struct Look {
    Colour ground;
    Pattern pattern;
    Colour detail;
};

Look LookOf(int record)
{
    switch (record) {
    case TERRAIN_HIGH_MOUNTAINS:
        return {0x8C7A64, Pattern::SnowPeaks, 0x5A4A3A};
    case TERRAIN_PLAIN:
        return {0x9CCC64, Pattern::Plain, 0x88B858};
    case TERRAIN_GRASSLAND:
        return {0x7CC050, Pattern::Dots, 0x5CA040};
    case TERRAIN_FOREST:
        return {0x6AA848, Pattern::Trees, 0x2E6A28};
    case TERRAIN_JUNGLE:
        return {0x4E8C3C, Pattern::DenseTrees, 0x1E5018};
    case TERRAIN_LAKE:
        return {0x5AA0DC, Pattern::Water, 0x8CC4F0};
    case TERRAIN_HILLS:
        return {0xA8B860, Pattern::Hills, 0x707A38};
    case TERRAIN_MOUNTAINS:
        return {0x9C8C6C, Pattern::Peaks, 0x5C4C38};
    case TERRAIN_WASTELAND:
        return {0xB4A078, Pattern::Dots, 0x8C7858};
    case TERRAIN_ROAD:
        return {0x9CCC64, Pattern::Road, 0x807C78};
    case TERRAIN_DESERT:
        return {0xE6D28C, Pattern::Dots, 0xC8B064};
    case TERRAIN_MARSH:
        return {0x7CA078, Pattern::Marsh, 0x4C7C8C};
    case TERRAIN_GLACIER:
        return {0xDCECF4, Pattern::Ice, 0xA0C4DC};
    case TERRAIN_URBAN:
        return {0xB4B4AC, Pattern::Urban, 0x7C7C78};
    case TERRAIN_RIVER:
        return {0x9CCC64, Pattern::River, 0x4C8CD8};
    case TERRAIN_DEEP_RIVER:
        return {0x9CCC64, Pattern::River, 0x2C5CB0};
    case TERRAIN_VOLCANO:
        return {0x7C6454, Pattern::Volcano, 0xE05020};
    case TERRAIN_SNOWFIELD:
        return {0xF0F4F8, Pattern::Dots, 0xC8D4E0};
    case TERRAIN_SNOW_MOUNTAINS:
        return {0xE0E4EC, Pattern::Peaks, 0x8C94A4};
    case TERRAIN_FARMLAND:
        return {0xC8C060, Pattern::Field, 0x8CA040};
    case TERRAIN_ROCKS:
        return {0xA49C8C, Pattern::Rocks, 0x6C645C};
    case TERRAIN_TUNDRA:
        return {0xA8B494, Pattern::Dots, 0xE8ECF0};
    case TERRAIN_DUNES:
        return {0xE8CC80, Pattern::Hills, 0xC0A050};
    case TERRAIN_CLIFFS:
        return {0x9C8C74, Pattern::Cliff, 0x4C4034};
    case TERRAIN_LAVA:
        return {0x4C2C24, Pattern::Lava, 0xF07028};
    case TERRAIN_CLEARED_LAND:
        return {0xC8A878, Pattern::Plain, 0xB09060};
    case TERRAIN_FROZEN_RIVER:
        return {0xE8F0F4, Pattern::River, 0xA8D0EC};
    case TERRAIN_DRIFT_ICE:
        return {0x3C78C8, Pattern::Ice, 0xE8F0F8};
    case TERRAIN_SHALLOWS:
        return {0x78C0D8, Pattern::Water, 0xC8E4D0};
    case TERRAIN_SEA:
        return {0x3C7CD0, Pattern::Water, 0x6CA4E4};
    case TERRAIN_OPEN_SEA:
        return {0x24509C, Pattern::DeepWater, 0x3C6CB8};
    case TERRAIN_PILLBOX:
        return {0x9CCC64, Pattern::Pillbox, 0x6C6C64};
    case TERRAIN_TRENCHES:
        return {0x9CB468, Pattern::Trench, 0x5C4C34};
    case TERRAIN_RUINS:
        return {0xA8A49C, Pattern::Ruins, 0x6C6860};
    case TERRAIN_TEMP_BRIDGE:
        return {0x3C7CD0, Pattern::Bridge, 0xA07C50};
    case TERRAIN_REEF:
        return {0x3C7CD0, Pattern::Reef, 0xC8B48C};
    case TERRAIN_ICEBERG:
        return {0x3C7CD0, Pattern::SnowPeaks, 0xF0F8FC};
    default:
        return {0xB4B4AC, Pattern::Building, 0x707070}; // the buildings' ground
    }
}

/// Draws @p look into the square cell at (@p x, @p y) of @p size.
void DrawGround(Image& image, int x, int y, int size, const Look& look)
{
    auto px = [x, size](int u) { return x + u * size / 32; };
    auto py = [y, size](int u) { return y + u * size / 32; };
    auto len = [size](int u) { return u * size / 32 > 0 ? u * size / 32 : 1; };
    image.Fill(x, y, size, size, look.ground);
    const Colour d = look.detail;
    switch (look.pattern) {
    case Pattern::Plain:
        for (int i = 0; i < 4; ++i) {
            image.Set(px(5 + 7 * i), py(8 + 5 * (i % 2)), d);
            image.Set(px(8 + 6 * i), py(22 + 3 * (i % 3)), d);
        }
        break;
    case Pattern::Dots:
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 4; ++i) {
                image.Fill(px(3 + 8 * i + 3 * (j % 2)), py(4 + 8 * j), len(2), len(2), d);
            }
        }
        break;
    case Pattern::Peaks:
    case Pattern::SnowPeaks:
        Triangle(image, px(2), py(28), px(12), py(8), px(22), py(28), d);
        Triangle(image, px(12), py(28), px(22), py(4), px(31), py(28), Shade(d, 80));
        if (look.pattern == Pattern::SnowPeaks) {
            Triangle(image, px(18), py(12), px(22), py(4), px(26), py(12), 0xF8F8F8);
        }
        break;
    case Pattern::Hills:
        for (int i = 0; i < 2; ++i) {
            for (int k = 0; k < len(6); ++k) {
                Line(image, px(2 + 15 * i) + k / 2, py(24 - 8 * i) - k, px(15 + 15 * i) - k / 2,
                     py(24 - 8 * i) - k, k == 0 ? d : Shade(look.ground, 90));
            }
        }
        break;
    case Pattern::Trees:
    case Pattern::DenseTrees: {
        const int count = look.pattern == Pattern::Trees ? 3 : 4;
        for (int j = 0; j < count; ++j) {
            for (int i = 0; i < count; ++i) {
                const int cx = 4 + (28 / count) * i + 2 * (j % 2);
                const int cy = 5 + (28 / count) * j;
                Disc(image, px(cx + 2), py(cy + 2), len(3), d);
                image.Fill(px(cx + 2), py(cy + 4), len(1), len(3), 0x5A3C20);
            }
        }
        break;
    }
    case Pattern::Water:
    case Pattern::DeepWater:
        for (int j = 0; j < 4; ++j) {
            for (int i = 0; i < 3; ++i) {
                const int wx = 2 + 10 * i + 4 * (j % 2);
                const int wy = 5 + 8 * j;
                Line(image, px(wx), py(wy + 1), px(wx + 2), py(wy), d);
                Line(image, px(wx + 2), py(wy), px(wx + 5), py(wy + 1), d);
            }
        }
        break;
    case Pattern::Road:
        image.Fill(x, py(13), size, len(6), d);
        for (int i = 0; i < 4; ++i) {
            image.Fill(px(2 + 8 * i), py(16), len(4), 1, 0xF0F0E0);
        }
        break;
    case Pattern::River:
        for (int k = -len(3); k <= len(3); ++k) {
            Line(image, x, py(20) + k, px(10), py(12) + k, d);
            Line(image, px(10), py(12) + k, px(22), py(20) + k, d);
            Line(image, px(22), py(20) + k, px(31), py(12) + k, d);
        }
        break;
    case Pattern::Marsh:
        for (int j = 0; j < 3; ++j) {
            image.Fill(px(3 + 6 * j), py(6 + 9 * j), len(14), len(3), d);
            image.Fill(px(20 - 4 * j), py(24 - 8 * j), len(1), len(4), 0x3C6C30);
        }
        break;
    case Pattern::Field:
        for (int j = 0; j < 5; ++j) {
            image.Fill(x, py(3 + 6 * j), size, len(2), d);
        }
        break;
    case Pattern::Rocks:
        Disc(image, px(9), py(10), len(5), d);
        Disc(image, px(22), py(14), len(4), Shade(d, 80));
        Disc(image, px(14), py(24), len(5), d);
        break;
    case Pattern::Ice:
        for (int i = 0; i < 3; ++i) {
            Line(image, px(4 + 9 * i), py(4), px(10 + 9 * i), py(28), d);
        }
        image.Fill(px(6), py(8), len(8), len(6), Shade(d, 140));
        break;
    case Pattern::Lava:
        for (int k = -len(2); k <= len(2); ++k) {
            Line(image, px(2), py(8) + k, px(30), py(24) + k, d);
            Line(image, px(4), py(28) + k, px(16), py(4) + k, Shade(d, 80));
        }
        break;
    case Pattern::Cliff:
        for (int i = 0; i < 5; ++i) {
            image.Fill(px(2 + 6 * i), py(6), len(3), len(22), d);
        }
        break;
    case Pattern::Volcano:
        Triangle(image, px(2), py(30), px(16), py(6), px(30), py(30), 0x5C4434);
        Disc(image, px(16), py(7), len(4), d);
        break;
    case Pattern::Trench:
        for (int k = 0; k < 3; ++k) {
            Line(image, px(2), py(10 + 6 * k), px(30), py(10 + 6 * k), d);
        }
        break;
    case Pattern::Ruins:
        image.Fill(px(4), py(14), len(8), len(14), d);
        image.Fill(px(18), py(8), len(6), len(20), Shade(d, 80));
        image.Fill(px(12), py(24), len(14), len(4), d);
        break;
    case Pattern::Reef:
        Disc(image, px(8), py(12), len(3), d);
        Disc(image, px(20), py(20), len(4), d);
        Disc(image, px(24), py(8), len(2), d);
        break;
    case Pattern::Pillbox:
        image.Fill(px(8), py(12), len(16), len(12), d);
        image.Fill(px(12), py(16), len(8), len(2), 0x202020);
        break;
    case Pattern::Bridge:
        image.Fill(x, py(12), size, len(8), d);
        image.Fill(x, py(11), size, 1, Shade(d, 60));
        image.Fill(x, py(20), size, 1, Shade(d, 60));
        break;
    case Pattern::Building:
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                image.Fill(px(3 + 10 * i), py(3 + 10 * j), len(7), len(7), d);
            }
        }
        break;
    case Pattern::Urban:
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                image.Fill(px(3 + 10 * i), py(4 + 10 * j), len(7), len(6), d);
                image.Fill(px(4 + 10 * i), py(5 + 10 * j), len(2), len(2), 0xE8E0A0);
            }
        }
        break;
    }
}

/// The point where side @p side (0 west ... 5 north-west) of a hex meets a 16-pixel cell.
void SidePoint(int side, int& x, int& y)
{
    const int xs[6] = {0, 4, 11, 15, 11, 4};
    const int ys[6] = {8, 15, 15, 8, 0, 0};
    x = xs[side];
    y = ys[side];
}

/// A building of record @p record in a 16-pixel cell: the neutral picture, or (overlay) only
/// its camp-coloured parts on the magenta key.
void DrawBuilding16(Image& image, int x, int y, int record, bool overlay)
{
    const Colour wall = 0xC8C4BC;
    const Colour roof = 0x8C8880;
    const Colour mark = overlay ? kBaseCamp : 0xA0A0A0;
    if (!overlay) {
        image.Fill(x, y, 16, 16, 0x9CCC64);
    }
    auto body = [&](int bx, int by, int w, int h) {
        if (!overlay) {
            image.Fill(x + bx, y + by, w, h, wall);
            image.Frame(x + bx, y + by, w, h, roof);
        }
    };
    auto flag = [&](int fx, int fy) {
        if (!overlay) {
            image.Fill(x + fx, y + fy, 1, 7, 0x404040);
        }
        image.Fill(x + fx + 1, y + fy, 4, 3, mark);
    };
    switch (record) {
    case TERRAIN_CAPITAL:
        body(2, 6, 12, 9);
        if (!overlay) {
            Triangle(image, x + 2, y + 6, x + 8, y + 2, x + 14, y + 6, roof);
        }
        image.Fill(x + 6, y + 9, 4, 3, mark);
        flag(8, 0);
        break;
    case TERRAIN_BIG_CITY:
    case TERRAIN_MID_CITY:
    case TERRAIN_SMALL_CITY: {
        const int blocks = record == TERRAIN_BIG_CITY ? 4 : record == TERRAIN_MID_CITY ? 3 : 2;
        for (int i = 0; i < blocks; ++i) {
            body(1 + 4 * i, 12 - 3 * (i % 2) - 2 * (blocks - 2), 4,
                 4 + 3 * (i % 2) + 2 * (blocks - 2));
            image.Fill(x + 2 + 4 * i, y + 13, 2, 1, mark);
        }
        break;
    }
    case TERRAIN_AIRPORT:
    case TERRAIN_HELIPORT:
        if (!overlay) {
            image.Fill(x, y + 6, 16, 4, 0x606060);
            image.Fill(x + 1, y + 7, 14, 1, 0xF0F0F0);
        }
        if (record == TERRAIN_HELIPORT && !overlay) {
            Disc(image, x + 8, y + 8, 5, 0x606060);
        }
        image.Fill(x + 11, y + 11, 4, 4, mark);
        break;
    case TERRAIN_FACTORY:
    case TERRAIN_ARMS_FACTORY:
        body(1, 7, 14, 8);
        if (!overlay) {
            image.Fill(x + 3, y + 2, 2, 5, roof);
            image.Fill(x + 8, y + 3, 2, 4, roof);
        }
        image.Fill(x + 2, y + 10, record == TERRAIN_ARMS_FACTORY ? 12 : 6, 2, mark);
        break;
    case TERRAIN_PORT:
    case TERRAIN_NAVAL_PORT:
        if (!overlay) {
            image.Fill(x, y + 9, 16, 7, 0x3C7CD0);
            image.Fill(x + 2, y + 5, 12, 5, 0x808080);
        }
        image.Fill(x + 4, y + 6, record == TERRAIN_NAVAL_PORT ? 8 : 4, 2, mark);
        break;
    case TERRAIN_ARMY_BASE:
    case TERRAIN_RADAR_SITE:
        body(2, 7, 12, 8);
        if (record == TERRAIN_RADAR_SITE && !overlay) {
            Disc(image, x + 8, y + 4, 3, 0xE0E0E0);
        }
        image.Fill(x + 4, y + 10, 8, 2, mark);
        break;
    case TERRAIN_OIL_FIELD:
        if (!overlay) {
            Triangle(image, x + 4, y + 15, x + 8, y + 2, x + 12, y + 15, 0x404040);
            Disc(image, x + 12, y + 12, 3, 0x202020);
        }
        image.Fill(x + 2, y + 13, 3, 2, mark);
        break;
    case TERRAIN_POWER_PLANT:
        body(2, 8, 12, 7);
        if (!overlay) {
            Disc(image, x + 5, y + 6, 3, 0xD0D0D0);
            Disc(image, x + 11, y + 6, 3, 0xD0D0D0);
        }
        image.Fill(x + 6, y + 11, 4, 2, mark);
        break;
    case TERRAIN_MISSILE_SITE:
        if (!overlay) {
            image.Fill(x + 7, y + 2, 3, 10, 0xE8E8E8);
            Triangle(image, x + 7, y + 2, x + 9, y + 2, x + 8, y, 0xE8E8E8);
            image.Fill(x + 3, y + 12, 10, 3, roof);
        }
        image.Fill(x + 4, y + 13, 8, 1, mark);
        break;
    case TERRAIN_DAM:
        if (!overlay) {
            image.Fill(x, y, 16, 7, 0x3C7CD0);
            image.Fill(x, y + 7, 16, 3, 0xA0A0A0);
        }
        image.Fill(x + 6, y + 7, 4, 3, mark);
        break;
    case TERRAIN_TUNNEL:
        if (!overlay) {
            Triangle(image, x + 1, y + 15, x + 8, y + 2, x + 15, y + 15, 0x8C7A64);
            Disc(image, x + 8, y + 13, 3, 0x202020);
        }
        image.Fill(x + 6, y + 5, 4, 2, mark);
        break;
    case TERRAIN_FORTRESS:
        body(2, 5, 12, 10);
        if (!overlay) {
            for (int i = 0; i < 3; ++i) {
                image.Fill(x + 2 + 5 * i, y + 3, 2, 2, roof);
            }
        }
        image.Fill(x + 6, y + 9, 4, 4, mark);
        break;
    default:
        body(3, 5, 10, 10);
        image.Fill(x + 5, y + 8, 6, 3, mark);
        break;
    }
}

/// A bridge carrying a road between two hex sides in a 16-pixel cell; @p overlay draws only the
/// camp-coloured railings.
void DrawBridge16(Image& image, int x, int y, int shape, bool overlay)
{
    static const int kSides[kBridgeShapeCount][2] = {{1, 4}, {2, 5}, {0, 3}, {1, 5}, {0, 4},
                                                     {3, 5}, {2, 4}, {1, 3}, {0, 2}};
    int x1, y1, x2, y2;
    SidePoint(kSides[shape][0], x1, y1);
    SidePoint(kSides[shape][1], x2, y2);
    if (!overlay) {
        image.Fill(x, y, 16, 16, 0x3C7CD0);
        for (int k = -2; k <= 2; ++k) {
            Line(image, x + x1 + (y1 == 8 ? 0 : k), y + y1 + (y1 == 8 ? k : 0),
                 x + x2 + (y2 == 8 ? 0 : k), y + y2 + (y2 == 8 ? k : 0), 0xA07C50);
        }
    } else {
        Line(image, x + x1, y + y1, x + x2, y + y2, kBaseCamp);
    }
}

/// A 24-bit-safe label plate with centred text.
void LabelPlate(Image& image, int x, int y, int width, int height, const std::string& text,
                Colour face, bool pushed, int size = 12)
{
    Plate(image, x, y, width, height, face, pushed);
    CentredText(image, x + (pushed ? 1 : 0), y + (pushed ? 1 : 0), width, height, size, text,
                kLabelText);
}

/// Normal, pushed and disabled faces of one button, stacked at the given rows.
void ButtonFaces(Image& image, int x, int width, int height, int normalY, int pushedY,
                 int disabledY, const std::string& text, Colour face = kButtonFace)
{
    LabelPlate(image, x, normalY, width, height, text, face, false);
    LabelPlate(image, x, pushedY, width, height, text, Shade(face, 110), true);
    if (disabledY >= 0) {
        Plate(image, x, disabledY, width, height, 0x8C8C8C, false);
        CentredText(image, x, disabledY, width, height, 12, text, 0xC8C8C8);
    }
}

const char* const kLayerNames[6] = {"超高空", "高空", "低空", "地上", "海上", "海中"};
const char* const kLayerShort[6] = {"超", "高", "低", "地", "海", "潜"};
const char* const kPhaseNames[7] = {"開始", "ミサイル", "収入", "補給", "補充", "行動", "生産"};
const char* const kRankLetters[6] = {"E", "D", "C", "B", "A", "S"};

} // namespace

Image TerrainStrip(const std::vector<TerrainRow>& terrain, int cell)
{
    Image strip(static_cast<int>(terrain.size()) * cell, 2 * cell);
    for (const TerrainRow& row : terrain) {
        // Buildings take their pictures from the building strips; their column here shows the
        // ground of the record, and the open-ground record of that column keeps it.
        const int column = row.record >= kFirstBuildingRecord && row.record <= kLastBuildingRecord
                               ? row.record
                               : row.pictureIndex;
        const Look look = LookOf(row.record);
        DrawGround(strip, column * cell, 0, cell, look);
        DrawGround(strip, column * cell, cell, cell, look);
        strip.Frame(column * cell, cell, cell, cell, Shade(look.ground, 55));
    }
    return strip;
}

Image BuildingStripSource(const std::vector<TerrainRow>& terrain)
{
    Image strip(kBuildingStripColumns * 16, 32, kMagenta);
    for (const TerrainRow& row : terrain) {
        if (row.record < kFirstBuildingRecord || row.record > kLastBuildingRecord) {
            continue;
        }
        const int x = row.pictureIndex * 16;
        if (row.record == TERRAIN_BRIDGE) {
            DrawBridge16(strip, x, 0, 0, false);
            DrawBridge16(strip, x, 16, 0, true);
        } else {
            DrawBuilding16(strip, x, 0, row.record, false);
            DrawBuilding16(strip, x, 16, row.record, true);
        }
    }
    const int bridge = TerrainPictureIndex(TERRAIN_BRIDGE);
    for (int shape = 1; shape < kBridgeShapeCount; ++shape) {
        DrawBridge16(strip, (bridge + shape) * 16, 0, shape, false);
        DrawBridge16(strip, (bridge + shape) * 16, 16, shape, true);
    }
    return strip;
}

Image BridgeSource()
{
    Image bridge(16, 32, kMagenta);
    bridge.Fill(1, 4, 14, 2, 0x707070);
    bridge.Fill(1, 10, 14, 2, 0x707070);
    bridge.Fill(1, 20, 14, 2, kBaseCamp);
    bridge.Fill(1, 26, 14, 2, kBaseCamp);
    return bridge;
}

Image TerrainThumbnailStrip(const std::vector<TerrainRow>& terrain, int scale)
{
    Image strip(static_cast<int>(terrain.size()) * scale, 2 * scale);
    for (const TerrainRow& row : terrain) {
        const Look look = LookOf(row.record);
        // Water shows its own colour, other ground its detail blended in.
        const Colour main = look.pattern == Pattern::River || look.pattern == Pattern::Bridge
                                ? look.detail
                                : look.ground;
        strip.Fill(row.thumbnailColumn * scale, 0, scale, scale, main);
        strip.Fill(row.thumbnailColumn * scale, scale, scale, scale, Shade(main, 80));
    }
    return strip;
}

Image OwnerThumbnailStrip(int scale, int rows)
{
    Image strip(9 * scale, rows * scale);
    for (int camp = 0; camp < 9; ++camp) {
        for (int r = 0; r < rows; ++r) {
            strip.Fill(camp * scale, r * scale, scale, scale,
                       r == 0 ? kCampColours[camp] : Shade(kCampColours[camp], 75));
        }
    }
    return strip;
}

Image CategorySheet()
{
    const int kinds = 66;
    Image sheet(kinds * 16, 10 * 16, kMagenta);
    for (int row = 0; row < 10; ++row) {
        const Colour colour = row == 0 ? 0xB8B8B8 : row <= 8 ? kCampColours[row - 1] : 0xE8E0C8;
        for (int kind = 0; kind < kinds; ++kind) {
            const Symbol symbol =
                kind < WEAPON_KIND_COUNT ? SymbolOfWeaponKind(kind) : Symbol::Vehicle;
            DrawSymbol(sheet, kind * 16, row * 16, 16, symbol, colour);
        }
    }
    return sheet;
}

Image UnitSheet(int cell)
{
    Image sheet(4 * cell, 16 * cell, kMagenta);
    for (int icon = 0; icon < 64; ++icon) {
        const int x = icon / 16 * cell;
        const int y = icon % 16 * cell;
        const Symbol symbol =
            icon < WEAPON_KIND_COUNT ? SymbolOfWeaponKind(icon) : Symbol::Headquarters;
        DrawSymbol(sheet, x, y, cell, symbol, kBaseCamp);
    }
    return sheet;
}

Image CivilianSheet()
{
    const Symbol symbols[8] = {Symbol::Vehicle,  Symbol::Vehicle,   Symbol::Vehicle,
                               Symbol::Ship,     Symbol::Jet,       Symbol::Helicopter,
                               Symbol::Infantry, Symbol::Hovercraft};
    Image sheet(8 * 32, 64, kMagenta);
    for (int i = 0; i < 8; ++i) {
        DrawSymbol(sheet, 32 * i, 0, 32, symbols[i], 0xE8E0C8);
        sheet.Fill(32 * i + 1, 33, 30, 30, 0xD8D0B8);
        sheet.Frame(32 * i + 1, 33, 30, 30, 0x807860);
        DrawSymbol(sheet, 32 * i, 32, 32, symbols[i], 0x5C5040);
    }
    return sheet;
}

Image CountDigits()
{
    Image sheet(140, 22, kMagenta);
    for (int n = 1; n <= 10; ++n) {
        const int x = 10 * n - 10;
        sheet.Fill(x, 1, 10, 8, 0x202020);
        CentredText(sheet, x, 0, 10, 10, n < 10 ? 10 : 8, std::to_string(n), 0xFFFFFF);
        sheet.Fill(x, 11, 10, 10, 0x202020);
        CentredText(sheet, x, 10, 10, 12, n < 10 ? 12 : 9, std::to_string(n), 0xFFFFFF);
    }
    // Status cells: fuel low, ammunition low, done, carried.
    const Colour status[4] = {0xE0C020, 0xE04020, 0x909090, 0x40A0E0};
    const char* const letters[4] = {"F", "A", "E", "C"};
    for (int i = 0; i < 4; ++i) {
        Disc(sheet, 100 + 10 * i + 4, 5, 4, status[i]);
        CentredText(sheet, 100 + 10 * i, 10, 10, 12, 10, letters[i], status[i]);
    }
    return sheet;
}

Image CampMarks()
{
    Image sheet(9 * 18, 28, kMagenta);
    for (int camp = 0; camp < 9; ++camp) {
        for (int row = 0; row < 2; ++row) {
            const Colour colour = row == 0 ? kCampColours[camp] : Shade(kCampColours[camp], 60);
            sheet.Fill(camp * 18 + 1, row * 14 + 1, 16, 12, colour);
            sheet.Frame(camp * 18 + 1, row * 14 + 1, 16, 12, 0x202020);
            if (camp < 8) {
                sheet.Fill(camp * 18 + 4, row * 14 + 4, 2, 6, 0xFFFFFF);
                sheet.Fill(camp * 18 + 6, row * 14 + 4, 6, 3, 0xFFFFFF);
            }
        }
    }
    return sheet;
}

Image PopupArrow()
{
    Image arrow(9, 18, kMagenta);
    Triangle(arrow, 1, 3, 7, 9, 1, 15, 0x202020);
    Triangle(arrow, 2, 5, 6, 9, 2, 13, 0xF0C040);
    return arrow;
}

Image PanelButtons()
{
    Image sheet(720, 502, kPanelBack);
    const char* const mapModes[3] = {"地形", "勢力", "部隊"};
    for (int cell = 0; cell < 3; ++cell) {
        ButtonFaces(sheet, 64 * cell, 64, 20, 0, 20, -1, mapModes[cell]);
    }
    for (int cell = 0; cell < 6; ++cell) {
        ButtonFaces(sheet, 192 + 30 * cell, 30, 20, 0, 20, -1, kLayerShort[cell]);
    }
    // Sight limit on and off, the fatigue and fast-move labels.
    LabelPlate(sheet, 372, 0, 48, 16, "索敵", 0x3C8C50, false, 11);
    LabelPlate(sheet, 420, 0, 48, 16, "索敵", 0x606060, false, 11);
    CentredText(sheet, 372, 16, 28, 16, 11, "疲労", 0xF0D060);
    CentredText(sheet, 400, 16, 28, 16, 11, "高速", 0x60D0F0);
    for (int rank = 0; rank < 6; ++rank) {
        const int x = 544 - 16 * rank;
        sheet.Fill(x, 16, 16, 16, 0x303030);
        CentredText(sheet, x, 16, 16, 16, 13, kRankLetters[rank], 0xF0D060);
    }
    for (int camp = 0; camp < 9; ++camp) {
        sheet.Fill(468 + 20 * camp + 1, 1, 18, 10, kCampColours[camp]);
        sheet.Frame(468 + 20 * camp, 0, 20, 12, 0x101010);
    }
    // Gauges: capture, filled, empty.
    sheet.Fill(444, 32, 64, 10, 0xE09030);
    sheet.Fill(444, 42, 64, 10, 0x40C050);
    sheet.Fill(444, 52, 64, 10, 0x484848);
    // Day and night.
    sheet.Fill(524, 32, 36, 18, 0x304060);
    Disc(sheet, 532, 40, 6, 0xF0D040);
    Disc(sheet, 551, 40, 6, 0xE0E0C0);
    Disc(sheet, 554, 38, 5, 0x304060);
    // Interception and ECM overlay switches: normal left, pushed right.
    const char* const overlays[6] = {"迎自", "電自", "迎友", "電友", "迎他", "電他"};
    for (int cell = 0; cell < 6; ++cell) {
        const int x = 32 * (cell % 2);
        const int y = 16 + 20 * (cell / 2);
        LabelPlate(sheet, 560 + x, y, 32, 20, overlays[cell], kButtonFace, false, 11);
        LabelPlate(sheet, 624 + x, y, 32, 20, overlays[cell], Shade(kButtonFace, 110), true, 11);
    }
    // Arms tabs, normal and selected.
    for (int k = 0; k < 4; ++k) {
        const std::string label = "兵装" + std::to_string(k + 1);
        LabelPlate(sheet, 192 + 40 * k, 40, 40, 16, label, 0x505A6A, false, 11);
        LabelPlate(sheet, 192 + 40 * k, 56, 40, 16, label, 0x7A8AA8, true, 11);
    }
    CentredText(sheet, 352, 56, 76, 16, 12, "クリティカル", 0xF04040);
    for (int i = 0; i < 8; ++i) {
        sheet.Fill(24 * i + 1, 49, 22, 10, kCampColours[i]);
        sheet.Fill(24 * i + 1, 61, 22, 10, Shade(kCampColours[i], 55));
    }
    // Phase labels per camp (camp 8 at x 500).
    for (int camp = 0; camp < 9; ++camp) {
        const int x = camp < 8 ? 40 * camp : 500;
        for (int phase = 1; phase <= 6; ++phase) {
            const int y = 58 + 14 * phase;
            sheet.Fill(x, y, 40, 14, Shade(kCampColours[camp], 45));
            CentredText(sheet, x, y, 40, 14, 11, kPhaseNames[phase], 0xFFFFFF);
        }
    }
    // Domain frames and badges by height layer.
    for (int d = 0; d < 6; ++d) {
        const int x = d == 0 ? 540 : 504 + 36 * d;
        const int y = d == 0 ? 112 : 76;
        if (d > 0) {
            sheet.Frame(x, y, 36, 36, 0xE0E0E0);
            sheet.Frame(x + 1, y + 1, 34, 34, 0x808080);
        }
        sheet.Fill(576 + 24 * d, 112, 24, 13, 0x40506A);
        CentredText(sheet, 576 + 24 * d, 112, 24, 13, 10, kLayerShort[d], 0xFFFFFF);
    }
    sheet.Frame(540, 112, 36, 36, 0xE0E0E0);
    // A 20 × 20 choice button: normal y 72, disabled (the chosen one) y 92, pushed y 112.
    Plate(sheet, 480, 72, 20, 20, kButtonFace, false);
    Plate(sheet, 480, 92, 20, 20, 0xC08030, true);
    Disc(sheet, 489, 101, 4, 0xFFFFFF);
    Plate(sheet, 480, 112, 20, 20, Shade(kButtonFace, 110), true);
    const char* const wide[2] = {"決定", "ｷｬﾝｾﾙ"};
    for (int cell = 0; cell < 2; ++cell) {
        ButtonFaces(sheet, 320 + 80 * cell, 80, 24, 72, 96, 120, wide[cell]);
    }
    // Row plates of the battle panels.
    for (int row = 0; row < 5; ++row) {
        for (int side = 0; side < 2; ++side) {
            Plate(sheet, 284 * side, 392 + 22 * row, 284, 22, side == 0 ? 0x3C5A8C : 0x8C3C3C,
                  false);
        }
    }
    return sheet;
}

Image InfoButtons()
{
    Image sheet(720, 668, 0x303844);
    const char* const cargo[8] = {"艦載機", "VTOL",   "ヘリ", "重車両",
                                  "車両",   "軽車両", "歩兵", "ﾎﾊﾞｰ"};
    for (int i = 0; i < 8; ++i) {
        LabelPlate(sheet, 240 + 56 * i, 0, 56, 18, cargo[i], 0x3C6C5C, false, 11);
        LabelPlate(sheet, 240 + 56 * i, 18, 56, 18, cargo[i], 0x5C4C3C, false, 11);
    }
    LabelPlate(sheet, 240, 36, 56, 18, "妨害有", 0x8C3C3C, false, 11);
    LabelPlate(sheet, 296, 36, 56, 18, "妨害無", 0x505050, false, 11);
    for (int d = 0; d < 6; ++d) {
        LabelPlate(sheet, 352 + 56 * d, 36, 56, 18, kLayerNames[d], 0x40506A, false, 11);
    }
    for (int rank = 0; rank < 6; ++rank) {
        const int x = 320 - 16 * rank;
        sheet.Fill(x, 54, 16, 16, 0x202020);
        CentredText(sheet, x, 54, 16, 16, 13, kRankLetters[rank], 0xF0D060);
    }
    for (int i = 0; i < 4; ++i) {
        const std::string label = "装備" + std::to_string(i + 1);
        LabelPlate(sheet, 344 + 48 * i, 54, 48, 16, label, kButtonFace, false, 11);
        LabelPlate(sheet, 344 + 48 * i, 70, 48, 16, label, Shade(kButtonFace, 110), true, 11);
    }
    sheet.Fill(344, 86, 80, 20, 0x202020);
    for (int i = 0; i < 8; ++i) {
        sheet.Fill(346 + 10 * i, 88, 8, 16, i < 5 ? 0x40C050 : i < 7 ? 0xE0C030 : 0xE04030);
    }
    ButtonFaces(sheet, 0, 56, 24, 0, 24, 48, "戻る");
    ButtonFaces(sheet, 0, 56, 24, 72, 96, 120, "詳細");
    const char* const tabs[4] = {"性能", "兵装", "移動", "解説"};
    for (int i = 0; i < 4; ++i) {
        ButtonFaces(sheet, 56 + 72 * i, 72, 24, 72, 96, -1, tabs[i]);
    }
    for (int row = 0; row < 5; ++row) {
        for (int x = 0; x + 60 <= 720; x += 60) {
            Plate(sheet, x, 144 + 24 * row, 60, 24, Shade(0x6A5A3C, 80 + 10 * row), false);
        }
    }
    for (int y = 72; y < 144; y += 24) {
        for (int x = 540; x < 720; x += 60) {
            Plate(sheet, x, y, 60, 24, 0x5A6A3C, false);
        }
    }
    const char* const wide[5] = {"OK", "ｷｬﾝｾﾙ", "前へ", "次へ", "閉じる"};
    for (int i = 0; i < 5; ++i) {
        ButtonFaces(sheet, 80 * i, 80, 24, 264, 288, 312, wide[i]);
        LabelPlate(sheet, 80 * i, 336, 80, 24, wide[i], 0x8C7A3C, false);
    }
    for (int s = 0; s < 5; ++s) {
        sheet.Fill(0, 360 + 24 * s, 704, 20, s % 2 == 0 ? 0x3A4A5A : 0x2E3C4A);
        sheet.Fill(0, 360 + 24 * s + 19, 704, 1, 0x5A6A7A);
    }
    // The text background with the scroll skin inside it.
    sheet.Fill(0, 480, 704, 188, 0xF0ECE0);
    sheet.Frame(0, 480, 704, 188, 0x807860);
    sheet.Fill(676, 516, 20, 144, 0xC8C0A8);
    sheet.Frame(676, 516, 20, 144, 0x807860);
    // The viewer's thumb.
    Plate(sheet, 688, 0, 10, 24, 0xA0A8B8, false);
    return sheet;
}

} // namespace wgpic
