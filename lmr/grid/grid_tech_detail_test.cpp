// The bar list: its first request, the chunks of older bars asked for as the user pages back, the
// merge of batches and the rows it shows.
#include "lmr/grid/detail_grid_test_support.h"
#include "lmr/grid/grid_tech_detail.h"

namespace {

using Row = std::vector<std::string>;

// Counts the requests the page keys start, and keeps the last one built.
class CountingTechDetail : public CGridTechDetail {
public:
    // Building the packet as well as counting keeps the offset and wanted count the grid would ask
    // for at that moment, which the paging test reads back.
    void RequestData() override {
        ++requests;
        last = MakeRequestPacket(NextAskSerial(1), 0, nullptr, nullptr);
    }
    int requests = 0;
    AskPacket last;
};

// The other prices follow from the close, in thousandths: 10000 gives open 9990, high 10020 and
// low 9980. Keep the close above 20, or the low reaches 0, which the merge test treats as a broken
// bar.
StockDay Bar(DWORD date, LONG close, DWORD volume = 1000, DWORD flags = 0) {
    StockDay bar{};
    bar.date = date;
    bar.open = close - 10;
    bar.high = close + 20;
    bar.low = close - 20;
    bar.close = close;
    bar.volume = volume;
    bar.markWord = flags;
    return bar;
}

// Consecutive dates of January and February 2024 (not a calendar: dates only need to ascend).
DWORD Day(int i) {
    // Each run of 28 values fills one month: 0 gives 20240101, 27 gives 20240128, 28 gives
    // 20240201, and 69, the highest used here, gives 20240314.
    return 20240100u + static_cast<DWORD>(i / 28) * 100 + static_cast<DWORD>(i % 28 + 1);
}

class TechDetailTest : public DetailGridTest {
protected:
    CountingTechDetail* Show(int height) {
        CountingTechDetail* grid = ShowDetail<CountingTechDetail>(stock, kDetailBars, 600, height);
        grid->SetSectionCount(2);
        // Day bars.
        StockLinkParam param = grid->GetTableParam();
        param.flags = 6;
        grid->SetTableParam(&param);
        return grid;
    }
    std::vector<BYTE> BarAnswer(CUOGridTable* grid, const std::vector<StockDay>& bars) {
        std::vector<BYTE> packet = AnswerTo(grid, 0x0402, stock, 20 + bars.size() * kBarAnswerRecordSize);
        WriteField(packet.data(), 16, static_cast<LONG>(bars.size()));
        for (size_t i = 0; i < bars.size(); ++i)
            std::memcpy(packet.data() + 20 + i * kBarAnswerRecordSize, &bars[i], kBarAnswerRecordSize);
        return packet;
    }
    static BarAskBlock BlockOf(const AskPacket& packet) {
        BarAskBlock block{};
        std::memcpy(&block, packet.data() + 20, sizeof(block));
        return block;
    }
};

TEST_F(TechDetailTest, TheFirstRequestAsksForThreeScreensOfBars) {
    CountingTechDetail* grid = Show(400);
    const AskPacket packet = grid->MakeRequestPacket(5, 0, nullptr, nullptr);
    ASSERT_EQ(44u, packet.size());
    EXPECT_EQ(0x0402, packet[0] | packet[1] << 8);
    EXPECT_EQ(3, packet[16]);
    const BarAskBlock block = BlockOf(packet);
    EXPECT_EQ(120, block.wanted);
    EXPECT_EQ(0, block.offset);
    EXPECT_EQ(16, block.periodUnit);
    EXPECT_EQ(0, std::memcmp(&block.code, &stock->code, 8));
    // A window too small for 24 bars asks for 50.
    CountingTechDetail* small = Show(60);
    EXPECT_EQ(50, BlockOf(small->MakeRequestPacket(5, 0, nullptr, nullptr)).wanted);
}

TEST_F(TechDetailTest, RowsShowTheBarsWithFiveBarAveragesWorkedIn64Bits) {
    CountingTechDetail* grid = Show(400);
    std::vector<StockDay> bars;
    // Volumes near 900 million make a sum of five, 4,500,001,000 for the first five bars, pass the
    // 32-bit limit of 4,294,967,295. A sum kept in 32 bits would wrap and miss the averages
    // expected below.
    for (int i = 0; i < 6; ++i)
        bars.push_back(Bar(Day(i), 10000 + 100 * i, 900000000u + 100u * i));
    grid->MakeRequestPacket(1, 0, nullptr, nullptr);
    Deliver(grid, BarAnswer(grid, bars));
    EXPECT_FALSE(grid->NeedsMore());
    EXPECT_EQ(6, static_cast<int>(grid->GetAskBlock().offset));
    const auto& shown = grid->GetDisplayBars();
    ASSERT_EQ(6u, shown.size());
    // A bar with fewer than four bars before it has no five-bar average and repeats its own close
    // and volume.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shown[i].bar.close, shown[i].averageClose) << i;
        EXPECT_EQ(shown[i].bar.volume, shown[i].averageVolume) << i;
    }
    // The closes 10000 to 10400 average 10200, and the volumes' extra 0 to 400 average 200.
    EXPECT_EQ(10200, shown[4].averageClose);
    EXPECT_EQ(900000200u, shown[4].averageVolume);
    EXPECT_EQ(900000300u, shown[5].averageVolume);
    ASSERT_EQ(7, grid->GetRowCount());
    // The second text equals close less open, 10000 - 9990 = 10 thousandths. 亿 is 100 million, so
    // 900000000 reads 9.00.
    EXPECT_EQ((Row{"2024/01/01", "+0.01", "-9.99", "+10.02", "-9.98", " 10.00", "+9.00亿"}),
              RowTexts(1, {11020, 11021, 11022, 11023, 11024, 11025, 11026}));
}

