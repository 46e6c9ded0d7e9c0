/*
 * Checks the deal records, flows and lists through their public methods: exact bytes in the
 * archive, round trips, lookups and the rows of a list view. The Deal helper builds records on the
 * heap because AddDeal takes ownership of what it is given. Stream tests write with ArchiveBytes,
 * reload with LoadArchive and compare bytes or fields; a shortened stream or an inflated count
 * must make the load fail.
 */
#include "common/tradetest/deal_flow.h"

#include "common/stock/stock_test_util.h"
#include "common/tradetest/tradetest_test_support.h"

#include <cstring>

namespace {

using tradetest_testing::ArchiveBytes;
using tradetest_testing::LoadArchive;

TDealFlowItem* Deal(short type, int date, double price, int volume, double profit, int periods) {
    auto* item = new TDealFlowItem;
    *item = {type, date, price, volume, profit, periods};
    return item;
}

class DealFlowTest : public tradetest_testing::EngineValuesTest {};

TEST_F(DealFlowTest, ItemStreamIsThirtyBytesInFieldOrder) {
    TDealFlowItem item = {kDealTakeProfit, 20240105, 12.34, 8000, 4570.48, 3};
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { item.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 30u);
    // The packed struct in memory and the stream must agree byte for byte, so a reordered or
    // widened field fails here.
    EXPECT_EQ(std::memcmp(bytes.data(), &item, 30), 0);
    int date = 0;
    std::memcpy(&date, &bytes[2], 4);
    EXPECT_EQ(date, 20240105);
    int periods = 0;
    std::memcpy(&periods, &bytes[26], 4);
    EXPECT_EQ(periods, 3);
}

TEST_F(DealFlowTest, TypeNames) {
    // Types 1 and 8 share one name; 2 and 0 are no deal types and must fall to the default.
    const struct {
        short type;
        const char* name;
    } cases[] = {{100, "买入"}, {1, "平仓"}, {8, "平仓"}, {3, "卖出"}, {4, "止损"},
                 {5, "止赢"},   {6, "回落"}, {7, "横盘"}, {2, "其它"}, {0, "其它"}};
    for (const auto& c : cases) {
        TDealFlowItem item = {c.type, 0, 0, 0, 0, 0};
        EXPECT_EQ(item.TypeName(), c.name) << c.type;
    }
}

TEST_F(DealFlowTest, StockStreamRoundTripsAndCarriesTheEngineValues) {
    ExchValues().initialCapitalValue = 100000;
    ExchValues().workingCapital = 777;
    ExchValues().countForcedClose = 0;
    ExchValues().dealCounter = 2;
    TDealFlowStock stock(MakeCode(0x1101, "600000"), "浦发银行", 123.5);
    stock.signalCount = 4;
    stock.win20Signals = 1;
    stock.maxFloatLoss = -50;
    stock.AddDeal(Deal(kDealBuy, 20240102, 10, 100, 0, 2));
    stock.AddDeal(Deal(kDealCloseAfter, 20240110, 11, 100, 96.15, 2));
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { stock.Serialize(ar); });
    // Head: deal counter 4, capital 8, flag 4, cash 8, then the code text of length 6.
    ASSERT_GT(bytes.size(), 31u);
    // 4 + 8 + 4 + 8 = 24 bytes come before the code text, whose length byte is followed by six
    // characters at 25 to 30.
    EXPECT_EQ(bytes[24], 6);
    EXPECT_EQ(std::memcmp(&bytes[25], "600000", 6), 0);

    // The shared values go back to their defaults, so the checks below depend on what the stream
    // restores.
    ExchValues() = ExchEngineValues();
    TDealFlowStock loaded;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(ExchValues().workingCapital, 777);
    EXPECT_EQ(ExchValues().countForcedClose, 0);
    EXPECT_EQ(ExchValues().dealCounter, 2);
    EXPECT_TRUE(loaded.code == stock.code);
    EXPECT_EQ(loaded.name, "浦发银行");
    EXPECT_EQ(loaded.DealCount(), 2);
    // The unary plus makes a temporary, because the macro takes references and a member of a
    // packed struct cannot be bound to one.
    EXPECT_EQ(+loaded.LastDeal()->profit, 96.15);
    // Storing again and comparing all bytes covers the streamed fields not checked one by one.
    EXPECT_EQ(ArchiveBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);

    // Five bytes fewer cut the last deal inside its gain: the 4 of periods and 1 of profit are
    // lost.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 5);
    TDealFlowStock partial;
    EXPECT_FALSE(LoadArchive(cut, [&](CArchive& ar) { partial.Serialize(ar); }));
}

