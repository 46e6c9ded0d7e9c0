/*
 * Drives the real wizard through clicks, keys and messages and checks what the user sees as well
 * as what the driver holds. RunWizard runs a lambda while the dialog is open and returns the
 * dialog's result; the sheet object outlives its window, so its driver and log are still read
 * afterwards. Values belonging to windows that close with the sheet are copied out inside the
 * lambda. The onNotify hook looks at or disturbs the sheet in the middle of a run.
 */
#include "formix/systest_ui/sheet_exch_main.h"

#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/dlg_exch_param_set.h"
#include "formix/systest_ui/dlg_single_exch_calc_result.h"
#include "formix/systest_ui/systest_ui_test_support.h"
#include "formix/systest_ui/wiz_page_exch_buy.h"
#include "formix/systest_ui/wiz_page_exch_result.h"
#include "formix/systest_ui/wiz_page_exch_sell.h"
#include "formix/systest_ui/wiz_page_union_exch_cacl_result.h"
#include "formix/systest_ui/wizard_test_support.h"
#include "platform/controls/list_ctrl_test_support.h"
#include "platform/testing/gbk_text.h"

#include <cstring>

namespace {

using platform::ModalKind;
using systest_ui_testing::WizardTest;

class SheetTest : public WizardTest {
protected:
    // The formula chosen and every page passed with Next, so each stores its record.
    void WalkToTheSettingsPage(CExpression* formula) {
        ChooseFormula(formula);
        for (int i = 0; i < 4; ++i)
            Click(kWizardNextId);
        // A failed ASSERT leaves only this helper; the calling lambda carries on with its next
        // statement.
        ASSERT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kSettingsPage));
    }
    // Through the five pages with the trading system and a close-out that never comes, then run.
    void SetUpAndRunHandCase() {
        ChooseFormula(system);
        Click(kWizardNextId);
        Click(kWizardNextId);
        auto* sell = PageOf<CWizPageExchSell>(CSheetExchMain::kSellPage);
        sell->SetDlgItemText(CWizPageExchSell::kPeriodsEdit, "1000");
        Click(kWizardNextId);
        Click(kWizardNextId);
        ASSERT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kSettingsPage));
        // Next is disabled on the last page, so Enter reaches OnWizardFinish and starts the run.
        PressEnter();
        WaitForRunEnd();
    }
    std::vector<double> Parameters(CExpression* formula) {
        CArray<double, double> values;
        ReadFormulaParameters(formula, values);
        return std::vector<double>(values.GetData(), values.GetData() + values.GetSize());
    }
};

