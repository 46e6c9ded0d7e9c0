// The outside chat program: a stand-in window of its class hears what the program is told, and a
// small script in its folder stands in for the program itself.
#include "lmr/frame/chat_program.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/login_deal.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/user_rights.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/native_path.h"
#include "platform/base/processes.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/poll_until.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/win_app.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

struct CopyDataHeard {
    DWORD code;
    DWORD size;
    std::vector<BYTE> bytes;
};
std::vector<CopyDataHeard> g_heard;
LRESULT g_chatAnswer = 1;

LRESULT CALLBACK StandInChatProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* bytes = static_cast<const BYTE*>(copy->lpData);
        g_heard.push_back(
            {static_cast<DWORD>(copy->dwData), copy->cbData,
             bytes != nullptr ? std::vector<BYTE>(bytes, bytes + copy->cbData) : std::vector<BYTE>()});
        return g_chatAnswer;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ChatProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_heard.clear();
        g_chatAnswer = 1;
        ResetPublicData();
        main = new CFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主窗口"));
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        LaunchChatProgram(GetPublicData()->m_userRights.get(), main, 0);
        if (chat != nullptr)
            DestroyWindow(chat);
        app.m_pMainWnd = nullptr;
        // The frame deletes itself as its window goes.
        main->DestroyWindow();
        ResetPublicData();
        // The connection manager that the account's site record was written through.
        platform::BringStatesToRest();
    }
    void OpenStandInWindow() {
        WNDCLASS wc{};
        wc.lpfnWndProc = StandInChatProc;
        wc.lpszClassName = "CQQJstDlg";
        UnregisterClass(wc.lpszClassName, nullptr);
        RegisterTestClass(&wc);
        chat = CreateWindowEx(0, "cqqjstdlg", "聊天", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                              nullptr);
        ASSERT_NE(nullptr, chat);
    }
    // The program's file: a script that waits until it is ended.
    static std::string InstallChatProgram() {
        const std::string path = platform::NativePath(static_cast<LPCSTR>(GetAppPath() + "QQ-Exe\\Talvique"));
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << "#!/bin/sh\nexec sleep 60\n";
        chmod(path.c_str(), 0755);
        return path;
    }
    static void WriteAccount(const char* account) {
        GetCommDataManager();
        SiteRecord site;
        ClearSiteRecord(site);
        std::strncpy(site.szUser, account, sizeof site.szUser);
        CUOConfigBase().WriteSitePublicInfo(site, GetCommIniPath());
    }
    // The script becomes the waiting program, a child of this process. An ended one may take a
    // moment to leave the process list, so the count is read until it is the one wanted (or long
    // enough that it will not be).
    static int RunningChatPrograms(int wanted) {
        const auto running = [] {
            int count = 0;
            for (const auto& process : platform::ListProcesses())
                count += process.parentPid == static_cast<DWORD>(getpid()) && process.name == "sleep" ? 1 : 0;
            return count;
        };
        platform::testing::PollUntil([&] { return running() == wanted; });
        return running();
    }
    UserRights& Rights() { return *GetPublicData()->m_userRights; }

    CWinApp app{"测试"};
    CFrameWnd* main = nullptr;
    HWND chat = nullptr;
};

TEST(ChatNumberTest, TheNumberFollowsTheFirstUnderscore) {
    const struct {
        const char* account;
        LONG number;
    } cases[] = {{"abc_123", 123}, {"abc_0", 0}, {"abc", 0}, {"_123", 0},
                 {"a_12b", 12},    {"a_x1", 0},  {"a_", 0},  {"a_7_8", 7}};
    for (const auto& c : cases)
        EXPECT_EQ(c.number, ChatNumberFromAccount(c.account)) << c.account;
}

TEST(ChatTextTest, ATextFieldIsReadWithinItsWidthAndTrimmed) {
    char field[300];
    std::memset(field, 'x', sizeof field);
    std::memcpy(field, "  名字 ", 7);
    EXPECT_EQ(256, TextFromBuffer(field).GetLength() + 2) << "the leading blanks go, the field ends at 256";
    EXPECT_EQ("名字", TextFromBuffer("  名字 \t"));
    EXPECT_EQ("", TextFromBuffer(nullptr));
}

TEST_F(ChatProgramTest, WithoutTheProgramsFileTheLaunchAnswersNothingSilently) {
    ModalAnswers answers;
    WriteAccount("abc_123");
    EXPECT_EQ(0, LaunchChatProgram(&Rights(), main, 2));
    EXPECT_TRUE(answers.Requests().empty());
}

TEST_F(ChatProgramTest, AnAccountWithoutAChatNumberIsToldSo) {
    InstallChatProgram();
    for (const char* account : {"abc_0", "abc", "_123"}) {
        SCOPED_TRACE(account);
        ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        WriteAccount(account);
        Rights().m_chatNumber = 0;
        EXPECT_EQ(0, LaunchChatProgram(&Rights(), main, 2));
        ASSERT_EQ(1u, answers.Requests().size());
        EXPECT_EQ(std::string("账号[") + account + "]不具备聊天功能", answers.Requests()[0].text);
    }
}

TEST_F(ChatProgramTest, TheProgramStartsWithTheAccountsNumberAndOnlyTheOneStartedIsEnded) {
    InstallChatProgram();
    WriteAccount("abc_123");
    ASSERT_EQ(1, LaunchChatProgram(&Rights(), main, 2));
    EXPECT_EQ(123, Rights().m_chatNumber);
    EXPECT_EQ(1, RunningChatPrograms(1));
    ASSERT_EQ(1, LaunchChatProgram(&Rights(), main, 2)) << "started again: the first one ends";
    EXPECT_EQ(1, RunningChatPrograms(1));
    EXPECT_EQ(1, LaunchChatProgram(&Rights(), main, 0));
    EXPECT_EQ(0, RunningChatPrograms(0));
}

