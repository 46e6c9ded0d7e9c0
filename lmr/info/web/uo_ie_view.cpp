#include "lmr/info/web/uo_ie_view.h"

#include "lmr/account/dlg_download_attach_file.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/info/web/ie_view_host.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/page_commands.h"
#include "lmr/info/web/page_trust.h"
#include "lmr/info/web/url_history.h"
#include "lmr/views/uo_base_view.h"

#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/controls/zov_base_dialog.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"
#include "platform/base/resting_state.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

IMPLEMENT_DYNCREATE(CUOIEView, CMoreHtmlView)

BEGIN_MESSAGE_MAP(CUOIEView, CMoreHtmlView)
ON_MESSAGE(WM_ERASEBKGND, &CUOIEView::OnEraseBackground)
ON_REGISTERED_MESSAGE(messages::TitleChangeMessage(), &CUOIEView::ShowDefaultPage)
ON_COMMAND_RANGE(CUOIEView::kBackCommand, CUOIEView::kRefreshCommand, &CUOIEView::OnBrowserCommand)
ON_UPDATE_COMMAND_UI(CUOIEView::kBackCommand, &CUOIEView::OnUpdateBack)
ON_UPDATE_COMMAND_UI(CUOIEView::kForwardCommand, &CUOIEView::OnUpdateForward)
END_MESSAGE_MAP()

namespace {
constexpr int kSettingsFolder = 4;
constexpr DWORD kFirstTransferError = 0x800C0002;
constexpr DWORD kLastTransferError = 0x800C0501;
constexpr int kShortcutBytes = 2048;

CString& DefaultPage() {
    static CString path;
    return path;
}

const platform::RestingState kDefaultPageState(
    "information default page", [] { return DefaultPage().IsEmpty() ? std::string() : std::string("built"); },
    [] { DefaultPage().Empty(); });

bool Holds(const CString& upper, const char* word) {
    return upper.Find(word) >= 0;
}
} // namespace

CString TruncateMbcsText(const CString& text, int bytes) {
    const int length = text.GetLength();
    int end = 0;
    while (end < length) {
        const int step = static_cast<unsigned char>(text[end]) >= 0x81 && end + 1 < length ? 2 : 1;
        if (end + step > bytes)
            break;
        end += step;
    }
    return text.Left(end);
}

CString ReadInternetShortcutUrl(LPCSTR file) {
    char buffer[kShortcutBytes + 1] = {};
    GetPrivateProfileString("DEFAULT", "BASEURL", "", buffer, kShortcutBytes, file);
    if (buffer[0] == '\0')
        GetPrivateProfileString("InternetShortcut", "URL", "", buffer, kShortcutBytes, file);
    return buffer;
}

CString CUOIEView::GetDefaultPagePath() {
    if (DefaultPage().IsEmpty()) {
        DefaultPage() = GetUserPath(kSettingsFolder, 0) + "default.htm";
        DefaultPage().MakeUpper();
    }
    return DefaultPage();
}

CIEViewHost* CUOIEView::Host() const {
    return dynamic_cast<CIEViewHost*>(GetParent());
}

CUOBaseView* CUOIEView::GetHostView() const {
    if (Host() == nullptr)
        return nullptr;
    return dynamic_cast<CUOBaseView*>(GetParent()->GetParent());
}

CWnd* CUOIEView::DialogAncestor() const {
    for (CWnd* window = GetParent() != nullptr ? GetParent()->GetParent() : nullptr; window != nullptr;
         window = window->GetParent())
        if (dynamic_cast<CZovBaseDialog*>(window) != nullptr)
            return window;
    return nullptr;
}

void CUOIEView::OnInitialUpdate() {
    CMoreHtmlView::OnInitialUpdate();
    if (!GetOffline())
        SetOffline(TRUE);
}

void CUOIEView::OnBeforeNavigate2(LPCTSTR lpszURL, DWORD, LPCTSTR, CByteArray&, LPCTSTR, BOOL* pbCancel) {
    const CString address = lpszURL != nullptr ? lpszURL : "";
    if (GetOffline() || (AfxGetApp() != nullptr && AfxGetApp()->GetProfileInt("过滤地址", address, 0) != 0)) {
        *pbCancel = TRUE;
        return;
    }
    const bool trusted = AdmitPageCommands(GetCurrentNavigation(), address, pbCancel);
    if (*pbCancel)
        return;
    if (trusted && HandleAppUrl(nullptr, address, pbCancel) != 0) {
        CWnd* grandparent = GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
        if (IsWindowOfClassNamed(grandparent, "CDlgPrompt"))
            grandparent->PostMessage(WM_COMMAND, IDCANCEL, 0);
        return;
    }
    if (RunInformationWords(address, pbCancel))
        return;
    if (CIEViewHost* host = Host())
        host->ArrangeViews();
    *pbCancel = GetOffline();
}

BOOL CUOIEView::RunInformationWords(const CString& address, BOOL* cancel) {
    CString upper = address;
    upper.MakeUpper();
    if (Holds(upper, "CLOSEWINDOW")) {
        if (Host() != nullptr) {
            *cancel = TRUE;
            GetParent()->PostMessage(messages::HtmlClickUrlMessage(), messages::HtmlClickUrlMessage(), 0);
        }
        return TRUE;
    }
    if (Holds(upper, "UOINFOUOURL")) {
        // The file the address names is fetched by the download dialog, not shown as a page.
        *cancel = TRUE;
        OpenPageAddressDownload(address);
        return TRUE;
    }
    if (Holds(upper, "UOINFOATTATCH") || Holds(upper, "UOINFOQUICKUPDATE") ||
        Holds(upper, "UOINFORESERVATION")) {
        for (CWnd* window = GetParent(); window != nullptr; window = window->GetParent())
            if (IsWindowOfClassNamed(window, "CDlgUOInfoDataBrowse")) {
                if (window->SendMessage(messages::HtmlClickUrlMessage(), 0,
                                        reinterpret_cast<LPARAM>(static_cast<LPCSTR>(address))) != 0) {
                    *cancel = TRUE;
                    return TRUE;
                }
                break;
            }
    }
    return FALSE;
}

