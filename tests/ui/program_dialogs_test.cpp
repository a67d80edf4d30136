// The dialogs around a game: the phase-start notice and its setting, the information-window
// toggles with their Show values, the game file selection with its pages, its preview and a
// damaged save, and the save dialog's filter.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>
#include <functional>
#include <string>

#include "framework/ini.h"
#include "framework/window.h"
#include "game/game.h"
#include "game/settings.h"
#include "rules/game_thread.h"
#include "tests/support/game_fixture.h"
#include "tests/support/game_process.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "ui/file_preview.h"
#include "ui/main_window.h"
#include "ui/new_game_dialog.h"
#include "ui/phase_start_dialog.h"
#include "ui/save_as_dialog.h"
#include "ui/tutorial_dialog.h"
#include "campaign/briefing_dialog.h"
#include "data/data_path.h"
#include "ui/window_toggles.h"

namespace {

/// Runs @p step on this thread every 30 ms while a modal dialog runs.
std::function<void()> g_step;

void CALLBACK Step(HWND, UINT, UINT_PTR, DWORD)
{
    if (g_step) {
        g_step();
    }
}

class Stepper {
public:
    explicit Stepper(std::function<void()> step)
    {
        g_step = std::move(step);
        m_timer = SetTimer(nullptr, 0, 30, &Step);
    }
    ~Stepper()
    {
        KillTimer(nullptr, m_timer);
        g_step = nullptr;
    }

private:
    UINT_PTR m_timer;
};

BOOL CALLBACK MatchDialog(HWND hwnd, LPARAM param)
{
    char name[16] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(hwnd)) {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

/// The visible dialog of this thread, or null.
HWND OpenDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &MatchDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::string ShotPath(const char* name)
{
    const std::string folder = wgtest::ProgramFolder() + "shots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + name + ".bmp";
}

using ProgramDialogsDesktop = wgtest::GameTest;

TEST_F(ProgramDialogsDesktop, ThePhaseNoticeExplainsItsPhaseAndTurnsItselfOff)
{
    EXPECT_STREQ(PhaseNoticeCaption(PHASE_SUPPLY), "補給フェイズ");
    EXPECT_STREQ(PhaseNoticeCaption(PHASE_START), "");
    EXPECT_NE(std::string(PhaseNoticeBody(PHASE_PRODUCTION)).find("【生産フェイズ】"), std::string::npos);

    struct Row {
        int clicks;
        bool shownAfter;
    };
    // Checking and unchecking again before OK leaves the notice on.
    for (const Row& row : {Row{1, false}, Row{2, true}, Row{0, true}}) {
        zkCIniEntry(kEnvironmentSection, "FaseAction").WriteBool(true);
        std::string caption;
        int clicked = 0;
        bool shot = false;
        Stepper stepper([&] {
            HWND dialog = OpenDialog();
            if (dialog == nullptr) {
                return;
            }
            if (!shot && row.clicks == 1) {
                shot = wgtest::SaveWindowShot(dialog, ShotPath("program_phase_notice"));
            }
            char text[64] = {};
            GetWindowTextA(dialog, text, sizeof text);
            caption = text;
            if (clicked < row.clicks) {
                ++clicked;
                SendDlgItemMessageA(dialog, KVWCPhaseStartDialog::kCheckId, BM_CLICK, 0, 0);
                return;
            }
            PostMessageA(dialog, WM_COMMAND, KVWCPhaseStartDialog::kOkId, 0);
        });
        KVWCPhaseStartDialog dialog(nullptr, PHASE_ACTION);
        ASSERT_TRUE(dialog.DoModal());
        EXPECT_EQ(caption, "行動フェイズ");
        EXPECT_EQ(zkCIniEntry(kEnvironmentSection, "FaseAction").ReadBool(true), row.shownAfter)
            << row.clicks;
    }
}

// ---- Information-window toggles ------------------------------------------------------------

/// A stand-in information window: a plain popup.
class PlainWindow : public zkCWindow {
public:
    explicit PlainWindow(zkCWindow* owner) : zkCWindow("WG_TEST_INFO_WINDOW", owner, 0)
    {
        m_style = WS_POPUP;
        m_width = 50;
        m_height = 50;
    }
};

zkCWindow* MakePlainWindow(int, zkCWindow* owner)
{
    auto* window = zkWindowNew<PlainWindow>(owner);
    window->Create();
    return window;
}

class WindowTogglesTest : public wgtest::GameTest {
protected:
    void TearDown() override
    {
        SetInfoWindowFactory(nullptr);
        wgtest::GameTest::TearDown();
    }
    static int Show(const char* key) { return zkCIniEntry(kEnvironmentSection, key).ReadInt(-1); }
};

TEST_F(WindowTogglesTest, ShowAndHideRememberTheWindowInItsShowValue)
{
    SetInfoWindowFactory(&MakePlainWindow);
    KVWCWindowToggles toggles(nullptr);
    EXPECT_TRUE(toggles.Show(INFO_TROOP_LIST));
    EXPECT_EQ(Show("ShowTroopList"), 1);
    EXPECT_EQ(toggles.OpenCommands(), std::vector<UINT>{InfoWindowEntry(INFO_TROOP_LIST).command});
    toggles.Toggle(INFO_TROOP_LIST);
    EXPECT_FALSE(toggles.IsOpen(INFO_TROOP_LIST));
    EXPECT_EQ(Show("ShowTroopList"), 0) << "not reopened on the next resume";

    // The show and hide requests of the table reach the same toggles.
    EXPECT_TRUE(toggles.HandleRequest(InfoWindowEntry(INFO_COUNTRY).showRequest));
    EXPECT_TRUE(toggles.IsOpen(INFO_COUNTRY));
    // A window closed by itself is closed for the toggles too.
    DestroyWindow(toggles.Get(INFO_COUNTRY)->GetHandle());
    EXPECT_FALSE(toggles.IsOpen(INFO_COUNTRY));
    EXPECT_FALSE(toggles.HandleRequest(WM_USER + 3));
}

TEST_F(WindowTogglesTest, ResumingReopensTheWindowsRememberedOpen)
{
    SetInfoWindowFactory(&MakePlainWindow);
    zkCIniEntry(kEnvironmentSection, "ShowSenkaInfo").WriteBool(true);
    zkCIniEntry(kEnvironmentSection, "ShowHistory").WriteBool(true); // not a key of the table
    KVWCWindowToggles toggles(nullptr);
    toggles.ReopenSaved();
    EXPECT_TRUE(toggles.IsOpen(INFO_TOOL)) << "the tool window opens without a ShowTool value";
    EXPECT_TRUE(toggles.IsOpen(INFO_SENKA));
    EXPECT_FALSE(toggles.IsOpen(INFO_HISTORY));
    EXPECT_FALSE(toggles.IsOpen(INFO_TROOP_LIST));
    // Leaving the game closes its windows but keeps what they remember.
    toggles.CloseGameWindows();
    EXPECT_FALSE(toggles.IsOpen(INFO_SENKA));
    EXPECT_EQ(Show("ShowSenkaInfo"), 1);
}

TEST_F(WindowTogglesTest, AWindowTheProgramDoesNotHaveIsNeverOpenAndRemembersNothing)
{
    KVWCWindowToggles toggles(nullptr);
    EXPECT_FALSE(toggles.Show(INFO_HISTORY));
    toggles.Toggle(INFO_HISTORY);
    toggles.Hide(INFO_HISTORY);
    EXPECT_FALSE(toggles.IsOpen(INFO_HISTORY));
    EXPECT_EQ(Show("ShowActionHistory"), -1);
    toggles.ReopenSaved();
    EXPECT_TRUE(toggles.OpenCommands().empty());
}

// ---- Game file selection and the save dialog --------------------------------------------------

TEST(FileSelection, PagesOf14)
{
    const int rows[][2] = {{0, 1}, {1, 1}, {14, 1}, {15, 2}, {28, 2}, {29, 3}};
    for (const auto& row : rows) {
        EXPECT_EQ(FilePageCount(row[0]), row[1]) << row[0];
    }
}

TEST_F(ProgramDialogsDesktop, PatternsByModeAndCategory)
{
    struct Row {
        bool resume;
        int category;
        const char* pattern;
    };
    const Row rows[] = {
        {true, 0, "*.g7n"}, {true, 1, "*.g7s"}, {true, 2, "*.g7c"},
        {false, 0, "*.n7m"}, {false, 1, "*.n7s"}, {false, 2, "*.n7c"}, {false, 3, "Kmap\\*.n7s"},
    };
    for (const Row& row : rows) {
        KVWCNewGameDialog dialog(nullptr, false, row.resume, false, row.category);
        EXPECT_EQ(dialog.Pattern(), row.pattern) << row.resume << row.category;
    }
}

TEST(SaveDialog, FilterAndPreviewedKinds)
{
    const std::string normal = std::string("ヴァルメリア2007(*.v7s)") + '\0' + "*.v7s" + '\0' + '\0';
    EXPECT_EQ(SaveDialogFilter("v7s", false), normal);
    const std::string simple = "ヴァルメリア2007ｼﾝﾌﾟﾙﾓｰﾄﾞ(*.g7x)";
    EXPECT_EQ(SaveDialogFilter("g7x", true).substr(0, simple.size()), simple);
    EXPECT_TRUE(IsPreviewExtension("save\\a.V7S", false));
    EXPECT_TRUE(IsPreviewExtension("a.n7m", false));
    EXPECT_FALSE(IsPreviewExtension("a.txt", false));
    EXPECT_FALSE(IsPreviewExtension("a.n7m", true)) << "simple mode previews its own kinds";
    EXPECT_TRUE(IsPreviewExtension("a.n7x", true));
}

TEST_F(ProgramDialogsDesktop, ADamagedSaveIsListedAsUnreadableAndCannotBeResumed)
{
    wgtest::TempDir dir;
    SetCamp(0, PARTICIPATION_PERSON);
    SetCamp(1, PARTICIPATION_COMPUTER);
    Game().GetProgress().turn = 3;
    const std::string good = dir.File("good.g7s");
    ASSERT_TRUE(Game().SaveGame(good.c_str(), 0, 0));
    std::string bytes = wgtest::ReadFileBytes(good);
    // Cut short after its magic: the blocks do not read.
    wgtest::WriteFileBytes(dir.File("broken.g7s"), bytes.substr(0, 64));
    for (int i = 0; i < 15; ++i) {
        CopyFileA(good.c_str(), dir.File("more" + std::to_string(10 + i) + ".g7s").c_str(), FALSE);
    }
    zkCIniEntry(kEnvironmentSection, "SaveGamePath").WriteString(dir.Path().c_str());

    wgtest::MessageBoxRecorder boxes;
    bool brokenRefused = false;
    bool goodShown = false;
    bool pagesSeen = false;
    int step = 0;
    KVWCNewGameDialog dialog(nullptr, false, true, false, 1);
    Stepper stepper([&] {
        HWND hwnd = dialog.GetHandle();
        if (hwnd == nullptr) {
            return;
        }
        char text[128] = {};
        switch (step++) {
        case 0:
            // 17 files on two pages, sorted: "broken", "good", "more10" ...
            EXPECT_EQ(dialog.GetFiles().size(), 17u);
            GetWindowTextA(GetDlgItem(hwnd, KVWCNewGameDialog::kFirstRowId), text, sizeof text);
            EXPECT_STREQ(text, "broken.g7s");
            EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, KVWCNewGameDialog::kPreviousId)));
            pagesSeen = IsWindowEnabled(GetDlgItem(hwnd, KVWCNewGameDialog::kNextId)) != FALSE;
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kFirstRowId, BN_CLICKED), 0);
            break;
        case 1:
            GetDlgItemTextA(hwnd, KVWCNewGameDialog::kFirstPaneId, text, sizeof text);
            brokenRefused = std::string(text).find("読み込めません") != std::string::npos &&
                            !IsWindowEnabled(GetDlgItem(hwnd, KVWCNewGameDialog::kAcceptId));
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kAcceptId, BN_CLICKED), 0);
            SendMessageA(hwnd, WM_COMMAND,
                         MAKEWPARAM(KVWCNewGameDialog::kFirstRowId + 1, BN_CLICKED), 0);
            break;
        case 2:
            GetDlgItemTextA(hwnd, KVWCNewGameDialog::kFirstPaneId + KVWCFilePreviewPane::kSizeId,
                            text, sizeof text);
            goodShown = std::string(text) == "サイズ：8x6";
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kAcceptId, BN_CLICKED), 0);
            break;
        default:
            break;
        }
    });
    ASSERT_TRUE(dialog.Run());
    EXPECT_TRUE(pagesSeen) << "a second page";
    EXPECT_TRUE(brokenRefused) << "the damaged save is shown as unreadable and cannot be resumed";
    EXPECT_TRUE(goodShown);
    ASSERT_TRUE(dialog.IsChosen());
    EXPECT_EQ(dialog.GetChosenPath(), good);
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the damaged file is reported once";
    char folder[MAX_PATH] = {};
    zkCIniEntry(kEnvironmentSection, "SaveGamePath").ReadString("", folder, sizeof folder);
    EXPECT_EQ(std::string(folder), dir.Path());
}

