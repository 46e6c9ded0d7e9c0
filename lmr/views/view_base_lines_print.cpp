// Printing the view as one page (title, the view's picture, a page footer) scaled onto the
// printer's page, and exporting its picture as a BMP file.
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_base_dc.h"
#include "lmr/views/uo_base_view.h"

#include "common/config/uo_tools.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/print_info.h"

#include <ctime>

namespace {

// Works in page units: the view's own pixels plus room for text, stretched onto the device by the
// mapping mode. MeasurePrintPage fills m_printGeometry, and OnPrint then moves the origin three
// times, for header, body and footer, so that each part draws from its own zero point. The picture
// export skips this scaling and paints the same content into a bitmap of the view's size.
const char* const kPrintFont = "打印标题文本";
// The average character width is measured over these 52 letters.
const char* const kWidthSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr int kWidthSampleLength = 52;

// The window text of the nearest ancestor that has one.
CString NearestWindowTitle(CWnd* window) {
    for (CWnd* w = window; w != nullptr; w = w->GetParent()) {
        CString text;
        w->GetWindowText(text);
        if (!text.IsEmpty())
            return text;
    }
    return CString();
}

} // namespace

CString CUOBaseView::GetPrintTitle() {
    return NearestWindowTitle(this);
}

CString CUOBaseView::FormatPrintFooter(UINT page, UINT pages) {
    CString text;
    text.Format("第 %d 页,共 %d 页", page, pages);
    return text;
}

// One layout shared by all views and handed out by reference, so a change to it applies to the
// next page printed.
PrintLayout& GetPrintLayout() {
    static PrintLayout layout;
    return layout;
}

// A null pDC skips the measuring and leaves the earlier geometry in place; pInfo must not be null.
void CUOBaseView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    if (pDC != nullptr)
        MeasurePrintPage(pDC);
    // The view is always one page.
    pInfo->SetMaxPage(1);
    pInfo->m_nCurPage = 1;
}

// For a view of 800 by 400, characters of 8 by 16 and a device of 1700 by 1200, the page is 864
// units wide and 864 * 1200 / 1700 = 609 high, which leaves a reserve of 609 - 400 - 96 = 113.
void CUOBaseView::MeasurePrintPage(CDC* dc) {
    ScopedFont font(dc->m_hDC, FindChartFont(kPrintFont));
    SIZE sample{};
    ::GetTextExtentPoint32(dc->m_hDC, kWidthSample, kWidthSampleLength, &sample);
    CRect area;
    GetDrawRect(&area);
    PrintGeometry& g = m_printGeometry;
    g.charWidth = sample.cx / kWidthSampleLength;
    g.charHeight = sample.cy;
    g.resolution = SIZE{dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)};
    g.pageWidth = area.Width() + 8 * g.charWidth;
    g.pageHeight = g.resolution.cx > 0
                       ? static_cast<int>(static_cast<long long>(g.pageWidth) * g.resolution.cy / g.resolution.cx)
                       : 0;
    g.reserve = g.pageHeight - area.Height() - 6 * g.charHeight;
}

void CUOBaseView::MapPrintPage(CDC* dc, int x, int y) const {
    // The mode has to be set first, because GDI ignores the extents in a mode with fixed scale.
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(m_printGeometry.pageWidth, m_printGeometry.pageHeight);
    dc->SetViewportExt(m_printGeometry.resolution.cx, m_printGeometry.resolution.cy);
    dc->SetWindowOrg(x, y);
}

