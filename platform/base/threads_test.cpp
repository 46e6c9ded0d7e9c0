/*
 * Runs real threads and checks their handles, exit codes, suspension and the release of their
 * mutexes. The thread routines get a pointer to a Shared on the test's stack, so a test must wait
 * for its thread before it returns. The long waits of 10000 ms only bound a failure; they normally
 * end as soon as the thread does.
 */
#include "platform/base/threads.h"

#include "platform/base/last_error.h"
#include "platform/base/sync.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

struct Shared {
    // A manual-reset event: once set it stays set, so it can be opened before the thread reaches
    // its wait.
    HANDLE go = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::atomic<DWORD> seenId{0};
    std::atomic<bool> ran{false};
    std::atomic<bool> unwound{false};
    ~Shared() { CloseHandle(go); }
};

DWORD WINAPI waitThenReturn(LPVOID p) {
    auto* shared = static_cast<Shared*>(p);
    // Stored before the wait, so the values are there once the handle is signalled.
    shared->seenId = GetCurrentThreadId();
    shared->ran = true;
    WaitForSingleObject(shared->go, INFINITE);
    return 17;
}

// Sets the flag from its destructor, which shows whether the stack frame holding it was unwound.
struct SetOnUnwind {
    std::atomic<bool>& flag;
    ~SetOnUnwind() { flag = true; }
};

// Calls ExitThread one frame below the guard, so the guard's destructor runs only if the unwinding
// passes through the caller.
[[noreturn]] void exitFromDeepInside() {
    ExitThread(5);
}

DWORD WINAPI exitEarly(LPVOID p) {
    SetOnUnwind guard{static_cast<Shared*>(p)->unwound};
    exitFromDeepInside();
}

TEST(ThreadTest, HandleIsSignalledWithTheExitCodeWhenTheThreadReturns) {
    Shared shared;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, waitThenReturn, &shared, 0, &id);
    ASSERT_NE(thread, nullptr);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
    // The event is not set yet, so the thread cannot have ended and a wait of 0 must time out.
    EXPECT_EQ(WaitForSingleObject(thread, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    SetEvent(shared.go);
    EXPECT_EQ(WaitForSingleObject(thread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    ASSERT_TRUE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(code, 17u);
    EXPECT_EQ(shared.seenId, id);
    EXPECT_NE(id, GetCurrentThreadId());
    EXPECT_EQ(GetCurrentThreadId(), GetCurrentThreadId());
    CloseHandle(thread);
}

TEST(ThreadTest, ExitThreadUnwindsAndSetsTheCode) {
    Shared shared;
    HANDLE thread = CreateThread(nullptr, 64 * 1024, exitEarly, &shared, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    DWORD code = 0;
    GetExitCodeThread(thread, &code);
    EXPECT_EQ(code, 5u);
    EXPECT_TRUE(shared.unwound);
    CloseHandle(thread);
}

TEST(ThreadTest, SuspendedThreadRunsOnlyAfterResume) {
    Shared shared;
    // Opened beforehand, so that only the suspension can hold the thread back.
    SetEvent(shared.go);
    HANDLE thread = CreateThread(nullptr, 0, waitThenReturn, &shared, CREATE_SUSPENDED, nullptr);
    EXPECT_EQ(WaitForSingleObject(thread, 100), static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_FALSE(shared.ran);
    EXPECT_EQ(ResumeThread(thread), 1u);
    EXPECT_EQ(WaitForSingleObject(thread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    EXPECT_TRUE(shared.ran);
    // The object outlives its thread while the handle is open, so resuming is still answered, with
    // 0.
    EXPECT_EQ(ResumeThread(thread), 0u);
    CloseHandle(thread);
}

TEST(ThreadTest, MutexOfAnEndedThreadIsAbandonedBeforeItsHandleIsSignalled) {
    // Static, because a lambda that captures nothing can still reach it, and only such a lambda
    // converts to a plain function pointer.
    static HANDLE mutex;
    mutex = CreateMutex(nullptr, FALSE, nullptr);
    HANDLE thread = CreateThread(
        nullptr, 0, [](LPVOID) -> DWORD { return WaitForSingleObject(mutex, 0); }, nullptr, 0, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), static_cast<DWORD>(WAIT_OBJECT_0));
    // The thread ended while owning the mutex. An abandoned wait still grants ownership, hence the
    // ReleaseMutex after it.
    EXPECT_EQ(WaitForSingleObject(mutex, 0), static_cast<DWORD>(WAIT_ABANDONED));
    ReleaseMutex(mutex);
    CloseHandle(thread);
    CloseHandle(mutex);
}

TEST(ThreadTest, RefusedAndInvalidCalls) {
    Shared shared;
    SetEvent(shared.go);
    HANDLE thread = CreateThread(nullptr, 0, waitThenReturn, &shared, 0, nullptr);
    EXPECT_FALSE(TerminateThread(thread, 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    // The refused call left the thread running, so it has to finish before Shared goes.
    WaitForSingleObject(thread, 10000);
    CloseHandle(thread);
    DWORD code;
    // The handle is closed by now, so the lookup fails before the exit code is considered.
    EXPECT_FALSE(GetExitCodeThread(thread, &code));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(CreateThread(nullptr, 0, nullptr, nullptr, 0, nullptr), nullptr);
    EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
}

} // namespace
