// The computer player's two windows: the think-progress window's rules, its drawing thread, drag
// and stop button; the auto-move window's buttons, what they post and its info strip. What the
// windows show is written to the program folder's "shots" folder for a person to look at.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ai/auto_move_window.h"
#include "ai/think_progress_window.h"
#include "rules/game_thread.h"
#include "tests/support/game_fixture.h"
#include "tests/viewer/bitmap_file.h"

namespace {

// Runs the calling thread's message loop for about ms milliseconds. Posted messages, timers and
// paints reach windows made on this thread only while something dispatches them, so the tests call
// this between an action and its check. The queue is drained at least once, even for 0 ms.
void Pump(int ms)
{
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    do {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // Gives the processor to other threads between rounds, so that waiting does not become a
        // busy loop.
        Sleep(5);
    } while (GetTickCount() < end);
}

// The time is an upper limit, not a fixed wait: a condition that already holds returns true
// without pumping at all, and otherwise it is tested again after every 10 ms of messages. False
// means the limit passed, which the caller's assertion then reports.
template <class Condition> bool PumpUntil(Condition condition, int ms)
{
    const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
    while (!condition()) {
        if (GetTickCount() > end) {
            return false;
        }
        Pump(10);
    }
    return true;
}

/// The window's client area as the screen shows it, written to shots\<name>.
void Shoot(HWND window, const char* name)
{
    RECT r;
    GetClientRect(window, &r);
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    // The negative height asks for a top-down bitmap, so the first pixel in memory is the top left
    // one. At 32 bits a row needs no padding, and width times height values cover the whole
    // picture.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
    // The pixel memory belongs to the bitmap and goes away with DeleteObject, so it is copied out
    // first.
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits),
                                 static_cast<const uint32_t*>(bits) + r.right * r.bottom);
    // A screen copy carries no useful alpha in the top byte. Setting it makes each pixel opaque:
    // 0x00123456 becomes 0xFF123456.
    for (uint32_t& p : pixels) {
        p |= 0xFF000000u;
    }
    // A bitmap cannot be deleted properly while it is selected into a device context, so the old
    // one goes back first.
    SelectObject(memory, old);
    DeleteObject(dib);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    // Fails without effect when the folder is already there, so the result is not looked at.
    CreateDirectoryA("shots", nullptr);
    EXPECT_TRUE(wgtest::WriteBitmapFile(std::string("shots\\") + name, r.right, r.bottom, pixels));
}

/// A plain top-level window that notes the messages the computer windows post to it.
class RecordingOwner {
public:
    RecordingOwner()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "WG_TEST_RECORDING_OWNER";
        // A second owner in the same process registers the same name again. That call fails, and
        // the class from the first time still serves.
        RegisterClassA(&wc);
        m_hwnd = CreateWindowA("WG_TEST_RECORDING_OWNER", "", WS_POPUP | WS_VISIBLE, 100, 100, 640, 480,
                               nullptr, nullptr, wc.hInstance, nullptr);
        // The list is shared by all owners, because the window procedure is static and has no
        // object to write to. Emptying it here keeps one test's messages out of the next.
        Messages().clear();
        m_window = std::make_unique<zkCAttachedWindow>(m_hwnd);
    }
    ~RecordingOwner()
    {
        // The wrapper is released while the handle it was given still exists.
        m_window.reset();
        DestroyWindow(m_hwnd);
    }
    zkCWindow* Get() { return m_window.get(); }
    static std::vector<UINT>& Messages()
    {
        static std::vector<UINT> messages;
        return messages;
    }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Notes the ids from 1024 to 2023 in order of arrival and ends them here. The parameters
        // are dropped, so tests can compare only which messages came and in what order.
        if (message >= WM_USER && message < WM_USER + 1000) {
            Messages().push_back(message);
            return 0;
        }
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
    HWND m_hwnd = nullptr;
    std::unique_ptr<zkCAttachedWindow> m_window;
};

} // namespace

// ---- The think-progress window -------------------------------------------------------------

