/*
 * Paints a custom scroll bar in a window that is a sibling of the host and lies over the host's
 * real bar. AttachToHost creates that window and calls UpdatePosition, which fetches the real
 * bar's rectangle and moves the overlay onto it. OnPaint leads to Paint, which asks the real bar
 * for its geometry again and draws buttons, track and thumb into a bitmap before copying it to the
 * screen. No scroll position is kept here, so hosts have to call UpdatePosition for a scrolled
 * thumb to show.
 */
#include "common/controls/scroll_bar_ex.h"

#include "platform/gdi/sys_metrics.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/scroll_bars.h"

namespace {

constexpr COLORREF kGripColour = RGB(140, 140, 140);
// The overlays of a host's two bars share this control ID under one parent, so GetDlgItem cannot
// tell them apart.
constexpr UINT kOverlayId = 0xFFFF;

} // namespace

BEGIN_MESSAGE_MAP(CScrollBarEx, CStatic)
ON_WM_PAINT()
END_MESSAGE_MAP()

CScrollBarEx::CScrollBarEx()
    : m_gripPen(PS_INSIDEFRAME, 1, kGripColour), m_arrowPen(PS_INSIDEFRAME, 2, kGripColour) {}

// The host is held as a plain pointer and never replaced, so its CWnd object has to outlive the
// overlay's use of it.
bool CScrollBarEx::AttachToHost(CWnd* host, int orientation) {
    if (host == nullptr || m_host != nullptr)
        return false;
    m_host = host;
    if (orientation != SB_VERT && orientation != SB_HORZ)
        return false;
    m_orientation = orientation;
    // Without this style the host would paint over the sibling that overlaps it.
    host->ModifyStyle(0, WS_CLIPSIBLINGS);
    if (!Create(nullptr, WS_CHILD | WS_VISIBLE | SS_GRAYFRAME, CRect(0, 0, 0, 0), host->GetParent(),
                kOverlayId))
        return false;
    UpdatePosition();
    return true;
}

// The host is put at the bottom of its siblings so that the overlay lies above it; once it is
// there, GW_HWNDNEXT finds nothing and the step is skipped.
void CScrollBarEx::UpdatePosition() {
    if (GetSafeHwnd() == nullptr || m_host == nullptr)
        return;
    // Moves that change nothing are left out: every move repaints what lies under the overlay,
    // the host among it, and the host calls this from its paint.
    if (::GetWindow(m_host->GetSafeHwnd(), GW_HWNDNEXT) != nullptr)
        ::SetWindowPos(m_host->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SCROLLBARINFO info{};
    // The size of SCROLLBARINFO: 4 for cbSize, 16 for the rectangle, 12 for three ints, 4 reserved
    // and 24 for six states. GetScrollBarInfo fails when it does not match.
    info.cbSize = 60;
    if (!::GetScrollBarInfo(m_host->GetSafeHwnd(), m_orientation == SB_VERT ? OBJID_VSCROLL : OBJID_HSCROLL,
                            &info))
        return;
    // The bar's rectangle comes in screen coordinates, while a child window is placed in its
    // parent's client coordinates.
    CRect rect(info.rcScrollBar);
    GetParent()->ScreenToClient(&rect);
    CRect now;
    GetWindowRect(&now);
    GetParent()->ScreenToClient(&now);
    if (now != rect || !IsWindowVisible())
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_SHOWWINDOW | SWP_NOZORDER);
    // Runs even when nothing moved, because the thumb may have moved inside an unchanged bar.
    Invalidate(TRUE);
}

COLORREF CScrollBarEx::Colour(const char* name) const {
    return m_readColour != nullptr ? m_readColour(name) : RGB(0, 0, 0);
}

void CScrollBarEx::OnPaint() {
    CPaintDC paint(this);
    Paint(&paint);
}

