// Printing the view as one page (title, the view's picture, a page footer) and exporting its
// picture as a BMP file.
#include "lmr/chart/uo_base_dc.h"
#include "lmr/views/uo_base_view.h"

#include "common/config/uo_tools.h"
#include "platform/base/global_memory.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/print_info.h"

#include <ctime>

namespace {

constexpr int kPrintTextLine = 20;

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

void CUOBaseView::OnBeginPrinting(CDC* /*pDC*/, CPrintInfo* pInfo) {
    // The view is always one page.
    pInfo->SetMaxPage(1);
    pInfo->m_nCurPage = 1;
}

void CUOBaseView::DrawPrintHeader(CDC* dc, const RECT& rect) {
    RECT box = rect;
    const CString title = GetPrintTitle();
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
    box.top += kPrintTextLine / 4;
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
    CRect draw;
    GetDrawRect(&draw);
    const CRect header(draw.left, 0, draw.right, 2 * kPrintTextLine);
    DrawPrintHeader(pDC, header);
    const int saved = pDC->SaveDC();
    pDC->SetViewportOrg(0, header.bottom);
    CUOBaseDC body(pDC);
    DrawViewContent(&body);
    DrawObjects(&body, draw);
    pDC->RestoreDC(saved);
    const CRect footer(draw.left, header.bottom + draw.Height(), draw.right,
                       header.bottom + draw.Height() + 2 * kPrintTextLine);
    DrawPrintFooter(pDC, footer, pInfo);
}

int CUOBaseView::ExportPicture(LPCSTR path, CWnd* window, int option) {
    return RenderToImageFile(path, window, option);
}

int CUOBaseView::RenderToImageFile(LPCSTR path, CWnd* window, int /*option*/) {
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
        DrawBackground(&dc, clip);
        DrawViewContent(&dc);
        DrawObjects(&dc, draw);
    }
    memory.SelectObject(old);
    HGLOBAL dib = CUOTools::WindowToDib(static_cast<HBITMAP>(bitmap), BI_RGB, nullptr);
    if (dib == nullptr)
        return 0;
    const int written = CUOTools::WriteDibFile(path, dib);
    ::GlobalFree(dib);
    return written != 0 ? 1 : 0;
}
