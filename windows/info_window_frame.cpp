/// @file
/// The floating information windows' shared frame.
#include "windows/info_window_frame.h"

#include <string>

#include "data/data_path.h"
#include "framework/error.h"
#include "framework/ini.h"
#include "framework/window.h"
#include "game/game.h"
#include "ui/main_window.h"
#include "ui/window_services.h"

// Gives the floating information windows their common behaviour: first placement, answers to mouse
// and move messages, and painting from memory. A window's place comes from the ini values, with a
// default rectangle behind them, and a wanted client size is turned into an outer size. Window
// messages pass through HandleInfoWindowMessage, which raises or moves the window itself but
// leaves closing to the main window by posting it a request. The image keeps two bitmaps, one
// drawn on and one untouched, so a cell can be restored before it is drawn again; Load must
// succeed before there is anything to paint.
POINT InfoWindowDefaultOrigin()
{
    const KVWCGame* game = g_game;
    const bool left = game == nullptr || game->settings.leftInfoPanel == 1;
    // The point starts in client coordinates of the main window and is converted below. Without a
    // main window it is returned unconverted, so 216 or the scroll bar width then counts from the
    // screen's edge.
    POINT origin{left ? 216 : GetSystemMetrics(SM_CXVSCROLL), 0};
    if (KVWCMainWindow* main = g_mainWindow) {
        ClientToScreen(main->GetHandle(), &origin);
    }
    return origin;
}

RECT ReadInfoWindowRect(const char* name, const RECT& defaults, bool withSize)
{
    const std::string key(name);
    auto read = [&](const char* part, LONG fallback) {
        return static_cast<LONG>(zkCIniEntry("WindowInfo", (key + part).c_str()).ReadInt(fallback));
    };
    RECT rect{read("WindowPosLeft", defaults.left), read("WindowPosTop", defaults.top), 0, 0};
    if (withSize) {
        rect.right = read("WindowPosRight", defaults.right);
        rect.bottom = read("WindowPosBottom", defaults.bottom);
    } else {
        // Only the corner is stored here, so the default size moves with it: defaults from 100 to
        // 300 and a stored left of 50 give a right of 250.
        rect.right = rect.left + (defaults.right - defaults.left);
        rect.bottom = rect.top + (defaults.bottom - defaults.top);
    }
    return rect;
}

RECT InfoWindowRectForClient(POINT origin, int width, int height, DWORD style, DWORD exStyle)
{
    // The client area starts at 0,0 and AdjustWindowRectEx grows it outward, so left and top can
    // turn negative. Borders of 8 make 0 to 200 into -8 to 208, and right minus left gives the
    // outer width 216.
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    return RECT{origin.x, origin.y, origin.x + frame.right - frame.left,
                origin.y + frame.bottom - frame.top};
}

void PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (KVWCMainWindow* main = g_mainWindow) {
        PostMessageA(main->GetHandle(), message, wParam, lParam);
    }
}

bool HandleInfoWindowMessage(zkCWindow& window, zkCMessage* msg, UINT closeRequest)
{
    HWND hwnd = window.GetHandle();
    auto raise = [hwnd] {
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    };
    switch (msg->message) {
    case WM_PARENTNOTIFY:
        // A click on a child goes to the child, so the parent learns of it only through this
        // notification, whose low word names the mouse message.
        if (LOWORD(msg->wParam) == WM_LBUTTONDOWN) {
            raise();
            return false; // the child takes its click as well
        }
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            PostToMainWindow(closeRequest);
            return true;
        }
        return false;
    case WM_LBUTTONDOWN:
        raise();
        return false;
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
        PostToMainWindow(closeRequest);
        return true;
    case WM_MOVING:
        // For WM_MOVING lParam points at the drag rectangle the system will use, so clamping it in
        // place changes where the window goes.
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return true;
    default:
        return false;
    }
}

KVWCWindowImage::~KVWCWindowImage()
{
    Release();
}

void KVWCWindowImage::Release()
{
    if (m_dc != nullptr) {
        // The former bitmap goes back in first, because a bitmap still selected into a device
        // context cannot be deleted.
        SelectObject(m_dc, m_oldImage);
        DeleteDC(m_dc);
        m_dc = nullptr;
    }
    if (m_cleanDC != nullptr) {
        SelectObject(m_cleanDC, m_oldClean);
        DeleteDC(m_cleanDC);
        m_cleanDC = nullptr;
    }
    m_image.DeleteBitmap();
    m_clean.DeleteBitmap();
}

bool KVWCWindowImage::Load(const char* file)
{
    Release();
    std::string path;
    BuildDataPath(path, file, DATA_PATH_BMP);
    try {
        // Two separate bitmaps are needed, as one bitmap cannot be selected into two device
        // contexts at once.
        m_image.LoadFile(path.c_str(), 0);
        m_clean.LoadFile(path.c_str(), 0);
    } catch (zkCError* error) {
        delete error; // the window shows without its picture
        m_image.DeleteBitmap();
        m_clean.DeleteBitmap();
        return false;
    }
    m_image.GetSize(m_width, m_height);
    HDC screen = ::GetDC(nullptr);
    m_dc = CreateCompatibleDC(screen);
    m_cleanDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    m_oldImage = SelectObject(m_dc, m_image.GetHandle());
    m_oldClean = SelectObject(m_cleanDC, m_clean.GetHandle());
    return true;
}

void KVWCWindowImage::Restore(const RECT& rect)
{
    if (m_dc != nullptr) {
        BitBlt(m_dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, m_cleanDC,
               rect.left, rect.top, SRCCOPY);
    }
}

void KVWCWindowImage::RestoreAll()
{
    Restore(RECT{0, 0, m_width, m_height});
}

bool KVWCWindowImage::Paint(HWND hwnd)
{
    // Leaving before BeginPaint keeps the update region intact for whoever handles the message
    // next.
    if (m_dc == nullptr) {
        return false;
    }
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    BitBlt(dc, 0, 0, m_width, m_height, m_dc, 0, 0, SRCCOPY);
    EndPaint(hwnd, &paint);
    return true;
}

bool KVWCWindowImage::Erase(HWND hwnd, HDC dc)
{
    if (m_dc == nullptr) {
        return false;
    }
    RECT update{};
    // Zero means there is no update region; the whole client area is then copied.
    if (GetUpdateRect(hwnd, &update, FALSE) == 0) {
        GetClientRect(hwnd, &update);
    }
    BitBlt(dc, update.left, update.top, update.right - update.left, update.bottom - update.top,
           m_dc, update.left, update.top, SRCCOPY);
    return true;
}

bool KVWCWindowImage::Answer(HWND hwnd, zkCMessage* msg)
{
    switch (msg->message) {
    case WM_PAINT:
        return Paint(hwnd);
    case WM_ERASEBKGND:
        if (!Erase(hwnd, reinterpret_cast<HDC>(msg->wParam))) {
            return false;
        }
        msg->result = 1;
        return true;
    default:
        return false;
    }
}

void DrawWindowText(HDC dc, const char* text, RECT rect, COLORREF colour, HFONT font, UINT format)
{
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF old = SetTextColor(dc, colour);
    HGDIOBJ oldFont = font != nullptr ? SelectObject(dc, font) : nullptr;
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the next letter.
    DrawTextA(dc, text, -1, &rect, format | DT_NOPREFIX);
    if (oldFont != nullptr) {
        SelectObject(dc, oldFont);
    }
    SetTextColor(dc, old);
    SetBkMode(dc, mode);
}
