// The main frame's message map: the registered messages it answers itself, the relays that hand
// the rest unchanged to the active page frame, command routing through the active page frame first,
// the frame's keyboard chords, hot keys and the chat program's window number.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_workers.h"

#include "lmr/frame/compile_data_block.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/main_window_relay.h"
#include "lmr/tables/main_window_requests.h"

#include "common/formula/formula_definition.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/main_window_text.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/accelerators.h"
#include "platform/window/hot_keys.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/view.h"

#include <cstdlib>
#include <cstring>

namespace {
BOOL g_alwaysOnTop = FALSE;
HWND g_chatWindow = nullptr;
const CMapStringToPtr* g_fieldDictionary = nullptr;

bool KeyDown(int vk) {
    return (::GetKeyState(vk) & 0x8000) != 0;
}

// A window's tip over its area is the program's one data tip, where the cursor rests. A record with
// only one of its texts shows that one as the tip's text.
void ShowRecordTip(const MainFrameTipRecord* record) {
    if (record == nullptr || (record->title.IsEmpty() && record->text.IsEmpty()))
        return;
    const bool both = !record->title.IsEmpty() && !record->text.IsEmpty();
    GetPublicData()->ShowTipMessage(0, 0, both ? record->title : CString(),
                                    record->text.IsEmpty() ? record->title : record->text, 0, 0, record->delay);
}

bool IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}
} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
ON_WM_CREATE()
ON_WM_TIMER()
ON_WM_COPYDATA()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_NCPAINT()
ON_WM_NCLBUTTONDOWN()
ON_WM_NCMOUSEMOVE()
ON_MESSAGE(WM_HOTKEY, &CMainFrame::OnHotKey)
ON_MESSAGE(CMainFrame::kTrayCallbackMessage, &CMainFrame::OnTrayNotify)
ON_MESSAGE(CMainFrame::kShowHotSpotMessage, &CMainFrame::OnShowHotSpot)
ON_MESSAGE(CMainFrame::kShowWebPopupMessage, &CMainFrame::OnShowWebPopup)
ON_MESSAGE(MainFrameWorkers::kDeviceCheckDoneMessage, &CMainFrame::OnDeviceCheckDone)
ON_WM_SIZE()
ON_COMMAND(kHelpTopicsCommand, &CMainFrame::OnHelpTopics)
ON_COMMAND(kContextHelpCommand, &CMainFrame::OnContextHelp)
ON_UPDATE_COMMAND_UI(kColourTemplatesCommand, &CMainFrame::OnUpdateColourTemplates)
ON_UPDATE_COMMAND_UI(kToolsMenuCommand, &CMainFrame::OnUpdateToolsMenu)
ON_UPDATE_COMMAND_UI(kWindowArrangeCommand, &CMainFrame::OnUpdateWindowArrange)
ON_UPDATE_COMMAND_UI(kCustomMenuPlaceholder, &CMainFrame::OnUpdateCustomMenu)
ON_UPDATE_COMMAND_UI(kInfoMenuPlaceholder, &CMainFrame::OnUpdateInfoMenu)
ON_UPDATE_COMMAND_UI(kServiceMenuPlaceholder, &CMainFrame::OnUpdateServiceMenu)
ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMainFrame::OnIdleUpdateCmdUI)
ON_MESSAGE(WM_USER + 6, &CMainFrame::OnOpenStockByCode)
ON_REGISTERED_MESSAGE(messages::UserPlus6Message(), &CMainFrame::OnOpenStockByCode)
ON_REGISTERED_MESSAGE(messages::RavoPageMessage(), &CMainFrame::OnRavoPageMsg)
ON_REGISTERED_MESSAGE(messages::CommDataMessage(), &CMainFrame::OnCommDataMessage)
ON_REGISTERED_MESSAGE(messages::WindowDataRorovoziMessage(), &CMainFrame::OnWindowDataRorovoziMessage)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CMainFrame::OnCompileDataMessage)
ON_REGISTERED_MESSAGE(messages::CompileUpdateDataMessage(), &CMainFrame::OnCompileUpdateDataMessage)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CMainFrame::OnCompileDragMessage)
ON_REGISTERED_MESSAGE(messages::DownloadUoMessage(), &CMainFrame::OnDownloadMessage)
ON_REGISTERED_MESSAGE(messages::GetMainWindowMessage(), &CMainFrame::OnGetMainWindowMessage)
ON_REGISTERED_MESSAGE(messages::MenuSelectMessage(), &CMainFrame::OnMenuSelectMessage)
ON_REGISTERED_MESSAGE(messages::DownloadDataMessage(), &CMainFrame::RelayDownloadData)
ON_REGISTERED_MESSAGE(messages::DownloadDataOtherMessage(), &CMainFrame::RelayDownloadDataOther)
ON_REGISTERED_MESSAGE(messages::ZiXunDataRequestMessage(), &CMainFrame::RelayZiXunDataRequest)
ON_REGISTERED_MESSAGE(messages::AllMenuMessage(), &CMainFrame::RelayAllMenu)
END_MESSAGE_MAP()

