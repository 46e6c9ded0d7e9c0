// The main window's watch over the session: the device check every ten minutes, which ends the
// program when the account is used on another device, and the pre-open check every minute, which
// re-initialises the market data shortly before a watched market opens.
#include "lmr/chart/framework/server_clock.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_workers.h"
#include "lmr/frame/pre_open_check.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"
#include "platform/window/message_box.h"

namespace {

constexpr UINT kPreOpenCheckMillis = 60000;
// "重新初始化数据(&R)", carried out by the page frame.

} // namespace

void CMainFrame::SetPreOpenStocks(const CArray<StockUserInfo*, StockUserInfo*>* stocks) {
    if (stocks == nullptr)
        return;
    m_preOpenStocks.clear();
    for (INT_PTR i = 0; i < stocks->GetSize(); ++i)
        if (const StockUserInfo* stock = stocks->GetAt(i); stock != nullptr)
            AddPreOpenStock(m_preOpenStocks, stock->code);
    const UINT_PTR timer = reinterpret_cast<UINT_PTR>(this) + kPreOpenOffset;
    KillTimer(timer);
    SetTimer(timer, kPreOpenCheckMillis, nullptr);
}

BOOL CMainFrame::IsPreOpenTime() const {
    return IsInPreOpenWindow(GetServerClock(), DescribePreOpenMarkets(m_preOpenStocks)) ? TRUE : FALSE;
}

void CMainFrame::OnPreOpenTimer() {
    if (IsPreOpenTime())
        SendMessage(WM_COMMAND, kReinitDataCommand, 0);
}

void CMainFrame::CheckSessionDevice() {
    if (m_workers)
        m_workers->StartDeviceCheck(ReadSessionIdentity());
}

LRESULT CMainFrame::OnDeviceCheckDone(WPARAM, LPARAM) {
    DeviceCheckOutcome outcome;
    if (!m_workers || !m_workers->TakeDeviceCheckOutcome(&outcome) || !outcome.invalid)
        return 0;
    ::MessageBox(m_hWnd, outcome.message, nullptr, MB_OK);
    // Nothing of the shutdown runs: the session is no longer this device's.
    EndOwnProcess();
    return 0;
}
