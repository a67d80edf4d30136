// The game thread: the phase loop of whole games played headless with fake windows, the turn
// order and its shuffle, the market rate, the turn limit, a person's phases handed over as a
// window hands them, and abandoning the game in every kind of wait.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "data/data_path.h"
#include "framework/ini.h"
#include "framework/thread.h"
#include "game/settings.h"
#include "game/campaign_block.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "tests/support/fake_windows.h"
#include "game/history.h"
#include "tests/support/game_fixture.h"
#include "tests/support/test_files.h"

using wgtest::FakeWindows;
using wgtest::WaitUntil;

namespace {

// Expected values follow the formula with integer division at each step: 60 spent gives 60 × 17 /
// 10 = 102, then 102 / 100 = 1, so a rate of 200 moves to (100 + 600) / 4 = 175. At 58 spent the
// same steps give 98 / 100 = 0, and the rate would fall.
TEST(MarketRate, MovesWithSpendingAgainstIncomeWithin70To200)
{
    struct Case {
        uint32_t spending;
        int income;
        int rate;
        int expected;
    };
    // r = (q × 100 + 3 × rate) / 4 with q = spending × 17 / 10 / income.
    const Case cases[] = {
        {60, 100, 100, 100},                // q = 1: the rate stays
        {0, 100, 100, 75},                  // nothing spent: it falls by a quarter
        {0, 100, 200, 150},                 //
        {60, 100, 200, 175},                //
        {0, 100, 70, 70},                   // 52 held at the floor
        {1000, 100, 100, 200},              // q = 17: held at the ceiling
        {1000, 0, 100, 200},                // no income: q is not divided
        {4000000000u, 1, 100, 200},         // q × 100 far beyond 32 bits
        {4000000000u, 2000000000, 100, 150}, // q = 3
    };
    // The last two rows also guard the width of the arithmetic. 4000000000 × 17 does not fit in 32
    // bits: wrapped, it would lead to q = 0 and a rate of 75 in the last row, where the full
    // product gives q = 3 and (300 + 300) / 4 = 150.
    for (const Case& c : cases) {
        EXPECT_EQ(NextMarketRate(c.spending, c.income, c.rate), c.expected)
            << c.spending << " spent, income " << c.income << ", rate " << c.rate;
    }
}

// Shared steps of the tests below. The usual order is to set up the map, choose who plays the
// camps, install the fake windows and then start the game, because the game thread begins to post
// to the windows once it runs.
class GameThreadTest : public wgtest::GameTest {
protected:
    /// Sets the game up from a sample map with a seeded random pool; a turn limit of -1 keeps
    /// the map's own.
    void SetUpMap(const char* file, int turnLimit)
    {
        const std::string path = Game().DataPath(file, DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1) << file;
        if (turnLimit >= 0) {
            // Has to be set before the game starts. The turn counter ends one above this value
            // when a game is played out, so a limit of 3 leaves turn 4.
            Game().GetMapInfo().turnLimit = static_cast<uint16_t>(turnLimit);
        }
        // The seed comes before the filling, so the pool holds the same numbers on each run. Two
        // set-ups of one map then draw alike, which the comparison of a resumed game with an
        // uninterrupted one relies on.
        srand(7);
        Game().GetRandomPool().Fill();
    }

    // Camps that take no part stay out, so a two-camp map remains a two-camp game. With no person
    // left, the game never stops to wait for a phase to be played by hand.
    void ComputerPlaysEveryCamp()
    {
        for (int camp = 0; camp < kCampCount; ++camp) {
            KVWCCamp& record = Game().GetCamp(camp);
            if (record.participation != PARTICIPATION_NONE) {
                record.participation = PARTICIPATION_COMPUTER;
            }
        }
    }

    /// Starts the game and waits for its thread to end by itself; false after @p ms.
    bool PlayToTheEnd(int ms = 60000)
    {
        // True means only that the thread has finished, not that the game is cleared: results can
        // still be read, and ClearGame is a separate step. After false the game may still be
        // running.
        Game().StartGame();
        return WaitUntil([this] { return Game().IsGameThreadFinished(); }, ms);
    }


    // A reference to the live progress, not a copy. While the game thread runs, two reads can see
    // different turns or phases, so a test that needs a fixed pair has to take its own copy.
    const KVWCGameProgress& Progress() { return Game().GetProgress(); }
};

TEST_F(GameThreadTest, ANewGameStartsInCampOrderAndShufflesTheNextTurn)
{
    SetUpMap("fourseas.n7m", 5);
    SetRule(RULE_RANDOM_CAMP_ORDER, 1);
    // The thread object is never started here. RunStep is called directly, so the work is done on
    // the test's own thread and the progress can be checked between steps without waiting.
    KVWCGameThread thread;
    thread.RunStep(); // turn 0: the first turn is prepared
    EXPECT_EQ(Progress().turn, 1);
    EXPECT_EQ(Progress().phase, PHASE_START);
    EXPECT_EQ(Progress().actingCamp, kNoCampYet);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Progress().turnOrder[i], i) << "the first turn runs in camp order";
    }
    // Copied so that sorting leaves the progress untouched. The unsorted copy shows that the order
    // was shuffled, the sorted one that it is still a permutation with no camp lost or doubled, so
    // the first check must come before the sort.
    std::vector<int> next(std::begin(Progress().nextTurnOrder), std::end(Progress().nextTurnOrder));
    EXPECT_NE(next, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7})) << "drawn for turn 2";
    std::sort(next.begin(), next.end());
    EXPECT_EQ(next, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(Game().GetTurnStats().size(), 1u) << "the record of the start";
    EXPECT_EQ(Game().GetCamp(0).unitsProduced, Game().SumCampTroopMembers(0))
        << "the units the camp starts with";
}

