/// @file
/// The pictures of the programs, one function per file, at the sizes and cell layouts the
/// drawing code cuts them by.
#pragma once

#include <vector>

#include "tools/pictures/bmp.h"
#include "tools/pictures/terrain_table.h"

namespace wgpic {

/// Camp colours as drawn directly (BLUE, RED, GREEN, YELLOW, PURPLE, CYAN, ORANGE, MAGENTA),
/// then the no-owner grey.
extern const Colour kCampColours[9];

/// Terrain strip: one column of @p cell pixels per terrain record (its picture index), row 0 the
/// plain picture, row 1 the alternate (framed) one.
Image TerrainStrip(const std::vector<TerrainRow>& terrain, int cell);
/// Building strip source of 16-pixel icons: 27 columns (the 19 buildings, then the bridge
/// shapes 1-8), row 0 the untinted base, row 1 the camp overlay in the base camp's blue.
Image BuildingStripSource(const std::vector<TerrainRow>& terrain);
/// The bridge overlay source, 16 × 32: row 0 neutral, row 1 the camp overlay.
Image BridgeSource();
/// Thumbnail strips: @p scale pixels per terrain, rows 0 and @p scale.
Image TerrainThumbnailStrip(const std::vector<TerrainRow>& terrain, int scale);
/// Owner strips: @p scale pixels per camp 0-7 and the no-owner cell 8, @p rows rows of cells.
Image OwnerThumbnailStrip(int scale, int rows);
/// Weapon category icons, 16 × 16: column = weapon kind, row 0 colourless, rows 1-8 camps 0-7,
/// row 9 the civilians.
Image CategorySheet();
/// Unit icons, 4 × 16 cells of @p cell pixels: icon i at (i / 16, i mod 16) is weapon kind i's
/// symbol in the base camp's blue (the camp strips recolour it).
Image UnitSheet(int cell);
/// Civilian icons 100-107, 32 pixels: row 0 the symbol, row 32 the picture.
Image CivilianSheet();
/// Unit-count digits 1-10 (10 × 10 at y 0 for 32-pixel hexes, 10 × 12 at y 10 for 48), and the
/// status cells at x 100-139.
Image CountDigits();
/// Camp marks 18 × 14: cells 0-7 the camps, 8 no owner; row 0 normal, row 1 dimmed.
Image CampMarks();
/// The hex popup's arrow, 9 × 18.
Image PopupArrow();
/// The info panel's faces and small pictures.
Image PanelButtons();
/// The information windows' faces, labels and backgrounds.
Image InfoButtons();

} // namespace wgpic
