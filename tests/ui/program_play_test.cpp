// The game program played as a person plays it, from outside its windows: the sample map picked
// on the start screen and confirmed in its briefing, a turn played against the computer camp,
// the game saved under a name, the program ended and started again, the game resumed from the
// file selection with its preview, and found where it was. Every screen passed on the way is
// written to build/bin/shots/ for a look.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/game.h"
#include "game/map_info.h"
#include "game/progress.h"
#include "game/save_preview.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "tests/support/game_process.h"
#include "tests/support/test_files.h"
#include "ui/main_window.h"

using wgtest::GameProcess;
using wgtest::TempDir;

namespace {

/// The board's size and the place of the training map's entry on it (the sample catalogue).
constexpr int kBoardWidth = 960;
constexpr int kBoardHeight = 680;
constexpr POINT kTrainingEntry = {96 + 60, 284 + 10};
constexpr char kStartScreenClass[] = "KVWC_MAINMENUWINDOW_CNAME";

std::string ShotPath(const char* name)
{
    const std::string folder = wgtest::ProgramFolder() + "shots\\";
    CreateDirectoryA(folder.c_str(), nullptr);
    return folder + name + ".bmp";
}

void Click(HWND window, int x, int y)
{
    const LPARAM at = MAKELPARAM(x, y);
    PostMessageA(window, WM_MOUSEMOVE, 0, at);
    PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageA(window, WM_LBUTTONUP, 0, at);
}

void Press(HWND dialog, int id)
{
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeout)
{
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > timeout) {
            return false;
        }
        Sleep(50);
    }
    return true;
}

std::string TitleOf(HWND window)
{
    char title[MAX_PATH] = {};
    GetWindowTextA(window, title, sizeof title);
    return title;
}

/// What a save says of the game it holds: its turn, its phase and the camp whose phase it is.
struct SavedPlace {
    bool read = false;
    int turn = -1;
    int phase = -1;
    int camp = -1;
    std::string mapName;
};

SavedPlace ReadSavedPlace(const std::string& path)
{
    SavedPlace place;
    KVWCMapHeader header{};
    KVWCGameProgress progress{};
    KVWCSavePreview preview;
    preview.mapHeader = &header;
    preview.progress = &progress;
    if (g_game->ReadSavePreview(path.c_str(), preview, 0) == 1) {
        place.read = true;
        place.turn = progress.turn;
        place.phase = progress.phase;
        place.camp = progress.actingCamp;
        place.mapName = header.name;
    }
    return place;
}

class ProgramPlayDesktop : public testing::Test {
protected:
    void SetUp() override
    {
        // Only the save reader of the game object is used, on the test's own data.
        g_app.SetMainObject(new KVWCGame);
        g_game->Initialize();
    }
    void TearDown() override { g_app.DeleteMainObject(); }

    /// Answers the reports and questions of the game on the way (the income report, the end of
    /// the turn) until @p done holds; false on time-out.
    bool PlayUntil(GameProcess& game, const std::function<bool()>& done, DWORD timeout)
    {
        return WaitUntil(
            [&] {
                if (done()) {
                    return true;
                }
                // A fight of the battle scene: looked at once, then ended by a click.
                if (HWND scene = game.FindWindowOfClass("防御側"); scene != nullptr && IsWindowVisible(scene)) {
                    if (!m_sceneShot) {
                        Sleep(1500);
                        m_sceneShot = wgtest::SaveWindowShot(scene, ShotPath("program_battle_defender"));
                        if (HWND attacker = game.FindWindowOfClass("攻撃側")) {
                            wgtest::SaveWindowShot(attacker, ShotPath("program_battle_attacker"));
                        }
                    }
                    PostMessageA(scene, WM_LBUTTONDOWN, MK_LBUTTON, 0);
                    Sleep(100);
                }
                if (HWND box = game.FindWindowOfClass("#32770")) {
                    const std::string caption = TitleOf(box);
                    if (GetDlgItem(box, IDYES) != nullptr) {
                        if (!m_turnEndShot) {
                            m_turnEndShot = wgtest::SaveWindowShot(box, ShotPath("program_turn_end"));
                        }
                        PostMessageA(box, WM_COMMAND, IDYES, 0);
                    } else if (caption != "名前を付けてｹﾞｰﾑを保存" && caption != "ゲーム再開") {
                        if (!m_reportShot) {
                            Sleep(300);
                            m_reportShot = wgtest::SaveWindowShot(box, ShotPath("program_report"));
                        }
                        PostMessageA(box, WM_COMMAND, IDOK, 0);
                    }
                    Sleep(100);
                }
                return false;
            },
            timeout);
    }

