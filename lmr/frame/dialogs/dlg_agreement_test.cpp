// The agreement as a user answers it: its caption and text as the caller gives them, "同意" agrees,
// "取消" and the window's close button do not.
#include "lmr/frame/dialogs/dlg_agreement.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::testing;

namespace {

class AgreementTest : public AppWindowTest {};

TEST_F(AgreementTest, TheUserAgreesOnlyWithTheAgreeButton) {
    const struct {
        const char* caption;
        UINT message;
        WPARAM wParam;
        std::string title;
        INT_PTR result;
    } cases[] = {
        {"用户协议", WM_COMMAND, IDOK, "用户协议", IDOK},
        {"", WM_COMMAND, IDCANCEL, "和约", IDCANCEL},
        {nullptr, WM_SYSCOMMAND, SC_CLOSE, "和约", IDCANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string title, text;
        ModalAnswers answers;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                title = WindowCaption(dialog);
                text = DialogItemText(dialog, CDlgAgreement::kTextId);
                ::SendMessage(dialog, c.message, c.wParam, 0);
            },
            IDABORT, CDlgAgreement::kTemplateId);
        CDlgAgreement agreement;
        EXPECT_EQ(agreement.ShowText(c.caption, "第一条 ……"), c.result);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(text, "第一条 ……");
    }
}

} // namespace
