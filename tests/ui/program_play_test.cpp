// The game program played as a person plays it, from outside its windows: the sample map picked
// on the start screen and confirmed in its briefing, a turn played against the computer camp,
// the game saved under a name, the program ended and started again, the game resumed from the
// file selection with its preview, and found where it was. Every screen passed on the way is
// written to build/bin/shots/ for a look.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "campaign/campaign_format.h"
#include "campaign/troop_deploy_dialog.h"
#include "data/scenario_catalogue.h"
#include "data/scenario_format.h"
#include "game/game.h"
#include "game/map_info.h"
#include "game/progress.h"
#include "game/save_preview.h"
#include "game/world_troop_roster.h"
#include "resources/resource.h"
#include "rules/game_thread.h"
#include "tests/support/game_process.h"
#include "tests/support/test_files.h"
#include "ui/hex_geometry.h"
#include "ui/main_window.h"
#include "ui/new_game_dialog.h"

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

/// Presses button @p id of @p dialog and returns once the dialog has handled it, however busy the
/// machine: for buttons whose handler returns at once (a page, a row, a category), never for one
/// that opens a dialog of its own.
bool PressAndWait(HWND dialog, int id)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)), SMTO_NORMAL, 30000,
                               &result) != 0;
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

    /// Computer turns without the pauses that let a person watch them, their fights in the
    /// simplified window that the play closes at once (the animated scene has tests of its own).
    static void Quicken(GameProcess& game)
    {
        WritePrivateProfileStringA("Environment", "SleepTime", "0", game.Ini().c_str());
        WritePrivateProfileStringA("Environment", "SleepInterval", "1000", game.Ini().c_str());
        WritePrivateProfileStringA("Environment", "FightOnReal", "0", game.Ini().c_str());
    }
    /// The dialog of caption @p caption that menu command @p id opens, shown; null on time-out.
    static HWND OpenFromMenu(GameProcess& game, HWND window, UINT id, const char* caption)
    {
        PostMessageA(window, WM_COMMAND, id, 0);
        HWND dialog = game.WaitForMessageBox(30000, caption);
        Sleep(300);
        return dialog;
    }
    /// In the save dialog @p save: the file name @p name, then OK; the save's path once it is
    /// written, or empty on time-out.
    static std::string SaveUnder(GameProcess& game, HWND save, const char* name)
    {
        for (int id : {0x47C, 0x480}) {
            SetDlgItemTextA(save, id, name);
        }
        PostMessageA(save, WM_COMMAND, IDOK, 0);
        const std::string saved = game.Folder() + "save\\" + name + ".v7s";
        const bool written = WaitUntil(
            [&] { return GetFileAttributesA(saved.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000);
        return written ? saved : std::string();
    }
    /// Starts the program: its main window in @p window and its start screen, or null.
    static HWND StartToBoard(GameProcess& game, HWND& window)
    {
        window = nullptr;
        HWND screen = nullptr;
        if (!game.Start() || (window = game.WaitForMainWindow(60000)) == nullptr) {
            return nullptr;
        }
        WaitUntil([&] { return (screen = wgtest::FindDescendant(window, kStartScreenClass)) != nullptr; },
                  30000);
        return screen;
    }

    /// Picks the training map on the start screen @p screen and starts it through its
    /// briefing, paged to its start button; with @p shots each screen on the way is written.
    static void StartTrainingMap(GameProcess& game, HWND window, HWND screen, bool shots)
    {
        RECT client;
        GetClientRect(screen, &client);
        const POINT origin = {(client.right - kBoardWidth) / 2, (client.bottom - kBoardHeight) / 2};
        Sleep(500);
        if (shots) {
            wgtest::SaveWindowShot(window, ShotPath("program_start_screen"));
        }
        Click(screen, origin.x + kTrainingEntry.x, origin.y + kTrainingEntry.y);
        Sleep(700);
        if (shots) {
            wgtest::SaveWindowShot(window, ShotPath("program_start_selected"));
        }
        HWND startButton = GetDlgItem(screen, 1000);
        ASSERT_TRUE(WaitUntil([&] { return IsWindowEnabled(startButton) != FALSE; }, 30000))
            << "selecting a map enables the start";
        Press(screen, 1000);

        constexpr int kBriefingNext = 1001;
        constexpr int kBriefingStart = 1002;
        HWND briefing = game.WaitForMessageBox(30000);
        ASSERT_NE(briefing, nullptr);
        Sleep(300);
        if (shots) {
            wgtest::SaveWindowShot(briefing, ShotPath("program_briefing"));
        }
        for (int page = 0; page < 8 && !IsWindowVisible(GetDlgItem(briefing, kBriefingStart)); ++page) {
            PressAndWait(briefing, kBriefingNext);
        }
        ASSERT_TRUE(IsWindowVisible(GetDlgItem(briefing, kBriefingStart))) << "the last page starts";
        Press(briefing, kBriefingStart);
        ASSERT_TRUE(WaitUntil([&] { return TitleOf(window).find("演習場") != std::string::npos; }, 30000))
            << TitleOf(window);
        EXPECT_TRUE(WaitUntil([&] { return wgtest::FindDescendant(window, kStartScreenClass) == nullptr; },
                              30000))
            << "the map replaces the board";
    }

    bool m_turnEndShot = false;
    bool m_reportShot = false;
};

} // namespace

