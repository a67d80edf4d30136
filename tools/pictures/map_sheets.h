/// @file
/// The map's sheets at the three hex sizes with their night and fog versions, the strips of the
/// cell and unit drawing and the troop icons, laid out as data/picture_layout.h says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/pictures/bmp.h"
#include "tools/pictures/terrain_table.h"

namespace wgpic {

/// One picture file.
struct Picture {
    std::string folder; ///< "qvbmp", "qvunit", "qvmunit"
    std::string name;
    Image image;
    bool palettised = false; ///< written with 8 bits and a colour table for the recolouring
    int bits = 0;            ///< written with these bits per pixel (16: 5-5-5); 0 chooses
};

/// The content the pictures follow.
struct ArtTables {
    std::vector<TerrainRow> terrain;
    std::vector<UnitIconRow> units;
};

/// A piece of work that draws some pictures; the jobs are independent of each other.
using PictureJob = std::function<std::vector<Picture>()>;

/// Every map sheet, strip and icon sheet.
std::vector<PictureJob> MapSheetJobs(const ArtTables& tables);

/// The average colour of terrain record @p record's day picture (for the thumbnail strips).
Colour TerrainColour(const ArtTables& tables, int record);

} // namespace wgpic
