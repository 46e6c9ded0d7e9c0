/*
 * Paints a skinned scroll bar, keeps its scroll state and turns mouse input into scroll messages
 * for the parent. The layout is computed afresh from m_info, m_length and m_tile on each request,
 * so painting, hit testing and dragging agree on where a part lies. A press on the thumb starts a
 * drag, which moves m_info.nTrackPos; a press elsewhere sets m_clickedPart and repeats by timer.
 * The bar does not change m_info.nPos by itself: the parent answers a notification by setting the
 * position, which arrives through WindowProc.
 */
#include "common/controls/skin_scroll_bar.h"

#include <algorithm>
#include <cstdint>

#include "platform/gdi/scoped_select.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace {

// These two are timer ids, not durations; the times are the two constants after them.
constexpr UINT_PTR kStartDelayTimer = 200;
constexpr UINT_PTR kRepeatTimer = 100;
constexpr UINT kStartDelayMs = 500;
constexpr UINT kRepeatMs = 100;
constexpr int kSkinColumns = 9;
// Twice kThumbCap, so the two end caps of the shortest thumb just meet without overlapping.
constexpr int kMinThumb = 6;
constexpr int kThumbCap = 3; // rows (or columns) of the thumb tile kept unstretched at each end

// Where the parts lie along the bar.
struct SkinBarSpans {
    int arrow;
    // Measured from the start of the bar, not from the end of the first arrow.
    int thumbStart;
    int thumb;
};

// For 0 to 99 with a page of 10 this is 90. It is 0 when the page equals the whole range and
// negative when the page is larger, so callers must not divide by it unchecked. The 64-bit
// arithmetic keeps extreme limits from overflowing int.
int64_t reachableRange(const SCROLLINFO& info) {
    return int64_t{info.nMax} - info.nMin - int64_t{info.nPage} + 1;
}

// The thumb's length in the inner area; zeroWhenFull drops it when the page covers the whole range.
int thumbLength(const SCROLLINFO& info, int inner, bool zeroWhenFull) {
    const int64_t span = int64_t{info.nMax} - info.nMin + 1;
    int64_t thumb = span > 0 ? int64_t{info.nPage} * inner / span : 0;
    // The minimum is applied before the upper limit, so a thumb never exceeds the inner area. A
    // page of 10 in 0 to 999 on 168 pixels gives 1, which is raised to 6.
    thumb = std::min<int64_t>(std::max<int64_t>(thumb, kMinThumb), inner);
    if (inner < kMinThumb || (zeroWhenFull && reachableRange(info) == 0))
        thumb = 0;
    return static_cast<int>(thumb);
}

// Example: length 200, tile 16, range 0 to 99, page 10, position 45. The inner area is 168, the
// thumb 10 * 168 / 100 = 16 and the free track 152. The offset is 152 * 45 / 90 = 76, so the thumb
// starts at 92.
SkinBarSpans barSpans(const SCROLLINFO& info, int length, int tile) {
    const int inner = std::max(0, length - 2 * tile);
    const int thumb = thumbLength(info, inner, true);
    const int free = inner - thumb;
    // With no room between the arrows each takes half the bar: length 20 with tile 16 gives two
    // arrows of 10, and drawPart shrinks their tiles to fit.
    const int arrow = inner == 0 ? length / 2 : tile;
    // nTrackPos is -1 except during a drag. While it is set, it decides where the thumb lies,
    // whatever nPos the parent sets meanwhile.
    const int64_t position = info.nTrackPos != -1 ? info.nTrackPos : info.nPos;
    const int64_t range = reachableRange(info);
    // A position set outside the reachable range keeps the thumb inside the track.
    const int64_t offset = range != 0 ? std::clamp<int64_t>(free * position / range, 0, free) : free / 2;
    return {arrow, arrow + static_cast<int>(offset), thumb};
}

} // namespace

