/// @file
/// The battle scene's unit pictures, which the weapon detail panels show too: every weapon seen
/// from the side, facing left ("%04d%c_L.bmp") and mirrored facing right ("%04d%c_R.bmp"), its
/// animation frames stacked vertically, on the exact magenta key; and "0000.bmp", the panels'
/// plate for a weapon without a picture.
///
/// content/unit_pictures.csv names each picture number's look (絵柄) and paint (塗装); the
/// looks are drawn here from short recipes.
#pragma once

#include <string>
#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// A job per row of @p tablePath (content/unit_pictures.csv), each drawing that picture number's
/// two files, and one for "0000.bmp". Throws std::runtime_error for an unknown look or paint, or
/// a number twice.
std::vector<PictureJob> UnitSideviewJobs(const std::string& tablePath);

} // namespace wgpic
