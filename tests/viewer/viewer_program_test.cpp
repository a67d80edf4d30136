// The viewer program as a user starts it: one instance, and the screen saver as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_files.h"
#include "viewer/main_window.h"

namespace {

// Runs arsenal.exe as real processes and judges it from outside, by its window class, its exit and
// the system's screen saver setting. The first process must have its window up before the second
// starts; the second then has to end by itself, and WM_CLOSE ends the first. When an assertion
// leaves the test early, the destructor ends whatever still runs.
struct Process {
    PROCESS_INFORMATION info = {};

    bool Start()
    {
        const std::string exe = wgtest::ProgramFolder() + "arsenal.exe";
        // The quotes keep a path with spaces together, and the string is not const because
        // CreateProcessA wants a writable buffer.
        std::string commandLine = "\"" + exe + "\"";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        return CreateProcessA(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              wgtest::ProgramFolder().c_str(), &startup, &info) != 0;
    }
    bool WaitForEnd(DWORD milliseconds) const
    {
        return WaitForSingleObject(info.hProcess, milliseconds) == WAIT_OBJECT_0;
    }
    ~Process()
    {
        // Still null when no process was started, and then there is nothing to end or close.
        if (info.hProcess != nullptr) {
            if (!WaitForEnd(0)) {
                TerminateProcess(info.hProcess, 1);
                // TerminateProcess returns before the process is gone, so its end is awaited for
                // up to five seconds.
                WaitForEnd(5000);
            }
            CloseHandle(info.hProcess);
            CloseHandle(info.hThread);
        }
    }
};

HWND WaitForViewerWindow(DWORD milliseconds)
{
    // Only the sleeps are counted: 60000 allows 1200 tries.
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        if (HWND window = FindWindowA(kViewerClassName, nullptr)) {
            return window;
        }
        Sleep(50);
    }
    return nullptr;
}

BOOL CALLBACK CountViewerWindow(HWND window, LPARAM data)
{
    char name[64] = "";
    GetClassNameA(window, name, sizeof name);
    if (lstrcmpA(name, kViewerClassName) == 0) {
        ++*reinterpret_cast<int*>(data);
    }
    // TRUE keeps the enumeration going, so a second window would be counted too.
    return TRUE;
}

int CountViewerWindows()
{
    int count = 0;
    EnumWindows(CountViewerWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST(ViewerProgramDesktop, ASecondStartLeavesTheFirstAloneAndTheScreenSaverComesBack)
{
    BOOL saverBefore = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &saverBefore, 0);
    Process first;
    ASSERT_TRUE(first.Start());
    HWND window = WaitForViewerWindow(60000);
    ASSERT_NE(window, nullptr);
    // Set to the opposite of what is expected, so a query that fails cannot pass the check;
    // saverAfter does the same.
    BOOL saverWhile = TRUE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &saverWhile, 0);
    EXPECT_FALSE(saverWhile);

    Process second;
    ASSERT_TRUE(second.Start());
    EXPECT_TRUE(second.WaitForEnd(60000));
    EXPECT_EQ(CountViewerWindows(), 1);

    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(first.WaitForEnd(60000));
    BOOL saverAfter = !saverBefore;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &saverAfter, 0);
    EXPECT_EQ(saverAfter, saverBefore);
}

} // namespace
