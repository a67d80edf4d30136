// Production types: the generated sets, set files of every stored record size, storing, copying
// and deleting, and the exchange file in its current and older formats.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "data/data_path.h"
#include "data/master_data.h"
#include "tests/data/master_fixture.h"
#include "framework/file.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/thrown_by.h"

using wgtest::DataFolder;
using wgtest::Int32;
using wgtest::Line;
using wgtest::Lines;
using wgtest::ReadFileBytes;

namespace {

// Copies at most one byte less than the name field into a zeroed struct, so the name is terminated
// even when it is cut.
KVWCProductType Type(const char* name, std::initializer_list<int> weapons)
{
    KVWCProductType t = {};
    std::strncpy(t.name, name, sizeof t.name - 1);
    for (int id : weapons) {
        t.SetWeapon(id, true);
    }
    return t;
}

// The raw bytes of the record, cut or lengthened to the wanted size. The filler is 0x5A, not 0, so
// a reader that takes padding for data would show it.
std::string Record(const KVWCProductType& t, size_t size = sizeof(KVWCProductType))
{
    std::string bytes(reinterpret_cast<const char*>(&t), sizeof t);
    bytes.resize(size, '\x5A');
    return bytes;
}

/// An exchange file with @p magic, the record size and the record.
std::string Upd(const char* magic, const KVWCProductType& t,
                uint32_t size = sizeof(KVWCProductType))
{
    // The magic is taken as exactly 16 bytes without a terminator, so the argument must be at
    // least that long. The size goes both into the header and into the length of the record, so
    // the two agree.
    return std::string(magic, 16) + Int32(size) + Record(t, size);
}

/// A data folder with weapons 7 (present), 8 (not present) and 4999, and the master data that
/// reads it.
class FixtureTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder.Write("warm.dat", "");
        // Column 0 is the id, column 1 the name, and the mark in column 2 makes a weapon present.
        // Weapon 8 has no mark: it is in the catalogue but not present.
        folder.Write("weapon.dat", Lines({Line(138, {{0, "7"}, {1, "七"}, {2, "○"}}),
                                          Line(138, {{0, "8"}, {1, "八"}}),
                                          Line(138, {{0, "4999"}, {1, "末"}, {2, "○"}})}));
        data.SetDataFolder(folder.Path());
        data.LoadArmamentData(0);
        data.LoadWeaponData(0);
        // The folder has no production type files yet, so the system set starts empty and the user
        // set has 100 empty records.
        data.LoadProductTypes();
        data.LoadUserProductTypes();
    }
    std::string File(const char* name) const { return folder.File(name); }

    DataFolder folder;
    KVWCMasterData data;
};

} // namespace

TEST(SampleProductTypes, LoadForBothModes)
{
    KVWCMasterData data;
    data.LoadArmamentData(0);
    data.LoadWeaponData(0);
    data.LoadProductTypes();
    data.LoadUserProductTypes();
    ASSERT_EQ(data.GetSystemProductTypes().size(), 6u);
    EXPECT_STREQ(data.GetProductionType(0)->name, "標準");
    EXPECT_STREQ(data.GetProductionType(5)->name, "民間");
    EXPECT_TRUE(data.GetProductionType(0)->HasWeapon(301));
    EXPECT_TRUE(data.GetProductionType(0)->HasWeapon(114));
    EXPECT_FALSE(data.GetProductionType(0)->HasWeapon(115));
    EXPECT_TRUE(data.GetProductionType(5)->HasWeapon(326));
    EXPECT_FALSE(data.GetProductionType(5)->HasWeapon(301));
    // System numbers beyond the loaded set give null, while the user numbers start at 150 and
    // exist even when empty. 250 is the first number past the hundred of them.
    EXPECT_EQ(data.GetProductionType(6), nullptr);
    EXPECT_EQ(data.GetUserProductTypes().size(), 100u) << "no user file: 100 empty records";
    EXPECT_STREQ(data.GetProductionType(150)->name, "");
    EXPECT_EQ(data.GetProductionType(250), nullptr);
    // Every bit set in a system type must name a weapon of the catalogue, or the type would refer
    // to nothing.
    for (const KVWCProductType& t : data.GetSystemProductTypes()) {
        for (int id = 0; id < kProductTypeWeaponBits; ++id) {
            if (t.HasWeapon(id)) {
                EXPECT_NE(data.GetWeapon(id), nullptr) << t.name << " " << id;
            }
        }
    }

    KVWCMasterData simple;
    // Set before loading, since it decides which set is read: three types here, against six above.
    simple.SetSimpleCatalogue(true);
    simple.LoadProductTypes();
    ASSERT_EQ(simple.GetSystemProductTypes().size(), 3u);
    EXPECT_FALSE(simple.GetProductionType(0)->HasWeapon(304)) << "not a simple-mode weapon";
    EXPECT_TRUE(simple.GetProductionType(2)->HasWeapon(401));
}

