/// @file
/// Start-up and shutdown of the game program.
#include "ui/run.h"

#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>

#include "framework/app.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "game/game.h"
#include "game/settings.h"
#include "framework/message_box.h"
#include "resources/resource.h"
#include "ui/directx_version.h"
#include "ui/info_windows.h"
#include "ui/main_window.h"
#include "ui/window_toggles.h"
#include "windows/weapon_info_window.h"

namespace {

/// Brings the main window of the instance that already runs to the front.
void ActivateRunningInstance()
{
    HWND running = FindWindowA(kMainWindowClassName, nullptr);
    if (running == nullptr) {
        return;
    }
    if (IsIconic(running)) {
        ShowWindow(running, SW_RESTORE);
    }
    SetForegroundWindow(running);
}

} // namespace

bool IsScreenLargeEnough(int width, int height)
{
    return width >= 800 && height >= 600;
}

bool IsDeveloperMode()
{
    // Read on every call: the switch is the ini file's, changed by hand while the program runs.
    char value[256] = {};
    zkCIniEntry(kEnvironmentSection, "MOONS_RISEN").ReadString("", value, sizeof value);
    return std::strcmp(value, "TRUE") == 0;
}

bool RestartProgram(const char* modulePath)
{
    // The program is named by the application-name argument: a path with spaces cannot be read as
    // another program, and the new process sees exactly "restart" as its command line.
    char commandLine[] = "restart";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USEPOSITION | STARTF_USESIZE;
    startup.dwX = 0;
    startup.dwY = 0;
    startup.dwXSize = static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN));
    startup.dwYSize = static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN));
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(modulePath, commandLine, nullptr, nullptr, FALSE, CREATE_NEW_PROCESS_GROUP,
                        nullptr, nullptr, &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

void RunApplication(zkCApp& app)
{
    // One create call both claims the name and tells whether another instance holds it.
    HANDLE instanceMutex = CreateMutexA(nullptr, FALSE, kMainWindowClassName);
    if (instanceMutex == nullptr) {
        return;
    }
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(instanceMutex);
        ActivateRunningInstance();
        return;
    }
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES | ICC_TAB_CLASSES};
    InitCommonControlsEx(&controls);

    app.SetMainObject(new KVWCGame);
    try {
        g_game->Initialize();
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
        app.DeleteMainObject();
        CloseHandle(instanceMutex);
        return;
    }

    g_game->BuildWeaponList(0);
    g_game->SortWeaponList(0, false);
    SetInfoWindowFactory(MakeInfoWindow);
    SetCompanionWindowFactory(MakeCompanionWindow);
    SetWeaponDetailFactory(MakeWeaponInfoWindow);


    // The game object already made is deleted with the application object at exit.
    unsigned version = 0;
    int platform = PLATFORM_UNKNOWN;
    GetDirectXVersion(version, platform);
    if (version < kRequiredDirectXVersion) {
        zkMessageBox(nullptr, "DirectXのバージョンを新しくしてください。", "警告",
                     MB_OK | MB_ICONWARNING);
        app.DeleteMainObject();
        CloseHandle(instanceMutex);
        return;
    }
    if (!IsScreenLargeEnough(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN))) {
        zkMessageBox(nullptr,
                     "このゲームの実行に必要な画面サイズは、800×600以上です。\n"
                     "画面サイズを800×600以上に変更してこのゲームを起動してください。",
                     "警告", MB_OK | MB_ICONWARNING);
        app.DeleteMainObject();
        CloseHandle(instanceMutex);
        return;
    }

    // A damaged file is reported inside; every weapon still gets its record.
    g_game->fightData.Load(0, *g_game);

    app.LoadAccelerators(MAKEINTRESOURCEA(IDR_MAIN_ACCELERATORS));
    try {
        auto* mainWindow = zkWindowNew<KVWCMainWindow>();
        app.SetMainWindow(mainWindow);
        mainWindow->Create();
        app.RunMessageLoop();
    } catch (zkCError* error) {
        zkReportError(error, nullptr);
    }
    app.SetMainWindow(nullptr);
    app.DeleteMainObject();
    CloseHandle(instanceMutex);

    if (KVWCGame::IsRestartRequested()) {
        std::string path;
        zkCApp::GetModulePath(path);
        RestartProgram(path.c_str());
    }
}
