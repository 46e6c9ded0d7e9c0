#pragma once
// Market initialisation packets for tests, benchmarks and the demo quote server: entries built from
// the demo markets or by hand, an optional display-name block, and counts that may lie.
#include "common/stock/blank_padded_code.h"
#include "common/stock/bourse_info.h"
#include "common/stock/code_info.h"
#include "common/stock/demo_markets.h"
#include "platform/base/win_types.h"

#include <optional>
#include <string>
#include <vector>

struct InitPacketStock {
    // At most 16 bytes are written; a name of 16 bytes has no terminator.
    std::string name;
    CodeInfo code{};
    LONG prevClose = 0;
    DWORD avgVolume5 = 0;
};

struct InitPacketEntry {
    std::string name;
    WORD market = 0;
    LONG tradeDate = kDemoTradeDate;
    DWORD stamp = 0;
    std::vector<MarketKindEntry> kinds;
    std::vector<InitPacketStock> stocks;
    // The counts written into the entry in place of the vectors' sizes: lying counts make cut or
    // inflated entries.
    std::optional<int> announcedKinds;
    std::optional<int> announcedStocks;
};

// An entry of a demo market: its kinds in order, every kind's stocks after each other, previous
// closes 1000 + position and five-day volumes 500 + position.
InitPacketEntry DemoInitEntry(WORD market, const std::string& name, const std::vector<DemoKind>& kinds);
// The demo Shanghai (0x1100) and Shenzhen (0x1200) entries.
std::vector<InitPacketEntry> DemoExchangeInitEntries();

// The packet: answer head of type 0x0101, entry count (announcedEntries, else the entries plus
// the name block), push flag, then the name block when overrides is given (its text cut or zero-padded to
// 30720 bytes) and the entries. Without a name block the first entry needs an empty name: a first
// entry with a leading text is read as the name block.
std::string BuildInitPacket(const std::vector<InitPacketEntry>& entries,
                            const std::string* overrides = nullptr, SHORT push = 0,
                            std::optional<int> announcedEntries = {});
// The bytes of one entry.
std::string BuildInitEntry(const InitPacketEntry& entry);
