/*
 * Builds the demo instruments beyond the mainland shares and holds the fixed tables they come
 * from. AppendDemoWorldInstruments runs a chain of appenders on one vector, and each fills its
 * instruments through DemoWorldInstrument, which finds the price unit by market word among the
 * kinds. Hong Kong stocks draw price, scale and board lot from the seed and their position in the
 * vector, and futures contracts name their continuous contract by position, so the order of the
 * calls and the entries ahead of them shape the result.
 */
#include "tools/demo_market/demo_instrument_tables.h"

#include "tools/demo_market/demo_model.h"
#include "tools/demo_market/demo_random.h"

#include <cstdio>

namespace {

// The three draws of a stock share the seed and the position; this tag alone keeps them apart.
constexpr uint64_t kDemoDrawWorldPrice = 401;
constexpr uint64_t kDemoDrawWorldScale = 402;
constexpr uint64_t kDemoDrawBoardLot = 403;

constexpr WORD kDemoBlockIndexMarket = 0x110E;
constexpr int kDemoContractsPerCommodity = 4;
// Twenty is the most the name parts tell apart: a twenty-first stock would take the lead, follower
// and trade of the first again.
constexpr int kDemoHongKongStocks = 20;
// The growth board, the second Hong Kong stock market, with its 08xxx codes.
constexpr WORD kDemoHongKongGrowthMarket = 0x2200;
// Up to ten growth stocks get names of their own; from n = 10 on, the names of n - 10 return.
constexpr int kDemoHongKongGrowthStocks = 6;
// Contracts list this many months before their delivery month.
constexpr int kDemoContractLife = 12;

// A futures commodity: its contracts and its continuous contract.
struct DemoCommodity {
    WORD market;
    const char* prefix;
    const char* name;
    const char* initials;
    // The continuous contract's first price, in price units.
    LONG firstPrice;
    // Each month further out trades this many thousandths above the continuous contract.
    int premiumPerMille;
    // The day's volume scale in lots.
    DWORD volumeScale;
    DemoClass cls;
};
// First prices count in the price unit of the market's kind: 38000 for "IF" at a unit of 10 is
// 3800.0. A market word added here needs a row in DemoKindSpecs, or its instruments keep the
// default unit.
const DemoCommodity kDemoCommodities[] = {
    {0x4200, "CU", "沪铜", "HT", 68000, 3, 400000, DemoClass::Future},
    {0x4201, "AL", "沪铝", "HL", 19000, 2, 300000, DemoClass::Future},
    {0x4500, "IF", "股指", "GZ", 38000, -2, 200000, DemoClass::IndexFuture},
};

// A Hong Kong name: two leading characters and a line of business.
struct DemoNamePart {
    const char* text;
    const char* initials;
};
// DemoHongKongStock has the lengths of the three name tables written in as the moduli 10, 4 and 5,
// so they change together.
const DemoNamePart kDemoHongKongLeads[] = {{"港", "G"}, {"九", "J"}, {"利", "L"}, {"宝", "B"}, {"富", "F"},
                                           {"长", "C"}, {"中", "Z"}, {"友", "Y"}, {"建", "J"}, {"联", "L"}};
const DemoNamePart kDemoHongKongFollowers[] = {{"龙", "L"}, {"湾", "W"}, {"丰", "F"}, {"和", "H"}};
const DemoNamePart kDemoHongKongTrades[] = {
    {"控股", "KG"}, {"国际", "GJ"}, {"地产", "DC"}, {"电讯", "DX"}, {"银行", "YH"}};
// Board lots of Hong Kong stocks.
const LONG kDemoBoardLots[] = {100, 200, 400, 500, 1000, 2000};

struct DemoPair {
    WORD market;
    const char* code;
    const char* name;
    const char* initials;
    LONG firstPrice;
};
const DemoPair kDemoPairs[] = {
    {0x8100, "EURUSD", "欧元美元", "OYMY", 10850}, {0x8100, "GBPUSD", "英镑美元", "YBMY", 12700},
    {0x8100, "AUDUSD", "澳元美元", "AYMY", 6600},  {0x8100, "USDCHF", "美元瑞郎", "MYRL", 8800},
    {0x8101, "EURGBP", "欧元英镑", "OYYB", 8550},  {0x8101, "EURCHF", "欧元瑞郎", "OYRL", 9550},
    {0x8102, "XAUUSD", "伦敦金", "LDJ", 235000},   {0x8102, "XAGUSD", "伦敦银", "LDY", 2850},
};

// Fills what the appended instruments have in common; the callers add the first price and, where
// there is one, the volume scale. The lot of 1 stands unless replaced, as for Hong Kong stocks.
DemoInstrument DemoWorldInstrument(WORD market, const std::string& code, const std::string& name,
                                   const std::string& abbreviation, DemoClass cls) {
    DemoInstrument instrument;
    instrument.market = market;
    instrument.code = code;
    instrument.name = name;
    instrument.abbreviation = abbreviation;
    instrument.cls = cls;
    instrument.isIndex = IsDemoIndexClass(cls);
    instrument.lot = 1;
    if (const DemoKindSpec* kind = FindDemoKindSpec(market))
        instrument.priceUnit = kind->priceUnit;
    return instrument;
}

// The month count of a YYYYMMDD date, and back to YYMM and to the 16th of that month.
int DemoMonthOf(LONG date) {
    // January counts as 0, so adding months carries into the next year by itself: 20241115 gives
    // 2024 * 12 + 10 = 24298, and two months on is 24300, January 2025.
    return static_cast<int>(date / 10000) * 12 + static_cast<int>(date / 100 % 100) - 1;
}
int DemoYearMonthText(int month) {
    // 24300 gives 25 * 100 + 0 + 1 = 2501.
    return (month / 12 % 100) * 100 + month % 12 + 1;
}
LONG DemoSixteenthOf(int month) {
    return static_cast<LONG>((month / 12) * 10000 + (month % 12 + 1) * 100 + 16);
}

// Codes count from "1B0001" in the order of DemoBlockSpecs, so reordering the blocks moves the
// codes to other names. The first price is 1000.00 at the kind's unit of 1000.
void AppendBlockIndexes(std::vector<DemoInstrument>& instruments) {
    int n = 0;
    for (const DemoBlockSpec& block : DemoBlockSpecs()) {
        char code[8];
        std::snprintf(code, sizeof code, "1B%04d", ++n);
        DemoInstrument index =
            DemoWorldInstrument(kDemoBlockIndexMarket, code, std::string(block.name) + "板块",
                                std::string(block.initials) + "BK", DemoClass::BlockIndex);
        index.firstPrice = 1000000;
        instruments.push_back(index);
    }
}

void AppendFutures(LONG tradeDate, std::vector<DemoInstrument>& instruments) {
    const int tradeMonth = DemoMonthOf(tradeDate);
    for (const DemoCommodity& commodity : kDemoCommodities) {
        // Read before the push, this is the position the continuous contract is about to take. A
        // position survives the vector's growth, where a pointer would not.
        const int continuous = static_cast<int>(instruments.size());
        DemoInstrument base = DemoWorldInstrument(commodity.market, std::string(commodity.prefix) + "0000",
                                                  std::string(commodity.name) + "连续",
                                                  std::string(commodity.initials) + "LX", commodity.cls);
        base.firstPrice = commodity.firstPrice;
        base.shares = commodity.volumeScale;
        instruments.push_back(base);
        // The contracts of the next months, each a little further from the continuous contract.
        for (int k = 1; k <= kDemoContractsPerCommodity; ++k) {
            char month[8];
            // A trade date in November 2024 gives 2412, 2501, 2502 and 2503.
            std::snprintf(month, sizeof month, "%04d", DemoYearMonthText(tradeMonth + k));
            // The pinyin initials leave the month's digits out.
            DemoInstrument contract =
                DemoWorldInstrument(commodity.market, std::string(commodity.prefix) + month,
                                    std::string(commodity.name) + month, commodity.initials, commodity.cls);
            contract.follows = continuous;
            // Copper's contracts stand 3, 6, 9 and 12 thousandths above the continuous one, while
            // their volume scale shrinks to a half, a third, a quarter and a fifth.
            contract.premiumPerMille = commodity.premiumPerMille * k;
            // The December 2024 contract lists on 20231216, or on the demo's first day if that is
            // later. While k stays below the contract life, the listing month comes before the
            // trade month.
            contract.listedOn = std::max(kDemoFirstDay, DemoSixteenthOf(tradeMonth + k - kDemoContractLife));
            contract.firstPrice = commodity.firstPrice;
            contract.shares = static_cast<DWORD>(commodity.volumeScale / static_cast<DWORD>(k + 1));
            instruments.push_back(contract);
        }
    }
}

// A Hong Kong stock of a market, named from the name parts (a lead, the follower, the n-th trade) and
// drawn at its position.
DemoInstrument DemoHongKongStock(uint64_t seed, WORD market, const char* code, int n, int follows,
                                 uint64_t key) {
    const DemoNamePart& lead = kDemoHongKongLeads[n % 10];
    const DemoNamePart& follower = kDemoHongKongFollowers[follows % 4];
    const DemoNamePart& trade = kDemoHongKongTrades[n % 5];
    DemoInstrument stock = DemoWorldInstrument(
        market, code, std::string(lead.text) + follower.text + trade.text,
        std::string(lead.initials) + follower.initials + trade.initials, DemoClass::HongKongStock);
    stock.firstPrice =
        static_cast<LONG>(DemoDrawBetween(DemoDraw({seed, kDemoDrawWorldPrice, key}), 2000, 120000));
    stock.shares =
        static_cast<DWORD>(DemoDrawBetween(DemoDraw({seed, kDemoDrawWorldScale, key}), 20000, 600000));
    // The modulus is the length of kDemoBoardLots.
    stock.lot = kDemoBoardLots[DemoDraw({seed, kDemoDrawBoardLot, key}) % 6];
    return stock;
}

void AppendHongKong(uint64_t seed, std::vector<DemoInstrument>& instruments) {
    DemoInstrument index = DemoWorldInstrument(0x2300, "HKI", "香江指数", "XJZS", DemoClass::HongKongIndex);
    index.firstPrice = 18000000;
    instruments.push_back(index);
    for (int n = 0; n < kDemoHongKongStocks; ++n) {
        char code[8];
        std::snprintf(code, sizeof code, "%05d", 1 + n * 3);
        // The size is read before the push, so the key equals the new stock's position. Followers
        // 0 and 1 go to the first ten stocks, 2 and 3 to the next ten, which gives a lead's second
        // stock another name.
        instruments.push_back(
            DemoHongKongStock(seed, 0x2100, code, n, n / 10 * 2 + n % 2, instruments.size()));
    }
}

// Appended after the other markets, so that their draws stay as they were.
void AppendHongKongGrowthBoard(uint64_t seed, std::vector<DemoInstrument>& instruments) {
    for (int n = 0; n < kDemoHongKongGrowthStocks; ++n) {
        char code[8];
        std::snprintf(code, sizeof code, "%05d", 8001 + n * 7);
        // Each lead takes a follower that the main board's stocks never pair with it.
        instruments.push_back(
            DemoHongKongStock(seed, kDemoHongKongGrowthMarket, code, n, (n + 1) % 2, instruments.size()));
    }
}

void AppendForex(std::vector<DemoInstrument>& instruments) {
    for (const DemoPair& pair : kDemoPairs) {
        DemoInstrument instrument =
            DemoWorldInstrument(pair.market, pair.code, pair.name, pair.initials, DemoClass::Forex);
        instrument.firstPrice = pair.firstPrice;
        // Ticks of the day rather than traded volume.
        instrument.shares = 4000000;
        instruments.push_back(instrument);
    }
}

} // namespace

