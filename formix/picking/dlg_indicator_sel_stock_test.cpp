/*
 * Plays a user in the modal picking window and checks what arrives at a recording host. Open puts
 * the dialog on the stack and runs the steps inside its modal loop; when it returns, the dialog
 * and its controls are gone, so later checks look at the host's copies of the request. A test that
 * starts a run then serves it with ServeRun or stops it, as the run lives on in the run service
 * and not in the window.
 */
#include "formix/picking/dlg_indicator_sel_stock.h"
#include "formix/picking/dlg_set_stock_and_time.h"
#include "formix/picking/dlg_union_list.h"
#include "formix/picking/indicator_pick_runs.h"
#include "formix/picking/picking_test_support.h"

#include "platform/testing/modal_answer.h"

namespace {

using picking_testing::ActivateOnlySearchResult;
using picking_testing::Choose;
using picking_testing::Entries;
using picking_testing::kLeftOpen;
using picking_testing::Pick;
using picking_testing::PickingTreesTest;
using picking_testing::RunWithSteps;
using picking_testing::Shown;
using picking_testing::Text;
using picking_testing::Type;
using platform::ModalKind;

class IndicatorPickingTest : public PickingTreesTest {
protected:
    // The formulas go both into the trees the window picks from and into the host's own list. MAS
    // has three named lines; ONELINE has one without a name.
    void SetUp() override {
        PickingTreesTest::SetUp();
        // Last closes are 5 ... 14 for the ten instruments.
        trees->Add("MAS", 1, "MA1:C;MA2:C-1;MA3:C-2;");
        trees->Add("ONELINE", 1, "C;");
        host->formulas.Add("MAS", "MA1:C;MA2:C-1;MA3:C-2;");
        host->formulas.Add("ONELINE", "C;");
    }
    // Stops a run that a failed check may have left behind, before the base fixture takes down the
    // host that answers the stop.
    void TearDown() override {
        StopIndicatorPicks();
        PickingTreesTest::TearDown();
    }

