// The tax rate dialog as a user meets it: the rate shown, typed over, refused when it is no number,
// and kept by the caller when the dialog is left without OK.
#include "lmr/tools/data/tax_dlg.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::ModalKind;

// This test program also links the communication library's dialogs, one of which has the same
// template number: the dialog's own is registered again for each test.
class TaxDlgTest : public ::testing::Test {
protected:
    platform::DialogResource ownTemplate{TaxDlgTemplate()};
};

TEST_F(TaxDlgTest, TheRateTypedComesBackOnOkAndANonNumberKeepsTheDialogOpen) {
    const struct {
        const char* typed; // nullptr: left as shown
        int leave;         // the button pressed after the typing
        INT_PTR result;
        float rate;
        bool refused;
    } cases[] = {
        {nullptr, IDOK, IDOK, 1.5f, false},
        {"2.25", IDOK, IDOK, 2.25f, false},
        {"abc", IDOK, IDCANCEL, 1.5f, true},
        {"3", IDCANCEL, IDCANCEL, 1.5f, false},
    };
    for (const auto& c : cases) {
        platform::testing::ModalAnswers answers;
        std::string shown;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                shown = platform::testing::DialogItemText(dialog, CTaxDlg::kRate);
                if (c.typed != nullptr)
                    ::SetDlgItemText(dialog, CTaxDlg::kRate, c.typed);
                HWND button = ::GetDlgItem(dialog, c.leave);
                RECT size{};
                ::GetClientRect(button, &size);
                platform::testing::Click(button, {size.right / 2, size.bottom / 2});
            },
            IDCANCEL, CTaxDlg::kTemplateId);
        CTaxDlg dialog(nullptr);
        dialog.m_fTax = 1.5f;
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ("1.5", shown) << c.typed;
        EXPECT_EQ(c.result, result) << c.typed;
        if (result == IDOK) {
            EXPECT_FLOAT_EQ(c.rate, dialog.m_fTax) << c.typed;
        }
        bool boxShown = false;
        for (const auto& request : answers.Requests())
            boxShown = boxShown || request.kind == ModalKind::MessageBox;
        EXPECT_EQ(c.refused, boxShown) << c.typed;
    }
}

TEST_F(TaxDlgTest, CancelLeavesTheCallersRateAlone) {
    platform::testing::ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            ::SetDlgItemText(dialog, CTaxDlg::kRate, "9");
            HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
            RECT size{};
            ::GetClientRect(cancel, &size);
            platform::testing::Click(cancel, {size.right / 2, size.bottom / 2});
        },
        IDOK, CTaxDlg::kTemplateId);
    float rate = 1.5f;
    CTaxDlg dialog(nullptr);
    dialog.m_fTax = rate;
    if (dialog.DoModal() == IDOK)
        rate = dialog.m_fTax;
    EXPECT_FLOAT_EQ(1.5f, rate);
}

} // namespace
