/*
 * Maps tool ids to their descriptions and to new line objects. A constant table holds the name and
 * the placing data that FindLineTool looks up, while CreateToolLine and CreateLine choose the
 * class to construct. The two sides are linked by the id alone, so a tool has to be entered in
 * both. CreateToolLine adds the trade line and leaves every other id to CreateLine, which handles
 * the arrows first and the remaining tools in a switch. An unknown id gives a null pointer on both
 * sides.
 */
#include "lmr/chart/drawing/lines/draw_line/draw_line_factory.h"

#include "lmr/chart/drawing/lines/draw_line/draw_line_abcd.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_angle.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_arc.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_arrow_mark.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_channel.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_dip_stick.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_fan.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_order.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_percent.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_point.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_regression.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_shapes.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_text.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_time_cycle.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_tools.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_warning.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_wave_ruler.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_waves.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_xabcd.h"
#include "lmr/tables/command_ids.h"

namespace {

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
    {CDrawLGannLine::kToolId, "上下甘线", LinePlacing::Drag, 2, 2},
    {CDrawLSpeedLine::kToolId, "阻速线", LinePlacing::Drag, 2, 2},
    {CDrawLRecursiveLine::kToolId, "线性回归", LinePlacing::Drag, 2, 2},
    {CDrawLRecursiveStrip::kToolId, "线性回归带", LinePlacing::Drag, 2, 2},
    {CDrawLRecursiveChunnel::kToolId, "回归通道", LinePlacing::Drag, 2, 2},
    {CDrawLPeriodicLine::kToolId, "周期线", LinePlacing::Drag, 2, 2},
    {CDrawLFibonacciLine::kToolId, "斐波拉契线", LinePlacing::OneClick, 2, 1},
    {CDrawLArc::kToolId, "圆弧", LinePlacing::Drag, 2, 2},
    {CDrawLRadiusArc::kToolId, "半圆弧", LinePlacing::Drag, 2, 2},
    {CDrawLRadiusRoundArc::kToolId, "圆", LinePlacing::Drag, 2, 2},
    {CDrawLEllipseArc::kToolId, "椭圆", LinePlacing::Drag, 2, 2},
    {CDrawLParallelLine::kToolId, "通道线", LinePlacing::Clicks, 2, 3},
    {CDrawLParallelChanneLine::kToolId, "价格通道线", LinePlacing::Clicks, 2, 3},
    {kTradeLineToolCommand, "画线交易", LinePlacing::OneClick, 1, 1},
    {CDrawLArrow::kUpTool, "向上箭头", LinePlacing::OneClick, 5, 1},
    {CDrawLArrow::kDownTool, "向下箭头", LinePlacing::OneClick, 5, 1},
    {CDrawLArrow::kLeftTool, "向左箭头", LinePlacing::OneClick, 5, 1},
    {CDrawLArrow::kRightTool, "向右箭头", LinePlacing::OneClick, 5, 1},
    {CDrawLVertical::kToolId, "垂直线", LinePlacing::OneClick, 1, 1},
    {CDrawLArrowLine::kToolId, "箭头", LinePlacing::Drag, 2, 2},
    {CDrawLLevelHalfLine::kToolId, "水平射线", LinePlacing::OneClick, 1, 1},
    {CDrawLCrossLine::kToolId, "十字线", LinePlacing::OneClick, 2, 1},
    {CDrawLTrendAngleLine::kToolId, "趋势线角度", LinePlacing::Drag, 2, 2},
    {CDrawLText::kToolId, "文本", LinePlacing::OneClick, 5, 1},
    {kAlarmLineToolCommand, "预警线", LinePlacing::OneClick, 1, 1},
    {CDrawLXABCDLine::kToolId, "XABCD形态", LinePlacing::Clicks, 6, 5},
    {CDrawLABCDLine::kToolId, "ABCD形态", LinePlacing::Clicks, 5, 4},
    {CDrawLTriangleWaveLine::kToolId, "艾略特三角浪", LinePlacing::Clicks, 5, 6},
    {CDrawLTetragonLine::kToolId, "平行四边形", LinePlacing::Clicks, 4, 3},
    {CDrawLWaveRulerLine::kToolId, "波浪尺", LinePlacing::Drag, 2, 2},
    {CDrawLBrokenLine::kToolId, "折线", LinePlacing::Clicks, 99, 100},
    {CDrawLThirdLangLine::kToolId, "三浪", LinePlacing::Clicks, 4, 4},
    {CDrawLFiveLangLine::kToolId, "五浪", LinePlacing::Clicks, 6, 6},
    {CDrawLEighthLangLine::kToolId, "八浪", LinePlacing::Clicks, 9, 9},
    {CDrawLHeadTopLine::kToolId, "头肩顶头肩底", LinePlacing::Clicks, 7, 7},
    {CDrawLMTopWLowLine::kToolId, "M头W底", LinePlacing::Clicks, 5, 5},
    {CDrawSJXTLine::kToolId, "三角形态", LinePlacing::Clicks, 5, 4},
    {CDrawSQXTLine::kToolId, "三驱形态", LinePlacing::Clicks, 8, 7},
};

} // namespace

