/// @file
/// The fake windows of headless games.
#include "tests/support/fake_windows.h"

#include "framework/thread.h"
#include "game/game.h"
#include "rules/requests.h"

namespace wgtest {

namespace {

// Some requests carry the address of the waiting thread's zkCEvent in a message parameter. Zero
// means that there is no event to set.
void SetEventOf(WPARAM event)
{
    if (event != 0) {
        reinterpret_cast<zkCEvent*>(event)->Set();
    }
}

} // namespace

// The thread starts in the constructor body, when the lock, the wake condition and the queue it
// uses are already constructed.
FakeWindows::FakeWindows(Mode mode) : m_mode(mode)
{
    if (m_mode == Mode::Queued) {
        m_uiThread = std::thread([this] { UiThread(); });
    }
}

FakeWindows::~FakeWindows()
{
    if (m_uiThread.joinable()) {
        {
            // The flag is set under the lock so that the thread cannot miss the wake-up between
            // testing its condition and going to sleep. It still answers what is queued before it
            // ends, so the game must exist until the join.
            std::lock_guard<std::mutex> lock(m_lock);
            m_ending = true;
        }
        m_wake.notify_all();
        m_uiThread.join();
    }
    // A test may have deleted the game already; then there is nothing to detach from.
    if (m_installed && g_game.get() != nullptr) {
        g_game->SetWindowRequests(nullptr);
    }
}

void FakeWindows::Install()
{
    g_game->SetWindowRequests(this);
    m_installed = true;
}

// Affects later posts only: a request already in the queue is still answered.
void FakeWindows::Hold(UINT message)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_held.insert(message);
}

// Returns a copy made under the lock, so a test can walk it while the game thread goes on posting.
std::vector<FakeWindows::Request> FakeWindows::Requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

int FakeWindows::Count(UINT message) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    int count = 0;
    for (const Request& request : m_requests) {
        count += request.message == message ? 1 : 0;
    }
    return count;
}

std::vector<KVWCRefresh> FakeWindows::Refreshes() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_refreshes;
}

std::vector<int> FakeWindows::GameEndDialogs() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_gameEndDialogs;
}

int FakeWindows::CountPopups(int kind) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    int count = 0;
    for (int popup : m_popups) {
        count += popup == kind ? 1 : 0;
    }
    return count;
}

bool FakeWindows::PostToMainWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Post(false, message, wParam, lParam);
}

bool FakeWindows::PostToMapWindow(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Post(true, message, wParam, lParam);
}

bool FakeWindows::Post(bool map, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Request request{map, message, wParam, lParam};
    // Both hooks run before the lock is taken. They may call Count or Requests, which lock the
    // same non-recursive mutex.
    if (onPost) {
        onPost(request);
    }
    const bool heldHere = holdIf && holdIf(request);
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_requests.push_back(request);
        // A held request still reports success, so the game takes it as posted and goes on to wait
        // for its reply.
        if (heldHere || m_held.count(message) != 0) {
            return true;
        }
        if (m_mode == Mode::Queued) {
            m_queue.push_back(request);
            m_wake.notify_all();
            return true;
        }
    }
    // Inline answers are given after the lock is released, because an answer can run a test's hook
    // that reads the notes.
    Answer(request);
    return true;
}