// Compares a run set up through the pages with one whose records are filled in directly, so a page
// that stores a wrong value shows up as a different total record.
TEST_F(SheetTest, TheHandCaseRunFromTheWizardGivesTheEngineRecord) {
    std::string windowTitle;
    std::string firstReportLine;
    bool stopWhileRunning = false, stripHiddenWhileRunning = false, progressShown = false;
    sheet->onNotify = [&](WPARAM code) {
        if (code == kExchNotifyProgress) {
            // Overwritten at each progress notification, so the last one before the run ends
            // decides the three flags.
            stopWhileRunning = RunButton() == "停止";
            stripHiddenWhileRunning = !sheet->TabStrip().IsWindowVisible();
            progressShown = sheet->ProgressBar().IsWindowVisible();
        }
    };
    EXPECT_EQ(RunWizard([&] {
                  SetUpAndRunHandCase();
                  ASSERT_NE(sheet->ResultWindow(), nullptr);
                  CString title;
                  sheet->ResultWindow()->GetWindowText(title);
                  windowTitle = std::string(title);
                  firstReportLine = systest_ui_testing::Lines(sheet->ResultWindow()->Report()).at(0);
                  EXPECT_EQ(RunButton(), "执行");
                  EXPECT_TRUE(sheet->TabStrip().IsWindowVisible());
                  EXPECT_FALSE(sheet->ProgressBar().IsWindowVisible());
                  Click(CSheetExchMain::kCloseButton);
              }),
              IDCANCEL);
    EXPECT_TRUE(stopWhileRunning);
    EXPECT_TRUE(stripHiddenWhileRunning);
    EXPECT_EQ(sheet->FindPage(CSheetExchMain::kResultsPage), nullptr) << "nothing optimised: no results page";
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(sheet->log.back(), kExchNotifyFinished);
    EXPECT_GBK_EQ("交易系统-MACROSS(5,10)-评测结果", windowTitle);
    EXPECT_GBK_EQ("------------------------------系统测试摘要-----------------------------------",
                  firstReportLine);
    EXPECT_TRUE(answers.Unanswered().empty()) << "no message came up";

    // The same test set up by hand on a driver of its own.
    systest_testing::NotifyRecorder recorder;
    CExchCalcMain reference(*host, "");
    reference.Notifier().window = recorder.hwnd;
    reference.Notifier().message = systest_testing::NotifyRecorder::kMessage;
    TExchExp exp;
    exp.formula = system;
    reference.SetParam(exp);
    TExchBuy buy;
    // Copied from the wizard's driver, so both runs use the same bar count whatever value the
    // wizard starts with.
    buy.barCount = sheet->Driver().Buy().barCount;
    buy.compare.kind = 9;
    buy.lineName = "ENTERLONG";
    buy.compare.operand1 = "EXITLONG";
    buy.compare.operand2 = "";
    reference.SetParam(buy);
    TExchSell sell;
    // The same number that SetUpAndRunHandCase types into the periods edit; the two have to change
    // together.
    sell.closeAfterPeriods = 1000;
    reference.SetParam(sell);
    TExchModel model;
    model.stocks.Add(&hostWindow->entries[0]->info);
    reference.SetParam(model);
    ASSERT_EQ(reference.Start(), 0);
    recorder.ServeUntilEnded();
    ASSERT_EQ(recorder.log.back().code, kExchNotifyFinished);
    const TCaclAllStockResult* wizard = sheet->Driver().GetSummary(-1);
    const TCaclAllStockResult* hand = reference.GetSummary(-1);
    ASSERT_NE(wizard, nullptr);
    ASSERT_NE(hand, nullptr);
    // Makes sure there were trades at all, since two empty records would also compare equal below.
    // The unary plus hands EXPECT_GT a temporary instead of a reference to the field.
    EXPECT_GT(+hand->tradeCount, 3);
    // The comparison is bytewise, so it covers each field of the record and would also notice
    // differing padding.
    EXPECT_EQ(std::memcmp(&wizard->TotalRecord(), &hand->TotalRecord(), sizeof(TCaclOneStockResult)), 0);
    EXPECT_EQ(Parameters(system), (std::vector<double>{5, 10})) << "the formula keeps its values";
}

TEST_F(SheetTest, EnterMovesOnAndOnTheLastPageRuns) {
    RunWizard([&] {
        ChooseFormula(system);
        std::vector<int> pages;
        for (int i = 0; i < 4; ++i) {
            PressEnter();
            pages.push_back(ActiveId());
        }
        EXPECT_EQ(pages, (std::vector<int>{135, 136, 137, 138}));
        EXPECT_FALSE(Enabled(kWizardNextId));
        EXPECT_TRUE(Enabled(kWizardFinishId));
        EXPECT_EQ(sheet->TabStrip().Tab(4).state, CTabCtrlExch::kSelected);
        // Nothing has been logged yet: the first four presses only turned pages, and the fifth one
        // below starts the run.
        EXPECT_TRUE(sheet->log.empty());
        PressEnter();
        WaitForRunEnd();
        EXPECT_EQ(sheet->log.back(), kExchNotifyFinished);
        EXPECT_GBK_EQ("系统评测-MACROSS-测试设置", Caption());
        Click(CSheetExchMain::kCloseButton);
    });
}

