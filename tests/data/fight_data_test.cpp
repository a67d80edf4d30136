// The battle-display data: the sample file, both file forms, and damaged files.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/catalogue.h"
#include "data/data_path.h"
#include "data/fight_data.h"
#include "tests/data/master_fixture.h"
#include "tests/support/message_box_recorder.h"

using wgtest::BytesOf;
using wgtest::DataFolder;

namespace {

/// The sample weapons, from the program folder.
struct SampleWeapons {
    // Armaments are loaded before the weapons, whose slots name armament ids.
    SampleWeapons()
    {
        catalogue.LoadArmamentData(0);
        catalogue.LoadWeaponData(0);
    }
    KVWCCatalogue catalogue;
};

// Builds a current-form record with only group 1 filled. The other groups stay zero, so a test
// that reads group 1 also shows that the groups were not shifted on loading.
KVWCFightData Record(uint16_t id, uint8_t kind, int16_t effect, int32_t picture)
{
    KVWCFightData record = {};
    record.weaponId = id;
    record.kind = kind;
    record.groups[1] = {effect, 12, -34};
    record.pictureNumber = picture;
    return record;
}

std::string CurrentFile(std::initializer_list<KVWCFightData> records)
{
    // The size is passed explicitly, so the copy does not depend on a terminating zero after the
    // magic.
    std::string bytes(kFightDataMagic, kFightDataMagicSize);
    for (const KVWCFightData& record : records) {
        bytes += BytesOf(record);
    }
    return bytes;
}

// Nothing here sets a weapon id: the old form derives both the id and the picture number from
// idPicture. Only the last group, 4, is filled, so a loader that stops early or misplaces the
// groups is noticed.
KVWCOldFightData OldRecord(int32_t idPicture, uint8_t kind, int16_t effect)
{
    KVWCOldFightData old = {};
    old.kind = kind;
    old.groups[4] = {effect, {0, 0}, 7, 8};
    old.idPicture = idPicture;
    return old;
}

} // namespace

TEST(SampleFightData, EverySampleWeaponHasItsAuthoredRecord)
{
    SampleWeapons weapons;
    // The recorder has to exist before Load, or a message raised by the load would not be
    // recorded.
    wgtest::MessageBoxRecorder boxes;
    KVWCFightDataTable table;
    table.Load(0, weapons.catalogue);
    EXPECT_TRUE(boxes.Boxes().empty());
    const auto& sample = weapons.catalogue.GetWeaponVector(0);
    ASSERT_FALSE(sample.empty());
    EXPECT_EQ(table.GetRecords().size(), sample.size()) << "no weapon needed a zeroed record";
    for (const KVWCWeapon& weapon : sample) {
        const KVWCFightData* record = table.Get(weapon.id);
        ASSERT_NE(record, nullptr) << weapon.id;
        EXPECT_EQ(record->weaponId, weapon.id);
        // This also proves that the record came from the file: a zeroed record would have picture
        // number 0.
        EXPECT_EQ(record->pictureNumber, weapon.id) << "the sample numbers its pictures by weapon id";
    }
    const KVWCFightData* tank = table.Get(301);
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->groups[0].effectKind, 1) << "the tank's gun shoots";
}

TEST(FightData, ReadsBothFormsAndAddsZeroedRecords)
{
    SampleWeapons weapons;
    // Each case looks up one id and names the group to check: 1 for Record, 4 for OldRecord. A
    // current record with picture 0 takes its weapon id as picture, so 301 gives 301. In the last
    // old case the value is 65536 + 301 = 65837: the 16-bit id keeps the low part, 301, while the
    // picture stays 65837.
    const struct Case {
        const char* what;
        std::string bytes;
        int id;
        int kind;
        int group;
        int effect;
        int picture;
    } cases[] = {
        {"current form",
         CurrentFile({Record(301, 5, 38, 0), Record(302, 6, 1, 77), Record(9, 2, 3, 0)}), 302, 6, 1,
         1, 77},
        {"current form, picture 0", CurrentFile({Record(301, 5, 38, 0)}), 301, 5, 1, 38, 301},
        {"current form, id beyond the first range", CurrentFile({Record(12000, 1, 2, 0)}), 12000, 1,
         1, 2, 12000},
        {"old form", BytesOf(OldRecord(1234, 9, 44)) + BytesOf(OldRecord(301, 3, 2)), 1234, 9, 4,
         44, 1234},
        {"old form, id and picture from one value", BytesOf(OldRecord(0x10000 + 301, 3, 2)), 301, 3,
         4, 2, 0x10000 + 301},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        folder.Write("unitdata.dat", c.bytes, DATA_PATH_RF);
        KVWCFightDataTable table;
        table.Load(0, weapons.catalogue, folder.Path());
        const KVWCFightData* record = table.Get(c.id);
        ASSERT_NE(record, nullptr) << c.what;
        EXPECT_EQ(record->kind, c.kind) << c.what;
        EXPECT_EQ(record->zero, 0) << c.what;
        EXPECT_EQ(record->groups[c.group].effectKind, c.effect) << c.what;
        EXPECT_EQ(record->pictureNumber, c.picture) << c.what;
        // A sample weapon the file leaves out gets an all-zero record with its id.
        const KVWCFightData* absent = table.Get(101);
        ASSERT_NE(absent, nullptr) << c.what;
        // The comparison covers the whole record, including the picture number. That number stays
        // 0 here, unlike a picture 0 read from a current-form file, which becomes the weapon id.
        KVWCFightData zero = {};
        zero.weaponId = 101;
        EXPECT_EQ(std::memcmp(absent, &zero, sizeof zero), 0) << c.what;
    }
}

