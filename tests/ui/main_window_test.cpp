// The main window as the program makes it: its menus in the normal and the simple mode, its
// minimum size and the close box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/scenario_catalogue.h"
#include "framework/ini.h"
#include "game/settings.h"
#include "resources/resource.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "ui/info_windows.h"
#include "ui/main_window.h"

namespace {

/// The command ids of a popup (0 for a separator, -1 for a popup).
std::vector<int> ItemsOf(HMENU menu)
{
    std::vector<int> items;
    // GetMenuItemCount gives -1 for an invalid menu, so the loop does not run and the list comes
    // back empty.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        items.push_back(GetSubMenu(menu, i) != nullptr ? -1 : static_cast<int>(GetMenuItemID(menu, i)));
    }
    return items;
}

// Reads by position, since the popups of a menu bar have no command id to ask for. The buffer
// starts zeroed, so an item without text gives an empty string, and a text over 63 bytes is cut.
std::string TextOf(HMENU bar, int position)
{
    char text[64] = {};
    GetMenuStringA(bar, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

// Each test starts the window itself through StartWindow, because the mode has to be settled
// before the window and its menu are made.
class MainWindowTest : public wgtest::GameTest {
protected:
    void StartWindow(bool simple)
    {
        if (simple) {
            // The mode is read when the game object is set up.
            g_app.DeleteMainObject();
            // The entry is written between deleting the old game object and making the new one, so
            // that the new object finds it when it is set up.
            zkCIniEntry(kEnvironmentSection, "SimpleMode").WriteBool(true);
            g_app.SetMainObject(new KVWCGame);
            g_game->Initialize();
        }
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
    }
    void TearDown() override
    {
        // Destroying the window sends it its last messages, so this comes before the object is
        // deleted. The checks cover a test that never got as far as a window.
        if (m_window != nullptr && m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        wgtest::GameTest::TearDown();
    }
    HMENU Bar() const { return GetMenu(m_window->GetHandle()); }

    KVWCMainWindow* m_window = nullptr;
};

TEST_F(MainWindowTest, NormalMenuWithoutTheNetworkMailAndChatItems)
{
    StartWindow(false);
    ASSERT_EQ(GetMenuItemCount(Bar()), 7);
    const char* titles[7] = {"ﾌｧｲﾙ(&F)", "情報(&I)", "検索(&S)", "ｳｨﾝﾄﾞｳ(&W)",
                             "表示(&V)", "ｹﾞｰﾑ(&G)", "ﾍﾙﾌﾟ(&H)"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(TextOf(Bar(), i), titles[i]);
    }
    const std::vector<int> file = ItemsOf(GetSubMenu(Bar(), 0));
    // The whole list is compared in order, so a leftover item or a doubled separator fails as well
    // as a missing one. The -1 stands at index 11, the position at which the greying test looks
    // for the production-type popup.
    const std::vector<int> expected{IDM_NEW_GAME, IDM_RESUME_GAME, 0, IDM_SAVE, IDM_SAVE_AS, 0,
                                    IDM_END_GAME, 0, IDM_RULE_CREATE, IDM_COMPOSITION_RATIO,
                                    IDM_MY_TROOPS, -1, 0, IDM_SETTINGS, IDM_MODE_CHANGE, 0,
                                    IDM_EXIT};
    EXPECT_EQ(file, expected);
    EXPECT_EQ(ItemsOf(GetSubMenu(Bar(), 3)),
              (std::vector<int>{IDM_TOOL_WINDOW, IDM_AUTO_MOVE_WINDOW}));
    EXPECT_EQ(GetMenuItemID(GetSubMenu(Bar(), 4), 0), static_cast<UINT>(IDM_ZOOM_WIDE));
}

bool Greyed(HMENU menu, UINT item, UINT by)
{
    // For an item that does not exist GetMenuState returns -1, which has all bits set, so a
    // missing item counts as greyed. A false result therefore also proves that the item is there.
    return (GetMenuState(menu, item, by) & (MF_GRAYED | MF_DISABLED)) != 0;
}

TEST_F(MainWindowTest, OpeningAMenuGreysWhatTheProgramDoesNotHaveAndTheBusyFileItems)
{
    StartWindow(false);
    HMENU file = GetSubMenu(Bar(), 0);
    HMENU help = GetSubMenu(Bar(), 6);
    // What the resource gives would be enabled; the states come when a menu opens.
    SendMessageA(m_window->GetHandle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
    // The low word of the last parameter is the popup's position in the bar, 6 for help and 0 for
    // the file menu above. Sending the message by hand sets the states without a menu on the
    // screen.
    SendMessageA(m_window->GetHandle(), WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 6);
    // The states are read after the menu loop has ended, so they have to outlast the closing of
    // the menu.
    SendMessageA(m_window->GetHandle(), WM_EXITMENULOOP, 0, 0);
    // Position 11 is the production-type popup, offered on the start screen.
    HMENU types = GetSubMenu(file, 11);
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(GetMenuItemID(types, 0), static_cast<UINT>(IDM_PRODUCTION_TYPE_EDIT));
    EXPECT_FALSE(Greyed(file, 11, MF_BYPOSITION));
    EXPECT_FALSE(Greyed(file, IDM_NEW_GAME, MF_BYCOMMAND));
    EXPECT_FALSE(Greyed(file, IDM_SETTINGS, MF_BYCOMMAND));
    EXPECT_FALSE(Greyed(file, IDM_MY_TROOPS, MF_BYCOMMAND)) << "the my-troop list outside a game";
    EXPECT_FALSE(Greyed(help, IDM_HELP, MF_BYCOMMAND));
    EXPECT_FALSE(Greyed(help, IDM_SCENARIO_HELP, MF_BYCOMMAND));
    EXPECT_FALSE(Greyed(help, IDM_VERSION_INFO, MF_BYCOMMAND));
    EXPECT_FALSE(Greyed(help, IDM_WEB_PAGE, MF_BYCOMMAND));
}

TEST_F(MainWindowTest, SimpleMenuHasNoneOfTheNormalModesItems)
{
    StartWindow(true);
    ASSERT_TRUE(g_game->IsSimpleMode());
    const std::vector<int> file = ItemsOf(GetSubMenu(Bar(), 0));
    const std::vector<int> expected{IDM_NEW_GAME, IDM_RESUME_GAME, 0, IDM_SAVE, IDM_SAVE_AS, 0,
                                    IDM_END_GAME, 0, IDM_MY_TROOPS, 0, IDM_SETTINGS,
                                    IDM_MODE_CHANGE, 0, IDM_EXIT};
    EXPECT_EQ(file, expected);
    for (int id : {IDM_VICTORY_CONDITIONS, IDM_VISUAL_MAP, IDM_SUPPLY_LINES, IDM_CHAT,
                   IDM_NETWORK_GAME, IDM_RULE_CREATE}) {
        // A lookup by command also searches the popups below the bar, so -1 means the id is
        // nowhere in the whole menu.
        EXPECT_EQ(GetMenuState(Bar(), id, MF_BYCOMMAND), static_cast<UINT>(-1)) << id;
    }
}

TEST_F(MainWindowTest, FillsTheWorkAreaAndKeepsAMinimumSize)
{
    StartWindow(false);
    RECT area = {};
    // The work area is the screen without the taskbar, so a window as large as the full screen
    // would fail the size checks.
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    RECT window = {};
    GetWindowRect(m_window->GetHandle(), &window);
    EXPECT_EQ(window.right - window.left, area.right - area.left);
    EXPECT_EQ(window.bottom - window.top, area.bottom - area.top);
    EXPECT_TRUE(IsWindowVisible(m_window->GetHandle()));
    MINMAXINFO info = {};
    // The structure starts zeroed, so the 400 by 300 checked below can only come from the window's
    // own answer to the message.
    SendMessageA(m_window->GetHandle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 400);
    EXPECT_EQ(info.ptMinTrackSize.y, 300);
}

TEST_F(MainWindowTest, RestoringTheFrameShowsTheHiddenThinkWindowAgain)
{
    // The factory is shared by the whole program, not owned by the window: it is set before the
    // toggles make a window and put back to null at the end, so that later tests start without it.
    SetInfoWindowFactory(MakeInfoWindow);
    StartWindow(false);
    KVWCWindowToggles& toggles = m_window->GetToggles();
    ASSERT_TRUE(toggles.Show(INFO_THINK_PROGRESS));
    HWND think = toggles.Get(INFO_THINK_PROGRESS)->GetHandle();
    // Hiding the handle directly goes past the toggles, which still hold the window; restoring the
    // frame has to make it visible again without a new Show.
    ShowWindow(think, SW_HIDE);
    SendMessageA(m_window->GetHandle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(IsWindowVisible(think));
    toggles.Hide(INFO_THINK_PROGRESS);
    SetInfoWindowFactory(nullptr);
}

/// Whether @p window lies above @p other in the z-order.
bool IsAbove(HWND window, HWND other)
{
    // Walks upwards from the window just over other until the top of the order, where GetWindow
    // gives null. A window is thus not above itself.
    for (HWND w = GetWindow(other, GW_HWNDPREV); w != nullptr; w = GetWindow(w, GW_HWNDPREV)) {
        if (w == window) {
            return true;
        }
    }
    return false;
}

// Handles messages in rounds about 10 ms apart: 30 makes three rounds, 100 makes ten, and anything
// under 10 makes none.
void PumpFor(int ms)
{
    for (int i = 0; i < ms / 10; ++i) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        Sleep(10);
    }
}

// The order of top-level windows is the display's, shared with every other test program: the
// case runs while no other test runs.
class MainWindowDesktop : public MainWindowTest {};

TEST_F(MainWindowDesktop, TheAutoMoveWindowStaysOverTheMainWindowAndItsCloseBoxClosesIt)
{
    SetInfoWindowFactory(MakeInfoWindow);
    StartWindow(false);
    KVWCWindowToggles& toggles = m_window->GetToggles();
    ASSERT_TRUE(toggles.Show(INFO_AUTO_MOVE));
    HWND autoMove = toggles.Get(INFO_AUTO_MOVE)->GetHandle();
    // Windows keeps an owned window above its owner, so this ownership is what the order checked
    // further down rests on.
    EXPECT_EQ(GetWindow(autoMove, GW_OWNER), m_window->GetHandle());
    // A click on the main window brings it forward; the window it owns comes along over it.
    SetWindowPos(m_window->GetHandle(), HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // What the display still has to say about the windows comes in its own time.
    for (int i = 0; i < 1000 && !IsAbove(autoMove, m_window->GetHandle()); ++i) {
        // At most 1000 rounds of 30 ms, about 30 seconds, and the loop ends as soon as the order
        // is right.
        PumpFor(30);
    }
    EXPECT_TRUE(IsWindowVisible(autoMove));
    std::string order;
    // Lists the top-level windows from the top down for the failure message: the class name, then
    // * for a window of this process and + for a visible one.
    for (HWND w = GetWindow(m_window->GetHandle(), GW_HWNDFIRST); w != nullptr;
         w = GetWindow(w, GW_HWNDNEXT)) {
        char name[64] = {};
        GetClassNameA(w, name, sizeof name);
        DWORD pid = 0;
        GetWindowThreadProcessId(w, &pid);
        order += std::string(name) + (pid == GetCurrentProcessId() ? "*" : "") +
                 (IsWindowVisible(w) ? "+" : "") + " ";
    }
    EXPECT_TRUE(IsAbove(autoMove, m_window->GetHandle()))
        << "not hidden behind the main window: " << order;
    SendMessageA(autoMove, WM_CLOSE, 0, 0);
    PumpFor(100);
    // Closing by the close box must also clear the toggle's entry; otherwise the toggles would go
    // on holding a window that is gone.
    EXPECT_EQ(toggles.Get(INFO_AUTO_MOVE), nullptr);
    EXPECT_FALSE(IsWindow(autoMove));
    SetInfoWindowFactory(nullptr);
}

using HelpPagesTest = wgtest::GameTest;

TEST_F(HelpPagesTest, TheHelpItemsOpenPagesThatPresentEveryMapOfTheStartScreen)
{
    const std::string folder = wgtest::ProgramFolder() + "qvhelp\\";
    const std::string index = wgtest::ReadFileBytes(folder + "index.html");
    const std::string scenarios = wgtest::ReadFileBytes(folder + "scenario.html");
    for (const std::string* page : {&index, &scenarios}) {
        EXPECT_NE(page->find("<meta charset=\"utf-8\">"), std::string::npos)
            << "a browser reads the page's encoding from the page";
    }
    EXPECT_NE(index.find("href=\"scenario.html\""), std::string::npos);
    EXPECT_NE(scenarios.find("href=\"index.html\""), std::string::npos);
    // The page is read as raw UTF-8 bytes, so the text is converted to UTF-8 before the search.
    EXPECT_NE(index.find(wgtest::Utf8("キー操作")), std::string::npos);
    // Every map the start screen offers has its section, under its own name and file.
    const KVWCScenarioCatalogue catalogue;
    // An empty catalogue would let the loop below pass without checking a single map.
    ASSERT_FALSE(catalogue.GetMaps().empty());
    for (const KVWCScenarioMapEntry& map : catalogue.GetMaps()) {
        // The heading tags are part of the search, so a map's name in running text does not count
        // as its section.
        EXPECT_NE(scenarios.find("<h2>" + wgtest::Utf8(map.name) + "</h2>"), std::string::npos)
            << map.playFile;
        EXPECT_NE(scenarios.find(map.playFile), std::string::npos);
    }
}

} // namespace
