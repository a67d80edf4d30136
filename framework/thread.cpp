/// @file
/// Threads and events.
#include "framework/thread.h"

#include <process.h>

#include "framework/app.h"

zkCEvent::zkCEvent(int32_t id, bool manualReset)
    : m_id(id), m_handle(CreateEventA(nullptr, manualReset ? TRUE : FALSE, FALSE, nullptr))
{
}

zkCEvent::~zkCEvent()
{
    Close();
}

void zkCEvent::Set()
{
    if (!m_handOver || m_state.exchange(kSet) == kWaiting) {
        SetEvent(m_handle);
    }
}

DWORD zkCEvent::Wait(HANDLE other, DWORD timeout)
{
    const HANDLE handles[2] = {m_handle, other};
    const DWORD count = other != nullptr ? 2 : 1;
    if (!m_handOver) {
        return WaitForMultipleObjects(count, handles, FALSE, timeout);
    }
    int state = kIdle;
    if (!m_state.compare_exchange_strong(state, kWaiting) && state == kSet) {
        m_state = kIdle;
        return WAIT_OBJECT_0;
    }
    const DWORD result = WaitForMultipleObjects(count, handles, FALSE, timeout);
    state = kWaiting;
    if (result == WAIT_OBJECT_0 || m_state.compare_exchange_strong(state, kIdle)) {
        if (result == WAIT_OBJECT_0) {
            m_state = kIdle;
        }
        return result;
    }
    // Set while the wait ended otherwise: its kernel signal is on its way; it is the answer.
    WaitForSingleObject(m_handle, INFINITE);
    m_state = kIdle;
    return WAIT_OBJECT_0;
}

void zkCEvent::Clear()
{
    m_state = kIdle;
    ResetEvent(m_handle);
}

void zkCEvent::Close()
{
    if (m_handle != nullptr) {
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
}

zkCThread::zkCThread() : m_done(new zkCEvent(0, false))
{
}

zkCThread::~zkCThread()
{
    m_stop = true;
    if (m_thread != nullptr) {
        CloseHandle(m_thread);
    }
    delete m_done;
}

HANDLE zkCThread::Start()
{
    m_started = true;
    m_stop = false;
    unsigned id = 0;
    m_thread = reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, &ThreadProc, this, 0, &id));
    if (m_thread == nullptr) {
        // Nothing will ever signal completion; a later Wait must not block on it.
        m_started = false;
        return nullptr;
    }
    m_threadId = id;
    return m_thread;
}

bool zkCThread::Wait(DWORD timeout)
{
    if (!m_started) {
        return true;
    }
    m_stop = true;
    // The thread's own handle is signalled once it has left ThreadProc for good; Run's return
    // alone is too early: the thread still touches the object afterwards, and the owner may
    // delete the object as soon as this returns.
    return m_thread == nullptr || WaitForSingleObject(m_thread, timeout) == WAIT_OBJECT_0;
}

void zkCThread::SetAutoDelete()
{
    m_stop = true;
    m_autoDelete = true;
    if (!m_started || m_handOff.exchange(true)) {
        delete this; // never started, or Run had already returned
    }
}

unsigned __stdcall zkCThread::ThreadProc(void* object)
{
    auto* self = static_cast<zkCThread*>(object);
    RandomizeFromTickCount();
    self->Run();
    self->m_finished = true;
    if (self->m_done != nullptr) {
        SetEvent(self->m_done->GetHandle());
    }
    // Nothing of the object may be touched after the hand-off unless this side deletes it.
    if (self->m_handOff.exchange(true) && self->m_autoDelete) {
        delete self;
    }
    _endthreadex(0);
    return 0;
}
