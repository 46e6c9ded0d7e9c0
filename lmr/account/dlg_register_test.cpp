#include "lmr/account/dlg_register.h"

#include "lmr/account/account_page_test_support.h"
#include "lmr/account/request_signing.h"

#include "common/config/url_coding.h"
#include "common/controls/controls_test_support.h"
#include "platform/base/profile.h"
#include "platform/window/paint_api.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using peers::HttpReply;
using platform::testing::RunUntilIdle;

constexpr COLORREF kFace = RGB(0, 0, 200);
constexpr COLORREF kFaceLit = RGB(200, 0, 0);
constexpr char kLayout[] = "[REGISTERSeting]\r\n"
                           "Area=20,40,80,24\r\n"
                           "Phone=110,40,200,24\r\n"
                           "PhoneCode=110,70,100,24\r\n"
                           "Pwd=110,100,200,24\r\n"
                           "AGree=20,130,16,16\r\n"
                           "Cancel=370,5,20,20\r\n"
                           "SendCode=220,70,90,24\r\n"
                           "OK=150,160,100,30\r\n"
                           "Law=40,130,100,16\r\n"
                           "Notice=20,200,300,16\r\n"
                           "Timer=20,230,300,16\r\n";

std::string FormValue(const std::string& body, const std::string& key) {
    const std::string field = "&" + body;
    const size_t at = field.find("&" + key + "=");
    if (at == std::string::npos)
        return "<none>";
    const size_t from = at + key.size() + 2;
    return field.substr(from, field.find('&', from) - from);
}

class RegisterTest : public AccountPageTest {
protected:
    void SetUp() override {
        AccountPageTest::SetUp();
        using platform::testing::WriteTestFile;
        WriteTestFile("Setting\\register.bmp", SolidBitmapFile(400, 300, kFace));
        WriteTestFile("Setting\\register_Adv.bmp", SolidBitmapFile(400, 300, kFaceLit));
        WriteTestFile("Setting\\LoginPos.cfg", kLayout);
        const std::string base = peer->Url("");
        WriteTestFile("Setting\\UserSeting\\urlconfig.ini",
                      "[denglu]\r\nsignkey=" + std::string(kSigningKey) + "\r\n[zhuce]\r\ncheckoutMobile=" +
                          base + "/interface/checkoutMobile\r\nmessage=" + base +
                          "/interface/message\r\nregister=" + base + "/interface/register\r\n");
    }
    void TearDown() override {
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        dialog.reset();
        AccountPageTest::TearDown();
    }
    CDlgRegister& Open() {
        dialog = std::make_unique<CDlgRegister>(nullptr);
        EXPECT_TRUE(dialog->Create(CDlgRegister::kTemplateId, nullptr));
        dialog->ShowWindow(SW_SHOW);
        RunUntilIdle();
        return *dialog;
    }
    void Fill(const char* phone, const char* code, const char* password, bool agree = true) {
        dialog->SetDlgItemText(CDlgRegister::kPhoneEdit, phone);
        dialog->SetDlgItemText(CDlgRegister::kCodeEdit, code);
        dialog->SetDlgItemText(CDlgRegister::kPasswordEdit, password);
        dialog->CheckDlgButton(CDlgRegister::kAgreeBox, agree ? BST_CHECKED : BST_UNCHECKED);
    }
    CPoint Centre(int id) const {
        for (const auto& item : dialog->Items())
            if (item.id == id)
                return item.rect.CenterPoint();
        ADD_FAILURE() << "no item " << id;
        return {};
    }
    // Presses a second apart, so two presses never make a double click.
    void Press(int id) {
        clock.Advance(1000);
        platform::testing::Click(dialog->m_hWnd, Centre(id));
        RunUntilIdle();
    }
    CString Text(int id) const {
        CString text;
        dialog->GetDlgItemText(id, text);
        return text;
    }
    // The send-code button pressed for a filled-in number, the number check answering with the
    // first content and, when one is given, the code sending with the second (UTF-8 as the site's).
    void AskForACode(const char* checkContent, const char* messageContent = nullptr) {
        peer->Serve("/interface/checkoutMobile", ContentPage(checkContent));
        if (messageContent != nullptr)
            peer->Serve("/interface/message", ContentPage(messageContent));
        Open();
        Fill("13800000000", "", "");
        Press(CDlgRegister::kSendCodeButton);
    }
    static HttpReply ContentPage(const char* content) {
        return HttpReply::Page(std::string("{\"content\":\"") + content + "\"}");
    }
    std::unique_ptr<CDlgRegister> dialog;
};

