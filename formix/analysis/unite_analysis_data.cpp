/*
 * Reads the companies of the linked analysis from an ini file and makes the text of one cell for a
 * company and a column id. Loading turns each numbered section into a line of up to three share
 * pointers that come from the caller's resolver. For a cell, the id selects both the share and the
 * kind of figure, and the caller's lookups supply the quote or finance record. A share, record or
 * value that cannot be had mostly ends as an empty text.
 */
#include "formix/analysis/unite_analysis_data.h"

#include "common/stock/finance_records.h"
#include "common/stock/stock_user_info.h"
#include "common/store/field_values.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// The longest text a key of the line file gives.
constexpr DWORD kUniteTextBytes = 100;
// Each share has a block of 14 ids, with the same field at the same place in each: 11223 + 3,
// 11237 + 3 and 11251 + 3 are the volumes of the A, B and H share.
constexpr WORD kAColumns = 11223;
constexpr WORD kBColumns = 11237;
constexpr WORD kHColumns = 11251;
constexpr WORD kAfterHColumns = 11265;
constexpr int kTotalSharesField = 11151;
constexpr int kFloatAField = 11157;
constexpr int kFloatBField = 11155;
constexpr int kFloatHField = 11156;
// A share's columns that are quote fields of its real-time record, by position in the share's block.
struct UniteQuoteColumn {
    WORD offset;
    int field;
};
// PriceRatioText takes the last price from entry 0, so that entry must stay first.
constexpr UniteQuoteColumn kUniteQuoteColumns[] = {
    {2, 10049},  // "最新价": "现价"
    {3, 10051},  // "成交量": "总手"
    {6, 10057},  // "涨幅": "涨幅%"
    {11, 10124}, // "市盈率"
    {12, 10122}, // "换手率"
};
// A value this small counts as zero.
constexpr double kUniteZeroSquare = 0.00001;

CString ReadKey(LPCSTR path, LPCSTR section, LPCSTR key) {
    char text[kUniteTextBytes] = "";
    ::GetPrivateProfileString(section, key, "", text, kUniteTextBytes, path);
    CString value(text);
    value.Trim();
    return value;
}

// Sets named as soon as both type and code are present, even when no share comes of them; it never
// clears it. The returned share belongs to the resolver's side.
StockUserInfo* ReadListing(LPCSTR path, LPCSTR section, char letter, const UniteStockResolver& resolve,
                           bool& named) {
    const CString type = ReadKey(path, section, CString(letter) + "-Type");
    const CString code = ReadKey(path, section, CString(letter) + "-Code");
    if (type.IsEmpty() || code.IsEmpty())
        return nullptr;
    named = true;
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it, so an old error would otherwise reject
    // a good number.
    errno = 0;
    const long market = std::strtol(type.GetString(), &end, 10);
    // A type that is not a market word names no share.
    if (*end != '\0' || errno != 0 || market < 0 || market > 0xFFFF)
        return nullptr;
    CodeInfo key{};
    key.market = static_cast<WORD>(market);
    // The key starts zeroed, so a shorter code is padded with zeros; a longer one is cut at the
    // size of the field.
    std::memcpy(key.code, code.GetString(), std::min<size_t>(code.GetLength(), sizeof(key.code)));
    return resolve ? resolve(key) : nullptr;
}

// Ids outside the three blocks fall to the A share, so such a column stays empty for a company
// without one.
const StockUserInfo* ShareOf(WORD id, const CUniteLineData& line) {
    if (id >= kAColumns && id < kBColumns)
        return line.a;
    if (id >= kBColumns && id < kHColumns)
        return line.b;
    if (id >= kHColumns && id < kAfterHColumns)
        return line.h;
    return line.a;
}

} // namespace

// The old lines are dropped even when the file is missing. Lines are held by pointer, so their
// addresses survive growth of the vector.
BOOL LoadUniteLines(LPCSTR path, const UniteStockResolver& resolve, UniteLines& lines) {
    lines.clear();
    if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    for (int section = 0;; ++section) {
        CString name;
        name.Format("%d", section);
        bool named = false;
        auto line = std::make_unique<CUniteLineData>();
        line->a = ReadListing(path, name, 'A', resolve, named);
        line->b = ReadListing(path, name, 'B', resolve, named);
        line->h = ReadListing(path, name, 'H', resolve, named);
        // Only a section without any complete type and code pair ends the reading. One whose
        // listings all fail to resolve still adds a line, with null shares.
        if (!named)
            return TRUE;
        lines.push_back(std::move(line));
    }
}

