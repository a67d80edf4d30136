// The models' textures, drawn from noise and lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/pictures/bmp.h"

namespace xmodels {

/// Every texture the models name, with its file name.
std::vector<std::pair<std::string, wgpic::Image>> DrawTextures();

} // namespace xmodels