// The jump asks only the method page to store itself. The buy and sell pages are skipped, so
// neither their windows nor their stored values may come from the jump.
TEST_F(SheetTest, JumpingFromTheFirstToTheFourthTabStoresTheMethodOnly) {
    TExchSell sellBefore;
    sellBefore = sheet->Driver().Sell();
    RunWizard([&] {
        EXPECT_EQ(RunButton(), "执行");
        EXPECT_FALSE(Enabled(kWizardFinishId));
        EXPECT_FALSE(Enabled(kWizardBackId));
        ChooseFormula(indicator);
        auto* method = PageOf<CWizPageExchSelIndicator>(CSheetExchMain::kMethodPage);
        CComboBox* periods =
            static_cast<CComboBox*>(method->GetDlgItem(CWizPageExchSelIndicator::kPeriodList));
        // The row index counts from zero: row 6 has to arrive in the record as period 7, checked
        // after the wizard closes.
        periods->SetCurSel(6);
        ClickTab(3);
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kModelPage));
        EXPECT_EQ(sheet->TabStrip().Tab(3).state, CTabCtrlExch::kSelected);
        EXPECT_EQ(sheet->TabStrip().Tab(0).state, CTabCtrlExch::kNormal);
        EXPECT_EQ(sheet->FindPage(CSheetExchMain::kBuyPage)->m_hWnd, nullptr) << "never visited";
        EXPECT_TRUE(Enabled(kWizardBackId));
        // Tab 3 of five pages is not the last one (index 4), so Back goes on while the run button
        // stays off.
        EXPECT_FALSE(Enabled(kWizardFinishId));
        Click(CSheetExchMain::kCloseButton);
    });
    EXPECT_EQ(sheet->Driver().Formula().formula, indicator);
    EXPECT_EQ(sheet->Driver().Formula().period, 7) << "周线";
    // The buy record was reset once for the new formula; the close-out record is untouched.
    EXPECT_GBK_EQ("MA5", std::string(sheet->Driver().Buy().lineName));
    EXPECT_EQ(std::string(sheet->Driver().Buy().compare.operand1), "5");
    EXPECT_EQ(std::string(sheet->Driver().Buy().compare.operand2), "5");
    // Compares one run of neighbouring fields starting at closeAfterEnabled: 5 ints, 3 floats and
    // 4 shorts, 20 + 12 + 8 = 40 bytes. Inserting or reordering fields of TExchSell there changes
    // what is covered.
    EXPECT_EQ(std::memcmp(&sheet->Driver().Sell().closeAfterEnabled, &sellBefore.closeAfterEnabled,
                          sizeof(int) * 5 + sizeof(float) * 3 + sizeof(short) * 4),
              0);
}

// Without a formula the method page refuses to be left, SwitchToTab returns 1, and the strip must
// not move its selection to the clicked tab.
TEST_F(SheetTest, TheFifthTabWithoutAFormulaWarnsAndKeepsTheTabs) {
    RunWizard([&] {
        ClickTab(4);
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kMethodPage));
        // The first tab stays the selected one (the mouse may still make the clicked one hot).
        std::vector<bool> selected;
        for (int i = 0; i < 5; ++i)
            selected.push_back(sheet->TabStrip().Tab(i).state == CTabCtrlExch::kSelected);
        EXPECT_EQ(selected, (std::vector<bool>{true, false, false, false, false}));
        Click(CSheetExchMain::kCloseButton);
    });
    EXPECT_EQ(Messages(), (std::vector<std::string>{"请选择指标!"}));
    // Index 1 although Messages() holds a single text: the two lists do not share their indexes.
    EXPECT_EQ(answers.Requests().at(1).caption, "评测系统提示");
}