IMPLEMENT_DYNAMIC(CSkinScrollBar, CScrollBar)

BEGIN_MESSAGE_MAP(CSkinScrollBar, CScrollBar)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_TIMER()
ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CSkinScrollBar::CSkinScrollBar() : m_info{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, -1} {}

CRect CSkinScrollBar::SetBitmap(HBITMAP bitmap) {
    m_skin = bitmap;
    BITMAP info{};
    // A bitmap 144 pixels wide gives tiles of 16. Without a readable bitmap the tile is 0, and the
    // returned rectangle has no thickness.
    m_tile = bitmap && GetObject(bitmap, sizeof info, &info) ? info.bmWidth / kSkinColumns : 0;
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent())
        parent->ScreenToClient(&rect);
    if (IsVertical())
        rect.right = rect.left + m_tile;
    else
        rect.bottom = rect.top + m_tile;
    return rect;
}

BOOL CSkinScrollBar::IsVertical() const {
    return (GetStyle() & SBS_VERT) != 0;
}

// The parts meet edge to edge in the order arrow, page up, thumb, page down, arrow. Any code
// without a case of its own, SB_LINEDOWN included, gives the last arrow. A dropped thumb gives an
// empty rectangle.
CRect CSkinScrollBar::GetRect(int code) const {
    const SkinBarSpans s = barSpans(m_info, m_length, m_tile);
    int from = m_length - s.arrow, to = m_length;
    switch (code) {
    case SB_LINEUP:
        from = 0;
        to = s.arrow;
        break;
    case SB_PAGEUP:
        from = s.arrow;
        to = s.thumbStart;
        break;
    case SB_THUMBTRACK:
        from = s.thumbStart;
        to = s.thumbStart + s.thumb;
        break;
    case SB_PAGEDOWN:
        from = s.thumbStart + s.thumb;
        to = m_length - s.arrow;
        break;
    default:
        break;
    }
    return IsVertical() ? CRect(0, from, m_tile, to) : CRect(from, 0, to, m_tile);
}

int CSkinScrollBar::HitTest(CPoint point) const {
    const int at = Along(point);
    if (at < 0)
        return -1;
    // Takes the first part whose far edge lies beyond the point. An empty part ends where the one
    // before it ends, so it is never chosen. Only the coordinate along the bar counts: a point
    // beside the bar still hits a part, and one past the end gives SB_LINEDOWN.
    for (int code : {SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_PAGEDOWN}) {
        const CRect r = GetRect(code);
        if ((IsVertical() ? r.bottom : r.right) > at)
            return code;
    }
    return SB_LINEDOWN;
}

// Columns 0 to 3 hold the vertical bar's first arrow, last arrow, thumb and track; the horizontal
// ones follow at 4 to 7. With a tile of 16, the horizontal thumb in row 1 is column 6, the
// rectangle (96, 16, 112, 32).
CRect CSkinScrollBar::GetImageRect(int code, int row) const {
    int column = 1;
    switch (code) {
    case SB_LINEUP:
        column = 0;
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        column = 3;
        break;
    case SB_THUMBTRACK:
        column = 2;
        break;
    default:
        break;
    }
    if (!IsVertical())
        column += 4;
    return CRect(column * m_tile, row * m_tile, (column + 1) * m_tile, (row + 1) * m_tile);
}

template <typename Fn> void CSkinScrollBar::withSkin(HDC target, Fn draw) const {
    if (!m_skin)
        return;
    HDC memory = CreateCompatibleDC(target);
    {
        // The inner block ends the selection before DeleteDC, so the bitmap is no longer held by
        // the context when that goes.
        platform::ScopedSelect skin(memory, m_skin);
        draw(memory);
    }
    DeleteDC(memory);
}

