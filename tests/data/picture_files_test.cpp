// The generated pictures: every sheet the drawing code cuts has the size its cell layout needs,
// and the sheets that the camps recolour are 8-bit pictures whose owner parts are only camp 0's
// colour or greys, so that the recolouring turns them and nothing else. The battle scene's
// window outlines are whole rectangles inside their windows, and every sample weapon has the
// scene's unit pictures in both facings, with the frames of their letter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "battle/battle_backgrounds.h"
#include "battle/battle_sheets.h"
#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/fight_data.h"
#include "data/master_ids.h"
#include "data/picture_layout.h"

namespace {

/// What a BMP file holds: size, bits per pixel, colour table and the rows (top row first, one
/// byte per pixel for 8-bit files).
struct Bmp {
    bool read = false;
    int width = 0, height = 0, bits = 0;
    std::vector<uint32_t> colours; ///< 0xRRGGBB
    std::vector<uint8_t> indices;  ///< 8-bit files only
    std::vector<uint16_t> words;   ///< 16-bit (5-5-5) files only
    std::vector<uint32_t> pixels;  ///< 8- and 24-bit files: 0xRRGGBB

    uint8_t At(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
    uint32_t Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
    uint16_t Word(int x, int y) const { return words[static_cast<size_t>(y) * width + x]; }
};

std::vector<uint8_t> ReadBytes(const std::string& folderFile, int kind)
{
    std::string path;
    BuildDataPath(path, folderFile.c_str(), kind);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::vector<uint8_t> bytes(in ? static_cast<size_t>(in.tellg()) : 0);
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n)
{
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) {
        v = v << 8 | b[at + i];
    }
    return v;
}

Bmp ReadBmp(const std::string& folderFile, int kind)
{
    const std::vector<uint8_t> bytes = ReadBytes(folderFile, kind);
    Bmp bmp;
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || Le(bytes, 14, 4) != 40) {
        return bmp;
    }
    bmp.width = static_cast<int>(Le(bytes, 18, 4));
    bmp.height = static_cast<int>(Le(bytes, 22, 4));
    bmp.bits = static_cast<int>(Le(bytes, 28, 2));
    const uint32_t offset = Le(bytes, 10, 4);
    if (bmp.bits == 8) {
        uint32_t count = Le(bytes, 46, 4);
        count = count == 0 ? 256 : count;
        for (uint32_t i = 0; i < count; ++i) {
            const size_t at = 54 + 4 * i;
            bmp.colours.push_back(bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at]);
        }
        const size_t stride = (bmp.width + 3) / 4 * 4;
        if (bytes.size() < offset + stride * bmp.height) {
            return bmp;
        }
        bmp.indices.resize(static_cast<size_t>(bmp.width) * bmp.height);
        for (int y = 0; y < bmp.height; ++y) {
            for (int x = 0; x < bmp.width; ++x) {
                const uint8_t index = bytes[offset + (bmp.height - 1 - y) * stride + x];
                bmp.indices[static_cast<size_t>(y) * bmp.width + x] = index;
                bmp.pixels.push_back(index < bmp.colours.size() ? bmp.colours[index] : 0);
            }
        }
    }
    if (bmp.bits == 24) {
        const size_t stride = (3 * bmp.width + 3) / 4 * 4;
        if (bytes.size() < offset + stride * bmp.height) {
            return bmp;
        }
        for (int y = 0; y < bmp.height; ++y) {
            for (int x = 0; x < bmp.width; ++x) {
                const size_t at = offset + (bmp.height - 1 - y) * stride + 3 * x;
                bmp.pixels.push_back(bytes[at + 2] << 16 | bytes[at + 1] << 8 | bytes[at]);
            }
        }
    }
    if (bmp.bits == 16) {
        const size_t stride = (2 * bmp.width + 3) / 4 * 4;
        if (bytes.size() < offset + stride * bmp.height) {
            return bmp;
        }
        bmp.words.resize(static_cast<size_t>(bmp.width) * bmp.height);
        for (int y = 0; y < bmp.height; ++y) {
            for (int x = 0; x < bmp.width; ++x) {
                bmp.words[static_cast<size_t>(y) * bmp.width + x] = static_cast<uint16_t>(
                    Le(bytes, offset + (bmp.height - 1 - y) * stride + 2 * x, 2));
            }
        }
    }
    bmp.read = true;
    return bmp;
}

