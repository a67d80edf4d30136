/// @file
/// The battle display's pictures: the face of the simplified battle window ("panel_fig2.bmp").
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// "panel_fig2.bmp" (600 × 300).
std::vector<Picture> BattleArt();

} // namespace wgpic
