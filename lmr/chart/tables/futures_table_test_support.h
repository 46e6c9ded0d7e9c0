#pragma once
// Test support of the futures tables beside a chart: contracts of the exchange group 0x4300 and of
// the level groups 0x4900 and 0x5900, two global indexes, the 96-byte quote record, the order-level
// record and "FuturesSeting.ini".
#include "lmr/chart/right/right_panel_test_support.h"

#include "common/config/user_path.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "platform/base/file.h"

#include <cstring>
#include <string>
#include <vector>

namespace futures_table_testing {

using right_panel_testing::Answer;

constexpr WORD kTickGroupMarket = 0x4301;
constexpr WORD kThreeLevelMarket = 0x4901;
constexpr WORD kFiveLevelMarket = 0x5901;
constexpr WORD kGlobalIndexMarket = 0x5111;
constexpr WORD kQuotelessIndexMarket = 0x5221;

// Prices in tenths for the exchange and level groups, in hundredths for the indexes.
inline void RegisterFuturesMarkets() {
    const std::vector<TradingPeriod> day = {{540, 690}, {810, 900}};
    const struct {
        WORD key;
        DemoKind kind;
    } markets[] = {
        {0x4300, {kTickGroupMarket, "郑州商品", {{"SR2501", "白糖2501", "BT25"}}, day, 10, 1}},
        {0x4900, {kThreeLevelMarket, "股指期货", {{"IF2501", "沪深2501", "HS25"}}, day, 10, 1}},
        {0x5900, {kFiveLevelMarket, "境外期货", {{"NINE01", "境外01", "JW01"}}, day, 10, 1}},
        {0x5110, {kGlobalIndexMarket, "亚洲指数", {{"HSI", "恒生指数", "HSZS"}}, day, 100, 2}},
        {0x5220, {kQuotelessIndexMarket, "美洲指数", {{"DJI", "道琼斯", "DQS"}}, day, 100, 2}},
    };
    for (const auto& m : markets) {
        CUOBourseInfo* bourse = BuildDemoMarket(m.key, m.kind.name, {m.kind});
        if (!RegisterBourseInfo(bourse))
            delete bourse;
    }
}

// The 96-byte quote of a contract.
struct FuturesQuote {
    BYTE bytes[96] = {};
    FuturesQuote& Put(int offset, LONG value) {
        std::memcpy(bytes + offset, &value, sizeof value);
        return *this;
    }
};

// A day against a settlement of 100.0 (tenths): open 101.0, high 103.0, low 99.0, last 102.0, bid
// 101.9 × 30, ask 102.0 × 10, open interest 5000 after 4800, 1200 traded.
inline FuturesQuote FuturesDay() {
    FuturesQuote q;
    q.Put(0, 1010).Put(4, 1030).Put(8, 990).Put(12, 1020).Put(16, 1200).Put(20, 5000);
    q.Put(24, 1019).Put(28, 30).Put(32, 1020).Put(36, 10).Put(40, 1000).Put(68, 1).Put(72, 4800);
    q.Put(88, 1015).Put(92, 995);
    return q;
}

// The trade record: current volume, outer and inner volume.
inline std::vector<BYTE> FuturesTrade(LONG current, LONG outer, LONG inner) {
    std::vector<BYTE> trade(24);
    std::memcpy(trade.data() + 4, &current, 4);
    std::memcpy(trade.data() + 8, &outer, 4);
    std::memcpy(trade.data() + 12, &inner, 4);
    return trade;
}

inline std::vector<BYTE> FuturesEntry(const CodeInfo& code, const FuturesQuote& q,
                                      const std::vector<BYTE>& trade = FuturesTrade(6, 700, 300)) {
    std::vector<BYTE> entry(8);
    std::memcpy(entry.data(), &code, 8);
    entry.insert(entry.end(), trade.begin(), trade.end());
    entry.insert(entry.end(), q.bytes, q.bytes + sizeof q.bytes);
    return entry;
}

inline std::vector<BYTE> FuturesQuoteAnswer(const CodeInfo& code, const FuturesQuote& q) {
    return Answer(0x0201, code, 1, FuturesEntry(code, q));
}

// Bids from 101.9 down by 0.1 with 30, 31 … lots; asks from 102.0 up by 0.1 with 10, 11 … lots.
inline std::vector<BYTE> OrderLevels() {
    std::vector<BYTE> record(80);
    for (int k = 0; k < 5; ++k) {
        const LONG bid[2] = {1019 - k, 30 + k};
        const LONG ask[2] = {1020 + k, 10 + k};
        std::memcpy(record.data() + 8 * k, bid, 8);
        std::memcpy(record.data() + 40 + 8 * k, ask, 8);
    }
    return record;
}

// "FuturesSeting.ini" in the user settings folder.
inline void WriteFuturesSettings(const std::string& text) {
    const CString path = GetUserPath(50, 0) + "FuturesSeting.ini";
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    file.Write(text.data(), static_cast<UINT>(text.size()));
    file.Close();
}

} // namespace futures_table_testing
