// Save games: the file written block by block, read back into the same game state, refused
// whole when damaged, and the preview and extension choices of the file dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "framework/file.h"
#include "framework/ini.h"
#include "game/campaign_block.h"
#include "game/history.h"
#include "game/save_layout.h"
#include "game/save_preview.h"
#include "game/sight_map.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"

namespace {

using wgtest::PutInt32;
using wgtest::ReadFileBytes;
using wgtest::WriteFileBytes;

// Runs the save tests on a game already set up from the training map. The tests treat the bytes of
// a save as a picture of the game state: they save, load or try to load, save again and compare
// the two strings. A state change that a save doesn't hold therefore needs a check of its own.
class SaveGameTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first because Game() is used from the next line on. If the ASSERT
        // below fails, gtest skips the test body, so no test runs on a half-loaded map.
        GameTest::SetUp();
        const std::string path = Game().DataPath("training.n7m", DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    }

    /// A game in the middle of play: a filled random pool with draws made, a later turn, spent
    /// funds, a destroyed troop, statistics and markers, a production type.
    void PlayALittle()
    {
        // The seed is set before the pool is filled, so the filling doesn't depend on what ran
        // earlier. The 37 draws then move the position off its start, so a load that restored the
        // pool but not the position would be noticed.
        std::srand(7);
        Game().GetRandomPool().Fill();
        for (int i = 0; i < 37; ++i) {
            Game().Random(0, 99);
        }
        Game().GetProgress().turn = 5;
        Game().GetProgress().actingCamp = 1;
        Game().SpendMoney(0, 1234);
        Game().AddDestroyedTroop(1, 1);
        Game().GetTurnStats().push_back(KVWCTurnStats{});
        Game().GetTurnStats().back().values[0][0] = 3;
        Game().GetFortifications().push_back(KVWCMarker10{4, 2, 9, 0});
        Game().GetRoadMarkers().push_back(KVWCMarker12{6, 6, 7, {19, 1, 0}});
        Game().GetTroop(0, 1).experience = 120;
        // SaveGame takes the view position from this source, so saves made after this call hold
        // column 3, row 2 until a test sets another source.
        Game().SetViewOriginSource([](int& column, int& row) {
            column = 3;
            row = 2;
        });
    }

    // Writes the running game under the name in the test's folder and returns the file's bytes.
    // The zeros mean that the path is not remembered as the save path and that the ordinary magic
    // is written, not the network one. It uses EXPECT because gtest's ASSERT macros can't be used
    // in a function that returns a value.
    std::string Save(const char* name)
    {
        const std::string path = m_dir.File(name);
        EXPECT_TRUE(Game().SaveGame(path.c_str(), 0, 0));
        return ReadFileBytes(path);
    }

    /// Every truncation at a block, every size and count field pushed out of range, and foreign
    /// magics of the save @p good of the game: each refused, the game left as it was.
    void CheckDamagedSaves(const std::string& good);

    // gtest builds a new fixture object for each test, so names such as a.g7n can be used again
    // without meeting another test's files.
    wgtest::TempDir m_dir;
};

// Equal bytes alone wouldn't show a value that both saves leave out, so a few values set by
// PlayALittle are also checked directly after the load.
TEST_F(SaveGameTest, SaveLoadSaveGivesTheSameBytes)
{
    PlayALittle();
    const std::string first = Save("a.g7n");
    ASSERT_FALSE(first.empty());
    // Another state in between, so that the load has something to replace.
    const std::string map = Game().DataPath("training.n7m", DATA_PATH_MAP);
    // The fresh set-up brings back turn, funds and experience as the map gives them, so the values
    // checked below can come only from the load.
    ASSERT_EQ(Game().SetUpFromFile(map.c_str()), 1);
    ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7n").c_str(), 0), 1);
    const std::string second = Save("b.g7n");
    EXPECT_EQ(first.size(), second.size());
    // Comparing inside EXPECT_TRUE keeps gtest from printing two long binary strings when they
    // differ.
    EXPECT_TRUE(first == second) << "save, load and save again differ";
    EXPECT_EQ(Game().GetProgress().turn, 5);
    // The training map gives camp 0 3000 and PlayALittle spends 1234, which leaves 1766.
    EXPECT_EQ(Game().GetCamp(0).funds, 3000u - 1234u);
    EXPECT_EQ(Game().GetTroop(0, 1).experience, 120);
    EXPECT_EQ(Game().GetDestroyedTroop(1, 0).weaponId, 320);
    EXPECT_EQ(Game().viewColumn, 3);
}