struct Sheet {
    std::string name;
    int kind;
    int width, height;
    bool recoloured;
};

std::vector<Sheet> Sheets()
{
    const int columns = TERRAIN_RECORD_COUNT;
    std::vector<Sheet> out;
    for (int d : kHexSizes) {
        for (int version = 0; version < 4; ++version) {
            const bool night = (version & 1) != 0, fog = (version & 2) != 0;
            out.push_back({MapSheetName("land%d_base", d, night, fog), DATA_PATH_BMP, columns * d,
                           2 * d, false});
            out.push_back({MapSheetName("land%d_build", d, night, fog), DATA_PATH_BMP,
                           kBuildingSheetColumns * d, kBuildingSheetRows * d, true});
            out.push_back({MapSheetName("bridge%d", d, night, fog), DATA_PATH_BMP,
                           kBridgeSheetColumns * d, kBridgeSheetRows * d, true});
            out.push_back(
                {MapSheetName("beach%d", d, night, fog), DATA_PATH_BMP, kBeachCells * d, d, false});
        }
        const std::string n = std::to_string(d);
        out.push_back({MapSheetName("land%d_mark", d, false, false), DATA_PATH_BMP,
                       kMarkSheetColumns * d, kMarkSheetRows * d, true});
        out.push_back(
            {"road_" + n + ".bmp", DATA_PATH_BMP, kSideMaskCells * d, kRoadSheetRows * d, false});
        out.push_back(
            {"road_" + n + "n.bmp", DATA_PATH_BMP, kSideMaskCells * d, kRoadSheetRows * d, false});
        out.push_back(
            {"hokyu" + n + ".bmp", DATA_PATH_BMP, kSideMaskCells * d, kSupplyRows * d, false});
        out.push_back(
            {"hokyu_build" + n + ".bmp", DATA_PATH_BMP, kSupplyBuildingCells * d, d, false});
        out.push_back({"markhex_" + n + ".bmp", DATA_PATH_BMP, kMarkHexCells * d, d, false});
        out.push_back(
            {"effect_" + n + ".bmp", DATA_PATH_BMP, kEffectColumns * d, kEffectRows * d, false});
        out.push_back({"megabomb_" + n + ".bmp", DATA_PATH_BMP, 8 * d, d, false});
        out.push_back({"Lvicon_" + n + ".bmp", DATA_PATH_BMP, 2 * d, d, false});
        out.push_back({"border" + n + ".bmp", DATA_PATH_BMP, 6 * d, kBorderRows * d, true});
        for (int file = 1; file <= 4; ++file) {
            out.push_back({"ecmint" + n + "_" + std::to_string(file) + ".bmp", DATA_PATH_BMP,
                           kCoverageCells * d, d, true});
        }
        out.push_back({"minkan" + n + ".bmp", DATA_PATH_BMP, kCivilianCells * d, 2 * d, false});
        out.push_back(
            {"unit" + n + ".bmp", DATA_PATH_UNIT, kUnitSheetColumns * d, kUnitSheetRows * d, true});
    }
    for (int version = 0; version < 4; ++version) {
        out.push_back({HexMaskSheetName(version & 1, version & 2), DATA_PATH_BMP,
                       columns * kTransitionSize, 6 * kTransitionSize, false});
    }
    out.push_back({"unit16_e.bmp", DATA_PATH_UNIT, 64, 256, true});
    out.push_back({"minkan16_e.bmp", DATA_PATH_BMP, kCivilianCells * 16, 32, false});
    out.push_back({"unit32.bmp", DATA_PATH_BMP, 128, 512, true});
    out.push_back({"unit48.bmp", DATA_PATH_BMP, 192, 768, true});
    out.push_back({"unit01_1.bmp", DATA_PATH_MUNIT, kUnitIconCount * 32, 32, true});
    out.push_back({"unit01_2.bmp", DATA_PATH_MUNIT, kUnitIconCount * 48, 48, true});
    out.push_back({"hexframe.bmp", DATA_PATH_BMP, kHexSheetWidth, kHexSheetHeight, false});
    out.push_back({"hexmask.bmp", DATA_PATH_BMP, kHexSheetWidth, kHexSheetHeight, false});
    out.push_back({"bridgemask.bmp", DATA_PATH_BMP, kBridgeMaskCells * kHexSheetWidth,
                   kHexSheetHeight, false});
    out.push_back(
        {"tochika.bmp", DATA_PATH_BMP, kPillboxCells * kHexSheetWidth, kHexSheetHeight, false});
    out.push_back({"bomb.bmp", DATA_PATH_BMP, 384, 176, false});
    out.push_back({"seisan.bmp", DATA_PATH_BMP, 12, 12, false});
    out.push_back({"jirai.bmp", DATA_PATH_BMP, 192, 48, false});
    out.push_back({"maplayer.bmp", DATA_PATH_BMP, 30, 9, false});
    out.push_back({"ecmcc.bmp", DATA_PATH_BMP, 48, 48, true});
    out.push_back({"land16_build.bmp", DATA_PATH_BMP, 432, 64, true});
    out.push_back({"hq1.bmp", DATA_PATH_BMP, columns, 2, false});
    out.push_back({"hq2.bmp", DATA_PATH_BMP, columns * 2, 4, false});
    // The hover panels (troop rows at 21g + 10, land rows at 145 and 9 with the landing marks'
    // line under them, the label picture's box (8, 8) 280 x 240) and the background tile.
    out.push_back({"quicktroop.bmp", DATA_PATH_BMP, 296, 136, false});
    out.push_back({"quicktroopland.bmp", DATA_PATH_BMP, 296, 170 + kHoverMarkLine, false});
    out.push_back({"quickland.bmp", DATA_PATH_BMP, 296, 34 + kHoverMarkLine, false});
    out.push_back({"quicklabel.bmp", DATA_PATH_BMP, 296, 256, false});
    out.push_back({"bg.bmp", DATA_PATH_BMP, 256, 256, false});
    return out;
}

