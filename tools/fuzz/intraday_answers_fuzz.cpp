// The answers the intraday panes and overlays take from a server: a history day for an overlay, and a
// minute trend or a quote list for the two-index pane, each an arbitrary packet with its own length.
// The packet's head is pointed at one of the pane's requests so the parsers past the head are reached.
#include "fuzz_program_folder.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/trend/cut_shsz_index.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/draw_trend_overlay.h"

#include "common/config/comm_notify_test_support.h"
#include "common/stock/bourse_registry.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct IntradayTargets {
    IntradayTargets() {
        UseFuzzProgramFolder("intraday_answers");
        UseDemoMarketsForTheRun();
        pane = std::make_unique<CCutSHSZIndex>(RECT{0, 0, 400, 400}, &view);
        overlay.SetOverlayStock(pane->IndexRecord(0));
        overlay.SetClock([] { return static_cast<time_t>(0); });
    }
    CUOView view;
    std::unique_ptr<CCutSHSZIndex> pane;
    CDrawTStockTrendAdd overlay{RECT{}, RECT{}, 0};
};

CommNotifyRecord EventOf(const std::vector<BYTE>& packet) {
    return WholePacketRecord(packet.empty() ? nullptr : packet.data(), packet.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static IntradayTargets targets;
    std::vector<BYTE> packet(data, data + size);
    CommNotifyRecord event = EventOf(packet);
    targets.overlay.OnOverlayAnswer(&event, nullptr, size > 0 ? data[0] % 8 : 0);
    if (packet.size() >= sizeof(AskDataHead) && targets.pane->RecordsValid()) {
        const int index = packet[2] & 1;
        AskDataHead head{};
        std::memcpy(&head, packet.data(), sizeof(head));
        head.type = (packet[3] & 1) ? CCutIndexTrends::kMinuteTrendAsk : 0x0A01;
        head.serial = CurrentAskSerial();
        head.key = AskRequesterId(targets.pane->PriceFigure(index));
        head.code = targets.pane->IndexRecord(index)->code;
        std::memcpy(packet.data(), &head, sizeof(head));
    }
    event = EventOf(packet);
    if (const std::optional<AnswerView> answer = AnswerView::OfRecord(&event))
        targets.pane->OnAnswer(*answer, &targets.view);
    return 0;
}
