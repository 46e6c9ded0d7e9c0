// The page frame's smaller services: its window timers, the right-hand column of the split page, the
// help and service commands, the window style's default page, and the lookup of values in the
// settings files.
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/calculation_progress.h"
#include "lmr/frame/file_request.h"
#include "lmr/frame/info_prompt_poll.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/usage_reports.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/uo_splitter_wnd.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/config/window_style_config.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/base/processes.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_box.h"
#include "platform/window/splitter_wnd.h"

namespace {

// The right-hand column of the split page.
constexpr int kColumnHidden = 0;
constexpr int kColumnShown = 1;
// Only a request, not a state: ToggleRightColumn applies the remembered state for it and stores
// nothing but hidden or shown.
constexpr int kColumnAsRemembered = 2;
constexpr int kRightColumnWidth = 200;
constexpr int kColumnMinimum = 100;
constexpr int kShownBarStyle = 1;
constexpr int kHiddenBarStyle = 3;

constexpr char kHelpFileName[] = "help.chm";

// The name is appended as it is, so the settings path has to end in a separator.
CString SettingsFile(LPCSTR name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}

bool QuotesConnected() {
    return GetCommDataManager().FindConnectedChannel(1) != nullptr;
}

} // namespace

// Most ids are this object's address plus an offset, which keeps the timers of several frames
// apart. The idle timer's tick is swallowed on purpose, and ids not known here go to the base
// class.
void CUOChildFrame::OnTimer(UINT_PTR id) {
    const auto self = reinterpret_cast<UINT_PTR>(this);
    if (id == self) {
        KillTimer(id);
    } else if (id == self + kDelayedCloseTimer) {
        KillTimer(id);
        // Posted and not sent, so that the frame is not closed from within its own timer handler.
        PostMessage(WM_CLOSE, 0, 0);
    } else if (id == self + kKeepAliveTimer) {
        KillTimer(id);
        // The timer is set again only while the user id is unacknowledged and the report went out;
        // otherwise the reports end here.
        if (!IsUserIdAcknowledged() && SendUserIdReport(this))
            SetTimer(id, kKeepAliveMillis, nullptr);
    } else if (id == self + kAlarmNoticeTimer) {
        // The notice goes out only if the alarm list window exists, but the timer ends either way,
        // so it fires once.
        if (GetAlarmListWindow() != nullptr)
            SendMessage(messages::CompileDataMessage(), compile_code::AlarmQuotes, -1);
        KillTimer(id);
    } else if (id == kInfoPromptTimer) {
        // Setting a running timer again restarts its interval, so the next poll is a full interval
        // away and the polling goes on.
        SetTimer(id, kInfoPromptMillis, nullptr);
        PollInfoPrompt();
    } else if (id != self + kIdleTimer) {
        CPageFrameBase::OnTimer(id);
    }
}

// Returns 1 when the columns were laid out again and 0 when there was nothing to do or no live
// splitter with two columns.
int CUOChildFrame::ToggleRightColumn(int mode, int) {
    if (m_pSplitter == nullptr || !::IsWindow(m_pSplitter->m_hWnd) || m_pSplitter->GetColumnCount() < 2)
        return 0;
    int width = 0;
    int minimum = 0;
    m_pSplitter->GetColumnInfo(1, width, minimum);
    if (mode == kColumnHidden || mode == kColumnShown) {
        // State and real width must both agree before the call is skipped. If the column is marked
        // as shown but has width 0, for example, asking for shown lays it out again.
        if (mode == m_rightColumnState &&
            ((mode == kColumnHidden && width < 1) || (mode == kColumnShown && width > 0)))
            return 0;
        // The state changes only for an explicit hide or show. With any other mode the code below
        // lays out the state remembered so far.
        m_rightColumnState = mode;
    } else if (mode == kColumnAsRemembered && m_rightColumnState == kColumnHidden && width < 1) {
        return 0;
    }
    CRect client;
    GetClientRect(&client);
    const bool shown = m_rightColumnState != kColumnHidden;
    // In a client area 1000 wide, a shown column gets 200 and the left one 800; a hidden one gets
    // 0 and the left one 1000. The minimum drops to 0 when hidden, so that it cannot hold the
    // column open.
    m_pSplitter->SetColumnInfo(1, shown ? kRightColumnWidth : 0, shown ? kColumnMinimum : 0);
    m_pSplitter->SetColumnInfo(0, shown ? client.Width() - kRightColumnWidth : client.Width(),
                               kColumnMinimum);
    if (auto* splitter = dynamic_cast<CUOSplitterWnd*>(m_pSplitter))
        splitter->SetSplitStyle(shown ? kShownBarStyle : kHiddenBarStyle, nullptr, 0);
    // SetColumnInfo only stores the sizes; the panes move here.
    m_pSplitter->RecalcLayout();
    return 1;
}

// Without a live splitter the main view counts as the left page. The result is null when the view
// found is not a CViewCutPage.
CViewCutPage* CUOChildFrame::GetLeftPage() {
    if (m_pSplitter == nullptr || !::IsWindow(m_pSplitter->m_hWnd))
        return dynamic_cast<CViewCutPage*>(m_pMainView);
    return dynamic_cast<CViewCutPage*>(m_pSplitter->GetPane(0, 0));
}