TEST_F(ProgramDialogsDesktop, TheNewGameModeListsTheMapsByTheirNames)
{
    // The scenario category of the sample maps' folder.
    std::string rowText;
    std::string paneName;
    int step = 0;
    KVWCNewGameDialog dialog(nullptr, false, false, false, 1);
    Stepper stepper([&] {
        HWND hwnd = dialog.GetHandle();
        if (hwnd == nullptr) {
            return;
        }
        if (step++ == 0) {
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kFirstRowId, BN_CLICKED), 0);
            return;
        }
        char text[128] = {};
        GetWindowTextA(hwnd, text, sizeof text);
        EXPECT_STREQ(text, "新規ゲーム");
        GetDlgItemTextA(hwnd, KVWCNewGameDialog::kFirstPaneId, text, sizeof text);
        paneName = text;
        wgtest::SaveWindowShot(hwnd, ShotPath("program_new_game"));
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kCancelId, BN_CLICKED), 0);
    });
    ASSERT_TRUE(dialog.Run());
    EXPECT_FALSE(dialog.IsChosen()) << "cancelled";
    // The sample scenarios, sorted.
    const std::vector<std::string>& files = dialog.GetFiles();
    EXPECT_NE(std::find(files.begin(), files.end(), "fourseas.n7s"), files.end());
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));
    EXPECT_EQ(paneName.rfind("マップ名：", 0), 0u);
    EXPECT_GT(paneName.size(), std::string("マップ名：").size()) << "the scenario's map is named";
}

