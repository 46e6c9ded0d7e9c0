/*
 * Shows a drawing larger than its window by shifting the viewport origin by the scroll position,
 * which is kept in the window's own bars. SetScrollSizes and OnSize lead to UpdateBars, which fits
 * ranges and pages to the client area. Bar messages go through OnScroll to OnScrollBy, where the
 * wheel and ScrollToPosition also end up; it clamps the move, shifts the pixels and stores the new
 * position. OnPrepareDC then reads that position for the next painting.
 */
#include "platform/window/scroll_view.h"

#include <algorithm>

#include "platform/gdi/cdc.h"
#include "platform/window/message_map.h"
#include "platform/window/scroll_bars.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {
// One wheel notch scrolls three lines, as the system's default setting says.
constexpr int kScrollWheelLines = 3;
} // namespace

CScrollView::CScrollView() = default;

// May be called before the window exists; the sizes are kept, and a later OnSize applies them to
// the bars.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = CSize(std::max<LONG>(0, sizeTotal.cx), std::max<LONG>(0, sizeTotal.cy));
    m_pageDev = sizePage;
    m_lineDev = sizeLine;
    // Zero means not given. Pages are settled before lines because a line defaults to a tenth of
    // the page: a width of 1000 gives 100 and 10, but with a page of 200 the line is 20.
    if (m_pageDev.cx == 0)
        m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0)
        m_pageDev.cy = m_totalDev.cy / 10;
    if (m_lineDev.cx == 0)
        m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0)
        m_lineDev.cy = m_pageDev.cy / 10;
    if (m_hWnd) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetScrollPosition() const {
    return CPoint(m_hWnd ? GetScrollPos(SB_HORZ) : 0, m_hWnd ? GetScrollPos(SB_VERT) : 0);
}

void CScrollView::UpdateBars() {
    // Showing or hiding a bar resizes the client area, and the resulting WM_SIZE comes back here
    // through OnSize; the flag stops that recursion.
    if (m_bInsideUpdate || !m_hWnd)
        return;
    m_bInsideUpdate = TRUE;
    // Each bar is there only when the drawing is larger than the window that way; a bar that comes
    // or goes changes the other's page, so the second pass settles both.
    for (int pass = 0; pass < 2; ++pass) {
        CRect client;
        GetClientRect(&client);
        for (int bar : {SB_HORZ, SB_VERT}) {
            int total = bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy;
            int page = bar == SB_HORZ ? client.Width() : client.Height();
            SCROLLINFO info{};
            info.cbSize = sizeof info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            // Positions end at nMax - nPage + 1: a total of 800 and a page of 300 give 799 - 300 +
            // 1 = 500, exactly total - page. A range of 0-0 removes the bar.
            info.nMax = total > page ? total - 1 : 0;
            info.nPage = total > page ? static_cast<UINT>(page) : 0;
            // A window that grows may leave the old position past the new end, so it is pulled
            // back.
            info.nPos = std::clamp(GetScrollPos(bar), 0, std::max(0, total - page));
            SetScrollInfo(bar, &info, TRUE);
        }
    }
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (m_nMapMode > 0)
        pDC->SetMapMode(m_nMapMode);
    // The shift is added to the origin the DC already has, so preparing the same DC twice would
    // shift it twice.
    CPoint origin = pDC->GetViewportOrg();
    CPoint position = GetScrollPosition();
    pDC->SetViewportOrg(origin.x - position.x, origin.y - position.y);
    CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::ScrollToPosition(POINT pt) {
    CPoint current = GetScrollPosition();
    OnScrollBy(CSize(pt.x - current.x, pt.y - current.y), TRUE);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    CPoint from = GetScrollPosition();
    CPoint to = from;
    // An axis without its bar does not move.
    if (GetStyle() & WS_HSCROLL)
        to.x = std::clamp<int>(from.x + sizeScroll.cx, 0, GetScrollLimit(SB_HORZ));
    if (GetStyle() & WS_VSCROLL)
        to.y = std::clamp<int>(from.y + sizeScroll.cy, 0, GetScrollLimit(SB_VERT));
    // FALSE tells the caller the view is already at the end; with bDoScroll FALSE the result just
    // says whether a move is possible.
    if (to == from)
        return FALSE;
    if (bDoScroll) {
        // The pixels go the opposite way to the position: from 0 to 50 moves them up by 50.
        ScrollWindow(from.x - to.x, from.y - to.y);
        if (to.x != from.x)
            SetScrollPos(SB_HORZ, to.x);
        if (to.y != from.y)
            SetScrollPos(SB_VERT, to.y);
    }
    return TRUE;
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    // The low byte is the horizontal code, the high byte the vertical one (0xFF: none).
    auto step = [&](UINT code, int bar, int current, int line, int pageSize) {
        // nPos is handed to both axes, but matters just for the one whose code is a thumb request.
        return ScrollRequestTarget(static_cast<int>(code), {current, line, pageSize, GetScrollLimit(bar),
                                                            static_cast<int>(nPos)});
    };
    CPoint at = GetScrollPosition();
    CRect client;
    GetClientRect(&client);
    int x = step(LOBYTE(nScrollCode), SB_HORZ, at.x, m_lineDev.cx, std::max<int>(m_pageDev.cx, 1));
    int y = step(HIBYTE(nScrollCode), SB_VERT, at.y, m_lineDev.cy, std::max<int>(m_pageDev.cy, 1));
    return OnScrollBy(CSize(x - at.x, y - at.y), bDoScroll);
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    // 0xFF in the other byte is no request, so that axis keeps its position.
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint) {
    if (!(GetStyle() & (WS_VSCROLL | WS_HSCROLL)))
        return FALSE;
    // Turning the wheel towards the user gives a negative delta, hence the sign change: -120
    // becomes 3 lines down.
    int lines = -zDelta * kScrollWheelLines / WHEEL_DELTA;
    bool vertical = (GetStyle() & WS_VSCROLL) != 0;
    CSize by = vertical ? CSize(0, lines * m_lineDev.cy) : CSize(lines * m_lineDev.cx, 0);
    return OnScrollBy(by, TRUE);
}
