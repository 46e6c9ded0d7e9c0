/*
 * Asks for and receives the 0x0609 statistics of the table's stock. MakeAsk lets CDrawRTable build
 * the request and then changes its leading type word; OnAnswer sorts what comes back by type,
 * handing 0x0609 to FillStatistics and other types through DispatchHKAnswer to FillQuote. Both
 * fills depend on ShowsInAMainFrame, while the repaint follows an accepted answer even if nothing
 * was filled.
 */
#include "lmr/chart/tables/draw_r_hk_statistics_table.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_view.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"

#include <cstring>
#include <vector>

namespace {

constexpr WORD kHKStatisticsAnswer = 0x0609;

} // namespace

BYTE* CDrawRHKStatisticsTable::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int,
                                       std::vector<StockUserInfo*>* stocks, AskPacketList*,
                                       std::vector<int>*) {
    BYTE* ask = CDrawRTable::MakeAsk(stockOut, serial, outLength, 0, nullptr, nullptr, nullptr);
    if (ask == nullptr)
        return nullptr;
    std::memcpy(ask, &kHKStatisticsAnswer, sizeof kHKStatisticsAnswer);
    if (stocks != nullptr)
        stocks->push_back(GetStock());
    return ask;
}

bool CDrawRHKStatisticsTable::ShowsInAMainFrame() {
    return GetStock() != nullptr && GetCurrentMainFrame(m_view) != nullptr;
}

BOOL CDrawRHKStatisticsTable::OnLButtonDown(UINT, int, int, CUOView*) {
    return FALSE;
}

void CDrawRHKStatisticsTable::OnAnswer(const AnswerView& received, CUOView* view) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = GetStock();
    if (stock == nullptr)
        return;
    if (received.Type() != kHKStatisticsAnswer) {
        const auto quote = [this](const HKQuoteRecord& record, const HKTradeValues& trade, int) {
            if (ShowsInAMainFrame())
                FillQuote(record, trade);
        };
        if (!DispatchHKAnswer(*this, received, quote))
            return;
    } else {
        // The answer must match the serial of the current ask and the stock's code, and the
        // past-day style refuses it. Returning here also skips the repaint.
        if (!IsCurrentAskSerial(packet, length) || !IsSameCode(&received.Code(), &stock->code) ||
            HasStyle(CDrawRTable::kPastDay))
            return;
        // An answer of 79 bytes fills nothing but still reaches the repaint.
        if (length >= kStatisticsSize && received.Bytes().Data() != nullptr && ShowsInAMainFrame())
            FillStatistics(received.Bytes());
    }
    RepaintWhole(view);
}
