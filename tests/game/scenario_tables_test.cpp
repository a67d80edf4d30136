// The progress record, the map header and the three picture tables: their saved forms, loading
// with and without blobs, the finders, and corrupt input; and fitting pictures into their box.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/error.h"
#include "framework/file.h"
#include "game/draw_picture.h"
#include "game/map_info.h"
#include "game/picture_tables.h"
#include "game/progress.h"
#include "tests/support/test_files.h"

using wgtest::Int32;

namespace {

/// Writes with @p save into a file and returns its bytes.
template <class Save> std::string Saved(const wgtest::TempDir& dir, Save save)
{
    const std::string path = dir.File("block.bin");
    {
        // The inner block destroys the file object before the bytes are read back, so nothing is
        // still held open or unwritten.
        zkCFile file(path.c_str(), FILE_MODE_CREATE);
        save(file);
    }
    return wgtest::ReadFileBytes(path);
}

/// Reads @p bytes with @p load; false when the load was refused with an error object. @p after
/// gets the file for reads after the block.
template <class Load>
bool LoadBytes(const wgtest::TempDir& dir, const std::string& bytes, Load load)
{
    const std::string path = dir.File("load.bin");
    wgtest::WriteFileBytes(path, bytes);
    zkCFile file(path.c_str(), FILE_MODE_READ);
    try {
        // The callback may read on after the block it loads. That is how tests prove that a loader
        // stopped at the right byte.
        load(file);
        return true;
    } catch (zkCError* error) {
        // Errors are thrown as pointers to heap objects, so whoever catches one has to delete it.
        delete error;
        return false;
    }
}

/// A source file's blob sections, as the game's set-up file would give them.
class FakeSource : public KVWCSourceSections {
public:
    bool ReadSection(int section, std::vector<uint8_t>& data) override
    {
        // The request is noted before the lookup, so a section that is missing still shows up in
        // asked. On a miss, data is left untouched.
        asked.push_back(section);
        auto it = sections.find(section);
        if (it == sections.end()) {
            return false;
        }
        data = it->second;
        return true;
    }
    std::map<int, std::vector<uint8_t>> sections;
    std::vector<int> asked;
};

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

// ---- Progress record ----------------------------------------------------------------------

TEST(ProgressRecord, InitSetsPhaseAndDisplayedCamp)
{
    KVWCGameProgress progress;
    // Filling the record with 0x77 first means that a field Init forgets shows up as garbage
    // instead of a lucky zero.
    std::memset(&progress, 0x77, sizeof progress);
    progress.Init();
    EXPECT_EQ(progress.phase, 1);
    EXPECT_EQ(progress.displayedCamp, 8);
    EXPECT_EQ(progress.resultByte, 0);
    EXPECT_EQ(progress.turn, 0);
    EXPECT_EQ(progress.sourcePath[0], 0);
    // The scenario id comes first and the map number second; different values reveal a swap.
    progress.RequestClearResult(7, 3);
    EXPECT_EQ(progress.clearRequested, 1);
    EXPECT_EQ(progress.clearScenarioId, 7);
    EXPECT_EQ(progress.clearMapNumber, 3);
}

TEST(ProgressRecord, SavedFormIsItsSizeThenItsBytes)
{
    wgtest::TempDir dir;
    KVWCGameProgress progress{};
    progress.turn = 12;
    progress.actingCamp = 3;
    std::strcpy(progress.sourcePath, "C:\\maps\\a.n7m");
    const std::string bytes = Saved(dir, [&](zkCFile& f) { progress.Save(f); });
    // The four bytes in front hold the record's size, so a loader can tell a shorter or longer
    // stored record from its own 2612 bytes.
    ASSERT_EQ(bytes.size(), 4u + 2612u);
    EXPECT_EQ(bytes.substr(0, 4), Int32(2612));
    EXPECT_EQ(bytes.substr(4), std::string(reinterpret_cast<const char*>(&progress), 2612));

    KVWCGameProgress loaded;
    // The filler makes bytes that Load does not write stand out in the comparison.
    std::memset(&loaded, 0x55, sizeof loaded);
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { loaded.Load(f); }));
    EXPECT_EQ(std::memcmp(&loaded, &progress, sizeof loaded), 0);
}

