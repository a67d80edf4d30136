/// @file
/// Main window.
#include "ui/main_window.h"

#include "battle/battle_display.h"
#include "framework/app.h"
#include "game/game.h"
#include "rules/requests.h"

KVWCMainWindow::KVWCMainWindow() : zkCFrameWindow(kMainWindowClassName)
{
}

KVWCMainWindow::~KVWCMainWindow()
{
    // Error reports look the main window up until the loop has ended.
    if (g_app.GetMainWindow() == this) {
        g_app.SetMainWindow(nullptr);
    }
}

int KVWCMainWindow::Create()
{
    RECT area = {};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    m_style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
              WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    m_windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    m_text = kProductTitle;
    m_x = area.left;
    m_y = area.top;
    m_width = area.right - area.left;
    m_height = area.bottom - area.top;
    if (!zkCFrameWindow::Create()) {
        return 0;
    }
    ShowWindow(m_hwnd, SW_SHOW);
    UpdateWindow(m_hwnd);
    return 1;
}

int KVWCMainWindow::OnMessage(zkCMessage* msg)
{
    switch (msg->message) {
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(msg->lParam);
        info->ptMinTrackSize.x = 400;
        info->ptMinTrackSize.y = 300;
        return 1;
    }
    case WMU_SHOW_REAL_FIGHT:
        if (!RealFightStart(reinterpret_cast<const KVWCBattleSide*>(msg->wParam),
                            static_cast<int>(msg->lParam))) {
            g_game->SignalRealFightDone();
        }
        return 1;
    case WMU_REAL_FIGHT_DONE:
        g_game->SignalRealFightDone();
        return 1;
    default:
        return 0;
    }
}

void KVWCMainWindow::PlaySoundEffect(int /*slot*/)
{
    // The sound engine comes with the main window's sound services.
}
