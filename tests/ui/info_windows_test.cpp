// The information windows as the main window opens them: each from its menu command or key with
// its class and title, closed by the same command; the tool window's buttons reach the main
// window; the history lists, filters and exports a played game; the change of player hands a
// camp to the computer, which plays its next turn.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "data/rule_block.h"
#include "framework/message_box.h"
#include "framework/sprite_button.h"
#include "game/game.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "tests/support/fake_windows.h"
#include "tests/support/game_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/self_play.h"
#include "tests/support/test_files.h"
#include "tests/ui/dialog_driver.h"
#include "ui/info_windows.h"
#include "ui/main_window.h"
#include "ui/window_toggles.h"
#include "windows/condition_info_window.h"
#include "windows/history_window.h"

namespace {

std::string ClassOf(HWND window)
{
    char name[128] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

std::string TextOf(HWND window)
{
    char text[128] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

/// Runs this thread's messages for @p ms.
void Pump(int ms)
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

class InfoWindowsTest : public wgtest::GameTest {
protected:
    void SetUp() override
    {
        wgtest::GameTest::SetUp();
        SetInfoWindowFactory(MakeInfoWindow);
        SetCompanionWindowFactory(MakeCompanionWindow);
    }
    void TearDown() override
    {
        if (m_window != nullptr && m_window->GetHandle() != nullptr) {
            DestroyWindow(m_window->GetHandle());
        }
        delete m_window;
        g_app.SetMainWindow(nullptr);
        SetInfoWindowFactory(nullptr);
        SetCompanionWindowFactory(nullptr);
        wgtest::GameTest::TearDown();
    }
    void OpenMainWindow()
    {
        m_window = new KVWCMainWindow;
        g_app.SetMainWindow(m_window);
        ASSERT_EQ(m_window->Create(), 1);
        m_window->ShowGameWindows();
    }
    void Command(UINT id) { SendMessageA(m_window->GetHandle(), WM_COMMAND, id, 0); }
    KVWCWindowToggles& Toggles() { return m_window->GetToggles(); }

    KVWCMainWindow* m_window = nullptr;
};

TEST_F(InfoWindowsTest, EachOpensFromItsCommandWithItsClassAndClosesAgain)
{
    SetCamp(0, PARTICIPATION_PERSON);
    SetCamp(1, PARTICIPATION_COMPUTER);
    Game().GetProgress().displayedCamp = 0;
    Game().SetGameInProgress(true);
    OpenMainWindow();
    struct Case {
        UINT command;
        int which;
        const char* className;
        const char* title;
    };
    const Case cases[] = {
        {IDM_TOOL_WINDOW, INFO_TOOL, "KVWC_TOOLWINDOW_CNAME", "ツール"},
        {IDM_COUNTRY_INFO, INFO_COUNTRY, "KVWC_COUNTRYINFOWINDOW_CNAME", "陣営情報"},
        {IDM_CONDITION_INFO, INFO_CONDITION, "KVWC_CONDITIONINFOWINDOW_CNAME", "状況表"},
        {IDM_BATTLE_RESULTS, INFO_SENKA, "KVWC_SENKAINFOWINDOW_CNAME", "戦果表"},
        {IDM_HISTORY, INFO_HISTORY, "KVWC_HISTORYWINDOW_CNAME", "履歴"},
        {IDM_DESTROYED_TROOPS, INFO_DESTROYED_TROOPS, "KVWC_DESTROYTROOPLISTWINDOW_CNAME",
         "全滅部隊表"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        Command(c.command);
        ASSERT_TRUE(Toggles().IsOpen(c.which));
        const HWND window = Toggles().Get(c.which)->GetHandle();
        EXPECT_EQ(ClassOf(window), c.className);
        EXPECT_EQ(TextOf(window), c.title);
        EXPECT_TRUE(IsWindowVisible(window));
        Command(c.command);
        EXPECT_FALSE(IsWindow(window)) << "the same command closes it";
    }
    // The tool window is a child of the main window; the history's option window waits hidden.
    Command(IDM_TOOL_WINDOW);
    EXPECT_EQ(GetParent(Toggles().Get(INFO_TOOL)->GetHandle()), m_window->GetHandle());
    Command(IDM_HISTORY);
    const zkCWindow* options = Toggles().GetCompanion(INFO_HISTORY);
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(ClassOf(options->GetHandle()), "KVWC_HISTORYOPTIONWINDOW_CNAME");
    EXPECT_FALSE(IsWindowVisible(options->GetHandle()));
    // Its ">>" button asks the main window to show it.
    SendMessageA(Toggles().Get(INFO_HISTORY)->GetHandle(), WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED),
                 0);
    Pump(100);
    EXPECT_TRUE(IsWindowVisible(options->GetHandle()));
    Command(IDM_HISTORY);
    EXPECT_EQ(Toggles().GetCompanion(INFO_HISTORY), nullptr) << "closed with the history";
}

TEST_F(InfoWindowsTest, TheKeysOfTheCampInformationAndTheToolWindow)
{
    SetCamp(0, PARTICIPATION_PERSON);
    Game().SetGameInProgress(true);
    OpenMainWindow();
    HACCEL keys = LoadAcceleratorsA(GetModuleHandleA(nullptr),
                                    MAKEINTRESOURCEA(IDR_MAIN_ACCELERATORS));
    ASSERT_NE(keys, nullptr);
    for (const auto& [key, which] : {std::pair{VK_F3, INFO_COUNTRY}, std::pair{VK_F5, INFO_TOOL}}) {
        MSG press{m_window->GetHandle(), WM_KEYDOWN, static_cast<WPARAM>(key), 0, 0, {0, 0}};
        ASSERT_TRUE(TranslateAcceleratorA(m_window->GetHandle(), keys, &press)) << key;
        EXPECT_TRUE(Toggles().IsOpen(which)) << key;
    }
}

TEST_F(InfoWindowsTest, TheToolWindowsButtonsToggleTheWindowsAndFollowTheirState)
{
    SetCamp(0, PARTICIPATION_PERSON);
    Game().SetGameInProgress(true);
    OpenMainWindow();
    Command(IDM_TOOL_WINDOW);
    const HWND tool = Toggles().Get(INFO_TOOL)->GetHandle();
    // Without a person's phase the window buttons are grey; the phase message enables them.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tool, 1003)));
    // The camp information button asks the main window, which opens the window and tells the
    // button.
    SendMessageA(tool, WM_COMMAND, MAKEWPARAM(1003, BN_CLICKED), 0);
    Pump(200);
    EXPECT_TRUE(Toggles().IsOpen(INFO_COUNTRY));
    auto* button = dynamic_cast<zkCSpriteButton*>(zkCWindow::FromHandle(GetDlgItem(tool, 1003)));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsLatched());
    Command(IDM_COUNTRY_INFO);
    Pump(100);
    EXPECT_FALSE(button->IsLatched()) << "closed from the menu, released";
    // The hex sizes: the size in force is pressed and cannot be clicked.
    Game().zoomLevel = 1;
    SendMessageA(tool, WM_USER + 105, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tool, 1007)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tool, 1008)));
    SendMessageA(tool, WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), 0);
    Pump(200);
    EXPECT_EQ(Game().zoomLevel, 2);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(tool, 1008)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(tool, 1007)));
}

