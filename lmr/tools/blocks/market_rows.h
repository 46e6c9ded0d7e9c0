#pragma once
// The fixed market rows that the market pickers offer: a row is shown only while the code tables
// hold a descriptor for its lookup word, and it stands for the market word of that descriptor's
// first kind, or for a word of its own (the bank rows of the gold market).
#include "platform/base/win_types.h"

#include <span>
#include <vector>

class CListCtrl;
struct StockUserInfo;

struct FixedMarketRow {
    const char* text;
    WORD lookup;
    // The word the row stands for; 0 takes the first kind's market word of the descriptor found.
    WORD ownWord = 0;
};

// The market word a row stands for; 0 when no descriptor answers its lookup (by group, else class).
WORD ResolveMarketRow(const FixedMarketRow& row);

// The exchanges and groups the pickers name in full, a list per market class: forex, domestic
// futures, foreign futures, gold with its banks, world indexes.
extern const std::span<const FixedMarketRow> kFullNameExchanges[5];

// Appends the rows that resolve, numbered on from the list's last row, each with the image and its
// market word as item data; the count appended.
int AppendMarketRows(CListCtrl& list, std::span<const FixedMarketRow> rows, int image);

// The instruments of a market as the active page frame lists them (none without a frame); with the
// market's group of kinds when asked.
std::vector<StockUserInfo*> ActiveFrameMarketStocks(WORD market, BOOL withGroups);
// The markets the pickers search by pinyin initials: those of the forex, futures and foreign classes,
// in this order.
std::vector<WORD> CollectSearchMarkets();
