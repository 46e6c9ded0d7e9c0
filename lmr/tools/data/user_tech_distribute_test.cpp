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
            EXPECT_EQ("用户指标分配(仅当日有效)", platform::testing::WindowCaption(dialog));
            for (int id :
                 {CUserTechDistribute::kAccount, CUserTechDistribute::kGroup, CUserTechDistribute::kNote})
                EXPECT_NE(nullptr, ::GetDlgItem(dialog, id)) << id;
            HWND assign = ::GetDlgItem(dialog, IDOK);
            EXPECT_EQ("分配", platform::testing::WindowCaption(assign));
            EXPECT_FALSE(::IsWindowEnabled(assign)) << "the assignment has nothing to do";
            HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
            EXPECT_EQ("取消", platform::testing::WindowCaption(cancel));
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
