#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/chart/framework/answer_receivers.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/views/views_test_support.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/comm_notify_record.h"
#include "common/config/config_test_support.h"
#include "common/config/fake_comm_library.h"
#include "common/messages/registered_messages.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "platform/testing/fake_clock.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

using namespace views_testing;
using namespace platform::testing;

namespace {

constexpr DWORD kInfoHandle = 77;

// A pane that fails while taking an answer.
class ThrowingPane : public StubPane {
public:
    using StubPane::StubPane;
    void OnAnswer(const AnswerView&, CUOView*) override { throw std::runtime_error("broken answer"); }
};

// A pane that takes the answers to its own requests and the pushed quotes of any instrument.
class OwnAnswersPane : public StubPane {
public:
    using StubPane::StubPane;
    void ListenForAnswers(AnswerReceivers& receivers) override {
        receivers.ListenToOwnRequests(this);
        receivers.ListenToType(this, kAskSubscribeQuotes);
    }
};

class PageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        GetCommDataManager().AddChannels(frame->m_hWnd, 0, 1, 1, 0, 0, 0, 0, FALSE, nullptr, 0);
        if (CCommConnection* info = GetCommDataManager().GetConnection(3))
            info->SetHandle(kInfoHandle);
    }
    void TearDown() override {
        GetCommDataManager().RemoveAllChannels();
        PageFrameTest::TearDown();
    }
    // A page with one active pane that is its current pane.
    CViewCutPage* Page(const std::string& name) {
        auto* page = MakeView<CViewCutPage>();
        StubPane* pane = Pane(name, page);
        pane->AddFlag(1);
        page->SetCurrentCut(pane);
        return page;
    }
    StubPane* Pane(const std::string& name, CViewCutPage* page) {
        panes.push_back(std::make_unique<StubPane>(CRect(0, 0, 10, 10), name, &trace));
        page->AddObject(panes.back().get());
        return panes.back().get();
    }
    // A whole answer: a head naming requester 0x2A and a body of eight bytes.
    CommNotifyRecord Answer(DWORD kind = kCommDataWholePacket, size_t length = 24) {
        answerBytes.assign(24, 0);
        answerBytes[0] = 0x01;
        answerBytes[1] = 0x0A;
        answerBytes[4] = 0x2A;
        return CommNotifyRecord{kCommNotifyRecordSize,      5, kCommNotifyData,   0, kind, 0,
                                static_cast<DWORD>(length), 0, answerBytes.data()};
    }
    CommNotifyRecord Push(DWORD kind) {
        return CommNotifyRecord{
            kCommNotifyRecordSize, kInfoHandle, kCommNotifyData, 0, kind, 0, 0, 0, nullptr};
    }

    // Adding channels binds the communication library; without one the program ends itself.
    FakeCommLibrary comm;
    std::vector<BYTE> answerBytes;
    Trace trace;
    std::vector<std::unique_ptr<StubPane>> panes;
};

TEST_F(PageTest, AComprehensivePageHandsRecordsToItsMainAndRightViewsOnly) {
    CViewCutPage* page = Page("page");
    page->m_pMainView = Page("main");
    page->m_pRightView = Page("right");
    page->m_pWatchView = Page("watch");
    CommNotifyRecord record = Answer();
    EXPECT_EQ(page->OnAcceptData(0, &record), 0);
    EXPECT_EQ(trace, (Trace{"main:answer", "right:answer"}));
}

TEST_F(PageTest, APageWithOnlyAWatchViewPassesTheRecordOnThenTakesItItself) {
    CViewCutPage* page = Page("page");
    page->m_pWatchView = Page("watch");
    CommNotifyRecord record = Answer();
    EXPECT_EQ(page->OnAcceptData(0, &record), -2);
    EXPECT_EQ(trace, (Trace{"watch:answer", "page:answer"}));
}