TEST(PictureFiles, EverySheetHasTheSizeOfItsCells)
{
    for (const Sheet& sheet : Sheets()) {
        SCOPED_TRACE(sheet.name);
        const Bmp bmp = ReadBmp(sheet.name, sheet.kind);
        ASSERT_TRUE(bmp.read);
        EXPECT_EQ(bmp.width, sheet.width);
        EXPECT_EQ(bmp.height, sheet.height);
        if (sheet.recoloured) {
            EXPECT_EQ(bmp.bits, 8);
        }
    }
}

/// Whether a colour-table entry is one the recolouring leaves alone (greys, the key) or turns
/// into the camp's colour (camp 0's hue, 225 degrees).
bool OwnerColour(uint32_t c)
{
    const int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
    if (r == g && g == b) {
        return true;
    }
    if (c == 0xFF00FF) {
        return true;
    }
    if (!(b > g && g >= r)) {
        return false;
    }
    const double k = static_cast<double>(g - r) / (b - r);
    return k > 0.1 && k < 0.4;
}

/// Every pixel of the cells (@p rows of d, each @p columns wide) is the key, a grey or camp 0's
/// colour, and some are camp 0's colour.
void ExpectOwnerRows(const std::string& name, int kind, int d, std::vector<int> rows)
{
    SCOPED_TRACE(name);
    const Bmp bmp = ReadBmp(name, kind);
    ASSERT_TRUE(bmp.read);
    ASSERT_EQ(bmp.bits, 8);
    int coloured = 0;
    for (int row : rows) {
        for (int y = row * d; y < (row + 1) * d; ++y) {
            for (int x = 0; x < bmp.width; ++x) {
                const uint32_t c = bmp.colours[bmp.At(x, y)];
                ASSERT_TRUE(OwnerColour(c))
                    << "pixel (" << x << ", " << y << ") is " << std::hex << c;
                const int r = c >> 16 & 255, b = c & 255;
                coloured += (c != 0xFF00FF && b > r) ? 1 : 0;
            }
        }
    }
    EXPECT_GT(coloured, 0);
}

