// The multi-chart grid over the demo market's store as a user keeps it: a chart given another
// instrument through the keyboard wizard is there again when the program starts next time, and the
// grid asks the frame to refresh its data while its market trades.
#include "lmr/runners/multi_chart_runners.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/framework/cut_pane_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/program_road_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/grid/view_multi.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;

// The clock stands at a Monday morning session of the demo market until the test moves it.
class ClockedProgramRoadTest : public frame_testing::ProgramRoadTest {
protected:
    platform::testing::FakeClock clock{2026, 3, 2, 10, 0, 0};
};

class MultiChartGridRoadTest : public ClockedProgramRoadTest {
protected:
    void SetUp() override {
        ProgramRoadTest::SetUp();
        frame_testing::PrepareDemoStart("技术分析");
        RegisterMultiChartRunners(runners);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    void TearDown() override {
        SetKeyWizardText(nullptr);
        Stop();
        runners.Clear();
        ProgramRoadTest::TearDown();
        ResetPublicData();
    }
    void StartProgram() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_TRUE(RunProgramUntil([] { return GetActiveChildFrame() != nullptr; }));
    }
    // The program closed and started again over the same folders, as a user's next run.
    void Restart() {
        Stop();
        runners.Clear();
        CUOChildFrame::ResetOncePerProcess();
        ResetPublicData();
        RegisterMultiChartRunners(runners);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
    static CUOChildFrame* Frame() { return dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()); }
    static void OpenGrid() {
        Frame()->SendMessage(WM_COMMAND, kMultiStockCommand, 0);
        ASSERT_TRUE(RunProgramUntil([] { return CViewMulti::GetCellList().size() >= 4; })) << "the grid";
    }
    static CString ShownCode(CViewCutPage* cell) {
        CUODrawObj* pane = cell->GetCurrentCut();
        const StockUserInfo* stock = pane != nullptr ? pane->GetStock() : nullptr;
        return stock != nullptr ? CString(stock->code.code, 6) : CString();
    }
    static CString SavedValue(const char* section, const char* key) {
        return ReadIniStringDefault(section, key, "",
                                    GetUserPath(kUserPathUserSettings, 0) + "MultiData.ini");
    }
    // A saved instrument: the market word as a signed number, the code, each followed by ";".
    static CString SavedForm(const StockUserInfo& stock) {
        CString value;
        value.Format("%d;%s;", static_cast<short>(stock.code.market),
                     static_cast<LPCSTR>(CString(stock.code.code, 6)));
        return value;
    }
    CommandRunnerSet runners;
};

TEST_F(MultiChartGridRoadTest, AChartGivenAnotherInstrumentShowsItAgainAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(OpenGrid());
    std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
    auto* grid = dynamic_cast<CViewMulti*>(cells.front())->GetGridPage();
    ASSERT_NE(grid, nullptr);
    const std::vector<StockUserInfo*> stocks = grid->GetStocks();
    ASSERT_GT(stocks.size(), cells.size()) << "an instrument no chart shows yet";
    const StockUserInfo* chosen = stocks[cells.size()];
    const CString chosenCode(chosen->code.code, 6);
    const CString firstCode = ShownCode(cells[0]);

    // The user picks the second chart and chooses an instrument in the keyboard wizard.
    Frame()->SetActivePane(cells[1]);
    Frame()->ActivatePage(cells[1]);
    CString typed = chosenCode;
    SetKeyWizardText(&typed);
    SetCurrentPageCode(&chosen->code);
    Frame()->SendMessage(WM_COMMAND, kWizardChoiceCommand, 0);
    SetKeyWizardText(nullptr);
    ASSERT_TRUE(RunProgramUntil([&] { return ShownCode(cells[1]) == chosenCode; }))
        << "the second chart shows " << static_cast<LPCSTR>(ShownCode(cells[1]));

    EXPECT_EQ(SavedValue("分时", "2"), SavedForm(*chosen)) << "the choice is on disk";
    EXPECT_EQ(SavedValue("分时", "1"), SavedForm(*cells[0]->GetCurrentCut()->GetStock()))
        << "the first chart is kept beside it";

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenGrid());
    cells = CViewMulti::GetCellList();
    EXPECT_EQ(ShownCode(cells[0]), firstCode);
    EXPECT_EQ(ShownCode(cells[1]), chosenCode) << "the chosen instrument is back in its chart";
}

