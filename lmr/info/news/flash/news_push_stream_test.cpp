#include "lmr/info/news/flash/news_push_stream.h"

#include "lmr/info/news/flash/news_push_test_support.h"
#include "platform/base/gbk.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using news_push_testing::Frame;
using news_push_testing::Little;
using news_push_testing::LoginReply;

namespace {

class TraceEvents : public NewsPushEvents {
public:
    void Notice(int notice) override { trace.push_back("notice " + std::to_string(notice)); }
    void StopReconnecting() override { trace.push_back("stop"); }
    void QueueNews(FlashNewsRecord record) override {
        trace.push_back("news " + std::string(record->newsId) + " " + std::to_string(record->action));
        records.push_back(std::move(record));
    }
    std::vector<std::string> trace;
    std::vector<FlashNewsRecord> records;
};

// Feeds the reads in turn; the trace ends with the result of each read.
std::vector<std::string> Feed(const std::vector<std::string>& reads, TraceEvents& events) {
    NewsPushStream stream(events);
    for (const std::string& bytes : reads) {
        std::memcpy(stream.FreeSpace(), bytes.data(), bytes.size());
        events.trace.push_back("read " + std::to_string(stream.Received(bytes.size())));
    }
    return events.trace;
}

std::string Utf8(const char* gbk) {
    return platform::GbkToUtf8(gbk);
}

std::string NewsJson(int action, const char* id, const char* title) {
    return "{\"NewsAct\":" + std::to_string(action) + ",\"NewsID\":\"" + id + "\",\"NewsTitle\":\"" +
           Utf8(title) + "\",\"Columns\":\"10216\",\"Level\":2,\"TimeStamp\":1700000000}";
}

} // namespace

TEST(NewsPushStreamTest, FramesAreCutAndJudgedAsTheServerSentThem) {
    const std::string item = Frame(0x202, NewsJson(1, "n1", "消息"));
    const struct {
        const char* name;
        std::vector<std::string> reads;
        std::vector<std::string> trace;
    } cases[] = {
        {"split item", {item.substr(0, 20), item.substr(20)}, {"read 0", "news n1 1", "read 0"}},
        {"head split", {item.substr(0, 7), item.substr(7)}, {"read 0", "news n1 1", "read 0"}},
        {"three in one read",
         {LoginReply(0) + item + Frame(0x202, NewsJson(3, "n2", ""))},
         {"notice 0", "news n1 1", "news n2 3", "read 0"}},
        {"length 15", {Frame(0x203, "", 15)}, {"read 1"}},
        {"length 1048577", {Frame(0x203, "", 1048577)}, {"read 1"}},
        {"length 16, empty", {Frame(0x203, "")}, {"read 0"}},
        {"type 0x300 skipped", {Frame(0x300, "xyz") + item}, {"news n1 1", "read 0"}},
        {"not the server's", {Frame(0x203, "", 0, 6)}, {"read 1"}},
        {"login reply of 3 bytes", {Frame(0x601, "abc")}, {"read 1"}},
        {"login code 7", {LoginReply(7)}, {"stop", "notice 3", "read 7"}},
        {"login code 1", {LoginReply(1)}, {"stop", "notice 1", "read 1"}},
        {"login code 5", {LoginReply(5)}, {"stop", "notice 5", "read 5"}},
        {"0x204 of 2 records", {Frame(0x204, Little(2, 4) + std::string(136, 'q'))}, {"read 0"}},
        {"0x204 one byte long", {Frame(0x204, Little(2, 4) + std::string(137, 'q'))}, {"read 1"}},
        {"0x204 without count", {Frame(0x204, "ab")}, {"read 1"}},
        {"0x205 of 2 records", {Frame(0x205, Little(2, 4) + std::string(288, 'q'))}, {"read 0"}},
        {"0x205 of 2 too short", {Frame(0x205, Little(2, 4) + std::string(140, 'q'))}, {"read 1"}},
        {"0x602 of 536", {Frame(0x602, std::string(536, 'z'))}, {"read 0"}},
        {"0x602 of 535", {Frame(0x602, std::string(535, 'z'))}, {"read 1"}},
        {"forex item", {Frame(0x202, "{\"FxType\":\"21\",\"NewsAct\":1,\"NewsTitle\":\"x\"}")}, {"read 0"}},
        {"new item without title", {Frame(0x202, NewsJson(1, "n3", ""))}, {"read 1"}},
        {"withdrawal without title", {Frame(0x202, NewsJson(3, "n3", ""))}, {"news n3 3", "read 0"}},
        {"zero byte in item", {Frame(0x202, std::string("{\"NewsAct\":1,\0}", 15))}, {"read 1"}},
        {"bad JSON item", {Frame(0x202, "{\"NewsAct\":")}, {"read 1"}},
        {"last frame's result counts", {Frame(0x202, NewsJson(1, "n4", "")) + item}, {"news n1 1", "read 0"}},
        {"release", {Frame(0x206, "{\"newsId\":\"e1\",\"actionType\":\"1\"}")}, {"news e1 1", "read 0"}},
        {"release without action", {Frame(0x206, "{\"newsId\":\"e1\",\"actionType\":\"x\"}")}, {"read 0"}},
    };
    for (const auto& c : cases) {
        TraceEvents events;
        EXPECT_EQ(Feed(c.reads, events), c.trace) << c.name;
    }
}

TEST(NewsPushStreamTest, ReleasesReadTheirValuesAndTheVerdictIntoOneText) {
    TraceEvents events;
    const std::string release =
        "{\"newsId\":\"e2\",\"actionType\":2,\"newsTitle\":\"" + Utf8("非农就业") + "\",\"country\":\"" +
        Utf8("美国") + "\",\"period\":\"" + Utf8("11月") +
        "\",\"currentValue\":\"25\",\"previousValue\":\"18\",\"forecaseValue\":\"20\","
        "\"newsAnalysis\":\"" +
        Utf8("美元|黄金|") + "\",\"importantLevel\":3,\"publishtime\":1700000100}";
    Feed({Frame(0x206, release)}, events);
    ASSERT_EQ(events.records.size(), 1u);
    const FlashNewsItem& item = *events.records[0];
    EXPECT_EQ(
        item.text,
        CString("美国 11月 非农就业<br/>利多: 美元  利空: 黄金 ★★★★★<br/>实际值: 25  前值: 18预测值: 20"));
    EXPECT_EQ(item.kind, 1);
    EXPECT_EQ(item.level, 3);
    EXPECT_EQ(item.timeStamp, 1700000100);
    EXPECT_EQ(item.url, CString("NULL"));
}

TEST(NewsPushStreamTest, AnItemOfEconomicDataTakesItsVerdictBeforeTheActualValue) {
    TraceEvents events;
    const std::string json = "{\"NewsAct\":1,\"NewsID\":\"d1\",\"NewsTitle\":\"" + Utf8("CPI 实际值: 2.1") +
                             "\",\"Columns\":\"10217\",\"Straddle\":\"||\",\"Level\":2,\"TimeStamp\":5}";
    Feed({Frame(0x202, json)}, events);
    ASSERT_EQ(events.records.size(), 1u);
    EXPECT_EQ(events.records[0]->text, CString("CPI <br/> ★★★☆☆<br/>实际值: 2.1"));
    EXPECT_EQ(events.records[0]->columns, CString("10217"));
    EXPECT_EQ(events.records[0]->timeStamp, 5);
}
