// The K-line figure's zoom by the mouse: a box dragged over the bars becomes a zoom message the
// figure keeps (and the menu of the marked interval opens), a drag on the time axis stretches the
// bars, and the messages that come back through the pane are applied to every figure alike; the
// vertical zoom steps the figure's fixed value range.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/tech_analysis_obj.h"
#include "lmr/chart/framework/uo_view.h"

#include "platform/base/pointer_token.h"
#include "platform/window/message_api.h"
#include "platform/window/win_messages.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The key with which a zoom message asks the pane to apply it at once.
constexpr UINT kZoomApplyZoomKey = 0x400;
// The release the view turns into the menu of a marked interval.
constexpr WPARAM kZoomSelectionMenuFlags = 0x26;
constexpr int kZoomStretchHintA = 9;
constexpr int kZoomForgetHint = 10;
constexpr int kZoomTimeAxisStretchHint = 18;
constexpr int kZoomBandHintA = 12;
constexpr int kZoomBandHintB = 13;

bool ZoomIsHorizontalDrag(int hint) {
    return hint == kZoomStretchHintA || hint == kZoomForgetHint || hint == kZoomTimeAxisStretchHint;
}

} // namespace

float CDrawTechKLine::WidestStep() const {
    const int last = ZoomStepCount(IsPaneKind1()) - 1;
    return IsPaneKind1() ? kZoomTableB[last] : kZoomTableA[last];
}

void CDrawTechKLine::TakeBarWidth(float width) {
    barWidth = width;
    float body = width - 1;
    if (body > 3)
        body = std::trunc(body - body / 4);
    bodyWidth = width > body ? body : width - 1;
}

int CDrawTechKLine::SendZoomMessage(UINT key) {
    const HWND window = m_view != nullptr ? m_view->GetSafeHwnd() : nullptr;
    if (window == nullptr)
        return 0;
    const DWORD token = platform::PointerToken(&zoomMessage);
    const LRESULT answer = ::SendMessage(window, WM_KEYDOWN, key, static_cast<LPARAM>(token));
    platform::ReleasePointerToken(token);
    return static_cast<int>(answer);
}

void CDrawTechKLine::DropSelection() {
    GetRect(&m_oldRect);
    if (m_view != nullptr)
        m_view->RedrawObject(this);
}

int CDrawTechKLine::SelectRange(POINT point1, POINT point2, int hint) {
    if (ZoomIsHorizontalDrag(hint)) {
        const int distance = point1.x;
        if (firstVisible <= 0 && distance < 0)
            return 0;
        if (hint == kZoomForgetHint) {
            zoomMessage = ZoomMessage{ZoomMessage::kForget, 0, 0, nullptr};
            SendZoomMessage(kZoomApplyZoomKey);
            return 0;
        }
        if (barWidth == 0 || distance == 0)
            return 0;
        const float end = static_cast<float>(GetVisibleEnd());
        zoomBack = MakeZoomSpec(ZoomMessage::kKeepWidth, barWidth, end);
        zoomMessage = ZoomMessage{ZoomMessage::kStretch, static_cast<float>(distance), end, &zoomBack};
        SendZoomMessage(kZoomApplyZoomKey);
        return 1;
    }
    if (barWidth >= WidestStep()) {
        DropSelection();
        if (IsPaneKind1())
            return 0;
    }
    int x1 = point1.x;
    int x2 = point2.x;
    const int s1 = SlotAtX(slotX.data(), barWidth, &x1);
    const int s2 = SlotAtX(slotX.data(), barWidth, &x2);
    int i1 = s1 >= 0 ? firstVisible + s1 - 1 : -1;
    int i2 = s2 >= 0 ? firstVisible + s2 - 1 : GetVisibleEnd() - 1;
    if (i1 > i2)
        std::swap(i1, i2);
    const int n = i2 - i1 + 1;
    const bool oneMissing = (s1 < 0) != (s2 < 0);
    if ((s1 < 0 && s2 < 0) || (oneMissing && n == 2) || n <= 1) {
        DropSelection();
        return 0;
    }
    zoomBack = MakeZoomSpec(ZoomMessage::kZoomBack, barWidth, static_cast<float>(cursorIndex));
    zoomMessage =
        ZoomMessage{ZoomMessage::kInterval, static_cast<float>(n), static_cast<float>(i2), &zoomBack};
    if ((hint == kZoomBandHintA || hint == kZoomBandHintB) && m_view != nullptr &&
        m_view->GetSafeHwnd() != nullptr)
        ::SendMessage(m_view->GetSafeHwnd(), WM_RBUTTONUP, kZoomSelectionMenuFlags, 0);
    return 1;
}