TEST(PictureFiles, OwnerPartsAreInCampColourAndGreyOnly)
{
    for (int d : kHexSizes) {
        ExpectOwnerRows(MapSheetName("land%d_build", d, false, false), DATA_PATH_BMP, d,
                        {kBuildingRowOwned, kBuildingRowDestroyedOwned});
        ExpectOwnerRows(MapSheetName("land%d_build", d, true, true), DATA_PATH_BMP, d,
                        {kBuildingRowOwned, kBuildingRowDestroyedOwned});
        ExpectOwnerRows(MapSheetName("land%d_mark", d, false, false), DATA_PATH_BMP, d, {1, 3});
        ExpectOwnerRows("border" + std::to_string(d) + ".bmp", DATA_PATH_BMP, d, {0, 1, 2, 3});
        ExpectOwnerRows("unit" + std::to_string(d) + ".bmp", DATA_PATH_UNIT, d,
                        {0, 1, 2, 3, 4, 5, 6, 7});
    }
    ExpectOwnerRows("unit01_1.bmp", DATA_PATH_MUNIT, 32, {0});
    ExpectOwnerRows("unit01_2.bmp", DATA_PATH_MUNIT, 48, {0});
}

TEST(PictureFiles, KeyedSheetsKeepMagentaForTheKeyOnly)
{
    // The first entry of every recoloured table is the key; no other entry may look like it.
    for (const Sheet& sheet : Sheets()) {
        if (!sheet.recoloured) {
            continue;
        }
        SCOPED_TRACE(sheet.name);
        const Bmp bmp = ReadBmp(sheet.name, sheet.kind);
        ASSERT_TRUE(bmp.read);
        ASSERT_FALSE(bmp.colours.empty());
        EXPECT_EQ(bmp.colours[0], 0xFF00FFu);
        for (size_t i = 1; i < bmp.colours.size(); ++i) {
            EXPECT_NE(bmp.colours[i], 0xFF00FFu) << i;
        }
    }
}

namespace bs = battle_sheets;

/// The weapon-effect file of each effect kind that has one, as the battle scene names them.
constexpr int kEffectFiles[][2] = {
    {1, 1},   {2, 2},   {3, 3},   {6, 7},   {7, 12},  {8, 25},  {9, 4},   {11, 5},  {12, 6},  {13, 16},
    {16, 22}, {17, 22}, {18, 28}, {19, 29}, {21, 23}, {22, 24}, {23, 22}, {24, 22}, {25, 22}, {26, 22},
    {27, 24}, {31, 12}, {32, 27}, {36, 8},  {37, 8},  {38, 9},  {39, 9},  {40, 10}, {41, 10}, {42, 11},
    {43, 11}, {44, 33}, {45, 33}, {51, 13}, {52, 14}, {53, 32}, {54, 32}, {56, 30}, {57, 30}, {58, 31},
    {59, 31}, {61, 24}, {62, 26}, {63, 24}, {64, 40}, {66, 18}, {67, 18}, {68, 19}, {69, 19}, {70, 20},
    {71, 20}, {72, 21}, {73, 21}, {74, 37}, {75, 38}, {76, 15}, {77, 17}, {78, 17}, {79, 17}, {80, 35},
    {82, 36}, {83, 39}};

std::string WeaponFileName(int file)
{
    char name[16];
    std::snprintf(name, sizeof name, "wp%02d.bmp", file);
    return name;
}

/// Whether some pixel of the rectangle is not the key.
bool Painted(const Bmp& bmp, int x0, int y0, int w, int h)
{
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (bmp.Pixel(x, y) != 0xFF00FF) {
                return true;
            }
        }
    }
    return false;
}

/// Every cell of @p block holds a picture.
void ExpectCellsPainted(const Bmp& bmp, const bs::Block& block)
{
    ASSERT_LE(block.Right(), bmp.width);
    ASSERT_LE(block.Bottom(), bmp.height);
    for (int row = 0; row < block.rows; ++row) {
        for (int column = 0; column < block.columns; ++column) {
            EXPECT_TRUE(Painted(bmp, block.CellX(column), block.CellY(row), block.w, block.h))
                << "cell " << column << ", " << row << " of the block at " << block.x << ", " << block.y;
        }
    }
}

/// Whether a colour the scene converts to 5-5-5 comes out as the key, magenta.
bool TurnsIntoTheKey(uint32_t c)
{
    return (c >> 19 & 31) == 31 && (c >> 11 & 31) == 0 && (c >> 3 & 31) == 31;
}

