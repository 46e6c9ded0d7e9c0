/*
 * Plays the optimisation dialog through its real controls: each test hands RunDialog a function
 * that runs inside the modal loop, presses buttons and reads the list. The batch works alongside
 * the message loop, so tests that need its results call WaitForBatchEnd, which serves messages
 * until the status text reports the end. The dialog object outlives DoModal, which lets a test
 * examine the batch after the window has closed.
 */
#include "formix/systest_ui/dlg_exch_optimize.h"

#include "formix/editor/dlg_stock_list.h"
#include "formix/systest_ui/wizard_test_support.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/gbk_text.h"

#include <atomic>
#include <map>
#include <new>

namespace {

using systest_ui_testing::WizardTest;

// The program's host, except that the evaluation of one formula runs out of memory, which ends its
// run with a failure.
class FailingFormulaHost : public CompileDataHost {
public:
    using CompileDataHost::CompileDataHost;
    // The throw comes before the count, so evaluations holds only calls passed on to the real
    // host; a failing formula stays at 0.
    int CalcSignals(TExchCalcRequest& request) override {
        if (request.formula == failing.load())
            throw std::bad_alloc();
        ++evaluations[request.formula];
        return CompileDataHost::CalcSignals(request);
    }
    // Atomic because the test sets it on its own thread while the worker reads it.
    std::atomic<CExpression*> failing = nullptr;
    // Written by the worker only, read once the batch has ended.
    std::map<CExpression*, int> evaluations;
};

class SelectionTest : public WizardTest {
protected:
    // ZETA's N has the value 5 and a range from 3 to 7 in steps of 2, which makes three runs: 3, 5
    // and 7. ALPHA has no parameters. ZETA is added first, so finding ALPHA in row 0 shows that
    // the tree sorts by name.
    void SetUp() override {
        WizardTest::SetUp();
        zeta = trees->Add("ZETA", FormulaKindSystem, "ENTERLONG:CROSS(C,MA(C,N));EXITLONG:CROSS(MA(C,N),C);",
                          {{"N", tradetest_testing::FormulaParameter(5, 3, 7, 2)}});
        alpha = trees->Add("ALPHA", FormulaKindSystem, "ENTERLONG:C>REF(C,1);EXITLONG:C<REF(C,1);");
    }
    // Runs the dialog over the host (the program's when none is given); act plays inside it.
    void RunDialog(std::function<void(CDlgExchOptimize&)> act, ExchHost* over = nullptr) {
        dialog = std::make_unique<CDlgExchOptimize>(nullptr, over ? *over : *host, "");
        // The answer must be registered before DoModal, which does not return until the dialog
        // closes.
        answers.Act(
            platform::ModalKind::Dialog, [this, act](HWND) { act(*dialog); }, IDCANCEL,
            CDlgExchOptimize::kTemplate);
        dialog->DoModal();
    }
    std::vector<std::string> Column(int column) {
        return platform::testing::ColumnTexts(dialog->List(), column);
    }
    std::string Status() {
        CString text;
        dialog->GetDlgItemText(CDlgExchOptimize::kStatusText, text);
        return std::string(text);
    }
    // BM_CLICK is handled before SendMessage returns; the messages it leaves in the queue are then
    // served, so a test can check their effects right after the press.
    void Press(int id) {
        dialog->GetDlgItem(id)->SendMessage(BM_CLICK);
        platform::testing::RunUntilIdle();
    }
    // Serves messages until the batch reported its end.
    void WaitForBatchEnd() {
        // The finished text is the sole sign of the end, so a test that runs a second batch must
        // clear it first. The text is still readable while the control is hidden.
        while (Status() != "完成优选!") {
            MSG msg;
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessage(&msg);
            // Checked again after the queue is drained, so that the wait is skipped when the end
            // has just been handled. The wait wakes on new input or after 50 ms.
            if (Status() != "完成优选!")
                MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        }
    }

    // ZETA's N as the formula holds it.
    double Parameters() {
        CValue* found = nullptr;
        LookupFormula(GetGlobalTable(kFormulaTable), "ZETA", FormulaKindSystem, found);
        CArray<double, double> values;
        ReadFormulaParameters(found ? found->GetExpression() : nullptr, values);
        // -1 stands for anything but exactly one value, so it cannot be mistaken for the expected
        // 5.
        return values.GetSize() == 1 ? values[0] : -1;
    }

