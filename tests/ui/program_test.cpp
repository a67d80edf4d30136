// The game program as a whole, started as a user starts it: its window, its single instance,
// the settings it leaves beside itself, and the restart after a mode switch.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "ui/main_window.h"
#include "ui/run.h"

using wgtest::TempDir;

namespace {

/// A copy of wargame.exe with its data (the program folder's data files and qv* folders) in a
/// folder of its own, started and driven from outside.
class GameProcess {
public:
    explicit GameProcess(const TempDir& dir) : m_folder(dir.Path())
    {
        const std::string program = wgtest::ProgramFolder();
        CopyFileA((program + "wargame.exe").c_str(), Exe().c_str(), FALSE);
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((program + "*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE) {
            return;
        }
        do {
            const std::string name = found.cFileName;
            const bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            const std::string ext = name.size() > 4 ? name.substr(name.size() - 4) : "";
            if (folder && name.rfind("qv", 0) == 0) {
                wgtest::CopyTree(program + name, m_folder + name);
            } else if (!folder && ext != ".exe" && ext != ".ini" && ext != ".txt") {
                CopyFileA((program + name).c_str(), (m_folder + name).c_str(), FALSE);
            }
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    ~GameProcess()
    {
        if (m_process.hProcess != nullptr) {
            TerminateProcess(m_process.hProcess, 1);
            WaitForSingleObject(m_process.hProcess, 5000);
            CloseHandle(m_process.hProcess);
            CloseHandle(m_process.hThread);
        }
    }

    std::string Exe() const { return m_folder + "wargame.exe"; }
    std::string Ini() const { return m_folder + "wargame.ini"; }

    bool Start()
    {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        std::string commandLine = "\"" + Exe() + "\"";
        return CreateProcessA(Exe().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                              nullptr, m_folder.c_str(), &startup, &m_process) != 0;
    }

    /// The process's main window, waited for up to @p timeout ms.
    HWND WaitForMainWindow(DWORD timeout) const
    {
        const DWORD start = GetTickCount();
        do {
            HWND found = FindOwnWindow();
            if (found != nullptr) {
                return found;
            }
            if (WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) {
                return nullptr;
            }
        } while (GetTickCount() - start < timeout);
        return nullptr;
    }

    /// A message box of the process, waited for up to @p timeout ms.
    HWND WaitForBox(DWORD timeout) const
    {
        const DWORD start = GetTickCount();
        do {
            Search search = {m_process.dwProcessId, nullptr, "#32770"};
            EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr) {
                return search.found;
            }
            if (WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) {
                return nullptr;
            }
        } while (GetTickCount() - start < timeout);
        return nullptr;
    }

    /// Waits for the process to end; its exit code, or -999 on time-out.
    int WaitForExit(DWORD timeout) const
    {
        if (WaitForSingleObject(m_process.hProcess, timeout) != WAIT_OBJECT_0) {
            return -999;
        }
        DWORD code = 0;
        GetExitCodeProcess(m_process.hProcess, &code);
        return static_cast<int>(code);
    }

    int ReadSetting(const char* key) const
    {
        char value[64] = {};
        if (GetPrivateProfileStringA("Environment", key, "", value, sizeof value, Ini().c_str()) ==
            0) {
            return -999;
        }
        return std::atoi(value);
    }

private:
    struct Search {
        DWORD processId;
        HWND found;
        const char* className = kMainWindowClassName;
    };

    static BOOL CALLBACK Match(HWND hwnd, LPARAM param)
    {
        auto* search = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        char name[64] = {};
        GetClassNameA(hwnd, name, sizeof name);
        if (owner == search->processId && std::string(name) == search->className) {
            search->found = hwnd;
            return FALSE;
        }
        return TRUE;
    }

    HWND FindOwnWindow() const
    {
        Search search = {m_process.dwProcessId, nullptr};
        EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    std::string m_folder;
    PROCESS_INFORMATION m_process = {};
};

} // namespace

TEST(GameProgram, ShowsItsMainWindowAndLeavesItsSettingsOnClose)
{
    TempDir dir;
    GameProcess game(dir);
    ASSERT_TRUE(game.Start());
    HWND window = game.WaitForMainWindow(20000);
    ASSERT_NE(window, nullptr);
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, kProductTitle);
    EXPECT_TRUE(IsWindowVisible(window));

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForExit(20000), 0);
    EXPECT_EQ(game.ReadSetting("ShowFight"), 1);
    EXPECT_EQ(game.ReadSetting("NetworkCutSecond"), 60);
    EXPECT_EQ(game.ReadSetting("HistoryOption"), -1);
    EXPECT_EQ(game.ReadSetting("AskSupply"), 0);
}

TEST(GameProgram, ASecondStartReadsTheSettingsBack)
{
    TempDir dir;
    GameProcess game(dir);
    WritePrivateProfileStringA("Environment", "ShowFight", "0", game.Ini().c_str());
    WritePrivateProfileStringA("Environment", "WaveVolume", "7", game.Ini().c_str());
    ASSERT_TRUE(game.Start());
    HWND window = game.WaitForMainWindow(20000);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForExit(20000), 0);
    EXPECT_EQ(game.ReadSetting("ShowFight"), 0);
    EXPECT_EQ(game.ReadSetting("WaveVolume"), 7);
    EXPECT_EQ(game.ReadSetting("ShowIncome"), 1);
}

TEST(GameProgram, ASecondInstanceLeavesTheFirstRunning)
{
    TempDir dir;
    GameProcess first(dir);
    ASSERT_TRUE(first.Start());
    HWND window = first.WaitForMainWindow(20000);
    ASSERT_NE(window, nullptr);

    TempDir otherDir;
    GameProcess second(otherDir);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.WaitForExit(20000), 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(wgtest::ReadFileBytes(second.Ini()), "") << "the second instance set up nothing";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.WaitForExit(20000), 0);
}

TEST(GameProgram, AMissingSharedBitmapEndsTheStart)
{
    TempDir dir;
    GameProcess game(dir);
    ASSERT_TRUE(DeleteFileA(dir.File("qvbmp\\hqc2.bmp").c_str()));
    ASSERT_TRUE(game.Start());
    HWND box = game.WaitForBox(20000);
    ASSERT_NE(box, nullptr) << "the failure is reported";
    char caption[MAX_PATH] = {};
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_NE(std::string(caption).find("hqc2.bmp"), std::string::npos) << caption;
    char text[256] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    EXPECT_EQ(wgtest::Utf8(text), wgtest::Utf8("ファイルのオープンに失敗しました"));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(game.WaitForExit(20000), 0);
    EXPECT_EQ(game.ReadSetting("ShowFight"), -999) << "no settings are written for a failed start";
}

TEST(Restart, StartsTheProgramWithExactlyRestart)
{
    TempDir dir;
    const std::string folder = dir.File("with space\\");
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string exe = folder + "echo_command_line.exe";
    ASSERT_TRUE(
        CopyFileA((wgtest::ProgramFolder() + "echo_command_line.exe").c_str(), exe.c_str(), FALSE));
    ASSERT_TRUE(RestartProgram(exe.c_str()));
    std::string line;
    for (int wait = 0; wait < 200 && line.empty(); ++wait) {
        Sleep(50);
        line = wgtest::ReadFileBytes(folder + "command_line.txt");
    }
    EXPECT_EQ(line, "restart");
    EXPECT_FALSE(RestartProgram((folder + "missing.exe").c_str()));
}