TEST_F(MultiChartGridRoadTest, PagingKeepsTheShownInstrumentsAtTheHeadOfTheNextRunsList) {
    ASSERT_NO_FATAL_FAILURE(OpenGrid());
    std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
    auto* grid = dynamic_cast<CViewMulti*>(cells.front())->GetGridPage();
    ASSERT_GT(grid->GetStocks().size(), cells.size()) << "a page of instruments to go to";
    const StockUserInfo* next = grid->GetStocks()[cells.size()];
    cells.front()->SetFocus();
    platform::testing::PressKey(VK_NEXT);
    ASSERT_EQ(ShownCode(cells.front()), CString(next->code.code, 6)) << "PageDown shows the next page";
    EXPECT_EQ(SavedValue("分时", "1"), SavedForm(*next));

    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(OpenGrid());
    grid = dynamic_cast<CViewMulti*>(CViewMulti::GetCellList().front())->GetGridPage();
    ASSERT_FALSE(grid->GetStocks().empty());
    EXPECT_EQ(grid->GetStocks().front(), next) << "the page shown last leads the grid's instruments";
}

TEST_F(MultiChartGridRoadTest, WhileItsMarketTradesTheGridHasTheFrameRefreshTheDataEveryThreeMinutes) {
    int refreshes = 0;
    runners.Add(kReinitDataCommand, [&](const CommandContext&) {
        ++refreshes;
        return CommandResult::Taken;
    });
    ASSERT_NO_FATAL_FAILURE(OpenGrid());
    const auto passMinutes = [this](int minutes) {
        for (int minute = 0; minute < minutes; ++minute)
            platform::testing::AdvanceClock(clock, 60000);
    };
    passMinutes(2);
    EXPECT_EQ(refreshes, 0) << "not before three minutes have passed";
    passMinutes(3);
    EXPECT_EQ(refreshes, 1) << "once, however many charts the grid has";
    passMinutes(2);
    EXPECT_EQ(refreshes, 2);

    // The midday break: the market does not trade, nothing is refreshed.
    clock.SetLocal(2026, 3, 2, 11, 45, 0);
    passMinutes(7);
    EXPECT_EQ(refreshes, 2);
}

// The days each chart's trend shows; -1 for a chart that is no trend.
std::vector<int> TrendDays() {
    std::vector<int> days;
    for (CViewCutPage* cell : CViewMulti::GetCellList()) {
        auto* trend = dynamic_cast<CCutStockTrend*>(cell->GetCurrentCut());
        days.push_back(trend != nullptr && trend->HasStyle(CCutStockTrend::TrendStyleMultiDay)
                           ? trend->multiDays
                       : trend != nullptr ? 0
                                          : -1);
    }
    return days;
}

TEST_F(MultiChartGridRoadTest, TheMultiDayMenuGivesEveryChartOfTheGridItsTrendOfThoseDays) {
    ASSERT_NO_FATAL_FAILURE(OpenGrid());
    const size_t charts = CViewMulti::GetCellList().size();
    ASSERT_LE(charts, 9u) << "the grid of the shipped settings";
    Frame()->SendMessage(WM_COMMAND, kThreeDaysCommand, 0);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(TrendDays(), std::vector<int>(charts, 2)) << "最近3日: two earlier days in every chart";
}

TEST_F(MultiChartGridRoadTest, AGridOfMoreThanNineChartsRefusesTheMultiDayTrend) {
    platform::testing::ModalAnswers answers;
    Frame()->SendMessage(WM_COMMAND, kSixteenStocksLayoutCommand, 0);
    ASSERT_TRUE(RunProgramUntil([] { return CViewMulti::GetCellList().size() == 16; })) << "the 4 × 4 grid";
    const std::vector<int> before = TrendDays();
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    Frame()->SendMessage(WM_COMMAND, kThreeDaysCommand, 0);
    platform::testing::RunUntilIdle();
    const std::vector<std::string> messages = answers.MessageBoxTexts();
    EXPECT_EQ(messages, std::vector<std::string>{"超过3*3提示无法进行多日分时切换"});
    EXPECT_EQ(TrendDays(), before) << "no chart changed";
}

