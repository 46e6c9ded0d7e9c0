/*
 * Drives the wizard's pages through their controls and checks what reaches the driver's records.
 * Each test hands RunWizard a callback that works while the wizard is open: it picks a formula,
 * clicks to the page under test, edits and tries to leave. The callback ends by clicking the close
 * button, and most checks on stored records and on the collected messages follow after RunWizard
 * returns. Because a page stores its values when it is left, a test has to click Next or Back
 * before it can expect them in a record.
 */
#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/systest_ui_test_support.h"
#include "formix/systest_ui/wiz_page_exch_buy.h"
#include "formix/systest_ui/wiz_page_exch_model.h"
#include "formix/systest_ui/wiz_page_exch_sell.h"
#include "formix/systest_ui/wizard_test_support.h"

#include "common/formula/stock_link_param.h"
#include "platform/controls/list_box_test_support.h"
#include "platform/testing/gbk_text.h"

namespace {

using systest_ui_testing::WizardTest;

// Adds navigation, combo box and instrument helpers to the shared wizard fixture. They are meant
// to be called inside the RunWizard callback, while the pages exist.
class PagesTest : public WizardTest {
protected:
    // The formula is chosen on the first page, so one click on Next reaches the buy page, two the
    // closing rules and three the model page. A page that refuses to be left stops the walk early.
    void GoToPage(CExpression* formula, int nexts) {
        ChooseFormula(formula);
        for (int i = 0; i < nexts; ++i)
            Click(kWizardNextId);
    }
    // Message boxes since the count given.
    std::vector<std::string> MessagesSince(size_t before) const {
        // The smaller of the two counts keeps the start inside the vector: with three messages,
        // before = 1 returns the last two and before = 5 returns none.
        std::vector<std::string> all = Messages();
        return std::vector<std::string>(
            all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end());
    }
    void Select(CWnd* page, int comboId, int index) {
        auto* combo = static_cast<CComboBox*>(page->GetDlgItem(comboId));
        // SetCurSel sends no CBN_SELCHANGE, so the page would not notice the choice. The
        // notification is sent by hand, as a user's selection would cause it.
        combo->SetCurSel(index);
        page->SendMessage(WM_COMMAND, MAKEWPARAM(comboId, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(combo->m_hWnd));
        platform::testing::RunUntilIdle();
    }
    static std::vector<std::string> Entries(CWnd* page, int comboId) {
        return platform::testing::ComboBoxRows(*static_cast<CComboBox*>(page->GetDlgItem(comboId)));
    }
    // The instrument as the keyboard sprite hands it to the sheet.
    void Pick(WORD market, const char* code) {
        PageOpenParam picked{};
        picked.Reset();
        picked.code.market = market;
        // Exactly six bytes are copied, without a terminator, so the code passed in must have at
        // least six characters.
        std::memcpy(picked.code.code, code, 6);
        // SendMessage returns only after the sheet has handled the message, which is why the
        // address of a local variable can be passed.
        sheet->SendMessage(messages::CompileDragDataMessage(), 0x1000, reinterpret_cast<LPARAM>(&picked));
        platform::testing::RunUntilIdle();
    }
};

// Runs the closing rules through refused inputs and one accepted input, comparing both the message
// and the page that is active afterwards.
TEST_F(PagesTest, CloseOutChecksComeInTheirOrderAndTargetsAreCheckedAsStored) {
    using Sell = CWizPageExchSell;
    // One attempt to leave the page: the ticked boxes, the three checked fields and the expected
    // message. "abc" is not blank, so it passes the empty test and fails as 0; "0.5" and "0.9"
    // fail because they are cut to 0. The case with periods "0" and a blank profit proves that the
    // period is checked first. The accepted case must stay last, since it moves the wizard on to
    // the model page.
    const struct {
        std::vector<int> boxes;
        const char* periods;
        const char* profit;
        const char* loss;
        const char* message; // null: accepted
    } cases[] = {
        {{Sell::kCloseAfterBox}, "", "10", "4", "平仓周期不能为空"},
        {{Sell::kCloseAfterBox}, "0", "10", "4", "平仓周期必须大于0"},
        {{Sell::kCloseAfterBox}, "abc", "10", "4", "平仓周期必须大于0"},
        {{Sell::kCloseAfterBox, Sell::kTakeProfitBox}, "0", "", "4", "平仓周期必须大于0"},
        {{Sell::kTakeProfitBox}, "20", "", "4", "目标利润止赢不能为空"},
        {{Sell::kTakeProfitBox}, "20", "0.5", "4", "目标利润止赢必须大于0"},
        {{Sell::kStopLossBox}, "20", "10", "", "损失止损不能为空"},
        {{Sell::kStopLossBox}, "20", "10", "0.9", "最大损失止损必须大于0"},
        {{}, "20", "10", "4", "平仓条件不能为空"},
        {{Sell::kFallBackBox}, "", "", "", nullptr},
    };
    RunWizard([&] {
        GoToPage(system, 2);
        auto* page = PageOf<Sell>(CSheetExchMain::kSellPage);
        ASSERT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kSellPage));
        for (const auto& c : cases) {
            // Every box is set or cleared for each case, so no tick is carried over from the one
            // before.
            for (int box : {Sell::kCloseAfterBox, Sell::kTakeProfitBox, Sell::kStopLossBox,
                            Sell::kFallBackBox, Sell::kSidewaysBox})
                page->CheckDlgButton(box, std::find(c.boxes.begin(), c.boxes.end(), box) != c.boxes.end());
            page->SetDlgItemText(Sell::kPeriodsEdit, c.periods);
            page->SetDlgItemText(Sell::kProfitEdit, c.profit);
            page->SetDlgItemText(Sell::kLossEdit, c.loss);
            // The fall-back and sideways fields are blank only in the accepted case, which lets
            // the checks after the run show what a blank field stores.
            for (int edit : {Sell::kFallBackDaysEdit, Sell::kFallBackPercentEdit, Sell::kSidewaysDaysEdit,
                             Sell::kSidewaysPercentEdit})
                page->SetDlgItemText(edit, c.message ? "3" : "");
            // Counting first separates this case's message from those of earlier cases.
            const size_t before = Messages().size();
            Click(kWizardNextId);
            EXPECT_EQ(MessagesSince(before),
                      c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
                << c.periods << "/" << c.profit << "/" << c.loss;
            EXPECT_EQ(ActiveId(), c.message ? static_cast<int>(CSheetExchMain::kSellPage)
                                            : static_cast<int>(CSheetExchMain::kModelPage));
        }
        Click(CSheetExchMain::kCloseButton);
    });
    // Read after the wizard has closed, so these values come from the one accepted attempt.
    const TExchSell& stored = sheet->Driver().Sell();
    EXPECT_EQ(stored.fallBackEnabled, 1);
    EXPECT_EQ(stored.closeAfterEnabled, 0);
    EXPECT_EQ(stored.fallBackPeriods, 0) << "an empty field stores 0";
    EXPECT_EQ(stored.fallBackPercent, 0);
    EXPECT_EQ(answers.Requests().at(1).caption, "评测系统提示");
}

// Follows the model page through its radio buttons, instrument list, fee limits and refusal of an
// empty list.
TEST_F(PagesTest, TheModelPageListsTheDefaultInstrumentAndKeepsItsChecks) {
    using Model = CWizPageExchModel;
    // Label texts are collected while the page exists and compared after the wizard has closed.
    std::vector<std::string> looks;
    RunWizard([&] {
        GoToPage(system, 3);
        auto* page = PageOf<Model>(CSheetExchMain::kModelPage);
        ASSERT_EQ(page->StockList().GetItemCount(), 1);
        EXPECT_EQ(std::string(page->StockList().GetItemText(0, 0)), "000001");
        // The hold field belongs to the whole-portfolio choice: hidden at first, shown after
        // kWholeRadio and hidden again after kSingleRadio.
        EXPECT_FALSE(Visible(Model::kHoldEdit, page));
        Click(Model::kWholeRadio, page);
        looks.push_back(Text(Model::kCapitalLabel, page));
        EXPECT_TRUE(Visible(Model::kHoldEdit, page));
        EXPECT_TRUE(Visible(Model::kBuyLimitEdit, page));
        Click(Model::kSingleRadio, page);
        looks.push_back(Text(Model::kCapitalLabel, page));
        EXPECT_FALSE(Visible(Model::kHoldEdit, page));

        // The same code again, then a new one: it is added, selected and deletable.
        Pick(0x1201, "000001");
        // Only this pick adds a row. The one before it is answered with a message, so the count
        // goes from 1 to 2 and not to 3.
        Pick(0x1101, "600000");
        ASSERT_EQ(page->StockList().GetItemCount(), 2);
        // The search starts at -1, before the first row, and returns the first selected one. A
        // result of 1 therefore also shows that row 0 is not selected.
        EXPECT_EQ(page->StockList().GetNextItem(-1, LVNI_SELECTED), 1);
        EXPECT_TRUE(Enabled(Model::kDeleteButton, page));
        // Deleting the last row selects the new last one.
        systest_ui_testing::PressListRow(page->StockList(), 1);
        platform::testing::RunUntilIdle();
        Click(Model::kDeleteButton, page);
        EXPECT_EQ(page->StockList().GetItemCount(), 1);
        EXPECT_EQ(page->StockList().GetNextItem(-1, LVNI_SELECTED), 0);
        // The button is off although row 0 is selected, so the next deletion has to press the row
        // first.
        EXPECT_FALSE(Enabled(Model::kDeleteButton, page));

        // Fee rates that buy nothing or make money from nothing are refused.
        for (const char* fee : {"1", "-0.01"}) {
            // The two values lie just outside the accepted range: 1 is the excluded upper limit
            // and -0.01 is below 0.
            page->SetDlgItemText(Model::kFeeEdit, fee);
            Click(kWizardNextId);
            EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kModelPage)) << fee;
        }
        page->SetDlgItemText(Model::kFeeEdit, "0.001");
        // The fraction is there on purpose: the record is expected to hold 12345, so the capital
        // is cut to a whole number when stored.
        page->SetDlgItemText(Model::kCapitalEdit, "12345.6");
        Click(kWizardNextId);
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kSettingsPage));

        // An empty list cannot be stored.
        Click(kWizardBackId);
        systest_ui_testing::PressListRow(page->StockList(), 0);
        platform::testing::RunUntilIdle();
        Click(Model::kDeleteButton, page);
        EXPECT_EQ(page->StockList().GetItemCount(), 0);
        Click(kWizardNextId);
        // The test has no group chosen, so an emptied list leaves nothing to test and the page
        // stays active.
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kModelPage));
        Click(CSheetExchMain::kCloseButton);
    });
    EXPECT_EQ(looks, (std::vector<std::string>{"全部股票共投入资金:", "每只股票投入资金:"}));
    // Four messages in order: the repeated code, the two refused fees and the empty list.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"已包含股票000001.", "手续费率必须不小于0并且小于1",
                                                    "手续费率必须不小于0并且小于1", "股票不能为空"}));
    EXPECT_EQ(answers.Requests().at(1).caption, "提示...");
    EXPECT_DOUBLE_EQ(sheet->Driver().Model().initialCapital, 12345);
    EXPECT_DOUBLE_EQ(ExchValues().commissionRate, 0.001);
    EXPECT_EQ(sheet->Driver().Model().stocks.GetSize(), 1) << "the refused empty list was not stored";
}

