/// @file
/// The wait for the battle scene on the user-interface thread.
#include "battle/battle_wait_dialog.h"

#include "battle/battle_scene.h"
#include "resources/resource.h"
#include "ui/main_window.h"

KVWCBattleWaitDialog::KVWCBattleWaitDialog(zkCWindow* parent, const KVWCBattleSide* sides, int sound)
    : zkCModalDialog(MAKEINTRESOURCEA(IDD_SEL_ATTACK_ARMS), parent), m_sides(sides), m_sound(sound)
{
}

int KVWCBattleWaitDialog::OnInitDialog()
{
    // Topmost and of no size: it only holds the modal loop while the scene's windows show.
    SetWindowPos(m_hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE);
    ShowWindow(m_hwnd, SW_SHOWNA);
    KVWCMainWindow* main = g_mainWindow;
    if (main != nullptr) {
        main->SetRealFightWaitWindow(m_hwnd);
    }
    m_started = RealFightStart(m_sides, m_sound);
    if (!m_started) {
        if (main != nullptr) {
            main->SetRealFightWaitWindow(nullptr);
        }
        m_result = 1;
        EndModal();
    }
    return 1;
}

int KVWCBattleWaitDialog::OnCommand(zkCMessage*, uint16_t, uint16_t)
{
    // Enter and Escape do not end the wait: only the scene's end does.
    return 1;
}

int KVWCBattleWaitDialog::OnMessage(zkCMessage* msg)
{
    if (msg->message == WM_CLOSE) {
        m_result = 1;
        EndModal();
        return 1;
    }
    return 0;
}
