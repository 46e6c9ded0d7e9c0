// The trading-system test as the assembled library opens it: the requests open the wizard and the
// selection, and a formula chosen in the wizard shows its notes in the manager's notes window.
#include "formix/editor/dlg_notes_and_eidolon.h"
#include "formix/library/dlg_formula_man.h"
#include "formix/library/formix_host_test_support.h"
#include "formix/module/formix_assembly.h"
#include "formix/systest_ui/dlg_exch_optimize.h"
#include "formix/systest_ui/sheet_exch_main.h"

#include "common/messages/carrier_codes.h"

#include "platform/testing/modal_answer.h"

namespace {

using formix_testing::FormixLibraryTest;
using platform::ModalKind;
using platform::testing::ModalAnswers;

class SystemTestRequestsTest : public FormixLibraryTest {
protected:
    void SetUp() override {
        FormixLibraryTest::SetUp();
        AssembleFormixModule();
        ZovOpenCompile(host.window, nullptr, kOpenPopup);
    }
    CExpression* AddFormula(LPCSTR name, LPCSTR notes) {
        CExpression* formula = host.AddFormula(name, 1, "A:MA(CLOSE,5);")->GetExpression();
        formula->notes = notes;
        return formula;
    }
    static std::string NotesShown() {
        CString text;
        Manager()->GetNotesWindow()->GetDlgItemText(CDlgNotesAndEidolon::kNotesEdit, text);
        return text.GetString();
    }
    // Opens the wizard by its request and hands it the formula as the formula search does.
    void ChooseInWizard(CExpression* formula) {
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [formula](HWND sheet) {
                ::SendMessage(sheet, messages::CompileDragDataMessage(), drag_code::OfferToSubViews,
                              reinterpret_cast<LPARAM>(formula));
            },
            IDCANCEL, CSheetExchMain::kTemplate);
        EXPECT_EQ(Request(0x950), 0);
        EXPECT_EQ(answers.Pending(), 0u);
    }
};

TEST_F(SystemTestRequestsTest, TheRequestsOpenTheWizardAndTheSelectionModally) {
    ModalAnswers answers;
    answers.Return(ModalKind::Dialog, IDCANCEL, CSheetExchMain::kTemplate);
    answers.Return(ModalKind::Dialog, IDCANCEL, CDlgExchOptimize::kTemplate);
    EXPECT_EQ(Request(0x950), 0);
    EXPECT_EQ(Request(0x960), 0);
    std::vector<UINT> opened;
    for (const platform::ModalRequest& request : answers.Requests())
        opened.push_back(request.templateId);
    EXPECT_EQ(opened, (std::vector<UINT>{CSheetExchMain::kTemplate, CDlgExchOptimize::kTemplate}));
}

// A shown notes window follows the formula chosen in the wizard; a hidden one is left hidden.
TEST_F(SystemTestRequestsTest, AFormulaChosenInTheWizardShowsItsNotesWhenTheNotesWindowIsOpen) {
    CExpression* first = AddFormula("FIRST", "看第一");
    CExpression* second = AddFormula("SECOND", "看第二");
    ChooseInWizard(second);
    ASSERT_NE(Manager(), nullptr);
    CDlgNotesAndEidolon* notes = Manager()->GetNotesWindow();
    EXPECT_FALSE(notes->GetSafeHwnd() && notes->IsWindowVisible());

    EXPECT_EQ(Request(0x200, first), 1);
    platform::testing::RunUntilIdle();
    ASSERT_TRUE(notes->IsWindowVisible());
    EXPECT_EQ(NotesShown(), "看第一");
    ChooseInWizard(second);
    EXPECT_TRUE(notes->IsWindowVisible());
    EXPECT_EQ(NotesShown(), "看第二");
    EXPECT_EQ(notes->m_formula, second) << "saving the notes writes them into the chosen formula";
}

} // namespace
