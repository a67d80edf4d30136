// The sample campaign played through the game thread with fake windows: its first map won by a
// scripted person, the next map set up with the carried-over troops deployed, a save of the
// second map that resumes in the campaign, and the closing text at the end; and the table of what
// follows a map for each outcome.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "campaign/campaign_flow.h"
#include "data/data_path.h"
#include "data/master_ids.h"
#include "game/campaign_block.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"

using wgtest::FakeWindows;
using wgtest::WaitUntil;

namespace {

TEST(CampaignStep, EachOutcomeLeadsWhereTheFileSays)
{
    KVWCCampaignInfo info{};
    info.mapCount = 3;
    // Map 1: won → map 3, other → again, lost → the end. Map 2: 9 and 60 lie outside.
    info.maps[0] = {{3, 2, 1}, {2, 0, 0}, {}};
    info.maps[1] = {{3, 3, 7}, {9, 60, 0}, {}};
    struct Case {
        int mapNumber, outcome, action, next;
    };
    const Case cases[] = {
        {1, CAMPAIGN_OUTCOME_WON, 3, 2},
        {1, CAMPAIGN_OUTCOME_OTHER, 2, 0},
        {1, CAMPAIGN_OUTCOME_LOST, 1, -1},
        {2, CAMPAIGN_OUTCOME_WON, 3, -1},   // map index 9 beyond the campaign's three
        {2, CAMPAIGN_OUTCOME_OTHER, 3, -1}, // index 60 beyond the file's 50
        {2, CAMPAIGN_OUTCOME_LOST, 7, -1},  // an unknown action: no next map
        {0, CAMPAIGN_OUTCOME_WON, 0, -1},   // map numbers outside the campaign
        {51, CAMPAIGN_OUTCOME_WON, 0, -1},
        {1, 3, 0, -1},
    };
    for (const Case& c : cases) {
        const KVWCCampaignStep step = NextCampaignStep(info, c.mapNumber, c.outcome);
        EXPECT_EQ(step.action, c.action) << "map " << c.mapNumber << ", outcome " << c.outcome;
        EXPECT_EQ(step.nextIndex, c.next) << "map " << c.mapNumber << ", outcome " << c.outcome;
    }
}

class CampaignPlayTest : public wgtest::GameTest {
protected:
    KVWCCampaignBlock& Block()
    {
        return *reinterpret_cast<KVWCCampaignBlock*>(Game().GetCampaignBlock());
    }

    /// The person takes every capital of the other camps, and the results are looked at as after
    /// a capture.
    void TakeEnemyCapitals()
    {
        for (KVWCBuilding& building : Game().GetBuildings()) {
            const KVWCTerrain* kind = building.GetKindRecord();
            if (kind != nullptr && kind->kind == TERRAIN_KIND_CAPITAL && building.owner > 1) {
                building.owner = 1;
            }
        }
        Game().EvaluateCampResults(0);
    }

    /// Names of the person's troops on the map.
    std::vector<std::string> PersonTroops()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Game().GetTroopCount(0); ++i) {
            const KVWCTroop& troop = Game().GetTroop(0, i);
            if (troop.IsUsed() && troop.IsOnMap()) {
                names.emplace_back(troop.name, strnlen(troop.name, sizeof troop.name));
            }
        }
        return names;
    }

    /// Plays the person's phases until the game thread ends: at each action phase @p onAction
    /// runs first.
    void PlayPerson(const std::function<void()>& onAction)
    {
        while (!Game().IsGameThreadFinished()) {
            if (Game().IsUiPhaseWaitPending()) {
                const KVWCGameProgress& p = Game().GetProgress();
                const int turn = p.turn;
                const int phase = p.phase;
                const int map = Block().mapNumber;
                if (phase == PHASE_ACTION) {
                    onAction();
                    Game().SignalActionPhaseDone(1);
                } else {
                    Game().SignalProductionPhaseDone(1);
                }
                ASSERT_TRUE(WaitUntil([&] {
                    return !Game().IsUiPhaseWaitPending() || Game().GetProgress().turn != turn ||
                           Game().GetProgress().phase != phase || Block().mapNumber != map;
                }));
            }
            Sleep(1);
        }
    }
};

TEST_F(CampaignPlayTest, TheSampleCampaignCarriesItsTroopsToTheNextMapAndEndsWithItsClosingText)
{
    const std::string path = Game().DataPath("bay.n7c", DATA_PATH_MAP);
    ASSERT_EQ(Game().StartCampaign(path.c_str()), 1);
    ASSERT_EQ(Block().mapNumber, 1);
    const std::vector<std::string> firstTroops = PersonTroops();
    ASSERT_FALSE(firstTroops.empty());

    FakeWindows windows(FakeWindows::Mode::Queued);
    std::vector<int> closingDue;
    std::vector<int> endedMaps;
    windows.onPost = [&](const FakeWindows::Request& request) {
        if (!request.map && request.message == WMU_GAME_END) {
            endedMaps.push_back(Block().mapNumber);
            closingDue.push_back(IsClosingTextDue(Game()) ? 1 : 0);
        }
    };
    // The deployment window's automatic placement, then its start.
    int deployments = 0;
    windows.onCarryOverDeploy = [&] {
        ++deployments;
        Game().AutoPlaceCarryOverTroops();
    };
    wgtest::TempDir dir;
    const std::string save = dir.File("bay2.g7c");
    std::vector<std::string> secondTroops;
    windows.Install();
    Game().StartGame();
    PlayPerson([&] {
        if (Block().mapNumber == 2 && secondTroops.empty()) {
            secondTroops = PersonTroops();
            ASSERT_TRUE(Game().SaveGame(save.c_str(), 0, 0));
        }
        TakeEnemyCapitals();
    });

    EXPECT_EQ(endedMaps, (std::vector<int>{1, 2})) << "map 1 won leads to map 2, its end ends all";
    EXPECT_EQ(closingDue, (std::vector<int>{0, 1})) << "the closing text ends the campaign";
    // The survivors of map 1 stood on map 2 from its first turn, beside the map's own troops.
    EXPECT_EQ(deployments, 1);
    EXPECT_GT(secondTroops.size(), firstTroops.size());
    for (const std::string& name : {std::string("第1戦車隊"), std::string("空輸歩兵")}) {
        EXPECT_NE(std::find(secondTroops.begin(), secondTroops.end(), name), secondTroops.end())
            << wgtest::Utf8(name);
    }
    EXPECT_EQ(Game().GetCarryOverCount(), 0) << "every carried troop was placed";

    // The save of map 2 resumes in the campaign, at its second map.
    ASSERT_EQ(Game().LoadGame(save.c_str(), 0), 1);
    EXPECT_TRUE(Game().IsCampaignGame());
    EXPECT_EQ(Block().mapNumber, 2);
    EXPECT_EQ(Game().GetProgress().campaignMapIndex, 1);
    EXPECT_STREQ(Block().path, path.c_str());
}

} // namespace
