/// @file
/// Parsing an armament line.
#include "data/armament.h"

#include <cstring>

#include "data/master_names.h"
#include "data/text_file.h"

namespace {

/// The target class of attack columns 4-12: the file orders the ground and sea classes
/// differently from the record.
const uint8_t kAttackColumnClass[9] = {
    TARGET_VERY_HIGH, TARGET_HIGH,     TARGET_LOW,     TARGET_ARMOURED,    TARGET_SOFT,
    TARGET_SEA,       TARGET_UNDERSEA, TARGET_WARHEAD, TARGET_LOW_WARHEAD,
};

/// Flag columns 16-22 and their bits.
const uint8_t kFlagColumnBits[7] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x40, 0x80};

} // namespace

void ParseArmamentLine(const std::vector<char*>& fields, KVWCArmament& record)
{
    std::memset(&record, 0, sizeof record);
    CopyTextField(record.name, sizeof record.name, FieldAt(fields, 0));
    CopyTextField(record.subName, sizeof record.subName, FieldAt(fields, 1));
    record.range = ByteFieldAt(fields, 2);
    record.accuracy = ByteFieldAt(fields, 3);
    for (int i = 0; i < 9; ++i) {
        record.attack[kAttackColumnClass[i]] = ByteFieldAt(fields, 4 + i);
    }
    record.power = ByteFieldAt(fields, 13);
    record.kind = static_cast<uint8_t>(
        NameIndex(FieldAt(fields, 14), kArmamentKindNames, ARMAMENT_KIND_COUNT));
    record.value42 = WordFieldAt(fields, 15);
    for (int i = 0; i < 7; ++i) {
        if (IsFlagField(FieldAt(fields, 16 + i))) {
            record.flags |= kFlagColumnBits[i];
        }
    }
    record.value46 = WordFieldAt(fields, 23);
    record.value48 = ByteFieldAt(fields, 24);
}
