#include "lmr/analysis/program_selection_sources.h"

#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/host_context.h"
#include "common/formula/stock_area.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/local_data_manager.h"
#include "common/stock/stock_lookup.h"
#include "common/store/data_extraction.h"
#include "common/store/data_manager_base.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <unordered_set>

namespace {

struct BarFilePeriod {
    WORD period;
    SHORT unit;
    SHORT count;
};

// Each condition period and the bar file it is made from.
constexpr BarFilePeriod kBarFilePeriods[] = {
    {PeriodMinute1, kBasePeriodMinute1, 1},   {PeriodMinute5, kBasePeriodMinute5, 1},
    {PeriodMinute15, kBasePeriodMinute5, 3},  {PeriodMinute30, kBasePeriodMinute5, 6},
    {PeriodMinute60, kBasePeriodMinute5, 12}, {PeriodDay, kBasePeriodDay, 1},
    {PeriodWeek, kBasePeriodDay, 7},          {PeriodMonth, kBasePeriodDay, 30},
};

// The picking windows name a condition's period by its place in the period list (1 to 9: 1, 5, 15,
// 30 and 60 minutes, day, week, month, several days); a condition left at its default carries the
// day's period word itself.
constexpr WORD kPeriodOfListCode[] = {PeriodMinute1,  PeriodMinute5,  PeriodMinute15,
                                      PeriodMinute30, PeriodMinute60, PeriodDay,
                                      PeriodWeek,     PeriodMonth,    PeriodMultiDay};

int PeriodWordOf(int period) {
    return period >= 1 && period <= static_cast<int>(std::size(kPeriodOfListCode))
               ? kPeriodOfListCode[period - 1]
               : period;
}

// The bar request head announces three codes' worth of body, room for the 20-byte bar request.
constexpr SHORT kBarRequestCount = 3;
constexpr int kBarRequestSize = 20 + 3 * 8;
constexpr int kWholeFileConverted = 1;
// The thread's bar list that takes bars combined from a base file (the whole file reads into list 1).
constexpr int kCombinedList = 0;
constexpr LONG kMarketOfBlock = -1;
constexpr LONG kSingleCode = -2;

// The last stamp of the end date in the bars' own form: YYYYMMDD for day-based periods, (year - 1990)
// * 100000000 + MMDDhhmm for minute-based ones.
DWORD LastStampOf(LONG endDate, SHORT unit) {
    if (unit == kBasePeriodDay)
        return static_cast<DWORD>(endDate);
    const DWORD year = static_cast<DWORD>(endDate / 10000);
    const DWORD monthDay = static_cast<DWORD>(endDate % 10000);
    return year < 1990 ? 0 : (year - 1990) * 100000000u + monthDay * 10000u + 2359u;
}

} // namespace

const CDataExtraction::BarList* ReadWholeBarFile(CDataManagerBase& store, BarRequestBody body, SHORT multiple,
                                                 int rightsMode) {
    body.periodCount = multiple;
    BYTE request[kBarRequestSize] = {};
    std::memcpy(request + 16, &kBarRequestCount, sizeof(kBarRequestCount));
    std::memcpy(request + 20, &body, sizeof(body));
    return store.ReadData(request, &body, kWholeFileConverted, rightsMode);
}

bool LocalStoreBars::LoadBars(const StockUserInfo& stock, int period, LONG endDate,
                              std::vector<StockDay>& bars) {
    bars.clear();
    const BarFilePeriod* file = nullptr;
    for (const BarFilePeriod& entry : kBarFilePeriods)
        if (entry.period == PeriodWordOf(period))
            file = &entry;
    if (file == nullptr)
        return false;
    CDataManagerBase* store = GetLocalDataManager();
    BarRequestBody body{};
    body.periodUnit = static_cast<WORD>(file->unit);
    body.code = stock.code;
    // The period's own file when the server filled one; else its base file, combined here.
    const CDataExtraction::BarList* list = ReadWholeBarFile(*store, body, file->count);
    if (list == nullptr && file->count > 1) {
        if (const CDataExtraction::BarList* base = ReadWholeBarFile(*store, body, 1)) {
            std::vector<StockDay> baseBars(base->bars.begin(), base->bars.begin() + base->count);
            body.periodCount = file->count;
            list = store->ReadDataByThread(baseBars.data(), static_cast<int>(baseBars.size()), &body,
                                           kCombinedList, 0, 1);
        }
    }
    if (list == nullptr)
        return false;
    const int count = std::min<int>(list->count, static_cast<int>(list->bars.size()));
    const DWORD last = endDate > 0 ? LastStampOf(endDate, file->unit) : 0;
    for (int i = 0; i < count && (last == 0 || list->bars[i].date <= last); ++i)
        bars.push_back(list->bars[i]);
    return !bars.empty();
}

CMapVariabile* ProgramFormulaTable() {
    CPublicData* settings = GetPublicData();
    return settings->GetHostContext() != nullptr
               ? static_cast<CMapVariabile*>(settings->GetHostContext()[kHostFormulaTable])
               : nullptr;
}

CExpression* SharedFormulaTable::FindFormula(const CString& name) {
    CMapVariabile* table = ProgramFormulaTable();
    CString upper = name;
    upper.MakeUpper();
    CValue* value = nullptr;
    if (table == nullptr || !LookupFormulaAnyKind(table, upper, value) || value == nullptr)
        return nullptr;
    // The entry compiles its formula on demand.
    value->Compile();
    return value->GetCompiledExpression();
}

std::vector<StockUserInfo*> CollectRangeStocks(const CArray<StockArea*, StockArea*>& range) {
    std::vector<StockUserInfo*> stocks;
    std::unordered_set<StockUserInfo*> seen;
    auto add = [&](StockUserInfo* stock) {
        if (stock != nullptr && seen.insert(stock).second)
            stocks.push_back(stock);
    };
    for (INT_PTR i = 0; i < range.GetSize(); ++i) {
        const StockArea* area = range.GetAt(i);
        if (area == nullptr)
            continue;
        if (area->code == kSingleCode) {
            // A code that the tables do not know adds nothing.
            add(FindStockByCode(area->name, 0, SearchByCode, FALSE));
            continue;
        }
        if (area->code == kMarketOfBlock) {
            StockInfoArray members;
            LoadBlockStocks(&members, area->name);
            for (INT_PTR m = 0; m < members.GetSize(); ++m)
                add(members.GetAt(m));
            continue;
        }
        const CUOBourseInfo* bourse = GetBourseInfo(area->code);
        if (bourse == nullptr)
            continue;
        for (int s = 0; s < bourse->GetStockCount(); ++s) {
            StockUserInfo* stock = bourse->GetStockAt(s);
            if (stock != nullptr && stock->code.market == static_cast<WORD>(area->code))
                add(stock);
        }
    }
    return stocks;
}
