/// @file
/// The weapon book viewer's pictures: the book page with its labelled panels, the page's copy
/// that restores the armament table, the 3D view's background, the movement-cost panel, the
/// selection list's sheet and the description scroll bar's parts.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/bmp.h"

namespace wgpic {

/// The book page of the weapon detail windows (720 × 660): title, picture frame, bays, layer
/// figures, the middle panel, the pack figures and the armament table.
Image WeaponBookPage();
/// Its pieces: a sunken panel with an optional title, a label, a dark value cell.
void BookPanel(Image& page, int x, int y, int width, int height, const std::string& title = "");
void BookLabel(Image& page, int x, int y, const std::string& text, int size = 12);
void BookCell(Image& page, int x, int y, int width, int height);

/// Every picture with its file name (all in the bitmap folder).
std::vector<std::pair<std::string, Image>> ViewerPages();

} // namespace wgpic
