/*
 * Places a table host window inside two kinds of page and passes work on to it. Both share one
 * test of the link in m_pTableWnd: the host counts only while its window exists as a child of the
 * page. The report page makes its host at the initial update, the analysis page when the first
 * record arrives, and both then size it through SetPageRect. Records, and on the report page also
 * keys and redraws, reach the page first and go on to the host or its grid.
 */
#include "lmr/views/view_report.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/views/page_frame_base.h"
#include "platform/window/message_map.h"

#include <cstdlib>

IMPLEMENT_DYNCREATE(CViewReport, CViewCutPage)
IMPLEMENT_DYNCREATE(CViewReportAnalysis, CViewCutPage)

namespace {

// The page's table host exists as a window whose parent is the page.
bool HostsTableWindow(const CViewCutPage& page) {
    // The pointer can outlast its window, so the handle is tested before its parent is asked for.
    return page.m_pTableWnd != nullptr && ::IsWindow(page.m_pTableWnd->m_hWnd) &&
           ::GetParent(page.m_pTableWnd->m_hWnd) == page.m_hWnd;
}

// The page's table host fills the rectangle, or the page's drawing area beside its bars.
void FitTableHost(CViewCutPage& page, RECT rect) {
    if (!HostsTableWindow(page))
        return;
    // An empty rectangle stands for the page's own area: callers pass RECT{} when they have no
    // size to give, and 0 <= 0 leads here.
    if (rect.right <= rect.left || rect.bottom <= rect.top) {
        page.GetDrawRect(&rect);
        page.AdjustRectForBars(&rect);
    }
    CRect now;
    page.m_pTableWnd->GetClientRect(&now);
    if (now.Width() != rect.right - rect.left || now.Height() != rect.bottom - rect.top)
        page.m_pTableWnd->MoveWindow(&rect, FALSE);
}

// The wizard's two-digit shortcuts: 1 to 6 press F1 to F6 in the grid, 7 and 8 do nothing.
constexpr int kFirstShortcut = 1;
constexpr int kLastKeyShortcut = 6;
constexpr int kLastShortcut = 8;

} // namespace

BEGIN_MESSAGE_MAP(CViewReport, CViewCutPage)
ON_WM_SIZE()
END_MESSAGE_MAP()

void CViewReport::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    CreateTableHost();
    UpdateFrameCaption(0);
}

void CViewReport::CreateTableHost() {
    // A factory that yields null leaves m_pTableWnd null, so a later call may try again.
    if (m_pTableWnd != nullptr || !ReportTableHostFactory)
        return;
    CPageLinkedWnd* host = ReportTableHostFactory(this);
    if (host == nullptr)
        return;
    // The link must be set before SetPageRect, which finds the window through it and does nothing
    // without it.
    m_pTableWnd = host;
    AttachLinkedWindow(host);
    SetPageRect(RECT{}, -1);
}

ReportTableHost* CViewReport::Host() {
    // The host is held as a CPageLinkedWnd, so reaching its other interface takes a run-time cast;
    // a window that doesn't implement ReportTableHost gives null, as a missing host does.
    return HasTableHost() ? dynamic_cast<ReportTableHost*>(m_pTableWnd) : nullptr;
}

StockUserInfo* CViewReport::GetCurrentStock(int word) {
    StockUserInfo* row = GetLinkedWndStock();
    return row != nullptr ? row : CViewCutPage::GetCurrentStock(word);
}

BOOL CViewReport::HasTableHost() {
    return HostsTableWindow(*this);
}

void CViewReport::RefreshTableRows() {
    if (ReportTableHost* host = Host())
        host->GridNotify(0);
}

void CViewReport::OnSize(UINT type, int cx, int cy) {
    // Sizes may arrive before the host exists; the fitting then returns at once, and
    // CreateTableHost fits the host when it is made.
    CUOBaseView::OnSize(type, cx, cy);
    SetPageRect(RECT{}, -1);
}

void CViewReport::SetPageRect(RECT rect, int) {
    FitTableHost(*this, rect);
}

// The base page handles the record first, even a null one; its result is dropped, and the answer
// is the host's, or 0 without a host or record.
int CViewReport::GotoStock(const StockLinkParam* record, int redraw, int request, CUOView* view, int extra) {
    CViewCutPage::GotoStock(record, redraw, request, view, extra);
    ReportTableHost* host = Host();
    if (record == nullptr || host == nullptr)
        return 0;
    return host->ShowRecord(record);
}

void CViewReport::SetFocusToContent() {
    if (ReportTableHost* host = Host())
        if (CWnd* grid = host->GetContentGrid())
            grid->SetFocus();
}

LRESULT CViewReport::SendToContent(UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* grid = GetContentGrid();
    // A 0 can mean that there is no grid or that the grid answered 0; callers can't tell these
    // apart.
    return grid != nullptr ? grid->SendMessage(message, wParam, lParam) : 0;
}

