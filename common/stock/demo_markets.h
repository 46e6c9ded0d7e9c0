#pragma once
// Ready-made markets for the tests of the code tables and of everything built on them: Shanghai and
// Shenzhen with their kinds, a futures market with a night session and foreign exchange, filled and
// indexed as the market initialisation leaves them (before the derived kinds are added).
#include "common/stock/bourse_info.h"
#include "platform/base/win_types.h"

#include <string>
#include <vector>

struct DemoStock {
    // Code and name as the record stores them (GBK); the abbreviation is the pinyin initials.
    std::string code;
    std::string name;
    std::string abbreviation;
};

struct DemoKind {
    WORD market;
    std::string name;
    std::vector<DemoStock> stocks;
    std::vector<TradingPeriod> periods;
    WORD priceUnit = 1000;
    SHORT priceDecimals = 2;
};

constexpr LONG kDemoTradeDate = 20240105;

// The kind entry of a demo kind whose records start at firstPosition of the market's table.
void FillDemoKindEntry(MarketKindEntry& entry, const DemoKind& kind, int firstPosition);

// A descriptor of market word key (not registered) whose kinds follow each other in the record
// table in the given order; each kind's total minutes are the sum of its periods.
CUOBourseInfo* BuildDemoMarket(WORD key, const std::string& name, const std::vector<DemoKind>& kinds);

// The demo markets' kinds.
std::vector<DemoKind> DemoShanghaiKinds();
std::vector<DemoKind> DemoShenzhenKinds();
std::vector<DemoKind> DemoFuturesKinds();
std::vector<DemoKind> DemoForexKinds();

// Builds and registers Shanghai 0x1100, Shenzhen 0x1200, futures 0x4000 and foreign exchange 0x8000.
// The caller frees them with FreeAllBourseInfo.
void RegisterDemoMarkets();
