// Work that the game thread asks of the user-interface thread: run at once there, handed to the
// main window from another thread, and never run once the asker has given up.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

#include "rules/window_requests.h"
#include "tests/support/game_fixture.h"
#include "ui/main_window.h"

namespace {

class UiThreadWorkTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
    }
    void TearDown() override
    {
        DestroyWindow(m_window->GetHandle());
        delete m_window;
        wgtest::GameTest::TearDown();
    }

    /// Runs this thread's messages until @p done or @p ms have passed.
    static void Pump(const std::atomic<bool>& done, DWORD ms)
    {
        const DWORD start = GetTickCount();
        while (!done && GetTickCount() - start < ms) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageA(&msg);
            }
            Sleep(1);
        }
    }

    KVWCMainWindow* m_window = nullptr;
};

TEST_F(UiThreadWorkTest, RunsOnTheMainWindowsThreadWhoeverAsks)
{
    KVWCWindowRequests& windows = ProgramWindowRequests();
    const DWORD ui = GetCurrentThreadId();
    DWORD ranOn = 0;
    windows.RunOnUiThread([&] { ranOn = GetCurrentThreadId(); });
    EXPECT_EQ(ranOn, ui) << "at once on the user-interface thread";

    ranOn = 0;
    std::atomic<bool> returned{false};
    std::thread game([&] {
        windows.RunOnUiThread([&] { ranOn = GetCurrentThreadId(); });
        returned = true;
    });
    Pump(returned, 30000);
    game.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(ranOn, ui) << "handed over to the main window";
}

TEST_F(UiThreadWorkTest, WorkNotBegunWhenTheGameIsAbandonedNeverRuns)
{
    Game().SetGameInProgress(true);
    std::atomic<bool> ran{false};
    std::atomic<bool> returned{false};
    std::thread game([&] {
        ProgramWindowRequests().RunOnUiThread([&] { ran = true; });
        returned = true;
    });
    Sleep(50); // the request waits in this thread's queue
    EXPECT_FALSE(returned);
    Game().AbortWaits();
    game.join(); // the asker gives up; were it to wait on, the test would never end
    EXPECT_TRUE(returned) << "the asker gave up";
    std::atomic<bool> never{false};
    Pump(never, 100);
    EXPECT_FALSE(ran) << "and the work does not run after it";
}

} // namespace
