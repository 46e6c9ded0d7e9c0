/*
 * Describes and creates the chart's drawing tools by their integer id. FindLineTool reads a
 * constant table and CreateLine switches over the same kToolId constants, so a new tool needs an
 * entry in both. An unknown id gives null from either function.
 */
#include "lmr/chart/draw_line_factory.h"

#include "lmr/chart/draw_line_dip_stick.h"
#include "lmr/chart/draw_line_percent.h"
#include "lmr/chart/draw_line_shapes.h"
#include "lmr/chart/draw_line_tools.h"

namespace {

// Each row follows the field order of LineToolInfo, because the entries are initialised by
// position.
constexpr LineToolInfo kTools[] = {
    {CDrawLTrendLine::kToolId, "线段", LinePlacing::Drag, 2, 2},
    {CDrawLLongLine::kToolId, "趋势线", LinePlacing::Drag, 2, 2},
    {CDrawLRect::kToolId, "矩形", LinePlacing::Drag, 4, 2},
    {CDrawLLevelLine::kToolId, "水平线", LinePlacing::OneClick, 1, 1},
    {CDrawLHalfLine::kToolId, "射线", LinePlacing::Drag, 2, 2},
    {CDrawLTriangle::kToolId, "三角形", LinePlacing::Clicks, 3, 3},
    {CDrawLDipStick::kToolId, "测量尺", LinePlacing::Drag, 2, 2},
    {CDrawLPercentLine::kToolId, "百分比线", LinePlacing::Drag, 2, 2},
    {CDrawLWaveBandLine::kToolId, "波段线", LinePlacing::Drag, 2, 2},
    {CDrawLGoldenLine::kToolId, "黄金分割线", LinePlacing::Drag, 2, 2},
};

} // namespace

// The pointer leads into the constant table, so it stays valid and must not be freed.
const LineToolInfo* FindLineTool(int id) {
    for (const LineToolInfo& tool : kTools)
        if (tool.id == id)
            return &tool;
    return nullptr;
}

// The caller gets a new object that this function keeps no pointer to. Two classes with the same
// kToolId would not compile here, as duplicate case labels.
CDrawLine* CreateLine(DrawLineHost* host, int id, const RECT& rect) {
    switch (id) {
    case CDrawLTrendLine::kToolId: return new CDrawLTrendLine(rect, host);
    case CDrawLLongLine::kToolId: return new CDrawLLongLine(rect, host);
    case CDrawLRect::kToolId: return new CDrawLRect(rect, host);
    case CDrawLLevelLine::kToolId: return new CDrawLLevelLine(rect, host);
    case CDrawLHalfLine::kToolId: return new CDrawLHalfLine(rect, host);
    case CDrawLTriangle::kToolId: return new CDrawLTriangle(rect, host);
    case CDrawLDipStick::kToolId: return new CDrawLDipStick(rect, host);
    case CDrawLPercentLine::kToolId: return new CDrawLPercentLine(rect, host);
    case CDrawLWaveBandLine::kToolId: return new CDrawLWaveBandLine(rect, host);
    case CDrawLGoldenLine::kToolId: return new CDrawLGoldenLine(rect, host);
    default: return nullptr;
    }
}
