/*
 * Ties a market's intraday file to that market's records: the object is created once, kept in the
 * market's trendFile and indexed again on later calls, until closing deletes it.
 */
#include "common/store/bourse_trend_files.h"

#include "common/config/code_table_path.h"
#include "common/stock/bourse_info.h"
#include "common/stock/bourse_registry.h"
#include "common/store/uo_trend_file.h"

#include <vector>

BOOL OpenBourseTrendFile(CUOBourseInfo* market, BOOL reload) {
    if (!market)
        return FALSE;
    // Dropping comes before the object is created or indexed, so with reload the index is built
    // after a file of another date is gone.
    if (reload)
        DropStaleMinuteFile(*market);
    if (GetCodeDataPath(*market, "fen").IsEmpty())
        return FALSE;
    if (!market->trendFile)
        market->trendFile = new CUOTrendFile(market);
    CodeFileHeader header = CodeFileHeader::Initial();
    header.date = market->tradeDate;
    std::vector<const StockUserInfo*> instruments;
    for (int i = 0; i < market->GetStockCount(); ++i) {
        if (const StockUserInfo* stock = market->GetStockAt(i))
            instruments.push_back(stock);
    }
    if (instruments.empty())
        return FALSE;
    return market->trendFile->BuildIndex(&header, instruments, reload) == 1;
}

void OpenAllBourseTrendFiles() {
    for (const auto& entry : GetBourseRegistry())
        OpenBourseTrendFile(entry.second, FALSE);
}

void CloseAllBourseTrendFiles() {
    for (const auto& entry : GetBourseRegistry()) {
        CUOBourseInfo* market = entry.second;
        if (!market || !market->trendFile)
            continue;
        delete market->trendFile;
        // Cleared so that a later open creates a new object instead of using the deleted one.
        market->trendFile = nullptr;
    }
}