// Runs the shuffle alone over many seeds, since one draw could avoid the last camp by chance. An
// even draw among four camps would put camp 3 first about 15 times in 60, enough to tell the two
// settings of the rule apart.
TEST_F(GameThreadTest, TheLastCampOfATurnNeverActsFirstInTheNextUnlessTheRuleAllowsIt)
{
    SetUpMap("fourseas.n7m", 5);
    SetRule(RULE_RANDOM_CAMP_ORDER, 1);
    for (int consecutive : {0, 1}) {
        SetRule(RULE_SAME_CAMP_CONSECUTIVE, consecutive);
        int repeats = 0;
        for (int seed = 0; seed < 60; ++seed) {
            srand(static_cast<unsigned>(seed));
            Game().GetRandomPool().Fill();
            // Camps 4 to 7 are passed over when looking for the last camp: entries 6 and 4 come
            // after camp 3 here, yet camp 3 is the one that must not lead the next turn.
            const uint8_t order[8] = {2, 5, 0, 7, 1, 3, 6, 4}; // camp 3 acts last of 0-3
            std::copy(std::begin(order), std::end(order), Game().GetProgress().turnOrder);
            KVWCGameThread thread;
            thread.ShuffleTurnOrder();
            int first = -1;
            // The first entry that counts need not be the first in the array. A drawn order of 6,
            // 4, 1, 3 and so on gives camp 1.
            for (uint8_t camp : Progress().nextTurnOrder) {
                if (camp < 4) {
                    first = camp;
                    break;
                }
            }
            repeats += first == 3 ? 1 : 0;
        }
        if (consecutive == 0) {
            EXPECT_EQ(repeats, 0) << "the last camp never comes first";
        } else {
            EXPECT_GT(repeats, 0) << "allowed: it comes first now and then";
        }
    }
    // The consecutive rule is still 1 from the loop, so the plain camp order that follows comes
    // from switching off the random order alone.
    SetRule(RULE_RANDOM_CAMP_ORDER, 0);
    KVWCGameThread thread;
    thread.ShuffleTurnOrder();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(Progress().nextTurnOrder[i], i) << "without the rule: camp order";
    }
}

