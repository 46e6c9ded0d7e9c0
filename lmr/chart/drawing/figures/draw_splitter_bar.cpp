/*
 * A bar between two groups of figures that resizes both groups when it moves. Drag finds the range
 * the bar may travel, follows the pointer with an inverted line and returns an offset without
 * moving a figure; MoveBy takes such an offset, shifts the bar and fits the neighbours to it.
 * Neighbours are kept as ids and looked up in the parent at each use, so one that is not found is
 * passed over.
 */
#include "lmr/chart/drawing/figures/draw_splitter_bar.h"

#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_drag_tracker.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/wnd.h"

#include <algorithm>

namespace {

// How far the bar stays from a neighbour's far edge, so that the neighbour keeps some size.
constexpr int kDragInset = 10;
// The program's pointers over the bars: arrows left and right across a vertical bar, up and down
// across a horizontal one.
constexpr int kColumnBarCursor = 28549;
constexpr int kRowBarCursor = 28551;

HCURSOR LoadResizeCursor(int resource, LPCSTR fallback) {
    HCURSOR cursor = ::LoadCursor(nullptr, MAKEINTRESOURCE(resource));
    return cursor != nullptr ? cursor : ::LoadCursor(nullptr, fallback);
}

RECT Normalised(RECT r) {
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

} // namespace

CDrawSplitterBar::CDrawSplitterBar(const RECT& rect, CUOView* view, CUOBase* pane, bool upright)
    : CUODrawObj(rect), m_upright(upright) {
    SetView(view);
    SetParent(pane);
    // A vertical bar moves left and right only, a horizontal one up and down only.
    SetDragMode(upright ? 0 : 1);
}

CUOBase* CDrawSplitterBar::Neighbour(DWORD id) const {
    return m_parent != nullptr ? FindFigureByID(m_parent, id) : nullptr;
}

void CDrawSplitterBar::FreeData() {
    m_first.clear();
    m_second.clear();
}

void CDrawSplitterBar::ResetNeighbours() {
    FreeData();
    m_rect = RECT{};
}

// A vertical bar over 100..104 leaves the first group ending at 99 and the second starting at 105.
// A horizontal one with its top at 100 makes them meet there, at 100 and 101.
void CDrawSplitterBar::AdjustNeighbours() {
    const RECT bar = Normalised(m_rect);
    for (const bool first : {true, false}) {
        for (DWORD id : first ? m_first : m_second) {
            CUOBase* neighbour = Neighbour(id);
            if (neighbour == nullptr)
                continue;
            RECT r{};
            neighbour->GetRect(&r);
            if (m_upright)
                (first ? r.right : r.left) = first ? bar.left - 1 : bar.right + 1;
            else
                (first ? r.bottom : r.top) = first ? bar.top : bar.top + 1;
            neighbour->MoveTo(Normalised(r));
        }
    }
}

BOOL CDrawSplitterBar::GetDragLimits(RECT* out) const {
    // Starts from the bar itself and widens outwards through low and high, which refer into
    // limits. For a vertical bar, left neighbours beginning at 0 and 40 and a right one ending at
    // 300 give 10..290: the farthest one decides.
    RECT limits = Normalised(m_rect);
    LONG& low = m_upright ? limits.left : limits.top;
    LONG& high = m_upright ? limits.right : limits.bottom;
    for (DWORD id : m_first) {
        if (CUOBase* neighbour = Neighbour(id)) {
            RECT r{};
            neighbour->GetRect(&r);
            low = std::min<LONG>(low, (m_upright ? r.left : r.top) + kDragInset);
        }
    }
    for (DWORD id : m_second) {
        if (CUOBase* neighbour = Neighbour(id)) {
            RECT r{};
            neighbour->GetRect(&r);
            high = std::max<LONG>(high, (m_upright ? r.right : r.bottom) - kDragInset);
            // Of the lower neighbours of a horizontal bar only the first one there limits it.
            if (!m_upright)
                break;
        }
    }
    // No room to move, as for an empty bar without neighbours; out stays untouched.
    if (low >= high)
        return FALSE;
    *out = limits;
    return TRUE;
}

HCURSOR CDrawSplitterBar::ResizeCursor(bool upright) {
    // Loaded on the first call and kept for the process.
    static const HCURSOR column = LoadResizeCursor(kColumnBarCursor, IDC_SIZEWE);
    static const HCURSOR row = LoadResizeCursor(kRowBarCursor, IDC_SIZENS);
    return upright ? column : row;
}

BOOL CDrawSplitterBar::OnSetCursor(int hit, int, int) {
    if (!IsActive() || hit != kCursorHitClient)
        return FALSE;
    ::SetCursor(ResizeCursor(m_upright));
    return TRUE;
}

void CDrawSplitterBar::DrawBackground(CDC* dc) {
    if (dc != nullptr)
        dc->FillSolidRect(&m_rect, RGB(255, 255, 255));
}

// Returns the last position reached, held within limits, or pressAt if no move was reported.
int CDrawSplitterBar::TrackDrag(CUOView* view, int pressAt, const RECT& limits) {
    const HWND window = view->GetSafeHwnd();
    ::SetCapture(window);
    const HDC dc = ::GetDC(window);
    const HPEN pen = ::CreatePen(PS_SOLID, 1, InverseColor(ChartColor("背景")));
    const HGDIOBJ oldPen = ::SelectObject(dc, pen);
    int reached = pressAt;
    int drawn = -1;
    // R2_NOT inverts the pixels, so a second stroke at the same place removes the first without a
    // repaint.
    const auto xorLine = [&](int at) {
        const int oldRop = ::SetROP2(dc, R2_NOT);
        if (m_upright) {
            ::MoveToEx(dc, at, m_rect.top, nullptr);
            ::LineTo(dc, at, m_rect.bottom);
        } else {
            ::MoveToEx(dc, m_rect.left, at, nullptr);
            ::LineTo(dc, m_rect.right, at);
        }
        ::SetROP2(dc, oldRop);
    };
    RunCaptureDrag(window, [&](LPARAM position) {
        int at = GET_X_LPARAM(position);
        if (!m_upright) {
            POINT point{0, GET_Y_LPARAM(position)};
            view->DeviceToLogicalPoint(&point);
            at = point.y;
        }
        // The pointer stays within the neighbours' inner range, as a clipped cursor would.
        reached = m_upright ? std::clamp<int>(at, limits.left, limits.right)
                            : std::clamp<int>(at, limits.top, limits.bottom);
        // If the position has not changed, the two strokes cancel out and the line on screen
        // stays.
        xorLine(reached);
        if (drawn >= 0)
            xorLine(drawn);
        drawn = reached;
    });
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::ReleaseDC(window, dc);
    // Capture may have gone elsewhere during the drag, and another window's must not be released.
    if (::GetCapture() == window)
        ::ReleaseCapture();
    return reached;
}

// Gives no value when there are no neighbours, no view or no room. A press at 150 within limits
// 10..290 that ends at 400 stops at 290 and yields 140.
std::optional<int> CDrawSplitterBar::Drag(int pressAt, CUOView* view) {
    RECT limits{};
    CUOView* target = view != nullptr ? view : m_view;
    if (!HasNeighbours() || target == nullptr || !GetDragLimits(&limits))
        return std::nullopt;
    return TrackDrag(target, pressAt, limits) - pressAt;
}

// The offset is not checked against the drag limits here. AdjustNeighbours has to follow MoveTo
// because it works from the bar's new rectangle.
void CDrawSplitterBar::MoveBy(int offset) {
    RECT moved = m_rect;
    ::OffsetRect(&moved, m_upright ? offset : 0, m_upright ? 0 : offset);
    MoveTo(moved);
    AdjustNeighbours();
}
