#include "lmr/account/account_page_test_support.h"
#include "lmr/account/dlg_register.h"

#include "platform/base/profile.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/paint_api.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using platform::ModalKind;
using Page = CPropertyPageLogin;

constexpr INT_PTR kPageStillOpen = 77;

class PropertyPageLoginTest : public AccountPageTest {
protected:
    // Runs the page modal; act sees it inside its loop.
    INT_PTR RunModal(Page& dlg, std::function<void(Page&, HWND)> act) {
        answers.Act(
            ModalKind::Dialog,
            [&dlg, act](HWND hwnd) {
                act(dlg, hwnd);
                if (dlg.ContinueModal())
                    ::PostMessage(hwnd, WM_APP, 0, 0);
            },
            kPageStillOpen, Page::kTemplateId);
        return dlg.DoModal();
    }
    // The pixels of a control that differ from its bottom-right corner: an empty edit shows
    // none unless it draws its hint.
    static int InkIn(HWND dialog, int id) {
        const HWND control = ::GetDlgItem(dialog, id);
        CRect client;
        ::GetClientRect(control, &client);
        const COLORREF ground = platform::WindowPixel(control, {client.right - 1, client.bottom - 1});
        int ink = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x)
                ink += platform::WindowPixel(control, {x, y}) != ground ? 1 : 0;
        return ink;
    }
    static bool Visible(const Page& dlg, int id) {
        const CWnd* control = dlg.GetDlgItem(id);
        return control && (control->GetStyle() & WS_VISIBLE) != 0;
    }
    platform::testing::ModalAnswers answers;
};