TEST_F(GameThreadTest, EveryCampRunsItsPhasesInOrderThenTheCiviliansUntilTheTurnLimit)
{
    SetUpMap("training.n7m", 3);
    ComputerPlaysEveryCamp();
    FakeWindows windows;
    windows.Install();
    std::vector<std::tuple<int, int, int>> seen; // turn, camp, phase at each phase refresh
    // Records the phases as they are announced, not as they are left. The list is read only after
    // the game thread has ended, when nothing is added to it any more.
    windows.onRefresh = [&](KVWCRefresh what) {
        if (what == REFRESH_PHASE_STATE) {
            seen.emplace_back(Progress().turn, Progress().actingCamp, Progress().phase);
        }
    };
    ASSERT_TRUE(PlayToTheEnd());
    // The turn counter is moved on before the limit stops the game, so it rests at 3 + 1 with no
    // phase of turn 4 played, as the list below confirms.
    EXPECT_EQ(Progress().turn, 4) << "one above the limit";
    EXPECT_EQ(windows.Count(WMU_GAME_END), 1);
    EXPECT_EQ(windows.Count(WMU_MAP_RESET), 1);

    std::vector<std::tuple<int, int, int>> expected;
    for (int turn = 1; turn <= 3; ++turn) {
        for (int camp = 0; camp < 2; ++camp) {
            // The start and end phases are missing because they send no phase refresh. Turn 1
            // gives 2 × 5 + 1 = 11 entries and turns 2 and 3 give 2 × 6 + 1 = 13 each, 37 in all.
            for (int phase : {PHASE_MISSILE, PHASE_INCOME, PHASE_SUPPLY, PHASE_FILL, PHASE_ACTION,
                              PHASE_PRODUCTION}) {
                if (phase != PHASE_INCOME || turn > 1) { // no income in the first turn
                    expected.emplace_back(turn, camp, phase);
                }
            }
        }
        // The civilians come once a turn, after the last camp, and show an action phase only.
        expected.emplace_back(turn, kCivilianCamp, PHASE_ACTION);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(Game().GetTurnStats().size(), 4u) << "the start and one per turn";
    EXPECT_TRUE(Game().ClearGame());
    EXPECT_EQ(Game().GetGameThread(), nullptr);
    EXPECT_TRUE(Game().ClearGame()) << "nothing left to clear";
}

// Plays one turn to a limit of 1 and checks how the camps' turn-limit results become camp
// statuses, the result byte and the dialogs. A dialog is coded as camp × 10 + picture, so 12 is
// picture 2 for camp 1 and 15 is picture 5 for camp 1.
TEST_F(GameThreadTest, TheTurnLimitDecidesTheGameAsEachCampsResultSaysAndShowsItsEnd)
{
    const struct Case {
        const char* name;
        uint8_t blue, red;     ///< turn-limit results: 1 win, 2 defeat, 0 draw
        int blueStatus, redStatus;
        int result;            ///< the result byte
        std::vector<int> shown; ///< end-of-game dialogs: camp × 10 + picture
    } cases[] = {
        {"RED wins at the limit", 2, 1, 104, 4, 3, {1 * 10 + 2}},
        // No winner: the viewing camp, here the last camp that acted, met no condition.
        {"a draw", 0, 0, 0, 0, 0, {1 * 10 + 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUpMap("training.n7m", 1);
        ComputerPlaysEveryCamp();
        // This field carries the camp's turn-limit result, in the coding given in the case table.
        // It is set after the map is loaded and before the game starts.
        Game().GetCamp(0).autoPlayByte = c.blue;
        Game().GetCamp(1).autoPlayByte = c.red;
        FakeWindows windows;
        windows.shown = true;
        windows.Install();
        ASSERT_TRUE(PlayToTheEnd());
        EXPECT_EQ(Progress().turn, 2);
        EXPECT_EQ(Game().GetCamp(0).status, c.blueStatus);
        EXPECT_EQ(Game().GetCamp(1).status, c.redStatus);
        EXPECT_EQ(Progress().resultByte, c.result);
        EXPECT_EQ(windows.GameEndDialogs(), c.shown);
        EXPECT_EQ(windows.Count(WMU_GAME_END), 1) << "then the end-of-game screens";
        // Clears the finished game so that the next case sets up its map from an empty state.
        EXPECT_TRUE(Game().ClearGame());
    }
}

// Sets the result from inside the phase refresh, so that the decision falls in the middle of a
// computer turn and not between two phases. Turn and phase must then stay at turn 1 and the action
// phase: the game ends without running BLUE's production.
TEST_F(GameThreadTest, AComputerTurnInWhichTheGameIsDecidedEndsTheGame)
{
    SetUpMap("training.n7m", 5);
    ComputerPlaysEveryCamp();
    FakeWindows windows;
    windows.Install();
    windows.onRefresh = [&](KVWCRefresh what) {
        // BLUE's computer turn starts as the game is decided: its first order breaks it off.
        if (what == REFRESH_PHASE_STATE && Progress().phase == PHASE_ACTION &&
            Progress().actingCamp == 0) {
            Game().GetProgress().resultByte = 1;
        }
    };
    ASSERT_TRUE(PlayToTheEnd()) << "the game ended";
    EXPECT_EQ(Progress().turn, 1);
    EXPECT_EQ(Progress().phase, PHASE_ACTION);
    EXPECT_EQ(windows.Count(WMU_GAME_END), 1);
    EXPECT_TRUE(Game().ClearGame());
}

/// A whole game on one sample map, every camp played by the computer.
class SampleGameTest : public GameThreadTest, public testing::WithParamInterface<const char*> {};

// Accepts both ways a game can end, decided early or played to the limit, because which one
// happens depends on the map and on the computer's play. The checks after the game differ for the
// two.
TEST_P(SampleGameTest, IsPlayedByTheComputerFromTheFirstTurnToItsEnd)
{
    SetUpMap(GetParam(), -1);
    // The computer thinks about every troop of every camp: the suite plays the first turns of
    // the longer maps (five of the eight camps' continent), to the end that this limit sets.
    const uint16_t turns = std::string(GetParam()).rfind("eightcamps", 0) == 0 ? 5 : 10;
    // The smaller value wins, so a map whose own limit is lower keeps it: a limit of 3 stays 3,
    // while 30 is cut to 10, or to 5 on the eight-camp map.
    Game().GetMapInfo().turnLimit = std::min(Game().GetMapInfo().turnLimit, turns);
    const int limit = Game().GetMapInfo().turnLimit;
    ComputerPlaysEveryCamp();
    FakeWindows windows;
    windows.Install();
    ASSERT_TRUE(PlayToTheEnd(40000));
    EXPECT_EQ(windows.Count(WMU_GAME_END), 1);
    if (Game().IsGameOver()) {
        // Decided before the limit: the camps left standing have won.
        EXPECT_LE(Progress().turn, limit);
        // One record of the start and one for each turn, the deciding turn included: a game
        // decided in turn 3 leaves 4 records.
        EXPECT_EQ(Game().GetTurnStats().size(), static_cast<size_t>(Progress().turn + 1));
        for (int camp = 0; camp < kCampCount; ++camp) {
            const KVWCCamp& record = Game().GetCamp(camp);
            if (record.IsInPlay()) {
                // This is the range of winning statuses. In the turn-limit test above the winner's
                // status is 4 and the loser's is 104.
                EXPECT_TRUE(record.status >= 1 && record.status <= 99) << camp;
            }
        }
    } else {
        EXPECT_EQ(Progress().turn, limit + 1) << "played to the turn limit";
        // Here the counter already stands one past the last turn played, so the number of records
        // equals the turn and not turn + 1: a limit of 10 leaves turn 11 and 11 records.
        EXPECT_EQ(Game().GetTurnStats().size(), static_cast<size_t>(limit + 1));
    }
    EXPECT_TRUE(Game().ClearGame());
}

INSTANTIATE_TEST_SUITE_P(SampleMaps, SampleGameTest,
                         testing::Values("training.n7m", "fourseas.n7m", "fourseas.n7s",
                                         "eightcamps.n7m", "pass.n7m", "port.n7m"));

// ClearGame is left out between the two games on purpose of the test: the second set-up and start
// must cope with a finished thread that nobody has cleared. The windows are shared, so their count
// of game ends adds up from 1 to 2.
TEST_F(GameThreadTest, AGameStartedAfterOneThatEndedByItselfRunsToo)
{
    FakeWindows windows;
    windows.Install();
    for (int game = 1; game <= 2; ++game) {
        SetUpMap("training.n7m", 1);
        ComputerPlaysEveryCamp();
        ASSERT_TRUE(PlayToTheEnd()) << game;
        EXPECT_EQ(windows.Count(WMU_GAME_END), game);
    }
}

// Samples camp 1 at the information refresh of its income phase in both turns. The first sample
// must equal the starting funds, the second must be higher by exactly one income.
TEST_F(GameThreadTest, IncomeComesFromTheSecondTurnOn)
{
    SetUpMap("training.n7m", 2);
    ComputerPlaysEveryCamp();
    FakeWindows windows;
    windows.Install();
    const uint32_t start = Game().GetCamp(1).funds;
    // What the camp spent (its production) is counted back in.
    std::vector<uint32_t> funds;
    windows.onRefresh = [&](KVWCRefresh what) {
        if (what == REFRESH_COUNTRY_INFO && Progress().actingCamp == 1 &&
            Progress().phase == PHASE_INCOME) {
            // Adding the spending back makes the samples independent of what the computer buys.
            // With 1000 at the start, 300 spent and an income of 200, the funds are 900 and the
            // sample is 900 + 300 = 1200, which is start plus income.
            funds.push_back(Game().GetCamp(1).funds +
                            static_cast<uint32_t>(Game().GetCamp(1).totalSpent));
        }
    };
    ASSERT_TRUE(PlayToTheEnd());
    const uint32_t income = static_cast<uint32_t>(Game().GetBuildingIncome(1));
    // With an income of 0 the comparison below would hold even if nothing were ever paid.
    ASSERT_GT(income, 0u);
    EXPECT_EQ(funds, (std::vector<uint32_t>{start, start + income}));
}

// The camps keep the map's own players here, so camp 0 is a person's. The loop polls for a wait,
// notes which phase was handed over, answers it and makes sure the game thread has left that phase
// before it looks again.
TEST_F(GameThreadTest, APersonPlaysActionAndProductionThroughTheHandOver)
{
    SetUpMap("training.n7m", 3);
    FakeWindows windows(FakeWindows::Mode::Queued);
    windows.Install();
    Game().StartGame();
    // This thread is the person at the windows: it waits for its turn and ends each phase.
    std::vector<std::pair<int, int>> handed; // turn, phase
    while (!Game().IsGameThreadFinished()) {
        if (Game().IsUiPhaseWaitPending()) {
            // A copy taken before the answer, since the live progress may move on as soon as the
            // phase is signalled.
            const std::pair<int, int> now(Progress().turn, Progress().phase);
            handed.push_back(now);
            EXPECT_EQ(Progress().actingCamp, 0) << "only the person's camp waits";
            if (now.second == PHASE_ACTION) {
                Game().SignalActionPhaseDone(1);
            } else {
                Game().SignalProductionPhaseDone(1);
            }
            // Ended, the phase is no longer the person's, even before the game thread wakes: a
            // save asked for now would catch the next camp's turn under way. (The thread may
            // already wait in the next phase, which it enters after moving the progress on.)
            const bool mayAct = Game().IsUserTurn();
            const bool waits = Game().IsUiPhaseWaitPending();
            const bool samePhase = now == std::make_pair<int, int>(Progress().turn, Progress().phase);
            EXPECT_FALSE(mayAct && samePhase);
            EXPECT_FALSE(waits && samePhase);
            // Without this wait the loop could meet the same phase twice, record it twice and
            // signal it twice. The second condition is needed because the thread may already be
            // waiting in the next phase, where the pending flag alone would look unchanged.
            ASSERT_TRUE(WaitUntil([&] {
                return !Game().IsUiPhaseWaitPending() ||
                       now != std::make_pair<int, int>(Progress().turn, Progress().phase);
            }));
        }
        Sleep(1);
    }
    const std::vector<std::pair<int, int>> expected = {
        {1, PHASE_ACTION}, {1, PHASE_PRODUCTION}, {2, PHASE_ACTION},
        {2, PHASE_PRODUCTION}, {3, PHASE_ACTION}, {3, PHASE_PRODUCTION}};
    EXPECT_EQ(handed, expected);
    EXPECT_EQ(Progress().turn, 4);
}

// Tells a wait that was released from one that was answered. An answer moves the game on to
// production; a release must leave turn, camp and phase as they were. The progress is read after
// the clear, so the clear has to leave it in place.
TEST_F(GameThreadTest, AReleasedPhaseIsNotAdvanced)
{
    SetUpMap("training.n7m", 3);
    FakeWindows windows(FakeWindows::Mode::Queued);
    windows.Install();
    Game().StartGame();
    ASSERT_TRUE(WaitUntil([this] { return Game().IsUiPhaseWaitPending(); }));
    EXPECT_TRUE(Game().ClearGame()) << "the person never answers: only the clear ends the wait";
    EXPECT_EQ(Progress().turn, 1);
    EXPECT_EQ(Progress().actingCamp, 0);
    EXPECT_EQ(Progress().phase, PHASE_ACTION) << "the person's phase stays where it was";
}

TEST_F(GameThreadTest, PhaseNoticesAppearOnceAPhaseForAPersonInTheSimpleModeOnly)
{
    // Builds a fresh game in the given mode with the given acting camp and returns two counts: the
    // notices from two passes through supply and fill in one camp turn, and those from one more
    // pass with the supply notice switched off.
    const auto notices = [this](bool simple, int camp) {
        // The mode is written between removing the old main object and creating the new one, so
        // the new game is initialized with the setting already in place.
        g_app.DeleteMainObject();
        zkCIniEntry(kEnvironmentSection, "SimpleMode").WriteBool(simple);
        g_app.SetMainObject(new KVWCGame);
        g_game->Initialize();
        SetMapSize(8, 6);
        FillTerrain(TERRAIN_PLAIN);
        SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
        SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
        Game().ResetSightMaps();
        FakeWindows windows;
        windows.Install();
        KVWCGameProgress& progress = Game().GetProgress();
        progress.turn = 1;
        progress.actingCamp = static_cast<uint16_t>(camp);
        KVWCGameThread thread;
        for (int pass = 0; pass < 2; ++pass) { // the same phases again in the same camp turn
            // RunStep moves the phase on, so it is set back by hand to repeat supply and fill. The
            // second pass must add nothing: four steps still give two notices.
            progress.phase = PHASE_SUPPLY;
            thread.RunStep();
            thread.RunStep(); // the fill phase
        }
        const int once = windows.Count(WMU_SHOW_PHASE_NOTICE);
        zkCIniEntry(kEnvironmentSection, GetPhaseNoticeKey(PHASE_SUPPLY)).WriteBool(false);
        // Forgets which notices this camp turn has shown. Without it the last pass would show
        // none, whatever the setting, and the count of 1 for the fill phase could not come about.
        thread.ClearState(); // a new camp turn
        progress.phase = PHASE_SUPPLY;
        thread.RunStep();
        thread.RunStep();
        // Switched on again so that the setting does not carry over into the next call.
        zkCIniEntry(kEnvironmentSection, GetPhaseNoticeKey(PHASE_SUPPLY)).WriteBool(true);
        return std::make_pair(once, windows.Count(WMU_SHOW_PHASE_NOTICE) - once);
    };
    EXPECT_EQ(notices(true, 0), std::make_pair(2, 1))
        << "supply and fill once each; then the supply notice switched off";
    EXPECT_EQ(notices(true, 1), std::make_pair(0, 0)) << "not for a computer camp";
    EXPECT_EQ(notices(false, 0), std::make_pair(0, 0)) << "not outside the simple mode";
}

// Starts directly at the production phase of a delegated turn and gives each answer once. With No
// the computer produces and the delegation stays; with Yes the delegation ends and the step waits
// for the person.
TEST_F(GameThreadTest, ADelegatedPersonIsAskedWhetherToProduceByHand)
{
    SetUpMap("training.n7m", 3);
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        FakeWindows windows;
        windows.Install();
        windows.productionAnswer = answer;
        KVWCGameProgress& progress = Game().GetProgress();
        progress.turn = 2;
        progress.actingCamp = 0;
        progress.phase = PHASE_PRODUCTION;
        Game().SetTurnDelegated(true);
        // The step runs without StartGame, so the flag for a game in progress is raised and
        // lowered by hand around it.
        Game().SetGameInProgress(true);
        KVWCGameThread thread;
        // RunStep needs a thread of its own: after Yes it does not return until the production
        // phase is signalled, and that signal comes from this thread.
        std::thread step([&] { thread.RunStep(); });
        if (answer == IDYES) {
            ASSERT_TRUE(WaitUntil([this] { return Game().IsUiPhaseWaitPending(); }))
                << "the person produces";
            EXPECT_FALSE(Game().IsTurnDelegated()) << "the delegation has ended";
            Game().SignalProductionPhaseDone(1);
        }
        // Progress and delegation are read only after the join, when the step has finished with
        // them.
        step.join();
        Game().SetGameInProgress(false);
        EXPECT_EQ(windows.Count(WMU_ASK_PRODUCTION), 1);
        EXPECT_EQ(progress.phase, PHASE_END);
        EXPECT_EQ(Game().IsTurnDelegated(), answer == IDNO) << "No: the computer produced";
    }
}

// Follows one troop through three start phases. The count goes from 2 to 1, then reaches its end
// while another troop holds the slot, so the troop waits; once the slot is free, the next start
// phase places it, even though that is the other camp's.
TEST_F(GameThreadTest, ATroopCompletesItsProductionAtItsCampsStartOnceItsSlotIsFree)
{
    SetMapSize(8, 6);
    FillTerrain(TERRAIN_PLAIN);
    SetCamp(0, PARTICIPATION_COMPUTER).inPlay = 1;
    SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 1;
    SetRule(RULE_PRODUCTION_COUNT, 1);
    SetRule(RULE_STACK, 1);
    Game().ResetSightMaps();
    FakeWindows windows;
    windows.Install();
    // Added with a position but not yet on the map's stack, which is why RED's troop can occupy
    // the same hex below.
    KVWCTroop& built = AddWeaponTroop(0, 0, 301, 3, 3);
    built.flags = TROOP_FLAG_ACTED;
    built.productionTurns = 2;
    PlaceTroop(1, 0, 301, 3, 3); // RED's tank stands on the hex
    KVWCGameProgress& progress = Game().GetProgress();
    progress.turn = 1;
    KVWCGameThread thread;
    // Puts the phase back to the start each time and runs that single step, so no other phase of
    // the turn can touch the troop in between.
    const auto startOf = [&](int camp) {
        progress.actingCamp = static_cast<uint16_t>(camp);
        progress.phase = PHASE_START;
        thread.RunStep();
    };
    startOf(0);
    EXPECT_EQ(built.productionTurns, 1) << "one turn less";
    startOf(0);
    EXPECT_TRUE(built.HasFlag(TROOP_FLAG_WAITING_SLOT)) << "its slot is taken: it waits";
    EXPECT_TRUE(built.HasFlag(TROOP_FLAG_ACTED));
    // The stack slot and the troop's own column both record where it stands, so both are changed
    // to keep them in agreement.
    Game().SetStackSlot(3, 3, LAYER_GROUND, 0, 0); // RED moves away
    Game().GetTroop(1, 0).column = 4;
    startOf(1);
    EXPECT_FALSE(built.HasFlag(TROOP_FLAG_ACTED | TROOP_FLAG_WAITING_SLOT | TROOP_FLAG_MOVED))
        << "placed at the start of a later camp";
    EXPECT_EQ(built.productionTurns, 0);
    EXPECT_TRUE(Game().IsSlotTroop(3, 3, LAYER_GROUND, 0, 0));
    // One entry over three start phases: neither the countdown nor the waiting adds to the
    // history.
    EXPECT_EQ(Game().GetHistoryCount(), 1) << "production done";
}

/// What a finished game leaves that a resumed game must reproduce exactly.
struct GameRecord {
    int turn = 0;
    int32_t drawPosition = 0;
    int32_t drawOrder = 0;
    std::vector<uint8_t> history;
    std::vector<uint8_t> turnStats;
    std::vector<uint8_t> camps;

    // Copies the entries, statistics and camps as raw bytes, so the record outlives the game and a
    // field added to one of these structures is compared without a change here. This works only
    // while they hold no pointers, whose values would differ between two equal games.
    static GameRecord Of(KVWCGame& game)
    {
        GameRecord record;
        record.turn = game.GetProgress().turn;
        record.drawPosition = game.GetRandomPool().GetPosition(0);
        record.drawOrder = game.GetRandomPool().GetOrder(0);
        for (int i = 0; i < game.GetHistoryCount(); ++i) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&game.GetHistoryEntry(i));
            record.history.insert(record.history.end(), bytes, bytes + sizeof(KVWCHistoryEntry));
        }
        const auto& stats = game.GetTurnStats();
        const auto* first = reinterpret_cast<const uint8_t*>(stats.data());
        record.turnStats.assign(first, first + stats.size() * sizeof(KVWCTurnStats));
        for (int camp = 0; camp < kCampCount; ++camp) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(&game.GetCamp(camp));
            record.camps.insert(record.camps.end(), bytes, bytes + sizeof(KVWCCamp));
        }
        return record;
    }
    // The draw position and order are compared too: two games can look alike and still have used a
    // different number of random draws, which would make them part later.
    bool operator==(const GameRecord& o) const
    {
        return turn == o.turn && drawPosition == o.drawPosition && drawOrder == o.drawOrder &&
               history == o.history && turnStats == o.turnStats && camps == o.camps;
    }
};