// "测试组": the main program's group choice asks the page for its group and hands the chosen ranges
// back; leaving the page adds the ranges' instruments the list does not hold yet.
TEST_F(PagesTest, TheTestGroupAddsItsRangesInstrumentsWhenThePageIsLeft) {
    using Model = CWizPageExchModel;
    // A second instrument in the same market as the range below. It is never picked into the list,
    // so it can reach the record only through the group.
    hostWindow->Add(0x1101, "600036", systest_ui_testing::SwingingBars(300, 3));
    hostWindow->groupChoice.Add(new StockArea{"上海A股", 0x1101});
    std::vector<std::string> shownNames;
    std::vector<std::vector<std::string>> codesStored;
    const auto storedCodes = [this] {
        std::vector<std::string> codes;
        const TExchModel& model = sheet->Driver().Model();
        // The length is given because the code is six characters and is not assumed to end in a
        // terminator.
        for (INT_PTR i = 0; i < model.stocks.GetSize(); ++i)
            codes.emplace_back(model.stocks[i]->code.code, 6);
        return codes;
    };
    RunWizard([&] {
        GoToPage(system, 3);
        auto* page = PageOf<Model>(CSheetExchMain::kModelPage);
        EXPECT_FALSE(Visible(Model::kGroupButton, page));
        shownNames.push_back(Text(Model::kGroupNames, page));
        Click(Model::kGroupButton, page);
        shownNames.push_back(Text(Model::kGroupNames, page));
        // The first click has no group to hand over; the second must hand over the name chosen by
        // the first. That is why two choices leave one entry in groupAsked.
        EXPECT_TRUE(hostWindow->groupAsked.empty()) << "a fresh page has no group";
        Click(Model::kGroupButton, page);
        EXPECT_EQ(hostWindow->groupAsked, (std::vector<std::string>{"上海A股"}));
        EXPECT_EQ(hostWindow->groupChoices, 2);
        ASSERT_EQ(page->TestGroup().GetSize(), 1);
        EXPECT_NE(page->TestGroup()[0], hostWindow->groupChoice[0]) << "the page keeps its own copy";

        // The listed instrument first, then the group's; 600000 comes once.
        Pick(0x1101, "600000");
        Click(kWizardNextId);
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kSettingsPage));
        codesStored.push_back(storedCodes());
        EXPECT_EQ(page->StockList().GetItemCount(), 2) << "the group's instruments are not listed";

        // With the list emptied the group alone is enough.
        Click(kWizardBackId);
        // Deletes from the bottom up. Removing row 0 first would move the other row to 0, and row
        // 1 would no longer exist.
        for (int row : {1, 0}) {
            page->StockList().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
            page->StockList().SetSelectionMark(row);
            // Setting the state and the mark from code raises no NM_CLICK, so the notification is
            // sent by hand before the delete button is used.
            NMHDR click{page->StockList().m_hWnd, static_cast<UINT_PTR>(Model::kStockList), NM_CLICK};
            page->SendMessage(WM_NOTIFY, Model::kStockList, reinterpret_cast<LPARAM>(&click));
            Click(Model::kDeleteButton, page);
        }
        ASSERT_EQ(page->StockList().GetItemCount(), 0);
        Click(kWizardNextId);
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kSettingsPage));
        codesStored.push_back(storedCodes());
        Click(CSheetExchMain::kCloseButton);
    });
    EXPECT_EQ(shownNames, (std::vector<std::string>{"", "上海A股"}));
    // On the first leave 000001 and 600000 come from the list and the group adds only 600036. On
    // the second the list is empty, so both codes come from the group and 000001 is gone.
    EXPECT_EQ(codesStored,
              (std::vector<std::vector<std::string>>{{"000001", "600000", "600036"}, {"600000", "600036"}}));
    EXPECT_TRUE(Messages().empty());
}

