// The two-dimensional line graph. Every pixel coordinate computed from a product truncates towards
// zero; a value range that is empty (all values equal, or a largest value of 0 in the series-by-series
// animation) puts the lines on the base line rather than dividing by nothing.
#include "lmr/chart/drawing/figures/line_graph_2d.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"

#include "common/formula/output_line.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_dc.h"
#include "platform/window/wnd.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLineWidth = 3;
// StartAnimation and Draw compare plain ints with these four values. The names are local to this
// file, so callers pass the numbers themselves, such as 1 and 31.
constexpr int kStaticKind = 0;
constexpr int kAnimatedKind = 1;
constexpr int kGrowingLines = 30;
constexpr int kSeriesBySeries = 31;
// The comparison with this limit is inclusive and the count starts at 0, so the finished picture
// is held on 21 ticks before the next one restarts.
constexpr int kHoldTicks = 20;

// The value must fit into an int once its fraction is dropped; outside that range the cast is
// undefined.
int Trunc(double value) {
    return static_cast<int>(value);
}

void Line(HDC dc, int x0, int y0, int x1, int y1) {
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void DrawSegment(HDC dc, COLORREF colour, const CDoublePoint& from, const CDoublePoint& to) {
    const LOGBRUSH brush{BS_SOLID, colour, 0};
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID, kLineWidth, &brush, 0, nullptr);
    {
        platform::ScopedSelect selected(dc, pen);
        Line(dc, Trunc(from.x), Trunc(from.y), Trunc(to.x), Trunc(to.y));
    }
    // The inner block has ended the selection by now. GDI objects must not be deleted while they
    // are selected into a device context.
    DeleteObject(pen);
}

void WriteText(HDC dc, int x, int y, const CString& text) {
    TextOut(dc, x, y, text, text.GetLength());
}

} // namespace

// Multiplies before dividing, so only the final result loses its fraction: value 5 in 0..10 over
// 80 pixels gives 80 * 5 / 10 = 40. A value below min gives a negative result. The test max > min
// also catches the reversed range that ValueRange leaves when there are no points.
int ScaleToPixels(double value, double min, double max, int range) {
    return max > min ? Trunc(range * (value - min) / (max - min)) : 0;
}

CString PowerUnitText(int divisor) {
    // The thresholds must stay in descending order because the first one not above the divisor
    // wins: 9999 passes over 10000 and takes the word for 1000. Below 10 nothing matches and the
    // text is empty.
    static const struct {
        int from;
        const char* word;
    } kWords[] = {{1000000000, "十亿"}, {100000000, "亿"}, {10000000, "千万"},
                  {1000000, "百万"},    {100000, "十万"},  {10000, "万"},
                  {1000, "千"},         {100, "百"},       {10, "*10"}};
    for (const auto& w : kWords)
        if (divisor >= w.from)
            return w.word;
    return CString();
}

// The lowest set bit wins, and its index is the number of decimals: 0x10 | 0x40 gives 1. With none
// of the four bits set the answer is 0, the same as for 0x08.
int DecimalsFromStyle(UINT style) {
    const UINT bits[] = {0x08, 0x10, 0x20, 0x40};
    for (int i = 0; i < 4; ++i)
        if (style & bits[i])
            return i;
    return 0;
}

// The geometry and value range of one paint, worked out once by MakeFrame so that axes, labels and
// lines share the same numbers.
struct C2DLineGraph::Frame {
    double plot = 0;
    double slot = 0;
    int labelHeight = 0;
    int axisY = 0;
    int range = 0;
    int baseY = 0;
    int x0 = 0;
    int y0 = 0;
    double min = 0;
    double max = 0;
    // Selects the scale in Y: true measures from 0 up to max and ignores min, false spreads
    // min..max over the range.
    bool byMax = false;

    // Screen y grows downwards, so the scaled height is subtracted from baseY. By max, with baseY
    // 289, range 240 and max 100, the value 50 lies 120 pixels up, at 169; a negative value falls
    // below the base line.
    double Y(double value) const {
        if (byMax)
            return baseY - (max > 0 ? Trunc(value / max * range) : 0);
        return baseY - ScaleToPixels(value, min, max, range);
    }
};

