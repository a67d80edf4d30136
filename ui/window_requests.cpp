/// @file
/// The program's answers to the game thread's window requests.
#include "ui/window_requests.h"

#include <memory>
#include <mutex>

#include "battle/battle_display.h"
#include "battle/sel_attack_arms_dialog.h"
#include "framework/thread.h"
#include "game/game.h"
#include "rules/engagement.h"
#include "rules/requests.h"
#include "ui/main_window.h"
#include "ui/map_window.h"
#include "ui/map_notices.h"
#include "ui/notices.h"
#include "ui/troop_reports.h"
#include "game/picture_tables.h"

namespace {

/// Work handed to the user-interface thread. Shared by the asking thread and the handler, so that
/// whichever is last frees it: an abandoned wait leaves it to the handler.
struct UiThreadRequest {
    std::function<void()> work;
    zkCEvent done{0, false};
    std::mutex lock;
    bool started = false;   ///< the handler has begun the work
    bool cancelled = false; ///< the asker gave up before it began: it must never run
};

HWND MainWindowHandle()
{
    KVWCMainWindow* window = g_mainWindow;
    return window != nullptr ? window->GetHandle() : nullptr;
}

} // namespace

bool KVWCWindowRequests::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = MainWindowHandle();
    return window != nullptr && PostMessageA(window, message, wParam, lParam) != 0;
}

bool KVWCWindowRequests::PostToMapWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    KVWCMainWindow* main = g_mainWindow;
    const zkCWindow* map = main != nullptr ? main->GetMapWindow() : nullptr;
    return map != nullptr && map->GetHandle() != nullptr &&
           PostMessageA(map->GetHandle(), message, wParam, lParam) != 0;
}

void KVWCWindowRequests::PostMapUpdate(zkCEvent* done)
{
    if (!PostToMapWindow(WMU_MAP_UPDATE, reinterpret_cast<WPARAM>(done), 0) && done != nullptr) {
        SetEvent(done->GetHandle());
    }
}

bool KVWCWindowRequests::ResetForMap()
{
    StopMusic();
    const bool posted = PostToMapWindow(WMU_MAP_RESET, 0, 0);
    PostRefresh(REFRESH_TOOL_WINDOW);
    return posted;
}

void KVWCWindowRequests::PostRefresh(KVWCRefresh what, int value)
{
    // The windows are reached on their own thread, which knows which of them exist.
    PostToMainWindow(WMU_POST_REFRESH, static_cast<WPARAM>(what), static_cast<LPARAM>(value));
}

bool KVWCWindowRequests::IsMainWindowShown()
{
    HWND window = MainWindowHandle();
    return window != nullptr && IsWindowVisible(window) && !IsIconic(window);
}

void KVWCWindowRequests::PostPlayMusic(int slot, bool loop)
{
    if (KVWCMainWindow* window = g_mainWindow) {
        window->PostPlayMusic(slot, loop);
    }
}

void KVWCWindowRequests::StopMusic()
{
    if (KVWCMainWindow* window = g_mainWindow) {
        window->StopMusic();
    }
}

void KVWCWindowRequests::PlayChime()
{
    if (KVWCMainWindow* window = g_mainWindow) {
        window->PlayChime();
    }
}

bool KVWCWindowRequests::IsSoundPlaying(int slot)
{
    KVWCMainWindow* window = g_mainWindow;
    return window != nullptr && window->IsSoundPlaying(slot);
}

void KVWCWindowRequests::ShowEventPopup(int kind, const std::vector<int32_t>& entries)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    RunOnUiThread([&] {
        KVWCEventPopup popup(main, kind, entries);
        popup.DoModal();
    });
}

void KVWCWindowRequests::ShowScenarioEvent(int index)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr || index < 0 || index >= KVWCScenarioEventTable::kCapacity) {
        return;
    }
    RunOnUiThread([&] {
        KVWCScenarioEventDialog dialog(main, index);
        dialog.DoModal();
    });
}

void KVWCWindowRequests::ShowGameEndDialog(int camp, int kind)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    RunOnUiThread([&] {
        KVWCGameEndDialog dialog(main, camp, kind);
        dialog.DoModal();
    });
}

void KVWCWindowRequests::ShowGameStartNotice()
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    RunOnUiThread([&] {
        KVWCGameStartNotice notice(main);
        notice.DoModal();
    });
}