void CSkinScrollBar::TileBlt(HDC target, CRect destination, CRect tile) const {
    // The loops below advance by the tile's size, so an empty tile would never let them end.
    if (tile.Width() <= 0 || tile.Height() <= 0)
        return;
    withSkin(target, [&](HDC skin) {
        for (int y = destination.top; y < destination.bottom; y += tile.Height())
            for (int x = destination.left; x < destination.right; x += tile.Width())
                BitBlt(target, x, y, std::min(tile.Width(), destination.right - x),
                       std::min(tile.Height(), destination.bottom - y), skin, tile.left, tile.top, SRCCOPY);
    });
}

// Copies the two end caps unchanged, then fills the space between them with the tile's middle. For
// a thumb of 40 and a tile of 16, the middle is 34 long and is filled with pieces of 10, 10, 10
// and 4. At the minimum length of 6 the middle is empty and only the caps are drawn.
void CSkinScrollBar::DrawThumb(HDC target, CRect destination, CRect tile) const {
    if (destination.IsRectEmpty())
        return;
    withSkin(target, [&](HDC skin) {
        if (IsVertical()) {
            BitBlt(target, destination.left, destination.top, m_tile, kThumbCap, skin, tile.left, tile.top,
                   SRCCOPY);
            BitBlt(target, destination.left, destination.bottom - kThumbCap, m_tile, kThumbCap, skin,
                   tile.left, tile.bottom - kThumbCap, SRCCOPY);
        } else {
            BitBlt(target, destination.left, destination.top, kThumbCap, m_tile, skin, tile.left, tile.top,
                   SRCCOPY);
            BitBlt(target, destination.right - kThumbCap, destination.top, kThumbCap, m_tile, skin,
                   tile.right - kThumbCap, tile.top, SRCCOPY);
        }
    });
    if (IsVertical()) {
        destination.DeflateRect(0, kThumbCap);
        tile.DeflateRect(0, kThumbCap);
    } else {
        destination.DeflateRect(kThumbCap, 0);
        tile.DeflateRect(kThumbCap, 0);
    }
    TileBlt(target, destination, tile);
}

void CSkinScrollBar::drawPart(HDC target, int code, int row) const {
    const CRect place = GetRect(code);
    const CRect tile = GetImageRect(code, row);
    if (code == SB_THUMBTRACK) {
        DrawThumb(target, place, tile);
        return;
    }
    withSkin(target, [&](HDC skin) {
        // The sizes differ when the bar is too short for two full arrows; only then is the tile
        // stretched.
        if (place.Size() == tile.Size())
            BitBlt(target, place.left, place.top, tile.Width(), tile.Height(), skin, tile.left, tile.top,
                   SRCCOPY);
        else
            StretchBlt(target, place.left, place.top, place.Width(), place.Height(), skin, tile.left,
                       tile.top, tile.Width(), tile.Height(), SRCCOPY);
    });
}

// Serves the thumb as well as the arrows, since drawPart picks the drawing by code. It paints at
// once, without waiting for WM_PAINT.
void CSkinScrollBar::DrawArrow(int code, int row) {
    if (!m_skin)
        return;
    HDC dc = ::GetDC(m_hWnd);
    drawPart(dc, code, row);
    ::ReleaseDC(m_hWnd, dc);
}

// Leaves out the arrows, which do not depend on the scroll state. The three parts cover the whole
// track, so the old thumb needs no separate erasing.
void CSkinScrollBar::repaintTrackAndThumb() {
    if (!m_skin)
        return;
    HDC dc = ::GetDC(m_hWnd);
    TileBlt(dc, GetRect(SB_PAGEUP), GetImageRect(SB_PAGEUP));
    DrawThumb(dc, GetRect(SB_THUMBTRACK), GetImageRect(SB_THUMBTRACK));
    TileBlt(dc, GetRect(SB_PAGEDOWN), GetImageRect(SB_PAGEDOWN));
    ::ReleaseDC(m_hWnd, dc);
}

