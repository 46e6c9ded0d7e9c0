/*
 * Draws and runs a scroll bar from its own scroll state. The rectangles of the arrows, the thumb
 * and the page areas are worked out afresh from m_info and the bar's size at each use, so painting
 * and hit testing agree. A press off the thumb goes to the parent as a scroll code, while a press
 * on it starts a drag that moves the position itself and reports SB_THUMBTRACK. OnSize has to
 * supply the size first, and a drag relies on the thumb length that painting recorded.
 */
#include "lmr/grid/my_scroll_bar.h"

#include <algorithm>
#include <cstdint>

#include "common/controls/customs_mem_dc.h"
#include "lmr/settings/public_data.h"
#include "platform/gdi/scoped_select.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace {

constexpr COLORREF kLineColour = RGB(140, 140, 140);
constexpr short kBackgroundColourId = 65;
constexpr short kThumbColourId = 174;
constexpr short kHotThumbColourId = 175;
constexpr WORD kNoPartCode = 0xFFFF;
constexpr int kChevronHalfWidth = 4;
constexpr int kChevronInset = 7;
constexpr int kGripGap = 2;

// Where the thumb lies in the track: its offset and length, both in pixels.
struct ThumbSpan {
    int offset;
    int length;
};

ThumbSpan thumbSpan(const SCROLLINFO& info, int track) {
    // A range whose minimum is its maximum + 1 is an empty one, as wide as a range of one value.
    const int64_t minimum = info.nMin == info.nMax + 1 ? info.nMax : info.nMin;
    // For values 0 to 99, a page of 10 and a track of 200 pixels, position 25 gives offset 50 and
    // length 20. The floor of 1 prevents a division by zero, and the 64-bit arithmetic keeps the
    // products from overflowing.
    const int64_t range = std::max<int64_t>(1, int64_t{info.nMax} - minimum + 1);
    return {static_cast<int>(int64_t{info.nPos} * track / range),
            static_cast<int>(int64_t{info.nPage} * track / range)};
}

// The number of positions the thumb can travel: 99 - 0 - 10 + 1 = 90 in the same example. It is
// negative when the page is larger than the range.
int64_t lastReachable(const SCROLLINFO& info) {
    return int64_t{info.nMax} - info.nMin - int64_t{info.nPage} + 1;
}

WORD scrollCode(CMyScrollBar::Part part) {
    switch (part) {
    case CMyScrollBar::kFirstArrow:
        return SB_LINEUP;
    case CMyScrollBar::kSecondArrow:
        return SB_LINEDOWN;
    case CMyScrollBar::kPageBefore:
        return SB_PAGEUP;
    case CMyScrollBar::kPageAfter:
        return SB_PAGEDOWN;
    default:
        return kNoPartCode;
    }
}

} // namespace

BEGIN_MESSAGE_MAP(CMyScrollBar, CZovScrollBar)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CMyScrollBar::CMyScrollBar()
    : m_thinPen(PS_INSIDEFRAME, 1, kLineColour), m_widePen(PS_INSIDEFRAME, 2, kLineColour) {}

BOOL CMyScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CScrollBar::Create(style, rect, parent, id);
}

CRect CMyScrollBar::SetSkin(HBITMAP skin) {
    SetBitmap(skin);
    return GetPartRect(kThumb);
}

BOOL CMyScrollBar::IsShown() const {
    return m_hWnd != nullptr && (GetStyle() & WS_VISIBLE) != 0;
}

CRect CMyScrollBar::span(int from, int to) const {
    return IsVertical() ? CRect(0, from, m_thickness, to) : CRect(from, 0, to, m_thickness);
}

