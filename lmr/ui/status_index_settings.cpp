// The status bar's index settings (the dialog on a right click into the tickers) and the request
// for the quotes of the indexes it shows.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/ui/dlg_index_user_def.h"
#include "lmr/ui/scoll_news_ctrl.h"
#include "lmr/ui/status_index_table.h"
#include "lmr/ui/status_tickers.h"
#include "lmr/ui/uo_status_wnd.h"
#include "lmr/views/page_frame_base.h"

#include <vector>

namespace {
// The tickers' band: two pixels below the strip's top to four above its bottom.
constexpr int kBandTop = 2;
constexpr int kBandBottom = 4;
} // namespace

int RequestStatusBarData() {
    InitTickerTexts(0);
    return SendFloatWatchRequests();
}

int SendFloatWatchRequests() {
    const BYTE serial = NextAskSerial(1);
    std::vector<AskPacket> packets;
    CUOChildFrame::BuildRidingQuoteRequests(&packets);
    if (packets.empty())
        return 0;
    // The batch names the instruments of the active frame's current page, which the channel keeps;
    // with no page open the tickers are asked for alone.
    std::vector<StockUserInfo*> shown;
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->CollectFrameStocks(&shown, -1, nullptr);
    const int count = static_cast<int>(packets.size());
    SendAskBatch(serial, packets, shown, 1);
    return count;
}

void InstallStatusBarStockSource(ServiceSet& services) {
    services.Fill(CUOChildFrame::StatusBarStockSource, [](std::vector<StockUserInfo*>* stocks) {
        CollectStatusBarStocks(stocks);
        return CScollNewsCtrl::CollectBlockStocks(stocks);
    });
}

void CUOStatusWnd::OpenIndexSettings() {
    StatusIndexTable* table = g_statusIndexTable;
    if (table == nullptr)
        return;
    int seconds = table->interval / 1000;
    CDlgIndexUserDef dialog(nullptr);
    dialog.SetIntervalTarget(&seconds);
    if (dialog.DoModal() != IDOK)
        return;
    if (m_rotateTimer != 0) {
        KillTimer(m_rotateTimer);
        m_rotateTimer = 0;
    }
    table->interval = seconds * 1000;
    table->currentColumn = 0;
    if (table->interval > 0)
        m_rotateTimer = SetTimer(StatusRotateTimer(), static_cast<UINT>(table->interval), nullptr);
    table->SetColumn(0);
    table->Save();
    RequestStatusBarData();
    Invalidate();
}

void CUOStatusWnd::OnRButtonDown(UINT flags, CPoint point) {
    if (point.x >= m_tickerRect.left && point.x < m_tickerRect.right &&
        point.y >= m_tickerRect.top + kBandTop && point.y < m_tickerRect.bottom - kBandBottom)
        OpenIndexSettings();
    CWnd::OnRButtonDown(flags, point);
}
