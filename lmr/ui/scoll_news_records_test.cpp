// The news bar's readers of outside bytes.
#include "lmr/ui/scoll_news_records.h"

#include "lmr/ui/scoll_news_test_support.h"

#include "common/config/comm_notify_test_support.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using news_testing::AnnouncementAnswer;
using news_testing::Entry;
using news_testing::QuoteAnswer;
using stock_testing::Code;

TEST(NewsRecordsTest, AnAnnouncementFileCountsOnlyWhenItHoldsWholeRecords) {
    // Lengths one byte to either side of a whole record are the cases that matter: 1616 and 1618
    // must both give nothing.
    const struct {
        size_t length;
        size_t records;
    } cases[] = {{0, 0}, {1616, 0}, {1617, 1}, {1618, 0}, {3 * 1617, 3}, {3 * 1617 - 1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        EXPECT_EQ(SplitAnnouncementFile(std::string(c.length, 'x')).size(), c.records);
    }
}

// Covers the sort, the cut and the title filter together, and that the cut comes before the
// filter.
TEST(NewsRecordsTest, AnAnswerOf35EntriesKeepsThe20NewestThatHaveATitle) {
    std::vector<Entry> entries;
    // Dates repeat every 7 entries while the times keep rising, so packet order is not date order.
    // Each date gets 5 entries, and the 20 newest are those of the last four dates.
    for (int i = 0; i < 35; ++i)
        entries.push_back({20240100 + i % 7, 90000 + i, i == 34 ? "" : "T" + std::to_string(i)});
    const std::string answer = AnnouncementAnswer(entries);
    const CommNotifyRecord record = WholePacketRecord(answer);
    const std::vector<AnnouncementRecord> kept = AnnouncementsOfAnswer(&record, 20);
    // Newest by date then time: date 20240106 holds entries 6, 13, 20, 27, 34 (untitled), and so on.
    ASSERT_EQ(kept.size(), 19u) << "the newest is untitled";
    // Entry 34 has the latest time of the latest date but no title, so 27 leads, followed by 20
    // from the same date.
    EXPECT_EQ(AnnouncementTitle(kept[0]), "T27");
    EXPECT_EQ(AnnouncementTitle(kept[1]), "T20");
    EXPECT_EQ(AnnouncementLink(kept[0]), "linkT27");
    EXPECT_EQ(ReadField<DWORD>(kept[0].data(), kAnnouncementHeadCopyAt), 0x11223344u) << "head bytes 8-11";
    // The descriptor must equal bytes 32 to 287 of the packet, which shows that the head is copied
    // from the answer and not from the entry.
    EXPECT_EQ(0, std::memcmp(kept[0].data() + kAnnouncementDescriptorAt, answer.data() + 32, 256));
    for (const AnnouncementRecord& each : kept)
        EXPECT_TRUE(HasAnnouncementTitle(each));
}

TEST(NewsRecordsTest, OnlyAnAnswerWhoseKeyRepeatsItsTypeIsAnnouncements) {
    // The last argument sets the word at 4; the type at 0 remains that of an announcement, so only
    // the second comparison can reject it.
    const std::string other = AnnouncementAnswer({{20240105, 93000, "A"}}, 0x0501);
    EXPECT_FALSE(IsAnnouncementAnswer(reinterpret_cast<const BYTE*>(other.data()), other.size()));
    const CommNotifyRecord record = WholePacketRecord(other);
    EXPECT_TRUE(AnnouncementsOfAnswer(&record, 20).empty());
    // 200 bytes still hold the type and the key but fall short of the 288 the head copies need, so
    // the length check has to stop this one.
    const std::string cut = AnnouncementAnswer({{20240105, 93000, "A"}}).substr(0, 200);
    const CommNotifyRecord short_ = WholePacketRecord(cut);
    EXPECT_TRUE(AnnouncementsOfAnswer(&short_, 20).empty());
    // 3 bytes are enough for the type at 0 but not for the key at 4.
    EXPECT_FALSE(IsAnnouncementAnswer(reinterpret_cast<const BYTE*>(cut.data()), 3));
}

// Counts the visits only; what a visited buffer holds is left to the other tests.
TEST(NewsRecordsTest, TheQuoteWalkStopsAtAnUnknownMarketOrARecordPastTheEnd) {
    const CodeInfo stock = Code(0x1101, "600000");
    const CodeInfo unknown = Code(0x0000, "XXXXXX");
    // The unknown market sits between two good records, so a count of 1 shows that the walk ends
    // there and does not skip ahead. In the cut case the first record fills bytes 20 to 163 and
    // only 50 of the second's 144 bytes follow. The third argument of QuoteAnswer replaces the
    // count in the packet.
    const struct {
        const char* name;
        std::string answer;
        size_t visited;
    } cases[] = {
        {"two whole", QuoteAnswer(0x0A03, {{stock, {}}, {stock, {}}}), 2},
        {"no record for the market", QuoteAnswer(0x0A03, {{stock, {}}, {unknown, {}}, {stock, {}}}), 1},
        {"count past the records", QuoteAnswer(0x0A03, {{stock, {}}}, 5), 1},
        {"cut inside the second", QuoteAnswer(0x0A03, {{stock, {}}, {stock, {}}}).substr(0, 20 + 144 + 50),
         1},
        {"negative count", QuoteAnswer(0x0A03, {{stock, {}}}, -7), 0},
    };
    // The trace names the case in a failure message, since all of them share one expectation.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t visited = 0;
        ForEachNewsQuoteRecord(reinterpret_cast<const BYTE*>(c.answer.data()), c.answer.size(),
                               [&](const NewsQuoteBuffer&) { ++visited; });
        EXPECT_EQ(visited, c.visited);
    }
}

