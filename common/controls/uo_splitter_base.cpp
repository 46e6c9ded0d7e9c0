#include "common/controls/uo_splitter_base.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <algorithm>

CUOSplitterBase::CUOSplitterBase() : m_cursor(::LoadCursor(nullptr, IDC_SIZENS)) {}

CUOSplitterBase::~CUOSplitterBase() = default;

bool CUOSplitterBase::GetBarRect(CRect& rect) {
    if (m_host == nullptr || m_upper == nullptr || m_lower == nullptr || !::IsWindow(m_upper->m_hWnd) ||
        !::IsWindow(m_lower->m_hWnd))
        return false;
    CRect upper, lower;
    m_upper->GetWindowRect(&upper);
    m_lower->GetWindowRect(&lower);
    m_host->ScreenToClient(&upper);
    m_host->ScreenToClient(&lower);
    rect.SetRect(upper.left, upper.bottom, upper.right, lower.top);
    m_barSize = rect.Size();
    return rect.top < rect.bottom;
}

int CUOSplitterBase::LimitedY(int y) const {
    CRect client;
    m_host->GetClientRect(&client);
    const int margin = 2 * m_barSize.cy;
    return std::clamp<int>(y, client.top + margin,
                           std::max<int>(client.top + margin, client.bottom - margin));
}

void CUOSplitterBase::DrawTracker(const CRect& rect) {
    if (m_host == nullptr)
        return;
    CClientDC dc(m_host);
    const int oldMode = dc.SetROP2(R2_NOTXORPEN);
    CBrush brush(::GetSysColor(COLOR_BTNFACE));
    CBrush* oldBrush = dc.SelectObject(&brush);
    dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
    dc.SelectObject(oldBrush);
    dc.SetROP2(oldMode);
}

void CUOSplitterBase::OnLButtonDown(UINT, CPoint* point, CWnd* host) {
    CRect bar;
    if (point == nullptr || host == nullptr || !GetBarRect(bar) || !bar.PtInRect(*point))
        return;
    host->SetCapture();
    ::SetCursor(m_cursor);
    m_tracking = TRUE;
    m_start = *point;
    m_last = *point;
    m_tracker = bar;
    DrawTracker(m_tracker);
}

void CUOSplitterBase::OnMouseMove(UINT, CPoint* point, CWnd*) {
    if (point == nullptr)
        return;
    CRect bar;
    if (GetBarRect(bar) && bar.PtInRect(*point))
        ::SetCursor(m_cursor);
    if (!m_tracking || m_last == CPoint(-1, -1) || *point == m_last)
        return;
    CPoint at = *point;
    at.y = LimitedY(at.y);
    DrawTracker(m_tracker);
    m_tracker.OffsetRect(0, at.y - m_last.y);
    DrawTracker(m_tracker);
    m_last = at;
}

void CUOSplitterBase::OnLButtonUp(UINT, CPoint* point, CWnd* host) {
    if (!m_tracking || point == nullptr || host == nullptr)
        return;
    const int offset = LimitedY(point->y) - m_start.y;
    if (offset != 0)
        host->SendMessage(kOffsetMessage, m_layout & 1, offset);
    host->InvalidateRect(&m_tracker, TRUE);
    ::ReleaseCapture();
    m_start = CPoint(-1, -1);
    m_tracking = FALSE;
}

void CUOSplitterBase::MoveChildEdge(CWnd* child, int offset, int edge, bool horizontal) {
    if (child == nullptr || m_host == nullptr)
        return;
    CRect rect;
    child->GetWindowRect(&rect);
    LONG& near = horizontal ? rect.left : rect.top;
    LONG& far = horizontal ? rect.right : rect.bottom;
    switch (edge) {
    case 0:
        near += offset;
        break;
    case 1:
        far += offset;
        break;
    case 2:
        near += offset;
        far += offset;
        break;
    default:
        return;
    }
    m_host->ScreenToClient(&rect);
    child->MoveWindow(&rect, TRUE);
}