    bool m_turnEndShot = false;
    bool m_reportShot = false;
    bool m_sceneShot = false;
};

} // namespace

TEST_F(ProgramPlayDesktop, ATurnPlayedSavedAndResumedAfterARestart)
{
    TempDir dir;
    GameProcess game(dir);
    // Computer turns without the pauses that let a person watch them.
    WritePrivateProfileStringA("Environment", "SleepTime", "0", game.Ini().c_str());
    WritePrivateProfileStringA("Environment", "SleepInterval", "1000", game.Ini().c_str());
    ASSERT_TRUE(game.Start());
    HWND window = game.WaitForMainWindow(20000);
    ASSERT_NE(window, nullptr);

    // The start screen: the training map picked on the board, then started.
    HWND screen = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (screen = wgtest::FindDescendant(window, kStartScreenClass)) != nullptr; }, 10000));
    RECT client;
    GetClientRect(screen, &client);
    const POINT origin = {(client.right - kBoardWidth) / 2, (client.bottom - kBoardHeight) / 2};
    Sleep(500);
    wgtest::SaveWindowShot(window, ShotPath("program_start_screen"));
    Click(screen, origin.x + kTrainingEntry.x, origin.y + kTrainingEntry.y);
    Sleep(700);
    wgtest::SaveWindowShot(window, ShotPath("program_start_selected"));
    HWND startButton = GetDlgItem(screen, 1000);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(startButton) != FALSE; }, 5000))
        << "selecting a map enables the start";
    Press(screen, 1000);

    // Its briefing, paged through to its start button and confirmed.
    constexpr int kBriefingNext = 1001;
    constexpr int kBriefingStart = 1002;
    HWND briefing = game.WaitForMessageBox(10000);
    ASSERT_NE(briefing, nullptr);
    Sleep(300);
    wgtest::SaveWindowShot(briefing, ShotPath("program_briefing"));
    for (int page = 0; page < 8 && !IsWindowVisible(GetDlgItem(briefing, kBriefingStart)); ++page) {
        Press(briefing, kBriefingNext);
        Sleep(200);
    }
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(briefing, kBriefingStart))) << "the last page starts";
    Press(briefing, kBriefingStart);
    ASSERT_TRUE(WaitUntil([&] { return TitleOf(window).find("演習場") != std::string::npos; }, 10000))
        << TitleOf(window);
    EXPECT_TRUE(WaitUntil([&] { return wgtest::FindDescendant(window, kStartScreenClass) == nullptr; },
                          5000))
        << "the map replaces the board";

    // The person's turn: the action phase and the production phase are ended (F12), and the
    // computer camp plays its turn. The save dialog opens once the person may act again: in
    // the second turn.
    HWND save = nullptr;
    int ends = 0;
    ASSERT_TRUE(PlayUntil(
        game,
        [&] {
            if (!m_turnEndShot) {
                if (++ends % 6 == 0) {
                    PostMessageA(window, WM_COMMAND, IDM_END_PHASE_OR_TURN, 0);
                }
                return false;
            }
            if ((save = game.FindWindowOfClass("#32770", "名前を付けてｹﾞｰﾑを保存")) != nullptr) {
                return true;
            }
            PostMessageA(window, WM_COMMAND, IDM_SAVE_AS, 0);
            return false;
        },
        40000))
        << "the turn ends and the save dialog opens";
    Sleep(500);
    wgtest::SaveWindowShot(save, ShotPath("program_save_as"));
    // The file name, then OK.
    for (int id : {0x47C, 0x480}) {
        SetDlgItemTextA(save, id, "演習その一");
    }
    PostMessageA(save, WM_COMMAND, IDOK, 0);
    const std::string saved = game.Folder() + "save\\演習その一.v7s";
    ASSERT_TRUE(WaitUntil([&] { return GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES; }, 10000))
        << saved;
    ASSERT_TRUE(WaitUntil([&] { return TitleOf(window).find("演習その一") != std::string::npos; }, 5000))
        << TitleOf(window);
    const SavedPlace before = ReadSavedPlace(saved);
    ASSERT_TRUE(before.read);
    EXPECT_EQ(before.turn, 2);
    EXPECT_EQ(before.phase, PHASE_ACTION);
    EXPECT_EQ(before.camp, 0);

    // Quit, and start again: the board shows the map last played.
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(game.WaitForExit(20000), 0);
    EXPECT_EQ(game.ReadSetting("ScenarioIdRoot"), 1);
    EXPECT_EQ(game.ReadSetting("ScenarioIdNode"), 1);
    ASSERT_TRUE(game.Start());
    window = game.WaitForMainWindow(20000);
    ASSERT_NE(window, nullptr);
    Sleep(800);
    wgtest::SaveWindowShot(window, ShotPath("program_restart_screen"));

    // The file selection: the save in the list, its preview, then resumed.
    PostMessageA(window, WM_COMMAND, IDM_RESUME_GAME, 0);
    HWND resume = game.WaitForMessageBox(10000, "ゲーム再開");
    ASSERT_NE(resume, nullptr);
    char row[MAX_PATH] = {};
    GetWindowTextA(GetDlgItem(resume, 1023), row, sizeof row);
    EXPECT_STREQ(row, "演習その一.v7s");
    Press(resume, 1023);
    Sleep(700);
    char mapName[128] = {};
    GetDlgItemTextA(resume, 1100, mapName, sizeof mapName);
    EXPECT_STREQ(mapName, "マップ名：演習場") << "the preview shows the save's map";
    wgtest::SaveWindowShot(resume, ShotPath("program_resume"));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(resume, 1000)) != FALSE);
    Press(resume, 1000);
    ASSERT_TRUE(WaitUntil([&] { return TitleOf(window).find("演習その一") != std::string::npos; }, 10000))
        << "the resumed game saves back to its file: " << TitleOf(window);
    Sleep(1500);
    wgtest::SaveWindowShot(window, ShotPath("program_resumed"));

    // Another map chosen from the running game and its briefing left with 戻る: the game the
    // person plays stays as it was (saved again below, it holds the same turn and phase).
    PostMessageA(window, WM_COMMAND, IDM_NEW_GAME, 0);
    HWND chooser = game.WaitForMessageBox(10000, "新規ゲーム");
    ASSERT_NE(chooser, nullptr);
    Sleep(500);
    Press(chooser, 1023);
    Sleep(500);
    wgtest::SaveWindowShot(chooser, ShotPath("program_new_game_from_game"));
    Press(chooser, 1000);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }, 10000));
    HWND otherBriefing = game.WaitForMessageBox(10000);
    ASSERT_NE(otherBriefing, nullptr) << "the other map's briefing";
    Sleep(300);
    Press(otherBriefing, 1000); // 戻る
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(otherBriefing); }, 10000));
    Sleep(1500);
    EXPECT_NE(TitleOf(window).find("演習その一"), std::string::npos) << TitleOf(window);
    EXPECT_EQ(wgtest::FindDescendant(window, kStartScreenClass), nullptr) << "no start screen";
    wgtest::SaveWindowShot(window, ShotPath("program_kept_game"));

    // The game menu of the person's action phase, opened from the keyboard.
    PostMessageA(window, WM_SYSCOMMAND, SC_KEYMENU, 'g');
    Sleep(700);
    wgtest::SaveWindowShot(window, ShotPath("program_game_menu"));
    PostMessageA(window, WM_CANCELMODE, 0, 0);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
    Sleep(300);

    // Where it was: saved again to its own file, it holds the same turn and phase.
    const std::string other = game.Folder() + "save\\演習その一.bak";
    ASSERT_TRUE(CopyFileA(saved.c_str(), other.c_str(), FALSE));
    DeleteFileA(saved.c_str());
    ASSERT_TRUE(PlayUntil(
        game,
        [&] {
            if (GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES) {
                return true;
            }
            PostMessageA(window, WM_COMMAND, IDM_SAVE, 0);
            return false;
        },
        20000));
    Sleep(300);
    const SavedPlace after = ReadSavedPlace(saved);
    ASSERT_TRUE(after.read);
    EXPECT_EQ(after.turn, before.turn);
    EXPECT_EQ(after.phase, before.phase);
    EXPECT_EQ(after.camp, before.camp);
    EXPECT_EQ(after.mapName, before.mapName);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForExit(20000), 0);
}