TEST_F(TechDetailTest, BatchesMergeByDateDroppingBrokenBarsAndKeepingMarkedOnes) {
    CountingTechDetail* grid = Show(400);
    grid->MergeBars({Bar(20240103, 10000), Bar(20240104, 10100), Bar(20240105, 10200)});
    StockDay broken = Bar(20240102, 10000);
    broken.low = 0;
    // Each bar meets another case of the merge: the oldest date goes in front, the bar with a zero
    // low is left out, 20240104 changes from 10100 to 10150, and the bar marked 0x800 does not
    // replace the stored 20240105, which stays at 10200.
    grid->MergeBars({Bar(20240101, 9900), broken, Bar(20240104, 10150), Bar(20240105, 10300, 1000, 0x800)});
    std::vector<std::pair<DWORD, LONG>> kept;
    for (const StockDay& bar : grid->GetStoredBars())
        kept.emplace_back(bar.date, bar.close);
    EXPECT_EQ((std::vector<std::pair<DWORD, LONG>>{{20240101, 9900}, {20240103, 10000}, {20240104, 10150},
                                                   {20240105, 10200}}),
              kept);
}

TEST_F(TechDetailTest, PagingBackAsksForOlderBarsAndKeepsTheViewedBarOnScreen) {
    CountingTechDetail* grid = Show(200);
    std::vector<StockDay> bars;
    for (int i = 20; i < 70; ++i)
        bars.push_back(Bar(Day(i), 10000 + i));
    grid->MakeRequestPacket(1, 0, nullptr, nullptr);
    Deliver(grid, BarAnswer(grid, bars));
    const int pages = grid->GetPageCount();
    ASSERT_GE(pages, 3);
    EXPECT_EQ(pages - 1, grid->GetCurrentPage());
    // Page Down on the last page stays there and asks nothing.
    grid->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(pages - 1, grid->GetCurrentPage());
    EXPECT_EQ(0, grid->requests);
    // Home asks at once for more bars from the server's offset (a page of rows, fewer than 24, asks
    // for 50); the first bar of the page the user left is kept.
    const int viewed = grid->GetCurPageInfo()->first;
    grid->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    EXPECT_EQ(0, grid->GetCurrentPage());
    EXPECT_EQ(viewed, grid->GetKeptRecord());
    ASSERT_EQ(1, grid->requests);
    EXPECT_EQ(50, BlockOf(grid->last).offset);
    EXPECT_EQ(50, BlockOf(grid->last).wanted);
    // Twenty older bars go in front; the kept bar's page shows.
    std::vector<StockDay> older;
    for (int i = 0; i < 20; ++i)
        older.push_back(Bar(Day(i), 9000 + i));
    Deliver(grid, BarAnswer(grid, older));
    EXPECT_EQ(70u, grid->GetDisplayBars().size());
    EXPECT_EQ(70, static_cast<int>(grid->GetAskBlock().offset));
    EXPECT_EQ(viewed + 19, grid->GetKeptRecord());
    EXPECT_LE(grid->GetCurPageInfo()->first, viewed + 19);
    EXPECT_GE(grid->GetCurPageInfo()->last, viewed + 19);
    // Page Up to the second page asks again.
    grid->SendMessage(WM_KEYDOWN, VK_END, 0);
    const int before = grid->requests;
    grid->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    grid->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    grid->SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    // Counted again after the two Page Downs, so the one request expected below can only be Page
    // Up's. The keys lead from page 0 to 1 to 2 and back to 1.
    const int beforePageUp = grid->requests;
    grid->SendMessage(WM_KEYDOWN, VK_PRIOR, 0);
    EXPECT_EQ(1, grid->GetCurrentPage());
    EXPECT_EQ(beforePageUp + 1, grid->requests);
    EXPECT_GT(beforePageUp, before);
}

