/// @file
/// Parsing a weapon line.
#include "data/weapon.h"

#include <cstring>

#include "data/master_names.h"
#include "data/text_file.h"

namespace {

/// Flag columns 15-23 and their bits in word 44.
const uint16_t kFlagColumnBits[9] = {
    WEAPON_FLAG_0040,        WEAPON_FLAG_CAPTURE,      WEAPON_FLAG_DEMOLITION,
    WEAPON_FLAG_ENGINEERING, WEAPON_FLAG_AIRBORNE,     WEAPON_FLAG_PRODUCIBLE,
    WEAPON_FLAG_ARMOURED,    WEAPON_FLAG_MINE_REMOVAL, WEAPON_FLAG_MINESWEEPING,
};

/// The target class of defence columns 56-62.
const uint8_t kDefenceColumnClass[kWeaponDefenceCount] = {
    TARGET_VERY_HIGH, TARGET_HIGH, TARGET_LOW,      TARGET_ARMOURED,
    TARGET_SOFT,      TARGET_SEA,  TARGET_UNDERSEA,
};

// Used where a byte or word reader would cut the value too early: the price fills 32 bits, and the
// base weapon number is tested for being above 0 before it is narrowed.
int Number(const std::vector<char*>& fields, int column)
{
    return NumberField(FieldAt(fields, column));
}

} // namespace

