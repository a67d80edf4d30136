/// @file
/// Driving a modal dialog of this thread from inside its own message loop: a thread timer runs
/// steps against the dialog that is open (the enabled, visible dialog window of this thread), one
/// step a tick, while the test's call to DoModal waits. A step that returns false is tried again
/// on the next tick. Screenshots of a window are written as BMP files for a person to look at.
#pragma once

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/framework/pixels.h"
#include "tools/pictures/bmp.h"

namespace wgtest {

namespace detail {

inline BOOL CALLBACK NoteDialog(HWND window, LPARAM out)
{
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(window) && IsWindowEnabled(window)) {
        *reinterpret_cast<HWND*>(out) = window;
    }
    return TRUE;
}

} // namespace detail

/// The dialog window of this thread that is open on top (visible and enabled), or null.
inline HWND OpenDialog()
{
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &detail::NoteDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

using DialogStep = std::function<bool(HWND dialog)>;

namespace detail {

struct Driver {
    std::vector<DialogStep> steps;
    size_t next = 0;
};
inline Driver*& CurrentDriver()
{
    static Driver* current = nullptr;
    return current;
}
inline void CALLBACK DriverTick(HWND, UINT, UINT_PTR, DWORD)
{
    Driver* d = CurrentDriver();
    if (d == nullptr || d->next >= d->steps.size()) {
        return;
    }
    HWND dialog = OpenDialog();
    if (dialog != nullptr && d->steps[d->next](dialog)) {
        ++d->next;
    }
}

} // namespace detail

/// Runs @p run (which shows a modal dialog) while @p steps run one a tick of @p ms against the
/// open dialog; a step that meets no dialog waits for one. Steps left when @p run returns do not
/// run. Returns how many steps ran.
inline size_t DriveModal(const std::function<void()>& run, std::vector<DialogStep> steps,
                         UINT ms = 20)
{
    detail::Driver driver{std::move(steps), 0};
    detail::Driver* outer = detail::CurrentDriver();
    detail::CurrentDriver() = &driver;
    const UINT_PTR timer = SetTimer(nullptr, 0, ms, &detail::DriverTick);
    run();
    KillTimer(nullptr, timer);
    detail::CurrentDriver() = outer;
    return driver.next;
}

/// A step that waits @p ticks ticks.
inline DialogStep Wait(int ticks)
{
    auto left = std::make_shared<int>(ticks);
    return [left](HWND) { return --*left <= 0; };
}

/// A step that posts @p message to the dialog (or its control @p control).
inline DialogStep Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, int control = 0)
{
    return [=](HWND dialog) {
        HWND target = control != 0 ? GetDlgItem(dialog, control) : dialog;
        PostMessageA(target, message, wParam, lParam);
        return true;
    };
}

/// A step that clicks button @p id of the dialog (as its command).
inline DialogStep Click(int id)
{
    return [id](HWND dialog) {
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
        return true;
    };
}

/// A step that runs @p check on the dialog and goes on.
inline DialogStep Check(std::function<void(HWND)> check)
{
    return [check](HWND dialog) {
        check(dialog);
        return true;
    };
}

/// Writes what the screen shows of @p window into @p path as a 24-bit BMP.
inline void WriteWindowShot(HWND window, const std::string& path)
{
    RECT rect = {};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    const std::vector<uint32_t> pixels = ReadPixels(screen, rect);
    ReleaseDC(nullptr, screen);
    wgpic::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.Set(x, y, pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF);
        }
    }
    CreateDirectoryA("shots", nullptr);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string bytes = wgpic::Encode(image);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

/// A step that writes the dialog's screenshot to shots/@p name.bmp.
inline DialogStep Shot(const std::string& name)
{
    return [name](HWND dialog) {
        WriteWindowShot(dialog, "shots/" + name + ".bmp");
        return true;
    };
}

} // namespace wgtest