TEST_F(RegisterTest, PhoneNumbersAndPasswordsAreCheckedBeforeAnythingIsSent) {
    Open();
    const struct {
        int area;
        const char* phone;
        bool valid;
    } phones[] = {
        {0, "13800000000", true},  {0, "12800000000", false}, {0, "1380000000", false},
        {0, "1380000000a", false}, {0, "17012345678", true},  {1, "", true},
    };
    for (const auto& c : phones) {
        SCOPED_TRACE(c.phone);
        dialog->SendDlgItemMessage(CDlgRegister::kAreaBox, CB_SETCURSEL, static_cast<WPARAM>(c.area), 0);
        dialog->SetDlgItemText(CDlgRegister::kPhoneEdit, c.phone);
        EXPECT_EQ(c.valid, dialog->ValidatePhone());
    }
    const struct {
        const char* password;
        bool valid;
    } passwords[] = {
        {"abcde", false},    {"abcdefghijklmnopqrs", false},
        {"abc def1", false}, {"abc#12", false},
        {"密码密码", false}, {"aB3$%&*(", true},
        {"abcdef", true},    {"abcdefghijklmnopqr", true},
    };
    for (const auto& c : passwords) {
        SCOPED_TRACE(c.password);
        dialog->SetDlgItemText(CDlgRegister::kPasswordEdit, c.password);
        EXPECT_EQ(c.valid, dialog->ValidatePassword());
    }
}

TEST_F(RegisterTest, AFaultyPasswordIsToldAndNothingIsSent) {
    Open();
    Fill("13800000000", "1234", "abc#12");
    Press(CDlgRegister::kSignUpButton);
    EXPECT_EQ(CString("您输入密码格式不正确!"), Text(CDlgRegister::kNoticeLine));
    Fill("13800000000", "1234", "abc123", false);
    Press(CDlgRegister::kSignUpButton);
    EXPECT_EQ(CString("您需要同意协议!"), Text(CDlgRegister::kNoticeLine));
    EXPECT_TRUE(peer->Requests().empty());
}

TEST_F(RegisterTest, ASentCodeStartsTheCountdownOfTheSendButton) {
    AskForACode("\xE6\x88\x90\xE5\x8A\x9F", "\xE5\x8F\x91\xE9\x80\x81\xE6\x88\x90\xE5\x8A\x9F");
    EXPECT_EQ((std::vector<std::string>{"/interface/checkoutMobile", "/interface/message"}), Targets());
    EXPECT_EQ(CDlgRegister::kCountdownSeconds, dialog->Countdown());
    clock.Advance(1000);
    RunUntilIdle();
    EXPECT_EQ(CString("验证码已发送(179)"), Text(CDlgRegister::kTimerLine));
    Press(CDlgRegister::kSendCodeButton);
    EXPECT_EQ(2u, peer->Requests().size()) << "the button waits for the countdown";
    for (int tick = 1; tick < CDlgRegister::kCountdownSeconds; ++tick) {
        clock.Advance(1000);
        RunUntilIdle();
    }
    EXPECT_EQ(CString("请输入手机号码"), Text(CDlgRegister::kTimerLine));
    EXPECT_EQ(0, dialog->Countdown());
    const std::string body = peer->Requests()[1].body;
    EXPECT_EQ("0086", FormValue(body, "area_code"));
    EXPECT_EQ("13800000000", FormValue(body, "phone"));
    EXPECT_EQ(std::string(SignRequest(kSigningKey, "13800000000", FormValue(body, "time").c_str())),
              FormValue(body, "cipherText"));
}

TEST_F(RegisterTest, AnSmsAnswerThatIsNoSuccessIsShownAndStartsNoCountdown) {
    AskForACode("\xE6\x88\x90\xE5\x8A\x9F", "\xE5\xA4\xAA\xE9\xA2\x91\xE7\xB9\x81");
    EXPECT_EQ(0, dialog->Countdown());
    EXPECT_EQ(CString("太频繁"), Text(CDlgRegister::kNoticeLine));
}

TEST_F(RegisterTest, ANumberTakenAlreadyIsToldAndNoCodeIsAskedFor) {
    AskForACode("\xE5\xB7\xB2\xE6\xB3\xA8\xE5\x86\x8C");
    EXPECT_EQ((std::vector<std::string>{"/interface/checkoutMobile"}), Targets());
    EXPECT_EQ(CString("已注册"), Text(CDlgRegister::kNoticeLine));
}

