// terrain.csv -> land.dat
#include <cstring>

#include "data/master_ids.h"
#include "data/master_names.h"
#include "data/text_file.h"
#include "tools/masterdata/table.h"
#include "tools/masterdata/tables.h"

namespace masterdata {

// The pointers refer to the buffer of line, so line must outlive them and stay unchanged while
// they are used.
std::vector<char*> SplitLine(std::string& line)
{
    std::vector<char*> fields;
    SplitCommaList(&line[0], fields);
    return fields;
}

// Searches by id and not by position, as ids may have gaps. The pointer refers into the vector and
// is lost when that grows.
const KVWCWeapon* FindWeapon(const std::vector<KVWCWeapon>& weapons, int id)
{
    for (const KVWCWeapon& weapon : weapons) {
        if (weapon.id == id) {
            return &weapon;
        }
    }
    return nullptr;
}

namespace {

// The table in the content folder has one column more, the record index in front.
constexpr size_t kTerrainColumns = 108;

/// What each column of land.dat holds.
std::string TerrainColumnKinds()
{
    // Positions count the columns of land.dat, so kinds[c] describes field c + 1 of the row: the
    // name column 2 is fields[3]. Whatever is not set below is a byte.
    std::string kinds(kTerrainColumns, COLUMN_BYTE);
    kinds[0] = COLUMN_TEXT;
    kinds[2] = COLUMN_NAME;
    kinds[27] = kinds[28] = kinds[53] = kinds[54] = COLUMN_EMPTY;
    for (int c = 58; c <= 87; ++c) {
        kinds[c] = COLUMN_FLAG;
    }
    kinds[95] = kinds[96] = kinds[97] = COLUMN_WORD;
    for (int c = 98; c <= 107; ++c) {
        kinds[c] = COLUMN_FLAG;
    }
    return kinds;
}

/// The records that rules and drawing name by index, with the kind each must have. Each of these
/// kinds has no other record, so that the game's last-of-kind search finds these.
struct Fixed {
    int record;
    int kind;
};
const Fixed kFixedRecords[] = {
    {TERRAIN_WASTELAND, TERRAIN_KIND_WASTELAND},
    {TERRAIN_ROAD, TERRAIN_KIND_ROAD},
    {TERRAIN_RIVER, TERRAIN_KIND_RIVER},
    {TERRAIN_DEEP_RIVER, TERRAIN_KIND_DEEP_RIVER},
    {TERRAIN_SNOWFIELD, TERRAIN_KIND_SNOWFIELD},
    {TERRAIN_FROZEN_RIVER, TERRAIN_KIND_FROZEN_RIVER},
    {TERRAIN_SHALLOWS, TERRAIN_KIND_SHALLOWS},
    {TERRAIN_CAPITAL, TERRAIN_KIND_CAPITAL},
    {TERRAIN_BIG_CITY, TERRAIN_KIND_BIG_CITY},
    {TERRAIN_MISSILE_SITE, TERRAIN_KIND_MISSILE_SITE},
    {TERRAIN_BRIDGE, TERRAIN_KIND_BRIDGE},
    {TERRAIN_PILLBOX, TERRAIN_KIND_PILLBOX},
    {TERRAIN_TEMP_BRIDGE, TERRAIN_KIND_TEMP_BRIDGE},
};

} // namespace

// Checks each record and parses it as the game does, then compares the records with one another.
// The parsed records are appended to context.terrains, which must be empty at the start, so that
// the position there equals the record index.
void WriteTerrain(Context& context)
{
    const Table table = ReadTable(context.content + "terrain.csv", kTerrainColumns + 1);
    if (table.rows.size() != TERRAIN_RECORD_COUNT) {
        Fail(table.path, "must hold " + std::to_string(TERRAIN_RECORD_COUNT) + " records");
    }
    const std::string kinds = TerrainColumnKinds();
    std::string out;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        // The index is checked but not written, as the line is joined from field 1 on. In land.dat
        // the position alone identifies a record.
        if (row.fields[0] != std::to_string(i)) {
            Fail(table, row, "the record index must be " + std::to_string(i));
        }
        CheckColumns(table, row, 1, kinds);
        // The limit is in bytes of code page 932: six full-width characters take 12 and fit, seven
        // take 14 and do not.
        if (row.fields[1].size() > 13) {
            Fail(table, row, "the name is longer than 13 bytes: " + row.fields[1]);
        }
        // The returned index is not needed here; the call stands for the check that CheckColumns
        // leaves out for name columns.
        RequireName(table, row, row.fields[3], kTerrainKindNames, TERRAIN_KIND_COUNT,
                    "terrain kind");
        std::string line = Join(row.fields, 1, row.fields.size());
        if (line.size() > static_cast<size_t>(kMasterLineLength)) {
            Fail(table, row, "the line is longer than the game reads");
        }
        // The splitter works on a copy, so that line still has its commas when it is written.
        std::string parsed = line;
        KVWCTerrain record;
        ParseTerrainLine(SplitLine(parsed), record);
        const int index = static_cast<int>(i);
        // The picture index is compared with the member durability, which is where the parser puts
        // that column.
        if (record.durability != TerrainPictureIndex(index)) {
            Fail(table, row,
                 "the picture index must be " + std::to_string(TerrainPictureIndex(index)));
        }
        if (record.valueD != TerrainThumbnailColumn(index)) {
            Fail(table, row,
                 "the thumbnail column must be " + std::to_string(TerrainThumbnailColumn(index)));
        }
        const bool building = index >= kFirstBuildingRecord && index <= kLastBuildingRecord;
        // The test works both ways: it stops on a building record with another kind and on a
        // building kind outside the building records.
        if (building != (record.kind >= kFirstBuildingKind)) {
            Fail(table, row, "records 31-49, and only they, are of building kinds");
        }
        if (record.capacity > 6) {
            Fail(table, row, "a hex holds at most 6 troops");
        }
        context.terrains.push_back(record);
        out += line + "\r\n";
    }
    for (const Fixed& fixed : kFixedRecords) {
        for (size_t i = 0; i < context.terrains.size(); ++i) {
            const bool isFixed = static_cast<int>(i) == fixed.record;
            // Also a test in both directions. For the road entry it stops at the road record if
            // that has another kind, and at any other record that has the road kind. It needs all
            // records, hence the separate loop.
            if ((context.terrains[i].kind == fixed.kind) != isFixed) {
                Fail(table, table.rows[i],
                     "kind " + std::string(kTerrainKindNames[fixed.kind]) + " belongs to record " +
                         std::to_string(fixed.record) + " alone");
            }
        }
    }
    // Written last, so a failed check leaves an existing land.dat untouched.
    WriteFile(context.output + "land.dat", out);
}

} // namespace masterdata
