/// @file
/// The map events of the game thread: requests to the map window that the thread waits for,
/// answered through the map-event slot.
#include "framework/thread.h"
#include "game/game.h"
#include "rules/requests.h"
#include "rules/window_requests.h"

KVWCWindowRequests& KVWCGame::GetWindowRequests() const
{
    return m_windowRequests != nullptr ? *m_windowRequests : ProgramWindowRequests();
}

void KVWCGame::PostMapRequest(unsigned message, uintptr_t wParam, intptr_t lParam, zkCEvent* event)
{
    if (!IsGameInProgress()) {
        if (event != nullptr) {
            SetEvent(event->GetHandle());
        }
        return;
    }
    // The event is registered before the request goes out, so the answer can never be missed.
    m_mapEventSlot.store(event);
    if (!GetWindowRequests().PostToMapWindow(message, static_cast<WPARAM>(wParam),
                                             static_cast<LPARAM>(lParam))) {
        SignalMapEventDone(); // no map window: nobody would answer
    }
}

void KVWCGame::PostMapScroll(int column, int row, zkCEvent* event)
{
    PostMapRequest(WMU_MAP_BLINK_HEX,
                   (static_cast<uint32_t>(row) << 16) | (static_cast<uint32_t>(column) & 0xFFFF), 0,
                   event);
}

void KVWCGame::PostMapEvent(int column, int row, zkCEvent* event)
{
    PostMapRequest(WMU_MAP_SCROLL_TO_HEX, static_cast<uintptr_t>(column), row, event);
}

void KVWCGame::SignalMapEventDone()
{
    if (zkCEvent* event = m_mapEventSlot.exchange(nullptr)) {
        SetEvent(event->GetHandle());
    }
}

void KVWCGame::WaitForMapEvent(zkCEvent& event)
{
    // Clearing the game releases the slot's event; the look at the running flag also ends a wait
    // whose event was never registered.
    while (true) {
        const DWORD result = event.Wait(m_abandonEvent->GetHandle(), 50);
        if (result == WAIT_OBJECT_0) {
            NoteReplyTaken(event);
        }
        if (result != WAIT_TIMEOUT || !IsGameInProgress()) {
            break;
        }
    }
    // A wait that ended otherwise takes its event back, so that nobody sets it once it is gone.
    zkCEvent* expected = &event;
    m_mapEventSlot.compare_exchange_strong(expected, nullptr);
}
