/*
 * Builds small markets in memory from literal tables of kinds and stocks. FillDemoKindEntry
 * derives the entry of one kind, BuildDemoMarket lays the stocks of all kinds one after another
 * into a single record table and adds their search keys, and RegisterDemoMarkets passes the
 * finished markets to the registry. A kind is tied to its stocks by first position and count, so
 * records must be filled in the same order in which the kinds were numbered.
 */
#include "common/stock/demo_markets.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/fixed_text.h"

#include <cstring>

namespace {
// Shanghai and Shenzhen trade 9:30-11:30 and 13:00-15:00.
const std::vector<TradingPeriod> kExchangePeriods = {{570, 690}, {780, 900}};
// The night session runs from 21:00 past midnight to 2:30; the day sessions follow.
const std::vector<TradingPeriod> kFuturesPeriods = {{1260, 150}, {540, 615}, {630, 690}, {810, 900}};
// One period covering the whole day; the close has to be 1440, since {0, 0} would count as 0
// minutes.
const std::vector<TradingPeriod> kForexPeriods = {{0, 1440}};

// A close before the open means the period crosses midnight: 21:00 to 2:30 gives 150 - 1260 =
// -1110, and adding 1440 makes 330 minutes.
int PeriodMinutes(const TradingPeriod& period) {
    const int minutes = period.close - period.open;
    return minutes < 0 ? minutes + 1440 : minutes;
}

} // namespace

void FillDemoKindEntry(MarketKindEntry& entry, const DemoKind& kind, int firstPosition) {
    SetFixedFieldText(entry.name, sizeof(entry.name), kind.name.c_str());
    entry.market = kind.market;
    entry.stockCount = static_cast<SHORT>(kind.stocks.size());
    entry.firstPosition = static_cast<SHORT>(firstPosition);
    entry.priceUnit = kind.priceUnit;
    entry.priceDecimals = kind.priceDecimals;
    // The exchange periods add up to 120 + 120 = 240 minutes, the futures periods to 330 + 75 + 60
    // + 90 = 555.
    int total = 0;
    for (int i = 0; i < kTradingPeriodCount; ++i) {
        if (i < static_cast<int>(kind.periods.size())) {
            entry.periods[i] = kind.periods[static_cast<size_t>(i)];
            total += PeriodMinutes(entry.periods[i]);
        } else {
            // Unused slots get -1 at both ends, which keeps them apart from a period that really
            // starts at midnight, and they add nothing to the total.
            entry.periods[i] = {-1, -1};
        }
    }
    entry.totalMinutes = static_cast<WORD>(total);
}

// The caller owns the returned descriptor. The kinds must not outnumber the descriptor's kind
// slots, as the first loop writes them by index.
CUOBourseInfo* BuildDemoMarket(WORD key, const std::string& name, const std::vector<DemoKind>& kinds) {
    auto* bourse = new CUOBourseInfo(key);
    SetFixedFieldText(bourse->name, sizeof(bourse->name), name.c_str());
    bourse->market = key;
    bourse->tradeDate = kDemoTradeDate;
    bourse->kindCount = static_cast<SHORT>(kinds.size());
    int total = 0;
    for (size_t k = 0; k < kinds.size(); ++k) {
        // total does not yet include this kind, so it is the position of the kind's first record.
        // The Shanghai kinds start at 0, 3, 10 and 11, and the table ends with 12 records.
        FillDemoKindEntry(bourse->kinds[k], kinds[k], total);
        std::memcpy(bourse->kindNames[k], bourse->kinds[k].name, sizeof(bourse->kindNames[k]));
        total += static_cast<int>(kinds[k].stocks.size());
    }
    // The table is sized once, after all kinds are counted and before any record is fetched from
    // it.
    bourse->SetStockCount(total);
    int position = 0;
    for (const DemoKind& kind : kinds) {
        for (const DemoStock& demo : kind.stocks) {
            StockUserInfo* stock = bourse->GetStockAt(position);
            stock->code = MakeBlankPaddedCode(kind.market, demo.code);
            SetFixedFieldText(stock->name, sizeof(stock->name), demo.name.c_str());
            SetFixedFieldText(stock->abbreviation, sizeof(stock->abbreviation), demo.abbreviation.c_str());
            // The keys are taken from the stored fields, not from the demo texts, so they match
            // the record even where a text was cut or a code padded.
            bourse->AddStockKeys(CodeInfoToText(&stock->code), stock->GetName(),
                                 FixedFieldText(stock->abbreviation, sizeof(stock->abbreviation)), position);
            ++position;
        }
    }
    return bourse;
}

