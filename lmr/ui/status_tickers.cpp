/*
 * Turns index quotes into the display texts of the status bar's tickers. ForEachIndexQuote splits
 * a raw answer into codes and quotes; UpdateTicker stores a quote in its slot of the status index
 * table and rewrites that ticker's five texts if the index is on show. SetColumn takes the same
 * path without a quote, so a ticker switching columns shows what its slot stored earlier. The
 * texts live in one process-wide array, created on demand and freed by DestroyDrawIndexArray.
 * While g_statusIndexTable is null, no text is written.
 */
#include "lmr/ui/status_tickers.h"

#include "common/stock/code_info.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_lookup.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/ui/status_index_table.h"
#include "lmr/ui/uo_status_wnd.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr short kStatusTextColour = 75;
constexpr short kStatusBackColour = 120;
constexpr WORD kIndexQuoteAnswer = 0x0A02;
constexpr int kAnswerHeadSize = 20;
constexpr int kAnswerCountOffset = 16;
// An entry is a CodeInfo directly followed by an IndexTickerQuote; ForEachIndexQuote copies both
// out by their sizes, so those must add up to this stride.
constexpr int kAnswerEntrySize = 36;

DrawIndexArray* g_drawIndexArray = nullptr;

// The type is the first two bytes, copied out because the buffer need not be aligned for a WORD.
// The length check comes first, so a short answer is rejected before it is read.
bool IsIndexQuoteAnswer(const BYTE* answer, int length) {
    if (answer == nullptr || length < kAnswerHeadSize)
        return false;
    WORD type = 0;
    std::memcpy(&type, answer, sizeof(type));
    return type == kIndexQuoteAnswer;
}

ColorProperty* StatusColour(short id) {
    return GetPublicData()->GetColorProperty(id);
}

// Overwrites the first character instead of inserting one, so the text must start with a spare
// character. That is why the placeholders begin with blanks.
void SetSign(CString& text, char sign) {
    if (text.IsEmpty())
        text = CString(sign);
    else
        text.SetAt(0, sign);
}

// Quotes are outside input: differences and scaled values are kept inside the formatter's range.
int ClampToInt(long long value) {
    // A difference of 30000000 times 100 is 3000000000, which is above INT32_MAX and becomes
    // 2147483647.
    return value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
}

CString FormatTickerValue(int value, int reference, int divisor, int decimals, short flags) {
    char buffer[kFormattedValueSize] = {};
    FormatLongValue(value, reference, divisor, static_cast<short>(decimals), buffer, flags);
    return buffer;
}

// The price unit as a divisor: 1-10 count decimals, below 1 means thousandths.
int TickerDivisor(WORD market) {
    const int unit = GetPriceUnit(market);
    if (unit < 1)
        return 1000;
    // A unit of 2 gives 100, while a unit of 100 is returned as it is. Rounding keeps a power that
    // comes out just under a whole number from being cut to the number below.
    if (unit <= 10)
        return static_cast<int>(std::lround(std::pow(10.0, unit)));
    return unit;
}

bool StartsWithAny(const CString& text, std::initializer_list<const char*> prefixes) {
    for (const char* prefix : prefixes)
        if (std::strncmp(text, prefix, std::strlen(prefix)) == 0)
            return true;
    return false;
}

bool ContainsAny(const CString& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (text.Find(part) >= 0)
            return true;
    return false;
}

} // namespace

DrawIndexArray* GetDrawIndexArray() {
    if (g_drawIndexArray == nullptr)
        g_drawIndexArray = new DrawIndexArray;
    return g_drawIndexArray;
}

// The array holds plain pointers, so the entries are deleted before it. Resetting the pointer lets
// a later GetDrawIndexArray start again with an empty array.
void DestroyDrawIndexArray() {
    if (g_drawIndexArray == nullptr)
        return;
    for (INT_PTR i = 0; i < g_drawIndexArray->GetSize(); ++i)
        delete g_drawIndexArray->GetAt(i);
    delete g_drawIndexArray;
    g_drawIndexArray = nullptr;
}

