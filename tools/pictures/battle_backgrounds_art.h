/// @file
/// The battle scene's backgrounds ("bg00.bmp" to "bg62.bmp" in qvrf): a painted landscape for
/// each terrain the fight can stand on, the sea in four frames of its waves, the sky in a strip
/// that joins at its ends, and the deep. Written 16-bit 5-5-5 and dithered, as the scene shows
/// them.
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// One job per picture, so that they paint in parallel.
std::vector<PictureJob> BattleBackgroundJobs();

} // namespace wgpic
