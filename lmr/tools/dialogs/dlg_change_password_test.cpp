#include "lmr/tools/dialogs/dlg_change_password.h"

#include "common/config/password_scrambler.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Password = CDlgChangePassword;

std::string Field(const char* field) {
    return std::string(field, strnlen(field, 64));
}

class DlgChangePasswordTest : public ::testing::Test {
protected:
    void TearDown() override { platform::testing::DestroyTestWindows(); }
};

TEST_F(DlgChangePasswordTest, TheChecksRunInOrderAndRefuseWhatTheRecordCannotCarry) {
    struct Case {
        std::string user;
        std::string oldPassword;
        std::string newPassword;
        std::string confirmation;
        const char* message;
        UINT focused;
    };
    const std::string fifteen(15, 'p');
    const Case cases[] = {
        {"", "old", "new", "new", "用户名不能为空或者长度超过最大长度!", Password::kUserEdit},
        {std::string(65, 'u'), "old", "new", "new", "用户名不能为空或者长度超过最大长度!",
         Password::kUserEdit},
        {"user", "old", "", "", "密码不能为空或者长度超过最大长度!", Password::kNewPasswordEdit},
        {"user", "old", fifteen, fifteen, "密码不能为空或者长度超过最大长度!", Password::kNewPasswordEdit},
        {"user", fifteen, "new", "new", "密码不能为空或者长度超过最大长度!", Password::kOldPasswordEdit},
        {"user", "old", "new", "neW", "您输入的新密码不匹配,请重新输入!", Password::kNewPasswordEdit},
        {"user", "", std::string(14, 'n'), std::string(14, 'n'), nullptr, 0},
    };
    for (const Case& c : cases) {
        Password dialog(nullptr);
        std::memcpy(dialog.record.userName, "before", 6);
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        HWND focusAfter = nullptr;
        HWND expectedFocus = nullptr;
        answers.Act(
            platform::ModalKind::Dialog,
            [&](HWND window) {
                char shown[80] = {};
                ::GetDlgItemText(window, Password::kUserEdit, shown, sizeof shown);
                EXPECT_STREQ("before", shown);
                EXPECT_EQ(::GetDlgItem(window, Password::kOldPasswordEdit), ::GetFocus());
                ::SetDlgItemText(window, Password::kUserEdit, c.user.c_str());
                ::SetDlgItemText(window, Password::kOldPasswordEdit, c.oldPassword.c_str());
                ::SetDlgItemText(window, Password::kNewPasswordEdit, c.newPassword.c_str());
                ::SetDlgItemText(window, Password::kConfirmEdit, c.confirmation.c_str());
                ::SendMessage(window, WM_COMMAND, IDOK, 0);
                platform::testing::RunUntilIdle();
                focusAfter = ::GetFocus();
                expectedFocus = c.focused != 0 ? ::GetDlgItem(window, static_cast<int>(c.focused)) : nullptr;
            },
            IDCANCEL, Password::kTemplateId);
        const INT_PTR result = dialog.DoModal();
        std::vector<std::string> told;
        for (const platform::ModalRequest& request : answers.Requests())
            if (request.kind == platform::ModalKind::MessageBox) {
                told.push_back(request.text);
                EXPECT_EQ("提示", request.caption);
            }
        if (c.message == nullptr) {
            EXPECT_EQ(IDOK, result);
            EXPECT_TRUE(told.empty());
            EXPECT_EQ("user", Field(dialog.record.userName));
            EXPECT_EQ("",
                      std::string(UnscramblePassword(Field(dialog.record.oldPassword).c_str()).GetString()));
            EXPECT_EQ(62u, Field(dialog.record.newPassword).size()) << "14 characters scramble to 62 letters";
            EXPECT_EQ(c.newPassword,
                      UnscramblePassword(Field(dialog.record.newPassword).c_str()).GetString());
        } else {
            EXPECT_EQ(IDCANCEL, result) << c.message;
            EXPECT_EQ(std::vector<std::string>{c.message}, told);
            EXPECT_EQ(expectedFocus, focusAfter) << c.message;
            EXPECT_EQ("before", Field(dialog.record.userName)) << "the record is left as it was";
        }
    }
}

TEST(DlgChangePasswordRequestTest, TheRecordTravelsBehindATwentyByteHead) {
    Password dialog(nullptr);
    std::memcpy(dialog.record.userName, "user", 4);
    const std::vector<BYTE> request = dialog.BuildRequest(9, 0x01020304);
    ASSERT_EQ(228u, request.size());
    const std::vector<BYTE> head = {0x0C, 0x01, 9, 0, 0x04, 0x03, 0x02, 0x01, 0, 0,
                                    0,    0,    0, 0, 0,    0,    25,   0,    0, 0};
    EXPECT_EQ(head, std::vector<BYTE>(request.begin(), request.begin() + 20));
    EXPECT_EQ("user", std::string(reinterpret_cast<const char*>(request.data()) + 20));
    EXPECT_EQ(std::vector<BYTE>(16, 0), std::vector<BYTE>(request.end() - 16, request.end()));
}

} // namespace
