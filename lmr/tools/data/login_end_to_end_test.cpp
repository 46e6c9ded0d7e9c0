// The login road on loopback: the splash, its worker, the real communication library and a quote
// server that takes the login record and the initialisation request and answers two markets.
#include "lmr/tools/data/login_test_support.h"

#include "common/config/password_scan_test_support.h"

#include "common/config/page_load_flag.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/store/bourse_trend_files.h"
#include "common/store/finance_tables.h"
#include "common/store/local_data_path.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/tools/data/data_to_srv.h"
#include "platform/base/native_path.h"
#include "tools/peers/fake_network.h"
#include "tools/peers/quote_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

constexpr char kPassword[] = "Pw9-kTq7";
constexpr size_t kLoginRecordSize = 220;
// A container of one 36-byte request: head, one length, the request.
constexpr size_t kInitContainerSize = kAskContainerHeadSize + 2 + 36;

// The login answer that accepts the session.
std::string AcceptedLogin() {
    std::string answer(120, '\0');
    const WORD type = 0x0102;
    std::memcpy(answer.data(), &type, 2);
    return answer;
}

// The two demo markets behind a name block that renames nothing.
std::string InitPacket() {
    const std::string names = "000002,万科A;";
    return BuildInitPacket(DemoExchangeInitEntries(), &names);
}

class LoginEndToEndTest : public MarketDataCommTest {
protected:
    void SetUp() override {
        MarketDataCommTest::SetUp();
        WriteSplashPictures(400, 250, RGB(0, 0, 255), RGB(255, 0, 0));
        WriteLoginPos("Pos_HTML=20,20,360,180\r\nCLOSE=372,6,20,20\r\n");
        InstallLoginConnectionWorker(services);
        SetPageLoadComplete(0);
    }

    // No route anywhere: a loopback server needs none.
    peers::FakeNetwork network;
    platform::testing::ModalAnswers answers;
    ServiceSet services;
};

TEST_F(LoginEndToEndTest, TheSplashLogsInAndInitialisesTheMarkets) {
    peers::QuoteServer server(peers::QuoteScript()
                                  .Expect(kLoginRecordSize)
                                  .Reply(AcceptedLogin())
                                  .Expect(kInitContainerSize)
                                  .Reply(InitPacket())
                                  .Silence());
    WriteQuoteServers({{"行情主站一", "127.0.0.1", server.Port()}}, "demo", kPassword);

    RecordingLogin dlg;
    EXPECT_EQ(IDOK, RunSplashUntilEnded(dlg, answers));

    EXPECT_EQ((std::vector<std::string>{"正在连接服务器..", "服务器连接成功", "初始化板块数据.."}),
              dlg.texts);
    const std::vector<peers::QuoteFrame> packets = server.Packets();
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ(kLoginRecordSize, packets[0].body.size());
    const std::string& container = packets[1].body;
    ASSERT_EQ(kInitContainerSize, container.size());
    WORD word = 0;
    std::memcpy(&word, container.data(), 2);
    EXPECT_EQ(kAskContainerType, word);
    std::memcpy(&word, container.data() + 16, 2);
    EXPECT_EQ(1, word) << "one request";
    std::memcpy(&word, container.data() + 18, 2);
    EXPECT_EQ(36, word);
    const std::string request = container.substr(20);
    std::memcpy(&word, request.data(), 2);
    EXPECT_EQ(0x0101, word);
    std::memcpy(&word, request.data() + 16, 2);
    EXPECT_EQ(2, word) << "two 8-byte units follow the head";
    std::memcpy(&word, request.data() + 22, 2);
    EXPECT_EQ(0x0101, word) << "the market class of the quote server kind";

    for (const InitPacketEntry& entry : DemoExchangeInitEntries()) {
        CUOBourseInfo* market = FindBourseInfo(entry.market);
        ASSERT_NE(nullptr, market) << entry.market;
        EXPECT_EQ(entry.name, std::string(market->name));
        const std::string table = "InitDat/" + std::to_string(entry.market) + ".int";
        EXPECT_TRUE(std::filesystem::exists(platform::testing::InProgramFolder(table))) << table;
    }
    EXPECT_EQ(1, GetPageLoadComplete());
    EXPECT_NE(InitLog().find(" CDataDownloadTempl::SendAll 请求成功  "), std::string::npos);

    // The password went out only in its cipher form, and no file holds it in clear.
    for (const peers::QuoteFrame& frame : packets)
        for (const std::string& form : ClearForms(kPassword))
            EXPECT_EQ(std::string::npos, frame.body.find(form)) << form;
    EXPECT_EQ(std::vector<std::string>{},
              FilesWithPassword(platform::testing::TestProgramFolder(), kPassword));
    EXPECT_EQ(std::vector<std::string>{},
              FilesWithPassword(platform::testing::TestRegistryFolder(), kPassword));
}

TEST_F(LoginEndToEndTest, WithTwoServersTheStationTestPicksTheLighterOneFirst) {
    const auto script = [](LONG cur) {
        return peers::QuoteScript()
            .Expect(kLoginRecordSize)
            .Reply(LoadedLogin(cur, 100))
            .Expect(kInitContainerSize)
            .Reply(InitPacket())
            .Silence();
    };
    peers::QuoteServer busy(script(90));
    peers::QuoteServer light(script(20));
    WriteQuoteServers({{"行情主站一", "127.0.0.1", busy.Port()}, {"行情主站二", "127.0.0.1", light.Port()}},
                      "demo", kPassword);

    RecordingLogin dlg;
    EXPECT_EQ(IDOK, RunSplashUntilEnded(dlg, answers));
    EXPECT_EQ(2, light.Connections()) << "the station test, then the login";
    EXPECT_EQ(1, busy.Connections());
    EXPECT_NE(nullptr, FindBourseInfo(0x1100));
    EXPECT_FALSE(CDataToSrv::IsStationTestRunning());
    for (const peers::QuoteFrame& frame : busy.Packets())
        for (const std::string& form : ClearForms(kPassword))
            EXPECT_EQ(std::string::npos, frame.body.find(form)) << form;
}

} // namespace
