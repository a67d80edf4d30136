/// @file
/// The pictures of the game's notices, reports and small dialogs: the faces of the scenario
/// event dialog, the income, fill and supply reports and the game-start notice (drawn into their
/// button strips), the event popup, the five game-end scenes, the merge dialog, the map
/// notice's face with its pieces and its object pictures, and the clear stamps of the
/// scenario catalogue.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// Paints the dialog faces into the strips that also hold their buttons ("event.bmp",
/// "income.bmp", "filltroop.bmp", "supplytroop.bmp", "country.bmp"); the buttons go over them.
void PaintDialogFaces(std::map<std::string, Image>& strips);

/// "event_s.bmp", "end_s01.bmp" ... "end_s05.bmp", "merge.bmp", "occu_bg.bmp",
/// "occupation.bmp".
std::vector<Picture> NoticePictures(const ArtTables& tables);

} // namespace wgpic