// No test runs here; the notifications are sent by hand. SendMessage returns only after the sheet
// has handled them, so the button can be read straight away.
TEST_F(SheetTest, EveryFailureCodeShowsItsMessageAndReturnsToIdle) {
    const struct {
        LPARAM code;
        const char* text; // null: no message
    } cases[] = {
        {1, "计算失败:未知的原因!"},
        {100, "计算失败:没有用于计算的数据!"},
        {101, "计算失败:传入无效的参数!"},
        {102, "计算失败:没有指定公式或公式不正确!"},
        {103, "计算失败:单支股票的计算不成功!"},
        {104, "计算失败:系统内存不足或其它内存错误!"},
        {105, "计算失败:对各股票评测结果的统计不成功!"},
        {106, nullptr},
        {7, nullptr},
    };
    std::vector<std::string> buttons;
    RunWizard([&] {
        for (const auto& c : cases) {
            // Each case first goes into the running state, so the idle caption afterwards proves a
            // real return and not a leftover.
            sheet->SendMessage(messages::CompileDataMessage(), kExchNotifyStarted, 0);
            EXPECT_EQ(RunButton(), "停止");
            sheet->SendMessage(messages::CompileDataMessage(), kExchNotifyFailed, c.code);
            buttons.push_back(RunButton());
            EXPECT_TRUE(sheet->TabStrip().IsWindowVisible()) << c.code;
        }
        Click(CSheetExchMain::kCloseButton);
    });
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        // Codes 106 and 7 add no text, so nine cases give seven messages but nine button captions.
        if (c.text)
            expected.push_back(c.text);
    }
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(buttons, std::vector<std::string>(std::size(cases), "执行"));
}

// Follows an optimisation from choosing the range, through the list and its sorting, to the
// details of one row and back to the settings page.
TEST_F(SheetTest, AnOptimisationListsItsCombinationsAndDetailsOpenTheChosenOne) {
    std::string detailTitle;
    std::vector<std::string> values;
    RunWizard([&] {
        WalkToTheSettingsPage(system);
        auto* settings = PageOf<CWizPageExchResult>(CSheetExchMain::kSettingsPage);
        // The answer is registered before the button is clicked, because the click opens a modal
        // dialog and does not return until that has closed.
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                CWnd* set = CWnd::FromHandle(dialog);
                Click(CDlgExchParamSet::kFirstBox, set);
                // The three edits hold start, end and step of the first parameter: 3 to 5 by 1
                // gives 3, 4 and 5, hence the three rows (3,10), (4,10) and (5,10).
                set->SetDlgItemText(CDlgExchParamSet::kFirstEdit, "3");
                set->SetDlgItemText(CDlgExchParamSet::kFirstEdit + 1, "5");
                set->SetDlgItemText(CDlgExchParamSet::kFirstEdit + 2, "1");
                Click(CDlgExchParamSet::kOkButton, set);
            },
            IDCANCEL, CDlgExchParamSet::kTemplate);
        Click(CWizPageExchResult::kOptimizeButton, settings);
        EXPECT_NE(systest_ui_testing::WholeText(settings->Report()).find("系统将对以下参数进行优化"),
                  std::string::npos);
        Click(kWizardFinishId);
        WaitForRunEnd();
        ASSERT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kResultsPage));
        EXPECT_EQ(RunButton(), "详情");
        EXPECT_GBK_EQ("系统评测-MACROSS-参数优化", Caption());
        auto* results = PageOf<CWizPageUnionExchCaclResult>(CSheetExchMain::kResultsPage);
        CListCtrl& list = results->List();
        ASSERT_EQ(list.GetItemCount(), 3);
        values = platform::testing::ColumnTexts(list, 0);
        // Nothing chosen yet: neither the details nor a double click open anything.
        Click(kWizardFinishId);
        platform::testing::SendItemActivate(*results, list, NM_DBLCLK, -1);
        EXPECT_EQ(sheet->ResultWindow(), nullptr);
        // A column clicked twice sorts descending both times: by id, the last combination first.
        for (int click = 0; click < 2; ++click) {
            // The header click is imitated by its notification. LVN_COLUMNCLICK carries -1 as the
            // item, and iSubItem names the column. It goes to the page because a list view
            // notifies its parent.
            NMLISTVIEW columnClick{};
            columnClick.hdr = {list.m_hWnd, static_cast<UINT_PTR>(CWizPageUnionExchCaclResult::kList),
                               static_cast<UINT>(LVN_COLUMNCLICK)};
            columnClick.iItem = -1;
            columnClick.iSubItem = 0;
            results->SendMessage(WM_NOTIFY, CWizPageUnionExchCaclResult::kList,
                                 reinterpret_cast<LPARAM>(&columnClick));
            EXPECT_EQ(platform::testing::ColumnTexts(list, 0),
                      (std::vector<std::string>{"(5,10)", "(4,10)", "(3,10)"}))
                << click;
        }
        // Row 1 of (5,10), (4,10), (3,10) is (4,10), which the title of the result window has to
        // name.
        systest_ui_testing::PressListRow(list, 1);
        Click(kWizardFinishId);
        ASSERT_NE(sheet->ResultWindow(), nullptr);
        CString title;
        sheet->ResultWindow()->GetWindowText(title);
        detailTitle = std::string(title);
        // Back from the results deletes that page, which brings the page count down to five and
        // with it the run caption.
        Click(kWizardBackId);
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kSettingsPage));
        EXPECT_EQ(sheet->FindPage(CSheetExchMain::kResultsPage), nullptr);
        EXPECT_EQ(RunButton(), "执行");
        Click(CSheetExchMain::kCloseButton);
    });
    EXPECT_EQ(values, (std::vector<std::string>{"(3,10)", "(4,10)", "(5,10)"}));
    EXPECT_GBK_EQ("交易系统-MACROSS(4,10)-评测结果", detailTitle) << "the second row after sorting";
    // The run went through 3, 4 and 5 for the first parameter, yet the formula must come out with
    // its own 5.
    EXPECT_EQ(Parameters(system), (std::vector<double>{5, 10}));
}

