/// @file
/// Floating information windows.
#include "windows/floating_window.h"

#include <algorithm>
#include <string>

#include "framework/ini.h"
#include "game/game.h"
#include "ui/window_services.h"

void SnapToRows(RECT& rect, WPARAM edge, int fixed, int row, int minimumRows)
{
    const int rows = std::max(minimumRows, static_cast<int>(rect.bottom - rect.top - fixed) / row);
    const int height = fixed + rows * row;
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) {
        rect.top = rect.bottom - height;
    } else {
        rect.bottom = rect.top + height;
    }
}

POINT DefaultInfoWindowCorner(HWND mainWindow)
{
    KVWCGame* game = g_game;
    POINT corner{game != nullptr && game->settings.leftInfoPanel != 0
                     ? KVWCGame::GetInfoPanelWidth()
                     : GetSystemMetrics(SM_CXVSCROLL),
                 0};
    if (mainWindow != nullptr) {
        ClientToScreen(mainWindow, &corner);
    }
    return corner;
}

KVWCFloatingWindow::KVWCFloatingWindow(const char* className, zkCWindow* owner,
                                       const char* title, UINT closeRequest)
    : zkCWindow(className, owner, 0), m_closeRequest(closeRequest)
{
    m_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN |
              WS_CLIPSIBLINGS;
    m_exStyle = WS_EX_TOOLWINDOW;
    m_text = title;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    m_x = 0;
    m_y = 0;
    m_width = 100;
    m_height = 100;
}

int KVWCFloatingWindow::CreateAt(int clientWidth, int clientHeight)
{
    if (!zkCWindow::Create()) {
        return 0;
    }
    RECT window = {};
    RECT client = {};
    GetWindowRect(m_hwnd, &window);
    GetClientRect(m_hwnd, &client);
    m_frame.cx = (window.right - window.left) - client.right;
    m_frame.cy = (window.bottom - window.top) - client.bottom;
    const POINT corner = DefaultInfoWindowCorner(GetParentHandle());
    const std::string name = m_className;
    auto read = [&](const char* key, int fallback) {
        return zkCIniEntry("WindowInfo", (name + key).c_str()).ReadInt(fallback);
    };
    const int left = read("WindowPosLeft", corner.x);
    const int top = read("WindowPosTop", corner.y);
    const int right = read("WindowPosRight", left + clientWidth + m_frame.cx);
    const int bottom = read("WindowPosBottom", top + clientHeight + m_frame.cy);
    int width = std::max(1, right - left);
    if (m_fixedWidth > 0) {
        width = m_fixedWidth;
    }
    MoveIntoWorkArea(left, top, width, std::max(1, bottom - top), 1, false);
    return 1;
}

void KVWCFloatingWindow::PostClose()
{
    if (m_closeRequest != 0 && GetParentHandle() != nullptr) {
        PostMessageA(GetParentHandle(), m_closeRequest, 0, 0);
    }
}

int KVWCFloatingWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_DESTROY:
        SavePlacement(m_className.c_str());
        return 0;
    case WM_MOVING:
        ClampRectToWorkArea(*reinterpret_cast<RECT*>(msg->lParam));
        msg->result = TRUE;
        return 1;
    case WM_SIZING:
        if (m_snapRow > 0) {
            auto* rect = reinterpret_cast<RECT*>(msg->lParam);
            SnapToRows(*rect, msg->wParam, m_snapFixed + m_frame.cy, m_snapRow);
            if (m_fixedWidth > 0) {
                rect->right = rect->left + m_fixedWidth;
            }
            msg->result = TRUE;
            return 1;
        }
        return 0;
    case WM_GETMINMAXINFO:
        if (m_fixedWidth > 0) {
            auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
            info->ptMaxSize.x = m_fixedWidth;
            info->ptMinTrackSize.x = m_fixedWidth;
            info->ptMaxTrackSize.x = m_fixedWidth;
            info->ptMinTrackSize.y = m_frame.cy + m_snapFixed;
            return 1;
        }
        return 0;
    case WM_PARENTNOTIFY:
        if (LOWORD(msg->wParam) == WM_RBUTTONDOWN) {
            PostClose();
            return 1;
        }
        if (LOWORD(msg->wParam) == WM_LBUTTONDOWN) {
            SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        return 0;
    case WM_LBUTTONDOWN:
        SetWindowPos(m_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return 0;
    case WM_RBUTTONDOWN:
    case WM_CLOSE:
        PostClose();
        return 1;
    default:
        return 0;
    }
}
