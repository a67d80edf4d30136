// Armaments and weapons: the generated files as the content describes them, ids and indexes,
// the name tables, and weapon and armament files that users wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/master_names.h"
#include "framework/error.h"
#include "tests/data/master_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/thrown_by.h"

using wgtest::Bytes;
using wgtest::DataFolder;
using wgtest::Line;
using wgtest::Lines;
using wgtest::Word;

namespace {

/// An armament line: name, sub-name, then the given columns.
std::string ArmamentLine(const char* name, const char* sub,
                         std::initializer_list<std::pair<int, std::string>> more = {})
{
    // Line() gives 25 columns with the first two left empty, so its text opens with their commas.
    // Dropping the first comma makes room for "name,sub", and the column numbers in more, counted
    // from 0, stay right. Columns 0 and 1 must not be given in more.
    std::string line = Line(25, more);
    return std::string(name) + "," + sub + line.substr(1);
}

/// A weapon line: id and name, present, then the given columns.
std::string WeaponLine(int id, const char* name,
                       std::initializer_list<std::pair<int, std::string>> more = {},
                       int columns = 138)
{
    // The same join for three leading columns: id, name and the mark in column 2 bring their own
    // two commas, so columns 0 to 2 must not be given in more. A larger columns value adds the
    // optional columns at the end of a line.
    std::string line = Line(columns, more);
    return std::to_string(id) + "," + name + ",○" + line.substr(2);
}

/// A catalogue reading from a data folder of the test's own, armaments loaded.
struct FixtureCatalogue {
    explicit FixtureCatalogue(const DataFolder& folder, bool simple = false)
    {
        // The folder and the mode are set before any load, since they decide which files are read.
        // The test itself calls the loads, and armaments have to come before weapons.
        catalogue.SetDataFolder(folder.Path());
        catalogue.SetSimpleCatalogue(simple);
    }
    KVWCCatalogue catalogue;
};

// Base for the tests that check the generated data files. The catalogue is filled anew for each
// test from its default folder, without the user files, and takes the armaments first because
// loading a weapon looks up its slots' armaments by name.
class GeneratedCatalogue : public ::testing::Test {
protected:
    void SetUp() override
    {
        catalogue.LoadArmamentData(0);
        catalogue.LoadWeaponData(0);
    }
    KVWCCatalogue catalogue;
};

} // namespace

TEST_F(GeneratedCatalogue, ArmamentsLoadAtTheirOffsets)
{
    // The checks read raw bytes at fixed offsets, so they pin the record layout as well as the
    // parsing: a field moved or widened in the struct fails here even if the named members agree.
    const KVWCArmament* gun = catalogue.GetArmament(1);
    ASSERT_NE(gun, nullptr);
    EXPECT_STREQ(reinterpret_cast<const char*>(Bytes(gun)), "120mm滑腔砲");
    // The name has bytes 0 to 17 and the sub-name starts at 18, so a longer name would run into
    // it.
    EXPECT_STREQ(reinterpret_cast<const char*>(Bytes(gun) + 18), "徹甲弾");
    EXPECT_EQ(Bytes(gun)[28], 1) << "range";
    EXPECT_EQ(Bytes(gun)[29], 8) << "damage";
    EXPECT_EQ(Bytes(gun)[30 + TARGET_ARMOURED], 70);
    EXPECT_EQ(Bytes(gun)[30 + TARGET_SOFT], 50) << "column 8 is the other-ground class";
    EXPECT_EQ(Bytes(gun)[30 + TARGET_SEA], 25) << "column 9 is the sea class";
    EXPECT_EQ(Bytes(gun)[40], ARMAMENT_KIND_NORMAL);
    EXPECT_EQ(Word(gun, 42), 5) << "supply cost";
    EXPECT_EQ(Bytes(gun)[44],
              ARMAMENT_FLAG_DIRECT | ARMAMENT_FLAG_ATTACKING | ARMAMENT_FLAG_DEFENDING);

    const KVWCArmament* aa = catalogue.GetArmament(11); // 35mm対空機関砲
    EXPECT_EQ(aa->attack[TARGET_LOW], 60);
    EXPECT_EQ(aa->attack[TARGET_LOW_WARHEAD], 30);
    EXPECT_EQ(aa->kind, ARMAMENT_KIND_ANTI_AIR);

    const KVWCArmament* cruise = catalogue.GetArmament(14); // 地対地巡航誘導弾
    EXPECT_EQ(cruise->kind, ARMAMENT_KIND_CRUISE);
    EXPECT_EQ(Word(cruise, 46), 601) << "the missile it fires";
    EXPECT_EQ(Bytes(cruise)[48], 1);
    EXPECT_NE(catalogue.GetWeapon(601), nullptr);

    EXPECT_EQ(catalogue.GetArmament(12)->flags, ARMAMENT_FLAG_DIRECT | ARMAMENT_FLAG_INDIRECT |
                                                    ARMAMENT_FLAG_ATTACKING |
                                                    ARMAMENT_FLAG_DEFENDING | ARMAMENT_FLAG_GUIDED |
                                                    ARMAMENT_FLAG_AFTER_MOVE);
    EXPECT_EQ(catalogue.GetArmament(48), nullptr) << "one past the last line";
    // FindArmament() answers an id, or 0 for no match. Two guns share this name, and the sub-name
    // tells them apart.
    EXPECT_EQ(catalogue.FindArmament("20mm機関砲", "ヘリ搭載", false, -1), 42);
    EXPECT_EQ(catalogue.FindArmament("20mm機関砲", "航空用", false, -1), 20);
    // The last argument is an id to pass over. It is the sole match here, so nothing is found; -1
    // passes over none.
    EXPECT_EQ(catalogue.FindArmament("20mm機関砲", "航空用", false, 20), 0) << "skipped";
}

