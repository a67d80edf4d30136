/// @file
/// The information windows' backgrounds: the info panel's strip in the normal and the simple
/// layout ("panel_bg.bmp" 216 × 672, "panel_bg_e.bmp" 216 × 636) with the tile below it
/// ("panel_under.bmp"), and the troop detail window's page ("info_butai.bmp" 720 × 660) with its
/// cargo panel ("info_carry.bmp" 272 × 256). Every recess lies where the windows draw their
/// figures; the labels are drawn in.
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

std::vector<Picture> InfoWindowPictures();

} // namespace wgpic
