// "ZOV_GET_ZOVMAIN" at the page frame: a request channel into the frame on the user-interface thread.
// wParam is the message's own number plus a sub-code; lParam an argument of that sub-code. The first
// frame binds the formula library with it, the login completes the main page's start with it, and
// windows, workers and libraries ask for prompts, message boxes and received files through it. A
// wParam that names no sub-code changes nothing. Records passed by pointer are this handler's to free.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/api_compile.h"
#include "lmr/frame/dialogs/dlg_byebye.h"
#include "lmr/frame/formula_host_data.h"
#include "lmr/frame/grade_prompt.h"
#include "lmr/frame/keyboard_order.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/open_prompt.h"
#include "lmr/frame/received_server_file.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/usage_reports.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/config/user_path.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/base/resting_state.h"
#include "platform/window/message_box.h"
#include "platform/window/win_thread.h"

#include <memory>

namespace {

bool g_pendingNotice = false;
const platform::RestingState kPendingNoticeState(
    "pending login notice", [] { return g_pendingNotice ? std::string("set") : std::string(); },
    [] { g_pendingNotice = false; });

// The alarm notice of a split page comes this long after the login.
constexpr UINT kStartTimerMillis = 5000;
constexpr int kGradeNoticeWaitMillis = 1000000;
// The private notice of sub-code 202.

// "Alarm" of [行情预警]: the user settings first, the program's profile when they have none.
bool AlarmsWanted() {
    const CString folder = GetUserPath(kUserPathSettings, 0);
    CString value;
    if (GetPublicData()->ReadSetting("行情预警", "Alarm", &value, folder + "UserSeting\\UserSeting.ini",
                                     CString()) == 0)
        GetPublicData()->ReadSetting("行情预警", "Alarm", &value, ProgramProfileFile(), CString());
    return std::atoi(value) != 0;
}

CString TakeText(LPARAM text) {
    std::unique_ptr<CString> owned(reinterpret_cast<CString*>(text));
    return owned != nullptr ? *owned : CString();
}

} // namespace

void CUOChildFrame::SetPendingNotice(BOOL pending) {
    g_pendingNotice = pending != FALSE;
}

LRESULT CUOChildFrame::OnStartMainPage(WPARAM wParam, LPARAM lParam) {
    const UINT message = messages::GetMainWindowMessage();
    switch (wParam - message) {
    case main_offset::MainWindowReady:
        BindFormulaLibrary();
        return 1;
    case main_offset::RequestPage:
        LoadKeyboardOrder();
        RequestMainPageData(FALSE);
        return 0;
    case main_offset::OpenPrompt:
        return QueueOpenPrompt(lParam);
    case main_offset::AlarmWindow:
        OpenAlarmListWindow();
        RequestFloatWatchData();
        return 0;
    case main_offset::FrameBars:
        ApplyFrameBars(1);
        LoadKeyboardOrder();
        return 0;
    case main_offset::AfterLogin:
        StartAfterLogin();
        return 0;
    case main_offset::LoginResult:
        RequestPageData();
        return 0;
    case main_offset::ServerSwitch:
        // FIXME: switching a connection to the server the record names needs the connection's
        // server switch; the record is still this handler's to free.
        delete[] reinterpret_cast<BYTE*>(lParam);
        return 0;
    case main_offset::WarningText: {
        const CString text = TakeText(lParam);
        CWnd* main = AfxGetMainWnd();
        ::MessageBox(main != nullptr ? main->m_hWnd : nullptr, text, "", MB_ICONWARNING);
        return 0;
    }
    case main_offset::LoginReply:
        return OnServerLoginReply(reinterpret_cast<LoginDealTask*>(lParam));
    case main_offset::GradeWizard:
        ShowGradePrompt(this, TRUE);
        return 0;
    case main_offset::GradeNotice:
        ShowGradeNotice(lParam);
        return 0;
    case main_offset::ServerFile:
        return OnServerFileReceived(reinterpret_cast<const ReceivedFileRecord*>(lParam));
    case main_offset::PendingNotice:
        if (lParam == 1 && HasLoggedInAccount() && GetAlarmListWindow() != nullptr)
            SendMessage(messages::CompileDataMessage(), compile_code::AlarmQuotes, -1);
        return 0;
    case main_offset::FrameNotice:
        SendMessage(kHolidayCheckMessage, 0, 0);
        return 0;
    default:
        // The pages' feature events, each with its two parameters as "3&0".
        if (const UINT event = static_cast<UINT>(wParam - message);
            event >= main_offset::FirstPageText && event <= main_offset::LastPageText && lParam != 0)
            SendFeatureUseReport(this, static_cast<int>(event), reinterpret_cast<LPCSTR>(lParam));
        return 0;
    }
}

