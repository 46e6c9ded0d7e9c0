#pragma once
// The figures made of more than three clicked points, and the XABCD pattern among them. The first
// two points are the line's own anchors; the others sit in a list, each kept as a data position
// (bar time, price) and as the pixel it was last drawn at, both with a tracked copy while it is
// dragged. Placement goes click by click: the point the host names follows the mouse and stays
// where the next click finds it. The list travels with every drag, key move, period change and
// stored record exactly as the anchors do.
#include "lmr/chart/drawing/lines/draw_line/draw_line_shapes.h"

#include "platform/base/cstring.h"

#include <vector>

// One further point of a multi-point figure.
struct PointDate {
    POINT point{0, 0};
    POINT trackPoint{0, 0};
    CDoublePoint value{0, 0};
    CDoublePoint trackValue{0, 0};
};

class CDrawLXABCDLine : public CDrawLRect {
public:
    static constexpr int kToolId = 30167;
    static constexpr COLORREF kPatternColour = 0x9528CC;
    static constexpr COLORREF kWaveColour = 0x0098FF;
    // Bytes of one stored point: a tag word, the time and the price.
    static constexpr int kPointBlockSize = 20;

    CDrawLXABCDLine(const RECT& rect, DrawLineHost* host);

    void Serialize(CArchive& ar) override;
    int GetHandleCount() override { return 8; }
    POINT* GetHandlePoint(POINT* out, int handle) override;
    HCURSOR GetHandleCursor(int handle) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int handle, CUOView* view) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    void DrawLine(CDC* dc, const RECT& rect, int flag) override;
    void BeginTrack(int x, int y, CUOView* view) override;
    RECT GetBoundRect() override;
    CMathBreakLine GetSegment(int index) override;
    void DrawShape(CDC* dc) override;
    void OnPeriodChanged(int period, WORD market) override;
    void RedrawNow(CUOView* view) override;
    void DrawAxisLabels(CDC* dc, int which) override;
    void TakeSavedCopies() override;
    std::vector<CDoublePoint> GetExtraPoints() const override;

    // Tracks a dragged handle or a placed point at pt with the anchors of rect.
    virtual int TrackToEx(const RECT& rect, POINT pt, CUOView* view);
    // The ratio text of three data positions: |(P - R) / (Q - R)| in the instrument's price units.
    CString FormatRatio(const CDoublePoint& p, const CDoublePoint& q, const CDoublePoint& r) const;
    void ReadFillSetting();
    // A tracked or a final position of the whole figure: 1 done, 0 refused.
    int PreviewMove(const RECT& rect, const std::vector<POINT>& pts, CUOView* view);
    int CommitMove(const RECT& rect, const std::vector<POINT>& pts, CUOView* view);

    // The flag of the last draw: 0 in the buffered pass.
    int passFlag = 0;
    std::vector<PointDate> points;
    // The points a figure places, and the entries its list holds.
    int handleTotal = 5;
    int extraCount = 3;
    // The entries as read, written back until the figure is moved.
    std::vector<CDoublePoint> savedValues;

protected:
    // A figure of the given point and list counts in the colour.
    CDrawLXABCDLine(const RECT& rect, DrawLineHost* host, int handles, int extras, COLORREF colour);
    bool IsListShort() const { return static_cast<int>(points.size()) < extraCount; }
    // Point n (1-based) as data and as a pixel; the tracked copies while the preview is drawn.
    CDoublePoint PointValue(int n) const;
    POINT PointPixel(int n) const;
    // The piece from point a to point b, clipped to the chart.
    CMathBreakLine Leg(int a, int b);
    // Draws the legs 1..count the placement has reached (and only while the fill flag is set when
    // asked).
    void DrawPlacedLegs(CDC* dc, int count, bool needsFill);
    // Point labels and ratio boxes by the pattern rules; a ratio box sits on the middle of two
    // points.
    struct PointLabel {
        const char* text;
        CString ratio;
        int ratioFrom;
        int ratioTo;
    };
    void DrawLabels(CDC* dc, const std::vector<PointLabel>& labels);
    // Whether point w is above its reference point on the screen (the first compared with the
    // second, the others with the one before).
    bool IsLabelAbove(int w) const;
    // The little box of a label above or below its point, the side the larger text extent.
    RECT LabelBox(CDC* dc, int w, const char* text, bool above) const;
    // Fills the triangle of three points at the pattern alpha, only in the buffered pass.
    void ShadeTriangle(CDC* dc, int a, int b, int c, BYTE alpha);

private:
    void Construct(const RECT& rect, int handles, int extras, COLORREF colour);
    // Moves a handle or the whole figure while the button is held.
    BOOL TrackHandle(int handle, int x, int y, CUOView* view);
    void CommitTracked();
};