TEST(PictureFiles, BattleEffectPicturesAreOnlyTransparentWhereTheyAreMagenta)
{
    // The scene keeps five bits a channel: a colour near magenta would become a hole.
    std::vector<std::string> names = {"frame2.bmp"};
    for (const bs::WeaponSheet& sheet : bs::kWeaponSheets) {
        names.push_back(WeaponFileName(sheet.file));
    }
    for (const char* part : bs::kPartNames) {
        names.push_back(std::string(part) + ".bmp");
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Bmp bmp = ReadBmp(name, DATA_PATH_RF);
        ASSERT_TRUE(bmp.read);
        ASSERT_FALSE(bmp.pixels.empty());
        for (uint32_t c : bmp.pixels) {
            ASSERT_TRUE(c == 0xFF00FF || !TurnsIntoTheKey(c)) << std::hex << c;
        }
    }
}

TEST(PictureFiles, BattleSheetsHoldEveryCellOfTheirLayout)
{
    // Every file that an effect kind names is a sheet of the layout, of the size of its blocks,
    // with a picture in each cell the routines cut.
    for (const auto& [kind, file] : kEffectFiles) {
        SCOPED_TRACE("effect kind " + std::to_string(kind));
        const bs::WeaponSheet* sheet = nullptr;
        for (const bs::WeaponSheet& s : bs::kWeaponSheets) {
            sheet = s.file == file ? &s : sheet;
        }
        ASSERT_NE(sheet, nullptr) << WeaponFileName(file);
        const Bmp bmp = ReadBmp(WeaponFileName(file), DATA_PATH_RF);
        ASSERT_TRUE(bmp.read) << WeaponFileName(file);
        EXPECT_EQ(bmp.width, bs::SheetSizeOf(sheet->holds).w);
        EXPECT_EQ(bmp.height, bs::SheetSizeOf(sheet->holds).h);
        for (size_t i = 0; i < std::size(bs::kAllBlocks); ++i) {
            if (sheet->holds >> i & 1u) {
                ExpectCellsPainted(bmp, bs::kAllBlocks[i]);
            }
        }
    }
    // The effect parts, of their sizes, every stage of their blocks painted.
    struct PartBlocks {
        int part;
        std::vector<bs::Block> blocks;
    };
    const PartBlocks parts[] = {
        {bs::PART_GUN_TRAIL, {bs::kGunTrail}},
        {bs::PART_MISSILE_TRAIL, {bs::kMissileTrail[0], bs::kMissileTrail[1], bs::kMissileTrail[2], bs::kMissileTrail[3]}},
        {bs::PART_RISING_TRAIL, {bs::kRisingTrail}},
        {bs::PART_MUZZLE, {bs::kMuzzle}},
        {bs::PART_SPLASH, {bs::kSplash}},
        {bs::PART_PUFF, {bs::kPuff}},
        {bs::PART_SPARK, {bs::kSpark}},
        {bs::PART_DUST, {bs::kDust}},
        {bs::PART_BUBBLES, {bs::kBubbles}},
        {bs::PART_FLAK, {bs::kFlak}},
        {bs::PART_DEBRIS, {bs::kDebris}},
        {bs::PART_FIRE, {bs::kFire}},
        {bs::PART_SHOCKWAVE, {bs::kShockwave}},
        {bs::PART_GROUND_BLAST, {bs::kGroundBlastLarge, bs::kGroundBlastSmall}},
        {bs::PART_SMOKE, {bs::kSmokeLarge, bs::kSmokeSmall}},
        {bs::PART_SMALL_BLAST, {bs::kSmallBlastLarge, bs::kSmallBlastSmall}},
        {bs::PART_SHIP_BLAST, {bs::kShipBlast}},
        {bs::PART_UNUSED_17, {}},
        {bs::PART_WATER_COLUMN, {bs::kWaterColumn}},
        {bs::PART_FLASH, {bs::kFlash}},
        {bs::PART_LARGE_BLAST, {bs::kLargeBlast}},
        {bs::PART_MEDIUM_BLAST, {bs::kMediumBlast}},
    };
    ASSERT_EQ(std::size(parts), static_cast<size_t>(bs::kPartCount));
    for (const PartBlocks& part : parts) {
        const std::string name = std::string(bs::kPartNames[part.part]) + ".bmp";
        SCOPED_TRACE(name);
        const Bmp bmp = ReadBmp(name, DATA_PATH_RF);
        ASSERT_TRUE(bmp.read);
        EXPECT_EQ(bmp.width, bs::kPartSizes[part.part].w);
        EXPECT_EQ(bmp.height, bs::kPartSizes[part.part].h);
        for (const bs::Block& block : part.blocks) {
            ExpectCellsPainted(bmp, block);
        }
    }
    // The parts the scene names itself, and the picture of an empty side.
    for (const char* name : {"ef02a", "ef02b", "ef02c", "ef02d", "ef02g", "ef02e", "ef02f", "ef03a",
                             "ef03b", "ef03c", "ef03d", "ef03e"}) {
        EXPECT_TRUE(ReadBmp(std::string(name) + ".bmp", DATA_PATH_RF).read) << name;
    }
    const Bmp empty = ReadBmp("frame2.bmp", DATA_PATH_RF);
    ASSERT_TRUE(empty.read);
    EXPECT_EQ(empty.width, 500);
    EXPECT_EQ(empty.height, 300);
}

