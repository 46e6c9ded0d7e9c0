// The one-line input as a user answers it: typed answers that are refused keep the dialog open with
// a message saying why; the first one taken closes it.
#include "lmr/frame/dialogs/dlg_public_input.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/message_box.h"
#include "platform/window/win_app.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

class PublicInputTest : public AppWindowTest {};

TEST_F(PublicInputTest, RefusedAnswersSayWhyAndTheFirstGoodOneIsTaken) {
    const struct {
        const char* name;
        int styles;
        bool withNames;
        std::vector<const char*> typed;
        std::vector<std::string> refusals;
        INT_PTR result;
        const char* taken;
    } cases[] = {
        {"digits asked",
         CDlgPublicInput::kDigitsOnly,
         false,
         {"12a", "", "12"},
         {"请输入数字", "不允许空字符串"},
         IDOK,
         "12"},
        {"a name already taken", 0, true, {"Work", "work"}, {"该命名已经存在，请重新输入"}, IDOK, "work"},
        {"no list of names", 0, false, {"Work"}, {}, IDOK, "Work"},
        {"cancelled", 0, true, {"Work"}, {"该命名已经存在，请重新输入"}, IDCANCEL, "起初"},
    };
    const CStringArray* none = nullptr;
    CStringArray names;
    names.Add("Work");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalAnswers answers;
        std::string caption;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                caption = WindowCaption(dialog);
                for (const char* typed : c.typed) {
                    ::SetDlgItemText(dialog, CDlgPublicInput::kEditId, typed);
                    ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
                }
                if (c.result == IDCANCEL)
                    ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, CDlgPublicInput::kTemplateId);
        CDlgPublicInput dialog;
        EXPECT_EQ(dialog.Ask("保存", "名称", "起初", c.withNames ? &names : none, c.styles), c.result);
        EXPECT_EQ(caption, "保存");
        EXPECT_EQ(std::string(dialog.m_text), c.taken);
        std::vector<std::string> shown;
        for (const platform::ModalRequest& request : answers.Requests())
            if (request.kind == platform::ModalKind::MessageBox) {
                EXPECT_EQ(request.caption, "错误");
                EXPECT_TRUE(request.type & MB_ICONINFORMATION);
                shown.push_back(request.text);
            }
        EXPECT_EQ(shown, c.refusals);
    }
}

} // namespace
