#pragma once
// The companies of the linked analysis, each with its A, B and H listing, read from
// "UniteAnalyseStock.ini"; the chosen columns, kept in "UniteAnalyseColName.def"; and the text of a
// column's cell for a company.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <memory>
#include <vector>

class CArchive;
struct HisFinanceData;
struct RealtimeQuoteRecord;
struct StockUserInfo;

// Column ids of the linked analysis.
constexpr WORD kUniteFirstColumn = 11223;
constexpr WORD kUniteACode = 11223;
constexpr WORD kUniteAName = 11224;
constexpr WORD kUniteBCode = 11237;
constexpr WORD kUniteBName = 11238;
constexpr WORD kUniteHCode = 11251;
constexpr WORD kUniteHName = 11252;
constexpr WORD kUniteAFloatRatio = 11228;
constexpr WORD kUniteBFloatRatio = 11242;
constexpr WORD kUniteHFloatRatio = 11256;
constexpr WORD kUniteALast = 11225;
constexpr WORD kUniteBLast = 11239;
constexpr WORD kUniteHLast = 11253;
constexpr WORD kUniteAOverB = 11265;
constexpr WORD kUniteAOverH = 11266;
constexpr WORD kUniteTotalShares = 11267;
constexpr WORD kUniteRemoveColumn = 11271;
constexpr WORD kUniteLastCommand = 11323;

struct CUniteLineData {
    StockUserInfo* a = nullptr;
    StockUserInfo* b = nullptr;
    StockUserInfo* h = nullptr;
};

struct UniteColData {
    WORD id = 0xFFFF;
    CString caption;
};

using UniteLines = std::vector<std::unique_ptr<CUniteLineData>>;
using UniteColumns = std::vector<std::unique_ptr<UniteColData>>;
using UniteStockResolver = std::function<StockUserInfo*(const CodeInfo&)>;

CString UniteStockFilePath();
CString UniteColumnFilePath();

// Sections "0", "1", ... until the first that names no listing. A listing needs a type that is a
// decimal market word and a code; texts are cut at 99 characters. FALSE when the file is missing.
BOOL LoadUniteLines(LPCSTR path, const UniteStockResolver& resolve, UniteLines& lines);

// Appends the columns read; a damaged record raises the archive's exception with those before kept.
void ReadUniteColumns(CArchive& ar, UniteColumns& columns);
void WriteUniteColumns(CArchive& ar, const UniteColumns& columns);

// The A share's current financial record, or null.
using UniteFinanceLookup = std::function<const HisFinanceData*(const StockUserInfo&)>;

// A share's real-time quote record (null when the program has none) and its price divisor.
struct UniteQuote {
    const RealtimeQuoteRecord* record = nullptr;
    int divisor = 1;
};
using UniteQuoteLookup = std::function<UniteQuote(const StockUserInfo&)>;

// The cell of a column for a company: the share's code or name; for the total share capital and the
// float ratios the figures of the A share's financial record; for the last price, volume, change,
// price-earnings ratio and turnover the quote fields of the share's quote record, and the A share's
// last price over the B or H share's. The other figures have no source and stay empty.
CString UniteCellText(WORD id, const CUniteLineData& line, const UniteFinanceLookup& finance,
                      const UniteQuoteLookup& quote);
