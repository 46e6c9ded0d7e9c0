/*
 * Turns three anchors into a wave, a second leg to the third point and a stack of ratio levels
 * above or below it. GetSegment is the hub: indexes 1 and 2 are the two legs, and from 3 on each
 * index is a level, priced by LevelPrice and clipped to the chart. DrawShape walks those indexes
 * and relies on the levelPrice that the GetSegment call just before left behind. The user's
 * setting, the archive and the property sheet all feed the same levels member.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_wave_ruler.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_host.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/settings/public_data.h"

#include "platform/base/archive.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/gdi/text_api.h"

#include <cmath>

namespace {

constexpr double kRulerLevels[] = {0.382, 0.5, 0.618, 1.0, 1.382, 1.5, 1.618, 2.0};
constexpr int kRulerLevelCount = 8;
constexpr int kLevelLineLead = 20;
constexpr int kTextGap = 5;

} // namespace

CDrawLWaveRulerLine::CDrawLWaveRulerLine(const RECT& rect, DrawLineHost* host) : CDrawLTriangle(rect, host) {
    LoadToolDefaults("WaveRulerLine");
    if (host != nullptr) {
        // The click becomes the third point only when it converts to data; otherwise thirdPoint
        // keeps what it had.
        if (const CDoublePoint click = ScreenToData(rect.right, rect.bottom); click.x != kNoPixel)
            thirdPoint = click;
    }
    trackAnchors = anchors;
    trackThird = thirdPoint;
    levels.Parse(CString(), kRulerLevels, kRulerLevelCount);
    InitShownInPeriods();
}

void CDrawLWaveRulerLine::InitTool() {
    toolId = kToolId;
    // The name has to be set before ReadLevelSetting, which uses it as the key of the setting.
    SetToolName("波浪尺");
    clickPlacement = 1;
    currentPoint = 2;
    pointCount = 2;
    drawState = kPlacing;
    morePoints = 1;
    maxPoints = 3;
    ReadLevelSetting();
    InitShownInPeriods();
}

void CDrawLWaveRulerLine::ReadLevelSetting() {
    CString value;
    GetPublicData()->ReadSetting("画线档位", GetToolName(), &value, GetUserDefaultsFile(), CString());
    levels.Parse(value, kRulerLevels, kRulerLevelCount);
}

void CDrawLWaveRulerLine::Serialize(CArchive& ar) {
    CDrawLine::Serialize(ar);
    // All ratios go first, then all states, and loading has to read them in that order.
    if (ar.IsStoring()) {
        for (double ratio : levels.ratios)
            ar << ratio;
        for (int flag : levels.states)
            ar << flag;
        return;
    }
    for (double& ratio : levels.ratios)
        ar >> ratio;
    for (int& flag : levels.states)
        ar >> flag;
    // A level that is no number is dropped.
    for (int k = 0; k < LevelSettings::kCount; ++k) {
        if (!IsLevelValueUsable(levels.ratios[k])) {
            levels.ratios[k] = 0;
            levels.states[k] = -1;
        }
    }
}

HCURSOR CDrawLWaveRulerLine::GetHandleCursor(int handle) {
    if (handle < 0)
        return ::LoadCursor(nullptr, IDC_SIZEALL);
    // Only the three anchors have a cursor; the higher numbers counted by GetHandleCount are
    // levels, which MoveHandle refuses to drag.
    return handle >= 1 && handle <= 3 ? ::LoadCursor(nullptr, IDC_SIZENWSE) : nullptr;
}

BOOL CDrawLWaveRulerLine::MoveHandle(int handle, int x, int y, CUOView* view, int flags) {
    if (handle == 0 || handle > 3)
        return 0;
    const BOOL result = CDrawLTriangle::MoveHandle(handle, x, y, view, flags);
    // The third point names itself while it follows the mouse, so the levels show.
    if (handle == 3 && !IsButtonRelease(view))
        snapAnchor = 3;
    return result;
}

void CDrawLWaveRulerLine::EditProperties(int /*handle*/, CUOView* view) {
    if (host == nullptr || view == nullptr)
        return;
    LinePropertyTags tags = BaseTags("WaveRulerLine");
    // The tags point at the line's own arrays, so what the sheet writes there is in place for the
    // save that follows.
    tags.push_back({LinePropertyTag::kLevels, levels.ratios, sizeof(levels.ratios)});
    tags.push_back({LinePropertyTag::kPeriodFlags, shownInPeriod, sizeof(shownInPeriod)});
    tags.push_back({LinePropertyTag::kLevelStates, levels.states, sizeof(levels.states)});
    view->EditLineProperties(tags);
    SendSaveCommand(view);
}

