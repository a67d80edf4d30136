/// @file
/// The campaign screens' pictures: the briefing's news, mission, conditions and camp-choice
/// pages (also the closing text's page), and the arms-change dialog's face.
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

std::vector<Picture> CampaignPictures();

} // namespace wgpic
