/*
 * Runs the modal mouse loops that drag a control bar to a dock edge or a floating frame, resize a
 * floating one, and toggle it between the two states. BeginDrag and BeginResize set up candidate
 * rectangles in screen coordinates and hand control to TrackLoop, which feeds pointer moves to
 * MoveDrag or StretchFrame until a release, a cancel or a lost capture. The rectangles stay valid
 * after EndLoop, so DropBar and FinishResize first end the loop and then read the result from
 * them. Drops also record the last docked and floating places, which ToggleDocked uses later.
 */
#include "platform/window/dock_context.h"

#include <algorithm>

#include "platform/gdi/sys_metrics.h"
#include "platform/window/dock_bar.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/mini_dock_frame.h"
#include "platform/window/non_client.h"

namespace {

// Moves rect by the least that puts pt inside it.
void followPoint(CRect& rect, CPoint pt) {
    // A point on the right or bottom edge counts as inside here, so it causes no move. With a rect
    // from 100 to 400 and pt.x at 450, dx is 50 and the rect becomes 150 to 450; with pt.x at 90,
    // dx is -10.
    const int dx = pt.x < rect.left ? pt.x - rect.left : pt.x > rect.right ? pt.x - rect.right : 0;
    const int dy = pt.y < rect.top ? pt.y - rect.top : pt.y > rect.bottom ? pt.y - rect.bottom : 0;
    rect.OffsetRect(dx, dy);
}

// A frame dock bar's id, as the most-recent docked place keeps it.
bool isFrameDockBarId(UINT id) {
    return id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM || id == AFX_IDW_DOCKBAR_LEFT ||
           id == AFX_IDW_DOCKBAR_RIGHT;
}

// A mouse message's point on the screen (the non-client forms carry it already).
CPoint screenPointOf(const MSG& msg) {
    // The halves are signed: a point left of or above the origin arrives as a large unsigned word,
    // and 0xFFF6 must become -10, not 65526.
    CPoint pt(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
    if (msg.message != WM_NCMOUSEMOVE && msg.message != WM_NCLBUTTONUP)
        ::ClientToScreen(msg.hwnd, &pt);
    return pt;
}

} // namespace

CDockContext::CDockContext(CControlBar* pBar)
    : m_pBar(pBar), m_pDockSite(pBar ? pBar->m_pDockSite : nullptr) {
    const DWORD style = pBar ? pBar->m_dwStyle : 0;
    // A first guess at how the bar will float, used by ToggleDocked until DropBar replaces it. A
    // dynamic bar keeps its top bit and its dynamic flag; any other bar gets a horizontal or
    // vertical float to match its present orientation.
    if (style & CBRS_SIZE_DYNAMIC)
        m_dwMRUFloatStyle = style & (CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC);
    else if (style & CBRS_ORIENT_HORZ)
        m_dwMRUFloatStyle = CBRS_ALIGN_TOP | (style & CBRS_FLOAT_MULTI);
    else
        m_dwMRUFloatStyle = CBRS_ALIGN_LEFT | (style & CBRS_FLOAT_MULTI);
    // CW_USEDEFAULT is negative, which is what ToggleDocked tests to see that no floating place is
    // known yet.
    m_ptMRUFloatPos.x = CW_USEDEFAULT;
}

CDockContext::~CDockContext() = default;

BOOL CDockContext::EnterLoop() {
    if (!m_pBar || !::IsWindow(m_pBar->m_hWnd))
        return FALSE;
    // The bar may have had no dock site when the context was built, so it is looked up again here;
    // without one there is nothing to dock to or float from.
    if (!m_pDockSite)
        m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite)
        return FALSE;
    // Pending paints first, so the outline goes over finished windows.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessage(&msg);
    m_dwDockStyle = m_pBar->m_dwDockStyle;
    // Just the alignment at the start of the loop is kept. Later orientation choices combine this
    // fixed value with m_bFlip, so they don't depend on the bar's style changing during the drag.
    m_dwStyle = m_pBar->m_dwStyle & CBRS_ALIGN_ANY;
    m_rectLast.SetRectEmpty();
    m_sizeLast = CSize(0, 0);
    // Ctrl and Shift start as not pressed in each loop, so a state left by an earlier drag can't
    // carry over.
    m_bDitherLast = m_bFlip = m_bForceFrame = FALSE;
    return TRUE;
}