TEST_F(ProgramDialogsDesktop, WithoutTutorialsTheListHasOnlyItsButtons)
{
    KVWCTutorialDialog dialog(nullptr, 40, 40);
    EXPECT_TRUE(dialog.GetEntries().empty()) << "the sample catalogue has no tutorial";
    bool startDisabled = false;
    int closeTop = -1;
    Stepper stepper([&] {
        HWND hwnd = dialog.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        startDisabled = !IsWindowEnabled(GetDlgItem(hwnd, KVWCTutorialDialog::kStartId));
        RECT close;
        GetWindowRect(GetDlgItem(hwnd, KVWCTutorialDialog::kCloseId), &close);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&close), 2);
        closeTop = close.top;
        wgtest::SaveWindowShot(hwnd, ShotPath("program_tutorial"));
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(KVWCTutorialDialog::kCloseId, BN_CLICKED), 0);
    });
    ASSERT_TRUE(dialog.DoModal());
    EXPECT_FALSE(dialog.IsChosen());
    EXPECT_TRUE(startDisabled);
    EXPECT_EQ(closeTop, 16);
}

TEST_F(ProgramDialogsDesktop, TheBriefingOfTheSampleScenarioLeadsThroughItsPagesToTheStart)
{
    std::string path;
    BuildDataPath(path, "fourseas.n7s", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    ASSERT_TRUE(Game().HasScenarioInfo());
    KVWCBriefingDialog briefing(nullptr, 0);
    std::vector<std::pair<int, int>> pages;
    bool startShownOnLast = false;
    Stepper stepper([&] {
        HWND hwnd = briefing.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        const KVWCBriefingNavigator& n = briefing.GetNavigator();
        pages.emplace_back(n.Kind(), n.Index());
        char name[64];
        std::snprintf(name, sizeof name, "program_briefing_%d_%d", n.Kind(), n.Index());
        wgtest::SaveWindowShot(hwnd, ShotPath(name));
        if (IsWindowVisible(GetDlgItem(hwnd, 1001))) {
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1001, BN_CLICKED), 0);
            return;
        }
        startShownOnLast = IsWindowVisible(GetDlgItem(hwnd, 1002)) != FALSE;
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1002, BN_CLICKED), 0);
    });
    EXPECT_EQ(briefing.Run(), 1) << "the start button starts the map";
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages.front(), std::make_pair(0, 0)) << "the news first";
    EXPECT_NE(std::find(pages.begin(), pages.end(), std::make_pair(1, 0)), pages.end());
    EXPECT_EQ(pages.back().first, 2) << "the conditions last";
    EXPECT_TRUE(startShownOnLast);
}

