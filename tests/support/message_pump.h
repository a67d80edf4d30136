/// @file
/// Runs the test thread's messages while it waits for windows of its own to act.
#pragma once

#include <windows.h>

#include <functional>

namespace wgtest {

/// Dispatches this thread's messages until @p done holds; false once @p ms have passed in
/// steps of 10 ms. Counting steps rather than reading the clock gives a busy machine more time.
/// The default only bounds a hang: a condition that holds returns at once.
inline bool PumpUntil(const std::function<bool()>& done, int ms = 30000)
{
    for (int step = 0;; ++step) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (done()) {
            return true;
        }
        if (step >= ms / 10) {
            return false;
        }
        Sleep(10);
    }
}

} // namespace wgtest