// The hidden ranking text names the ranking indicator only when the record ranks by one.
TEST_F(PagesTest, TheRankingTextNamesTheRankingIndicator) {
    using Model = CWizPageExchModel;
    struct Case {
        int randomChoice;
        const char* formula;
        std::string text;
    };
    // The first two cases differ in the choice alone, so the indicator's name must not appear just
    // because the record holds one.
    const Case cases[] = {{0, "MA", "按指标MA[日线]"}, {1, "MA", ""}, {0, "", ""}};
    for (const Case& c : cases) {
        // A new sheet per case keeps one case's record out of the next. The model is set before
        // RunWizard so that the page finds it when it is first shown.
        sheet = std::make_unique<systest_ui_testing::RecordingSheet>(nullptr, *host, "");
        TExchModel model;
        model.modelOption1 = c.randomChoice;
        model.condition.formulaName = c.formula;
        sheet->Driver().SetParam(model);
        // No case expects this text, so a callback that ends before reading the label makes the
        // comparison fail.
        std::string shown = "unseen";
        RunWizard([&] {
            GoToPage(system, 3);
            shown = Text(Model::kRankText, PageOf<Model>(CSheetExchMain::kModelPage));
            Click(CSheetExchMain::kCloseButton);
        });
        EXPECT_EQ(shown, c.text) << c.randomChoice << c.formula;
    }
}