TEST_F(ProgramDialogsDesktop, TheBriefingFromTheMenuClosesFromItsFirstPage)
{
    std::string path;
    BuildDataPath(path, "fourseas.n7s", DATA_PATH_MAP);
    ASSERT_EQ(Game().SetUpFromFile(path.c_str()), 1);
    KVWCBriefingDialog briefing(nullptr, 1);
    int firstKind = -1;
    Stepper stepper([&] {
        HWND hwnd = briefing.GetHandle();
        if (hwnd == nullptr || !IsWindowVisible(hwnd)) {
            return;
        }
        firstKind = briefing.GetNavigator().Kind();
        SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(1000, BN_CLICKED), 0);
    });
    EXPECT_EQ(briefing.Run(), 0);
    EXPECT_EQ(firstKind, BRIEFING_PAGE_MISSION) << "no news from the menu";
}

TEST_F(ProgramDialogsDesktop, ADamagedSaveChosenFromAGameLeadsBackToTheStartScreen)
{
    wgtest::TempDir dir;
    SetCamp(0, PARTICIPATION_PERSON);
    const std::string good = dir.File("a.g7s");
    ASSERT_TRUE(Game().SaveGame(good.c_str(), 0, 0));
    // Whole enough for the list's preview, cut before the end: only loading it fails.
    const std::string bytes = wgtest::ReadFileBytes(good);
    wgtest::WriteFileBytes(good, bytes.substr(0, bytes.size() - 40));
    zkCIniEntry(kEnvironmentSection, "SaveGamePath").WriteString(dir.Path().c_str());

    auto* window = new KVWCMainWindow;
    g_app.SetMainWindow(window);
    ASSERT_EQ(window->Create(), 1);
    Game().SetGameInProgress(true);
    window->ShowGameWindows();
    ASSERT_EQ(window->GetStartScreen(), nullptr);

    wgtest::MessageBoxRecorder boxes;
    int steps = 0;
    Stepper stepper([&] {
        HWND dialog = OpenDialog();
        if (dialog == nullptr) {
            return;
        }
        if (++steps > 3) {
            SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); // the save could not be chosen
            return;
        }
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kFirstRowId, BN_CLICKED), 0);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(KVWCNewGameDialog::kAcceptId, BN_CLICKED), 0);
    });
    EXPECT_FALSE(window->ResumeGame(-1, -1, false));
    EXPECT_FALSE(Game().IsGameInProgress());
    EXPECT_FALSE(boxes.Boxes().empty()) << "the damaged save is reported";
    EXPECT_NE(window->GetStartScreen(), nullptr) << "not an empty map";
    DestroyWindow(window->GetHandle());
    delete window;
}

