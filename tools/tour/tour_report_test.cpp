/*
 * Checks the report's texts against hand-made steps, with no window, recorder or file involved.
 * Small builders make a step from its number and then adjust it, so that each test states only
 * what matters to it. The counts are checked through a table of cases, the summary and the tools'
 * table as whole texts, and the page by fragments that must occur in it. Since whole texts are
 * compared, a change of wording, order or spacing in the report has to be made here as well.
 */
#include "tools/tour/tour_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The number decides the rest: 3 gives the id "30003", a caption ending in 3 and the picture
// "3.png". The step has a main picture from the start, so a test that wants none must clear it.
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

// The values are the class, the caption and the picture, in that order; flags such as offDisplay
// keep their defaults. The chooser below has no picture, as a window may be listed without one.
const ShownWindow kDialog{"CDlgSelStock", "选择合约", "2-2.png"};
const ShownWindow kChooser{"file chooser (open)", "打开", ""};

// A greyed item is not chosen, so it has no picture, and its reason travels in the note.
TourStep Greyed(int number, const char* why) {
    TourStep step = Step(number, {}, false);
    step.mainPicture.clear();
    step.greyed = true;
    step.note = why;
    return step;
}

// Takes and returns the step by value, so it can wrap a fresh Step(...) right inside a list of
// cases.
TourStep WithFiles(TourStep step, std::vector<std::string> files) {
    step.filesChanged = std::move(files);
    return step;
}

TEST(TourReportTest, EachStepCountsUnderItsOutcomeOnceAndErrorsByStep) {
    // Adds to the number of steps but to no printed count: together with one greyed item the line
    // reads "steps 2" and "greyed 1", with zeros elsewhere.
    TourStep leftOut = Step(6, {}, false);
    leftOut.leftOut = true;
    struct Case {
        const char* name;
        std::vector<TourStep> steps;
        std::string line;
    } cases[] = {
        {"none",
         {},
         "steps 0, windows 0, page changed 0, state changed 0, did nothing 0, greyed 0, errors 0"},
        {"a command not handled does nothing and is no error",
         {Step(1, {}, false)},
         "steps 1, windows 0, page changed 0, state changed 0, did nothing 1, greyed 0, errors 0"},
        {"a window comes before a changed page, a changed page before a changed file",
         {Step(1, {kDialog}, true), WithFiles(Step(2, {}, true), {"program/Setting/Quillmere.ini"}),
          WithFiles(Step(3, {}, false), {"registry/HKEY_CURRENT_USER.reg"})},
         "steps 3, windows 1, page changed 1, state changed 1, did nothing 0, greyed 0, errors 0"},
        {"greyed and left-out items are not chosen: they count apart",
         {Greyed(4, "greyed by the update pass: no handler takes the command"), leftOut},
         "steps 2, windows 0, page changed 0, state changed 0, did nothing 0, greyed 1, errors 0"},
        {"errors are counted by step, whatever the outcome",
         {Step(1, {kDialog, kChooser}, false, "skin: no layout\nmore\n"),
          Step(2, {kDialog}, false, {}, {"CWndX"}), Step(3, {}, false, "x\n")},
         "steps 3, windows 2, page changed 0, state changed 0, did nothing 1, greyed 0, errors 3"},
    };
    // The last case shows that outcome and error are independent: two steps opened windows and one
    // did nothing, and all three have an error, by a log, a window left open and a log again.
    for (const Case& c : cases) {
        EXPECT_EQ(SummaryLine(c.steps), c.line) << c.name;
        const std::string text = SummaryText(c.steps);
        // Starting the search at size - 2 steps over the final line end and finds the one before
        // the last line. In "a\nb\n" that is position 1, so the text from 2 on is "b\n".
        EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), c.line + "\n")
            << c.name << ": the last line";
    }
}

TEST(TourReportTest, TheSummaryListsEachOutcomeThatNeedsAReaderWithItsMenuPathAndWhy) {
    // A started program counts as a window in the totals, so "windows 2" below is this step and
    // the dialog of step 1. It also has its own line among the programs.
    TourStep started = Step(5,
                            {{kStartedProgram,
                              "started program ExternExeProgram/Inkpane/Inkpane with no arguments, "
                              "it ran and the tour ended it",
                              ""}},
                            false);
    // The sixth step, and the reason the counts in the last line add up to five: 2 windows, 1
    // state, 1 nothing and 1 greyed.
    TourStep leftOut = Step(6, {}, false);
    leftOut.leftOut = true;
    leftOut.note = "left out: it ends the program";
    const std::string text = SummaryText(
        {Step(1, {kDialog}, false, "skin: no layout\nmore\n", {"CWndKeyboard"}),
         Greyed(2, "greyed by the update handler of CMainFrame; no handler takes the command"),
         Step(3, {}, false), WithFiles(Step(4, {}, false), {"program/Block/自选商品.blk", "+program/x.ini"}),
         started, leftOut},
        {"Left out of the main menu's pictures as moving on their own (client x,y+wxh): 0,0+16x16"});
    // Step 1 opened a window, which has no section of its own, so it is named only under the
    // errors. Of its two logged lines just the first appears.
    EXPECT_EQ(
        text,
        "Left out of the main menu's pictures as moving on their own (client x,y+wxh): 0,0+16x16\n"
        "Steps that did nothing:\n"
        "  3 main menu: 30003 系统(S) > 项3\n"
        "Greyed items, with the reason the command routing gives:\n"
        "  2 main menu: 30002 系统(S) > 项2: greyed by the update handler of CMainFrame; no handler takes "
        "the command\n"
        "Items left out on purpose (1):\n"
        "  6 main menu: 30006 系统(S) > 项6: left out: it ends the program\n"
        "Steps that changed stored state, with the files:\n"
        "  4 main menu: 30004 系统(S) > 项4: program/Block/自选商品.blk, +program/x.ini\n"
        "Programs started and what the desktop's opener was handed:\n"
        "  5 main menu: 30005 系统(S) > 项5: started program ExternExeProgram/Inkpane/Inkpane with no "
        "arguments, it ran and the tour ended it\n"
        "Steps with errors:\n"
        "  1 main menu: 30001 系统(S) > 项1; stayed open: CWndKeyboard; logged: skin: no layout\n"
        "steps 6, windows 2, page changed 0, state changed 1, did nothing 1, greyed 1, errors 1\n");
}