TEST_F(ProgramPlayDesktop, ATurnPlayedSavedAndResumedAfterARestart)
{
    TempDir dir;
    GameProcess game(dir);
    Quicken(game);
    HWND window = nullptr;
    // The start screen: the training map picked on the board, then started.
    HWND screen = StartToBoard(game, window);
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartTrainingMap(game, window, screen, true));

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
        120000))
        << "the turn ends and the save dialog opens";
    Sleep(500);
    wgtest::SaveWindowShot(save, ShotPath("program_save_as"));
    const std::string saved = SaveUnder(game, save, "演習その一");
    ASSERT_FALSE(saved.empty()) << "saved under its name";
    ASSERT_TRUE(WaitUntil([&] { return TitleOf(window).find("演習その一") != std::string::npos; }, 30000))
        << TitleOf(window);
    const SavedPlace before = ReadSavedPlace(saved);
    ASSERT_TRUE(before.read);
    EXPECT_EQ(before.turn, 2);
    EXPECT_EQ(before.phase, PHASE_ACTION);
    EXPECT_EQ(before.camp, 0);

    // Quit, and start again: the board shows the map last played.
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(game.WaitForExit(60000), 0);
    EXPECT_EQ(game.ReadSetting("ScenarioIdRoot"), 1);
    EXPECT_EQ(game.ReadSetting("ScenarioIdNode"), 1);
    ASSERT_TRUE(game.Start());
    window = game.WaitForMainWindow(60000);
    ASSERT_NE(window, nullptr);
    Sleep(800);
    wgtest::SaveWindowShot(window, ShotPath("program_restart_screen"));

    // The file selection: the save in the list, its preview, then resumed.
    PostMessageA(window, WM_COMMAND, IDM_RESUME_GAME, 0);
    HWND resume = game.WaitForMessageBox(30000, "ゲーム再開");
    ASSERT_NE(resume, nullptr);
    char row[MAX_PATH] = {};
    GetWindowTextA(GetDlgItem(resume, 1023), row, sizeof row);
    EXPECT_STREQ(row, "演習その一.v7s");
    ASSERT_TRUE(PressAndWait(resume, 1023));
    Sleep(700);
    char mapName[128] = {};
    GetDlgItemTextA(resume, 1100, mapName, sizeof mapName);
    EXPECT_STREQ(mapName, "マップ名：演習場") << "the preview shows the save's map";
    wgtest::SaveWindowShot(resume, ShotPath("program_resume"));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(resume, 1000)) != FALSE);
    Press(resume, 1000);
    ASSERT_TRUE(WaitUntil([&] { return TitleOf(window).find("演習その一") != std::string::npos; }, 30000))
        << "the resumed game saves back to its file: " << TitleOf(window);
    Sleep(1500);
    wgtest::SaveWindowShot(window, ShotPath("program_resumed"));

    // Another map chosen from the running game and its briefing left with 戻る: the game the
    // person plays stays as it was (saved again below, it holds the same turn and phase).
    PostMessageA(window, WM_COMMAND, IDM_NEW_GAME, 0);
    HWND chooser = game.WaitForMessageBox(30000, "新規ゲーム");
    ASSERT_NE(chooser, nullptr);
    Sleep(500);
    Press(chooser, 1023);
    Sleep(500);
    wgtest::SaveWindowShot(chooser, ShotPath("program_new_game_from_game"));
    Press(chooser, 1000);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }, 30000));
    HWND otherBriefing = game.WaitForMessageBox(30000);
    ASSERT_NE(otherBriefing, nullptr) << "the other map's briefing";
    Sleep(300);
    Press(otherBriefing, 1000); // 戻る
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(otherBriefing); }, 30000));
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
        60000));
    Sleep(300);
    const SavedPlace after = ReadSavedPlace(saved);
    ASSERT_TRUE(after.read);
    EXPECT_EQ(after.turn, before.turn);
    EXPECT_EQ(after.phase, before.phase);
    EXPECT_EQ(after.camp, before.camp);
    EXPECT_EQ(after.mapName, before.mapName);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForExit(60000), 0);
}

