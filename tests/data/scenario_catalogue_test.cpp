// The scenario catalogue and the clear records: the sample catalogue, catalogue files as people
// edit them, and clear files whole and damaged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/data_path.h"
#include "data/scenario_catalogue.h"
#include "framework/file.h"
#include "game/game.h"
#include "tests/data/master_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/thrown_by.h"

using wgtest::BytesOf;
using wgtest::DataFolder;
using wgtest::Int32;
using wgtest::Lines;
using wgtest::ReadFileBytes;

namespace {

// Builds a clear file as the list stores it: a 32-bit record size, a 32-bit count, then the raw
// records. A record has 6 bytes, so two entries make 8 + 12 = 20 bytes.
std::string ClearFile(std::initializer_list<KVWCClearEntry> entries)
{
    std::string bytes = Int32(sizeof(KVWCClearEntry)) + Int32(static_cast<int32_t>(entries.size()));
    for (const KVWCClearEntry& entry : entries) {
        bytes += BytesOf(entry);
    }
    return bytes;
}

/// A data folder holding a small catalogue.
struct CatalogueFolder {
    CatalogueFolder()
    {
        // A scenario line needs four fields. "three" has three and "five" has five, so both are
        // passed over; the last line repeats id 1 on purpose.
        folder.Write("scenario.dat", Lines({"演習,1,0,0", "四海,2,5,6", "three,3,0", "five,4,0,0,0",
                                            "後の演習,1,9,9"}));
        // A map line needs ten fields: name and play file first, scenario and map number in fourth
        // and fifth place, then left, top, width, height and the text. "short" lacks the text. The
        // first two complete entries overlap for the point search, and 教練2 is a tutorial without a
        // file.
        folder.Write(
            "scenariomap.dat",
            Lines({"演習場,a.n7m,1,1,1,100,200,120,20,説明\\n二行目", "short,b.n7m,1,1,2,0,0,10,10",
                   "重なり,c.n7m,2,2,1,150,205,120,20,後", "教練,t.n7m,0,9,1,0,0,50,50,教練の説明",
                   "教練2,,0,9,2,0,0,50,50,ファイルなし"}));
    }
    DataFolder folder;
};

} // namespace

TEST(SampleScenarioCatalogue, ListsEverySampleMapWithItsFile)
{
    const KVWCScenarioCatalogue catalogue;
    ASSERT_EQ(catalogue.GetMaps().size(), 12u)
        << "five maps and scenarios, two change-field maps, five tutorials";
    int tutorials = 0;
    for (const KVWCScenarioMapEntry& entry : catalogue.GetMaps()) {
        const bool tutorial = IsSpecialScenarioId(entry.scenarioId);
        tutorials += tutorial ? 1 : 0;
        std::string path;
        // Tutorial maps are kept under another data path than the other maps, so the id decides
        // where the file is looked for.
        BuildDataPath(path, entry.playFile.c_str(), tutorial ? DATA_PATH_TUTORIAL : DATA_PATH_MAP);
        EXPECT_TRUE(FileExists(path.c_str())) << entry.playFile;
        if (!tutorial) {
            EXPECT_NE(catalogue.FindScenario(entry.scenarioId), nullptr) << entry.playFile;
        }
        EXPECT_FALSE(entry.text.empty());
    }
    EXPECT_EQ(tutorials, 5);
    const KVWCScenarioMapEntry* storm = catalogue.FindScenarioMap(2, 2);
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->playFile, "fourseas.n7s");
    EXPECT_EQ(storm->name, "四海の嵐");
    EXPECT_EQ(storm->entryNumber, 2);
}

TEST(ScenarioCatalogue, TakesOnlyLinesOfTheirFieldCountInFileOrder)
{
    CatalogueFolder data;
    const KVWCScenarioCatalogue catalogue(false, data.folder.Path());
    // Both lines with id 1 are kept in the list. The search by id then gives the first, so the
    // order in the file decides.
    ASSERT_EQ(catalogue.GetScenarios().size(), 3u);
    EXPECT_EQ(catalogue.FindScenario(1)->name, "演習") << "the first of two equal ids";
    EXPECT_EQ(catalogue.FindScenario(2)->value2, 5);
    EXPECT_EQ(catalogue.FindScenario(2)->value3, 6);
    EXPECT_EQ(catalogue.FindScenario(3), nullptr);

    ASSERT_EQ(catalogue.GetMaps().size(), 4u);
    const KVWCScenarioMapEntry& first = catalogue.GetMaps()[0];
    EXPECT_EQ(first.playFile, "a.n7m");
    // The backslash and the n are still two separate characters here; loading does not turn them
    // into a line break.
    EXPECT_EQ(first.text, "説明\\n二行目");
    EXPECT_EQ(first.left, 100);
    EXPECT_EQ(first.height, 20);
    // Numbers count from 0 over the accepted lines. This entry stands third in the file but comes
    // second after "short" is dropped, so it gets 1.
    EXPECT_EQ(catalogue.FindScenarioMap(2, 1)->entryNumber, 1) << "numbered among taken lines";
    EXPECT_EQ(catalogue.FindScenarioMap(1, 2), nullptr);

    std::vector<KVWCScenarioMapEntry> tutorials;
    catalogue.CollectScenarioMaps(tutorials);
    ASSERT_EQ(tutorials.size(), 1u) << "only tutorial entries with a file";
    EXPECT_EQ(tutorials[0].playFile, "t.n7m");
}