TEST_F(DealFlowTest, AStoredDealCountBeyondTheStreamEndsInTheArchiveError) {
    TDealFlowStock stock;
    std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { stock.Serialize(ar); });
    const int huge = 0x7FFFFFFF;
    // A flow without deals ends with its 4-byte deal count, so this turns 0 into 2147483647 while
    // no deal follows.
    std::memcpy(&bytes[bytes.size() - 4], &huge, 4);
    TDealFlowStock loaded;
    EXPECT_FALSE(LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
}

TEST_F(DealFlowTest, OpenPeriodsAndLastPrice) {
    TDealFlowStock stock;
    EXPECT_EQ(stock.LastDealPrice(), -1);
    EXPECT_EQ(stock.OpenPeriods(), -1);
    stock.AddDeal(Deal(kDealBuy, 20240102, 10, 100, 0, 4));
    EXPECT_EQ(stock.OpenPeriods(), 4);
    // A close as the last deal hides the periods even though its own field holds 4.
    stock.AddDeal(Deal(kDealStopLoss, 20240103, 9.5, 100, -50, 4));
    EXPECT_EQ(stock.OpenPeriods(), -1);
    EXPECT_EQ(stock.LastDealPrice(), 9.5);
    EXPECT_EQ(stock.DealAt(2), nullptr);
}

TEST_F(DealFlowTest, FindIgnoresTheMarketWord) {
    TDealFlowList list;
    list.Append(new TDealFlowStock(MakeCode(0x1101, "000001"), "甲", 0));
    list.Append(new TDealFlowStock(MakeCode(0x1201, "000001"), "乙", 0));
    const CodeInfo wanted = MakeCode(0x1201, "000001");
    ASSERT_NE(list.Find(&wanted), nullptr);
    // The wanted market belongs to the second stock, yet the first one with the same code wins.
    EXPECT_EQ(list.Find(&wanted)->name, "甲");
    EXPECT_EQ(list.Find(nullptr), nullptr);
    const CodeInfo other = MakeCode(0x1201, "000002");
    EXPECT_EQ(list.Find(&other), nullptr);

    TDealFlowList copy;
    copy.Assign(list);
    EXPECT_EQ(copy.Count(), 2);
    const std::vector<BYTE> bytes = ArchiveBytes([&](CArchive& ar) { copy.Serialize(ar); });
    TDealFlowList loaded;
    ASSERT_TRUE(LoadArchive(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }));
    EXPECT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.At(1)->name, "乙");
}

class DealFlowListViewTest : public tradetest_testing::EngineListTest {};

TEST_F(DealFlowListViewTest, AllDealsAreListedByDate) {
    TDealFlowList flows;
    auto* first = new TDealFlowStock(MakeCode(0x1101, "600000"), "甲", 0);
    first->AddDeal(Deal(kDealBuy, 20240102, 10, 100, 0, 0));
    first->AddDeal(Deal(kDealCloseAfter, 20240120, 11, 100, 96.15, 3));
    auto* second = new TDealFlowStock(MakeCode(0x1201, "000001"), "乙", 0);
    second->AddDeal(Deal(kDealBuy, 20240105, 8, 200, 0, 0));
    second->AddDeal(Deal(kDealStopLoss, 20240108, 7.5, 200, -106.3, 2));
    flows.Append(first);
    flows.Append(second);
    SetupDealColumns(&list, &images);
    ASSERT_NE(list.GetHeaderCtrl(), nullptr);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 6);
    EXPECT_EQ(list.GetColumnWidth(2), 70);

    // Adding stock by stock gives 0102, 0120, 0105, 0108, so the expected order can come only from
    // the sort.
    flows.ShowDeals(list, -1);
    ASSERT_EQ(list.GetItemCount(), 4);
    const int dates[] = {20240102, 20240105, 20240108, 20240120};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(static_cast<int>(list.GetItemData(row)), dates[row]);
    EXPECT_EQ(Row(2), (std::vector<std::string>{"20240108", "乙", "止损", "7.50", "200", "-106.30"}));
    EXPECT_EQ(Row(0)[5], ""); // a buy shows no gain

    flows.ShowDeals(list, 0);
    // Two rows and not six: the four of the earlier view were removed first.
    ASSERT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(Row(1), (std::vector<std::string>{"20240120", "甲", "平仓", "11.00", "100", "96.15"}));
    EXPECT_EQ(list.GetSelectionMark(), 0);
}

} // namespace
