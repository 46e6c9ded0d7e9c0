// The spread pair dialogs as a user meets them: the stored pairs listed, one deleted, one changed
// with the radios and the operator as the change dialog shows them, two equal contracts refused, the
// add dialog cancelled; and the formula text a sub-chart pair is compiled from.
#include "lmr/tools/arbitrage/dlg_set_tlfx.h"
#include "lmr/tools/arbitrage/spread_pair_dialogs.h"
#include "lmr/tools/arbitrage/spread_pair_test_support.h"

#include "lmr/settings/public_data.h"
#include "lmr/tools/trading/dialog_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/formula/formula_definition.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using platform::ModalKind;
using platform::testing::ModalAnswers;
using namespace trading_testing;
using spread_pair_testing::Press;

class SpreadPairDialogTest : public spread_pair_testing::SpreadPairTest<platform::testing::WindowTest> {
protected:
    // Stores one more pair through the same function the dialogs' file depends on. The index -1
    // stands for a new entry: the first pair of an empty file gets key "1", the next "2".
    static void Store(const char* a, const char* b, int op, int priceField, int chartMode) {
        stuSetTLFXinfo pair;
        pair.SetContracts(Contract(a), Contract(b));
        pair.op = op;
        pair.priceField = priceField;
        pair.chartMode = chartMode;
        UpdateSpreadPairSettings(&pair, -1);
    }
    static std::vector<std::string> Rows(CListCtrl& list) { return spread_pair_testing::Rows(list); }
    static std::string Name(const char* code) { return std::string(Contract(code)->GetName()); }
};

TEST_F(SpreadPairDialogTest, TheListShowsEachPairAndADeletionRenumbersTheRest) {
    // Name and Store work on the looked-up contracts, so a missing one ends the test here instead
    // of being read through null.
    ASSERT_NE(nullptr, Contract("CU2501"));
    // The three pairs differ in operator and mode, so a row or key that moved can be told from the
    // others.
    Store("CU2501", "AL2501", 2, 4, 1);
    Store("AL2501", "RB2501", 4, 4, 2);
    Store("RB2501", "CU2501", 1, 2, 2);
    CDlgSetTLFX dialog;
    std::vector<std::string> before;
    std::vector<std::string> after;
    ModalAnswers answers;
    // The script is queued before DoModal, which blocks until the script has closed the dialog.
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            before = Rows(dialog.PairList());
            // DeletePair takes its row from the selection mark, so setting the mark is enough to
            // choose the second pair.
            dialog.PairList().SetSelectionMark(1);
            Press(window, CDlgSetTLFX::kDeleteButton);
            // The rows are copied while the list control still exists and compared only after the
            // dialog has closed.
            after = Rows(dialog.PairList());
            Press(window, IDCANCEL);
        },
        IDCANCEL, CDlgSetTLFX::kTemplateId);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_EQ((std::vector<std::string>{Name("CU2501") + "-" + Name("AL2501") + "|主图",
                                        Name("AL2501") + "/" + Name("RB2501") + "|副图",
                                        Name("RB2501") + "+" + Name("CU2501") + "|副图"}),
              before);
    // The rows before and after the deleted one stay, in their old order.
    EXPECT_EQ((std::vector<std::string>{before[0], before[2]}), after);
    EXPECT_EQ("2", Key("count"));
    // The third pair has moved from key 3 to key 2. Its text holds the two contracts, then
    // operator 1, price field 2 and chart mode 2.
    EXPECT_EQ("16384,RB2501;16384,CU2501;1;2;2", Key("2"));
    // The key that became free at the end is gone, not left behind as a copy of key 2.
    EXPECT_EQ("", Key("3"));
}