// The period of a K-line pane; -1 for any other chart.
int PeriodOf(CUODrawObj* pane) {
    auto* kline = dynamic_cast<CCutTechAnalysis*>(pane);
    SHORT kindAndPeriod[2] = {0, -1};
    if (kline != nullptr)
        kline->GetPeriodAndCount(kindAndPeriod);
    return kindAndPeriod[1];
}

// The period every chart of the grid shows, -1 for a trend.
std::vector<int> ShownPeriods() {
    std::vector<int> periods;
    for (CViewCutPage* cell : CViewMulti::GetCellList())
        periods.push_back(PeriodOf(cell->GetCurrentCut()));
    return periods;
}

TEST_F(MultiChartGridRoadTest, AGridOpenedFromAKLineShowsItsPeriodInEveryChart) {
    // The program starts on the K-line page; the user picks the weekly K-line there.
    Frame()->SendMessage(WM_COMMAND, kWeeklyCommand, 0);
    CViewCutPage* page = Frame()->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    const int weekly = PeriodOf(page->GetCurrentCut());
    ASSERT_NE(weekly, -1) << "the start page shows a K-line";
    ASSERT_NE(weekly, 6) << "no longer the daily K-line";
    ASSERT_NO_FATAL_FAILURE(OpenGrid());
    EXPECT_EQ(ShownPeriods(), std::vector<int>(CViewMulti::GetCellList().size(), weekly));
}

bool HasLeftViewButton(CViewCutPage* cell) {
    auto* pane = dynamic_cast<CCutBase*>(cell->GetCurrentCut());
    return pane != nullptr && pane->m_buttons1.FindButton(CCutBase::kLeftViewButton) != nullptr;
}

// The floating watch board's first chart offers the board's quote list in its trend and its K-line
// alike; another chart offers it while a double click shows it alone, until Esc.
TEST_F(MultiChartGridRoadTest, TheFloatingBoardsFirstChartAndAChartShownAloneOfferTheQuoteList) {
    // The board's layout is one the user could have made: its charts switch by themselves and ask
    // nothing of the layouts.
    platform::testing::ModalAnswers answers;
    pane_testing::WriteButtonPicture("Left.bmp", 16, 16);
    dynamic_cast<CMainFrame*>(app->m_pMainWnd)->SendMessage(WM_COMMAND, kFirstLayoutListCommand + 3, 0);
    ASSERT_TRUE(RunProgramUntil([] {
        const std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
        return cells.size() >= 2 && dynamic_cast<CViewMulti*>(cells.front())->IsInSuspensionPage();
    })) << "the board's charts";
    const std::vector<CViewCutPage*> cells = CViewMulti::GetCellList();
    EXPECT_TRUE(HasLeftViewButton(cells[0]));
    EXPECT_FALSE(HasLeftViewButton(cells[1]));
    const bool wasTrend = dynamic_cast<CCutStockTrend*>(cells[0]->GetCurrentCut()) != nullptr;
    cells[0]->SetFocus();
    platform::testing::PressKey(VK_F5);
    EXPECT_NE(dynamic_cast<CCutStockTrend*>(cells[0]->GetCurrentCut()) != nullptr, wasTrend)
        << "F5 switched it";
    EXPECT_TRUE(HasLeftViewButton(cells[0])) << "the first chart's other kind";

    CRect client;
    cells[1]->GetClientRect(&client);
    platform::testing::DoubleClick(cells[1]->m_hWnd, client.CenterPoint());
    EXPECT_TRUE(HasLeftViewButton(cells[1])) << "shown alone";
    cells[1]->SetFocus();
    platform::testing::PressKey(VK_ESCAPE);
    EXPECT_FALSE(HasLeftViewButton(cells[1])) << "back among the others";
    EXPECT_TRUE(HasLeftViewButton(cells[0]));
    EXPECT_TRUE(answers.Requests().empty()) << answers.Requests().front().text;
}

} // namespace
