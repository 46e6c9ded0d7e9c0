// The usage notes and the parameter change opened by the main program's requests and the manager's
// buttons, and the notes and wizard text the edit dialog saves with a formula.
#include "formix/editor/dlg_notes_and_eidolon.h"
#include "formix/editor/spin_edit_ex.h"
#include "formix/library/formula_edit_test_support.h"
#include "formix/tree/formula_tree_manager.h"

#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/tradetest/tradetest_test_support.h"
#include "platform/window/window_test_support.h"

namespace {

using formula_edit_testing::FormulaEditRoadTest;
using formula_edit_testing::Notice;
using platform::testing::ModalAnswers;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;
using platform::testing::WindowCaption;

// Opens the notes and parameter windows along three routes: request codes (0x200 for notes, 0x300
// for parameters, 0x100 for the edit dialog), the manager's button 1093 and the edit dialog's own
// buttons. The formula is made before Start, then the test edits in the window and leaves it by OK
// or Cancel. What counts is read from the formula itself, since that is where a kept edit must end
// up. RunUntilIdle lets posted messages settle before a window is looked at.
class NotesAndParametersTest : public FormulaEditRoadTest {
protected:
    // MA with its parameter N (1 to 100, now 5) and a wizard text naming it.
    CExpression* AddAverage() {
        CExpression* formula = AddFormula("MA", 1, "A:MA(CLOSE,N);");
        formula->AddParam("N", tradetest_testing::FormulaParameter(5, 1, 100, 1));
        // Param#1 marks where the field of the first parameter goes; the text around it is shown
        // as it stands.
        formula->paramWizard = "均线周期Param#1日";
        formula->notes = "看均线";
        return formula;
    }
};

TEST_F(NotesAndParametersTest, TheParameterRequestTurnsTheValueForTheChartsAndCloseGivesItBack) {
    CExpression* average = AddAverage();
    Start();
    // Without a formula the request is refused with 0; with one it answers 1 and opens the window.
    EXPECT_EQ(Request(0x300, nullptr), 0);
    EXPECT_EQ(Request(0x300, average), 1);
    RunUntilIdle();
    CDlgNotesAndEidolon* window = Manager()->GetParamWindow();
    ASSERT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(WindowCaption(window->m_hWnd), "MA参数修改");
    CEditEidolon& view = window->ParameterView();
    ASSERT_EQ(view.Fields().size(), 1u);
    CSpinEditEx& field = *view.Fields()[0];
    // The typing below relies on this: nothing in the test moves the focus to the field itself.
    EXPECT_EQ(::GetFocus(), field.ValueEdit().GetSafeHwnd());

    // With the whole text selected, typing replaces the 5. Added to it, the digits would give 520
    // or 205, beyond the maximum of 100.
    field.ValueEdit().SetSel(0, -1);
    TypeText("20");
    RunUntilIdle();
    auto* n = static_cast<CNumericValue*>(average->GetParamMap()->GetOrderAt(0));
    EXPECT_EQ(n->GetValue(), 20);
    // One notice per keystroke: the first digit already makes a valid value, 2, and the second
    // makes it 20.
    EXPECT_EQ(host.updates, (std::vector<Notice>{{0, "MA"}, {0, "MA"}})) << "each change reaches the charts";

    ClickItem(window, IDCANCEL);
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(n->GetValue(), 5) << "closing puts the opening value back";
    // Only the last notice is compared, so the number sent on closing is left open.
    EXPECT_EQ(host.updates.back(), (Notice{0, "MA"}));

    // Saved: the value stays.
    Request(0x300, average);
    RunUntilIdle();
    // The field is fetched from the view again, so the test does not depend on the earlier field
    // object outliving a reopening.
    view.Fields()[0]->ValueEdit().SetSel(0, -1);
    TypeText("30");
    ClickItem(window, IDOK);
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(n->GetValue(), 30);
}

TEST_F(NotesAndParametersTest, WithoutWizardTextTheParametersAreListedOnePerLine) {
    CExpression* average = AddAverage();
    // Emptied before the window is first opened, so the view has to build its own layout.
    average->paramWizard.Empty();
    Start();
    // The button carries no formula of its own; it acts on the one selected in the tree.
    Manager()->GetTree(0)->SelectFormula(average);
    ClickItem(Manager(), 1093);
    CDlgNotesAndEidolon* window = Manager()->GetParamWindow();
    ASSERT_TRUE(window->IsWindowVisible());
    const auto& runs = window->ParameterView().Runs();
    // One run for the heading and one for the single parameter N.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].firstText, " 请设置计算参数：");
    EXPECT_EQ(runs[1].field, window->ParameterView().Fields()[0].get());
}

TEST_F(NotesAndParametersTest, NotesAreShownAndSavedIntoTheFormula) {
    CExpression* average = AddAverage();
    Start();
    EXPECT_EQ(Request(0x200, nullptr), 0);
    EXPECT_EQ(Request(0x200, average), 1);
    RunUntilIdle();
    CDlgNotesAndEidolon* window = Manager()->GetNotesWindow();
    ASSERT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(WindowCaption(window->m_hWnd), "MA指标用法");
    EXPECT_EQ(Text(window, CDlgNotesAndEidolon::kNotesEdit), "看均线");
    // Focus first, then End: the caret must stand behind the old text for the typed words to be
    // appended to it.
    ClickItem(window, CDlgNotesAndEidolon::kNotesEdit);
    PressKey(VK_END);
    TypeText("，金叉买入");
    RunUntilIdle();
    ClickItem(window, IDOK);
    EXPECT_FALSE(window->IsWindowVisible());
    EXPECT_EQ(average->notes, "看均线，金叉买入");
}

// A text the tools show (a combined condition's, say) belongs to no formula: saving it changes none.
TEST_F(NotesAndParametersTest, AShownTextIsSavedIntoNoFormula) {
    CExpression* average = AddAverage();
    Start();
    // Opening MA's notes first ties the window to a formula. The text shown next has to undo that
    // tie, or OK would write it into MA.
    EXPECT_EQ(Request(0x200, average), 1);
    FormulaTreeManager()->ShowNotesText("1.强势", "强势");
    RunUntilIdle();
    CDlgNotesAndEidolon* window = Manager()->GetNotesWindow();
    ASSERT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(Text(window, CDlgNotesAndEidolon::kNotesEdit), "1.强势");
    ClickItem(window, CDlgNotesAndEidolon::kNotesEdit);
    PressKey(VK_END);
    TypeText("改");
    RunUntilIdle();
    ClickItem(window, IDOK);
    EXPECT_EQ(average->notes, "看均线");
}

TEST_F(NotesAndParametersTest, TheEditDialogSavesTheNotesAndWizardTextWithTheFormula) {
    CExpression* average = AddAverage();
    Start();
    Request(0x100, average);
    RunUntilIdle();
    ClickItem(Dialog(), CDlgFormulaEdit::kNotesButton);
    CDlgNotesAndEidolon* notes = Dialog()->NotesWindow();
    ASSERT_TRUE(notes->IsWindowVisible());
    EXPECT_EQ(WindowCaption(notes->m_hWnd), "MA指标用法");
    EXPECT_EQ(Text(notes, CDlgNotesAndEidolon::kNotesEdit), "看均线");
    notes->SetDlgItemText(CDlgNotesAndEidolon::kNotesEdit, "新的用法");
    ClickItem(notes, IDOK);
    ClickItem(Dialog(), CDlgFormulaEdit::kWizardButton);
    CDlgNotesAndEidolon* wizard = Dialog()->WizardWindow();
    EXPECT_EQ(WindowCaption(wizard->m_hWnd), "MA参数精灵");
    EXPECT_EQ(Text(wizard, CDlgNotesAndEidolon::kWizardEdit), "均线周期Param#1日");
    wizard->SetDlgItemText(CDlgNotesAndEidolon::kWizardEdit, "周期Param#1");
    {
        ModalAnswers answers;
        ClickItem(Dialog(), CDlgFormulaEdit::kOkButton);
    }
    // Looked up by name again instead of through the first pointer, so the test holds even if
    // saving puts another object in its place.
    CExpression* saved = host.Mapped("MA", 1)->GetExpression();
    EXPECT_EQ(saved->notes, "新的用法");
    EXPECT_EQ(saved->paramWizard, "周期Param#1");
    EXPECT_FALSE(notes->IsWindowVisible());

    // A new formula starts with both texts empty.
    Request(0xF00);
    RunUntilIdle();
    EXPECT_EQ(Dialog()->GetNotesText(), "");
    EXPECT_EQ(Dialog()->GetWizardText(), "");
}

} // namespace
