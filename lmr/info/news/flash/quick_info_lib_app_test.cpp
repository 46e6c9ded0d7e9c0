/*
 * Runs the news-flash service against scripted push servers on loopback and checks what reaches
 * the views, the manager window and the latest copy. Settings are written first, because the
 * service reads them once when it is made; recorder windows are registered after that. Delivery
 * depends on a message posted to this thread, so the tests wait for a record count before they
 * check anything. The last test needs no running service and calls the copying function directly.
 */
#include "lmr/info/news/flash/quick_info_lib_app.h"

#include "lmr/info/news/flash/news_push_test_support.h"
#include "lmr/info/news/flash/quick_info_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/gbk.h"
#include "tools/peers/news_flash_peer.h"
#include "tools/peers/tcp_peer.h"

using news_push_testing::Frame;
using news_push_testing::Little;
using news_push_testing::LoginReply;
using platform::testing::ServeUntil;

namespace {

// Stands in for the default of 10000 ms, so a test does not sit through full push cycles.
constexpr int kShortCycleMs = 20;

// The body is four bytes of number, the tag, then zeros up to 24 bytes: "LMRFLSH" leaves 13 zeros.
// With the 16 bytes Frame adds, a login is the 40 bytes the scripts expect.
std::string LoginFrame(const std::string& tag) {
    std::string body = Little(189, 4) + tag;
    body.resize(24, '\0');
    return Frame(0x201, body, 0, 1);
}

} // namespace

TEST_F(QuickInfoTest, PushedFramesSplitOverReadsReachEveryViewTheLatestCopyAndTheManager) {
    const std::string item = Frame(
        0x202, "{\"NewsAct\":1,\"NewsID\":\"a7\",\"NewsTitle\":\"" + platform::GbkToUtf8("央行公开市场操作") +
                   "\",\"Columns\":\"10220\",\"Level\":3,\"TimeStamp\":1700000000}");
    const std::string release = Frame(
        0x206,
        "{\"newsId\":\"e9\",\"actionType\":1,\"newsTitle\":\"CPI\",\"currentValue\":\"2\","
        "\"previousValue\":\"1\",\"forecaseValue\":\"3\",\"newsAnalysis\":\"||\",\"importantLevel\":1}");
    // The first frame is cut after 30 bytes with a pause between the parts, so the client has to
    // keep an incomplete frame until the rest arrives.
    peers::ScriptedTcpPeer peer({peers::TcpStep::Expect(40), peers::TcpStep::Write(LoginReply(0)),
                                 peers::TcpStep::Write(item.substr(0, 30)), peers::TcpStep::Wait(30),
                                 peers::TcpStep::Write(item.substr(30)), peers::TcpStep::Write(release),
                                 peers::TcpStep::Mute()});
    PointPushAt(peer.Port());
    WriteSetting("ArticleServer", "news.example");
    FlashRecorder first, second, manager;
    CQuickInfoLibApp& service = StartQuickInfoService(kShortCycleMs);
    // The push client is already running, but nothing is published until this thread handles
    // messages in the wait below, so views registered now miss no record.
    service.RegisterView(&first);
    service.RegisterView(&second);
    service.SetManagerWindow(&manager);

    // The second view is served after the first, and the latest copy and the manager follow within
    // the same handler, so this one count covers all the checks below.
    ASSERT_TRUE(ServeUntil([&] { return second.records.size() == 2; }, 10000));
    EXPECT_EQ(peer.Received(), LoginFrame("LMRFLSH"));
    ASSERT_EQ(first.records.size(), 2u);
    EXPECT_EQ(first.records[0], second.records[0]) << "one record shared by the views";
    EXPECT_EQ(first.records[0]->text, CString("央行公开市场操作"));
    EXPECT_EQ(first.records[0]->kind, 2);
    EXPECT_EQ(first.records[1]->text, CString("  CPI<br/>影响较小 ★☆☆☆☆<br/>实际值: 2  前值: 1预测值: 3"));
    EXPECT_EQ(manager.levels, (std::vector<int>{3, 1}));
    EXPECT_EQ(LatestFlashNews().newsId, CString("e9"));
    // The views were sent the "<br/>" marks; only the latest copy has line breaks in their place.
    EXPECT_EQ(LatestFlashNews().text, CString("  CPI\n影响较小 ★☆☆☆☆\n实际值: 2  前值: 1预测值: 3"));
    // The earlier record was of kind 2, which does get a link from the article server; the release
    // must overwrite it with none.
    EXPECT_EQ(LatestFlashNews().link, CString());
}