// Creates the entries on the first call and reuses them afterwards, so pointers to them stay
// valid. Just the texts and some colours are reset; the stock held in an entry is left as it was.
void InitTickerTexts(int column) {
    if (g_statusIndexTable == nullptr)
        return;
    DrawIndexArray* texts = GetDrawIndexArray();
    if (texts->GetSize() == 0)
        for (int i = 0; i < kTickerCount * kTickerTexts; ++i)
            texts->Add(new DrawIndexInfo);
    for (INT_PTR i = 0; i < texts->GetSize(); ++i)
        texts->GetAt(i)->text.Empty();
    // A column out of range is allowed and leaves the names blank.
    const bool validColumn = column >= 0 && column < StatusIndexTable::kColumns;
    for (int k = 0; k < kTickerCount; ++k) {
        DrawIndexInfo** entry = texts->GetData() + k * kTickerTexts;
        const StatusIndexSlot* slot = validColumn ? &g_statusIndexTable->slots[k][column] : nullptr;
        entry[0]->text = " " + (slot != nullptr && !slot->IsEmpty() ? slot->stock.GetName() : CString());
        entry[0]->textColour = StatusColour(kStatusTextColour);
        entry[0]->backColour = StatusColour(kStatusBackColour);
        entry[1]->text = "     —";
        // Among a ticker's texts the difference is the one that carries an arrow.
        entry[2]->arrow = 1;
        entry[2]->text = "    —";
        entry[4]->textColour = StatusColour(kStatusTextColour);
        entry[4]->text = "    —";
        entry[3]->textColour = nullptr;
        entry[3]->text = "   —%";
    }
}

// The order of the tests matters: the silver and gold codes come first, whatever their market, so
// XAGUSD gets 0 and not the 4 that ends the list. The code must not be null.
int GetTickerDecimals(const CodeInfo* code) {
    const CString text = CodeInfoToText(code);
    if (StartsWithAny(text, {"AGT+D", "XAGUSD"}) || text == "AG1" || text == "AG15")
        return 0;
    // Markets outside the 0x8000 group take their decimals from the market data; the rules below
    // are for that group alone.
    if (static_cast<WORD>(code->market & 0xF000) != 0x8000)
        return GetPriceDecimals(code);
    if (text == "USD")
        return 4;
    if (text.Find("USDJPY") >= 0)
        return 3;
    if (ContainsAny(
            text, {"BTCUSD", "BFNUSD", "BSTUSD", "COIUSD", "IBIUSD", "KRKUSD", "LTCUSD", "ETHUSD", "BCHUSD"}))
        return 2;
    return 4;
}

