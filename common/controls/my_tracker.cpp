/*
 * Lets the user move or resize a rectangle with the mouse by its middle or by up to eight handles,
 * corners 0 to 3 and sides 4 to 7. Track finds the handle under the mouse, and TrackHandle then
 * runs its own message loop, writing mouse positions straight into the edges of m_rect while
 * AdjustRect applies the least size. m_rect may be inverted, with a negative width or height, so
 * hit testing and drawing work on normalized copies. The kHandles table links each handle to its
 * place, its edges and its mirrored partners.
 */
#include "common/controls/my_tracker.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Where each handle sits: its edges (0 left or top, 1 right or bottom), whether it is centred along
// an edge, how many handle sizes it is moved back, and the handle it becomes when the rectangle is
// inverted across and down.
struct HandleInfo {
    int xEdge, yEdge;
    int centreX, centreY;
    int sizeX, sizeY;
    int invertedX, invertedY;
};
constexpr HandleInfo kHandles[8] = {
    {0, 0, 0, 0, 0, 0, 1, 3},  {1, 0, 0, 0, -1, 0, 0, 2}, {1, 1, 0, 0, -1, -1, 3, 1},
    {0, 1, 0, 0, 0, -1, 2, 0}, {0, 0, 1, 0, 0, 0, 4, 6},  {1, 0, 0, 1, -1, 0, 7, 5},
    {0, 1, 1, 0, 0, -1, 6, 4}, {0, 0, 0, 1, 0, 0, 5, 7},
};

LPCSTR CursorOf(int hit) {
    switch (hit) {
    case 0:
    case 2:
        return IDC_SIZENWSE;
    case 1:
    case 3:
        return IDC_SIZENESW;
    case 4:
    case 6:
        return IDC_SIZENS;
    case 5:
    case 7:
        return IDC_SIZEWE;
    case 8:
        return IDC_HAND;
    // SetCursor passes 9 for the hatched border, which ends up here.
    default:
        return IDC_SIZEALL;
    }
}

// The edge a handle moves along one direction, null when it moves none (the middle handles of the
// other direction).
LONG* MovedX(CRect& rect, int handle) {
    // A handle that mirrors onto itself has no edge in this direction: the top middle handle 4
    // stays 4 across, so it moves no left or right edge. The result points into rect and is valid
    // as long as rect is. handle must be 0 to 7.
    if (kHandles[handle].invertedX == handle)
        return nullptr;
    return kHandles[handle].xEdge == 0 ? &rect.left : &rect.right;
}
LONG* MovedY(CRect& rect, int handle) {
    if (kHandles[handle].invertedY == handle)
        return nullptr;
    return kHandles[handle].yEdge == 0 ? &rect.top : &rect.bottom;
}

// The moved coordinate brought to the least size from the opposite edge, keeping the size's sign.
void KeepLeast(LONG* moved, LONG opposite, LONG size, LONG least, bool absolute, bool movedIsFar) {
    // With least 8 and left at 100, a right edge dragged to 103 goes to 108. When inversion is
    // allowed, a right edge at 95 gives size -5 and goes to 92, so the rectangle stays inverted. A
    // size of 0 counts as positive.
    const LONG measured = absolute ? std::abs(size) : size;
    if (measured >= least)
        return;
    const LONG sign = size >= 0 ? 1 : -1;
    *moved = movedIsFar ? opposite + sign * least : opposite - sign * least;
}

} // namespace

CMyTracker::CMyTracker() {
    // There is no system profile to name another handle size: the default one holds.
    m_nHandleSize = 4;
    // 8 by 8: two handles of 4 just fit side by side, so GetHandleSize need not shrink them.
    m_sizeMin = CSize(2 * m_nHandleSize, 2 * m_nHandleSize);
}