TEST_F(PropertyPageLoginTest, PhoneNumbersOfTheFirstEntryAreCheckedOthersTakenAsTyped) {
    OpenPage();
    const struct {
        int area;
        const char* phone;
        bool accepted;
        const char* shown;
    } cases[] = {
        {0, "13812345678", true, ""},
        {0, "1701234567", false, "输入手机号码格式不正确"},
        {0, "12312345678", false, "输入手机号码格式不正确"},
        {0, "1381234567a", false, "输入手机号码格式不正确"},
        {0, "", false, "请输入手机号码"},
        {1, "61234", true, ""},
        {1, "", false, "请输入手机号码"},
        {-1, "61234", false, "输入手机号码格式不正确"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        page->SendDlgItemMessage(Page::kAreaBox, CB_SETCURSEL, static_cast<WPARAM>(c.area), 0);
        page->SetInfoText("");
        EXPECT_EQ(c.accepted, page->ValidatePhone(c.phone));
        EXPECT_EQ(CString(c.shown), InfoText());
    }
}

TEST_F(PropertyPageLoginTest, AnEmptySecretIsAskedForInEachMode) {
    OpenPage();
    Type(Page::kUserEdit, "13812345678");
    CString area, user, secret;
    EXPECT_FALSE(page->ValidateInput(area, user, secret));
    EXPECT_EQ(CString("请输入密码"), InfoText());
    EXPECT_EQ(CString("0086"), area);

    page->SwitchLoginType(Page::kCodeMode);
    Type(Page::kPhoneEdit, "13812345678");
    EXPECT_FALSE(page->ValidateInput(area, user, secret));
    EXPECT_EQ(CString("请输入验证码"), InfoText());
    Type(Page::kCodeEdit, "1234");
    EXPECT_TRUE(page->ValidateInput(area, user, secret));
    EXPECT_EQ(CString("1234"), secret);
    EXPECT_TRUE(peer->Requests().empty());
}

TEST_F(PropertyPageLoginTest, WithoutNetworkNothingIsSentAndStartUpMayGoOnWithoutAnAccount) {
    network.SetConnected(false);
    Page dlg(Page::kModeStartUp);
    const INT_PTR result = RunModal(dlg, [](Page& d, HWND) {
        EXPECT_FALSE(Visible(d, Page::kSkipLoginButton));
        d.SetDlgItemText(Page::kUserEdit, "13812345678");
        d.SetDlgItemText(Page::kPasswordEdit, "secret");
        d.OnOK();
        CString shown;
        d.GetDlgItemText(Page::kInfoLine, shown);
        EXPECT_EQ(CString("网络异常：请检查网络连接"), shown);
        EXPECT_TRUE(Visible(d, Page::kSkipLoginButton));
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(Page::kContinueWithoutAccount, result);
    EXPECT_TRUE(peer->Requests().empty());

    // The login command offers no way round: cancelling is cancelling.
    Page command(Page::kModeLoginCommand);
    const INT_PTR cancelled = RunModal(command, [](Page& d, HWND) {
        d.OnOK();
        EXPECT_FALSE(Visible(d, Page::kSkipLoginButton));
        d.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, cancelled);
}

TEST_F(PropertyPageLoginTest, WithNoWebLoginConfiguredStartUpGoesOnUnasked) {
    platform::testing::WriteTestFile("Setting\\UserSeting\\urlconfig.ini", "[denglu]\r\nsignkey=x\r\n");
    Page start(Page::kModeStartUp);
    EXPECT_EQ(Page::kContinueWithoutAccount, start.DoModal());
    EXPECT_TRUE(answers.Requests().empty()) << "the page was never shown";

    Page command(Page::kModeLoginCommand);
    EXPECT_EQ(kPageStillOpen, RunModal(command, [](Page&, HWND) {}));
}

TEST_F(PropertyPageLoginTest, TheSavedAutomaticLoginCountsDownAtStartUpOnly) {
    platform::testing::WriteTestFile("Setting\\UserSeting\\UserSeting.ini",
                                     "[登录设置]\r\nLoginType=0\r\nUSER=13812345678\r\nSAVE=0\r\nAUTO=1\r\n");
    Page dlg(Page::kModeStartUp);
    std::vector<CString> shown;
    RunModal(dlg, [this, &shown](Page& d, HWND) {
        EXPECT_TRUE(d.IsDlgButtonChecked(Page::kAutoLoginBox));
        EXPECT_FALSE(d.IsDlgButtonChecked(Page::kSaveAccountBox));
        for (int tick = 0; tick < 9; ++tick) {
            platform::testing::AdvanceClock(clock, 1000);
            CString text;
            d.GetDlgItemText(Page::kInfoLine, text);
            shown.push_back(text);
        }
    });
    ASSERT_EQ(9u, shown.size());
    for (int n = 8; n >= 1; --n) {
        CString expected;
        expected.Format("正在登录 请稍候... %d秒", n);
        EXPECT_EQ(expected, shown[static_cast<size_t>(8 - n)]);
    }
    EXPECT_EQ(CString("请输入密码"), shown[8]) << "the login ran and wants the password";

    Page command(Page::kModeLoginCommand);
    RunModal(command, [this](Page& d, HWND) {
        platform::testing::AdvanceClock(clock, 3000);
        CString text;
        d.GetDlgItemText(Page::kInfoLine, text);
        EXPECT_EQ(CString(""), text);
    });
}

TEST_F(PropertyPageLoginTest, ThePaintedButtonsSwitchFacesAndLightWhereTheMouseIs) {
    Page dlg(Page::kModeStartUp);
    RunModal(dlg, [](Page& d, HWND hwnd) {
        platform::testing::RunUntilIdle();
        CRect window;
        ::GetWindowRect(hwnd, &window);
        EXPECT_EQ(CSize(400, 300), window.Size());
        EXPECT_EQ(kPasswordFace, platform::WindowPixel(hwnd, {200, 175}));
        platform::testing::MoveMouse(hwnd, {200, 175});
        EXPECT_EQ(Page::kOkButton, d.GetHotRegion());
        EXPECT_EQ(kPasswordFaceLit, platform::WindowPixel(hwnd, {200, 175}));
        EXPECT_EQ(kPasswordFace, platform::WindowPixel(hwnd, {5, 5})) << "only the hot button is lit";
        platform::testing::MoveMouse(hwnd, {5, 290});
        EXPECT_EQ(0, d.GetHotRegion());
        EXPECT_EQ(kPasswordFace, platform::WindowPixel(hwnd, {200, 175}));

        platform::testing::Click(hwnd, {30, 140});
        EXPECT_EQ(Page::kCodeMode, d.GetLoginType());
        ::GetWindowRect(hwnd, &window);
        EXPECT_EQ(CSize(420, 320), window.Size());
        EXPECT_TRUE(Visible(d, Page::kPhoneEdit));
        EXPECT_FALSE(Visible(d, Page::kUserEdit));
        CString label;
        d.GetDlgItemText(Page::kCodeLabel, label);
        EXPECT_EQ(CString("点击获得验证码"), label);
        platform::testing::RunUntilIdle();
        EXPECT_EQ(kCodeFace, platform::WindowPixel(hwnd, {410, 310}));

        platform::testing::Click(hwnd, {30, 140});
        EXPECT_EQ(Page::kPasswordMode, d.GetLoginType());
        platform::testing::Click(hwnd, {375, 10});
    });
    EXPECT_TRUE(answers.Unanswered().empty());
}

TEST_F(PropertyPageLoginTest, TheEmptyFieldsOfEachFaceShowTheirHints) {
    Page dlg(Page::kModeLoginCommand);
    RunModal(dlg, [](Page&, HWND hwnd) {
        platform::testing::RunUntilIdle();
        for (int id : {Page::kUserEdit, Page::kPasswordEdit})
            EXPECT_GT(InkIn(hwnd, id), 0) << id;
        platform::testing::Click(hwnd, {30, 140});
        platform::testing::RunUntilIdle();
        for (int id : {Page::kPhoneEdit, Page::kCodeEdit})
            EXPECT_GT(InkIn(hwnd, id), 0) << id;
        platform::testing::Click(hwnd, {375, 10});
    });
}

TEST_F(PropertyPageLoginTest, AForgottenPasswordOpensTheResetPageOrOffersTheCodeFace) {
    platform::testing::ShellOpenRecorder shell;
    const std::string reset = "https://account.example/reset";
    {
        WritePrivateProfileString("zhuce", "resetpwd", reset.c_str(),
                                  GetAppPath() + "Setting\\UserSeting\\urlconfig.ini");
        Page dlg(Page::kModeLoginCommand);
        RunModal(dlg, [](Page& d, HWND hwnd) {
            platform::testing::Click(hwnd, {320, 240});
            EXPECT_EQ(Page::kPasswordMode, d.GetLoginType());
            platform::testing::Click(hwnd, {375, 10});
        });
        EXPECT_EQ(std::vector<std::string>{reset}, shell.Opened());
    }
    WriteServiceAddresses(peer->Url(""));
    Page dlg(Page::kModeLoginCommand);
    RunModal(dlg, [](Page& d, HWND hwnd) {
        platform::testing::Click(hwnd, {320, 240});
        EXPECT_EQ(Page::kCodeMode, d.GetLoginType());
        CString info;
        d.GetDlgItemText(Page::kInfoLine, info);
        EXPECT_EQ(CString("忘记密码请用手机验证码登录"), info);
        platform::testing::Click(hwnd, {375, 10});
    });
    EXPECT_EQ(1u, shell.Opened().size()) << "nothing to open without the setting";
}

TEST_F(PropertyPageLoginTest, TheCloseButtonCancelsAndTheBoxesGoTogether) {
    Page dlg(Page::kModeLoginCommand);
    const INT_PTR result = RunModal(dlg, [](Page& d, HWND hwnd) {
        d.CheckDlgButton(Page::kAutoLoginBox, BST_CHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Page::kAutoLoginBox, BN_CLICKED), 0);
        EXPECT_TRUE(d.IsDlgButtonChecked(Page::kSaveAccountBox));
        d.CheckDlgButton(Page::kSaveAccountBox, BST_UNCHECKED);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(Page::kSaveAccountBox, BN_CLICKED), 0);
        EXPECT_FALSE(d.IsDlgButtonChecked(Page::kAutoLoginBox));
        platform::testing::Click(hwnd, {375, 10});
    });
    EXPECT_EQ(IDCANCEL, result);
}

TEST_F(PropertyPageLoginTest, ACodeFromTheLabelStartsTheCountdown) {
    peer->Serve("/interface/message", peers::HttpReply::Page("{\"alertCode\":\"200\"}"));
    Page dlg(Page::kModeStartUp);
    RunModal(dlg, [this](Page& d, HWND hwnd) {
        platform::testing::Click(hwnd, {30, 140});
        d.SetDlgItemText(Page::kPhoneEdit, "13812345678");
        platform::testing::Click(hwnd, {230, 80});
        EXPECT_TRUE(d.IsCodeRequested());
        EXPECT_EQ(Page::kCodeCountdownSeconds, d.GetCodeCountdown());
        platform::testing::AdvanceClock(clock, 1000);
        CString label;
        d.GetDlgItemText(Page::kCodeLabel, label);
        CString expected;
        expected.Format("验证码已发送:%d", Page::kCodeCountdownSeconds - 1);
        EXPECT_EQ(expected, label);
        platform::testing::Click(hwnd, {230, 80});
        EXPECT_EQ(1u, peer->Requests().size()) << "no second code while the countdown runs";
        for (int s = 1; s < Page::kCodeCountdownSeconds; ++s)
            platform::testing::AdvanceClock(clock, 1000);
        EXPECT_FALSE(d.IsCodeRequested());
        d.GetDlgItemText(Page::kCodeLabel, label);
        EXPECT_EQ(CString("点击获得验证码"), label);
    });
}

// The pane the browser would make: it remembers what it was asked to show.
struct RecordingPane : CLoginPaneView {
    static inline int code = 0;
    static inline CString tag;
    static inline std::vector<CString> shown;
    void SetClickCode(int nCode, const CString& strTag) override {
        code = nCode;
        tag = strTag;
    }
    void Navigate(const CString& strAddress) override { shown.push_back(strAddress); }
};

CLoginPaneView* MakeRecordingPane(CWnd*, const CRect&) {
    return new RecordingPane;
}

TEST_F(PropertyPageLoginTest, ThePaneShowsAnAdvertOrTheFallbackPage) {
    const ServiceHandle loginPaneFactory = LoginPaneFactory.Fill(&MakeRecordingPane);
    const std::string picture = peer->Url("/picture");
    const std::string fallback = peer->Url("/fallback");
    const struct {
        const char* label;
        std::string adverts;
        std::string page;
        std::string shown;
        const char* tag;
    } cases[] = {
        {"every advert empty", "[登录连接]\r\n个数=3\r\n网站0=\r\n网站1=\r\n网站2=\r\n",
         "<html>picture page</html>", picture, "-1"},
        {"one advert", "[登录连接]\r\n个数=1\r\n网站0=" + peer->Url("/ad") + "\r\n", "<html>advert</html>",
         peer->Url("/ad"), "0"},
        {"a short page", "", "123456789", fallback, "-1"},
        {"a cancelled navigation", "", "x导航已取消, please", fallback, "-1"},
        {"not a web page", "[登录连接]\r\n个数=1\r\n网站0=file:///etc/passwd\r\n", "", fallback, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RecordingPane::shown.clear();
        platform::testing::WriteTestFile("Setting\\UserSeting\\Adinfo.ini", c.adverts);
        platform::testing::WriteTestFile("Setting\\UserSeting\\urlconfig.ini",
                                         "[denglu]\r\npicture=" + picture + "\r\nfallback=" + fallback +
                                             "\r\n");
        // The pane is the last region of the face shown.
        std::string layout = kPageLayout;
        const std::string html = "html=10,220,380,70,1,http://unused.invalid/\r\n";
        layout.insert(layout.find("[LoginPos2]"), html);
        platform::testing::WriteTestFile("Setting\\LoginPos.cfg", layout + html);
        peer->Serve("/picture", peers::HttpReply::Page(c.page));
        peer->Serve("/ad", peers::HttpReply::Page(c.page));
        OpenPage(Page::kModeLoginCommand);
        ASSERT_NE(nullptr, page->GetPane());
        EXPECT_EQ(5, RecordingPane::code);
        EXPECT_EQ(CString(c.tag), RecordingPane::tag);
        EXPECT_EQ(std::vector<CString>{CString(c.shown.c_str())}, RecordingPane::shown);
        page->DestroyWindow();
    }
}

} // namespace

namespace {

std::string ShippedFile(const std::string& name) {
    std::ifstream in(std::string(LMR_RUNTIME_DIR) + "/Setting/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(PropertyPageLoginTest, TheShippedFacesAndLayoutFitTogether) {
    for (const char* name :
         {"Login1.bmp", "Login1_down.bmp", "Login2.bmp", "Login2_down.bmp", "LoginPos.cfg"})
        platform::testing::WriteTestFile(std::string("Setting\\") + name, ShippedFile(name));
    Page dlg(Page::kModeStartUp);
    RunModal(dlg, [](Page& d, HWND hwnd) {
        platform::testing::RunUntilIdle();
        CRect client;
        ::GetClientRect(hwnd, &client);
        for (const auto* layout : {&d.GetPasswordLayout(), &d.GetCodeLayout()}) {
            EXPECT_GE(layout->size(), 9u);
            for (const auto& item : *layout) {
                CRect inside;
                EXPECT_TRUE(inside.IntersectRect(&client, &item.rect) && inside == item.rect) << item.id;
            }
        }
        // Every painted button lights under the mouse.
        for (const auto& item : d.GetPasswordLayout()) {
            if (item.id < Page::kFirstButton || item.id > Page::kLastButton)
                continue;
            const CPoint spot = item.rect.TopLeft() + CPoint(2, 2);
            const COLORREF idle = platform::WindowPixel(hwnd, spot);
            platform::testing::MoveMouse(hwnd, spot);
            EXPECT_EQ(item.id, d.GetHotRegion());
            EXPECT_NE(idle, platform::WindowPixel(hwnd, spot)) << item.id;
            platform::testing::MoveMouse(hwnd, {5, 295});
        }
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(hwnd, Page::kUserEdit)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(hwnd, Page::kPhoneEdit)));
    });
}

// A new user meets the shipped faces: from the code face he opens the sign-up, asks for a code,
// signs up, and finds his number in the page's phone field.
TEST_F(PropertyPageLoginTest, ANewUserSignsUpOnTheShippedFacesAndFindsHisNumberFilledIn) {
    for (const char* name : {"Login1.bmp", "Login1_down.bmp", "Login2.bmp", "Login2_down.bmp", "register.bmp",
                             "register_Adv.bmp", "LoginPos.cfg"})
        platform::testing::WriteTestFile(std::string("Setting\\") + name, ShippedFile(name));
    const CString urls = GetAppPath() + "Setting\\UserSeting\\urlconfig.ini";
    WritePrivateProfileString("zhuce", "checkoutMobile",
                              (peer->Url("") + "/interface/checkoutMobile").c_str(), urls);
    WritePrivateProfileString("zhuce", "register", (peer->Url("") + "/interface/register").c_str(), urls);
    // "成功", "发送成功"
    peer->Serve("/interface/checkoutMobile",
                peers::HttpReply::Page("{\"content\":\"\xE6\x88\x90\xE5\x8A\x9F\"}"));
    peer->Serve("/interface/message",
                peers::HttpReply::Page("{\"content\":\"\xE5\x8F\x91\xE9\x80\x81\xE6\x88\x90\xE5\x8A\x9F\"}"));
    peer->Serve("/interface/register", peers::HttpReply::Page("{\"content\":\"\xE6\x88\x90\xE5\x8A\x9F\"}"));
    answers.Act(
        ModalKind::Dialog,
        [this](HWND signUp) {
            auto* shown = static_cast<CDlgRegister*>(CWnd::FromHandle(signUp));
            platform::testing::RunUntilIdle();
            CRect client;
            ::GetClientRect(signUp, &client);
            EXPECT_EQ(11u, shown->Items().size()) << "every key of the layout gives an item";
            for (const auto& item : shown->Items()) {
                CRect inside;
                EXPECT_TRUE(inside.IntersectRect(&client, &item.rect) && inside == item.rect) << item.id;
            }
            for (int id : {CDlgRegister::kPhoneEdit, CDlgRegister::kCodeEdit, CDlgRegister::kPasswordEdit})
                EXPECT_GT(InkIn(signUp, id), 0) << id;
            const auto press = [&](int id) {
                clock.Advance(1000);
                for (const auto& item : shown->Items())
                    if (item.id == id)
                        platform::testing::Click(signUp, item.rect.CenterPoint());
                platform::testing::RunUntilIdle();
            };
            ::SetDlgItemText(signUp, CDlgRegister::kPhoneEdit, "13800000000");
            press(CDlgRegister::kSendCodeButton);
            EXPECT_EQ(CDlgRegister::kCountdownSeconds, shown->Countdown());
            ::SetDlgItemText(signUp, CDlgRegister::kCodeEdit, "4321");
            ::SetDlgItemText(signUp, CDlgRegister::kPasswordEdit, "abc123");
            press(CDlgRegister::kAgreeBox);
            press(CDlgRegister::kSignUpButton);
        },
        IDCANCEL, CDlgRegister::kTemplateId);
    Page dlg(Page::kModeLoginCommand);
    const INT_PTR result = RunModal(dlg, [](Page& d, HWND hwnd) {
        platform::testing::RunUntilIdle();
        const auto regionOf = [&d](int id) {
            for (const auto& item : d.GetCodeLayout())
                if (item.id == id)
                    return item.rect.CenterPoint();
            ADD_FAILURE() << "no region " << id;
            return CPoint();
        };
        platform::testing::Click(hwnd, {115, 242});
        ASSERT_EQ(Page::kCodeMode, d.GetLoginType());
        platform::testing::Click(hwnd, regionOf(Page::kRegisterButton));
        CString phone;
        d.GetDlgItemText(Page::kPhoneEdit, phone);
        EXPECT_EQ(CString("13800000000"), phone);
        platform::testing::Click(hwnd, regionOf(Page::kCloseButton));
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ(
        (std::vector<std::string>{"/interface/checkoutMobile", "/interface/message", "/interface/register"}),
        Targets());
    EXPECT_TRUE(answers.Unanswered().empty());
}

} // namespace
