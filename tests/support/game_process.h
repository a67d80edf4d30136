/// @file
/// The game program run as a person runs it: a copy of wargame.exe with its data in a folder of
/// its own, started as a process of its own and driven from outside through its windows.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "tests/support/test_files.h"

namespace wgtest {

class GameProcess {
public:
    /// Copies the program and its data into @p dir; @p leaveOut names a data file it goes
    /// without.
    explicit GameProcess(const TempDir& dir, const std::string& leaveOut = "");
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    std::string Exe() const { return m_folder + "wargame.exe"; }
    std::string Ini() const { return m_folder + "wargame.ini"; }
    const std::string& Folder() const { return m_folder; }

    /// Starts the copy (again, once an earlier run has ended).
    bool Start();
    /// The main window once it shows, waited for up to @p timeout ms.
    HWND WaitForMainWindow(DWORD timeout) const;
    /// The exit code once the process has ended, or -999 on time-out.
    int WaitForExit(DWORD timeout) const;
    /// A visible dialog of the process (class #32770), waited for up to @p timeout ms; with
    /// @p caption only one of that caption.
    HWND WaitForMessageBox(DWORD timeout, const char* caption = nullptr) const;
    /// The first visible top-level window of the process with class @p className, or null.
    HWND FindWindowOfClass(const char* className, const char* caption = nullptr) const;
    /// Ini value @p key of section "Environment", -999 when missing.
    int ReadSetting(const char* key) const;

private:
    std::string m_folder;
    PROCESS_INFORMATION m_process = {};
};

/// The text and caption of message box @p box: its caption and its static text (control 0xFFFF).
std::pair<std::string, std::string> MessageBoxTexts(HWND box);

/// The first descendant of @p parent of class @p className, or null.
HWND FindDescendant(HWND parent, const char* className);

/// Writes what the screen shows of @p window's client area to @p path as a BMP.
bool SaveWindowShot(HWND window, const std::string& path);

} // namespace wgtest
