// The small services of the game program's windows: the work-area clamp, the message box that
// holds the hover panel off, the title, and the start-up checks of the machine.
#include <gtest/gtest.h>

#include <windows.h>

#include <commdlg.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "framework/message_box.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "ui/directx_version.h"
#include "ui/main_window.h"
#include "ui/run.h"
#include "ui/window_services.h"

namespace {

// A rectangle keeps its size: when one edge breaks a limit, both edges of that axis move by the
// same amount. With the area's bottom at 984, a top of 979 is held to 984 - 20 = 964, a shift of
// -15, so the bottom goes from 1179 to 1164.
TEST(WindowServices, ClampRectToArea)
{
    const RECT area{0, 0, 1280, 984};
    const struct {
        RECT in;
        RECT out;
    } cases[] = {
        {{100, 100, 400, 300}, {100, 100, 400, 300}},     // inside: unchanged
        {{100, 979, 400, 1179}, {100, 964, 400, 1164}},   // top 5 px above the bottom
        {{100, -500, 400, 10}, {100, -490, 400, 20}},     // bottom at least 20
        {{1270, 100, 1570, 300}, {1260, 100, 1560, 300}}, // left at most right - 20
        {{-400, 100, 20, 300}, {-390, 100, 30, 300}},     // right at least 30
        {{-400, -500, 0, 0}, {-370, -480, 30, 20}},       // both lower bounds
    };
    for (const auto& c : cases) {
        RECT rect = c.in;
        ClampRectToArea(rect, area);
        EXPECT_EQ(rect.left, c.out.left);
        EXPECT_EQ(rect.top, c.out.top);
        EXPECT_EQ(rect.right, c.out.right);
        EXPECT_EQ(rect.bottom, c.out.bottom);
    }
    // The lower bounds are screen values, not offsets from an area that starts elsewhere.
    RECT rect{100, -500, 400, 10};
    // The area's top is 100 here, yet the bottom edge is still held to 20, not to 100 + 20.
    ClampRectToArea(rect, RECT{0, 100, 1280, 984});
    EXPECT_EQ(rect.bottom, 20);
}

/// A stand-in for the explorer-style open dialog around a hook: it answers the hook's question
/// for the typed path.
std::string g_typedPath;

// Follows the CDM_GETFILEPATH contract: wParam is the buffer size in characters, lParam the
// buffer, and the result counts the terminator.
LRESULT CALLBACK FakeOpenDialog(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CDM_GETFILEPATH) {
        // One character of the buffer is kept back for the terminator, so a longer path is cut.
        const size_t n = std::min(g_typedPath.size(), static_cast<size_t>(wParam) - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), g_typedPath.c_str(), n);
        reinterpret_cast<char*>(lParam)[n] = '\0';
        return static_cast<LRESULT>(n + 1);
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(WindowServices, TheOpenFileHookRefusesATypedNameThatDoesNotExist)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &FakeOpenDialog;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "WG_TEST_OPEN_DIALOG";
    RegisterClassA(&windowClass);
    // The title matters: the hook's message box is expected to carry it as its caption.
    HWND dialog = CreateWindowA("WG_TEST_OPEN_DIALOG", "ユーザ定義生産タイプ読込", WS_POPUP, 0, 0,
                                10, 10, nullptr, nullptr, windowClass.hInstance, nullptr);
    // The hook window is a child of the dialog, as with an explorer-style dialog, where the hook
    // procedure receives the child's handle and not the dialog's.
    HWND hook = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 1, 1, dialog, nullptr,
                              windowClass.hInstance, nullptr);
    // This covers the dialog as well, since a WS_CHILD window cannot be created without a parent.
    ASSERT_NE(hook, nullptr);
    wgtest::TempDir dir;
    const std::string there = dir.File("there.upd");
    wgtest::WriteFileBytes(there, "x");
    NMHDR ok = {};
    ok.hwndFrom = dialog;
    ok.code = CDN_FILEOK;
    struct Row {
        std::string typed;
        // The hook's expected result: for CDN_FILEOK a nonzero value keeps the dialog open, 0
        // accepts the name.
        UINT_PTR refused;
    };
    const Row rows[] = {{there, 0}, {dir.File("missing.upd"), 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        // Made anew for each row, so the box count below belongs to this row alone.
        wgtest::MessageBoxRecorder boxes(IDOK);
        // Must be set before the hook runs, because the fake dialog answers from it during the
        // call.
        g_typedPath = row.typed;
        EXPECT_EQ(FileMustExistHook(hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ok)), row.refused);
        if (row.refused == 0) {
            EXPECT_TRUE(boxes.Boxes().empty());
            continue;
        }
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  row.typed + "\nファイルが見つかりません。\n指定したファイル名が正しいかどうか確認してください。");
        EXPECT_EQ(boxes.Boxes()[0].caption, "ユーザ定義生産タイプ読込");
    }
    // Other notifications are the dialog's own.
    ok.code = CDN_SELCHANGE;
    // A missing file again, so the 0 below can only come from the notification code and not from a
    // file that was found.
    g_typedPath = dir.File("missing.upd");
    EXPECT_EQ(FileMustExistHook(hook, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ok)), 0u);
    DestroyWindow(dialog);
}

