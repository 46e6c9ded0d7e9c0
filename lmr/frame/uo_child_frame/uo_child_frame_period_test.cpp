// The period commands at the page frame: the K-line pane of the page switches, the units of a split
// page each take the period, and a dragged period name selects its command.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/period_commands.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_split_view_base.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/frame/input_multi_period.h"
#include "lmr/frame/multi_period_prompt.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

int PeriodOfPane(const CCutTechAnalysis& pane) {
    SHORT periodAndCount[2] = {};
    pane.GetPeriodAndCount(periodAndCount);
    return periodAndCount[1];
}

class FramePeriodTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        RegisterDemoMarkets();
        CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
        stock = GetStockUserInfo(&code, FALSE);
        ASSERT_NE(stock, nullptr);
    }
    void TearDown() override {
        AdvanceClock(clock, kAskCoalesceMillis);
        for (auto& [page, pane] : panes)
            page->SetCut(CUOView::kCutKLine, nullptr);
        panes.clear();
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    // A page of the parent that shows a K-line pane of the instrument at the period.
    template <typename Page> Page* ChartPage(CWnd* parent, int period) {
        auto* page = new Page;
        EXPECT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), parent,
                                 0xE900, nullptr));
        auto pane =
            std::make_unique<CCutTechAnalysis>(RECT{0, 0, 300, 200}, page, stock, 1, period, 0, 0, nullptr);
        page->SetCut(CUOView::kCutKLine, pane.get());
        page->SetCurrentStock(stock);
        panes.emplace_back(page, std::move(pane));
        return page;
    }
    CCutTechAnalysis& PaneOf(size_t index) { return *panes[index].second; }

    FakeClock clock;
    StockUserInfo* stock = nullptr;
    std::vector<std::pair<CViewCutPage*, std::unique_ptr<CCutTechAnalysis>>> panes;
};

TEST_F(FramePeriodTest, EveryPeriodCommandGivesItsPeriodAndNoOtherCommandDoes) {
    const struct {
        UINT command;
        int period;
    } cases[] = {
        {29844, 1},  {29845, 2},  {29846, 3},  {29847, 4},  {29848, 5},  {29849, 6},  {29850, 7},
        {29851, 8},  {29852, 9},  {29853, 10}, {29907, 11}, {29908, 12}, {29909, 13}, {29910, 14},
        {29911, 15}, {29912, 16}, {29906, 0},  {29843, 0},  {29854, 0},  {29913, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PeriodOfCommand(c.command), c.period) << c.command;

    frame->SetPageView(ChartPage<CViewCutPage>(frame, 6));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(frame->SetPeriodCommand(c.command), c.period);
        if (c.period != 0) {
            EXPECT_EQ(PeriodOfPane(PaneOf(0)), c.period);
        }
    }
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 16) << "a refused command changes nothing";
}

TEST_F(FramePeriodTest, APeriodChosenInTheTimeAxisMenuOfThePaneSwitchesThePane) {
    CViewCutPage* page = ChartPage<CViewCutPage>(frame, 6);
    frame->SetPageView(page);
    CDrawTechKLine* figure = PaneOf(0).GetFigure(-1);
    ASSERT_NE(figure, nullptr);
    ModalAnswers answers;
    answers.Return(platform::ModalKind::Menu, kWeeklyCommand);
    EXPECT_TRUE(figure->ShowPeriodMenu(page, 150, 190));
    RunUntilIdle();
    EXPECT_TRUE(answers.Unanswered().empty());
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 7) << "the menu's command went to the page frame";
}

TEST_F(FramePeriodTest, ThePeriodThePaneShowsAlreadyIsNotAskedForAgainButMultiDayIs) {
    frame->SetPageView(ChartPage<CViewCutPage>(frame, 6));
    CCutTechAnalysis& pane = PaneOf(0);
    // Switching a period puts the cursor away.
    pane.m_nCursorBar = 5;
    EXPECT_EQ(frame->SetPeriodCommand(kDailyCommand), 6);
    EXPECT_EQ(pane.m_nCursorBar, 5) << "days were shown: nothing switched";
    EXPECT_EQ(frame->SetPeriodCommand(kMultiDayPeriodCommand), 9);
    pane.m_nCursorBar = 5;
    EXPECT_EQ(frame->SetPeriodCommand(kMultiDayPeriodCommand), 9);
    EXPECT_EQ(pane.m_nCursorBar, -1) << "the multi-day period is applied again";
}