    // Opens the window over the program's window; steps play the user inside its modal loop.
    INT_PTR Open(const std::function<void(CDlgIndicatorSelStock&)>& steps) {
        CDlgIndicatorSelStock dialog(CWnd::FromHandle(host->window), host->window);
        return RunWithSteps(answers, dialog, CDlgIndicatorSelStock::kTemplate, [&](HWND) { steps(dialog); });
    }
    // The program reports the run to the library's run service, which hands the runs over.
    void ServeRun() {
        // Reports must go to the service's receiver, since the picking window has closed by now.
        host->requester = IndicatorPickReceiver();
        host->ServeUntilRunEnded();
    }
    std::vector<std::string> Asked() const { return answers.MessageBoxTexts(); }
};

// The window hands the run over and closes at once; the run, evaluated afterwards, reads only the
// service's copies, which go when the program reports the end.
TEST_F(IndicatorPickingTest, ASingleConditionRunsAfterTheWindowHasGone) {
    const INT_PTR ended = Open([&](CDlgIndicatorSelStock& dialog) {
        EXPECT_EQ(Text(dialog, CDlgIndicatorSelStock::kRangeText), "不使用历史时段选股!\r\n上海Ａ股,深圳Ａ股");
        Choose(dialog, "MAS");
        EXPECT_EQ(Entries(dialog, CDlgIndicatorSelStock::kLineList),
                  (std::vector<std::string>{"MA1", "MA2", "MA3"}));
        Pick(dialog, CDlgIndicatorSelStock::kLineList, "MA2");
        // The line being compared is missing from the values offered for it.
        EXPECT_EQ(Entries(dialog, CDlgIndicatorSelStock::kFirstValue), (std::vector<std::string>{"MA1", "MA3"}));
        EXPECT_EQ(Text(dialog, CDlgIndicatorSelStock::kFirstValue), "MA1");
        Pick(dialog, CDlgIndicatorSelStock::kCompareList, "介于");
        EXPECT_TRUE(Shown(dialog, CDlgIndicatorSelStock::kSecondValue));
        EXPECT_TRUE(Shown(dialog, CDlgIndicatorSelStock::kBetweenLabel));
        Pick(dialog, CDlgIndicatorSelStock::kCompareList, "上穿");
        EXPECT_FALSE(Shown(dialog, CDlgIndicatorSelStock::kSecondValue));
        Pick(dialog, CDlgIndicatorSelStock::kCompareList, "大于");
        // Typed last, because changing the line or the comparison puts the value boxes back.
        Type(dialog, CDlgIndicatorSelStock::kFirstValue, "10");
        dialog.CheckDlgButton(CDlgIndicatorSelStock::kExactRights, BST_CHECKED);
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(ended, IDOK);
    EXPECT_EQ(host->Codes(messages::CompileDataMessage()),
              (std::vector<WPARAM>{pick_code::RunIndicator, pick_code::PickerClosed}));
    // The combined bit is set for a single condition as well, although the combined pointer
    // checked below is null.
    EXPECT_EQ(host->started.options, PickSingleCondition | PickCombinedCondition | 0x0020);
    EXPECT_EQ(host->started.endDate, 20260227) << "no end date: today";
    EXPECT_EQ(host->started.startDate, 0);
    EXPECT_EQ(host->started.runCounter, 0);
    EXPECT_EQ(host->started.combined, nullptr);
    EXPECT_EQ(host->startedSingle.formulaName, "MAS");
    EXPECT_EQ(host->startedSingle.lineName, "MA2");
    EXPECT_EQ(host->startedSingle.compare.kind, 0);
    EXPECT_EQ(host->startedSingle.compare.operand1, "10");
    // The run counts as running though nothing has served it yet and its window is gone.
    EXPECT_EQ(IndicatorPicksRunning(), 1u);
    ServeRun();
    EXPECT_EQ(IndicatorPicksRunning(), 0u);
}

// The list shows the title "第1条指标线" for a line without a name, and that title must not travel as
// the line's name.
TEST_F(IndicatorPickingTest, AnUnnamedLineIsSentEmpty) {
    Open([&](CDlgIndicatorSelStock& dialog) {
        Choose(dialog, "ONELINE");
        EXPECT_EQ(Entries(dialog, CDlgIndicatorSelStock::kLineList), std::vector<std::string>{"第1条指标线"});
        EXPECT_EQ(Text(dialog, CDlgIndicatorSelStock::kFirstValue), "0");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(host->startedSingle.lineName, "");
    EXPECT_EQ(host->startedSingle.compare.operand1, "0");
    ServeRun();
}

// A combined condition in the panel goes before the formula chosen in the tree.
TEST_F(IndicatorPickingTest, ACombinedConditionTakesPrecedence) {
    Open([&](CDlgIndicatorSelStock& dialog) {
        CWnd* add = dialog.Panel().GetDlgItem(CDlgUnionList::kAdd);
        EXPECT_FALSE(add->IsWindowEnabled());
        Choose(dialog, "MAS");
        EXPECT_TRUE(add->IsWindowEnabled());
        Type(dialog, CDlgIndicatorSelStock::kFirstValue, "7");
        dialog.Panel().SendMessage(WM_COMMAND, CDlgUnionList::kAdd, 0);
        // A formula chosen after the add must not change the condition already in the panel.
        Choose(dialog, "ONELINE");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    // PickSingleCondition is absent, although ONELINE was still chosen in the tree.
    EXPECT_EQ(host->started.options, PickCombinedCondition);
    EXPECT_EQ(host->started.single, nullptr);
    ASSERT_EQ(host->startedCombined.subs.GetSize(), 1);
    ASSERT_EQ(host->startedCombined.subs[0]->conditions.GetSize(), 1);
    const SingleSelCondition& added = *host->startedCombined.subs[0]->conditions[0];
    EXPECT_EQ(added.formulaName, "MAS");
    // No line was picked, so MA3 is the window's own first choice among the three.
    EXPECT_EQ(added.lineName, "MA3");
    EXPECT_EQ(added.compare.operand1, "7");
    ServeRun();
}

// Without a condition, or with the bare "组合条件" root, nothing runs and the window stays.
TEST_F(IndicatorPickingTest, RunningWithoutAConditionAsksForOne) {
    // The empty string stands for a window in which nothing is chosen.
    for (const char* chosen : {"", kTitleCombinedConditions}) {
        host->calls.clear();
        const INT_PTR ended = Open([&](CDlgIndicatorSelStock& dialog) {
            if (*chosen)
                Choose(dialog, chosen);
            dialog.SendMessage(WM_COMMAND, IDOK, 0);
        });
        // kLeftOpen tells that the steps ended with the dialog still open, so the press on the run
        // button did not close it.
        EXPECT_EQ(ended, kLeftOpen) << chosen;
        EXPECT_EQ(host->Codes(messages::CompileDataMessage()), std::vector<WPARAM>{pick_code::PickerClosed});
    }
    EXPECT_EQ(Asked(), (std::vector<std::string>{"请输入选股条件再执行,谢谢！", "请输入选股条件再执行,谢谢！"}));
}

// The range dialog's history period shows as dates.
TEST_F(IndicatorPickingTest, TheRangeTextFollowsTheHistoryPeriod) {
    // Set up before the window opens, because the range dialog is modal and has to be answered
    // while the steps below wait for it.
    answers.Act(
        ModalKind::Dialog,
        [](HWND window) {
            CWnd* dialog = CWnd::FromHandle(window);
            dialog->GetDlgItem(CDlgSetStockAndTime::kHistoryBox)->SendMessage(BM_CLICK, 0, 0);
            // The third SYSTEMTIME field is the day of the week and the fourth the day, so this is
            // 5 January 2026, 20260105 in the request.
            SYSTEMTIME start{2026, 1, 0, 5, 0, 0, 0, 0};
            SYSTEMTIME end{2026, 2, 0, 10, 0, 0, 0, 0};
            dialog->GetDlgItem(CDlgSetStockAndTime::kStartPicker)
                ->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
            dialog->GetDlgItem(CDlgSetStockAndTime::kEndPicker)
                ->SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
            // Closing with IDCANCEL still keeps the period, as the range dialog writes into the
            // window's request.
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        },
        IDCANCEL, CDlgSetStockAndTime::kTemplate);
    Open([&](CDlgIndicatorSelStock& dialog) {
        dialog.SendMessage(WM_COMMAND, CDlgIndicatorSelStock::kRange, 0);
        EXPECT_EQ(Text(dialog, CDlgIndicatorSelStock::kRangeText),
                  "使用历史时段选股!\r\n选股时段为：2026-1-5 至 2026-2-10 止\r\n上海Ａ股,深圳Ａ股");
        Choose(dialog, "ONELINE");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(host->started.options & 0x1000, 0x1000);
    EXPECT_EQ(host->started.startDate, 20260105);
    EXPECT_EQ(host->started.endDate, 20260210);
    ServeRun();
}

// Closing the library during a run asks the program to stop and waits for the run's end.
TEST_F(IndicatorPickingTest, StoppingThePicksWaitsForTheRunsEnd) {
    Open([&](CDlgIndicatorSelStock& dialog) {
        Choose(dialog, "ONELINE");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(IndicatorPicksRunning(), 1u);
    host->requester = IndicatorPickReceiver();
    // The run is started but not served to its end, so StopIndicatorPicks has something to wait
    // for.
    host->run->Start();
    StopIndicatorPicks();
    EXPECT_EQ(IndicatorPicksRunning(), 0u);
    const std::vector<WPARAM> codes = host->Codes(messages::CompileDataMessage());
    EXPECT_NE(std::find(codes.begin(), codes.end(), pick_code::StopRun), codes.end());
    EXPECT_TRUE(host->ended);
    // After the stop the service has no receiver window left for further reports.
    EXPECT_EQ(IndicatorPickReceiver(), nullptr);
}

// While the program shows "终止" on the run button, pressing it asks the program to stop and runs
// nothing; code 4 gives the button its caption back.
TEST_F(IndicatorPickingTest, TheStopCaptionStopsTheProgramsRun) {
    const INT_PTR ended = Open([&](CDlgIndicatorSelStock& dialog) {
        Choose(dialog, "ONELINE");
        dialog.SetDlgItemText(IDOK, "终止");
        dialog.SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_EQ(Text(dialog, IDOK), "执行");
        // No PickerClosed yet: pressing the button to stop leaves the window open.
        EXPECT_EQ(host->Codes(messages::CompileDataMessage()), std::vector<WPARAM>{pick_code::StopRun});
        // The same caption again, now taken back by the program's message rather than by a press.
        dialog.SetDlgItemText(IDOK, "终止");
        dialog.SendMessage(messages::CompileDataMessage(), 4, 0);
        EXPECT_EQ(Text(dialog, IDOK), "执行");
    });
    EXPECT_EQ(ended, kLeftOpen);
    EXPECT_EQ(IndicatorPicksRunning(), 0u);
}

// "查找&F" opens the formula search; the result the user activates there becomes the condition.
TEST_F(IndicatorPickingTest, AFormulaFoundInTheSearchBecomesTheCondition) {
    Open([&](CDlgIndicatorSelStock& dialog) {
        dialog.SendMessage(WM_COMMAND, CDlgIndicatorSelStock::kFind, 0);
        // The keyword in lower case finds MAS, which has to be the sole hit for this helper.
        ActivateOnlySearchResult(dialog.FormulaSearch(), "mas");
        // The choice has to reach the tree, the condition and the editor alike, as if the user had
        // clicked the item.
        EXPECT_EQ(dialog.Tree()->GetItemText(dialog.Tree()->GetSelectedItem()), "MAS");
        EXPECT_EQ(dialog.Condition().formulaName, "MAS");
        EXPECT_EQ(Entries(dialog, CDlgIndicatorSelStock::kLineList),
                  (std::vector<std::string>{"MA1", "MA2", "MA3"}));
    });
}

} // namespace
