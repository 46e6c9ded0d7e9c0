#include "tools/peers/news_flash_peer.h"

#include "tools/peers/loopback.h"
#include "tools/peers/news_push_frames.h"
#include "tools/peers/peer_test_support.h"
#include "tools/peers/web_form.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <optional>

namespace peers {
namespace {

// 2026-03-02 09:31:00 in the markets' zone.
constexpr int64_t kMorning = 1772415060;

// The news-flash client's side of the push socket, as small as the protocol allows.
class PushClient {
public:
    explicit PushClient(uint16_t port) : fd_(ConnectToLoopback(port)) {}
    ~PushClient() {
        if (fd_ >= 0)
            close(fd_);
    }
    bool Send(const std::string& bytes) { return WriteAll(fd_, bytes); }
    bool LogIn(const std::string& tag) {
        return Send(EncodeNewsPushFrame(kNewsPushLogin, kNewsPushLoginFromClient, NewsPushLoginBody(tag)));
    }
    // The next frame, read in small pieces; nothing when none came in time.
    std::optional<NewsPushFrame> NextFrame(int timeoutMs = 5000) {
        NewsPushFrame frame;
        while (reader_.Next(&frame) != NewsPushFrameReader::Frame) {
            char byte[7];
            if (!WaitReadable(fd_, timeoutMs))
                return std::nullopt;
            const ssize_t n = read(fd_, byte, sizeof byte);
            if (n <= 0)
                return std::nullopt;
            reader_.Feed(std::string_view(byte, static_cast<size_t>(n)));
        }
        return frame;
    }
    int32_t LoginCode() {
        const auto reply = NextFrame();
        if (!reply || reply->type != kNewsPushLogin || reply->payload.size() != 4)
            return -1;
        int32_t code;
        std::memcpy(&code, reply->payload.data(), 4);
        return code;
    }
    bool ClosedByServer() {
        char byte;
        return WaitReadable(fd_, 5000) && read(fd_, &byte, 1) == 0;
    }

private:
    int fd_;
    NewsPushFrameReader reader_;
};

NewsFlashItem Item(int n, const std::string& columns = "10216") {
    return {"n" + std::to_string(n), "\xE5\xBF\xAB\xE8\xAE\xAF " + std::to_string(n), columns, 1 + n % 3, "",
            kMorning + n * 60};
}

class NewsFlashPeerTest : public ::testing::Test {
protected:
    NewsFlashPeer peer;
};

TEST_F(NewsFlashPeerTest, ALoggedInClientGetsNewChangedAndWithdrawnItemsAndEconomicReleases) {
    PushClient client(peer.PushPort());
    ASSERT_TRUE(client.LogIn("LMRFLSH"));
    ASSERT_EQ(client.LoginCode(), 0);
    ASSERT_TRUE(peer.WaitForLogins(1));

    peer.Publish(Item(1));
    NewsFlashItem changed = Item(1);
    changed.title = "changed";
    peer.Change(changed);
    peer.Withdraw("n1");
    peer.PublishEconomicData({"e1", "CPI", "US", "2026-02", "3.1%", "3.0%", "2.9%", "a||", 3, kMorning});

    const auto published = client.NextFrame();
    ASSERT_TRUE(published);
    EXPECT_EQ(published->type, kNewsPushItem);
    EXPECT_EQ(published->direction, kNewsPushFromServer);
    const auto item = ParsedJson(published->payload);
    EXPECT_EQ(item["NewsAct"].GetInt(), 1);
    EXPECT_STREQ(item["NewsID"].GetString(), "n1");
    EXPECT_STREQ(item["NewsTitle"].GetString(), "\xE5\xBF\xAB\xE8\xAE\xAF 1");
    EXPECT_STREQ(item["Columns"].GetString(), "10216");
    EXPECT_STREQ(item["FxType"].GetString(), "0");
    EXPECT_EQ(item["TimeStamp"].GetInt64(), kMorning + 60);
    EXPECT_EQ(item["Level"].GetInt(), 2);
    const auto change = ParsedJson(client.NextFrame()->payload);
    EXPECT_EQ(change["NewsAct"].GetInt(), 2);
    EXPECT_STREQ(change["NewsTitle"].GetString(), "changed");
    const auto withdrawal = ParsedJson(client.NextFrame()->payload);
    EXPECT_EQ(withdrawal["NewsAct"].GetInt(), 3);
    EXPECT_STREQ(withdrawal["NewsID"].GetString(), "n1");
    const auto economic = client.NextFrame();
    ASSERT_TRUE(economic);
    EXPECT_EQ(economic->type, kNewsPushEconomicData);
    const auto release = ParsedJson(economic->payload);
    EXPECT_EQ(release["actionType"].GetInt(), 1);
    EXPECT_STREQ(release["forecaseValue"].GetString(), "2.9%");
    EXPECT_EQ(release["importantLevel"].GetInt(), 3);
    EXPECT_TRUE(peer.Items().empty()) << "the withdrawn item left the service";
}

TEST_F(NewsFlashPeerTest, AWrongTagOrAScriptedCodeIsRefusedAndTheRefusedClientGetsNoItems) {
    PushClient stranger(peer.PushPort());
    ASSERT_TRUE(stranger.LogIn("OTHER"));
    EXPECT_EQ(stranger.LoginCode(), 2);
    peer.SetLoginCode(5);
    PushClient refused(peer.PushPort());
    ASSERT_TRUE(refused.LogIn("LMRFLSH"));
    EXPECT_EQ(refused.LoginCode(), 5);
    peer.PushFrame(0x0203, "x");
    EXPECT_FALSE(stranger.NextFrame(200));
    EXPECT_EQ(peer.LoggedInClients(), 0);
    EXPECT_EQ(peer.Trace(), (std::vector<std::string>{"login OTHER 2", "login LMRFLSH 5"}));
}

TEST_F(NewsFlashPeerTest, AFrameLengthBelowTheHeadEndsTheConnectionAndADropEndsLoggedInOnes) {
    PushClient broken(peer.PushPort());
    std::string frame =
        EncodeNewsPushFrame(kNewsPushLogin, kNewsPushLoginFromClient, NewsPushLoginBody("LMRFLSH"));
    frame[0] = 15;
    ASSERT_TRUE(broken.Send(frame));
    EXPECT_TRUE(broken.ClosedByServer());

    PushClient client(peer.PushPort());
    ASSERT_TRUE(client.LogIn("LMRFLSH"));
    ASSERT_EQ(client.LoginCode(), 0);
    ASSERT_TRUE(peer.WaitForLogins(1));
    peer.DropConnections();
    EXPECT_TRUE(client.ClosedByServer());
}

// The news-catch client's side: one SOAP call over plain HTTP, the answer's newsJson.
struct CatchAnswer {
    int status = 0;
    std::string newsJson;
    bool fault = false;
};

std::string CatchEnvelope(const std::string& key, const std::string& clientTime, const std::string& cursor,
                          int action, const std::string& operation = "conditionalCatchNews") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:ns=\"urn:NewsCatchService\"><SOAP-ENV:Body><ns:" +
           operation + " SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"><key>" + key +
           "</key><clientTime>" + clientTime + "</clientTime><newsCatchTime>" + cursor +
           "</newsCatchTime><action>" + std::to_string(action) + "</action></ns:" + operation +
           "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

std::string ElementText(xmlNodePtr node, const char* name) {
    for (xmlNodePtr child = node; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && xmlStrcmp(child->name, BAD_CAST name) == 0) {
            xmlChar* text = xmlNodeGetContent(child);
            std::string value = reinterpret_cast<const char*>(text);
            xmlFree(text);
            return value;
        }
        if (std::string found = ElementText(child->children, name); !found.empty())
            return found;
    }
    return {};
}

CatchAnswer Catch(const NewsFlashPeer& peer, const std::string& envelope) {
    const uint16_t port = static_cast<uint16_t>(std::stoi(peer.CatchUrl().substr(17)));
    const int fd = ConnectToLoopback(port);
    WriteAll(
        fd,
        "POST / HTTP/1.1\r\nHost: 127.0.0.1\r\nSOAPAction: \"\"\r\nContent-Type: text/xml; charset=utf-8\r\n"
        "Connection: close\r\nContent-Length: " +
            std::to_string(envelope.size()) + "\r\n\r\n" + envelope);
    std::string reply;
    char buffer[4096];
    ssize_t n;
    while (WaitReadable(fd, 5000) && (n = read(fd, buffer, sizeof buffer)) > 0)
        reply.append(buffer, static_cast<size_t>(n));
    close(fd);
    CatchAnswer answer;
    if (reply.size() < 12)
        return answer;
    answer.status = std::stoi(reply.substr(9, 3));
    const std::string body = reply.substr(reply.find("\r\n\r\n") + 4);
    xmlDocPtr doc =
        xmlReadMemory(body.data(), static_cast<int>(body.size()), "answer.xml", nullptr, XML_PARSE_NONET);
    if (doc == nullptr)
        return answer;
    answer.newsJson = ElementText(xmlDocGetRootElement(doc), "newsJson");
    answer.fault = !ElementText(xmlDocGetRootElement(doc), "faultstring").empty();
    xmlFreeDoc(doc);
    return answer;
}

TEST_F(NewsFlashPeerTest, TheNewsCatchAnswersTheNewestPageFirstAndOlderPagesBeforeTheCursor) {
    for (int n = 1; n <= 12; ++n)
        peer.Publish(Item(n, n == 4 ? "10217" : "10216"));
    const std::string time = "2026-03-02 10:00:00";
    const std::string key = NewsCatchKey("lmr-newscatch-16", time);

    const CatchAnswer first = Catch(peer, CatchEnvelope(key, time, time, 0));
    ASSERT_EQ(first.status, 200);
    const auto page = ParsedJson(first.newsJson);
    ASSERT_TRUE(page["newsJsonData"].IsArray());
    ASSERT_EQ(page["newsJsonData"].Size(), 10u);
    EXPECT_STREQ(page["newsJsonData"][0]["newsID"].GetString(), "n12") << "newest first";
    EXPECT_STREQ(page["newsJsonData"][0]["CreateDate"].GetString(), "2026-03-02 09:43:00");
    EXPECT_STREQ(page["newsJsonData"][0]["Level"].GetString(), "1");
    EXPECT_STREQ(page["newsJsonData"][0]["NewsTitle"].GetString(), "\xE5\xBF\xAB\xE8\xAE\xAF 12");
    const std::string cursor = page["newsJsonData"][9]["CreateDate"].GetString();
    EXPECT_EQ(cursor, "2026-03-02 09:34:00");

    const auto older = ParsedJson(Catch(peer, CatchEnvelope(key, time, cursor, 1)).newsJson);
    ASSERT_EQ(older["newsJsonData"].Size(), 2u);
    EXPECT_STREQ(older["newsJsonData"][0]["newsID"].GetString(), "n2");
    EXPECT_STREQ(older["newsJsonData"][1]["newsID"].GetString(), "n1");
    EXPECT_EQ(
        ParsedJson(Catch(peer, CatchEnvelope(key, time, "2026-03-02 09:31:00", 1)).newsJson)["newsJsonData"]
            .Size(),
        0u)
        << "nothing before the oldest item";
}

TEST_F(NewsFlashPeerTest, AWrongKeyOrAnotherOperationGetsAFault) {
    peer.Publish(Item(1));
    const std::string time = "2026-03-02 10:00:00";
    for (const std::string& envelope :
         {CatchEnvelope("0123", time, time, 0),
          CatchEnvelope(NewsCatchKey("lmr-newscatch-16", time), time, time, 0, "postNews"),
          std::string("<not xml")}) {
        const CatchAnswer answer = Catch(peer, envelope);
        EXPECT_EQ(answer.status, 500) << envelope;
        EXPECT_TRUE(answer.fault);
        EXPECT_TRUE(answer.newsJson.empty());
    }
    EXPECT_EQ(peer.Trace(), (std::vector<std::string>{"fault key", "fault envelope", "fault envelope"}));
}

} // namespace
} // namespace peers
