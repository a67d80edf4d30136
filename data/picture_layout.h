/// @file
/// Where the pictures of the bitmap and unit folders keep their cells: the map sheets at the three
/// hex sizes with their night and fog versions, the strips of the cell and unit drawing, and the
/// small sheets whose inner layout the drawing code and the picture generator agree on here.
/// Every offset is in cells of the sheet's hex size d (16, 32 or 48) unless it says pixels.
///
/// Plain C++ without Windows headers: the picture generator includes it too.
#pragma once

#include <cstdint>
#include <string>

#include "data/master_ids.h"

// ---------------------------------------------------------------------------------------------
// Hex cells. A hex of size d fills a d × d cell: pointed top and bottom at x = d / 2, straight
// sides from y = d / 4 to 3d / 4; rows are 3d / 4 apart. Outside the hex a cell is magenta.

inline constexpr int kHexSizeCount = 3;
inline constexpr int kHexSizes[kHexSizeCount] = {16, 32, 48};

/// The day, night, fog and fog-by-night versions of a sheet.
enum KVWCSheetLight : int {
    SHEET_DAY = 0,
    SHEET_NIGHT = 1,
};

/// "land48_base.bmp" and its versions: the stem with the size, "_d" for fog, "n" for night.
/// @p stem holds "%d" where the size goes ("land%d_base", "road_%d", "beach%d").
inline std::string MapSheetName(const char* stem, int size, bool night, bool fog)
{
    std::string name;
    for (const char* p = stem; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] == 'd') {
            name += std::to_string(size);
            ++p;
        } else {
            name += *p;
        }
    }
    if (fog) {
        name += "_d";
    }
    if (night) {
        name += "n";
    }
    return name + ".bmp";
}
/// The coast transition sheets exist at 48 pixels only and carry no size: "hex_mask.bmp".
inline std::string HexMaskSheetName(bool night, bool fog)
{
    return std::string("hex_mask") + (fog ? "_d" : "") + (night ? "n" : "") + ".bmp";
}

// ---------------------------------------------------------------------------------------------
// Terrain: "land%d_base" (+ night, fog). Column = the terrain record's picture index; row 0 the
// plain hex, row 1 the same with the hex frame drawn on it. Columns of the building records show
// the neutral building on its ground (the building strips hold the drawn ones).

inline constexpr int kTerrainRowPlain = 0;
inline constexpr int kTerrainRowFramed = 1;
inline constexpr int kTerrainSheetRows = 2;

/// Ground transitions (48 pixels, "hex_mask" + night, fog): cell (picture index, side) continues a
/// hex's own ground across side s into a neighbour of the same transition group (the ridges of a
/// mountain range), drawn over the base hex; cells of other terrain are empty.
inline constexpr int kTransitionSize = 48;

