/*
 * Checks that each request opens one modal window and returns 0. The two cancelling answers are
 * queued in the order the requests run, and the recorded template ids are compared in that order,
 * so a swapped, extra or absent window fails.
 */
#include "formix/systest_ui/system_test_openers.h"

#include "formix/systest_ui/dlg_exch_optimize.h"
#include "formix/systest_ui/wizard_test_support.h"

namespace {

using systest_ui_testing::WizardTest;

TEST_F(WizardTest, TheRequestsOpenTheWizardAndTheSelectionModally) {
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, CSheetExchMain::kTemplate);
    answers.Return(platform::ModalKind::Dialog, IDCANCEL, CDlgExchOptimize::kTemplate);
    EXPECT_EQ(OpenSystemTestWizard(SW_SHOW, nullptr), 0);
    EXPECT_EQ(OpenSystemSelection(SW_SHOW, nullptr), 0);
    std::vector<UINT> opened;
    for (const platform::ModalRequest& request : answers.Requests())
        opened.push_back(request.templateId);
    EXPECT_EQ(opened, (std::vector<UINT>{CSheetExchMain::kTemplate, CDlgExchOptimize::kTemplate}));
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
