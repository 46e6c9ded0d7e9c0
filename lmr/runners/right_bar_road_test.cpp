// The right-hand quote bar as a user meets it in the running program, offline over the demo
// market's store: the start page, which its page frame makes itself, has the bar docked on its right
// with the right-hand page on the page's instrument; Page Down moves both on, and
// "隐藏/显示右边信息栏" closes the bar and opens it again.
#include "lmr/runners/level2_runners.h"

#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/draw_bottom_panel.h"
#include "lmr/chart/right/right_panel_manager.h"
#include "lmr/chart/tables/draw_r_table.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/grid/tree_quote_control.h"
#include "lmr/grid/view_right.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/ui/dlg_tool_bar_right.h"
#include "lmr/ui/vivid_tree.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu_api.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_shared_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;

class RightBarRoadTest : public runners_testing::StartPageRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOn("技术分析", RegisterLevel2Runners));
        ASSERT_TRUE(RunProgramUntil([] { return runners_testing::ShownStock() != nullptr; }))
            << "the start page's chart";
    }
    static CUOChildFrame* Frame() { return dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()); }
    static CDlgToolBarRight* Bar() {
        return dynamic_cast<CDlgToolBarRight*>(FindControlBar(Frame()->GetBarMap(), kRightBarId));
    }
    // Whether the bar's page shows the chart's instrument.
    static bool BarFollowsChart() {
        const StockUserInfo* chart = runners_testing::ShownStock();
        const StockUserInfo* side = Bar()->GetView()->GetCurrentStock(0);
        return chart != nullptr && side != nullptr && IsSameCode(&chart->code, &side->code);
    }
    static const CDrawRTable* QuoteForm(CViewRight* page) {
        auto* manager = dynamic_cast<CCutRMainManager*>(page->GetRightPanelPane());
        CCutRBottom* panel = manager != nullptr ? manager->GetBottomPanel() : nullptr;
        return panel != nullptr ? panel->GetCurrentForm() : nullptr;
    }
    static std::vector<std::string> TextsOfQuoteForm(CViewRight* page) {
        const CDrawRTable* form = QuoteForm(page);
        std::vector<std::string> texts;
        for (int i = 0; form != nullptr && i < form->GetCellCount(); ++i)
            texts.emplace_back(form->GetCellTextAt(i).GetString());
        return texts;
    }
    // The texts of the quote form in the right-hand page that hold a figure.
    static int FiguresOfQuoteForm(CViewRight* page) {
        const std::vector<std::string> texts = TextsOfQuoteForm(page);
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
            return text.find_first_of("123456789") != std::string::npos;
        }));
    }
    // What the window shows in the quote form's rectangle, as the program painted it.
    static std::vector<COLORREF> PictureOfQuoteForm(CViewRight* page) {
        const CDrawRTable* form = QuoteForm(page);
        if (form == nullptr)
            return {};
        RECT shown{};
        form->GetRect(&shown);
        CRect client;
        page->GetClientRect(&client);
        ::IntersectRect(&shown, &shown, &client);
        return frame_testing::ShownPixels(page, shown);
    }
    // The instrument's day in the demo market (its place in the model given back too).
    static DemoQuoteState DemoStateOf(const CodeInfo& code, int* instrument = nullptr) {
        const DemoModel& model = SharedDemoModel();
        const int found =
            model.Find(code.market, std::string(code.code, strnlen(code.code, sizeof code.code)));
        if (instrument != nullptr)
            *instrument = found;
        return DemoLiveState(model, DemoLiveWalk(model), found);
    }
    // A quote list the quote server pushes unasked: the instrument's day, its latest price the one
    // given.
    static std::string PushedQuote(const CodeInfo& code, LONG last) {
        int instrument = -1;
        DemoQuoteState state = DemoStateOf(code, &instrument);
        state.last = last;
        state.high = std::max(state.high, last);
        std::string push = DemoAnswerHead(kPushedQuotes, nullptr);
        AppendField<DWORD>(push, 1);
        return push + DemoQuoteEntry(SharedDemoModel(), instrument, state);
    }

    static constexpr WORD kPushedQuotes = 0x0A01;
    static bool Shown() { return GetPublicData()->TestOptionBits(kRightInfoShownOption, 0) != 0; }
};