// A null quote means "show what the slot has stored". currentColumnOnly limits the search to the
// column on show; otherwise a quote also reaches indexes that are hidden now.
void UpdateTicker(const CodeInfo* code, const IndexTickerQuote* quote, int currentColumnOnly) {
    if (code == nullptr || code->market == 0 || CodeInfoToText(code).IsEmpty() ||
        g_statusIndexTable == nullptr)
        return;
    DrawIndexArray* texts = GetDrawIndexArray();
    if (texts->GetSize() == 0)
        InitTickerTexts(0);
    if (texts->GetSize() < kTickerCount * kTickerTexts)
        return;
    const StockUserInfo* stock = GetStockUserInfo(code, FALSE);
    if (stock == nullptr)
        return;
    StatusIndexSlot* slot = nullptr;
    // The result serves as the position of the ticker's first text in the array; negative means
    // that no slot holds the code.
    const int base = currentColumnOnly ? g_statusIndexTable->FindSlotInColumn(code, &slot)
                                       : g_statusIndexTable->FindSlot(code, &slot);
    if (base < 0)
        return;
    DrawIndexInfo** entry = texts->GetData() + base;
    if (quote != nullptr) {
        // Stored before the check for the shown index, so a quote for a hidden column is not lost
        // when the method returns early.
        slot->quote = *quote;
        // Kept for later when the ticker shows another index now.
        const CString slotName = slot->stock.GetName();
        CString shownName = entry[0]->text;
        // The shown text is compared too, because InitTickerTexts writes the name without setting
        // the entry's stock. Trim removes the blank in front. Without this second test the first
        // quote after a reset would be ignored.
        if (entry[0]->stock.GetName() != slotName && shownName.Trim() != slotName)
            return;
    }
    const IndexTickerQuote& shown = slot->quote;
    entry[0]->stock.CopyFrom(stock);
    const CString name = stock->GetName();
    entry[0]->text = " " + (name.IsEmpty() ? CodeInfoToText(code) : name);

    const int divisor = TickerDivisor(code->market);
    const int decimals = GetTickerDecimals(code);
    const int latest = shown.latest;
    // The first positive previous close of the quote counts, then the stock's own.
    const int prevClose = shown.prevClose > 0        ? shown.prevClose
                          : shown.prevCloseAgain > 0 ? shown.prevCloseAgain
                                                     : stock->prevClose;
    // Both prices are positive when they are subtracted, so the int difference cannot overflow.
    // Without a trade or a previous close the change is 0 and the sign is '='.
    const double change =
        latest > 0 && prevClose > 0 ? static_cast<double>(latest - prevClose) / divisor : 0.0;
    const char sign = change < 0 ? '-' : change == 0 ? '=' : '+';

    entry[1]->text = FormatTickerValue(latest, prevClose, divisor, decimals, kFormatNoPlus);
    SetSign(entry[1]->text, sign);
    // Widened before subtracting, since here either price may be zero or negative.
    const long long difference = static_cast<long long>(latest) - prevClose;
    entry[2]->text = latest > 0
                         ? FormatTickerValue(ClampToInt(difference), 0, divisor, decimals, kFormatNoPlus)
                         : CString("     —");
    SetSign(entry[2]->text, sign);
    const SHORT marketClass = GetMarketClass(code->market);
    // Markets outside these two classes keep a blank amount. For an index, 12345678000 / 1000000
    // gives "12345.68亿".
    char amount[kFormattedValueSize] = " ";
    if (marketClass == 0x1000 || marketClass == 0x2000) {
        if (IsIndexMarket(code->market))
            std::snprintf(amount, sizeof(amount), " %.2lf亿", shown.amount / 1000000.0);
        else
            std::snprintf(amount, sizeof(amount), " %.2lf万", shown.amount / 10000.0);
    }
    entry[4]->text = amount;
    // The previous close is the divisor: 3100000 against 3000000 gives 100000 * 100 / 3000000,
    // shown as 3.33%.
    entry[3]->text = latest > 0
                         ? FormatTickerValue(ClampToInt(difference * 100), 0, prevClose, 2, kFormatPercent)
                         : CString("    —%");
    SetSign(entry[3]->text, sign);
    if (g_statusWnd != nullptr)
        g_statusWnd->OnIndexQuotes(nullptr);
}

// A valid column is taken as given; any other value moves on by one and wraps to 0 after the last
// used column. With columns 0 and 1 in use, repeated calls with -1 alternate between them.
void StatusIndexTable::SetColumn(int column) {
    const int last = LastUsedColumn();
    if (column >= 0 && column < kColumns) {
        currentColumn = column;
    } else if (++currentColumn > last) {
        currentColumn = 0;
    }
    // The null quote makes each ticker show its stored one, and the 1 keeps the search from
    // finding the same index in another column.
    for (int row = 0; row < kRows; ++row)
        UpdateTicker(&slots[row][currentColumn].stock.code, nullptr, 1);
}

int ForEachIndexQuote(const BYTE* answer, int length, const IndexQuoteVisit& visit) {
    if (!IsIndexQuoteAnswer(answer, length))
        return 0;
    WORD count = 0;
    std::memcpy(&count, answer + kAnswerCountOffset, sizeof(count));
    // The stated count is outside input: only entries inside the answer's bytes are read.
    const int fitting = (length - kAnswerHeadSize) / kAnswerEntrySize;
    const int taken = count < fitting ? count : fitting;
    for (int i = 0; i < taken; ++i) {
        const BYTE* entry = answer + kAnswerHeadSize + i * kAnswerEntrySize;
        CodeInfo code;
        IndexTickerQuote quote;
        std::memcpy(&code, entry, sizeof(code));
        std::memcpy(&quote, entry + sizeof(code), sizeof(quote));
        visit(code, quote);
    }
    return taken;
}

int UpdateTickersFromAnswer(const BYTE* answer, int length) {
    const int taken =
        ForEachIndexQuote(answer, length, [](const CodeInfo& code, const IndexTickerQuote& quote) {
            UpdateTicker(&code, &quote, 0);
        });
    // The status bar gets the whole answer once, after all its entries are stored, and also when
    // none was taken. An answer of another type is not passed on.
    if (g_statusWnd != nullptr && IsIndexQuoteAnswer(answer, length))
        g_statusWnd->OnIndexQuotes(answer);
    return taken;
}
