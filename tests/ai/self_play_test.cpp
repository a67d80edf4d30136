// Whole games on the sample maps with every camp played by the computer, headless: the game
// thread runs its phases, the computer turns move the troops, and the troops advance toward the
// enemy, take buildings and end their actions every turn; a game abandoned in the middle of a
// computer turn returns at once.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/computer_turn.h"
#include "ai/think_pacing.h"
#include "data/data_path.h"
#include "game/history.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/self_play.h"

using wgtest::FakeWindows;
using wgtest::CheckGameInvariants;
using wgtest::WaitUntil;

namespace {

class SelfPlayTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ThinkPacing().scalePercent = 0;
    }

    void SetUpMap(const char* file, int turnLimit)
    {
        const std::string path = Game().DataPath(file, DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1) << file;
        Game().GetMapInfo().turnLimit = static_cast<uint16_t>(turnLimit);
        srand(7);
        Game().GetRandomPool().Fill();
        for (int camp = 0; camp < kCampCount; ++camp) {
            KVWCCamp& record = Game().GetCamp(camp);
            if (record.participation != PARTICIPATION_NONE) {
                record.participation = PARTICIPATION_COMPUTER;
            }
        }
    }

    /// Positions of every troop of the camps on the map.
    std::vector<std::pair<int, int>> Positions()
    {
        std::vector<std::pair<int, int>> out;
        for (int camp = 0; camp < kCampCount; ++camp) {
            for (int i = 0; i < Game().GetTroopCount(camp); ++i) {
                const KVWCTroop& troop = Game().GetTroop(camp, i);
                out.push_back(troop.IsOnMap() ? std::make_pair(int{troop.column}, int{troop.row})
                                              : std::make_pair(-1, -1));
            }
        }
        return out;
    }

    /// Requests of @p message to the main window (the map window's numbers overlap).
    static int ToMainWindow(const FakeWindows& windows, UINT message)
    {
        int count = 0;
        for (const FakeWindows::Request& request : windows.Requests()) {
            count += !request.map && request.message == message ? 1 : 0;
        }
        return count;
    }

    int OwnedBuildings()
    {
        int count = 0;
        for (int i = 0; i < Game().GetBuildingCount(); ++i) {
            count += Game().GetBuilding(i).owner != 0 ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(SelfPlayTest, ComputerCampsAdvanceCaptureAndEndTheirActionsEveryTurn)
{
    int captures = 0;
    int fights = 0;
    for (const char* map : {"training.n7m", "fourseas.n7m"}) {
        SCOPED_TRACE(map);
        SetUpMap(map, 6);
        FakeWindows windows;
        // After each computer action phase: how many of the camp's troops that could act have
        // moved or acted.
        struct Turn {
            int turn;
            int camp;
            int done;
            int troops;
        };
        std::vector<Turn> turns;
        windows.onRefresh = [&](KVWCRefresh what) {
            const KVWCGameProgress& progress = g_game->GetProgress();
            const int camp = progress.actingCamp;
            if (what != REFRESH_PHASE_STATE || progress.phase != PHASE_PRODUCTION ||
                !IsCamp(camp) ||
                (!turns.empty() && turns.back().turn == progress.turn &&
                 turns.back().camp == camp)) {
                return;
            }
            Turn turn{progress.turn, camp, 0, 0};
            for (int i = 0; i < g_game->GetTroopCount(camp); ++i) {
                const KVWCTroop& troop = g_game->GetTroop(camp, i);
                if (troop.IsOnMap() && troop.StandsOnMap()) {
                    ++turn.troops;
                    turn.done += troop.HasFlag(TROOP_FLAG_MOVED | TROOP_FLAG_ACTED) ? 1 : 0;
                }
            }
            turns.push_back(turn);
        };
        windows.Install();
        const std::vector<std::pair<int, int>> before = Positions();
        EXPECT_EQ(CollectGhostTroopReport(), "") << "before";
        Game().StartGame();
        ASSERT_TRUE(WaitUntil([&] { return Game().IsGameThreadFinished(); }, 60000));
        EXPECT_NE(Positions(), before) << "troops moved";
        ASSERT_FALSE(turns.empty());
        for (const Turn& turn : turns) {
            if (turn.troops > 0) {
                EXPECT_GT(turn.done, 0) << "turn " << turn.turn << " camp " << turn.camp;
            }
        }
        for (int i = 0; i < Game().GetHistoryCount(); ++i) {
            const int code = Game().GetHistoryEntry(i).code;
            captures += code == HIST_CAPTURE ? 1 : 0;
            fights += code == HIST_BATTLE || code == HIST_GROUND_ATTACK ? 1 : 0;
        }
        EXPECT_EQ(CollectGhostTroopReport(), "");
        Game().ClearGame();
    }
    EXPECT_GT(captures, 0) << "buildings were taken";
    EXPECT_GT(fights, 0) << "troops attacked";
}

TEST_F(SelfPlayTest, AbandoningDuringAComputerTurnReleasesItsWaits)
{
    // The turn waits for the windows twice: for its progress display and for the map's redraw
    // after each order. A game abandoned in either wait ends its thread at once.
    for (UINT held : {WMU_THINK_PROGRESS, WMU_MAP_UPDATE}) {
        SCOPED_TRACE(held);
        SetUpMap("training.n7m", 20);
        // Only the turn's own wait is held: the first request of that kind with a reply event
        // between the opening of the think window and its closing (the phases before the turn
        // post map updates too, and arriving troops wait for theirs).
        std::atomic<bool> inTurn{false};
        std::atomic<bool> holding{false};
        FakeWindows windows(FakeWindows::Mode::Queued);
        windows.onPost = [&](const FakeWindows::Request& request) {
            if (!request.map && request.message == WMU_OPEN_THINK_WINDOW) {
                inTurn = true;
            } else if (!request.map && request.message == WMU_CLOSE_THINK_WINDOW) {
                inTurn = false;
            }
        };
        windows.holdIf = [&](const FakeWindows::Request& request) {
            const bool waited = held == WMU_MAP_UPDATE ? request.map && request.wParam != 0 : !request.map;
            if (request.message != held || !waited || !inTurn) {
                return false;
            }
            holding = true;
            return true;
        };
        windows.Install();
        Game().StartGame();
        ASSERT_TRUE(WaitUntil([&] { return holding.load(); }, 60000));
        Sleep(20);
        EXPECT_FALSE(Game().IsGameThreadFinished()) << "the turn waits";
        EXPECT_EQ(ToMainWindow(windows, WMU_OPEN_THINK_WINDOW),
                  ToMainWindow(windows, WMU_CLOSE_THINK_WINDOW) + 1)
            << "inside a computer turn";
        // The held request is never answered: only the clear releases the turn's wait.
        EXPECT_TRUE(Game().ClearGame());
        EXPECT_EQ(Game().GetGameThread(), nullptr);
    }
}

TEST_F(SelfPlayTest, EightCampsKeepEveryInvariantAndTheSameSeedPlaysTheSameGame)
{
    // The short soak (self_play_soak plays a hundred turns by hand).
    uint64_t digests[2] = {};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        wgtest::SelfPlayGame game;
        ASSERT_TRUE(game.SetUp("eightcamps.n7m", 2, 11));
        ASSERT_TRUE(game.Play(60000)) << "the game ended";
        ASSERT_FALSE(game.turns.empty());
        for (const wgtest::SelfPlayGame::Turn& turn : game.turns) {
            EXPECT_EQ(turn.problems, "") << "turn " << turn.turn;
        }
        EXPECT_EQ(CheckGameInvariants(), "") << "at the end";
        EXPECT_GT(game.historyCount, 0);
        digests[run] = game.digest;
        Game().ClearGame();
    }
    EXPECT_EQ(digests[0], digests[1]);
}
