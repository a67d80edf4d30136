// The settings dialogs and the terrain and victory windows in the main window over a running
// game of a sample map: each window opens from its menu command with its class, and the map
// settings opened during the game, changed and cancelled, leave the saved game byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "data/data_path.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/settings.h"
#include "resources/resource.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/own_windows.h"
#include "tests/support/test_files.h"
#include "tests/ui/dialog_driver.h"
#include "ui/info_windows.h"
#include "ui/main_window.h"
#include "ui/window_toggles.h"
#include "windows/map_setting_dialog.h"

namespace {

// Loads a map, creates the main window with the window factories in place, marks the game as in
// progress and only then shows the game windows. The tests send menu commands, drain the message
// queue and look the resulting windows up by class name. Modal dialogs are driven by steps
// instead, because their command or Run call does not return until they close. The last test
// judges the dialog by comparing whole save files rather than single settings.
class SettingsWindowsTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        std::string path;
        BuildDataPath(path, "eightcamps.n7s", DATA_PATH_MAP);
        ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
        SetInfoWindowFactory(&MakeInfoWindow);
        SetCompanionWindowFactory(&MakeCompanionWindow);
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        Game().SetGameInProgress(true);
        m_window->ShowGameWindows();
    }
    void TearDown() override
    {
        Game().ClearGame();
        DestroyWindow(m_window->GetHandle());
        delete m_window;
        g_app.SetMainWindow(nullptr);
        wgtest::GameTest::TearDown();
    }
    // Returns only when the handler has finished, so a command that opens a modal dialog has to be
    // wrapped in DriveModal.
    void Command(UINT id)
    {
        SendMessageA(m_window->GetHandle(), WM_COMMAND, MAKEWPARAM(id, 0), 0);
    }
    // Handles what is queued for any window of this thread and returns once the queue is empty; it
    // does not wait for messages that come later.
    static void Pump()
    {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    std::string SavedBytes(const wgtest::TempDir& dir, const char* name)
    {
        const std::string path = dir.File(name);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(Game().SaveGame(path.c_str(), 0, 0));
        return wgtest::ReadFileBytes(path);
    }

    KVWCMainWindow* m_window = nullptr;
};

TEST_F(SettingsWindowsTest, TheTerrainWindowsOpenFromTheirCommandsAndCloseAgain)
{
    struct Case {
        UINT command;
        const char* className;
        const char* caption;
    };
    const std::vector<Case> cases = {
        {IDM_TERRAIN_INFO, "KVWC_LANDLISTWINDOW_CNAME", "地形情報"},
        {IDM_TERRAIN_MOVE_TABLE, "KVWC_LANDMOVELISTWINDOW_CNAME", "地形移動表"},
        {IDM_TERRAIN_AVOID_TABLE, "KVWC_LANDAVOIDLISTWINDOW_CNAME", "地形回避表"},
        {IDM_TRANSPORT_TERRAIN, "KVWC_LANDTRANSPORTLISTWINDOW_CNAME",
         "輸送可能地形（搭載及び発進が可能となる地形）"},
    };
    for (const Case& c : cases) {
        Command(c.command);
        Pump();
        HWND window = wgtest::FindOwnWindow(c.className);
        // Ends the whole test at the first window that is missing; the class name in the message
        // tells which case it was.
        ASSERT_NE(window, nullptr) << c.className;
        EXPECT_TRUE(IsWindowVisible(window));
        char text[128] = {};
        GetWindowTextA(window, text, sizeof text);
        EXPECT_STREQ(text, c.caption);
        EXPECT_NE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
        // A right click asks the main window to close it.
        SendMessageA(window, WM_RBUTTONDOWN, 0, 0);
        Pump();
        EXPECT_EQ(wgtest::FindOwnWindow(c.className), nullptr) << c.className;
    }
}

