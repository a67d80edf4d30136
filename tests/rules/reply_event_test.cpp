// The game thread's reply event, a hand-over event set by the windows (in the process alone when
// the game thread does not wait yet) and not reset before a request while every earlier request
// was waited for until its answer: whatever the requests before became, the next one finds the
// event clear, so that its wait ends only with an answer.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <string>
#include <thread>

#include "framework/thread.h"
#include "game/game.h"
#include "tests/support/game_fixture.h"

namespace {

/// What the requests before the one looked at became.
struct History {
    const char* name; ///< the test's name
    std::function<void(KVWCGame&)> requests;
};

void Answer(zkCEvent& reply)
{
    SetEvent(reply.GetHandle());
}

/// Whether a wait would end at once (and takes the answer if so).
bool IsSet(zkCEvent& reply)
{
    return reply.Wait(nullptr, 0) == WAIT_OBJECT_0;
}

/// Sets @p reply from another thread after @p ms, as a window does.
std::thread AnswerLater(zkCEvent& reply, int ms)
{
    return std::thread([&reply, ms] {
        Sleep(ms);
        reply.Set();
    });
}

const History kHistories[] = {
    {"None", [](KVWCGame&) {}},
    {"AnsweredAndWaitedFor",
     [](KVWCGame& game) {
         for (int i = 0; i < 3; ++i) {
             zkCEvent& reply = game.PrepareReply();
             Answer(reply);
             EXPECT_TRUE(game.WaitForReply(reply));
         }
     }},
    {"AnsweredNobodyWaited", [](KVWCGame& game) { Answer(game.PrepareReply()); }},
    {"SetBeforeTheWait",
     [](KVWCGame& game) {
         zkCEvent& reply = game.PrepareReply();
         reply.Set();
         EXPECT_TRUE(game.WaitForReply(reply));
     }},
    {"SetNobodyWaited", [](KVWCGame& game) { game.PrepareReply().Set(); }},
    {"SetByAnotherThreadDuringTheWait",
     [](KVWCGame& game) {
         zkCEvent& reply = game.PrepareReply();
         std::thread window = AnswerLater(reply, 30);
         EXPECT_TRUE(game.WaitForReply(reply));
         window.join();
     }},
    {"AMapEventSetAfterItsWaitTimedOutOnce",
     [](KVWCGame& game) {
         game.SetGameInProgress(true);
         zkCEvent& shown = game.PrepareReply();
         std::thread window = AnswerLater(shown, 120);
         game.WaitForMapEvent(shown);
         window.join();
         EXPECT_FALSE(IsSet(shown)) << "taken by the wait";
     }},
    {"AbandonedThenAnsweredLateDuringTheNextRequest",
     [](KVWCGame& game) {
         game.SetGameInProgress(true);
         zkCEvent& first = game.PrepareReply();
         game.AbortWaits();
         EXPECT_FALSE(game.WaitForReply(first));
         game.SetGameInProgress(true); // the abandonment is over
         zkCEvent& second = game.PrepareReply();
         Answer(first); // late: the second wait takes it for its own
         EXPECT_TRUE(game.WaitForReply(second));
         Answer(second); // its own answer, after the wait
     }},
    {"AMapEventAnsweredThenOneAbandoned",
     [](KVWCGame& game) {
         game.SetGameInProgress(true);
         zkCEvent& shown = game.PrepareReply();
         Answer(shown);
         game.WaitForMapEvent(shown);
         zkCEvent& again = game.PrepareReply();
         game.AbortWaits();
         game.WaitForMapEvent(again);
         game.SetGameInProgress(true);
         Answer(again); // late
     }},
};

class ReplyEventTest : public wgtest::GameTest, public testing::WithParamInterface<History> {};

} // namespace

TEST_P(ReplyEventTest, TheNextRequestFindsTheEventClear)
{
    KVWCGame& game = Game();
    GetParam().requests(game);
    zkCEvent& reply = game.PrepareReply();
    EXPECT_FALSE(IsSet(reply));
    EXPECT_EQ(reply.GetId(), 0);
    Answer(reply);
    EXPECT_TRUE(game.WaitForReply(reply)) << "and its answer ends the wait";
}

INSTANTIATE_TEST_SUITE_P(Histories, ReplyEventTest, testing::ValuesIn(kHistories),
                         [](const testing::TestParamInfo<History>& info) {
                             return std::string(info.param.name);
                         });