TEST_F(ChatProgramTest, ARunningChatWindowIsShownOrAskedToClose) {
    InstallChatProgram();
    OpenStandInWindow();
    WriteAccount("abc_123");
    EXPECT_EQ(1, LaunchChatProgram(&Rights(), main, 1));
    ASSERT_EQ(1u, g_heard.size());
    EXPECT_EQ(kChatShowCode, g_heard[0].code);
    EXPECT_EQ(0u, g_heard[0].size);
    EXPECT_EQ(0, RunningChatPrograms(0)) << "a running program is only shown";

    g_heard.clear();
    EXPECT_EQ(1, LaunchChatProgram(&Rights(), main, 0));
    ASSERT_EQ(1u, g_heard.size());
    EXPECT_EQ(kChatCloseCode, g_heard[0].code);
    EXPECT_TRUE(IsWindow(chat)) << "a chat program another started is asked to close, not ended";
}

// The login's result taken by the page frame: a reply that brought a configuration ends the chat
// program this process started; one without leaves it running.
TEST_F(ChatProgramTest, ALoginReplyWithAConfigurationEndsTheChatProgramThisProcessStarted) {
    InstallChatProgram();
    WriteAccount("abc_123");
    ASSERT_EQ(1, LaunchChatProgram(&Rights(), main, 2));
    ASSERT_EQ(1, RunningChatPrograms(1));
    auto* host = new CMDIFrameWnd;
    ASSERT_TRUE(host->Create(nullptr, "主", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    auto* frame = new CUOChildFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), host));
    const auto reply = [&](LONG textLength) {
        auto task = std::make_unique<LoginDealTask>();
        task->rights = std::make_unique<UserRights>();
        task->rights->CopyFrom(Rights());
        task->reply.assign(login_reply::kHeadAndTerminator + static_cast<size_t>(textLength), 0);
        std::memcpy(task->reply.data() + login_reply::kTextLengthOffset, &textLength, sizeof textLength);
        EXPECT_EQ(1, frame->OnServerLoginReply(task.release()));
    };
    reply(0);
    EXPECT_EQ(1, RunningChatPrograms(1)) << "nothing configured, the chat program stays";
    reply(3);
    EXPECT_EQ(0, RunningChatPrograms(0));
    host->DestroyWindow();
}

// "聊天" of the information menu, as a page frame receives it: a chat window that is up is shown,
// else the program starts.
TEST_F(ChatProgramTest, TheChatCommandShowsARunningChatProgramOrStartsOne) {
    InstallChatProgram();
    WriteAccount("abc_123");
    auto* host = new CMDIFrameWnd;
    ASSERT_TRUE(host->Create(nullptr, "主", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    auto* frame = new CUOChildFrame;
    ASSERT_TRUE(frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CRect(0, 0, 300, 200), host));
    frame->SendMessage(WM_COMMAND, kChatProgramCommand, 0);
    EXPECT_EQ(1, RunningChatPrograms(1));
    EXPECT_EQ(123, Rights().m_chatNumber);

    LaunchChatProgram(&Rights(), main, 0);
    ASSERT_EQ(0, RunningChatPrograms(0));
    OpenStandInWindow();
    frame->SendMessage(WM_COMMAND, kChatProgramCommand, 0);
    ASSERT_EQ(1u, g_heard.size());
    EXPECT_EQ(kChatShowCode, g_heard[0].code);
    EXPECT_EQ(0, RunningChatPrograms(0)) << "no second copy";
    host->DestroyWindow();
}

TEST_F(ChatProgramTest, AServiceRecordGoesWithItsMarkAndTheMainWindow) {
    OpenStandInWindow();
    BYTE record[kChatServiceFilledSize];
    for (size_t i = 0; i < sizeof record; ++i)
        record[i] = static_cast<BYTE>(i);
    g_chatAnswer = 7;
    EXPECT_EQ(7, SendChatServiceRecord(record));
    ASSERT_EQ(1u, g_heard.size());
    EXPECT_EQ(kChatServiceCode, g_heard[0].code);
    ASSERT_EQ(kChatServiceRecordSize, g_heard[0].bytes.size());
    EXPECT_EQ(0, std::memcmp(record, g_heard[0].bytes.data(), sizeof record));
    DWORD mark = 0;
    DWORD window = 0;
    std::memcpy(&mark, g_heard[0].bytes.data() + 132, 4);
    std::memcpy(&window, g_heard[0].bytes.data() + 136, 4);
    EXPECT_EQ(15u, mark);
    EXPECT_EQ(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(main->m_hWnd)), window);
}

TEST_F(ChatProgramTest, AServiceRecordThatCannotGoSaysWhy) {
    BYTE record[kChatServiceFilledSize] = {};
    {
        ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        EXPECT_EQ(0, SendChatServiceRecord(record));
        ASSERT_EQ(1u, answers.Requests().size());
        EXPECT_EQ("服务中心没有启动，请先启动服务中心！", answers.Requests()[0].text);
    }
    OpenStandInWindow();
    g_chatAnswer = -1;
    ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    EXPECT_EQ(0, SendChatServiceRecord(record));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("通讯库不匹配错误！", answers.Requests()[0].text);
}

} // namespace