CWnd* CViewReport::GetContentGrid() {
    ReportTableHost* host = Host();
    return host != nullptr ? host->GetContentGrid() : nullptr;
}

bool CViewReport::ShowsEditableList() {
    ReportTableHost* host = Host();
    return host != nullptr && host->GetContentGrid() != nullptr && host->ShowsEditableList();
}

void CViewReport::OnKeyInput(UINT key, UINT repeat, UINT flags) {
    const CString typed = GetKeyWizardTypedText();
    CPageFrameBase* frame = GetPageChildFrame();
    // Only an Enter that carries the wizard's marker counts, so an ordinary Enter goes to the base
    // page whatever text was typed.
    if (repeat == kWizardMarker && frame != nullptr && key == VK_RETURN && typed.GetLength() == 2) {
        // "03" gives 3 and sends VK_F1 + 2, which is F3; "07" is swallowed. "00", "12" and
        // letters, which atoi reads as 0, fall outside the range and go on to the base page.
        const int number = std::atoi(typed);
        if (number >= kFirstShortcut && number <= kLastShortcut) {
            // The marker takes the low word of lParam, where WM_KEYDOWN keeps its repeat count, so
            // the grid receives the same mark as this page did.
            if (number <= kLastKeyShortcut)
                SendToContent(WM_KEYDOWN, VK_F1 + (number - kFirstShortcut),
                              MAKELPARAM(kWizardMarker, flags));
            return;
        }
    }
    CViewCutPage::OnKeyInput(key, repeat, flags);
}

int CViewReport::OnKeyWizardCode(int kind, const PageOpenParam* record) {
    if (kind != kKeyWizardCode || record == nullptr)
        return 0;
    if (!IsSameMarketGroup(this, kind, record))
        return kKeyWizardCode;
    // A page of the default template leaves the code to the frame, which opens its own page.
    CPageFrameBase* active = GetActiveChildFrame();
    // With no active child frame the test is passed over and the result is 0.
    if (active != nullptr && active->GetPageDefinition().pageId == static_cast<int>(kSplitPageId))
        return kKeyWizardCode;
    // A code of the report's own market: the frame's F9 moves the report's table to it, as the
    // page's Enter would open the chart of the selected row instead.
    return 0;
}

void CViewReport::RedrawObject(CUOBase* object) {
    if (HasTableHost())
        m_pTableWnd->Invalidate(FALSE);
    CViewCutPage::RedrawObject(object);
}

CString CViewReport::GetTitleText() {
    ReportTableHost* host = Host();
    return host != nullptr ? host->GetHostTitle() : CString(" ");
}

BEGIN_MESSAGE_MAP(CViewReportAnalysis, CViewCutPage)
ON_MESSAGE(CViewReportAnalysis::kTableMessage, &CViewReportAnalysis::OnTableMessage)
END_MESSAGE_MAP()

void CViewReportAnalysis::OnInitialUpdate() {
    CViewCutPage::OnInitialUpdate();
    SetScrollSizes(100, 100, MM_TEXT);
    CreateTitleBar();
}

void CViewReportAnalysis::OnDraw(CDC*) {}

LRESULT CViewReportAnalysis::OnTableMessage(WPARAM wParam, LPARAM lParam) {
    // The message goes on under the same number with its parameters unchanged, and the host's
    // answer is returned.
    return HostsTableWindow(*this) ? m_pTableWnd->SendMessage(kTableMessage, wParam, lParam) : 0;
}

ReportTableHost* CViewReportAnalysis::Host() {
    // The factory runs only while the link is null. A link whose window is gone or has another
    // parent is not replaced, and the last line then gives null.
    if (!HostsTableWindow(*this) && m_pTableWnd == nullptr && AnalysisTableHostFactory) {
        if (CPageLinkedWnd* host = AnalysisTableHostFactory(this)) {
            m_pTableWnd = host;
            AttachLinkedWindow(host);
            SetPageRect(RECT{}, -1);
        }
    }
    return HostsTableWindow(*this) ? dynamic_cast<ReportTableHost*>(m_pTableWnd) : nullptr;
}

int CViewReportAnalysis::GotoStock(const StockLinkParam* record, int redraw, int request, CUOView* view,
                                   int extra) {
    CViewCutPage::GotoStock(record, redraw, request, view, extra);
    // Host() may create the window, so a null record is turned away before it is called.
    ReportTableHost* host = record != nullptr ? Host() : nullptr;
    return host != nullptr ? host->ShowRecord(record) : 0;
}

void CViewReportAnalysis::SetPageRect(RECT rect, int flag) {
    // The title strip is placed first: the host takes the area beside it.
    CViewCutPage::SetPageRect(rect, flag);
    FitTableHost(*this, rect);
}
