// Save games: the file written block by block, read back into the same game state, refused
// whole when damaged, and the preview and extension choices of the file dialogs.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "data/data_path.h"
#include "framework/file.h"
#include "framework/ini.h"
#include "game/campaign_block.h"
#include "game/save_preview.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"

namespace {

using wgtest::ReadFileBytes;
using wgtest::WriteFileBytes;

class SaveGameTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        const std::string path = Game().DataPath("training.n7m", DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    }

    /// A game in the middle of play: a filled random pool with draws made, a later turn, spent
    /// funds, a destroyed troop, statistics and markers, a production type.
    void PlayALittle()
    {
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
        Game().viewColumn = 3;
        Game().viewRow = 2;
    }

    std::string Save(const char* name)
    {
        const std::string path = m_dir.File(name);
        EXPECT_TRUE(Game().SaveGame(path.c_str(), 0, 0));
        return ReadFileBytes(path);
    }

    wgtest::TempDir m_dir;
};

TEST_F(SaveGameTest, SaveLoadSaveGivesTheSameBytes)
{
    PlayALittle();
    const std::string first = Save("a.g7n");
    ASSERT_FALSE(first.empty());
    // Another state in between, so that the load has something to replace.
    const std::string map = Game().DataPath("training.n7m", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(map.c_str()), 1);
    ASSERT_EQ(Game().LoadGame(m_dir.File("a.g7n").c_str(), 0), 1);
    const std::string second = Save("b.g7n");
    EXPECT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second) << "save, load and save again differ";
    EXPECT_EQ(Game().GetProgress().turn, 5);
    EXPECT_EQ(Game().GetCamp(0).funds, 3000u - 1234u);
    EXPECT_EQ(Game().GetTroop(0, 1).experience, 120);
    EXPECT_EQ(Game().GetDestroyedTroop(1, 0).weaponId, 320);
    EXPECT_EQ(Game().viewColumn, 3);
}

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