TEST_F(InfoWindowsTest, AChangeOfPlayerHandsTheCampToTheComputerWhichPlaysItsNextTurn)
{
    const std::string path = Game().DataPath("training.n7m", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    Game().GetMapInfo().turnLimit = 3;
    ASSERT_EQ(Game().GetCamp(0).participation, PARTICIPATION_PERSON);
    wgtest::FakeWindows windows(wgtest::FakeWindows::Mode::Queued);
    windows.Install();
    OpenMainWindow();
    Game().StartGame();
    ASSERT_TRUE(wgtest::WaitUntil([&] { return Game().IsUiPhaseWaitPending(); }));
    ASSERT_EQ(Game().GetProgress().actingCamp, 0);
    // Cancel leaves every camp as it was.
    wgtest::DriveModal([&] { Command(IDM_PLAYER_CHANGE); },
                       {wgtest::Check([](HWND dialog) {
                            HWND box = GetDlgItem(dialog, 1008);
                            char text[16] = {};
                            GetWindowTextA(box, text, sizeof text);
                            EXPECT_STREQ(text, "USER");
                            EXPECT_TRUE(IsWindowEnabled(box));
                            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1010)))
                                << "a camp that does not take part";
                        }),
                        wgtest::Click(1007)});
    EXPECT_EQ(Game().GetCamp(0).participation, PARTICIPATION_PERSON);
    ASSERT_TRUE(Game().IsUiPhaseWaitPending()) << "the person's phase still waits";
    // "COMP" and OK: the computer plays on from this phase, and every turn after.
    wgtest::DriveModal([&] { Command(IDM_PLAYER_CHANGE); },
                       {wgtest::Post(CB_SETCURSEL, 1, 0, 1008), wgtest::Wait(2),
                        wgtest::Click(1006)});
    EXPECT_EQ(Game().GetCamp(0).participation, PARTICIPATION_COMPUTER);
    bool personWaited = false;
    ASSERT_TRUE(wgtest::WaitUntil(
        [&] {
            Pump(10);
            personWaited = personWaited || Game().IsUiPhaseWaitPending();
            return Game().IsGameThreadFinished();
        },
        30000));
    EXPECT_FALSE(personWaited) << "no phase waited for a person after the change";
    EXPECT_GT(Game().GetProgress().turn, 3) << "the game played to its turn limit";
    bool campZeroActed = false;
    for (int i = 0; i < Game().GetHistoryCount(); ++i) {
        const KVWCHistoryEntry& entry = Game().GetHistoryEntry(i);
        campZeroActed = campZeroActed || (entry.camp0 == 0 && entry.turn >= 2);
    }
    EXPECT_TRUE(campZeroActed) << "camp 0's later turns are in the log";
}