// A stored size that differs from the record is no error in itself: missing bytes become zero and
// surplus bytes are skipped. Only a negative size, or one the file cannot supply, is refused.
TEST(ProgressRecord, StoredSizesOtherThanTheRecordAreHandled)
{
    wgtest::TempDir dir;
    std::string record(2612, '\x11');
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
        size_t taken; // bytes of the record taken from the file, the rest zero
    };
    // In the longer record 2700 is 2612 plus 88, and those 88 bytes have their own value, 0x22, so
    // they would be noticed if they were read as the next block.
    const Case cases[] = {
        {"shorter record", Int32(100) + record.substr(0, 100) + "NEXT", true, 100},
        {"longer record", Int32(2700) + record + std::string(88, '\x22') + "NEXT", true, 2612},
        {"empty record", Int32(0) + "NEXT", true, 0},
        {"negative size", Int32(-4) + record, false, 0},
        {"size beyond the file", Int32(5000) + record, false, 0},
        {"truncated record", Int32(2612) + record.substr(0, 2000), false, 0},
        {"no size", std::string("\x01\x02", 2), false, 0},
    };
    for (const Case& c : cases) {
        KVWCGameProgress loaded;
        char next[4] = {};
        const bool ok = LoadBytes(dir, c.bytes, [&](zkCFile& f) {
            loaded.Load(f);
            // Reads from where Load stopped. If the surplus of the longer record were not skipped,
            // this would return 0x22 bytes instead of the marker.
            f.ReadExact(next, 4);
        });
        EXPECT_EQ(ok, c.accepted) << c.what;
        if (!ok) {
            continue;
        }
        EXPECT_EQ(std::string(next, 4), "NEXT") << c.what << ": the next block follows";
        const auto* b = reinterpret_cast<const uint8_t*>(&loaded);
        for (size_t i = 0; i < sizeof loaded; ++i) {
            // With 100 bytes taken, bytes 0 to 99 are 0x11 and the rest zero. ASSERT stops at the
            // first wrong byte instead of reporting up to 2612 of them.
            ASSERT_EQ(b[i], i < c.taken ? 0x11 : 0) << c.what << " byte " << i;
        }
    }
}

TEST(Evaluation, GradeAndScoreTables)
{
    // Indexed by the tens of the percentage, with an eleventh entry for 100 itself. Grades rise by
    // one for each ten from 40 to 80, so 39 gives 0, 40 gives 1 and 80 or more gives 5.
    const int grades[11] = {0, 0, 0, 0, 1, 2, 3, 4, 5, 5, 5};
    for (int percent = 0; percent <= 100; ++percent) {
        EXPECT_EQ(EvaluationGrade(percent), grades[percent / 10]) << percent;
    }
    EXPECT_EQ(EvaluationGrade(60), 3) << "18 of 30 turns left";
    // Values outside 0 to 100 take the nearest end grade and do not index past the table.
    EXPECT_EQ(EvaluationGrade(-5), 0);
    EXPECT_EQ(EvaluationGrade(250), 5);
    const int scores[6] = {0, 20, 40, 60, 80, 100};
    for (int grade = 0; grade <= 5; ++grade) {
        EXPECT_EQ(EvaluationScore(grade), scores[grade]) << grade;
    }
}

// ---- Map header ---------------------------------------------------------------------------

TEST(MapHeader, DayNightPeriodLiesInTwoPlaces)
{
    // The period is split into two separate bytes of the header: 1000 is 0x03E8, so the low byte
    // is 0xE8 and the high byte 0x03.
    KVWCMapInfo info;
    info.SetDayNightPeriod(1000);
    EXPECT_EQ(info.dayNightLow, 0xE8);
    EXPECT_EQ(info.dayNightHigh, 0x03);
    EXPECT_EQ(info.GetDayNightPeriod(), 1000);
}

// Both sides must lie between 1 and 256. Each bad value is paired with a good one, so width and
// height are shown to be checked separately.
TEST(MapHeader, ValidSizesFitTheGrids)
{
    struct Case {
        int width;
        int height;
        bool valid;
    };
    const Case cases[] = {{1, 1, true},    {256, 256, true}, {0, 10, false},   {10, 0, false},
                          {257, 1, false}, {1, 257, false},  {65535, 1, false}};
    for (const Case& c : cases) {
        KVWCMapInfo info;
        info.width = static_cast<uint16_t>(c.width);
        info.height = static_cast<uint16_t>(c.height);
        EXPECT_EQ(info.HasValidSize(), c.valid) << c.width << " x " << c.height;
    }
}