namespace {

/// Sets the turn limit of the map file @p path (its header, section 1 of the container); with
/// @p winner >= 0 that camp wins when the turns run out (its camp record, section 2).
bool SetTurnLimit(const std::string& path, uint16_t turns, int winner = -1)
{
    std::string bytes = wgtest::ReadFileBytes(path);
    if (bytes.size() < sizeof(KVWCScenarioHeader)) {
        return false;
    }
    KVWCScenarioHeader header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    const KVWCScenarioDirectoryEntry& mapHeader = header.sections[SECTION_MAP_HEADER];
    const size_t at = mapHeader.offset + offsetof(KVWCMapHeader, turnLimit);
    if (at + 2 > bytes.size()) {
        return false;
    }
    std::memcpy(&bytes[at], &turns, 2);
    if (winner >= 0) {
        const KVWCScenarioDirectoryEntry& camps = header.sections[SECTION_CAMPS];
        const size_t result = camps.offset + static_cast<size_t>(camps.size) * winner +
                              offsetof(KVWCStoredCamp, autoPlayByte);
        if (winner >= static_cast<int>(camps.count) || result >= bytes.size()) {
            return false;
        }
        bytes[result] = 1; // the turn limit is its victory
    }
    wgtest::WriteFileBytes(path, bytes);
    return true;
}

/// The used troops of the roster file at @p path, by name.
std::vector<std::string> RosterNames(const std::string& path)
{
    KVWCWorldTroopRoster roster;
    roster.Load(path);
    std::vector<int32_t> used;
    roster.CollectUsed(used);
    std::vector<std::string> names;
    for (int32_t packed : used) {
        const KVWCTroop& troop = roster.GetTroop(packed >> 16);
        names.emplace_back(troop.name, strnlen(troop.name, sizeof troop.name));
    }
    return names;
}

/// Plays on until @p done holds (false on time-out): ends the person's phases, answers the
/// reports, questions and end screens, and starts the briefing of a map that follows; dialogs
/// that @p mine holds are left to @p done.
bool PlayOn(GameProcess& game, HWND window, const std::function<bool()>& done, DWORD timeout,
            const std::function<bool(HWND)>& mine = [](HWND) { return false; })
{
    int ticks = 0;
    return WaitUntil(
        [&] {
            if (done()) {
                return true;
            }
            HWND box = game.FindWindowOfClass("#32770");
            if (box != nullptr && mine(box)) {
                Sleep(50);
            } else if (box != nullptr) {
                HWND start = GetDlgItem(box, 1002);
                char kind[16] = {};
                GetClassNameA(start, kind, sizeof kind);
                if (start != nullptr && IsWindowVisible(start) && std::string(kind) == "Button") {
                    Press(box, 1002); // a briefing: started
                } else {
                    PostMessageA(box, WM_COMMAND, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK, 0);
                    PostMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
                }
                Sleep(150);
            } else if (++ticks % 6 == 0) {
                PostMessageA(window, WM_COMMAND, IDM_END_PHASE_OR_TURN, 0);
            }
            return false;
        },
        timeout) || (wgtest::SaveWindowShot(window, ShotPath("program_play_on_timeout")), false);
}

/// Answers every question of the program with Yes until @p done holds; false on time-out.
bool AnswerYesUntil(GameProcess& game, const std::function<bool()>& done, DWORD timeout)
{
    return WaitUntil(
        [&] {
            if (HWND box = game.FindWindowOfClass("#32770")) {
                if (GetDlgItem(box, IDYES) != nullptr) {
                    PostMessageA(box, WM_COMMAND, IDYES, 0);
                    Sleep(150);
                }
            }
            return done();
        },
        timeout);
}

/// In the registration dialog @p regist: candidates @p first and @p first + 1 registered beside
/// the @p listed entries of its right list, the dialog closed with its questions (end, and save)
/// answered yes, and the board shown again. Shots @p shot and @p shot "_done" on the way.
void RegisterTwoTroops(GameProcess& game, HWND window, HWND regist, int listed, const std::string& shot,
                       int first = 0)
{
    Sleep(500);
    HWND candidates = GetDlgItem(regist, 1000);
    // The registering camp may have brought nobody onto the map (the transfer troops' own camp
    // in the change-field mode): the troops of another listed camp are chosen with its button.
    wgtest::SaveWindowShot(regist, ShotPath(shot.c_str()));
    for (int camp = 0; camp < 8 && SendMessageA(candidates, LB_GETCOUNT, 0, 0) < first + 2; ++camp) {
        if (IsWindowEnabled(GetDlgItem(regist, 1003 + camp))) {
            PressAndWait(regist, 1003 + camp);
        }
    }
    ASSERT_GE(SendMessageA(candidates, LB_GETCOUNT, 0, 0), first + 2) << "two troops to register";
    for (int item = first; item < first + 2; ++item) {
        SendMessageA(candidates, LB_SETSEL, TRUE, item);
    }
    SendMessageA(regist, WM_COMMAND, MAKEWPARAM(1000, LBN_SELCHANGE), reinterpret_cast<LPARAM>(candidates));
    ASSERT_TRUE(PressAndWait(regist, 1019));
    Sleep(500);
    EXPECT_EQ(SendDlgItemMessageA(regist, 1001, LB_GETCOUNT, 0, 0), listed + 2);
    wgtest::SaveWindowShot(regist, ShotPath((shot + "_done").c_str()));
    Press(regist, 1020);
    ASSERT_TRUE(AnswerYesUntil(
        game, [&] { return wgtest::FindDescendant(window, kStartScreenClass) != nullptr; }, 60000))
        << "the finished map gives way to the board";
}

/// The client position of the centre of the start screen's entry for @p file.
bool BoardEntry(HWND screen, bool worldMode, const char* file, POINT& at)
{
    KVWCScenarioCatalogue catalogue(worldMode);
    for (const KVWCScenarioMapEntry& entry : catalogue.GetMaps()) {
        if (entry.playFile == file) {
            RECT client;
            GetClientRect(screen, &client);
            at.x = (client.right - kBoardWidth) / 2 + entry.left + entry.width / 2;
            at.y = (client.bottom - kBoardHeight) / 2 + entry.top + entry.height / 2;
            return true;
        }
    }
    return false;
}

} // namespace

