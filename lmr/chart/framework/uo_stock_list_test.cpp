/*
 * Fills stock lists from hand-made link records against the demo markets and checks count, order
 * and the place of the record's code. Calls go through a main frame that records outgoing packets,
 * which lets one case count the code table requests. The other cases cover the page parameter and
 * refresh flag, which are global, so the tests reset them around their checks.
 */
#include "lmr/chart/framework/uo_stock_list.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/queued_messages_test_support.h"
#include "lmr/chart/framework/uo_base.h"
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_user_info.h"
#include "platform/testing/fake_clock.h"

#include <cstring>

namespace {

// The record starts zeroed, so its extra market words are empty unless a test sets them.
StockLinkParam MakeStockListRecord(WORD market, const char* code, LONG flags) {
    StockLinkParam record{};
    record.flags = flags;
    record.code.market = market;
    std::memcpy(record.code.code, code, std::min<size_t>(std::strlen(code), 6));
    return record;
}

struct StockListRecordingFrame : CUOBaseMainFrame {
    void SendPacket(const BYTE* packet, int length, DWORD, int) override {
        // The bytes are copied because the packet is only a pointer and a length lent for the
        // call.
        sent.emplace_back(packet, packet + length);
    }
    std::vector<std::vector<BYTE>> sent;
};

} // namespace

class UOStockListTest : public DemoMarketsTest {};

TEST_F(UOStockListTest, AKindsStocksWithThePlaceOfTheRecordsCode) {
    StockListRecordingFrame frame;
    const StockLinkParam record = MakeStockListRecord(0x1101, "600036", 0x100);
    std::vector<StockUserInfo*> list;
    int count = 0;
    // The search for the place runs only while this is -1.
    int position = -1;
    StockUserInfo* first = frame.FillStockList(&record, &count, &list, &position);
    ASSERT_EQ(7, count);
    ASSERT_EQ(7u, list.size());
    EXPECT_EQ(list.front(), first);
    // The place counts from 1 while the vector counts from 0, so place 6 is element 5.
    EXPECT_EQ(6, position);
    EXPECT_EQ(0, std::memcmp(list[5]->code.code, "600036", 6));
    // A null record still resets the count.
    EXPECT_EQ(nullptr, frame.FillStockList(nullptr, &count, &list, nullptr));
    EXPECT_EQ(0, count);
}

TEST_F(UOStockListTest, ExtraMarketWordsAndTheTwoExchangeList) {
    StockListRecordingFrame frame;
    StockLinkParam record = MakeStockListRecord(0x1103, "010107", 0x100);
    // The words are walked in order and the zero behind them ends the list. Place 2 shows that
    // counting goes on across markets.
    record.extra[0] = 0x1102;
    record.extra[1] = 0x1103;
    std::vector<StockUserInfo*> list;
    int count = 0;
    int position = -1;
    frame.FillStockList(&record, &count, &list, &position);
    EXPECT_EQ(2, count);
    EXPECT_EQ(2, position);
    // A Shanghai word with bit 0x40 lists that kind of both exchanges.
    list.clear();
    const StockLinkParam both = MakeStockListRecord(0x1142, "200002", 0x100);
    // The 2 left from the first fill would be taken as already found and kept.
    position = -1;
    frame.FillStockList(&both, &count, &list, &position);
    EXPECT_EQ(2, count);
    EXPECT_EQ(2, position);
    const StockLinkParam none = MakeStockListRecord(0x1101, "", 0x700);
    // The list still holds the two earlier stocks, but this kind returns before touching it and
    // reports 0.
    EXPECT_EQ(nullptr, frame.FillStockList(&none, &count, &list, nullptr));
    EXPECT_EQ(0, count);
}

TEST_F(UOStockListTest, AnAwaitedCodeTableIsRequestedOnceAndGivesNoStocks) {
    // Requests are held for a coalescing time, so the test drives the clock instead of waiting.
    platform::testing::FakeClock clock;
    StockListRecordingFrame frame;
    const StockLinkParam record = MakeStockListRecord(0x1301, "", 0x100);
    std::vector<StockUserInfo*> list;
    // Starts at a wrong value to prove that the call writes the 0.
    int count = 5;
    EXPECT_EQ(nullptr, frame.FillStockList(&record, &count, &list, nullptr));
    EXPECT_EQ(0, count);
    EXPECT_TRUE(list.empty());
    // The request leaves the queue only after the coalescing time has passed and the messages are
    // dispatched.
    clock.Advance(kAskCoalesceMillis);
    DispatchQueuedMessages();
    int codeTables = 0;
    // Looks for the request type at every offset of the larger packets, low byte first as it lies
    // in memory: 0x0F01 appears as 01 then 0F.
    for (const auto& container : frame.sent)
        for (size_t at = 0; at + 2 <= container.size(); ++at)
            if (container.size() > 100 && container[at] == (kAskCodeTable & 0xFF) &&
                container[at + 1] == (kAskCodeTable >> 8))
                ++codeTables;
    EXPECT_EQ(1, codeTables);
}

TEST_F(UOStockListTest, StockByCodeInfoWithoutACodeReadsTheCurrentPage) {
    GetCurrentPageParam()->Reset();
    EXPECT_EQ(nullptr, GetStockByCodeInfo(nullptr, FALSE));
    const CodeInfo code{0x1101, {'6', '0', '0', '0', '0', '0'}};
    GetCurrentPageParam()->SetKey(&code);
    ASSERT_NE(nullptr, GetStockByCodeInfo(nullptr, FALSE));
    // A null code gives the same stock as passing the page's code explicitly.
    EXPECT_EQ(GetStockByCodeInfo(&code, FALSE), GetStockByCodeInfo(nullptr, FALSE));
    GetCurrentPageParam()->Reset();
}

TEST(UOMainFrameTest, CurrentPageParamAndRefreshFlag) {
    GetCurrentPageParam()->Reset();
    SetCurrentPageName("K线");
    const CodeInfo code{0x1201, {'0', '0', '0', '0', '0', '2'}};
    SetCurrentPageCode(&code);
    PageOpenParam copy{};
    CopyCurrentPageParam(&copy);
    EXPECT_TRUE(copy.code == code);
    // A null target must be accepted without effect.
    CopyCurrentPageParam(nullptr);
    GetCurrentPageParam()->Reset();
    EXPECT_FALSE(IsRefreshingAll());
    SetRefreshAllFlag(1);
    EXPECT_TRUE(IsRefreshingAll());
    ClearRefreshAllFlag();
    EXPECT_FALSE(IsRefreshingAll());
    StockListRecordingFrame frame;
    // Constructing a frame makes it the current one, with no further call.
    EXPECT_EQ(&frame, GetCurrentMainFrame());
    EXPECT_EQ(0, frame.GetLinkRecord()->type);
    CString title("x");
    EXPECT_TRUE(frame.GetFrameTitle(title).IsEmpty());
}

TEST_F(UOStockListTest, ReleasingTheChartGlobalsFreesTheMarkets) {
    // Proves that the table was there, so the null after the release means something.
    ASSERT_NE(nullptr, GetBourseInfo(0x1101));
    ReleaseChartGlobals();
    EXPECT_EQ(nullptr, GetBourseInfo(0x1101));
}
