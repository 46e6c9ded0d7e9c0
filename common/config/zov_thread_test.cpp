/*
 * Runs ZovThread with small workers that report back through atomics. WaitingWorker hands itself
 * to its thread, stores a state as its Behaviour tells, publishes its run flag and sleeps on the
 * stop event, then notes what it saw on waking. The tests read these notes after Stop, whose wait
 * for the thread makes them final. BaseOnlyWorker leaves the stopping to the base destructor, so
 * its thread touches nothing of the derived object.
 */
#include "common/config/zov_thread.h"

#include "platform/base/kernel_objects.h"
#include "platform/base/sync.h"
#include "platform/base/win_time.h"
#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// What a worker does once it runs.
enum class Behaviour { Runs, CannotRun, Silent };

// A worker that reports as told, publishes its run flag and waits for its stop event; it notes
// what it saw when it woke.
class WaitingWorker : public ZovThread {
public:
    explicit WaitingWorker(Behaviour behaviour = Behaviour::Runs) : m_behaviour(behaviour) {}
    // Stops here because Run uses members of this class; by the time the base destructor runs they
    // are gone.
    ~WaitingWorker() override { Stop(); }

    BOOL Start() { return ZovThread::Start(this, &WaitingWorker::Run); }

    std::atomic<int> nEnded{0};
    // -2 is neither 0 nor 1, the two values lRunning takes, so a worker that never woke can be
    // told from one that read the flag.
    std::atomic<LONG> lFlagSeenAtStop{-2};
    std::atomic<LONG> lStateSeenAtStop{0};
    LONG volatile lRunning = 0;

private:
    static DWORD WINAPI Run(LPVOID lpParameter) {
        auto* self = static_cast<WaitingWorker*>(lpParameter);
        if (self->m_behaviour == Behaviour::CannotRun) {
            // Returns without waiting for the stop event, so the endless wait in the failing Start
            // comes to an end.
            self->SetState(kCannotRun);
            ++self->nEnded;
            return 0;
        }
        InterlockedExchange(&self->lRunning, 1);
        self->PublishRunFlag(&self->lRunning);
        // Silent leaves the state at 1 and Start uses up its polls. The flag is published before
        // the state, so once Start has seen 2 a Stop is sure to find it.
        if (self->m_behaviour == Behaviour::Runs)
            self->SetState(2);
        WaitForSingleObject(self->GetStopEvent(), INFINITE);
        self->lFlagSeenAtStop = self->lRunning;
        self->lStateSeenAtStop = self->GetState();
        // Counted last: a count of 1 means both notes above are written.
        ++self->nEnded;
        return 0;
    }

    Behaviour m_behaviour;
};

// A worker whose thread only touches the base part, so the base destructor alone may stop it.
class BaseOnlyWorker : public ZovThread {
public:
    // The cast fixes the type that goes through LPVOID: Run casts back to ZovThread*, so that is
    // what must be put in.
    BOOL Start() { return ZovThread::Start(static_cast<ZovThread*>(this), &BaseOnlyWorker::Run); }
    // Static, because the test reads the count after the worker object is gone.
    static std::atomic<int> nEnded;

private:
    static DWORD WINAPI Run(LPVOID lpParameter) {
        auto* self = static_cast<ZovThread*>(lpParameter);
        self->SetState(2);
        WaitForSingleObject(self->GetStopEvent(), INFINITE);
        ++nEnded;
        return 0;
    }
};
std::atomic<int> BaseOnlyWorker::nEnded{0};

} // namespace

TEST(ZovThreadTest, StopOnAFreshObjectAnswersFalseAndChangesNothing) {
    WaitingWorker worker;
    EXPECT_FALSE(worker.Stop());
    EXPECT_EQ(ZovThread::kIdle, worker.GetState());
    EXPECT_EQ(0u, worker.GetThreadId());
    EXPECT_EQ(nullptr, worker.GetStopEvent());
    EXPECT_EQ(nullptr, worker.GetThreadHandle());
}

TEST(ZovThreadTest, StopClearsTheRunFlagSignalsAndWaitsForTheWorker) {
    WaitingWorker worker;
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(2, worker.GetState()) << "the worker's own word ends the start wait";
    EXPECT_NE(0u, worker.GetThreadId());
    EXPECT_NE(0xFFFFFFFFu, worker.GetThreadId());

    EXPECT_TRUE(worker.Stop());
    EXPECT_EQ(1, worker.nEnded.load()) << "Stop returned before the worker ended";
    EXPECT_EQ(0, worker.lFlagSeenAtStop.load());
    EXPECT_EQ(ZovThread::kStopping, worker.lStateSeenAtStop.load());
    // Stop leaves the state at 3; freeing the handles does not put it back to idle.
    EXPECT_EQ(ZovThread::kStopping, worker.GetState());
    EXPECT_EQ(nullptr, worker.GetStopEvent());
    EXPECT_EQ(nullptr, worker.GetThreadHandle());
    EXPECT_FALSE(worker.Stop()) << "the handles are gone after the first stop";
}

TEST(ZovThreadTest, StartEndsThePreviousWorkerFirst) {
    WaitingWorker worker;
    ASSERT_TRUE(worker.Start());
    const HANDLE first = worker.GetStopEvent();
    ASSERT_TRUE(worker.Start());
    EXPECT_EQ(1, worker.nEnded.load()) << "the first worker was waited for before the second ran";
    EXPECT_NE(nullptr, worker.GetStopEvent());
    EXPECT_NE(first, worker.GetStopEvent());
    EXPECT_TRUE(worker.Stop());
    // One end came from the second Start, the other from this Stop.
    EXPECT_EQ(2, worker.nEnded.load());
}

TEST(ZovThreadTest, AWorkerThatCannotRunIsRefusedAndReleased) {
    WaitingWorker worker(Behaviour::CannotRun);
    EXPECT_FALSE(worker.Start());
    // The worker's -1 stays readable after the refused start.
    EXPECT_EQ(ZovThread::kCannotRun, worker.GetState());
    EXPECT_EQ(nullptr, worker.GetThreadHandle());
    EXPECT_EQ(nullptr, worker.GetStopEvent());
    EXPECT_FALSE(worker.Stop());
}

TEST(ZovThreadTest, ASilentWorkerIsTakenAfterTheStartWait) {
    // Sleeping on the fake clock moves it, so the clock shows how long the start waited.
    platform::testing::FakeClock clock;
    WaitingWorker worker(Behaviour::Silent);
    const DWORD started = GetTickCount();
    EXPECT_TRUE(worker.Start());
    EXPECT_EQ(ZovThread::kStarting, worker.GetState());
    EXPECT_EQ(2000u, GetTickCount() - started) << "a hundred polls of 20 ms";
    EXPECT_NE(nullptr, worker.GetThreadHandle());
    // The silent worker waits on its event like any other, so the normal stop ends it.
    EXPECT_TRUE(worker.Stop());
    EXPECT_EQ(1, worker.nEnded.load());
}

TEST(ZovThreadTest, DestroyingTheObjectStopsItsWorker) {
    BaseOnlyWorker::nEnded = 0;
    {
        BaseOnlyWorker worker;
        ASSERT_TRUE(worker.Start());
    }
    EXPECT_EQ(1, BaseOnlyWorker::nEnded.load());
}