// Checks how operator and buying method change the fields on offer, then which inputs stop the
// page from being left.
TEST_F(PagesTest, TheBuyPageFollowsTheFormulaTheOperatorAndTheMethod) {
    using Buy = CWizPageExchBuy;
    RunWizard([&] {
        GoToPage(indicator, 1);
        auto* page = PageOf<Buy>(CSheetExchMain::kBuyPage);
        EXPECT_EQ(Entries(page, Buy::kLineList), (std::vector<std::string>{"MA5", "MA10"}));
        // The operator constants serve as list positions, so the rows must stay in the order of
        // their values. For this operator the first field is a number of periods with no entries
        // to choose from, and the second offers the other line, MA10, but not the chosen MA5.
        Select(page, Buy::kOperatorList, kBuyStayThenCrossAbove);
        EXPECT_EQ(Text(Buy::kFirstValue, page), "5");
        EXPECT_TRUE(Entries(page, Buy::kFirstValue).empty());
        EXPECT_GBK_EQ("周期后上穿", Text(Buy::kSecondLabel, page));
        EXPECT_TRUE(Visible(Buy::kSecondValue, page));
        EXPECT_EQ(Entries(page, Buy::kSecondValue), (std::vector<std::string>{"MA10"}));
        EXPECT_FALSE(Visible(Buy::kBetweenLabel, page));
        Select(page, Buy::kOperatorList, kBuyGreater);
        EXPECT_FALSE(Visible(Buy::kSecondValue, page));
        // With a plain comparison the first field becomes the operand and now offers the other
        // line itself.
        EXPECT_EQ(Entries(page, Buy::kFirstValue), (std::vector<std::string>{"MA10"}));

        // A method switch resets the amount; all money disables the repeated-signal group.
        Select(page, Buy::kMethodList, 1);
        page->SetDlgItemText(Buy::kAmountEdit, "55");
        Select(page, Buy::kMethodList, 2);
        EXPECT_EQ(Text(Buy::kAmountEdit, page), "30");
        EXPECT_GBK_EQ("元资金", Text(Buy::kAmountUnit, page));
        EXPECT_TRUE(Enabled(Buy::kRuleList, page));
        Select(page, Buy::kMethodList, 0);
        for (int id : {Buy::kRuleList, Buy::kStepEdit, Buy::kIgnoreBox, Buy::kWindowEdit})
            EXPECT_FALSE(Enabled(id, page)) << id;
        EXPECT_FALSE(Visible(Buy::kAmountEdit, page));

        // The test period: first and last day equal, then the ignore window's checks.
        CDateTimeCtrl* first = static_cast<CDateTimeCtrl*>(page->GetDlgItem(Buy::kFirstDay));
        CDateTimeCtrl* last = static_cast<CDateTimeCtrl*>(page->GetDlgItem(Buy::kLastDay));
        CTime lastDay;
        last->GetTime(lastDay);
        CTime firstDay;
        first->GetTime(firstDay);
        EXPECT_EQ(firstDay.GetYear(), lastDay.GetYear() - 1) << "a fresh wizard tests the last year";
        // Equal first and last days give a period of length 0, which is refused. The old first day
        // is put back afterwards so that the next attempts fail on the ignore window alone.
        first->SetTime(&lastDay);
        Click(kWizardNextId);
        first->SetTime(&firstDay);
        // Method 0 had disabled the repeated-signal fields, so another method is chosen before
        // they are used.
        Select(page, Buy::kMethodList, 1);
        Select(page, Buy::kRuleList, 1);
        page->CheckDlgButton(Buy::kIgnoreBox, BST_CHECKED);
        page->SetDlgItemText(Buy::kWindowEdit, "");
        Click(kWizardNextId);
        page->SetDlgItemText(Buy::kWindowEdit, "0");
        Click(kWizardNextId);
        // All three attempts were refused, so the buy page must still be active before the
        // corrected values go in.
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kBuyPage));
        page->SetDlgItemText(Buy::kWindowEdit, "3");
        Select(page, Buy::kOperatorList, kBuyCrossAbove);
        Click(kWizardNextId);
        EXPECT_EQ(ActiveId(), static_cast<int>(CSheetExchMain::kSellPage));
        Click(CSheetExchMain::kCloseButton);
    });
    // One message per refused attempt, in the order of the clicks; the final attempt with a window
    // of 3 adds none.
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{"测试时间长度不能为0!", "请填写忽略周期", "忽略周期必须大于0"}));
    const TExchBuy& stored = sheet->Driver().Buy();
    EXPECT_EQ(stored.compare.kind, kBuyCrossAbove);
    EXPECT_EQ(std::string(stored.lineName), "MA5");
    EXPECT_EQ(std::string(stored.compare.operand1), "5");
    EXPECT_EQ(stored.ignorePeriods, 3);
    EXPECT_EQ(stored.amountMode, 1);
}

