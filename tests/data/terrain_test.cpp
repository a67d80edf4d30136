// The terrain table: the generated land.dat as the content describes it, the special records,
// move costs, and land.dat files that users wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/catalogue.h"
#include "data/master_ids.h"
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

/// The program's own land.dat.
class GeneratedTerrain : public ::testing::Test {
protected:
    // No data folder is set here, unlike in the TerrainFile tests, so the catalogue loads the
    // generated table. Each test gets a new fixture and with it a freshly loaded catalogue.
    void SetUp() override { catalogue.LoadTerrainData(); }
    KVWCCatalogue catalogue;
};

/// A land.dat line with a name, a kind and the given further columns.
std::string TerrainLine(const char* name, const char* kind,
                        std::initializer_list<std::pair<int, std::string>> more = {})
{
    std::string line = Line(108, more);
    // Columns count from 0. With its first columns empty the line starts with two commas; these
    // are cut and replaced by name, 0 and kind, and the rest goes on with the comma before column
    // 3. The further columns must therefore start at 3.
    return std::string(name) + "," + "0" + "," + kind + line.substr(2);
}

/// A literal with its NUL bytes.
template <size_t N> std::string Raw(const char (&bytes)[N])
{
    // N counts the closing NUL, which is dropped. Passing the length keeps NULs inside the
    // literal, where a plain conversion from const char* would stop at the first.
    return std::string(bytes, N - 1);
}

} // namespace

TEST_F(GeneratedTerrain, HoldsTheFiftySixRecordsOfTheContent)
{
    ASSERT_EQ(catalogue.GetTerrainCount(), TERRAIN_RECORD_COUNT);
    const KVWCTerrain* capital = catalogue.GetTerrain(TERRAIN_CAPITAL);
    // The record is read by byte offset rather than by member, so these checks pin its layout as
    // well as its values.
    EXPECT_STREQ(reinterpret_cast<const char*>(Bytes(capital)), "首都");
    EXPECT_EQ(Bytes(capital)[14], 31) << "number";
    EXPECT_EQ(Bytes(capital)[15], TERRAIN_KIND_CAPITAL);
    EXPECT_EQ(Bytes(capital)[64], 120) << "value A";
    EXPECT_EQ(Bytes(capital)[65], 180) << "value B";
    EXPECT_EQ(Bytes(capital)[66], 100) << "value C";
    EXPECT_EQ(Word(capital, 68), 0x0E) << "produces VTOL, helicopters, ground units";
    // The produce set 0x0E with 0x20 added for hovercraft.
    EXPECT_EQ(Word(capital, 70), 0x2E) << "supplies VTOL, helicopters, ground units, hovercraft";
    EXPECT_EQ(Word(capital, 76), 0x0C) << "produces on the low-air and ground layers";
    for (int layer = 0; layer < 6; ++layer) {
        EXPECT_EQ(Bytes(capital)[78 + layer], layer < 5 ? 3 : 0) << "sight, layer " << layer;
    }
    EXPECT_EQ(Bytes(capital)[84], 6) << "capacity";
    EXPECT_EQ(Word(capital, 86), 300) << "income";
    EXPECT_EQ(Word(capital, 88), 31) << "thumbnail column";
    EXPECT_EQ(Word(capital, 90), 0) << "the first building picture";
    // Three flags in one byte: 0x80 + 0x08 + 0x01.
    EXPECT_EQ(Bytes(capital)[92], 0x89) << "concealment, air landing, road";

    const KVWCTerrain* forest = catalogue.GetTerrain(TERRAIN_FOREST);
    // Move costs start at byte 16 and defence values at byte 40, both indexed by move type.
    EXPECT_EQ(Bytes(forest)[16 + MOVE_VERY_HIGH], 1);
    EXPECT_EQ(Bytes(forest)[16 + MOVE_TRACKS_A], 3) << "heavy tracks pay one more";
    EXPECT_EQ(Bytes(forest)[16 + MOVE_TRACKS_A + 2], 2);
    EXPECT_EQ(Bytes(forest)[16 + MOVE_WHEELS_A], 4);
    EXPECT_EQ(Bytes(forest)[16 + MOVE_INFANTRY_A], 2);
    // A cost of 0 means that the move type cannot enter, not that entering is free.
    EXPECT_EQ(Bytes(forest)[16 + MOVE_SEA_A], 0);
    EXPECT_EQ(Bytes(forest)[16 + MOVE_HOVER_A], 0);
    EXPECT_EQ(Bytes(forest)[40 + MOVE_TRACKS_A], 20) << "defence";
    EXPECT_EQ(Bytes(forest)[40 + MOVE_HIGH], 0);

    const KVWCTerrain* road = catalogue.GetTerrain(TERRAIN_ROAD);
    EXPECT_EQ(Bytes(road)[92], TERRAIN_FLAG_ROAD);
    EXPECT_EQ(Bytes(road)[93], TERRAIN_FLAG2_ROAD_ACCESS);
    EXPECT_EQ(Bytes(catalogue.GetTerrain(TERRAIN_PLAIN))[93], TERRAIN_FLAG2_PLAIN);
    EXPECT_EQ(Word(catalogue.GetTerrain(TERRAIN_TEMP_BRIDGE), 90), TERRAIN_TEMP_BRIDGE);
    EXPECT_EQ(Bytes(catalogue.GetTerrain(TERRAIN_TEMP_BRIDGE))[64], 30)
        << "a bridge marker's value";
    // The first index past the table and -1 both give nullptr, so callers can test the pointer
    // instead of the range.
    EXPECT_EQ(catalogue.GetTerrain(TERRAIN_RECORD_COUNT), nullptr);
    EXPECT_EQ(catalogue.GetTerrain(-1), nullptr);
}