// The first flag decides first: when false, the name and path are ignored. Next the third flag
// puts its own text in place of the path, and only then does an empty path give the new game text.
TEST(WindowServices, MainWindowTitle)
{
    EXPECT_EQ(BuildMainWindowTitle(false, "島", false, "x.g7n"), "ヴァルメリア2007");
    EXPECT_EQ(BuildMainWindowTitle(true, "島", true, "x.g7n"), "ヴァルメリア2007 [島]-メール対戦");
    EXPECT_EQ(BuildMainWindowTitle(true, "島", false, "C:\\save\\x.g7n"),
              "ヴァルメリア2007 [島]-C:\\save\\x.g7n");
    EXPECT_EQ(BuildMainWindowTitle(true, "島", false, ""), "ヴァルメリア2007 [島]-新規ゲーム");
}

TEST(WindowServices, ScreenSizeCheck)
{
    EXPECT_TRUE(IsScreenLargeEnough(800, 600));
    EXPECT_TRUE(IsScreenLargeEnough(1280, 1024));
    // One dimension is large enough here and in the next check, so width and height must each pass
    // on their own.
    EXPECT_FALSE(IsScreenLargeEnough(1024, 560));
    EXPECT_FALSE(IsScreenLargeEnough(780, 700));
}

// Asks the real machine, so the result depends on where the test runs; any version from the
// required one upwards passes.
TEST(WindowServices, DirectXOfThisMachineIsEnough)
{
    unsigned version = 0;
    int platform = -1;
    GetDirectXVersion(version, platform);
    EXPECT_GE(version, kRequiredDirectXVersion);
    EXPECT_EQ(platform, PLATFORM_NT);
}

class WindowServicesGame : public wgtest::GameTest {};

// Starts at -1, which is neither flag value, so a handler that was never called fails the check
// for 0.
int s_hoverDuringBox = -1;

// Runs in place of the real box, so it sees the flag as it stands while the box would be open. Its
// IDYES must come back through ShowMessageBox.
int RecordHover(HWND, const char*, const char*, UINT)
{
    s_hoverDuringBox = g_game->hoverPanelAllowed;
    return IDYES;
}

TEST_F(WindowServicesGame, MessageBoxHoldsTheHoverPanelOff)
{
    const zkMessageBoxHandler previous = zkSetMessageBoxHandler(&RecordHover);
    // Starts at 1 so that both the drop to 0 and the return to 1 can be seen.
    Game().hoverPanelAllowed = 1;
    EXPECT_EQ(ShowMessageBox(nullptr, "text", "確認", MB_YESNO), IDYES);
    // The handler outlives this test unless it is put back, and later boxes would then go to
    // RecordHover.
    zkSetMessageBoxHandler(previous);
    EXPECT_EQ(s_hoverDuringBox, 0);
    EXPECT_EQ(Game().hoverPanelAllowed, 1) << "restored after the box";
}

} // namespace