TEST_F(ProgramPlayDesktop, AChangeFieldMapsTroopsJoinTheTransferTroopsAcrossARestart)
{
    TempDir dir;
    GameProcess game(dir);
    Quicken(game);
    // The map ends after its first turn: the end of a played map, without a whole war.
    ASSERT_TRUE(SetTurnLimit(game.Folder() + "qvmap\\pass.n7m", 1));
    const std::string rosterFile = game.Folder() + "worldtroop.dat";
    ASSERT_EQ(GetFileAttributesA(rosterFile.c_str()), INVALID_FILE_ATTRIBUTES) << "no roster yet";
    HWND window = nullptr;
    HWND screen = StartToBoard(game, window);
    ASSERT_NE(screen, nullptr);
    Sleep(500);

    // 転戦モード: the country page, a country, its initial troops accepted.
    Press(screen, 1025);
    HWND countries = game.WaitForMessageBox(30000);
    ASSERT_NE(countries, nullptr) << "the country page";
    Sleep(300);
    Press(countries, 1002 + 2);
    Sleep(300);
    wgtest::SaveWindowShot(countries, ShotPath("program_country_select"));
    Press(countries, 1000);
    HWND initial = game.WaitForMessageBox(30000, "初期部隊確認");
    ASSERT_NE(initial, nullptr);
    Sleep(300);
    const int initialCount =
        static_cast<int>(SendDlgItemMessageA(initial, 1001, LB_GETCOUNT, 0, 0));
    ASSERT_GT(initialCount, 0);
    wgtest::SaveWindowShot(initial, ShotPath("program_initial_troops"));
    Press(initial, 1008);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(initial) && !IsWindow(countries); }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return RosterNames(rosterFile).size() == static_cast<size_t>(initialCount); }, 30000))
        << "the accepted roster is written";

    // 国境の峠 from the change-field board, its briefing to the camp choice, started.
    POINT entry{};
    ASSERT_TRUE(BoardEntry(screen, true, "pass.n7m", entry));
    Click(screen, entry.x, entry.y);
    Sleep(700);
    Press(screen, 1000);
    HWND briefing = game.WaitForMessageBox(30000);
    ASSERT_NE(briefing, nullptr);
    Sleep(300);
    wgtest::SaveWindowShot(briefing, ShotPath("program_change_field_conditions"));
    PostMessageA(briefing, WM_COMMAND, IDOK, 0); // Enter: on to the camp choice
    Sleep(500);
    wgtest::SaveWindowShot(briefing, ShotPath("program_change_field_camp_choice"));
    Press(briefing, 1002);
    ASSERT_TRUE(WaitUntil([&] { return TitleOf(window).find("国境の峠") != std::string::npos; }, 30000))
        << TitleOf(window);

    // The turn is played to the map's end; its end opens the registration.
    HWND regist = nullptr;
    ASSERT_TRUE(PlayOn(
        game, window,
        [&] { return (regist = game.FindWindowOfClass("#32770", "転戦部隊登録")) != nullptr; },
        90000, [](HWND box) { return TitleOf(box) == "転戦部隊登録"; }))
        << "the map ends and its survivors may join the transfer troops";
    ASSERT_NO_FATAL_FAILURE(
        RegisterTwoTroops(game, window, regist, initialCount, "program_change_field_registration"));
    const std::vector<std::string> saved = RosterNames(rosterFile);
    EXPECT_EQ(saved.size(), static_cast<size_t>(initialCount + 2)) << "written on closing";

    // Started again: the transfer troops are read back and listed.
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(game.WaitForExit(60000), 0);
    screen = StartToBoard(game, window);
    ASSERT_NE(screen, nullptr);
    Sleep(500);
    Press(screen, 1025);
    Sleep(500);
    EXPECT_EQ(game.FindWindowOfClass("#32770"), nullptr) << "a roster exists: no country page";
    Press(screen, 1026);
    HWND transfer = game.WaitForMessageBox(30000, "転戦部隊確認");
    ASSERT_NE(transfer, nullptr);
    Sleep(300);
    EXPECT_EQ(SendDlgItemMessageA(transfer, 1001, LB_GETCOUNT, 0, 0), initialCount + 2)
        << "the two registered troops beside the country's";
    wgtest::SaveWindowShot(transfer, ShotPath("program_transfer_troops_after_restart"));
    Press(transfer, 1020);
    ASSERT_TRUE(AnswerYesUntil(game, [&] { return !IsWindow(transfer); }, 30000));
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForExit(60000), 0);
}