void FakeWindows::Answer(const Request& request)
{
    KVWCGame& game = *g_game;
    if (request.map) {
        switch (request.message) {
        case WMU_MAP_RESET:
            game.SignalMapReset();
            break;
        case WMU_MAP_UPDATE:
            SetEventOf(request.wParam);
            break;
        case WMU_MAP_BLINK_HEX:
        case WMU_MAP_SCROLL_TO_HEX:
            game.SignalMapEventDone();
            break;
        case WMU_MAP_SHOW_LEVEL_CHANGE:
            // Here the event travels in lParam, unlike the map update above, which has it in
            // wParam.
            SetEventOf(static_cast<WPARAM>(request.lParam));
            break;
        default:
            break;
        }
        return;
    }
    switch (request.message) {
    case WMU_SHOW_INCOME:
    case WMU_GAME_END:
        game.SignalPendingReply();
        break;
    case WMU_SHOW_PHASE_NOTICE:
        SetEventOf(request.wParam);
        break;
    case WMU_ASK_PRODUCTION:
        // The waiting thread needs the answer as well as the wake-up, so the value goes with the
        // signal instead of through SetEventOf.
        reinterpret_cast<zkCEvent*>(request.wParam)->Signal(productionAnswer);
        break;
    case WMU_ASK_FILL:
    case WMU_ASK_SUPPLY:
        SetEventOf(static_cast<WPARAM>(request.lParam));
        break;
    case WMU_ASK_CARRYOVER_DEPLOY:
        // The hook runs while the deployment is still open; ending it first would come too early
        // for its placements.
        if (onCarryOverDeploy) {
            onCarryOverDeploy();
        }
        game.EndCarryOverDeployment(carryOverAnswer);
        break;
    case WMU_THINK_PROGRESS:
        game.SignalThinkProgressDone();
        break;
    case WMU_CLOSE_THINK_WINDOW:
        SetEventOf(request.wParam);
        break;
    case WMU_SHOW_REAL_FIGHT:
        game.SignalRealFightDone(); // the scene has been watched
        break;
    // Requests such as WMU_PLAY_CAMP_MUSIC are noted but need no reply.
    default:
        break;
    }
}

void FakeWindows::UiThread()
{
    std::unique_lock<std::mutex> lock(m_lock);
    while (true) {
        m_wake.wait(lock, [this] { return m_ending || !m_queue.empty(); });
        // The wait ends with an empty queue only when the fake is ending, so this is the thread's
        // one way out.
        if (m_queue.empty()) {
            return;
        }
        const Request request = m_queue.front();
        m_queue.pop_front();
        // The lock is released during the answer so that other threads can post and the hooks can
        // read the notes.
        lock.unlock();
        Answer(request);
        lock.lock();
    }
}

void FakeWindows::PostRefresh(KVWCRefresh what, int)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_refreshes.push_back(what);
    }
    if (onRefresh) {
        onRefresh(what);
    }
}

void FakeWindows::PostPlayMusic(int slot, bool loop)
{
    // Going through Post makes music requests countable and lets tests hold them like any other.
    Post(false, WMU_PLAY_CAMP_MUSIC, static_cast<WPARAM>(slot), loop ? 1 : 0);
}

void FakeWindows::ShowEventPopup(int kind, const std::vector<int32_t>&)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_popups.push_back(kind);
}

bool FakeWindows::SelectAttackArms(KVWCEngagement&, int mode)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_attackArmsModes.push_back(mode);
    return attackArmsAnswer;
}

std::vector<int> FakeWindows::AttackArmsModes() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_attackArmsModes;
}

void FakeWindows::ShowGameEndDialog(int camp, int kind)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Packs both values into one number: camp 2 with kind 3 is noted as 23. This stays unambiguous
    // while kind is 0 to 9.
    m_gameEndDialogs.push_back(camp * 10 + kind);
}

void FakeWindows::RunOnUiThread(const std::function<void()>& work)
{
    // The work runs on the calling thread, even in Queued mode.
    if (!holdUiThreadWork) {
        work();
        return;
    }
    // Never run: the asking thread stays until the game is abandoned.
    zkCEvent never(0, false);
    g_game->WaitForReply(never);
}

bool WaitUntil(const std::function<bool()>& condition, int ms)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        // The unsigned difference stays right when the tick count wraps round to 0. The condition
        // is tested first, so one that already holds succeeds even with a limit of 0.
        if (GetTickCount() - start > static_cast<DWORD>(ms)) {
            return false;
        }
        Sleep(2);
    }
    return true;
}

void FakeWindows::ForgetNotes()
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.clear();
    // Clearing alone would keep the memory. The queue and the held messages are left as they are,
    // so pending requests are still answered.
    m_requests.shrink_to_fit();
    m_refreshes.clear();
    m_refreshes.shrink_to_fit();
    m_gameEndDialogs.clear();
    m_popups.clear();
    m_attackArmsModes.clear();
}

} // namespace wgtest
