// The indicator ranking's own commands as a user gives them in the program, offline over the demo
// market's store: the report's menu (a right click on the filled report) and the buttons of the
// analysis page's title strip add an indicator to the ranking or choose the indicators afresh, and
// the page frame's calculator fills the rows again.
#include "lmr/runners/indicator_ranking_road_test_support.h"

#include "lmr/analysis/grid_tech_sort_result.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/settings/dlg_sel_datetime.h"
#include "lmr/views/page_title_bar.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/date_time.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/menu_api.h"
#include "platform/window/window_api.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using runners_testing::RightClickFor;

// Each test arms its answers before giving the command: the chooser is modal, so PickInChooser
// must come first or the dialog is left without a choice. The loop then runs until the calculation
// ends, and only after that are the report, the strip and chooserCaptions read back.
// chooserCaptions keeps growing within a test, so RankBy's own chooser is its first entry.
class IndicatorRankingSettingsRoadTest : public runners_testing::IndicatorRankingRoadTest {
protected:
    // The ranking of one indicator, calculated.
    void RankBy(const std::string& formula) {
        PickInChooser(formula);
        Command(kIndicatorRankingCommand);
        // A fatal assertion leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop as well.
        ASSERT_TRUE(RunUntilCalculationEnds()) << formula;
    }
    // Names come in the report's own order, which the comparisons rely on: an added indicator is
    // expected last.
    static std::vector<std::string> IndicatorNames(CGridTechSortResult& report) {
        std::vector<std::string> names;
        for (INT_PTR i = 0; i < report.Indicators().GetSize(); ++i)
            names.emplace_back(report.Indicators()[i]->formulaName.GetString());
        return names;
    }
    // Every indicator has a column of its first line with values in the rows.
    static void ExpectFilledColumns(CGridTechSortResult& report, const std::vector<std::string>& formulas) {
        for (const std::string& formula : formulas) {
            std::string captions;
            // The lookup matches the formula name followed by a dot, so "MA" finds "MA." captions
            // and does not take a "MACD." column for its own. On a miss, captions holds every
            // caption passed over, for the failure message.
            const int column = IndicatorColumn(report, formula, &captions);
            ASSERT_GE(column, 0) << formula << ": " << captions;
            EXPECT_GT(FilledRows(report, column), 0) << formula;
        }
    }
};

TEST_F(IndicatorRankingSettingsRoadTest, TheMenuAddsASecondIndicatorAndTheRowsShowBoth) {
    ASSERT_NO_FATAL_FAILURE(RankBy("MA"));
    PickInChooser("MACD");
    EXPECT_EQ(RightClickFor(answers, Report(), kReportAddItemCommand), "添加分析指标");
    ASSERT_TRUE(RunUntilCalculationEnds()) << "the added indicator is calculated with the first";
    // The two captions tell the roads apart: adding has its own wording, while choosing afresh
    // repeats that of the first chooser.
    EXPECT_EQ(chooserCaptions, (std::vector<std::string>{"请选择技术指标", "请选择添加技术指标"}));
    CGridTechSortResult* report = Report();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(IndicatorNames(*report), (std::vector<std::string>{"MA", "MACD"}));
    ExpectFilledColumns(*report, {"MA", "MACD"});
    EXPECT_EQ(TitleField(CGridReportAnalysisBase::kStatusTextItem), "指标:MA,MACD");

    // Adding one that is listed already lists it once.
    PickInChooser("MA");
    RightClickFor(answers, Report(), kReportAddItemCommand);
    ASSERT_TRUE(RunUntilCalculationEnds());
    EXPECT_EQ(IndicatorNames(*Report()), (std::vector<std::string>{"MA", "MACD"}));
}

TEST_F(IndicatorRankingSettingsRoadTest, TheMenuChoosesTheIndicatorsAfresh) {
    ASSERT_NO_FATAL_FAILURE(RankBy("MA"));
    PickInChooser("MACD");
    EXPECT_EQ(RightClickFor(answers, Report(), kReportChoiceCommand), "更改分析指标");
    ASSERT_TRUE(RunUntilCalculationEnds());
    EXPECT_EQ(chooserCaptions, (std::vector<std::string>{"请选择技术指标", "请选择技术指标"}));
    EXPECT_EQ(IndicatorNames(*Report()), std::vector<std::string>{"MACD"});
    ExpectFilledColumns(*Report(), {"MACD"});
    EXPECT_EQ(TitleField(CGridReportAnalysisBase::kStatusTextItem), "指标:MACD");
}

