// The strips' own commands as the active page frame receives them, and the addresses that may
// leave the program.
#include "lmr/ui/title_strip_commands.h"
#include "lmr/ui/title_strip_test_support.h"

#include "common/formula/stock_link_param.h"
#include "lmr/account/web_login_state.h"
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/marvane_doc.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/frame/uo_doc_manager.h"
#include "lmr/frame/uo_multi_doc_template.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/shell_open_recorder.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace self_button_testing;

class StripCommandTest : public StripTest {
protected:
    void TearDown() override {
        GetWebLoginState() = WebLoginState();
        StripTest::TearDown();
    }
    platform::testing::ShellOpenRecorder shell;
};

TEST_F(StripCommandTest, PageRequestsGoToTheActivePageFrame) {
    struct Case {
        const char* number;
        const char* argument;
        int command;
        const char* request;
    } cases[] = {
        {"102", "1a", 0, "4122/-1/"},
        {"-104", "a.b.c", 0, "4116/4116/a,b,c"},
        {"5", "名字", 77, "5/77/名字"},
        {"abc", "x", 9, "0/9/x"},
    };
    for (const Case& c : cases) {
        frame->requests.clear();
        EXPECT_EQ(0, RunStripCommand(c.number, c.argument, c.command)) << c.number;
        EXPECT_EQ(std::vector<std::string>{c.request}, frame->requests) << c.number;
    }
}

TEST_F(StripCommandTest, AnAddressOpensWithTheUserButNeverCarriesAPasswordOrLeavesTheWeb) {
    GetWebLoginState().accountName = "13800000000";
    struct Case {
        const char* address;
        std::vector<std::string> requests;
    } cases[] = {
        {"http://127.0.0.1/a?u=%username%&p=%password%", {"4117/4117/http://127.0.0.1/a?u=13800000000&p="}},
        {"https://127.0.0.1/a?p=%password%", {"4117/4117/https://127.0.0.1/a?p="}},
        {"file:///etc/passwd", {}},
        {"/usr/bin/xterm", {}},
    };
    for (const Case& c : cases) {
        frame->requests.clear();
        RunStripCommand("100", c.address, 0);
        EXPECT_EQ(c.requests, frame->requests) << c.address;
    }
}

TEST_F(StripCommandTest, TradingPlaceholdersAskForTheTradingLoginFirst) {
    platform::testing::ModalAnswers answers;
    answers.Return(platform::ModalKind::MessageBox, IDOK);
    RunStripCommand("100", "http://127.0.0.1/?a=%RorovoziUserAccount%", 0);
    EXPECT_TRUE(frame->requests.empty());
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("请先登录交易系统", answers.Requests()[0].text);
    EXPECT_EQ(CString("%RorovoziUserAccount%/a"), ExpandStripAddress("%RorovoziUserAccount%/a"))
        << "at the very start it is no placeholder";
    EXPECT_EQ(1u, answers.Requests().size());
}

TEST_F(StripCommandTest, InformationLinksOpenOnlyWebAddressesFromTheirFile) {
    WriteSettingFile("InfoTree.ini", "[金融资讯]\nweb=http://127.0.0.1/a;b\nlocal=/bin/sh\nempty=\n");
    EXPECT_EQ(-1, RunStripCommand("103", "missing", 0));
    EXPECT_EQ(-1, RunStripCommand("103", "empty", 0));
    EXPECT_EQ(-1, RunStripCommand("103", "", 0));
    EXPECT_EQ(0, RunStripCommand("103", "local", 0));
    EXPECT_EQ(0, RunStripCommand("103", "web", 0));
    EXPECT_EQ(std::vector<std::string>{"http://127.0.0.1/ab"}, shell.Opened());
}

// The quote report page, keeping the lists it is asked to show.
class ReportListPage : public CViewCutPage {
    DECLARE_DYNCREATE(ReportListPage)
public:
    int GotoStock(const StockLinkParam* record, int, int, CUOView*, int) override {
        Shown().push_back(*record);
        return 1;
    }
    static std::vector<StockLinkParam>& Shown() {
        static std::vector<StockLinkParam> shown;
        return shown;
    }
};
IMPLEMENT_DYNCREATE(ReportListPage, CViewCutPage)

// The strips' market entries as the program's page frame carries them out.
class StripMarketPageTest : public frame_testing::PageProgramTest<> {
protected:
    void SetUp() override {
        ReportListPage::Shown().clear();
        PageProgramTest::SetUp();
        frame_testing::AddPageTemplate(app, 26201, RUNTIME_CLASS(CUOChildFrame), RUNTIME_CLASS(ReportListPage));
    }
    void TearDown() override {
        ReportListPage::Shown().clear();
        PageProgramTest::TearDown();
    }
};

TEST_F(StripMarketPageTest, AMarketEntryOpensTheReportOfItsMarketClass) {
    const struct {
        const char* argument;
        WORD market;
    } cases[] = {{"2101", 0x2000}, {"8103", 0x8000}, {"", 0}};
    for (const auto& c : cases) {
        ReportListPage::Shown().clear();
        RunStripCommand("102", c.argument, 0);
        ASSERT_EQ(ReportListPage::Shown().size(), 1u) << c.argument;
        EXPECT_EQ(ReportListPage::Shown()[0].type, 130) << c.argument;
        EXPECT_EQ(ReportListPage::Shown()[0].code.market, c.market) << c.argument;
    }
}

} // namespace
