/// @file
/// The surfaces of the map window's DirectDraw manager: their ids, and which sheet each is
/// loaded or composed from. The cells inside the sheets are laid out as data/picture_layout.h
/// gives; the composition rows below are the map window's own.
///
/// d is the hex size (16, 32 or 48). Magenta is transparent everywhere except in the bridge
/// mask, whose key is red. [n]: a night version exists and is loaded in night turns.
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
    MAP_SURFACE_HEX_FRAME = 10, ///< "hexframe.bmp": the frame of each size (HexSheetRow)
    MAP_SURFACE_HEX_MASK = 11,  ///< "hexmask.bmp" (black key): the inside of one hex per size
    /// Building overlays of the background picture per owner, composed from rows 0 and 1 of
    /// "land{d}_mark.bmp": 19 × 9 cells, row = owner slot (0 none, 1-8 camps 0-7).
    MAP_SURFACE_MARK_BUILDINGS = 12,
    MAP_SURFACE_MARK_EXTRAS = 13, ///< cells 19-21 of row 0 of the mark sheet: 3 × 1 cells
    /// Bridge decks of the background picture per owner, from rows 2 and 3: 9 × 9 cells.
    MAP_SURFACE_MARK_BRIDGES = 14,
    MAP_SURFACE_MARK_ROADS = 15,  ///< cells 9-17 of row 2: laid roads by road shape, 9 × 1
    MAP_SURFACE_HEX_MARKS = 16,   ///< "markhex_{d}.bmp": hex marks, cell by mark bit
    MAP_SURFACE_ROADS = 17,       ///< "road_{d}.bmp" [n]: roads and rivers by side mask
    MAP_SURFACE_BEACH = 18,       ///< "beach{d}.bmp" [n]: the shore along each side
    MAP_SURFACE_BEACH_FOG = 19,   ///< "beach{d}_d.bmp" [n]
    /// "exnum.bmp", all sizes: unit counts n = 1-10 at x 10n - 10, 10 wide, rows 0-10 (32 px)
    /// and 10-22 (48 px); status cells at x 100 carrier, 110 moved, 120 automatic, 130 unique.
    MAP_SURFACE_DIGITS = 20,
    MAP_SURFACE_EFFECTS = 21,          ///< "effect_{d}.bmp": 9 × 3 cells
    MAP_SURFACE_SUPPLY = 22,           ///< "hokyu{d}.bmp": supply lines by side mask
    MAP_SURFACE_SUPPLY_BUILDINGS = 23, ///< "hokyu_build{d}.bmp"
    /// Troop icons: 16 px "unit16.bmp" of the unit folder (4 × 16 cells) recoloured per camp at
    /// x = 64 × camp (512 × 256); 32/48 px "unit{d}.bmp" the same at x = 4d × camp.
    MAP_SURFACE_UNITS = 24,
    /// 16 px only: "unit16_e.bmp", the icons of troops that have moved, as 24.
    MAP_SURFACE_UNITS_MOVED = 25,
    /// Civilians, "minkan{d}.bmp": cell (icon - 100, 0); row 1 the picture-icon form.
    MAP_SURFACE_CIVILIANS = 26,
    MAP_SURFACE_CIVILIANS_MOVED = 27, ///< 16 px only: "minkan16_e.bmp", moved civilians
    /// Explosions, "bomb.bmp", all sizes: strips of 32 px at y 0 and 32, 16 px at y 64 (x 0 and
    /// 128), 48 px at y 80 and 128.
    MAP_SURFACE_BOMB = 28,
    MAP_SURFACE_MEGABOMB = 29, ///< "megabomb_{d}.bmp": eight frames in one row
    MAP_SURFACE_SAVE_HEX = 30,      ///< blank 48 × 48: one hex saved by an animation
    MAP_SURFACE_SAVE_PAIR = 31,     ///< blank 96 × 56: two hexes, or one hex and 8 rows more
    MAP_SURFACE_SAVE_SEVEN = 32,    ///< blank 336 × 48: a hex and its six neighbours
    /// "bridgemask.bmp" (red key), all sizes (HexSheetRow): the production veil and the bridge
    /// decks drawn over a ship.
    MAP_SURFACE_BRIDGE_MASK = 33,
    MAP_SURFACE_COMPOSE = 34,   ///< blank 48 × 48, magenta key: one hex composed
    /// "maplayer.bmp" (no key): layer marks 4 × 4 at (4i, 0) for 32 px, 5 × 5 at (5i, 4) for 48.
    MAP_SURFACE_LAYER_MARKS = 35,
    MAP_SURFACE_PRODUCTION = 36, ///< "seisan.bmp": the 12 × 12 production mark
    /// Interception and ECM areas, composed from "ecmint{d}_{1..4}.bmp" (28 cells in one row,
    /// recoloured with custom colour entries 0-3): 28 × 4 cells, row 0 own ECM, 1 enemy ECM,
    /// 2 own interception, 3 enemy interception. Cell k is the outline cell k of the coverage marking.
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
    MAP_SURFACE_PILLBOX = 835, ///< "tochika.bmp", all sizes (HexSheetRow): intact, damaged
    MAP_SURFACE_LEVEL = 836, ///< "Lvicon_{d}.bmp": cell 0 strength up, cell 1 strength down
};
