#include "lmr/info/web/shared_window_functions.h"

#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/views/uo_base_view.h"

#include "common/config/code_text_item.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace main_frame_testing;

// A page frame that keeps the error prompts it is asked to show.
class PromptKeepingFrame : public LoggingPageFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::DownloadDataMessage() && wParam == kErrorPromptCode)
            prompts.push_back(std::string(reinterpret_cast<const CodeTextItem*>(lParam)->strText));
        return LoggingPageFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> prompts;
};

class SharedWindowFunctionsTest : public MainFrameTest {
protected:
    // A page frame under the main window, which is not made the active one.
    PromptKeepingFrame* MakeFrame() {
        auto* frame = new PromptKeepingFrame;
        return frame->Create(nullptr, "页面", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                             CRect(0, 0, 300, 200), main)
                   ? frame
                   : nullptr;
    }
};

TEST_F(SharedWindowFunctionsTest, PageIdsAndMarketsMapAsThePagesExpect) {
    EXPECT_EQ(GetActiveCodeMarket(24100, 0), 24100);
    EXPECT_EQ(GetActiveCodeMarket(kAnyPageId, 0), 0) << "no page frame";
    PromptKeepingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    main->MDIActivate(frame);
    EXPECT_EQ(GetActiveCodeMarket(kAnyPageId, 0), kNoCodeMarketClass) << "a frame without a page";
    StockLinkParam link{};
    link.code.market = 0x2101;
    EXPECT_TRUE(IsSameMarketClass(nullptr, kSameClassPageId, &link));
    EXPECT_TRUE(IsSameMarketClass(nullptr, 24100, nullptr));
    EXPECT_EQ(NoOpHook(-2, 0), 1);
}

TEST_F(SharedWindowFunctionsTest, TheMarketMinuteIsThatOfTheShanghaiDescriptor) {
    EXPECT_FALSE(IsBeforeMarketMinute()) << "no descriptor";
    auto* bourse = new CUOBourseInfo(kPreMarketDescriptor);
    const SHORT tenOClock = 600;
    std::memcpy(reinterpret_cast<BYTE*>(static_cast<BourseInfoHeader*>(bourse)) + kPreMarketMinuteOffset,
                &tenOClock, sizeof tenOClock);
    ASSERT_TRUE(RegisterBourseInfo(bourse));
    platform::testing::FakeClock clock(2026, 3, 2, 9, 59, 0);
    EXPECT_TRUE(IsBeforeMarketMinute());
    clock.SetLocal(2026, 3, 2, 10, 0, 0);
    EXPECT_FALSE(IsBeforeMarketMinute());
    RemoveBourseInfo(kPreMarketDescriptor);
}

TEST_F(SharedWindowFunctionsTest, AWindowIsPlacedOnTheMainWindowsCornersOrCentre) {
    main->MoveWindow(100, 50, 800, 600);
    CWnd popup;
    ASSERT_TRUE(popup.CreateEx(0, AfxRegisterWndClass(0), "窗", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    const struct {
        int where;
        CRect expected;
    } cases[] = {
        {0, CRect(100, 50, 300, 150)},
        {1, CRect(400, 300, 600, 400)},
        {2, CRect(900, 650, 1100, 750)},
    };
    for (const auto& c : cases) {
        PlaceWindowOnMainFrame(&popup, c.where);
        CRect placed;
        popup.GetWindowRect(&placed);
        EXPECT_EQ(placed, c.expected) << c.where;
    }
    PlaceWindowOnMainFrame(nullptr, 1);
    popup.DestroyWindow();
}

TEST_F(SharedWindowFunctionsTest, AnErrorPromptGoesToThePageFrameElseIntoAMessageBox) {
    platform::testing::ModalAnswers answers;
    EXPECT_FALSE(ShowErrorPrompt("网络中断"));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(answers.Requests()[0].kind, platform::ModalKind::MessageBox);
    EXPECT_EQ(answers.Requests()[0].text, "网络中断");
    PromptKeepingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    main->MDIActivate(frame);
    EXPECT_TRUE(ShowErrorPrompt("网络中断"));
    EXPECT_EQ(frame->prompts, std::vector<std::string>{"错误提示...\r\n\r\n网络中断"});
    EXPECT_EQ(answers.Requests().size(), 1u);
}

TEST_F(SharedWindowFunctionsTest, TheViewOfAWindowIsTheOneJustBelowItsFrame) {
    PromptKeepingFrame* frame = MakeFrame();
    ASSERT_NE(frame, nullptr);
    auto* view = new CUOBaseView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame, 0xE900));
    CWnd inner;
    ASSERT_TRUE(
        inner.Create(AfxRegisterWndClass(0), "内", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), view, 1));
    EXPECT_EQ(FindBaseViewOfWindow(nullptr, &inner), view);
    EXPECT_EQ(FindBaseViewOfWindow(nullptr, view), view);
    EXPECT_EQ(FindBaseViewOfWindow(frame, nullptr), view) << "a parent's first child";
    EXPECT_EQ(FindBaseViewOfWindow(view, nullptr), nullptr) << "a first child that is no view";
    EXPECT_EQ(FindBaseViewOfWindow(nullptr, frame), nullptr);
    inner.DestroyWindow();
}

// An alarm list that answers the codes of its armed alarms.
class ArmedCodesList : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDataMessage() && wParam == 7) {
            *reinterpret_cast<AlarmCodeList*>(lParam) = codes;
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    AlarmCodeList codes;
};

TEST_F(SharedWindowFunctionsTest, TheAlarmListsKnownInstrumentsGiveOneQuotesRequest) {
    std::vector<std::vector<BYTE>> requests;
    std::vector<int> sizes;
    EXPECT_EQ(RequestQuotesForWindowCodes(&requests, &sizes), 0);
    EXPECT_TRUE(requests.empty()) << "no list";
    CUOBourseInfo* bourse = BuildDemoMarket(
        0x1100, "上海",
        {DemoKind{0x1101, "上证A股", {{"600000", "浦发银行", "PFYH"}}, {{570, 900}}, 1000, 2}});
    ASSERT_TRUE(RegisterBourseInfo(bourse));
    ArmedCodesList list;
    ASSERT_TRUE(list.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0));
    SetAlarmListWindow(&list);
    list.codes = {CodeInfo{0x1101, {'9', '9', '9', '9', '9', '9'}}};
    RequestQuotesForWindowCodes(&requests, &sizes);
    EXPECT_TRUE(requests.empty()) << "no instrument the tables know";
    list.codes.push_back(CodeInfo{0x1101, {'6', '0', '0', '0', '0', '0'}});
    RequestQuotesForWindowCodes(&requests, &sizes);
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(sizes, std::vector<int>{static_cast<int>(requests[0].size())});
    EXPECT_EQ(requests[0][0] | requests[0][1] << 8, kAlarmQuotesAsk);
    EXPECT_EQ(requests[0][3] >> 2, kAlarmQuotesChannel) << "the channel byte's bits 2 to 7";
    EXPECT_EQ(requests[0].size(), 28u + 8u) << "one code";
    SetAlarmListWindow(nullptr);
    list.DestroyWindow();
    RemoveBourseInfo(0x1100);
}

} // namespace
