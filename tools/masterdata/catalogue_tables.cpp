// armaments.csv -> warm.dat; weapons.csv -> weapon.dat and sweapon.dat
#include <cstdio>
#include <cstring>
#include <set>

#include "data/master_ids.h"
#include "data/master_names.h"
#include "data/text_file.h"
#include "tools/masterdata/table.h"
#include "tools/masterdata/tables.h"

namespace masterdata {

namespace {

// Both counts leave out the first CSV column, which is checked separately and never written to the
// output; hence the + 1 where the tables are read.
constexpr size_t kArmamentColumns = 25;
constexpr size_t kWeaponColumns = 138;

// Indexes count from the second CSV column, so kinds[14] describes row.fields[15], the armament
// kind. Columns not named here stay bytes.
std::string ArmamentColumnKinds()
{
    std::string kinds(kArmamentColumns, COLUMN_BYTE);
    kinds[0] = kinds[1] = COLUMN_TEXT;
    kinds[14] = COLUMN_NAME;
    kinds[15] = kinds[23] = COLUMN_WORD;
    for (int c = 16; c <= 22; ++c) {
        kinds[c] = COLUMN_FLAG;
    }
    return kinds;
}

// Shifted by one against the CSV like the armament kinds: kinds[3] describes f[4], the domain. An
// index changed here must be changed in WriteWeapons too.
std::string WeaponColumnKinds()
{
    std::string kinds(kWeaponColumns, COLUMN_BYTE);
    kinds[0] = COLUMN_WORD;
    kinds[1] = COLUMN_TEXT;
    kinds[2] = COLUMN_FLAG;
    kinds[3] = kinds[4] = kinds[5] = COLUMN_NAME;
    kinds[6] = kinds[10] = COLUMN_EMPTY;
    for (int c = 15; c <= 23; ++c) {
        kinds[c] = COLUMN_FLAG;
    }
    kinds[37] = COLUMN_INT;
    // Bays take two columns each, a name and then a byte left at the default. Bay 0 is 38 and 39,
    // read as f[39] and f[40].
    for (int bay = 0; bay < kWeaponBayCount; ++bay) {
        kinds[38 + 2 * bay] = COLUMN_NAME;
    }
    kinds[54] = kinds[55] = COLUMN_NAME;
    for (int c = 56; c <= 62; ++c) {
        kinds[c] = COLUMN_WORD;
    }
    kinds[63] = kinds[64] = kinds[65] = COLUMN_FLAG;
    for (int c = 66; c <= 71; ++c) {
        kinds[c] = COLUMN_EMPTY;
    }
    kinds[73] = COLUMN_WORD;
    // A slot spans four columns: name, sub-name, a byte and an empty one. Slot 0 covers 74 to 77,
    // slot 1 covers 78 to 81.
    for (int slot = 0; slot < kWeaponSlotCount; ++slot) {
        kinds[74 + 4 * slot] = kinds[75 + 4 * slot] = COLUMN_TEXT;
        kinds[77 + 4 * slot] = COLUMN_EMPTY;
    }
    // A pack spans nine columns, of which only the last is a word: pack 0 covers 94 to 102 with
    // the word at 102.
    for (int pack = 0; pack < kWeaponPackCount; ++pack) {
        kinds[94 + 9 * pack + 8] = COLUMN_WORD;
    }
    for (int c = 130; c <= 137; ++c) {
        kinds[c] = COLUMN_WORD;
    }
    return kinds;
}

// The width is that of the char array, including its closing zero byte, so a 16-byte array takes
// 15 bytes of text. The limit counts bytes, and a Japanese character uses more than one.
void CheckTextWidth(const Table& table, const Row& row, const std::string& text, size_t width,
                    const char* what)
{
    if (text.size() > width - 1) {
        Fail(table, row,
             std::string(what) + " is longer than " + std::to_string(width - 1) +
                 " bytes: " + text);
    }
}

/// A bay column holds a bay class name, "なし", or eight characters 0 and 1.
void CheckBay(const Table& table, const Row& row, const std::string& field)
{
    if (field == "なし" || BayClassMask(field.c_str()) != 0) {
        return;
    }
    // The length must be exact: 01100000 passes, 0110 does not.
    if (field.size() == 8 && field.find_first_not_of("01") == std::string::npos) {
        return;
    }
    Fail(table, row, "a bay is a bay class, なし or eight 0/1 characters: " + field);
}

/// References between the weapons of one file: base weapons and the missiles that armaments
/// fire must be in the same file.
void CheckReferences(const Table& table, const std::vector<const Row*>& rows,
                     const std::vector<KVWCWeapon>& weapons,
                     const std::vector<KVWCArmament>& armaments, const char* file)
{
    // Walks rows and weapons in step, so rows[i] must be the line weapons[i] was parsed from; it
    // is used only to report the failure.
    for (size_t i = 0; i < weapons.size(); ++i) {
        const KVWCWeapon& weapon = weapons[i];
        // The base weapon is stored as its id plus one, which keeps 0 free for none: a stored 13
        // means weapon 12.
        if (weapon.baseWeapon != 0 && FindWeapon(weapons, weapon.baseWeapon - 1) == nullptr) {
            Fail(table, *rows[i], std::string("the base weapon is not in ") + file);
        }
        for (const KVWCWeaponSlot& slot : weapon.slots) {
            if (slot.armamentId == 0) {
                continue;
            }
            // Armament ids count from 1, so id 1 is element 0. WriteWeapons sets them from the
            // position in this same list.
            const KVWCArmament& armament = armaments[slot.armamentId - 1];
            if (armament.kind != ARMAMENT_KIND_CRUISE && armament.kind != ARMAMENT_KIND_BALLISTIC) {
                continue;
            }
            // For cruise and ballistic armaments value46 is the id of the weapon that flies as the
            // missile.
            const KVWCWeapon* missile = FindWeapon(weapons, armament.value46);
            if (missile == nullptr || missile->kind != WEAPON_KIND_WARHEAD) {
                Fail(table, *rows[i],
                     std::string("the missile of ") + armament.name + " is no warhead in " + file);
            }
        }
    }
}

} // namespace

// Fills context.armaments, which WriteWeapons searches to resolve its slots, so this has to run
// first.
void WriteArmaments(Context& context)
{
    const Table table = ReadTable(context.content + "armaments.csv", kArmamentColumns + 1);
    const std::string kinds = ArmamentColumnKinds();
    std::string out;
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const Row& row = table.rows[i];
        // The id is not written out; an armament is known by its position alone. The comparison is
        // of text, so 01 in the first row fails.
        if (row.fields[0] != std::to_string(i + 1)) {
            Fail(table, row, "the id must be " + std::to_string(i + 1) + ": ids count the lines");
        }
        CheckColumns(table, row, 1, kinds);
        CheckTextWidth(table, row, row.fields[1], sizeof(KVWCArmament::name), "the name");
        CheckTextWidth(table, row, row.fields[2], sizeof(KVWCArmament::subName), "the sub-name");
        RequireName(table, row, row.fields[15], kArmamentKindNames, ARMAMENT_KIND_COUNT,
                    "armament kind");
        std::string line = Join(row.fields, 1, row.fields.size());
        // A copy is handed to the splitter, so the line that goes into the output stays as it was
        // joined.
        std::string parsed = line;
        KVWCArmament record;
        ParseArmamentLine(SplitLine(parsed), record);
        // Runs before the record is added, so it never meets itself. Sharing only the name or only
        // the sub-name is allowed.
        for (const KVWCArmament& other : context.armaments) {
            if (std::strcmp(other.name, record.name) == 0 &&
                std::strcmp(other.subName, record.subName) == 0) {
                Fail(table, row, "name and sub-name are taken: slots could not tell them apart");
            }
        }
        context.armaments.push_back(record);
        out += line + "\r\n";
    }
    WriteFile(context.output + "warm.dat", out);
}

