#pragma once
// Test support of the Hong Kong and foreign-exchange tables beside a chart: a Hong Kong market with a
// stock and a warrant, a foreign market without quotes, Hong Kong records and answers as the servers
// send them, and a small "hkstatic.dat".
#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/chart/tables/hk_quote_record.h"

#include "common/stock/blank_padded_code.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/byte_fields.h"
#include "platform/testing/test_environment.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace hk_table_testing {

using right_panel_testing::Answer;

constexpr WORD kHKStockMarket = 0x2101;
constexpr WORD kHKWarrantMarket = 0x2103;
constexpr WORD kQuotelessForexMarket = 0x8801;

// Hong Kong main board (prices in thousandths) with a stock and a warrant, and a foreign market of
// the group whose quotes carry no bid and ask.
inline void RegisterHKAndForexMarkets() {
    const std::vector<TradingPeriod> day = {{570, 720}, {780, 960}};
    CUOBourseInfo* hk = BuildDemoMarket(0x2100, "香港主板",
                                        {{kHKStockMarket, "主板", {{"00001", "长和", "CH"}}, day, 1000, 3},
                                         {kHKWarrantMarket, "窝轮", {{"123456", "汇丰窝轮", "HFWL"}}, day, 1000, 3}});
    if (!RegisterBourseInfo(hk))
        delete hk;
    CUOBourseInfo* forex =
        BuildDemoMarket(0x8800, "交叉汇率", {{kQuotelessForexMarket, "交叉", {{"EURJPY", "欧元日元", "OYRY"}},
                                               {{0, 1440}}, 10000, 4}});
    if (!RegisterBourseInfo(forex))
        delete forex;
}

// A day of the stock against a previous close of 10.000: open 10.100, high 10.500, low 9.900,
// nominal 10.200, best bid 10.180 and ask 10.200, bids of 100, 200 … shares, asks of 50, 100 ….
inline HKQuoteRecord HKDay() {
    HKQuoteRecord r{};
    r.open = 10100;
    r.high = 10500;
    r.low = 9900;
    r.nominal = 10200;
    r.volume = 2000;
    r.turnover = 20300.0f;
    r.bestBid = 10180;
    r.bestAsk = 10200;
    for (int k = 0; k < 5; ++k) {
        r.bidVolumes[k] = 100 * (k + 1);
        r.askVolumes[k] = 50 * (k + 1);
        r.bidOrders[k] = static_cast<SHORT>(k + 1);
        r.askOrders[k] = static_cast<SHORT>(2 * (k + 1));
    }
    r.iep = 10150;
    r.iev = 5000;
    r.boardLot = 500;
    return r;
}

inline std::vector<BYTE> HKTradeBytes(const HKTradeValues& t) {
    std::vector<BYTE> bytes(24);
    WriteField(bytes.data(), 0, t.minuteIndex);
    WriteField(bytes.data(), 4, t.currentVolume);
    WriteField(bytes.data(), 8, t.sellSpread);
    WriteField(bytes.data(), 12, t.buySpread);
    WriteField(bytes.data(), 20, t.earningsRatio);
    return bytes;
}

// The trade record and the record, as they follow a code or an answer head.
inline std::vector<BYTE> HKPair(const HKQuoteRecord& r, const HKTradeValues& t = {}) {
    std::vector<BYTE> bytes = HKTradeBytes(t);
    const BYTE* raw = reinterpret_cast<const BYTE*>(&r);
    bytes.insert(bytes.end(), raw, raw + sizeof(r));
    return bytes;
}

// A real-time entry: the code, then the pair.
inline std::vector<BYTE> HKEntry(const CodeInfo& code, const HKQuoteRecord& r, const HKTradeValues& t = {}) {
    std::vector<BYTE> entry(8);
    std::memcpy(entry.data(), &code, 8);
    const std::vector<BYTE> pair = HKPair(r, t);
    entry.insert(entry.end(), pair.begin(), pair.end());
    return entry;
}