void KVWCWindowRequests::RunOnUiThread(const std::function<void()>& work)
{
    HWND window = MainWindowHandle();
    if (window == nullptr || GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId()) {
        work();
        return;
    }
    auto request = std::make_shared<UiThreadRequest>();
    request->work = work;
    auto* handed = new std::shared_ptr<UiThreadRequest>(request);
    if (PostMessageA(window, WMU_RUN_ON_UI_THREAD, reinterpret_cast<WPARAM>(handed), 0) == 0) {
        delete handed;
        return; // the window is going away: nobody would run it
    }
    KVWCGame* game = g_game;
    if (game != nullptr && game->WaitForReply(request->done)) {
        return;
    }
    if (game == nullptr) {
        WaitForSingleObject(request->done.GetHandle(), INFINITE);
        return;
    }
    std::unique_lock<std::mutex> lock(request->lock);
    if (!request->started) {
        request->cancelled = true;
        return;
    }
    // Already running on the other thread, with references into this caller: it must end first.
    lock.unlock();
    WaitForSingleObject(request->done.GetHandle(), INFINITE);
}

void HandleRunOnUiThread(WPARAM wParam)
{
    std::unique_ptr<std::shared_ptr<UiThreadRequest>> handed(
        reinterpret_cast<std::shared_ptr<UiThreadRequest>*>(wParam));
    if (handed == nullptr || *handed == nullptr) {
        return;
    }
    UiThreadRequest& request = **handed;
    {
        std::lock_guard<std::mutex> lock(request.lock);
        if (request.cancelled) {
            return;
        }
        request.started = true;
    }
    // The asker is released however the work ends (an error object passes on to the window's
    // own handler).
    struct SetWhenDone {
        HANDLE done;
        ~SetWhenDone() { SetEvent(done); }
    } release{request.done.GetHandle()};
    request.work();
}

bool KVWCWindowRequests::SelectAttackArms(KVWCEngagement& engagement, int mode)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return true;
    }
    int choice = 0; // an abandoned game fights no more
    RunOnUiThread([&] {
        KVWCSelAttackArmsDialog dialog(main, &engagement, engagement.sides[0].mode, mode);
        dialog.DoModal();
        choice = dialog.GetChoice();
    });
    return choice == 1;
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

void KVWCWindowRequests::AnimateOnMap(KVWCMapAnimation kind, int column, int row, int toColumn,
                                      int toRow)
{
    // The animations take the map's lock themselves and may run on the game thread.
    KVWCMapWindow* map = g_mapWindow;
    if (map == nullptr || !map->IsGameShown()) {
        return;
    }
    switch (kind) {
    case MAP_ANIMATION_FIRE:
        map->AnimateShot(column, row, toColumn, toRow);
        break;
    case MAP_ANIMATION_HIT:
        map->AnimateHit(column, row, 1, 0);
        break;
    case MAP_ANIMATION_DESTRUCTION:
        map->AnimateDestruction(column, row, 0, 0);
        break;
    }
}

void KVWCWindowRequests::ShowMapNotice(KVWCMapNotice kind, int column, int row,
                                       const KVWCMapNoticeChange& change)
{
    KVWCMainWindow* main = g_mainWindow;
    if (main == nullptr) {
        return;
    }
    RunOnUiThread([&] { RunMapNotice(main, kind, column, row, change); });
}

void KVWCWindowRequests::AskSupply(KVWCSupplyCalc& calc)
{
    if (g_mainWindow == nullptr) {
        return;
    }
    RunOnUiThread([&] { RunSupplyReport(calc); });
}

void KVWCWindowRequests::AskFill(KVWCFillRequest& request)
{
    if (g_mainWindow == nullptr) {
        return;
    }
    RunOnUiThread([&] { RunFillReport(request); });
}

void KVWCWindowRequests::ShowLevelChange(const KVWCLevelChange& change, bool)
{
    // Drawn at once on the asking thread, so that it has been drawn when this returns.
    KVWCMapWindow* map = g_mapWindow;
    if (map != nullptr && map->IsGameShown()) {
        map->AnimateStrengthChange(change, nullptr);
    }
}

bool KVWCWindowRequests::RedrawHexNow(int column, int row)
{
    KVWCMapWindow* map = g_mapWindow;
    if (map == nullptr || !map->IsGameShown()) {
        return false;
    }
    map->RedrawHexNow(column, row);
    return true;
}

void KVWCWindowRequests::PlaySound(int slot)
{
    if (KVWCMainWindow* window = g_mainWindow) {
        window->PlaySoundEffect(slot);
    }
}

KVWCWindowRequests& ProgramWindowRequests()
{
    static KVWCWindowRequests requests;
    return requests;
}