TEST(BarAnswerTest, BarsAreReadOnlyWhenTheyFitThePacket) {
    std::vector<BYTE> packet(20 + 2 * kBarAnswerRecordSize, 0);
    const LONG two = 2;
    std::memcpy(packet.data() + 16, &two, 4);
    const StockDay bar = Bar(20240105, 10000, 321);
    // The bar fills the second slot and the first stays all zero: the reader must step by the
    // record size, and it returns the zero bar too, since dropping broken bars belongs to the
    // merge.
    std::memcpy(packet.data() + 20 + kBarAnswerRecordSize, &bar, kBarAnswerRecordSize);
    std::vector<StockDay> bars;
    ASSERT_TRUE(ReadBarAnswer(packet.data(), static_cast<int>(packet.size()), bars));
    ASSERT_EQ(2u, bars.size());
    EXPECT_EQ(20240105u, bars[1].date);
    EXPECT_EQ(321u, bars[1].volume);
    // The mark word is not sent: the stored bar's stays 0.
    EXPECT_EQ(0u, bars[1].markWord);
    // Three records are one more than the packet holds; a negative count is refused as well.
    for (LONG count : {3, -1}) {
        std::memcpy(packet.data() + 16, &count, 4);
        EXPECT_FALSE(ReadBarAnswer(packet.data(), static_cast<int>(packet.size()), bars)) << count;
    }
    EXPECT_FALSE(ReadBarAnswer(packet.data(), 19, bars));
    // The refused answers left the bars read earlier in place.
    EXPECT_EQ(2u, bars.size());
}

TEST(BarDateTest, DatesOfDaysAndMinutesAndNone) {
    // The ten-digit form spends two digits on the years since 1990, then month, day, hour and
    // minute: 25 03 14 10 30 is 2015/03/14 10:30. It exceeds the signed 32-bit range, hence DWORD.
    const std::pair<DWORD, const char*> cases[] = {
        {20240105, "2024/01/05"},
        {2503141030u, "2015/03/14 10:30"},
        {99999999, "--/--/--"},
        {1234567, "--/--/--"},
    };
    for (const auto& [date, text] : cases)
        EXPECT_STREQ(text, FormatBarDate(date)) << date;
}

} // namespace
