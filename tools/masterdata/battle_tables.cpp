// battle_display.csv -> qvrf/unitdata.dat
#include <cstring>
#include <set>

#include "data/fight_data.h"
#include "tools/masterdata/table.h"
#include "tools/masterdata/tables.h"

namespace masterdata {

namespace {

/// The fight kinds the battle scene has a drawing routine for.
bool IsFightKind(int kind)
{
    // The ranges have gaps: 17 to 19, 33 to 35 and everything above 37 are refused, so a new kind
    // must be added here before a row may use it.
    return (kind >= 0 && kind <= 16) || (kind >= 20 && kind <= 32) || kind == 36 || kind == 37;
}

/// The effect kinds the scene's shot or impact routines know; 0 is a slot without shots.
bool IsEffectKind(int kind)
{
    static const std::set<int> kinds = {
        0,  1,  2,  3,  6,  7,  8,  9,  11, 12, 13, 16, 17, 18, 19, 21, 22, 23, 24, 25, 26, 27,
        31, 32, 33, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 51, 52, 53, 54, 56, 57, 58, 59, 61,
        62, 63, 64, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83};
    return kinds.count(kind) != 0;
}

} // namespace

// Needs context.weapons filled beforehand, since each row is matched against it by id. The file is
// written only after every row and the closing completeness check have passed.
void WriteBattleDisplay(Context& context)
{
    const Table table = ReadTable(context.content + "battle_display.csv", 19);
    std::string out(kFightDataMagic, kFightDataMagicSize);
    std::set<int> ids;
    for (const Row& row : table.rows) {
        CheckColumns(table, row, 0, "w");
        // Column 1, the name, is left out of both checks because it is compared with the weapon's
        // own name below.
        CheckColumns(table, row, 2, "biiiiiiiiiiiiiiii");
        const int id = Number(row.fields[0]);
        const KVWCWeapon* weapon = FindWeapon(context.weapons, id);
        // The code after this dereferences weapon, so it relies on Fail not returning.
        if (weapon == nullptr) {
            Fail(table, row, "no weapon of weapons.csv has this id");
        }
        if (row.fields[1] != weapon->name) {
            Fail(table, row, "the weapon of this id is " + Utf8(weapon->name));
        }
        if (!ids.insert(id).second) {
            Fail(table, row, "the weapon has a row already");
        }
        // Starts from zeros because the record is appended as raw bytes, so its layout in memory
        // is the file format.
        KVWCFightData record = {};
        record.weaponId = static_cast<uint16_t>(id);
        record.kind = static_cast<uint8_t>(Number(row.fields[2]));
        if (!IsFightKind(record.kind)) {
            Fail(table, row, "the battle scene has no fight kind " + row.fields[2]);
        }
        // Each group takes three columns: group 0 reads 3 to 5, group 4 reads 15 to 17, which
        // leaves 18 for the picture number.
        for (int k = 0; k < 5; ++k) {
            KVWCFightGroup& group = record.groups[k];
            group.effectKind = static_cast<int16_t>(Number(row.fields[3 + 3 * k]));
            group.muzzleX = Number(row.fields[4 + 3 * k]);
            group.muzzleY = Number(row.fields[5 + 3 * k]);
            if (!IsEffectKind(group.effectKind)) {
                Fail(table, row, "the battle scene has no effect kind " + row.fields[3 + 3 * k]);
            }
            // Group k belongs to weapon slot k, so a shot effect needs a named slot. A named slot
            // with effect 0 is accepted.
            if (group.effectKind != 0 && weapon->slots[k].name[0] == '\0') {
                Fail(table, row, "slot " + std::to_string(k + 1) + " of the weapon is empty");
            }
        }
        record.pictureNumber = Number(row.fields[18]);
        out.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    // The loop above proves that each row has a weapon; this one proves the reverse, that each
    // weapon has a row.
    for (const KVWCWeapon& weapon : context.weapons) {
        if (ids.count(weapon.id) == 0) {
            Fail(table.path, "weapon " + std::to_string(weapon.id) + " has no row");
        }
    }
    WriteFile(context.output + "qvrf/unitdata.dat", out);
}

} // namespace masterdata