double CDrawLWaveRulerLine::LevelPrice(int k) {
    const DrawLineAnchors& s = GetDrawAnchors();
    // For a wave from 10 to 20 and a third point at 15, ratio 0.618 gives 10 * 0.618 + 15 = 21.18.
    // A falling wave has a negative height and puts positive ratios below the third point.
    return (s.second.y - s.first.y) * levels.ratios[k] + ShownThird().y;
}

CMathBreakLine CDrawLWaveRulerLine::GetSegment(int index) {
    const DrawLineAnchors& s = GetDrawAnchors();
    const CDoublePoint& t = ShownThird();
    if (index == 1)
        return ClipSegmentToChart(s.first, s.second, GetStyle());
    if (index == 2)
        return ClipSegmentToChart(s.second, t, GetStyle());
    const int k = index - 3;
    if (k < 0 || k >= LevelSettings::kCount || !levels.IsShown(k))
        return CMathBreakLine();
    // Kept for DrawShape, which prints it as the label's price; a hidden level returns earlier and
    // leaves the old value.
    levelPrice = LevelPrice(k);
    // Each piece starts where the level below it ends, shown or not.
    const double from = k == 0 ? t.y : LevelPrice(k - 1);
    return ClipSegmentToChart(CDoublePoint{t.x, from}, CDoublePoint{t.x, levelPrice}, GetStyle());
}

void CDrawLWaveRulerLine::DrawShape(CDC* dc) {
    if (host == nullptr)
        return;
    CUOView* view = host->GetView();
    const bool texts = view == nullptr || view->TestState(kNoTextsState) == 0;
    const CRect chart = host->GetChartRect();
    ScopedTextColor colour(dc->m_hDC, pen.lopnColor);
    // The previous mode is restored after the loop, so a return added in between would leave the
    // context transparent.
    const int mode = dc->SetBkMode(TRANSPARENT);
    for (int i = 1; i <= GetHandleCount(); ++i) {
        const CMathBreakLine piece = GetSegment(i);
        // During click placement the levels stay hidden while snapAnchor is 2; MoveHandle sets it
        // to 3 once the third point follows the mouse.
        if (piece.IsEmpty() || (clickPlacement == 1 && snapAnchor == 2 && i >= 3))
            continue;
        DrawSegment(dc, piece);
        if (i < 3)
            continue;
        const int k = i - 3;
        const POINT end{piece.ends.right, piece.ends.bottom};
        {
            ScopedPen dotted(dc->m_hDC, PS_DOT, 1, pen.lopnColor);
            dc->MoveTo(end.x - kLevelLineLead, end.y);
            dc->LineTo(chart.right, end.y);
        }
        if (!texts)
            continue;
        CString text;
        text.Format("%.3f", levels.ratios[k]);
        if (const CString price = FormatLevelValue(levelPrice); !price.IsEmpty())
            text += " \\ " + price;
        SIZE size = TextExtentOf(dc->m_hDC, text);
        // In a chart ending at x 800, a text of 90 by 14 pixels at y 200 gets a box from 705 to
        // 800 and from 185 to 200, just above the level line.
        RECT box{chart.right - size.cx - kTextGap, end.y - size.cy - 1, chart.right, end.y};
        ::DrawText(dc->m_hDC, text, text.GetLength(), &box, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
    }
    dc->SetBkMode(mode);
}

// Replaces ratios only; which levels are drawn stays with the states that SetLevelFlags writes.
void CDrawLWaveRulerLine::SetLevelValues(const double* values, int count) {
    CopyLeadingItems(levels.ratios, values, count);
}

void CDrawLWaveRulerLine::SetLevelFlags(const int* flags, int count) {
    CopyLeadingItems(levels.states, flags, count);
}

void CDrawLWaveRulerLine::SetLevelInts(const int* values, int count) {
    CopyLeadingItems(levelInts, values, count);
}