void CUOBaseView::DrawPrintHeader(CDC* dc, const RECT& rect) {
    RECT box = rect;
    const CString& layoutTitle = GetPrintLayout().title;
    const CString title = layoutTitle.IsEmpty() ? GetPrintTitle() : layoutTitle;
    const int mode = dc->SetBkMode(TRANSPARENT);
    ::DrawText(dc->m_hDC, title, -1, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    dc->SetBkMode(mode);
    dc->MoveTo(rect.left, rect.bottom);
    dc->LineTo(rect.right, rect.bottom);
}

void CUOBaseView::DrawPrintFooter(CDC* dc, const RECT& rect, const CPrintInfo* info) {
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    RECT box = rect;
    box.top += m_printGeometry.charHeight / 2;
    const int mode = dc->SetBkMode(TRANSPARENT);
    const CString page = FormatPrintFooter(info->m_nCurPage, info->GetMaxPage());
    ::DrawText(dc->m_hDC, page, -1, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CString stamp;
    stamp.Format("%04i/%02i/%02i-%02i:%02i:%02i", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                 local.tm_min, local.tm_sec);
    ::DrawText(dc->m_hDC, stamp, -1, &box, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    dc->SetBkMode(mode);
}

void CUOBaseView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    OnBeginPrinting(pDC, pInfo);
    const PrintGeometry& g = m_printGeometry;
    // A page without size (no printer resolution) has nothing to scale onto.
    if (g.pageWidth <= 0 || g.pageHeight <= 0 || g.resolution.cx <= 0 || g.resolution.cy <= 0)
        return;
    const PrintLayout& layout = GetPrintLayout();
    ScopedFont font(pDC->m_hDC, FindChartFont(kPrintFont));
    const int saved = pDC->SaveDC();
    // A negative origin shifts the drawing right: with no left margin and characters 8 wide, unit
    // 0 lands 32 units in from the page's edge.
    const int left = -layout.leftMargin - 4 * g.charWidth;
    const int textWidth = g.pageWidth - 4 * g.charWidth;
    MapPrintPage(pDC, left, 0);
    const CRect header(0, layout.topMargin, textWidth, layout.topMargin + 2 * g.charHeight);
    DrawPrintHeader(pDC, header);
    CRect body;
    GetDrawRect(&body);
    body.right -= 2 * layout.leftMargin;
    body.bottom -= 2 * layout.topMargin + 2 * g.charHeight;
    // The body's zero now lies on the header's bottom line, so the view's content can draw at its
    // usual coordinates.
    MapPrintPage(pDC, left, -header.bottom);
    {
        CUOBaseDC content(pDC);
        DrawViewContent(&content);
        DrawObjects(&content, body);
    }
    // The footer's rectangle starts at 0; the origin puts it on the page's last two text lines.
    MapPrintPage(pDC, left, 2 * g.charHeight - g.pageHeight);
    // On a page of 609 units with characters 16 high the origin is 32 - 609 = -577, so the footer
    // fills units 577 to 609.
    DrawPrintFooter(pDC, CRect(0, 0, textWidth, 2 * g.charHeight), pInfo);
    // Undoes the mapping mode, extents and origin. The font was selected before SaveDC, so it is
    // still in place here and is put back when its scope ends.
    pDC->RestoreDC(saved);
}

int CUOBaseView::ExportPicture(LPCSTR path, CWnd* window, int option) {
    return RenderToImageFile(path, window, option);
}

int CUOBaseView::RenderToImageFile(LPCSTR path, CWnd* window, int /*option*/) {
    // The window passed in supplies the bitmap's colour format; the size and the content come from
    // this view.
    CClientDC client(window != nullptr ? window : this);
    CRect draw;
    GetDrawRect(&draw);
    if (draw.IsRectEmpty())
        return 0;
    CDC memory;
    memory.CreateCompatibleDC(&client);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&client, draw.Width(), draw.Height()))
        return 0;
    CBitmap* old = memory.SelectObject(&bitmap);
    OnPrepareDC(&memory);
    {
        CUOBaseDC dc(&memory);
        CRect clip;
        dc.GetClipBox(&clip);
        // The background comes first, since a new bitmap has no defined content and later drawing
        // need not cover it.
        DrawBackground(&dc, clip);
        DrawViewContent(&dc);
        DrawObjects(&dc, draw);
    }
    // The bitmap has to leave the memory context before its bits are converted, as GDI requires.
    memory.SelectObject(old);
    HGLOBAL dib = CUOTools::WindowToDib(static_cast<HBITMAP>(bitmap), BI_RGB, nullptr);
    if (dib == nullptr)
        return 0;
    const int written = CUOTools::WriteDibFile(path, dib);
    ::GlobalFree(dib);
    return written != 0 ? 1 : 0;
}