// The push thread may queue the next record just after the window took the queue and before the
// dispatch thread looked at it again: that record is published too. Here the view queues it while
// the first is being published, the latest moment of that window.
TEST_F(QuickInfoTest, ARecordQueuedWhileThePreviousIsPublishedIsPublishedToo) {
    class QueueingRecorder : public FlashRecorder {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            const LRESULT result = FlashRecorder::WindowProc(message, wParam, lParam);
            // Only the first record triggers another; without the count each published record
            // would queue one more and the test would not settle at two.
            if (message == kFlashNewsMessage && records.size() == 1) {
                auto next = std::make_shared<FlashNewsItem>();
                next->newsId = "n2";
                // Runs inside PublishReady, which has already emptied the queue and cleared its
                // flag, so the worker must post a second message for "n2".
                GetQuickInfoLibApp()->QueueNews(std::move(next));
            }
            return result;
        }
    };
    QueueingRecorder view;
    CQuickInfoLibApp& service = StartQuickInfoService(kShortCycleMs);
    service.RegisterView(&view);
    auto first = std::make_shared<FlashNewsItem>();
    first->newsId = "n1";
    service.QueueNews(std::move(first));
    ASSERT_TRUE(ServeUntil([&] { return view.records.size() == 2; }));
    EXPECT_EQ(view.records[1]->newsId, CString("n2"));
}

TEST_F(QuickInfoTest, ABrokenStreamIsDroppedAndTheClientLogsInAgain) {
    peers::ScriptedTcpPeer peer(
        {peers::TcpStep::Expect(40), peers::TcpStep::Write(Frame(0x203, "", 15)), peers::TcpStep::Mute()});
    PointPushAt(peer.Port(), "ABCDEFG");
    StartQuickInfoService(kShortCycleMs);
    // 80 bytes are two logins of 40, so this holds only once the client has dropped the stream and
    // logged in again.
    ASSERT_TRUE(peer.WaitForReceived(80, 10000));
    // Compares just the first 80 bytes, and below accepts more than two connections, since the
    // client may already have retried again.
    EXPECT_EQ(peer.Received().substr(0, 80), LoginFrame("ABCDEFG") + LoginFrame("ABCDEFG"));
    EXPECT_GE(peer.Connections(), 2);
}

TEST_F(QuickInfoTest, TheNewsPushServerPublishesChangesAndWithdrawalsInOrder) {
    peers::NewsFlashPeer peer;
    PointPushAt(peer.PushPort());
    FlashRecorder view;
    StartQuickInfoService(kShortCycleMs).RegisterView(&view);
    // Publishing waits for the login, so that a client is there to receive all three steps.
    ASSERT_TRUE(peer.WaitForLogins(1, 10000));
    peer.Publish({"p1", platform::GbkToUtf8("沪指高开"), "10216", 2, "", 1700000000});
    peer.Change({"p1", platform::GbkToUtf8("沪指高开高走"), "10216", 2, "", 1700000000});
    peer.Withdraw("p1");
    // Three records for one id: a change or withdrawal arrives as a record of its own and is not
    // merged into the earlier one.
    ASSERT_TRUE(ServeUntil([&] { return view.records.size() == 3; }, 10000));
    EXPECT_EQ(view.records[0]->action, 1);
    EXPECT_EQ(view.records[1]->action, 2);
    EXPECT_EQ(view.records[1]->text, CString("沪指高开高走"));
    EXPECT_EQ(view.records[2]->action, 3);
    EXPECT_EQ(view.records[2]->newsId, CString("p1"));
}

TEST_F(QuickInfoTest, TheLatestCopyLinksOnlyNewsOfOtherColumnsAndEncodesTheId) {
    WriteSetting("ArticleServer", "news.example");
    // The rows cover an id that needs encoding, a link built from both URL halves, the fallback
    // when "urle" is blank, and kinds 0 and 1, which get no link even with both halves set.
    const struct {
        int kind;
        const char* id;
        const char* urlb;
        const char* urle;
        const char* link;
    } cases[] = {
        {2, "n 1/2", "", "", "https://news.example/n%201%2F2.shtml"},
        {2, "n5", "http://web/a?id=", "&f=1", "http://web/a?id=n5&f=1"},
        {2, "n5", "http://web/a?id=", "", "https://news.example/n5.shtml"},
        {0, "n6", "http://web/a?id=", "&f=1", ""},
        {1, "n7", "", "", ""},
    };
    for (const auto& c : cases) {
        // Written for every row, blanks included, so that no address is left over from the row
        // before.
        WriteUrl("urlb", c.urlb);
        WriteUrl("urle", c.urle);
        FlashNewsItem item;
        item.kind = c.kind;
        item.newsId = c.id;
        item.text = "a\tb\r\nc<br/>d";
        StoreLatestFlash(item, ReadQuickInfoSettings());
        EXPECT_EQ(LatestFlashNews().link, CString(c.link)) << c.id << " " << c.urlb;
        // The tab, carriage return and newline vanish for every kind; only kind 1 has its "<br/>"
        // turned into a line break.
        EXPECT_EQ(LatestFlashNews().text, CString(c.kind == 1 ? "abc\nd" : "abc<br/>d"));
    }
}
