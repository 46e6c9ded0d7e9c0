/*
 * Shows another view's printed pages by letting that view draw each page into the printer DC and
 * then stretching the result onto the window. SetPrintView must succeed first, because it supplies
 * the DC, the page size and the page limits that everything else reads. Paging and zoom commands
 * only change state and invalidate; OnDraw renders the pages again at each paint. A page refused
 * during a paint lowers the maximum, which the paging limits and the button states then follow.
 */
#include "platform/controls/preview_view.h"

#include <algorithm>

#include "platform/base/string_table.h"
#include "platform/controls/print_dialog.h"
#include "platform/gdi/printer_dc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/dialog_template.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
ON_WM_SIZE()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &CPreviewView::OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, &CPreviewView::OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, &CPreviewView::OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnZoomOut)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NUMPAGE, &CPreviewView::OnUpdateNumPageChange)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, &CPreviewView::OnUpdateNextPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, &CPreviewView::OnUpdatePrevPage)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, &CPreviewView::OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, &CPreviewView::OnUpdateZoomOut)
END_MESSAGE_MAP()

namespace {

// Room around the pages, and the depth of the shadow they cast.
constexpr int kPreviewPageGap = 8, kPreviewShadow = 3;

// Both captions belong to the AFX_ID_PREVIEW_NUMPAGE button; OnUpdateNumPageChange loads the one
// naming what a press would switch to.
const platform::StringTableRegistrar previewTexts{
    {AFX_IDS_ONEPAGE, "一页(&O)"},
    {AFX_IDS_TWOPAGE, "两页(&T)"},
};

// Buttons are 36 units wide on a pitch of 39, so column 6 runs from 3 + 6 * 39 = 237 to 273,
// inside the bar's 280 units.
platform::DialogItem previewButton(int id, const char* text, short column) {
    return {id, "Button", text, WS_VISIBLE | WS_TABSTOP, static_cast<short>(3 + column * 39), 2, 36, 12};
}

const platform::DialogResource previewBarTemplate(platform::DialogTemplate{
    AFX_IDD_PREVIEW_TOOLBAR,
    "",
    WS_CHILD,
    0,
    0,
    0,
    280,
    16,
    "宋体",
    9,
    {previewButton(AFX_ID_PREVIEW_PRINT, "打印(&P)...", 0),
     previewButton(AFX_ID_PREVIEW_NEXT, "下一页(&N)", 1), previewButton(AFX_ID_PREVIEW_PREV, "前一页(&V)", 2),
     previewButton(AFX_ID_PREVIEW_NUMPAGE, "两页(&T)", 3),
     previewButton(AFX_ID_PREVIEW_ZOOMIN, "放大(&I)", 4),
     previewButton(AFX_ID_PREVIEW_ZOOMOUT, "缩小(&O)", 5),
     previewButton(AFX_ID_PREVIEW_CLOSE, "关闭(&C)", 6)}});

} // namespace

CPreviewView::CPreviewView() = default;

