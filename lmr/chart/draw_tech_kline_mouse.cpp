// The presses a K-line figure takes from its pane: its title, the selected drawing line under the
// point, a press armed for panning that drags the pane's bars in the figure's tracking loop, and a
// right press on a bar that asks for the context menu at once.
#include "lmr/chart/draw_line_host.h"
#include "lmr/chart/draw_tech_kline.h"

#include <algorithm>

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
    const RECT title = GetTitleRect();
    return pane != nullptr && ::PtInRect(&title, POINT{x, y});
}

BOOL CDrawTechKLine::OnLButtonDown(UINT, int x, int y, MoveHint* hint) {
    if (hint == nullptr || hint->kind != kPanHint || !panArmed)
        return FALSE;
    dragged = 0;
    TrackMouse(0, x, y, kNoTrackAction);
    return dragged != 0;
}

BOOL CDrawTechKLine::OnRButtonDown(UINT, int x, int y, CUOView*, MoveHint* hint) {
    if (hint == nullptr || (hint->kind != 1 && hint->kind != kTimeAxisHint) || HitTestBar(x, y, TRUE) < 0)
        return FALSE;
    hint->kind = kBarMenuHint;
    return TRUE;
}

int CDrawTechKLine::OnTrackAction(int, int x0, int, int x1, int, int action) {
    if (action != kNoTrackAction || barWidth <= 0)
        return 0;
    const int bars = static_cast<int>((x0 - x1) / barWidth);
    if (bars == 0)
        return 0;
    const int first = firstVisible + bars;
    CUOBase* pane = GetParent();
    if (pane == nullptr) {
        SetFirstVisible(m_view, first, FALSE);
        return 1;
    }
    // The figures of a pane show the same bars.
    for (int i = 0; i < pane->GetChildCount(); ++i)
        if (auto* figure = dynamic_cast<CDrawTechKLine*>(pane->GetChild(i)))
            figure->SetFirstVisible(m_view, first, FALSE);
    return 1;
}