BOOL CMainFrame::IsAlwaysOnTop() {
    return g_alwaysOnTop;
}

HWND CMainFrame::GetChatWindow() {
    return g_chatWindow;
}

void CMainFrame::SetCtrlXBlocked(BOOL blocked) {
    CtrlXBlocked() = blocked != FALSE;
}

CWnd* CMainFrame::ActivePageWindow() {
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr || active->m_hWnd == nullptr || static_cast<CWnd*>(active) == this)
        return nullptr;
    return active;
}

LRESULT CMainFrame::RelayToActivePage(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* page = ActivePageWindow();
    return RelayToActiveFrame(page != nullptr ? page->m_hWnd : nullptr, m_hWnd, message, wParam, lParam);
}

// Relays.

LRESULT CMainFrame::RelayCommData(WPARAM wParam, LPARAM lParam) {
    if (ActivePageWindow() != nullptr && OnCommCode(wParam, lParam) != 0)
        return 1;
    return RelayToActivePage(messages::CommDataMessage(), wParam, lParam);
}

LRESULT CMainFrame::RelayWindowDataRorovozi(WPARAM wParam, LPARAM lParam) {
    RelayToActivePage(messages::WindowDataRorovoziMessage(), wParam, lParam);
    return 0;
}

void CMainFrame::SetFieldDictionary(const CMapStringToPtr* dictionary) {
    g_fieldDictionary = dictionary;
}

const CMapStringToPtr* CMainFrame::GetFieldDictionary() {
    return g_fieldDictionary;
}

LRESULT CMainFrame::OnCompileData(WPARAM wParam, LPARAM lParam) {
    if (wParam == 0)
        return GetCompileDataBlock();
    auto* page = dynamic_cast<CUOChildFrame*>(ActivePageWindow());
    return page != nullptr ? page->OnCompileData(wParam, lParam) : 0;
}

LRESULT CMainFrame::OnCompileUpdateData(WPARAM wParam, LPARAM lParam) {
    if (wParam == kFormulaUsedNotice) {
        const auto* formula = reinterpret_cast<const CExpression*>(lParam);
        CWnd* page = ActivePageWindow();
        if (formula != nullptr && page != nullptr) {
            CString text;
            text.Format("%s&0", static_cast<LPCSTR>(formula->GetName()));
            messages::SendMainWindowText(page->m_hWnd, kFormulaUsedReport, text);
        }
        return 0;
    }
    if (wParam == kFormulaDragEnded)
        CtrlXBlocked() = false;
    // Every other frame window of the thread hears of the change: top-level frames and page frames.
    LRESULT answer = 0;
    for (HWND parent : {::GetDesktopWindow(), m_hWndMDIClient}) {
        for (HWND window = parent != nullptr ? ::GetWindow(parent, GW_CHILD) : nullptr; window != nullptr;
             window = ::GetWindow(window, GW_HWNDNEXT)) {
            auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(window));
            if (frame != nullptr && frame != this)
                answer = frame->SendMessage(messages::CompileUpdateDataMessage(), wParam, lParam);
        }
    }
    return answer;
}

LRESULT CMainFrame::RelayCompileDrag(WPARAM wParam, LPARAM lParam) {
    return RelayToActivePage(messages::CompileDragDataMessage(), wParam, lParam);
}

