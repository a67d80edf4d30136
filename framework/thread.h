/// @file
/// Kernel event holder and the base of every worker thread.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>

/// One unnamed event, created non-signalled. The owner signals and waits on the handle directly,
/// or, for a hand-over event, through Set and Wait.
class zkCEvent {
public:
    zkCEvent(int32_t id, bool manualReset);
    ~zkCEvent();
    zkCEvent(const zkCEvent&) = delete;
    zkCEvent& operator=(const zkCEvent&) = delete;

    /// Closes the handle.
    void Close();
    HANDLE GetHandle() const { return m_handle; }
    /// The owner's number; the game's hand-over events carry their answer in it.
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id) { m_id = id; }
    /// Stores @p value and signals the event.
    void Signal(int32_t value)
    {
        m_id = value;
        Set();
    }
    /// Signals the event. A hand-over event whose waiter does not wait yet is set in the process
    /// alone, and its wait (Wait) then returns without a call to the kernel.
    void Set();

    // Hand-over events: an auto-reset event with one waiter at a time, which waits through Wait
    // only. SetEvent on the handle still works; Set saves two kernel calls when it comes first.
    void MakeHandOver() { m_handOver = true; }
    /// Waits for the event and, when given, @p other (WaitForMultipleObjects without wait-all):
    /// WAIT_OBJECT_0 when the event was set (and is clear again), WAIT_OBJECT_0 + 1 for
    /// @p other, or WAIT_TIMEOUT.
    DWORD Wait(HANDLE other, DWORD timeout);
    /// Clears the event, also of a Set that no wait took.
    void Clear();

private:
    enum : int { kIdle, kWaiting, kSet };
    int32_t m_id;              ///< chosen by the owner; not read by the class
    HANDLE m_handle = nullptr; ///< the event
    bool m_handOver = false;
    std::atomic<int> m_state{kIdle}; ///< of a hand-over event
};

/// A worker thread: a subclass supplies Run, which polls IsStopRequested.
///
/// The usual stop: RequestStop (or Wait), signal whatever Run may block on, Wait(INFINITE),
/// then delete. An owner that cannot wait calls SetAutoDelete and forgets the object.
class zkCThread {
public:
    zkCThread();
    virtual ~zkCThread();
    zkCThread(const zkCThread&) = delete;
    zkCThread& operator=(const zkCThread&) = delete;

    /// Starts the thread on Run; returns its handle, or null when it could not be created.
    HANDLE Start();
    /// Sets stop and waits up to @p timeout ms for the thread to end. True when it ended (or was
    /// never started), after which the object may be deleted; false on time-out.
    bool Wait(DWORD timeout);
    /// Sets auto delete and stop: the thread deletes the object when Run returns. Nobody may
    /// touch the object afterwards.
    void SetAutoDelete();

    void RequestStop() { m_stop = true; }
    bool IsStopRequested() const { return m_stop; }
    bool IsStarted() const { return m_started; }
    bool IsFinished() const { return m_finished; }
    uint32_t GetThreadId() const { return m_threadId; }
    HANDLE GetThreadHandle() const { return m_thread; }

protected:
    /// The thread's work. Runs on the new thread.
    virtual void Run() = 0;
    /// The stop flag, for work that polls it without the thread object.
    const std::atomic<bool>* StopFlag() const { return &m_stop; }
    /// Takes back a stop request (a subclass that starts its work again).
    void ClearStopRequest() { m_stop = false; }

private:
    static unsigned __stdcall ThreadProc(void* object);

    uint32_t m_threadId = 0;               ///< set when the thread starts
    zkCEvent* m_done;                      ///< auto-reset; signalled when Run returns
    std::atomic<bool> m_stop{false};       ///< request to stop; polled by Run
    HANDLE m_thread = nullptr;             ///< null until started
    std::atomic<bool> m_autoDelete{false}; ///< the thread deletes the object when Run returns
    /// Set by whichever of "thread ended" and SetAutoDelete comes first; the second one deletes
    /// the object, so an auto-delete object is freed even when Run returned before the call.
    std::atomic<bool> m_handOff{false};
    bool m_started = false;              ///< Start was called and the thread exists
    std::atomic<bool> m_finished{false}; ///< Run has returned
};
