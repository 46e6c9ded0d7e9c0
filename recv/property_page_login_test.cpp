#include "recv/property_page_login.h"

#include "common/config/ini_file.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/controls/controls_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/profile.h"
#include "platform/net/wininet.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"
#include "recv/comm_site_settings.h"
#include "recv/library_profile.h"
#include "recv/session.h"
#include "recv/site_record_test_support.h"
#include "recv/uo_communication.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace library_login_page_test {

using site_record_testing::StoredSite;

using platform::ModalKind;
using platform::testing::DialogItemText;
using platform::testing::WriteTestFile;
using Page = comm_library::CPropertyPageLogin;

constexpr COLORREF kSkin = RGB(10, 20, 30);
constexpr COLORREF kLitSkin = RGB(200, 210, 220);

class LibraryLoginPageTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        WriteTestFile("Setting\\Communication.ini", "");
        WriteTestFile("Setting\\Quillmere.ini", "");
        WriteTestFile("Setting\\userCheckAddr.cfg", "");
        WriteTestFile("Setting\\login.bmp", SolidBitmapFile(300, 200, kSkin));
        WriteTestFile("Setting\\login_Adv.bmp", SolidBitmapFile(300, 200, kLitSkin));
        std::memset(&CommSettingsSite(), 0, sizeof(SiteRecord));
    }
    void TearDown() override { platform::SetTrustedCaFile(""); }
    static void WritePositions(const std::string& lines) {
        WriteTestFile("Setting\\LoginPos.cfg", "[LoginPostionSetting]\r\n" + lines);
    }
    static void WriteUserPage(const std::string& lines) {
        WriteTestFile("Setting\\Quillmere.ini", "[用户页面]\r\n" + lines);
    }
    static void WriteSite(const std::function<void(SiteRecord&)>& fill,
                          const CString& file = LibraryProfileFile()) {
        SiteRecord site;
        ClearSiteRecord(site);
        site.nVersion = 1; // a record written by this version: no old proxy fields to move
        fill(site);
        CUOConfigBase().WriteSitePublicInfo(site, file);
    }
    static void WriteEntry(const char* section, const char* address,
                           const CString& file = LibraryProfileFile()) {
        ServerRecord entry;
        ClearServerRecord(entry);
        std::strncpy(entry.szName, section, sizeof entry.szName - 1);
        std::strncpy(entry.szAddress, address, sizeof entry.szAddress - 1);
        entry.wPort = 7709;
        CUOConfigBase().WriteServerRecord(section, entry, file);
    }
    // Opens the page as the library does (site record read first) and runs act inside it.
    INT_PTR Run(const std::function<void(Page&, HWND)>& act, ConnectRecord* record = nullptr) {
        LoadCommSettingsSite();
        CommSettingsSite().bLoginMode = 1;
        Page page(record, nullptr);
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                act(page, dialog);
                if (page.ContinueModal())
                    ::PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
            },
            IDCANCEL, Page::kTemplateId);
        return page.DoModal();
    }
    static void Click(HWND dialog, int x, int y) { platform::testing::Click(dialog, {x, y}); }
    // The texts of the message boxes shown since the first `from` modals.
    std::vector<std::string> Messages(size_t from = 0) const {
        std::vector<std::string> texts;
        for (size_t i = from; i < answers.Requests().size(); ++i)
            if (answers.Requests()[i].kind == ModalKind::MessageBox)
                texts.push_back(answers.Requests()[i].text);
        return texts;
    }

    platform::testing::ModalAnswers answers;
    peers::FakeNetwork network;
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(LibraryLoginPageTest, PlacesFromTheLayoutFileMoveHideOrAddSpots) {
    WritePositions("User=10,20,100,30\r\nPWD=10,20,100\r\nSaveAccount=5,5,50,20,0\r\nSelfBut1=200,10,40,20,1,"
                   "https://example.org/help,ignored\r\nCLOSE=250,0,50,50\r\n");
    SiteRecord seen{};
    Run([&](Page& page, HWND dialog) {
        CRect user;
        ::GetWindowRect(::GetDlgItem(dialog, Page::kUserEdit), &user);
        ::ScreenToClient(dialog, reinterpret_cast<POINT*>(&user.left));
        ::ScreenToClient(dialog, reinterpret_cast<POINT*>(&user.right));
        EXPECT_EQ(CRect(10, 20, 110, 50), user);
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(dialog, Page::kUserEdit)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, Page::kPasswordEdit)));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog, Page::kSaveAccountBox)));
        // The hidden check box's spot on the picture still toggles the switch.
        Click(dialog, 20, 10);
        seen = StoredSite();
        // A link's text ends at its first comma.
        Click(dialog, 210, 15);
        ASSERT_FALSE(page.GetControlItems().empty());
        EXPECT_EQ(CRect(), page.GetControlItems().front().rect);
    });
    EXPECT_EQ(1, seen.bSaveAccount);
    EXPECT_EQ(std::vector<std::string>{"https://example.org/help"}, shell.Opened());
    // A place of fewer than four fields is written back empty, so the key stands in the file.
    char value[32] = "unchanged";
    GetPrivateProfileString("LoginPostionSetting", "PWD", "missing", value, sizeof value,
                            GetUserPath(4, 0) + "LoginPos.cfg");
    EXPECT_STREQ("", value);
}