// The font is looked up once and only its pointer is kept, so it has to stay valid for as long as
// the graph draws. The drawing methods test it for null before using it.
C2DLineGraph::C2DLineGraph(int x, int y, int w, int h, CWnd* owner)
    : axisFont(FindChartFont("纵向坐标")), width(w), height(h), left(x), top(y), ownerWnd(owner) {}

C2DLineGraph::~C2DLineGraph() {
    Clear();
}

// Empties the data only. Style, colours and animation state stay, including framesPerStep, which
// StartAnimation derived from the old category count.
void C2DLineGraph::Clear() {
    series.clear();
    categories.clear();
    seriesCount = 0;
    categoryCount = 0;
}

C2DLineGraph& C2DLineGraph::SetOrigin(int x, int y) {
    left = x;
    top = y;
    return *this;
}

void C2DLineGraph::SetSize(int w, int h) {
    width = w;
    height = h;
}

C2DLineGraph& C2DLineGraph::SetExtent(int cx, int cy) {
    extent = SIZE{cx, cy};
    return *this;
}

void C2DLineGraph::SetStyle(UINT bits, COLORREF axis) {
    style = bits;
    axisColour = axis;
}

C2DLineGraph& C2DLineGraph::SetLabelColour(COLORREF colour) {
    labelColour = colour;
    return *this;
}

C2DLineGraph& C2DLineGraph::SetLegendBkColour(COLORREF colour) {
    legendBkColour = colour;
    return *this;
}

C2DLineGraph& C2DLineGraph::SetLegendTextColour(COLORREF colour) {
    legendTextColour = colour;
    return *this;
}

// Numbers start at 1, hence the increment before the number is used. Existing series get a point
// of value 0 for the new category, which keeps their point lists in step with the categories.
void C2DLineGraph::AddCategory(const CString& label) {
    ++categoryCount;
    categories.push_back(GraphCategory{categoryCount, label});
    for (GraphSeries& one : series)
        one.points.push_back(GraphPoint{categoryCount});
}

// An unknown number changes nothing. Otherwise the matching point leaves every series along with
// the category, so no series keeps a value without a label.
void C2DLineGraph::RemoveCategory(int number) {
    const auto found = std::find_if(categories.begin(), categories.end(),
                                    [number](const GraphCategory& c) { return c.number == number; });
    if (found == categories.end())
        return;
    categories.erase(found);
    for (GraphSeries& one : series)
        std::erase_if(one.points, [number](const GraphPoint& p) { return p.category == number; });
    --categoryCount;
}

void C2DLineGraph::TruncateCategories(int n) {
    // The count is copied because RemoveCategory lowers categoryCount. With 6 categories and n = 2
    // the loop has to reach 6; against the live count it would stop after removing 3 and 4.
    const int count = categoryCount;
    for (int number = n + 1; number <= count; ++number)
        RemoveCategory(number);
}

// Categories have to exist first: without one the call shows a message box and adds nothing. A new
// series starts with one zero-valued point per category.
void C2DLineGraph::AddSeries(const CString& name, COLORREF colour) {
    if (categories.empty()) {
        AfxMessageBox("No graph segments...", MB_OK);
        return;
    }
    GraphSeries one;
    one.number = ++seriesCount;
    one.colour = colour;
    one.name = name;
    for (int number = 1; number <= categoryCount; ++number)
        one.points.push_back(GraphPoint{number});
    series.push_back(std::move(one));
}

void C2DLineGraph::RemoveSeries(int number) {
    const auto found = std::find_if(series.begin(), series.end(),
                                    [number](const GraphSeries& s) { return s.number == number; });
    // The iterator may be the end of the list, so it must not be erased before this test. A
    // refused number shows a message and leaves the series as they are.
    if (number < 1 || number > seriesCount || found == series.end()) {
        AfxMessageBox("Series index is out of bounds...", MB_OK);
        return;
    }
    series.erase(found);
    --seriesCount;
}

void C2DLineGraph::SetSeries(int number, COLORREF colour, const CString& name) {
    for (GraphSeries& one : series)
        if (one.number == number) {
            one.colour = colour;
            one.name = name;
            return;
        }
}

