/// @file
/// The faces of the troop command window ("com_bg.bmp") and of the attack confirmation
/// ("panel_fig1.bmp"): the frames, recesses and captions that the windows draw their buttons and
/// figures on, laid out where the windows put them.
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// "com_bg.bmp" (176 × 236, magenta outside the body and its dithered shadow) and
/// "panel_fig1.bmp" (600 × 400).
std::vector<Picture> WindowFaces();

} // namespace wgpic
