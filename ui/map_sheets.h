/// @file
/// The sprite sheets of the map view: the surface ids of the map window's DirectDraw manager,
/// the files they are loaded or composed from, and the cell layout in which the map drawing reads
/// them. The picture tool writes the sheets in exactly this layout; this header is the one place
/// both sides agree on it.
///
/// d is the hex size (16, 32 or 48). A cell is d × d unless said otherwise; cell (c, r) of a
/// sheet is the square at (c × d, r × d). Magenta (255, 0, 255) is transparent everywhere except
/// in the bridge mask, whose key is red (255, 0, 0). Sheets that a camp's colour is put into by
/// the recolouring filter are 8-bit palettised BMPs.
///
/// Plain C++ without Windows headers: the host tools include it too.
#pragma once

#include <cstdint>

/// Surface ids of the map window's manager.
enum KVWCMapSurface : int {
    /// Terrain base, "land{d}_base.bmp" [n]: one column per terrain picture index (56), row 0 the
    /// plain hex, row 1 the hex with its frame drawn in.
    MAP_SURFACE_TERRAIN = 0,
    /// Buildings per owner, composed from "land{d}_build.bmp" [n] (27 columns by building
    /// picture index, rows: 0 intact, 1 intact owner overlay, 2 destroyed, 3 destroyed owner
    /// overlay). The surface is 27 × 18 cells: row s = owner slot s (0 none, 1-8 camps 0-7),
    /// row 9 + s the destroyed building.
    MAP_SURFACE_BUILDINGS = 1,
    /// Bridges per owner, composed from "bridge{d}.bmp" [n]: 9 columns by bridge shape (0-8),
    /// rows 0 unowned, 1 owned (recoloured), 2 destroyed unowned, 3 destroyed owned, 4 the
    /// temporary bridge, 5 the temporary bridge with frame. The surface is 9 × 18 cells as 1.
    MAP_SURFACE_BRIDGES = 2,
    /// Rows 4-5 of the bridge sheet: the temporary bridge by road shape, plain and framed.
    MAP_SURFACE_BRIDGE_EXTRAS = 3,
    MAP_SURFACE_TERRAIN_FOG = 4,        ///< "land{d}_base_d.bmp" [n], as 0
    MAP_SURFACE_BUILDINGS_FOG = 5,      ///< from "land{d}_build_d.bmp" [n], as 1
    MAP_SURFACE_BRIDGES_FOG = 6,        ///< from "bridge{d}_d.bmp" [n], as 2
    MAP_SURFACE_BRIDGE_EXTRAS_FOG = 7,  ///< as 3
    /// Coast transitions, 48 px only: "hex_mask.bmp" [n], cell (terrain picture index, side):
    /// the piece that joins the hex to a neighbour of the same transition group across side
    /// 0-5 (0 W, 1 SW, 2 SE, 3 E, 4 NE, 5 NW). 56 × 6 cells of 48.
    MAP_SURFACE_COAST = 8,
    MAP_SURFACE_COAST_FOG = 9, ///< "hex_mask_d.bmp" [n], as 8
    /// Hex frame, "hexframe.bmp", one file for all sizes: the 16-px frame at (0, 0), the 32-px
    /// frame at (0, 16), the 48-px frame at (0, 48).
    MAP_SURFACE_HEX_FRAME = 10,
    /// Hex mask, "hexmask.bmp" (no key), laid out as the frame: white inside the hex, black out.
    MAP_SURFACE_HEX_MASK = 11,
    /// Building marks per owner, composed from row 0 (cells 0-18) and its overlay row 1 of
    /// "land{d}_mark.bmp": 19 × 9 cells, row = owner slot, column = building picture index: the
    /// owner's flag on an intact owned building.
    MAP_SURFACE_BUILDING_FLAGS = 12,
    /// Cells 19-21 of row 0 of the mark sheet: 0 the capital star, 1 the damaged-building mark,
    /// 2 the ready-unit mark of a building.
    MAP_SURFACE_BUILDING_MARKS = 13,
    /// Garrison marks per owner from row 2 (cells 0-8) and its overlay row 3: 9 × 9 cells, row =
    /// owner slot, column n - 1 = n troops stationed (1-9).
    MAP_SURFACE_GARRISON = 14,
    /// Cells 9-17 of row 2 of the mark sheet: 0-5 a closed hex side 0-5, 6 the pillbox's
    /// damaged mark, 7-8 unused.
    MAP_SURFACE_SIDE_MARKS = 15,
    /// Hex marks, "markhex_{d}.bmp": one row of the cells of KVWCHexMarkCell.
    MAP_SURFACE_HEX_MARKS = 16,
    /// Roads and rivers, "road_{d}.bmp" [n]: 64 columns by side mask (bit s = side s), 16 rows.
    /// Row 0 the road, rows 1-3 the plain, deep and frozen river; rows 4-7 the same with the
    /// hex frame; rows 8-15 rows 0-7 under fog.
    MAP_SURFACE_ROADS = 17,
    /// Beaches, "beach{d}.bmp" [n]: one row of six cells, cell s the shore along side s.
    MAP_SURFACE_BEACH = 18,
    MAP_SURFACE_BEACH_FOG = 19, ///< "beach{d}_d.bmp" [n], as 18
    /// Digits and status marks, "exnum.bmp", one file for all sizes: unit counts n = 1-10 at
    /// x 10n - 10, 10 wide, rows 0-10 (32 px) and 10-22 (48 px); status cells at x 100 carrier,
    /// 110 moved, 120 automatic, 130 unique troop.
    MAP_SURFACE_DIGITS = 20,
    /// Effects, "effect_{d}.bmp": 9 × 3 cells. Row 0: 0 move range (mark 1), 1 move range
    /// (mark 8), 5 destroyed building, 6 move range (mark 2), 8 coverage-line mark; cell (8, 2)
    /// the rim drawn around the map.
    MAP_SURFACE_EFFECTS = 21,
    /// Supply lines of troops, "hokyu{d}.bmp": one row of six cells, cell s the line from the
    /// hex centre to side s.
    MAP_SURFACE_SUPPLY = 22,
    /// Supply marks of buildings, "hokyu_build{d}.bmp": cell 0 a building that supplies, cell 1
    /// a building cut off from its camp's network.
    MAP_SURFACE_SUPPLY_BUILDINGS = 23,
    /// Troop icons: 16 px "unit16.bmp" of the unit folder (4 × 16 cells) recoloured per camp at
    /// x = 64 × camp (512 × 256); 32/48 px "unit{d}.bmp" the same at x = 4d × camp.
    MAP_SURFACE_UNITS = 24,
    /// 16 px only: "unit16_e.bmp", the icons of troops that have moved, as 24.
    MAP_SURFACE_UNITS_MOVED = 25,
    /// Civilians, "minkan{d}.bmp": cell (icon - 100, 0); row 1 the picture-icon form.
    MAP_SURFACE_CIVILIANS = 26,
    MAP_SURFACE_CIVILIANS_MOVED = 27, ///< 16 px only: "minkan16_e.bmp", moved civilians
    /// Explosions, "bomb.bmp", one file for all sizes (see the animation cells in map_window).
    MAP_SURFACE_BOMB = 28,
    MAP_SURFACE_MEGABOMB = 29, ///< "megabomb_{d}.bmp": eight frames in one row
    MAP_SURFACE_SAVE_HEX = 30,      ///< blank 48 × 48: one hex saved by an animation
    MAP_SURFACE_SAVE_PAIR = 31,     ///< blank 96 × 56: two hexes, or one hex and 8 rows more
    MAP_SURFACE_SAVE_SEVEN = 32,    ///< blank 336 × 48: a hex and its six neighbours
    /// "bridgemask.bmp" (red key), one file for all sizes with the rows of KVWCSizedRows: cell 0
    /// the veil of a troop in production, cell 1 the mask through which a bridge is drawn over a
    /// ship (red where the ship shows).
    MAP_SURFACE_BRIDGE_MASK = 33,
    MAP_SURFACE_COMPOSE = 34,   ///< blank 48 × 48, magenta key: one hex composed
    /// "maplayer.bmp" (no key): layer marks 4 × 4 at (4i, 0) for 32 px, 5 × 5 at (5i, 4) for 48.
    MAP_SURFACE_LAYER_MARKS = 35,
    MAP_SURFACE_PRODUCTION = 36, ///< "seisan.bmp": the 12 × 12 production mark
    /// Interception and ECM areas, composed from "ecmint{d}_{1..4}.bmp" (28 cells in one row,
    /// recoloured with custom colour entries 0-3): 28 × 4 cells, row 0 own ECM, 1 enemy ECM,
    /// 2 own interception, 3 enemy interception. Cell k outlines the sides kCoverageOutlineSides[k].
    MAP_SURFACE_COVERAGE = 37,
    MAP_SURFACE_SCROLL = 39, ///< blank: the part of the picture kept by a scroll
    /// Weapon icons with ShowUnitIcon at 32 and 48 px: "unit%02d_1.bmp" (32) and
    /// "unit%02d_2.bmp" (48) of qvmunit, one row of cells, file n of camp c at 40 + 99 c + n - 1.
    MAP_SURFACE_ICONS_FIRST = 40,
    MAP_SURFACE_ICONS_LAST = 831,
    /// Territory borders, composed from "border{d}.bmp" (6 × 4 cells: column = side, row = side
    /// field 0-3), recoloured per camp at y = 4d × camp and neutral at y = 32d.
    MAP_SURFACE_BORDERS = 832,
    /// Mines from "jirai.bmp" (one file for all sizes, one row: 48 px cells at x 0, 32 px at
    /// x 96, 16 px at x 160; land cell then sea cell): the size's two cells.
    MAP_SURFACE_MINES = 833,
    MAP_SURFACE_BACKGROUND = 834, ///< blank, screen size: the background picture
    /// Pillbox, "tochika.bmp", one file for all sizes in the rows of KVWCSizedRows: cell 0 intact,
    /// cell 1 damaged.
    MAP_SURFACE_PILLBOX = 835,
    MAP_SURFACE_LEVEL = 836, ///< "Lvicon_{d}.bmp": cell 0 strength up, cell 1 strength down
};

