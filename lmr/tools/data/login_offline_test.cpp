// The splash never leaves the user without a way on: no configured server starts offline unasked;
// servers that do not answer bring the question, and each answer is carried out.
#include "lmr/tools/data/login_test_support.h"

#include "common/config/page_load_flag.h"
#include "common/stock/bourse_registry.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "lmr/account/offline_choice_dlg.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/quote_server.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using platform::ModalKind;

constexpr platform::Ipv4Route kEverywhere{0, 0, 0x0100007F, 1, 0};

// A loopback port nobody listens on: bound, then released.
WORD RefusingPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    close(fd);
    return ntohs(address.sin_port);
}

class LoginOfflineTest : public MarketDataCommTest {
protected:
    void SetUp() override {
        MarketDataCommTest::SetUp();
        WriteSplashPictures(400, 250, RGB(0, 0, 255), RGB(255, 0, 0));
        InstallLoginConnectionWorker(services);
        SetPageLoadComplete(0);
        network.SetRoutes({kEverywhere});
    }
    size_t QuestionsAsked() const {
        size_t asked = 0;
        for (const platform::ModalRequest& request : answers.Requests())
            asked += request.templateId == COfflineChoiceDlg::kTemplateId ? 1 : 0;
        return asked;
    }

    peers::FakeNetwork network;
    platform::testing::ModalAnswers answers;
    ServiceSet services;
};

TEST_F(LoginOfflineTest, WithoutAConfiguredServerTheStartGoesOnUnasked) {
    const struct {
        const char* label;
        std::vector<QuoteServerEntry> servers;
    } cases[] = {
        {"no server", {}},
        {"empty address", {{"行情主站一", "", 7001}}},
        {"port 0", {{"行情主站一", "127.0.0.1", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        SetPageLoadComplete(0);
        WriteQuoteServers(c.servers, "demo", "any");
        CDlgLogin dlg;
        EXPECT_EQ(IDOK, RunSplashUntilEnded(dlg, answers));
        EXPECT_EQ(1, GetPageLoadComplete());
    }
    EXPECT_EQ(0u, QuestionsAsked());
}

TEST_F(LoginOfflineTest, ServersThatRefuseBringTheQuestionAfterOneRoundOfReconnects) {
    WriteQuoteServers({{"行情主站一", "127.0.0.1", RefusingPort()}}, "demo", "any");
    answers.Return(ModalKind::Dialog, COfflineChoiceDlg::kUseLocalData, COfflineChoiceDlg::kTemplateId);
    RecordingLogin dlg;
    EXPECT_EQ(IDOK, RunSplashUntilEnded(dlg, answers));
    EXPECT_EQ(1u, QuestionsAsked());
    EXPECT_EQ(1, GetPageLoadComplete()) << "the local data were taken";
    EXPECT_GE(CDataDownloadTempl::GetReconnectCount(), 3)
        << "the process-wide round of reconnects was spent first";
    ASSERT_FALSE(dlg.texts.empty());
    EXPECT_EQ("服务器连接失败", dlg.texts.back());
}

TEST_F(LoginOfflineTest, SettingsThenAnotherTryThenQuit) {
    WriteQuoteServers({{"行情主站一", "127.0.0.1", RefusingPort()}}, "demo", "any");
    answers.Return(ModalKind::Dialog, COfflineChoiceDlg::kCommSettings, COfflineChoiceDlg::kTemplateId);
    answers.Return(ModalKind::Dialog, IDCANCEL, COfflineChoiceDlg::kTemplateId);
    RecordingLogin dlg;
    EXPECT_EQ(IDCANCEL, RunSplashUntilEnded(dlg, answers));
    EXPECT_EQ(2u, QuestionsAsked()) << "the retry after the settings failed and asked again";
    EXPECT_NE(std::find(dlg.texts.begin(), dlg.texts.end(), "服务器重新连接"), dlg.texts.end());
    EXPECT_EQ(0, GetPageLoadComplete());
}

TEST_F(LoginOfflineTest, AServerThatNeverAnswersBringsTheQuestionAfter30Seconds) {
    peers::QuoteServer silent(peers::QuoteScript().Expect(220).Silence());
    WriteQuoteServers({{"行情主站一", "127.0.0.1", silent.Port()}}, "demo", "any");
    answers.Return(ModalKind::Dialog, COfflineChoiceDlg::kUseLocalData, COfflineChoiceDlg::kTemplateId);
    platform::testing::FakeClock clock;
    RecordingLogin dlg;
    answers.Act(
        ModalKind::Dialog,
        [&](HWND) {
            ASSERT_TRUE(platform::PumpUntil([&silent] { return silent.Connections() == 1; }, 5000));
            platform::testing::AdvanceClock(clock, 29999);
            EXPECT_EQ(0u, QuestionsAsked());
            platform::testing::AdvanceClock(clock, 1);
        },
        77, CDlgLogin::kTemplateId);
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1u, QuestionsAsked());
    EXPECT_EQ(1, GetPageLoadComplete());
}

TEST_F(LoginOfflineTest, WithoutARouteAFarServerIsNotTriedAndTheQuestionComes) {
    network.SetRoutes({});
    WriteQuoteServers({{"行情主站一", "10.1.2.3", 7001}}, "demo", "any");
    answers.Return(ModalKind::Dialog, IDCANCEL, COfflineChoiceDlg::kTemplateId);
    const int reconnectsBefore = CDataDownloadTempl::GetReconnectCount();
    RecordingLogin dlg;
    EXPECT_EQ(IDCANCEL, RunSplashUntilEnded(dlg, answers));
    EXPECT_EQ((std::vector<std::string>{"网络异常：请检查网络连接"}), dlg.texts);
    EXPECT_EQ(reconnectsBefore, CDataDownloadTempl::GetReconnectCount());
}

} // namespace