TEST_F(ProgramDialogsDesktop, TheFileDialogsOpenOnTheMainWindow)
{
    wgtest::TempDir dir;
    zkCIniEntry(kEnvironmentSection, "SaveGamePath").WriteString(dir.Path().c_str());
    auto* window = new KVWCMainWindow;
    g_app.SetMainWindow(window);
    ASSERT_EQ(window->Create(), 1);
    HWND main = window->GetHandle();
    POINT clientOrigin = {0, 0};
    ClientToScreen(main, &clientOrigin);
    RECT frame = {};
    ::GetClientRect(main, &frame);
    MapWindowPoints(main, nullptr, reinterpret_cast<POINT*>(&frame), 2);
    RECT seen = {};
    auto openAndClose = [&](const std::function<void()>& open) {
        seen = {};
        Stepper stepper([&] {
            if (HWND dialog = OpenDialog()) {
                GetWindowRect(dialog, &seen);
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
            }
        });
        open();
    };
    // The game file selection, to resume or start: at the main window's client origin.
    for (bool resume : {true, false}) {
        openAndClose([&] { resume ? window->ResumeGame(-1, -1, false) : window->NewGame(); });
        EXPECT_EQ(seen.left, clientOrigin.x) << (resume ? "resume" : "new game");
        EXPECT_EQ(seen.top, clientOrigin.y) << (resume ? "resume" : "new game");
    }
    // The save dialog says nothing of its place: centred on the main window's client area.
    std::string path;
    std::string name;
    openAndClose([&] { SaveGameAsDialog(window, dir.Path(), "a", false, path, name); });
    ASSERT_GT(seen.right, seen.left) << "the save dialog opened";
    EXPECT_NEAR((seen.left + seen.right) / 2, (frame.left + frame.right) / 2, 1);
    EXPECT_NEAR((seen.top + seen.bottom) / 2, (frame.top + frame.bottom) / 2, 1);
    DestroyWindow(main);
    delete window;
}

} // namespace