// The saved form is the header size, 598 header bytes, the picture size and the picture. The
// picture size therefore stands at byte 602, which is where the tests here cut the string.
TEST(MapHeader, SavesThePictureOnlyWhenTheFlagIsSet)
{
    wgtest::TempDir dir;
    KVWCMapInfo info;
    info.width = 20;
    info.height = 15;
    info.turnLimit = 30;
    // Holding a picture does not set the flag, so the first save writes size 0 although the data
    // is there.
    info.SetPicture(Bytes("BMpicture"));
    std::string bytes = Saved(dir, [&](zkCFile& f) { info.Save(f); });
    ASSERT_EQ(bytes.size(), 4u + 598u + 4u) << "flag 0: no picture";
    EXPECT_EQ(bytes.substr(602), Int32(0));

    info.pictureFlag = 1;
    bytes = Saved(dir, [&](zkCFile& f) { info.Save(f); });
    ASSERT_EQ(bytes.size(), 4u + 598u + 4u + 9u);
    EXPECT_EQ(bytes.substr(602), Int32(9) + "BMpicture");

    KVWCMapInfo loaded;
    FakeSource source;
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { loaded.Load(f, &source); }));
    EXPECT_EQ(loaded.width, 20);
    EXPECT_EQ(loaded.height, 15);
    EXPECT_EQ(loaded.turnLimit, 30);
    EXPECT_EQ(loaded.GetPicture(), Bytes("BMpicture"));
    // The source is offered but must not be asked, because the file already carries the nine
    // bytes.
    EXPECT_TRUE(source.asked.empty()) << "a stored picture needs no source";
}

// A set flag together with a stored size of 0 means that the picture exists but was not saved, and
// Load then asks the source for section 21.
TEST(MapHeader, APictureSavedWithoutDataComesFromTheSource)
{
    wgtest::TempDir dir;
    KVWCMapInfo info;
    info.pictureFlag = 1; // but no picture held
    const std::string bytes = Saved(dir, [&](zkCFile& f) { info.Save(f); });
    ASSERT_EQ(bytes.substr(602), Int32(0));

    FakeSource source;
    source.sections[21] = Bytes("BMfromsource");
    KVWCMapInfo loaded;
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { loaded.Load(f, &source); }));
    EXPECT_EQ(source.asked, std::vector<int>{21});
    EXPECT_EQ(loaded.GetPicture(), Bytes("BMfromsource"));

    FakeSource empty;
    KVWCMapInfo without;
    // A source that lacks the section, and no source at all, both count as a successful load
    // without a picture, so callers have to check HasPicture.
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { without.Load(f, &empty); }));
    EXPECT_FALSE(without.HasPicture()) << "a source without the picture loads none";
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { without.Load(f, nullptr); }));
    EXPECT_FALSE(without.HasPicture());
}

TEST(MapHeader, CorruptSizesAreRefused)
{
    wgtest::TempDir dir;
    // An all-zero header also has picture flag 0, so the accepted cases need no source.
    const std::string header(598, '\0');
    struct Case {
        const char* what;
        std::string bytes;
        bool accepted;
    };
    // In the larger header 700 is 598 plus 102 bytes that must be skipped, or the picture size
    // would be read out of the filler. The last three cases have a good header and fail at the
    // picture behind it.
    const Case cases[] = {
        {"stored header larger", Int32(700) + header + std::string(102, 'x') + Int32(0), true},
        {"stored header smaller", Int32(10) + header.substr(0, 10) + Int32(0), true},
        {"negative header size", Int32(-1) + header + Int32(0), false},
        {"header beyond the file", Int32(100000) + header + Int32(0), false},
        {"negative picture size", Int32(598) + header + Int32(-8), false},
        {"picture beyond the file", Int32(598) + header + Int32(1000) + "BM", false},
        {"no picture size", Int32(598) + header, false},
    };
    for (const Case& c : cases) {
        KVWCMapInfo info;
        EXPECT_EQ(LoadBytes(dir, c.bytes, [&](zkCFile& f) { info.Load(f, nullptr); }), c.accepted)
            << c.what;
    }
}

