// Arbitrary bytes as the intraday trend pane's record in a page file (the first byte gives the
// page-file version): the pane base's record, the shown line ids and the figures' formula entries,
// read into a pane on a demo stock so the ids and formulas reach its line table and figures.
#include "fuzz_program_folder.h"

#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"

#include "common/config/archive_file.h"
#include "common/formula/stock_link_param.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/archive.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <memory>

namespace {

struct TrendPageTargets {
    TrendPageTargets() {
        UseFuzzProgramFolder("trend_page_file");
        UseDemoMarketsForTheRun();
        view.SetMainFrame(&frame);
        CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
        stock = GetStockUserInfo(&code, FALSE);
    }
    CUOBaseMainFrame frame;
    CUOView view;
    StockUserInfo* stock = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept to the end of the process: the panes' timers belong to the window queue, which goes first.
    static TrendPageTargets& targets = *new TrendPageTargets;
    if (size < 1)
        return 0;
    SetPageFileVersion(data[0] & 7);
    auto pane = std::make_unique<CCutStockTrend>(RECT{0, 0, 400, 400}, &targets.view, targets.stock, 0x3000);
    LoadArchiveBytes(data + 1, size - 1, [&](CArchive& ar) { pane->Serialize(ar); });
    return 0;
}
