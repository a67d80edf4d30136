/// @file
/// The terrain content table as the picture generator needs it: per record its name, kind name,
/// picture column and thumbnail column, checked against the shared id table.
#pragma once

#include <string>
#include <vector>

namespace wgpic {

struct TerrainRow {
    int record;          ///< 記録: the record index
    std::string name;    ///< 名前
    std::string kind;    ///< 種別
    int pictureIndex;    ///< 絵番号: column in the terrain or building strips
    int thumbnailColumn; ///< 縮小図列: column in the thumbnail strips
};

/// Reads content/terrain.csv (UTF-8, header row). Throws std::runtime_error naming the file, row
/// and column when a row is malformed or disagrees with data/master_ids.h.
std::vector<TerrainRow> ReadTerrainTable(const std::string& path);

} // namespace wgpic
