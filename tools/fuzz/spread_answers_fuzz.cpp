// The answers the volume-at-price chart and the order-size statistics read, over an arbitrary packet:
// tick lists, pushed tick blocks and quote lists for the chart (of the day, of a past day and of a
// Hong Kong instrument), the single and listed statistics blocks for the statistics object. The
// packet's instrument is that of its head, or a demo one.
#include "lmr/chart/framework/answer_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_dragon.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_spread.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "tools/fuzz/fuzz_program_folder.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

class FuzzSpreadView : public CUOView {};

void FeedSpread(const StockUserInfo& stock, CUOView& view, const ChartAnswerEvent& event, DWORD style) {
    CDrawSpread spread(RECT{0, 0, 300, 400}, RECT{60, 30, 30, 40});
    spread.SetView(&view);
    spread.AddStyle(CDrawSpread::kPanelStyle | style);
    spread.SetStock(&stock, 1, &view);
    spread.SetRect(RECT{0, 0, 300, 400}, &view);
    DeliverAnswer(spread, &event, &view);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OnceForTheRun([] {
        UseFuzzProgramFolder("spread_answers");
        UseDemoMarketsForTheRun();
    });
    // A copy of exactly the packet's bytes, so any read past it is caught.
    std::vector<BYTE> packet(data, data + size);
    const int length = static_cast<int>(packet.size());
    StockUserInfo stock;
    if (size >= 16)
        std::memcpy(&stock.code, data + 8, sizeof(stock.code));
    if (const StockUserInfo* known = GetStockUserInfo(&stock.code, FALSE))
        stock.CopyFrom(known);

    static CUOBaseMainFrame frame;
    FuzzSpreadView view;
    view.SetMainFrame(&frame);
    const ChartAnswerEvent event{ChartAnswerEvent::kPacket, packet.empty() ? nullptr : packet.data(), length};
    FeedSpread(stock, view, event, 0);
    FeedSpread(stock, view, event, CDrawSpread::kHistoryStyle);
    StockUserInfo hongKong;
    hongKong.CopyFrom(&stock);
    hongKong.code.market = 0x2000;
    FeedSpread(hongKong, view, event, 0);

    CDrawDragon dragon(RECT{0, 0, 200, 200});
    dragon.SetView(&view);
    dragon.ChangeStock(&stock);
    DeliverAnswer(dragon, &event, &view);
    return 0;
}
