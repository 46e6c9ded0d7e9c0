#include "lmr/info/news/flash/quick_info_fetcher.h"

#include "lmr/info/news/flash/quick_info_test_support.h"
#include "platform/base/gbk.h"
#include "tools/peers/http_peer.h"
#include "tools/peers/news_flash_peer.h"

using platform::GbkToUtf8;

namespace {

constexpr int64_t kMorning = 1765850400; // 2025-12-16 10:00 in the markets' zone

std::string Envelope(const std::string& inside) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:ns=\"urn:NewsCatchService\"><SOAP-ENV:Body>" +
           inside + "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

peers::HttpReply Xml(int status, const std::string& body) {
    peers::HttpReply reply =
        peers::HttpReply::Status(status, status == 200 ? "OK" : "Internal Server Error", body);
    reply.headers.emplace_back("Content-Type", "text/xml; charset=utf-8");
    return reply;
}

} // namespace

class NewsCatchTest : public QuickInfoTest {
protected:
    void SetUp() override {
        QuickInfoTest::SetUp();
        WriteSetting("ServiceWord", peers::NewsFlashSettings().serviceWord);
    }
};

TEST_F(NewsCatchTest, TheFirstPageAndTheNextOneComeFromTheServiceAsRecords) {
    peers::NewsFlashPeer peer;
    peer.Publish({"a1", GbkToUtf8("沪指收涨"), "10216", 1, "", kMorning});
    peer.Publish(
        {"a2", GbkToUtf8("美国CPI 实际值: 3.1"), "10217", 3, GbkToUtf8("美元|黄金|"), kMorning + 60});
    peer.Publish({"a3", GbkToUtf8("公司公告"), "10300", 2, "", kMorning + 125});
    WriteUrl("Address", peer.CatchUrl());
    QuickInfoFetcher fetcher;

    const NewsPage first = fetcher.FetchNews("", QuickInfoFetcher::kFirstPage);
    ASSERT_EQ(first.records.size(), 3u);
    EXPECT_EQ(first.records[0]->newsId, CString("a3"));
    EXPECT_EQ(first.records[0]->kind, 2);
    EXPECT_EQ(first.records[0]->level, 2);
    EXPECT_EQ(first.records[0]->timeText, CString("10:02"));
    EXPECT_EQ(first.records[1]->text, CString("美国CPI <br/>利多: 美元  利空: 黄金 ★★★★★<br/>实际值: 3.1"));
    EXPECT_EQ(first.records[2]->text, CString("沪指收涨"));
    EXPECT_EQ(first.cursor, CString("2025-12-16 10:00:00"));

    const NewsPage more = fetcher.FetchNews("2025-12-16 10:01:00", QuickInfoFetcher::kMorePage);
    ASSERT_EQ(more.records.size(), 1u);
    EXPECT_EQ(more.records[0]->newsId, CString("a1"));
    EXPECT_EQ(peer.Trace(), (std::vector<std::string>{"catch |0 3", "catch 2025-12-16 10:01:00|1 1"}));
}