// ---- Picture tables -----------------------------------------------------------------------

TEST(PictureTables, UsedCountIsOnePastTheLastUsedEntry)
{
    KVWCMapLabelTable labels;
    EXPECT_EQ(labels.GetUsedCount(), 0);
    std::strcpy(labels.Get(2).text, "港町");
    labels.Get(7).pictureId = 5; // empty text but a picture: used
    EXPECT_TRUE(labels.IsUsed(7));
    EXPECT_FALSE(labels.IsUsed(3));
    // Only entries 2 and 7 are used, yet the count is 8.
    EXPECT_EQ(labels.GetUsedCount(), 8);

    KVWCBriefingPictureTable briefing;
    briefing.Get(15).pageKey = 4;
    EXPECT_EQ(briefing.GetUsedCount(), 16);
    KVWCScenarioEventTable events;
    // A saved table ends at its used count, so an event with nothing but a camp would not be
    // written.
    events.Get(0).camp = 3; // fields alone do not make an event used
    EXPECT_EQ(events.GetUsedCount(), 0);
    events.Get(0).text[0] = 'a';
    EXPECT_EQ(events.GetUsedCount(), 1);
}

TEST(PictureTables, SaveWritesUsedEntriesDirectoryAndBlobs)
{
    wgtest::TempDir dir;
    KVWCMapLabelTable labels;
    std::strcpy(labels.Get(0).text, "首都");
    labels.Get(0).pictureId = 9;
    labels.Get(2).pictureId = 4;
    // The blobs stand in the opposite order to the labels that use them. Pictures are found by id,
    // not by position: label 0 asks for id 9 and gets blob 1.
    labels.GetBlob(0).id = 4;
    labels.GetBlob(0).size = 3;
    labels.GetBlob(0).data = Bytes("abc");
    labels.GetBlob(1).id = 9;
    labels.GetBlob(1).size = 2;
    labels.GetBlob(1).data = Bytes("xy");
    const std::string bytes = Saved(dir, [&](zkCFile& f) { labels.Save(f); });
    std::string entries(3 * 62, '\0');
    // Copies three entries in one go, which holds as long as the table keeps them side by side at
    // 62 bytes each.
    std::memcpy(&entries[0], &labels.Get(0), 3 * 62);
    // Entry size, entry count and the entries come first, with the unused entry 1 written in its
    // place. Then follow the directory's entry size and count, id, size and a zero for each blob,
    // the flag 1, and the data in directory order.
    const std::string expected = Int32(62) + Int32(3) + entries + Int32(12) + Int32(2) + Int32(4) +
                                 Int32(3) + Int32(0) + Int32(9) + Int32(2) + Int32(0) + Int32(1) +
                                 "abc" + "xy";
    EXPECT_EQ(bytes, expected);

    KVWCMapLabelTable loaded;
    // With no source given, the pictures found below can only have come from the saved data.
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { loaded.Load(f, nullptr); }));
    EXPECT_STREQ(loaded.Get(0).text, "首都");
    ASSERT_NE(loaded.GetPicture(0), nullptr);
    EXPECT_EQ(*loaded.GetPicture(0), Bytes("xy"));
    ASSERT_NE(loaded.GetPictureAt(0, 0), nullptr) << "labels 0 and 2 stand at (0, 0)";
    EXPECT_EQ(*loaded.GetPicture(2), Bytes("abc"));
    EXPECT_EQ(loaded.GetPicture(1), nullptr) << "unused entry";
    EXPECT_EQ(loaded.GetBlobCount(), 2);
}

// The flag that tells whether blob data follows is written only when the directory has entries. A
// loader that read it regardless would swallow four bytes of the next block.
TEST(PictureTables, ATableWithoutBlobsHasNoFlagWord)
{
    wgtest::TempDir dir;
    KVWCBriefingPictureTable briefing;
    briefing.Get(0).pageKey = 1;
    const std::string bytes = Saved(dir, [&](zkCFile& f) { briefing.Save(f); });
    // Eight bytes for entry size and count, one entry of 30, and eight for the directory's size
    // and count: 46 in all.
    EXPECT_EQ(bytes.size(), 8u + 30u + 8u);
    EXPECT_EQ(bytes.substr(38), Int32(12) + Int32(0));
    KVWCBriefingPictureTable loaded;
    ASSERT_TRUE(LoadBytes(dir, bytes + "NEXT", [&](zkCFile& f) {
        loaded.Load(f, nullptr);
        char next[4];
        f.ReadExact(next, 4);
        EXPECT_EQ(std::string(next, 4), "NEXT");
    }));
    // Both keys have to match; the second one was left at 0 in the saved entry.
    EXPECT_EQ(loaded.Find(1, 0), 0);
    EXPECT_EQ(loaded.Find(1, 1), -1);
}