// Plays the same game three ways: straight through, step by step with a save before each phase of
// turn 2, and resumed from each of those saves. The records must all be equal, so anything a save
// leaves out that affects later play shows up as a difference.
TEST_F(GameThreadTest, AGameSavedAtTheStartOfEveryPhaseEndsAsTheUninterruptedGame)
{
    FakeWindows windows;
    windows.Install();
    Game().settings.writeHistory = 1;
    // Used for both full runs. It seeds the pool again through SetUpMap, so the second run starts
    // with the same numbers as the first.
    const auto setUp = [this] {
        SetUpMap("training.n7m", 4);
        ComputerPlaysEveryCamp();
        SetRule(RULE_RANDOM_CAMP_ORDER, 1); // draws at every turn's end
        SetRule(RULE_REPLENISH, 1);         // and the fill quotas
        KVWCTroop& heli = Game().GetTroop(0, 2);
        ASSERT_EQ(heli.weaponId, 201) << "the attack helicopter on the capital";
        // Empties two places in the troop so that the replenish rule has something to fill, which
        // puts random quotas and a history entry into the comparison.
        heli.members[1] = heli.members[2] = 0;
    };
    setUp();
    ASSERT_TRUE(PlayToTheEnd());
    // Taken before the clear, while the finished game's data is still there.
    const GameRecord uninterrupted = GameRecord::Of(Game());
    ASSERT_TRUE(Game().ClearGame());
    ASSERT_GT(uninterrupted.drawPosition, 0) << "numbers were drawn";
    // The history is held as bytes, so two entries are two times the size of one.
    ASSERT_GE(uninterrupted.history.size(), 2 * sizeof(KVWCHistoryEntry))
        << "the helicopter's fill and a reinforcement";

    // The same game step by step, saved before every phase of turn 2.
    setUp();
    wgtest::TempDir folder;
    std::vector<std::pair<std::string, std::string>> saves; // file, where it stopped
    // Prepares the game and marks it in progress without starting a thread, so that this test can
    // stop between any two steps to save.
    Game().PrepareGameStart();
    Game().SetGameInProgress(true);
    KVWCGameThread steps;
    while (!steps.IsStopRequested()) {
        // Saved before the step, so each file holds a phase that has not yet run. Turn 2 leaves
        // the rest of that turn and two more turns to replay under the limit of 4.
        if (Progress().turn == 2) {
            const std::string where = "camp " + std::to_string(Progress().actingCamp) +
                                      " phase " + std::to_string(Progress().phase);
            const std::string file = folder.File(std::to_string(saves.size()) + "." +
                                                 Game().GetSaveExtension(0, 0, 0, 0));
            ASSERT_TRUE(Game().SaveGame(file.c_str(), 0, 0)) << where;
            saves.emplace_back(file, where);
        }
        steps.RunStep();
    }
    Game().SetGameInProgress(false);
    EXPECT_TRUE(GameRecord::Of(Game()) == uninterrupted) << "played step by step";
    EXPECT_EQ(saves.size(), 2u * 8u) << "the eight phases of both camps; the civilians act in "
                                        "the last camp's end phase";

    for (const auto& [file, where] : saves) {
        SCOPED_TRACE(where);
        // The map is not set up again, so the random pool and the rules have to come from the
        // save. PlayToTheEnd must carry on from the saved phase and not from the first turn.
        ASSERT_EQ(Game().LoadGame(file.c_str(), 0), 1);
        ASSERT_TRUE(PlayToTheEnd());
        EXPECT_TRUE(GameRecord::Of(Game()) == uninterrupted);
        ASSERT_TRUE(Game().ClearGame());
    }
}