TEST_F(GeneratedCatalogue, WeaponsLoadAtTheirOffsets)
{
    const KVWCWeapon* tank = catalogue.GetWeapon(301);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(Word(tank, 2), 301);
    EXPECT_STREQ(reinterpret_cast<const char*>(Bytes(tank) + 4), "主力戦車 剛");
    EXPECT_EQ(Bytes(tank)[38], 1) << "present";
    EXPECT_EQ(Bytes(tank)[39], LAYER_GROUND);
    EXPECT_EQ(Bytes(tank)[40], MOVE_TRACKS_A);
    EXPECT_EQ(Bytes(tank)[41], WEAPON_KIND_MBT);
    EXPECT_EQ(Bytes(tank)[42], 10) << "members";
    EXPECT_EQ(Word(tank, 44), WEAPON_FLAG_PRODUCIBLE | WEAPON_FLAG_ARMOURED);
    EXPECT_EQ(Bytes(tank)[46], 15) << "strength";
    EXPECT_EQ(Bytes(tank)[47], 3) << "build turns";
    EXPECT_EQ(Bytes(tank)[51], 60) << "night percent";
    EXPECT_EQ(Bytes(tank)[53 + LAYER_GROUND], 2) << "search range";
    EXPECT_EQ(Bytes(tank)[59 + TARGET_ARMOURED], 3) << "second rating";
    // Offset 66 is not a multiple of 4, so the price is copied out instead of being read through
    // an int32_t pointer, which could be misaligned.
    int32_t price;
    std::memcpy(&price, Bytes(tank) + 66, sizeof price);
    EXPECT_EQ(price, 40);
    EXPECT_EQ(Bytes(tank)[86], CARGO_HEAVY_VEHICLE);
    EXPECT_EQ(Word(tank, 90 + 2 * TARGET_ARMOURED), 50);
    EXPECT_EQ(Word(tank, 90 + 2 * TARGET_SOFT), 60) << "column 60 is the other-ground class";
    EXPECT_EQ(Word(tank, 90 + 2 * TARGET_SEA), 35);
    EXPECT_EQ(Bytes(tank)[104], WEAPON_NEED_SUPPLY_VEHICLE);
    EXPECT_EQ(Bytes(tank)[106], 0) << "default pack";
    EXPECT_EQ(Word(tank, 108), 0) << "no base weapon";
    // Slot records start at 110 and are 32 bytes long: the name at 0, the count at 28, the
    // armament id at 30. Slot 1 thus has its id at 110 + 32 + 30 = 172, and five slots end at 270,
    // where the ammunition packs begin.
    EXPECT_STREQ(reinterpret_cast<const char*>(Bytes(tank) + 110), "120mm滑腔砲");
    EXPECT_EQ(Bytes(tank)[110 + 28], 2) << "slot count";
    EXPECT_EQ(Word(tank, 110 + 30), 1) << "resolved armament id";
    EXPECT_EQ(Word(tank, 110 + 32 + 30), 4) << "12.7mm機関銃";
    EXPECT_EQ(Bytes(tank)[270], 20) << "pack 0 ammunition of slot 0";
    // The pack opens with one ammunition byte for each of the five slots, so its move value is at
    // 5 and its fuel, a 16-bit word, at 8.
    EXPECT_EQ(Bytes(tank)[270 + 5], 6) << "move value";
    EXPECT_EQ(Bytes(tank)[270 + 6], 9) << "fast move";
    EXPECT_EQ(Word(tank, 270 + 8), 60) << "fuel";
    EXPECT_EQ(Word(tank, 310), 301) << "picture number";
    EXPECT_EQ(Word(tank, 314), 22) << "icon";
    EXPECT_EQ(Word(tank, 318), 123) << "unit picture";
    EXPECT_EQ(Word(tank, 320), 22);
    EXPECT_EQ(Word(tank, 326), 301) << "text number = id";
    // Load numbers count from 0 through the file: 15 + 5 = 20 weapons before this one give it
    // number 20.
    EXPECT_EQ(Word(tank, 0), 20) << "15 aircraft and 5 helicopters come before it";

    // The shift by one leaves 0 free for "no base weapon"; that the result equals this weapon's
    // own id is chance.
    EXPECT_EQ(catalogue.GetWeapon(302)->baseWeapon, 302) << "base 301, stored plus one";
    const KVWCWeapon* carrier = catalogue.GetWeapon(407);
    EXPECT_EQ(carrier->bayMasks[0], 0xE0) << "艦載";
    EXPECT_EQ(carrier->bayCapacities[0], 12);
    EXPECT_EQ(carrier->bayMasks[1], 0x20) << "ヘリ";
    EXPECT_EQ(carrier->bayMasks[2], 0) << "なし";
    EXPECT_EQ(catalogue.GetWeapon(409)->flags & WEAPON_FLAG_LANDING_SHIP, WEAPON_FLAG_LANDING_SHIP);
    EXPECT_EQ(catalogue.GetWeapon(405)->flags & WEAPON_FLAG_MINESWEEPING, WEAPON_FLAG_MINESWEEPING);
    EXPECT_EQ(catalogue.GetWeapon(323)->flags,
              WEAPON_FLAG_PRODUCIBLE | WEAPON_FLAG_CAPTURE | WEAPON_FLAG_ENGINEERING |
                  WEAPON_FLAG_DEMOLITION | WEAPON_FLAG_MINE_REMOVAL);
    EXPECT_EQ(catalogue.GetWeapon(110)->needs, WEAPON_NEED_TANKER);
    EXPECT_EQ(catalogue.GetWeapon(401)->needs, WEAPON_NEED_SUPPLY_SHIP);
    EXPECT_NE(catalogue.GetWeapon(4001), nullptr) << "a missile site's weapon";
}