// The result points into the constant table, so it stays valid for the whole run and must not be
// deleted.
const LineToolInfo* FindLineTool(int id) {
    // The loop variable has to be a reference: the address of a copy would be dead after the
    // return. The first match wins, and nothing here checks the rows for a repeated id, so a
    // second row with the same id would never be reached.
    for (const LineToolInfo& tool : kTools)
        if (tool.id == id)
            return &tool;
    return nullptr;
}

CDrawLine* CreateToolLine(DrawLineHost* host, int id, const RECT& rect) {
    // The trade line is the one tool of the table that CreateLine has no case for. Code that must
    // be able to build it has to come through this function; calling CreateLine directly does not
    // give a trade line.
    if (id == kTradeLineToolCommand)
        return new CDrawLRorovoziLine(rect, host);
    return CreateLine(host, id, rect);
}

// Each call constructs a new object and keeps no record of it, so the caller takes over the
// pointer and has to see to its deletion. Note the order of arguments: the host comes first here,
// but the constructors take the rectangle first.
CDrawLine* CreateLine(DrawLineHost* host, int id, const RECT& rect) {
    // One class serves all four arrow directions, so the id is passed on to tell them apart. The
    // test comes before the switch, and an arrow id therefore needs no case below; a case added
    // with such an id would never be reached.
    if (CDrawLArrow::IsArrowTool(id))
        return new CDrawLArrow(rect, host, id);
    // Two cases with the same id do not compile, so the switch guards the ids of its tools against
    // a clash. The table above has no such check, nor do the arrow ids, which are tested at run
    // time.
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
    case CDrawLGannLine::kToolId: return new CDrawLGannLine(rect, host);
    case CDrawLSpeedLine::kToolId: return new CDrawLSpeedLine(rect, host);
    case CDrawLRecursiveLine::kToolId: return new CDrawLRecursiveLine(rect, host);
    case CDrawLRecursiveStrip::kToolId: return new CDrawLRecursiveStrip(rect, host);
    case CDrawLRecursiveChunnel::kToolId: return new CDrawLRecursiveChunnel(rect, host);
    case CDrawLPeriodicLine::kToolId: return new CDrawLPeriodicLine(rect, host);
    case CDrawLFibonacciLine::kToolId: return new CDrawLFibonacciLine(rect, host);
    case CDrawLArc::kToolId: return new CDrawLArc(rect, host);
    case CDrawLRadiusArc::kToolId: return new CDrawLRadiusArc(rect, host);
    case CDrawLRadiusRoundArc::kToolId: return new CDrawLRadiusRoundArc(rect, host);
    case CDrawLEllipseArc::kToolId: return new CDrawLEllipseArc(rect, host);
    case CDrawLParallelLine::kToolId: return new CDrawLParallelLine(rect, host);
    case CDrawLParallelChanneLine::kToolId: return new CDrawLParallelChanneLine(rect, host);
    case CDrawLVertical::kToolId: return new CDrawLVertical(rect, host);
    case CDrawLArrowLine::kToolId: return new CDrawLArrowLine(rect, host);
    case CDrawLLevelHalfLine::kToolId: return new CDrawLLevelHalfLine(rect, host);
    case CDrawLCrossLine::kToolId: return new CDrawLCrossLine(rect, host);
    case CDrawLTrendAngleLine::kToolId: return new CDrawLTrendAngleLine(rect, host);
    case CDrawLText::kToolId: return new CDrawLText(rect, host);
    // Alarm line and trade line go by a command id from the command table instead of a kToolId of
    // their class, here as well as in the table above.
    case kAlarmLineToolCommand: return new CDrawLWarning(rect, host);
    case CDrawLXABCDLine::kToolId: return new CDrawLXABCDLine(rect, host);
    case CDrawLABCDLine::kToolId: return new CDrawLABCDLine(rect, host);
    case CDrawLTriangleWaveLine::kToolId: return new CDrawLTriangleWaveLine(rect, host);
    case CDrawLTetragonLine::kToolId: return new CDrawLTetragonLine(rect, host);
    case CDrawLWaveRulerLine::kToolId: return new CDrawLWaveRulerLine(rect, host);
    case CDrawLBrokenLine::kToolId: return new CDrawLBrokenLine(rect, host);
    case CDrawLThirdLangLine::kToolId: return new CDrawLThirdLangLine(rect, host);
    case CDrawLFiveLangLine::kToolId: return new CDrawLFiveLangLine(rect, host);
    case CDrawLEighthLangLine::kToolId: return new CDrawLEighthLangLine(rect, host);
    case CDrawLHeadTopLine::kToolId: return new CDrawLHeadTopLine(rect, host);
    case CDrawLMTopWLowLine::kToolId: return new CDrawLMTopWLowLine(rect, host);
    case CDrawSJXTLine::kToolId: return new CDrawSJXTLine(rect, host);
    case CDrawSQXTLine::kToolId: return new CDrawSQXTLine(rect, host);
    // An id without a class is no error here, but the caller must test for null before using the
    // line. The trade line's id needs the same care when it is passed straight to this function.
    default: return nullptr;
    }
}
