#include "rorovozi/download_file_ctrl.h"

#include <gtest/gtest.h>

#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "rorovozi/rorovozi_test_support.h"

namespace {

using rorovozi_test::ContextTest;

struct Command {
    HWND window;
    int id;
    LPARAM value;
    std::string text; // the reply text of a price list, read during the call
    bool operator==(const Command& other) const {
        return window == other.window && id == other.id && value == other.value && text == other.text;
    }
};

std::vector<Command>& Received() {
    static std::vector<Command> received;
    return received;
}

LRESULT CALLBACK recordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        const int id = LOWORD(wParam);
        Received().push_back({hwnd, id, id == kPriceListCommand ? 0 : lParam,
                              id == kPriceListCommand ? reinterpret_cast<const char*>(lParam) : ""});
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A form posted to the order service.
DownloadRequest Order(const char* form) {
    return {"https://h:1/index.aspx", form};
}

DownloadRequest Get(const std::string& url) {
    return {url, ""};
}

class ReplyRoutingTest : public ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        Received().clear();
        WNDCLASS wc{};
        wc.lpfnWndProc = recordingProc;
        wc.lpszClassName = "ReplyRoutingTarget";
        RegisterClass(&wc);
        main_ = CreateWindowEx(0, "ReplyRoutingTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
        order_ = CreateWindowEx(0, "ReplyRoutingTarget", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
        control().CreateControl(CWnd::FromHandle(main_));
        control().SetOrderWindow(order_);
    }
    void TearDown() override {
        DestroyWindow(order_);
        DestroyWindow(main_);
        ContextTest::TearDown();
    }
    CDownloadFileCtrl& control() { return *GetTradingContext().Downloader; }
    std::vector<Command> Route(const DownloadRequest& request, const std::string& reply) {
        Received().clear();
        control().OnFinished(request, reply.c_str(), reply.size());
        platform::testing::RunUntilIdle();
        return Received();
    }
    std::vector<Command> Fail(const DownloadRequest& request) {
        Received().clear();
        control().OnError(request);
        platform::testing::RunUntilIdle();
        return Received();
    }

    HWND main_ = nullptr;
    HWND order_ = nullptr;
};

TEST_F(ReplyRoutingTest, RepliesBecomeCommandsToTheirWindows) {
    struct Case {
        DownloadRequest request;
        const char* reply;
        int id; // 0: nothing
        LPARAM value;
        bool toOrderWindow;
    };
    const Case cases[] = {
        {Order("login=x"), "ok K123", kLoginSucceededCommand, 0, false},
        {Order("login=x"), "OK", kLoginSucceededCommand, 0, false},
        {Order("login=x"), "-1010 refused", kLoginRefusedCommand, -1010, false},
        {Order("active=x"), "is true here", 0, 0, false},
        {Order("active=x"), "FALSE", kKeepAliveFailedCommand, 0, false},
        {Order("active=x"), "-7", kKeepAliveFailedCommand, -7, false},
        {Order("chpass=x"), "-1029", kPasswordChangedCommand, -1029, false},
        {Order("placeorder=x"), "-1018", kOrderReplyCommand, -1018, true},
        {Order("placeorder=x"), "abc", kOrderReplyCommand, 0, true},
        {Order("placeorder=x"), "99999999999", kOrderReplyCommand, 2147483647, true},
        {Order("logout=x"), "OK", kRefreshViewCommand, 0, false},
    };
    for (const Case& c : cases) {
        const std::vector<Command> got = Route(c.request, c.reply);
        if (c.id == 0) {
            EXPECT_TRUE(got.empty()) << c.reply;
            continue;
        }
        ASSERT_EQ(got.size(), 1u) << c.reply;
        EXPECT_EQ(got[0].id, c.id) << c.reply;
        EXPECT_EQ(got[0].value, c.value) << c.reply;
        EXPECT_EQ(got[0].window, c.toOrderWindow ? order_ : main_) << c.reply;
    }
}

TEST_F(ReplyRoutingTest, TheLoginReplySetsTheSessionKeyAsReceived) {
    Route(Order("login=x"), "ok K123abc");
    EXPECT_EQ(GetTradingContext().SessionKey, "K123abc");
    Route(Order("login=x"), "OK");
    EXPECT_EQ(GetTradingContext().SessionKey, "");
}

TEST_F(ReplyRoutingTest, AnUnchangedDataReplyRefreshesOnceUntilTheRepliesAreFreed) {
    const DownloadRequest url = Get("https://h:2/GetOrderData.aspx?userid=u&type=2&from=1");
    EXPECT_EQ(Route(url, "a|b\n").size(), 1u);
    EXPECT_EQ(Route(url, "a|b\n").size(), 0u);
    EXPECT_EQ(Route(url, "a|c\n").size(), 1u);
    EXPECT_EQ(Route(url, "a|c\n\n").size(), 1u);
    ASSERT_NE(control().KeptReply(kPendingReply), nullptr);
    EXPECT_EQ(*control().KeptReply(kPendingReply), "a|c\n\n");
    EXPECT_EQ(control().KeptReply(kPositionsReply), nullptr);
    control().FreeKeptReplies();
    EXPECT_EQ(Route(url, "a|c\n\n").size(), 1u);
    const DownloadRequest user = Get("https://h:2/GetUserData.aspx?userid=u");
    EXPECT_EQ(Route(user, "u|1|2|3|4|5|6|7").size(), 1u);
    EXPECT_EQ(Route(user, "u|1|2|3|4|5|6|7").size(), 0u);
}

TEST_F(ReplyRoutingTest, ThePriceListIsSentWithItsTextAndWaitedFor) {
    const std::vector<Command> got = Route(Get("https://h:2/getnewpriceall.aspx"), "XAUUSD|1|2|3|4|5|6|7|8");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Command{main_, kPriceListCommand, 0, "XAUUSD|1|2|3|4|5|6|7|8"}));
}

TEST_F(ReplyRoutingTest, FailuresAreReportedOnlyForRequestsThatWait) {
    EXPECT_EQ(Fail(Order("login=x")), (std::vector<Command>{{main_, kLoginRefusedCommand, -1, ""}}));
    EXPECT_EQ(Fail(Order("placeorder=x")), (std::vector<Command>{{order_, kOrderReplyCommand, -1, ""}}));
    EXPECT_EQ(Fail(Order("active=x")), (std::vector<Command>{{main_, kKeepAliveFailedCommand, -1, ""}}));
    EXPECT_EQ(Fail(Order("chpass=x")), (std::vector<Command>{{main_, kPasswordChangedCommand, -1, ""}}));
    EXPECT_TRUE(Fail(Order("logout=x")).empty());
    EXPECT_TRUE(Fail(Get("https://h:2/GetUserData.aspx?userid=u")).empty());
}

} // namespace