// The sample set lets real games be played: every unit class and height layer, carriers and
// transports of each cargo class, and the kinds the rules single out.
TEST_F(GeneratedCatalogue, CoversEveryClassLayerAndRole)
{
    bool unitClass[UNIT_CLASS_COUNT] = {};
    bool layer[LAYER_COUNT] = {};
    bool kind[WEAPON_KIND_COUNT] = {};
    bool armamentKind[ARMAMENT_KIND_COUNT] = {};
    uint8_t carried = 0;
    uint8_t cargo = 0;
    // Every index is asked, and GetWeapon() answers null where no weapon is stored, so gaps
    // between the ids do no harm.
    for (int id = 0; id < kWeaponIndexSize; ++id) {
        const KVWCWeapon* w = catalogue.GetWeapon(id);
        if (w == nullptr) {
            continue;
        }
        unitClass[w->GetUnitClass()] = true;
        layer[w->domain] = true;
        kind[w->kind] = true;
        cargo |= w->cargoClass;
        for (uint8_t mask : w->bayMasks) {
            carried |= mask;
        }
        for (int s = 0; s < kWeaponSlotCount; ++s) {
            if (w->HasSlot(s)) {
                armamentKind[w->GetSlotArmamentKind(s)] = true;
            }
        }
    }
    for (int i = 0; i < UNIT_CLASS_COUNT; ++i) {
        EXPECT_TRUE(unitClass[i]) << "unit class " << i;
    }
    for (int i = 0; i < LAYER_COUNT; ++i) {
        EXPECT_TRUE(layer[i]) << "layer " << i;
    }
    for (int i = 0; i < ARMAMENT_KIND_COUNT; ++i) {
        EXPECT_TRUE(armamentKind[i]) << "armament kind " << i;
    }
    for (int k : {WEAPON_KIND_SUPPLY_TRUCK, WEAPON_KIND_TANKER, WEAPON_KIND_SUPPLY_SHIP,
                  WEAPON_KIND_ENGINEERS, WEAPON_KIND_HEADQUARTERS, WEAPON_KIND_WARHEAD,
                  WEAPON_KIND_CARRIER, WEAPON_KIND_LANDING_SHIP, WEAPON_KIND_TRANSPORT_SHIP,
                  WEAPON_KIND_TRANSPORT_PLANE, WEAPON_KIND_INFANTRY, WEAPON_KIND_SUBMARINE}) {
        EXPECT_TRUE(kind[k]) << "weapon kind " << k;
    }
    EXPECT_EQ(cargo, 0xFF) << "weapons of every cargo class";
    // Every bit of cargo must also stand in carried. With cargo 0x0C and carried 0x08 the left
    // side would be 0x08 and the check would fail; extra bits in carried are allowed.
    EXPECT_EQ(carried & cargo, cargo) << "and a carrier for each";
}