TEST(FightData, OldRecordsMoveTheirGroups)
{
    KVWCOldFightData old = {};
    old.kind = 21;
    for (int k = 0; k < 5; ++k) {
        // Every group gets its own values, for example 13, 103 and -203 for k = 3, so swapped
        // groups or fields fail. The 0xAA bytes between them would show up in a field read from
        // the wrong offset.
        old.groups[k] = {static_cast<int16_t>(10 + k), {0xAA, 0xAA}, 100 + k, -200 - k};
    }
    old.idPicture = 4001;
    const KVWCFightData record = ConvertOldFightData(old);
    EXPECT_EQ(record.weaponId, 4001);
    EXPECT_EQ(record.kind, 21);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(record.groups[k].effectKind, 10 + k);
        EXPECT_EQ(record.groups[k].muzzleX, 100 + k);
        EXPECT_EQ(record.groups[k].muzzleY, -200 - k);
    }
    EXPECT_EQ(record.pictureNumber, 4001);
}

TEST(FightData, DamagedFilesAreReportedAndGiveOnlyZeroedRecords)
{
    SampleWeapons weapons;
    const std::string whole = CurrentFile({Record(301, 5, 38, 0), Record(302, 6, 1, 0)});
    // In the first two cases the record of 301 is complete and the damage comes after it. They
    // show that a load rejects the file as a whole and does not keep the records before the
    // damage.
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"current form torn in a record", whole.substr(0, whole.size() - 5)},
        {"current form with a byte too many", whole + "x"},
        {"header torn", whole.substr(0, 10)},
        {"old form torn", BytesOf(OldRecord(301, 3, 2)).substr(0, 71)},
        {"neither form", std::string(100, 'z')},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        folder.Write("unitdata.dat", c.bytes, DATA_PATH_RF);
        // A new recorder for each case makes the count below the number of messages from this one
        // load.
        wgtest::MessageBoxRecorder boxes;
        KVWCFightDataTable table;
        table.Load(0, weapons.catalogue, folder.Path());
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
        EXPECT_NE(boxes.Boxes()[0].text.find("unitdata.dat"), std::string::npos) << c.what;
        EXPECT_EQ(boxes.Boxes()[0].owner, nullptr) << c.what;
        EXPECT_EQ(table.GetRecords().size(), weapons.catalogue.GetWeaponVector(0).size())
            << c.what << ": only the zeroed records";
        ASSERT_NE(table.Get(301), nullptr) << c.what;
        // The intact file gives 301 the kind 5, so 0 proves that nothing of the damaged file was
        // kept.
        EXPECT_EQ(table.Get(301)->kind, 0) << c.what;
    }
}

TEST(FightData, MissingFilesOtherFlagsAndIdsOutsideTheIndex)
{
    SampleWeapons weapons;
    DataFolder folder;
    KVWCFightDataTable table;
    table.Load(1, weapons.catalogue, folder.Path());
    EXPECT_TRUE(table.GetRecords().empty()) << "another flag does nothing";
    // The folder holds no unitdata.dat, so every weapon gets a zeroed record. The earlier call
    // with flag 1 left the table empty and does not hinder this one.
    table.Load(0, weapons.catalogue, folder.Path());
    EXPECT_EQ(table.GetRecords().size(), weapons.catalogue.GetWeaponVector(0).size());
    // Index 0 means "no record". Ids from 15000 up lie outside the index, while 12000 in the test
    // above is still inside.
    for (int id : {-1, 0, 15000, 65535, 100000}) {
        EXPECT_EQ(table.Get(id), nullptr) << id;
        EXPECT_EQ(table.GetIndex(id), 0) << id;
    }
    table.SetIndex(15000, 1); // ignored
    // 500 must stay beyond the last record, so this check relies on the sample having fewer than
    // 500 weapons.
    table.SetIndex(7, 500);   // beyond the records
    EXPECT_EQ(table.Get(7), nullptr);

    DataFolder big;
    // The record with id 65535 comes first on purpose: finding 301 after it shows that the loader
    // skips one record and goes on with the rest.
    big.Write("unitdata.dat", CurrentFile({Record(0xFFFF, 1, 1, 0), Record(301, 4, 1, 0)}),
              DATA_PATH_RF);
    KVWCFightDataTable skipping;
    skipping.Load(0, weapons.catalogue, big.Path());
    EXPECT_EQ(skipping.Get(301)->kind, 4) << "a record the index cannot name is left out";
}