TEST_F(FixtureTypes, SetFilesTakeEveryStoredRecordSize)
{
    const KVWCProductType a = Type("甲", {7, 4999});
    KVWCProductType longName = Type("", {8});
    // Fills the whole name field and so leaves no terminator. The loader has to put one at index
    // 31.
    std::memset(longName.name, 'N', sizeof longName.name);
    struct Case {
        const char* what;
        std::string bytes;
        size_t records;
        int weaponOfFirst; ///< a weapon the first record must hold, or -1
    };
    // The stored record size is the stride between records. A size of 35 holds the 34 bytes before
    // the bitmap and one byte of it, enough for weapon 7; at 2600 the last 66 bytes of each record
    // are skipped. 100000 one-byte records stop at 1000, so a damaged header cannot claim endless
    // memory. A last record with only 1000 of its 2534 bytes is dropped.
    const Case cases[] = {
        {"the current size", Int32(2534) + Record(a) + Record(a), 2, 4999},
        {"a shorter stored record leaves the tail zero",
         Int32(34 + 1) + Record(a, 35) + Record(a, 35), 2, 7},
        {"a longer one is cut and stepped over", Int32(2600) + Record(a, 2600) + Record(a, 2600), 2,
         4999},
        {"a truncated last record is left out", Int32(2534) + Record(a) + Record(a, 1000), 1, 4999},
        {"a record size of 0", Int32(0) + Record(a), 0, -1},
        {"only the record size", Int32(2534), 0, -1},
        {"not even a record size", "\x01\x02", 0, -1},
        {"a tiny record size cannot make millions of records", Int32(1) + std::string(100000, 'x'),
         1000, -1},
        {"a name without its terminator", Int32(2534) + Record(longName), 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("producttype.dat", c.bytes);
        // The same object loads every case, so a load has to replace the set. Records left from
        // the case before would spoil the count.
        data.LoadProductTypes();
        ASSERT_EQ(data.GetSystemProductTypes().size(), c.records);
        if (c.weaponOfFirst >= 0) {
            EXPECT_TRUE(data.GetProductionType(0)->HasWeapon(c.weaponOfFirst));
            EXPECT_EQ(data.GetProductionType(0)->name[31], '\0');
        }
    }
    folder.Write("producttype.dat", Int32(35) + Record(a, 35));
    data.LoadProductTypes();
    EXPECT_TRUE(data.GetProductionType(0)->HasWeapon(7)) << "byte 0 of the bitmap";
    // Weapon 4999 is bit 7 of bitmap byte 624, which lies at offset 658 and so outside the 35
    // stored bytes. It must read as clear, not as leftover memory.
    EXPECT_FALSE(data.GetProductionType(0)->HasWeapon(4999)) << "beyond the stored record";
}

TEST_F(FixtureTypes, StoringGrowsTheSystemSetAndSavesWriteTheirFiles)
{
    // Storing at number 2 in an empty set grows it to three records, with 0 and 1 empty.
    data.SetProductType(2, Type("丙", {7}));
    ASSERT_EQ(data.GetSystemProductTypes().size(), 3u);
    EXPECT_STREQ(data.GetProductionType(0)->name, "");
    // System numbers end at 149, as 150 belongs to the user set. Both calls are ignored and the
    // set does not grow.
    data.SetProductType(150, Type("範囲外", {}));
    data.SetProductType(-1, Type("範囲外", {}));
    EXPECT_EQ(data.GetSystemProductTypes().size(), 3u);
    data.SaveProductionTypes();
    const std::string saved = ReadFileBytes(File("producttype.dat"));
    EXPECT_EQ(saved.size(), 4u + 3 * 2534);
    EXPECT_EQ(saved.substr(0, 4), Int32(2534));
    data.LoadProductTypes();
    EXPECT_STREQ(data.GetProductionType(2)->name, "丙");
    EXPECT_TRUE(data.GetProductionType(2)->HasWeapon(7));

    std::string many = Int32(2534);
    // More records than the 100 a user set normally has. They can be read as numbers 150 to 269.
    for (int i = 0; i < 120; ++i) {
        many += Record(Type(("型" + std::to_string(i)).c_str(), {}));
    }
    folder.Write("productutype.dat", many);
    data.LoadUserProductTypes();
    EXPECT_EQ(data.GetUserProductTypes().size(), 120u) << "all records stay in memory";
    EXPECT_STREQ(data.GetProductionType(150 + 119)->name, "型119");
    EXPECT_EQ(data.GetProductionType(150 + 120), nullptr);
    data.SetUserProductType(3, Type("私の型", {4999}));
    data.SetUserProductType(100, Type("範囲外", {}));
    data.SaveUserProductTypes();
    // A save writes exactly 100 records, so 100 to 119 of the longer file are gone after the next
    // load.
    EXPECT_EQ(ReadFileBytes(File("productutype.dat")).size(), 4u + 100 * 2534);
    data.LoadUserProductTypes();
    EXPECT_EQ(data.GetUserProductTypes().size(), 100u);
    EXPECT_STREQ(data.GetProductionType(153)->name, "私の型");
}

TEST_F(FixtureTypes, DeleteAndCopyWriteTheDestinationsSet)
{
    data.SetProductType(0, Type("甲", {7}));
    data.SetProductType(1, Type("乙", {8}));
    // The destination comes first: number 151 receives the contents of number 0.
    data.CopyProductType(151, 0);
    EXPECT_STREQ(data.GetProductionType(151)->name, "甲");
    EXPECT_EQ(ReadFileBytes(File("productutype.dat")).size(), 4u + 100 * 2534);
    // SetProductType changes memory only, and the copy saves just the set it wrote into. The
    // system file therefore does not exist yet and reads as empty.
    EXPECT_TRUE(ReadFileBytes(File("producttype.dat")).empty()) << "the source set is not written";

    data.CopyProductType(0, 151);
    EXPECT_EQ(ReadFileBytes(File("producttype.dat")).size(), 4u + 2 * 2534);
    // First a destination past the user numbers, then a source past the two loaded system types.
    // Neither may touch number 0.
    data.CopyProductType(300, 0);
    data.CopyProductType(0, 5);
    EXPECT_STREQ(data.GetProductionType(0)->name, "甲") << "out of range: nothing happens";

    // Deleting empties the record but keeps its place, so higher numbers do not move. The change
    // is written at once: the reload still finds two records, the second one empty.
    data.DeleteProductType(1);
    EXPECT_STREQ(data.GetProductionType(1)->name, "");
    data.LoadProductTypes();
    EXPECT_EQ(data.GetSystemProductTypes().size(), 2u);
    EXPECT_FALSE(data.GetProductionType(1)->HasWeapon(8));
    data.DeleteProductType(151);
    data.LoadUserProductTypes();
    EXPECT_STREQ(data.GetProductionType(151)->name, "");
    // One number just past the set and one negative; both calls only have to return without harm.
    data.DeleteProductType(2);
    data.DeleteProductType(-5);
}

TEST_F(FixtureTypes, ExportWritesTheCurrentFormat)
{
    data.SetProductType(0, Type("甲", {7}));
    EXPECT_TRUE(data.ExportProductType(File("a.upd").c_str(), 0));
    const std::string a = ReadFileBytes(File("a.upd"));
    // The layout is 16 bytes of magic, 4 of record size and the record, so the name starts at
    // offset 20.
    ASSERT_EQ(a.size(), 20u + 2534);
    EXPECT_EQ(a.substr(0, 16), "QZ2006UPD0000001");
    EXPECT_EQ(a.substr(16, 4), Int32(2534));
    EXPECT_STREQ(a.c_str() + 20, "甲");

    // A system number with no record still exports successfully, as a 20-byte file with record
    // size 0. An empty user slot does have a record and is written in full.
    EXPECT_TRUE(data.ExportProductType(File("b.upd").c_str(), 140));
    EXPECT_EQ(ReadFileBytes(File("b.upd")), "QZ2006UPD0000001" + Int32(0))
        << "beyond the system set";
    EXPECT_TRUE(data.ExportProductType(File("c.upd").c_str(), 150));
    EXPECT_EQ(ReadFileBytes(File("c.upd")).size(), 20u + 2534);

    wgtest::MessageBoxRecorder boxes;
    // The folder does not exist, so the file cannot be created. The call returns false and shows
    // one box.
    EXPECT_FALSE(data.ExportProductType(File("no folder\\d.upd").c_str(), 0));
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the file error is reported";
}

TEST_F(FixtureTypes, ImportTakesKnownFormatsAndRefusesUnknownWeapons)
{
    const KVWCProductType good = Type("輸入", {7, 4999});
    const char* const notInCatalogue = "本製品に含まれていない兵器データが使用されています。";
    const char* const notPresent = "本製品に登場しない兵器は自動的に除外されます。";
    struct Case {
        const char* what;
        std::string bytes;
        int number;
        int result;
        const char* message; ///< the one box expected, or null
        int stored;          ///< weapon the stored record holds, -1 none, -2 nothing stored
    };
    // The result is 1 when a record was stored, 0 for a bad number or an unreadable file, without
    // a box, and -1 for a refusal that a box explains. A record size of 0 is valid and stores an
    // empty record. The older formats drop ids from 5000 before the catalogue check: 5000 and
    // 12000 are not in the catalogue, yet that import succeeds silently, while 19999 in the
    // current format is refused.
    const Case cases[] = {
        {"current format", Upd("QZ2006UPD0000001", good), 3, 1, nullptr, 4999},
        {"into number 149", Upd("QZ2006UPD0000001", good), 149, 1, nullptr, 7},
        {"into a user number", Upd("QZ2006UPD0000001", good), 151, 1, nullptr, 4999},
        {"no such number", Upd("QZ2006UPD0000001", good), 250, 0, nullptr, -2},
        {"an unknown magic", Upd("QZ2006UPD0000002", good), 3, 0, nullptr, -2},
        {"too short for a magic", "QZ2006", 3, 0, nullptr, -2},
        {"no record size", "QZ2006UPD0000001", 3, 0, nullptr, -2},
        {"a truncated record", Upd("QZ2006UPD0000001", good).substr(0, 600), 3, 0, nullptr, -2},
        {"record size 0", Upd("QZ2006UPD0000001", good, 0), 3, 1, nullptr, -1},
        {"a weapon the catalogue lacks", Upd("QZ2006UPD0000001", Type("x", {7, 300})), 3, -1,
         notInCatalogue, -2},
        {"the last bit, beyond the weapon index", Upd("QZ2006UPD0000001", Type("x", {19999})), 3,
         -1, notInCatalogue, -2},
        {"a weapon that is not present", Upd("QZ2006UPD0000001", Type("x", {8})), 3, 1, notPresent,
         8},
        {"older format: ids from 5000 dropped",
         Upd("KVWLUMIN2UPD0001", Type("x", {4999, 5000, 12000})), 3, 1, nullptr, 4999},
        {"older format 5", Upd("KVWLUMIN2UPD0002", Type("x", {7, 19999})), 3, 1, nullptr, 7},
        {"older format 6", Upd("QZ2004UPD0000001", Type("x", {7})), 3, 1, nullptr, 7},
        {"older format 7", Upd("KVWLUMIN2DXUPD01", Type("x", {7})), 3, 1, nullptr, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts every case from an empty system set, which works because import writes no file.
        // Without it, a record stored by an earlier case could pass for the result of this one.
        data.LoadProductTypes();
        data.LoadUserProductTypes();
        folder.Write("in.upd", c.bytes);
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(data.ImportProductType(File("in.upd").c_str(), c.number), c.result);
        if (c.message != nullptr) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text, c.message);
            EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
        }
        const KVWCProductType* stored = data.GetProductionType(c.number);
        if (c.stored == -2) {
            // A refused import may leave either: system number 3 and number 250 have no record at
            // all, while a user number would have an empty one.
            EXPECT_TRUE(stored == nullptr || stored->name[0] == '\0') << "nothing stored";
            EXPECT_EQ(data.GetSystemProductTypes().size(), 0u);
        } else {
            ASSERT_NE(stored, nullptr);
            if (c.stored >= 0) {
                EXPECT_TRUE(stored->HasWeapon(c.stored));
            }
            // Holds for every case that stores something, so neither format lets an id from 5000
            // up into a record.
            for (int dropped : {5000, 12000, 19999}) {
                EXPECT_FALSE(stored->HasWeapon(dropped));
            }
        }
    }
    EXPECT_EQ(data.ImportProductType(File("missing.upd").c_str(), 0), 0);
    EXPECT_TRUE(ReadFileBytes(File("producttype.dat")).empty()) << "import writes no file";
}