/// The difference of two 5-5-5 pixels: the sum of their channels' distances.
int Distance555(uint16_t a, uint16_t b)
{
    int d = 0;
    for (int shift : {0, 5, 10}) {
        d += std::abs((a >> shift & 31) - (b >> shift & 31));
    }
    return d;
}

TEST(PictureFiles, BattleBackgroundsHaveTheSizeTheirDrawingNeeds)
{
    // The sky scrolls over 960 pixels; the sea holds four 500-pixel frames of its waves; the
    // deep and the deep river fill a 500-pixel window; every ground picture also fills the
    // 960-pixel wide window.
    const std::vector<int> sky = {59, 60}, sea = {53, 54, 55, 56, 57, 63}, window = {58, 62};
    auto among = [](const std::vector<int>& list, int n) {
        return std::find(list.begin(), list.end(), n) != list.end();
    };
    for (int number = 0; number < kBattleBackgroundCount; ++number) {
        const std::string name = BattleBackgroundFileName(number);
        SCOPED_TRACE(name + " for background " + std::to_string(number));
        const Bmp bmp = ReadBmp(name, DATA_PATH_RF);
        ASSERT_TRUE(bmp.read);
        ASSERT_EQ(bmp.bits, 16);
        EXPECT_EQ(bmp.height, 300);
        if (among(sea, number)) {
            EXPECT_EQ(bmp.width, 2000);
        } else if (among(window, number)) {
            EXPECT_EQ(bmp.width, 500);
        } else if (among(sky, number)) {
            EXPECT_EQ(bmp.width, 960);
        } else {
            EXPECT_GE(bmp.width, 960);
        }
        // The night darkens every pixel but the sprites' key: a background never holds it.
        EXPECT_EQ(std::count(bmp.words.begin(), bmp.words.end(), 0x7C1F), 0);
        if (among(sea, number)) {
            // The waves move: the first three frames differ.
            auto frameDistance = [&](int f, int g) {
                long sum = 0;
                for (int y = 0; y < bmp.height; ++y) {
                    for (int x = 0; x < 500; ++x) {
                        sum += Distance555(bmp.Word(500 * f + x, y), bmp.Word(500 * g + x, y));
                    }
                }
                return sum;
            };
            EXPECT_GT(frameDistance(0, 1), 500L * 300 / 4);
            EXPECT_GT(frameDistance(1, 2), 500L * 300 / 4);
        }
    }
}

TEST(PictureFiles, ScrollingSkiesJoinAtTheirEnds)
{
    for (int number : {59, 60}) {
        const std::string name = BattleBackgroundFileName(number);
        SCOPED_TRACE(name);
        const Bmp bmp = ReadBmp(name, DATA_PATH_RF);
        ASSERT_TRUE(bmp.read);
        ASSERT_EQ(bmp.bits, 16);
        // Across the seam (last column to first) the picture changes no more than between any
        // two neighbouring columns.
        long seam = 0, neighbours = 0;
        for (int y = 0; y < bmp.height; ++y) {
            seam += Distance555(bmp.Word(bmp.width - 1, y), bmp.Word(0, y));
            for (int x = 0; x + 1 < bmp.width; ++x) {
                neighbours += Distance555(bmp.Word(x, y), bmp.Word(x + 1, y));
            }
        }
        const double perRow = static_cast<double>(seam) / bmp.height;
        const double typical = static_cast<double>(neighbours) / (bmp.height * (bmp.width - 1.0));
        EXPECT_LE(perRow, 2 * typical + 0.5) << "seam " << perRow << ", typical " << typical;
    }
}

