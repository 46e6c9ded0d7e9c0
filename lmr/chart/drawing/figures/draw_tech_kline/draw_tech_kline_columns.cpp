// The vertical lines a K-line figure draws where its pane's calendar says a unit begins: grid columns
// kept at least 20 pixels apart, and the time-interval lines at every boundary.
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/framework/chart_entries.h"

#include <algorithm>

namespace {

constexpr int kColumnSpacing = 20;
constexpr BYTE kColumnDots = 3;

// Lines at the boundaries the calendar gives from the first bar drawn on, step bars apart at least,
// those that keep accepts.
template <class Next, class Keep>
void DrawBoundaryLines(CDrawTechKLine& figure, CGraphics& graphics, const char* colourName, int step,
                       Next next, Keep keep) {
    const CRect plot = graphics.GetChartRect();
    int from = figure.firstVisible;
    int to = figure.GetVisibleEnd();
    if (figure.rightBlankBars != 0) {
        from = figure.firstVisible + figure.rightBlankBars;
        to = figure.firstVisible + figure.visibleCount;
    }
    ColorProperty* colour = FindChartColor(colourName);
    for (int i = from; i < to; i += step) {
        i = next(i);
        if (i < 0)
            break;
        const int px = static_cast<int>(figure.GetBarX(i));
        if (px < 0)
            break;
        if (keep(px))
            graphics.DrawLine(px, plot.top, px, plot.bottom, kColumnDots, colour);
    }
}

} // namespace

void CDrawTechKLine::DrawGridColumns(CDC* dc) {
    if (dc == nullptr || calendar == nullptr || !graphics)
        return;
    int last = 0;
    DrawBoundaryLines(
        *this, *graphics, "日线图，网格竖线", std::max(static_cast<int>(barWidth), 1),
        [this](int i) { return calendar->NextCalendarBoundary(i); },
        [&last](int px) {
            if (px - last < kColumnSpacing)
                return false;
            last = px;
            return true;
        });
}

void CDrawTechKLine::DrawTimeIntervalLines(CDC* dc) {
    if (dc == nullptr || calendar == nullptr || !graphics || showSeparators == 0)
        return;
    DrawBoundaryLines(
        *this, *graphics, "日线图，时间间隔线", 1,
        [this](int i) { return calendar->NextTimeIntervalBoundary(i); }, [](int) { return true; });
}
