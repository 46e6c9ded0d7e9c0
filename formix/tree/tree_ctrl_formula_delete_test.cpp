/*
 * Sends the delete command to a conditions tree three times, each time with another item selected,
 * then compares the outline, the formula map and the message box requests with what should be
 * left.
 */
#include "formix/tree/formula_tree_test_support.h"

#include "platform/testing/modal_answer.h"

namespace {

using formula_tree_testing::FormulaTreeTest;
namespace pt = platform::testing;

TEST_F(FormulaTreeTest, DeletingACombinedConditionAsksNothingAndTakesItOutOfTheMap) {
    CTreeCtrlFormula& tree = MakeTree("");
    tree.m_mode = kTreeModeConditions;
    auto* condition = new CExpValue;
    condition->flags = ExpValueConditionForm;
    // The map key is the name together with the kind, so the lookup at the end has to use the same
    // pair.
    tables[kFormulaTable]->SetAt(MakeFormulaKey("COMBO", kKindCombinedCondition), condition);
    condition->name = "COMBO";
    HTREEITEM item =
        tree.InsertFormulaItem(kTitleCombinedConditions, kKindCombinedCondition, "", condition, nullptr, 0);
    AddMapped("MA", 1);
    tree.InsertFormulaItem(kTitleIndicators, 1, "", Mapped("MA", 1), nullptr, 0);
    pt::ModalAnswers answers;
    // Only an item right below the combined-condition root goes.
    tree.SelectItem(tree.FindRoot(kTitleIndicators));
    tree.SendMessage(WM_COMMAND, kCmdDeleteCombination, 0);
    tree.SelectItem(tree.GetChildItem(tree.FindRoot(kTitleIndicators)));
    tree.SendMessage(WM_COMMAND, kCmdDeleteCombination, 0);
    tree.SelectItem(item);
    tree.SendMessage(WM_COMMAND, kCmdDeleteCombination, 0);
    EXPECT_TRUE(answers.Requests().empty());
    // Both roots stay, the first one now without children. MA is still there, so the command did
    // nothing while a root or an item below the other root was selected.
    EXPECT_EQ(Outline(tree), "组合条件[27]*,技术指标[27]*{MA[7]}");
    CValue* found = nullptr;
    EXPECT_FALSE(LookupFormula(tables[kFormulaTable], "COMBO", kKindCombinedCondition, found));
    EXPECT_NE(Mapped("MA", 1), nullptr);
}

} // namespace