int CDrawTechKLine::ApplyZoomSpec(const ZoomInAndOutData* record, int* step) {
    if (record == nullptr)
        return 0;
    const ZoomMessage message = ReadZoomSpec(*record);
    return ApplyZoomMessage(&message, step);
}

int CDrawTechKLine::ApplyZoomMessage(const ZoomMessage* message, int* step) {
    if (message == nullptr || message->first == 0)
        return 0;
    switch (message->kind) {
    case ZoomMessage::kInterval:
    case ZoomMessage::kZoomBack: {
        const float plotWidth = static_cast<float>(GetPlotRect().Width());
        float w = message->kind == ZoomMessage::kInterval ? (plotWidth - 2) / message->first : message->first;
        // The width is raised to the next step of the table, never past its widest.
        int reached = kStepsA - 1;
        for (int s = 1; s < kStepsA; ++s)
            if (kZoomTableA[s - 1] <= w && w <= kZoomTableA[s]) {
                reached = s;
                break;
            }
        w = kZoomTableA[reached];
        if (step != nullptr)
            *step = reached;
        TakeBarWidth(w);
        cursorIndex = static_cast<int>(message->second);
        RecalcLayout(1);
        Redraw(m_view);
        return 0;
    }
    case ZoomMessage::kStretch:
    case ZoomMessage::kKeepWidth:
    case ZoomMessage::kZoomRight:
    case ZoomMessage::kZoomLeft:
        return ZoomAround(*message);
    default:
        RecalcLayout(1);
        Redraw(m_view);
        return 0;
    }
}

int CDrawTechKLine::ZoomAround(const ZoomMessage& message) {
    const int shown = std::abs(firstVisible - GetVisibleEnd());
    if (shown == 0)
        return 0;
    const bool byBars = message.kind == ZoomMessage::kZoomRight || message.kind == ZoomMessage::kZoomLeft;
    const float w = byBars ? barWidth * (shown + message.first) / shown : barWidth + message.first / shown;
    if (w <= 0 || w > WidestStep() || w == barWidth)
        return 0;
    TakeBarWidth(w);
    const int anchor = static_cast<int>(message.second);
    cursorIndex = anchor;
    // The layout keeps the window's end; the window then ends at the anchor unless it grows from
    // the left.
    RecalcLayout(0);
    if (message.kind != ZoomMessage::kZoomLeft)
        SetFirstVisible(m_view, anchor - visibleCount, TRUE);
    Redraw(m_view);
    return 1;
}

int CDrawTechKLine::OnTrackedRect(int x0, int y0, int x1, int y1, int action) {
    return SelectRange(POINT{x0, y0}, POINT{x1, y1}, action);
}

void CDrawTechKLine::StepValueZoom(BOOL zoomIn) {
    const double lo = GetVisibleMin();
    const double hi = GetVisibleMax();
    if (CTechAnalysisObj::IsNoValue(lo) || CTechAnalysisObj::IsNoValue(hi) || hi <= lo) {
        fixedMin = fixedMax = 0;
        return;
    }
    if (fixedMin == 0)
        fixedMin = lo;
    if (fixedMax == 0)
        fixedMax = hi;
    const double step = (hi - lo) / 100;
    if (zoomIn) {
        fixedMin += step;
        fixedMax -= step;
    } else {
        fixedMin -= step;
        fixedMax += step;
    }
    // A fixed range that cuts into the bars in view gives way to the automatic one.
    if (hi >= fixedMax || lo <= fixedMin)
        fixedMin = fixedMax = 0;
}