TEST(ThinkProgressWindowRules, CellsBarAndStopButton)
{
    // Two pixels per percent, so 42 gives 84. Above 100 the bar stays at its full 200 pixels.
    EXPECT_EQ(KVWCThinkProgressWindow::BarWidth(0), 0);
    EXPECT_EQ(KVWCThinkProgressWindow::BarWidth(42), 84);
    EXPECT_EQ(KVWCThinkProgressWindow::BarWidth(100), 200);
    EXPECT_EQ(KVWCThinkProgressWindow::BarWidth(250), 200);
    // Paused moves the cell 48 pixels to the right, from 200 to 248. The row is 160 normally, 184
    // when highlighted and 208 in automatic mode; the last entry shows that automatic wins over
    // highlighted.
    struct Button {
        bool automatic, paused, highlighted;
        LONG x, y;
    } buttons[] = {{false, false, false, 200, 160}, {false, true, false, 248, 160},
                   {false, false, true, 200, 184},  {false, true, true, 248, 184},
                   {true, false, false, 200, 208},  {true, true, true, 248, 208}};
    for (const Button& b : buttons) {
        const POINT cell =
            KVWCThinkProgressWindow::StopButtonCell(b.automatic, b.paused, b.highlighted);
        EXPECT_EQ(cell.x, b.x) << b.automatic << b.paused << b.highlighted;
        EXPECT_EQ(cell.y, b.y) << b.automatic << b.paused << b.highlighted;
    }
    EXPECT_EQ(KVWCThinkProgressWindow::BackgroundCell(true, false).x, 296);
    EXPECT_EQ(KVWCThinkProgressWindow::BackgroundCell(false, true).y, 160);
    EXPECT_EQ(KVWCThinkProgressWindow::DecideStop(true, true), THINK_STOP_LEAVE_AUTOMATIC)
        << "in automatic mode the button leaves it";
    EXPECT_EQ(KVWCThinkProgressWindow::DecideStop(false, true), THINK_STOP_ANSWER_PAUSE)
        << "a second click answers the pending pause";
    EXPECT_EQ(KVWCThinkProgressWindow::DecideStop(false, false), THINK_STOP_ASK_PAUSE);
}

class ComputerWindowsDesktop : public wgtest::GameTest {
};

TEST_F(ComputerWindowsDesktop, TheThinkWindowMovesDrawsItsProgressAndFlashesItsButton)
{
    RecordingOwner owner;
    KVWCThinkProgressWindow window(owner.Get(), 0, 1);
    ASSERT_NE(window.Create(), 0);
    RECT client;
    GetClientRect(window.GetHandle(), &client);
    EXPECT_EQ(client.right, 296);
    EXPECT_EQ(client.bottom, 88);
    window.SetProgress(42, true);
    ASSERT_TRUE(PumpUntil([&] { return window.GetDrawnPercent() == 42; }, 30000))
        << "drawn within the thread's steps";
    // At one frame per 100 ms, 350 ms has room for three. Asking for two leaves slack for a busy
    // machine.
    const int frames = window.GetFrameCount();
    Pump(350);
    EXPECT_GE(window.GetFrameCount(), frames + 2) << "the radar turns every 100 ms";

    // WM_NCHITTEST carries screen coordinates, so the client point is converted first. Sending
    // rather than posting returns the window's answer directly.
    auto hitAt = [&](int x, int y) {
        POINT at{x, y};
        ClientToScreen(window.GetHandle(), &at);
        return SendMessageA(window.GetHandle(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y));
    };
    // With HTCAPTION Windows treats a press as one on a title bar and moves the window itself;
    // HTCLIENT leaves the press to the window as an ordinary click.
    EXPECT_EQ(hitAt(20, 20), HTCAPTION) << "dragged by any point";
    EXPECT_EQ(hitAt(250, 20), HTCLIENT) << "but the stop button";

    // The flash goes through two cells, (248, 184) and then (248, 160). The first lasts only a
    // while, so it is checked after a short fixed wait; the second is waited for.
    PostMessageA(window.GetHandle(), WMU_THINK_FLASH_PAUSED, 0, 0);
    Pump(100);
    EXPECT_EQ(window.GetButtonCell().x, 248);
    EXPECT_EQ(window.GetButtonCell().y, 184) << "highlighted first";
    Pump(100);
    Shoot(window.GetHandle(), "think_progress.bmp");
    EXPECT_TRUE(PumpUntil([&] { return window.GetButtonCell().y == 160; }, 30000))
        << "then paused";
    PostMessageA(window.GetHandle(), WMU_THINK_BUTTON_RUNNING, 0, 0);
    Pump(50);
    EXPECT_EQ(window.GetButtonCell().x, 200);
    window.Destroy();
}