TEST_F(ProgramPlayDesktop, AWonGamesSurvivorsBecomeMyTroopsDeployableAfterARestart)
{
    TempDir dir;
    GameProcess game(dir);
    Quicken(game);
    // The training map ends after its first turn, won by the person's blue camp.
    ASSERT_TRUE(SetTurnLimit(game.Folder() + "qvmap\\training.n7m", 1, 0));
    HWND window = nullptr;
    HWND screen = StartToBoard(game, window);
    ASSERT_NE(screen, nullptr);
    ASSERT_NO_FATAL_FAILURE(StartTrainingMap(game, window, screen, false));

    // The turn played to its end: the won game offers its survivors as my troops.
    constexpr char kQuestion[] = "勝利しました。生き残った部隊をマイ部隊に登録しますか？";
    auto isQuestion = [&](HWND box) { return wgtest::MessageBoxTexts(box).first == kQuestion; };
    bool asked = false;
    HWND regist = nullptr;
    ASSERT_TRUE(PlayOn(
        game, window,
        [&] {
            if ((regist = game.FindWindowOfClass("#32770", "マイ部隊登録")) != nullptr) {
                return true;
            }
            HWND question = game.FindWindowOfClass("#32770", "確認");
            if (question != nullptr && isQuestion(question)) {
                asked = true;
                wgtest::SaveWindowShot(question, ShotPath("program_my_troop_question"));
                PostMessageA(question, WM_COMMAND, IDYES, 0);
                Sleep(300);
            }
            return false;
        },
        90000,
        [&](HWND box) { return TitleOf(box) == "マイ部隊登録" || isQuestion(box); }))
        << "the won game opens the my-troop registration";
    EXPECT_TRUE(asked) << "after its question";
    // Listed by kind, air first: the fourth and fifth are blue's tank and infantry, which the
    // capital's free ground place can take on the next map.
    ASSERT_NO_FATAL_FAILURE(
        RegisterTwoTroops(game, window, regist, 0, "program_my_troop_registration", 3));

    // Started again: ﾏｲ部隊 lists both.
    PostMessageA(window, WM_CLOSE, 0, 0);
    ASSERT_EQ(game.WaitForExit(60000), 0);
    screen = StartToBoard(game, window);
    ASSERT_NE(screen, nullptr);
    Sleep(500);
    HWND myTroops = OpenFromMenu(game, window, IDM_MY_TROOPS, "マイ部隊確認");
    ASSERT_NE(myTroops, nullptr);
    EXPECT_EQ(SendDlgItemMessageA(myTroops, 1001, LB_GETCOUNT, 0, 0), 2) << "both registered troops";
    wgtest::SaveWindowShot(myTroops, ShotPath("program_my_troops_after_restart"));
    Press(myTroops, 1020);
    ASSERT_TRUE(AnswerYesUntil(game, [&] { return !IsWindow(myTroops); }, 30000));

    // The next map: in the production phase a click on blue's capital offers to produce or to
    // deploy, and 配置 lists the my troops, one of which is deployed there.
    ASSERT_NO_FATAL_FAILURE(StartTrainingMap(game, window, screen, false));
    HWND map = wgtest::FindDescendant(window, "KVWC_MAPWINDOW_CNAME");
    ASSERT_NE(map, nullptr);
    const KVWCHexGeometry hex = KVWCHexGeometry::ForZoom(1);
    RECT client;
    GetClientRect(map, &client);
    int across = 0;
    int down = 0;
    GetVisibleHexCount(hex, client.right, client.bottom, across, down);
    constexpr int kCapitalColumn = 1;
    constexpr int kCapitalRow = 4;
    int x = 0;
    int y = 0;
    HexToPixel(hex, ClampScrollAxis(0, 12, across).origin, ClampScrollAxis(0, 10, down).origin,
               kCapitalColumn, kCapitalRow, x, y);
    // Ending the action phase does nothing in the production phase, where the click is
    // tried until the choice opens.
    HWND choice = nullptr;
    int ticks = 0;
    const bool offered = WaitUntil(
        [&] {
            if (HWND box = game.FindWindowOfClass("#32770")) {
                HWND deploy = GetDlgItem(box, 1001);
                if (GetDlgItem(box, 1000) != nullptr && deploy != nullptr && IsWindowVisible(deploy) &&
                    GetDlgItem(box, IDYES) == nullptr && GetDlgItem(box, 0xFFFF) == nullptr) {
                    choice = box;
                    return true;
                }
                PostMessageA(box, WM_COMMAND, GetDlgItem(box, IDYES) != nullptr ? IDYES : IDOK, 0);
                Sleep(150);
            } else if (++ticks % 8 == 0) {
                PostMessageA(window, WM_COMMAND, IDM_END_ACTION_PHASE, 0);
            } else if (ticks % 8 == 4 && ticks > 8) {
                Click(map, x + hex.h, y + hex.d / 2);
            }
            return false;
        },
        30000);
    if (!offered) {
        wgtest::SaveWindowShot(window, ShotPath("program_my_troop_no_choice"));
    }
    ASSERT_TRUE(offered) << "the production phase's click on the capital offers 生産 and 配置";
    Sleep(300);
    wgtest::SaveWindowShot(choice, ShotPath("program_produce_or_deploy"));
    Press(choice, 1001);
    HWND deploy = game.WaitForMessageBox(30000, "マイ部隊配置");
    ASSERT_NE(deploy, nullptr);
    Sleep(500);
    wgtest::SaveWindowShot(deploy, ShotPath("program_my_troop_deploy"));
    HWND rows = GetDlgItem(deploy, KVWCTroopDeployDialog::ID_LIST);
    char count[64] = {};
    GetDlgItemTextA(deploy, KVWCTroopDeployDialog::ID_COUNT, count, sizeof count);
    EXPECT_NE(std::string(count).find(" 2/"), std::string::npos) << count << ": both my troops to deploy";
    int placeable = -1;
    for (int row = 0; row < 2 && placeable < 0; ++row) {
        SendMessageA(rows, LB_SETCURSEL, row, 0);
        SendMessageA(deploy, WM_COMMAND, MAKEWPARAM(KVWCTroopDeployDialog::ID_LIST, LBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(rows));
        if (IsWindowEnabled(GetDlgItem(deploy, KVWCTroopDeployDialog::ID_DEPLOY))) {
            placeable = row;
        }
    }
    ASSERT_GE(placeable, 0) << "one of them can be deployed at the capital";
    Press(deploy, KVWCTroopDeployDialog::ID_DEPLOY);
    ASSERT_TRUE(AnswerYesUntil(game, [&] { return !IsWindow(deploy) ||
                                       IsWindowEnabled(GetDlgItem(deploy, KVWCTroopDeployDialog::ID_DEPLOY)) == FALSE; },
                          30000));
    if (IsWindow(deploy)) {
        Press(deploy, KVWCTroopDeployDialog::ID_CLOSE);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(deploy); }, 30000));
    }
    Sleep(800);
    wgtest::SaveWindowShot(window, ShotPath("program_my_troop_deployed"));

    // On the map: the game saved now holds the tank on blue's capital.
    HWND save = nullptr;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if ((save = game.FindWindowOfClass("#32770", "名前を付けてｹﾞｰﾑを保存")) != nullptr) {
                return true;
            }
            PostMessageA(window, WM_COMMAND, IDM_SAVE_AS, 0);
            Sleep(500);
            return false;
        },
        30000));
    const std::string saved = SaveUnder(game, save, "マイ部隊");
    ASSERT_FALSE(saved.empty()) << "saved under its name";
    Sleep(500);
    ASSERT_EQ(g_game->LoadGame(saved.c_str(), 0), 1);
    const KVWCOccupancyCell& capital = g_game->GetOccupancyCell(kCapitalColumn, kCapitalRow);
    const KVWCTroop& tank = g_game->GetTroop(0, capital.stackIndex[LAYER_GROUND]);
    EXPECT_STREQ(tank.name, "第1戦車隊") << "the deployed my troop stands on the capital";

    PostMessageA(window, WM_CLOSE, 0, 0);
    AnswerYesUntil(game, [&] { return false; }, 1500);
    EXPECT_EQ(game.WaitForExit(60000), 0);
}