namespace {

// The quote field of the share's record, or the invalid value.
double QuoteValue(const StockUserInfo* share, int field, const UniteQuoteLookup& quote) {
    const UniteQuote found = share && quote ? quote(*share) : UniteQuote{};
    return found.record ? GetQuoteColumnValue(found.record, field, found.divisor) : kInvalidFieldValue;
}

// The square makes the test independent of sign: 0.002 squared is 0.000004, below the limit, so it
// becomes "0.00" whatever the format.
CString NumberText(double value, const char* format) {
    CString text;
    if (value * value < kUniteZeroSquare)
        text = "0.00";
    else
        text.Format(format, value);
    return text;
}

// The A share's last price over the other share's; empty without the other share or its price.
CString PriceRatioText(const StockUserInfo* other, const CUniteLineData& line, const UniteQuoteLookup& quote) {
    if (!line.a || !other)
        return CString();
    const double mine = QuoteValue(line.a, kUniteQuoteColumns[0].field, quote);
    const double theirs = QuoteValue(other, kUniteQuoteColumns[0].field, quote);
    // A divisor close to zero counts as no price, which keeps the division defined. Prices of
    // 12.50 and 5.00 give "2.50".
    if (mine == kInvalidFieldValue || theirs == kInvalidFieldValue || theirs * theirs < kUniteZeroSquare)
        return CString();
    return NumberText(mine / theirs, "%.2f");
}

// The record is that of the A share for the B and H ratios too, as it holds the figures of all
// three.
CString FinanceText(WORD id, const CUniteLineData& line, const UniteFinanceLookup& finance) {
    const HisFinanceData* record = line.a && finance ? finance(*line.a) : nullptr;
    if (!record)
        return CString();
    // A missing total counts as 0, which shows as "0.000000" in the capital column and "0.00%" in
    // the ratios.
    double total = GetFinanceFieldValue(record, kTotalSharesField);
    if (total == kInvalidFieldValue)
        total = 0;
    CString text;
    if (id == kUniteTotalShares) {
        text.Format("%f", total);
        return text;
    }
    const int field = id == kUniteAFloatRatio   ? kFloatAField
                      : id == kUniteBFloatRatio ? kFloatBField
                                                : kFloatHField;
    const double part = GetFinanceFieldValue(record, field);
    // A part of 30 in a total of 120 gives "25.00%".
    text.Format("%2.2f%%", total != 0 && part != kInvalidFieldValue ? part / total * 100 : 0.0);
    return text;
}

} // namespace

CString UniteCellText(WORD id, const CUniteLineData& line, const UniteFinanceLookup& finance,
                      const UniteQuoteLookup& quote) {
    // The ratios come first because they need two shares, while the rest of the function works
    // with one.
    if (id == kUniteAOverB)
        return PriceRatioText(line.b, line, quote);
    if (id == kUniteAOverH)
        return PriceRatioText(line.h, line, quote);
    const StockUserInfo* share = ShareOf(id, line);
    if (!share)
        return CString();
    // The place inside a share's block: 11240 gives 17 % 14 = 3, the volume of the B share. Ids
    // past the blocks get 0xFFFF, which matches no quote column.
    const WORD offset =
        static_cast<WORD>(id < kAfterHColumns ? (id - kAColumns) % (kBColumns - kAColumns) : 0xFFFF);
    if (offset == kUniteACode - kAColumns)
        return CodeInfoToText(&share->code);
    if (offset == kUniteAName - kAColumns)
        return share->GetName();
    if (id == kUniteTotalShares || id == kUniteAFloatRatio || id == kUniteBFloatRatio || id == kUniteHFloatRatio)
        return FinanceText(id, line, finance);
    for (const UniteQuoteColumn& column : kUniteQuoteColumns)
        if (column.offset == offset) {
            const double value = QuoteValue(share, column.field, quote);
            // The format has no decimals, so 12.50 shows as "12".
            return value == kInvalidFieldValue ? CString() : NumberText(value, "%2.f");
        }
    return CString();
}