// The five parts lie end to end. With a thickness of 17 the arrows are 20 long, so a bar of 240
// has a track of 200. Offset 50 and length 20 then give the page area before the thumb 20 to 70,
// the thumb 70 to 90 and the page area after it 90 to 220.
CRect CMyScrollBar::GetPartRect(Part part) const {
    const int arrow = arrowLength();
    const int trackEnd = m_barLength - arrow;
    const ThumbSpan thumb = thumbSpan(m_info, trackLength());
    const int thumbStart = arrow + thumb.offset;
    switch (part) {
    case kFirstArrow:
        return span(0, arrow);
    case kSecondArrow:
        return span(trackEnd, m_barLength);
    case kThumb:
        return span(thumbStart, thumbStart + thumb.length);
    case kPageBefore:
        return span(arrow, thumbStart);
    case kPageAfter:
        return span(thumbStart + thumb.length, trackEnd);
    default:
        return CRect();
    }
}

// PtInRect leaves out the right and bottom edges, so a point on a shared border belongs to one
// part, and an empty part is never hit.
CMyScrollBar::Part CMyScrollBar::HitTestPart(CPoint point) const {
    for (Part part : {kFirstArrow, kSecondArrow, kThumb, kPageBefore, kPageAfter})
        if (GetPartRect(part).PtInRect(point))
            return part;
    return kNone;
}

LRESULT CMyScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The bar paints every pixel itself, so the background is never erased under it.
    if (message == WM_ERASEBKGND)
        return 1;
    return CZovScrollBar::WindowProc(message, wParam, lParam);
}

void CMyScrollBar::OnSize(UINT nType, int cx, int cy) {
    CZovScrollBar::OnSize(nType, cx, cy);
    m_barLength = IsVertical() ? cy : cx;
    m_thickness = IsVertical() ? cx : cy;
}

void CMyScrollBar::OnLButtonDown(UINT, CPoint point) {
    // The capture keeps moves and the release coming when the pointer leaves the bar during a
    // drag.
    SetCapture();
    const Part part = HitTestPart(point);
    if (part == kThumb) {
        m_thumbDragging = true;
        m_dragPoint = point;
        // The drag is measured from this point and position; the parent hears nothing until the
        // position changes.
        m_dragStartPosition = m_info.nPos;
        return;
    }
    m_pressedPart = part;
    m_pressedPartLeft = false;
    NotifyParent(scrollCode(part), 0);
}

// Works from the drag's start rather than the last move, so rounding does not add up. With 90
// reachable positions and 200 - 20 = 180 pixels of room, 60 pixels move the position by 30.
void CMyScrollBar::dragThumbTo(CPoint point) {
    const int64_t reachable = lastReachable(m_info);
    const int64_t room = trackLength() - m_paintedThumbLength;
    int64_t position = m_dragStartPosition;
    // A thumb as long as the track has no room to move, and dividing by it would fail.
    if (room != 0)
        position += int64_t{Along(point) - Along(m_dragPoint)} * reachable / room;
    // The inner maximum keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    position = std::clamp<int64_t>(position, m_info.nMin, std::max<int64_t>(m_info.nMin, reachable));
    if (position == m_info.nPos)
        return;
    // The new position is stored before the parent is told, so a parent that reads it back sees
    // the same value.
    m_info.nPos = m_info.nTrackPos = static_cast<int>(position);
    Invalidate();
    NotifyParent(SB_THUMBTRACK, m_info.nPos);
}

void CMyScrollBar::OnMouseMove(UINT, CPoint point) {
    const bool overThumb = GetPartRect(kThumb).PtInRect(point);
    if (overThumb != m_thumbHot) {
        m_thumbHot = overThumb;
        Invalidate();
    }
    // Windows drops a leave request once it has reported the leave. OnMouseLeave clears the flag
    // so that the next move asks again, as it also does after a failed request.
    if (!m_leaveTracking) {
        TRACKMOUSEEVENT request{sizeof request, TME_LEAVE, m_hWnd, 0};
        m_leaveTracking = ::TrackMouseEvent(&request) != FALSE;
    }
    if (m_thumbDragging)
        dragThumbTo(point);
    else if (m_pressedPart != kNone)
        m_pressedPartLeft = !GetPartRect(m_pressedPart).PtInRect(point);
}

