// Feeds arbitrary bytes as the special pages' answers: the financial chart page's reports (kept one
// per year), the day bars the daily-bar file page merges into its records, and the quote answers of
// the contract window, walked over the demo markets' instruments.
#include "lmr/ui/user_def_index_cells.h"
#include "lmr/views/graphic_finance_view.h"
#include "lmr/views/view_szb_small.h"

#include "common/stock/bar_records.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_user_info.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<FinanceChartRecord> records = ReadFinanceAnswer(data, size);
    KeepYearEnds(records);
    std::vector<StockDay> bars(size / sizeof(StockDay));
    if (!bars.empty())
        std::memcpy(bars.data(), data, bars.size() * sizeof(StockDay));
    std::vector<DayBarFileRecord> file(size / sizeof(DayBarFileRecord));
    if (!file.empty())
        std::memcpy(file.data(), data, file.size() * sizeof(DayBarFileRecord));
    MergeDayBars(file, bars.data(), static_cast<int>(bars.size()), 1000);
    // The instruments the contract window's answers name, registered once and freed at exit.
    static const bool markets = (RegisterDemoMarkets(), std::atexit([] { FreeAllBourseInfo(); }), true);
    (void)markets;
    ForEachUserDefQuote(data, static_cast<int>(size),
                        [](const RealTimeEntryHead&, StockUserInfo& stock, const BYTE* body) {
                            UserItemFigures figures;
                            UserItemFiguresFromRecord(stock, stock.prevClose, body, &figures);
                        });
    return 0;
}
