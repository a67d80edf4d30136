/// @file
/// The window requests of a program without the game's windows: posts reach the main window
/// when there is one, everything else is answered at once as by windows that are not open.
#include "rules/window_requests.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "framework/app.h"
#include "framework/thread.h"
#include "game/game.h"
#include "rules/requests.h"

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

std::atomic<KVWCWindowRequests*> g_programRequests{nullptr};

} // namespace

bool KVWCWindowRequests::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND window = g_app.GetMainWindowHandle();
    return window != nullptr && PostMessageA(window, message, wParam, lParam) != 0;
}

bool KVWCWindowRequests::PostToMapWindow(UINT, WPARAM, LPARAM)
{
    return false;
}

void KVWCWindowRequests::PostMapUpdate(zkCEvent* done)
{
    if (!PostToMapWindow(WMU_MAP_UPDATE, reinterpret_cast<WPARAM>(done), 0) && done != nullptr) {
        done->Set();
    }
}

bool KVWCWindowRequests::ResetForMap()
{
    StopMusic();
    const bool posted = PostToMapWindow(WMU_MAP_RESET, 0, 0);
    PostRefresh(REFRESH_TOOL_WINDOW);
    return posted;
}

void KVWCWindowRequests::PostRefresh(KVWCRefresh, int)
{
}

bool KVWCWindowRequests::IsMainWindowShown()
{
    HWND window = g_app.GetMainWindowHandle();
    return window != nullptr && IsWindowVisible(window) && !IsIconic(window);
}

void KVWCWindowRequests::PostPlayMusic(int, bool)
{
}

void KVWCWindowRequests::StopMusic()
{
}

void KVWCWindowRequests::PlayChime()
{
}

bool KVWCWindowRequests::IsSoundPlaying(int)
{
    return false;
}

void KVWCWindowRequests::ShowEventPopup(int, const std::vector<int32_t>&)
{
}

void KVWCWindowRequests::ShowScenarioEvent(int)
{
}

void KVWCWindowRequests::ShowGameEndDialog(int, int)
{
}

void KVWCWindowRequests::ShowGameStartNotice()
{
}

void KVWCWindowRequests::ShowMapBriefing()
{
}

void KVWCWindowRequests::RunOnUiThread(const std::function<void()>& work)
{
    HWND window = g_app.GetMainWindowHandle();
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

bool KVWCWindowRequests::SelectAttackArms(KVWCEngagement&, int)
{
    return true;
}

bool KVWCWindowRequests::PostRealFight(const KVWCBattleSide* sides, int sound)
{
    return PostToMainWindow(WMU_SHOW_REAL_FIGHT, reinterpret_cast<WPARAM>(sides),
                            static_cast<LPARAM>(sound));
}

void KVWCWindowRequests::RunBattleWindow(const KVWCBattleSide*, bool)
{
}

void KVWCWindowRequests::AnimateOnMap(KVWCMapAnimation, int, int, int, int)
{
}

void KVWCWindowRequests::ShowMapNotice(KVWCMapNotice, int, int, const KVWCMapNoticeChange&)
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

bool KVWCWindowRequests::RedrawHexNow(int, int)
{
    return false;
}

void KVWCWindowRequests::PlaySound(int)
{
}

KVWCWindowRequests& ProgramWindowRequests()
{
    static KVWCWindowRequests windowless;
    KVWCWindowRequests* installed = g_programRequests;
    return installed != nullptr ? *installed : windowless;
}

void SetProgramWindowRequests(KVWCWindowRequests& requests)
{
    g_programRequests = &requests;
}
