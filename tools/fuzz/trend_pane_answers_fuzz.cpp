// The answers the intraday trend pane of an instrument takes from a server: the day's minutes, the
// bottom-chart series, the minute details, real-time quotes and tick records, each an arbitrary
// packet with its own length. The head is pointed at the pane and its instrument so the readers past
// it are reached; the pane keeps a day between inputs, so updates meet filled slots.
#include "fuzz_program_folder.h"

#include "lmr/chart/ask_records.h"
#include "lmr/chart/cut_trend.h"
#include "lmr/chart/trend_answer_reader.h"
#include "lmr/chart/uo_base_main_frame.h"
#include "lmr/chart/uo_view.h"

#include "common/config/comm_notify_record.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr WORD kTypes[] = {0x0E06, 0x0301, 0x0302, 0x0303, 0x060B, 0x0E07, 0x0A01, 0x0A06,
                           0x0B09, 0x0304, 0x0305, 0x0703, 0x0702, 0x0309, 0x0306, 0x0308};

struct TrendTargets {
    TrendTargets() {
        UseFuzzProgramFolder("trend_pane_answers");
        RegisterDemoMarkets();
        std::atexit(FreeAllBourseInfo);
        view.SetMainFrame(&frame);
        CodeInfo code{0x1101, {'6', '0', '0', '0', '3', '6'}};
        stock = GetStockUserInfo(&code, FALSE);
        pane = std::make_unique<CCutStockTrend>(RECT{0, 0, 400, 400}, &view, stock, 0x3000);
    }
    CUOBaseMainFrame frame;
    CUOView view;
    StockUserInfo* stock = nullptr;
    std::unique_ptr<CCutStockTrend> pane;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Kept to the end of the process: the pane's timers belong to the window queue, which goes first.
    static TrendTargets& targets = *new TrendTargets;
    std::vector<BYTE> packet(data, data + size);
    if (packet.size() >= sizeof(AskDataHead) && targets.stock != nullptr) {
        AskDataHead head{};
        std::memcpy(&head, packet.data(), sizeof(head));
        head.type = kTypes[packet[3] % (sizeof(kTypes) / sizeof(kTypes[0]))];
        head.serial = CurrentAskSerial();
        head.key = AskRequesterId(targets.pane.get());
        head.code = targets.stock->code;
        std::memcpy(packet.data(), &head, sizeof(head));
        TrendAnswerItems items;
        ReadTrendAnswerItems(packet.data(), static_cast<int>(packet.size()), head.type, &items);
    }
    CommNotifyRecord event{};
    event.dwDataKind = kCommDataWholePacket;
    event.dwDataLength = static_cast<DWORD>(packet.size());
    event.pData = packet.empty() ? nullptr : packet.data();
    targets.pane->OnAnswer(&event, &targets.view);
    return 0;
}