TEST_F(SettingsWindowsTest, TheTerrainListsButtonShowsAndHidesItsOptionWindow)
{
    Command(IDM_TERRAIN_INFO);
    Pump();
    HWND list = wgtest::FindOwnWindow("KVWC_LANDLISTWINDOW_CNAME");
    ASSERT_NE(list, nullptr);
    // The lookup has to find hidden windows too, as this one exists before it is first shown.
    HWND options = wgtest::FindOwnWindow("KVWC_LANDLISTOPTIONWINDOW_CNAME");
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(IsWindowVisible(options)) << "made hidden with the list";
    // The same button is pressed twice: the first press shows the options and turns the caption to
    // "<<", the second hides them and brings back ">>".
    for (bool shown : {true, false}) {
        SendMessageA(list, WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
        Pump();
        EXPECT_EQ(IsWindowVisible(options) != 0, shown);
        char caption[8] = {};
        GetDlgItemTextA(list, 1003, caption, sizeof caption);
        EXPECT_STREQ(caption, shown ? "<<" : ">>");
    }
    // Closing the list takes its option window with it.
    SendMessageA(list, WM_RBUTTONDOWN, 0, 0);
    Pump();
    // Asks about the old handle, so a window that was merely hidden would fail here.
    EXPECT_FALSE(IsWindow(options));
}

TEST_F(SettingsWindowsTest, TheVictoryWindowTogglesAndRemembersIt)
{
    Command(IDM_VICTORY_CONDITIONS);
    Pump();
    // "#32770" is the system's class for every standard dialog, so the caption is needed to tell
    // this one apart.
    HWND window = wgtest::FindOwnWindow("#32770", "勝利条件確認");
    ASSERT_NE(window, nullptr);
    // The default is the opposite of the expected value, here and in the read after closing, so a
    // missing entry fails the test instead of passing by chance.
    EXPECT_TRUE(zkCIniEntry(kEnvironmentSection, "ShowWinInfo").ReadBool(false));
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
    Pump();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(zkCIniEntry(kEnvironmentSection, "ShowWinInfo").ReadBool(true));
}

TEST_F(SettingsWindowsTest, ShiftWithRuleInformationEditsTheRulesInDeveloperMode)
{
    zkCIniEntry(kEnvironmentSection, "MOONS_RISEN").WriteString("TRUE");
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The high bit, 0x80, marks a key as down. SetKeyboardState changes only this thread's key
    // table, which is enough because the command is handled on the same thread.
    keys[VK_SHIFT] = 0x80;
    SetKeyboardState(keys);
    std::string caption;
    wgtest::DriveModal([&] { Command(IDM_RULE_INFO); },
                       {
                           wgtest::Check([&](HWND d) {
                               char text[64] = {};
                               GetWindowTextA(d, text, sizeof text);
                               caption = text;
                           }),
                           wgtest::Post(WM_COMMAND, IDCANCEL),
                       });
    // The key table outlives the test, so Shift has to be released or later tests on this thread
    // would still see it held.
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
    EXPECT_EQ(caption, "ルール設定");
    // Without Shift the command toggles the rule information window instead.
    EXPECT_FALSE(m_window->GetToggles().IsOpen(INFO_RULE));
}

TEST_F(SettingsWindowsTest, MapSettingsChangedAndCancelledDuringAGameLeaveItAsItWas)
{
    wgtest::TempDir dir;
    const std::string before = SavedBytes(dir, "before.n7s");
    // Without this, a difference after the dialog could come from saving itself, such as a value
    // that changes with each save.
    ASSERT_EQ(SavedBytes(dir, "again.n7s"), before) << "a save is the same twice";
    KVWCMapSettingDialog dialog(m_window, MAP_SETTING_IN_GAME);
    // Starts at a value other than the expected 0, so the check below proves that Run returned and
    // gave its result.
    int result = -1;
    wgtest::DriveModal([&] { result = dialog.Run(); },
                       {
                           // The participation, the music and the alliances of the camps shown.
                           [](HWND d) {
                               HWND list = GetDlgItem(d, 1115);
                               SendMessageA(list, CB_SETCURSEL, 0, 0);
                               // CB_SETCURSEL does not send CBN_SELCHANGE to the parent, so the
                               // notification is posted by hand for the dialog to learn of the new
                               // selection.
                               PostMessageA(d, WM_COMMAND, MAKEWPARAM(1115, CBN_SELCHANGE),
                                            reinterpret_cast<LPARAM>(list));
                               // The index counts from 0, so 2 picks the third item of control
                               // 1172.
                               SendDlgItemMessageA(d, 1171 + 1, CB_SETCURSEL, 2, 0);
                               return true;
                           },
                           wgtest::Post(BM_CLICK, 0, 0, 1187 + 8 + 2),
                           wgtest::Post(BM_CLICK, 0, 0, 1259 + 3),
                           wgtest::Wait(3),
                           wgtest::Shot("map_setting_dialog_in_game"),
                           wgtest::Click(1396),
                       });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(SavedBytes(dir, "after.n7s"), before);
}

} // namespace
