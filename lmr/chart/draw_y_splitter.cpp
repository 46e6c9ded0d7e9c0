/*
 * Lets the user drag a bar between figures and refits the figures on both sides. OnLButtonDown
 * asks GetDragLimits for the range, runs TrackDrag until the drag ends, moves the bar, then has
 * AdjustNeighbours fit the figures before the parent pane lays itself out. Neighbours are held as
 * object ids and looked up in the parent on each use, so without a parent none is found.
 */
#include "lmr/chart/draw_y_splitter.h"

#include "lmr/chart/chart_entries.h"
#include "lmr/chart/cut_base.h"
#include "lmr/chart/drag_obj_manager.h"
#include "lmr/chart/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/wnd.h"

#include <algorithm>

namespace {

constexpr int kDragInset = 10;

RECT Normalised(RECT r) {
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

} // namespace

CDrawYSplitter::CDrawYSplitter(const RECT& rect, CUOView* view, CUOBase* pane) : CUODrawObj(rect) {
    SetView(view);
    SetParent(pane);
    SetDragMode(1);
}

CUOBase* CDrawYSplitter::Neighbour(DWORD id) const {
    return m_parent != nullptr ? FindFigureByID(m_parent, id) : nullptr;
}

void CDrawYSplitter::FreeData() {
    m_upper.clear();
    m_lower.clear();
}

void CDrawYSplitter::ResetNeighbours() {
    FreeData();
    m_rect = RECT{};
}

BOOL CDrawYSplitter::Contains(DWORD id, BOOL upper) const {
    const std::vector<DWORD>& list = upper ? m_upper : m_lower;
    return std::find(list.begin(), list.end(), id) != list.end();
}

LONG CDrawYSplitter::GetFirstNeighbour(BOOL upper) const {
    const std::vector<DWORD>& list = upper ? m_upper : m_lower;
    return list.empty() ? -1 : static_cast<LONG>(list.front());
}

void CDrawYSplitter::AdjustNeighbours() {
    const RECT bar = Normalised(m_rect);
    for (const bool upper : {true, false}) {
        for (DWORD id : upper ? m_upper : m_lower) {
            CUOBase* neighbour = Neighbour(id);
            if (neighbour == nullptr)
                continue;
            RECT r{};
            neighbour->GetRect(&r);
            if (upper)
                r.bottom = bar.top;
            else
                r.top = bar.top + 1;
            neighbour->MoveTo(Normalised(r));
        }
    }
}

// Starts from the bar's own rectangle and only widens it, so *out is never smaller than the bar. A
// bar from 200 to 204 with an upper neighbour starting at 0 and a lower one ending at 400 gives 10
// to 390.
BOOL CDrawYSplitter::GetDragLimits(RECT* out) const {
    RECT limits = Normalised(m_rect);
    for (DWORD id : m_upper) {
        if (CUOBase* neighbour = Neighbour(id)) {
            RECT r{};
            neighbour->GetRect(&r);
            limits.top = std::min<LONG>(limits.top, r.top + kDragInset);
        }
    }
    for (DWORD id : m_lower) {
        if (CUOBase* neighbour = Neighbour(id)) {
            RECT r{};
            neighbour->GetRect(&r);
            limits.bottom = std::max<LONG>(limits.bottom, r.bottom - kDragInset);
            break;
        }
    }
    if (limits.top >= limits.bottom)
        return FALSE;
    *out = limits;
    return TRUE;
}

void CDrawYSplitter::DrawBackground(CDC* dc) {
    if (dc != nullptr)
        dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
}

int CDrawYSplitter::TrackDrag(CUOView* view, int pressY, const RECT& limits) {
    const HWND window = view->GetSafeHwnd();
    ::SetCapture(window);
    const HDC dc = ::GetDC(window);
    const HPEN pen = ::CreatePen(PS_SOLID, 1, InverseColor(ChartColor("背景")));
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    int reached = pressY;
    int drawn = -1;
    // R2_NOT inverts the pixels, so drawing the same line a second time removes it. -1 in drawn
    // means there is no earlier line to remove.
    const auto xorLine = [&](int y) {
        const int oldRop = ::SetROP2(dc, R2_NOT);
        ::MoveToEx(dc, m_rect.left, y, nullptr);
        ::LineTo(dc, m_rect.right, y);
        ::SetROP2(dc, oldRop);
    };
    MSG msg{};
    while (::GetCapture() == window && ::GetMessage(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE))
            break;
        // Other key presses are dropped and never reach the window during the drag.
        if (msg.message == WM_KEYDOWN)
            continue;
        if (msg.message == WM_MOUSEMOVE) {
            // With the capture held the pointer may be above the window; GET_Y_LPARAM keeps the
            // negative y. The limits are logical, hence the conversion.
            POINT point{0, GET_Y_LPARAM(msg.lParam)};
            view->DeviceToLogicalPoint(&point);
            // The pointer stays within the neighbours' inner range, as a clipped cursor would.
            reached = std::clamp<int>(point.y, limits.top, limits.bottom);
            xorLine(reached);
            if (drawn >= 0)
                xorLine(drawn);
            drawn = reached;
            continue;
        }
        ::DispatchMessage(&msg);
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::ReleaseDC(window, dc);
    // Releases only its own capture: by now another window may hold it.
    if (::GetCapture() == window)
        ::ReleaseCapture();
    return reached;
}

BOOL CDrawYSplitter::OnLButtonDown(UINT, int, int y, CUOView* view) {
    RECT limits{};
    CUOView* target = view != nullptr ? view : m_view;
    if (!HasNeighbours() || target == nullptr || !GetDragLimits(&limits))
        return FALSE;
    // The bar moves by the distance dragged and does not jump to the pointer: a press at 202 that
    // reaches 250 shifts it by 48.
    const int offset = TrackDrag(target, y, limits) - y;
    RECT moved = m_rect;
    ::OffsetRect(&moved, 0, offset);
    // AdjustNeighbours reads m_rect, so the bar has to move first; InitLayout comes after the
    // neighbours have their new sizes.
    MoveTo(moved);
    AdjustNeighbours();
    if (auto* pane = dynamic_cast<CCutBase*>(m_parent))
        pane->InitLayout(1);
    return TRUE;
}