TEST_F(FramePeriodTest, EachUnitOfASplitPageTakesThePeriod) {
    frame->SetPageId(static_cast<int>(kSplitPageId));
    std::vector<frame_testing::KeyRecordingPage*> shown;
    for (int i = 0; i < 2; ++i) {
        auto* unit = new CUOSplitViewBase;
        ASSERT_TRUE(unit->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), frame,
                                 0xE901 + i, nullptr));
        shown.push_back(ChartPage<frame_testing::KeyRecordingPage>(unit, 6));
        // A unit shows the page it holds behind its tab.
        unit->AdoptView(shown.back(), "");
        frame->AddSplitView(unit);
    }
    frame->SetPageView(shown[0]);
    const LPARAM parent = messages::ParentMessage() & 0xFFFF;
    EXPECT_EQ(frame->SetPeriodCommand(kWeeklyCommand), 7);
    for (frame_testing::KeyRecordingPage* page : shown)
        EXPECT_EQ(page->keys, (std::vector<std::pair<WPARAM, LPARAM>>{{VK_F8, (LPARAM{7} << 16) | parent}}));
    // The periods past the first ten go to the panes themselves.
    EXPECT_EQ(frame->SetPeriodCommand(kTwoHoursCommand), 11);
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 11);
    EXPECT_EQ(shown[0]->keys.size(), 1u);
}

class FramePeriodDragTest : public FramePeriodTest {
protected:
    LRESULT DragPeriod(const char* name) {
        PageOpenParam item;
        item.Reset();
        item.SetName(name);
        return frame->SendMessage(messages::CompileDragDataMessage(), 4116, reinterpret_cast<LPARAM>(&item));
    }
    CWinApp app{"测试"};
};

TEST_F(FramePeriodDragTest, APeriodNameSelectsTheFirstPeriodTextItHolds) {
    frame->SetPageView(ChartPage<CViewCutPage>(frame, 6));
    const struct {
        const char* name;
        int period;
    } cases[] = {
        {"周周期", 7}, {"3分钟K线", 15}, {"5 15分钟", 3}, {"日周期", 6}, {"15分钟", 6},
        {",M5", 2},    {".M60", 5},      {",D5", 5},      {",S30", 5},   {"年周期", 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DragPeriod(c.name), 0) << c.name;
        EXPECT_EQ(PeriodOfPane(PaneOf(0)), c.period) << c.name;
    }
}

// The split page's frame offers the chart page its view every item before it applies one: the
// period the keyboard wizard's text row names (its key, then its text) switches the K-line, and the
// page record never reaches the pane as a formula.
TEST_F(FramePeriodDragTest, APeriodNameChosenOnTheChartPageOfASplitPageSwitchesThePeriod) {
    frame->SetPageId(static_cast<int>(kSplitPageId));
    CViewCutPage* page = ChartPage<CViewCutPage>(frame, 6);
    frame->SetPageView(page);
    frame->SetActiveView(page);
    frame->SetActivePage(page);
    page->SetCurrentCut(&PaneOf(0));
    EXPECT_EQ(DragPeriod("     1 1分钟"), 0);
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 1);
    EXPECT_EQ(DragPeriod("周周期"), 0);
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 7);
    page->SetCurrentCut(nullptr);
}

// The same names written in 16-bit characters, as a sender that works with wide texts hands them over;
// a name that fills the field to its end is read within it.
TEST_F(FramePeriodDragTest, AWidePeriodNameSelectsThePeriodItsTextNames) {
    frame->SetPageView(ChartPage<CViewCutPage>(frame, 6));
    const auto dragWide = [&](std::u16string name) {
        PageOpenParam item;
        item.Reset();
        name.resize(std::min(name.size(), sizeof item.name / sizeof(char16_t)));
        std::memcpy(item.name, name.data(), name.size() * sizeof(char16_t));
        return frame->SendMessage(messages::CompileDragDataMessage(), 4119, reinterpret_cast<LPARAM>(&item));
    };
    const struct {
        std::u16string name;
        int period;
    } cases[] = {
        {u"周周期", 7},
        {u"3分钟K线", 15},
        {u"年周期" + std::u16string(200, u'期'), 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dragWide(c.name), 0);
        EXPECT_EQ(PeriodOfPane(PaneOf(0)), c.period);
    }
}

// The alarm list, the alert pop-up and the web panels put an alarm's period code (count, unit) at the
// start of a reset record: the period it names is selected as its text would select it, so day and
// seconds periods, the empty code and the unit -1 leave the period as it was.
TEST_F(FramePeriodDragTest, AnAlarmsPeriodCodeSelectsThePeriodItNames) {
    frame->SetPageView(ChartPage<CViewCutPage>(frame, 6));
    const struct {
        SHORT count;
        SHORT unit;
        int period;
    } cases[] = {
        {3, 48, 3}, {1, 16, 3}, {60, 192, 5}, {-1, -1, 5}, {6, 48, 4}, {0, 0, 4}, {5, 224, 4}, {1, 48, 2},
    };
    for (const auto& c : cases) {
        PageOpenParam item;
        item.Reset();
        const SHORT code[2] = {c.count, c.unit};
        std::memcpy(item.name, code, sizeof code);
        EXPECT_EQ(
            frame->SendMessage(messages::CompileDragDataMessage(), 4119, reinterpret_cast<LPARAM>(&item)), 0);
        EXPECT_EQ(PeriodOfPane(PaneOf(0)), c.period) << c.count << "," << c.unit;
    }
}