// Inside handles shrink so that two of them fit along the shorter side: a 40 by 6 rectangle gets
// handles of 3. Outside handles keep their size. A null rect stands for m_rect.
int CMyTracker::GetHandleSize(LPCRECT rect) const {
    int size = m_nHandleSize;
    if ((m_nStyle & handlesOutside) == 0) {
        const CRect r = rect != nullptr ? CRect(*rect) : m_rect;
        const int smaller = std::min(std::abs(r.Width()), std::abs(r.Height()));
        if (size * 2 > smaller)
            size = smaller / 2;
    }
    return size;
}

UINT CMyTracker::GetHandleMask() const {
    // The corners are always present. 0x50 adds handles 4 and 6, top and bottom, and 0xA0 adds 5
    // and 7, right and left, when three handles leave more than 4 pixels over: a width of 17
    // passes, 16 does not.
    UINT mask = 0x0F;
    const int size = m_nHandleSize * 3;
    if (std::abs(m_rect.Width()) - size > 4)
        mask |= 0x50;
    if (std::abs(m_rect.Height()) - size > 4)
        mask |= 0xA0;
    return mask;
}

// Translates between a handle's number by the edges of m_rect and its visible place. Inverted both
// ways, 0 becomes 1 across and then 2 down. Negative hits and the middle have no table row and
// pass unchanged.
int CMyTracker::NormalizeHit(int handle) const {
    if (handle < 0 || handle == hitMiddle)
        return handle;
    if (m_rect.Width() < 0)
        handle = kHandles[handle].invertedX;
    if (m_rect.Height() < 0)
        handle = kHandles[handle].invertedY;
    return handle;
}

CRect CMyTracker::GetTrueRect() const {
    CRect rect = m_rect;
    rect.NormalizeRect();
    // With handles of 4 outside and a line, the growth is 3 + 1 = 4, the same as GetHandleRect
    // uses for handles that are not centred, so those handles lie within this rectangle.
    if (m_nStyle & (handlesOutside | hatchedBorder))
        rect.InflateRect(m_nHandleSize - 1, m_nHandleSize - 1);
    if (m_nStyle & (solidLine | dottedLine))
        rect.InflateRect(1, 1);
    return rect;
}

CRect CMyTracker::GetHandleRect(int handle) const {
    CRect rect = m_rect;
    rect.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine))
        rect.InflateRect(1, 1);
    handle = NormalizeHit(handle);
    const int size = GetHandleSize(&m_rect);
    if (m_nStyle & handlesOutside) {
        const int grow = (m_nStyle & handlesCentred) ? size - size / 2 - 1 : size - 1;
        rect.InflateRect(grow, grow);
    }
    const HandleInfo& info = kHandles[handle];
    // With no line and inside handles of 4 on a rectangle 0, 0, 100, 60, handle 5 gets left 100 -
    // 4 = 96 and top (60 - 4) / 2 = 28.
    const int left = (info.xEdge == 0 ? rect.left : rect.right) + size * info.sizeX +
                     info.centreX * (rect.Width() - size) / 2;
    const int top = (info.yEdge == 0 ? rect.top : rect.bottom) + size * info.sizeY +
                    info.centreY * (rect.Height() - size) / 2;
    return CRect(left, top, left + size, top + size);
}

int CMyTracker::HandleHitTest(CPoint point) const {
    if (!GetTrueRect().PtInRect(point))
        return hitNothing;
    const UINT mask = GetHandleMask();
    // Handles are tried before the middle because they can overlap it. The number returned follows
    // the edges of m_rect, so the drag moves the edge that is really under the mouse, even on an
    // inverted rectangle.
    for (int handle = 0; handle < 8; ++handle)
        if ((mask & (1u << handle)) && GetHandleRect(handle).PtInRect(point))
            return handle;
    if (m_nStyle & hatchedBorder)
        return hitMiddle;
    // Without a hatched border, the gaps between outside handles hit nothing; the middle reaches
    // one pixel past the rectangle.
    CRect inner = m_rect;
    inner.NormalizeRect();
    inner.InflateRect(1, 1);
    return inner.PtInRect(point) ? hitMiddle : hitNothing;
}