TEST_F(SpreadPairDialogTest, TheChangeDialogShowsThePairsModeAndStoresItUnderItsKey) {
    struct Case {
        int op, priceField, chartMode;
        UINT checkedMode;
        UINT checkedData;
        bool dataEnabled;
        const char* operatorShown;
        const char* stored;
    };
    // In the first case the pair is in main-chart mode: its price field is 4, yet no data radio is
    // checked and all four are disabled, and the 4 is still stored unchanged. The 0 for
    // checkedData matches none of the control ids. The other two cases use sub-chart mode, where
    // the radio follows the price field: 2 checks the high item, 1 the open item.
    const Case cases[] = {
        {4, 4, 1, CSpreadPairForm::kMainChartMode, 0, false, "/", "16384,CU2501;16384,AL2501;4;4;1"},
        {2, 2, 2, CSpreadPairForm::kSubChartMode, CSpreadPairForm::kHighItem, true, "-",
         "16384,CU2501;16384,AL2501;2;2;2"},
        {3, 1, 2, CSpreadPairForm::kSubChartMode, CSpreadPairForm::kOpenItem, true, "*",
         "16384,CU2501;16384,AL2501;3;1;2"},
    };
    for (const Case& c : cases) {
        // Each pass adds another pair to the same file, so the one just stored is the last in the
        // loaded list.
        Store("CU2501", "AL2501", c.op, c.priceField, c.chartMode);
        // The change dialog is given a pointer into this list, so the list has to live until the
        // dialog is done.
        SpreadPairList pairs = LoadSpreadPairs();
        stuSetTLFXinfo* pair = pairs.back().get();
        // The key went from the file by hand: the change writes it again.
        ::WritePrivateProfileString("TLFX", std::to_string(pair->index).c_str(), nullptr, SpreadPairFile());
        CDlgTLFXSetInfo change;
        change.SetPair(pair);
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND window) {
                EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(window, c.checkedMode)) << c.stored;
                for (UINT id : {CSpreadPairForm::kOpenItem, CSpreadPairForm::kCloseItem,
                                CSpreadPairForm::kHighItem, CSpreadPairForm::kLowItem}) {
                    // All four radios are checked, not just the expected one, so a second radio
                    // left on would fail as well.
                    EXPECT_EQ(id == c.checkedData ? BST_CHECKED : BST_UNCHECKED,
                              ::IsDlgButtonChecked(window, id));
                    EXPECT_EQ(c.dataEnabled,
                              ::IsWindowEnabled(::GetDlgItem(window, static_cast<int>(id))) != 0);
                }
                EXPECT_EQ(c.operatorShown, ItemText(window, CSpreadPairForm::kOperator));
                EXPECT_EQ("d1", ItemText(window, CSpreadPairForm::kFirstData));
                EXPECT_EQ("CU2501 - " + Name("CU2501"), ItemText(window, CSpreadPairForm::kFirstEdit));
                Press(window, IDOK);
            },
            IDCANCEL, CDlgTLFXSetInfo::kTemplateId);
        // Read before the dialog runs and compared afterwards: an equal count shows that the
        // change went back under the pair's own index and did not add an entry.
        const std::string count = Key("count");
        EXPECT_EQ(IDOK, change.DoModal()) << c.stored;
        EXPECT_EQ(c.stored, Key(std::to_string(pair->index).c_str()));
        EXPECT_EQ(count, Key("count"));
    }
}

TEST_F(SpreadPairDialogTest, TwoContractsOfOneCodeAreRefusedWhateverTheirCase) {
    Store("CU2501", "AL2501", 2, 4, 2);
    SpreadPairList pairs = LoadSpreadPairs();
    ASSERT_EQ(1u, pairs.size());
    StockUserInfo lower;
    // A copy is altered because the looked-up contract is shared with the rest of the test.
    // Copying exactly six bytes replaces the letters and digits and leaves what follows them in
    // the field alone.
    lower.CopyFrom(Contract("CU2501"));
    std::memcpy(lower.code.code, "cu2501", 6);
    // The two legs now differ only in the case of their codes, which has to count as the same
    // contract.
    pairs[0]->SetContracts(Contract("CU2501"), &lower);
    CDlgTLFXSetInfo change;
    change.SetPair(pairs[0].get());
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            Press(window, IDOK);
            EXPECT_TRUE(::IsWindow(window)) << "the dialog stays open";
            Press(window, IDCANCEL);
        },
        IDCANCEL, CDlgTLFXSetInfo::kTemplateId);
    // Answers the refusal that pressing IDOK brings up while the dialog is still open.
    answers.Return(ModalKind::MessageBox, IDOK);
    EXPECT_EQ(IDCANCEL, change.DoModal());
    // Request 0 is the change dialog and request 1 the message box, so a count of 2 means the user
    // was told exactly once.
    ASSERT_EQ(2u, answers.Requests().size());
    EXPECT_EQ("两个品种不能相同！", answers.Requests()[1].text);
    // The stored text is still the one written by Store: a refused change does not reach the file.
    EXPECT_EQ("16384,CU2501;16384,AL2501;2;4;2", Key("1"));
}

TEST_F(SpreadPairDialogTest, AddingAndCancellingStillReloadsTheList) {
    CDlgSetTLFX dialog;
    size_t rowsAfter = 0;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            // The add dialog runs inside this press, so the rows are counted after it has closed
            // and OnAdd has loaded the list again.
            Press(window, CDlgSetTLFX::kAddButton);
            rowsAfter = static_cast<size_t>(dialog.PairList().GetItemCount());
            Press(window, IDCANCEL);
        },
        IDCANCEL, CDlgSetTLFX::kTemplateId);
    // This script is for the nested add dialog; the template id tells it from the one for the list
    // dialog.
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            // The page sits on the tab.
            HWND page = spread_pair_testing::ChooserPage(window);
            EXPECT_EQ("d2", ItemText(page, CSpreadPairForm::kSecondData));
            // A new pair starts in sub-chart mode with the closing price.
            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(page, CSpreadPairForm::kSubChartMode));
            EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(page, CSpreadPairForm::kCloseItem));
            // Another dialog stored a pair meanwhile.
            Store("CU2501", "RB2501", 2, 4, 1);
            Press(window, IDCANCEL);
        },
        IDCANCEL, CDlgChooseTLFX::kTemplateId);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // The file was empty when the list opened, so the one row can only come from the reload after
    // the cancel.
    EXPECT_EQ(1u, rowsAfter);
}