void CUOChildFrame::BindFormulaLibrary() {
    // Formulas that read other instruments fetch them from the frame that started the main page.
    RegisterFormulaHostWindow(m_hWnd);
    // The program's main window, else the window that holds this frame.
    CWnd* main = AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : GetTopLevelParent();
    if (main == nullptr)
        AfxMessageBox("系统启动不正常,调入主窗口失败!", MB_OK);
    // The formula library binds to the program's own main window only; pages hosted elsewhere
    // (tools, tests) work without it.
    else if (main == GetMainFrameObject() && GetApiCompile().Load())
        GetApiCompile().OpenCompile(main->m_hWnd, nullptr, 2);
    LoadKeyboardOrder();
}

LRESULT CUOChildFrame::QueueOpenPrompt(LPARAM lParam) {
    std::unique_ptr<OpenPromptRecord> record(reinterpret_cast<OpenPromptRecord*>(lParam));
    if (record == nullptr || record->text == nullptr)
        return 0;
    const CString text = TakeText(reinterpret_cast<LPARAM>(record->text));
    if (!text.IsEmpty())
        ShowOpenPrompt(text, 0);
    return 1;
}

void CUOChildFrame::OpenAlarmListWindow() {
    if (!AlarmsWanted() || GetAlarmListWindow() != nullptr)
        return;
    RunCommandRunner({kAlarmListCommand, this, GetCurrentPage(), CommandSource{}});
}

void CUOChildFrame::RequestFloatWatchData() {
    AskPacketList packets;
    BuildFloatWatchRequests(&packets);
    if (!packets.empty())
        SendAskBatch(0, packets, {}, 1);
}

void CUOChildFrame::RefreshActiveFramePages() {
    if (auto* active = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
        active->SendRefreshToPages();
}

BOOL CUOChildFrame::HasLoggedInAccount() {
    CCommConnection* quotes = GetCommDataManager().GetConnection(1);
    return quotes != nullptr && quotes->Record().szUser[0] != '\0';
}

void CUOChildFrame::StartAfterLogin() {
    const UINT message = messages::GetMainWindowMessage();
    if (g_pendingNotice) {
        SendMessage(message, message + main_offset::PendingNotice, 1);
        g_pendingNotice = false;
    }
    SendMessage(message, message + main_offset::FrameNotice, 1);
    OpenAlarmListWindow();
    // The server's information prompt is looked for once a minute from now on.
    SetTimer(kInfoPromptTimer, kInfoPromptMillis, nullptr);
    const auto self = reinterpret_cast<UINT_PTR>(this);
    if (IsSplitPage()) {
        // The split page asks again for what each of its views shows.
        if (CViewCutPage* page = GetCurrentPage())
            page->ChangeCode(CViewCutPage::kCodeRefresh, page->GetCurrentStock(0), 1, 1);
        SetTimer(self + kAlarmNoticeTimer, kStartTimerMillis, nullptr);
        return;
    }
    SetUserIdAcknowledged(false);
    SetTimer(self + kKeepAliveTimer, kKeepAliveMillis, nullptr);
    RequestMainPageData(TRUE);
}

void CUOChildFrame::RequestMainPageData(BOOL afterLogin) {
    const BYTE serial = NextAskSerial(1);
    std::vector<StockUserInfo*> stocks;
    AskPacketList packets;
    std::vector<int> lengths;
    RefreshActiveFramePages();
    CollectViewRequests(&stocks, serial, &packets, &lengths);
    BuildFloatWatchRequests(&packets);
    // After the login the frame's own instruments go along, and the frame hears that its codes changed.
    if (afterLogin) {
        CollectFrameStocks(&stocks, serial, &packets);
        SendMessage(WM_FRAME_CODE_CHANGED, 0, 0);
    }
    SendAskBatch(serial, packets, stocks, 2);
}

void CUOChildFrame::ShowGradeNotice(LPARAM lParam) {
    if (lParam == 0) {
        ShowGradePrompt(this, TRUE);
        return;
    }
    const CString text = TakeText(lParam);
    const CString file = ProgramProfileFile();
    int remindNoMore = 0;
    ReadIniInt("GradeAutoUpdatePrompt", "AutoUpdatePrompt", remindNoMore, file);
    if (remindNoMore == 0) {
        // The notice waits for the user as long as it takes. The choice is stored first: a confirmed
        // notice opens the wizard only while the user still wants to be reminded.
        CDlgByebye notice(text, kGradeNoticeWaitMillis, 0, AfxGetMainWnd());
        const bool confirmed = notice.DoModal() == IDOK;
        remindNoMore = notice.m_doNotShowAgain;
        WriteIniInt("GradeAutoUpdatePrompt", "AutoUpdatePrompt", remindNoMore, file);
        if (confirmed)
            ShowGradePrompt(this, TRUE);
        return;
    }
    WriteIniInt("GradeAutoUpdatePrompt", "AutoUpdatePrompt", remindNoMore, file);
}

int CUOChildFrame::OnServerFileReceived(const ReceivedFileRecord* record) {
    StoreReceivedServerFile(record);
    return 0;
}
