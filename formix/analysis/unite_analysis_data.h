#pragma once
// The companies of Formix's linked analysis, each with its A, B and H listing, read from the line
// file, and the text of a column's cell for a company.
#include "common/config/unite_column_file.h"
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <functional>
#include <memory>
#include <vector>

struct HisFinanceData;
struct RealtimeQuoteRecord;
struct StockUserInfo;

struct CUniteLineData {
    StockUserInfo* a = nullptr;
    StockUserInfo* b = nullptr;
    StockUserInfo* h = nullptr;
};

using UniteLines = std::vector<std::unique_ptr<CUniteLineData>>;
using UniteColumns = std::vector<std::unique_ptr<UniteColData>>;
using UniteStockResolver = std::function<StockUserInfo*(const CodeInfo&)>;

// Sections "0", "1", ... until the first that names no listing. A listing needs a type that is a
// decimal market word and a code; texts are cut at 99 characters. FALSE when the file is missing.
BOOL LoadUniteLines(LPCSTR path, const UniteStockResolver& resolve, UniteLines& lines);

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