TEST_F(RegisterTest, APendingNicknameEndsTheDialogThroughTheButtonButNotThroughEnter) {
    // "注册成功，昵称待审核"
    peer->Serve("/interface/register",
                HttpReply::Page(
                    "{\"content\":\"\xE6\xB3\xA8\xE5\x86\x8C\xE6\x88\x90\xE5\x8A\x9F\xEF\xBC\x8C\xE6\x98\xB5"
                    "\xE7\xA7\xB0\xE5\xBE\x85\xE5\xAE\xA1\xE6\xA0\xB8\"}"));
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Dialog,
        [&](HWND handle) {
            auto* shown = static_cast<CDlgRegister*>(CWnd::FromHandle(handle));
            ::SetDlgItemText(handle, CDlgRegister::kPhoneEdit, "123-45678901");
            ::SetDlgItemText(handle, CDlgRegister::kCodeEdit, "12 34");
            ::SetDlgItemText(handle, CDlgRegister::kPasswordEdit, "ab&c=12");
            ::CheckDlgButton(handle, CDlgRegister::kAgreeBox, BST_CHECKED);
            ::SendDlgItemMessage(handle, CDlgRegister::kAreaBox, CB_SETCURSEL, 1, 0);
            ::SendMessage(handle, WM_COMMAND, IDOK, 0);
            CString notice;
            shown->GetDlgItemText(CDlgRegister::kNoticeLine, notice);
            EXPECT_EQ(CString("注册成功，昵称待审核"), notice) << "Enter ends only a plain success";
            for (const auto& item : shown->Items())
                if (item.id == CDlgRegister::kSignUpButton)
                    platform::testing::Click(handle, item.rect.CenterPoint());
            RunUntilIdle();
        },
        IDCANCEL, CDlgRegister::kTemplateId);
    CDlgRegister modal(nullptr);
    EXPECT_EQ(IDOK, modal.DoModal());
    EXPECT_EQ(CString("123-45678901"), modal.GetPhone());
    ASSERT_EQ(2u, peer->Requests().size());
    const std::string body = peer->Requests()[1].body;
    EXPECT_EQ("123", FormValue(body, "area_code"));
    EXPECT_EQ("45678901", FormValue(body, "phone"));
    EXPECT_EQ("ab%26c%3D12", FormValue(body, "pwd"));
    EXPECT_EQ(std::string(UrlEncode("12 34")), FormValue(body, "activationCode"));
    EXPECT_EQ("lmr", FormValue(body, "client_id"));
    EXPECT_EQ("10.1.2.3", FormValue(body, "ip")) << "the stored address goes without a lookup";
    EXPECT_EQ("8080", FormValue(body, "port"));
    EXPECT_EQ(std::string(SignRequest(kSigningKey, "45678901", FormValue(body, "time").c_str())),
              FormValue(body, "cipherText"));
    EXPECT_EQ(std::string::npos, LoginLog().find("ab&c=12")) << "no password is logged";
}

TEST_F(RegisterTest, TheLayoutPlacesTheItemsAndWritesBackShortKeys) {
    platform::testing::WriteTestFile("Setting\\LoginPos.cfg", "[REGISTERSeting]\r\nPhone=10,20,30,40\r\n"
                                                              "OK=150,160,100,30,1,注册\r\nTimer=1,2,3\r\n");
    Open();
    ASSERT_EQ(2u, dialog->Items().size());
    EXPECT_EQ(CRect(10, 20, 40, 60), dialog->Items()[0].rect);
    EXPECT_EQ(CDlgRegister::kPhoneEdit, dialog->Items()[0].id);
    EXPECT_EQ(CString("注册"), dialog->Items()[1].text);
    char value[64] = "unchanged";
    GetPrivateProfileString("REGISTERSeting", "Timer", "missing", value, sizeof value,
                            GetAppPath() + "Setting\\LoginPos.cfg");
    EXPECT_STREQ("", value);
    EXPECT_FALSE(dialog->GetDlgItem(CDlgRegister::kTimerLine)->IsWindowVisible());
}

TEST_F(RegisterTest, OnlyTheButtonUnderThePointerShowsItsLitFace) {
    Open();
    const CPoint ok = Centre(CDlgRegister::kSignUpButton);
    const CPoint cancel = Centre(CDlgRegister::kCancelButton);
    platform::testing::MoveMouse(dialog->m_hWnd, Centre(CDlgRegister::kCancelButton));
    RunUntilIdle();
    platform::testing::MoveMouse(dialog->m_hWnd, ok);
    RunUntilIdle();
    EXPECT_EQ(kFaceLit, platform::WindowPixel(dialog->m_hWnd, ok));
    EXPECT_EQ(kFace, platform::WindowPixel(dialog->m_hWnd, cancel));
    EXPECT_EQ(kFace, platform::WindowPixel(dialog->m_hWnd, {5, 290}));
    platform::testing::MoveMouse(dialog->m_hWnd, {5, 290});
    RunUntilIdle();
    EXPECT_EQ(0, dialog->HotItem());
    EXPECT_EQ(kFace, platform::WindowPixel(dialog->m_hWnd, ok));
}

} // namespace