// The DC came from the print dialog's record and is released here; the check covers a preview
// whose preparation never got that far. The print view is only borrowed.
CPreviewView::~CPreviewView() {
    if (m_dcPrint.GetSafeHdc())
        m_dcPrint.DeleteDC();
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

// The order matters: the page limits and the printer DC exist only after OnPreparePrinting, and
// OnBeginPrinting needs the DC attached. When a first call fails before that, OnDraw paints just
// the background.
BOOL CPreviewView::SetPrintView(CView* pPrintView) {
    if (!pPrintView)
        return FALSE;
    m_pPrintView = pPrintView;
    delete m_pPreviewInfo;
    m_pPreviewInfo = new CPrintInfo;
    // Set before OnPreparePrinting so the print view can tell a preview from a real print run.
    m_pPreviewInfo->m_bPreview = TRUE;
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo))
        return FALSE;
    PRINTDLG& pd = m_pPreviewInfo->m_pPD->m_pd;
    if (!pd.hDC || !m_dcPrint.Attach(pd.hDC))
        return FALSE;
    // Leaves m_dcPrint as the one holder of the handle.
    pd.hDC = nullptr;
    m_sizePrinter = CSize(m_dcPrint.GetDeviceCaps(HORZRES), m_dcPrint.GetDeviceCaps(VERTRES));
    // A request for 0 pages becomes 1, so m_nPages can serve as a divisor in PageScale and
    // PageRect.
    m_nPages = std::clamp(m_pPreviewInfo->m_nNumPreviewPages, 1u, m_nMaxPages);
    pPrintView->OnBeginPrinting(&m_dcPrint, m_pPreviewInfo);
    m_nCurrentPage = std::max(m_pPreviewInfo->m_nCurPage, m_pPreviewInfo->GetMinPage());
    UpdatePreviewScrollSizes();
    return TRUE;
}

// Never below the minimum page, so a paint always has at least one page to try.
UINT CPreviewView::LastPage() const {
    return m_pPreviewInfo ? std::max(m_pPreviewInfo->GetMaxPage(), m_pPreviewInfo->GetMinPage()) : 1;
}

double CPreviewView::PageScale() const {
    if (m_sizePrinter.cx <= 0 || m_sizePrinter.cy <= 0)
        return 0;
    // The printed size on a screen of 96 dots an inch; at 150 printer dots an inch this is 0.64.
    const double actual = 96.0 / platform::kPrinterDpi;
    if (m_nZoomState == ZOOM_IN)
        return actual;
    CRect client;
    GetClientRect(&client);
    const int pages = m_nZoomState == ZOOM_OUT ? static_cast<int>(m_nPages) : 1;
    // There is a gap at each edge and between pages: a 600-pixel client with two pages gives cells
    // of (600 - 24) / 2 = 288.
    const int cellWidth = (client.Width() - kPreviewPageGap * (pages + 1)) / pages;
    const int cellHeight = client.Height() - 2 * kPreviewPageGap;
    // The smaller ratio keeps the page's proportions. A client smaller than its gaps gives a
    // negative cell, which becomes scale 0.
    const double fit = std::max(0.0, std::min(static_cast<double>(cellWidth) / m_sizePrinter.cx,
                                              static_cast<double>(cellHeight) / m_sizePrinter.cy));
    // The middle step lies halfway: a fit of 0.30 and an actual size of 0.64 give 0.47.
    return m_nZoomState == ZOOM_OUT ? fit : (fit + actual) / 2;
}

// Repeats the cell arithmetic of PageScale; the two must change together or pages will no longer
// sit inside their cells.
CRect CPreviewView::PageRect(UINT nIndex) const {
    const double scale = PageScale();
    const CSize page(static_cast<int>(m_sizePrinter.cx * scale), static_cast<int>(m_sizePrinter.cy * scale));
    CRect client;
    GetClientRect(&client);
    if (m_nZoomState != ZOOM_OUT) {
        // One page, centred while it fits, else from the corner with room to scroll.
        const int x = std::max(kPreviewPageGap, (client.Width() - page.cx) / 2);
        const int y = std::max(kPreviewPageGap, (client.Height() - page.cy) / 2);
        return CRect(CPoint(x, y), page);
    }
    const int pages = static_cast<int>(m_nPages);
    const int cellWidth = (client.Width() - kPreviewPageGap * (pages + 1)) / pages;
    // With cells of 288 the two pages' cells start at 8 and 8 + 296 = 304.
    const int cellLeft = kPreviewPageGap + static_cast<int>(nIndex) * (cellWidth + kPreviewPageGap);
    return CRect(CPoint(cellLeft + (cellWidth - page.cx) / 2, (client.Height() - page.cy) / 2), page);
}