// Visits the buy page twice in one run, first for a formula with a single unnamed line and then
// for a trading system, to show that the page follows the new choice.
TEST_F(PagesTest, ATradingSystemBuysOnItsOwnLinesAndOneUnnamedLineIsTheFirst) {
    using Buy = CWizPageExchBuy;
    std::vector<std::string> unnamed;
    RunWizard([&] {
        GoToPage(single, 1);
        // Taken before going back, because the list is hidden once the trading system is chosen.
        unnamed = Entries(PageOf<Buy>(CSheetExchMain::kBuyPage), Buy::kLineList);
        Click(kWizardBackId);
        ChooseFormula(system);
        Click(kWizardNextId);
        EXPECT_FALSE(Visible(Buy::kLineList, PageOf<Buy>(CSheetExchMain::kBuyPage)));
        // Leaving the buy page is what stores its record; closing the wizard from here would not
        // show the stored lines.
        Click(kWizardNextId);
        Click(CSheetExchMain::kCloseButton);
    });
    EXPECT_GBK_EQ("第1条指标线", unnamed.at(0));
    EXPECT_EQ(unnamed.size(), 1u);
    const TExchBuy& stored = sheet->Driver().Buy();
    EXPECT_EQ(stored.compare.kind, 9);
    // The line names come from the trading system itself, as no line can be picked on the page.
    EXPECT_EQ(std::string(stored.lineName), "ENTERLONG");
    EXPECT_EQ(std::string(stored.compare.operand1), "EXITLONG");
    EXPECT_EQ(std::string(stored.compare.operand2), "");
}