TEST_F(RightBarRoadTest, TheChartPageDocksTheBarOnItsRightOnTheChartsInstrument) {
    CDlgToolBarRight* bar = Bar();
    ASSERT_NE(nullptr, bar);
    ASSERT_NE(nullptr, bar->GetView());
    EXPECT_TRUE(bar->IsBarOpen());
    EXPECT_EQ(static_cast<CViewCutPage*>(bar->GetView()), Frame()->GetRightPage());
    ASSERT_TRUE(RunProgramUntil(BarFollowsChart)) << "the right-hand page shows the chart's instrument";
    CRect page, side;
    Frame()->GetCurrentPage()->GetWindowRect(&page);
    bar->GetWindowRect(&side);
    EXPECT_LE(page.right, side.left) << "beside the page, on its right";
    EXPECT_EQ(255, side.Width());

    const CodeInfo first = runners_testing::ShownStock()->code;
    Frame()->GetCurrentPage()->SetFocus();
    platform::testing::PressKey(VK_NEXT);
    ASSERT_TRUE(RunProgramUntil([&] { return !IsSameCode(&runners_testing::ShownStock()->code, &first); }))
        << "Page Down moves the chart on";
    EXPECT_TRUE(RunProgramUntil(BarFollowsChart)) << "and the bar with it";
}

TEST_F(RightBarRoadTest, AClickOnTheBarLeavesTheChartTheViewThatKeysReach) {
    ASSERT_NE(nullptr, Bar());
    ASSERT_TRUE(RunProgramUntil(BarFollowsChart));
    // The chart is the quote page's inner page; the frame's active view is the page around it.
    CViewCutPage* chart = Frame()->GetCurrentPage();
    CView* active = Frame()->GetActiveView();
    ASSERT_NE(nullptr, active);
    CRect side;
    Bar()->GetView()->GetClientRect(&side);
    platform::testing::Click(Bar()->GetView()->m_hWnd, side.CenterPoint());
    platform::testing::RunUntilIdle();
    EXPECT_EQ(active, Frame()->GetActiveView()) << "the bar is no page of its own";
    EXPECT_EQ(chart, Frame()->GetCurrentPage());

    const CodeInfo first = runners_testing::ShownStock()->code;
    chart->SetFocus();
    platform::testing::PressKey(VK_NEXT);
    EXPECT_TRUE(RunProgramUntil([&] { return !IsSameCode(&runners_testing::ShownStock()->code, &first); }))
        << "Page Down still moves the chart on";
}

TEST_F(RightBarRoadTest, TheBarsQuoteFormShowsTheDaysFiguresOfTheChartsInstrument) {
    ASSERT_NE(nullptr, Bar());
    ASSERT_TRUE(RunProgramUntil(BarFollowsChart));
    EXPECT_TRUE(RunProgramUntil([] { return FiguresOfQuoteForm(Bar()->GetView()) > 10; }))
        << "the levels, the latest price and the day's totals; " << FiguresOfQuoteForm(Bar()->GetView())
        << " figures";
}

// The server pushes the quotes of the instruments shown as they trade: the figures of the bar's form
// follow each push of the chart's instrument, on the screen as in the form.
TEST_F(RightBarRoadTest, APushedQuoteOfTheChartsInstrumentMovesTheFiguresOfTheBarsQuoteForm) {
    ASSERT_NE(nullptr, Bar());
    ASSERT_TRUE(RunProgramUntil(BarFollowsChart));
    CViewRight* page = Bar()->GetView();
    ASSERT_TRUE(RunProgramUntil([&] { return FiguresOfQuoteForm(page) > 10; }));
    const CodeInfo code = runners_testing::ShownStock()->code;
    const LONG reference = DemoStateOf(code).prevClose;
    ASSERT_GT(reference, 0);
    // Two pushes a few per cent apart, on whole cents.
    for (const LONG last : {reference * 103 / 100 / 10 * 10, reference * 96 / 100 / 10 * 10}) {
        CString price;
        price.Format("%.2f", last / 1000.0);
        SCOPED_TRACE(price.GetString());
        platform::testing::RunUntilIdle();
        const std::vector<COLORREF> before = PictureOfQuoteForm(page);
        DeliverQuotePacket(PushedQuote(code, last));
        platform::testing::RunUntilIdle();
        const std::vector<std::string> texts = TextsOfQuoteForm(page);
        // A figure carries the sign of its change from the previous close before it.
        const auto showsPrice = [&](const std::string& text) {
            return text.size() > static_cast<size_t>(price.GetLength()) &&
                   text.compare(text.size() - static_cast<size_t>(price.GetLength()), std::string::npos,
                                price.GetString()) == 0;
        };
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), showsPrice)) << "the form shows the pushed price";
        EXPECT_NE(PictureOfQuoteForm(page), before) << "and is painted again";
    }
}