int CMyTracker::HitTest(CPoint point) const {
    if (!GetTrueRect().PtInRect(point))
        return hitNothing;
    // Without a handle style this reports just the middle, but SetCursor and Track ask
    // HandleHitTest directly and can still get a handle.
    if (m_nStyle & (handlesInside | handlesOutside))
        return HandleHitTest(point);
    return hitMiddle;
}

BOOL CMyTracker::SetCursor(CWnd* wnd, UINT hitTest) const {
    if (hitTest != HTCLIENT)
        return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    wnd->ScreenToClient(&point);
    int hit = NormalizeHit(HandleHitTest(point));
    if (hit < 0)
        return FALSE;
    CRect inner = m_rect;
    inner.NormalizeRect();
    // A middle hit outside the rectangle itself lies on the hatched border, which gets the cursor
    // for moving instead of the hand.
    if (hit == hitMiddle && !inner.PtInRect(point) && (m_nStyle & hatchedBorder))
        hit = 9;
    ::SetCursor(::LoadCursor(nullptr, CursorOf(hit)));
    return TRUE;
}

void CMyTracker::Draw(CDC* dc) const {
    const int saved = dc->SaveDC();
    // m_rect is taken in device pixels, so the caller's mapping and origins are set aside until
    // RestoreDC.
    dc->SetMapMode(MM_TEXT);
    dc->SetViewportOrg(0, 0);
    dc->SetWindowOrg(0, 0);
    CRect rect = m_rect;
    rect.NormalizeRect();
    if (m_nStyle & (solidLine | dottedLine)) {
        CPen pen((m_nStyle & solidLine) ? PS_SOLID : PS_DOT, 0, m_colour);
        CPen* oldPen = dc->SelectObject(&pen);
        // The empty brush keeps Rectangle from painting over the contents.
        CGdiObject* oldBrush = dc->SelectStockObject(NULL_BRUSH);
        dc->SetROP2(R2_COPYPEN);
        CRect outline = rect;
        outline.InflateRect(1, 1);
        dc->Rectangle(&outline);
        // The pen must leave the device context before it is destroyed at the end of this block.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    if (m_nStyle & (hatchInside | hatchedBorder)) {
        CBrush hatch(HS_BDIAGONAL, m_colour);
        dc->SetBkMode(m_nStyle & hatchInside ? TRANSPARENT : OPAQUE);
        if (m_nStyle & hatchInside)
            dc->FillRect(CRect(rect.left + 1, rect.top + 1, rect.right, rect.bottom), &hatch);
        if (m_nStyle & hatchedBorder) {
            // Four strips around the rectangle: top and bottom run the full width, left and right
            // fill the height between them, so no corner is painted twice.
            const CRect outer = GetTrueRect();
            dc->FillRect(CRect(outer.left, outer.top, outer.right, rect.top), &hatch);
            dc->FillRect(CRect(outer.left, rect.bottom, outer.right, outer.bottom), &hatch);
            dc->FillRect(CRect(outer.left, rect.top, rect.left, rect.bottom), &hatch);
            dc->FillRect(CRect(rect.right, rect.top, outer.right, rect.bottom), &hatch);
        }
    }
    // Handles come last so that the outline and the hatching do not cover them.
    if (m_nStyle & (handlesInside | handlesOutside)) {
        const UINT mask = GetHandleMask();
        for (int handle = 0; handle < 8; ++handle)
            if (mask & (1u << handle))
                dc->FillSolidRect(GetHandleRect(handle), m_colour);
    }
    dc->RestoreDC(saved);
}

void CMyTracker::AdjustRect(int handle, LPRECT target) {
    // Moving the middle keeps the size, so there is nothing to correct.
    if (handle == hitMiddle || handle < 0)
        return;
    CRect& rect = *reinterpret_cast<CRect*>(target);
    const bool absolute = m_bAllowInvert != FALSE;
    if (LONG* x = MovedX(rect, handle)) {
        const bool far = x == &rect.right;
        KeepLeast(x, far ? rect.left : rect.right, rect.Width(), m_sizeMin.cx, absolute, far);
    }
    if (LONG* y = MovedY(rect, handle)) {
        const bool far = y == &rect.bottom;
        KeepLeast(y, far ? rect.top : rect.bottom, rect.Height(), m_sizeMin.cy, absolute, far);
    }
}

