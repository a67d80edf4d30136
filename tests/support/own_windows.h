/// @file
/// Top-level windows of this test process. Every test program shares the display with the
/// others running at the same time, so a window looked up by class or caption alone may be
/// another process's.
#pragma once

#include <windows.h>

#include <cstring>

namespace wgtest {

namespace detail {

struct OwnWindowQuery {
    const char* className;
    const char* caption;
    HWND found;
};

inline BOOL CALLBACK NoteOwnWindow(HWND window, LPARAM param)
{
    auto* q = reinterpret_cast<OwnWindowQuery*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId()) {
        return TRUE;
    }
    char text[256] = {};
    if (q->className != nullptr) {
        GetClassNameA(window, text, sizeof text);
        if (std::strcmp(text, q->className) != 0) {
            return TRUE;
        }
    }
    if (q->caption != nullptr) {
        GetWindowTextA(window, text, sizeof text);
        if (std::strcmp(text, q->caption) != 0) {
            return TRUE;
        }
    }
    q->found = window;
    return FALSE;
}

} // namespace detail

/// The first top-level window of this process with the class and caption given (nullptr
/// matches any), or nullptr.
inline HWND FindOwnWindow(const char* className, const char* caption = nullptr)
{
    detail::OwnWindowQuery query = {className, caption, nullptr};
    EnumWindows(&detail::NoteOwnWindow, reinterpret_cast<LPARAM>(&query));
    return query.found;
}

} // namespace wgtest