TEST_F(GeneratedTerrain, EveryRecordFollowsTheSharedTable)
{
    for (int i = 0; i < TERRAIN_RECORD_COUNT; ++i) {
        const KVWCTerrain& t = *catalogue.GetTerrain(i);
        // In the generated table durability carries the picture index and valueD the thumbnail
        // column.
        EXPECT_EQ(t.durability, TerrainPictureIndex(i)) << i;
        EXPECT_EQ(t.valueD, TerrainThumbnailColumn(i)) << i;
        const bool building = i >= kFirstBuildingRecord && i <= kLastBuildingRecord;
        // Comparing two truth values checks both directions: a building kind outside the record
        // range fails as well as another kind inside it.
        EXPECT_EQ(t.kind >= kFirstBuildingKind, building) << i;
        if (building) {
            EXPECT_LT(t.durability, kBuildingStripColumns) << i;
        }
        if (IsTerrainClassA(i)) {
            EXPECT_GT(t.moveCost[MOVE_SEA_C], 0) << "ships reach sea record " << i;
        }
        bool ground = false;
        // Relies on the track, wheel and infantry types being consecutive values. One passable
        // type among them is enough for a land record.
        for (int type = MOVE_TRACKS_A; type <= MOVE_INFANTRY_C; ++type) {
            ground = ground || t.moveCost[type] > 0;
        }
        if (IsTerrainClassB(i)) {
            EXPECT_TRUE(ground) << "ground units walk on land record " << i;
        }
        EXPECT_EQ(t.moveCost[MOVE_HIGH], 1) << "aircraft fly over record " << i;
    }
    // The bridge shapes close the building strip: starting at the bridge's picture index, 18, they
    // must end exactly at its last column.
    EXPECT_EQ(TerrainPictureIndex(TERRAIN_BRIDGE) + kBridgeShapeCount, kBuildingStripColumns);
}