TEST(PictureTables, BlobFlagZeroTakesTheBlobsFromTheSource)
{
    wgtest::TempDir dir;
    // Two labels with pictures, saved with their directory but without the blob data.
    const std::string entries = [] {
        KVWCMapLabelTable t;
        t.Get(0).pictureId = 1;
        t.Get(1).pictureId = 2;
        std::string e(2 * 62, '\0');
        std::memcpy(&e[0], &t.Get(0), 2 * 62);
        return e;
    }();
    // The directory lists id 1 with 4 bytes and id 2 with 3 bytes. The final 0 is the flag that
    // says the data is not in this file.
    const std::string bytes = Int32(62) + Int32(2) + entries + Int32(12) + Int32(2) + Int32(1) +
                              Int32(4) + Int32(0) + Int32(2) + Int32(3) + Int32(0) + Int32(0);

    FakeSource source;
    // The section has no marks between the blobs. The directory sizes split it, so the first 4
    // bytes go to id 1 and the next 3 to id 2.
    source.sections[20] = Bytes("ABCDxyz");
    KVWCMapLabelTable labels;
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { labels.Load(f, &source); }));
    EXPECT_EQ(source.asked, std::vector<int>{20}) << "the label blobs are section 20";
    ASSERT_NE(labels.GetPicture(0), nullptr);
    EXPECT_EQ(*labels.GetPicture(0), Bytes("ABCD"));
    EXPECT_EQ(*labels.GetPicture(1), Bytes("xyz"));

    FakeSource gone; // the source file no longer exists
    // Loads into the table that already holds both pictures, so this also shows that the old data
    // is dropped.
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { labels.Load(f, &gone); }));
    EXPECT_EQ(labels.GetPicture(0), nullptr);
    EXPECT_EQ(labels.GetPicture(1), nullptr);
    EXPECT_EQ(labels.GetBlobCount(), 2) << "the directory is kept";

    // A source section too short for the second blob gives only the first.
    FakeSource shortSource;
    // Of the 6 bytes the first blob takes 4. The 2 left are fewer than the 3 the second needs, and
    // it gets none instead of a cut picture.
    shortSource.sections[20] = Bytes("ABCDxy");
    ASSERT_TRUE(LoadBytes(dir, bytes, [&](zkCFile& f) { labels.Load(f, &shortSource); }));
    EXPECT_NE(labels.GetPicture(0), nullptr);
    EXPECT_EQ(labels.GetPicture(1), nullptr);

    // Saved again, a blob without data is written empty so that the section stays consistent.
    const std::string resaved = Saved(dir, [&](zkCFile& f) { labels.Save(f); });
    KVWCMapLabelTable again;
    ASSERT_TRUE(LoadBytes(dir, resaved, [&](zkCFile& f) { again.Load(f, nullptr); }));
    // The first blob must still be found in full after the empty second one was written, which
    // fails if the directory kept a size that the data does not match.
    ASSERT_NE(again.GetPicture(0), nullptr);
    EXPECT_EQ(*again.GetPicture(0), Bytes("ABCD"));
    EXPECT_EQ(again.GetPicture(1), nullptr);
}

// The tables share their loading code's format but not their section: events ask for 24 and
// briefing pictures for 27. A directory entry with flag 0 is enough to trigger the request, even
// with no table entries.
TEST(PictureTables, EventsAndBriefingPicturesUseTheirOwnSections)
{
    wgtest::TempDir dir;
    const std::string events =
        Int32(980) + Int32(0) + Int32(12) + Int32(1) + Int32(7) + Int32(2) + Int32(0) + Int32(0);
    const std::string briefing =
        Int32(30) + Int32(0) + Int32(12) + Int32(1) + Int32(7) + Int32(2) + Int32(0) + Int32(0);
    FakeSource source;
    KVWCScenarioEventTable eventTable;
    KVWCBriefingPictureTable briefingTable;
    ASSERT_TRUE(LoadBytes(dir, events, [&](zkCFile& f) { eventTable.Load(f, &source); }));
    ASSERT_TRUE(LoadBytes(dir, briefing, [&](zkCFile& f) { briefingTable.Load(f, &source); }));
    EXPECT_EQ(source.asked, (std::vector<int>{24, 27}));
}