TEST(CatalogueIds, WeaponIdsOutsideTheIndexAnswerNone)
{
    KVWCCatalogue catalogue;
    catalogue.LoadArmamentData(0);
    catalogue.LoadWeaponData(0);
    // Ids of all sorts: zero and below, in the gap from 5000 to 9999, in the user range, which is
    // empty as no user file was loaded, and beyond it. 1 is inside the system range but unused.
    for (int id : {-1, 0, 1, 5000, 9999, 10000, 14999, 15000, 19999, 20000, 65535, 1 << 20}) {
        EXPECT_EQ(catalogue.GetWeapon(id), nullptr) << id;
        EXPECT_EQ(catalogue.GetWeaponIndexEntry(id), 0) << id;
    }
    // System armaments run from 1 and user ones from 40000 to 59999; 20000 to 39999 stays empty.
    for (int id : {-1, 0, 20000, 39999, 40000, 59999, 60000, 1 << 20}) {
        EXPECT_EQ(catalogue.GetArmament(id), nullptr) << id;
    }
}

TEST(CatalogueFiles, MissingMandatoryFilesWarnAndThrow)
{
    struct Case {
        bool simple;
        bool withArmaments;
        const char* text;
    };
    // In the first case both files are missing, but the armament load throws before the weapons
    // are tried, so one box appears.
    const Case cases[] = {
        {false, false, "兵装データ warm.dat が見つかりません"},
        {false, true, "兵器データ weapon.dat が見つかりません"},
        {true, true, "兵器データ weapon.dat が見つかりません"},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        if (c.withArmaments) {
            folder.Write("warm.dat", "");
        }
        if (c.simple) {
            folder.Write("weapon.dat", ""); // simple mode reads sweapon.dat, which is missing
        }
        FixtureCatalogue fixture(folder, c.simple);
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(wgtest::ThrownBy([&] {
                      fixture.catalogue.LoadArmamentData(0);
                      fixture.catalogue.LoadWeaponData(0);
                  }),
                  "error 0")
            << wgtest::Utf8(c.text);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
        EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
    // The user files are optional.
    DataFolder folder;
    folder.Write("warm.dat", "");
    folder.Write("weapon.dat", "");
    FixtureCatalogue fixture(folder);
    fixture.catalogue.LoadArmamentData(0);
    // No uwarm.dat exists; a throw from here would fail the test. Empty files count as present, so
    // the system loads pass too.
    fixture.catalogue.LoadArmamentData(1);
    fixture.catalogue.LoadWeaponData(0);
    fixture.catalogue.LoadWeaponData(1);
}

TEST(CatalogueFiles, ArmamentIdsCountTheLoadedLines)
{
    DataFolder folder;
    // Five lines give three armaments: the blank line and the one without a name are passed over,
    // so 甲, 乙 and 丙 get ids 1, 2 and 3.
    folder.Write("warm.dat",
                 Lines({ArmamentLine("甲", "一"), "", ",空の名前", ArmamentLine("乙", "二"),
                        ArmamentLine("丙", "三", {{14, "ECM"}})}));
    folder.Write("uwarm.dat", Lines({ArmamentLine("丁", "四"), ArmamentLine("甲", "一")}));
    FixtureCatalogue fixture(folder);
    KVWCCatalogue& c = fixture.catalogue;
    c.LoadArmamentData(0);
    c.LoadArmamentData(1);
    EXPECT_STREQ(c.GetArmament(2)->name, "乙") << "skipped lines take no id";
    EXPECT_EQ(c.GetArmament(3)->kind, ARMAMENT_KIND_ECM);
    EXPECT_EQ(c.GetArmament(4), nullptr);
    // User ids start at 40000 for the first line, whereas system ids start at 1, so the two files
    // differ by one in how line and id relate.
    EXPECT_STREQ(c.GetArmament(40000)->name, "丁");
    EXPECT_STREQ(c.GetArmament(40001)->name, "甲");
    EXPECT_EQ(c.GetArmament(40002), nullptr);
    EXPECT_EQ(c.FindArmament("丁", "四", false, -1), 0) << "user armaments only when asked";
    EXPECT_EQ(c.FindArmament("丁", "四", true, -1), 40000);
    // 甲 with 一 is in both files: with the system one, id 1, passed over, the search goes on to the
    // user file.
    EXPECT_EQ(c.FindArmament("甲", "一", true, 1), 40001) << "the skip id";
    EXPECT_EQ(c.FindArmament("甲", "", true, -1), 0) << "the sub-name must match too";
}

TEST(CatalogueFiles, ArmamentFilesStopAtTheEndOfTheirRange)
{
    DataFolder folder;
    std::string many;
    for (int i = 0; i < 20005; ++i) {
        many += "a" + std::to_string(i) + "\r\n";
    }
    folder.Write("warm.dat", many);
    folder.Write("uwarm.dat", many);
    FixtureCatalogue fixture(folder);
    fixture.catalogue.LoadArmamentData(0);
    fixture.catalogue.LoadArmamentData(1);
    // The system range holds 19999 lines, since id 0 is not used: line index 19998 gets id 19999.
    // The user range holds 20000, so index 19999 gets id 59999. The lines after these are dropped.
    EXPECT_STREQ(fixture.catalogue.GetArmament(19999)->name, "a19998");
    EXPECT_EQ(fixture.catalogue.GetArmament(20000), nullptr) << "the second range stays empty";
    EXPECT_STREQ(fixture.catalogue.GetArmament(59999)->name, "a19999");
    EXPECT_EQ(fixture.catalogue.GetArmament(60000), nullptr);
}

TEST(CatalogueFiles, WeaponIdsAndTheColumnsOfEachFile)
{
    DataFolder folder;
    folder.Write("warm.dat", Lines({ArmamentLine("砲", "A"), ArmamentLine("私砲", "B")}));
    folder.Write("uwarm.dat", Lines({ArmamentLine("私砲", "U")}));
    // The first two lines differ in length, 135 and 136 columns, so column 135 is missing in one
    // and present in the other. Columns 132 to 134 stand in for 135 to 137 where a line ends
    // before them. Column 73 is the base weapon.
    folder.Write("weapon.dat",
                 Lines({WeaponLine(7, "七", {{73, "5"}, {132, "3"}, {133, "4"}, {134, "5"}}, 135),
                        WeaponLine(8, "八", {{73, "0"}, {132, "3"}, {135, "9"}}, 136),
                        WeaponLine(5000, "範囲外"), WeaponLine(4999, "最後"),
                        WeaponLine(9, "九",
                                   {{5, "対潜哨戒ﾍﾘ"},
                                    {38, "10100000"},
                                    {40, "なし"},
                                    {42, "ヘリ"},
                                    {43, "2"},
                                    {54, "VTOL"}})}));
    // Ids from 5000 to 9999 are moved up by 5000, while 12000 is already in the user range and
    // stays. 15000 lies past the end and 3000 below the start, so both lines are dropped.
    folder.Write("uweapon.dat", Lines({WeaponLine(6000, "六千", {{73, "5"}, {138, "77"}}, 139),
                                       WeaponLine(12000, "一万二千", {{74, "私砲"}, {75, "U"}}),
                                       WeaponLine(9999, "一万四千九百九十九"),
                                       WeaponLine(15000, "範囲外"), WeaponLine(3000, "範囲外")}));
    FixtureCatalogue fixture(folder);
    KVWCCatalogue& c = fixture.catalogue;
    c.LoadArmamentData(0);
    c.LoadArmamentData(1);
    c.LoadWeaponData(0);
    c.LoadWeaponData(1);

    const KVWCWeapon* seven = c.GetWeapon(7);
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->loadNumber, 0);
    EXPECT_EQ(seven->baseWeapon, 6) << "base 5, plus one";
    EXPECT_EQ(seven->value320, 3) << "no column 135: the value at 314";
    EXPECT_EQ(seven->value322, 4);
    EXPECT_EQ(seven->value324, 5);
    EXPECT_EQ(seven->textNumber, 7);
    const KVWCWeapon* eight = c.GetWeapon(8);
    // A base of 0 means none and is not raised to 1.
    EXPECT_EQ(eight->baseWeapon, 0);
    EXPECT_EQ(eight->value320, 9) << "column 135 given";
    EXPECT_EQ(eight->value322, 0) << "no column 136: the value at 316";
    EXPECT_EQ(c.GetWeapon(5000), nullptr) << "weapon.dat holds ids below 5000 only";
    EXPECT_EQ(c.GetWeapon(4999)->loadNumber, 2) << "a skipped line takes no load number";
    const KVWCWeapon* nine = c.GetWeapon(9);
    EXPECT_EQ(nine->kind, WEAPON_KIND_ASW_HELI) << "the name of 18 is the name of 17";
    // The leftmost digit is bit 7: 10100000 is 0x80 + 0x20 = 0xA0.
    EXPECT_EQ(nine->bayMasks[0], 0xA0);
    EXPECT_EQ(nine->bayMasks[1], 0);
    EXPECT_EQ(nine->bayMasks[2], 0x20);
    EXPECT_EQ(nine->bayCapacities[2], 2);
    EXPECT_EQ(nine->cargoClass, CARGO_VTOL);

    const KVWCWeapon* shifted = c.GetWeapon(11000);
    ASSERT_NE(shifted, nullptr) << "6000 in uweapon.dat is stored as 11000";
    EXPECT_EQ(shifted->id, 11000);
    // A user weapon takes its shifted id as load number, not a count of lines, which keeps it
    // apart from the system numbers.
    EXPECT_EQ(shifted->loadNumber, 11000);
    // System weapons store base 5 as 6; here it stays 5, neither raised by one nor moved by 5000
    // like the id.
    EXPECT_EQ(shifted->baseWeapon, 5) << "stored unchanged";
    EXPECT_EQ(shifted->textNumber, 77);
    EXPECT_EQ(c.GetWeapon(6000), nullptr);
    EXPECT_EQ(c.GetWeapon(12000)->slots[0].armamentId, 40000) << "user weapons find user armaments";
    EXPECT_EQ(c.GetWeapon(12000)->textNumber, 0);
    EXPECT_NE(c.GetWeapon(14999), nullptr) << "9999 + 5000";
    EXPECT_EQ(c.GetWeaponVector(2).size(), 3u) << "15000 and 3000 have no place";
}