// Choosing the same formula again must keep the user's rule, while going to another one and back
// must not.
TEST_F(PagesTest, OnlyAnotherFormulaResetsTheBuyRule) {
    using Buy = CWizPageExchBuy;
    RunWizard([&] {
        GoToPage(indicator, 1);
        auto* page = PageOf<Buy>(CSheetExchMain::kBuyPage);
        Select(page, Buy::kOperatorList, kBuyLess);
        page->SetDlgItemText(Buy::kFirstValue, "7");
        // Going back stores the edits too: the record checked below already holds kBuyLess and
        // "7".
        Click(kWizardBackId);
        ChooseFormula(indicator);
        EXPECT_EQ(page->Record().compare.kind, kBuyLess) << "the same formula";
        EXPECT_EQ(std::string(page->Record().compare.operand1), "7");
        // The detour through another formula triggers the reset. Returning to the indicator gives
        // the starting rule, kBuyGreater on MA5 with both operands "5", and not the earlier "7".
        ChooseFormula(single);
        ChooseFormula(indicator);
        EXPECT_EQ(page->Record().compare.kind, kBuyGreater);
        EXPECT_EQ(std::string(page->Record().lineName), "MA5");
        EXPECT_EQ(std::string(page->Record().compare.operand1), "5");
        EXPECT_EQ(std::string(page->Record().compare.operand2), "5");
        // Backwards from the first page is never refused, formula or not.
        EXPECT_TRUE(sheet->GetActivePage()->OnKillActive(0));
        Click(CSheetExchMain::kCloseButton);
    });
    EXPECT_TRUE(Messages().empty());
}

TEST_F(PagesTest, ADayPeriodCodeOfZeroShowsDayBars) {
    // Set before the wizard opens, since the period list takes its selection from the driver's
    // formula record when the first page is shown.
    sheet->Driver().Formula().period = 0;
    std::string period;
    RunWizard([&] {
        period = Text(CWizPageExchSelIndicator::kPeriodList,
                      PageOf<CWizPageExchSelIndicator>(CSheetExchMain::kMethodPage));
        Click(CSheetExchMain::kCloseButton);
    });
    EXPECT_GBK_EQ("日线", period);
}

} // namespace