// Calls each wait directly on a helper thread with its request held back, then releases it through
// AbortWaits alone. A wait that ignores the release shows up as a join that never returns, not as
// a failed check.
TEST_F(GameThreadTest, EveryWaitOfTheHandOverEndsWhenTheGameIsAbandoned)
{
    FakeWindows windows;
    windows.Install();
    for (UINT held : {WMU_THINK_PROGRESS, WMU_SHOW_INCOME, WMU_ASK_CARRYOVER_DEPLOY}) {
        windows.Hold(held);
    }
    windows.holdUiThreadWork = true;
    struct Wait {
        const char* name;
        std::function<void(KVWCGame&)> wait;
    };
    const Wait waits[] = {
        {"a person's action phase", [](KVWCGame& g) { g.WaitActionPhaseDone(); }},
        {"a person's production phase", [](KVWCGame& g) { g.WaitProductionPhaseDone(); }},
        {"a computer player's question", [](KVWCGame& g) { g.WaitUiAnswer(); }},
        {"think progress",
         [](KVWCGame& g) {
             // The reply event is prepared before the request is posted, so an answer that comes
             // at once already has an event to signal.
             zkCEvent& shown = g.PrepareReply();
             g.PostThinkProgress(40, &shown);
             g.WaitForReply(shown);
         }},
        {"a report of the main window",
         [](KVWCGame& g) {
             zkCEvent& closed = g.PrepareReply();
             g.SetPendingReplyEvent(&closed);
             g.PostAndWait(WMU_SHOW_INCOME, 0, 0, closed);
         }},
        {"a map event",
         [](KVWCGame& g) {
             // This event lives on the waiting thread's stack, so it exists only until the wait
             // returns.
             zkCEvent shown(0, false);
             g.PostMapEvent(1, 1, &shown);
             g.WaitForMapEvent(shown);
         }},
        {"the carry-over deployment",
         [](KVWCGame& g) {
             g.BeginCarryOverDeployment();
             g.WaitCarryOverDeployment();
         }},
        {"work for the user-interface thread",
         [](KVWCGame& g) { g.GetWindowRequests().RunOnUiThread([] {}); }},
    };
    windows.Hold(WMU_MAP_SCROLL_TO_HEX);
    for (const Wait& w : waits) {
        SCOPED_TRACE(w.name);
        Game().SetGameInProgress(true);
        // Atomic because the helper thread writes it while this thread reads it.
        std::atomic<bool> returned{false};
        std::thread waiting([&] {
            w.wait(Game());
            returned = true;
        });
        // Gives the helper time to reach its wait; the check after it catches a wait that returns
        // at once.
        Sleep(50);
        EXPECT_FALSE(returned) << "waits";
        // Nothing else answers these waits: the join returns only because they were released.
        Game().AbortWaits();
        waiting.join();
        EXPECT_TRUE(returned);
    }
}