TEST_F(FixtureTypes, TheOldestFormatsAreRefusedWithAMessage)
{
    for (const char* magic : {"KVWLUMINAUPD0000", "QZX2003UPD000000", "KVWMORTIVEPD0000"}) {
        SCOPED_TRACE(magic);
        folder.Write("old.upd", Upd(magic, Type("旧", {0})));
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(data.ImportProductType(File("old.upd").c_str(), 0), -1);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, "この形式の生産タイプファイルは読み込めません。");
        // Null, not an empty record: the refusal must come before the system set is grown.
        EXPECT_EQ(data.GetProductionType(0), nullptr);
    }
    EXPECT_EQ(GetUpdKind("KVWLUMINAUPD0000"), UPD_KIND_LUMINA);
    EXPECT_EQ(GetUpdKind("QZ2006UPD0000001"), UPD_KIND_CURRENT);
    // The magic is compared with case, so the lower-case form is no known format.
    EXPECT_EQ(GetUpdKind("qz2006upd0000001"), UPD_KIND_NONE);
}

// Weapon n is bit n % 8 of byte n / 8, lowest bit first: 9 is bit 1 of byte 1 (0x02), and 19999 is
// bit 7 of byte 2499 (0x80). Ids below 0 or from 20000 up are ignored when set and read as clear,
// so they cannot reach memory beyond the bitmap.
TEST(ProductTypeRecord, BitsOfTheBitmap)
{
    KVWCProductType t = {};
    t.SetWeapon(0, true);
    t.SetWeapon(9, true);
    t.SetWeapon(19999, true);
    t.SetWeapon(20000, true);
    t.SetWeapon(-1, true);
    EXPECT_EQ(t.bitmap[0], 0x01);
    EXPECT_EQ(t.bitmap[1], 0x02);
    EXPECT_EQ(t.bitmap[2499], 0x80);
    EXPECT_FALSE(t.HasWeapon(20000));
    // Clearing resets the bit, and the byte returns to 0 because 9 was its only weapon.
    t.SetWeapon(9, false);
    EXPECT_EQ(t.bitmap[1], 0);
}