const std::vector<DemoMarketSpec>& DemoMarketSpecs() {
    static const std::vector<DemoMarketSpec> specs = {
        {0x1100, "上海市场"}, {0x1200, "深证市场"}, {0x2100, "香港主板"}, {0x2200, "香港创业板"},
        {0x2300, "香港指数"}, {0x4200, "上海期货"}, {0x4500, "股指期货"}, {0x8100, "外汇市场"},
    };
    return specs;
}

const std::vector<DemoKindSpec>& DemoKindSpecs() {
    static const std::vector<DemoKindSpec> specs = {
        {0x1100, "上证指数", 1000, 2, DemoClass::ExchangeIndex},
        {0x1101, "上证A股", 1000, 2, DemoClass::ExchangeStock},
        {0x110E, "板块指数", 1000, 2, DemoClass::BlockIndex},
        {0x1200, "深证指数", 1000, 2, DemoClass::ExchangeIndex},
        {0x1201, "深证A股", 1000, 2, DemoClass::ExchangeStock},
        {0x2100, "香港主板", 1000, 3, DemoClass::HongKongStock},
        {0x2200, "创业板", 1000, 3, DemoClass::HongKongStock},
        {0x2300, "香港指数", 1000, 2, DemoClass::HongKongIndex},
        {0x4200, "沪铜", 1, 0, DemoClass::Future},
        {0x4201, "沪铝", 1, 0, DemoClass::Future},
        {0x4500, "股指期货", 10, 1, DemoClass::IndexFuture},
        {0x8100, "基本汇率", 10000, 4, DemoClass::Forex},
        {0x8101, "交叉汇率", 10000, 4, DemoClass::Forex},
        {0x8102, "贵金属", 100, 2, DemoClass::Forex},
    };
    return specs;
}

