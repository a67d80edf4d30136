// The game program as a whole, started as a user starts it: its window, its single instance,
// the settings it leaves beside itself, and the restart after a mode switch.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/game_process.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/test_files.h"
#include "ui/main_window.h"
#include "ui/run.h"

using wgtest::GameProcess;
using wgtest::MessageBoxTexts;
using wgtest::TempDir;

TEST(GameProgram, ShowsItsMainWindowAndLeavesItsSettingsOnClose)
{
    TempDir dir;
    GameProcess game(dir);
    ASSERT_TRUE(game.Start());
    HWND window = game.WaitForMainWindow(60000);
    ASSERT_NE(window, nullptr);
    char title[64] = {};
    GetWindowTextA(window, title, sizeof title);
    EXPECT_STREQ(title, kProductTitle);
    EXPECT_TRUE(IsWindowVisible(window));

    // The close request is posted, not sent: a post to another process returns at once, so a
    // hanging program is caught by the limit in WaitForExit instead of blocking the test inside
    // the message call.
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForExit(60000), 0);
    // The test puts no settings in place beforehand, so these four values are the ones the program
    // writes by itself on closing.
    EXPECT_EQ(game.ReadSetting("ShowFight"), 1);
    EXPECT_EQ(game.ReadSetting("NetworkCutSecond"), 60);
    EXPECT_EQ(game.ReadSetting("HistoryOption"), -1);
    EXPECT_EQ(game.ReadSetting("AskSupply"), 0);
}

TEST(GameProgram, ASecondStartReadsTheSettingsBack)
{
    TempDir dir;
    GameProcess game(dir);
    // Both keys must be in the file before Start. ShowFight is 0 here where a run without the key
    // leaves 1, so a program that ignored the file and wrote its own values would fail the check
    // after closing.
    WritePrivateProfileStringA("Environment", "ShowFight", "0", game.Ini().c_str());
    WritePrivateProfileStringA("Environment", "WaveVolume", "7", game.Ini().c_str());
    ASSERT_TRUE(game.Start());
    HWND window = game.WaitForMainWindow(60000);
    ASSERT_NE(window, nullptr);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(game.WaitForExit(60000), 0);
    EXPECT_EQ(game.ReadSetting("ShowFight"), 0);
    EXPECT_EQ(game.ReadSetting("WaveVolume"), 7);
    // This key was not in the prepared file: a setting that is absent gets the program's own value
    // and is written along with those that were read.
    EXPECT_EQ(game.ReadSetting("ShowIncome"), 1);
}

TEST(GameProgram, ASecondInstanceLeavesTheFirstRunning)
{
    TempDir dir;
    GameProcess first(dir);
    ASSERT_TRUE(first.Start());
    HWND window = first.WaitForMainWindow(60000);
    ASSERT_NE(window, nullptr);

    // The second program gets a folder of its own. In a shared folder, settings found there could
    // come from either process; here an empty file speaks for the second one alone. The first must
    // already show its window, or the two starts could race.
    TempDir otherDir;
    GameProcess second(otherDir);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.WaitForExit(60000), 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(wgtest::ReadFileBytes(second.Ini()), "") << "the second instance set up nothing";

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.WaitForExit(60000), 0);
}

TEST(GameProgram, WithoutTheTerrainFileWarnsAndEndsTheStart)
{
    TempDir dir;
    // The second argument names the file that is left out of the prepared folder; the rest of the
    // program's files are there.
    GameProcess game(dir, "land.dat");
    ASSERT_TRUE(game.Start());
    HWND warning = game.WaitForMessageBox(60000);
    ASSERT_NE(warning, nullptr);
    const auto texts = MessageBoxTexts(warning);
    EXPECT_EQ(texts.first, "地形データ land.dat が見つかりません") << wgtest::Utf8(texts.first);
    EXPECT_EQ(texts.second, "警告") << wgtest::Utf8(texts.second);
    PostMessageA(warning, WM_COMMAND, IDOK, 0);

    // The start-up then reports the thrown error: a box with its caption and no text.
    HWND report = nullptr;
    // The first box may still be found for a while after OK was posted. The loop goes on while
    // there is no box or still the old one, and forgets the old handle once its window is gone, so
    // that the final check for null cannot pass on a dead box. It ends after 400 rounds at the
    // latest.
    for (int wait = 0; wait < 400 && (report == nullptr || report == warning); ++wait) {
        report = game.WaitForMessageBox(50);
        if (report == warning && !IsWindow(warning)) {
            report = nullptr;
        }
    }
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(MessageBoxTexts(report).first, "");
    PostMessageA(report, WM_COMMAND, IDOK, 0);

    EXPECT_EQ(game.WaitForExit(60000), 0);
    EXPECT_EQ(wgtest::ReadFileBytes(game.Ini()), "") << "a failed start writes no settings";
}

