#pragma once
// The twenty display texts of the four status-bar index tickers (name, value, change, percentage
// and amount per ticker) and how index quotes turn into them. The texts begin with a sign character
// ('+', '-', '=' or a blank) that picks the colour and is not shown.
#include "common/formula/output_line.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>

struct IndexTickerQuote;

struct DrawIndexInfo {
    StockUserInfo stock;
    CString text;
    BYTE arrow = 0;
    // Named colours of the settings, so a colour change shows at once; null colours by sign.
    ColorProperty* textColour = nullptr;
    ColorProperty* backColour = nullptr;
};

using DrawIndexArray = CArray<DrawIndexInfo*, DrawIndexInfo*>;

constexpr int kTickerCount = 4;
constexpr int kTickerTexts = 5;

// The process-wide array, made empty on first use.
DrawIndexArray* GetDrawIndexArray();
// Deletes the entries and the array.
void DestroyDrawIndexArray();

// Placeholder texts for every ticker, names from the column of the process-wide table.
void InitTickerTexts(int column);
// Takes a quote (or, without one, the slot's stored quote) of an index into its slot and, when the
// ticker shows that index now, into its texts.
void UpdateTicker(const CodeInfo* code, const IndexTickerQuote* quote, int currentColumnOnly);
int GetTickerDecimals(const CodeInfo* code);
// Each entry of a 0x0A02 answer: a 20-byte head with the entry count at offset 16, then 36-byte
// entries (code, quote). Only entries lying wholly inside the answer are visited; the number visited.
using IndexQuoteVisit = std::function<void(const CodeInfo& code, const IndexTickerQuote& quote)>;
int ForEachIndexQuote(const BYTE* answer, int length, const IndexQuoteVisit& visit);
// Every entry of a 0x0A02 answer into the tickers, then the whole answer to the status bar. The
// number taken.
int UpdateTickersFromAnswer(const BYTE* answer, int length);