TEST(PictureFiles, SceneWindowOutlinesAreWholeRectanglesInsideTheirWindows)
{
    struct Outline {
        const char* name;
        int width;
    };
    for (const Outline& outline : {Outline{"bg_mask1.dat", 500}, Outline{"bg_mask2.dat", 960}}) {
        SCOPED_TRACE(outline.name);
        const std::vector<uint8_t> bytes = ReadBytes(outline.name, DATA_PATH_RF);
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(bytes.size() % 16, 0u);
        const size_t count = bytes.size() / 16;
        EXPECT_LE(count, 400u);
        std::vector<std::vector<bool>> shown(300, std::vector<bool>(outline.width, false));
        int widest = 0;
        for (size_t i = 0; i < count; ++i) {
            const auto v = [&](int field) { return static_cast<int32_t>(Le(bytes, 16 * i + 4 * field, 4)); };
            const int left = v(0), top = v(1), right = v(2), bottom = v(3);
            ASSERT_TRUE(0 <= left && left < right && right <= outline.width) << i;
            ASSERT_TRUE(0 <= top && top < bottom && bottom <= 300) << i;
            widest = std::max(widest, right);
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    shown[y][x] = true;
                }
            }
        }
        // The outline is made for this window's width, and the names and the troop icon that
        // the scene writes over the picture are never cut.
        EXPECT_EQ(widest, outline.width);
        const int d = outline.width == 960 ? 190 : 0;
        for (int y = 20; y < 280; ++y) {
            for (int x = d + 120; x < outline.width - 40; ++x) {
                ASSERT_TRUE(shown[y][x]) << x << ", " << y;
            }
        }
    }
}

/// The frames of a unit picture by the letter of its file: h 4, p 2, a 2, s 3.
int FramesOfLetter(char letter)
{
    return letter == 'h' ? 4 : letter == 's' ? 3 : 2;
}

/// The letter a fight kind's picture must have, so that the scene animates it with its frames:
/// helicopters turn their rotor (h), as the hover car its fan for the 4-frame animation of its
/// routine; aircraft and missiles flicker (p); ships and submarines have their wake (s); ground
/// units and sites roll, walk or turn a radar (a).
char LetterOfFightKind(int kind)
{
    if (kind == 7 || kind == 5) {
        return 'h';
    }
    if (kind == 1 || kind == 2 || kind == 8 || kind == 9 || kind == 36 || kind == 37) {
        return 'p';
    }
    if (kind >= 20 && kind <= 29) {
        return 's';
    }
    return 'a';
}

/// Whether the scene draws a fight kind's units in a formation of ten.
bool IsFormationKind(int kind)
{
    return (kind >= 0 && kind <= 6 && kind != 1 && kind != 2) || (kind >= 10 && kind <= 16) ||
           kind == 31;
}

/// The 5-5-5 pixel the scene turns a colour into.
uint16_t To555(uint32_t c)
{
    return static_cast<uint16_t>((c >> 19 & 31) << 10 | (c >> 11 & 31) << 5 | (c >> 3 & 31));
}

} // namespace