/// Cells of the hex-mark sheet (surface 16), one row.
enum KVWCHexMarkCell : int {
    HEX_MARK_ENEMY_TARGET = 0,  ///< mark 4
    HEX_MARK_ROUTE_END = 1,     ///< mark 32
    HEX_MARK_ROUTE_POINT = 2,   ///< mark 512
    HEX_MARK_REPAIR_TARGET = 3, ///< mark 1024
    HEX_MARK_FOG = 4,           ///< a fogged hex over a background picture
    HEX_MARK_FOG_ALT = 5,       ///< the second fog style over a background picture
    HEX_MARK_CANDIDATE = 6,     ///< mark 2048
    HEX_MARK_CONFIRM_TARGET = 7, ///< mark 4096: a target that breaks a pact or an alliance
    HEX_MARK_BLINK = 8,         ///< mark 64
    HEX_MARK_DESTROYED = 9,     ///< mark 256
    HEX_MARK_LABEL_PICTURE = 10, ///< a map label with a picture (ShowQuickLabelBitmap)
    HEX_MARK_SELECTED = 11,     ///< the hex of the selected troop
    HEX_MARK_CELLS = 12,
};

/// Sheets laid out for all three sizes in one file: the top of the size's row of cells.
/// 48 px at y 0, 32 px at y 48, 16 px at y 80 (the file is 96 pixels high).
constexpr int SizedRowTop(int d)
{
    return d == 48 ? 0 : d == 32 ? 48 : 80;
}