// Follows the lookup from entry to picture id to directory slot to data. Any missing link ends in
// a null pointer, so callers must test the result.
TEST(PictureTables, GetPictureNeedsADirectoryEntryWithTheId)
{
    KVWCScenarioEventTable events;
    std::strcpy(events.Get(4).text, "敵首都陥落");
    events.Get(4).pictureId = 33;
    // Id 32 is a near miss, there to show that the id must match exactly and that the first blob
    // is not used as a fallback.
    events.GetBlob(0).id = 32;
    events.GetBlob(0).data = Bytes("p");
    EXPECT_EQ(events.FindBlob(33), -1);
    EXPECT_EQ(events.GetPicture(4), nullptr);
    events.GetBlob(3).id = 33;
    events.GetBlob(3).data = Bytes("q");
    EXPECT_EQ(events.FindBlob(33), 3);
    ASSERT_NE(events.GetPicture(4), nullptr);
    EXPECT_EQ(*events.GetPicture(4), Bytes("q"));
    // Slots 1 and 2 were never filled, but the count runs to one past the last used slot, as with
    // the entries.
    EXPECT_EQ(events.GetBlobCount(), 4);
    events.Get(4).pictureId = 0;
    EXPECT_EQ(events.GetPicture(4), nullptr) << "picture id 0";
}

// SetBlobs walks through the held section by the directory sizes. With sizes 2, 0 and 3 the blobs
// start at bytes 0, 2 and 2 of "hiabc", so an empty blob does not move the position.
TEST(PictureTables, SetBlobsCopiesTheHeldSectionInDirectoryOrder)
{
    KVWCBriefingPictureTable table;
    table.GetBlob(0) = {5, 2, {}};
    table.GetBlob(1) = {6, 0, {}};
    table.GetBlob(2) = {7, 3, {}};
    table.SetHeldSection(Bytes("hiabc"));
    table.SetBlobs();
    EXPECT_EQ(table.GetBlob(0).data, Bytes("hi"));
    EXPECT_TRUE(table.GetBlob(1).data.empty()) << "size 0 gives no data";
    EXPECT_EQ(table.GetBlob(2).data, Bytes("abc"));
    table.Clear();
    EXPECT_EQ(table.GetBlobCount(), 0);
    // The directory entry is filled in again, so the missing data can only be due to the held
    // section being gone.
    table.GetBlob(0) = {5, 2, {}};
    table.SetBlobs();
    EXPECT_TRUE(table.GetBlob(0).data.empty()) << "Clear drops the held section";
}

TEST(PictureTables, FindersMatchUsedEntriesOnly)
{
    KVWCScenarioEventTable events;
    auto& a = events.Get(3);
    std::strcpy(a.text, "a");
    a.camp = 1;
    a.troopIndex = 12;
    a.column = 5;
    a.row = 6;
    a.arrivalKey = 4;
    // The unused entry lies before the used one, at index 1. A finder that skipped the check for
    // use would return 1 instead of 3.
    auto& unused = events.Get(1); // the same fields, but no text and no picture
    unused.camp = 1;
    unused.troopIndex = 12;
    unused.column = 5;
    unused.row = 6;
    EXPECT_EQ(events.FindByTroop(1, 12), 3);
    EXPECT_EQ(events.FindByTroop(2, 12), -1);
    EXPECT_EQ(events.FindByHex(5, 6), 3);
    // The same numbers swapped, so column and row cannot be mixed up unnoticed.
    EXPECT_EQ(events.FindByHex(6, 5), -1);
    EXPECT_EQ(events.FindByArrival(1, 4), 3);
    EXPECT_EQ(events.FindByArrival(1, 3), -1);

    KVWCMapLabelTable labels;
    labels.Get(9).column = 2;
    labels.Get(9).row = 3;
    std::strcpy(labels.Get(9).text, "橋");
    EXPECT_EQ(labels.FindByHex(2, 3), 9);
    EXPECT_FALSE(labels.HasPicture(2, 3));
    labels.Get(9).pictureId = 1;
    // HasPicture goes by the picture id alone. It can be true while GetPictureAt still returns
    // null, so it does not replace the null check.
    EXPECT_TRUE(labels.HasPicture(2, 3));
    EXPECT_EQ(labels.GetPictureAt(2, 3), nullptr) << "no blob carries id 1";
}