// Copies only the groups named in fMask and stores them unclamped; barSpans keeps the drawn thumb
// inside the track. nTrackPos is not taken over, so a parent that sets the position during a drag
// does not move the thumb from under the pointer.
LRESULT CSkinScrollBar::setScrollInfo(const SCROLLINFO& info, bool redraw) {
    if (info.fMask & SIF_PAGE)
        m_info.nPage = info.nPage;
    if (info.fMask & SIF_POS)
        m_info.nPos = info.nPos;
    if (info.fMask & SIF_RANGE) {
        m_info.nMin = info.nMin;
        m_info.nMax = info.nMax;
    }
    if (redraw)
        repaintTrackAndThumb();
    return 1;
}

// The scroll bar messages are answered from m_info and do not reach the base class.
LRESULT CSkinScrollBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        return info ? setScrollInfo(*info, wParam != 0) : 0;
    }
    case SBM_GETSCROLLINFO: {
        auto* info = reinterpret_cast<SCROLLINFO*>(lParam);
        if (!info)
            return 0;
        if (info->fMask & SIF_PAGE)
            info->nPage = m_info.nPage;
        if (info->fMask & SIF_POS)
            info->nPos = m_info.nPos;
        if (info->fMask & SIF_TRACKPOS)
            info->nTrackPos = m_info.nTrackPos;
        if (info->fMask & SIF_RANGE) {
            info->nMin = m_info.nMin;
            info->nMax = m_info.nMax;
        }
        return 1;
    }
    // The single-value forms that SetScrollPos and SetScrollRange send land in the same state, so
    // those calls work on this bar as on a system one.
    case SBM_SETPOS: {
        const int previous = m_info.nPos;
        SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, static_cast<int>(wParam), 0};
        setScrollInfo(info, lParam != 0);
        return previous;
    }
    case SBM_GETPOS:
        return m_info.nPos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
        SCROLLINFO info{sizeof info, SIF_RANGE, static_cast<int>(wParam), static_cast<int>(lParam), 0, 0, 0};
        return setScrollInfo(info, message == SBM_SETRANGEREDRAW);
    }
    case SBM_GETRANGE:
        if (wParam)
            *reinterpret_cast<LPINT>(wParam) = m_info.nMin;
        if (lParam)
            *reinterpret_cast<LPINT>(lParam) = m_info.nMax;
        return 1;
    // Swallowed, so the second press of a double click starts neither a drag nor a repeat. The
    // button-up that follows finds m_clickedPart at -1 and does nothing more than release the
    // capture.
    case WM_LBUTTONDBLCLK:
        return 1;
    default:
        return CScrollBar::WindowProc(message, wParam, lParam);
    }
}

void CSkinScrollBar::OnSize(UINT nType, int cx, int cy) {
    CScrollBar::OnSize(nType, cx, cy);
    // The layout rests on this length, which stays 0 until the first WM_SIZE.
    m_length = IsVertical() ? cy : cx;
}