TEST_F(GeneratedTerrain, FindsTheSpecialRecords)
{
    // Filled by LoadTerrainData, which looks for the records by kind; the expected values are
    // record indexes except for the last.
    const KVWCTerrainCache& cache = catalogue.GetTerrainCache();
    EXPECT_EQ(cache.road, TERRAIN_ROAD);
    EXPECT_EQ(cache.bigCity, TERRAIN_BIG_CITY);
    EXPECT_EQ(cache.pillbox, TERRAIN_PILLBOX);
    EXPECT_EQ(cache.wasteland, TERRAIN_WASTELAND);
    EXPECT_EQ(cache.bridge, TERRAIN_BRIDGE);
    EXPECT_EQ(cache.snowfield, TERRAIN_SNOWFIELD);
    EXPECT_EQ(cache.river, TERRAIN_RIVER);
    EXPECT_EQ(cache.deepRiver, TERRAIN_DEEP_RIVER);
    EXPECT_EQ(cache.frozenRiver, TERRAIN_FROZEN_RIVER);
    EXPECT_EQ(cache.sea, TERRAIN_OPEN_SEA) << "the last record of kind sea";
    EXPECT_EQ(cache.shallows, TERRAIN_SHALLOWS);
    EXPECT_EQ(cache.missileSite, TERRAIN_MISSILE_SITE);
    EXPECT_EQ(cache.bridgeDurability, 18) << "the bridge's picture index";
}

