// The device check as the account service meets it: a signed form over TLS every ten minutes, and
// the program's end only on the service's own "invalid".
#include "lmr/frame/session_device_check.h"

#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_workers.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/native_path.h"
#include "platform/net/wininet.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/test_ca.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace main_frame_testing;

namespace {

constexpr int kUrlSettingsFolder = 50;

// The form of the test identity at the server time 1700000000: the digest is MD5 of
// "TESTKEY-0001" "13800000000" "170000000".
constexpr char kSignedForm[] =
    "p=lmr&u=13800000000&d=dev-1&time=1700000000&cipherText=163a2187a7bd96a78e906dd0f868eb7d";

SessionIdentity TestIdentity() {
    return SessionIdentity{"13800000000", "dev-1", "TESTKEY-0001", true, ""};
}

TEST(DeviceCheckForm, TheDigestSignsKeyAccountAndNineTimeDigits) {
    EXPECT_EQ(std::string(DeviceCheckBody(TestIdentity(), "1700000000")), kSignedForm);
    EXPECT_EQ(std::string(DeviceCheckTimeText(1700000000123)), "1700000000");
}

TEST(DeviceCheckForm, OnlyTheServicesOwnInvalidCounts) {
    const struct {
        const char* reply;
        bool invalid;
    } cases[] = {
        {R"({"content":"invalid"})", true},
        {R"({"content":"INVALID"})", true},
        {R"({"content":"invalid "})", false},
        {R"({"content":"valid"})", false},
        {R"({"other":"invalid"})", false},
        {"invalid", false},
        {"", false},
        {R"({"content":)", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDeviceReplyInvalid(c.reply), c.invalid) << c.reply;
}

TEST(DeviceCheckForm, ADownloadedMessageMustNameAccountAndDeviceAfterItsFirstCharacter) {
    const CString builtIn = ChooseDeviceMessage("");
    EXPECT_EQ(builtIn.Find("系统检测到当前账号在其他设备登录"), 0);
    const struct {
        const char* downloaded;
        bool used;
    } cases[] = {
        {"您的账号已在别的设备登录", true},
        {"账号已在别的设备登录", false},
        {"您的账号已登录", false},
        {"设备变了", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(ChooseDeviceMessage(c.downloaded)),
                  c.used ? c.downloaded : std::string(builtIn))
            << c.downloaded;
}

TEST(DeviceCheckForm, OnlyPlainSecondsAreATime) {
    const struct {
        const char* text;
        bool taken;
        int64_t seconds;
    } cases[] = {
        {"1700000000", true, 1700000000},
        {"0", true, 0},
        {"1234567890123456789", true, 1234567890123456789},
        {"12345678901234567890", false, 0},
        {"17000x0000", false, 0},
        {" 1700000000", false, 0},
        {"", false, 0},
        {"-5", false, 0},
    };
    for (const auto& c : cases) {
        int64_t seconds = -1;
        EXPECT_EQ(ParseServerTimeText(c.text, &seconds), c.taken) << c.text;
        if (c.taken) {
            EXPECT_EQ(seconds, c.seconds) << c.text;
        }
    }
}

// The main window whose device check ends the program records the end instead.
class DeviceCheckTest : public MainFrameTest {
protected:
    CMainFrame* MakeMainFrame() override {
        auto* frame = new StayingMainFrame;
        frame->onEnd = [this] { ++ends; };
        return frame;
    }
    void SetUp() override {
        MainFrameTest::SetUp();
        ca = std::make_unique<peers::TestCa>(platform::testing::TestProgramFolder());
        platform::SetTrustedCaFile(ca->CaFile());
        service = std::make_unique<peers::HttpPeer>(peers::HttpPeer::Tls, ca.get());
        web = std::make_unique<peers::HttpPeer>();
        web->Serve("/timestamp.txt", peers::HttpReply::Page("1700000000"));
        web->Serve("/loginerrmsgurl.txt", peers::HttpReply::Page("您的账号已在别的设备登录"));
        const CString folder = GetUserPath(kUrlSettingsFolder, 0);
        CreateDirectories(folder, TRUE);
        const CString urls = folder + "urlconfig.ini";
        WriteIniString("denglu", "getout", service->Url("/interface/getOut").c_str(), urls);
        WriteIniString("denglu", "timestamp", web->Url("/timestamp.txt").c_str(), urls);
        WriteIniString("denglu", "loginerrmsgurl", web->Url("/loginerrmsgurl.txt").c_str(), urls);
    }
    void TearDown() override {
        platform::SetTrustedCaFile({});
        MainFrameTest::TearDown();
    }
    // Ten minutes on, and the check's outcome taken as the window would.
    void RunCheck() {
        clock.Advance(600000);
        RunUntilHandled(MainFrameWorkers::kDeviceCheckDoneMessage);
    }

    platform::testing::FakeClock clock;
    std::unique_ptr<peers::TestCa> ca;
    std::unique_ptr<peers::HttpPeer> service;
    std::unique_ptr<peers::HttpPeer> web;
    int ends = 0;
};

TEST_F(DeviceCheckTest, TheServicesInvalidShowsWhyAndEndsTheProgramAnythingElseRunsOn) {
    const struct {
        const char* reply;
        bool ended;
    } cases[] = {
        {R"({"content":"invalid"})", true},
        {R"({"content":"INVALID"})", true},
        {R"({"content":"invalid "})", false},
        {"<html>busy</html>", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        service->Serve("/interface/getOut", peers::HttpReply::Page(c.reply));
        const ServiceHandle sessionIdentityReader = SessionIdentityReader.Fill(TestIdentity);
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, IDOK);
        ends = 0;
        const size_t asked = service->Requests().size();
        RunCheck();
        const std::vector<peers::RecordedRequest> requests = service->Requests();
        ASSERT_EQ(requests.size(), asked + 1);
        EXPECT_EQ(requests.back().method, "POST");
        EXPECT_EQ(requests.back().body, kSignedForm);
        EXPECT_EQ(ends, c.ended ? 1 : 0);
        const std::vector<std::string> shown = answers.MessageBoxTexts();
        EXPECT_EQ(shown, c.ended ? std::vector<std::string>{"您的账号已在别的设备登录"}
                                 : std::vector<std::string>{});
    }
    // The log of the refusal keeps the request's shape, not the account, the device or the signature.
    std::string logged;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(platform::NativePath(std::string(GetUserPath(49, 0)))))
        if (entry.path().filename() == "div Check.txt")
            logged += platform::testing::ReadTestFile(entry.path().string());
    EXPECT_NE(logged.find("u="), std::string::npos) << logged;
    for (const char* secret : {"13800000000", "dev-1", "163a2187a7bd96a78e906dd0f868eb7d"})
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
}

TEST_F(DeviceCheckTest, WithoutAnAccountOrAServiceNothingIsAsked) {
    service->Serve("/interface/getOut", peers::HttpReply::Page(R"({"content":"invalid"})"));
    const ServiceHandle sessionIdentityReader = SessionIdentityReader.Fill([] {
        SessionIdentity identity = TestIdentity();
        identity.account.Empty();
        return identity;
    });
    RunCheck();
    EXPECT_TRUE(service->Requests().empty());
    EXPECT_EQ(ends, 0);
}

} // namespace
