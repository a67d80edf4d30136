/// @file
/// The pictures of the settings dialogs and the terrain windows: "env.bmp", "list_land.bmp",
/// "list_move.bmp", "list_avoid.bmp" and "list_carry.bmp".
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

std::vector<Picture> SettingsPictures();

} // namespace wgpic