TEST_F(GeneratedTerrain, MoveCostsTakeRiversAndRoads)
{
    struct Case {
        int terrain;
        uint8_t road;
        uint16_t river;
        int moveType;
        int expected;
        const char* what;
    };
    // The river word keeps the kind in its top two bits and the sides below: 0x41 is kind 1 (deep)
    // on side 0, 0x81 kind 2 (frozen), and kinds 0 and 3 are plain rivers. With a road the cheaper
    // cost counts, so forest at 4 falls to 1. A 0 does not count as cheaper: tracks that cannot
    // enter high mountains take the road's 1.
    const Case cases[] = {
        {TERRAIN_PLAIN, 0, 0, MOVE_TRACKS_A, 1, "plain"},
        {TERRAIN_PLAIN, 0, 0x01, MOVE_TRACKS_A, 5, "a river side: the river's cost"},
        {TERRAIN_PLAIN, 0, 0x01, MOVE_WHEELS_A, 0, "wheels cannot ford"},
        {TERRAIN_PLAIN, 0, 0xC1, MOVE_TRACKS_A, 5, "river kind 3 is a plain river"},
        {TERRAIN_PLAIN, 0, 0x41, MOVE_TRACKS_A, 0, "a deep river"},
        {TERRAIN_PLAIN, 0, 0x42, MOVE_SEA_C, 1, "small craft on a deep river"},
        {TERRAIN_PLAIN, 0, 0x81, MOVE_WHEELS_A, 3, "a frozen river"},
        {TERRAIN_PLAIN, 0, 0x40, MOVE_WHEELS_A, 1, "a kind without sides is no river"},
        {TERRAIN_PLAIN, 1, 0x01, MOVE_WHEELS_A, 1, "a road crosses the river"},
        {TERRAIN_FOREST, 1, 0, MOVE_WHEELS_A, 1, "the road is cheaper"},
        {TERRAIN_FOREST, 0, 0, MOVE_WHEELS_A, 4, "no road"},
        {TERRAIN_HIGH_MOUNTAINS, 1, 0, MOVE_TRACKS_A + 1, 1, "a road makes it passable"},
        {TERRAIN_HIGH_MOUNTAINS, 1, 0, MOVE_SEA_A, 0, "neither passes"},
        {TERRAIN_URBAN, 1, 0, MOVE_TRACKS_A + 2, 2, "no road rule on kind 11"},
        {TERRAIN_FORTRESS, 1, 0, MOVE_TRACKS_A + 2, 2, "no road rule on buildings"},
        {TERRAIN_SEA, 0, 0, MOVE_UNDERSEA_A, 1, "submarines"},
        {TERRAIN_PLAIN, 0, 0, MOVE_TYPE_COUNT, 0, "no such move type"},
        {TERRAIN_PLAIN, 0, 0, -1, 0, "no such move type"},
        {TERRAIN_RECORD_COUNT, 0, 0, MOVE_HIGH, 0, "no such terrain"},
        {200, 1, 0, MOVE_HIGH, 0, "no such terrain, even with a road"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(catalogue.GetMoveCostOf(c.terrain, c.road, c.river, c.moveType), c.expected)
            << c.what;
    }
    // 0x82 has kind 2 and side 1, so the frozen river takes the place of the sea. 0x80 names the
    // same kind but no side, and the sea stays.
    EXPECT_EQ(catalogue.GetEffectiveTerrainIndex(TERRAIN_SEA, 0x82), TERRAIN_FROZEN_RIVER);
    EXPECT_EQ(catalogue.GetEffectiveTerrainIndex(TERRAIN_SEA, 0x80), TERRAIN_SEA);
}

TEST_F(GeneratedTerrain, RoadAccessAndPlainGroundOfAHex)
{
    EXPECT_TRUE(catalogue.HasRoadAccessOf(TERRAIN_FOREST, 1, 0x09)) << "a road, river or not";
    EXPECT_TRUE(catalogue.HasRoadAccessOf(TERRAIN_URBAN, 0, 0)) << "built-up ground counts as road";
    // 0x40 has no side and so is no river for the move cost, but here the word only has to be
    // other than 0.
    EXPECT_FALSE(catalogue.HasRoadAccessOf(TERRAIN_URBAN, 0, 0x40)) << "any river word spoils it";
    EXPECT_FALSE(catalogue.HasRoadAccessOf(TERRAIN_FOREST, 0, 0));
    EXPECT_FALSE(catalogue.HasRoadAccessOf(TERRAIN_RECORD_COUNT, 0, 0));
    EXPECT_TRUE(catalogue.IsPlainFlaggedTerrainOf(TERRAIN_PLAIN, 0, 0));
    // A road or a river side takes the plain quality away, even though the terrain below still
    // carries the flag.
    EXPECT_FALSE(catalogue.IsPlainFlaggedTerrainOf(TERRAIN_PLAIN, 1, 0));
    EXPECT_FALSE(catalogue.IsPlainFlaggedTerrainOf(TERRAIN_PLAIN, 0, 0x01));
    EXPECT_FALSE(catalogue.IsPlainFlaggedTerrainOf(TERRAIN_DESERT, 0, 0));
}

TEST(TerrainFile, WithoutItTheStartEndsWithAWarning)
{
    // Nothing is written into the folder, so land.dat cannot be found there.
    DataFolder folder;
    KVWCCatalogue catalogue;
    catalogue.SetDataFolder(folder.Path());
    // Has to exist before the load, so that the message box is recorded.
    wgtest::MessageBoxRecorder boxes;
    EXPECT_EQ(wgtest::ThrownBy([&] { catalogue.LoadTerrainData(); }), "error 0");
    // An assertion, since Boxes()[0] below needs an entry.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "地形データ land.dat が見つかりません");
    EXPECT_EQ(boxes.Boxes()[0].caption, "警告");
    EXPECT_EQ(boxes.Boxes()[0].owner, nullptr);
    // Masked to the icon bits, so the check does not depend on the buttons chosen for the box.
    EXPECT_EQ(boxes.Boxes()[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
}

TEST(TerrainFile, TheLastRecordOfEachKindIsTheSpecialOne)
{
    DataFolder folder;
    // The lines become records 0 to 6. The road kind occurs at 1 and 3, and the later one is kept.
    // Column 97 of the bridge line supplies bridgeDurability, and the kind name of record 5 is one
    // the table does not know.
    folder.Write("land.dat", Lines({TerrainLine("平地", "基本地形"), TerrainLine("道路", "道路"),
                                    TerrainLine("大都市", "大都市"), TerrainLine("舗装路", "道路"),
                                    TerrainLine("橋", "橋", {{97, "7"}}), TerrainLine("謎", "森"),
                                    TerrainLine("浅瀬", "浅瀬")}));
    KVWCCatalogue catalogue;
    catalogue.SetDataFolder(folder.Path());
    catalogue.LoadTerrainData();
    ASSERT_EQ(catalogue.GetTerrainCount(), 7);
    const KVWCTerrainCache& cache = catalogue.GetTerrainCache();
    EXPECT_EQ(cache.road, 3);
    EXPECT_EQ(cache.bigCity, 2);
    EXPECT_EQ(cache.bridge, 4);
    EXPECT_EQ(cache.bridgeDurability, 7);
    EXPECT_EQ(cache.shallows, 6);
    EXPECT_EQ(cache.river, 0) << "no river record: the first record";
    EXPECT_EQ(catalogue.GetTerrain(5)->kind, TERRAIN_KIND_BASIC) << "an unknown kind name";

    // A second file without a big city, a road or shallows.
    folder.Write("land.dat",
                 Lines({TerrainLine("平地", "基本地形"), TerrainLine("森林", "基本地形")}));
    // The same catalogue loads again, so the new scan starts from the cache the first file left
    // behind.
    catalogue.LoadTerrainData();
    ASSERT_EQ(catalogue.GetTerrainCount(), 2);
    // Kinds without a record end in three ways: bigCity becomes -1, road falls back to record 0,
    // and shallows keeps its earlier value. Code that uses the cache has to know which one
    // applies.
    EXPECT_EQ(catalogue.GetTerrainCache().bigCity, -1);
    EXPECT_EQ(catalogue.GetTerrainCache().road, 0);
    EXPECT_EQ(catalogue.GetTerrainCache().shallows, 6) << "kept from the scan before";
}

TEST(TerrainFile, CapabilitySetsTakeAnyMarkFlagsOnlyAnExactOne)
{
    DataFolder folder;
    // Each column is one bit. The produce set starts at column 58, the supply set at 64, the layer
    // set at 82, flags1 at 98 and flags2 at 106.
    folder.Write("land.dat", Lines({TerrainLine("首都", "首都",
                                                {{58, "○ "},
                                                 {63, "○です"},
                                                 {64, "x○"},
                                                 {87, "○"},
                                                 {98, "○ "},
                                                 {99, "○"},
                                                 {105, "○"},
                                                 {106, "○"},
                                                 {107, " ○"}})}));
    KVWCCatalogue catalogue;
    catalogue.SetDataFolder(folder.Path());
    catalogue.LoadTerrainData();
    const KVWCTerrain& t = *catalogue.GetTerrain(0);
    // Columns 58 and 63 give bits 0 and 5, 0x01 + 0x20. Text after the mark does no harm in a set.
    EXPECT_EQ(t.sets[TERRAIN_SET_PRODUCE], 0x21);
    // In column 64 the mark comes second, after an x, and a set needs it at the start of the
    // field.
    EXPECT_EQ(t.sets[TERRAIN_SET_SUPPLY], 0);
    EXPECT_EQ(t.sets[TERRAIN_SET_LAYERS], 0x20);
    // Columns 99 and 105 give 0x02 + 0x80. Column 98 has a space after the mark, which is enough
    // to leave bit 0 clear.
    EXPECT_EQ(t.flags1, 0x82);
    // Only column 106 counts; the leading space in column 107 keeps bit 1 clear.
    EXPECT_EQ(t.flags2, 0x01);
}

// Files that users wrote: each loads what it can, and never reads or writes past its lines.
TEST(TerrainFile, BadFilesLoadWhatTheyCanWithoutACrash)
{
    // The 1400 digits fill column 3, so the cut at 1023 bytes falls inside that column and column
    // 4 onwards is lost.
    const std::string longLine = TerrainLine("長い", "道路", {{3, std::string(1400, '7')}});
    struct Case {
        const char* what;
        std::string bytes;
        int records;
        // Called after the count was checked; nullptr where loading to the end with the right
        // count is all that is asked.
        void (*check)(const KVWCCatalogue&);
    };
    const Case cases[] = {
        {"empty", "", 0,
         [](const KVWCCatalogue& c) {
             // An empty file is not a missing one: it loads as a table of 0 records instead of
             // ending the start.
             EXPECT_EQ(c.GetTerrainCache().bridgeDurability, 0);
             // Terrain 0 does not exist in an empty table, so the cost is 0 although a road is
             // given.
             EXPECT_EQ(c.GetMoveCostOf(0, 1, 0, MOVE_HIGH), 0);
         }},
        {"only commas and blank lines", "\r\n,,,,,\r\n\n\r\n", 0, nullptr},
        {"a line over 1023 bytes is cut",
         longLine + "\r\n" + TerrainLine("次", "基本地形", {{3, "2"}}) + "\r\n", 2,
         [](const KVWCCatalogue& c) {
             EXPECT_STREQ(c.GetTerrain(0)->name, "長い");
             EXPECT_EQ(c.GetTerrain(0)->kind, TERRAIN_KIND_ROAD);
             EXPECT_EQ(c.GetTerrain(0)->moveCost[1], 0) << "the cut part is not read";
             EXPECT_STREQ(c.GetTerrain(1)->name, "次") << "the rest of the long line is skipped";
             // Column 3 of the second line, which shows that reading resumed at the line's real
             // start.
             EXPECT_EQ(c.GetTerrain(1)->moveCost[0], 2);
         }},
        {"missing fields read as empty", "平地,1,基本地形,3", 1,
         [](const KVWCCatalogue& c) {
             EXPECT_EQ(c.GetTerrain(0)->moveCost[0], 3);
             // The line ends after column 3; each later number is read from an empty field and
             // becomes 0.
             EXPECT_EQ(c.GetTerrain(0)->moveCost[1], 0);
             EXPECT_EQ(c.GetTerrain(0)->durability, 0);
         }},
        {"a name longer than its field", TerrainLine("とても長い名前の地形", "基本地形"), 1,
         [](const KVWCCatalogue& c) { EXPECT_STREQ(c.GetTerrain(0)->name, "とても長い名"); }},
        {"numbers beyond their width are truncated",
         TerrainLine("平地", "基本地形", {{3, "300"}, {4, "-1"}, {95, "70000"}, {5, "abc"}}), 1,
         [](const KVWCCatalogue& c) {
             // One byte keeps 300 - 256 = 44.
             EXPECT_EQ(c.GetTerrain(0)->moveCost[0], 44);
             // -1 in an unsigned byte is 255.
             EXPECT_EQ(c.GetTerrain(0)->moveCost[1], 255);
             // Column 5 holds abc, which has no leading digits and reads as 0.
             EXPECT_EQ(c.GetTerrain(0)->moveCost[2], 0);
             // Income is 16 bits wide, so 70000 leaves 4464.
             EXPECT_EQ(c.GetTerrain(0)->income, 70000 - 65536);
         }},
        {"a NUL ends a line", Raw("平地,1,基本地形,4\0道路,2,道路"), 2,
         [](const KVWCCatalogue& c) { EXPECT_EQ(c.GetTerrain(1)->kind, TERRAIN_KIND_ROAD); }},
        {"a lead byte at the very end", "平地,1,基本地形,1,\x81", 1, nullptr},
        {"binary bytes", Raw("\xff\xfe\x81\x2c\x00\x0d\x0a\x9f,\xe0"), 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and a new catalogue for each case: a reused catalogue could carry cache
        // values over from the file before.
        DataFolder folder;
        folder.Write("land.dat", c.bytes);
        KVWCCatalogue catalogue;
        catalogue.SetDataFolder(folder.Path());
        catalogue.LoadTerrainData();
        EXPECT_EQ(catalogue.GetTerrainCount(), c.records);
        // The checks follow pointers from GetTerrain, which is nullptr past the count. With a
        // wrong count they are skipped, so the case fails by its expectation and the remaining
        // cases still run.
        if (c.check != nullptr && catalogue.GetTerrainCount() == c.records) {
            c.check(catalogue);
        }
    }
}