// Uses round inputs so that each expected text can be worked out by hand from the formula beside
// it.
TEST(NewsRecordsTest, FieldTextsFollowTheirFormulas) {
    // Fields not set below stay 0, among them the hand at 136, so the volumes here are divided by
    // the default of 100.
    NewsQuoteBuffer quote{};
    const auto put = [&](size_t at, LONG value) { WriteField<LONG>(quote.data(), at, value); };
    put(44, 1050);  // current
    put(36, 1080);  // high
    put(40, 990);   // low
    put(48, 20000); // total volume
    WriteField<float>(quote.data(), 52, 210000.0f);
    for (int level = 0; level < 5; ++level) {
        // The first bid level starts at 56 with its price, so its volume is at 60; the asks follow
        // the same pattern from 96.
        put(60 + 8 * static_cast<size_t>(level), 300);  // bid volumes, 1500 in all
        put(100 + 8 * static_cast<size_t>(level), 100); // ask volumes, 500 in all
    }
    NewsQuoteContext context;
    context.prevClose = 1000;
    context.divisor = 100;
    context.decimals = 2;
    context.averageVolume = 400;
    context.trendPoints = 241;
    context.elapsedMinutes = 100;
    std::map<UINT, CString> texts;
    // Collected by id, so the checks do not depend on the order in which the texts are returned.
    for (const auto& [id, text] : NewsQuoteFieldTexts(quote, context))
        texts[id] = text;
    const std::map<UINT, const char*> expected = {
        {10049, "+10.50"},  // 1050 / 100 against the close
        {10050, "+0.50"},   // (1050 - 1000) / 100
        {10057, "+5.00"},   // (1050 - 1000) x 100 / 1000
        {10070, "+9.00"},   // (1080 - 990) x 100 / 1000
        {10071, "+50.00"},  // (1500 - 500) x 10000 / 2000 / 100
        {10072, "+10.00"},  // (1500 - 500) / 100 per hand
        {10069, "+10.50"},  // 210000 x 100 / 20000, a price
        {10060, "+120.50"}, // 20000 x 100 x 241 / (100 x 400) / 100
    };
    for (const auto& [id, text] : expected) {
        SCOPED_TRACE(id);
        // An id that was not returned would be created here as an empty text, so a missing field
        // fails the comparison too.
        EXPECT_EQ(texts[id], text);
    }
    // The same quote again with one input taken away: only the volume ratio depends on it, and its
    // id must be absent rather than carry a zero.
    context.averageVolume = 0;
    bool ratio = false;
    for (const auto& [id, text] : NewsQuoteFieldTexts(quote, context))
        ratio = ratio || id == 10060;
    EXPECT_FALSE(ratio) << "no average volume keeps the ratio's text";
}

} // namespace
