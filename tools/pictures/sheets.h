/// @file
/// The pictures of the programs, one function per file, at the sizes and cell layouts the
/// drawing code cuts them by.
#pragma once

#include <vector>

#include "tools/pictures/bmp.h"
#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// Camp colours as drawn directly (BLUE, RED, GREEN, YELLOW, PURPLE, CYAN, ORANGE, MAGENTA),
/// then the no-owner grey.
extern const Colour kCampColours[9];

/// Owner strips: @p scale pixels per camp 0-7 and the no-owner cell 8, @p rows rows of cells.
Image OwnerThumbnailStrip(int scale, int rows);
/// Weapon category icons, 16 × 16: column = weapon kind, row 0 colourless, rows 1-8 camps 0-7,
/// row 9 the civilians.
Image CategorySheet();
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

/// Thumbnail strips: @p scale pixels per terrain, rows 0 and @p scale, in each terrain's colour.
Image TerrainThumbnailStrip(const ArtTables& tables, int scale);
/// The pictures of windows, dialogs and the game's shared bitmaps.
std::vector<Picture> ScreenPictures(const ArtTables& tables);

} // namespace wgpic
