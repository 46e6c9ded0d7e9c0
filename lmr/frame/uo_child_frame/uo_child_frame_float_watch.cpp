// The quotes that ride along with the page's requests: the status bar's indexes and the
// floating-watch block, which are on screen whatever page the frame shows.
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"

#include "common/config/block_file.h"

namespace {

constexpr WORD kIndexQuoteAsk = 0x0A02;
constexpr int kFloatWatchChannel = 1;
constexpr char kFloatWatchBlock[] = "悬浮看盘板块";

} // namespace

int CUOChildFrame::CollectStatusBarInstruments(std::vector<StockUserInfo*>* stocks) {
    return stocks != nullptr && CUOChildFrame::StatusBarStockSource
               ? CUOChildFrame::StatusBarStockSource(stocks)
               : 0;
}

void CUOChildFrame::BuildRidingQuoteRequests(std::vector<AskPacket>* packets) {
    std::vector<StockUserInfo*> stocks;
    if (packets == nullptr || !CUOChildFrame::StatusBarStockSource ||
        CUOChildFrame::StatusBarStockSource(&stocks) == 0)
        return;
    StockInfoArray floating;
    GetPublicData()->ReadBlockCodes(kFloatWatchBlock, floating);
    for (INT_PTR i = 0; i < floating.GetSize(); ++i)
        stocks.push_back(floating[i]);
    packets->push_back(BuildSubscriptionAsk(kIndexQuoteAsk, 0, kFloatWatchChannel, stocks));
}
