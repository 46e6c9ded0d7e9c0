#pragma once
// The fixed market rows that the market pickers offer: a row is shown only while the code tables
// hold a descriptor for its lookup word, and it stands for the market word of that descriptor's
// first kind, or for a word of its own (the bank rows of the gold market).
#include "platform/base/win_types.h"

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

// Appends the rows that resolve, numbered on from the list's last row, each with the image and its
// market word as item data; the count appended.
int AppendMarketRows(CListCtrl& list, const FixedMarketRow* rows, int count, int image);
template <int N> int AppendMarketRows(CListCtrl& list, const FixedMarketRow (&rows)[N], int image) {
    return AppendMarketRows(list, rows, N, image);
}

// The instruments of a market as the active page frame lists them (none without a frame); with the
// market's group of kinds when asked.
std::vector<StockUserInfo*> ActiveFrameMarketStocks(WORD market, BOOL withGroups);
// The markets the pickers search by pinyin initials: those of the forex, futures and foreign classes,
// in this order.
std::vector<WORD> CollectSearchMarkets();
