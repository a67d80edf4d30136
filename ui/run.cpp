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
#include "resources/resource.h"
#include "ui/main_window.h"

namespace {

bool s_developerMode = false;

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

bool IsDeveloperMode()
{
    return s_developerMode;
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

    std::string developer;
    zkCIniEntry(kEnvironmentSection, "MOONS_RISEN").ReadStdString(developer);
    s_developerMode = developer == "TRUE";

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
