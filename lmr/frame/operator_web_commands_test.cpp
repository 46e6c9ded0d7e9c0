// The operator's web pages and the simulated-trading page as the page frame opens them.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/messages/registered_messages.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/testing/test_environment.h"
#include "platform/window/dialog_manager.h"

#include <string>
#include <vector>

namespace {

// A page frame that writes down the usage reports it hears and the login commands it gets.
class WebPageFrame : public CUOChildFrame {
public:
    LRESULT OnStartMainPage(WPARAM wParam, LPARAM lParam) override {
        const WPARAM subCode = wParam - messages::GetMainWindowMessage();
        if (subCode != kWebPageFeature || lParam == 0)
            return CUOChildFrame::OnStartMainPage(wParam, lParam);
        reports.push_back(reinterpret_cast<const char*>(lParam));
        return 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (LOWORD(wParam) == kLoginCommand) {
            ++logins;
            if (!accountAfterLogin.empty())
                platform::testing::WriteTestFile("Rorovozi/Setting/Config.ini", accountAfterLogin);
            return TRUE;
        }
        return CUOChildFrame::OnCommand(wParam, lParam);
    }
    static constexpr WPARAM kWebPageFeature = 125;
    static constexpr UINT kLoginCommand = 30077;
    std::vector<std::string> reports;
    int logins = 0;
    std::string accountAfterLogin;
};

class OperatorWebCommandTest : public frame_testing::PageProgramTest<WebPageFrame> {
protected:
    void SetUp() override {
        PageProgramTest::SetUp();
        UseProfileInSettingsFolder(app);
    }
    void Send(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(OperatorWebCommandTest, EachButtonOpensItsConfiguredWebPageAndSomeReportTheirUse) {
    const struct {
        UINT id;
        const char* address;
        std::vector<std::string> opened;
        std::vector<std::string> reports;
    } cases[] = {
        {30108, "https://127.0.0.1/contest", {"https://127.0.0.1/contest"}, {}},
        {30109, "http://127.0.0.1/course", {"http://127.0.0.1/course"}, {}},
        {30111, "https://127.0.0.1/news", {"https://127.0.0.1/news"}, {}},
        {30115, "file:///etc/passwd", {}, {}},
        {30116, "https://127.0.0.1/partner", {"https://127.0.0.1/partner"}, {"12&0"}},
        {30110, "https://127.0.0.1/home", {"https://127.0.0.1/home"}, {"10&0"}},
        {30110, "", {}, {"10&0"}},
        {29825, "https://127.0.0.1/", {"https://127.0.0.1/"}, {}},
    };
    for (const auto& c : cases) {
        shell.Clear();
        frame->reports.clear();
        CString key;
        key.Format("%u", c.id);
        app.WriteProfileString("system", key, c.address);
        Send(c.id);
        EXPECT_EQ(shell.Opened(), c.opened) << c.id << " " << c.address;
        EXPECT_EQ(frame->reports, c.reports) << c.id;
    }
}

TEST_F(OperatorWebCommandTest, TheHomePageTheServersNameWinsOverTheInstallationsOwn) {
    app.WriteProfileString("system", "30110", "https://127.0.0.1/own");
    platform::testing::WriteTestFile("Setting/UserSeting/urlconfig.ini",
                                     "[toppage]\r\nquilla=https://127.0.0.1/served\r\n");
    Send(30110);
    EXPECT_EQ(shell.Opened(), std::vector<std::string>{"https://127.0.0.1/served"});
}

TEST_F(OperatorWebCommandTest, SimulatedTradingWantsTheTradingAccountSignedInFirst) {
    const struct {
        const char* name;
        INT_PTR answer;
        std::string accountAfterLogin;
        int logins;
    } cases[] = {
        {"the user will not sign in", IDNO, "", 0},
        {"the login leaves no account", IDYES, "", 1},
        {"the login gives an account", IDYES, "[ServerInfo0]\r\nMobile=13800000000\r\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::WriteTestFile("Rorovozi/Setting/Config.ini", "");
        frame->logins = 0;
        frame->accountAfterLogin = c.accountAfterLogin;
        platform::testing::ModalAnswers answers;
        answers.Return(platform::ModalKind::MessageBox, c.answer);
        Send(30094);
        ASSERT_EQ(answers.Requests().size(), 1u);
        EXPECT_EQ(answers.Requests()[0].text, "您还未登录账号,是否先行登录");
        EXPECT_EQ(frame->logins, c.logins);
    }
    platform::testing::ModalAnswers answers;
    Send(30094);
    EXPECT_TRUE(answers.Requests().empty()) << "a signed-in account is not asked again";
}

} // namespace