// The size is first cut to 1 by 1 so that scroll bars from the earlier zoom do not narrow the
// client area PageRect measures.
void CPreviewView::UpdatePreviewScrollSizes() {
    if (!m_hWnd)
        return;
    // Zoomed out the pages fit the window; otherwise the page and its margin scroll.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
    if (m_nZoomState != ZOOM_OUT) {
        CRect page = PageRect(0);
        SetScrollSizes(MM_TEXT, CSize(page.right + kPreviewPageGap, page.bottom + kPreviewPageGap));
    }
}

// The first save and restore undoes what the white fill changes in the DC, the second whatever the
// print view changes, so the next page and the copy in OnDraw start from the same state. If page 3
// is refused the maximum becomes 2; a refused minimum page leaves it alone.
BOOL CPreviewView::RenderPage(UINT nPage) {
    const int blank = m_dcPrint.SaveDC();
    m_dcPrint.FillSolidRect(0, 0, m_sizePrinter.cx, m_sizePrinter.cy, RGB(255, 255, 255));
    m_dcPrint.RestoreDC(blank);
    const int saved = m_dcPrint.SaveDC();
    m_pPreviewInfo->m_nCurPage = nPage;
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    const BOOL drawn = m_pPrintView->PrintOnePage(&m_dcPrint, m_pPreviewInfo, FALSE);
    m_dcPrint.RestoreDC(saved);
    // A view that counts its pages as it goes has just told us where they end.
    if (!drawn && nPage > m_pPreviewInfo->GetMinPage())
        m_pPreviewInfo->SetMaxPage(nPage - 1);
    return drawn;
}

void CPreviewView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // The DC draws in scrolled coordinates, so the client rectangle is moved to cover the part in
    // sight.
    client.OffsetRect(GetDeviceScrollPosition());
    pDC->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    if (!m_pPrintView || !m_pPreviewInfo || !m_dcPrint.GetSafeHdc())
        return;
    const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    UINT drawn = 0;
    // LastPage is asked again on each pass because RenderPage may just have lowered it.
    for (; drawn < shown && m_nCurrentPage + drawn <= LastPage(); ++drawn) {
        if (!RenderPage(m_nCurrentPage + drawn))
            break;
        // The printer surface holds one page at a time, so this one must reach the screen before
        // the next is rendered.
        CRect page = PageRect(drawn);
        pDC->FillSolidRect(page.left + kPreviewShadow, page.top + kPreviewShadow, page.Width(), page.Height(),
                           ::GetSysColor(COLOR_3DDKSHADOW));
        pDC->StretchBlt(page.left, page.top, page.Width(), page.Height(), &m_dcPrint, 0, 0, m_sizePrinter.cx,
                        m_sizePrinter.cy, SRCCOPY);
        CRect border(page);
        border.InflateRect(1, 1);
        pDC->FrameRect(&border, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH))));
    }
    OnDisplayPageNumber(m_nCurrentPage, drawn);
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed) {
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !m_pPreviewInfo)
        return;
    // The description holds the one-page form, a line feed, then the form for a range.
    const CString& desc = m_pPreviewInfo->m_strPageDesc;
    // Without a line feed the whole description serves as the one-page form, even for several
    // pages.
    const int split = desc.Find('\n');
    CString text;
    if (nPagesDisplayed > 1 && split >= 0)
        text.Format(desc.Mid(split + 1), nPage, nPage + nPagesDisplayed - 1);
    else
        text.Format(split >= 0 ? desc.Left(split) : desc, nPage);
    // Sent rather than posted, because the pointer into the local text is good only until this
    // returns.
    frame->SendMessage(WM_SETMESSAGESTRING, 0, reinterpret_cast<LPARAM>(text.GetString()));
}