void CMyTracker::DrawTrackerRect(LPCRECT, CWnd*, CDC*, CWnd* wnd) {
    if (wnd == nullptr)
        return;
    // Repaints the whole window instead of drawing into the given context. UpdateWindow paints at
    // once, so the rectangle follows the mouse during the drag.
    wnd->Invalidate(FALSE);
    wnd->UpdateWindow();
}

BOOL CMyTracker::Track(CWnd* wnd, CPoint point, BOOL allowInvert, CWnd* clipTo) {
    const int handle = HandleHitTest(point);
    if (handle < 0)
        return FALSE;
    // Must be set before TrackHandle, whose AdjustRect calls read it.
    m_bAllowInvert = allowInvert;
    return TrackHandle(handle, wnd, point, clipTo) ? TRUE : FALSE;
}

bool CMyTracker::TrackHandle(int handle, CWnd* wnd, CPoint point, CWnd* clipTo) {
    // A capture already held means another drag or control owns the mouse, so tracking does not
    // start.
    if (::GetCapture() != nullptr)
        return false;
    const CRect saved = m_rect;
    const CSize size = m_rect.Size();
    wnd->SetCapture();
    wnd->UpdateWindow();
    if (clipTo != nullptr)
        clipTo->UpdateWindow();
    // The middle moves the top-left corner with the size kept.
    const int moving = handle == hitMiddle ? hitTopLeft : handle;
    // These pointers aim at the edges of m_rect for the whole loop, so assigning to m_rect changes
    // what they point to without making them stale.
    LONG* x = MovedX(m_rect, moving);
    LONG* y = MovedY(m_rect, moving);
    // The distance from the grabbed point to the edge is kept, so the edge does not jump: pressed
    // at 12 with left at 10, a move to 30 sets left to 28.
    const int xOffset = x != nullptr ? point.x - *x : 0;
    const int yOffset = y != nullptr ? point.y - *y : 0;
    bool moved = false;
    bool cancelled = false;
    MSG msg;
    while (!cancelled && ::GetMessage(&msg, nullptr, 0, 0)) {
        // When the capture has gone elsewhere, the drag ends without waiting for the button.
        if (::GetCapture() != wnd->m_hWnd)
            break;
        ::DispatchMessage(&msg);
        if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONUP) {
            const CRect old = m_rect;
            if (x != nullptr)
                *x = GET_X_LPARAM(msg.lParam) - xOffset;
            if (y != nullptr)
                *y = GET_Y_LPARAM(msg.lParam) - yOffset;
            if (handle == hitMiddle) {
                m_rect.right = m_rect.left + size.cx;
                m_rect.bottom = m_rect.top + size.cy;
            }
            AdjustRect(handle, &m_rect);
            // Releasing the button reports to OnChangedRect even when the rectangle did not change
            // in that step.
            if (m_rect != old || msg.message == WM_LBUTTONUP) {
                if (moved)
                    DrawTrackerRect(&old, clipTo, nullptr, wnd);
                OnChangedRect(old);
                if (msg.message != WM_LBUTTONUP)
                    moved = true;
            }
            if (msg.message == WM_LBUTTONUP)
                break;
            if (m_rect != old)
                DrawTrackerRect(&m_rect, clipTo, nullptr, wnd);
        } else if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN) {
            // Escape or the right button brings back the starting rectangle, so the result is
            // false.
            m_rect = saved;
            cancelled = true;
        }
    }
    if (::GetCapture() == wnd->m_hWnd)
        ::ReleaseCapture();
    // moved is set by mouse moves alone, so a plain click leaves the rectangle as it was, whatever
    // the release or the least size did to it.
    if (!moved)
        m_rect = saved;
    // A drag that ends where it began also counts as no change.
    return m_rect != saved;
}
