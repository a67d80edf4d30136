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

/// Every picture with its file name (all in the bitmap folder).
std::vector<std::pair<std::string, Image>> ViewerPages();

} // namespace wgpic
