// The trend pane's requests byte for byte in each display mode, and quick instrument changes that
// send one request set.
#include "lmr/chart/trend/draw_trend_overlay.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/win_time.h"

#include <gtest/gtest.h>

#include <ctime>

namespace trend_testing {

namespace {

// What one record should hold: its type, full byte length, the head's count, and the values at
// further offsets.
struct Expected {
    WORD type;
    size_t length;
    SHORT count;
    // Further fields: offset and 32-bit value (16-bit when wide is false).
    std::vector<std::pair<size_t, LONG>> fields;
};

// Checks the head and the code copy of one record, then the extra fields. The serial at byte 2 is
// left out, since SendAsk draws a new one for each set.
void TrendAskExpectRecord(const std::vector<BYTE>& record, const Expected& expected, const CodeInfo& code,
                          DWORD key) {
    SCOPED_TRACE(testing::Message() << std::hex << expected.type);
    // A wrong length ends this helper at once, because the reads below could otherwise run past
    // the record. The calling test goes on.
    ASSERT_EQ(expected.length, record.size());
    EXPECT_EQ(expected.type, ReadField<WORD>(record.data(), 0));
    EXPECT_EQ(0, record[3]);
    EXPECT_EQ(key, ReadField<DWORD>(record.data(), 4));
    EXPECT_TRUE(ReadField<CodeInfo>(record.data(), 8) == code);
    EXPECT_EQ(expected.count, ReadField<SHORT>(record.data(), 16));
    // The minute-bar record uses the bytes at 20 for other fields and carries its code copy at 32.
    EXPECT_TRUE(ReadField<CodeInfo>(record.data(), expected.type == 0x0E07 ? 32 : 20) == code);
    // Offset 28 is read as 32 bits only in records of up to 40 bytes that are not line records,
    // where it holds the selector. Line records keep a 16-bit count there, and so do the 44-byte
    // bars.
    for (const auto& [at, value] : expected.fields)
        EXPECT_EQ(value,
                  at == 28 && expected.length <= 40 && expected.type != 0x0306 && expected.type != 0x0308
                      ? ReadField<LONG>(record.data(), at)
                      : ReadField<SHORT>(record.data(), at))
            << "at " << at;
}

// The pane's own records as MakeAsk builds them: the result, then the extra records.
std::vector<std::vector<BYTE>> TrendAskOwnRecords(CCutStockTrend& pane) {
    // The null instrument makes MakeAsk fall back to the pane's own. Putting the result first
    // gives the order SendAsk uses for the day trend, though a multi-day pane returns no result
    // and leaves only the packets.
    AskPacketList packets;
    std::vector<int> lengths;
    StockUserInfo* stock = nullptr;
    int length = 0;
    std::unique_ptr<BYTE[]> own(pane.MakeAsk(&stock, 7, &length, 0, nullptr, &packets, &lengths));
    std::vector<std::vector<BYTE>> records;
    if (own && length > 0)
        records.emplace_back(own.get(), own.get() + length);
    for (auto& packet : packets)
        records.push_back(packet);
    return records;
}

} // namespace

// Runs the full path through SendAsk. The main record 0x0E06 must lead although MakeAsk adds the
// other three to the list before it returns.
TEST_F(TrendPaneTest, TheDaySetOfAStockGoesOutByteForByte) {
    auto pane = MakePane();
    pane->SendAsk();
    ExpireWaiting();
    const std::vector<std::vector<BYTE>> records = SentTrendRecords(frame);
    ASSERT_EQ(4u, records.size());
    const DWORD key = AskRequesterId(pane.get());
    // The 0x0303 record shows that MakePane sets up bottom chart 49, the one chart that adds it.
    TrendAskExpectRecord(records[0], {0x0E06, 28, 1, {}}, stock->code, key);
    TrendAskExpectRecord(records[1], {0x0303, 28, 1, {}}, stock->code, key);
    TrendAskExpectRecord(records[2], {0x060B, 28, 1, {}}, stock->code, key);
    const std::vector<BYTE>& bars = records[3];
    ASSERT_EQ(44u, bars.size());
    EXPECT_EQ(0x0E07, ReadField<WORD>(bars.data(), 0));
    EXPECT_EQ(3, ReadField<SHORT>(bars.data(), 16));
    EXPECT_EQ(0x0080, ReadField<WORD>(bars.data(), 18));
    EXPECT_EQ(1, ReadField<WORD>(bars.data(), 20));
    // With multiDays at 0 the field is (0 + 2) * 241 = 482.
    EXPECT_EQ(482, ReadField<WORD>(bars.data(), 28)) << "two days of 241 minutes";
    EXPECT_EQ(0x00C0, ReadField<WORD>(bars.data(), 30));
    EXPECT_TRUE(ReadField<CodeInfo>(bars.data(), 32) == stock->code);
    // Byte 2 of the head is the serial, and equal values show that the four records belong to one
    // send.
    for (const auto& record : records)
        EXPECT_EQ(records[0][2], record[2]) << "one serial for the set";
}

// Calls MakeAsk directly, one fresh pane per case, so a mode's records are seen without the linked
// pane or the overlays that SendAsk adds.
TEST_F(TrendPaneTest, EachDisplayModeAsksItsOwnRecords) {
    StockUserInfo* index = Stock(0x1100, "1A0001");
    ASSERT_NE(index, nullptr);
    struct Case {
        const char* name;
        DWORD style;
        StockUserInfo* on;
        int bottomChart;
        std::vector<Expected> records;
    };
    // The two small cases differ only in the instrument: the index kind turns 0x0304 into 0x0309.
    // Charts 50 and 51 lack the 0x0303 record of chart 49, and 51 adds nothing here, since its
    // extra 0x060B record comes only with type 0x0302.
    const std::vector<Case> cases = {
        {"small index", 0x4000, index, 48, {{0x0309, 36, 2, {{28, 0}}}}},
        {"small stock", 0x4000, stock, 48, {{0x0304, 36, 2, {{28, 0}}}}},
        {"tick chart", 0x400000, stock, 48, {{0x0305, 28, 1, {}}}},
        {"bottom chart 50",
         0x3000,
         stock,
         50,
         {{0x0E06, 28, 1, {}}, {0x060B, 28, 1, {}}, {0x0E07, 44, 3, {}}}},
        {"bottom chart 51",
         0x3000,
         stock,
         51,
         {{0x0E06, 28, 1, {}}, {0x060B, 28, 1, {}}, {0x0E07, 44, 3, {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pane = MakePane(c.style, c.on);
        pane->bottomChart = c.bottomChart;
        const std::vector<std::vector<BYTE>> records = TrendAskOwnRecords(*pane);
        // The counts must match before the loop, which uses the same index for both lists.
        ASSERT_EQ(c.records.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i)
            TrendAskExpectRecord(records[i], c.records[i], c.on->code, AskRequesterId(pane.get()));
    }
}

// The pane's own line record is the result and so comes first in the helper's list; the compare
// record comes from the packets.
TEST_F(TrendPaneTest, TheCompareChartAsksItsLines) {
    auto pane = MakePane();
    pane->bottomChart = 52;
    const std::vector<std::vector<BYTE>> records = TrendAskOwnRecords(*pane);
    ASSERT_EQ(2u, records.size());
    const std::vector<BYTE>& own = records[0];
    const std::vector<BYTE>& compare = records[1];
    // Three ids give (6 + 10) / 8 + 1 = 3 blocks and four give (8 + 10) / 8 + 1 = 3 as well, so
    // both records are 20 + 24 = 44 bytes long.
    ASSERT_EQ(44u, own.size());
    EXPECT_EQ(0x0306, ReadField<WORD>(own.data(), 0));
    EXPECT_EQ(3, ReadField<SHORT>(own.data(), 16));
    // The count at 16 is in blocks and the one at 28 in lines; here both happen to be 3.
    EXPECT_EQ(3, ReadField<SHORT>(own.data(), 28));
    // Ids 1 and 0 are put in by MakeLineAsk itself, and 26 is the one line the pane's map lists.
    EXPECT_EQ(1, ReadField<SHORT>(own.data(), 30));
    EXPECT_EQ(0, ReadField<SHORT>(own.data(), 32));
    EXPECT_EQ(26, ReadField<SHORT>(own.data(), 34));
    ASSERT_EQ(44u, compare.size());
    EXPECT_EQ(0x0308, ReadField<WORD>(compare.data(), 0));
    EXPECT_EQ(4, ReadField<SHORT>(compare.data(), 28));
    // Unused slots go out as -1, and the line count stays at 4 all the same.
    const SHORT fixed[] = {0, 26, -1, -1};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(fixed[i], ReadField<SHORT>(compare.data(), 30 + 2 * i));
}

// The pane starts with no cached days, so the wanted days are all lacking. A reload puts today and
// a 0x060B record in front of them, and the minute bars close the list in both cases.
TEST_F(TrendPaneTest, AMultiDayPaneAsksTheDaysItLacks) {
    // 10:30 on the trade date: the day is not over.
    clock.SetLocal(2024, 1, 5, 10, 30, 0);
    struct Case {
        BYTE reload;
        std::vector<std::pair<WORD, LONG>> records;
    };
    const Case cases[] = {
        {0, {{0x0304, -1}, {0x0304, -2}, {0x0304, -3}, {0x0E07, 0}}},
        {1, {{0x0304, 0}, {0x060B, 0}, {0x0304, -1}, {0x0304, -2}, {0x0304, -3}, {0x0E07, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.reload));
        auto pane = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay);
        // A count other than 0 keeps MakeAsk from reading the stored setting over it.
        pane->multiDays = 3;
        pane->multiDayReload = c.reload;
        const std::vector<std::vector<BYTE>> records = TrendAskOwnRecords(*pane);
        ASSERT_EQ(c.records.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(c.records[i].first, ReadField<WORD>(records[i].data(), 0)) << i;
            // The number paired with a type is a selector only for 0x0304; the 0 beside the other
            // types is not checked.
            if (c.records[i].first == 0x0304) {
                EXPECT_EQ(40u, records[i].size());
                EXPECT_EQ(c.records[i].second, ReadField<LONG>(records[i].data(), 28)) << i;
            }
        }
        // (3 + 2) * 241 = 1205 bars, whether the pane reloads or not.
        EXPECT_EQ(5 * 241, ReadField<WORD>(records.back().data(), 28)) << "bars of the days and today";
    }
    // After the close one day more is asked.
    clock.SetLocal(2024, 1, 5, 15, 30, 0);
    auto pane = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay);
    pane->multiDays = 3;
    const std::vector<std::vector<BYTE>> records = TrendAskOwnRecords(*pane);
    // Day selectors -1 to -4 and the minute bars make five records, so index 3 is the extra day.
    ASSERT_EQ(5u, records.size());
    EXPECT_EQ(-4, ReadField<LONG>(records[3].data(), 28));
}

// Compares type and key of each record in one list, so both the order and the requester of the
// whole set are checked.
TEST_F(TrendPaneTest, TheLinkedPanesRecordsFollowThePanesOwnAndPrecedeTheOverlays) {
    auto pane = MakePane();
    StockUserInfo* overlaid = Stock(0x1101, "600000");
    ASSERT_NE(nullptr, pane->AddOverlay(overlaid, &view));
    RecordingUOView linkedView;
    linkedView.SetMainFrame(&frame);
    StockUserInfo* shown = Stock(0x1101, "600004");
    CCutStockTrend linked(CRect(0, 0, kWidth, kHeight), &linkedView, shown, 0x3000);
    linkedView.mainPane = &linked;
    view.linkedView = &linkedView;
    // Whatever setting up the panes and the overlay has asked is flushed and dropped, so that only
    // the set of the SendAsk below is counted.
    ExpireWaiting();
    frame.sent.clear();
    pane->SendAsk();
    ExpireWaiting();
    const std::vector<std::vector<BYTE>> records = SentTrendRecords(frame);
    const DWORD own = AskRequesterId(pane.get());
    const DWORD other = AskRequesterId(&linked);
    std::vector<std::pair<WORD, DWORD>> seen;
    for (const auto& record : records)
        seen.emplace_back(ReadField<WORD>(record.data(), 0), ReadField<DWORD>(record.data(), 4));
    // The linked pane's 0x0E06 must stand before its own extras, which it added to the list
    // earlier. Its set has no 0x0303 record, and the overlay's 0x0302 comes last under the
    // overlay's key.
    const std::vector<std::pair<WORD, DWORD>> expected = {
        {0x0E06, own},   {0x0303, own},
        {0x060B, own},   {0x0E07, own},
        {0x0E06, other}, {0x060B, other},
        {0x0E07, other}, {0x0302, AskRequesterId(pane->FindOverlay(overlaid))}};
    EXPECT_EQ(expected, seen);
    // The linked view is a local object and view outlives it, so the pointer is taken back before
    // it dangles.
    view.linkedView = nullptr;
}

// A multi-stock view makes SendAsk hand over to RefreshRequests and return before it draws a
// serial or builds a record.
TEST_F(TrendPaneTest, AViewOfSeveralInstrumentsAsksForItselfInsteadOfThePane) {
    auto pane = MakePane();
    view.multiStock = TRUE;
    pane->SendAsk();
    ExpireWaiting();
    EXPECT_TRUE(SentTrendRecords(frame).empty());
    EXPECT_EQ(1, view.refreshes);
    view.multiStock = FALSE;
}

TEST_F(TrendPaneTest, AMultiDayOverlayAsksItsOwnDaysAndAMultiViewReloadsThePanesDays) {
    clock.SetLocal(2024, 1, 5, 10, 30, 0);
    auto pane = MakePane(0x3000 | CCutStockTrend::TrendStyleMultiDay);
    pane->multiDays = 2;
    StockUserInfo* overlaid = Stock(0x1101, "600000");
    CDrawTStockTrendAdd* overlay = pane->AddOverlay(overlaid, &view);
    ASSERT_NE(nullptr, overlay);
    // The overlay's own clock, at the pane's: its day is not over.
    overlay->SetClock([] { return CTime(2024, 1, 5, 10, 30, 0).GetTime(); });
    AskPacketList packets;
    std::vector<int> lengths;
    int length = 0;
    // Type 0x0302 returns the overlay's current record and, in a multi-day pane, calls MakeAsk
    // again for the earlier days, which land in packets.
    std::unique_ptr<BYTE[]> record(pane->MakeAsk(&overlaid, 7, &length, 0x0302, nullptr, &packets, &lengths));
    ASSERT_EQ(28, length);
    EXPECT_EQ(AskRequesterId(overlay), ReadField<DWORD>(record.get(), 4));
    ASSERT_EQ(2u, packets.size()) << "the overlay's two earlier days";
    for (size_t i = 0; i < packets.size(); ++i) {
        EXPECT_EQ(0x0304, ReadField<WORD>(packets[i].data(), 0));
        EXPECT_EQ(AskRequesterId(overlay), ReadField<DWORD>(packets[i].data(), 4));
        // Index 0 holds selector -1 and index 1 holds -2, the nearest day first.
        EXPECT_EQ(-static_cast<LONG>(i + 1), ReadField<LONG>(packets[i].data(), 28));
    }

    // The pane holds its days; a multi-view page asks them all again.
    for (int d = 0; d < 2; ++d)
        pane->dayHeads.push_back(std::make_unique<TrendHistoryRecord>());
    // With two days cached and two wanted, an unforced ask would add no day records. The reload
    // has to come from the view's option alone, which clears the cache.
    pane->multiDayReload = 0;
    view.multiOptions = 1;
    packets.clear();
    lengths.clear();
    StockUserInfo* none = nullptr;
    // The result can be ignored here because a multi-day pane returns null; in other modes it
    // would be an array to free.
    pane->MakeAsk(&none, 8, &length, 0, nullptr, &packets, &lengths);
    // Reset before the assertions, so that a failed ASSERT, which leaves the test, cannot skip it.
    view.multiOptions = 0;
    // The minute bars may follow the four records, so the count is only a lower bound.
    ASSERT_GE(packets.size(), 4u);
    EXPECT_EQ(0, ReadField<LONG>(packets[0].data(), 28)) << "today first";
    EXPECT_EQ(0x060B, ReadField<WORD>(packets[1].data(), 0));
    EXPECT_EQ(-1, ReadField<LONG>(packets[2].data(), 28));
    EXPECT_EQ(-2, ReadField<LONG>(packets[3].data(), 28));
}

// Key 34 is Page Down. Five presses with 20 ms after each take 100 ms, less than the 150 ms wait,
// so no request may go out during the loop.
TEST_F(TrendPaneTest, QuickPageDownsSendOneSet) {
    auto pane = MakePane();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(1, pane->OnKeyDown(34, 0, 0));
        AdvanceAndPump(20);
    }
    EXPECT_TRUE(SentTrendRecords(frame).empty()) << "nothing before the wait ends";
    // The last press came 20 ms earlier, so a full wait from here ends after its timer is due.
    AdvanceAndPump(CCutStockTrend::kAskTimerMillis);
    ExpireWaiting();
    int dayAsks = 0;
    for (const auto& record : SentTrendRecords(frame)) {
        // The day set has one 0x0E06 record, so counting that type counts the sets. Its code must
        // be the instrument the pane ended on, not one it passed.
        if (ReadField<WORD>(record.data(), 0) == 0x0E06) {
            ++dayAsks;
            EXPECT_TRUE(ReadField<CodeInfo>(record.data(), 8) == pane->GetStock()->code);
        }
    }
    EXPECT_EQ(1, dayAsks);
    // Without this check the test would also pass if the key presses had changed nothing.
    EXPECT_FALSE(pane->GetStock()->code == stock->code) << "the pane moved on";
}

} // namespace trend_testing