TEST_F(PageTest, AnswersReachEachActiveOrStillListeningObjectOnce) {
    CViewCutPage* page = Page("active");
    StubPane* both = Pane("both", page);
    both->AddFlag(1);
    both->wantsHidden = TRUE;
    Pane("asleep", page);
    Pane("listening", page)->wantsHidden = TRUE;
    CommNotifyRecord record = Answer();
    EXPECT_EQ(page->OnAcceptData(0, &record), -2);
    EXPECT_EQ(trace, (Trace{"active:answer", "both:answer", "listening:answer"}));

    trace.clear();
    page->SetCurrentCut(nullptr);
    EXPECT_EQ(page->OnAcceptData(0, &record), -2);
    EXPECT_TRUE(trace.empty());
}

TEST_F(PageTest, OnlyAWholeAnswerWithItsHeadReachesTheObjects) {
    CViewCutPage* page = Page("page");
    struct Case {
        DWORD kind;
        size_t length;
        bool reaches;
    } cases[] = {
        {kCommDataWholePacket, 24, true}, {kCommDataWholePacket, 16, true}, {kCommDataWholePacket, 15, false},
        {kCommDataPartial, 24, false},    {kCommDataStarted, 24, false},
    };
    for (const Case& c : cases) {
        trace.clear();
        panes[0]->answerRequester = 0;
        CommNotifyRecord record = Answer(c.kind, c.length);
        EXPECT_EQ(page->OnAcceptData(0, &record), -2);
        EXPECT_EQ(c.reaches, trace == Trace{"page:answer"}) << c.length << " bytes of kind " << c.kind;
        EXPECT_EQ(c.reaches ? 0x2Au : 0u, panes[0]->answerRequester) << "the head as it came";
    }
}

TEST_F(PageTest, InformationRecordsArePushesOnlyWhenWhole) {
    ASSERT_NE(GetCommDataManager().GetConnection(3), nullptr);
    CViewCutPage* page = Page("page");
    page->SetLinkedPage(Page("partner"));
    // The partner owns its right-hand panel pane and frees it with itself.
    auto* panel = new StubPane(CRect(0, 0, 10, 10), "panel", &trace);
    page->GetLinkedPage()->AddObject(panel);
    page->GetLinkedPage()->SetCut(CUOView::kCutRightPanel, panel);
    CommNotifyRecord partial = Push(kCommDataPartial);
    EXPECT_EQ(page->OnAcceptData(0, &partial), 0);
    EXPECT_TRUE(trace.empty());
    CommNotifyRecord whole = Push(kCommDataWholePacket);
    EXPECT_EQ(page->OnAcceptData(0, &whole), 0);
    EXPECT_EQ(trace, (Trace{"page:push", "panel:push"}));
}

TEST_F(PageTest, ANoticeReachesTheObjectsThatListenToItsRequesterOrTypeInTheirOrder) {
    CViewCutPage* page = Page("all");
    auto own = [&](const std::string& name) {
        panes.push_back(std::make_unique<OwnAnswersPane>(CRect(0, 0, 10, 10), name, &trace));
        panes.back()->AddFlag(1);
        page->AddObject(panes.back().get());
        return panes.back().get();
    };
    const StubPane* first = own("first");
    const StubPane* second = own("second");
    struct Case {
        WORD type;
        DWORD requester;
        Trace reached;
    };
    const Case cases[] = {
        {0x0201, AskRequesterId(first), {"all:answer", "first:answer"}},
        {0x0201, AskRequesterId(second), {"all:answer", "second:answer"}},
        {0x0201, 0x7777, {"all:answer"}},
        {kAskSubscribeQuotes, 0, {"all:answer", "first:answer", "second:answer"}},
        {0x0A06, 0, {"all:answer"}},
    };
    for (const Case& c : cases) {
        trace.clear();
        CommNotifyRecord record = Answer();
        std::memcpy(answerBytes.data(), &c.type, sizeof c.type);
        std::memcpy(answerBytes.data() + 4, &c.requester, sizeof c.requester);
        page->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&record));
        EXPECT_EQ(trace, c.reached) << std::hex << c.type << " of requester " << c.requester;
    }
}

