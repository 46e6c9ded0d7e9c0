// The answers the intraday trend panes take from a server: for an instrument the day's minutes, the
// bottom-chart series, the minute details, real-time quotes and tick records; for an index its day
// with the lead lines or a third series, and its quotes. Each input is an arbitrary packet with its
// own length whose head is pointed at one of the panes and its instrument so the readers past it are
// reached; the panes keep their day between inputs, so updates meet filled slots.
#include "fuzz_program_folder.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/chart/trend/cut_trend/cut_trend_adl.h"
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/chart/trend/trend_answer_reader.h"

#include "common/config/comm_notify_test_support.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr WORD kTypes[] = {0x0E06, 0x0301, 0x0302, 0x0303, 0x060B, 0x0E07, 0x0A01, 0x0A06,
                           0x0B09, 0x0304, 0x0305, 0x0703, 0x0702, 0x0309, 0x0704, 0x0706};

struct TrendTargets {
    TrendTargets() {
        UseFuzzProgramFolder("trend_pane_answers");
        UseDemoMarketsForTheRun();
        view.SetMainFrame(&frame);
        CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
        stock = GetStockUserInfo(&code, FALSE);
        pane = std::make_unique<CCutStockTrend>(RECT{0, 0, 400, 400}, &view, stock, 0x3000);
        CodeInfo indexCode{0x1100, {'1', 'A', '0', '0', '0', '1'}};
        index = GetStockUserInfo(&indexCode, FALSE);
        view.GetPageRecord()->type = CCutMajorIndexTrend::kShanghaiLeadPage;
        indexPane = std::make_unique<CCutMajorIndexTrend>(RECT{0, 0, 400, 400}, index, &view);
        adlPane = std::make_unique<CCutMajorIndexADLBBI>(RECT{0, 0, 400, 400}, &view, index, 21);
    }
    CUOBaseMainFrame frame;
    CUOView view;
    StockUserInfo* stock = nullptr;
    StockUserInfo* index = nullptr;
    std::unique_ptr<CCutStockTrend> pane;
    std::unique_ptr<CCutMajorIndexTrend> indexPane;
    std::unique_ptr<CCutMajorIndexADLBBI> adlPane;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept to the end of the process: the pane's timers belong to the window queue, which goes first.
    static TrendTargets& targets = *new TrendTargets;
    std::vector<BYTE> packet(data, data + size);
    // The byte at 2 picks the pane, the one at 3 the answer type.
    const int which = size > 2 ? data[2] % 3 : 0;
    CUOBase* target = which == 0   ? static_cast<CUOBase*>(targets.pane.get())
                      : which == 1 ? static_cast<CUOBase*>(targets.indexPane.get())
                                   : static_cast<CUOBase*>(targets.adlPane.get());
    const StockUserInfo* instrument = which == 0 ? targets.stock : targets.index;
    if (packet.size() >= sizeof(AskDataHead) && instrument != nullptr) {
        AskDataHead head{};
        std::memcpy(&head, packet.data(), sizeof(head));
        head.type = kTypes[packet[3] % (sizeof(kTypes) / sizeof(kTypes[0]))];
        head.serial = CurrentAskSerial();
        head.key = AskRequesterId(target);
        head.code = instrument->code;
        std::memcpy(packet.data(), &head, sizeof(head));
        TrendAnswerItems items;
        ReadTrendAnswerItems(packet.data(), static_cast<int>(packet.size()), head.type, &items);
    }
    const CommNotifyRecord event = WholePacketRecord(packet.empty() ? nullptr : packet.data(), packet.size());
    if (const std::optional<AnswerView> answer = AnswerView::OfRecord(&event))
        target->OnAnswer(*answer, &targets.view);
    return 0;
}