// The five writers of files a person made: the disk fills up part-way, at every tried offset
// the old file stays as it was and no half-written file is left; with room the new file
// replaces it.
TEST_F(FixtureTypes, AWriteThatFailsPartWayKeepsTheOldFile)
{
    data.LoadRatioPresets();
    data.SetUserProductType(3, Type("私の型", {4999}));
    data.SetProductType(1, Type("乙", {7}));
    // One writer under test. The path has to name the very file that write replaces, since every
    // check reads that path.
    struct Writer {
        const char* what;
        std::string path;
        std::function<void()> write;
    };
    const Writer writers[] = {
        {"user production types", File("productutype.dat"), [&] { data.SaveUserProductTypes(); }},
        {"production types", File("producttype.dat"), [&] { data.SaveProductionTypes(); }},
        {"rule preset", folder.File("class4.rul", DATA_PATH_RULE), [&] { data.SaveRulePreset(4); }},
        {"ratio preset", folder.File("prousr01.dat", DATA_PATH_PRODUCT),
         [&] { data.SaveRatioPreset(101); }},
        {"exchange file", File("export.upd"),
         [&] { data.ExportProductType(File("export.upd").c_str(), 1); }},
    };
    // Must differ from anything the writers produce, as the first pass tells by the difference
    // that a write took place.
    const std::string old = "a person's file, not to be lost";
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        wgtest::WriteFileBytes(w.path, old);
        {
            wgtest::MessageBoxRecorder boxes;
            // A first pass without a limit. It shows that the writer replaces the file and gives
            // the full size, from which the later offsets are taken.
            w.write();
        }
        const size_t size = ReadFileBytes(w.path).size();
        ASSERT_NE(ReadFileBytes(w.path), old) << "the writer writes";
        // The limits run from nothing written, through 4, where the header of a set file ends, to
        // all but the last byte. For the user set of 253404 bytes the last two are 126702 and
        // 253403.
        for (const size_t offset : {size_t{0}, size_t{1}, size_t{4}, size / 2, size - 1}) {
            SCOPED_TRACE(offset);
            // Puts the old contents back, because the first pass replaced them and each offset
            // needs the same start.
            wgtest::WriteFileBytes(w.path, old);
            zkSetFileWriteLimit(static_cast<int64_t>(offset));
            {
                wgtest::MessageBoxRecorder boxes; // the exchange file reports its failure
                // Writers may fail in two ways: by throwing, or by returning after a box as the
                // export does. Both are accepted, as the test is about what is left on disk.
                const std::string thrown = wgtest::ThrownBy(w.write);
                EXPECT_TRUE(thrown.empty() || thrown == "file 2") << thrown;
            }
            // Lifts the limit, which would otherwise stay in force for later writes and could fail
            // them too.
            zkSetFileWriteLimit(-1);
            EXPECT_TRUE(ReadFileBytes(w.path) == old) << "the old file is kept whole";
            // The new contents go to a side file with .tmp added to the name, so a failed write
            // has to remove that one as well.
            EXPECT_FALSE(FileExists((w.path + ".tmp").c_str()));
        }
    }
}