TEST_F(PageTest, AFailingObjectEndsTheRoutingWithMinusTwo) {
    auto* page = MakeView<CViewCutPage>();
    ThrowingPane broken(CRect(0, 0, 10, 10), "broken", &trace);
    broken.AddFlag(1);
    page->AddObject(&broken);
    page->SetCurrentCut(&broken);
    CommNotifyRecord record = Answer();
    EXPECT_EQ(page->OnAcceptData(0, &record), -2);
    page->DestroyWindow();
}

TEST_F(PageTest, ALinkClearedByHandIsOneSidedButADestroyedPageLeavesNoLinkBehind) {
    CViewCutPage* leader = Page("leader");
    CViewCutPage* partner = Page("partner");
    leader->SetLinkedPage(partner);
    EXPECT_EQ(partner->GetLinkedPage(), leader);
    leader->SetLinkedPage(nullptr);
    EXPECT_EQ(leader->GetLinkedPage(), nullptr);
    EXPECT_EQ(partner->GetLinkedPage(), leader);

    CViewCutPage* follower = Page("follower");
    leader->AddFollowPage(follower);
    EXPECT_EQ(follower->GetLinkedPage(), leader);
    leader->DestroyWindow();
    EXPECT_EQ(partner->GetLinkedPage(), nullptr);
    EXPECT_EQ(follower->GetLinkedPage(), nullptr);

    CViewCutPage* second = Page("second");
    second->AddFollowPage(follower);
    follower->DestroyWindow();
    EXPECT_TRUE(second->GetFollowPages().empty());
}

TEST_F(PageTest, AResetKeysThePageToItselfAndKeepsTheComprehensiveViews) {
    CViewCutPage* page = Page("page");
    CViewCutPage* main = Page("main");
    page->m_pMainView = main;
    page->m_nContentId = 40531;
    page->m_pPageKey = nullptr;
    page->ResetPage();
    EXPECT_EQ(page->m_pPageKey, page);
    EXPECT_EQ(page->m_nContentId, -1);
    EXPECT_EQ(page->m_pMainView, main);

    std::vector<CViewCutPage*> list{page, main};
    EXPECT_EQ(CViewCutPage::TakePageByKey(&list, &list), nullptr);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(CViewCutPage::TakePageByKey(main, &list), main);
    EXPECT_EQ(list, std::vector<CViewCutPage*>{page});
}

TEST_F(PageTest, PageKindsMapToPageCommandsAndKindFourRunsNothing) {
    CViewCutPage* page = Page("page");
    EXPECT_EQ(page->SendMessage(WM_USER + 100, 4, 0), -1);
    EXPECT_TRUE(frame->trace.empty());
    EXPECT_EQ(page->SendMessage(WM_USER + 100, 1, 0), 26203);
    EXPECT_EQ(page->SendMessage(WM_USER + 100, 10, 0), 26221);
    EXPECT_EQ(frame->trace, (Trace{"command26203", "command26221"}));
    EXPECT_EQ(page->SendMessage(WM_USER + 105, 0, 0), 1);
    SetLastActiveChildFrame(nullptr);
    EXPECT_EQ(page->SendMessage(WM_USER + 105, 0, 0), 0);
}