// 0x0201 and 0x0A01 carry entries; 0x0301/0x0E06 the pair at 20, 0x0305 at 16 (its head ends at 16).
inline std::vector<BYTE> HKQuoteAnswer(const CodeInfo& code, const HKQuoteRecord& r, const HKTradeValues& t = {}) {
    return Answer(0x0201, code, 1, HKEntry(code, r, t));
}
inline std::vector<BYTE> HKListPush(const std::vector<CodeInfo>& codes, const HKQuoteRecord& r) {
    std::vector<BYTE> body;
    for (const CodeInfo& code : codes) {
        const std::vector<BYTE> entry = HKEntry(code, r);
        body.insert(body.end(), entry.begin(), entry.end());
    }
    return Answer(0x0A01, codes.front(), static_cast<SHORT>(codes.size()), body);
}
inline std::vector<BYTE> HKTrendAnswer(const CodeInfo& code, const HKQuoteRecord& r) {
    return Answer(0x0301, code, 1, HKPair(r));
}
inline std::vector<BYTE> HKTickAnswer(const CodeInfo& code, const HKQuoteRecord& r) {
    std::vector<BYTE> packet = Answer(0x0305, code, 0, {});
    packet.resize(16);
    const std::vector<BYTE> pair = HKPair(r);
    packet.insert(packet.end(), pair.begin(), pair.end());
    return packet;
}

// "hkstatic.dat" in the settings folder with one record per code: the footer at 80, the board lot
// at 124, the exercise price at 128, the implied volatility at 132, the counts of related stocks,
// calls and puts at 144 and the related codes from 152.
struct HKStaticFixture {
    CodeInfo code;
    int boardLot;
    float exercisePrice;
    float volatility;
    std::string footer = {};
    SHORT counts[3] = {};
    std::vector<CodeInfo> related = {};
};
inline void WriteHKStatic(const std::vector<HKStaticFixture>& records) {
    std::string data(16 + 16 * records.size(), '\0');
    const int32_t magic = 12344321;
    const uint32_t count = static_cast<uint32_t>(records.size());
    std::memcpy(data.data(), &magic, 4);
    std::memcpy(data.data() + 12, &count, 4);
    for (size_t i = 0; i < records.size(); ++i) {
        const HKStaticFixture& r = records[i];
        std::string record(std::max<size_t>(160, 152 + 8 * r.related.size()), '\0');
        const uint32_t offset = static_cast<uint32_t>(data.size());
        const uint32_t length = static_cast<uint32_t>(record.size());
        std::memcpy(data.data() + 16 + 16 * i, &r.code, 8);
        std::memcpy(data.data() + 16 + 16 * i + 8, &offset, 4);
        std::memcpy(data.data() + 16 + 16 * i + 12, &length, 4);
        std::memcpy(record.data() + 80, r.footer.data(), std::min<size_t>(r.footer.size(), 40));
        std::memcpy(record.data() + 124, &r.boardLot, 4);
        std::memcpy(record.data() + 128, &r.exercisePrice, 4);
        std::memcpy(record.data() + 132, &r.volatility, 4);
        std::memcpy(record.data() + 144, r.counts, sizeof r.counts);
        for (size_t k = 0; k < r.related.size(); ++k)
            std::memcpy(record.data() + 152 + 8 * k, &r.related[k], 8);
        data += record;
    }
    platform::testing::WriteTestFile("Setting\\hkstatic.dat", data);
}

// A test of a table of these markets: the chart settings and the markets ready, the panel view in
// the frame.
class HKMarketsTest : public right_panel_testing::PanelPaneTest {
protected:
    void SetUp() override {
        PanelPaneTest::SetUp();
        RegisterHKAndForexMarkets();
    }
};

// A Hong Kong table's test: the markets ready and the market's stock looked up.
class HKTableTest : public HKMarketsTest {
protected:
    void SetUp() override {
        HKMarketsTest::SetUp();
        stock = Stock(kHKStockMarket, "00001");
        ASSERT_NE(nullptr, stock);
    }

    StockUserInfo* stock = nullptr;
};

} // namespace hk_table_testing