TEST(ScenarioCatalogue, ALineWhoseNumberDoesNotFitItsFieldIsRefused)
{
    // 4294967305 is 9, the tutorial id, wrapped to 32 bits: the map must not join the tutorials.
    DataFolder folder;
    // 4294967297 is 2 to the power of 32 plus 1 and would wrap to id 1. The line is dropped whole,
    // neither wrapped nor clamped.
    folder.Write("scenario.dat", Lines({"演習,1,0,0", "大きい,4294967297,0,0"}));
    folder.Write("scenariomap.dat",
                 Lines({"演習場,training.n7m,1,4294967305,1,96,284,120,20,説明",
                        "演習場2,training.n7m,1,1,1,96,99999999999,120,20,説明", "正しい,a.n7m,1,1,1,0,0,10,10,説明"}));
    const KVWCScenarioCatalogue catalogue(false, folder.Path());
    ASSERT_EQ(catalogue.GetScenarios().size(), 1u);
    EXPECT_EQ(catalogue.FindScenario(1)->name, "演習");
    ASSERT_EQ(catalogue.GetMaps().size(), 1u);
    EXPECT_EQ(catalogue.GetMaps()[0].name, "正しい");
    std::vector<KVWCScenarioMapEntry> tutorials;
    catalogue.CollectScenarioMaps(tutorials);
    EXPECT_TRUE(tutorials.empty());
}

// A rectangle holds its left and top edge but not its right and bottom one. The first entry covers
// x 100 to 219 and y 200 to 219, the second x 150 to 269 and y 205 to 224. At 160, 210 both match
// and file order decides; at 220 only the second is left.
TEST(ScenarioCatalogue, FindsTheFirstEntryWhoseRectangleHoldsThePoint)
{
    CatalogueFolder data;
    const KVWCScenarioCatalogue catalogue(false, data.folder.Path());
    struct Case {
        int x, y;
        bool found;
        int scenario, map;
    } cases[] = {
        {100, 200, true, 1, 1},  // top-left corner is inside
        {219, 219, true, 1, 1},  // last pixel
        {160, 210, true, 1, 1},  // overlap: the earlier entry
        {220, 210, true, 2, 1},  // right of the first, inside the second
        {99, 200, false, 0, 0},  // left of the first
        {269, 224, true, 2, 1},  // last pixel of the second
        {270, 224, false, 0, 0}, // right edge is outside
        {10, 10, true, 9, 1},    // the tutorial entry is found too
    };
    for (const Case& c : cases) {
        int scenario = 0;
        int map = 0;
        EXPECT_EQ(catalogue.FindMapAt(c.x, c.y, scenario, map), c.found) << c.x << "," << c.y;
        // The two numbers are compared only after a hit; a miss makes no promise about them.
        if (c.found) {
            EXPECT_EQ(scenario, c.scenario) << c.x << "," << c.y;
            EXPECT_EQ(map, c.map) << c.x << "," << c.y;
        }
    }
}

TEST(ScenarioCatalogue, MissingFilesAreReportedAndThrow)
{
    for (const char* missing : {"scenario.dat", "scenariomap.dat"}) {
        DataFolder folder;
        if (std::string(missing) != "scenario.dat") {
            // With scenario.dat missing the folder holds neither file, yet a single box names
            // scenario.dat: it is read first and its absence ends the construction. The second
            // round supplies it so that scenariomap.dat is reached.
            folder.Write("scenario.dat", Lines({"a,1,0,0"}));
        }
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(wgtest::ThrownBy([&] { KVWCScenarioCatalogue catalogue(false, folder.Path()); }),
                  "error 0");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  std::string("シナリオデータ ") + missing + " が見つかりません");
        EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
        // The type also carries button bits, so the mask leaves just the icon to compare.
        EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    }
}