// The six extra stocks of 300 bars each give the run more work. The lambda never clicks the close
// button, so the IDCANCEL can only come from the close posted by the hook.
TEST_F(SheetTest, ClosingDuringARunWaitsForTheWorker) {
    for (int i = 0; i < 6; ++i)
        hostWindow->Add(0x1101, ("60001" + std::to_string(i)).c_str(),
                        systest_ui_testing::SwingingBars(300, i));
    // The close is posted, not sent, so the sheet handles it after this hook has returned.
    sheet->onNotify = [&](WPARAM code) {
        // The user closes the wizard while the first progress shows.
        if (code == kExchNotifyStarted)
            sheet->PostMessage(WM_COMMAND, CSheetExchMain::kCloseButton, 0);
    };
    EXPECT_EQ(RunWizard([&] {
                  WalkToTheSettingsPage(system);
                  Click(kWizardFinishId);
                  WaitForRunEnd();
              }),
              IDCANCEL);
    EXPECT_TRUE(sheet->Driver().IsIdle());
    // The sheet is marked as closing before it waits for the worker, so even a run that finishes
    // in time opens no result window.
    EXPECT_EQ(sheet->ResultWindow(), nullptr);
    EXPECT_EQ(Parameters(system), (std::vector<double>{5, 10}));
}

TEST_F(SheetTest, StoppingARunReturnsToIdle) {
    // The command is sent, so the stop is carried out before the hook returns. It relies on the
    // caption already reading 停止 at this point, as OnWizardFinish would otherwise not take it as a
    // stop.
    sheet->onNotify = [&](WPARAM code) {
        // Pressed while the worker waits for its start to be heard, so the run cannot end first.
        if (code == kExchNotifyStarted)
            sheet->SendMessage(WM_COMMAND, kWizardFinishId, 0);
    };
    RunWizard([&] {
        WalkToTheSettingsPage(system);
        Click(kWizardFinishId);
        WaitForRunEnd();
        EXPECT_EQ(sheet->log.back(), kExchNotifyFailed);
        EXPECT_EQ(RunButton(), "执行");
        EXPECT_EQ(sheet->ResultWindow(), nullptr);
        Click(CSheetExchMain::kCloseButton);
    });
    // The run does end with the failed notification and the sheet is not closing, so it is the
    // stop's own code, one without a text in FailureText, that keeps the message away.
    EXPECT_TRUE(Messages().empty()) << "a stop is no failure to report";
    EXPECT_EQ(Parameters(system), (std::vector<double>{5, 10}));
}

} // namespace
