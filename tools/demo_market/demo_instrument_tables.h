#pragma once
// The fixed tables of the demo markets beyond the Shanghai and Shenzhen shares: the market
// descriptors and their kinds (names, price units, decimals), the eight system blocks whose
// Shanghai block indexes count their members, the futures commodities, the Hong Kong stocks and
// index, and the currency pairs and metals. Names are invented; the codes follow each market's form.
#include "tools/demo_market/demo_classes.h"

#include <cstdint>
#include <string>
#include <vector>

struct DemoInstrument;

// One market descriptor of the initialisation packet.
struct DemoMarketSpec {
    WORD group;
    const char* name;
};
const std::vector<DemoMarketSpec>& DemoMarketSpecs();

// One kind of a market: its market word (the low four bits are its slot in the descriptor).
struct DemoKindSpec {
    WORD market;
    const char* name;
    WORD priceUnit;
    SHORT priceDecimals;
    DemoClass cls;
};
const std::vector<DemoKindSpec>& DemoKindSpecs();
// The kind of a market word; null for a word the demo has no kind of.
const DemoKindSpec* FindDemoKindSpec(WORD market);

// The system blocks: "银行" ... in a fixed order, with the pinyin initials of each name. The first
// five are industries, the other three regions.
struct DemoBlockSpec {
    const char* name;
    const char* initials;
};
const std::vector<DemoBlockSpec>& DemoBlockSpecs();
constexpr size_t kDemoIndustryBlocks = 5;

// Appends the Shanghai block indexes (one per system block), the futures, the Hong Kong main board
// and index, the foreign exchange and metals and the Hong Kong growth board, in that order, for the
// seed and the trade date (which decides the months of the futures contracts). Their draws are keyed
// by their positions.
void AppendDemoWorldInstruments(uint64_t seed, LONG tradeDate, std::vector<DemoInstrument>& instruments);