// Two ranks share a cell: (rank - 1) / 2, held at 3. Rank 4 gives 3 / 2 = 1 and rank 32767 still
// gives 3. A rank of 0 or below has no mark.
TEST(ScenarioCatalogue, RankMarksSitOnTheRightEdgeFromTheirCell)
{
    struct Case {
        int scenario, rank;
        bool marked;
        int cell;
    } cases[] =
        {
            {1, 0, false, 0}, {1, 1, true, 0}, {1, 2, true, 0},     {1, 3, true, 1},
            {1, 4, true, 1},  {1, 8, true, 3}, {1, 32767, true, 3}, {1, -5, false, 0},
            {9, 3, false, 0}, // a tutorial entry never gets a mark
        };
    for (const Case& c : cases) {
        KVWCScenarioMapEntry entry;
        entry.scenarioId = c.scenario;
        entry.left = 100;
        entry.top = 200;
        entry.width = 120;
        entry.height = 20;
        entry.clearRank = c.rank;
        int x = 0;
        int y = 0;
        int cell = -1;
        ASSERT_EQ(KVWCScenarioCatalogue::MarkPlace(entry, x, y, cell), c.marked) << c.rank;
        if (c.marked) {
            EXPECT_EQ(cell, c.cell) << c.rank;
            EXPECT_EQ(x, 100 + 120 - 9);
            // The mark is 18 high and centred in the entry: 200 + (20 - 18) / 2 = 201. Its left
            // edge lies 9 inside the right edge, at 211.
            EXPECT_EQ(y, 200 + (20 - 18) / 2);
        }
    }
}

TEST(ScenarioCatalogue, TakesTheClearRanksOfItsMode)
{
    CatalogueFolder data;
    data.folder.Write("scnclear.dat", ClearFile({{1, 1, 3}, {2, 1, 1}}));
    data.folder.Write("wrldscnclear.dat", ClearFile({{1, 1, 7}}));
    // The flag picks the file: false reads scnclear.dat, true wrldscnclear.dat. The ranks are
    // copied into the map entries during construction, and an entry without a record has rank 0.
    const KVWCScenarioCatalogue normal(false, data.folder.Path());
    EXPECT_EQ(normal.FindScenarioMap(1, 1)->clearRank, 3);
    EXPECT_EQ(normal.FindScenarioMap(2, 1)->clearRank, 1);
    EXPECT_EQ(normal.FindScenarioMap(9, 1)->clearRank, 0);
    const KVWCScenarioCatalogue world(true, data.folder.Path());
    EXPECT_EQ(world.FindScenarioMap(1, 1)->clearRank, 7);
    EXPECT_EQ(world.FindScenarioMap(2, 1)->clearRank, 0);
}

TEST(ClearList, KeepsTheBestRankAndWritesItBack)
{
    DataFolder folder;
    folder.Write("scnclear.dat", ClearFile({{4, 2, 3}}));
    KVWCClearList list(false, folder.Path());
    // A higher number is the better rank, so 2 must not replace the stored 3, while the 4 below
    // does.
    list.Record(4, 2, 2);
    EXPECT_EQ(list.FindRank(4, 2), 3) << "a worse rank keeps the stored one";
    list.Record(4, 2, 4);
    EXPECT_EQ(list.FindRank(4, 2), 4);
    list.Record(5, 1, 1);
    EXPECT_EQ(list.FindRank(5, 1), 1);
    EXPECT_EQ(list.FindRank(5, 2), 0);
    ASSERT_TRUE(list.Save());
    // An improved record keeps its place and a new one goes to the end, so the bytes can be
    // compared in order.
    EXPECT_EQ(ReadFileBytes(folder.File("scnclear.dat")), ClearFile({{4, 2, 4}, {5, 1, 1}}));
    EXPECT_EQ(ReadFileBytes(folder.File("scnclear.dat.tmp")), "") << "no temporary file left";

    // Loads, records and saves in one call. The folder has no wrldscnclear.dat yet, so a missing
    // file counts as an empty list and is created.
    EXPECT_TRUE(StoreClearRecord(true, 6, 1, 2, folder.Path()));
    EXPECT_EQ(ReadFileBytes(folder.File("wrldscnclear.dat")), ClearFile({{6, 1, 2}}));
    EXPECT_EQ(KVWCClearList(false, folder.Path()).FindRank(6, 1), 0) << "modes keep their own";
}

