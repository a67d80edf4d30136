/// @file
/// The picture buttons' strips and the two sheets of the shared screen bitmaps.
#pragma once

#include <string>
#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

class Canvas;
class Image;

enum class Face { Normal, Focus, Pushed, Disabled };
/// A bevelled plate with its label, the size of one face (on the strips' dark ground unless
/// @p keyedCorners).
Canvas ButtonFace(int width, int height, Face face, const std::string& label, bool keyedCorners);
/// A dark framed panel with a soft gradient and an optional title bar: the dialog faces that
/// share the strips.
void Panel(Image& image, int x, int y, int width, int height, const std::string& title);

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

} // namespace wgpic