TEST_F(RightBarRoadTest, TheSplitDemosRightColumnShowsTheDaysFiguresOfItsChartsInstrument) {
    // As the program installs it: the comprehensive page's watch list is a quote tree.
    const ServiceHandle treeQuoteControlFactory = TreeQuoteControlFactory.Fill(MakeVividTree);
    auto* documents = dynamic_cast<CUODocManager*>(app->m_pDocManager);
    ASSERT_NE(nullptr, documents);
    CUOChildFrame* frame = nullptr;
    ASSERT_EQ(1, documents->OpenPageByName("拆分演示", &frame));
    ASSERT_NE(nullptr, frame);
    CViewRight* column = nullptr;
    ::EnumChildWindows(
        frame->m_hWnd,
        [](HWND window, LPARAM found) -> BOOL {
            auto* page = dynamic_cast<CViewRight*>(CWnd::FromHandlePermanent(window));
            if (page != nullptr)
                *reinterpret_cast<CViewRight**>(found) = page;
            return page == nullptr;
        },
        reinterpret_cast<LPARAM>(&column));
    ASSERT_NE(nullptr, column) << "the comprehensive page's right column";
    EXPECT_TRUE(RunProgramUntil([&] { return FiguresOfQuoteForm(column) > 10; }))
        << FiguresOfQuoteForm(column) << " figures";
    Stop();
}

TEST_F(RightBarRoadTest, TheRightInformationCommandClosesTheBarAndOpensItAgain) {
    CDlgToolBarRight* bar = Bar();
    ASSERT_NE(nullptr, bar);
    const int pageKind = Frame()->GetCurrentPage()->GetPageKind();
    const bool widePage = pageKind == 3 || pageKind == 4 || pageKind == 15;
    GetPublicData()->SetOptionBits(kRightInfoShownOption, 0);
    Frame()->SendMessage(WM_COMMAND, kRightInfoCommand);
    platform::testing::RunUntilIdle();
    EXPECT_FALSE(bar->IsBarOpen());
    EXPECT_FALSE(Shown());
    EXPECT_EQ(pageKind, CDlgToolBarBase::GetLastPageType()) << "the bar was told the page's kind";
    Frame()->SendMessage(WM_COMMAND, kRightInfoCommand);
    platform::testing::RunUntilIdle();
    EXPECT_TRUE(bar->IsBarOpen());
    EXPECT_TRUE(Shown());
    EXPECT_NE(0u, GetPublicData()->TestOptionBits(kRightInfoWantedOption, 0)) << "the user asked for it";
    EXPECT_EQ(widePage, bar->HasStyle(CDlgToolBarBase::kLastPageWide) != 0);
    CRect side;
    bar->GetWindowRect(&side);
    EXPECT_EQ(255, side.Width()) << "back on its right at its own width";
}

// A right click on the bar's page outside its quote cells shows the side report's menu, not the menu
// of the chart beside it.
TEST_F(RightBarRoadTest, ARightClickOnTheBarsPageShowsTheSideReportsMenu) {
    ASSERT_NE(nullptr, Bar());
    ASSERT_TRUE(RunProgramUntil(BarFollowsChart));
    CViewRight* page = Bar()->GetView();
    const CDrawRTable* form = QuoteForm(page);
    ASSERT_NE(nullptr, form);
    RECT quote{};
    form->GetRect(&quote);
    ASSERT_GT(quote.top, 2) << "the title stands above the quote form";
    std::vector<UINT> ids;
    std::vector<std::string> names;
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Menu,
        [&](HWND popup) {
            const auto menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
            for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
                ids.push_back(::GetMenuItemID(menu, i));
                names.push_back(platform::MenuItemName(menu, static_cast<UINT>(i)));
            }
        },
        0);
    platform::testing::Click(page->m_hWnd, CPoint((quote.left + quote.right) / 2, quote.top - 2),
                             WM_RBUTTONDOWN);
    platform::testing::RunUntilIdle();
    ASSERT_FALSE(ids.empty()) << "a menu was shown";
    EXPECT_NE(std::find(ids.begin(), ids.end(), static_cast<UINT>(kSaveAsBlockCommand)), ids.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "常用指标"), names.end()) << "not the K-line's menu";
}

} // namespace