    // Kept as a member so that BestResultOf and IsIdle can still be asked after RunDialog returns.
    std::unique_ptr<CDlgExchOptimize> dialog;
    CExpression* zeta = nullptr;
    CExpression* alpha = nullptr;
};

TEST_F(SelectionTest, RowsAreTheTradingSystemsInTreeOrderAndNothingCheckedEndsAtOnce) {
    std::vector<std::string> names, values;
    std::string status;
    RunDialog([&](CDlgExchOptimize& d) {
        names = Column(0);
        values = Column(1);
        // Column 5 is 交易数; no run is stored yet, so all three rows show zero.
        EXPECT_EQ(Column(5), (std::vector<std::string>{"0.00", "0.00", "0.00"}));
        EXPECT_FALSE(d.GetDlgItem(CDlgExchOptimize::kFirstDay)->IsWindowEnabled());
        // With no row checked, serving the pending messages is enough to reach the end, so no wait
        // is needed.
        Press(CDlgExchOptimize::kStartButton);
        status = Status();
        Press(CDlgExchOptimize::kExitButton);
    });
    EXPECT_EQ(names, (std::vector<std::string>{"ALPHA", "MACROSS", "ZETA"}))
        << "the tree keeps names in order";
    EXPECT_GBK_EQ("无参数", values.at(0));
    EXPECT_GBK_EQ("完成优选!", status);
}

TEST_F(SelectionTest, ACheckedSystemGetsTheFiguresOfItsBestRunByTheChosenTarget) {
    std::vector<std::string> after, tradeCounts;
    RunDialog([&](CDlgExchOptimize& d) {
        // The instruments are given to the batch directly, which bypasses the list dialog.
        d.BatchCalc().batchStocks.Add(&hostWindow->entries[0]->info);
        // Row 2 is ZETA, after ALPHA and MACROSS.
        d.List().SetCheck(2);
        auto* target = static_cast<CComboBox*>(d.GetDlgItem(CDlgExchOptimize::kTargetList));
        // Index 3 of the target list is 交易数, which OnOK turns into criterion 4. Setting it before
        // the press matters, as the target is read at the start.
        target->SetCurSel(3);
        Press(CDlgExchOptimize::kStartButton);
        EXPECT_EQ(d.BatchCalc().criterion, kCriterionTradeCount) << "交易数";
        WaitForBatchEnd();
        after = Column(1);
        tradeCounts = Column(5);
        Press(CDlgExchOptimize::kExitButton);
    });
    // ZETA's N runs over 3, 5 and 7; ALPHA and MACROSS were not checked.
    EXPECT_GBK_EQ("无参数", after.at(0));
    EXPECT_GBK_EQ("无参数", after.at(1));
    // Once a best run is stored, the values text holds a parenthesis in place of 无参数.
    EXPECT_NE(after.at(2).find("("), std::string::npos) << platform::testing::Utf8(after.at(2));
    const TExchCaclResult* best = dialog->BatchCalc().BestResultOf("ZETA");
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(after.at(2), std::string(best->ValuesText()));
    char trades[32];
    // The same format as in FillRow, so the two texts can be compared directly.
    std::snprintf(trades, sizeof trades, "%.02f", best->Criterion(kCriterionTradeCount));
    EXPECT_EQ(tradeCounts.at(2), trades);
    // The runs try other values of N, but the best one is not written back to the formula.
    EXPECT_EQ(Parameters(), 5) << "ZETA keeps its own N";
}

// A formula whose run fails keeps the row of its last good run, and the batch goes on with the next.
TEST_F(SelectionTest, AFailingFormulaKeepsItsRowAndTheBatchGoesOn) {
    FailingFormulaHost failingHost(hostWindow->hwnd);
    std::vector<std::string> first, second;
    std::string status;
    RunDialog(
        [&](CDlgExchOptimize& d) {
            d.BatchCalc().batchStocks.Add(&hostWindow->entries[0]->info);
            // The rule the wizard leaves for a trading system: its own buy and sell lines.
            TExchBuy& buy = d.BatchCalc().Buy();
            buy.compare.kind = 9;
            buy.lineName = "ENTERLONG";
            buy.compare.operand1 = "EXITLONG";
            d.List().SetCheck(0);
            d.List().SetCheck(2);
            Press(CDlgExchOptimize::kStartButton);
            WaitForBatchEnd();
            // ALPHA is represented by its trade count in column 5, ZETA by its parameter text in
            // column 1.
            first = {std::string(d.List().GetItemText(0, 5)), std::string(d.List().GetItemText(2, 1))};
            // Set after the first batch, so that ALPHA already has a stored result to keep.
            failingHost.failing = alpha;
            // Leaves the counts of the second batch alone.
            failingHost.evaluations.clear();
            // Without this the next WaitForBatchEnd would return at once on the text of the first
            // batch.
            d.SetDlgItemText(CDlgExchOptimize::kStatusText, "");
            // A finished batch leaves the button reading "停止": one press for "开始", one to start.
            Press(CDlgExchOptimize::kStartButton);
            Press(CDlgExchOptimize::kStartButton);
            WaitForBatchEnd();
            status = Status();
            second = {std::string(d.List().GetItemText(0, 5)), std::string(d.List().GetItemText(2, 1))};
            Press(CDlgExchOptimize::kExitButton);
        },
        &failingHost);
    // Rules out an empty comparison: an ALPHA that had not traded would show 0.00 both times.
    EXPECT_NE(first.at(0), "0.00") << "ALPHA traded in the first batch";
    EXPECT_EQ(second, first);
    EXPECT_EQ(failingHost.evaluations[alpha], 0);
    // One instrument times three values of N gives three evaluations.
    EXPECT_EQ(failingHost.evaluations[zeta], 3) << "ZETA ran its three values of N after ALPHA failed";
    EXPECT_GBK_EQ("完成优选!", status);
    EXPECT_TRUE(answers.Unanswered().empty()) << "a failed run shows no message";
}

// "缺省测试策略" tests one instrument: the first of the list, else the one the program shows;
// "自定测试策略" takes the instruments chosen in the list dialog.
TEST_F(SelectionTest, TheDefaultStrategyTestsOneInstrumentAndTheCustomOneChoosesThem) {
    // Two different instruments, so that the checks can tell which source the dialog took.
    StockUserInfo* shown = &hostWindow->entries[1]->info;
    StockUserInfo* chosen = &hostWindow->entries[0]->info;
    hostWindow->currentStock = shown;
    RunDialog([&](CDlgExchOptimize& d) {
        Press(CDlgExchOptimize::kDefaultRadio);
        EXPECT_EQ(d.BatchCalc().extraStock, shown);
        EXPECT_EQ(d.BatchCalc().batchStocks.GetSize(), 0);
        Press(CDlgExchOptimize::kExitButton);
    });
    std::vector<StockUserInfo*> customList;
    RunDialog([&](CDlgExchOptimize& d) {
        // Registered before the press, because the press opens the list dialog and does not return
        // until it closes. The IDOK answer makes OnCustomStrategy copy the instruments back.
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND chooser) {
                auto* list = dynamic_cast<CDlgStockList*>(CWnd::FromHandlePermanent(chooser));
                ASSERT_NE(list, nullptr);
                EXPECT_EQ(list->AddStock(chosen), 1);
            },
            IDOK, CDlgStockList::kTemplate);
        Press(CDlgExchOptimize::kCustomRadio);
        for (INT_PTR i = 0; i < d.BatchCalc().batchStocks.GetSize(); ++i)
            customList.push_back(d.BatchCalc().batchStocks[i]);
        // This dialog is new, so extraStock is still empty and the first of the list is taken
        // before the list is cleared.
        Press(CDlgExchOptimize::kDefaultRadio);
        EXPECT_EQ(d.BatchCalc().extraStock, chosen) << "the list's first, not the program's";
        EXPECT_EQ(d.BatchCalc().batchStocks.GetSize(), 0);
        Press(CDlgExchOptimize::kExitButton);
    });
    EXPECT_EQ(customList, std::vector<StockUserInfo*>{chosen});
}

TEST_F(SelectionTest, LeavingDuringABatchStopsIt) {
    // Adds the codes 600020 to 600025 with 300 bars each, which gives the batch more work than the
    // single instrument of the other tests.
    for (int i = 0; i < 6; ++i)
        hostWindow->Add(0x1101, ("60002" + std::to_string(i)).c_str(),
                        systest_ui_testing::SwingingBars(300, i));
    RunDialog([&](CDlgExchOptimize& d) {
        for (auto& entry : hostWindow->entries)
            d.BatchCalc().batchStocks.Add(&entry->info);
        Press(CDlgExchOptimize::kCheckAllBox);
        EXPECT_TRUE(d.List().GetCheck(2));
        Press(CDlgExchOptimize::kStartButton);
        Press(CDlgExchOptimize::kExitButton);
    });
    // DoModal has returned by way of OnCancel, which stopped the batch.
    EXPECT_TRUE(dialog->BatchCalc().IsIdle());
    // The destructor stops the batch a second time, now an idle one; N must be unchanged after
    // that as well.
    dialog.reset();
    EXPECT_EQ(Parameters(), 5);
}

} // namespace
