// The presses a K-line figure takes from its pane: its title, the selected drawing line under the
// point, a press on a value axis that starts its vertical zoom, a press armed for panning that drags
// the pane's bars in the figure's tracking loop (on past the newest bar into blank slots, and the
// values up and down while the bars pan), and the
// right press: on a value axis its menu, on a drawing line the line's selection, on an indicator
// line its mark, held and moved a box over the bars or a drag of the time axis, still on the time
// axis the periods' menu, else a request for the context menu at once; a double click finishes an
// open polyline, on a value axis opens the indicator's parameters, and while panning fits the
// value scales of the figure's group to the bars in view.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/resting_state.h"
#include "platform/base/win_time.h"

#include "platform/window/input_api.h"
#include "platform/window/win_messages.h"

#include <algorithm>
#include <string>

namespace {

// A drag with fewer bars than this before the window asks for earlier ones.
constexpr int kHistoryEdge = 5;
// Blank slots after the newest bar leave at least this many slots of the window.
constexpr int kFewestBarsShown = 3;
// The view's pane style while the bars pan: the value scales then stay where they are.
constexpr DWORD kPanModeStyle = 0x8000;
// The move that fits the value scales of a group to the bars in view.
constexpr BYTE kFitRangeHint = 7;
// The pan mode's switches, as the pane hands them on: on makes the values draggable over the
// indicators' whole ranges, off fits the scales to the bars in view again.
constexpr int kPanOnHint = 5;
constexpr int kPanOffHint = 6;
// The steps of a drag with the right button while the bars pan.
constexpr int kRightPanMove = 9;
constexpr int kRightPanStart = 10;
// What the figure's group does with the vertical part of a drag: the right button's scrolls the
// value window's edge, the left button's drags the values.
constexpr BYTE kValueScrollHint = 11;
constexpr BYTE kValueDragHint = 8;

// When the last drag asked for earlier bars; one time for every pane, so that several panes dragged
// together ask once.
ULONGLONG lastHistoryAsk = 0;

const platform::RestingState kHistoryAskState(
    "K-line drag's last history request",
    [] { return lastHistoryAsk != 0 ? std::to_string(lastHistoryAsk) : std::string(); },
    [] { lastHistoryAsk = 0; });

bool HistoryAskIsDue() {
    const ULONGLONG now = ::GetTickCount64();
    if (lastHistoryAsk != 0 && now - lastHistoryAsk < CDrawTechKLine::kHistoryAskInterval)
        return false;
    lastHistoryAsk = now;
    return true;
}

} // namespace

BOOL CDrawTechKLine::HasSelectedLine() const {
    return lineHost && lineHost->selLine != nullptr;
}

BOOL CDrawTechKLine::IsOverSelectedLine(int x, int y) const {
    if (!HasSelectedLine())
        return FALSE;
    RECT area{};
    lineHost->selLine->GetRect(&area);
    return ::PtInRect(&area, POINT{x, y});
}

RECT CDrawTechKLine::GetTitleRect() const {
    return RECT{chartRect.left, chartRect.top - kTitleStrip, std::max<int>(titleRight, chartRect.left),
                chartRect.top};
}

BOOL CDrawTechKLine::OnLButtonDown(UINT, int x, int y, CUOView*) {
    if ((figureType & kMoveCost) && PressMoveCostIcon(x, y))
        return TRUE;
    // A press on a value axis starts the vertical zoom that the pointer's moves then step.
    if (HandleAxisMouse(1, x, y, nullptr)) {
        if (m_view->IsViewType(CUOView::kViewTypeKLine) || m_view->IsViewType(CUOView::kViewTypeTrend))
            axisPressed = 1;
        return TRUE;
    }
    const RECT title = GetTitleRect();
    return pane != nullptr && ::PtInRect(&title, POINT{x, y});
}

BOOL CDrawTechKLine::OnLButtonDblClk(UINT, int x, int y, CUOView* view) {
    // The double click's first press placed a point of an open polyline: the line ends there.
    if (lineHost != nullptr && lineHost->PolylineAcceptsPoint(view) != 0) {
        lineHost->FinishPolyline(view);
        return TRUE;
    }
    if (OnMarkerDoubleClick(x, y, view))
        return TRUE;
    // Only a changed parameter takes the double click from the pane's maximising.
    if (HandleAxisMouse(1, x, y, nullptr) && indicator && indicator->EditParams() != 0)
        return TRUE;
    // While the bars pan the value scale stays where it was; a double click fits the figure and
    // its group to the bars now in view.
    if (!IsCutStyle(kPanModeStyle))
        return FALSE;
    return DragScroll(POINT{x, y}, POINT{x, y}, kFitRangeHint) != 0;
}

BOOL CDrawTechKLine::OnLButtonDown(UINT, int x, int y, MoveHint* hint) {
    if (hint == nullptr || hint->kind != kPanHint || !panArmed)
        return FALSE;
    dragged = 0;
    TrackMouse(0, x, y, kNoTrackAction);
    return dragged != 0;
}

