/// @file
/// The program's answers to the game thread's window requests.
#include "ui/window_requests.h"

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

void KVWCWindowRequests::ShowEventPopup(int, const std::vector<int32_t>&)
{
}

void KVWCWindowRequests::ShowScenarioEvent(int)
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
