/// @file
/// The main window's side of a computer turn: the think-progress window opened for the turn,
/// given its progress, closed after it; the stop button's pause answered and automatic mode left.
#include <memory>

#include "ai/auto_move_window.h"
#include "ai/think_progress_window.h"
#include "framework/thread.h"
#include "game/game.h"
#include "rules/requests.h"
#include "ui/main_window.h"

// Carries out the main window's requests around a computer turn and owns the two windows that go
// with it, held in m_thinkWindow and m_autoMoveWindow. A message known here returns true even when
// there was nothing to do; others return false. Each pointer is set only after Create has
// succeeded, so non-null means an open window, and it is cleared before that window is destroyed
// and deleted.
bool KVWCMainWindow::HandleThinkRequest(zkCMessage* msg)
{
    KVWCGame* game = g_game;
    switch (msg->message) {
    case WMU_OPEN_THINK_WINDOW:
        if (m_thinkWindow == nullptr && game != nullptr) {
            const int camp = game->GetProgress().actingCamp;
            // A camp outside 0 to 8 is passed on as 9, so an acting camp of -1 gives 9.
            auto window = std::make_unique<KVWCThinkProgressWindow>(
                this, static_cast<int>(msg->wParam), camp >= 0 && camp <= 8 ? camp : 9);
            if (window->Create() != 0) {
                m_thinkWindow = window.release();
            }
        } else if (m_thinkWindow != nullptr) {
            SetWindowPos(m_thinkWindow->GetHandle(), HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return true;
    case WMU_CLOSE_THINK_WINDOW:
        CloseThinkWindow();
        // The event is set only after the window is gone, so a thread waiting on it does not go on
        // while the window still exists. A zero wParam means that there is nothing to set.
        if (auto* event = reinterpret_cast<zkCEvent*>(msg->wParam)) {
            SetEvent(event->GetHandle());
        }
        return true;
    case WMU_THINK_PROGRESS:
        if (m_thinkWindow != nullptr) {
            // Without a window, a progress message with lParam above 0 is acknowledged to the game
            // directly.
            m_thinkWindow->SetProgress(static_cast<int>(msg->wParam), msg->lParam > 0);
        } else if (msg->lParam > 0 && game != nullptr) {
            game->SignalThinkProgressDone();
        }
        return true;
    case WMU_RESUME_AFTER_STOP:
        // The pause is answered: a person's camp ends its turn there, a computer camp goes on.
        if (game != nullptr && game->IsUiWaitPending()) {
            // IsCamp comes first because the lookup behind it does not check its argument.
            const int camp = game->GetProgress().actingCamp;
            game->SignalUiWait(IsCamp(camp) && game->IsHumanCampUnchecked(camp) ? 4 : 0);
        }
        if (m_thinkWindow != nullptr) {
            PostMessageA(m_thinkWindow->GetHandle(), WMU_THINK_BUTTON_RUNNING, 0, 0);
        }
        return true;
    case WMU_AUTOMOVE_TOGGLE:
        ToggleAutoMoveWindow();
        return true;
    case WMU_CANCEL_DELEGATION:
        if (game != nullptr) {
            game->automaticMode = 0;
            game->SetTurnDelegated(false);
        }
        return true;
    default:
        return false;
    }
}

void KVWCMainWindow::CloseThinkWindow()
{
    // Clearing the member first means that a message handled during Destroy finds no window and
    // cannot delete it a second time.
    if (KVWCThinkProgressWindow* window = m_thinkWindow) {
        m_thinkWindow = nullptr;
        window->Destroy();
        delete window;
    }
}

void KVWCMainWindow::CloseComputerWindows()
{
    CloseThinkWindow();
    // The test is needed because the toggle would open a window when none is there.
    if (m_autoMoveWindow != nullptr) {
        ToggleAutoMoveWindow();
    }
}

void KVWCMainWindow::ToggleAutoMoveWindow()
{
    if (KVWCAutoMoveSetWindow* window = m_autoMoveWindow) {
        m_autoMoveWindow = nullptr;
        window->Destroy();
        delete window;
        return;
    }
    auto window = std::make_unique<KVWCAutoMoveSetWindow>(this);
    // When Create fails, the unique_ptr frees the object and the member stays null, so the next
    // toggle tries again.
    if (window->Create() != 0) {
        m_autoMoveWindow = window.release();
    }
}
