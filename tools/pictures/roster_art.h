/// @file
/// The pictures of the change-field mode's screens: the country page with its eight country
/// buttons ("country.bmp") and the three panels of the roster dialogs ("regist_bg2.bmp").
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/pictures/bmp.h"
#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// The country page and the country buttons' faces into the strip "country.bmp".
void PaintCountryPage(Image& strip);
std::vector<Picture> RosterPictures();

} // namespace wgpic