TEST(CatalogueFiles, SlotsResolveByNameOrSayWhichWasNotFound)
{
    DataFolder folder;
    folder.Write("warm.dat", Lines({ArmamentLine("砲", "A"), ArmamentLine("砲", "B")}));
    folder.Write("uwarm.dat", Lines({ArmamentLine("私砲", "U")}));
    // Each slot takes four columns, the name and the sub-name first: slot 0 at 74, slot 1 at 78,
    // slot 2 at 82, slot 3 at 86.
    folder.Write("weapon.dat", Lines({WeaponLine(1, "戦車",
                                                 {{74, "砲"},
                                                  {75, "B"},
                                                  {78, "砲"},
                                                  {79, "C"},
                                                  {82, "私砲"},
                                                  {83, "U"},
                                                  {86, ""},
                                                  {87, "X"}}),
                                      WeaponLine(2, "無武装")}));
    FixtureCatalogue fixture(folder);
    fixture.catalogue.LoadArmamentData(0);
    fixture.catalogue.LoadArmamentData(1);
    wgtest::MessageBoxRecorder boxes;
    fixture.catalogue.LoadWeaponData(0);
    const KVWCWeapon* tank = fixture.catalogue.GetWeapon(1);
    EXPECT_EQ(tank->slots[0].armamentId, 2);
    EXPECT_EQ(tank->slots[1].armamentId, 0);
    EXPECT_EQ(tank->slots[2].armamentId, 0) << "system weapons see no user armaments";
    // An empty name marks an unused slot: its sub-name X is ignored and no box appears.
    EXPECT_EQ(tank->slots[3].armamentId, 0);
    ASSERT_EQ(boxes.Boxes().size(), 2u) << "one box per unresolved named slot";
    EXPECT_EQ(boxes.Boxes()[0].text, "一致する武装がみつかりませんでした。\n砲 C");
    EXPECT_EQ(boxes.Boxes()[0].caption, "戦車");
    EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
    EXPECT_EQ(boxes.Boxes()[1].text, "一致する武装がみつかりませんでした。\n私砲 U");
    EXPECT_NE(fixture.catalogue.GetWeapon(2), nullptr);
}