// Columns are fixed positions in the line; 6, 10 and 66-71 are not read. The id must be settled
// first, because the load number and the text number may be copied from it.
void ParseWeaponLine(const std::vector<char*>& fields, bool userFile, uint16_t loadNumber,
                     KVWCWeapon& record)
{
    // The flag and need bits below are only ever added with |=, so they depend on starting from 0.
    std::memset(&record, 0, sizeof record);
    uint16_t id = WordFieldAt(fields, 0);
    // Moves user ids out of the range that GetPictureFileName treats specially. The shift is the
    // width of that range, so kSecondWeaponFirst becomes kUserWeaponFirst.
    if (userFile && id >= kSecondWeaponFirst && id < kUserWeaponFirst) {
        id = static_cast<uint16_t>(id + (kUserWeaponFirst - kSecondWeaponFirst));
    }
    record.id = id;
    record.loadNumber = userFile ? id : loadNumber;
    CopyTextField(record.name, sizeof record.name, FieldAt(fields, 1));
    record.present = IsFlagField(FieldAt(fields, 2)) ? 1 : 0;
    // This index and the two after it are later compared with the LAYER_, MOVE_ and WEAPON_KIND_
    // constants, and some queries test plain numbers, so the name tables must stay in step with
    // them.
    record.domain = static_cast<uint8_t>(NameIndex(FieldAt(fields, 3), kDomainNames, kDomainCount));
    record.moveType =
        static_cast<uint8_t>(NameIndex(FieldAt(fields, 4), kMoveTypeNames, MOVE_TYPE_COUNT));
    record.kind =
        static_cast<uint8_t>(NameIndex(FieldAt(fields, 5), kWeaponKindNames, WEAPON_KIND_COUNT));
    record.members = ByteFieldAt(fields, 7);
    record.strength = ByteFieldAt(fields, 8);
    record.buildTurns = ByteFieldAt(fields, 9);
    record.concealmentRadius = ByteFieldAt(fields, 11);
    record.terrainConcealmentRadius = ByteFieldAt(fields, 12);
    record.value50 = ByteFieldAt(fields, 13);
    record.areaRadius = ByteFieldAt(fields, 14);
    // The bits do not follow the column order, hence the table: column 22 is i = 7 and sets
    // 0x0001.
    for (int i = 0; i < 9; ++i) {
        if (IsFlagField(FieldAt(fields, 15 + i))) {
            record.flags |= kFlagColumnBits[i];
        }
    }
    // The match is on the whole field, byte by byte, so this literal must be compiled in the same
    // encoding as the data file.
    if (std::strcmp(FieldAt(fields, 55), "揚陸艦") == 0) {
        record.flags |= WEAPON_FLAG_LANDING_SHIP;
    }
    record.nightFactor = ByteFieldAt(fields, 24);
    for (int i = 0; i < 6; ++i) {
        record.ratings1[i] = ByteFieldAt(fields, 25 + i);
        record.ratings2[i] = ByteFieldAt(fields, 31 + i);
    }
    record.price = Number(fields, 37);
    // Mask and capacity alternate: bay 3 reads its mask from column 44 and its capacity from
    // column 45.
    for (int bay = 0; bay < kWeaponBayCount; ++bay) {
        record.bayMasks[bay] = ParseBayMask(FieldAt(fields, 38 + 2 * bay));
        record.bayCapacities[bay] = ByteFieldAt(fields, 39 + 2 * bay);
    }
    record.cargoClass = ParseCargoClass(FieldAt(fields, 54));
    // The file's order is not the class order: column 60 holds the value for soft ground and fills
    // defence[6]. The table must name each class once, or an entry would stay 0.
    for (int i = 0; i < kWeaponDefenceCount; ++i) {
        record.defence[kDefenceColumnClass[i]] = WordFieldAt(fields, 56 + i);
    }
    if (IsFlagField(FieldAt(fields, 64))) {
        record.needs |= WEAPON_NEED_SUPPLY_VEHICLE;
    }
    if (IsFlagField(FieldAt(fields, 63))) {
        record.needs |= WEAPON_NEED_TANKER;
    }
    if (IsFlagField(FieldAt(fields, 65))) {
        record.needs |= WEAPON_NEED_SUPPLY_SHIP;
    }
    record.defaultPack = ByteFieldAt(fields, 72);
    const int base = Number(fields, 73);
    // Storing the number plus one leaves 0 free for "none": 12 in "weapon.dat" is stored as 13,
    // and GetBaseWeapon takes the 1 off again. A user file already holds the raised number.
    record.baseWeapon = static_cast<uint16_t>(userFile ? base : (base > 0 ? base + 1 : 0));
    // Slot 2 reads columns 82, 83 and 84; the fourth column of each group is skipped.
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        KVWCWeaponSlot& s = record.slots[slot];
        CopyTextField(s.name, sizeof s.name, FieldAt(fields, 74 + 4 * slot));
        CopyTextField(s.subName, sizeof s.subName, FieldAt(fields, 75 + 4 * slot));
        s.count = ByteFieldAt(fields, 76 + 4 * slot);
    }
    for (int pack = 0; pack < kWeaponPackCount; ++pack) {
        KVWCWeaponPack& p = record.packs[pack];
        // Pack 1 starts at column 103: ammunition in 103-107, then grade 108, fast move 109, the
        // third value 110 and fuel 111.
        const int first = 94 + 9 * pack;
        for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
            p.ammo[slot] = ByteFieldAt(fields, first + slot);
        }
        p.grade = ByteFieldAt(fields, first + 5);
        p.fastMove = ByteFieldAt(fields, first + 6);
        p.third = ByteFieldAt(fields, first + 7);
        p.fuel = WordFieldAt(fields, first + 8);
    }
    record.picture = WordFieldAt(fields, 130);
    record.value312 = WordFieldAt(fields, 131);
    record.icon = WordFieldAt(fields, 132);
    record.value316 = WordFieldAt(fields, 133);
    record.unitPicture = WordFieldAt(fields, 134);
    // The three optional columns default to the three before them.
    const int count = static_cast<int>(fields.size());
    // Only a short line takes the default; a column that is there counts even when it holds 0. The
    // defaults are read from the record, so the fields above must be filled first.
    record.value320 = count > 135 ? WordFieldAt(fields, 135) : record.icon;
    record.value322 = count > 136 ? WordFieldAt(fields, 136) : record.value316;
    record.value324 = count > 137 ? WordFieldAt(fields, 137) : record.unitPicture;
    record.textNumber = userFile ? WordFieldAt(fields, 138) : record.id;
}