LRESULT CMainFrame::RelayDownloadMessage(WPARAM wParam, LPARAM lParam) {
    return RelayToActivePage(messages::DownloadUoMessage(), wParam, lParam);
}

LRESULT CMainFrame::OnGetMainWindow(WPARAM wParam, LPARAM lParam) {
    const UINT message = messages::GetMainWindowMessage();
    if (wParam == message + kHotSpotTipOffset) {
        ShowRecordTip(reinterpret_cast<const MainFrameTipRecord*>(lParam));
        return 0;
    }
    if (wParam == reinterpret_cast<WPARAM>(this) + kPreOpenStocksOffset) {
        SetPreOpenStocks(reinterpret_cast<const CArray<StockUserInfo*, StockUserInfo*>*>(lParam));
        return 0;
    }
    return RelayToActivePage(message, wParam, lParam);
}

LRESULT CMainFrame::RelayMenuSelect(WPARAM wParam, LPARAM lParam) {
    return RelayToActivePage(messages::MenuSelectMessage(), wParam, lParam);
}

LRESULT CMainFrame::RelayDownloadData(WPARAM wParam, LPARAM lParam) {
    return RelayToActivePage(messages::DownloadDataMessage(), wParam, lParam);
}

LRESULT CMainFrame::RelayDownloadDataOther(WPARAM wParam, LPARAM lParam) {
    RelayToActivePage(messages::DownloadDataOtherMessage(), wParam, lParam);
    return 0;
}

LRESULT CMainFrame::RelayZiXunDataRequest(WPARAM wParam, LPARAM lParam) {
    RelayToActivePage(messages::ZiXunDataRequestMessage(), wParam, lParam);
    return 0;
}

LRESULT CMainFrame::RelayAllMenu(WPARAM wParam, LPARAM lParam) {
    return RelayToActivePage(messages::AllMenuMessage(), wParam, lParam);
}

void CMainFrame::StartPageConnection() {
    if (auto* page = dynamic_cast<CUOChildFrame*>(ActivePageWindow()))
        page->StartChannels();
}

void CMainFrame::StopPageConnection() {
    if (auto* page = dynamic_cast<CUOChildFrame*>(ActivePageWindow()))
        page->StopChannels();
}

BYTE* CMainFrame::MakeRequestPacket(StockUserInfo** stock, BYTE serial, int* outCount, int mode,
                                    std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                                    std::vector<int>* lengths) {
    if (outCount != nullptr)
        *outCount = 0;
    auto* page = dynamic_cast<CUOChildFrame*>(ActivePageWindow());
    return page != nullptr ? page->MakePageRequest(stock, serial, outCount, mode, stocks, packets, lengths)
                           : nullptr;
}

int CMainFrame::CollectRequests(std::vector<StockUserInfo*>* stocks, BYTE serial, AskPacketList* packets,
                                std::vector<int>* lengths) {
    auto* page = dynamic_cast<CUOChildFrame*>(ActivePageWindow());
    return page != nullptr ? page->CollectFrameRequests(stocks, serial, packets, lengths) : 0;
}

LRESULT CMainFrame::OnRavoPageMsg(WPARAM wParam, LPARAM lParam) {
    const std::optional<CString> name = RavoPageLayoutName(wParam, lParam);
    auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
    if (name && frame != nullptr && ::IsWindow(frame->m_hWnd))
        frame->OpenLayout(*name, TRUE);
    return 0;
}

LRESULT CMainFrame::OnOpenStockByCode(WPARAM wParam, LPARAM) {
    CWnd* page = ActivePageWindow();
    return page != nullptr ? OpenStockByCode(page->m_hWnd, m_hWnd, wParam) : 0;
}

BOOL CMainFrame::OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct) {
    if (pCopyDataStruct == nullptr || pCopyDataStruct->dwData != kChatWindowCopyCode ||
        pCopyDataStruct->lpData == nullptr)
        return CMDIFrameWnd::OnCopyData(pWnd, pCopyDataStruct);
    // The number is outside text: read only the bytes that came.
    const std::string text(static_cast<const char*>(pCopyDataStruct->lpData), pCopyDataStruct->cbData);
    const auto number = static_cast<uintptr_t>(std::strtoul(text.c_str(), nullptr, 10));
    HWND window = reinterpret_cast<HWND>(number);
    g_chatWindow = (number != 0 && ::IsWindow(window)) ? window : nullptr;
    return g_chatWindow != nullptr;
}

