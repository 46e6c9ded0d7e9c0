#include "lmr/info/web/prompt_for_text.h"

#include "lmr/frame/dialogs/dlg_public_input.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::testing;

namespace {

class PromptForTextTest : public AppWindowTest {};

TEST_F(PromptForTextTest, TheConfirmedTextIsAnsweredAndACancelAnswersNothing) {
    const struct {
        INT_PTR ending;
        const char* answer;
    } cases[] = {{IDOK, "新分组"}, {IDCANCEL, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        ModalAnswers answers;
        std::string shownDefault;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                shownDefault = platform::testing::DialogItemText(dialog, CDlgPublicInput::kEditId);
                ::SetDlgItemText(dialog, CDlgPublicInput::kEditId, "新分组");
                ::SendMessage(dialog, WM_COMMAND, static_cast<WPARAM>(c.ending), 0);
            },
            IDCANCEL, CDlgPublicInput::kTemplateId);
        EXPECT_EQ(std::string(PromptForText("另存为", "名称", "缺省", nullptr, 0)), c.answer);
        EXPECT_EQ(shownDefault, "缺省");
    }
}

} // namespace
