/// @file
/// The faces of the preset lists ("slot_think.bmp", "slot_rule.bmp") and the selection bar of
/// their rows in the edit buttons' strip.
#pragma once

#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// "slot_think.bmp" and "slot_rule.bmp" (248 × 480), "slot_type.bmp" (500 × 480) and
/// "edit_bg.bmp" (784 × 544).
std::vector<Picture> EditorFaces();
/// The bar of a selected row, @p width × @p height at (@p x, @p y) of the edit buttons' strip.
void SelectionBar(Image& strip, int x, int y, int width, int height);

} // namespace wgpic
