/// @file
/// The battle scene's effect pictures in the battle folder: the weapon-effect sheets, the effect
/// parts, the picture of an empty side and the outlines of the scene windows.
#pragma once

#include <string>
#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// The jobs that draw the battle folder's effect pictures; one of them also writes the window
/// outlines "bg_mask1.dat" and "bg_mask2.dat" into @p program's battle folder.
std::vector<PictureJob> BattleEffectJobs(const std::string& program);

/// A rectangle of a window outline: left, top, right (exclusive), bottom (exclusive).
struct ShapeRect {
    int left, top, right, bottom;
};
/// The outline of a scene window of @p width × 300 as whole rectangles.
std::vector<ShapeRect> SceneWindowShape(int width);

} // namespace wgpic
