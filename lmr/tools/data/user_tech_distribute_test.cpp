// The user indicator assignment dialog: its fields as the template gives them, "分配" without effect,
// "取消" ending it.
#include "lmr/tools/data/user_tech_distribute.h"

#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ModalKind;

TEST(UserTechDistributeTest, TheDialogShowsItsFieldsAndCancelEndsIt) {
    platform::testing::ModalAnswers answers;
    answers.Act(
        ModalKind::Dialog,
        [](HWND dialog) {
            char text[64] = {};
            ::GetWindowText(dialog, text, sizeof text);
            EXPECT_STREQ("用户指标分配(仅当日有效)", text);
            for (int id :
                 {CUserTechDistribute::kAccount, CUserTechDistribute::kGroup, CUserTechDistribute::kNote})
                EXPECT_NE(nullptr, ::GetDlgItem(dialog, id)) << id;
            HWND assign = ::GetDlgItem(dialog, IDOK);
            ::GetWindowText(assign, text, sizeof text);
            EXPECT_STREQ("分配", text);
            EXPECT_FALSE(::IsWindowEnabled(assign)) << "the assignment has nothing to do";
            HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
            ::GetWindowText(cancel, text, sizeof text);
            EXPECT_STREQ("取消", text);
            RECT size{};
            ::GetClientRect(cancel, &size);
            platform::testing::Click(cancel, {size.right / 2, size.bottom / 2});
        },
        IDOK, CUserTechDistribute::kTemplateId);
    CUserTechDistribute dialog(nullptr);
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