void CDockContext::EndLoop() {
    // Runs on every way out of TrackLoop, whether dropped or cancelled. The capture is released
    // only if the bar still holds it, so a window that took it over keeps it.
    DrawDragFrame(TRUE);
    if (m_pBar && ::GetCapture() == m_pBar->m_hWnd)
        ::ReleaseCapture();
}

void CDockContext::BeginDrag(CPoint pt) {
    // Set before the loop starts, because TrackLoop uses it to choose between drag and resize
    // handling.
    m_bDragging = TRUE;
    if (!EnterLoop())
        return;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_ptLast = pt;
    const DWORD barStyle = m_pBar->m_dwStyle;
    if (barStyle & CBRS_SIZE_DYNAMIC) {
        const CSize horz = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
        const CSize vert = m_pBar->CalcDynamicLayout(0, LM_VERTDOCK);
        const CSize floating = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
        m_rectDragHorz = CRect(rect.TopLeft(), horz);
        m_rectDragVert = CRect(rect.TopLeft(), vert);
        // A dynamic bar floats in one shape, its most recently used width, so both frame
        // rectangles are equal and the orientation doesn't matter when it floats.
        m_rectFrameDragHorz = m_rectFrameDragVert = CRect(rect.TopLeft(), floating);
    } else if (barStyle & CBRS_SIZE_FIXED) {
        m_rectDragHorz = m_rectFrameDragHorz =
            CRect(rect.TopLeft(), m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK));
        m_rectDragVert = m_rectFrameDragVert =
            CRect(rect.TopLeft(), m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK));
    } else if (m_dwStyle & CBRS_ORIENT_HORZ) {
        // The other orientation turns about the press point.
        m_rectDragHorz = rect;
        // The upright strip is centred across the pointer: a 300 by 27 bar pressed at x = 150 gets
        // a left edge at 150 - 13 = 137. Its top stays at the bar's top.
        m_rectDragVert =
            CRect(CPoint(pt.x - rect.Height() / 2, rect.top), m_pBar->CalcDynamicLayout(-1, LM_VERTDOCK));
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    } else {
        m_rectDragVert = rect;
        m_rectDragHorz = CRect(CPoint(rect.left, pt.y - rect.Width() / 2),
                               m_pBar->CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK));
        m_rectFrameDragHorz = m_rectDragHorz;
        m_rectFrameDragVert = m_rectDragVert;
    }
    // The floating frame puts the bar at its client's corner, so a drop where the drag began leaves
    // a floating bar exactly where it was.
    const BOOL sizable = (barStyle & CBRS_SIZE_DYNAMIC) != 0;
    // The frames grow by their borders before followPoint runs, so the pointer is tested against
    // the full outline, not the bar's area alone.
    CMiniDockFrameWnd::CalcBorders(&m_rectFrameDragHorz, sizable);
    CMiniDockFrameWnd::CalcBorders(&m_rectFrameDragVert, sizable);
    for (CRect* r : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
        followPoint(*r, pt);
    m_dwOverDockStyle = FindDockSide();
    // The delta is zero here, so this first call moves nothing; it works out the side again and
    // shows the outline before any mouse move arrives.
    MoveDrag(pt);
    TrackLoop();
}