/// Bit s of entry k: cell k of the coverage sheets draws the outline along hex side s (0 W,
/// 1 SW, 2 SE, 3 E, 4 NE, 5 NW). Cell 0 fills the inside of an area and outlines nothing. The
/// cells follow the outline bits of the coverage marking: 1-6 the outer edge of the walk's sides
/// 1-5 and 0, 7-12 the inner corners, 13-18 the outer corners, 19-21 and 22-27 the ring of an
/// area two hexes wide without its inner ring.
inline constexpr uint8_t kCoverageOutlineSides[28] = {
    0x00,                               // 0: inside
    0x21, 0x30, 0x18, 0x0C, 0x06,       // 1-5: W+NW, NW+NE, NE+E, E+SE, SE+SW
    0x03,                               // 6: W+SW
    0x08, 0x04, 0x02, 0x01, 0x20, 0x10, // 7-12: E, SE, SW, W, NW, NE
    0x31, 0x38, 0x1C, 0x0E, 0x07, 0x23, // 13-18: outer corners NW, NE, E, SE, SW, W
    0x2D, 0x36, 0x1B,                   // 19-21: W+NW+E+SE, NW+NE+SE+SW, W+SW+NE+E
    0x35, 0x3A, 0x1D, 0x2E, 0x17, 0x2B, // 22-27: corners NW, NE, E, SE, SW, W with the inner side
};

/// Transition group of a terrain for the coast pieces: neighbours of the same positive group
/// are joined across their common side. Water is group 1; every other terrain has none.
constexpr int CoastTransitionGroup(int terrain)
{
    return terrain == 5 || (terrain >= 28 && terrain <= 30) ? 1 : 0;
}