/// The transition group of terrain record @p record: neighbours of one group join across their
/// common side; 0 joins nothing.
constexpr int TerrainTransitionGroup(int record)
{
    switch (record) {
    case TERRAIN_HIGH_MOUNTAINS:
    case TERRAIN_MOUNTAINS:
    case TERRAIN_SNOW_MOUNTAINS:
        return 1;
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Buildings: "land%d_build" (+ night, fog), 8 bits per pixel. Column = the building record's
// picture index (record - 31, 0-18; the bridge's column 18 is the water under a bridge, columns
// 19-26 whole bridges of shapes 1-8 for the 16-pixel icons). Rows: 0 the picture, 1 its camp-
// coloured parts over the magenta key, 2 the destroyed picture, 3 its camp-coloured parts.

inline constexpr int kBuildingSheetColumns = kBuildingStripColumns;
inline constexpr int kBuildingRowPlain = 0;
inline constexpr int kBuildingRowOwned = 1;
inline constexpr int kBuildingRowDestroyed = 2;
inline constexpr int kBuildingRowDestroyedOwned = 3;
inline constexpr int kBuildingSheetRows = 4;

/// Bridges: "bridge%d" (+ night, fog), 8 bits per pixel. Column = bridge shape 0-8 (the side-mask
/// table's order); columns 9-11 are the road-shape ids without sides and stay empty. Rows: 0 the
/// deck without owner, 1 the deck with its camp-coloured rails, 2 and 3 the same destroyed, 4 the
/// temporary (pontoon) bridge, 5 the same with the hex frame. Only the deck is drawn; the water
/// under it is the building sheet's bridge column.
inline constexpr int kBridgeSheetColumns = 12;
inline constexpr int kBridgeRowPlain = 0;
inline constexpr int kBridgeRowOwned = 1;
inline constexpr int kBridgeRowDestroyed = 2;
inline constexpr int kBridgeRowDestroyedOwned = 3;
inline constexpr int kBridgeRowTemporary = 4;
inline constexpr int kBridgeRowTemporaryFramed = 5;
inline constexpr int kBridgeSheetRows = 6;

/// Marks drawn over a background picture: "land%d_mark", 8 bits per pixel. Row 0 cells 0-18 the
/// buildings without ground (cell by building kind, see BuildingMarkCell), cells 19-21 the
/// pillbox, trenches and ruins; row 1 the camp-coloured parts of row 0; row 2 cells 0-8 the
/// bridge decks by shape, cells 9-17 the laid roads of temporary bridges by road-shape id;
/// row 3 the camp-coloured parts of row 2.
inline constexpr int kMarkSheetColumns = 22;
inline constexpr int kMarkSheetRows = 4;
inline constexpr int kMarkPillboxCell = 20;

/// The cell of row 0 of the mark sheet that shows building record @p record, -1 for none.
constexpr int BuildingMarkCell(int record)
{
    if (record >= TERRAIN_CAPITAL && record <= TERRAIN_HELIPORT) {
        return record - TERRAIN_CAPITAL;
    }
    if (record == TERRAIN_FACTORY || record == TERRAIN_ARMS_FACTORY) {
        return record - 29;
    }
    if (record == TERRAIN_PORT || record == TERRAIN_NAVAL_PORT) {
        return record - 33;
    }
    constexpr int kLater[8] = {10, 14, 18, 15, 13, 12, 16, 17};
    if (record >= TERRAIN_ARMY_BASE && record <= TERRAIN_FORTRESS) {
        return kLater[record - TERRAIN_ARMY_BASE];
    }
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Hex frame and hex mask: "hexframe.bmp" (magenta key) and "hexmask.bmp" (no key: black inside
// the hex, magenta outside) hold one cell per size, one under the other: 16 pixels at y 0, 32 at
// y 16 and 48 at y 48; 48 pixels wide.

inline constexpr int kHexSheetWidth = 48;
inline constexpr int kHexSheetHeight = 96;
/// The top pixel row of the cell of hex size @p size in the per-size sheets (hexframe, hexmask,
/// bridgemask, tochika).
constexpr int HexSheetRow(int size)
{
    return size == 16 ? 0 : size == 32 ? 16 : 48;
}

/// "bridgemask.bmp" (red key 0x0000FF): per size at HexSheetRow, cell 0 the production overlay,
/// cell 1 + s the deck of bridge shape s in white over the red key.
inline constexpr int kBridgeMaskCells = 1 + kBridgeShapeCount;
/// "tochika.bmp": per size at HexSheetRow, cell 0 the pillbox, cell 1 the damaged pillbox.
inline constexpr int kPillboxCells = 2;

// ---------------------------------------------------------------------------------------------
// Roads, rivers and supply lines run from the hex centre to the middle of each side whose bit is
// set in a six-bit side mask (bit s = side s: 0 west, 1 south-west, 2 south-east, 3 east, 4
// north-east, 5 north-west), so that pieces of neighbours join.

inline constexpr int kSideMaskCells = 64;

/// "road_%d" (+ night): column = side mask. Rows: 0 roads, 1-3 rivers (plain, deep, frozen: the
/// river word's kind), 4 the roads of buildings (only the part near the hex side, so that the
/// building stays in sight), 5-7 the rivers with the hex frame; rows 8-15 the same under fog.
inline constexpr int kRoadRowRoad = 0;
inline constexpr int kRoadRowRiver = 1;
inline constexpr int kRoadRowBuildingRoad = 4;
inline constexpr int kRoadRowRiverFramed = 5;
inline constexpr int kRoadRowFog = 8;
inline constexpr int kRoadSheetRows = 16;

/// "beach%d" (+ night, fog): cell s = the shore along side s of a water hex (occupancy byte 52).
inline constexpr int kBeachCells = 6;

/// "hokyu%d": row 0 the supply lines by side mask, row 1 the same for the unpruned network.
inline constexpr int kSupplyRows = 2;
/// "hokyu_build%d": cell 0 a building that supplies its camp, 1 an allied one, 2 one cut off.
inline constexpr int kSupplyBuildingCells = 3;

// ---------------------------------------------------------------------------------------------
// Hex marks and effects.

/// "markhex_%d": cell k shows mark bit k of the hex mark word (1 reachable, 2 threatened, 4
/// enemy target, 8 fast move, 64 blink, 128 the shown troop, 256 destroyed, 512 route point, 1024
/// repair target, 2048 candidate, 4096 target to confirm, 8192 marked target, 0x4000 way point,
/// 0x8000 standing-order route), except cells 4 and 5, the fog of the picture layer in its two
/// styles; cell 16 frames the selected troop (bits 16 and 32), cell 17 the end of a route.
inline constexpr int kMarkHexFogCell = 4;
inline constexpr int kMarkHexFogCell2 = 5;
inline constexpr int kMarkHexSelectedCell = 16;
inline constexpr int kMarkHexRouteEndCell = 17;
inline constexpr int kMarkHexCells = 18;

/// "effect_%d": 9 × 3 cells. Row 0: 0 reachable, 1 reachable with the fast move, 2 smoke, 3 fire,
/// 4 blast ring, 5 a destroyed building burning, 6 reachable but threatened, 7 blocked, 8 an
/// enemy's zone of control; row 1 cell 0 a label with a picture; row 2 cell 8 the rim outside the
/// map. Other cells are empty.
inline constexpr int kEffectColumns = 9;
inline constexpr int kEffectRows = 3;
inline constexpr int kEffectDestroyedCell = 5;
inline constexpr int kEffectLabelPictureCell = 9; ///< row 1, cell 0
inline constexpr int kEffectRimColumn = 8;
inline constexpr int kEffectRimRow = 2;

/// "border%d": columns = side 0-5, rows = the side field 0-3 (2 border edge, 3 closable edge;
/// rows 0 and 1 a faint and a plain territory edge), in camp 0's colour for the recolouring.
inline constexpr int kBorderRows = 4;

/// "ecmint%d_%d" (size, 1-4): 28 cells of one covered area (interception for files 1 and 2, ECM
/// for 3 and 4), each tinted inside; cell k also outlines the area along the hex sides of bit s
/// of kCoverageOutlineSides[k] (0 W, 1 SW, 2 SE, 3 E, 4 NE, 5 NW). These are the cells the
/// coverage marking sets bits for: 0 the inside of an area, 1-6 the outer edge of the ring walk's
/// sides 1-5 and 0, 7-12 the inner edge at the corners of an area without its first ring, 13-18
/// the outer corners, 19-21 and 22-27 the sides and corners of an area two hexes wide without its
/// first ring, outlined inside and out.
inline constexpr int kCoverageCells = 28;
inline constexpr uint8_t kCoverageOutlineSides[kCoverageCells] = {
    0x00,                               // 0: inside
    0x21, 0x30, 0x18, 0x0C, 0x06,       // 1-5: W+NW, NW+NE, NE+E, E+SE, SE+SW
    0x03,                               // 6: W+SW
    0x08, 0x04, 0x02, 0x01, 0x20, 0x10, // 7-12: E, SE, SW, W, NW, NE
    0x31, 0x38, 0x1C, 0x0E, 0x07, 0x23, // 13-18: outer corners NW, NE, E, SE, SW, W
    0x2D, 0x36, 0x1B,                   // 19-21: W+NW+E+SE, NW+NE+SE+SW, W+SW+NE+E
    0x35, 0x3A, 0x1D, 0x2E, 0x17, 0x2B, // 22-27: corners NW, NE, E, SE, SW, W with the inner side
};
/// Cells 7-12 outline an inner edge, which is drawn lighter than an outer one.
constexpr bool IsInnerCoverageEdge(int cell)
{
    return cell >= 7 && cell <= 12;
}

// ---------------------------------------------------------------------------------------------
// Troops. Unit icons 0-63 sit at cell (icon / 16, icon mod 16) of the 4 × 16 unit sheets of the
// unit folder: "unit16.bmp", "unit16_e.bmp" (moved), "unit32.bmp", "unit48.bmp", in camp 0's
// colour for the recolouring (8 bits per pixel). Unit pictures: "unit%02d_1.bmp" (32) and
// "unit%02d_2.bmp" (48) of the unit-picture folder, a row of cells; picture id 100·n + k is cell
// k - 1 of sheet n. Civilians: "minkan%d.bmp", cell c - 100 of icon c, row 0 the symbol, row 1
// the picture; "minkan16_e.bmp" the moved ones.

inline constexpr int kUnitSheetColumns = 4;
inline constexpr int kUnitSheetRows = 16;
inline constexpr int kUnitIconCount = 64;
inline constexpr int kCivilianCells = 8;

/// "jirai.bmp": land and sea mine cells side by side, 2d wide, at x 0 (48), 96 (32), 160 (16).
constexpr int MineSheetX(int size)
{
    return size == 48 ? 0 : size == 32 ? 96 : 160;
}

// ---------------------------------------------------------------------------------------------
// Hover panel. "quickland.bmp" and "quicktroopland.bmp": the land line (terrain icon at x 88,
// name from x 108) and, this many pixels under it, the line of the three landing marks, the
// airborne drop at x 88, the air landing at x 156 and the sea landing at x 248, 16 wide each.

inline constexpr int kHoverMarkLine = 18;
inline constexpr int kHoverMarkX[3] = {88, 156, 248};
