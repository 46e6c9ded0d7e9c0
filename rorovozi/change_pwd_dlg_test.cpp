#include "rorovozi/change_pwd_dlg.h"

#include <gtest/gtest.h>

#include "rorovozi/trading_window_test_support.h"

namespace {

using platform::testing::ServeUntil;
using rorovozi_test::TradingWindowTest;

TEST(PasswordKeysTest, PasswordFieldsTakeLettersDigitsAndEditingKeysOnly) {
    for (UINT key : {UINT('A'), UINT('Z'), UINT('0'), UINT(VK_NUMPAD9), UINT(VK_TAB), UINT(VK_BACK),
                     UINT(VK_DELETE), UINT(VK_UP)})
        EXPECT_TRUE(IsPasswordKey(key)) << key;
    for (UINT key : {UINT(VK_SPACE), UINT(VK_OEM_MINUS), UINT(VK_OEM_PERIOD), UINT(VK_RETURN)})
        EXPECT_FALSE(IsPasswordKey(key)) << key;
}

class ChangePasswordTest : public TradingWindowTest {
protected:
    // Opens the dialog from the trading window, fills the two entries and submits.
    void Submit(const std::string& password, const std::string& repeated) {
        answers_.Act(
            platform::ModalKind::Dialog,
            [&](HWND dialog) {
                SetDlgItemText(dialog, CChangePwdDlg::kNewPasswordField, password.c_str());
                SetDlgItemText(dialog, CChangePwdDlg::kRepeatField, repeated.c_str());
                SendMessage(dialog, WM_COMMAND, CChangePwdDlg::kSubmit, 0);
            },
            IDCANCEL, CChangePwdDlg::kTemplateId);
        Command(CRorovoziDlg::kChangePasswordCommand);
    }
    std::string LastBox() const {
        for (auto it = answers_.Requests().rbegin(); it != answers_.Requests().rend(); ++it)
            if (it->kind == platform::ModalKind::MessageBox)
                return it->text;
        return {};
    }
};

TEST_F(ChangePasswordTest, EntriesAreCheckedBeforeAnythingIsSent) {
    Open(true);
    SignIn();
    struct Case {
        std::string password, repeated;
        const char* message;
    };
    const Case cases[] = {
        {"", "abcdef", "请完成两次新密码的输入！"},
        {"abcdef", "", "请完成两次新密码的输入！"},
        {"abcdef", "abcdeg", "两次新密码不一致，请重新输入！"},
        {"abcde", "abcde", "请输入6-16位字母或数字！"},
        {std::string(17, 'a'), std::string(17, 'a'), "请输入6-16位字母或数字！"},
    };
    for (const Case& c : cases) {
        Submit(c.password, c.repeated);
        EXPECT_GBK_EQ(c.message, LastBox());
    }
    EXPECT_EQ(peer_->Count("chpass:"), 0u);
}

TEST_F(ChangePasswordTest, AnAcceptedChangeIsSentAsTypedAndEndsTheSession) {
    Open(true);
    SignIn();
    const std::string key = GetTradingContext().SessionKey;
    Submit("NewPass1", "newpass1");
    ASSERT_TRUE(ServeUntil([&] { return peer_->Count("chpass:trader01|NewPass1|" + key) == 1; }));
    ASSERT_TRUE(ServeUntil([] { return !GetTradingContext().SignedIn(); }));
    EXPECT_GBK_EQ("密码修改成功，请重新登录交易系统！", LastBox());
}

} // namespace
