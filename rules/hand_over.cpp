/// @file
/// The hand-over between the game thread and the windows: a person's phases, the computer
/// player's questions, the think progress and the waited requests to the main window. Every wait
/// of the game thread also ends when the game is abandoned.
#include "framework/thread.h"
#include "game/game.h"
#include "rules/game_thread.h"
#include "rules/requests.h"
#include "rules/window_requests.h"

namespace {

/// Sets the event that @p slot holds, if any, and empties the slot: a slot is set once.
void SignalSlot(std::atomic<zkCEvent*>& slot)
{
    if (zkCEvent* event = slot.exchange(nullptr)) {
        SetEvent(event->GetHandle());
    }
}

} // namespace

void KVWCGame::CreateHandOverEvents()
{
    m_actionPhaseEvent = std::make_unique<zkCEvent>(0, false);
    m_productionPhaseEvent = std::make_unique<zkCEvent>(0, false);
    m_uiWaitEvent = std::make_unique<zkCEvent>(0, false);
    m_carryOverEvent = std::make_unique<zkCEvent>(0, false);
    m_requestReply = std::make_unique<zkCEvent>(0, false);
    m_requestReply->MakeHandOver();
    m_replyOutstanding = false;
    m_replyUnsure = false;
    m_abandonEvent = std::make_unique<zkCEvent>(0, true);
}

void KVWCGame::SetGameInProgress(bool running)
{
    if (running && m_abandonEvent != nullptr) {
        ResetEvent(m_abandonEvent->GetHandle());
    }
    m_running = running ? 1 : 0;
}

bool KVWCGame::IsOnGameThread() const
{
    return m_gameThread != nullptr && m_gameThread->GetThreadId() == GetCurrentThreadId();
}

bool KVWCGame::WaitForReply(zkCEvent& reply) const
{
    const HANDLE abandon = m_abandonEvent != nullptr ? m_abandonEvent->GetHandle() : nullptr;
    const bool answered = reply.Wait(abandon, INFINITE) == WAIT_OBJECT_0;
    if (answered) {
        NoteReplyTaken(reply);
    }
    return answered;
}

void KVWCGame::NoteReplyTaken(const zkCEvent& event) const
{
    if (&event == m_requestReply.get()) {
        m_replyOutstanding = false;
    }
}

bool KVWCGame::IsAbandoned() const
{
    return m_abandonEvent != nullptr &&
           WaitForSingleObject(m_abandonEvent->GetHandle(), 0) == WAIT_OBJECT_0;
}

void KVWCGame::ClearAbandonment()
{
    if (m_abandonEvent != nullptr && m_gameThread == nullptr) {
        ResetEvent(m_abandonEvent->GetHandle());
    }
}

zkCEvent& KVWCGame::PrepareReply()
{
    if (m_replyOutstanding.exchange(true)) {
        m_replyUnsure = true;
    }
    if (m_replyUnsure) {
        m_requestReply->Clear();
    }
    m_requestReply->SetId(0);
    return *m_requestReply;
}

bool KVWCGame::PostAndWait(UINT message, WPARAM wParam, LPARAM lParam, zkCEvent& reply)
{
    if (!GetWindowRequests().PostToMainWindow(message, wParam, lParam)) {
        return false;
    }
    return WaitForReply(reply);
}

void KVWCGame::SignalPendingReply()
{
    SignalSlot(m_pendingReplySlot);
}

void KVWCGame::SignalMapReset()
{
    SignalSlot(m_mapResetSlot);
}

void KVWCGame::ReleaseAllWaits()
{
    if (m_gameThread != nullptr) {
        m_gameThread->Abandon();
    }
    // The abandonment first: every wait sees it, whichever event it waits on.
    if (m_abandonEvent != nullptr) {
        SetEvent(m_abandonEvent->GetHandle());
    }
    SignalActionPhaseDone(0);
    SignalProductionPhaseDone(0);
    SignalUiWait(1);
    if (m_carryOverEvent != nullptr) {
        m_carryOverEvent->Signal(0);
    }
    SignalThinkProgressDone();
    SignalMapEventDone();
    SignalPendingReply();
    SignalMapReset();
    SignalRealFightDone();
}

// ---- A person's phases ---------------------------------------------------------------------

namespace {

/// The game thread's side of a person's phase on @p event: true when the windows ended it with 1.
bool WaitForPersonPhase(KVWCGame& game, zkCEvent& event, uint8_t& waitFlag)
{
    ResetEvent(event.GetHandle());
    event.SetId(0);
    waitFlag = 1;
    game.GetWindowRequests().PostRefresh(REFRESH_PHASE_STATE);
    const bool ended = game.WaitForReply(event) && event.GetId() == 1;
    waitFlag = 0;
    return ended;
}

} // namespace

bool KVWCGame::WaitActionPhaseDone()
{
    return WaitForPersonPhase(*this, *m_actionPhaseEvent, m_phaseWaits[0]);
}

void KVWCGame::SignalActionPhaseDone(int flag)
{
    // The phase ends here, not when the game thread wakes: a save or a new game asked for in
    // between would catch the next camp's turn under way.
    m_phaseWaits[0] = 0;
    if (m_actionPhaseEvent != nullptr) {
        m_actionPhaseEvent->Signal(flag == 1 ? 1 : 0);
    }
}

bool KVWCGame::WaitProductionPhaseDone()
{
    return WaitForPersonPhase(*this, *m_productionPhaseEvent, m_phaseWaits[0]);
}

void KVWCGame::SignalProductionPhaseDone(int flag)
{
    m_phaseWaits[0] = 0;
    if (m_productionPhaseEvent != nullptr) {
        m_productionPhaseEvent->Signal(flag == 1 ? 1 : 0);
    }
}

// ---- The computer player's questions and progress --------------------------------------------

int KVWCGame::WaitUiAnswer()
{
    zkCEvent& event = *m_uiWaitEvent;
    ResetEvent(event.GetHandle());
    event.SetId(0);
    m_uiWaits[1] = 1;
    GetWindowRequests().PostRefresh(REFRESH_UI_WAIT_NOTICE);
    const int value = WaitForReply(event) ? event.GetId() : 1;
    m_uiWaits[1] = 0;
    GetWindowRequests().PostRefresh(REFRESH_UI_WAIT_NOTICE);
    return value;
}

void KVWCGame::SignalUiWait(int value)
{
    m_uiWaits[0] = 0;
    if (m_uiWaitEvent != nullptr) {
        m_uiWaitEvent->Signal(value);
    }
}

void KVWCGame::PostThinkProgress(int value, zkCEvent* event)
{
    if (!IsGameInProgress()) {
        if (event != nullptr) {
            SetEvent(event->GetHandle());
        }
        return;
    }
    m_thinkProgressSlot.store(event);
    if (!GetWindowRequests().PostToMainWindow(WMU_THINK_PROGRESS, static_cast<WPARAM>(value), 1)) {
        SignalThinkProgressDone(); // no main window: nobody would answer
    }
}

void KVWCGame::SignalThinkProgressDone()
{
    SignalSlot(m_thinkProgressSlot);
}
