/// @file
/// The game program run from outside.
#include "tests/support/game_process.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace wgtest {

namespace {

// Copies the game program and its data into a folder, runs it there as a separate process and
// follows it through its windows, exit code and ini file. The constructor does the copying and
// Start fills m_process; the window searches and waits read the process id and handle from there,
// so they need a Start that succeeded. Searches hand a small struct to the Windows enumeration
// callbacks, which write the match into it. The free functions at the end work on a plain window
// handle.
constexpr char kMainWindowClass[] = "QZ2007QV_MAINWINDOW_CNAME";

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
        // The skipped name is compared exactly and at each depth, so it leaves out a file or a
        // whole folder wherever that name turns up.
        if (name == "." || name == ".." || name == skip) {
            continue;
        }
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            // The prefix test also holds inside a copied folder: a subfolder is copied only when
            // its own name starts with qv.
            if (name.compare(0, 2, "qv") == 0 && name != "qvxfile") {
                CreateDirectoryA((to + name).c_str(), nullptr);
                CopyProgramData(from + name + "\\", to + name + "\\", skip);
            }
            continue;
        }
        const size_t dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
        // In the program folder itself only .dat and .lst files are taken, inside a qv folder all
        // file types. The extension runs from the last dot and is case-sensitive: a.b.dat counts
        // as .dat, A.DAT does not.
        if (from != ProgramFolder() || extension == ".dat" || extension == ".lst") {
            CopyFileA((from + name).c_str(), (to + name).c_str(), FALSE);
        }
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

struct Search {
    DWORD processId;
    const char* className;
    const char* caption;
    HWND found;
};

// TRUE carries the enumeration on and FALSE ends it, so the first full match stays in found, and a
// search without one keeps its initial null.
BOOL CALLBACK Match(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(hwnd, &owner);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (owner != search->processId || std::string(name) != search->className ||
        !IsWindowVisible(hwnd)) {
        return TRUE;
    }
    if (search->caption != nullptr) {
        char caption[128] = {};
        GetWindowTextA(hwnd, caption, sizeof caption);
        if (std::string(caption) != search->caption) {
            return TRUE;
        }
    }
    search->found = hwnd;
    return FALSE;
}

struct ChildSearch {
    const char* className;
    HWND found;
};

BOOL CALLBACK MatchChild(HWND hwnd, LPARAM param)
{
    auto* search = reinterpret_cast<ChildSearch*>(param);
    char name[64] = {};
    GetClassNameA(hwnd, name, sizeof name);
    if (std::string(name) == search->className) {
        search->found = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

GameProcess::GameProcess(const TempDir& dir, const std::string& leaveOut) : m_folder(dir.Path())
{
    // CopyProgramData passes over .exe files in the program folder, so the program needs a copy
    // step of its own.
    CopyFileA((ProgramFolder() + "wargame.exe").c_str(), Exe().c_str(), FALSE);
    CopyProgramData(ProgramFolder(), m_folder, leaveOut);
}

GameProcess::~GameProcess()
{
    if (m_process.hProcess != nullptr) {
        TerminateProcess(m_process.hProcess, 1);
        // TerminateProcess returns before the process is gone, and the program file stays in use
        // until it is.
        WaitForSingleObject(m_process.hProcess, 5000);
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
    }
}

bool GameProcess::Start()
{
    if (m_process.hProcess != nullptr) {
        // CreateProcessA overwrites m_process, so the old handles must be closed first. Clearing
        // the struct keeps the destructor from closing them again if the new start fails.
        CloseHandle(m_process.hProcess);
        CloseHandle(m_process.hThread);
        m_process = {};
    }
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    // The quotes keep a path with spaces together as one argument.
    std::string commandLine = "\"" + Exe() + "\"";
    return CreateProcessA(Exe().c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                          m_folder.c_str(), &startup, &m_process) != 0;
}

HWND GameProcess::FindWindowOfClass(const char* className, const char* caption) const
{
    Search search = {m_process.dwProcessId, className, caption, nullptr};
    EnumWindows(&Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND GameProcess::WaitForMainWindow(DWORD timeout) const
{
    // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF0 to 0x10 gives
    // 0x20, 32 ms. The loop tests the time last, so even a timeout of 0 looks once.
    const DWORD start = GetTickCount();
    do {
        if (HWND found = FindWindowOfClass(kMainWindowClass)) {
            return found;
        }
        // Serves as the 50 ms pause between looks and also ends the wait early when the process
        // has exited.
        if (WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) {
            return nullptr;
        }
    } while (GetTickCount() - start < timeout);
    return nullptr;
}

int GameProcess::WaitForExit(DWORD timeout) const
{
    if (WaitForSingleObject(m_process.hProcess, timeout) != WAIT_OBJECT_0) {
        return -999;
    }
    DWORD code = 0;
    GetExitCodeProcess(m_process.hProcess, &code);
    return static_cast<int>(code);
}

HWND GameProcess::WaitForMessageBox(DWORD timeout, const char* caption) const
{
    const DWORD start = GetTickCount();
    do {
        if (HWND found = FindWindowOfClass("#32770", caption)) {
            return found;
        }
        if (WaitForSingleObject(m_process.hProcess, 50) == WAIT_OBJECT_0) {
            return nullptr;
        }
    } while (GetTickCount() - start < timeout);
    return nullptr;
}

int GameProcess::ReadSetting(const char* key) const
{
    char value[64] = {};
    // The call returns the number of characters copied, so a key with an empty value reads as
    // missing too. Text that is not a number gives 0 through atoi.
    if (GetPrivateProfileStringA("Environment", key, "", value, sizeof value, Ini().c_str()) == 0) {
        return -999;
    }
    return std::atoi(value);
}

std::pair<std::string, std::string> MessageBoxTexts(HWND box)
{
    char text[256] = {};
    char caption[64] = {};
    // GetDlgItemTextA sends WM_GETTEXT and so can read a control of another process, which
    // GetWindowTextA cannot. Text beyond 255 bytes is cut off.
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    GetWindowTextA(box, caption, sizeof caption);
    return {text, caption};
}

HWND FindDescendant(HWND parent, const char* className)
{
    ChildSearch search = {className, nullptr};
    // EnumChildWindows also walks the children of children, and hidden windows count as matches
    // here.
    EnumChildWindows(parent, &MatchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool SaveWindowShot(HWND window, const std::string& path)
{
    // The client area: without a window manager the frames are not drawn where the window
    // rectangle says.
    RECT rect;
    if (!GetClientRect(window, &rect)) {
        return false;
    }
    // The client rectangle starts at (0, 0); mapping its two corners gives the screen position
    // that BitBlt copies from. Whatever covers the window there ends up in the picture.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) {
        return false;
    }
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A positive height means rows stored bottom-up, the order a BMP file uses, so the bits can be
    // written unchanged.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may batch drawing calls; the pixels must be complete before the code reads them through
    // the bits pointer.
    GdiFlush();
    // BMP rows are padded to a multiple of 4 bytes: a width of 5 needs 15 bytes and takes 16.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;
    // A 24-bit picture has no colour table, so the pixels follow the two headers directly, at 14 +
    // 40 = 54.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), static_cast<std::streamsize>(stride) * height);
    // A bitmap must not be deleted while it is selected into a device context.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return static_cast<bool>(out);
}

} // namespace wgtest
