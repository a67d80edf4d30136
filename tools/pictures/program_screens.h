/// @file
/// The pictures of the start screen: the board and its marks and buttons, the map pictures
/// drawn from the sample maps themselves, the headquarters pictures of the catalogue's entries
/// and the clear stamps.
#pragma once

#include <string>
#include <vector>

#include "tools/pictures/map_sheets.h"

namespace wgpic {

/// One line of content/scenario_maps.csv, as far as the pictures need it.
struct CatalogueMap {
    std::string name;
    std::string file;  ///< the map or scenario file the entry starts
    int picture = 0;   ///< map_%02d.bmp
    int left = 0, top = 0, width = 0, height = 0;
    bool tutorial = false; ///< a tutorial entry: the board shows the tutorials' one mark
};

/// Reads content/scenario_maps.csv (UTF-8, header row).
std::vector<CatalogueMap> ReadCatalogueMaps(const std::string& path);

/// "mapselect_bg.bmp", "mapselect_btn.bmp", "map_01.bmp" ... "map_04.bmp", "hq_01.bmp" ...
/// "hq_05.bmp" and "complete.bmp"; the map pictures from the maps of @p content.
std::vector<Picture> ProgramScreens(const ArtTables& tables, const std::string& content);

} // namespace wgpic