namespace {

/// Selects turn range @p range in the history's box as a person would.
void SelectRange(HWND history, int range)
{
    HWND box = GetDlgItem(history, 1032);
    SendMessageA(box, CB_SETCURSEL, static_cast<WPARAM>(range), 0);
    SendMessageA(history, WM_COMMAND, MAKEWPARAM(1032, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(box));
}

} // namespace

TEST_F(InfoWindowsTest, TheHistoryOfAPlayedGameListsEveryTurnFiltersAndExports)
{
    wgtest::SelfPlayGame play;
    ASSERT_TRUE(play.SetUp("eightcamps.n7m", 12, 7));
    // Twelve turns of eight computer camps take about 10 s alone and several times that on a busy
    // machine: the bound only catches a game that never ends, within the case's own limit.
    ASSERT_TRUE(play.Play(150000));
    KVWCGame& game = Game();
    ASSERT_GT(game.GetHistoryCount(), 0);
    const int turn = game.GetProgress().turn;
    game.GetProgress().displayedCamp = 8; // no viewing camp: every camp's events
    game.settings.historyOption = -1;
    game.SetGameInProgress(true);
    OpenMainWindow();
    Command(IDM_HISTORY);
    auto* history = dynamic_cast<KVWCHistoryWindow*>(Toggles().Get(INFO_HISTORY));
    ASSERT_NE(history, nullptr);
    const HWND window = history->GetHandle();
    EXPECT_EQ(SendDlgItemMessageA(window, 1032, CB_GETCOUNT, 0, 0), turn / 10 + 1);
    // Range by range, the rows are that range's entries, newest first; together, the whole log.
    std::vector<int> all;
    for (int range = 0; range <= turn / 10; ++range) {
        SelectRange(window, range);
        const std::vector<int> rows = history->ListedEntries();
        for (size_t i = 0; i < rows.size(); ++i) {
            const int t = game.GetHistoryEntry(rows[i]).turn;
            EXPECT_GE(t, range == 0 ? 1 : 10 * range);
            EXPECT_LE(t, 10 * range + 9);
            if (i > 0) {
                EXPECT_LT(rows[i], rows[i - 1]) << "newest first";
            }
        }
        all.insert(all.end(), rows.begin(), rows.end());
    }
    int listable = 0; // entries that name a camp: a viewer of every camp lists them all
    for (int i = 0; i < game.GetHistoryCount(); ++i) {
        listable += game.GetHistoryEntry(i).camps != 0 ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(all.size()), listable) << "every turn is listed";
    // Only the fights: the option window's box of "戦闘" alone.
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
    Pump(100);
    HWND options = Toggles().GetCompanion(INFO_HISTORY)->GetHandle();
    ASSERT_TRUE(IsWindowVisible(options));
    for (int id = 1004; id <= 1031; ++id) {
        if (id != 1008) {
            SendDlgItemMessageA(options, id, BM_CLICK, 0, 0);
        }
    }
    EXPECT_EQ(static_cast<uint32_t>(game.settings.historyOption), 0x10004000u);
    Pump(100);
    SelectRange(window, 0);
    int fights = 0;
    for (int i = 0; i < game.GetHistoryCount(); ++i) {
        const KVWCHistoryEntry& entry = game.GetHistoryEntry(i);
        fights += (entry.code == HIST_BATTLE || entry.code == HIST_GROUND_ATTACK) &&
                          entry.turn <= 9
                      ? 1
                      : 0;
    }
    const std::vector<int> shown = history->ListedEntries();
    EXPECT_EQ(static_cast<int>(shown.size()), fights);
    for (int entry : shown) {
        const int code = game.GetHistoryEntry(entry).code;
        EXPECT_TRUE(code == HIST_BATTLE || code == HIST_GROUND_ATTACK) << code;
    }
    // The export holds the fights of every turn, one CR LF line each, the old file replaced
    // only by the whole new one.
    wgtest::TempDir dir;
    const std::string path = dir.File("history.txt");
    wgtest::WriteFileBytes(path, "old");
    ASSERT_TRUE(history->ExportTo(path.c_str()));
    const std::string bytes = wgtest::ReadFileBytes(path);
    int lines = 0;
    int everyFight = 0;
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) {
        ++lines;
    }
    for (int i = 0; i < game.GetHistoryCount(); ++i) {
        const int code = game.GetHistoryEntry(i).code;
        everyFight += code == HIST_BATTLE || code == HIST_GROUND_ATTACK ? 1 : 0;
    }
    EXPECT_EQ(lines, everyFight);
    EXPECT_EQ(bytes.size() >= 2 ? bytes.substr(bytes.size() - 2) : "", "\r\n");
    // A file that cannot be replaced keeps its old bytes, and the person is told.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    wgtest::MessageBoxRecorder boxes;
    EXPECT_FALSE(history->ExportTo(path.c_str()));
    CloseHandle(held);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "注意");
    EXPECT_EQ(wgtest::ReadFileBytes(path), bytes);
    game.SetGameInProgress(false);
}