// A refused load must not leave half a table behind: whether it fails in the entries, the
// directory or the blobs, both counts are 0 afterwards.
TEST(PictureTables, CorruptTablesAreRefusedAndLeaveTheTableEmpty)
{
    wgtest::TempDir dir;
    const std::string entry(62, 'e');
    const std::string noBlobs = Int32(12) + Int32(0);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The count of 1001 is tried for the entries and again for the directory, as each needs its
    // own check before anything is stored. In the last case the directory has an entry, so the
    // flag is required and its absence is an error.
    const Case cases[] = {
        {"count above capacity", Int32(62) + Int32(1001) + entry},
        {"negative count", Int32(62) + Int32(-1) + noBlobs},
        {"negative entry size", Int32(-62) + Int32(1) + entry + noBlobs},
        {"entries beyond the file", Int32(62) + Int32(3) + entry},
        {"directory count above capacity", Int32(62) + Int32(0) + Int32(12) + Int32(1001)},
        {"negative directory size", Int32(62) + Int32(0) + Int32(-12) + Int32(1) + Int32(1)},
        {"negative blob size",
         Int32(62) + Int32(0) + Int32(12) + Int32(1) + Int32(1) + Int32(-5) + Int32(0) + Int32(1)},
        {"blob beyond the file", Int32(62) + Int32(0) + Int32(12) + Int32(1) + Int32(1) +
                                     Int32(100000) + Int32(0) + Int32(1) + "abc"},
        {"no blob flag",
         Int32(62) + Int32(0) + Int32(12) + Int32(1) + Int32(1) + Int32(2) + Int32(0)},
    };
    for (const Case& c : cases) {
        KVWCMapLabelTable labels;
        // Old content shows that the table is emptied by the failed load and was not simply empty
        // from the start.
        std::strcpy(labels.Get(0).text, "old");
        EXPECT_FALSE(LoadBytes(dir, c.bytes, [&](zkCFile& f) { labels.Load(f, nullptr); }))
            << c.what;
        EXPECT_EQ(labels.GetUsedCount(), 0) << c.what;
        EXPECT_EQ(labels.GetBlobCount(), 0) << c.what;
    }
}

// The stored entry size sets the distance between entries in the file, whatever the size in
// memory. Surplus bytes are skipped and missing ones become zero.
TEST(PictureTables, LargerAndSmallerStoredEntriesKeepTheirStride)
{
    wgtest::TempDir dir;
    // Entries stored with 64 bytes: the two extra bytes of each are skipped.
    std::string wide;
    for (int i = 0; i < 2; ++i) {
        std::string e(64, '\0');
        e[0] = static_cast<char>('A' + i);
        // If the loader stepped by its own 62 bytes, the second entry would begin with this 'X'
        // instead of 'B'.
        e[62] = 'X';
        e[63] = 'Y';
        wide += e;
    }
    KVWCMapLabelTable labels;
    ASSERT_TRUE(LoadBytes(dir, Int32(64) + Int32(2) + wide + Int32(12) + Int32(0),
                          [&](zkCFile& f) { labels.Load(f, nullptr); }));
    EXPECT_EQ(labels.Get(0).text[0], 'A');
    EXPECT_EQ(labels.Get(1).text[0], 'B');
    // Entries stored with 10 bytes: the rest of each entry is zero.
    const std::string narrow = std::string("C") + std::string(9, 'z') + "D" + std::string(9, 'z');
    // The second entry is found at byte 10, where the 'D' stands. The fields past the tenth byte
    // must be zero and not hold what follows in the file.
    ASSERT_TRUE(LoadBytes(dir, Int32(10) + Int32(2) + narrow + Int32(12) + Int32(0),
                          [&](zkCFile& f) { labels.Load(f, nullptr); }));
    EXPECT_EQ(labels.Get(1).text[0], 'D');
    EXPECT_EQ(labels.Get(1).pictureId, 0);
    EXPECT_EQ(labels.Get(0).column, 0);
}