TEST(TourReportTest, TheIndexListsEachStepWithItsOutcomePicturesClassesAndMarks) {
    // The caption "<&>" and the log "a < b" hold the characters that HTML would misread, so both
    // ways by which a program's text reaches the page are checked for escaping.
    TourStep typed = Step(2, {{"CWndKeyboard", "<&>", "2-2.png"}}, false, "a < b\n");
    typed.part = "K-line page";
    typed.id = "type";
    typed.caption = "600003 Enter";
    TourStep changed = WithFiles(Step(3, {}, true), {"program/Setting/Quillmere.ini"});
    // Only this step has a picture from before, so only its row may show the pair; the others show
    // the single main picture.
    changed.beforePicture = "3-before.png";
    const std::string html = IndexHtml({Step(1, {}, false), typed, changed});
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(
        html.find("steps 3, windows 1, page changed 1, state changed 0, did nothing 1, greyed 0, errors 1"),
        std::string::npos);
    // Step 1 opened nothing, so its windows cell is empty but present; without it the marks would
    // slip under the wrong heading.
    EXPECT_NE(
        html.find(
            "<td>30001</td><td>系统(S) &gt; 项1</td><td></td><td><span class=\"nothing\">nothing</span>"),
        std::string::npos)
        << html;
    // The curly quotes around the caption are markup and stay entities, while the caption between
    // them is escaped. The log keeps its line end inside the pre element.
    EXPECT_NE(
        html.find("<td>type</td><td>600003 Enter</td><td>CWndKeyboard &ldquo;&lt;&amp;&gt;&rdquo;<br></td>"
                  "<td><span class=\"outcome\">window</span> <span class=\"error\">logged:"
                  "</span><pre>a &lt; b\n</pre></td>"),
        std::string::npos)
        << html;
    // The main window's picture comes first, then the opened window's, with a space between.
    EXPECT_NE(
        html.find(
            "<a href=\"2.png\"><img src=\"2.png\" width=\"240\" alt=\"2.png\"></a> <a href=\"2-2.png\">"),
        std::string::npos);
    // A step that changed the page shows the main window before and after it, side by side.
    EXPECT_NE(
        html.find("<td><span class=\"outcome\">page</span> <span class=\"file\">program/Setting/"
                  "Quillmere.ini</span> </td><td><span class=\"pair\">before <a href=\"3-before.png\">"),
        std::string::npos)
        << html;
    EXPECT_NE(html.find("</a> after <a href=\"3.png\">"), std::string::npos);
}

TEST(TourReportTest, TheTableHoldsAStepALineForTools) {
    // The log holds a tab in its first line and a second line after it: cut and cleaned, it must
    // come out as "a b". Either character left in would break the row for tools.
    TourStep left = Step(1, {kDialog, kChooser}, true, "a\tb\nsecond line\n", {"CWndKeyboard"});
    left.note = "x";
    // Only the dialog is marked, so the last column names one class while the windows column names
    // both.
    left.shown.front().offDisplay = true;
    TourStep changed = WithFiles(Step(2, {}, true), {"program/a.ini", "-program/b.blk"});
    changed.beforePicture = "2-before.png";
    // Empty cells keep their tabs: in the third row the six empty cells after "nothing" show as
    // six tabs before the line end, so each column stays in its place.
    EXPECT_EQ(StepsTable({left, changed, Step(3, {}, false)}),
              "1\tmain menu\t30001\t系统(S) > 项1\tCDlgSelStock, file chooser "
              "(open)\tchanged\twindow\tx\tCWndKeyboard\ta b\t\t\tCDlgSelStock\n"
              "2\tmain menu\t30002\t系统(S) > 项2\t\tchanged\tpage\t\t\t\tprogram/a.ini, "
              "-program/b.blk\t2-before.png\t\n"
              "3\tmain menu\t30003\t系统(S) > 项3\t\tsame\tnothing\t\t\t\t\t\t\n");
}

} // namespace
