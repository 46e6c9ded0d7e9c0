/*
 * Checks the decimals, the price divisors and the bytes of the code-table request. The first two
 * groups read the demo markets that the fixture supplies. The request test follows a packet
 * through the dispatcher to a recording frame and then reads its fields at fixed offsets.
 */
#include "lmr/chart/framework/code_lookups.h"

#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/queued_messages_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_test_util.h"
#include "platform/testing/fake_clock.h"

#include <cstring>

class CodeLookupsTest : public DemoMarketsTest {};

TEST_F(CodeLookupsTest, DecimalsByCodeAndMarket) {
    struct Case {
        WORD market;
        const char* text;
        int decimals;
    } cases[] = {{0x8000, "EURUSD", 4}, {0x8000, "USDJPY", 3}, {0x8000, "LTCUSD", 2},
                 {0x8000, "USD", 4},    {0x8000, "XAGUSD", 0}, {0x1101, "AG15", 0},
                 {0x1101, "AGT+D", 0},  {0x1102, "900901", 3}, {0x1101, "600000", 2}};
    for (const Case& c : cases) {
        const CodeInfo code = MakeCode(c.market, c.text);
        EXPECT_EQ(c.decimals, GetCodeDecimals(&code)) << c.text;
    }
}

TEST_F(CodeLookupsTest, PriceUnitIsTheValueAboveTenElseAPowerOfTen) {
    const CodeInfo code = MakeCode(0x1101, "600000");
    MarketKindEntry* entry = GetMarketTypeEntry(0x1101);
    ASSERT_NE(nullptr, entry);
    const struct {
        WORD value;
        int unit;
    } cases[] = {{100, 100}, {2, 100}, {3, 1000}, {0, 1}, {10, 10}};
    for (const auto& c : cases) {
        // Writes into the entry that GetCodePriceUnit looks up again, so each case takes effect at
        // once. 2 becomes 100 as a power of ten, while 100 and 10 are returned as they are.
        entry->priceUnit = c.value;
        EXPECT_EQ(c.unit, GetCodePriceUnit(&code)) << c.value;
    }
}

TEST(CodeTableRequestTest, OneRecordOf297BytesWithTheValueInItsBlock) {
    platform::testing::FakeClock clock;
    struct Recorder : CUOBaseMainFrame {
        void SendPacket(const BYTE* packet, int length, DWORD flags, int) override {
            // Only packets over 100 bytes are kept, so a shorter one cannot overwrite the recorded
            // request.
            if (length > 100)
                sent.assign(packet, packet + length), sentFlags = flags;
        }
        std::vector<BYTE> sent;
        DWORD sentFlags = 0;
    } frame;
    const CodeInfo code = MakeCode(0x1200, "");
    RequestCodeTable(&code, 8);
    const BYTE serial = CurrentAskSerial();
    // The dispatcher holds the request for its coalescing wait; without this step and the dispatch
    // below, nothing would have been recorded.
    clock.Advance(kAskCoalesceMillis);
    DispatchQueuedMessages();
    ASSERT_FALSE(frame.sent.empty());
    EXPECT_EQ(1u, frame.sentFlags);
    WORD length = 0;
    std::memcpy(&length, frame.sent.data() + 18, 2);
    ASSERT_EQ(297, length);
    // The length word lies at byte 18 of the container and the record starts at byte 24, three
    // words further on.
    const BYTE* record = frame.sent.data() + 18 + 2 * 3;
    AskDataHead head{};
    std::memcpy(&head, record, sizeof(head));
    EXPECT_EQ(kAskCodeTable, head.type);
    EXPECT_EQ(serial, head.serial);
    EXPECT_EQ(34, head.count);
    EXPECT_EQ(0x1200, head.code.market);
    int value = 0;
    // The value follows the 20-byte head at block offset 260, so it fills bytes 280 to 283 of the
    // record.
    std::memcpy(&value, record + 20 + kCodeTableValueOffset, 4);
    EXPECT_EQ(8, value);
}
