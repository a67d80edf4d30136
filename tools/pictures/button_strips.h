/// @file
/// The picture buttons' strips and the two sheets of the shared screen bitmaps.
#pragma once

#include <string>
#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// One label of content/button_labels.csv.
struct ButtonLabel {
    std::string family; ///< 部品: the button class
    int index;          ///< 番号: the cell index
    std::string text;   ///< 文字
};

/// Reads content/button_labels.csv.
std::vector<ButtonLabel> ReadButtonLabels(const std::string& path);

/// Every strip of the button families but the info panel's, the information windows' and the
/// camp marks, with the dialog faces that share them.
std::vector<Picture> ButtonStrips(const std::vector<ButtonLabel>& labels);
/// "mapselect_btn.bmp" and "change_btn.bmp", the sheets of the sheet buttons.
std::vector<Picture> SheetPictures();

} // namespace wgpic