// Finds the series and the point by their stored numbers, not by position. Answers the series that
// was changed, or null when a number is out of range or has no match; nothing is written then.
GraphSeries* C2DLineGraph::SetPoint(int category, int seriesNumber, double value, int flag) {
    if (category < 1 || category > categoryCount || seriesNumber < 1 || seriesNumber > seriesCount)
        return nullptr;
    for (GraphSeries& one : series) {
        if (one.number != seriesNumber)
            continue;
        for (GraphPoint& point : one.points)
            if (point.category == category) {
                point.value = value;
                point.flag = flag;
                return &one;
            }
        return nullptr;
    }
    return nullptr;
}

// A category outside 1..count first appends exactly one category, labelled with the count before
// it. With 4 categories, number 5 is added and receives the value; number 7 also adds one, but
// SetPoint then refuses 7 and the new points stay 0. The series number is not checked before the
// category is added.
void C2DLineGraph::SetValue(int category, int seriesNumber, double value) {
    if (category < 1 || category > categoryCount) {
        CString label;
        label.Format("%i", categoryCount);
        AddCategory(label);
    } else if (seriesNumber < 1 || seriesNumber > seriesCount) {
        return;
    }
    SetPoint(category, seriesNumber, value, 0);
}

CDoublePoint C2DLineGraph::StartPoint() const {
    // Both divisions are between integers and drop their remainder: width 400 with 2 categories
    // gives 280 / 8 = 35, then 35 / 8 = 4.
    const int s = categoryCount > 0 ? Trunc(Trunc(Trunc(width * 0.7) / (categoryCount * 4)) / 8) : 0;
    return CDoublePoint{static_cast<double>(Trunc(width * 0.15) + left + (categoryCount < 2 ? 2 : 4) * s),
                        static_cast<double>(Trunc(height * 0.95) + top - Trunc(height * 0.01))};
}

// Call it after the data is filled in, since the pace and the size of lastPoints come from the
// current counts. Any other kind or sub-kind only resets the counters and leaves the pace alone.
void C2DLineGraph::StartAnimation(int animationKind, int animationSubKind) {
    kind = animationKind;
    subKind = animationSubKind;
    frameCounter = 0;
    holdCount = 0;
    holdFlag = 0;
    if (kind != kAnimatedKind || (subKind != kGrowingLines && subKind != kSeriesBySeries))
        return;
    categoryStep = 0;
    if (subKind == kSeriesBySeries)
        seriesStep = 0;
    // A step is the time one segment takes. 10 categories give 10 frames a step, and the 9
    // segments between them end at frame 90. No categories give 0, which the drawing code tests
    // before dividing by it.
    framesPerStep = categoryCount > 0 ? 100.0f / categoryCount : 0;
    lastPoints.assign(static_cast<size_t>(seriesCount), StartPoint());
}

// Goes back to the first frame without recomputing framesPerStep. Clearing holdFlag lets the same
// tick of AnimationStep move the counter on.
void C2DLineGraph::Restart() {
    frameCounter = 0;
    categoryStep = 0;
    if (subKind == kSeriesBySeries)
        seriesStep = 0;
    holdCount = 0;
    holdFlag = 0;
    std::fill(lastPoints.begin(), lastPoints.end(), StartPoint());
}

// One timer tick: first moves the reached category on, then handles the end of a pass, and last
// advances the frame counter. The order matters, because the end-of-pass code may reset the
// counter that the last step then increases.
void C2DLineGraph::AnimationStep() {
    if (kind != kAnimatedKind)
        return;
    // With 10 frames a step, growing lines jump from 0 to 3 at frame 10, to 6 at frame 40 and to 9
    // at frame 70. Series by series, the step rises by one at a time.
    if ((categoryStep + 1) * framesPerStep <= frameCounter)
        categoryStep += subKind == kGrowingLines ? 3 : 1;
    const bool passEnded = (categoryCount - 1) * framesPerStep <= frameCounter;
    if (passEnded && subKind == kGrowingLines) {
        if (categoryStep < categoryCount) {
            holdFlag = 1;
            ++holdCount;
        } else {
            Restart();
        }
    } else if (passEnded && subKind == kSeriesBySeries) {
        // The next series starts from its first category. While the finished picture is held,
        // seriesStep goes on rising, which keeps every series complete until Restart sets it back
        // to 0.
        categoryStep = 0;
        ++seriesStep;
        if (seriesStep < seriesCount) {
            frameCounter = 0;
        } else if (holdCount <= kHoldTicks) {
            holdFlag = 1;
            ++holdCount;
        } else {
            Restart();
        }
    }
    // A frozen counter keeps passEnded true, so each held tick comes back to the branch above and
    // is counted.
    if (!holdFlag)
        frameCounter += subKind == kSeriesBySeries ? 2 : 1;
}