TEST_F(SpreadPairDialogTest, ASubChartPairIsCompiledFromThreeLines) {
    StockUserInfo first;
    StockUserInfo second;
    first.CopyFrom(Contract("CU2501"));
    second.CopyFrom(Contract("AL2501"));
    // The blank and the point must vanish from the formula text, where this name is expected as
    // "沪铜1705"; the second name has neither and stays as it is.
    std::strcpy(first.name, "沪铜 17.05");
    std::strcpy(second.name, "沪铜1709");
    struct Case {
        int op, priceField, chartMode;
        const char* expected;
    };
    // The second case is in main-chart mode, so the style number moves from the contract lines to
    // the result line. In the last case operator 9 has no text, and the two names simply run
    // together in the result.
    const Case cases[] = {
        {2, 4, 2,
         "沪铜1705:\"CU2501$close\",1073807360;\r\n沪铜1709:\"AL2501$close\",1073807360;\r\n"
         "计算结果:沪铜1705-沪铜1709;\r\n"},
        {4, 2, 1,
         "沪铜1705:\"CU2501$HIGH\";\r\n沪铜1709:\"AL2501$HIGH\";\r\n计算结果:沪铜1705/"
         "沪铜1709,1073807360;\r\n"},
        {1, 1, 2,
         "沪铜1705:\"CU2501$open\",1073807360;\r\n沪铜1709:\"AL2501$open\",1073807360;\r\n"
         "计算结果:沪铜1705+沪铜1709;\r\n"},
        {9, 3, 2,
         "沪铜1705:\"CU2501$low\",1073807360;\r\n沪铜1709:\"AL2501$low\",1073807360;\r\n"
         "计算结果:沪铜1705沪铜1709;\r\n"},
    };
    for (const Case& c : cases) {
        stuSetTLFXinfo pair;
        pair.SetContracts(&first, &second);
        pair.op = c.op;
        pair.priceField = c.priceField;
        pair.chartMode = c.chartMode;
        EXPECT_EQ(c.expected, std::string(CDlgSetTLFX::SpreadFormulaText(pair)));
    }
}

TEST_F(SpreadPairDialogTest, AFormulaThatCannotBeBuiltSaysWhy) {
    CExpression expression;
    CExpression* formula = &expression;
    stuSetTLFXinfo pair;
    StockUserInfo dotted;
    dotted.CopyFrom(Contract("CU2501"));
    // Nothing is left of this name once blanks and points are removed, which is what the -2 below
    // stands on.
    std::strcpy(dotted.name, " . .");
    pair.SetContracts(Contract("AL2501"), &dotted);
    EXPECT_EQ(-1, CDlgSetTLFX::BuildSpreadFormula(nullptr, &pair));
    EXPECT_EQ(-1, CDlgSetTLFX::BuildSpreadFormula(formula, nullptr));
    // The library is not loaded in this test, so getting -2 and not -6 also shows that the names
    // are looked at first.
    EXPECT_EQ(-2, CDlgSetTLFX::BuildSpreadFormula(formula, &pair));
    // With two usable names the build gets past both earlier checks and stops at the library.
    pair.SetContracts(Contract("AL2501"), Contract("CU2501"));
    EXPECT_EQ(-6, CDlgSetTLFX::BuildSpreadFormula(formula, &pair)) << "the formula library is not loaded";
}

TEST_F(SpreadPairDialogTest, APairThatCannotBeShownSaysWhyAndTheListStaysOpen) {
    Store("CU2501", "AL2501", 2, 4, 2);
    CDlgSetTLFX dialog;
    bool openAfter = false;
    ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND window) {
            // The first press has two different contracts, so ApplyPair passes the comparison and
            // fails only on opening the page.
            dialog.PairList().SetSelectionMark(0);
            // No page frame opens the arbitrage page here.
            Press(window, IDOK);
            StockUserInfo lower;
            lower.CopyFrom(Contract("CU2501"));
            std::memcpy(lower.code.code, "cu2501", 6);
            // Pairs() is const but its pointers lead to changeable records. The row's item data
            // points at this same record, so the next press sees the new contracts without a
            // reload.
            dialog.Pairs()[0]->SetContracts(Contract("CU2501"), &lower);
            // The page still cannot be opened, yet the message is now the one about equal
            // contracts, because that comparison comes first.
            Press(window, IDOK);
            openAfter = ::IsWindow(window) != 0;
            Press(window, IDCANCEL);
        },
        IDCANCEL, CDlgSetTLFX::kTemplateId);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // One request for the dialog and one message box for each of the two presses.
    ASSERT_EQ(3u, answers.Requests().size());
    EXPECT_EQ("套利分析页面不存在！", answers.Requests()[1].text);
    EXPECT_EQ("两个品种不能相同！", answers.Requests()[2].text);
    EXPECT_TRUE(openAfter);
}

} // namespace