TEST_F(LibraryLoginPageTest, LinkSpotsOpenOnlyWebAddresses) {
    WritePositions("SelfBut1=0,0,40,20,1,file:///etc/passwd\r\nSelfBut2=50,0,40,20,1,calc.exe\r\n"
                   "SelfBut3=100,0,40,20,1,http://127.0.0.1/page\r\n");
    Run([&](Page&, HWND dialog) {
        Click(dialog, 10, 10);
        Click(dialog, 60, 10);
        Click(dialog, 110, 10);
    });
    EXPECT_EQ(std::vector<std::string>{"http://127.0.0.1/page"}, shell.Opened());
}

TEST_F(LibraryLoginPageTest, HoverLightsOnlyPictureSpotsAndTheClosingSpotCancels) {
    WritePositions("User=0,0,50,20\r\nCLOSE=250,0,50,50\r\n");
    const INT_PTR result = Run([&](Page& page, HWND dialog) {
        platform::testing::RunUntilIdle();
        platform::testing::MoveMouse(dialog, {10, 150});
        EXPECT_EQ(0, page.GetHoverIndex());
        EXPECT_EQ(kSkin, platform::WindowPixel(dialog, {260, 10}));
        platform::testing::MoveMouse(dialog, {260, 10});
        EXPECT_EQ(2, page.GetHoverIndex());
        EXPECT_EQ(kLitSkin, platform::WindowPixel(dialog, {260, 10}));
        EXPECT_EQ(kSkin, platform::WindowPixel(dialog, {100, 150})) << "only the spot under the mouse is lit";
        platform::testing::MoveMouse(dialog, {100, 150});
        EXPECT_EQ(kSkin, platform::WindowPixel(dialog, {260, 10}));
        Click(dialog, 260, 10);
        EXPECT_FALSE(page.ContinueModal());
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LibraryLoginPageTest, AGuestAccountIsNotShownAndAStoredOneIs) {
    for (const char* user : {"guest_123", "trader"}) {
        SCOPED_TRACE(user);
        WriteSite([&](SiteRecord& site) {
            std::strcpy(site.szUser, user);
            std::strcpy(site.szPassword, "secret");
            site.bSaveAccount = 1;
        });
        std::string shown;
        Run([&](Page&, HWND dialog) {
            shown =
                DialogItemText(dialog, Page::kUserEdit) + "/" + DialogItemText(dialog, Page::kPasswordEdit);
        });
        EXPECT_EQ(std::string(user) == "trader" ? "trader/secret" : "/", shown);
    }
}

TEST_F(LibraryLoginPageTest, AccountLoginWithoutVerificationTakesTheEditsAndNeverTouchesTheDataFolder) {
    WritePositions("Connect=0,0,60,30\r\n");
    WriteSite([](SiteRecord& site) {
        std::strcpy(site.szUser, "trader");
        std::strcpy(site.szPassword, "pw");
        site.bSaveAccount = 1;
    });
    const std::string kept = WriteTestFile("data\\kept.day", "bars");
    const INT_PTR result = Run([](Page&, HWND dialog) { Click(dialog, 5, 5); });
    EXPECT_EQ(IDOK, result);
    const SiteRecord site = StoredSite();
    EXPECT_STREQ("trader", site.szUser);
    EXPECT_STREQ("pw", site.szPassword);
    EXPECT_EQ(1, site.bLoginMode);
    EXPECT_EQ(1, site.bUseSiteAccount);
    EXPECT_EQ("bars", platform::testing::ReadTestFile(kept));
}

TEST_F(LibraryLoginPageTest, GuestLoginUsesTheGuestIdentityAndItsPasswordSuffix) {
    WritePositions("LoginBut1=0,0,60,30\r\n");
    const struct {
        const char* settings;
        const char* password;
    } cases[] = {
        {"游客身份=visitor\r\n", "visitor_gst"},
        {"游客身份=visitor\r\n游客密码后缀=_abc\r\n", "visitor_abc"},
        {"", "_gst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        WriteUserPage(c.settings);
        EXPECT_EQ(IDOK, Run([](Page&, HWND dialog) { Click(dialog, 5, 5); }));
        const SiteRecord site = StoredSite();
        EXPECT_EQ(0, site.bLoginMode);
        EXPECT_STREQ(std::string(c.password).substr(0, std::string(c.password).size() - 4).c_str(),
                     site.szUser);
        EXPECT_STREQ(c.password, site.szPassword);
    }
}

TEST_F(LibraryLoginPageTest, WithoutANetworkThePageStaysOpenUnlessTheServerIsThisMachine) {
    WritePositions("Connect=0,0,60,30\r\n");
    network.SetConnected(false);
    for (const char* address : {"198.51.100.7", "127.0.0.1"}) {
        SCOPED_TRACE(address);
        WriteTestFile("Setting\\Communication.ini", "");
        WriteEntry("行情-主站", address);
        WriteSite([](SiteRecord& site) { std::strcpy(site.szCurServer[0], "行情-主站"); });
        const size_t mark = answers.Requests().size();
        const INT_PTR result = Run([](Page&, HWND dialog) { Click(dialog, 5, 5); });
        const bool local = std::string(address) == "127.0.0.1";
        EXPECT_EQ(local ? IDOK : IDCANCEL, result);
        EXPECT_EQ(local ? std::vector<std::string>{} : std::vector<std::string>{"网络异常：请检查网络连接"},
                  Messages(mark));
    }
}

class VerifiedLoginTest : public LibraryLoginPageTest {
protected:
    void SetUp() override {
        LibraryLoginPageTest::SetUp();
        ca = std::make_unique<peers::TestCa>(platform::testing::TestProgramFolder());
        platform::SetTrustedCaFile(ca->CaFile());
        peer = std::make_unique<peers::HttpPeer>(peers::HttpPeer::Tls, ca.get());
        WritePositions("Connect=0,0,60,30\r\n");
        WriteUserPage("验证接口=" + peer->Url("/check") + "\r\n");
        WriteSite([](SiteRecord& site) {
            std::strcpy(site.szConfirmedUser, "13800000000");
            std::strcpy(site.szConfirmedPassword, "p w&1");
            site.bSaveAccount = 1;
        });
    }
    std::unique_ptr<peers::TestCa> ca;
    std::unique_ptr<peers::HttpPeer> peer;
};

TEST_F(VerifiedLoginTest, RepliesDecideTheAccountOrTheRefusal) {
    const struct {
        const char* reply;
        const char* message; // empty: accepted
        const char* user;
        const char* password;
    } cases[] = {
        {"1|srv|spw", "", "srv", "spw"},
        {"1|only", "", "", "only"},
        {"0|", "账号验证失败：未注册的账号", "", ""},
        {"-1|x", "账号验证失败：有为空的参数", "", ""},
        {"-2|x", "账号验证失败：手机号码不规范或手机号错误", "", ""},
        {"1", "账号验证失败：账号密码错误", "", ""},
        {"", "账号验证失败：账号密码错误", "", ""},
    };
    std::string reply;
    peer->ServeOthers([&reply](const peers::RecordedRequest&) { return peers::HttpReply::Page(reply); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        reply = c.reply;
        const size_t mark = answers.Requests().size();
        const INT_PTR result = Run([](Page&, HWND dialog) { Click(dialog, 5, 5); });
        const bool accepted = c.message[0] == '\0';
        EXPECT_EQ(accepted ? IDOK : IDCANCEL, result);
        EXPECT_EQ(accepted ? std::vector<std::string>{} : std::vector<std::string>{c.message},
                  Messages(mark));
        if (!accepted)
            continue;
        const SiteRecord site = StoredSite();
        EXPECT_STREQ(c.user, site.szUser);
        EXPECT_STREQ(c.password, site.szPassword);
        EXPECT_STREQ("13800000000", site.szConfirmedUser);
    }
    // The values travel encoded in the form's body, never in the address, and the address kept in
    // the settings leaves the password out.
    ASSERT_FALSE(peer->Requests().empty());
    for (const peers::RecordedRequest& request : peer->Requests()) {
        EXPECT_EQ("POST", request.method);
        EXPECT_EQ("/check", request.target);
        EXPECT_EQ("m=13800000000&p=p+w%261", request.body);
    }
    char kept[256] = {};
    GetPrivateProfileString("用户页面", "验证地址", "", kept, sizeof kept,
                            GetUserPath(4, 0) + "Quillmere.ini");
    EXPECT_EQ(peer->Url("/check") + "?m=13800000000&p=", kept);
}

// A service built for the account in the address, which takes no form, is asked that way once
// more, over TLS.
TEST_F(VerifiedLoginTest, AServiceThatTakesNoFormIsAskedWithTheAccountInTheAddress) {
    peer->ServeOthers([](const peers::RecordedRequest& request) {
        return request.method == "POST" ? peers::HttpReply::Status(405, "Method Not Allowed")
                                        : peers::HttpReply::Page("1|srv|spw");
    });
    EXPECT_EQ(IDOK, Run([](Page&, HWND dialog) { Click(dialog, 5, 5); }));
    const std::vector<peers::RecordedRequest> requests = peer->Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ("GET", requests[1].method);
    EXPECT_EQ("/check?m=13800000000&p=p+w%261", requests[1].target);
    EXPECT_STREQ("spw", StoredSite().szPassword);
}

TEST_F(VerifiedLoginTest, APlainAddressIsNeverSentTheAccount) {
    peers::HttpPeer plain;
    plain.ServeOthers([](const peers::RecordedRequest&) { return peers::HttpReply::Page("1|srv|spw"); });
    WriteUserPage("验证接口=" + plain.Url("/check") + "\r\n");
    EXPECT_EQ(IDCANCEL, Run([](Page&, HWND dialog) { Click(dialog, 5, 5); }));
    EXPECT_TRUE(plain.Requests().empty());
    EXPECT_EQ(std::vector<std::string>{"账号验证失败：账号密码错误"}, Messages());
}

TEST_F(LibraryLoginPageTest, TheServerListFollowsTheChannelAndAChoiceBecomesItsCurrentServer) {
    WritePositions("Address=0,0,120,20\r\n");
    WriteEntry("行情-电信", "10.0.0.1");
    WriteEntry("行情-联通", "10.0.0.2");
    WriteEntry("期货-网通", "10.0.0.3");
    WriteSite([](SiteRecord& site) { std::strcpy(site.szCurServer[0], "行情-联通"); });
    std::vector<std::string> rows;
    std::string selected;
    Run([&](Page& page, HWND dialog) {
        const HWND box = ::GetDlgItem(dialog, Page::kServerBox);
        const int count = static_cast<int>(::SendMessage(box, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            char text[64] = {};
            ::SendMessage(box, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
            rows.push_back(text);
        }
        char text[64] = {};
        ::SendMessage(box, CB_GETLBTEXT, ::SendMessage(box, CB_GETCURSEL, 0, 0),
                      reinterpret_cast<LPARAM>(text));
        selected = text;
        // A row's bracketed line type is not part of the entry's name.
        const int row =
            static_cast<int>(::SendMessage(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("电信(上海)")));
        ::SendMessage(box, CB_SETCURSEL, row, 0);
        page.ApplyServerSelection(TRUE);
    });
    EXPECT_EQ((std::vector<std::string>{"电信", "联通"}), rows);
    EXPECT_EQ("联通", selected);
    const SiteRecord site = StoredSite();
    EXPECT_STREQ("行情-电信", site.szCurServer[0]);
    // No main-login channel byte set: the page takes channel 1.
    EXPECT_EQ(1, site.cDefaultChannel[0]);
}

TEST_F(LibraryLoginPageTest, APreparedServerSetReplacesTheSettingsButKeepsTheAccount) {
    WritePositions("LoginBut3=0,0,60,30\r\n");
    WriteSite([](SiteRecord& site) {
        std::strcpy(site.szUser, "trader");
        std::strcpy(site.szPassword, "pw");
    });
    // The prepared set: a settings file with its own entry and current server.
    const CString prepared = GetUserPath(48, 0) + "Communication3.ini";
    WriteEntry("行情-备用", "10.1.1.1", prepared);
    WriteSite(
        [](SiteRecord& site) {
            std::strcpy(site.szCurServer[0], "行情-备用");
            site.bLoginMode = 1;
        },
        prepared);
    WritePrivateProfileString("登录框", "是否隐藏主窗口", "1", GetUserPath(48, 0) + "userCheckAddr3.cfg");
    EXPECT_EQ(IDOK, Run([](Page&, HWND dialog) { Click(dialog, 5, 5); }));
    const SiteRecord site = StoredSite();
    EXPECT_STREQ("行情-备用", site.szCurServer[0]);
    EXPECT_STREQ("trader", site.szUser);
    EXPECT_EQ(1,
              GetPrivateProfileInt("登录框", "是否隐藏主窗口", 0, GetUserPath(4, 0) + "userCheckAddr.cfg"));
}

TEST_F(LibraryLoginPageTest, OptionsOpenThePageForAConnectionAndAnswerItsOutcome) {
    WritePositions("Connect=0,0,60,30\r\nCLOSE=100,0,50,50\r\n");
    ConnectRecord record;
    ClearServerRecord(record);
    CUOCommunication library;
    EXPECT_EQ(0, library.SetCommOptions(nullptr, "登录", nullptr, 0x1, nullptr));
    // Each press ends the page, so nothing is left open.
    answers.Act(
        ModalKind::Dialog, [](HWND dialog) { Click(dialog, 5, 5); }, IDCANCEL, Page::kTemplateId);
    EXPECT_EQ(1, library.SetCommOptions(nullptr, "登录", nullptr, 0x80, &record));
    answers.Act(
        ModalKind::Dialog, [](HWND dialog) { Click(dialog, 110, 5); }, IDCANCEL, Page::kTemplateId);
    EXPECT_EQ(0, library.SetCommOptions(nullptr, "登录", nullptr, 0x1, &record));
}

} // namespace library_login_page_test