TEST(PictureFiles, EveryWeaponHasItsUnitPicturesInBothFacings)
{
    KVWCCatalogue catalogue;
    catalogue.LoadArmamentData(0);
    catalogue.LoadWeaponData(0);
    KVWCFightDataTable fights;
    fights.Load(0, catalogue);
    const std::vector<KVWCWeapon>& weapons = catalogue.GetWeaponVector(0);
    ASSERT_FALSE(weapons.empty());
    for (const KVWCWeapon& weapon : weapons) {
        SCOPED_TRACE(weapon.id);
        const KVWCFightData* fight = fights.Get(weapon.id);
        ASSERT_NE(fight, nullptr);
        EXPECT_EQ(fight->pictureNumber, weapon.picture) << "the scene and the panels read one";
        // The scene's name resolution: the first letter of h, p, a, s with an existing file.
        char letter = 0;
        Bmp left, right;
        for (char l : {'h', 'p', 'a', 's'}) {
            char name[32];
            std::snprintf(name, sizeof name, "%04d%c_L.bmp", fight->pictureNumber, l);
            left = ReadBmp(name, DATA_PATH_UNIT);
            if (left.read) {
                std::snprintf(name, sizeof name, "%04d%c_R.bmp", fight->pictureNumber, l);
                right = ReadBmp(name, DATA_PATH_UNIT);
                letter = l;
                break;
            }
        }
        ASSERT_NE(letter, 0) << "no picture " << fight->pictureNumber;
        ASSERT_TRUE(right.read) << "no _R form";
        EXPECT_EQ(letter, LetterOfFightKind(fight->kind)) << "fight kind " << int(fight->kind);
        const int frames = FramesOfLetter(letter);
        ASSERT_EQ(left.height % frames, 0);
        const int w = left.width, h = left.height / frames;
        ASSERT_EQ(right.width, w);
        ASSERT_EQ(right.height, left.height);
        if (IsFormationKind(fight->kind)) {
            // The back row's 55 % copies stand 64 pixels apart and may touch by 8 at most; the
            // front row at y 162 stays inside the 300 rows.
            EXPECT_LE(w * 55 / 100, 72);
            EXPECT_GE(w * 55 / 100, 48) << "too small to read at the back";
            EXPECT_LE(162 + h, 300);
        } else {
            // One body fills its window and the panels' 360 × 160 frame takes it whole.
            EXPECT_LE(w, 360);
            EXPECT_LE(h, 160);
            EXPECT_GE(w, 240);
        }
        int keyed = 0, changed = 0;
        for (int f = 0; f < frames; ++f) {
            EXPECT_EQ(left.Pixel(0, f * h), 0xFF00FFu) << "frame " << f << " is a sprite";
            for (int y = f * h; y < (f + 1) * h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const uint32_t c = left.Pixel(x, y);
                    EXPECT_EQ(right.Pixel(w - 1 - x, y), c) << "_R is _L facing right";
                    if (c == 0xFF00FF) {
                        ++keyed;
                    } else if (To555(c) == 0x7C1F) {
                        ADD_FAILURE() << "(" << x << ", " << y << ") turns into the key";
                        return;
                    }
                    changed += f > 0 && c != left.Pixel(x, y - f * h) ? 1 : 0;
                }
            }
        }
        EXPECT_GT(keyed, 0);
        EXPECT_LT(keyed, w * h * frames * 9 / 10) << "the unit fills a tenth of its frames";
        EXPECT_GT(changed, 0) << "the frames move";
    }
    const Bmp plate = ReadBmp("0000.bmp", DATA_PATH_UNIT);
    ASSERT_TRUE(plate.read);
    EXPECT_EQ(plate.width, 360);
    EXPECT_EQ(plate.height, 160);
}

TEST(PictureFiles, FormationUnitsFireFromTheirGuns)
{
    // A formation unit's shots start at its muzzle: the 60 × 16 muzzle cell's top-left, so the
    // barrel ends on the cell's middle row. Pictures and muzzles must not drift apart.
    KVWCCatalogue catalogue;
    catalogue.LoadArmamentData(0);
    catalogue.LoadWeaponData(0);
    KVWCFightDataTable fights;
    fights.Load(0, catalogue);
    int checked = 0;
    for (const KVWCWeapon& weapon : catalogue.GetWeaponVector(0)) {
        const KVWCFightData* fight = fights.Get(weapon.id);
        ASSERT_NE(fight, nullptr);
        if (!IsFormationKind(fight->kind)) {
            continue;
        }
        Bmp left;
        for (char l : {'h', 'p', 'a', 's'}) {
            char name[32];
            std::snprintf(name, sizeof name, "%04d%c_L.bmp", fight->pictureNumber, l);
            if ((left = ReadBmp(name, DATA_PATH_UNIT)).read) {
                break;
            }
        }
        ASSERT_TRUE(left.read) << weapon.id;
        for (int k = 0; k < 5; ++k) {
            const KVWCFightGroup& group = fight->groups[k];
            if (group.effectKind == 0) {
                continue;
            }
            SCOPED_TRACE(std::to_string(weapon.id) + " slot " + std::to_string(k + 1));
            const int mx = group.muzzleX, my = group.muzzleY + 8;
            bool onGun = false;
            for (int dy = -3; dy <= 3 && !onGun; ++dy) {
                for (int dx = -3; dx <= 3 && !onGun; ++dx) {
                    const int x = mx + dx, y = my + dy;
                    onGun = x >= 0 && y >= 0 && x < left.width && y < left.height &&
                            left.Pixel(x, y) != 0xFF00FF;
                }
            }
            EXPECT_TRUE(onGun) << "nothing of the unit at the muzzle (" << mx << ", " << my << ")";
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
}
