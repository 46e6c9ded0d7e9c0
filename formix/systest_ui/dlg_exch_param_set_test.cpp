/*
 * Drives the parameter dialog through its real controls and checks the count text, the refusals
 * and what reaches the caller's settings. Each test builds a TExchOptimize with Ranges and hands
 * it to Run, which plays a callback inside the modal loop. The callback only records texts and
 * states, and most checks follow once the dialog has closed. Comparing the source afterwards shows
 * whether the dialog wrote its own copy back.
 */
#include "formix/systest_ui/dlg_exch_param_set.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <cstring>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using Set = CDlgExchParamSet;

// One optimisable parameter in the order the brace lists below use: name, minimum, maximum, step,
// and 'y' or 'n' for whether it is selected.
struct Range {
    const char* name;
    double minimum, maximum, step;
    char flag;
};

TExchOptimize Ranges(std::initializer_list<Range> ranges) {
    TExchOptimize optimize;
    // Reserve has to come before the loop, which writes ranges[i] and selected[i] by index.
    // Setting count alone makes no room for them.
    optimize.Reserve(static_cast<int>(ranges.size()));
    optimize.count = static_cast<int>(ranges.size());
    int i = 0;
    for (const Range& r : ranges) {
        std::strncpy(optimize.ranges[i].name, r.name, sizeof optimize.ranges[i].name - 1);
        optimize.ranges[i].minValue = r.minimum;
        optimize.ranges[i].maxValue = r.maximum;
        optimize.ranges[i].step = r.step;
        optimize.selected[i] = r.flag;
        ++i;
    }
    return optimize;
}

class ParamSetTest : public platform::testing::WindowTest {
protected:
    // Runs the dialog on source; act plays inside it. The dialog's answer.
    INT_PTR Run(TExchOptimize* source, std::function<void(CWnd&)> act) {
        // The action is queued before DoModal because DoModal does not return until the dialog has
        // ended. It applies to the dialog with this template id, and act is copied into the
        // lambda.
        answers.Act(
            ModalKind::Dialog, [act](HWND dialog) { act(*CWnd::FromHandle(dialog)); }, IDCANCEL,
            Set::kTemplate);
        // The dialog is gone when Run returns, so later checks on source see only what was written
        // back.
        CDlgExchParamSet dialog(source, nullptr);
        return dialog.DoModal();
    }
    static std::string Text(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return std::string(text);
    }
    static void Press(CWnd& dialog, int id) {
        // BM_CLICK makes the button notify its parent as a user's click would, so the dialog's own
        // handlers run. The idle run then drains posted messages before the next text is read.
        dialog.GetDlgItem(id)->SendMessage(BM_CLICK);
        platform::testing::RunUntilIdle();
    }
    // The request list also holds the parameter dialog itself, so only message boxes are picked
    // out, in the order they appeared.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const platform::ModalRequest& request : answers.Requests())
            if (request.kind == ModalKind::MessageBox)
                texts.push_back(request.text);
        return texts;
    }

    ModalAnswers answers;
};

// The limit is exclusive: 10 * 10 * 100 = 10000 runs are refused, 10 * 10 * 99 = 9900 pass. The
// unchanged second count shows that the refused OK left the dialog open with its values.
TEST_F(ParamSetTest, TenThousandRunsAreRefusedAndNineThousandNineHundredPass) {
    TExchOptimize source = Ranges({{"N1", 1, 10, 1, 'y'}, {"N2", 1, 10, 1, 'y'}, {"N3", 1, 100, 1, 'y'}});
    std::vector<std::string> counts;
    EXPECT_EQ(Run(&source,
                  [&](CWnd& dialog) {
                      counts.push_back(Text(dialog, Set::kCountText));
                      Press(dialog, Set::kOkButton);
                      counts.push_back(Text(dialog, Set::kCountText));
                      // Row index 2, edit index 1: 40011 + 2 * 10 + 1 = 40032, the maximum of N3.
                      // The count must follow the edit at once, without leaving the field.
                      dialog.SetDlgItemText(Set::kFirstEdit + 2 * Set::kRowStride + 1, "99");
                      counts.push_back(Text(dialog, Set::kCountText));
                      Press(dialog, Set::kOkButton);
                  }),
              IDOK);
    EXPECT_EQ(counts, (std::vector<std::string>{"总共要进行10000次计算", "总共要进行10000次计算",
                                                "总共要进行9900次计算"}));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"优化计算次数不能大于10000次!\n请您重新设置!"}));
    // Request 0 is the dialog and request 1 the refusal shown on top of it.
    EXPECT_EQ(answers.Requests().at(1).caption, "评测系统提示");
    EXPECT_DOUBLE_EQ(source.ranges[2].maxValue, 99) << "OK copied the settings back";
}

