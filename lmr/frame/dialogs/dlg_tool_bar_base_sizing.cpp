// Resizing a docking dialog bar by its sizing edge: a press on the edge captures the mouse and draws
// an XOR line in the main window that follows the cursor; releasing a button or Escape applies the
// offset reached. A press on the corner square opens the bar menu instead.
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/views/page_frame_base.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/win_thread.h"

namespace {

// The tracking line across the bar's rectangle (main-window client coordinates) at the cursor.
void DrawTrackingLine(CDC* dc, const CRect& bar, CPoint at, bool horizontal) {
    // The device context draws in XOR mode, so the same call repeated with the same point wipes
    // the line out again.
    if (horizontal) {
        dc->MoveTo(bar.left, at.y);
        dc->LineTo(bar.right, at.y);
    } else {
        dc->MoveTo(at.x, bar.top);
        dc->LineTo(at.x, bar.bottom);
    }
}

} // namespace

void CDlgToolBarBase::OnLButtonDown(UINT nFlags, CPoint point) {
    CDialogBar::OnLButtonDown(nFlags, point);
    if (m_hWnd == nullptr || !HasStyle(kAnySide))
        return;
    // Tested before the edge because the two overlap. On a bottom bar 200 wide, the point (190, 2)
    // lies in both the square and the edge, and the menu wins.
    if (AreaOf(kMenuSquare, kMenuSquareArea).PtInRect(point)) {
        ShowBarMenu();
        return;
    }
    CRect edge;
    GetClientRect(&edge);
    // Cuts the client rectangle down to the edge in place; the returned cursor is not needed here.
    OnSetCursorBar(edge, kSizingEdge, kSizingEdgeArea);
    if (HasStyle(kResizable) && GetActiveChildFrame() != nullptr && edge.PtInRect(point))
        TrackSizingEdge(point);
}

void CDlgToolBarBase::TrackSizingEdge(CPoint start) {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr)
        main = GetParent();
    CRect edge;
    GetClientRect(&edge);
    HCURSOR cursor = OnSetCursorBar(edge, kSizingEdge, kSizingEdgeArea);
    // The edge is only a few pixels wide, so without the capture the moves would go to other
    // windows as soon as the cursor left the bar.
    SetCapture();
    ::SetCursor(cursor);
    CRect bar;
    GetWindowRect(&bar);
    main->ScreenToClient(&bar);
    CDC* dc = main->GetDC();
    CPen pen(PS_SOLID, 1, Inverse(ChartColor("背景")));
    platform::ScopedSelect selectPen(dc->m_hDC, pen.m_hObject);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    const bool horizontal = HasStyle(kHorizontalSides) != 0;

    CSize offset(0, 0);
    bool drawn = false;
    CPoint line;
    MSG msg;
    bool tracking = true;
    // A message loop of its own: the call returns only when the drag ends. Paints and timers are
    // still dispatched, while mouse buttons and key presses are consumed here.
    while (tracking && ::GetMessage(&msg, nullptr, 0, 0)) {
        switch (msg.message) {
        case WM_MOUSEMOVE: {
            ::SetCursor(cursor);
            // The move may be addressed to any window until the capture holds.
            CPoint at(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            ::ClientToScreen(msg.hwnd, &at);
            // Two coordinate systems are needed: the line is drawn in the main window's, while the
            // offset is measured in the bar's, as the starting point was.
            CPoint inMain = at;
            main->ScreenToClient(&inMain);
            ScreenToClient(&at);
            offset = at - start;
            if (drawn)
                DrawTrackingLine(dc, bar, line, horizontal);
            line = inMain;
            DrawTrackingLine(dc, bar, line, horizontal);
            drawn = true;
            break;
        }
        case WM_LBUTTONDOWN:
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            tracking = false;
            break;
        case WM_KEYDOWN:
            tracking = msg.wParam != VK_ESCAPE;
            break;
        default:
            ::DispatchMessage(&msg);
            break;
        }
    }
    // This loop has taken the quit message out of the queue, so it is posted again for the outer
    // loop to see.
    if (msg.message == WM_QUIT)
        ::PostQuitMessage(static_cast<int>(msg.wParam));
    ::ReleaseCapture();
    // The last line goes before the new layout repaints the windows; drawn over fresh pixels, the
    // XOR would leave a line instead of removing one.
    if (drawn)
        DrawTrackingLine(dc, bar, line, horizontal);
    ApplyResize(offset);
    dc->SetROP2(oldMode);
    main->ReleaseDC(dc);
}

void CDlgToolBarBase::ApplyResize(CSize offset) {
    if (offset == CSize(0, 0) || m_hWnd == nullptr)
        return;
    switch (HasStyle(kAnySide)) {
    case kDockedBottom:
        // The edge of a bottom bar is its upper one, so dragging up enlarges it: an extent of 100
        // with an offset of -40 becomes 140. The right side is reversed in the same way.
        m_sizeDefault.cy -= offset.cy;
        break;
    case kDockedTop:
        m_sizeDefault.cy += offset.cy;
        break;
    case kDockedLeft:
        m_sizeDefault.cx += offset.cx;
        break;
    case kDockedRight:
        m_sizeDefault.cx -= offset.cx;
        break;
    default:
        break;
    }
    // Dragging past the far side ends in the closed state, not a negative size: 160 less 200 gives
    // -40, which becomes 1.
    m_sizeDefault.cx = std::max<LONG>(m_sizeDefault.cx, 1);
    m_sizeDefault.cy = std::max<LONG>(m_sizeDefault.cy, 1);
    m_sizeSaved = m_sizeDefault;
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST);
    if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()))
        frame->RecalcLayout();
    SaveBarSize();
}
