#include "tools/demo_market/demo_web_services.h"

#include "tools/demo_market/demo_clip.h"
#include "tools/demo_market/demo_finance.h"
#include "tools/demo_market/demo_shared_model.h"

#include "platform/base/gbk.h"
#include "platform/testing/fake_clock.h"
#include "tools/demo_market/demo_web_test_support.h"
#include "tools/peers/peer_test_support.h"
#include "tools/peers/web_form.h"

#include "tools/peers/loopback.h"
#include "tools/peers/news_push_frames.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

constexpr LONG kTradeDate = 20260302;
// 2026-03-02 10:00:00 in Shanghai.
constexpr int64_t kTen = 1772416800;

uint16_t DemoPortOf(const std::string& base) {
    return static_cast<uint16_t>(std::stoi(base.substr(base.rfind(':') + 1)));
}

class DemoWebServicesTest : public ::testing::Test {
protected:
    void TearDown() override { platform::SetTrustedCaFile(""); }

    platform::testing::FakeClock clock{2026, 3, 2, 10, 0, 0};
    DemoTestAuthority authority;
};

TEST_F(DemoWebServicesTest, TheNewsFlashHoldsTheDayBeforesItemsAndTheStepsPublishInTurn) {
    DemoWebServices web(kTradeDate, LMR_DEMO_CONTENT_DIR, nullptr);
    std::vector<peers::NewsFlashItem> items = web.NewsFlash().Items();
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(peers::MarketsTimeText(items.back().publishTime), "2026-02-27 08:30:00")
        << "Friday, before Monday";
    EXPECT_EQ(peers::MarketsTimeText(items.front().publishTime), "2026-02-27 21:30:00");
    const auto economic =
        std::find_if(items.begin(), items.end(), [](const auto& i) { return i.columns == "10217"; });
    ASSERT_NE(economic, items.end());
    EXPECT_NE(platform::Utf8ToGbk(economic->title).find("实际值"), std::string::npos);

    for (int64_t t : {kTen, kTen + 30, kTen + 59, kTen + 60, kTen + 120})
        web.Step(t);
    items = web.NewsFlash().Items();
    ASSERT_EQ(items.size(), 23u) << "one at the first step, then one a minute";
    EXPECT_EQ(items[0].id, "L3");
    EXPECT_EQ(items[0].publishTime, kTen + 120);
    EXPECT_EQ(items[2].id, "L1");
    // The ten live items come in turn, and the eleventh is the first again.
    for (int64_t t = kTen + 180; t <= kTen + 600; t += 60)
        web.Step(t);
    items = web.NewsFlash().Items();
    EXPECT_EQ(items[0].id, "L11");
    EXPECT_EQ(items[0].title, items[10].title);
    EXPECT_NE(items[0].title, items[1].title);

    DemoWebServices again(kTradeDate, LMR_DEMO_CONTENT_DIR, nullptr);
    for (int64_t t = kTen; t <= kTen + 600; t += 30)
        again.Step(t);
    const std::vector<peers::NewsFlashItem> repeated = again.NewsFlash().Items();
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i].title, repeated[i].title) << "the same steps publish the same items";
}

TEST_F(DemoWebServicesTest, ATerminalLoggingInMeetsItsFirstLiveFlashSoon) {
    DemoWebServices web(kTradeDate, LMR_DEMO_CONTENT_DIR, nullptr);
    web.Step(kTen);
    const int client = peers::ConnectToLoopback(web.NewsFlash().PushPort());
    ASSERT_GE(client, 0);
    ASSERT_TRUE(peers::WriteAll(client, peers::EncodeNewsPushFrame(peers::kNewsPushLogin,
                                                                   peers::kNewsPushLoginFromClient,
                                                                   peers::NewsPushLoginBody("LMRFLSH"))));
    ASSERT_TRUE(web.NewsFlash().WaitForLogins(1));
    web.Step(kTen + 30);
    web.Step(kTen + 34);
    EXPECT_EQ(web.NewsFlash().Items().size(), 21u) << "not yet";
    web.Step(kTen + 35);
    EXPECT_EQ(web.NewsFlash().Items().size(), 22u);
    EXPECT_EQ(web.NewsFlash().Items().front().id, "L2");
    close(client);
}

TEST_F(DemoWebServicesTest, WithoutAnIdentityTheHttpsServicesDoNotRun) {
    DemoWebServices web(kTradeDate, LMR_DEMO_CONTENT_DIR, nullptr);
    const DemoWebAddresses addresses = web.Addresses();
    EXPECT_EQ(web.ChatRoom(), nullptr);
    EXPECT_EQ(web.Accounts(), nullptr);
    EXPECT_TRUE(addresses.chatWeb.empty());
    EXPECT_TRUE(addresses.accountWeb.empty());
    EXPECT_FALSE(addresses.web.empty());
    EXPECT_NE(addresses.newsPushPort, 0);
    web.Step(kTen);
}

