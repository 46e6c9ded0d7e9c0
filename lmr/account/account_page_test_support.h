#pragma once
// A test's account services: an HTTPS peer vouched for by a test authority, the addresses and keys
// in "urlconfig.ini", this client's address fixed in "Quillmere.ini", the page's pictures and
// layout, and a fake clock and network. The page is created modeless for the operations and run
// modal for the flows a user starts.
#include "common/config/user_path.h"
#include "lmr/account/property_page_login.h"
#include "lmr/account/splash_test_support.h"
#include "lmr/account/web_login_state.h"
#include "lmr/tables/process_texts.h"
#include "platform/backend/headless_testing.h"
#include "platform/net/wininet.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

constexpr COLORREF kPasswordFace = RGB(0, 0, 255);
constexpr COLORREF kPasswordFaceLit = RGB(255, 0, 0);
constexpr COLORREF kCodeFace = RGB(0, 128, 0);
constexpr COLORREF kCodeFaceLit = RGB(255, 255, 0);
// 2026-03-02 09:30:00 in Shanghai.
constexpr char kFakeUnixTime[] = "1772415000";
constexpr char kSigningKey[] = "k-ey-123456";
constexpr char kChatKey[] = "chat-key-0123456";

inline const char* kPageLayout = "[LoginPos1]\r\n"
                                 "area=20,40,80,24\r\n"
                                 "user=110,40,200,24\r\n"
                                 "pwd=110,70,200,24\r\n"
                                 "SaveAccount=20,100,80,16\r\n"
                                 "AutoLogin=120,100,120,16\r\n"
                                 "close=370,5,20,20\r\n"
                                 "phonelogin=20,130,100,20\r\n"
                                 "OK=150,160,100,30\r\n"
                                 "ResetPwd=290,230,70,24\r\n"
                                 "LoginInfo=20,200,300,16\r\n"
                                 "[LoginPos2]\r\n"
                                 "area=20,40,80,24\r\n"
                                 "phone=110,40,200,24\r\n"
                                 "code=110,70,100,24\r\n"
                                 "close=370,5,20,20\r\n"
                                 "account=20,130,100,20\r\n"
                                 "OK=150,160,100,30\r\n"
                                 "poscode=220,70,100,24\r\n";

class AccountPageTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        GetWebLoginState() = WebLoginState();
        ca = std::make_unique<peers::TestCa>(platform::testing::TestProgramFolder());
        platform::SetTrustedCaFile(ca->CaFile());
        peer = std::make_unique<peers::HttpPeer>(peers::HttpPeer::Tls, ca.get());
        network.SetConnected(true);
        using platform::testing::WriteTestFile;
        WriteTestFile("Setting\\Login1.bmp", SolidBitmapFile(400, 300, kPasswordFace));
        WriteTestFile("Setting\\Login1_down.bmp", SolidBitmapFile(400, 300, kPasswordFaceLit));
        WriteTestFile("Setting\\Login2.bmp", SolidBitmapFile(420, 320, kCodeFace));
        WriteTestFile("Setting\\Login2_down.bmp", SolidBitmapFile(420, 320, kCodeFaceLit));
        WriteTestFile("Setting\\LoginPos.cfg", kPageLayout);
        WriteTestFile("Setting\\Quillmere.ini", "[连接信息]\r\nip=10.1.2.3\r\n端口号=8080\r\n");
        WriteTestFile("Setting\\UserSeting\\UserSeting.ini", "[唯一标识]\r\n");
        WriteServiceAddresses(peer->Url(""));
    }
    void TearDown() override {
        if (page && page->m_hWnd)
            page->DestroyWindow();
        page.reset();
        platform::SetTrustedCaFile("");
        // A login fills the shared login texts; a hand-over of no account kind empties them again.
        HandOverLoginAccount(-1, CString());
    }

    // The services under the base address (the peer's, unless a test moves them).
    static void WriteServiceAddresses(const std::string& base) {
        platform::testing::WriteTestFile("Setting\\UserSeting\\urlconfig.ini",
                                         "[denglu]\r\nlogin=" + base + "/interface/login\r\ntoken=" + base +
                                             "/token\r\nresource=" + base + "/resource\r\ntradesync=" + base +
                                             "/api/tradesync\r\ntimestamp=" + base + "/timestamp.txt\r\nsignkey=" +
                                             kSigningKey + "\r\n[zhuce]\r\nmessage=" + base +
                                             "/interface/message\r\n[dovrel]\r\nappLogin=" + base +
                                             "/user/appLogin?\r\nsignkey=" + kChatKey + "\r\n");
    }

    // The replies of a login that succeeds.
    void ServeSuccessfulLogin(const std::string& profile = "{\"nickname\":\"\xE5\xB0\x8F \xE6\x98\x8E\","
                                                           "\"user_img\":\"https://img.example/a.png\","
                                                           "\"unionId\":\"u-77\",\"ticket\":\"tk-1\"}") {
        using peers::HttpReply;
        peer->Serve("/interface/login", HttpReply::Page("{\"alertCode\":\"200\",\"content\":\"auth-code-1\"}"));
        peer->Serve("/token", HttpReply::Page("{\"access_token\":\"acc-9\"}"));
        peer->Serve("/resource", HttpReply::Page(profile));
        peer->Serve("/api/tradesync",
                    HttpReply::Page("{\"NickName\":\"\xE5\xB0\x8F\xE6\x98\x8E\",\"Mobile\":\"13812345678\","
                                    "\"Account\":\"T-5001\"}"));
        peer->ServeOthers([](const peers::RecordedRequest&) { return HttpReply::Page("{\"ok\":1}"); });
    }

    CPropertyPageLogin& OpenPage(int nMode = CPropertyPageLogin::kModeStartUp) {
        page = std::make_unique<CPropertyPageLogin>(nMode);
        EXPECT_TRUE(page->Create(CPropertyPageLogin::kTemplateId));
        return *page;
    }
    CString InfoText() const {
        CString text;
        page->GetDlgItemText(CPropertyPageLogin::kInfoLine, text);
        return text;
    }
    void Type(int nId, const CString& text) { page->SetDlgItemText(nId, text); }

    // The request targets the peer received, in order.
    std::vector<std::string> Targets() const {
        std::vector<std::string> targets;
        for (const auto& request : peer->Requests())
            targets.push_back(request.target);
        return targets;
    }
    static std::string LoginLog() {
        std::string all;
        const std::string folder = platform::testing::InProgramFolder("ExternExeProgram");
        if (!std::filesystem::exists(folder))
            return all;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && entry.path().filename() == "Login.txt") {
                std::ifstream in(entry.path(), std::ios::binary);
                all += std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            }
        return all;
    }

    platform::testing::FakeClock clock;
    peers::FakeNetwork network;
    std::unique_ptr<peers::TestCa> ca;
    std::unique_ptr<peers::HttpPeer> peer;
    std::unique_ptr<CPropertyPageLogin> page;
};
