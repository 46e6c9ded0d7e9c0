#include "lmr/info/web/uo_html_dlg.h"

#include "lmr/info/web/page_requests.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/tables/page_tables.h"

#include "common/config/letter_pairs.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/messages/registered_messages.h"
#include "platform/base/native_path.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CUOHtmlDlg, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CUOHtmlDlg, CZovBaseDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_REGISTERED_MESSAGE(messages::DownloadDataOtherMessage(), &CUOHtmlDlg::OnDownloadDataOther)
END_MESSAGE_MAP()

namespace {

const platform::DialogResource htmlDialogTemplate(TerminalDialogTable(
    CUOHtmlDlg::kTemplateId, "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME, 317, 204,
    {
        {CUOHtmlDlg::kTabId, "SysTabControl32", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 317, 204},
    }));

// The tab bar's header and the view's client edge lie above the page.
constexpr int kPageTopGap = 2;

CZovBaseDialog* g_htmlDialog = nullptr;

} // namespace

void CUOHtmlDlg::CCurTabCtrl::OnSelChange(NMHDR*, LRESULT* pResult) {
    if (auto* dialog = dynamic_cast<CUOHtmlDlg*>(GetParent()))
        dialog->OpenCurrentItem();
    if (pResult != nullptr)
        *pResult = 0;
}

CUOHtmlDlg::CUOHtmlDlg(CWnd* parent, CZovBaseDialog** ownerSlot) : CZovBaseDialog(kTemplateId, parent) {
    SetExtraData(ownerSlot);
    Create(kTemplateId, parent);
}

void CUOHtmlDlg::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTabId, m_tabs);
}

BOOL CUOHtmlDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    for (int i = 0; i < kHtmlDialogTabCount; ++i)
        m_tabs.InsertItem(TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM, i, HtmlDialogTabs[i].caption, 0,
                          reinterpret_cast<LPARAM>(&HtmlDialogTabs[i]));
    CreateView();
    OpenCurrentItem();
    return TRUE;
}

const HtmlDialogTab* CUOHtmlDlg::CurrentItem() const {
    const int selected = m_tabs.GetCurSel();
    if (selected < 0)
        return nullptr;
    TCITEM item{};
    item.mask = TCIF_PARAM;
    return m_tabs.GetItem(selected, &item) ? reinterpret_cast<const HtmlDialogTab*>(item.lParam) : nullptr;
}

CRect CUOHtmlDlg::PageArea() {
    CRect area;
    m_tabs.GetWindowRect(&area);
    ScreenToClient(&area);
    CRect header = area;
    m_tabs.AdjustRect(FALSE, &header);
    area.top = header.top + kPageTopGap;
    return area;
}

void CUOHtmlDlg::CreateView() {
    auto* view = new CUOHtmlView;
    view->m_pOwner = this;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kViewId)) {
        delete view;
        return;
    }
    m_pView = view;
    m_pView->ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    m_pView->MoveWindow(PageArea());
    m_pView->OnInitialUpdate();
}

void CUOHtmlDlg::OpenCurrentItem(LPCSTR address) {
    const HtmlDialogTab* item = CurrentItem();
    if (item == nullptr || m_pView == nullptr)
        return;
    const bool hasAddress = address != nullptr && *address != '\0';
    if ((item->flags & kHtmlTabTargetIsResource) == kHtmlTabTargetIsResource) {
        m_pView->Navigate2(GetAppPath() + "res\\" + item->target + ".htm");
    } else if ((item->flags & kResourceNumberFlag) != 0) {
        if (hasAddress)
            m_pView->Navigate2(address);
    } else if ((item->flags & kDownloadIndexFlag) != 0) {
        m_pView->Navigate2(DownloadIndexAddress(BuildDownloadIndexRecord(item->target)));
    } else {
        m_pView->Navigate2(hasAddress ? address : item->target);
    }
}

BOOL CUOHtmlDlg::SavePageSource() {
    const HtmlDialogTab* item = CurrentItem();
    platform::WebView* web = m_pView != nullptr ? m_pView->GetWebView() : nullptr;
    if (item == nullptr || web == nullptr)
        return FALSE;
    return web->SaveAs(platform::NativePath(item->target)) ? TRUE : FALSE;
}

void CUOHtmlDlg::OnSize(UINT nType, int cx, int cy) {
    CZovBaseDialog::OnSize(nType, cx, cy);
    if (cx <= 0 || cy <= 0 || m_tabs.m_hWnd == nullptr)
        return;
    m_tabs.MoveWindow(0, 0, cx, cy);
    if (m_pView != nullptr)
        m_pView->MoveWindow(PageArea());
}

void CUOHtmlDlg::OnDestroy() {
    if (m_pView != nullptr)
        m_pView->DestroyWindow();
    m_pView = nullptr;
    CZovBaseDialog::OnDestroy();
}

std::vector<BYTE> BuildDownloadIndexRecord(LPCSTR target) {
    std::vector<BYTE> record(CUOHtmlDlg::kDownloadIndexRecordSize, 0);
    const WORD type = CUOHtmlDlg::kDownloadIndexRequestType;
    std::memcpy(record.data(), &type, sizeof type);
    record[2] = NextPageRequestSerial();
    if (target != nullptr)
        std::memcpy(record.data() + CUOHtmlDlg::kDownloadIndexTargetOffset, target,
                    strnlen(target, CUOHtmlDlg::kDownloadIndexTargetSize));
    return record;
}

CString DownloadIndexAddress(const std::vector<BYTE>& record) {
    CString address = "ZovDownIndexCommand";
    address += static_cast<char>(record.size() > 2 ? record[2] : 0);
    address += "&";
    address += EncodeMarkedBlob(record.data(), static_cast<int>(record.size()));
    return address;
}

CUOHtmlDlg* ShowHtmlDialog(int showCommand) {
    if (g_htmlDialog == nullptr) {
        CWnd* main = AfxGetMainWnd();
        if (main == nullptr || main->m_hWnd == nullptr)
            return nullptr;
        auto* dialog = new CUOHtmlDlg(main, &g_htmlDialog);
        if (dialog->m_hWnd == nullptr) {
            delete dialog;
            return nullptr;
        }
        g_htmlDialog = dialog;
    }
    g_htmlDialog->ShowDialogWindow(showCommand);
    return static_cast<CUOHtmlDlg*>(g_htmlDialog);
}