// ---- Fitting pictures into the box ----------------------------------------------------------

TEST(PictureBox, FitsPicturesKeepingTheirProportions)
{
    struct Case {
        int width;
        int height;
        RECT expected;
    };
    // The box is 280 by 240, and smaller pictures are not enlarged. Whole-number division cuts the
    // fractions: 200 × 280 / 600 gives 93 rows, and (240 - 93) / 2 puts them at y 73.
    const Case cases[] = {
        {100, 40, {90, 100, 190, 140}}, // fits: unscaled, centred
        {280, 240, {0, 0, 280, 240}},   // exactly the box
        {600, 200, {0, 73, 280, 166}},  // wide: 280 × 93 at y 73
        {200, 480, {90, 0, 190, 240}},  // tall: 100 × 240 at x 90
        {560, 960, {70, 0, 210, 240}},  // wide and tall, height decides: 140 × 240
        {281, 1, {0, 120, 280, 120}},   // 1 × 280 / 281 = 0 rows high
    };
    for (const Case& c : cases) {
        RECT r = {};
        ASSERT_TRUE(FitPictureInBox(c.width, c.height, r)) << c.width << " x " << c.height;
        EXPECT_EQ(r.left, c.expected.left) << c.width << " x " << c.height;
        EXPECT_EQ(r.top, c.expected.top) << c.width << " x " << c.height;
        EXPECT_EQ(r.right, c.expected.right) << c.width << " x " << c.height;
        EXPECT_EQ(r.bottom, c.expected.bottom) << c.width << " x " << c.height;
    }
    RECT r = {};
    // A side of 0 would lead to a division by zero when scaling, so it is refused through the
    // return value.
    EXPECT_FALSE(FitPictureInBox(0, 100, r));
    EXPECT_FALSE(FitPictureInBox(100, 0, r));
}

TEST(PictureBox, DrawsTheScaledPictureIntoTheBox)
{
    HDC screen = GetDC(nullptr);
    HDC target = CreateCompatibleDC(screen);
    // Made from the screen's context on purpose: a new memory context holds a monochrome bitmap,
    // and a canvas compatible with it would have no colours.
    HBITMAP canvas = CreateCompatibleBitmap(screen, 300, 260);
    HDC source = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, 600, 200);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldCanvas = SelectObject(target, canvas);
    RECT all = {0, 0, 300, 260};
    FillRect(target, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    HGDIOBJ oldPicture = SelectObject(source, picture);
    RECT whole = {0, 0, 600, 200};
    FillRect(source, &whole, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A bitmap can be selected into only one device context at a time, so the picture has to be
    // released here before DrawPictureFitted can select it.
    SelectObject(source, oldPicture);
    DeleteDC(source);

    // The 600 by 200 picture becomes 280 by 93 at y 73 in the box. With the box at (10, 10), black
    // covers columns 10 to 289 and rows 83 to 175.
    DrawPictureFitted(target, 10, 10, picture);
    const COLORREF white = RGB(255, 255, 255);
    const COLORREF black = RGB(0, 0, 0);
    // The pixels are taken in pairs on both sides of an edge, so a shift or a size wrong by one
    // row shows up.
    EXPECT_EQ(GetPixel(target, 150, 10 + 72), white) << "above the picture";
    EXPECT_EQ(GetPixel(target, 150, 10 + 73), black) << "first row";
    EXPECT_EQ(GetPixel(target, 150, 10 + 165), black) << "last row";
    EXPECT_EQ(GetPixel(target, 150, 10 + 166), white) << "below the picture";
    EXPECT_EQ(GetPixel(target, 10, 100), black) << "left edge of the box";
    EXPECT_EQ(GetPixel(target, 9, 100), white) << "left of the box";
    // The right edge is exclusive: 10 plus 280 is the first column outside the box.
    EXPECT_EQ(GetPixel(target, 290, 100), white) << "right of the box";

    // The canvas must be out of the context before it is deleted, because GDI does not delete a
    // bitmap that is still selected.
    SelectObject(target, oldCanvas);
    DeleteObject(canvas);
    DeleteObject(picture);
    DeleteDC(target);
}