// A page that notes the watch-list key function.
class WatchListPage : public CViewCutPage {
public:
    int OnKeyWatchList(CUOView*) override {
        ++asked;
        return 1;
    }
    int asked = 0;
};

// A self-select list's name runs the watch-list key function of the active frame's page and
// changes no period.
TEST_F(FramePeriodDragTest, ASelfSelectListsNameOpensTheOwnSelectionOfTheActiveFramesPage) {
    auto* page = ChartPage<WatchListPage>(frame, 6);
    frame->SetPageView(page);
    main->MDIActivate(frame);
    for (const char* name : {"自选一", "我的自选二", "自选三"})
        EXPECT_EQ(DragPeriod(name), 0) << name;
    EXPECT_EQ(page->asked, 3);
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 6);
    DragPeriod("自选四");
    EXPECT_EQ(page->asked, 3) << "not a self-select list";
}

TEST_F(FramePeriodDragTest, AnUnusualMinuteCountBecomesTheMultiDayPeriodOfThatManyMinutes) {
    frame->SetPageView(ChartPage<CViewCutPage>(frame, 6));
    DragPeriod(",M45");
    EXPECT_EQ(app.GetProfileInt("多日线天数", "多周期类型", 0), 1);
    EXPECT_EQ(app.GetProfileInt("多日线天数", "多分钟", 0), 45);
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 9);
}

TEST_F(FramePeriodDragTest, TheMultiDayCommandAsksForItsPeriodUnlessItCameWithIt) {
    frame->SetPageView(ChartPage<CViewCutPage>(frame, 6));
    platform::testing::ModalAnswers modals;
    modals.Return(platform::ModalKind::Dialog, IDCANCEL, CInputMultiPeriod::kTemplate);
    frame->SendMessage(WM_COMMAND, kMultiDayPeriodCommand, 0);
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 6) << "cancelled: the period stays";
    std::string unit;
    modals.Act(
        platform::ModalKind::Dialog,
        [&](HWND dialog) {
            unit = platform::testing::DialogItemText(dialog, CInputMultiPeriod::kUnitLabel);
            ::SetDlgItemText(dialog, CInputMultiPeriod::kCountEdit, "15");
            ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        },
        IDCANCEL, CInputMultiPeriod::kTemplate);
    frame->SendMessage(WM_COMMAND, kMultiDayPeriodCommand, 0);
    EXPECT_EQ(unit, "日");
    EXPECT_EQ(app.GetProfileInt("多日线天数", "多日线天数", 0), 15);
    EXPECT_EQ(PeriodOfPane(PaneOf(0)), 9);
    // A dropped multi-minute period brings its minutes along.
    DragPeriod(",M45");
    EXPECT_EQ(modals.Requests().size(), 2u);
    EXPECT_TRUE(MultiPeriodPromptEnabled);
}

TEST_F(FramePeriodDragTest, TheMultiMinuteModeAsksForMinutes) {
    app.WriteProfileInt("多日线天数", "多周期类型", 1);
    platform::testing::ModalAnswers modals;
    std::string shown[2];
    modals.Act(platform::ModalKind::Dialog, [&](HWND dialog) {
        shown[0] = platform::testing::DialogItemText(dialog, CInputMultiPeriod::kCountEdit);
        shown[1] = platform::testing::DialogItemText(dialog, CInputMultiPeriod::kUnitLabel);
        ::SetDlgItemText(dialog, CInputMultiPeriod::kCountEdit, "7");
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
    CInputMultiPeriod ask(frame);
    EXPECT_EQ(ask.DoModal(), IDOK);
    EXPECT_EQ(shown[0], "3");
    EXPECT_EQ(shown[1], "分");
    EXPECT_EQ(app.GetProfileInt("多日线天数", "多分钟", 0), 7);
    EXPECT_EQ(app.GetProfileInt("多日线天数", "多日线天数", -1), -1);
}

TEST(MultiPeriodPromptTest, NestedSuppressorsKeepThePromptOffUntilTheOutermostEnds) {
    {
        MultiPeriodPromptSuppressor outer;
        {
            MultiPeriodPromptSuppressor inner;
            EXPECT_FALSE(MultiPeriodPromptEnabled);
        }
        EXPECT_FALSE(MultiPeriodPromptEnabled);
    }
    EXPECT_TRUE(MultiPeriodPromptEnabled);
}

} // namespace