// Starts from reversed limits, so a graph without points leaves max below min. ScaleToPixels takes
// that as an empty range.
void C2DLineGraph::ValueRange(double* min, double* max) const {
    *max = -2147483648.0;
    *min = 2147483647.0;
    for (const GraphSeries& one : series)
        for (const GraphPoint& point : one.points) {
            *max = std::max(*max, point.value);
            *min = std::min(*min, point.value);
        }
}

C2DLineGraph::Frame C2DLineGraph::MakeFrame() const {
    Frame frame;
    // width acts as the x of the right end, not as a distance from left: with left 40 and width
    // 400 the plot is 320 wide, and 10 categories get 32 each.
    frame.plot = width - 2.0 * left;
    frame.slot = categoryCount > 0 ? frame.plot / categoryCount : frame.plot;
    // Rounds to the nearest pixel: slots of 32 give 32 * 0.38 + 0.5 = 12.66, so 12. A single
    // category is sized as if there were two, which keeps its label from becoming huge.
    frame.labelHeight =
        Trunc(frame.plot / (categoryCount == 1 ? 2 : std::max(categoryCount, 1)) * 0.38 + 0.5);
    frame.axisY = Trunc(height * 0.95) + top;
    frame.range = Trunc(height * 0.8);
    frame.baseY = Trunc(height * 0.93) + top;
    frame.x0 = left;
    frame.y0 = frame.axisY - Trunc(height * 0.01);
    ValueRange(&frame.min, &frame.max);
    frame.byMax = kind == kAnimatedKind && subKind == kSeriesBySeries;
    // With only negative values the largest would be below 0. Raised to 0, it makes Y put every
    // point on the base line.
    if (frame.byMax)
        frame.max = std::max(frame.max, 0.0);
    return frame;
}

void C2DLineGraph::DrawAxes(HDC dc, const Frame& f) const {
    ScopedPen pen(dc, PS_SOLID, 1, axisColour);
    const int arrowX = Trunc(width * 0.98);
    const int arrowY = Trunc(height * 0.02);
    Line(dc, left, f.axisY, width, f.axisY);
    Line(dc, width, f.axisY, arrowX, f.axisY - arrowY);
    Line(dc, width, f.axisY, arrowX, f.axisY + arrowY);
    const int axisTop = Trunc(height * 0.05) + top;
    const int barb = Trunc(width * 0.015);
    const int barbY = Trunc(height * 0.085) + top;
    Line(dc, left, f.axisY, left, axisTop);
    Line(dc, left, axisTop, left - barb, barbY);
    Line(dc, left, axisTop, left + barb, barbY);
}