void CSkinScrollBar::OnPaint() {
    PAINTSTRUCT ps;
    // BeginPaint and EndPaint run even without a skin, because they validate the window; otherwise
    // WM_PAINT would keep coming.
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    if (m_skin) {
        CRect client;
        GetClientRect(&client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        drawPart(dc, SB_LINEUP, kRowNormal);
        drawPart(dc, SB_LINEDOWN, kRowNormal);
        drawPart(dc, SB_THUMBTRACK, kRowNormal);
        TileBlt(dc, GetRect(SB_PAGEUP), GetImageRect(SB_PAGEUP));
        TileBlt(dc, GetRect(SB_PAGEDOWN), GetImageRect(SB_PAGEDOWN));
    }
    ::EndPaint(m_hWnd, &ps);
}

// The call returns only after the parent has handled the message, so callers may see a new
// m_info.nPos afterwards. Only 16 bits of the position fit: 70000 arrives as 4464. During a drag
// the parent can get the full value through SBM_GETSCROLLINFO with SIF_TRACKPOS.
void CSkinScrollBar::NotifyParent(int code, int position) {
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessage(parent, IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                      MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(position)),
                      reinterpret_cast<LPARAM>(m_hWnd));
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint point) {
    // Keeps mouse messages coming when the pointer leaves the bar, so the button-up that ends the
    // drag or the repeat is received here.
    SetCapture();
    const int part = HitTest(point);
    if (part == SB_THUMBTRACK) {
        m_dragging = true;
        m_dragStart = point;
        m_info.nTrackPos = m_dragStartPos = m_info.nPos;
        // m_clickedPart stays -1 during a drag and no timer is started.
        return;
    }
    m_clickedPart = part;
    // The first step is sent at once. If the button stays down, the next follow after about 500
    // ms, 600 ms, 700 ms and so on.
    NotifyParent(part, 0);
    SetTimer(kStartDelayTimer, kStartDelayMs, nullptr);
    m_paused = false;
    if (part == SB_LINEUP || part == SB_LINEDOWN)
        DrawArrow(part, kRowPressed);
}

void CSkinScrollBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kStartDelayTimer) {
        // Tells OnLButtonUp which of the two timers is the running one.
        m_repeating = true;
        KillTimer(kStartDelayTimer);
        SetTimer(kRepeatTimer, kRepeatMs, nullptr);
        repeatTick();
    } else if (nIDEvent == kRepeatTimer) {
        repeatTick();
    } else {
        CScrollBar::OnTimer(nIDEvent);
    }
}

void CSkinScrollBar::repeatTick() {
    // The timer keeps running while paused, so the steps resume when the pointer returns to the
    // pressed part.
    if (m_paused)
        return;
    switch (m_clickedPart) {
    case SB_LINEUP:
        if (m_info.nPos == m_info.nMin)
            KillTimer(kRepeatTimer);
        else
            NotifyParent(SB_LINEUP, 0);
        break;
    case SB_LINEDOWN:
        if (m_info.nPos == m_info.nMax)
            KillTimer(kRepeatTimer);
        else
            NotifyParent(SB_LINEDOWN, 0);
        break;
    case SB_PAGEUP:
    case SB_PAGEDOWN: {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        // Paging stops once the thumb has arrived under the pointer. The position is asked for
        // afresh because the thumb moves even when the mouse does not.
        if (GetRect(SB_THUMBTRACK).PtInRect(cursor))
            KillTimer(kRepeatTimer);
        else
            NotifyParent(m_clickedPart, 0);
        break;
    }
    default:
        break;
    }
}

void CSkinScrollBar::dragTo(CPoint point) {
    const int inner = std::max(0, m_length - 2 * m_tile);
    const int64_t free = inner - thumbLength(m_info, inner, false);
    const int64_t range = reachableRange(m_info);
    // Measured from the start of the drag, not from the last move, so rounding errors do not add
    // up. With a free track of 152 and a range of 90, moving 38 pixels from position 45 adds 90 *
    // 38 / 152 = 22 and gives 67.
    const int64_t delta = Along(point) - Along(m_dragStart);
    int64_t wanted = m_dragStartPos + (free != 0 ? range * delta / free : 0);
    if (wanted < m_info.nMin)
        wanted = m_info.nMin;
    if (wanted > range)
        wanted = range;
    const int next = static_cast<int>(wanted);
    // Mouse moves too small to change the position cause no drawing and no message.
    if (next == m_info.nTrackPos)
        return;
    const CRect old = GetRect(SB_THUMBTRACK);
    // Must be set between the two GetRect calls, since GetRect places the thumb by it.
    m_info.nTrackPos = next;
    const CRect now = GetRect(SB_THUMBTRACK);
    HDC dc = ::GetDC(m_hWnd);
    // The track laid bare between the old and the new thumb. A thumb moving from 92-108 to 129-145
    // uncovers 92 to 129, even where that is longer than the thumb itself. If the pixels did not
    // change, the strip is empty.
    CRect uncovered;
    if (IsVertical())
        uncovered = old.bottom < now.bottom ? CRect(0, old.top, m_tile, now.top)
                                            : CRect(0, now.bottom, m_tile, old.bottom);
    else
        uncovered = old.right < now.right ? CRect(old.left, 0, now.left, m_tile)
                                          : CRect(now.right, 0, old.right, m_tile);
    TileBlt(dc, uncovered, GetImageRect(SB_PAGEUP));
    DrawThumb(dc, now, GetImageRect(SB_THUMBTRACK, kRowPressed));
    ::ReleaseDC(m_hWnd, dc);
    NotifyParent(SB_THUMBTRACK, next);
}