// Takes the coverage values right after the load, rebuilds the coverage from the loaded troops and
// takes them again. The two lists must match, so a load may not leave coverage of the replaced
// state behind.
TEST_F(SaveGameTest, TheLoadedAttackCoverageIsWhatAFullRebuildGives)
{
    PlayALittle();
    Save("a.g7n");
    const std::string map = Game().DataPath("training.n7m", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(map.c_str()), 1);
    Game().GetTroop(0, 0).column = 1; // coverage of another state before the load
    Game().UpdateAttackCoverage();
    ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7n").c_str(), 0), 1);
    // Every value of both coverage maps, hex by hex.
    auto coverage = [this] {
        std::vector<uint32_t> values;
        const KVWCCoverageMap& attack = Game().GetCoverageMap();
        const KVWCAreaCoverageMap& area = Game().GetAreaCoverageMap();
        for (int row = 0; row < Game().GetMapHeight(); ++row) {
            for (int column = 0; column < Game().GetMapWidth(); ++column) {
                // Both calls of the lambda walk rows, columns, layers and relations in the same
                // order, so equal positions in the two lists stand for the same value of the same
                // hex.
                for (int layer = 0; layer < KVWCCoverageMap::kTargetLayers; ++layer) {
                    values.push_back(attack.GetCamps(column, row, layer));
                    values.push_back(attack.GetFlaggedCamps(column, row, layer));
                }
                for (int relation = 0; relation < KVWCCoverageMap::kRelations; ++relation) {
                    values.push_back(attack.GetValue(column, row, relation));
                    values.push_back(area.GetValue(column, row, relation));
                }
                values.push_back(area.GetCamps(column, row));
                values.push_back(area.GetFlaggedCamps(column, row));
                values.push_back(Game().GetOccupancyCell(column, row).civilianDestination);
            }
        }
        return values;
    };
    const std::vector<uint32_t> loaded = coverage();
    // Two lists of zeros would also be equal, so at least one loaded value must be non-zero for
    // the comparison below to mean anything.
    EXPECT_TRUE(std::any_of(loaded.begin(), loaded.end(), [](uint32_t v) { return v != 0; }));
    Game().UpdateAttackCoverage();
    EXPECT_TRUE(loaded == coverage());
}

// The 20 draws after the save move the running pool on. The load has to bring back both the
// numbers and the position at the moment of saving, or the second 20 draws would carry on from
// later numbers.
TEST_F(SaveGameTest, LoadedGameContinuesWithTheSameRandomNumbers)
{
    PlayALittle();
    Save("a.g7n");
    std::vector<int> before;
    for (int i = 0; i < 20; ++i) {
        before.push_back(Game().Random(0, 1000000));
    }
    ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7n").c_str(), 0), 1);
    std::vector<int> after;
    for (int i = 0; i < 20; ++i) {
        after.push_back(Game().Random(0, 1000000));
    }
    EXPECT_EQ(before, after);
}

} // namespace

namespace {

// ---- Damaged saves ----------------------------------------------------------------------------

/// Where the blocks of a save file begin, and its size and count words, found by the walk that
/// follows the save's block table.
struct SaveLayout : KVWCSaveVisitor {
    std::vector<size_t> blocks; ///< where each block begins
    std::vector<KVWCSaveField> fields;
    // Where the walk stopped. It equals the file size when the walk has accounted for the whole
    // file, which the tests check before they rely on the offsets.
    size_t end = 0;

