/*
 * Runs small threads through zkCThread and checks starting, waiting, stop requests, self-deletion
 * and random seeding, along with the two reset modes of zkCEvent. Results pass from Run to the
 * test through members that are read after a successful Wait. A thread that waits without limit is
 * released by its event before its object leaves scope. The self-deleting threads have no such
 * member to read, so they report through a shared atomic count.
 */
#include "framework/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

/// Runs until asked to stop or until its release event is set.
class SleepyThread : public zkCThread {
public:
    // The argument limits the wait in Run: 0 ends the thread at once, and INFINITE holds it until
    // release is signalled.
    explicit SleepyThread(DWORD sleep) : m_sleep(sleep) { }
    // Manual reset, so a signal sent before the thread reaches its wait is not lost.
    zkCEvent release{0, true};
    std::atomic<bool> sawStop{false};

protected:
    void Run() override
    {
        WaitForSingleObject(release.GetHandle(), m_sleep);
        // The wait above watches only the release event and the time limit. The stop request is
        // read once, afterwards.
        sawStop = IsStopRequested();
    }

private:
    DWORD m_sleep;
};

// Atomic because a thread object that deletes itself may run its destructor outside the test's
// thread.
std::atomic<int> s_liveObjects{0};

class CountedThread : public zkCThread {
public:
    CountedThread() { ++s_liveObjects; }
    ~CountedThread() override { --s_liveObjects; }

protected:
    void Run() override { }
};

/// Records the first value its thread's C random generator gives.
class RandomThread : public zkCThread {
public:
    // rand() never returns a negative number, so -1 means that Run has not stored a result.
    int firstValue = -1;

protected:
    void Run() override { firstValue = std::rand(); }
};

// Polls, because a self-deleting object leaves nothing to wait on. The unsigned tick difference
// stays correct when the tick count wraps to 0.
bool WaitUntil(const std::atomic<int>& value, int expected, DWORD timeout)
{
    const DWORD start = GetTickCount();
    while (value != expected) {
        if (GetTickCount() - start > timeout) {
            return false;
        }
        Sleep(1);
    }
    return true;
}

} // namespace

TEST(Event, IsCreatedNonSignalledAndCarriesAValue)
{
    zkCEvent manual(5, true);
    EXPECT_EQ(manual.GetId(), 5);
    EXPECT_EQ(WaitForSingleObject(manual.GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // Signal replaces the value given at construction, so the id goes from 5 to 1.
    manual.Signal(1);
    EXPECT_EQ(manual.GetId(), 1);
    EXPECT_EQ(WaitForSingleObject(manual.GetHandle(), 0), WAIT_OBJECT_0);
    EXPECT_EQ(WaitForSingleObject(manual.GetHandle(), 0), WAIT_OBJECT_0)
        << "manual reset stays set";

    zkCEvent automatic(0, false);
    automatic.Signal(0);
    EXPECT_EQ(WaitForSingleObject(automatic.GetHandle(), 0), WAIT_OBJECT_0);
    // With automatic reset the successful wait above has already consumed the signal.
    EXPECT_EQ(WaitForSingleObject(automatic.GetHandle(), 0), static_cast<DWORD>(WAIT_TIMEOUT));
    automatic.Close();
    EXPECT_EQ(automatic.GetHandle(), nullptr);
}

TEST(Thread, WaitOnANeverStartedThreadReturnsAtOnce)
{
    SleepyThread thread(0);
    EXPECT_TRUE(thread.Wait(INFINITE));
    EXPECT_FALSE(thread.IsStopRequested());
    EXPECT_FALSE(thread.IsStarted());
}

TEST(Thread, ShortWaitTimesOutAndAsksTheThreadToStop)
{
    SleepyThread thread(INFINITE);
    ASSERT_NE(thread.Start(), nullptr);
    EXPECT_TRUE(thread.IsStarted());
    // Run waits without limit, so 20 ms must run out. The timeout itself sets the stop request;
    // the test never calls RequestStop.
    EXPECT_FALSE(thread.Wait(20));
    EXPECT_TRUE(thread.IsStopRequested());
    EXPECT_FALSE(thread.IsFinished());
    thread.release.Signal(0);
    EXPECT_TRUE(thread.Wait(30000));
    EXPECT_TRUE(thread.IsFinished());
    EXPECT_TRUE(thread.sawStop);
}

TEST(Thread, EveryWaitAfterTheEndSucceeds)
{
    SleepyThread thread(0);
    thread.Start();
    EXPECT_TRUE(thread.Wait(30000));
    EXPECT_TRUE(thread.Wait(0)) << "the completion event releases one waiter only";
    EXPECT_TRUE(thread.Wait(INFINITE));
}

TEST(Thread, StartClearsAnEarlierStopRequest)
{
    SleepyThread thread(INFINITE);
    thread.RequestStop();
    thread.Start();
    EXPECT_FALSE(thread.IsStopRequested());
    thread.RequestStop();
    thread.release.Signal(0);
    EXPECT_TRUE(thread.Wait(30000));
}

TEST(Thread, AutoDeleteFreesTheObjectWithoutAWaiter)
{
    s_liveObjects = 0;
    auto* running = new CountedThread;
    running->Start();
    // From here the object may be freed at any moment, so the pointer must not be used again.
    running->SetAutoDelete();
    EXPECT_TRUE(WaitUntil(s_liveObjects, 0, 30000));

    // Also when the thread has already ended before the owner lets go.
    auto* ended = new CountedThread;
    ended->Start();
    while (!ended->IsFinished()) {
        Sleep(1);
    }
    // Gives the thread time to get from reporting its end to really ending, so that SetAutoDelete
    // finds it already done.
    Sleep(20);
    ended->SetAutoDelete();
    EXPECT_TRUE(WaitUntil(s_liveObjects, 0, 30000));

    auto* unstarted = new CountedThread;
    unstarted->SetAutoDelete();
    // No thread exists to do the deleting, so the count must be 0 as soon as SetAutoDelete
    // returns.
    EXPECT_EQ(s_liveObjects, 0);
}

TEST(Thread, SeedsItsRandomGeneratorWithTheTickCount)
{
    RandomThread thread;
    const DWORD before = GetTickCount();
    thread.Start();
    ASSERT_TRUE(thread.Wait(30000));
    const DWORD after = GetTickCount();
    // Seeds from this window give the candidates; the thread's first number must be one of them.
    // (The generator state is per thread, so seeding here does not disturb the others.)
    bool matched = false;
    // The seed was taken somewhere between the two readings, so both ends are tried.
    for (DWORD tick = before; tick <= after && !matched; ++tick) {
        std::srand(tick);
        matched = std::rand() == thread.firstValue;
    }
    EXPECT_TRUE(matched);
}

TEST(Thread, ThreadsSeededInTheSameMillisecondDrawAlike)
{
    // Start pairs until both fall in one tick; then their sequences are equal.
    for (int attempt = 0; attempt < 50; ++attempt) {
        RandomThread first;
        RandomThread second;
        const DWORD before = GetTickCount();
        first.Start();
        second.Start();
        first.Wait(30000);
        second.Wait(30000);
        // An unchanged tick after both waits proves that both threads were seeded in that tick.
        // Otherwise the pair says nothing and another is tried.
        if (GetTickCount() == before) {
            EXPECT_EQ(first.firstValue, second.firstValue);
            return;
        }
    }
    GTEST_SKIP() << "no two starts fell in one tick";
}
