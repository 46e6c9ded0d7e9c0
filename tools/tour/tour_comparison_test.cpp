#include "tools/tour/tour_comparison.h"

#include "tools/tour/tour_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two small recorded tours of the same road: the headless one's steps.tsv as it wrote it, the
// desktop one's steps as its recorder left them.
const char* const kHeadlessTable =
    "1\tstart\tstart\tthe program as it starts\tCDlgTipOfDay\tsame\twindow\t\t\t\t\t\t\n"
    "2\tmain menu\tmenu bar\t公式(F)\t#32768\tsame\twindow\t\t\t\t\t\t\n"
    "3\tmain menu\t33010\t公式(F) > 公式管理\tCDlgFormulaMan\tsame\twindow\t\t\t\t\t\t\n"
    "4\tmain menu\t33020\t预警(W) > 价格预警\tCDlgAlarm, CDlgAlarmList\tsame\twindow\t\t\t\t\t\t\n"
    "5\tmain menu\t33030\t工具(T) > 电子教鞭\tstarted program\tsame\twindow\t\t\t\t\t\t\n"
    "6\tK-line page\tF5\t\t\tchanged\tpage\t\t\t\t\t\t\n"
    "7\tmain menu\t33010\t公式(F) > 公式管理\tCDlgFormulaMan\tsame\twindow\t\t\t\t\t\t\n"
    "8\tmain menu\t33040\t系统(S) > 系统设置\tCDlgSettings\tsame\twindow\t\t\t\t\t\t\n"
    "9\tK-line page\tF5\t\tCDlgAutoInfoPrompt, CDlgAdverEx\tsame\twindow\t\t\t\t\t\t\n";

TourStep Step(int number, std::string part, std::string id, std::string caption,
              std::vector<ShownWindow> shown = {}) {
    TourStep step;
    step.number = number;
    step.part = std::move(part);
    step.id = std::move(id);
    step.caption = std::move(caption);
    step.shown = std::move(shown);
    return step;
}

ShownWindow Window(const char* windowClass, bool offDisplay = false) {
    return {windowClass, "", std::string(windowClass) + ".png", offDisplay};
}

TEST(TourComparisonTest, TheTableReadsBackItsStepsWithTheProgramsOwnWindowsOnly) {
    const std::vector<RecordedStep> steps =
        ReadStepsTable(std::string("not a step\n") + kHeadlessTable + "x\tshort\n");
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps[2].number, 3);
    EXPECT_EQ(steps[2].caption, "公式(F) > 公式管理");
    EXPECT_EQ(steps[3].windows, (std::vector<std::string>{"CDlgAlarm", "CDlgAlarmList"}));
    // A program started shows no window of the program's own on either display.
    EXPECT_TRUE(steps[4].windows.empty());
    EXPECT_TRUE(steps[5].windows.empty());
    // Nor are the pop-ups a push or a timer opened counted against the step they fell in.
    EXPECT_TRUE(steps[8].windows.empty());
}

TEST(TourComparisonTest, AWindowOpenedHeadlessButNotShownOnTheDesktopIsTheDesktopStepsError) {
    std::vector<TourStep> desktop{
        Step(1, "start", "start", "the program as it starts", {Window("CDlgTipOfDay")}),
        Step(2, "main menu", "menu bar", "公式(F)", {Window("#32768")}),
        // The dialog came up, but the X server shows it elsewhere or not at all.
        Step(3, "main menu", "33010", "公式(F) > 公式管理", {Window("CDlgFormulaMan", true)}),
        // One of the two did not open.
        Step(4, "main menu", "33020", "预警(W) > 价格预警", {Window("CDlgAlarmList")}),
        Step(5, "main menu", "33030", "工具(T) > 电子教鞭", {{kStartedProgram, "Inkpane", ""}}),
        Step(6, "K-line page", "F5", ""),
        // The second time the same command meets the headless tour's second time: shown there.
        Step(7, "main menu", "33010", "公式(F) > 公式管理", {Window("CDlgFormulaMan")}),
        // The desktop tour ended before step 8.
    };
    const std::vector<std::string> notCome = CompareWithHeadless(ReadStepsTable(kHeadlessTable), desktop);

    EXPECT_EQ(notCome, (std::vector<std::string>{"8 main menu: 33040 系统(S) > 系统设置"}));
    const std::vector<std::vector<std::string>> expected{
        {},
        {},
        {"CDlgFormulaMan: not shown by the X server where the program has it"},
        {"CDlgAlarm: did not open"},
        {},
        {},
        {}};
    for (size_t i = 0; i < desktop.size(); ++i)
        EXPECT_EQ(desktop[i].notOnDesktop, expected[i]) << desktop[i].caption;

    // The summary names each such step with its menu path and counts it as an error.
    const std::string summary = SummaryText(desktop);
    EXPECT_NE(summary.find("  3 main menu: 33010 公式(F) > 公式管理; opened headless, not on the desktop: "
                           "CDlgFormulaMan: not shown by the X server where the program has it\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("  4 main menu: 33020 预警(W) > 价格预警; opened headless, not on the desktop: "
                           "CDlgAlarm: did not open\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find(", errors 2\n"), std::string::npos) << summary;
}

TEST(TourComparisonTest, ADesktopStepThatShowsWhatTheHeadlessOneShowedIsNoError) {
    std::vector<TourStep> desktop{
        Step(1, "start", "start", "the program as it starts", {Window("CDlgTipOfDay"), Window("CDlgNotice")}),
    };
    const char* headless =
        "1\tstart\tstart\tthe program as it starts\tCDlgTipOfDay\tsame\twindow\t\t\t\t\t\t\n";
    EXPECT_TRUE(CompareWithHeadless(ReadStepsTable(headless), desktop).empty());
    EXPECT_TRUE(desktop[0].notOnDesktop.empty());
}

} // namespace