// Shortens the numbers to fit left of the axis. Suppose labelX is 32 and a letter averages 8
// pixels: 4 letters fit. A maximum of 1234567 without decimals has 7, so the excess of 3 gives a
// divisor of 1000, and "1235" is written beneath the word for thousand.
void C2DLineGraph::DrawValueLabels(HDC dc, const Frame& f, COLORREF ink) const {
    if (!(style & kValueLabels))
        return;
    platform::ScopedSelect font(dc, axisFont != nullptr ? static_cast<HFONT>(*axisFont) : nullptr);
    ScopedTextColor colour(dc, ink);
    const UINT oldAlign = SetTextAlign(dc, TA_RIGHT);
    const int labelX = Trunc(left - width * 0.02);
    CString format;
    // The doubled percent sign survives this first formatting, so 2 decimals give the format
    // "%.2f".
    format.Format("%%.%df", DecimalsFromStyle(style));
    CString text;
    text.Format(format, f.max);
    const int length = std::max(text.GetLength(), 1);
    // Both lower limits of 1, for the length and for the width, keep the two divisions away from
    // zero.
    const int perLetter = std::max<int>(TextExtentOf(dc, text).cx / length, 1);
    const int fit = labelX / perLetter;
    const int excess = text.GetLength() - fit;
    const int divisor = excess > 0 ? Trunc(std::pow(10.0, excess)) : 1;
    if (labelX - fit > 2) {
        WriteText(dc, labelX, f.y0 - Trunc(height * 0.85) - 16, PowerUnitText(divisor));
        text.Format(format, f.max / divisor);
        WriteText(dc, labelX, f.y0 - Trunc(height * 0.85), text);
        text.Format(format, (std::fabs(f.min) + f.max) / 2 / divisor);
        WriteText(dc, labelX, f.y0 - Trunc(height * 0.45), text);
        text.Format(format, f.min / divisor);
        WriteText(dc, labelX, f.y0 - Trunc(height * 0.05) - 2, text);
    }
    SetTextAlign(dc, oldAlign);
}

// Skips labels that would run into each other. gap is the distance since the last written label,
// with -1 meaning none yet. With slots of 32 and labels 50 wide, the second sees 32 and is
// skipped, the third sees 64 and is written.
void C2DLineGraph::DrawCategoryLabels(HDC dc, const Frame& f) const {
    if (!(style & kCategoryLabels) || categories.empty())
        return;
    platform::ScopedSelect font(dc, axisFont != nullptr ? static_cast<HFONT>(*axisFont) : nullptr);
    const int y = f.axisY + Trunc(height * 0.01);
    const int lastWidth = TextExtentOf(dc, categories.back().label).cx;
    double x = f.x0;
    double gap = -1;
    for (const GraphCategory& category : categories) {
        // Once the last label would no longer fit from here, it is written at the plot width and
        // the loop ends, so the final category is still named.
        if (lastWidth + x > f.plot) {
            WriteText(dc, Trunc(f.plot), y, categories.back().label);
            return;
        }
        if (gap == -1 || gap > TextExtentOf(dc, category.label).cx) {
            WriteText(dc, Trunc(f.slot / 2 + x), y, category.label);
            gap = 0;
        }
        x += f.slot;
        gap += f.slot;
    }
}