TEST(CatalogueFiles, SimpleModeReadsTheSimpleWeaponFile)
{
    KVWCCatalogue catalogue;
    // The mode picks the file at load time, so it must be set before LoadWeaponData().
    catalogue.SetSimpleCatalogue(true);
    catalogue.LoadArmamentData(0);
    catalogue.LoadWeaponData(0);
    EXPECT_NE(catalogue.GetWeapon(301), nullptr);
    EXPECT_EQ(catalogue.GetWeapon(304), nullptr) << "not in sweapon.dat";
    EXPECT_NE(catalogue.GetWeapon(603), nullptr) << "the missile that simple weapons fire";
    for (const KVWCWeapon& w : catalogue.GetWeaponVector(0)) {
        if ((w.flags & WEAPON_FLAG_PRODUCIBLE) != 0) {
            EXPECT_TRUE(catalogue.IsWeaponKindListed(w.kind)) << w.id;
        }
    }
}

TEST(CatalogueFiles, BadWeaponFilesLoadWhatTheyCanWithoutACrash)
{
    struct Case {
        const char* what;
        std::string bytes;
        int records;
    };
    // Column 7 alone is 1100 characters, so the line's slot columns lie beyond byte 1023. The long
    // line must count once, and its rest must not be taken for a further line.
    const std::string longLine = WeaponLine(3, "長", {{7, std::string(1100, '5')}, {74, "砲"}});
    const Case cases[] = {
        {"empty", "", 0},
        {"an id alone", "12\r\n", 1},
        {"only the name", ",名前だけ\r\n", 0},
        {"a line over 1023 bytes", longLine + "\r\n" + WeaponLine(4, "次") + "\r\n", 2},
        {"unknown names", WeaponLine(5, "謎", {{3, "宇宙"}, {4, "ワープ"}, {5, "宇宙戦艦"}}), 1},
        {"a negative id", WeaponLine(-3, "負"), 0},
        {"binary bytes: two lines whose ids read as 0",
         std::string("\x81\x00\xff\xff,\xe0,\r\n\x9f", 10), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder folder;
        folder.Write("warm.dat", Lines({ArmamentLine("砲", "")}));
        folder.Write("weapon.dat", c.bytes);
        FixtureCatalogue fixture(folder);
        fixture.catalogue.LoadArmamentData(0);
        wgtest::MessageBoxRecorder boxes;
        fixture.catalogue.LoadWeaponData(0);
        // Records are counted in the vector, since the two binary lines share id 0 and no lookup
        // by id could tell them apart.
        EXPECT_EQ(static_cast<int>(fixture.catalogue.GetWeaponVector(0).size()), c.records);
    }
    DataFolder folder;
    folder.Write("warm.dat", Lines({ArmamentLine("砲", "")}));
    folder.Write("weapon.dat", WeaponLine(5, "謎", {{3, "宇宙"}, {4, "ワープ"}, {5, "宇宙戦艦"}}));
    FixtureCatalogue fixture(folder);
    fixture.catalogue.LoadArmamentData(0);
    fixture.catalogue.LoadWeaponData(0);
    // The weapon itself is kept; 0 stands in for each name that no table holds.
    const KVWCWeapon* odd = fixture.catalogue.GetWeapon(5);
    EXPECT_EQ(odd->domain, 0);
    EXPECT_EQ(odd->moveType, 0);
    EXPECT_EQ(odd->kind, 0) << "names not in the tables become 0";
}

TEST(NameTables, NamesAndListing)
{
    EXPECT_STREQ(WeaponKindName(WEAPON_KIND_HEADQUARTERS), "司令部");
    EXPECT_STREQ(WeaponKindName(WEAPON_KIND_WARHEAD), "弾頭");
    // For a number without a name the answer is an empty string, not null, so it can be printed as
    // it is.
    EXPECT_STREQ(WeaponKindName(57), "");
    EXPECT_STREQ(MoveTypeName(MOVE_HOVER_B), "ホバークラフトB");
    EXPECT_STREQ(MoveTypeShortName(MOVE_TRACKS_A), "ｷｬﾀﾋﾟﾗA");
    EXPECT_STREQ(MoveTypeShortName(MOVE_HOVER_A), "ホバーA");
    EXPECT_STREQ(MoveTypeShortName(MOVE_WHEELS_A), "車両A");
    EXPECT_STREQ(MoveTypeShortName(24), "");
    EXPECT_EQ(BayClassMask("重車両"), 0x1E);
    EXPECT_EQ(BayClassMask("なし"), 0);
    EXPECT_EQ(ParseBayMask("00000011"), 0x03);
    EXPECT_EQ(ParseBayMask("1x1"), 0) << "neither a class nor eight bits";
    EXPECT_EQ(ParseCargoClass("ホバークラフト"), CARGO_HOVERCRAFT);
    EXPECT_EQ(ParseCargoClass("ホバー"), 0) << "the cargo names are not the bay names";

    struct Case {
        int kind;
        bool normal;
        bool simple;
    };
    // Three groups: kinds in neither list, kinds in the normal list alone, and kinds in both. No
    // case is listed in simple mode and missing in normal mode.
    const Case cases[] = {
        {0, false, false},  {15, false, false}, {18, false, false}, {41, false, false},
        {43, false, false}, {56, false, false}, {2, true, false},   {34, true, false},
        {39, true, false},  {55, true, false},  {1, true, true},    {19, true, true},
        {37, true, true},   {53, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWeaponKindListed(c.kind, false), c.normal) << c.kind;
        EXPECT_EQ(IsWeaponKindListed(c.kind, true), c.simple) << c.kind;
    }
}

TEST(CatalogueFiles, BadArmamentFilesLoadWhatTheyCanWithoutACrash)
{
    struct Case {
        const char* what;
        std::string bytes;
        int records;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"a name alone", "砲\r\n", 1},
        {"a line over 1023 bytes, then another",
         ArmamentLine("長", "", {{2, std::string(1200, '9')}}) + "\r\n" + ArmamentLine("次", "") +
             "\r\n",
         2},
        {"an unknown kind", ArmamentLine("謎", "", {{14, "光線"}}), 1},
        {"a name longer than its field", ArmamentLine("とても長い武装の名前です", "長すぎる副名"),
         1},
        {"binary bytes", std::string("\xe0\x00\xfc,\x81\r\n\x00\x00\xff", 10), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataFolder folder;
        folder.Write("warm.dat", c.bytes);
        FixtureCatalogue fixture(folder);
        fixture.catalogue.LoadArmamentData(0);
        int count = 0;
        // Ids follow one another from 1, so the first null ends the count.
        while (fixture.catalogue.GetArmament(count + 1) != nullptr) {
            ++count;
        }
        EXPECT_EQ(count, c.records);
    }
    DataFolder folder;
    folder.Write("warm.dat", Lines({ArmamentLine("とても長い武装の名前です", "長すぎる副名"),
                                    ArmamentLine("謎", "", {{14, "光線"}, {2, "3"}})}));
    FixtureCatalogue fixture(folder);
    fixture.catalogue.LoadArmamentData(0);
    // The name field is 18 bytes with a closing zero, which leaves 17. At two bytes a character, 8
    // whole characters fit, 16 bytes, and the ninth is not cut in half. The sub-name has 10 bytes,
    // so 4 characters.
    EXPECT_STREQ(fixture.catalogue.GetArmament(1)->name, "とても長い武装の");
    EXPECT_STREQ(fixture.catalogue.GetArmament(1)->subName, "長すぎる");
    // An unknown kind falls back to the normal one, and the line's other columns are still read,
    // as range 3 shows.
    EXPECT_EQ(fixture.catalogue.GetArmament(2)->kind, ARMAMENT_KIND_NORMAL);
    EXPECT_EQ(fixture.catalogue.GetArmament(2)->range, 3);
}
