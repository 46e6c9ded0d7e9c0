// The markers under the K-line's bars as a user meets them in the running program, offline over the
// demo market's store: the pointer resting on a marked bar's marker pops the marker's tip up, through
// the page's mouse handling, the pane's tip request and the main window's data tip.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_day_marks.h"

#include "common/stock/finance_records.h"
#include "common/stock/stock_user_info.h"
#include "common/store/finance_tables.h"
#include "platform/backend/headless_testing.h"

#include <string>
#include <vector>

namespace {

using runners_testing::ShownPage;

struct ShownTip {
    std::string title;
    std::string text;
};

class KLinePointTipRoadTest : public runners_testing::DemoKLineRoadTest {
protected:
    KLinePointTipRoadTest() : DemoKLineRoadTest(30) {}
    void SetUp() override {
        DemoKLineRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        mainWindow = GetSettingsHooks().getMainWindow.Fill([this] { return app->m_pMainWnd->m_hWnd; });
        shownTips = GetSettingsHooks().showDataTip.Fill(
            [this](int, int, const CString& title, const CString& text, int, int) {
                tips.push_back({title.GetString(), text.GetString()});
            });
    }
    static CCutTechAnalysis* Chart() { return runners_testing::ShownKLine(); }
    // The store learns of an ex-rights day of the shown instrument on the bar, and the pane marks
    // its bars again with the day's list of information (still empty: no news came).
    static void MarkExRightsDayOf(int bar) {
        CCutTechAnalysis* chart = Chart();
        const CodeInfo code = chart->GetStock()->code;
        // Ten bonus shares for every ten.
        auto* event = new ChuQuanData{
            1, static_cast<LONG>(chart->m_pMainData->GetBar(bar).date), 2.0f, 0, 1.0f, 0, 0, 0};
        if (ExRightsList* known = GetExRightsData(&code)) {
            known->Add(event);
        } else {
            auto* events = new ExRightsList;
            events->Add(event);
            ASSERT_TRUE(AddExRightsList(&code, events));
        }
        chart->LoadExRights(code);
        std::vector<InfoMineItem> noNews;
        chart->BuildDayMarks(&noNews, const_cast<StockDay*>(chart->m_pMainData->GetBars()),
                             chart->m_pMainData->GetCount());
    }
    // Where the marker of a bar's ex-rights day hangs: in the strip along the chart's bottom edge.
    static POINT MarkerOf(int bar) {
        const CDrawTechKLine* main = Chart()->m_pMainFigure;
        return POINT{static_cast<int>(main->GetBarX(bar)), main->GetChartRect().bottom - 5};
    }

    std::vector<ShownTip> tips;
    ServiceHandle mainWindow;
    ServiceHandle shownTips;
};

TEST_F(KLinePointTipRoadTest, ThePointerOnAnExRightsMarkerShowsTheDaysEventAsTheDataTip) {
    const int bar = Chart()->m_pMainFigure->GetVisibleEnd() - 5;
    ASSERT_NO_FATAL_FAILURE(MarkExRightsDayOf(bar));
    const LONG date = static_cast<LONG>(Chart()->m_pMainData->GetBar(bar).date);

    platform::testing::MoveMouse(ShownPage()->m_hWnd, MarkerOf(bar));
    ASSERT_FALSE(tips.empty()) << "the marker's tip";
    EXPECT_EQ("除权日提示", tips.back().title) << "the marker names its kind of tip";
    CString expected;
    expected.Format("%04d年%02d月%02d日除权(每十股:送10股)", static_cast<int>(date / 10000),
                    static_cast<int>(date % 10000 / 100), static_cast<int>(date % 100));
    EXPECT_EQ(expected.GetString(), tips.back().text);

    // Over the same bar above the strip no tip.
    const size_t shown = tips.size();
    const POINT above{MarkerOf(bar).x, Chart()->m_pMainFigure->GetChartRect().CenterPoint().y};
    platform::testing::MoveMouse(ShownPage()->m_hWnd, above);
    EXPECT_EQ(shown, tips.size());
}

} // namespace