    // Blocks are stored in file order, so the block numbered n is at index n - 1.
    // CheckDamagedSaves uses this to find the map header.
    bool OnBlock(const KVWCSaveBlock&, uint32_t offset) override
    {
        blocks.push_back(offset);
        return true;
    }
    void OnField(const KVWCSaveField& field) override { fields.push_back(field); }
};

// Reads four bytes in the machine's own byte order; memcpy is used because the offset need not be
// aligned. A word that would run past the end gives 0, while one ending exactly at the end is
// still read.
int32_t Int32At(const std::string& bytes, size_t at)
{
    int32_t value = 0;
    if (at + 4 <= bytes.size()) {
        std::memcpy(&value, bytes.data() + at, 4);
    }
    return value;
}

SaveLayout WalkSave(const std::string& bytes)
{
    SaveLayout layout;
    zkCMemoryFile file(bytes.data(), static_cast<uint32_t>(bytes.size()));
    layout.end = WalkSaveFile(file, layout);
    return layout;
}

// Checks fixed places near the start, then a few counts found by field name.
TEST_F(SaveGameTest, TheSaveIsLaidOutBlockByBlock)
{
    PlayALittle();
    const std::string bytes = Save("a.g7n");
    const SaveLayout layout = WalkSave(bytes);
    EXPECT_EQ(bytes.substr(0, 16), "QZ2006QZE0000001");
    EXPECT_EQ(layout.end, bytes.size()) << "every block accounted for";
    EXPECT_EQ(Int32At(bytes, 16), 2762) << "campaign block";
    // The magic takes bytes 0 to 15, so the first size word is at 16. Its 2762 bytes of data
    // follow, which puts the next size word at 16 + 4 + 2762 = 2782.
    EXPECT_EQ(Int32At(bytes, 16 + 4 + 2762), 16063) << "scenario information";
    for (const KVWCSaveField& field : layout.fields) {
        if (field.name == "troops 0 count") {
            EXPECT_EQ(Int32At(bytes, field.offset), 7);
        }
        if (field.name == "destroyed 3 count") {
            // The destroyed list of camp 3 counts 100 although PlayALittle adds a destroyed troop
            // only to camp 1: the number written is the length of the list, not the number of
            // losses.
            EXPECT_EQ(Int32At(bytes, field.offset), 100);
        }
        if (field.name == "buildings count") {
            EXPECT_EQ(Int32At(bytes, field.offset), 9);
        }
    }
}

TEST_F(SaveGameTest, TheViewPositionIsAskedOfTheMapWindow)
{
    // Returns the packed position that follows the size word, hence the 4 added to the offset. If
    // the walk reports no such field the result is -1, which none of the checks expects.
    const auto viewWord = [](const std::string& bytes) {
        for (const KVWCSaveField& field : WalkSave(bytes).fields) {
            if (field.name == "view position size") {
                return Int32At(bytes, field.offset + 4);
            }
        }
        return -1;
    };
    // Values other than 0 show that saving without a source writes (0, 0) and also resets the
    // game's own view position.
    Game().viewColumn = 7;
    Game().viewRow = 5;
    EXPECT_EQ(viewWord(Save("none.g7n")), 0) << "no map window: (0, 0)";
    EXPECT_EQ(Game().viewColumn, 0) << "and the game keeps what was saved";
    Game().SetViewOriginSource([](int& column, int& row) {
        column = 9;
        row = 4;
    });
    // The column is in the low 16 bits and the row above them. The shift binds tighter than the
    // or, so this is 9 + 4 * 65536 = 262153.
    EXPECT_EQ(viewWord(Save("window.g7n")), 9 | 4 << 16);
    EXPECT_EQ(Game().viewRow, 4);
    Game().SetViewOriginSource(nullptr);
    ASSERT_EQ(Game().LoadGame(m_dir.File("window.g7n").c_str(), 0), 1);
    EXPECT_EQ(Game().viewColumn, 9) << "a load gives the map window where to start";
}

TEST_F(SaveGameTest, ACampaignSaveCarriesItsCarriedOverTroops)
{
    PlayALittle();
    // The first byte of the campaign block is set before the save, and the walk then reports a
    // count for the carried-over troops.
    Game().GetCampaignBlock()[0] = 1;
    Game().GetCarryOverTroop(0) = Game().GetTroop(0, 1);
    Game().GetCarryOverTroop(1) = Game().GetTroop(0, 2);
    Game().SetCarryOverCount(2);
    const std::string first = Save("c.g7c");
    const SaveLayout layout = WalkSave(first);
    EXPECT_EQ(layout.end, first.size());
    bool counted = false;
    for (const KVWCSaveField& field : layout.fields) {
        if (field.name == "carried-over troops count") {
            counted = Int32At(first, field.offset) == 2;
        }
    }
    EXPECT_TRUE(counted) << "block 22 is there";
    // The count is cleared so that the 2 expected after the load has to come from the file.
    Game().SetCarryOverCount(0);
    ASSERT_EQ(Game().LoadGame(m_dir.File("c.g7c").c_str(), 0), 1);
    EXPECT_EQ(Game().GetCarryOverCount(), 2);
    EXPECT_TRUE(Save("d.g7c") == first);
    // The game has just been shown to save to the same bytes as first, which CheckDamagedSaves
    // needs. The run repeats the damage cases with the carried-over block in the file.
    CheckDamagedSaves(first);
}

// Builds a list of damaged copies of good and tries to load each. The running game must be in
// exactly the state that good was saved from, including its view source, because it is saved again
// after each refusal and compared with good.
void SaveGameTest::CheckDamagedSaves(const std::string& good)
{
    const SaveLayout layout = WalkSave(good);
    ASSERT_EQ(layout.end, good.size());

    struct Case {
        std::string name;
        std::string bytes;
        bool message; ///< a damaged file is reported; a foreign one is not
    };
    std::vector<Case> cases;
    for (size_t at : layout.blocks) {
        // The first cut ends the file right where the block begins; the second leaves two bytes
        // more, which is less than a whole size or count word.
        cases.push_back({"truncated at " + std::to_string(at), good.substr(0, at), true});
        cases.push_back({"truncated inside " + std::to_string(at), good.substr(0, at + 2), true});
    }
    cases.push_back({"truncated before the end", good.substr(0, good.size() - 1), true});
    for (const KVWCSaveField& field : layout.fields) {
        if (field.records == 0) {
            continue; // a size that governs no record is never read
        }
        // A count is tried below zero, one past its limit and at the largest int32. A size is
        // tried at -1, at the largest int32 and at 0, except for the picture: there 0 is valid and
        // means no picture, so -2 takes its place.
        const std::vector<int32_t> values =
            field.isCount
                ? std::vector<int32_t>{-1, field.limit + 1, 0x7FFFFFFF}
                : std::vector<int32_t>{-1, 0x7FFFFFFF, field.name == "picture size" ? -2 : 0};
        for (int32_t value : values) {
            Case c{field.name + " = " + std::to_string(value), good, true};
            // Overwrites four bytes in a copy, so the file keeps its length and this one field is
            // the only difference from good.
            PutInt32(c.bytes, field.offset, value);
            cases.push_back(c);
        }
    }
    {
        Case c{"map 0 wide", good, true};
        // The 4 skips the block's size word. The width is the two bytes at 580 and 581 of the
        // header, low byte first: 0 and 0 give 0, and 1 and 1 give 1 + 1 * 256 = 257.
        const size_t header = layout.blocks[SAVE_BLOCK_MAP_HEADER - 1] + 4;
        c.bytes[header + 580] = 0;
        c.bytes[header + 581] = 0;
        cases.push_back(c);
        Case d{"map 257 wide", good, true};
        d.bytes[header + 580] = 1;
        d.bytes[header + 581] = 1;
        cases.push_back(d);
    }
    {
        Case c{"wrong magic", good, false};
        // Byte 6 is inside the 16-byte magic, which becomes QZ2006XZE0000001. The file then counts
        // as foreign and is refused without a message.
        c.bytes[6] = 'X';
        cases.push_back(c);
        Case n{"network magic", good, false};
        // Exactly the 16 magic bytes are replaced, without the literal's closing zero. The rest is
        // still a good save, so the refusal comes from the magic alone, as the load below doesn't
        // pass the network flag.
        std::memcpy(&n.bytes[0], "QZ2006NET0000001", 16);
        cases.push_back(n);
        cases.push_back({"empty file", "", true});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(m_dir.File("bad.g7n"), c.bytes);
        // A new recorder for each case, so the number of boxes belongs to this one load.
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(Game().LoadGame(m_dir.File("bad.g7n").c_str(), 0), 0);
        EXPECT_EQ(boxes.Boxes().size(), c.message ? 1u : 0u);
        // EXPECT doesn't stop the test, so the list is checked before its first entry is read.
        if (c.message && !boxes.Boxes().empty()) {
            EXPECT_EQ(boxes.Boxes()[0].text, "ファイルの読み込みに失敗しました");
        }
        // Saving again is how a partly applied load would show, since a changed value that the
        // save holds changes the bytes.
        EXPECT_TRUE(Save("after.g7n") == good) << "the game changed";
    }
}

TEST_F(SaveGameTest, DamagedSavesAreRefusedWithoutChangingTheGame)
{
    PlayALittle();
    CheckDamagedSaves(Save("good.g7n"));
}

// With fog and layered sight the save also holds sight data, so the cuts and field changes run on
// a file that has this block filled.
TEST_F(SaveGameTest, DamagedSavesWithFogOfWarAreRefusedWithoutChangingTheGame)
{
    SetRule(RULE_RECON, 1);
    SetRule(RULE_RECON_LAYERED, 1);
    PlayALittle();
    // Called after the rules are set and the game is changed, so that the layers saved fit both.
    Game().RebuildSight();
    CheckDamagedSaves(Save("good.g7n"));
}

// The last argument of SaveGame chooses the magic, and LoadGame must be given the same choice: the
// file is refused with 0 and accepted with 1.
TEST_F(SaveGameTest, NetworkSavesNeedTheNetworkFlag)
{
    const std::string path = m_dir.File("net.g7n");
    ASSERT_TRUE(Game().SaveGame(path.c_str(), 0, 1));
    EXPECT_EQ(ReadFileBytes(path).substr(0, 16), "QZ2006NET0000001");
    EXPECT_EQ(Game().LoadGame(path.c_str(), 0), 0);
    EXPECT_EQ(Game().LoadGame(path.c_str(), 1), 1);
    EXPECT_EQ(Game().LoadGame(m_dir.File("missing.g7n").c_str(), 0), 0) << "no message";
}

// The new save is first written under the path with .tmp added, so the old file is untouched until
// the new one is complete. The second argument, 1, asks for the path to be remembered, which
// happens only when the save succeeds.
TEST_F(SaveGameTest, AFailedSaveKeepsTheOldFile)
{
    const std::string path = m_dir.File("kept.g7n");
    WriteFileBytes(path, "old save");
    // A folder where the new file would be written makes the write fail.
    CreateDirectoryA((path + ".tmp").c_str(), nullptr);
    {
        wgtest::MessageBoxRecorder boxes;
        EXPECT_FALSE(Game().SaveGame(path.c_str(), 1, 0));
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
    EXPECT_EQ(ReadFileBytes(path), "old save");
    EXPECT_EQ(Game().GetSavePath(), "") << "a failed save is not remembered";
    // The folder has to go before the second try, which needs the same .tmp name. After the
    // success no .tmp file may remain.
    RemoveDirectoryA((path + ".tmp").c_str());
    EXPECT_TRUE(Game().SaveGame(path.c_str(), 1, 0));
    EXPECT_NE(ReadFileBytes(path), "old save");
    EXPECT_EQ(Game().GetSavePath(), path);
    EXPECT_FALSE(FileExists((path + ".tmp").c_str()));
}

} // namespace

namespace {

// ---- Preview, extensions and the source file --------------------------------------------------

TEST_F(SaveGameTest, PreviewReadsTheHeaderPartsAndAThumbnail)
{
    PlayALittle();
    // One camp out of play makes the two counts differ: two camps take part but one is still in
    // play.
    Game().GetCamp(1).inPlay = 0;
    Save("a.g7n");
    KVWCMapHeader header{};
    KVWCGameProgress progress{};
    uint8_t campaign[KVWCGame::kCampaignBlockSize];
    KVWCSavePreview preview;
    // The preview only points at these local buffers, so they have to outlive the calls that fill
    // them.
    preview.mapHeader = &header;
    preview.progress = &progress;
    preview.campaignBlock = campaign;
    ASSERT_EQ(Game().ReadSavePreview(m_dir.File("a.g7n").c_str(), preview, 0), 1);
    EXPECT_STREQ(header.name, "演習場");
    EXPECT_EQ(progress.turn, 5);
    EXPECT_EQ(campaign[0], 0);
    EXPECT_EQ(preview.campsTakingPart, 2);
    EXPECT_EQ(preview.campsInPlay, 1);
    // The map is 12 wide and 10 high, and the cells run row by row: hex (1, 4) is at 1 + 4 * 12 =
    // 49 and hex (10, 4) at 58. An owner of 0 means nobody.
    ASSERT_EQ(preview.cells.size(), 120u);
    const KVWCPreviewCell& capital = preview.cells[1 + 4 * 12];
    EXPECT_EQ(capital.terrain, TERRAIN_CAPITAL);
    EXPECT_EQ(capital.owner, 1);
    EXPECT_EQ(preview.cells[10 + 4 * 12].owner, 2);
    EXPECT_EQ(preview.cells[6 + 4 * 12].owner, 0) << "the bridge has no owner";
    EXPECT_EQ(preview.cells[6 + 4 * 12].roadShape, 20);
    // Only the low six bits are compared; the two higher bits of the byte may differ.
    EXPECT_EQ(preview.cells[6 + 0 * 12].river & 0x3F, Game().GetTerrainCell(6, 0).river & 0x3F);
    EXPECT_NE(preview.cells[2 + 4 * 12].road, 0);

    KVWCSavePreview counts; // no map header: no thumbnail
    ASSERT_EQ(Game().ReadSavePreview(m_dir.File("a.g7n").c_str(), counts, 0), 1);
    EXPECT_EQ(counts.campsTakingPart, 2);
    EXPECT_TRUE(counts.cells.empty());
    EXPECT_EQ(Game().ReadSavePreview(m_dir.File("a.g7n").c_str(), counts, 1), 0) << "not NET";
    EXPECT_EQ(Game().ReadSavePreview(m_dir.File("none.g7n").c_str(), counts, 0), 0);
    WriteFileBytes(m_dir.File("cut.g7n"), ReadFileBytes(m_dir.File("a.g7n")).substr(0, 24000));
    wgtest::MessageBoxRecorder boxes;
    EXPECT_EQ(Game().ReadSavePreview(m_dir.File("cut.g7n").c_str(), preview, 0), 0);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(SaveGameTest, SaveExtensions)
{
    struct Case {
        int kind, record, fromDialog, world, clearRequested;
        const char* extension;
    };
    // The last letter follows kind: 1 gives c, 2 gives s, 0 and 3 give n. In front stands w for a
    // world save. Otherwise v stands for a record asked for in the dialog, or for a requested
    // clear outside it, and g for the rest. So {2, 0, 0, 0, 1} gives v7s, but the same from the
    // dialog gives g7s.
    const Case cases[] = {
        {1, 0, 0, 0, 0, "g7c"}, {2, 0, 0, 0, 0, "g7s"}, {0, 0, 0, 0, 0, "g7n"},
        {3, 0, 1, 0, 0, "g7n"}, {1, 0, 1, 1, 0, "w7c"}, {2, 0, 1, 1, 0, "w7s"},
        {1, 1, 1, 0, 0, "v7c"}, {2, 1, 1, 0, 0, "v7s"}, {2, 0, 0, 0, 1, "v7s"},
        {2, 0, 1, 0, 1, "g7s"}, {1, 1, 0, 1, 0, "w7c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extension);
        // This one is game state and not an argument, so it is set before each call, which also
        // removes the value of the case before.
        Game().GetProgress().clearRequested = static_cast<uint8_t>(c.clearRequested);
        EXPECT_STREQ(Game().GetSaveExtension(c.kind, c.record, c.fromDialog, c.world), c.extension);
    }
}

// Uses a game of its own, initialised after the setting is written. Kind 1 with world 1 gives w7c
// in the table above; in simple mode the arguments no longer matter here and the answer is g7x.
TEST(SaveExtension, SimpleModeSavesAreG7x)
{
    zkCIniEntry(kEnvironmentSection, "SimpleMode").WriteBool(true);
    KVWCGame game;
    game.Initialize();
    EXPECT_STREQ(game.GetSaveExtension(1, 1, 1, 1), "g7x");
}

TEST_F(SaveGameTest, APictureSavedWithoutItsDataComesFromTheMapFile)
{
    // A map file with a background picture; the save names it as its source but holds no
    // picture (as a save of another writer may).
    std::string map = ReadFileBytes(Game().DataPath("training.n7m", DATA_PATH_MAP));
    const std::string picture(64, '\x33');
    // The offset is the file's length before the picture is appended, so it points at the first
    // picture byte. It is written at 20 + 12 * 21 = 272 and the size at 276.
    const uint32_t offset = static_cast<uint32_t>(map.size());
    const uint32_t size = static_cast<uint32_t>(picture.size());
    map += picture;
    PutInt32(map, 20 + 12 * 21, offset);
    PutInt32(map, 20 + 12 * 21 + 4, size);
    const std::string source = m_dir.File("pictured.n7m");
    WriteFileBytes(source, map);
    ASSERT_EQ(Game().SetUpFromFile(source.c_str()), 1);
    ASSERT_EQ(Game().GetMapInfo().GetPicture().size(), 64u);
    Game().GetMapInfo().pictureFlag = 1;
    std::string saved = Save("pictured.g7n");
    // Take the picture out: its size word behind the map header becomes 0.
    size_t sizeWord = 0;
    for (const KVWCSaveField& field : WalkSave(saved).fields) {
        sizeWord = field.name == "picture size" ? field.offset : sizeWord;
    }
    // If the walk had found no picture size, sizeWord would still be 0 and the cut below would
    // damage the magic, so the test stops here unless the word reads 64.
    ASSERT_EQ(Int32At(saved, sizeWord), 64);
    // Keeps what is before the size word, writes four zero bytes and continues after the old word
    // and its 64 bytes of picture. The file becomes 64 bytes shorter and stays readable block by
    // block.
    saved = saved.substr(0, sizeWord) + std::string(4, '\0') + saved.substr(sizeWord + 4 + 64);
    WriteFileBytes(m_dir.File("bare.g7n"), saved);

    ASSERT_EQ(Game().LoadGame(m_dir.File("bare.g7n").c_str(), 0), 1);
    EXPECT_EQ(Game().GetMapInfo().GetPicture(), std::vector<uint8_t>(64, 0x33));
    // With the source gone the load still succeeds. The picture must then be empty, not the one
    // left from the load before.
    DeleteFileA(source.c_str());
    ASSERT_EQ(Game().LoadGame(m_dir.File("bare.g7n").c_str(), 0), 1);
    EXPECT_TRUE(Game().GetMapInfo().GetPicture().empty()) << "no source: no picture";

    // The picture folder's map of the same name stands in for a missing source.
    Game().SetDataFolder(m_dir.Path());
    CreateDirectoryA(m_dir.File("qvVmap").c_str(), nullptr);
    WriteFileBytes(Game().DataPath("pictured.n7m", DATA_PATH_VMAP), map);
    ASSERT_EQ(Game().LoadGame(m_dir.File("bare.g7n").c_str(), 0), 1);
    EXPECT_EQ(Game().GetMapInfo().GetPicture().size(), 64u);
}

} // namespace

namespace {

// ---- Sight layers and the companion history file ----------------------------------------------

TEST_F(SaveGameTest, SightLayersTravelWithTheSaveUnderEveryFogRule)
{
    struct Case {
        int fog, layered;
        // A row of 12 hexes needs 12 bits and so takes 2 bytes, and 10 rows take 20. Three sides
        // with one layer make 60 bytes, with six layers 360. Without fog nothing is written, even
        // when layered sight is on.
        size_t sightBytes; ///< block 19: 3 sides (two camps and the civilians) × 2 × 10 rows
    };
    for (const Case& c :
         {Case{0, 0, 0}, Case{1, 0, 3 * 1 * 20}, Case{1, 1, 3 * 6 * 20}, Case{0, 1, 0}}) {
        SCOPED_TRACE(c.fog * 10 + c.layered);
        SetRule(RULE_RECON, c.fog);
        SetRule(RULE_RECON_LAYERED, c.layered);
        // The fixture set the map up before these rules were chosen, so sight is rebuilt to match
        // them before it is saved.
        Game().RebuildSight();
        const std::string first = Save("a.g7n");
        const SaveLayout layout = WalkSave(first);
        EXPECT_EQ(layout.end, first.size());
        ASSERT_TRUE(Game().SetUpFromFile(Game().DataPath("training.n7m", DATA_PATH_MAP).c_str()));
        ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7n").c_str(), 0), 1);
        EXPECT_TRUE(Save("b.g7n") == first) << "save, load and save again differ";
        if (c.fog == 0) {
            EXPECT_TRUE(Game().GetSightMap().IsSeenBy(0, 11, 0, 0)) << "without fog all is seen";
        } else {
            // Without layered sight every layer is kept in layer 0.
            const int layer = c.layered != 0 ? LAYER_GROUND : 0;
            EXPECT_TRUE(Game().GetSightMap().HasCampBit(0, 2, 4, layer)) << "its own hex";
            EXPECT_FALSE(Game().GetSightMap().HasCampBit(0, 11, 0, layer))
                << "the far corner is out of sight";
        }
        // Block 19 lies between the destroyed lists and the view position.
        size_t view = 0;
        size_t destroyedEnd = 0;
        for (const KVWCSaveField& field : layout.fields) {
            if (field.name == "view position size") {
                view = field.offset;
            }
            if (field.name == "destroyed 7 count") {
                // Skips the count word and the 100 records of 42 bytes in the last destroyed list,
                // 4204 bytes in all. The view position's size word comes after block 19, so the
                // distance between the two is exactly the sight data.
                destroyedEnd = field.offset + 4 + 100 * 42;
            }
        }
        EXPECT_EQ(view - destroyedEnd, c.sightBytes);
    }
}

// With writeHistory set, a save also writes the log beside it, the g of the extension turned into
// h: a.g7n goes with a.h7n.
TEST_F(SaveGameTest, TheCompanionHistoryFileIsWrittenAndReadWithTheSave)
{
    Game().settings.writeHistory = 1;
    PlayALittle();
    Game().GetHistory().AddProductionDone(0, 0);
    Game().GetHistory().AddProductionDone(1, 2);
    const std::string first = Save("a.g7n");
    const std::string history = ReadFileBytes(m_dir.File("a.h7n"));
    // Two words of 4 bytes, the record size and the count, then two records of 96 bytes: 200 in
    // all.
    ASSERT_EQ(history.size(), 8u + 2 * 96) << "int32 96, int32 2, two entries";
    EXPECT_EQ(Int32At(history, 0), 96);
    EXPECT_EQ(Int32At(history, 4), 2);

    // The log is emptied first, so the count of 2 can come only from the companion file.
    Game().ClearHistory();
    ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7n").c_str(), 0), 1);
    EXPECT_EQ(Game().GetHistoryCount(), 2);
    EXPECT_TRUE(Save("b.g7n") == first);
    EXPECT_TRUE(ReadFileBytes(m_dir.File("b.h7n")) == history) << "the companion is the same too";

    // A save without its companion loads with an empty log.
    DeleteFileA(m_dir.File("a.h7n").c_str());
    ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7n").c_str(), 0), 1);
    EXPECT_EQ(Game().GetHistoryCount(), 0);
}

TEST_F(SaveGameTest, ADamagedOrForeignSaveLeavesTheHistoryAlone)
{
    Game().settings.writeHistory = 1;
    Game().GetHistory().AddProductionDone(0, 0);
    Save("a.g7n");
    const std::string before = Save("before.g7n");
    const std::string companion = ReadFileBytes(m_dir.File("a.h7n"));
    // A foreign file: its companion (of three entries) is not loaded.
    std::string foreign = ReadFileBytes(m_dir.File("a.g7n"));
    foreign[3] = 'x';
    WriteFileBytes(m_dir.File("f.g7n"), foreign);
    std::string three = companion;
    // The companion holds one entry in 104 bytes. With the count raised to 3 and two zeroed
    // records added it is 296 bytes, which is 8 + 3 * 96 and so well formed. Were it loaded, the
    // log would hold 3 entries and not 1.
    PutInt32(three, 4, 3);
    three += std::string(2 * 96, '\0');
    WriteFileBytes(m_dir.File("f.h7n"), three);
    EXPECT_EQ(Game().LoadGame(m_dir.File("f.g7n").c_str(), 0), 0);
    EXPECT_EQ(Game().GetHistoryCount(), 1);

    struct Case {
        const char* name;
        std::string save;
        std::string history;
    };
    const std::string good = ReadFileBytes(m_dir.File("a.g7n"));
    std::string bigCount = companion;
    // The count claims a million records while the file holds one.
    PutInt32(bigCount, 4, 1000000);
    std::string zeroSize = companion;
    PutInt32(zeroSize, 0, 0);
    const Case cases[] = {
        {"a damaged companion", good, bigCount},
        {"a companion of record size 0", good, zeroSize},
        {"a companion cut short", good, companion.substr(0, 6)},
        {"a good companion beside a damaged save", good.substr(0, good.size() / 2), three},
    };
    // A companion that is there but damaged refuses the whole load, even beside a good save,
    // whereas a missing one is accepted. The last case is the reverse: the log must stay as it is
    // when the save itself fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(m_dir.File("d.g7n"), c.save);
        WriteFileBytes(m_dir.File("d.h7n"), c.history);
        wgtest::MessageBoxRecorder boxes;
        EXPECT_EQ(Game().LoadGame(m_dir.File("d.g7n").c_str(), 0), 0);
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(Game().GetHistoryCount(), 1) << "the running game's log";
        EXPECT_TRUE(Save("after.g7n") == before);
    }
}

TEST_F(SaveGameTest, AFailedCompanionKeepsBothOldFiles)
{
    // The companion fails while it is written, while the old one is moved aside, or when it is
    // to replace the old one after the save already did.
    const char* cases[] = {"both.h7n.tmp", "both.h7n.old", "both.h7n"};
    Game().settings.writeHistory = 1;
    const std::string path = m_dir.File("both.g7n");
    for (const char* blocked : cases) {
        SCOPED_TRACE(blocked);
        WriteFileBytes(path, "old save");
        // In this round the blocking folder takes the companion's own name. A file of that name
        // would keep the folder from being created, so it is deleted and there is no old companion
        // to compare.
        const bool companionBlocked = std::string(blocked) == "both.h7n";
        if (companionBlocked) {
            DeleteFileA(m_dir.File("both.h7n").c_str());
        } else {
            WriteFileBytes(m_dir.File("both.h7n"), "old history");
        }
        // A folder that holds a file is replaced by no file.
        CreateDirectoryA(m_dir.File(blocked).c_str(), nullptr);
        const std::string inside = m_dir.File(blocked) + "\\kept";
        WriteFileBytes(inside, "x");
        {
            wgtest::MessageBoxRecorder boxes;
            EXPECT_FALSE(Game().SaveGame(path.c_str(), 0, 0));
            EXPECT_EQ(boxes.Boxes().size(), 1u);
        }
        // In the last round the save had already been replaced when the companion failed, so the
        // old save has to be put back.
        EXPECT_TRUE(ReadFileBytes(path) == "old save");
        if (!companionBlocked) {
            EXPECT_TRUE(ReadFileBytes(m_dir.File("both.h7n")) == "old history");
        }
        // In the first two rounds the blocking folder still bears one of these names, so this
        // check relies on FileExists being false for a folder.
        for (const char* left : {"both.g7n.tmp", "both.g7n.old", "both.h7n.tmp", "both.h7n.old"}) {
            EXPECT_FALSE(FileExists(m_dir.File(left).c_str())) << left;
        }
        // RemoveDirectoryA removes only an empty folder, so the file inside goes first.
        DeleteFileA(inside.c_str());
        RemoveDirectoryA(m_dir.File(blocked).c_str());
    }
    EXPECT_TRUE(Game().SaveGame(path.c_str(), 0, 0));
    EXPECT_NE(ReadFileBytes(path), "old save");
    EXPECT_NE(ReadFileBytes(m_dir.File("both.h7n")), "old history");
}

} // namespace

namespace {

TEST_F(SaveGameTest, ANewGameOfEverySampleMapContinuesItsDrawsAfterALoad)
{
    for (const char* map : {"training.n7m", "fourseas.n7m", "fourseas.n7s", "eightcamps.n7s"}) {
        SCOPED_TRACE(map);
        const std::string path = Game().DataPath(map, DATA_PATH_MAP);
        // The seed comes before the set-up because the set-up fills the pool. The same order is
        // repeated at the end of the loop, where the first ten draws must come out the same.
        std::srand(11);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
        EXPECT_TRUE(Game().GetRandomPool().IsFilled()) << "filled by the set-up";
        std::vector<int> first;
        for (int i = 0; i < 10; ++i) {
            first.push_back(Game().Random(0, 1000000));
        }
        // With the ten draws above this makes 37 before the save, so the position saved is not the
        // start of the pool.
        for (int i = 0; i < 27; ++i) {
            Game().Random(0, 99);
        }
        Save("a.g7n");
        std::vector<int> before;
        for (int i = 0; i < 20; ++i) {
            before.push_back(Game().Random(0, 1000000));
        }
        // Another set-up refills the pool, so the numbers drawn after the load have to come from
        // the save.
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
        ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7n").c_str(), 0), 1);
        std::vector<int> after;
        for (int i = 0; i < 20; ++i) {
            after.push_back(Game().Random(0, 1000000));
        }
        EXPECT_EQ(before, after) << "the saved pool and its position";
        std::srand(11);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
        std::vector<int> again;
        for (int i = 0; i < 10; ++i) {
            again.push_back(Game().Random(0, 1000000));
        }
        EXPECT_EQ(first, again) << "the same seed gives the same new game";
    }
}

// Takes each sample map through the same changes, then a save, a load and a second save, comparing
// both the save and its companion log.
TEST_F(SaveGameTest, EverySampleMapRoundTrips)
{
    Game().settings.writeHistory = 1;
    for (const char* map :
         {"training.n7m", "fourseas.n7m", "fourseas.n7s", "eightcamps.n7m", "eightcamps.n7s"}) {
        SCOPED_TRACE(map);
        ASSERT_EQ(Game().SetUpFromFile(Game().DataPath(map, DATA_PATH_MAP).c_str()), 1);
        PlayALittle();
        Game().GetHistory().AddProductionDone(0, 1);
        // Done after the changes to the game, so the sight saved matches them.
        Game().RebuildSight();
        const std::string first = Save("a.g7s");
        const std::string history = ReadFileBytes(m_dir.File("a.h7s"));
        EXPECT_EQ(WalkSave(first).end, first.size());
        // The training map is set up in between, so for the other samples the load has to replace
        // one map with another.
        ASSERT_EQ(Game().SetUpFromFile(Game().DataPath("training.n7m", DATA_PATH_MAP).c_str()), 1);
        ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7s").c_str(), 0), 1);
        EXPECT_TRUE(Save("b.g7s") == first);
        EXPECT_TRUE(ReadFileBytes(m_dir.File("b.h7s")) == history);
    }
}

} // namespace
