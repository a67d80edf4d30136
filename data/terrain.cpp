/// @file
/// Parsing a terrain line.
#include "data/terrain.h"

#include <cstring>

#include "data/master_names.h"
#include "data/text_file.h"

namespace {

/// The capability sets take any field that begins with "○"; the flag columns need it exactly.
bool BeginsWithFlag(const char* field)
{
    return std::strncmp(field, "○", std::strlen("○")) == 0;
}

} // namespace

// Columns are read by fixed position, so a line that ends early leaves its later fields at 0 or
// unset instead of failing.
void ParseTerrainLine(const std::vector<char*>& fields, KVWCTerrain& record)
{
    // The set and flag loops below only OR bits in, so they need this zero start; it also clears
    // the reserved bytes.
    std::memset(&record, 0, sizeof record);
    CopyTextField(record.name, sizeof record.name, FieldAt(fields, 0));
    record.number = ByteFieldAt(fields, 1);
    record.kind =
        static_cast<uint8_t>(NameIndex(FieldAt(fields, 2), kTerrainKindNames, TERRAIN_KIND_COUNT));
    for (int type = 0; type < MOVE_TYPE_COUNT; ++type) {
        // The number is truncated to a byte, so a cost of 256 would be stored as 0, which means
        // impassable.
        record.moveCost[type] = ByteFieldAt(fields, 3 + type);
        record.defence[type] = ByteFieldAt(fields, 29 + type);
    }
    record.valueA = ByteFieldAt(fields, 55);
    record.valueB = ByteFieldAt(fields, 56);
    record.valueC = ByteFieldAt(fields, 57);
    for (int set = 0; set < 5; ++set) {
        for (int bit = 0; bit < 6; ++bit) {
            // Each set takes six columns in a row: set 2, bit 3 is column 58 + 12 + 3 = 73 and
            // adds 0x08.
            if (BeginsWithFlag(FieldAt(fields, 58 + 6 * set + bit))) {
                record.sets[set] |= static_cast<uint16_t>(1u << bit);
            }
        }
    }
    for (int i = 0; i < 6; ++i) {
        record.small[i] = ByteFieldAt(fields, 88 + i);
    }
    record.capacity = ByteFieldAt(fields, 94);
    record.income = WordFieldAt(fields, 95);
    record.valueD = WordFieldAt(fields, 96);
    record.durability = WordFieldAt(fields, 97);
    for (int bit = 0; bit < 8; ++bit) {
        // Column 98 gives bit 0 and column 105 bit 7.
        if (IsFlagField(FieldAt(fields, 98 + bit))) {
            record.flags1 |= static_cast<uint8_t>(1u << bit);
        }
    }
    for (int bit = 0; bit < 2; ++bit) {
        if (IsFlagField(FieldAt(fields, 106 + bit))) {
            record.flags2 |= static_cast<uint8_t>(1u << bit);
        }
    }
}