namespace {

/// Sets the turn limit of map @p index of the campaign file at @p path.
bool SetCampaignMapTurnLimit(const std::string& path, int index, uint16_t turns)
{
    std::string bytes = wgtest::ReadFileBytes(path);
    uint32_t image = 0;
    if (bytes.size() < static_cast<size_t>(32 + 12 * (index + 1))) {
        return false;
    }
    std::memcpy(&image, &bytes[32 + 12 * index], 4);
    uint32_t header = 0;
    if (image + 36 > bytes.size()) {
        return false;
    }
    std::memcpy(&header, &bytes[image + 20 + 12], 4);
    const size_t at = image + header + offsetof(KVWCMapHeader, turnLimit);
    if (at + 2 > bytes.size()) {
        return false;
    }
    std::memcpy(&bytes[at], &turns, 2);
    wgtest::WriteFileBytes(path, bytes);
    return true;
}

/// Changes what follows map @p index of the campaign file at @p path when its turns run out:
/// @p action (1 the end, 3 the next map) and the map that follows.
bool SetCampaignOutOfTurns(const std::string& path, int index, uint8_t action, uint8_t next)
{
    std::string bytes = wgtest::ReadFileBytes(path);
    int32_t info = 0;
    if (bytes.size() < 24) {
        return false;
    }
    std::memcpy(&info, &bytes[20], 4);
    const size_t record = static_cast<size_t>(info) + offsetof(KVWCCampaignInfo, maps) +
                          sizeof(KVWCCampaignMapRecord) * index;
    if (info < 0 || record + sizeof(KVWCCampaignMapRecord) > bytes.size()) {
        return false;
    }
    bytes[record + offsetof(KVWCCampaignMapRecord, action) + 1] = static_cast<char>(action);
    bytes[record + offsetof(KVWCCampaignMapRecord, nextMap) + 1] = static_cast<char>(next);
    wgtest::WriteFileBytes(path, bytes);
    return true;
}

/// Takes a shot of every page of @p briefing, named @p name and the page's number, pressing
/// next until the start shows; false when it never did.
bool ShootBriefingPages(HWND briefing, const std::string& name)
{
    for (int page = 0; page < 12; ++page) {
        Sleep(400);
        wgtest::SaveWindowShot(briefing, ShotPath((name + "_" + std::to_string(page)).c_str()));
        // A scrolling text: shot again scrolled to its end.
        HWND view = wgtest::FindDescendant(briefing, "KVWC_BRIEFINTBITMAPWINDOW_CNAME");
        if (view != nullptr && IsWindowVisible(view)) {
            SendMessageA(view, WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
            Sleep(300);
            wgtest::SaveWindowShot(briefing,
                                   ShotPath((name + "_" + std::to_string(page) + "_end").c_str()));
        }
        if (IsWindowVisible(GetDlgItem(briefing, 1002))) {
            return true;
        }
        PressAndWait(briefing, 1001);
    }
    return false;
}

} // namespace

TEST_F(ProgramPlayDesktop, TheSampleCampaignsScreensInTheProgram)
{
    TempDir dir;
    GameProcess game(dir);
    Quicken(game);
    // Both maps of the main road run out of their turns after one, and the copy's campaign
    // goes on then as after a win: to 四海決戦 with the troops that came through, and from
    // there to its end with the closing text.
    const std::string campaign = game.Folder() + "qvmap\\bay.n7c";
    ASSERT_TRUE(SetCampaignMapTurnLimit(campaign, 0, 1));
    ASSERT_TRUE(SetCampaignMapTurnLimit(campaign, 1, 1));
    ASSERT_TRUE(SetCampaignOutOfTurns(campaign, 0, 3, 1));
    ASSERT_TRUE(SetCampaignOutOfTurns(campaign, 1, 1, 0));
    HWND window = nullptr;
    HWND screen = StartToBoard(game, window);
    ASSERT_NE(screen, nullptr);
    Sleep(500);

    // 新規ゲーム: the campaign list, 湾岸戦線 chosen and started.
    HWND chooser = OpenFromMenu(game, window, IDM_NEW_GAME, "新規ゲーム");
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(PressAndWait(chooser, KVWCNewGameDialog::kCampaignId));
    int row = -1;
    for (int i = 0; i < 14 && row < 0; ++i) {
        char file[MAX_PATH] = {};
        GetWindowTextA(GetDlgItem(chooser, KVWCNewGameDialog::kFirstRowId + i), file, sizeof file);
        row = std::string(file) == "bay.n7c" ? i : -1;
    }
    ASSERT_GE(row, 0) << "the sample campaign is listed";
    Press(chooser, KVWCNewGameDialog::kFirstRowId + row);
    Sleep(500);
    wgtest::SaveWindowShot(chooser, ShotPath("program_campaign_chosen"));
    Press(chooser, KVWCNewGameDialog::kAcceptId);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(chooser); }, 30000));

    // Its first map's briefing, page by page, then started.
    HWND briefing = game.WaitForMessageBox(30000);
    ASSERT_NE(briefing, nullptr);
    ASSERT_TRUE(ShootBriefingPages(briefing, "program_campaign_briefing"));
    Press(briefing, 1002);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(briefing); }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return wgtest::FindDescendant(window, kStartScreenClass) == nullptr; }, 30000));

    // 指令書 from the menu while the map is played: its pages again, closed from the first.
    ASSERT_TRUE(PlayUntil(
        game,
        [&] {
            PostMessageA(window, WM_COMMAND, IDM_ORDERS, 0);
            Sleep(300);
            return (briefing = game.FindWindowOfClass("#32770")) != nullptr &&
                   GetDlgItem(briefing, 1001) != nullptr && GetDlgItem(briefing, 1003) != nullptr;
        },
        60000))
        << "the orders open from the menu";
    ASSERT_TRUE(ShootBriefingPages(briefing, "program_campaign_orders"));
    Press(briefing, 1002);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(briefing); }, 30000));

    // The turn played to the map's end: the campaign goes on with the next map's briefing (its
    // mission scrolls), then its deployment window lists the troops that came through.
    auto openDialog = [&](bool briefing) {
        HWND box = game.FindWindowOfClass("#32770");
        const bool isBriefing = box != nullptr && GetDlgItem(box, 1003) != nullptr;
        const bool isClosing = box != nullptr && GetDlgItem(box, 1003) == nullptr &&
                               GetDlgItem(box, 1001) != nullptr && GetDlgItem(box, 1002) != nullptr &&
                               GetDlgItem(box, IDYES) == nullptr;
        return (briefing ? isBriefing : isClosing) ? box : nullptr;
    };
    // The briefing and the closing text are the test's to page through, never the player's.
    auto isBriefing = [&](HWND box) { return box == openDialog(true); };
    auto isClosing = [&](HWND box) { return box == openDialog(false); };
    HWND next = nullptr;
    ASSERT_TRUE(PlayOn(
        game, window,
        [&] {
            next = openDialog(true);
            return next != nullptr && TitleOf(window).find("四海決戦") != std::string::npos;
        },
        90000, isBriefing))
        << "out of turns on the first map, the copy goes on to 四海決戦: " << TitleOf(window);
    ASSERT_TRUE(ShootBriefingPages(next, "program_campaign_next_briefing"));
    Press(next, 1002);
    HWND deploy = nullptr;
    ASSERT_TRUE(PlayOn(
        game, window,
        [&] {
            deploy = game.FindWindowOfClass("KVWC_CAMPAIGNTROOPDEPLOYWINDOW_CNAME");
            return deploy != nullptr && IsWindowVisible(deploy);
        },
        60000))
        << "the campaign's next map asks for its troops to be deployed";
    Sleep(800);
    wgtest::SaveWindowShot(deploy, ShotPath("program_campaign_deploy"));
    wgtest::SaveWindowShot(window, ShotPath("program_campaign_deploy_map"));
    PostMessageA(deploy, WM_COMMAND, MAKEWPARAM(1021, BN_CLICKED), 0); // ｹﾞｰﾑ開始
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(deploy); }, 30000)) << "the map starts";

    // Its turn played to its end: the campaign is over, and the closing text pages through.
    HWND closing = nullptr;
    ASSERT_TRUE(PlayOn(game, window, [&] { return (closing = openDialog(false)) != nullptr; },
                       120000, isClosing))
        << "the closing text of the campaign";
    ASSERT_TRUE(ShootBriefingPages(closing, "program_campaign_closing"));
    Press(closing, 1002);
    ASSERT_TRUE(PlayOn(
        game, window, [&] { return wgtest::FindDescendant(window, kStartScreenClass) != nullptr; },
        60000))
        << "the finished campaign gives way to the board";

    PostMessageA(window, WM_CLOSE, 0, 0);
    AnswerYesUntil(game, [&] { return false; }, 1500);
    EXPECT_EQ(game.WaitForExit(60000), 0);
}
