#include "lmr/settings/login_reply_test_support.h"

#include "platform/testing/poll_until.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_support.h"

#include <chrono>

namespace {

constexpr char kClassName[] = "LoginDealTestWindow";

// What the window saw when the worker handed its task back.
struct HandBack {
    bool handed = false;
    size_t replySize = 0;
    bool treeWritten = false;
    LONG state = 0;
};
HandBack g_handBack;

UINT MainWindowMessage() {
    return RegisterWindowMessage("ZOV_GET_ZOVMAIN");
}

LRESULT CALLBACK TakingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == MainWindowMessage() && wParam == message + 112) {
        std::unique_ptr<LoginDealTask> task(reinterpret_cast<LoginDealTask*>(lParam));
        g_handBack = {true, task->reply.size(), TestFileExists(SettingFile("InfoTree.ini")),
                      task->state.load()};
        return 1;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class LoginDealThreadTest : public LoginReplyTest {
protected:
    void SetUp() override {
        LoginReplyTest::SetUp();
        g_handBack = {};
        platform::testing::RegisterLoggingClass(kClassName, 0, &TakingProc);
        window = CreateWindow(kClassName, "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
    }
    void TearDown() override {
        if (IsWindow(window))
            DestroyWindow(window);
        LoginReplyTest::TearDown();
    }
    // Serves the worker's send until it came (or ten seconds passed, so a broken worker fails the
    // test instead of hanging it).
    bool ServeUntilHandedBack() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!g_handBack.handed && std::chrono::steady_clock::now() < deadline) {
            MSG msg;
            PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_SENDMESSAGE);
        }
        return g_handBack.handed;
    }
    LoginDealTask* NewTask() {
        auto* made = new LoginDealTask;
        made->notifyWindow = window;
        made->notifyMessage = MainWindowMessage();
        return made;
    }

    HWND window = nullptr;
};

TEST_F(LoginDealThreadTest, TheWorkerAppliesItsOwnCopyAndHandsTheTaskBack) {
    struct Case {
        std::string text;
        bool treeWritten;
    };
    for (const Case& c : {Case{"", false}, Case{"[财经资讯]\r\n要闻=news/top\r\n", true}}) {
        SCOPED_TRACE(c.text);
        DeleteFile(SettingFile("InfoTree.ini"));
        g_handBack = {};
        std::vector<BYTE> received = MakeLoginReply(258, 0, c.text);
        ASSERT_TRUE(StartLoginDeal(NewTask(), received.data(), received.size()));
        // The received bytes may go as soon as the worker is started.
        std::fill(received.begin(), received.end(), 0xFF);
        ASSERT_TRUE(ServeUntilHandedBack());
        EXPECT_EQ(login_reply::kHeadAndTerminator + c.text.size(), g_handBack.replySize);
        EXPECT_EQ(c.treeWritten, g_handBack.treeWritten);
        EXPECT_EQ(LoginDealTask::kCopied, g_handBack.state);
    }
}

TEST_F(LoginDealThreadTest, AReplyCutShortIsAppliedAsFarAsItCame) {
    const std::string text = "[财经资讯]\r\n要闻=news/top\r\n[港股]\r\n要闻=news/hk\r\n";
    const std::vector<BYTE> received = MakeLoginReply(258, 0, text);
    const size_t cut = login_reply::kTextOffset + text.find("[港股]");
    ASSERT_TRUE(StartLoginDeal(NewTask(), received.data(), cut));
    ASSERT_TRUE(ServeUntilHandedBack());
    // The copy holds what came, whatever length the reply claims for its text.
    EXPECT_EQ(login_reply::kHeadAndTerminator + cut - login_reply::kTextOffset, g_handBack.replySize);
    EXPECT_EQ("news/top", ReadSetting("InfoTree.ini", "财经资讯", "要闻"));
    EXPECT_EQ("", ReadSetting("InfoTree.ini", "港股", "要闻"));
}

TEST_F(LoginDealThreadTest, ATaskNoWindowTakesIsFreedByTheWorker) {
    // Without a notification window, and with a window gone before the hand-back, the worker frees
    // the task itself (the sanitizers' leak check would report it otherwise). The paths file is the
    // last the worker puts in place.
    const std::vector<BYTE> received = MakeLoginReply(258, 0, "[资讯路径-F10]\r\n路径=info/f10\r\n");
    const auto applied = [] { return TestFileExists(SettingFile("infopath.ini")); };
    ASSERT_TRUE(StartLoginDeal(new LoginDealTask, received.data(), received.size()));
    EXPECT_TRUE(platform::testing::PollUntil(applied));
    DeleteFile(SettingFile("infopath.ini"));
    LoginDealTask* orphan = NewTask();
    DestroyWindow(window);
    ASSERT_TRUE(StartLoginDeal(orphan, received.data(), received.size()));
    EXPECT_TRUE(platform::testing::PollUntil(applied));
    EXPECT_FALSE(g_handBack.handed);
}

} // namespace