TEST_F(PageTest, AnUnsetAutomaticPageChangeTicksEverySecondAndIsStoredSo) {
    UseTestProgramFolder();
    ASSERT_EQ(GetPublicData()->InitDefaults(), 1);
    ZovSettingProperty* option = GetPublicData()->FindSettingProperty(CViewCutPage::kAutoPageChangeOption);
    ASSERT_NE(option, nullptr);
    FakeClock clock;
    for (const char* unset : {"0", ""}) {
        SCOPED_TRACE(unset);
        option->m_value = unset;
        CViewCutPage* page = Page("page");
        page->SetAutoPageChange(1);
        EXPECT_EQ(option->m_value, CString("1"));
        trace.clear();
        AdvanceClock(clock, 1000);
        AdvanceClock(clock, 1000);
        EXPECT_EQ(trace, (Trace{"page:key34", "page:key34"}));
        page->SetAutoPageChange(0);
        page->DestroyWindow();
    }
}

} // namespace

namespace {

TEST_F(PageTest, ThePagesExtraBarTakesItsHeightFromTheTopOrTheBottom) {
    CViewCutPage* page = Page("pane");
    auto* bar = new CWnd;
    ASSERT_TRUE(bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 30), page, 7));
    page->m_pExtraBar = bar;
    // A view starts with its extra bar at the top.
    page->RemoveState(CUOBaseView::kStateExtraBarAtTop, FALSE);
    CRect rect(0, 0, 400, 300);
    page->AdjustRectForBars(&rect);
    EXPECT_EQ(rect, CRect(0, 0, 400, 270));
    page->AddState(CUOBaseView::kStateExtraBarAtTop, FALSE);
    rect = CRect(0, 0, 400, 300);
    page->AdjustRectForBars(&rect);
    EXPECT_EQ(rect, CRect(0, 30, 400, 300));
}

TEST_F(PageTest, TheTopWindowIsThePageDirectlyUnderTheFrame) {
    auto* top = MakeView<CViewCutPage>();
    auto* inner = MakeView<CViewCutPage>(CRect(0, 0, 100, 100), top, 1);
    // Plain windows are not freed with their windows: the test owns them.
    auto splitter = std::make_unique<CWnd>();
    ASSERT_TRUE(
        splitter->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), frame, 0xE901));
    auto* cell = MakeView<CViewCutPage>(CRect(0, 0, 100, 100), splitter.get(), 1);
    auto loose = std::make_unique<CWnd>();
    ASSERT_TRUE(loose->CreateEx(0, nullptr, "独立", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    auto* outside = MakeView<CViewCutPage>(CRect(0, 0, 50, 50), loose.get(), 1);
    const struct {
        const char* what;
        CViewCutPage* page;
        CWnd* top;
    } cases[] = {
        {"a page in the frame", top, top},
        {"a page inside that page", inner, top},
        {"a page in a window that is no page", cell, nullptr},
        {"a page without a frame", outside, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.page->GetTopWindow(), c.top);
    }
}

} // namespace

namespace {

TEST_F(PageTest, ThePrintedTitleNamesTheInstrumentAndWhatThePageShowsOfIt) {
    CViewCutPage* page = Page("pane");
    EXPECT_EQ(std::string(page->GetPrintTitle()), "页面") << "without an instrument: the frame's caption";
    StockUserInfo stock{};
    stock.code.market = 0x1101;
    std::memcpy(stock.code.code, "600000", 6);
    std::strcpy(stock.name, "浦发银行");
    page->SetCurrentStock(&stock);
    struct Case {
        int viewType;
        LONG period;
        const char* title;
    } cases[] = {
        {5, 6, " 浦发银行-600000 大盘日线 "},        {5, 7, " 浦发银行-600000 大盘周线 "},
        {6, 0, " 浦发银行-600000 大盘分时走势 "},    {9, 0, " 浦发银行-600000 大盘分时走势 "},
        {7, 0, " 浦发银行-600000 大盘ADM分时走势 "}, {15, 0, " 浦发银行-600000 星空图 "},
    };
    for (const Case& c : cases) {
        page->SetViewType(c.viewType);
        StockLinkParam record = *page->GetPageRecord();
        record.flags = c.period;
        page->SetPageRecord(&record);
        EXPECT_EQ(std::string(page->GetPrintTitle()), c.title) << c.viewType;
    }
}

} // namespace