TEST_F(IndicatorRankingSettingsRoadTest, TheStripButtonsAddAndChangeTheIndicators) {
    ASSERT_NO_FATAL_FAILURE(RankBy("MA"));
    PickInChooser("MACD");
    // ClickStripButton returns false for a missing or hidden button, so this also checks that the
    // strip shows it.
    ASSERT_TRUE(ClickStripButton(CGridTechSortResult::kAddIndicatorItem))
        << "添加 shows on the ranking's strip";
    ASSERT_TRUE(RunUntilCalculationEnds());
    EXPECT_EQ(IndicatorNames(*Report()), (std::vector<std::string>{"MA", "MACD"}));
    ExpectFilledColumns(*Report(), {"MA", "MACD"});

    // MA is already listed beside MACD here; ending with MA alone shows that the change replaces
    // the list instead of extending it.
    PickInChooser("MA");
    ASSERT_TRUE(ClickStripButton(CGridTechSortResult::kChangeIndicatorItem)) << "更改指标 shows too";
    ASSERT_TRUE(RunUntilCalculationEnds());
    EXPECT_EQ(IndicatorNames(*Report()), std::vector<std::string>{"MA"});
    EXPECT_EQ(chooserCaptions,
              (std::vector<std::string>{"请选择技术指标", "请选择添加技术指标", "请选择技术指标"}));
}

TEST_F(IndicatorRankingSettingsRoadTest, WhileTheRankingCalculatesItsStripButtonsAreRefused) {
    ASSERT_NO_FATAL_FAILURE(RankBy("MA"));
    // The user clicks both buttons while the next run reports its progress, that is while it runs.
    bool clicked = false;
    // Set after RankBy, so the first run cannot use it up. The hook empties the slot before
    // calling the step, so it runs once even if progress is reported again while the notices are
    // open.
    whileRunning = [&clicked] {
        clicked = true;
        EXPECT_TRUE(ClickStripButton(CGridTechSortResult::kAddIndicatorItem));
        EXPECT_TRUE(ClickStripButton(CGridTechSortResult::kChangeIndicatorItem));
    };
    // One answer for each refused button, queued beforehand because the notices open inside the
    // clicks.
    answers.Return(platform::ModalKind::MessageBox, IDOK).Return(platform::ModalKind::MessageBox, IDOK);
    PickInChooser("MA");
    RightClickFor(answers, Report(), kReportChoiceCommand);
    ASSERT_TRUE(RunUntilCalculationEnds());
    ASSERT_TRUE(clicked);
    int refusals = 0;
    // Requests also holds the choosers, so both kind and text are compared; each match adds one.
    for (const platform::ModalRequest& request : answers.Requests())
        refusals += request.kind == platform::ModalKind::MessageBox &&
                    request.text == "对不起，只有在停止当前运行的计算才可更改设置！";
    EXPECT_EQ(refusals, 2) << "each button is refused with the notice";
    EXPECT_EQ(chooserCaptions, (std::vector<std::string>{"请选择技术指标", "请选择技术指标"}))
        << "no chooser comes up for the refused buttons";
    EXPECT_EQ(IndicatorNames(*Report()), std::vector<std::string>{"MA"});
}

TEST_F(IndicatorRankingSettingsRoadTest, TheMenusDateSettingRestartsTheRankingOverTheNewDate) {
    ASSERT_NO_FATAL_FAILURE(RankBy("MA"));
    const LONG end = static_cast<LONG>(Report()->Job().endDate);
    ASSERT_GT(end, 19700101);
    // The end date is a yyyymmdd number: 20240315 gives the 14th. On the first of a month the
    // helper takes the 2nd instead, so the date still changes and stays within the month.
    const SYSTEMTIME day = AnswerTheDateDialogWithTheDayBefore(end);
    // The restarted report asks for its indicators again.
    PickInChooser("MACD");
    EXPECT_EQ(RightClickFor(answers, Report(), kReportDatesCommand), "时间股票设置");
    ASSERT_TRUE(RunUntilCalculationEnds()) << "the report is calculated again";
    // Packs the day back into the job's form: 2024, 3 and 14 give 20240314.
    const LONG changed = day.wYear * 10000 + day.wMonth * 100 + day.wDay;
    EXPECT_EQ(static_cast<LONG>(Report()->Job().endDate), changed);
    char shown[32] = {};
    std::snprintf(shown, sizeof shown, "%04d年%02d月%02d日", day.wYear, day.wMonth, day.wDay);
    const std::string dates = TitleField(CGridReportAnalysisBase::kDateTextItem);
    EXPECT_NE(dates.find(shown), std::string::npos) << dates;
    // MACD differs from the first run's MA, so this list can only come from the chooser of the
    // restarted report.
    EXPECT_EQ(IndicatorNames(*Report()), std::vector<std::string>{"MACD"});
    ExpectFilledColumns(*Report(), {"MACD"});
}

} // namespace