/// A game that stops in one kind of wait, abandoned there.
struct WaitCase {
    const char* name;
    UINT held;                                    ///< request never answered, 0 none
    // Runs after the map is set up and before the game starts, so it can place the game at a later
    // phase or change the windows; may be empty.
    std::function<void(KVWCGame&, FakeWindows&)> prepare;
    // Polled from the test's thread until it returns true. It may also act on the game to bring it
    // to the wait, as the delegated turn does.
    std::function<bool(KVWCGame&, FakeWindows&)> waiting; ///< the thread waits there now
};

// Starts a real game thread for each case, lets it reach the wait and then calls ClearGame, which
// must stop and join the thread without any answer from the windows.
TEST_F(GameThreadTest, AbandoningAtEveryKindOfWaitEndsTheThreadWithNoneLeft)
{
    const auto posted = [](UINT message) {
        // The message is captured by value because the returned function is called long after this
        // one has ended.
        return [message](KVWCGame&, FakeWindows& w) { return w.Count(message) > 0; };
    };
    const auto computers = [this](KVWCGame&, FakeWindows&) { ComputerPlaysEveryCamp(); };
    const WaitCase cases[] = {
        {"map reset", WMU_MAP_RESET, nullptr, posted(WMU_MAP_RESET)},
        {"capital shown at the start phase", WMU_MAP_SCROLL_TO_HEX, nullptr,
         posted(WMU_MAP_SCROLL_TO_HEX)},
        {"a person's action phase", 0, nullptr,
         [](KVWCGame& g, FakeWindows&) { return g.IsUiPhaseWaitPending(); }},
        {"a person's production phase", 0,
         [](KVWCGame& g, FakeWindows&) {
             // With the progress already set to a turn, the game begins at this phase, so no
             // action phase has to be answered first.
             g.GetProgress().turn = 1;
             g.GetProgress().actingCamp = 0;
             g.GetProgress().phase = PHASE_PRODUCTION;
         },
         [](KVWCGame& g, FakeWindows&) { return g.IsUiPhaseWaitPending(); }},
        {"production question of a delegated turn", WMU_ASK_PRODUCTION, nullptr,
         [](KVWCGame& g, FakeWindows& w) {
             // The person hands the rest of the turn to the computer, as the menu does.
             if (g.IsUiPhaseWaitPending() && g.GetProgress().phase == PHASE_ACTION) {
                 // Delegated before the signal, so the woken game thread finds the delegation in
                 // place when it comes to production. The phase check keeps later polls from
                 // signalling again once the action phase is over.
                 g.SetTurnDelegated(true);
                 g.SignalActionPhaseDone(1);
             }
             return w.Count(WMU_ASK_PRODUCTION) > 0;
         }},
        {"income report", WMU_SHOW_INCOME,
         [](KVWCGame&, FakeWindows& w) { w.shown = true; }, posted(WMU_SHOW_INCOME)},
        {"end-of-game screens", WMU_GAME_END,
         [](KVWCGame& g, FakeWindows&) { g.GetProgress().resultByte = 1; },
         posted(WMU_GAME_END)},
        {"carry-over deployment", WMU_ASK_CARRYOVER_DEPLOY,
         [](KVWCGame& g, FakeWindows&) {
             // The block is handled as bytes, so the field is reached through its offset. It is
             // filled before the troops are collected, and the collection comes before the game
             // starts.
             g.GetCampaignBlock()[0] = 1;
             g.GetCampaignBlock()[offsetof(KVWCCampaignBlock, personCamp)] = 0;
             g.CollectCarryOverTroops();
         },
         posted(WMU_ASK_CARRYOVER_DEPLOY)},
        {"a chime that never ends", 0,
         [](KVWCGame&, FakeWindows& w) { w.chimeStuck = true; },
         [](KVWCGame&, FakeWindows& w) { return w.soundQueries > 2; }},
        {"a computer turn's game running on", 0, computers,
         [](KVWCGame& g, FakeWindows&) { return g.GetProgress().turn >= 2; }},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUpMap runs once per case, but earlier cases also leave a campaign block, carry-over
        // troops or a delegated turn behind. These are reset here so that a case does not stop in
        // a wait prepared for another.
        Game().ClearCampaignBlock();
        Game().SetCarryOverCount(0);
        Game().SetTurnDelegated(false);
        // A limit of 50 keeps the game from reaching its end by itself while a case is being
        // observed.
        SetUpMap("training.n7m", 50);
        FakeWindows windows(FakeWindows::Mode::Queued);
        windows.Install();
        if (c.held != 0) {
            windows.Hold(c.held);
        }
        // A case given nullptr holds an empty function, and calling that would throw.
        if (c.prepare) {
            c.prepare(Game(), windows);
        }
        Game().StartGame();
        ASSERT_TRUE(WaitUntil([&] { return c.waiting(Game(), windows); }));
        Sleep(20); // well inside the wait
        EXPECT_FALSE(Game().IsGameThreadFinished()) << "still waiting";
        // The held request is never answered: the clear itself must release the wait.
        EXPECT_TRUE(Game().ClearGame());
        EXPECT_EQ(Game().GetGameThread(), nullptr) << "joined and gone";
        EXPECT_FALSE(Game().IsGameInProgress());
    }
}

} // namespace