LRESULT CMainFrame::OnHotKey(WPARAM wParam, LPARAM) {
    switch (static_cast<int>(wParam)) {
    case kHotKeyQuickHide:
        if (IsWindowVisible()) {
            ShowWindow(SW_HIDE);
        } else {
            ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
            ShowWindow(SW_SHOW);
            ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        }
        break;
    case kHotKeyAlwaysOnTop:
        g_alwaysOnTop = !g_alwaysOnTop;
        ::SetWindowPos(m_hWnd, g_alwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE);
        break;
    default:
        break;
    }
    return 0;
}

// Routing.

CFrameWnd* CMainFrame::GetActiveFrame() {
    CMDIChildWnd* active = MDIGetActive();
    return active != nullptr ? static_cast<CFrameWnd*>(active) : this;
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CMDIChildWnd* active = MDIGetActive();
        active != nullptr && active->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (CMDIChildWnd* active = MDIGetActive(); active != nullptr && active->m_hWnd != nullptr &&
                                               active->SendMessage(WM_COMMAND, wParam, lParam) != 0)
        return TRUE;
    if (CMDIFrameWnd::OnCommand(wParam, lParam))
        return TRUE;
    // An unhandled system command from a menu goes to the system.
    if ((LOWORD(wParam) & 0xF000) == 0xF000 && lParam == 0) {
        DefWindowProc(WM_SYSCOMMAND, LOWORD(wParam), 0);
        return TRUE;
    }
    return FALSE;
}

BOOL CMainFrame::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_NCLBUTTONDOWN)
        ::SendMessage(pMsg->hwnd, WM_CANCELMODE, 0, 0);
    CMDIChildWnd* active = MDIGetActive();
    if (CWnd::PreTranslateMessage(pMsg) || (active != nullptr && active->PreTranslateMessage(pMsg)))
        return TRUE;
    if (!IsKeyMessage(pMsg->message))
        return FALSE;
    return TranslateFrameKeys(pMsg);
}

BOOL CMainFrame::TranslateFrameKeys(MSG* pMsg) {
    const bool ctrl = KeyDown(VK_CONTROL);
    const bool alt = KeyDown(VK_MENU);
    const bool shift = KeyDown(VK_SHIFT);
    const bool keyDown = pMsg->message == WM_KEYDOWN;
    const WPARAM key = pMsg->wParam;
    // Ctrl+Alt+Shift+Enter is the designer's switch of the active page frame's layout settings; the
    // other chords are ones that other programs of the desk use, taken so that no page acts on them.
    if (keyDown && ctrl && alt && shift && key == VK_RETURN) {
        if (auto* page = dynamic_cast<CUOChildFrame*>(MDIGetActive()))
            page->ToggleLayoutSettings();
        return TRUE;
    }
    const bool reservedChord =
        ctrl && shift &&
        ((!alt && (key == VK_RETURN || key == 'P' || key == 'Q')) || (alt && key == VK_BACK));
    if (keyDown && reservedChord)
        return TRUE;
    if (keyDown && key == VK_F10 && !ctrl && !alt) {
        CMDIChildWnd* active = MDIGetActive();
        if (CView* view = active != nullptr ? active->GetActiveView() : nullptr)
            view->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    if (m_hAccelTable != nullptr && ::TranslateAccelerator(m_hWnd, m_hAccelTable, pMsg))
        return TRUE;
    if (GetActiveView() != nullptr || (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN))
        return FALSE;
    CMDIChildWnd* active = MDIGetActive();
    if (keyDown && key == 'X' && ctrl && active != nullptr && !CtrlXBlocked()) {
        active->SendMessage(WM_COMMAND, kDrawingBarCommand, 0);
        return TRUE;
    }
    return m_hWndMDIClient != nullptr && ::TranslateMDISysAccel(m_hWndMDIClient, pMsg);
}
