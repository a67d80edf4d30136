/// @file
/// The faces of the camp and turn windows: the tool window's "tool_bg.bmp", the camp
/// information window's "jinei.bmp" and "jineis.bmp", the change-player dialog's
/// "changeplayer.bmp" and the battle results window's "senka.bmp" with its row labels.
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

std::vector<Picture> CampWindowPictures();

} // namespace wgpic
