#pragma once
// The tab code of a report tab, as the tab settings dialogs read and write it: ";"-separated pieces,
// "82", the page kind in decimal (8100 a market list, 200 a block list, 300 the own selection), the
// market word in hexadecimal, a name and the pop-up menu value in decimal. Empty pieces do not count.
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

// The code's non-empty pieces; their count.
int SplitTabCode(const CString& code, CStringArray& pieces);
// A market word as a code writes it: lower-case hexadecimal without leading zeros, at most its last
// four digits (0x8100 gives "8100", 0x410 "410").
CString FormatTabMarketWord(WORD market);
// The trimmed name of the market kind a code's market piece names; empty for a piece that lists
// several markets or a kind the descriptors do not have.
CString TabMarketKindName(const CString& marketPiece);

// A market kind the code tables use: named, and with instruments.
struct MarketKindInUse {
    CString name;
    WORD market;
};
// Every descriptor's kinds in use in market order (the block market and the reserved one left out),
// then those of 0x1140 from index 30 to 35; with a class, only the kinds of that class.
std::vector<MarketKindInUse> CollectMarketKindsInUse(WORD marketClass = 0);
