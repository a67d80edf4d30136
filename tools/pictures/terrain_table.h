/// @file
/// The terrain content table as the picture generator needs it: per record its name, kind name,
/// picture column and thumbnail column, checked against the shared id table.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace wgpic {

/// A content table (UTF-8, a header row): its header and rows of as many fields.
struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::vector<int> lines; ///< the file's line number of each row

    /// The index of column @p name; throws naming @p path when there is none.
    size_t Column(const std::string& path, const std::string& name) const
    {
        for (size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name) {
                return i;
            }
        }
        throw std::runtime_error(path + ": no column " + name);
    }
};

/// Reads a content table; throws std::runtime_error for a file that cannot be read, no header
/// or a row with another number of fields.
Table ReadTable(const std::string& path);
/// @p text as a whole number; throws naming @p where when it is not one.
int Number(const std::string& text, const std::string& where);

struct TerrainRow {
    int record;          ///< 記録: the record index
    std::string name;    ///< 名前
    std::string kind;    ///< 種別
    int pictureIndex;    ///< 絵番号: column in the terrain or building strips
    int thumbnailColumn; ///< 縮小図列: column in the thumbnail strips
    std::string style;   ///< 画風 of content/terrain_art.csv: how its pictures are drawn
};

/// One unit icon of content/unit_icons.csv.
struct UnitIconRow {
    int icon;          ///< アイコン: 0-63 the unit sheets' cells, 100 and up the civilians
    std::string plate; ///< 板: the plate (航空, 地上, 海上, 海中, ミサイル, 民間)
    std::string glyph; ///< 絵柄: the silhouette
};

/// Reads content/terrain.csv (UTF-8, header row). Throws std::runtime_error naming the file, row
/// and column when a row is malformed or disagrees with data/master_ids.h.
std::vector<TerrainRow> ReadTerrainTable(const std::string& path);
/// Reads content/terrain_art.csv into the rows' drawing styles. Every row names its record and
/// the record's name; a record without a row is drawn in the style of its kind.
void ReadTerrainArt(const std::string& path, std::vector<TerrainRow>& rows);
/// Reads content/unit_icons.csv.
std::vector<UnitIconRow> ReadUnitIcons(const std::string& path);

} // namespace wgpic