void CScrollBarEx::Paint(CDC* dc) {
    const bool vertical = m_orientation == SB_VERT;
    SCROLLBARINFO info{};
    info.cbSize = 60;
    if (m_host == nullptr || !::IsWindow(m_host->GetSafeHwnd()) ||
        !::GetScrollBarInfo(m_host->GetSafeHwnd(), vertical ? OBJID_VSCROLL : OBJID_HSCROLL, &info))
        return;
    const CRect bar(info.rcScrollBar);
    // A bar without a thumb reports an empty thumb range, such as 0 to 0, and nothing at all is
    // drawn then, not even the track.
    if (bar.Width() <= 0 || bar.Height() <= 0 || info.dxyLineButton <= 0 || info.xyThumbTop < 0 ||
        info.xyThumbBottom < 0 || info.xyThumbTop >= info.xyThumbBottom)
        return;
    const int width = bar.Width();
    const int height = bar.Height();
    // The arrow buttons along the bar: a bar too short for both splits its length between them.
    const int length = vertical ? height : width;
    // With 17-pixel buttons a bar of 20 is shorter than 35, so each button becomes 9 and 2 pixels
    // of track remain.
    int button = ::GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
    if (length < 2 * button + 1)
        button = (length - 1) / 2;
    const int across = ::GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(dc, width, height);
    CBitmap* old = memory.SelectObject(&bitmap);
    if (vertical) {
        DrawButton(&memory, CRect(0, 0, across, button), true);
        DrawButton(&memory, CRect(0, height - button, across, height), false);
        memory.FillSolidRect(CRect(0, button, width, height - button), Colour(kTrackColour));
        if (height >= kShortestWithThumb)
            DrawThumb(&memory, CRect(0, info.xyThumbTop, info.dxyLineButton, info.xyThumbBottom));
    } else {
        DrawButton(&memory, CRect(0, 0, button, across), true);
        DrawButton(&memory, CRect(width - button, 0, width, across), false);
        memory.FillSolidRect(CRect(button, 0, width - button, height), Colour(kTrackColour));
        if (width >= kShortestWithThumb)
            DrawThumb(&memory, CRect(info.xyThumbTop, 0, info.xyThumbBottom, info.dxyLineButton));
    }
    dc->BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
    // The bitmap is destroyed before the memory DC, and GDI does not delete a bitmap that is still
    // selected.
    memory.SelectObject(old);
}

// For a first vertical button of 17 by 17 the apex is (8, 7) and the strokes end at (12, 11) and
// (4, 11), which points up. The last button mirrors this from its bottom edge.
void CScrollBarEx::DrawButton(CDC* dc, const CRect& rect, bool first) {
    dc->FillSolidRect(&rect, Colour(kTrackColour));
    CPen* old = dc->SelectObject(&m_arrowPen);
    // A chevron of two strokes through its apex, pointing away from the track.
    if (m_orientation == SB_VERT) {
        const CPoint apex(rect.left + rect.Width() / 2, first ? rect.top + 7 : rect.bottom - 7);
        const int back = first ? 4 : -4;
        dc->MoveTo(apex.x + 4, apex.y + back);
        dc->LineTo(apex);
        dc->LineTo(apex.x - 4, apex.y + back);
    } else {
        const CPoint apex(first ? rect.left + 7 : rect.right - 7, rect.top + rect.Height() / 2);
        const int back = first ? 4 : -4;
        dc->MoveTo(apex.x + back, apex.y - 4);
        dc->LineTo(apex);
        dc->LineTo(apex.x + back, apex.y + 4);
    }
    dc->SelectObject(old);
}

void CScrollBarEx::DrawThumb(CDC* dc, const CRect& rect) {
    dc->FillSolidRect(&rect, Colour(kThumbColour));
    CPen* old = dc->SelectObject(&m_gripPen);
    // Three grip lines around the middle: a vertical thumb from 20 to 50 gets them at 35, 33 and
    // 37.
    for (int offset : {0, -2, 2}) {
        if (m_orientation == SB_VERT) {
            const int y = rect.top + rect.Height() / 2 + offset;
            dc->MoveTo(rect.right - 3, y);
            dc->LineTo(rect.left + 1, y);
        } else {
            const int x = rect.left + rect.Width() / 2 + offset;
            dc->MoveTo(x, rect.top + 3);
            dc->LineTo(x, rect.bottom - 4);
        }
    }
    dc->SelectObject(old);
}
