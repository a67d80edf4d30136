/// @file
/// The pictures of the computer player's two small windows: "think.bmp" (the think-progress
/// window's backgrounds, radar animation, progress bars and stop buttons) and "automove.bmp"
/// (the auto-move settings window's background).
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

std::vector<Picture> ComputerWindowPictures();

} // namespace wgpic
