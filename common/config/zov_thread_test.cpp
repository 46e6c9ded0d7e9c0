#include "common/config/zov_thread.h"

#include "platform/base/kernel_objects.h"
#include "platform/base/sync.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// A worker that waits for its stop event and notes what it saw when it woke.
class WaitingWorker : public ZovThread {
public:
    BOOL Start(LONG volatile* plRunning) {
        m_plWatched = plRunning;
        return StartThread(&WaitingWorker::Run, this, plRunning);
    }

    std::atomic<bool> bEnded{false};
    std::atomic<LONG> lFlagSeenAtStop{-1};

private:
    static DWORD WINAPI Run(LPVOID lpParameter) {
        auto* self = static_cast<WaitingWorker*>(lpParameter);
        WaitForSingleObject(self->GetStopEvent(), INFINITE);
        if (self->m_plWatched != nullptr)
            self->lFlagSeenAtStop = *self->m_plWatched;
        self->bEnded = true;
        return 0;
    }

    LONG volatile* m_plWatched = nullptr;
};

// A worker whose thread only touches the base part, so the base destructor alone may stop it.
class BaseOnlyWorker : public ZovThread {
public:
    BOOL Start(LONG volatile* plRunning) {
        return StartThread(&BaseOnlyWorker::Run, static_cast<ZovThread*>(this), plRunning);
    }

private:
    static DWORD WINAPI Run(LPVOID lpParameter) {
        WaitForSingleObject(static_cast<ZovThread*>(lpParameter)->GetStopEvent(), INFINITE);
        return 0;
    }
};

} // namespace

TEST(ZovThreadTest, StopWithoutThreadAnswersFalse) {
    WaitingWorker worker;
    EXPECT_FALSE(worker.Stop());
    EXPECT_EQ(ZovThread::kIdle, worker.GetState());
}

TEST(ZovThreadTest, StopClearsOutsideFlagBeforeSignallingAndWaitsForTheThread) {
    LONG volatile lRunning = 1;
    WaitingWorker worker;
    ASSERT_TRUE(worker.Start(&lRunning));
    EXPECT_EQ(ZovThread::kStarting, worker.GetState());
    EXPECT_NE(0u, worker.GetThreadId());
    EXPECT_FALSE(worker.Start(&lRunning)) << "a second thread while one runs";

    EXPECT_TRUE(worker.Stop());
    EXPECT_TRUE(worker.bEnded) << "Stop returned before the thread ended";
    EXPECT_EQ(0, worker.lFlagSeenAtStop);
    EXPECT_EQ(0, lRunning);
    EXPECT_EQ(ZovThread::kStopping, worker.GetState());
    EXPECT_EQ(nullptr, worker.GetStopEvent());
    EXPECT_FALSE(worker.Stop()) << "the handles are gone after the first stop";
}

TEST(ZovThreadTest, ThreadWithoutOutsideFlagStopsAndCanStartAgain) {
    WaitingWorker worker;
    ASSERT_TRUE(worker.Start(nullptr));
    EXPECT_TRUE(worker.Stop());
    worker.bEnded = false;
    ASSERT_TRUE(worker.Start(nullptr));
    EXPECT_TRUE(worker.Stop());
    EXPECT_TRUE(worker.bEnded);
}

TEST(ZovThreadTest, DestroyingTheObjectStopsItsThread) {
    LONG volatile lRunning = 1;
    {
        BaseOnlyWorker worker;
        ASSERT_TRUE(worker.Start(&lRunning));
    }
    EXPECT_EQ(0, lRunning);
}