void C2DLineGraph::DrawAnimatedCategoryLabels(HDC dc, const Frame& f) const {
    // Declared before the selection, so it is destroyed after it and the font is no longer
    // selected when it is deleted.
    CFont arial;
    arial.CreateFont(f.labelHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial");
    platform::ScopedSelect font(dc, static_cast<HFONT>(arial));
    ScopedTextColor colour(dc, labelColour);
    const UINT oldAlign = SetTextAlign(dc, TA_CENTER);
    double x = f.x0;
    for (const GraphCategory& category : categories) {
        WriteText(dc, Trunc(f.slot / 2 + x), f.axisY + Trunc(height * 0.01), category.label);
        x += f.slot;
    }
    SetTextAlign(dc, oldAlign);
}

// Each segment starts where the previous one ended; only category 1 computes its own start.
// endPoint may exceed the number of segments. If nothing is drawn the answer is {0, 0}, which is
// no real position.
CDoublePoint C2DLineGraph::DrawSegments(HDC dc, const Frame& f, GraphSeries& one, size_t endPoint) const {
    const bool animated = kind == kAnimatedKind;
    const auto half = [&](bool whole) { return whole ? static_cast<double>(Trunc(f.slot / 2)) : f.slot / 2; };
    double x = f.x0;
    CDoublePoint last{0, 0};
    for (size_t i = 0; i + 1 < one.points.size() && i + 1 <= endPoint; ++i) {
        const GraphPoint& from = one.points[i];
        GraphPoint& to = one.points[i + 1];
        const CDoublePoint start =
            from.category == 1 ? CDoublePoint{x + half(f.byMax), f.Y(from.value)} : last;
        const CDoublePoint end{x + f.slot + half(animated), f.Y(to.value)};
        DrawSegment(dc, one.colour, start, end);
        // Only the static kind records positions, and FindSegmentAt searches those.
        if (!animated)
            to.position = end;
        last = end;
        x += f.slot;
    }
    return last;
}

void C2DLineGraph::Draw(HDC dc) {
    // A new paint carries no cursor line. Without this reset the next TrackCursor would XOR the
    // old position and so draw a line there instead of erasing one.
    cursorX = cursorY = -1;
    const Frame f = MakeFrame();
    DrawAxes(dc, f);
    const bool drawn = kind == kStaticKind ||
                       (kind == kAnimatedKind && (subKind == kGrowingLines || subKind == kSeriesBySeries));
    // The axes are already painted here; a line needs at least two categories and one series.
    if (!drawn || categoryCount <= 1 || seriesCount <= 0)
        return;
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    if (kind == kStaticKind) {
        DrawValueLabels(dc, f, axisColour);
        DrawCategoryLabels(dc, f);
        if (f.min < 0 || f.max < 0) {
            // A dotted line marks the value 0 when there are negative values. With min -50, max
            // 150 and a range of 240 it lies 240 * 50 / 200 = 60 pixels above baseY.
            const int zeroY = f.baseY - ScaleToPixels(0, f.min, f.max, f.range);
            for (int x = left; x <= width; x += 5)
                SetPixel(dc, x, zeroY, axisColour);
        }
        for (GraphSeries& one : series)
            DrawSegments(dc, f, one, one.points.size());
    } else if (subKind == kGrowingLines) {
        DrawValueLabels(dc, f, labelColour);
        DrawAnimatedCategoryLabels(dc, f);
        for (GraphSeries& one : series)
            if (categoryStep >= 1)
                KeepLastPoint(one, DrawSegments(dc, f, one, ReachedPoints(one)));
    } else {
        DrawSeriesBySeries(dc, f);
    }
    SetBkMode(dc, oldMode);
}

// Counts the segments that are complete at the current step, at most one fewer than the points. At
// step 3 with categories 1 to 10, the points of categories 2, 3 and 4 are reached, so the answer
// is 3.
size_t C2DLineGraph::ReachedPoints(const GraphSeries& one) const {
    size_t n = 0;
    while (n + 1 < one.points.size() && categoryStep >= one.points[n + 1].category - 1)
        ++n;
    return n;
}

void C2DLineGraph::KeepLastPoint(const GraphSeries& one, const CDoublePoint& end) {
    // lastPoints got its size in StartAnimation; a series added since then has no place in it and
    // is passed over.
    if (one.number >= 1 && static_cast<size_t>(one.number) <= lastPoints.size())
        lastPoints[static_cast<size_t>(one.number - 1)] = end;
}

void C2DLineGraph::DrawSeriesBySeries(HDC dc, const Frame& f) {
    {
        platform::ScopedSelect font(dc, axisFont != nullptr ? static_cast<HFONT>(*axisFont) : nullptr);
        ScopedTextColor colour(dc, labelColour);
        const UINT oldAlign = SetTextAlign(dc, TA_RIGHT);
        const int labelX = Trunc(left - width * 0.02);
        CString text;
        text.Format("%d", Trunc(f.max));
        WriteText(dc, labelX, f.y0 - Trunc(height * 0.85), text);
        text.Format("%d", Trunc(f.max / 2));
        WriteText(dc, labelX, f.y0 - Trunc(height * 0.45), text);
        WriteText(dc, labelX, f.y0 - Trunc(height * 0.05), "0");
        SetTextAlign(dc, oldAlign);
    }
    DrawAnimatedCategoryLabels(dc, f);
    for (GraphSeries& one : series) {
        // Series whose pass is over are drawn whole. The first one after them is drawn as far as
        // it has got, and the return below leaves the rest unpainted.
        if (one.number <= seriesStep) {
            DrawSegments(dc, f, one, one.points.size());
            continue;
        }
        const size_t reached = ReachedPoints(one);
        CDoublePoint end = DrawSegments(dc, f, one, reached);
        KeepLastPoint(one, end);
        if (reached + 1 < one.points.size() && framesPerStep > 0) {
            // The next segment grows with the frames spent on it.
            const GraphPoint& from = one.points[reached];
            const GraphPoint& to = one.points[reached + 1];
            const double x = f.x0 + reached * f.slot;
            // With no finished segment, end is the {0, 0} from DrawSegments, so the start is
            // computed from the first point instead.
            const CDoublePoint start =
                reached == 0 ? CDoublePoint{x + Trunc(f.slot / 2), f.Y(from.value)} : end;
            const CDoublePoint target{x + f.slot + Trunc(f.slot / 2), f.Y(to.value)};
            // The part of the step already spent: frame 36 at step 3 with 10 frames a step gives 6
            // / 10, so the segment is drawn to 0.6 of its length.
            const double share = Trunc(frameCounter - categoryStep * framesPerStep) / framesPerStep;
            DrawSegment(
                dc, one.colour, start,
                CDoublePoint{start.x + (target.x - start.x) * share, start.y + (target.y - start.y) * share});
        }
        return;
    }
}

void C2DLineGraph::DrawLegend(HDC dc) {
    platform::ScopedSelect font(dc, axisFont != nullptr ? static_cast<HFONT>(*axisFont) : nullptr);
    const int lineHeight = TextExtentOf(dc, "ABCDEFGHIJKLMNOPQRSTUVWXYZ").cy;
    // Centres the rows vertically: 3 series of 16 pixels in a height of 300 leave 126 above. The
    // box is half a row taller than its rows, and its right edge comes from SetExtent, which
    // therefore has to be called first.
    const int q = (height - seriesCount * lineHeight) / 2;
    {
        CBrush back(legendBkColour);
        platform::ScopedSelect brush(dc, static_cast<HBRUSH>(back));
        Rectangle(dc, Trunc(width * 0.95) + left, top + q, extent.cx - 5,
                  Trunc((seriesCount + 0.5) * lineHeight + q) + top);
    }
    ScopedTextColor colour(dc, legendTextColour);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const int x = Trunc(width * 0.96) + left;
    int y = Trunc(height * 0.014) + top + q;
    for (const GraphSeries& one : series) {
        CBrush swatch(one.colour);
        const RECT square{x, y + Trunc(height * 0.03) / 2, x + 15, y + 10};
        FillRect(dc, &square, swatch);
        CString name;
        name.Format("%s", one.name.GetString());
        WriteText(dc, x + 15 + Trunc(width * 0.01), y, name);
        y += TextExtentOf(dc, name).cy;
    }
    SetBkMode(dc, oldMode);
}

// Compares x alone and searches the series in order, so the first match wins whatever the height
// of the mouse. Both ends are inclusive, so a shared point belongs to the earlier segment. The
// pointer leads into the series' own vector and is invalid once points or series are added or
// removed.
const GraphPoint* C2DLineGraph::FindSegmentAt(int x) const {
    for (const GraphSeries& one : series)
        for (size_t i = 0; i + 1 < one.points.size(); ++i)
            if (one.points[i].position.x <= x && x <= one.points[i + 1].position.x)
                return &one.points[i];
    return nullptr;
}

void C2DLineGraph::TrackCursor(int, int x, int y) {
    if (!(style & kTrackCursor) || ownerWnd == nullptr || ownerWnd->GetSafeHwnd() == nullptr)
        return;
    // The parent is told on every move, with null when no segment lies under x.
    if (CWnd* parent = ownerWnd->GetParent())
        parent->SendMessage(kSegmentMessage, kSegmentCode, reinterpret_cast<LPARAM>(FindSegmentAt(x)));
    const ColorProperty* entry = FindChartColor("移动光标线");
    CClientDC dc(ownerWnd);
    ScopedPen pen(dc, entry != nullptr ? EntryPenStyle(*entry) : PS_SOLID,
                  entry != nullptr ? static_cast<int>(entry->width) : 1, RGB(255, 0, 0));
    // XOR drawing undoes itself when repeated, so the old line is erased by drawing it again,
    // without repainting the graph. At an unchanged x the line is erased and drawn once more.
    const int oldMode = dc.SetROP2(R2_XORPEN);
    const int bottom = Trunc(height * 0.95) + top;
    if (cursorX != -1)
        Line(dc, cursorX, top, cursorX, bottom);
    Line(dc, x, top, x, bottom);
    dc.SetROP2(oldMode);
    cursorX = x;
    cursorY = y;
}