TEST(GameProgram, AMissingSharedBitmapEndsTheStart)
{
    TempDir dir;
    GameProcess game(dir, "hqc2.bmp");
    // These two checks guard the setup itself: only the named bitmap is absent and its neighbour
    // is present, so the failure below can be put down to hqc2.bmp and not to an empty folder.
    ASSERT_EQ(GetFileAttributesA(dir.File("qvbmp\\hqc2.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_NE(GetFileAttributesA(dir.File("qvbmp\\hqc1.bmp").c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(game.Start());
    HWND box = game.WaitForMessageBox(60000);
    ASSERT_NE(box, nullptr) << "the failure is reported";
    char caption[MAX_PATH] = {};
    GetWindowTextA(box, caption, sizeof caption);
    // Only the file name is looked for, so a folder in front of it in the caption does not matter.
    EXPECT_NE(std::string(caption).find("hqc2.bmp"), std::string::npos) << caption;
    EXPECT_EQ(wgtest::Utf8(MessageBoxTexts(box).first),
              wgtest::Utf8("ファイルのオープンに失敗しました"));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(game.WaitForExit(60000), 0);
    EXPECT_EQ(wgtest::ReadFileBytes(game.Ini()), "") << "a failed start writes no settings";
}

TEST(Restart, StartsTheProgramWithExactlyRestart)
{
    TempDir dir;
    // The blank in the folder name matters: a command line that left the path unquoted would be
    // split there, and the program would start wrongly or see more than the one word.
    const std::string folder = dir.File("with space\\");
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string exe = folder + "echo_command_line.exe";
    ASSERT_TRUE(
        CopyFileA((wgtest::ProgramFolder() + "echo_command_line.exe").c_str(), exe.c_str(), FALSE));
    ASSERT_TRUE(RestartProgram(exe.c_str()));
    std::string line;
    // RestartProgram does not wait for the new process, so its output file is polled, up to 200
    // times 50 ms, which is ten seconds. A file that is absent or still empty reads as an empty
    // string and keeps the loop going.
    for (int wait = 0; wait < 200 && line.empty(); ++wait) {
        Sleep(50);
        line = wgtest::ReadFileBytes(folder + "command_line.txt");
    }
    EXPECT_EQ(line, "restart");
    EXPECT_FALSE(RestartProgram((folder + "missing.exe").c_str()));
}

namespace {

/// Runs @p exe from its folder under this process as its debugger, so that a crash is seen at
/// once instead of waiting in Wine's debugger: the exit code, or -1 after an unhandled fault.
int RunWatchingForFaults(const std::string& exe, DWORD timeout)
{
    STARTUPINFOA startup = {sizeof startup};
    PROCESS_INFORMATION process = {};
    std::string command = "\"" + exe + "\"";
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS,
                        nullptr, wgtest::ProgramFolder().c_str(), &startup, &process)) {
        // The same -999 stands for a program that could not be started and for one that outlasted
        // the timeout; neither can be mistaken for the 0 of a clean exit.
        return -999;
    }
    int code = -999;
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps. Each wait for an event
    // lasts at most a second, so the timeout is checked even when the program raises no events.
    for (bool running = true; running && GetTickCount() - start < timeout;) {
        DEBUG_EVENT event = {};
        if (!WaitForDebugEvent(&event, 1000)) {
            continue;
        }
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            // The debugger receives this file handle as its own and has to close it, as for each
            // loaded library below.
            CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXCEPTION_DEBUG_EVENT: {
            const EXCEPTION_RECORD& record = event.u.Exception.ExceptionRecord;
            // A second chance means that no handler in the program took the exception. The process
            // is ended here, and the loop runs on until its exit event arrives.
            if (event.u.Exception.dwFirstChance == 0) {
                ADD_FAILURE() << "unhandled exception " << std::hex << record.ExceptionCode
                              << " at " << record.ExceptionAddress;
                code = -1;
                TerminateProcess(process.hProcess, 1);
            } else if (record.ExceptionCode != EXCEPTION_BREAKPOINT) {
                // A first-chance fault goes back to the program, whose own handlers may deal with
                // it. Breakpoints are the exception, because the system raises one in each
                // debugged process at its start, and passing that back would end the program.
                status = DBG_EXCEPTION_NOT_HANDLED;
            }
            break;
        }
        case EXIT_PROCESS_DEBUG_EVENT:
            // After a fault the exit code is only the 1 given to TerminateProcess, so the -1
            // already recorded is kept.
            if (code != -1) {
                code = static_cast<int>(event.u.ExitProcess.dwExitCode);
            }
            running = false;
            break;
        default:
            break;
        }
        // The program's threads stay stopped until the event is continued, so this must be reached
        // for every event, including those the switch ignores.
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
    }
    if (code == -999) {
        TerminateProcess(process.hProcess, 1);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

} // namespace

TEST(EarlyReturn, ProgramThatLeavesWithoutItsLoopExitsCleanly)
{
    // The game object is still held when WinMain returns; deleting it must not reach statics
    // of the program that are already gone.
    EXPECT_EQ(RunWatchingForFaults(wgtest::ProgramFolder() + "early_return.exe", 60000), 0);
}