void CSkinScrollBar::OnMouseMove(UINT nFlags, CPoint point) {
    // Windows reports one leave per request, so tracking is requested again after each leave. The
    // flags value -1 marks the call from OnMouseLeave, which must not request it.
    if (!m_leaveTracking && nFlags != static_cast<UINT>(-1)) {
        TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 1};
        m_leaveTracking = ::TrackMouseEvent(&tme) != FALSE;
    }
    if (m_dragging) {
        dragTo(point);
        return;
    }
    if (m_clickedPart == -1) {
        const int part = HitTest(point);
        if (part == m_hotPart)
            return;
        const auto hasHotLook = [](int code) {
            return code == SB_LINEUP || code == SB_LINEDOWN || code == SB_THUMBTRACK;
        };
        // A part of -1 and the two page parts have no hot look, so they are not redrawn.
        if (hasHotLook(m_hotPart))
            DrawArrow(m_hotPart, kRowNormal);
        if (hasHotLook(part))
            DrawArrow(part, kRowHot);
        m_hotPart = part;
        return;
    }
    // Sliding off the pressed part suspends the repeat and releases the arrow's pressed look;
    // sliding back restores both.
    m_paused = !GetRect(m_clickedPart).PtInRect(point);
    if (m_clickedPart == SB_LINEUP || m_clickedPart == SB_LINEDOWN)
        DrawArrow(m_clickedPart, m_paused ? kRowNormal : kRowPressed);
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint point) {
    ReleaseCapture();
    if (m_dragging) {
        m_dragging = false;
        // Sent while nTrackPos still holds the final position, so the parent can read it in full.
        NotifyParent(SB_THUMBPOSITION, m_info.nTrackPos);
        // If the parent did not adopt the dragged position, the thumb is about to jump back to
        // nPos. Its dragged image has to be covered with track before nTrackPos is reset, as
        // GetRect then no longer knows the place.
        if (m_info.nTrackPos != m_info.nPos && m_skin) {
            HDC dc = ::GetDC(m_hWnd);
            TileBlt(dc, GetRect(SB_THUMBTRACK), GetImageRect(SB_PAGEUP));
            ::ReleaseDC(m_hWnd, dc);
        }
        m_info.nTrackPos = -1;
        DrawArrow(SB_THUMBTRACK, GetRect(SB_THUMBTRACK).PtInRect(point) ? kRowHot : kRowNormal);
        return;
    }
    if (m_clickedPart == -1)
        return;
    if (m_repeating) {
        KillTimer(kRepeatTimer);
        m_repeating = false;
    } else {
        KillTimer(kStartDelayTimer);
    }
    if (m_clickedPart == SB_LINEUP || m_clickedPart == SB_LINEDOWN)
        DrawArrow(m_clickedPart, kRowNormal);
    m_clickedPart = -1;
}

void CSkinScrollBar::OnMouseLeave() {
    m_leaveTracking = false;
    // The point (-1, -1) lies before the bar, so HitTest gives -1 and the hot part returns to its
    // normal look.
    OnMouseMove(static_cast<UINT>(-1), CPoint(-1, -1));
}