// ---- The auto-move window -----------------------------------------------------------------------

TEST_F(ComputerWindowsDesktop, TheAutoMoveButtonsPostOnlyWhenTheyMayAct)
{
    // Camp 0 is played by a person and is the acting camp, but the phase is production, so the
    // first round of clicks meets a game in which moves may not start.
    SetMapSize(16, 10);
    SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
    Game().GetProgress().actingCamp = 0;
    Game().GetProgress().phase = PHASE_PRODUCTION;
    RecordingOwner owner;
    KVWCAutoMoveSetWindow window(owner.Get());
    ASSERT_NE(window.Create(), 0);
    RECT client;
    GetClientRect(window.GetHandle(), &client);
    EXPECT_EQ(client.right, 296);
    EXPECT_EQ(client.bottom, 100);
    char caption[32] = {};
    GetWindowTextA(window.GetHandle(), caption, sizeof caption);
    EXPECT_STREQ(caption, "オート移動");
    EXPECT_FALSE(IsWindowEnabled(window.GetButton(AUTOMOVE_CANCEL))) << "disabled at creation";

    // Starting values that differ from the expected ones show that GetStrip writes both outputs
    // even with nothing marked.
    std::string name = "x";
    int count = -1;
    window.GetStrip(name, count);
    EXPECT_EQ(name, "") << "no marked troop: an empty box";
    EXPECT_EQ(count, 0);

    // Sends the window the notification a real click would cause. This reaches the handler even if
    // the button is disabled, so the handler's own conditions are tested. The pump then delivers
    // what was posted to the owner.
    auto click = [&](int id) {
        SendMessageA(window.GetHandle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(window.GetButton(id)));
        Pump(30);
    };
    Game().autoMoveSetup = 1;
    click(AUTOMOVE_START);
    click(AUTOMOVE_RUN);
    EXPECT_TRUE(RecordingOwner::Messages().empty()) << "outside the action phase";
    click(AUTOMOVE_STOP);
    click(AUTOMOVE_SETTINGS);
    click(AUTOMOVE_CANCEL);
    // One message for each of the last three clicks, in click order: stop posts SELECT, settings
    // posts SETTINGS and cancel posts CLEAR.
    EXPECT_EQ(RecordingOwner::Messages(),
              (std::vector<UINT>{WMU_AUTOMOVE_SELECT, WMU_AUTOMOVE_SETTINGS, WMU_AUTOMOVE_CLEAR}));

    RecordingOwner::Messages().clear();
    Game().GetProgress().phase = PHASE_ACTION;
    KVWCTroop& troop = PlaceTroop(0, 0, 320, 3, 3);
    std::strcpy(troop.name, "第一歩兵中隊");
    troop.standingOrder = 1;
    Game().AddMarkedTroop(0, 0);
    // Sent, not posted, so the buttons and the strip are up to date when the call returns.
    SendMessageA(window.GetHandle(), WMU_AUTOMOVE_REFRESH, 0, 0);
    EXPECT_TRUE(IsWindowEnabled(window.GetButton(AUTOMOVE_START)));
    EXPECT_TRUE(IsWindowEnabled(window.GetButton(AUTOMOVE_RUN))) << "an ordered move waits";
    EXPECT_EQ(window.GetSelected(), AUTOMOVE_START);
    window.GetStrip(name, count);
    EXPECT_EQ(name, "第一歩兵中隊");
    EXPECT_EQ(count, 1);
    Pump(100);
    Shoot(window.GetHandle(), "automove.bmp");
    click(AUTOMOVE_START);
    click(AUTOMOVE_RUN);
    EXPECT_FALSE(IsWindowEnabled(window.GetButton(AUTOMOVE_RUN))) << "run once";
    SendMessageA(window.GetHandle(), WM_CLOSE, 0, 0);
    Pump(30);
    // Start posts CHANGED, run posts RUN, and closing the window posts TOGGLE to the owner.
    EXPECT_EQ(RecordingOwner::Messages(),
              (std::vector<UINT>{WMU_AUTOMOVE_CHANGED, WMU_AUTOMOVE_RUN, WMU_AUTOMOVE_TOGGLE}));
    window.Destroy();
}
