/*
 * Turns a mouse drag into a measurement: a straight piece, a label with the distance and a shaded
 * box between the two ends. MoveHandle follows the mouse through TrackTo and, at the button
 * release, hands the stick to the host to be ended. DrawLine stores the pass flag before the base
 * class runs the shared frame, because DrawShape, called from that frame, has no flag parameter of
 * its own. MeasureLabel builds the text from the same anchors that are being shown.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_dip_stick.h"

#include "lmr/chart/drawing/figures/line_periods.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_api.h"

#include <algorithm>

namespace {

constexpr const char* kLabelFont = "详细小窗数据";
constexpr const char* kWhiteSchemeName = "白色经典";
constexpr COLORREF kWhiteSchemeText = RGB(255, 0, 0);
constexpr COLORREF kDarkSchemeText = RGB(255, 255, 0);
constexpr int kLabelGap = 10;

} // namespace

CDrawLDipStick::CDrawLDipStick(const RECT& rect, DrawLineHost* host) : CDrawLTrendLine(rect, host) {
    LoadToolDefaults("DIPSTICK");
    klineCoords = 0;
    passFlag = 0;
    InitShownInPeriods();
}

BOOL CDrawLDipStick::MoveHandle(int handle, int x, int y, CUOView* view, int /*flags*/) {
    // Without a view a call counts as a move, never as the release.
    const BOOL release = view != nullptr && view->IsLastMouseMessage(WM_LBUTTONUP);
    if (handle > 0 && release)
        SettleReleasedHandle(kLastPlacementClick);
    if (handle == 0)
        return 0;
    // A positive handle moves one end, with 1 for left/top and any other for right/bottom; a
    // negative one shifts the whole stick.
    if (!release) {
        RECT rect = m_rect;
        if (handle > 0) {
            POINT point{x, y};
            if (host != nullptr)
                host->ClampToBars(&point);
            (handle == 1 ? rect.left : rect.right) = point.x;
            (handle == 1 ? rect.top : rect.bottom) = point.y;
            snapAnchor = handle == 1 ? 1 : 2;
            drawState = kLastPlacementClick;
        } else {
            rect = MovedSinceLastMove(x, y);
            snapAnchor = -1;
        }
        TrackTo(rect, view);
        return 1;
    }
    if (handle < 0)
        m_rect = MovedSincePress(x, y);
    // The host removes the stick at the release, so no member may be touched after this call.
    if (host != nullptr)
        host->EndCurrentLine(view, this);
    return 1;
}

void CDrawLDipStick::DrawLine(CDC* dc, const RECT& rect, int flag) {
    passFlag = flag;
    CDrawLTrendLine::DrawLine(dc, rect, flag);
}

CString CDrawLDipStick::MeasureLabel() {
    if (host == nullptr)
        return CString();
    // While it is dragged the stick measures where the mouse has taken it.
    const DrawLineAnchors& shown = drawState < 0 ? trackAnchors : GetDrawAnchors();
    const bool dayKeys = !host->IsTrendFigure() && line_periods::IsDayClassPeriod(GetHostPeriod());
    // Both keys are brought to minutes first, and the sign is dropped below, so dragging backwards
    // gives the same days. A distance of 90 minutes is 90 / 1440 = 0.0625 and reads 0.06.
    const long long minutes =
        line_periods::KeyToMinutes(shown.second.x, dayKeys) - line_periods::KeyToMinutes(shown.first.x, dayKeys);
    CString label;
    label.Format("%.2f天", static_cast<double>(minutes < 0 ? -minutes : minutes) / 1440.0);
    const double width = host->GetBarWidth();
    // The width test also guards the division. The cast cuts off the fraction: 57 pixels at 8 per
    // bar count as 7 bars.
    if (!host->IsTrendFigure() && host->HasBars() && width != 0) {
        const RECT& r = HasStyle(0x2) ? trackRect : m_rect;
        CString bars;
        bars.Format("(%d根),", static_cast<int>((r.right - r.left) / width));
        label += bars;
    }
    return label + host->MeasureText(shown);
}

void CDrawLDipStick::DrawShape(CDC* dc) {
    const CMathBreakLine piece = GetSegment(1);
    if (piece.IsEmpty())
        return;
    DrawSegment(dc, piece);
    if (!HasFlag(kPreview))
        m_rect = piece.ends;
    const CString label = MeasureLabel();
    {
        ScopedFont font(dc->m_hDC, FindChartFont(kLabelFont));
        CString scheme, fontName, key;
        GetPublicData()->GetCurrentTemplates(scheme, fontName, key);
        ScopedTextColor colour(dc->m_hDC, scheme == kWhiteSchemeName ? kWhiteSchemeText : kDarkSchemeText);
        RECT box{0, 0, 0, 0};
        ::DrawText(dc->m_hDC, label, -1, &box, DT_CALCRECT | DT_SINGLELINE);
        // The box is measured at the origin and then moved 10 pixels right of the start. With a
        // start at (100, 50), a 60 by 14 text fills (110, 50) to (170, 64).
        OffsetRect(&box, m_rect.left + kLabelGap, m_rect.top);
        dc->FillSolidRect(&box, ChartColor("背景"));
        ::DrawText(dc->m_hDC, label, -1, &box, 0);
    }
    // The shading belongs to the buffered pass; the screen pass ends with the label.
    if (passFlag != 0)
        return;
    m_rect = piece.ends;
    const RECT& r = m_rect;
    // Sorted by min and max, the corners run round the box from the top left whichever way the
    // user dragged.
    const POINT corners[] = {{std::min(r.left, r.right), std::min(r.top, r.bottom)},
                             {std::max(r.left, r.right), std::min(r.top, r.bottom)},
                             {std::max(r.left, r.right), std::max(r.top, r.bottom)},
                             {std::min(r.left, r.right), std::max(r.top, r.bottom)}};
    FillTranslucent(dc, corners, 4, pen.lopnColor);
}