void CPreviewView::SetCurrentPage(UINT nPage) {
    if (!m_pPreviewInfo)
        return;
    const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    const UINT first = m_pPreviewInfo->GetMinPage();
    // Keeps the window full at the end: 5 pages shown two at a time stop at 5 - 2 + 1 = 4. The
    // test adds to first because an unsigned subtraction would wrap when there are fewer pages
    // than places.
    const UINT last = LastPage() >= first + shown - 1 ? LastPage() - shown + 1 : first;
    m_nCurrentPage = std::clamp(nPage, first, std::max(first, last));
    Invalidate();
}

// The state is stored first since both calls below read it. Even an unchanged page goes through
// SetCurrentPage: zooming out to two pages moves page 5 of 5 back to 4.
void CPreviewView::SetZoomState(UINT nNewState, UINT nPage) {
    if (nNewState > ZOOM_IN)
        return;
    m_nZoomState = nNewState;
    UpdatePreviewScrollSizes();
    SetCurrentPage(nPage ? nPage : m_nCurrentPage);
}

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    UpdatePreviewScrollSizes();
    Invalidate();
}

void CPreviewView::OnPreviewClose() {
    if (m_pToolBar) {
        m_pToolBar->DestroyWindow();
        m_pToolBar = nullptr;
    }
    // Ending the preview may destroy this view, so no member is used after this.
    if (m_pPrintView)
        m_pPrintView->OnEndPrintPreview(&m_dcPrint, m_pPreviewInfo, CPoint(0, 0), this);
    else
        DestroyWindow();
}

void CPreviewView::OnPreviewPrint() {
    // The frame gets its own view back first, then prints it the ordinary way.
    CFrameWnd* frame = GetParentFrame();
    // Taken before closing, and as a handle, so that IsWindow can check it once the preview is
    // gone.
    HWND frameWnd = frame ? frame->m_hWnd : nullptr;
    OnPreviewClose();
    if (::IsWindow(frameWnd))
        ::SendMessage(frameWnd, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::OnNumPageChange() {
    m_nPages = m_nPages == 1 ? m_nMaxPages : 1;
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nNumPreviewPages = m_nPages;
    // Limits the page anew: going to two pages on page 2 of 2 steps back to page 1.
    SetCurrentPage(m_nCurrentPage);
}

// Moves by one page even when two are shown, so 1-2 becomes 2-3; SetCurrentPage stops it at the
// end.
void CPreviewView::OnNextPage() {
    SetCurrentPage(m_nCurrentPage + 1);
}

void CPreviewView::OnPrevPage() {
    SetCurrentPage(m_nCurrentPage > 1 ? m_nCurrentPage - 1 : 1);
}

void CPreviewView::OnZoomIn() {
    if (m_nZoomState < ZOOM_IN)
        SetZoomState(m_nZoomState + 1);
}

void CPreviewView::OnZoomOut() {
    if (m_nZoomState > ZOOM_OUT)
        SetZoomState(m_nZoomState - 1);
}

void CPreviewView::OnUpdateNumPageChange(CCmdUI* pCmdUI) {
    // The second test keeps the way back to one page open when the document turns out to have a
    // single page.
    const BOOL morePages = m_pPreviewInfo && (m_pPreviewInfo->GetMaxPage() > 1 || m_nPages > 1);
    pCmdUI->Enable(m_nZoomState == ZOOM_OUT && m_nMaxPages != 1 && morePages);
    CString text;
    text.LoadString(m_nPages == 1 ? AFX_IDS_TWOPAGE : AFX_IDS_ONEPAGE);
    pCmdUI->SetText(text);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI) {
    const UINT shown = m_nZoomState == ZOOM_OUT ? m_nPages : 1;
    // Compares the last page in sight: with pages 1-2 of 3 shown, 1 + 2 - 1 = 2 is below 3, so the
    // button is enabled.
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage + shown - 1 < LastPage());
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pPreviewInfo && m_nCurrentPage > m_pPreviewInfo->GetMinPage());
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState != ZOOM_IN);
}

void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nZoomState != ZOOM_OUT);
}