// What the F10 key asks for: a share's and an index's text under the exchange category's level,
// in GBK; an instrument of another market has none.
TEST_F(DemoWebServicesTest, TheCompanyDataServerHoldsEachExchangeInstrumentsInformationText) {
    DemoWebServices web(kTradeDate, LMR_DEMO_CONTENT_DIR, nullptr);
    web.ServeCompanyTexts(SharedDemoModel());
    const std::string base = web.Content().WebBase();
    for (const DemoInstrument& instrument : SharedDemoModel().Instruments()) {
        const bool exchange =
            instrument.cls == DemoClass::ExchangeStock || instrument.cls == DemoClass::ExchangeIndex;
        if (!exchange && instrument.cls != DemoClass::Future)
            continue;
        const std::optional<DemoFetched> text = DemoFetch(base + "/ZS/" + instrument.code + ".txt");
        ASSERT_TRUE(text.has_value()) << instrument.code;
        if (!exchange) {
            EXPECT_EQ(text->status, 404u) << instrument.code;
            continue;
        }
        EXPECT_EQ(text->status, 200u) << instrument.code;
        EXPECT_EQ(text->body.rfind(instrument.name + "(" + instrument.code + ") 个股资料\r\n", 0), 0u)
            << platform::GbkToUtf8(text->body.c_str());
        EXPECT_NE(text->body.find(instrument.isIndex ? "【指数简介】" : "【公司概况】"), std::string::npos);
        if (instrument.isIndex)
            continue;
        // A share's text goes on with its newest report's figures and its newest ex-rights day, as
        // the financial data and the ex-rights records hold them.
        const int at = SharedDemoModel().Find(instrument.market, instrument.code);
        const std::vector<FinanceHistoryRecord> reports = DemoFinanceReports(SharedDemoModel(), at);
        if (!reports.empty()) {
            char earnings[32];
            std::snprintf(earnings, sizeof earnings, "%.3f", reports.back().values[0]);
            const size_t section = text->body.find("【财务分析】");
            ASSERT_NE(section, std::string::npos) << instrument.code;
            const size_t newest = text->body.find(std::to_string(reports.back().reportDate / 10000), section);
            ASSERT_NE(newest, std::string::npos) << instrument.code;
            EXPECT_NE(text->body.find(earnings, newest), std::string::npos)
                << platform::GbkToUtf8(text->body.c_str());
        }
        const std::vector<ChuQuanData>& events = SharedDemoModel().ExRights(at);
        if (!events.empty()) {
            const LONG day = events.back().date;
            char date[16];
            std::snprintf(date, sizeof date, "%04ld-%02ld-%02ld", static_cast<long>(day / 10000),
                          static_cast<long>(day / 100 % 100), static_cast<long>(day % 100));
            EXPECT_NE(text->body.find(std::string("除权除息日：") + date), std::string::npos)
                << platform::GbkToUtf8(text->body.c_str());
        }
    }
}

TEST_F(DemoWebServicesTest, TheVideoListsRecordingsPlayTheClipTheDemoServes) {
    DemoWebServices web(kTradeDate, LMR_DEMO_CONTENT_DIR, nullptr);
    const std::string list = DemoFetch(web.Addresses().web + "/Home/RadioApi/allVideoList.json")->body;
    EXPECT_NE(list.find(web.Addresses().web + kDemoRecordingPath), std::string::npos)
        << "every analyst's recording names the clip";
    EXPECT_FALSE(DemoFetch(web.Addresses().web + kDemoRecordingPath)->status == 200)
        << "nothing is served before the clip is made";
    const std::string clip = DemoVideoClip();
    ASSERT_GT(clip.size(), 1000u);
    EXPECT_EQ(clip.substr(0, 4), "OggS");
    EXPECT_NE(clip.find("theora"), std::string::npos);
    web.ServeRecordingClip(clip);
    const std::optional<DemoFetched> served = DemoFetch(web.Addresses().web + kDemoRecordingPath);
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->status, 200u);
    EXPECT_EQ(served->body, clip);
}

TEST_F(DemoWebServicesTest, TheDemoAccountLogsInAndTheAnalystsSpeakInTheChatRoom) {
    DemoWebServices web(kTradeDate, LMR_DEMO_CONTENT_DIR, authority.identity);
    const DemoWebAddresses addresses = web.Addresses();
    ASSERT_NE(web.Accounts(), nullptr);
    const std::string time = std::to_string(kTen);
    const peers::HttpsAnswer login = peers::HttpsRequest(
        DemoPortOf(addresses.accountWeb), authority.ca.CaFile(), "POST", "/interface/login",
        std::string("username=") + kDemoAccountPhone + "&pwd=" + kDemoAccountPassword + "&time=" + time +
            "&cipherText=" +
            peers::AccountRequestCipher(addresses.accountSigningKey, kDemoAccountPhone, time));
    EXPECT_EQ(peers::JsonTextMember(peers::ParsedJson(login.body), "alertCode"), "200") << login.body;

    web.Step(kTen);
    web.Step(kTen + 90);
    const uint16_t chatPort = DemoPortOf(addresses.chatWeb);
    const auto history = peers::ParsedJson(
        peers::HttpsRequest(chatPort, authority.ca.CaFile(), "GET", "/chat/history?time=&limit=15").body);
    ASSERT_TRUE(history["data"].IsArray());
    ASSERT_EQ(history["data"].Size(), 2u);
    EXPECT_EQ(platform::Utf8ToGbk(history["data"][0]["nickName"].GetString()), "王明远");
    EXPECT_EQ(platform::Utf8ToGbk(history["data"][1]["nickName"].GetString()), "李清和");

    peers::TlsTestClient room(DemoPortOf(addresses.chatRoom), authority.ca.CaFile());
    EXPECT_TRUE(room.Connected()) << "the room speaks TLS with the same identity";
}

} // namespace
