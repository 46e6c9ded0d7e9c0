#include "tools/tour/tour_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TourStep Step(int number, std::vector<ShownWindow> shown, bool mainChanged, std::string log = {},
              std::vector<std::string> leftOpen = {}) {
    TourStep step;
    step.number = number;
    step.part = "main menu";
    step.id = std::to_string(30000 + number);
    step.caption = "系统(S) > 项" + std::to_string(number);
    step.mainPicture = std::to_string(number) + ".png";
    step.shown = std::move(shown);
    step.mainChanged = mainChanged;
    step.log = std::move(log);
    step.leftOpen = std::move(leftOpen);
    return step;
}

const ShownWindow kDialog{"CDlgSelStock", "选择合约", "2-2.png"};
const ShownWindow kChooser{"file chooser (open)", "打开", ""};

TEST(TourReportTest, TheSummaryCountsStepsWindowsStepsThatOpenedNothingAndErrors) {
    struct Case {
        const char* name;
        std::vector<TourStep> steps;
        std::string line;
    } cases[] = {
        {"none", {}, "steps 0, windows shown 0, steps that opened nothing 0, errors 0"},
        {"a command not handled opens nothing and is no error",
         {Step(1, {}, false)},
         "steps 1, windows shown 0, steps that opened nothing 1, errors 0"},
        {"a change of the main window is something",
         {Step(1, {}, true), Step(2, {}, false)},
         "steps 2, windows shown 0, steps that opened nothing 1, errors 0"},
        {"windows and choosers are counted, errors by step",
         {Step(1, {kDialog, kChooser}, false, "skin: no layout\nmore\n"),
          Step(2, {kDialog}, false, {}, {"CWndX"}), Step(3, {}, false, "x\n")},
         "steps 3, windows shown 3, steps that opened nothing 1, errors 3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SummaryLine(c.steps), c.line) << c.name;
        const std::string text = SummaryText(c.steps);
        EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), c.line + "\n")
            << c.name << ": the last line";
    }
}

TEST(TourReportTest, TheSummaryNamesTheStepsThatOpenedNothingAndThoseWithErrors) {
    TourStep greyed = Step(2, {}, false);
    greyed.note = "greyed";
    const std::string text = SummaryText(
        {Step(1, {kDialog}, false, "skin: no layout\nmore\n", {"CWndKeyboard"}), greyed, Step(3, {}, true)});
    EXPECT_EQ(text, "Steps that opened nothing:\n"
                    "  2 main menu: 30002 系统(S) > 项2 (greyed)\n"
                    "Steps with errors:\n"
                    "  1 main menu: 30001 系统(S) > 项1; stayed open: CWndKeyboard; logged: skin: no layout\n"
                    "steps 3, windows shown 1, steps that opened nothing 1, errors 1\n");
}

TEST(TourReportTest, TheIndexListsEachStepWithItsPicturesClassesAndMarks) {
    TourStep typed = Step(2, {{"CWndKeyboard", "<&>", "2-2.png"}}, false, "a < b\n");
    typed.part = "K-line page";
    typed.id = "type";
    typed.caption = "600003 Enter";
    const std::string html = IndexHtml({Step(1, {}, false), typed, Step(3, {}, true)});
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("steps 3, windows shown 1, steps that opened nothing 1, errors 1"),
              std::string::npos);
    EXPECT_NE(html.find("<td>30001</td><td>系统(S) &gt; 项1</td><td></td><td><span class=\"nothing\">opened "
                        "nothing</span>"),
              std::string::npos)
        << html;
    EXPECT_NE(
        html.find("<td>type</td><td>600003 Enter</td><td>CWndKeyboard &ldquo;&lt;&amp;&gt;&rdquo;<br></td>"
                  "<td><span class=\"same\">main window unchanged</span> <span class=\"error\">logged:"
                  "</span><pre>a &lt; b\n</pre></td>"),
        std::string::npos)
        << html;
    EXPECT_NE(
        html.find(
            "<a href=\"2.png\"><img src=\"2.png\" width=\"240\" alt=\"2.png\"></a> <a href=\"2-2.png\">"),
        std::string::npos);
    // A step that changed the main window and opened nothing carries no mark.
    EXPECT_NE(html.find("<td>30003</td><td>系统(S) &gt; 项3</td><td></td><td></td>"), std::string::npos);
}

TEST(TourReportTest, TheTableHoldsAStepALineForTools) {
    TourStep left = Step(1, {kDialog, kChooser}, true, "a\tb\nsecond line\n", {"CWndKeyboard"});
    left.note = "x";
    EXPECT_EQ(StepsTable({left, Step(2, {}, false)}),
              "1\tmain menu\t30001\t系统(S) > 项1\tCDlgSelStock, file chooser "
              "(open)\tchanged\t\tx\tCWndKeyboard\ta b\n"
              "2\tmain menu\t30002\t系统(S) > 项2\t\tsame\tnothing\t\t\t\n");
}

} // namespace