BOOL CDockContext::TrackLoop() {
    HWND capture = ::GetCapture();
    // Another window already has the mouse, so the drag is given up without taking the capture
    // away from it.
    if (capture && capture != m_pBar->m_hWnd) {
        EndLoop();
        return FALSE;
    }
    const HWND bar = m_pBar->m_hWnd;
    ::SetCapture(bar);
    MSG msg;
    // Checked again after each message: if a dispatched handler moves or releases the capture, the
    // loop ends as a cancel and the bar isn't docked or floated.
    while (::GetCapture() == bar) {
        if (!::GetMessage(&msg, nullptr, 0, 0)) {
            // Left for the loop that owns the quit.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // Input that was on its way before the capture may still come in the non-client forms.
        switch (msg.message) {
        case WM_LBUTTONUP:
        case WM_NCLBUTTONUP:
            if (m_bDragging)
                DropBar();
            else
                FinishResize();
            // No EndLoop is needed here, since DropBar and FinishResize both call it first.
            return TRUE;
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:
            if (m_bDragging)
                MoveDrag(screenPointOf(msg));
            else
                StretchFrame(screenPointOf(msg));
            break;
        case WM_KEYUP:
            if (m_bDragging)
                OnDragKey(static_cast<int>(msg.wParam), FALSE);
            break;
        case WM_KEYDOWN:
            if (m_bDragging)
                OnDragKey(static_cast<int>(msg.wParam), TRUE);
            if (msg.wParam == VK_ESCAPE) {
                EndLoop();
                return FALSE;
            }
            break;
        case WM_RBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
            EndLoop();
            return FALSE;
        default:
            ::DispatchMessage(&msg);
        }
    }
    EndLoop();
    return FALSE;
}

void CDockContext::MoveDrag(CPoint pt) {
    // All four rectangles move by the same step, so each keeps its place relative to the pointer
    // and whichever is chosen later is already up to date.
    const CSize delta = pt - m_ptLast;
    for (CRect* r : {&m_rectDragHorz, &m_rectDragVert, &m_rectFrameDragHorz, &m_rectFrameDragVert})
        r->OffsetRect(delta.cx, delta.cy);
    m_ptLast = pt;
    m_dwOverDockStyle = m_bForceFrame ? 0 : FindDockSide();
    DrawDragFrame(FALSE);
}

void CDockContext::OnDragKey(int nChar, BOOL bDown) {
    if (nChar == VK_CONTROL) {
        // Holding a key repeats its key-down message; an unchanged state returns early, so the
        // side isn't searched and the outline isn't redrawn for each repeat.
        if (m_bForceFrame == bDown)
            return;
        m_bForceFrame = bDown;
    } else if (nChar == VK_SHIFT) {
        if (m_bFlip == bDown)
            return;
        m_bFlip = bDown;
    } else {
        return;
    }
    // Flipping means something only to a bar that may dock both ways.
    if (!(m_dwDockStyle & CBRS_ORIENT_HORZ) || !(m_dwDockStyle & CBRS_ORIENT_VERT))
        m_bFlip = FALSE;
    // The pointer hasn't moved, but the side may differ with the new key state, so the outline is
    // refreshed at once instead of at the next mouse move.
    m_dwOverDockStyle = m_bForceFrame ? 0 : FindDockSide();
    DrawDragFrame(FALSE);
}

DWORD CDockContext::FindDockSide() {
    // Each mask drops the sides of the other orientation but keeps the remaining dock flags.
    const DWORD horzSides = m_dwDockStyle & ~CBRS_ORIENT_VERT;
    const DWORD vertSides = m_dwDockStyle & ~CBRS_ORIENT_HORZ;
    BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    if (m_bFlip)
        horz = !horz;
    DWORD side = 0;
    // The bar's own orientation, after any flip, is tried first with the matching shape. A bar
    // that can't dock horizontally falls through to the vertical test.
    if (horz && (m_dwDockStyle & CBRS_ORIENT_HORZ))
        side = m_pDockSite->CanDock(m_rectDragHorz, horzSides);
    else if (m_dwDockStyle & CBRS_ORIENT_VERT)
        side = m_pDockSite->CanDock(m_rectDragVert, vertSides);
    // With Shift held, the flipped orientation is the user's explicit choice, so a miss means
    // floating and the other shape isn't tried.
    if (m_bFlip)
        return side;
    // Otherwise either shape may dock, when both agree on the side.
    for (DWORD sides : {horzSides, vertSides}) {
        if (side || !(sides & CBRS_ALIGN_ANY))
            continue;
        // For a horizontal bar over the left edge, the first test finds nothing and the horizontal
        // sides give 0; then both shapes report the left side and it is taken. If the shapes
        // disagree, the side stays 0 and the bar would float.
        const DWORD byHorz = m_pDockSite->CanDock(m_rectDragHorz, sides);
        if (byHorz && byHorz == m_pDockSite->CanDock(m_rectDragVert, sides))
            side = byHorz;
    }
    return side;
}

// Repeats the hit test with the shape that suits the chosen side, this time to get the dock bar
// itself. The result stays null for side 0.
CDockBar* CDockContext::FindDockBar(DWORD dwOverDockStyle) {
    CDockBar* dock = nullptr;
    if (dwOverDockStyle & CBRS_ORIENT_HORZ)
        m_pDockSite->CanDock(m_rectDragHorz, m_dwDockStyle & ~CBRS_ORIENT_VERT, &dock);
    else if (dwOverDockStyle & CBRS_ORIENT_VERT)
        m_pDockSite->CanDock(m_rectDragVert, m_dwDockStyle & ~CBRS_ORIENT_HORZ, &dock);
    return dock;
}

void CDockContext::DrawDragFrame(BOOL bRemoveRect) {
    CRect rect;
    CSize size;
    BOOL dither = FALSE;
    if (m_dwOverDockStyle) {
        rect = (m_dwOverDockStyle & CBRS_ORIENT_HORZ) ? m_rectDragHorz : m_rectDragVert;
        // Shrinks the outline by one pixel on each edge; a docked place gets a thin, solid line,
        // while a floating one gets a dithered line nearly as thick as a sizing frame.
        rect.InflateRect(-1, -1);
        size = CSize(1, 1);
    } else {
        const BOOL horz =
            ((m_dwStyle & CBRS_ORIENT_HORZ) && !m_bFlip) || ((m_dwStyle & CBRS_ORIENT_VERT) && m_bFlip);
        rect = horz ? m_rectFrameDragHorz : m_rectFrameDragVert;
        size = CSize(::GetSystemMetrics(SM_CXFRAME) - 1, ::GetSystemMetrics(SM_CYFRAME) - 1);
        dither = TRUE;
    }
    // A zero thickness takes the outline off the screen; EndLoop uses this.
    if (bRemoveRect)
        size = CSize(0, 0);
    m_outline.Show(rect, size, dither != FALSE);
    m_rectLast = rect;
    m_sizeLast = size;
    m_bDitherLast = dither;
}

void CDockContext::DropBar() {
    // Comes first so that the outline is gone and the mouse is free before windows are moved or
    // given a new parent.
    EndLoop();
    if (m_dwOverDockStyle) {
        CDockBar* dock = FindDockBar(m_dwOverDockStyle);
        CRect rect = (m_dwOverDockStyle & CBRS_ORIENT_VERT) ? m_rectDragVert : m_rectDragHorz;
        if (!dock)
            return;
        // Dock bars with other ids are used for this drop but not remembered, because ToggleDocked
        // finds its dock bar again by id.
        if (isFrameDockBarId(static_cast<UINT>(dock->GetDlgCtrlID()))) {
            m_uMRUDockID = static_cast<UINT>(dock->GetDlgCtrlID());
            m_rectMRUDockPos = rect;
            // Stored relative to the dock bar, so the place stays right if the frame moves;
            // ToggleDocked converts it back to screen coordinates.
            dock->ScreenToClient(&m_rectMRUDockPos);
        }
        m_pDockSite->DockControlBar(m_pBar, dock, &rect);
        return;
    }
    const BOOL horz = (m_pBar->m_dwStyle & CBRS_SIZE_DYNAMIC) ||
                      ((m_dwStyle & CBRS_ORIENT_HORZ) && !m_bFlip) ||
                      ((m_dwStyle & CBRS_ORIENT_VERT) && m_bFlip);
    m_dwMRUFloatStyle = (horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | (m_dwDockStyle & CBRS_FLOAT_MULTI);
    m_ptMRUFloatPos = (horz ? m_rectFrameDragHorz : m_rectFrameDragVert).TopLeft();
    m_pDockSite->FloatControlBar(m_pBar, m_ptMRUFloatPos, m_dwMRUFloatStyle);
}

void CDockContext::BeginResize(int nHitTest, CPoint pt) {
    m_bDragging = FALSE;
    if (!EnterLoop())
        return;
    CRect rect;
    m_pBar->GetWindowRect(&rect);
    m_ptLast = pt;
    m_nHitTest = nHitTest;
    const CSize size = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    m_rectDragHorz = m_rectDragVert = m_rectFrameDragHorz = CRect(rect.TopLeft(), size);
    CMiniDockFrameWnd::CalcBorders(&m_rectFrameDragHorz, TRUE);
    // While resizing, this rectangle holds only the border thickness: a frame of 308 by 130 around
    // a bar of 300 by 100 gives 8 by 30.
    m_rectFrameDragVert = CRect(CPoint(0, 0), m_rectFrameDragHorz.Size() - m_rectDragVert.Size());
    m_dwOverDockStyle = 0;
    StretchFrame(pt);
    TrackLoop();
}

void CDockContext::StretchFrame(CPoint pt) {
    const CSize delta = pt - m_ptLast;
    int length;
    DWORD mode;
    if (m_nHitTest == HTLEFT || m_nHitTest == HTRIGHT) {
        (m_nHitTest == HTLEFT ? m_rectDragHorz.left : m_rectDragHorz.right) += delta.cx;
        // m_rectDragHorz follows the raw pointer, while m_rectDragVert holds the size the bar
        // accepted. Four moves of 3 pixels thus add up to 12 even if the layout stays the same
        // until then.
        length = m_rectDragHorz.Width();
        mode = LM_HORZ;
    } else {
        (m_nHitTest == HTTOP ? m_rectDragHorz.top : m_rectDragHorz.bottom) += delta.cy;
        length = m_rectDragHorz.Height();
        // LM_LENGTHY marks the length as a height, since the top or bottom border is being
        // dragged.
        mode = LM_HORZ | LM_LENGTHY;
    }
    // Dragging past the opposite border makes the length negative, so it is held at 0. The bar
    // answers with a size that may change in both directions.
    const CSize size = m_pBar->CalcDynamicLayout(std::max(0, length), mode);
    const CSize borders = m_rectFrameDragVert.Size();
    CRect frame(m_rectFrameDragHorz);
    CRect screen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CRect overlap;
    if (m_nHitTest == HTLEFT || m_nHitTest == HTTOP) {
        // The opposite corner stays where it is.
        frame.left = frame.right - (size.cx + borders.cx);
        frame.top = frame.bottom - (size.cy + borders.cy);
        // A frame that would lie wholly outside the screen is refused and the last accepted one
        // stays, though the requested size keeps following the pointer.
        if (overlap.IntersectRect(&frame, &screen)) {
            m_rectDragVert.left = m_rectDragVert.right - size.cx;
            m_rectDragVert.top = m_rectDragVert.bottom - size.cy;
            m_rectFrameDragHorz.left = frame.left;
            m_rectFrameDragHorz.top = frame.top;
        }
    } else {
        frame.right = frame.left + size.cx + borders.cx;
        frame.bottom = frame.top + size.cy + borders.cy;
        if (overlap.IntersectRect(&frame, &screen)) {
            m_rectDragVert.right = m_rectDragVert.left + size.cx;
            m_rectDragVert.bottom = m_rectDragVert.top + size.cy;
            m_rectFrameDragHorz.right = frame.right;
            m_rectFrameDragHorz.bottom = frame.bottom;
        }
    }
    m_ptLast = pt;
    DrawDragFrame(FALSE);
}

void CDockContext::FinishResize() {
    EndLoop();
    // Commits the accepted width, even after a drag of the top or bottom border, because the mode
    // lacks LM_LENGTHY.
    m_pBar->CalcDynamicLayout(m_rectDragVert.Width(), LM_HORZ | LM_COMMIT);
    m_pDockSite->FloatControlBar(m_pBar, m_rectFrameDragHorz.TopLeft(),
                                 CBRS_ALIGN_TOP | (m_dwDockStyle & CBRS_FLOAT_MULTI) | CBRS_SIZE_DYNAMIC);
}

void CDockContext::ToggleDocked() {
    if (!m_pBar || !::IsWindow(m_pBar->m_hWnd))
        return;
    if (!m_pDockSite)
        m_pDockSite = m_pBar->m_pDockSite;
    if (!m_pDockSite)
        return;
    if (m_pBar->IsFloating()) {
        if (!(m_pBar->m_dwDockStyle & CBRS_ALIGN_ANY))
            return;
        CDockBar* dock = nullptr;
        CRect rect(m_rectMRUDockPos);
        if (m_uMRUDockID) {
            dock = dynamic_cast<CDockBar*>(m_pDockSite->GetControlBar(m_uMRUDockID));
            if (dock)
                dock->ClientToScreen(&rect);
        }
        // With no remembered dock bar, or one that is no longer found, both dock and rectangle are
        // null and the choice of place is left to the dock site.
        m_pDockSite->ReDockControlBar(m_pBar, dock, dock ? &rect : nullptr);
        m_pDockSite->RecalcLayout();
        return;
    }
    CPoint pt = m_ptMRUFloatPos;
    // Either the unset CW_USEDEFAULT or a negative coordinate leads to the docked place, converted
    // from the parent's coordinates to the screen.
    if (pt.x < 0 || pt.y < 0) {
        // Never floated: it floats where it is docked.
        pt = m_rectMRUDockPos.TopLeft();
        if (CWnd* parent = m_pBar->GetParent())
            parent->ClientToScreen(&pt);
    }
    m_pDockSite->FloatControlBar(m_pBar, pt, m_dwMRUFloatStyle);
}