TEST_F(NewsCatchTest, TheRequestKeepsTheServicesWireContract) {
    peers::HttpPeer peer;
    peer.Serve("/", Xml(200, Envelope("<ns:conditionalCatchNewsResponse><newsJson>{}</newsJson>"
                                      "</ns:conditionalCatchNewsResponse>")));
    WriteUrl("Address", peer.Url("/"));
    QuickInfoFetcher fetcher;
    fetcher.FetchNews("2025-12-16 10:00:00", QuickInfoFetcher::kMorePage);
    ASSERT_EQ(peer.Requests().size(), 1u);
    const peers::RecordedRequest request = peer.Requests()[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_TRUE(request.HasHeader("SOAPAction"));
    EXPECT_EQ(request.Header("SOAPAction"), "\"\"");
    const std::string& body = request.body;
    EXPECT_NE(body.find("http://schemas.xmlsoap.org/soap/envelope/"), std::string::npos);
    EXPECT_NE(body.find("xmlns:ns=\"urn:NewsCatchService\""), std::string::npos);
    EXPECT_NE(body.find("encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\""), std::string::npos);
    EXPECT_EQ(body.find("xsi:type"), std::string::npos);
    EXPECT_EQ(body.find("Header"), std::string::npos);
    const size_t call = body.find("<ns:conditionalCatchNews");
    const size_t key = body.find("<key>"), time = body.find("<clientTime>"),
                 cursor = body.find("<newsCatchTime>"), action = body.find("<action>1</action>");
    ASSERT_NE(call, std::string::npos);
    EXPECT_TRUE(call < key && key < time && time < cursor && cursor < action) << body;
    EXPECT_NE(body.find("<newsCatchTime>2025-12-16 10:00:00</newsCatchTime>"), std::string::npos);
    const size_t timeEnd = body.find("</clientTime>");
    const std::string clientTime = body.substr(time + 12, timeEnd - time - 12);
    EXPECT_NE(body.find("<key>" + peers::NewsCatchKey(peers::NewsFlashSettings().serviceWord, clientTime) +
                        "</key>"),
              std::string::npos);
}

TEST_F(NewsCatchTest, AnswersAreReadAsTheyComeAndFailuresGiveNoCursor) {
    const std::string chinese =
        GbkToUtf8("{\"newsJsonData\":[{\"newsID\":\"c1\",\"NewsTitle\":\"人民币中间价\","
                  "\"CreateDate\":\"2025-12-16 09:15:00\",\"Level\":\"2级\"}]}");
    const struct {
        const char* name;
        peers::HttpReply reply;
        size_t records;
        const char* cursor;
    } cases[] = {
        {"extra elements skipped",
         Xml(200, Envelope("<ns:conditionalCatchNewsResponse><count>1</count><newsJson>" + chinese +
                           "</newsJson><more><x>1</x></more></ns:conditionalCatchNewsResponse>")),
         1, "2025-12-16 09:15:00"},
        {"no newsJson keeps the cursor",
         Xml(200, Envelope("<ns:conditionalCatchNewsResponse></ns:conditionalCatchNewsResponse>")), 0, "old"},
        {"no list keeps the cursor",
         Xml(200, Envelope("<ns:conditionalCatchNewsResponse><newsJson>{\"a\":1}</newsJson>"
                           "</ns:conditionalCatchNewsResponse>")),
         0, "old"},
        {"fault",
         Xml(500,
             Envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>no</faultstring>"
                      "</SOAP-ENV:Fault>")),
         0, ""},
        {"not JSON",
         Xml(200, Envelope("<ns:conditionalCatchNewsResponse><newsJson>[1,</newsJson>"
                           "</ns:conditionalCatchNewsResponse>")),
         0, ""},
        {"HTTP error", peers::HttpReply::Status(404, "Not Found"), 0, ""},
        {"cut off", peers::HttpReply::Hangup(), 0, ""},
    };
    for (const auto& c : cases) {
        peers::HttpPeer peer;
        peer.Serve("/", c.reply);
        WriteUrl("Address", peer.Url("/"));
        QuickInfoFetcher fetcher;
        const NewsPage page = fetcher.FetchNews("old", QuickInfoFetcher::kMorePage);
        EXPECT_EQ(page.records.size(), c.records) << c.name;
        EXPECT_EQ(page.cursor, CString(c.cursor)) << c.name;
        if (c.records == 1) {
            EXPECT_EQ(page.records[0]->text, CString("人民币中间价"));
            EXPECT_EQ(page.records[0]->level, 2);
            EXPECT_EQ(page.records[0]->timeText, CString("09:15"));
        }
    }
}

TEST_F(NewsCatchTest, WithoutAnAddressTheCatchHostsPortIsUsedAndWithNeitherNothingIsAsked) {
    WriteSetting("CatchHost", "127.0.0.1");
    EXPECT_EQ(NewsCatchEndpoint(), CString("http://127.0.0.1:8930"));
    WriteSetting("CatchHost", "");
    EXPECT_EQ(NewsCatchEndpoint(), CString());
    QuickInfoFetcher fetcher;
    EXPECT_TRUE(fetcher.FetchNews("old", QuickInfoFetcher::kFirstPage).records.empty());
}
