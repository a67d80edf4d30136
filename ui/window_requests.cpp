/// @file
/// The program's answers to the game thread's window requests.
#include "ui/window_requests.h"

#include "battle/battle_display.h"
#include "framework/thread.h"
#include "rules/requests.h"
#include "ui/main_window.h"

bool KVWCWindowRequests::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    KVWCMainWindow* window = g_mainWindow;
    return window != nullptr && window->GetHandle() != nullptr &&
           PostMessageA(window->GetHandle(), message, wParam, lParam) != 0;
}

bool KVWCWindowRequests::PostToMapWindow(UINT, WPARAM, LPARAM)
{
    return false;
}

void KVWCWindowRequests::PostMapUpdate(zkCEvent* done)
{
    if (!PostToMapWindow(WMU_MAP_UPDATE, reinterpret_cast<WPARAM>(done), 0) && done != nullptr) {
        SetEvent(done->GetHandle());
    }
}

bool KVWCWindowRequests::IsMainWindowShown()
{
    KVWCMainWindow* window = g_mainWindow;
    HWND handle = window != nullptr ? window->GetHandle() : nullptr;
    return handle != nullptr && IsWindowVisible(handle) && !IsIconic(handle);
}

void KVWCWindowRequests::ShowEventPopup(int, const std::vector<int32_t>&)
{
}

void KVWCWindowRequests::ShowScenarioEvent(int)
{
}

bool KVWCWindowRequests::SelectAttackArms(KVWCEngagement&, int)
{
    return true;
}

bool KVWCWindowRequests::PostRealFight(const KVWCBattleSide* sides, int sound)
{
    return PostToMainWindow(WMU_SHOW_REAL_FIGHT, reinterpret_cast<WPARAM>(sides),
                            static_cast<LPARAM>(sound));
}

void KVWCWindowRequests::RunBattleWindow(const KVWCBattleSide* sides, bool animated)
{
    KVWCMainWindow* window = g_mainWindow;
    HWND parent = window != nullptr ? window->GetHandle() : nullptr;
    if (animated) {
        RunBattlePanelDialog(parent, sides);
    } else {
        RunRealFightEasyDialog(parent);
    }
}

void KVWCWindowRequests::AnimateOnMap(KVWCMapAnimation, int, int, int, int)
{
}

void KVWCWindowRequests::ShowMapNotice(KVWCMapNotice, int, int)
{
}

void KVWCWindowRequests::AskSupply(KVWCSupplyCalc&)
{
}

void KVWCWindowRequests::AskFill(KVWCFillRequest&)
{
}

void KVWCWindowRequests::ShowLevelChange(const KVWCLevelChange&, bool)
{
}

KVWCWindowRequests& ProgramWindowRequests()
{
    static KVWCWindowRequests requests;
    return requests;
}
