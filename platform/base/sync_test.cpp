/*
 * Drives events, mutexes, critical sections, lock classes and interlocked calls through their
 * public API and checks return values together with the last error. A wait with a zero timeout
 * serves as a probe of an object's state, though it also takes whatever it succeeds on. Tests that
 * need a blocked thread start it with std::async, poll until its wait is registered, and only then
 * signal or move the clock. The timing tests replace the clock source, so deadlines pass on
 * command and not in real time. Mutex ownership belongs to a thread, so those tests probe from a
 * second thread.
 */
#include "platform/base/sync.h"

#include "platform/base/last_error.h"
#include "platform/base/threads.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/poll_until.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Reads the waiter state under the kernel lock. Tests poll this before signalling, because a
// signal sent earlier would test an already signalled object and not a blocked thread.
bool hasWaiters(HANDLE handle) {
    auto object = platform::WaitableFromHandle(handle);
    std::lock_guard lock(platform::KernelLock());
    return object->HasWaitersLocked();
}

struct EventCase {
    BOOL manual;
    DWORD secondWait; // what a second zero-time wait sees after one SetEvent
};

TEST(EventTest, ManualStaysSetAutoReleasesOneWait) {
    // After one SetEvent the manual-reset event satisfies both waits, while the auto-reset event
    // is cleared by the first one and the second times out.
    const EventCase cases[] = {{TRUE, WAIT_OBJECT_0}, {FALSE, WAIT_TIMEOUT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.manual ? "manual" : "auto");
        HANDLE event = CreateEvent(nullptr, c.manual, FALSE, nullptr);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
        ASSERT_TRUE(SetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_OBJECT_0));
        EXPECT_EQ(WaitForSingleObject(event, 0), c.secondWait);
        // Set once more so that ResetEvent has something to undo: the auto-reset event is already
        // clear at this point.
        ASSERT_TRUE(SetEvent(event));
        ASSERT_TRUE(ResetEvent(event));
        EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
        EXPECT_TRUE(CloseHandle(event));
    }
    // Signalled from creation, so the wait succeeds without any SetEvent.
    HANDLE initiallySet = CreateEvent(nullptr, FALSE, TRUE, nullptr);
    EXPECT_EQ(WaitForSingleObject(initiallySet, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(initiallySet);
}

TEST(EventTest, SetFromAnotherThreadEndsAnEndlessWait) {
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    auto waiter = std::async(std::launch::async, [&] { return WaitForSingleObject(event, INFINITE); });
    // The wait has to be registered first; otherwise the thread could find the event already set
    // and never block.
    ASSERT_TRUE(platform::testing::PollUntil([&] { return hasWaiters(event); }));
    SetEvent(event);
    EXPECT_EQ(waiter.get(), static_cast<DWORD>(WAIT_OBJECT_0));
    // The auto-reset event was consumed by the waiter.
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(event);
}

TEST(EventTest, PulseReleasesOnlyThePresentWaiter) {
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    ASSERT_TRUE(PulseEvent(event)); // nobody waits: the pulse is lost
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    auto waiter = std::async(std::launch::async, [&] { return WaitForSingleObject(event, INFINITE); });
    // A pulse leaves nothing behind. Sent before the thread waits, it would be lost, and
    // waiter.get() below would block for good.
    ASSERT_TRUE(platform::testing::PollUntil([&] { return hasWaiters(event); }));
    ASSERT_TRUE(PulseEvent(event));
    EXPECT_EQ(waiter.get(), static_cast<DWORD>(WAIT_OBJECT_0));
    // This is a manual-reset event, so SetEvent would have left it signalled; the timeout shows
    // that the pulse cleared it again.
    EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(event);
}

TEST(EventTest, NamedEventsAreSharedWithinTheProcess) {
    HANDLE first = CreateEvent(nullptr, TRUE, FALSE, "Quote\\Ready");
    // The last error is read directly after each create, since a success is told from "already
    // exists" only by this value and later calls may change it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    HANDLE second = CreateEvent(nullptr, TRUE, FALSE, "Quote\\Ready");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    ASSERT_NE(second, nullptr);
    // Two different handles lead to one object, so the signal given through the first is seen
    // through the second, and each handle is closed on its own.
    EXPECT_NE(first, second);
    SetEvent(first);
    EXPECT_EQ(WaitForSingleObject(second, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // A mutex cannot take a name an event holds.
    EXPECT_EQ(CreateMutex(nullptr, FALSE, "Quote\\Ready"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    CloseHandle(first);
    CloseHandle(second);
}

TEST(WaitTest, WaitAnyGivesTheLowestSignalledIndex) {
    HANDLE events[3];
    for (auto& e : events)
        e = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // All three events are manual-reset, so a successful wait-any does not clear the one it
    // reports.
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(events[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), static_cast<DWORD>(WAIT_OBJECT_0 + 2));
    // Event 2 is still set and was signalled earlier, yet index 1 is reported: the position in the
    // array decides, not the order of signalling.
    SetEvent(events[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), static_cast<DWORD>(WAIT_OBJECT_0 + 1));
    for (auto& e : events)
        CloseHandle(e);
}

TEST(WaitTest, WaitAllTakesEverythingOrNothing) {
    // Both are auto-reset, the first set and the second clear, so a wait-all that took objects one
    // by one would wrongly consume the first.
    HANDLE events[2] = {CreateEvent(nullptr, FALSE, TRUE, nullptr),
                        CreateEvent(nullptr, FALSE, FALSE, nullptr)};
    EXPECT_EQ(WaitForMultipleObjects(2, events, TRUE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    // The failed wait-all left the first auto-reset event set.
    EXPECT_EQ(WaitForSingleObject(events[0], 0), static_cast<DWORD>(WAIT_OBJECT_0));
    // The probe above consumed the first event, so it is set again; the waiter then lacks only the
    // second.
    SetEvent(events[0]);
    auto waiter =
        std::async(std::launch::async, [&] { return WaitForMultipleObjects(2, events, TRUE, INFINITE); });
    ASSERT_TRUE(platform::testing::PollUntil([&] { return hasWaiters(events[1]); }));
    SetEvent(events[1]);
    EXPECT_EQ(waiter.get(), static_cast<DWORD>(WAIT_OBJECT_0));
    // A wait-any would report either event if it were still set, so the timeout shows that the
    // wait-all consumed both.
    EXPECT_EQ(WaitForMultipleObjects(2, events, FALSE, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    for (auto& e : events)
        CloseHandle(e);
}

TEST(WaitTest, BadHandlesAndArgumentsFail) {
    HANDLE event = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    ASSERT_TRUE(CloseHandle(event));
    // Closing a handle twice fails, and later waits on it fail as well instead of timing out.
    EXPECT_FALSE(CloseHandle(event));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
    // A value that no create call returned is refused like a closed handle.
    EXPECT_FALSE(SetEvent(reinterpret_cast<HANDLE>(0x12345)));

    HANDLE live = CreateEvent(nullptr, TRUE, TRUE, nullptr);
    // The event is signalled, so the failure can only come from the same object being listed
    // twice.
    HANDLE twice[2] = {live, live};
    EXPECT_EQ(WaitForMultipleObjects(2, twice, TRUE, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A count of zero is an error, not a wait that is trivially satisfied.
    EXPECT_EQ(WaitForMultipleObjects(0, twice, FALSE, 0), WAIT_FAILED);
    CloseHandle(live);
}

TEST(WaitTest, TimedWaitEndsWhenTheFakeClockPassesItsDeadline) {
    platform::testing::FakeClock clock;
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // Real time, kept apart from the fake clock, to show at the end that nobody sat through the
    // 5000 ms.
    auto started = std::chrono::steady_clock::now();
    std::atomic<bool> done{false};
    auto waiter = std::async(std::launch::async, [&] {
        DWORD result = WaitForSingleObject(event, 5000);
        done = true;
        return result;
    });
    // The clock may move only once the wait has begun. Advanced earlier, it would put the deadline
    // 4999 ms further on, and the final step of 1 ms would not reach it.
    ASSERT_TRUE(platform::testing::PollUntil([&] { return hasWaiters(event); }));
    clock.Advance(4999);
    // A real pause gives a waiter that woke too early time to set done; checked at once, the flag
    // could still be false by luck.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(done);
    // 4999 + 1 reaches the 5000 ms deadline exactly, so a wait ends at its deadline and not one
    // tick after.
    clock.Advance(1);
    EXPECT_EQ(waiter.get(), static_cast<DWORD>(WAIT_TIMEOUT));
    // It ended on the fake clock, not after five real seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    CloseHandle(event);
}

// A clock the test moves, which also moves on by itself once, just after its next reading when
// told to: a thread held up between reading the clock and starting its wait.
class LaggingClock : public platform::ClockSource {
public:
    // The clock source is set for the whole program, so the destructor takes this object out again
    // before it goes away.
    LaggingClock() { platform::SetClockSource(this); }
    ~LaggingClock() override { platform::SetClockSource(nullptr); }
    int64_t NowMicros() override { return 0; }
    // Returns the value from before the lag and adds the lag afterwards; exchange(0) makes it
    // apply once. With the clock at 1000000 and a lag of 400, this call gives 1000000 and the next
    // 1000400.
    uint64_t MonotonicMillis() override {
        const uint64_t now = monotonic_.load();
        monotonic_ += lag_.exchange(0);
        return now;
    }
    // Returns at once and leaves the time alone; only Advance and the lag move this clock.
    void SleepMillis(uint32_t) override {}
    // Moves the time before notifying, so that woken waiters read the new value. Without the
    // notification a blocked wait would not learn that its deadline has passed.
    void Advance(uint64_t ms) {
        monotonic_ += ms;
        platform::NotifyClockAdvanced();
    }
    void LagAfterNextReading(uint64_t ms) { lag_ = ms; }

private:
    // Atomic because the waiting thread reads the clock while the test thread moves it.
    std::atomic<uint64_t> monotonic_{1000000};
    std::atomic<uint64_t> lag_{0};
};

// A wait for a point of a schedule ends at that point, however long the thread took to start it: a
// timeout worked out from a reading of the clock would end later by the time the clock moved after it.
TEST(WaitTest, AWaitUntilAPointEndsThereThoughTheClockMovedAsItStarted) {
    LaggingClock clock;
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    // The point is 1001000. It is worked out before the lag is armed, or this very reading would
    // use the lag up.
    const uint64_t point = platform::Clock().MonotonicMillis() + 1000;
    clock.LagAfterNextReading(400);
    std::atomic<bool> done{false};
    auto waiter = std::async(std::launch::async, [&] {
        const DWORD result = platform::WaitForSingleObjectUntil(event, point);
        done = true;
        return result;
    });
    ASSERT_TRUE(platform::testing::PollUntil([&] { return hasWaiters(event); }));
    // With the lag the clock stands at 1000400, so 599 more gives 1000999, one short of the point.
    // A timeout of 1000 ms counted from the lagged clock would run until 1001400.
    clock.Advance(599);
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(done) << "the point is not there yet";
    clock.Advance(1);
    // Polls instead of calling get() straight away, so that a wait that ends too late is reported
    // as a failure and does not hang the test.
    const bool ended = platform::testing::PollUntil([&] { return done.load(); });
    if (!ended)
        SetEvent(event); // lets the waiter go, so that the failure ends the test
    ASSERT_TRUE(ended) << "ended at the point";
    EXPECT_EQ(waiter.get(), static_cast<DWORD>(WAIT_TIMEOUT));

    EXPECT_EQ(platform::WaitForSingleObjectUntil(event, point), static_cast<DWORD>(WAIT_TIMEOUT))
        << "past the point: no wait";
    SetEvent(event);
    EXPECT_EQ(platform::WaitForSingleObjectUntil(event, point), static_cast<DWORD>(WAIT_OBJECT_0))
        << "a signalled object is taken, past the point or not";
    CloseHandle(event);
    // The handle is checked even when the point has passed, so a closed one gives a failure and
    // not a timeout.
    EXPECT_EQ(platform::WaitForSingleObjectUntil(event, point), static_cast<DWORD>(WAIT_FAILED));
}

TEST(WaitTest, WaiterHookIsCalledUntilRemoved) {
    HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    auto object = platform::WaitableFromHandle(event);
    int wakes = 0;
    // The hook refers to a local variable, so it must be removed before wakes goes out of scope.
    int id = object->AddWaiter([&] { ++wakes; });
    SetEvent(event);
    // Read as soon as SetEvent returns, so the hook has to have run by then.
    EXPECT_EQ(wakes, 1);
    // Calling the hook does not consume the auto-reset event: the first try still takes it, and
    // the second finds it clear.
    EXPECT_EQ(platform::TryWaitForObjects({object}, false, {id}), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_EQ(platform::TryWaitForObjects({object}, false, {id}), static_cast<DWORD>(WAIT_TIMEOUT));
    object->RemoveWaiter(id);
    SetEvent(event);
    EXPECT_EQ(wakes, 1);
    CloseHandle(event);
}

TEST(MutexTest, IsRecursiveAndOnlyItsOwnerReleasesIt) {
    HANDLE mutex = CreateMutex(nullptr, TRUE, nullptr);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0)); // owned twice now
    // Probes from a new thread, since the owner's own wait would succeed by recursion. When the
    // probe succeeds, its thread ends as the owner.
    auto tryOther = [&] {
        return std::async(std::launch::async, [&] { return WaitForSingleObject(mutex, 0); }).get();
    };
    EXPECT_EQ(tryOther(), static_cast<DWORD>(WAIT_TIMEOUT));
    // A release from a thread that is not the owner fails and leaves the count at two.
    EXPECT_FALSE(std::async(std::launch::async, [&] { return ReleaseMutex(mutex); }).get());
    EXPECT_TRUE(ReleaseMutex(mutex));
    // One release brings the count from two to one, which still keeps other threads out.
    EXPECT_EQ(tryOther(), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_FALSE(ReleaseMutex(mutex));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_OWNER));
    // The other thread takes it and ends without releasing it.
    EXPECT_EQ(tryOther(), static_cast<DWORD>(WAIT_OBJECT_0));
    CloseHandle(mutex);
}

TEST(MutexTest, OwnerThreadEndingAbandonsIt) {
    HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
    // join() makes sure that the owner has ended before the next wait looks at the mutex.
    std::thread([&] { EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0)); }).join();
    // WAIT_ABANDONED still grants ownership and is reported once. The next wait is an ordinary
    // recursive one, so two releases are due.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_ABANDONED));
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(ReleaseMutex(mutex));
    EXPECT_TRUE(ReleaseMutex(mutex));
    CloseHandle(mutex);
}

TEST(MutexTest, WaitAnyOverAnEventAndAnAbandonedMutexGivesItsIndex) {
    HANDLE mutex = CreateMutex(nullptr, FALSE, nullptr);
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::thread([&] { WaitForSingleObject(mutex, 0); }).join();
    // The event at index 0 stays clear, so the result has to carry the mutex's index 1 on top of
    // WAIT_ABANDONED_0.
    HANDLE both[2] = {event, mutex};
    EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), static_cast<DWORD>(WAIT_ABANDONED_0 + 1));
    // The wait made this thread the owner although it reported the mutex as abandoned, so it has
    // to release it.
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    CloseHandle(event);
}

TEST(NamedMutexTest, SecondCreateReportsAlreadyExistsUntilAllHandlesClose) {
    HANDLE first = CreateMutex(nullptr, FALSE, "CReadOracleDBApp");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    // The prefix is ignored, so this names the same mutex as the first call.
    HANDLE second = CreateMutex(nullptr, FALSE, "Global\\CReadOracleDBApp");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    HANDLE opened = OpenMutex(SYNCHRONIZE, FALSE, "CReadOracleDBApp");
    EXPECT_NE(opened, nullptr);
    CloseHandle(first);
    CloseHandle(second);
    CloseHandle(opened);
    // All three handles are closed by now, including the one from OpenMutex; one left open would
    // keep the name alive.
    EXPECT_EQ(OpenMutex(SYNCHRONIZE, FALSE, "CReadOracleDBApp"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    HANDLE again = CreateMutex(nullptr, FALSE, "CReadOracleDBApp");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
    CloseHandle(again);
}

// A runtime folder of the test's own in place of the one the test program shares, while it lives.
class OwnRuntimeFolder {
public:
    // Remembers the shared folder before replacing it, so the destructor can put it back. An unset
    // variable and an empty one look alike here, and both end up unset.
    OwnRuntimeFolder() : own_(platform::testing::TestProgramFolder() + "run") {
        if (const char* shared = std::getenv("XDG_RUNTIME_DIR"))
            shared_ = shared;
        std::filesystem::create_directories(own_);
        // Changes the environment of the whole program, so the object has to exist before the test
        // creates its first named mutex.
        setenv("XDG_RUNTIME_DIR", own_.c_str(), 1);
    }
    ~OwnRuntimeFolder() {
        if (shared_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", shared_.c_str(), 1);
    }
    const std::filesystem::path& Path() const { return own_; }

private:
    std::filesystem::path own_;
    std::string shared_;
};

TEST(NamedMutexTest, NamesCannotLeaveTheLockFolder) {
    OwnRuntimeFolder folder; // so that every file in it is one of these names'
    const std::filesystem::path& runtime = folder.Path();
    // Parent steps, an absolute path, both kinds of separator, non-ASCII text, and a name longer
    // than the 255 bytes common file systems allow.
    const std::string names[] = {"../../escape", "/etc/passwd", "a/b\\c", "名字", std::string(400, 'x')};
    std::vector<HANDLE> handles;
    for (const auto& name : names) {
        HANDLE h = CreateMutex(nullptr, TRUE, name.c_str());
        ASSERT_NE(h, nullptr) << name;
        handles.push_back(h);
    }
    int files = 0;
    // The handles stay open until the folder has been read, so all five mutexes exist during the
    // count.
    for (auto& entry : std::filesystem::recursive_directory_iterator(runtime)) {
        if (entry.is_regular_file()) {
            ++files;
            // Each file must lie directly in the lock folder; a deeper one would mean that a
            // separator in the name had been used as a path.
            EXPECT_EQ(entry.path().parent_path(), runtime / "lmr-locks");
            EXPECT_LT(entry.path().filename().string().size(), 255u);
        }
    }
    // Five names give five files: no two share a lock, and none put its file elsewhere.
    EXPECT_EQ(files, 5);
    for (HANDLE h : handles)
        CloseHandle(h);
}

TEST(CriticalSectionTest, IsRecursiveForItsOwner) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EXPECT_TRUE(TryEnterCriticalSection(&section));
    // Leaves the section again when it got in, so that the probe's thread does not end while
    // holding it.
    auto otherTries = [&] {
        return std::async(std::launch::async,
                          [&] {
                              BOOL got = TryEnterCriticalSection(&section);
                              if (got)
                                  LeaveCriticalSection(&section);
                              return got;
                          })
            .get();
    };
    // Entered twice, the section stays closed to others after the first leave and opens only after
    // the second.
    EXPECT_FALSE(otherTries());
    LeaveCriticalSection(&section);
    EXPECT_FALSE(otherTries());
    LeaveCriticalSection(&section);
    EXPECT_TRUE(otherTries());
    DeleteCriticalSection(&section);
}

TEST(LockClassesTest, SingleLockHoldsAndReleasesOnDestruction) {
    CMutex mutex;
    CCriticalSection section;
    CSyncObject* objects[] = {&mutex, &section};
    for (CSyncObject* object : objects) {
        {
            CSingleLock lock(object, TRUE);
            EXPECT_TRUE(lock.IsLocked());
            // Only the mutex is probed while held: this check waits on a handle, to which the
            // CMutex converts.
            if (object == &mutex) {
                EXPECT_EQ(std::async(std::launch::async, [&] { return WaitForSingleObject(mutex, 0); }).get(),
                          static_cast<DWORD>(WAIT_TIMEOUT));
            }
            EXPECT_TRUE(lock.Unlock());
            EXPECT_FALSE(lock.IsLocked());
            // Locks again so that the destructor has something to release at the end of the block.
            EXPECT_TRUE(lock.Lock());
        }
        // Succeeds only if the destructor released the object. A critical section ignores the zero
        // timeout, so for it a missing release would show as a hang, not as FALSE.
        EXPECT_TRUE(std::async(std::launch::async, [&] {
                        CSingleLock other(object);
                        return other.Lock(0);
                    }).get());
    }
}

TEST(LockClassesTest, EventClassSignalsWaiters) {
    // Starts clear and is manual-reset, so a successful Lock does not clear it; it takes
    // ResetEvent to make the last Lock fail.
    CEvent event(FALSE, TRUE);
    CSingleLock lock(&event);
    EXPECT_FALSE(lock.Lock(0));
    event.SetEvent();
    EXPECT_TRUE(lock.Lock(0));
    event.ResetEvent();
    EXPECT_FALSE(lock.Lock(0));
}

TEST(InterlockedTest, ReturnsTheDocumentedValues) {
    LONG v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 3), 9);
    EXPECT_EQ(v, 12);
    // Both compare-exchange calls return 12, the value found, so only reading v afterwards tells
    // whether the exchange took place.
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 7), 12); // no match: unchanged
    EXPECT_EQ(v, 12);
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 12), 12);
    EXPECT_EQ(v, 1);
    LONG max = 0x7FFFFFFF;
    EXPECT_EQ(InterlockedIncrement(&max), static_cast<LONG>(0x80000000u)); // wraps as 32 bits
}

TEST(InterlockedTest, CountsWithoutLosingUpdates) {
    // A plain LONG, so the total of 4 × 20000 depends on each increment being atomic. It is read
    // only after all threads have been joined.
    LONG counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
                InterlockedIncrement(&counter);
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(counter, 80000);
}

} // namespace