TEST_F(ParamSetTest, AHugeGridShowsItsRealSizeAndIsRefused) {
    // Each range has 1000000001 values. Two of them multiply to about 1.0e18, which still fits in
    // 64 bits; the third would pass 9.2e18, so the count stops at the largest int64_t.
    TExchOptimize source = Ranges({{"A", 0, 1e9, 1, 'y'}, {"B", 0, 1e9, 1, 'y'}, {"C", 0, 1e9, 1, 'y'}});
    std::string count;
    Run(&source, [&](CWnd& dialog) {
        count = Text(dialog, Set::kCountText);
        Press(dialog, Set::kOkButton);
        // The refused OK leaves the dialog running, so it has to be cancelled to end the modal
        // loop.
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(count, "总共要进行9223372036854775807次计算") << "beyond 64 bits the count stays at the most";
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(ParamSetTest, RowsShowTheirRangesAndAZeroStepAsATwentiethOfTheRange) {
    // Five parameters against four rows: the fifth is selected and must still count although
    // nothing shows it.
    TExchOptimize source = Ranges({{"FAST", 3, 7, 0, 'y'},
                                   {"SLOW", 10, 50, 0, 'n'},
                                   {"C", 1, 2, 0.5, 'n'},
                                   {"D", 1, 9, 1, 'n'},
                                   {"E", 5, 6, 1, 'y'}});
    std::vector<std::string> shown;
    bool slowEnabled = true, fastEnabled = false;
    Run(&source, [&](CWnd& dialog) {
        // In order: the first row's name, minimum, maximum and step, then the second row's name
        // and step.
        for (int id : {Set::kFirstBox, Set::kFirstEdit, Set::kFirstEdit + 1, Set::kFirstEdit + 2,
                       Set::kFirstBox + 1, Set::kFirstEdit + Set::kRowStride + 2})
            shown.push_back(Text(dialog, id));
        fastEnabled = dialog.GetDlgItem(Set::kFirstEdit)->IsWindowEnabled();
        slowEnabled = dialog.GetDlgItem(Set::kFirstEdit + Set::kRowStride)->IsWindowEnabled();
        shown.push_back(Text(dialog, Set::kCountText));
        // Choosing the fourth row; the fifth parameter has no row.
        Press(dialog, Set::kFirstBox + 3);
        shown.push_back(Text(dialog, Set::kCountText));
        // 90 runs are under the limit, so this OK closes the dialog and writes the settings back.
        Press(dialog, Set::kOkButton);
    });
    // ⌊|7 - 3| / 20 + 0.5⌋ = 0 and ⌊40 / 20 + 0.5⌋ = 2; a step of 0 counts as one value apart, so
    // 3 to 7 is 5 values; the hidden fifth row's 2 values multiply in.
    EXPECT_EQ(shown, (std::vector<std::string>{"FAST", "3.00", "7.00", "0.00", "SLOW", "2.00",
                                               "总共要进行10次计算", "总共要进行90次计算"}));
    EXPECT_TRUE(fastEnabled);
    EXPECT_FALSE(slowEnabled);
    EXPECT_EQ(source.selected[3], 'y');
    EXPECT_EQ(source.selected[4], 'y') << "the fifth parameter keeps its settings";
    EXPECT_DOUBLE_EQ(source.ranges[4].maxValue, 6);
    EXPECT_DOUBLE_EQ(source.ranges[0].step, 0) << "the shown step was not typed";
}

TEST_F(ParamSetTest, WithoutParametersNothingCanBeSetAndCancelCopiesNothing) {
    TExchOptimize empty;
    std::string text;
    bool rowShown = true;
    EXPECT_EQ(Run(&empty,
                  [&](CWnd& dialog) {
                      text = Text(dialog, Set::kCountText);
                      rowShown = dialog.GetDlgItem(Set::kFirstBox)->IsWindowVisible();
                      Press(dialog, IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(text, "无参数，无法进行优化设置!");
    EXPECT_FALSE(rowShown);

    TExchOptimize source = Ranges({{"N", 1, 5, 1, 'n'}});
    // Ticking the box changes only the dialog's copy. Cancel drops that copy, so the source keeps
    // its 'n'.
    Run(&source, [&](CWnd& dialog) {
        Press(dialog, Set::kFirstBox);
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(source.selected[0], 'n');
}

} // namespace