void CUOIEView::OnNavigateError(LPCTSTR, LPCTSTR, DWORD dwError, BOOL* pbCancel) {
    *pbCancel = TRUE;
    if (dwError >= kFirstTransferError && dwError <= kLastTransferError)
        PostMessage(messages::TitleChangeMessage(), 0, 0);
}

LRESULT CUOIEView::ShowDefaultPage(WPARAM, LPARAM) {
    const CString path = GetDefaultPagePath();
    if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return 0;
    Navigate2(path);
    return 1;
}

void CUOIEView::OnStatusTextChange(LPCTSTR lpszText) {
    m_statusText = lpszText != nullptr ? lpszText : "";
    if (m_statusText.Find("完毕") >= 0 || m_statusText.Find("正在打开网页") >= 0 || m_statusText == m_title)
        m_statusText.Empty();
}

void CUOIEView::OnTitleChange(LPCTSTR lpszText) {
    const CString title = lpszText != nullptr ? lpszText : "";
    if (CIEViewHost* host = Host()) {
        const CString caption =
            title.GetLength() <= kCaptionBytes ? title : TruncateMbcsText(title, kCaptionBytes) + "...";
        host->SetViewCaption(this, caption);
    }
    m_title = title;
    // A dialog that shows the page (a notice window) may take its title as the caption.
    if (CWnd* dialog = DialogAncestor())
        dialog->SendMessage(messages::TitleChangeMessage(), 0, reinterpret_cast<LPARAM>(m_title.GetString()));
}

void CUOIEView::OnNavigateComplete2(LPCTSTR) {
    CIEViewHost* host = Host();
    if (host == nullptr)
        return;
    const CString address = GetLocationURL();
    host->ShowViewAddress(this, address);
    // The web pages of the browser tabs make the history the favourites window lists.
    if (IsOpenableWebAddress(address))
        RecordUrlVisit(address, GetLocationName());
}

void CUOIEView::OnCommandStateChange(long nCommand, BOOL bEnable) {
    if (nCommand == 1)
        m_forwardEnabled = bEnable ? 1 : 0;
    else if (nCommand == 2)
        m_backEnabled = bEnable ? 1 : 0;
}

void CUOIEView::OnNewWindow2(LPCTSTR lpszURL, BOOL* pbCancel) {
    *pbCancel = FALSE;
    if (DialogAncestor() != nullptr || GetParent() == nullptr)
        return;
    auto* tab = dynamic_cast<CUOIEView*>(CWnd::FromHandlePermanent(
        reinterpret_cast<HWND>(GetParent()->SendMessage(kNewBrowserTabMessage, 0, 0))));
    if (tab == nullptr)
        return;
    // The new window's page opens in the new tab, as the asking page's navigation.
    if (const platform::WebNavigation* asked = GetCurrentNavigation())
        tab->NavigateAsPage(*asked);
    else
        tab->NavigateAsPage(lpszURL);
    *pbCancel = TRUE;
}

BOOL CUOIEView::OnShowContextMenu() {
    return DialogAncestor() != nullptr;
}

void CUOIEView::GetNavigationState(BYTE* back, BYTE* forward) const {
    if (back != nullptr)
        *back = m_backEnabled;
    if (forward != nullptr)
        *forward = m_forwardEnabled;
}

BOOL CUOIEView::PreTranslateMessage(MSG* pMsg) {
    const bool control = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    if (pMsg->message == WM_RBUTTONDOWN && control) {
        if (CIEViewHost* host = Host()) {
            host->ShowTabMenu();
            return TRUE;
        }
    }
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return CMoreHtmlView::PreTranslateMessage(pMsg);
    const UINT key = static_cast<UINT>(pMsg->wParam);
    if (key == VK_ESCAPE) {
        if (CWnd* dialog = DialogAncestor())
            dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        else if (pMsg->message == WM_KEYDOWN && Host() != nullptr)
            Host()->OnViewEscape();
        return TRUE;
    }
    if (key == 'N' && control && GetParent() != nullptr) {
        auto* tab = dynamic_cast<CUOIEView*>(CWnd::FromHandlePermanent(
            reinterpret_cast<HWND>(GetParent()->SendMessage(kNewBrowserTabMessage, 1, 0))));
        if (tab != nullptr)
            tab->NavigateTo(GetLocationURL());
        return TRUE;
    }
    if (key == 'X' && control && shift) {
        if (CIEViewHost* host = Host())
            host->CloseViewTab();
        return TRUE;
    }
    return CMoreHtmlView::PreTranslateMessage(pMsg);
}

LRESULT CUOIEView::OnEraseBackground(WPARAM, LPARAM) {
    return 1;
}

void CUOIEView::OnBrowserCommand(UINT nID) {
    switch (nID) {
    case kBackCommand:
        GoBack();
        break;
    case kForwardCommand:
        GoForward();
        break;
    case kStopCommand:
        Stop();
        break;
    default:
        Refresh();
        break;
    }
}

void CUOIEView::OnUpdateBack(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_backEnabled);
}

void CUOIEView::OnUpdateForward(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_forwardEnabled);
}
