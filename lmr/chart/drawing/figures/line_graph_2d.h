#pragma once
// A self-contained line chart painted into any device context: categories along the bottom, one
// polyline per series, a value axis labelled in a power-of-ten unit word, a legend, a vertical cursor
// line that tells the owner's parent which segment lies under the mouse, and an animated kind that
// draws the lines progressively, one timer tick at a time. The owner keeps it, fills it and calls
// Draw, DrawLegend, TrackCursor and AnimationStep from its own painting, mouse and timer.
#include "lmr/chart/drawing/figures/uo_minute_figure.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"
#include "platform/window/win_messages.h"

#include <vector>

class CFont;
class CWnd;

struct GraphPoint {
    int category = 0;
    double value = 0;
    // Where the line reached the point when last drawn.
    CDoublePoint position{0, 0};
    int flag = 0;
};

struct GraphSeries {
    int number = 0;
    COLORREF colour = 0;
    CString name;
    std::vector<GraphPoint> points;
};

struct GraphCategory {
    int number = 0;
    CString label;
};

class C2DLineGraph {
public:
    // Style bits.
    static constexpr UINT kValueLabels = 0x80;
    static constexpr UINT kCategoryLabels = 0x100;
    static constexpr UINT kTrackCursor = 0x400;
    // The message the owner's parent gets with the segment under the cursor.
    static constexpr UINT kSegmentMessage = WM_USER + 1;
    static constexpr WPARAM kSegmentCode = 0x201;

    C2DLineGraph(int left, int top, int width, int height, CWnd* owner);
    virtual ~C2DLineGraph();
    C2DLineGraph(const C2DLineGraph&) = delete;
    C2DLineGraph& operator=(const C2DLineGraph&) = delete;

    void Clear();
    C2DLineGraph& SetOrigin(int x, int y);
    void SetSize(int w, int h);
    C2DLineGraph& SetExtent(int cx, int cy);
    void SetStyle(UINT bits, COLORREF axis);
    C2DLineGraph& SetLabelColour(COLORREF colour);
    COLORREF GetLabelColour() const { return labelColour; }
    C2DLineGraph& SetLegendBkColour(COLORREF colour);
    COLORREF GetLegendBkColour() const { return legendBkColour; }
    C2DLineGraph& SetLegendTextColour(COLORREF colour);
    COLORREF GetLegendTextColour() const { return legendTextColour; }
    int GetKind() const { return kind; }
    int GetFrameCounter() const { return frameCounter; }
    int GetCategoryCount() const { return categoryCount; }
    int GetSeriesCount() const { return seriesCount; }
    bool IsHolding() const { return holdFlag != 0; }
    const std::vector<GraphSeries>& GetSeries() const { return series; }
    const std::vector<GraphCategory>& GetCategories() const { return categories; }

    void AddCategory(const CString& label);
    void RemoveCategory(int number);
    void TruncateCategories(int n);
    void AddSeries(const CString& name, COLORREF colour);
    void RemoveSeries(int number);
    void SetSeries(int number, COLORREF colour, const CString& name);
    GraphSeries* SetPoint(int category, int seriesNumber, double value, int flag);
    void SetValue(int category, int seriesNumber, double value);

    void StartAnimation(int animationKind, int animationSubKind);
    void AnimationStep();
    void Draw(HDC dc);
    void DrawLegend(HDC dc);
    const GraphPoint* FindSegmentAt(int x) const;
    void TrackCursor(int unused, int x, int y);

private:
    struct Frame;
    Frame MakeFrame() const;
    void DrawAxes(HDC dc, const Frame& frame) const;
    void DrawValueLabels(HDC dc, const Frame& frame, COLORREF ink) const;
    void DrawCategoryLabels(HDC dc, const Frame& frame) const;
    void DrawAnimatedCategoryLabels(HDC dc, const Frame& frame) const;
    // Draws the series' first endPoint segments; answers where the last one ended.
    CDoublePoint DrawSegments(HDC dc, const Frame& frame, GraphSeries& one, size_t endPoint) const;
    size_t ReachedPoints(const GraphSeries& one) const;
    void KeepLastPoint(const GraphSeries& one, const CDoublePoint& end);
    void DrawSeriesBySeries(HDC dc, const Frame& frame);
    CDoublePoint StartPoint() const;
    void Restart();
    void ValueRange(double* min, double* max) const;

    COLORREF legendTextColour = 0;
    COLORREF legendBkColour = 0xFFFFFF;
    COLORREF labelColour = 0;
    float framesPerStep = 0;
    std::vector<CDoublePoint> lastPoints;
    int holdFlag = 0;
    int holdCount = 0;
    int seriesStep = 0;
    int categoryStep = 0;
    int subKind = 0;
    int frameCounter = 0;
    int kind = 0;
    CFont* axisFont = nullptr;
    int seriesCount = 0;
    int categoryCount = 0;
    SIZE extent{0, 0};
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    std::vector<GraphSeries> series;
    std::vector<GraphCategory> categories;
    UINT style = 0;
    COLORREF axisColour = 0;
    CWnd* ownerWnd = nullptr;
    int cursorX = -1;
    int cursorY = -1;
};

// truncate(range x (value - min) / (max - min)); 0 when the range of values is empty.
int ScaleToPixels(double value, double min, double max, int range);
// The unit word of a power of ten: "*10", "百", "千", "万", "十万", "百万", "千万", "亿", "十亿".
CString PowerUnitText(int divisor);
int DecimalsFromStyle(UINT style);