TEST_F(InfoWindowsTest, AnAnthemIsChosenFromTheCampsAnthemCell)
{
    SetCamp(0, PARTICIPATION_PERSON).inPlay = 1;
    SetCamp(1, PARTICIPATION_COMPUTER).inPlay = 0; // out of the game
    Game().GetCamp(0).music = 0;
    Game().GetProgress().displayedCamp = 0;
    Game().SetGameInProgress(true);
    OpenMainWindow();
    Command(IDM_COUNTRY_INFO);
    const HWND window = Toggles().Get(INFO_COUNTRY)->GetHandle();
    const HWND combo = GetDlgItem(window, 1009);
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(IsWindowVisible(combo));
    // Camp 1's cell: a camp out of the game keeps its anthem.
    SendMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(107 + 124 + 10, 193 + 5));
    EXPECT_FALSE(IsWindowVisible(combo));
    // Camp 0's cell opens the box over it with the camp's anthem selected.
    SendMessageA(window, WM_LBUTTONDOWN, 0, MAKELPARAM(107 + 10, 193 + 5));
    ASSERT_TRUE(IsWindowVisible(combo));
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0), 0);
    ASSERT_GE(SendMessageA(combo, CB_GETCOUNT, 0, 0), 3);
    SendMessageA(combo, CB_SETCURSEL, 2, 0);
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(1009, CBN_CLOSEUP), reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(Game().GetCamp(0).music, 2);
    EXPECT_FALSE(IsWindowVisible(combo));
}

TEST_F(InfoWindowsTest, TheSituationShowsOnlyTheCampsTheViewerMayLookAt)
{
    SetCamp(0, PARTICIPATION_PERSON, 0x03);
    SetCamp(1, PARTICIPATION_COMPUTER, 0x03);
    SetCamp(2, PARTICIPATION_COMPUTER);
    Game().GetProgress().displayedCamp = 0;
    Game().GetTurnStats().resize(3);
    SetRule(RULE_CAMP_INFO_OPEN, 0);
    Game().SetGameInProgress(true);
    OpenMainWindow();
    Command(IDM_CONDITION_INFO);
    auto* situation = dynamic_cast<KVWCConditionInfoWindow*>(Toggles().Get(INFO_CONDITION));
    ASSERT_NE(situation, nullptr);
    const HWND page = FindWindowExA(situation->GetHandle(), nullptr,
                                    "KVWC_CONDITIONINFOPAGEWINDOW_CNAME", nullptr);
    ASSERT_NE(page, nullptr);
    auto shown = [&](int camp) { return IsWindowVisible(GetDlgItem(page, 1001 + camp)) != FALSE; };
    EXPECT_TRUE(shown(0));
    EXPECT_TRUE(shown(1)) << "an ally";
    EXPECT_FALSE(shown(2)) << "an enemy, while the camps' figures are closed";
    EXPECT_EQ(situation->GetShownCamps(), 0x03);
    // A camp's mark switches its line off and on.
    SendMessageA(page, WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0);
    EXPECT_EQ(situation->GetShownCamps(), 0x01);
    // With the figures open every camp that takes part has its mark.
    SetRule(RULE_CAMP_INFO_OPEN, 1);
    SendMessageA(situation->GetHandle(), WM_USER + 105, 0, 0);
    EXPECT_TRUE(shown(2));
    EXPECT_EQ(situation->GetShownCamps(), 0x05);
}

} // namespace
