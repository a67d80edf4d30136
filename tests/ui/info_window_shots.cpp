/// @file
/// Not a test: the main window over a game that computer camps have played for some turns, with
/// information windows opened by their menu commands, for screenshots. Run on a display from
/// the program folder:
///     info_window_shots.exe <map file in qvmap> <turns> <seconds> <command>...
/// Each command is a menu command id (40004 camp information, 40005 situation, 40021 tool
/// window, 40043 change of player, 40075 destroyed troops, 40101 battle results, 40102
/// history) or "options" (the history's option window). Camp 0 becomes a person's camp and the
/// viewing camp.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/app.h"
#include "game/game.h"
#include "game/map_bit_grid.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "tests/support/look_program.h"
#include "tests/support/self_play.h"
#include "ui/info_windows.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/window_toggles.h"

namespace {

/// Says on stderr which windows are open, for a look program run without a screen to read.
void CALLBACK ReportWindows(HWND, UINT, UINT_PTR id, DWORD)
{
    KillTimer(nullptr, id);
    KVWCMainWindow* main = g_mainWindow;
    for (int which = 0; which < INFO_WINDOW_COUNT; ++which) {
        if (main != nullptr && main->GetToggles().IsOpen(which)) {
            std::fprintf(stderr, "info_window_shots: window %d open\n", which);
        }
    }
}

BOOL CALLBACK HideStartScreen(HWND child, LPARAM)
{
    char name[64] = {};
    GetClassNameA(child, name, sizeof name);
    if (std::string(name) == "KVWC_MAINMENUWINDOW_CNAME") {
        ShowWindow(child, SW_HIDE);
    }
    return TRUE;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    if (__argc < 4) {
        return 2;
    }
    if (!wgtest::StartLookProgram(instance, show, "info_window_shots")) {
        return 1;
    }
    const int turns = std::atoi(__argv[2]);
    const int seconds = std::atoi(__argv[3]);
    KVWCGame& game = *g_game;
    {
        wgtest::SelfPlayGame play;
        if (!play.SetUp(__argv[1], turns, 7) || !play.Play(600000)) {
            std::fprintf(stderr, "the game did not play\n");
            return 1;
        }
    }
    // The played game stands as it ended, camp 0 a person's camp whose turn it is.
    game.GetCamp(0).participation = PARTICIPATION_PERSON;
    game.GetProgress().actingCamp = 0;
    game.GetProgress().displayedCamp = 0;
    game.GetProgress().phase = PHASE_ACTION;
    game.SetGameInProgress(true);
    SetInfoWindowFactory(MakeInfoWindow);
    SetCompanionWindowFactory(MakeCompanionWindow);
    auto* window = zkWindowNew<KVWCMainWindow>();
    g_app.SetMainWindow(window);
    window->Create();
    window->ShowGameWindows();
    KVWCMapWindow* map = window->GetMapWindow();
    SendMessageA(map->GetHandle(), WMU_MAP_RESET, 0, 0);
    map->LoadSpriteSheets(0, 1);
    game.GetRepaintGrid().SetAll();
    map->Update();
    // The start screen the frame opened with goes once its own messages have run.
    for (int i = 0; i < 50; ++i) {
        MSG pending;
        while (PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&pending);
            DispatchMessageA(&pending);
        }
        Sleep(10);
    }
    window->ShowGameWindows();
    // A start screen the ended self-play asked for stays out of the picture.
    EnumChildWindows(window->GetHandle(), &HideStartScreen, 0);
    game.GetRepaintGrid().SetAll();
    map->Update();
    for (int i = 4; i < __argc; ++i) {
        const std::string command = __argv[i];
        if (command == "options") {
            PostMessageA(window->GetHandle(), WM_USER + 186, 0, 0);
        } else {
            PostMessageA(window->GetHandle(), WM_COMMAND, static_cast<WPARAM>(std::atoi(__argv[i])),
                         0);
        }
    }
    SetTimer(nullptr, 0, static_cast<UINT>(seconds * 1000), nullptr);
    SetTimer(nullptr, 0, 2000, &ReportWindows);
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.lParam == 0) {
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    game.SetGameInProgress(false);
    DestroyWindow(window->GetHandle());
    g_app.SetMainWindow(nullptr);
    g_app.DeleteMainObject();
    return 0;
}