void CMyScrollBar::OnMouseLeave() {
    m_leaveTracking = false;
    m_thumbHot = false;
    Invalidate();
}

void CMyScrollBar::OnLButtonUp(UINT, CPoint) {
    ReleaseCapture();
    // The parent is told while the drag and press state still stands; it is cleared only
    // afterwards.
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, WM_LBUTTONUP, 1, -1);
    m_thumbDragging = false;
    m_pressedPart = kNone;
}

void CMyScrollBar::OnPaint() {
    PAINTSTRUCT ps;
    CDC* screen = CDC::FromHandle(::BeginPaint(m_hWnd, &ps));
    CRect client;
    GetClientRect(&client);
    // An empty client area skips the drawing but not BeginPaint and EndPaint, without which
    // WM_PAINT would keep coming. The memory DC ends with this block, before EndPaint gives up the
    // screen DC it was made from.
    if (!client.IsRectEmpty()) {
        CCustomsMemDC memory(screen, client);
        paintBar(memory, client);
    }
    ::EndPaint(m_hWnd, &ps);
}

void CMyScrollBar::paintBar(CDC& dc, const CRect& client) {
    const COLORREF background = SettingsColour(kBackgroundColourId);
    dc.FillSolidRect(&client, background);
    paintArrow(dc, GetPartRect(kFirstArrow), true);
    paintArrow(dc, GetPartRect(kSecondArrow), false);
    const CRect thumb = GetPartRect(kThumb);
    // Recorded before the early return, so that a drag never uses the length of an older thumb.
    m_paintedThumbLength = IsVertical() ? thumb.Height() : thumb.Width();
    if (thumb.IsRectEmpty())
        return;
    dc.FillSolidRect(&thumb, SettingsColour(m_thumbHot ? kHotThumbColourId : kThumbColourId));
    platform::ScopedSelect pen(dc.m_hDC, m_thinPen.m_hObject);
    const CPoint middle = thumb.CenterPoint();
    // Three grip lines cross the thumb, at -2, 0 and +2 pixels from its middle.
    for (int grip = -kGripGap; grip <= kGripGap; grip += kGripGap) {
        if (IsVertical()) {
            dc.MoveTo(thumb.left + 2, middle.y + grip);
            dc.LineTo(thumb.right - 2, middle.y + grip);
        } else {
            dc.MoveTo(middle.x + grip, thumb.top + 2);
            dc.LineTo(middle.x + grip, thumb.bottom - 2);
        }
    }
}

// A chevron pointing to the bar's end the arrow sits at.
void CMyScrollBar::paintArrow(CDC& dc, const CRect& arrow, bool pointsToStart) {
    platform::ScopedSelect pen(dc.m_hDC, m_widePen.m_hObject);
    const CPoint centre = arrow.CenterPoint();
    const int depth = kChevronHalfWidth;
    if (IsVertical()) {
        // In a first arrow from 0 to 20 the tip is at 7 and the foot at 11; in a second from 220
        // to 240 they are at 233 and 229, the mirror image.
        const int tip = pointsToStart ? arrow.top + kChevronInset : arrow.bottom - kChevronInset;
        const int foot = pointsToStart ? tip + depth : tip - depth;
        dc.MoveTo(centre.x - kChevronHalfWidth, foot);
        dc.LineTo(centre.x, tip);
        dc.LineTo(centre.x + kChevronHalfWidth, foot);
    } else {
        const int tip = pointsToStart ? arrow.left + kChevronInset : arrow.right - kChevronInset;
        const int foot = pointsToStart ? tip + depth : tip - depth;
        dc.MoveTo(foot, centre.y - kChevronHalfWidth);
        dc.LineTo(tip, centre.y);
        dc.LineTo(foot, centre.y + kChevronHalfWidth);
    }
}
