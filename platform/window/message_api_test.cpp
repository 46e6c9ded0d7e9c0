#include "platform/window/message_api.h"

#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "platform/base/sync.h"
#include "platform/base/threads.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/poll_until.h"
#include "platform/window/input_api.h"
#include "platform/window/loop_hooks.h"
#include "platform/window/window_test_support.h"

using namespace platform::testing;

namespace {

class MessageTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        MessageLog::Entries().clear();
        RegisterLoggingClass("LogWnd");
    }
    static HWND NewWindow(HWND parent = nullptr) {
        return CreateWindowEx(0, "LogWnd", "", parent ? WS_CHILD : WS_POPUP, 0, 0, 100, 100, parent, nullptr,
                              nullptr, nullptr);
    }
    static std::vector<UINT> DrainPosted(HWND hwnd) {
        std::vector<UINT> seen;
        MSG msg;
        while (PeekMessage(&msg, hwnd, 0, 0, PM_REMOVE))
            seen.push_back(msg.message);
        return seen;
    }
};

// A window on its own thread, pumping until it is told to stop.
class WindowThread {
public:
    explicit WindowThread(WNDPROC proc) {
        thread_ = std::thread([this, proc] {
            WNDCLASS wc{};
            wc.lpfnWndProc = proc;
            wc.lpszClassName = "ThreadWnd";
            RegisterClass(&wc);
            hwnd_ = CreateWindowEx(0, "ThreadWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                   nullptr);
            ready_ = true;
            MSG msg;
            while (GetMessage(&msg, nullptr, 0, 0))
                DispatchMessage(&msg);
        });
        EXPECT_TRUE(PollUntil([this] { return ready_.load(); })) << "the window thread did not start";
    }
    ~WindowThread() { Stop(); }
    void Stop() {
        if (thread_.joinable()) {
            PostMessage(hwnd_, WM_USER + 99, 0, 0);
            thread_.join();
        }
    }
    HWND hwnd() const { return hwnd_; }

private:
    std::thread thread_;
    std::atomic<bool> ready_{false};
    HWND hwnd_ = nullptr;
};

HWND g_mainWindow;
std::atomic<int> g_callbacks;

LRESULT CALLBACK echoBackProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 99) {
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_USER + 1) // answers by asking the sender's thread something first
        return SendMessage(g_mainWindow, WM_USER + 2, wParam, 0) + 1;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT CALLBACK mainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 2) {
        ++g_callbacks;
        return static_cast<LRESULT>(wParam * 10);
    }
    return LoggingProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageTest, CrossThreadSendWhileTheReceiverSendsBack) {
    RegisterLoggingClass("MainWnd", 0, mainProc);
    g_mainWindow =
        CreateWindowEx(0, "MainWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_callbacks = 0;
    WindowThread worker(echoBackProc);
    EXPECT_NE(GetWindowThreadProcessId(worker.hwnd(), nullptr),
              GetWindowThreadProcessId(g_mainWindow, nullptr));
    for (WPARAM i = 1; i <= 20; ++i)
        EXPECT_EQ(SendMessage(worker.hwnd(), WM_USER + 1, i, 0), static_cast<LRESULT>(i * 10 + 1));
    EXPECT_EQ(g_callbacks, 20);
}

std::string g_copied;

LRESULT CALLBACK copyDataProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* data = reinterpret_cast<COPYDATASTRUCT*>(lParam);
        g_copied.assign(static_cast<const char*>(data->lpData), data->cbData - 1);
        return static_cast<LRESULT>(data->dwData + data->cbData);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageTest, CopyDataFromAnotherThreadIsReadWhileTheSenderWaits) {
    RegisterLoggingClass("CopyWnd", 0, copyDataProc);
    g_copied.clear();
    HWND hwnd = CreateWindowEx(0, "CopyWnd", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    std::atomic<LRESULT> answer{0};
    std::thread sender([&] {
        char payload[] = "600000";
        COPYDATASTRUCT data{100, sizeof payload, payload};
        answer = SendMessage(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
    });
    EXPECT_TRUE(platform::PumpUntil([&] { return !g_copied.empty(); }, 5000));
    sender.join();
    EXPECT_EQ(g_copied, "600000");
    EXPECT_EQ(answer, 107);
}

TEST_F(MessageTest, SentMessagesAreServedBeforePostedOnesAndPostsKeepTheirOrder) {
    HWND hwnd = NewWindow();
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    PostMessage(hwnd, WM_USER + 2, 0, 0);
    std::thread sender([hwnd] { SendMessage(hwnd, WM_USER + 3, 0, 0); });
    EXPECT_TRUE(PollUntil([] { return (GetQueueStatus(QS_SENDMESSAGE) & QS_SENDMESSAGE) != 0; }));
    MessageLog::Entries().clear();
    MSG msg;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
        DispatchMessage(&msg);
    }
    sender.join();
    EXPECT_EQ(MessageLog::Messages(hwnd), (std::vector<UINT>{WM_USER + 3, WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageTest, SendingToAWindowWhoseThreadEndedFailsAtOnce) {
    HWND orphan;
    std::thread([&] { orphan = NewWindow(); }).join();
    EXPECT_FALSE(IsWindow(orphan));
    SetLastError(0);
    EXPECT_EQ(SendMessage(orphan, WM_USER, 0, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    DWORD_PTR result = 5;
    EXPECT_EQ(SendMessageTimeout(orphan, WM_USER, 0, 0, SMTO_NORMAL, 1000, &result), 0);
    EXPECT_FALSE(PostMessage(orphan, WM_USER, 0, 0));
}

TEST_F(MessageTest, SendMessageTimeoutGivesUpOnAThreadThatDoesNotPump) {
    std::atomic<bool> release{false};
    std::atomic<HWND> hwnd{nullptr};
    std::thread busy([&] {
        hwnd = NewWindow();
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE); // serves the late send; its answer is dropped
    });
    EXPECT_TRUE(PollUntil([&] { return hwnd.load() != nullptr; }));
    DWORD_PTR result = 0;
    EXPECT_EQ(SendMessageTimeout(hwnd, WM_USER, 0, 0, SMTO_NORMAL, 30, &result), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    release = true;
    busy.join();
}

TEST_F(MessageTest, PeekFiltersByWindowAndRangeAndNoRemoveLeavesTheMessage) {
    HWND a = NewWindow(), b = NewWindow();
    PostMessage(a, WM_USER + 1, 0, 0);
    PostMessage(b, WM_USER + 2, 0, 0);
    PostMessage(a, WM_TIMER + 0, 0, 0);
    PostThreadMessage(GetCurrentThreadId(), WM_APP, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PeekMessage(&msg, b, 0, 0, PM_REMOVE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(msg.hwnd, a);
    ASSERT_TRUE(PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
    EXPECT_EQ(msg.hwnd, nullptr);
    EXPECT_EQ(DrainPosted(nullptr), (std::vector<UINT>{WM_USER + 1}));
}

TEST_F(MessageTest, QuitComesAfterThePostedMessages) {
    HWND hwnd = NewWindow();
    PostMessage(hwnd, WM_USER, 0, 0);
    PostQuitMessage(7);
    PostMessage(hwnd, WM_USER + 1, 0, 0);
    MSG msg;
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 7u);
}

std::vector<std::pair<HWND, UINT_PTR>> g_timerCalls;
VOID CALLBACK recordTimer(HWND hwnd, UINT, UINT_PTR id, DWORD) {
    g_timerCalls.push_back({hwnd, id});
}

std::vector<UINT_PTR> timersFired() {
    std::vector<UINT_PTR> ids;
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_TIMER) {
            ids.push_back(msg.wParam);
            DispatchMessage(&msg);
        }
    return ids;
}

TEST_F(MessageTest, TimersRunOnTheFakeClockAndAreReplacedByIdAndKilledWithTheirWindow) {
    FakeClock clock;
    HWND hwnd = NewWindow();
    // Ids are pointer-sized: objects use their own address as the id.
    UINT_PTR objectId = reinterpret_cast<UINT_PTR>(this);
    EXPECT_EQ(SetTimer(hwnd, objectId, 100, nullptr), objectId);
    EXPECT_EQ(SetTimer(hwnd, 2, 100, nullptr), 2u);
    EXPECT_EQ(SetTimer(hwnd, 2, 500, nullptr), 2u); // replaces the first timer 2
    clock.Advance(99);
    EXPECT_TRUE(timersFired().empty());
    clock.Advance(1);
    EXPECT_EQ(timersFired(), (std::vector<UINT_PTR>{objectId}));
    EXPECT_TRUE(timersFired().empty()); // one WM_TIMER per period, however long the wait
    clock.Advance(400);
    EXPECT_EQ(timersFired(), (std::vector<UINT_PTR>{objectId, 2}));
    EXPECT_TRUE(KillTimer(hwnd, objectId));
    EXPECT_FALSE(KillTimer(hwnd, objectId));
    DestroyWindow(hwnd);
    clock.Advance(1000);
    EXPECT_TRUE(timersFired().empty());
    EXPECT_EQ(SetTimer(hwnd, 3, 100, nullptr), 0u);

    g_timerCalls.clear();
    UINT_PTR threadTimer = SetTimer(nullptr, 0, 50, recordTimer);
    ASSERT_NE(threadTimer, 0u);
    clock.Advance(50);
    EXPECT_EQ(timersFired(), (std::vector<UINT_PTR>{threadTimer}));
    EXPECT_EQ(g_timerCalls, (std::vector<std::pair<HWND, UINT_PTR>>{{nullptr, threadTimer}}));
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
}

TEST_F(MessageTest, MessagesPostedToAWindowGoWithIt) {
    HWND doomed = NewWindow(), kept = NewWindow();
    PostMessage(doomed, WM_USER + 1, 0, 0);
    PostMessage(kept, WM_USER + 2, 0, 0);
    PostMessage(doomed, WM_USER + 3, 0, 0);
    DestroyWindow(doomed);
    EXPECT_EQ(DrainPosted(nullptr), (std::vector<UINT>{WM_USER + 2}));
    DestroyWindow(kept);
}

TEST_F(MessageTest, GetMessageWakesWhenTheFakeClockMovesOnAnotherThread) {
    FakeClock clock;
    HWND hwnd = NewWindow();
    SetTimer(hwnd, 1, 1000, nullptr);
    std::thread mover([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        clock.Advance(1000);
    });
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    mover.join();
}

LRESULT CALLBACK reentrantDestroyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        MessageLog::Entries().push_back({hwnd, WM_DESTROY, static_cast<WPARAM>(DestroyWindow(hwnd)), 0});
        SendMessage(hwnd, WM_USER, 0, 0); // still a window until WM_NCDESTROY is through
    }
    if (message == WM_USER)
        MessageLog::Entries().push_back({hwnd, WM_USER, 0, 0});
    if (message == WM_LBUTTONDOWN)
        DestroyWindow(hwnd);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageTest, DestroyFromInsideAHandlerFailsCleanly) {
    RegisterLoggingClass("Reentrant", 0, reentrantDestroyProc);
    HWND hwnd =
        CreateWindowEx(0, "Reentrant", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MessageLog::Entries().clear();
    EXPECT_TRUE(DestroyWindow(hwnd));
    ASSERT_EQ(MessageLog::Entries().size(), 2u);
    EXPECT_EQ(MessageLog::Entries()[0].wParam, static_cast<WPARAM>(FALSE));
    EXPECT_EQ(MessageLog::Entries()[1].message, static_cast<UINT>(WM_USER));
    EXPECT_FALSE(IsWindow(hwnd));

    // A handler that destroys its own window while it runs, and messages still queued for it.
    hwnd = CreateWindowEx(0, "Reentrant", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    PostMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
    PostMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MessageTest, TranslateMessageTurnsKeysIntoCharacters) {
    HWND hwnd = NewWindow();
    struct Case {
        UINT vk;
        int ch;
    } cases[] = {{'A', 'a'},        {'7', '7'},           {VK_SPACE, ' '},
                 {VK_RETURN, '\r'}, {VK_OEM_PERIOD, '.'}, {VK_F1, -1}};
    for (auto& c : cases) {
        MSG key{hwnd, WM_KEYDOWN, c.vk, 1, 0, {}};
        EXPECT_EQ(TranslateMessage(&key), c.ch >= 0) << c.vk;
        MSG msg;
        bool got = PeekMessage(&msg, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE);
        EXPECT_EQ(got, c.ch >= 0) << c.vk;
        if (got) {
            EXPECT_EQ(msg.wParam, static_cast<WPARAM>(c.ch));
        }
    }
}

TEST_F(MessageTest, RegisteredNumbersAreSharedByName) {
    UINT a = RegisterWindowMessage("LMR_TEST_ALPHA");
    UINT b = RegisterWindowMessage("LMR_TEST_BETA");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(b, 0xFFFFu);
    EXPECT_NE(a, b);
    EXPECT_EQ(RegisterWindowMessage("lmr_test_alpha"), a);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST_F(MessageTest, RegisteredNumbersAreEqualInAnotherProcess) {
    struct Numbers {
        UINT second;
        UINT first;
    };
    // The other process registers the names first, and in the other order.
    auto fromChild = FromChildProcess<Numbers>([] {
        return Numbers{RegisterWindowMessage("ZOV_SECOND"), RegisterWindowMessage("ZOV_FIRST")};
    });
    EXPECT_EQ(RegisterWindowMessage("ZOV_FIRST"), fromChild.first);
    EXPECT_EQ(RegisterWindowMessage("ZOV_SECOND"), fromChild.second);
    EXPECT_NE(fromChild.first, fromChild.second);
    EXPECT_NE(fromChild.first, 0u);
}

TEST_F(MessageTest, RegisteredNumbersAreEqualInALoadedModule) {
    UINT mine = RegisterWindowMessage("ZOV_FROM_PROGRAM");
    void* module = dlopen(LMR_MESSAGE_PROBE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto probe = reinterpret_cast<UINT (*)(const char*)>(dlsym(module, "ProbeRegisterWindowMessage"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe("ZOV_FROM_PROGRAM"), mine);
    UINT theirs = probe("ZOV_FROM_MODULE");
    EXPECT_EQ(RegisterWindowMessage("ZOV_FROM_MODULE"), theirs);
    EXPECT_NE(theirs, mine);
    dlclose(module);
}

TEST_F(MessageTest, WatchedDescriptorsAreServedByTheLoop) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string got;
    int watch = platform::WatchFd(fds[0], platform::FdRead, [&](int fd, int ready) {
        char buffer[16];
        if (ready & platform::FdRead) {
            ssize_t n = read(fd, buffer, sizeof buffer);
            got.append(buffer, static_cast<size_t>(std::max<ssize_t>(n, 0)));
        }
    });
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(write(fds[1], "abc", 3), 3);
    });
    EXPECT_TRUE(platform::PumpUntil([&] { return got == "abc"; }, 5000));
    writer.join();
    platform::SetFdEvents(watch, 0);
    EXPECT_EQ(write(fds[1], "d", 1), 1);
    EXPECT_FALSE(platform::PumpUntil([&] { return got.size() > 3; }, 20));
    platform::UnwatchFd(watch);
    close(fds[0]);
    close(fds[1]);
}

TEST_F(MessageTest, PumpUntilLeavesQuitForTheOuterLoop) {
    PostQuitMessage(3);
    EXPECT_FALSE(platform::PumpUntil([] { return false; }, 1000));
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageTest, MsgWaitReturnsForAnObjectOrForMessages) {
    HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    std::thread setter([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        SetEvent(event);
    });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT),
              static_cast<DWORD>(WAIT_OBJECT_0));
    setter.join();
    ResetEvent(event);
    HWND hwnd = NewWindow();
    PostMessage(hwnd, WM_USER, 0, 0);
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 5000, QS_ALLINPUT),
              static_cast<DWORD>(WAIT_OBJECT_0 + 1));
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 10, QS_TIMER), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(event);
}

} // namespace