BOOL CDrawTechKLine::OnRButtonDown(UINT flags, int x, int y, CUOView* view, MoveHint* hint) {
    if (HandleAxisMouse(2, x, y, hint))
        return TRUE;
    if (view == nullptr)
        return FALSE;
    if (lineHost != nullptr) {
        if (lineHost->selLine != nullptr)
            view->RedrawObject(this);
        if (CDrawLine* line = lineHost->FindLineAt(POINT{x, y}, view)) {
            lineHost->selLine = line;
            view->RedrawObject(this);
            return TRUE;
        }
    }
    if (hint != nullptr && hint->kind != kPlainHint && hint->kind != kTimeAxisHint &&
        TestsLinesAt(x, y, hint)) {
        hint->kind = kLineHitHint;
        return TRUE;
    }
    if (hint == nullptr || (hint->kind != kPlainHint && hint->kind != kTimeAxisHint))
        return FALSE;
    // With the button still held the press may grow into a box over the bars or a drag of the time
    // axis; a press that did not move asks for the menu at once.
    if ((flags & MK_RBUTTON) && ::GetAsyncKeyState(VK_RBUTTON) < 0 &&
        TrackMouse(kBandTracking, x, y, hint->kind == kTimeAxisHint ? kTimeAxisHint : kNoTrackAction) != 0) {
        hint->kind = kBandHint;
        return TRUE;
    }
    // A press on the time axis that did not drag asks which period to show.
    if (hint->kind == kTimeAxisHint)
        return ShowPeriodMenu(view, x, y);
    hint->kind = kBarMenuHint;
    return TRUE;
}

int CDrawTechKLine::OnTrackAction(int, int x0, int y0, int x1, int y1, int action) {
    if (action == kTimeAxisHint)
        return SelectRange(POINT{x1 - x0, 0}, POINT{x1, 0}, action);
    if (action != kNoTrackAction && action != kPanOnHint && action != kPanOffHint &&
        action != kRightPanMove && action != kRightPanStart)
        return 0;
    return DragScroll(POINT{x0, y0}, POINT{x1, y1}, action);
}

template <class Visit> void CDrawTechKLine::ForEachPaneFigure(Visit visit) {
    CUOBase* owner = GetParent();
    if (owner == nullptr) {
        visit(*this);
        return;
    }
    for (int i = 0; i < owner->GetChildCount(); ++i)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(owner->GetChild(i)))
            visit(*figure);
}

int CDrawTechKLine::DragScroll(POINT point1, POINT point2, int hint) {
    if (bars != nullptr && firstVisible >= 0 && firstVisible < dataCount)
        locateDate = static_cast<int>(bars[firstVisible].date);
    // Switching the pan mode drags nothing: it asks for no history, which would leave the values
    // of a window near the series start undraggable for the whole pan.
    if (hint == kPanOnHint || hint == kPanOffHint) {
        MoveHint pan;
        pan.kind = static_cast<BYTE>(hint);
        ForEachPaneFigure([&](CDrawTechKLine& figure) {
            figure.rightBlankBars = rightBlankBars;
            figure.MoveView(m_view, firstVisible, &pan);
        });
        return 1;
    }
    if (firstVisible < kHistoryEdge && pane != nullptr && HistoryAskIsDue()) {
        pane->RequestEarlierBars();
        return 0;
    }
    const bool inGroup = group != nullptr && group->ContainsID(GetObjectID());
    if (hint == kFitRangeHint && inGroup) {
        MoveHint fit;
        fit.kind = kFitRangeHint;
        group->Scroll(m_view, firstVisible, &fit);
        group->RedrawWith(this);
        return 1;
    }
    // The values follow the pointer up and down, pixel for pixel (a drag on the time axis only
    // moves the bars).
    if (hint != kPanHint && hint != kTimeAxisHint && point1.y != point2.y && inGroup) {
        MoveHint vertical;
        vertical.kind = hint == kRightPanMove ? kValueScrollHint : kValueDragHint;
        group->Scroll(m_view, point1.y - point2.y, &vertical);
        group->RedrawWith(this);
    }
    int x1 = point1.x;
    int x2 = point2.x;
    const int s1 = SlotAtX(slotX.data(), barWidth, &x1);
    const int s2 = SlotAtX(slotX.data(), barWidth, &x2);
    if (s1 < 0 || s2 < 0)
        return 0;
    if (hint == kRightPanMove || hint == kRightPanStart) {
        MoveHint across;
        across.kind = static_cast<BYTE>(hint);
        MoveView(m_view, point1.x - point2.x, &across);
        return 1;
    }
    if (s1 == s2)
        return 0;
    int first = firstVisible - (s2 - s1);
    if (bars != nullptr && !TakeDragPastEnds(s2 - s1, &first))
        return 0;
    // The figures of a pane show the same bars and the same blank slots after them.
    ForEachPaneFigure([&](CDrawTechKLine& figure) {
        figure.rightBlankBars = rightBlankBars;
        figure.SetFirstVisible(m_view, first, FALSE);
    });
    return 1;
}

bool CDrawTechKLine::TakeDragPastEnds(int slots, int* first) {
    const bool showsEnd = dataCount - firstVisible <= visibleCount;
    const int shown = std::min(dataCount - firstVisible, visibleCount);
    const bool pastAnEnd = *first + shown > dataCount || *first <= 0;
    if (pastAnEnd && slots < 0) {
        // Dragged on past the newest bar: blank slots open after it, up to all but a few of the window.
        if (rightBlankBars > visibleCount - kFewestBarsShown)
            return false;
        const int kept = visibleCount / 20 != 0 ? visibleCount / 20 : 2;
        if (rightBlankBars - slots > visibleCount - kept)
            return false;
        rightBlankBars -= slots;
        *first = dataCount - visibleCount;
    } else if (rightBlankBars > 0 && showsEnd && slots > 0) {
        // Dragged back: the blank slots close before the window leaves the newest bar.
        rightBlankBars = std::max(rightBlankBars - slots, 0);
        *first = dataCount - visibleCount;
    }
    return true;
}
