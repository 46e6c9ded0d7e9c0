// The index minute lists: every minute or every fifth of the day's answer, grown by pushed quotes.
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_major_index_detail.h"

namespace {

using Row = std::vector<std::string>;

class IndexDetailTest : public DetailGridTest {
protected:
    void SetUp() override {
        DetailGridTest::SetUp();
        index = Instrument(0x1100, "1A0001");
        ASSERT_NE(nullptr, index);
        index->prevClose = 3000000;
    }
    CGridMajorIndexDetail* Show(int kind) {
        CGridMajorIndexDetail* grid = ShowDetail<CGridMajorIndexDetail>(index, kind, 900, 2000);
        return grid;
    }
    // The day's minutes: minute i with its value and running totals.
    std::vector<BYTE> MinuteAnswer(CUOGridTable* grid, const std::vector<IndexMinuteRecord>& items) {
        std::vector<BYTE> packet = AnswerTo(grid, 0x0605, index, 20);
        PutCountedRecords(packet, static_cast<WORD>(items.size()), items);
        return packet;
    }
    std::vector<BYTE> IndexPush(int minute, LONG value, DWORD volume, float amount) {
        std::vector<BYTE> packet(20 + sizeof(RealTimeEntryHead) + sizeof(IndexQuoteRecord), 0);
        WriteField(packet.data(), 0, static_cast<WORD>(0x0A01));
        WriteField(packet.data(), 16, static_cast<SHORT>(1));
        RealTimeEntryHead head{};
        head.code = index->code;
        head.tally.minuteIndex = static_cast<WORD>(minute);
        WriteField(packet.data(), 20, head);
        IndexQuoteRecord body{};
        body.prices.latest = value;
        body.totalVolume = volume;
        body.amount = amount;
        body.risingCount = 300;
        body.fallingCount = 200;
        WriteField(packet.data(), 20 + sizeof(head), body);
        return packet;
    }
    static std::vector<IndexMinuteRecord> Day(int minutes) {
        std::vector<IndexMinuteRecord> items;
        for (int i = 0; i < minutes; ++i)
            items.push_back(IndexMinuteRecord{3000000 + 1000 * i, 10000u * (i + 1), 1.0e6f * (i + 1),
                                              static_cast<SHORT>(i), static_cast<SHORT>(2 * i)});
        return items;
    }
    StockUserInfo* index = nullptr;
};

TEST_F(IndexDetailTest, FiveMinuteListsTakeEveryFifthMinuteAndTheLastWithTheirSpans) {
    CGridMajorIndexDetail* grid = Show(kDetailIndexFiveMinutes);
    Deliver(grid, MinuteAnswer(grid, Day(202)));
    const auto& records = grid->GetMinutes().Records();
    ASSERT_EQ(42u, records.size());
    EXPECT_EQ(200, records[40].minute);
    EXPECT_EQ(201, records[41].minute);
    // The whole day so far shows on one page, first minute first.
    ASSERT_EQ(43, grid->GetRowCount());
    const std::initializer_list<WORD> ids = {11040, 11041, 11043, 11044, 11048, 11049};
    EXPECT_EQ((Row{"09:30", " 3000.00", " －", " －", "+100", "+100"}), RowTexts(1, ids));
    // Five minutes of 100 lots each since the row before.
    EXPECT_EQ((Row{"09:35", "+3005.00", "+0.17", "+5", "+600", "+500"}), RowTexts(2, ids));
    // The last minute is listed whatever its place, with the one minute since minute 200.
    EXPECT_EQ((Row{"14:21", "+100"}), RowTexts(42, {11040, 11049}));

    // Pushes: a minute off the five-minute grid adds nothing, the next fifth minute adds a row.
    Deliver(grid, IndexPush(203, 3300000, 3000000, 3.0e8f));
    EXPECT_EQ(42u, records.size());
    Deliver(grid, IndexPush(205, 3030000, 3000000, 3.0e8f));
    ASSERT_EQ(43u, records.size());
    ASSERT_EQ(44, grid->GetRowCount());
    EXPECT_EQ((Row{"14:25", "+3030.00", "+1.00", "+300", "+30000", "+9800"}), RowTexts(43, ids));
    // The same minute again, or no new volume, adds nothing.
    Deliver(grid, IndexPush(210, 3031000, 3000000, 3.1e8f));
    Deliver(grid, IndexPush(205, 3031000, 3100000, 3.1e8f));
    EXPECT_EQ(43u, records.size());
}

TEST_F(IndexDetailTest, AMinuteWithoutValueShowsTheOneBeforeIt) {
    CGridMajorIndexDetail* grid = Show(kDetailIndexMinutes);
    std::vector<IndexMinuteRecord> day = Day(3);
    day[0].value = 0;
    day[2].value = 0;
    Deliver(grid, MinuteAnswer(grid, day));
    ASSERT_EQ(4, grid->GetRowCount());
    EXPECT_EQ(" 3000.00", RowTexts(1, {11041})[0]);
    EXPECT_EQ("+3001.00", RowTexts(2, {11041})[0]);
    EXPECT_EQ("+3001.00", RowTexts(3, {11041})[0]);
}

TEST_F(IndexDetailTest, ItAsksForTheIndexsMinutes) {
    CGridMajorIndexDetail* grid = Show(kDetailIndexMinutes);
    std::vector<StockUserInfo*> asked;
    const AskPacket packet = grid->MakeRequestPacket(4, 0, &asked, nullptr);
    ASSERT_EQ(28u, packet.size());
    EXPECT_EQ(0x0605, packet[0] | packet[1] << 8);
    EXPECT_EQ(0, std::memcmp(packet.data() + 20, &index->code, 8));
    EXPECT_EQ(1u, asked.size());
    // A count beyond the packet is no answer.
    std::vector<BYTE> answer = MinuteAnswer(grid, Day(3));
    WriteField(answer.data(), 16, static_cast<WORD>(4));
    Deliver(grid, answer);
    EXPECT_TRUE(grid->GetMinutes().Records().empty());
}

} // namespace