const DemoKindSpec* FindDemoKindSpec(WORD market) {
    for (const DemoKindSpec& spec : DemoKindSpecs())
        if (spec.market == market)
            return &spec;
    return nullptr;
}

// kDemoIndustryBlocks relies on the five industries standing first; a sixth would go before the
// regions with that count raised, and would shift the regions' index codes.
const std::vector<DemoBlockSpec>& DemoBlockSpecs() {
    static const std::vector<DemoBlockSpec> specs = {{"银行", "YH"}, {"证券", "ZQ"}, {"地产", "DC"},
                                                     {"医药", "YY"}, {"科技", "KJ"}, {"华东", "HD"},
                                                     {"华南", "HN"}, {"华北", "HB"}};
    return specs;
}

// Adds 58 entries behind those already in the vector: 8 block indexes, 15 futures, 21 of Hong
// Kong's main board and index, 8 pairs and 6 growth stocks. With n entries ahead, the first Hong
// Kong stock draws with key n + 24, so a different n changes its price.
void AppendDemoWorldInstruments(uint64_t seed, LONG tradeDate, std::vector<DemoInstrument>& instruments) {
    AppendBlockIndexes(instruments);
    AppendFutures(tradeDate, instruments);
    AppendHongKong(seed, instruments);
    AppendForex(instruments);
    AppendHongKongGrowthBoard(seed, instruments);
}