// The A-share codes are not in ascending order: the 50000x codes stand among the 600xxx ones, so a
// position cannot be worked out from code order.
std::vector<DemoKind> DemoShanghaiKinds() {
    return {
        {0x1100,
         "上证指数",
         {{"1A0001", "上证指数", "SZZS"}, {"1A0002", "A股指数", "AGZS"}, {"1A0003", "B股指数", "BGZS"}},
         kExchangePeriods},
        {0x1101,
         "上证A股",
         {{"600000", "浦发银行", "PFYH"},
          {"600004", "白云机场", "BYJC"},
          {"500001", "基金金泰", "JJJT"},
          {"500002", "基金泰和", "JJTH"},
          {"500003", "基金安信", "JJAX"},
          {"600036", "招商银行", "ZSYH"},
          {"500005", "基金汉盛", "JJHS"}},
         kExchangePeriods},
        {0x1102, "上证B股", {{"900901", "云赛B股", "YSBG"}}, kExchangePeriods, 1000, 3},
        {0x1103, "上证债券", {{"010107", "国债0107", "GZ01"}}, kExchangePeriods},
    };
}

// The index codes have four characters here; MakeBlankPaddedCode widens them, so the record of
// 2A01 reads back as "2A01" followed by two blanks.
std::vector<DemoKind> DemoShenzhenKinds() {
    return {
        {0x1200, "深证指数", {{"2A01", "深证成指", "SZCZ"}, {"2C01", "深证综指", "SZZZ"}}, kExchangePeriods},
        {0x1201,
         "深证A股",
         {{"000001", "平安银行", "PAYH"},
          {"000002", "万科A", "WKA"},
          {"184688", "基金开元", "JJKY"},
          {"184689", "基金普惠", "JJPH"}},
         kExchangePeriods},
        {0x1202, "深证B股", {{"200002", "万科B", "WKB"}}, kExchangePeriods, 1000, 3},
    };
}

// Unit 1 and 0 decimals replace the defaults of 1000 and 2, and the night session stands first in
// the period list.
std::vector<DemoKind> DemoFuturesKinds() {
    return {
        {0x4000,
         "上海期货",
         {{"CU2501", "沪铜2501", "HT25"}, {"AL2501", "沪铝2501", "HL25"}, {"RB2501", "螺纹2501", "LW25"}},
         kFuturesPeriods,
         1,
         0},
    };
}

std::vector<DemoKind> DemoForexKinds() {
    return {
        {0x8000,
         "基本汇率",
         {{"EURUSD", "欧元美元", "OYMY"}, {"USDJPY", "美元日元", "MYRY"}},
         kForexPeriods,
         10000,
         4},
    };
}

void RegisterDemoMarkets() {
    const struct {
        WORD key;
        const char* name;
        std::vector<DemoKind> kinds;
    } markets[] = {
        {0x1100, "上海市场", DemoShanghaiKinds()},
        {0x1200, "深证市场", DemoShenzhenKinds()},
        {0x4000, "期货市场", DemoFuturesKinds()},
        {0x8000, "外汇市场", DemoForexKinds()},
    };
    for (const auto& market : markets) {
        CUOBourseInfo* bourse = BuildDemoMarket(market.key, market.name, market.kinds);
        // A refused descriptor still belongs to this function and is deleted here; an accepted one
        // lives until the registry is emptied.
        if (!RegisterBourseInfo(bourse))
            delete bourse;
    }
}