TEST(ClearList, ReadsStoredRecordsOfAnotherSize)
{
    DataFolder folder;
    // Records of 8 bytes (two extra bytes each) and of 4 bytes (no rank: 0).
    std::string wide = Int32(8) + Int32(2);
    // The reader has to step by the size in the header, not by its own 6 bytes; otherwise "xx"
    // would be read as the start of the second record.
    wide += BytesOf(KVWCClearEntry{1, 2, 3}) + std::string("xx") +
            BytesOf(KVWCClearEntry{4, 5, 6}) + std::string("yy");
    folder.Write("scnclear.dat", wide);
    const KVWCClearList list(false, folder.Path());
    EXPECT_EQ(list.FindRank(1, 2), 3);
    EXPECT_EQ(list.FindRank(4, 5), 6);

    // The length 4 is given because the literal contains zero bytes, at the first of which the
    // string would otherwise end. The bytes are scenario 1 and map 2, low byte first.
    folder.Write("wrldscnclear.dat", Int32(4) + Int32(1) + std::string("\x01\x00\x02\x00", 4));
    const KVWCClearList narrow(true, folder.Path());
    ASSERT_EQ(narrow.GetEntries().size(), 1u);
    EXPECT_EQ(narrow.GetEntries()[0].mapId, 2);
    EXPECT_EQ(narrow.GetEntries()[0].rank, 0);
}

// The header must fit the bytes that follow it. Three records of 6 need 18 bytes where 6 exist. A
// record size of 0 needs a check of its own, because 0 * 2 bytes would fit into any file. The huge
// size and the count of -1 must not slip through by overflow in the multiplication.
TEST(ClearList, DamagedFilesAreRefusedAndNeverWrittenOver)
{
    const struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than its header", std::string("\x06\x00\x00", 3)},
        {"count beyond the file", Int32(6) + Int32(3) + BytesOf(KVWCClearEntry{1, 1, 1})},
        {"record size 0", Int32(0) + Int32(2)},
        {"huge record size", Int32(0x7FFFFFFF) + Int32(1) + std::string(6, '\0')},
        {"count that wraps", Int32(6) + Int32(-1) + std::string(12, '\0')},
    };
    for (const Case& c : cases) {
        DataFolder folder;
        folder.Write("scnclear.dat", c.bytes);
        wgtest::MessageBoxRecorder boxes;
        KVWCClearList list(false, folder.Path());
        EXPECT_TRUE(list.IsRefused()) << c.what;
        EXPECT_TRUE(list.GetEntries().empty()) << c.what;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.what;
        EXPECT_NE(boxes.Boxes()[0].text.find("scnclear.dat"), std::string::npos) << c.what;
        // Recording on a refused list is allowed, but Save then returns false and the file keeps
        // its bytes, so a damaged file is still there to be rescued.
        list.Record(1, 1, 2);
        EXPECT_FALSE(list.Save()) << c.what;
        EXPECT_EQ(ReadFileBytes(folder.File("scnclear.dat")), c.bytes) << c.what;
    }
    DataFolder folder;
    folder.Write("scnclear.dat", Int32(6) + Int32(0));
    EXPECT_FALSE(KVWCClearList(false, folder.Path()).IsRefused()) << "an empty list is whole";
}

namespace {

// A game that camp 0 has won on turn 12 of 30, with its data folder pointed at a temporary one so
// that clear records are written there. The base SetUp has to run first, because the lines after
// it work on the game it prepares.
class ClearResultTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        Game().SetDataFolder(folder.Path());
        KVWCCamp& person = SetCamp(0, 1);
        person.inPlay = 1;
        person.status = 3; // won
        SetCamp(1, 2).inPlay = 1;
        Game().GetMapInfo().turnLimit = 30;
        Game().GetProgress().turn = 12;
    }
    DataFolder folder;
};

} // namespace

TEST_F(ClearResultTest, AWonGameRecordsItsGradeForTheRequestedMap)
{
    // Winning is not enough: a record is stored for the scenario and map named by
    // RequestClearResult, and none has been named yet.
    Game().StoreClearResult();
    EXPECT_EQ(ReadFileBytes(folder.File("scnclear.dat")), "") << "no request, no record";

    Game().GetProgress().RequestClearResult(4, 2);
    KVWCEvaluation record;
    // The expected grade comes from the same evaluation the game uses, so the test does not depend
    // on how grades are worked out.
    Game().GetProgress().Evaluate(record, 0);
    ASSERT_GE(record.finalGrade, 0);
    Game().StoreClearResult();
    // The stored rank is the grade plus 1, since rank 0 means not cleared: grade 0 is stored as 1.
    EXPECT_EQ(KVWCClearList(false, folder.Path()).FindRank(4, 2), record.finalGrade + 1);

    // A lost game records nothing more.
    Game().GetCamp(0).status = 0;
    // A new request is made so that the missing record can only come from the lost game, not from
    // the lack of a request.
    Game().GetProgress().RequestClearResult(5, 1);
    Game().StoreClearResult();
    EXPECT_EQ(KVWCClearList(false, folder.Path()).FindRank(5, 1), 0);
}