// Needs context.armaments and context.terrains filled, and fills context.weapons and
// context.simpleWeapons. Both output files are written last, after all rows and the references
// between them have passed.
void WriteWeapons(Context& context)
{
    const Table table = ReadTable(context.content + "weapons.csv", kWeaponColumns + 1);
    const std::string kinds = WeaponColumnKinds();
    std::string all;
    std::string simple;
    std::set<int> ids;
    std::vector<const Row*> allRows;
    std::vector<const Row*> simpleRows;
    for (const Row& row : table.rows) {
        // The first column only marks weapons for sweapon.dat and is left out of the written line.
        CheckColumns(table, row, 0, std::string(1, COLUMN_FLAG));
        CheckColumns(table, row, 1, kinds);
        const std::vector<std::string>& f = row.fields;
        CheckTextWidth(table, row, f[2], sizeof(KVWCWeapon::name), "the name");
        RequireName(table, row, f[4], kDomainNames, kDomainCount, "domain");
        RequireName(table, row, f[5], kMoveTypeNames, MOVE_TYPE_COUNT, "move type");
        RequireName(table, row, f[6], kWeaponKindNames, WEAPON_KIND_COUNT, "weapon kind");
        RequireName(table, row, f[55], kCargoClassNames, kCargoClassCount, "cargo class");
        if (!f[56].empty() && f[56] != "揚陸艦") {
            Fail(table, row, "the landing-ship column is empty or 揚陸艦");
        }
        for (int bay = 0; bay < kWeaponBayCount; ++bay) {
            CheckBay(table, row, f[39 + 2 * bay]);
        }
        std::string line = Join(f, 1, f.size());
        if (line.size() > static_cast<size_t>(kMasterLineLength)) {
            Fail(table, row, "the line is longer than the game reads");
        }
        std::string parsed = line;
        KVWCWeapon weapon;
        ParseWeaponLine(SplitLine(parsed), false, 0, weapon);
        // The id is entered into the set only if it is below the limit, and a failed insertion
        // reveals a duplicate.
        if (weapon.id >= kSecondWeaponFirst || !ids.insert(weapon.id).second) {
            Fail(table, row, "ids are unique and below 5000");
        }
        if (weapon.members < 1 || weapon.members > 10 || weapon.strength == 0) {
            Fail(table, row, "a troop has 1-10 members of a strength above 0");
        }
        // These demands apply to producible weapons only; others may have no price or build turns.
        // The kind is tested against the full list here and against the simple-mode list further
        // down.
        if ((weapon.flags & WEAPON_FLAG_PRODUCIBLE) != 0 &&
            (weapon.price <= 0 || weapon.buildTurns == 0 ||
             !IsWeaponKindListed(weapon.kind, false))) {
            Fail(table, row, "a producible weapon has a price, build turns and a listed kind");
        }
        // Icons 64 to 99 are refused.
        if (!(weapon.icon < 64 || weapon.icon >= 100)) {
            Fail(table, row, "unit icons are 0-63 or, for civilians, 100 and up");
        }
        if (weapon.defaultPack >= kWeaponPackCount) {
            Fail(table, row, "the default pack is 0-3");
        }
        // The table names armaments by text, so the slot's number is found here by comparing name
        // and sub-name. At most one can match, because WriteArmaments refuses equal pairs. A slot
        // without a name skips the search.
        for (int s = 0; s < kWeaponSlotCount; ++s) {
            KVWCWeaponSlot& slot = weapon.slots[s];
            CheckTextWidth(table, row, f[75 + 4 * s], sizeof slot.name, "an armament name");
            CheckTextWidth(table, row, f[76 + 4 * s], sizeof slot.subName, "an armament sub-name");
            if (slot.name[0] != '\0') {
                for (size_t a = 0; a < context.armaments.size(); ++a) {
                    if (std::strcmp(context.armaments[a].name, slot.name) == 0 &&
                        std::strcmp(context.armaments[a].subName, slot.subName) == 0) {
                        slot.armamentId = static_cast<uint16_t>(a + 1);
                    }
                }
                if (slot.armamentId == 0) {
                    Fail(table, row,
                         std::string("no armament is named ") + slot.name + " " + slot.subName);
                }
            }
            // Has to follow the search above, since it judges the slot by the number found there.
            for (const KVWCWeaponPack& pack : weapon.packs) {
                if (pack.ammo[s] != 0 && slot.armamentId == 0) {
                    Fail(table, row, "a pack loads a slot without armament");
                }
            }
        }
        // A cost above 0 means passable, and one such terrain is enough. With no terrains loaded
        // every weapon would fail.
        bool moves = false;
        for (const KVWCTerrain& terrain : context.terrains) {
            moves = moves || terrain.moveCost[weapon.moveType] > 0;
        }
        if (!moves) {
            Fail(table, row, "no terrain lets the move type pass");
        }
        // Added only now, so that the stored copies carry the armament numbers set above.
        context.weapons.push_back(weapon);
        // The pointers refer to rows inside the table, which is constant and lives until the
        // function ends.
        allRows.push_back(&row);
        all += line + "\r\n";
        if (f[0] == "○") {
            if ((weapon.flags & WEAPON_FLAG_PRODUCIBLE) != 0 &&
                !IsWeaponKindListed(weapon.kind, true)) {
                Fail(table, row,
                     "a producible simple-mode weapon has a kind listed in simple mode");
            }
            context.simpleWeapons.push_back(weapon);
            simpleRows.push_back(&row);
            simple += line + "\r\n";
        }
    }
    // Waits until all rows are read, because a weapon may refer to one further down. The simple
    // list is checked against itself: a marked weapon whose base weapon is unmarked passes the
    // first call and fails the second.
    CheckReferences(table, allRows, context.weapons, context.armaments, "weapon.dat");
    CheckReferences(table, simpleRows, context.simpleWeapons, context.armaments, "sweapon.dat");
    WriteFile(context.output + "weapon.dat", all);
    WriteFile(context.output + "sweapon.dat", simple);
}

// Looks ids up in context.weapons, so WriteWeapons must have run.
void WriteWeaponTexts(Context& context)
{
    const Table table = ReadTable(context.content + "weapon_texts.csv", 2);
    std::set<int> seen;
    for (const Row& row : table.rows) {
        CheckColumns(table, row, 0, std::string(1, COLUMN_WORD));
        const int id = Number(row.fields[0]);
        if (FindWeapon(context.weapons, id) == nullptr || !seen.insert(id).second) {
            Fail(table, row, "one text for each weapon of weapon.dat");
        }
        // A weapon of weapon.dat has its id as text number, below 5000: "%04d.txt".
        char name[16];
        // Weapon 7 becomes 0007.txt; a four-digit name takes 9 of the 16 bytes with its closing
        // zero.
        std::snprintf(name, sizeof name, "%04d.txt", id);
        // Written row by row, so texts of earlier rows are already on disk when a later row fails.
        WriteFile(context.output + "qvunit/" + name, row.fields[1] + "\r\n");
    }
}

} // namespace masterdata