void CUOChildFrame::OnHelpTopics() {
    const CString help = SettingsFile(kHelpFileName);
    if (::GetFileAttributes(help) != INVALID_FILE_ATTRIBUTES) {
        ::ShellExecute(m_hWnd, "open", help, nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    if (::MessageBox(m_hWnd, "帮助文件不存在，是否下载？", "提示", MB_YESNO | MB_ICONWARNING) != IDYES)
        return;
    // The connection is checked only after the user has agreed to the download, since a help file
    // already on disk opens without one.
    if (!QuotesConnected()) {
        ::MessageBox(m_hWnd, "由于没有连接服务器，无法完成此功能。\n请在保持连接的情况下使用此功能！", "提示",
                     MB_OK);
        return;
    }
    const std::vector<BYTE> request = BuildFileRequest(kHelpFileName, NextAskSerial(1), 0);
    // Channel 0 lets SendRequest work out the channel from the request itself.
    SendRequest(request.data(), static_cast<int>(request.size()), 1, 0);
    ProgressWindowSlot& progress = DataJobProgressSlot();
    // The slot may still hold the window of an earlier job, so it is closed before a new one
    // opens.
    progress.Close();
    progress.Open("正在下载帮助，正常情况下请别退出...", CProgressDlg::kModePlain);
}

void CUOChildFrame::OnUpdateOnlineHelp(CCmdUI* pCmdUI) {
    // An empty setting leaves the menu's own text in place. The check also makes the look at the
    // first character below valid.
    const CString text = ReadIniText("system", "网上帮助", "", ProgramProfileFile());
    if (text.IsEmpty() || pCmdUI->m_pMenu == nullptr)
        return;
    // Chinese text lines up with two blanks, other text with three.
    const bool wide = static_cast<unsigned char>(text[0]) >= 0x81;
    // The item keeps its command id, so only its text changes and later updates still find it.
    pCmdUI->m_pMenu->ModifyMenu(kOnlineHelpCommand, MF_BYCOMMAND | MF_STRING, kOnlineHelpCommand,
                                (wide ? "  " : "   ") + text);
}

void CUOChildFrame::OnServicePage() {
    const CString address = ReadIniText("Url", "service", "", SettingsFile("userCheckAddr.cfg"));
    // A configured text opens only as a web address, never as a local file or program.
    if (IsOpenableWebAddress(address))
        ::ShellExecute(m_hWnd, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

// Each call flips the help mode. The click below follows only when this call switched the mode on
// while Shift was held.
void CUOChildFrame::OnContextHelp() {
    CPublicData* settings = GetPublicData();
    if (settings->TestOptionBits(kHelpModeOption, 0))
        settings->ClearOptionBits(kHelpModeOption, 0);
    else
        settings->SetOptionBits(kHelpModeOption, 0);
    CViewCutPage* page = GetCurrentPage();
    // The top bit of GetKeyState tells that the key is down. The option is tested again because
    // the lines above may just have cleared it.
    if ((::GetKeyState(VK_SHIFT) & 0x8000) == 0 || !settings->TestOptionBits(kHelpModeOption, 0) ||
        page == nullptr)
        return;
    POINT at{};
    ::GetCursorPos(&at);
    page->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// The name is replaced only when its definition is found, its group is not 2, and the store has a
// page for the code. In every other case the name comes back unchanged.
CString CUOChildFrame::ResolveLayoutForCode(LPCSTR name, const CodeInfo* code) {
    CUOPageInfoSetting& store = GetPageInfoSetting();
    PageDefineItem definition;
    PageDefineItem found;
    if (store.GetPageInfo(name, &definition) == 1 && definition.group != 2 &&
        store.FindPageForCode(code, &found, &definition) != 0)
        return found.name;
    return name;
}

CUOChildFrame* CUOChildFrame::OpenStyleDefaultPage() {
    CViewCutPage* page = GetCurrentPage();
    const StockUserInfo* stock = page != nullptr ? page->GetCurrentStock(0) : nullptr;
    // Closing the other frames may close the page: the code is kept apart.
    CodeInfo shown{};
    if (stock != nullptr)
        shown = stock->code;
    CMainFrame* main = GetMainFrameObject();
    // The main frame handles this frame before the style is read, so that step has already
    // happened even when the function returns null below.
    if (main != nullptr)
        main->OpenLayoutPage(this);
    WindowStyleInfo style;
    if (GetWindowStyleConfig().LoadCurrentStyle(style) == 0)
        return nullptr;
    // From here stock is only compared with null; the code itself comes from the copy. Without an
    // instrument the layout opens with no code.
    const CodeInfo* code = stock != nullptr ? &shown : nullptr;
    CUOChildFrame* opened = OpenLayoutByName(ResolveLayoutForCode(style.strDefaultPage, code), code);
    if (opened != nullptr && main != nullptr)
        main->OpenLayoutPage(opened);
    return opened;
}
