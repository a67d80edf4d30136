// The game program as a whole, started as a user starts it: its window, its single instance,
// the settings it leaves beside itself, and the restart after a mode switch.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "ui/main_window.h"
#include "ui/run.h"

using wgtest::TempDir;

namespace {

/// Copies the data the game reads (the master files beside the program and the qv* data
/// folders) from @p from to @p to, leaving out the file named @p skip.
void CopyProgramData(const std::string& from, const std::string& to, const std::string& skip)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((from + "*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == ".." || name == skip) {
            continue;
        }
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            if (name.compare(0, 2, "qv") == 0) {
                CreateDirectoryA((to + name).c_str(), nullptr);
                CopyProgramData(from + name + "\\", to + name + "\\", skip);
            }
            continue;
        }
        const size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
        if (from != wgtest::ProgramFolder() || extension == ".dat" || extension == ".lst") {
            CopyFileA((from + name).c_str(), (to + name).c_str(), FALSE);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

/// A copy of wargame.exe with its data in a folder of its own, started and driven from outside.
class GameProcess {
public:
    /// @p leaveOut names a data file the copy goes without.
    explicit GameProcess(const TempDir& dir, const std::string& leaveOut = "")
        : m_folder(dir.Path())
    {
        CopyFileA((wgtest::ProgramFolder() + "wargame.exe").c_str(), Exe().c_str(), FALSE);
        CopyProgramData(wgtest::ProgramFolder(), m_folder, leaveOut);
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

    /// The process's main window once it shows (it is made first and shown once its children
    /// are there), waited for up to @p timeout ms.
    HWND WaitForMainWindow(DWORD timeout) const
    {
        const DWORD start = GetTickCount();
        do {
            HWND found = FindOwnWindow();
            if (found != nullptr && IsWindowVisible(found)) {
                return found;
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

    /// A message box of the process (dialog class #32770), waited for up to @p timeout ms.
    HWND WaitForMessageBox(DWORD timeout) const
    {
        const DWORD start = GetTickCount();
        do {
            Search search = {m_process.dwProcessId, nullptr, "#32770"};
            EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
            if (search.found != nullptr && IsWindowVisible(search.found)) {
                return search.found;
            }
            if (WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) {
                return nullptr;
            }
        } while (GetTickCount() - start < timeout);
        return nullptr;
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

/// The text and caption of message box @p box: its caption and its static text (control 0xFFFF).
std::pair<std::string, std::string> MessageBoxTexts(HWND box)
{
    char text[256] = {};
    char caption[64] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    GetWindowTextA(box, caption, sizeof caption);
    return {text, caption};
}

TEST(GameProgram, WithoutTheTerrainFileWarnsAndEndsTheStart)
{
    TempDir dir;
    GameProcess game(dir, "land.dat");
    ASSERT_TRUE(game.Start());
    HWND warning = game.WaitForMessageBox(20000);
    ASSERT_NE(warning, nullptr);
    const auto texts = MessageBoxTexts(warning);
    EXPECT_EQ(texts.first, "地形データ land.dat が見つかりません") << wgtest::Utf8(texts.first);
    EXPECT_EQ(texts.second, "警告") << wgtest::Utf8(texts.second);
    PostMessageA(warning, WM_COMMAND, IDOK, 0);

    // The start-up then reports the thrown error: a box with its caption and no text.
    HWND report = nullptr;
    for (int wait = 0; wait < 400 && (report == nullptr || report == warning); ++wait) {
        report = game.WaitForMessageBox(50);
        if (report == warning && !IsWindow(warning)) {
            report = nullptr;
        }
    }
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(MessageBoxTexts(report).first, "");
    PostMessageA(report, WM_COMMAND, IDOK, 0);

    EXPECT_EQ(game.WaitForExit(20000), 0);
    EXPECT_EQ(wgtest::ReadFileBytes(game.Ini()), "") << "a failed start writes no settings";
}

TEST(GameProgram, AMissingSharedBitmapEndsTheStart)
{
    TempDir dir;
    GameProcess game(dir, "hqc2.bmp");
    ASSERT_EQ(GetFileAttributesA(dir.File("qvbmp\\hqc2.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(GetFileAttributesA(dir.File("qvbmp\\hqc1.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(game.Start());
    HWND box = game.WaitForMessageBox(20000);
    ASSERT_NE(box, nullptr) << "the failure is reported";
    char caption[MAX_PATH] = {};
    GetWindowTextA(box, caption, sizeof caption);
    EXPECT_NE(std::string(caption).find("hqc2.bmp"), std::string::npos) << caption;
    EXPECT_EQ(wgtest::Utf8(MessageBoxTexts(box).first),
              wgtest::Utf8("ファイルのオープンに失敗しました"));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(game.WaitForExit(20000), 0);
    EXPECT_EQ(wgtest::ReadFileBytes(game.Ini()), "") << "a failed start writes no settings";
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
