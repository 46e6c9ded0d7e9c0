// The connection notices the main window answers itself before the active page frame hears them:
// a lost or refused connection, the password request, the notices that need nothing, pushed price
// alerts and the account service's coin records.
#include "lmr/frame/account_record_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/config/comm_data_manager.h"
#include "common/config/comm_notify_record.h"
#include "common/messages/coin_ledger_record.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"

namespace {

constexpr WPARAM kConnectionLostCode = 1027;
constexpr WPARAM kConnectionQuietCode = 1028;
constexpr WPARAM kPasswordRequestCode = 1030;
constexpr WPARAM kConnectionIdleCode = 1031;
// The connection was refused because the account belongs to other editions of the program.
constexpr LPARAM kAccountRestrictedReason = 10;

CString ConnectionLostText(LPARAM reason) {
    CString text;
    if (reason == kAccountRestrictedReason)
        text.Format("您的帐号只能使用于 \" %s \"！", static_cast<LPCSTR>(GetPublicData()->m_chatPermission));
    else
        text.Format("网络中断，请重新连接服务器(Error:%i)！", static_cast<int>(reason));
    return text;
}

} // namespace

int CMainFrame::OnCommCode(WPARAM code, LPARAM l) {
    switch (code) {
    case kConnectionLostCode: {
        CCommDataManager& channels = GetCommDataManager();
        channels.SetChannelTimer(FALSE, -1, FALSE);
        channels.ConnectOrDisconnect(-1);
        ::MessageBox(m_hWnd, ConnectionLostText(l), "提示", MB_OK | MB_ICONERROR);
        // The box may have outlived the page the user was on.
        if (auto* page = dynamic_cast<CUOChildFrame*>(ActivePageWindow()))
            page->Reconnect();
        return 1;
    }
    case kConnectionQuietCode:
    case kConnectionIdleCode:
        return 1;
    case kPasswordRequestCode:
        if (CWnd* page = ActivePageWindow())
            page->PostMessage(WM_COMMAND, kChangePasswordCommand, 0);
        return 1;
    case kCoinRecordCode:
        return OnCoinRecord(l);
    case kAlarmTextsCode: {
        int length = 0;
        const BYTE* packet = WholePacketOf(reinterpret_cast<const void*>(l), &length);
        if (packet != nullptr && length > 0 && AlarmTextsSink)
            AlarmTextsSink(packet, static_cast<size_t>(length));
        return 1;
    }
    default:
        return 0;
    }
}

int CMainFrame::OnCoinRecord(LPARAM l) {
    const BYTE* record = reinterpret_cast<const BYTE*>(l);
    AccountRecordWindows* windows = AccountWindows.Get();
    if (record == nullptr || windows == nullptr)
        return 0;
    if (IsCoinLedgerRecord(record, kCoinRecordKindOffset + sizeof(int32_t)))
        return ShowCoinLedgerRecord(l);
    const CoinNotice notice = ReadCoinNotice(record, kCoinNoticeLength);
    if (notice.kind != kCoinBalanceKind) {
        windows->ShowCoinError(notice.text);
        return 1;
    }
    CPublicData* settings = GetPublicData();
    settings->m_coinBalance = notice.balance;
    settings->m_coinText = notice.text;
    // The title page shows the account's coins.
    ReloadHypertextTitle();
    windows->ShowCoinNotice(notice.text);
    return 1;
}

int CMainFrame::ShowCoinLedgerRecord(LPARAM l) {
    const BYTE* record = reinterpret_cast<const BYTE*>(l);
    AccountRecordWindows* windows = AccountWindows.Get();
    if (record == nullptr || windows == nullptr ||
        !IsCoinLedgerRecord(record, kCoinRecordKindOffset + sizeof(int32_t)))
        return 0;
    windows->ShowCoinLedger(this, record);
    return 1;
}
