#pragma once
// The base of every chart figure: a drawing object that owns its coordinate system, keeps the value
// range of its plot and the slot, grid-column and grid-row positions of its layout, and maps data to
// pixels and back. The K-line figure gives most of its operations their meaning.
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/graphics/graphics_owner.h"
#include "lmr/chart/framework/uo_draw_obj.h"

#include "common/formula/output_line.h"

#include <memory>
#include <vector>

class CTechAnalysisObj;

// Whether a figure is drawing a tracking rubber band on its view at the moment.
BOOL IsRubberBandShown();

// One bar slot: the x of its centre and its number (the extra record after the last slot holds the
// right edge of the chart area as its number).
struct SlotPos {
    float x;
    int index;
};
static_assert(sizeof(SlotPos) == 8);

// One zoom step a K-line figure asks its pane to keep; what the 16 bytes hold is the figure's own.
struct ZoomInAndOutData {
    int values[4];
};
static_assert(sizeof(ZoomInAndOutData) == 16);

// A zoom a K-line figure asks its pane for, sent with a private key whose two words carry the
// token of the record (platform/base/pointer_token.h): kind 1 or 2 zooms to an interval (key 1025),
// 3 or 4 to a dragged rectangle and 5 forgets the zoom history (key 1024); the two values are the
// figures' own; a step to remember, when given, goes on the pane's zoom history.
struct ZoomMessage {
    // Kinds: fit an interval of bars, go back to a bar width, stretch by a drag's pixels (and the
    // width to keep), forget the zoom history, add bars anchored right or left.
    static constexpr int kInterval = 1;
    static constexpr int kZoomBack = 2;
    static constexpr int kStretch = 3;
    static constexpr int kKeepWidth = 4;
    static constexpr int kForget = 5;
    static constexpr int kZoomRight = 1027;
    static constexpr int kZoomLeft = 1028;

    int kind = 0;
    float first = 0;
    float second = 0;
    const ZoomInAndOutData* remember = nullptr;
};

// The step a pane keeps for a zoom message of the kind and two values, and the message back.
ZoomInAndOutData MakeZoomSpec(int kind, float first, float second);
ZoomMessage ReadZoomSpec(const ZoomInAndOutData& spec);

// A data point of a figure: a date or position and a value.
struct CDoublePoint {
    double x;
    double y;
};

class CUOMinuteFigure : public CUODrawObj, public GraphicsOwner {
public:
    // figureType bits.
    static constexpr SHORT kTimeTrend = 0x1;
    static constexpr SHORT kPaneKLine = 0x2;
    static constexpr SHORT kMoveCost = 0x4;
    static constexpr SHORT kInvertedAxis = 0x8;
    // The close icon of the title's icon row, in the value axis' top cell.
    static constexpr SHORT kCloseIcon = 0x40;
    static constexpr SHORT kKeepAxisAreas = 0x2000;
    // The empty value range: top below bottom.
    static constexpr double kEmptyMax = -2147483648.0;
    static constexpr double kEmptyMin = 2147483647.0;
    // Height of the title strip above the chart area.
    static constexpr int kTitleStrip = 14;

    CUOMinuteFigure();
    // The chart area is rect shortened by the margins; a negative width or height becomes empty.
    CUOMinuteFigure(const RECT& rect, const RECT& margins);
    ~CUOMinuteFigure() override;

    // A figure stays where its pane lays it out: a press is the derived figure's, never the object
    // base's drag of the rectangle.
    BOOL OnLButtonDown(UINT, int, int, CUOView*) override { return FALSE; }

    // An empty rect only relayouts (mode 2 also redraws); else the object rectangle and chartRect.
    virtual int SetRectAndLayout(const RECT& rect, CUOView* view, int mode);
    virtual void SetDataCount(int count);
    virtual void SetRowHeight(int px);
    virtual void SetRowCount(int rows, int fixed);
    virtual double GetSlotX(int index);
    virtual double GetGridX(int index);
    virtual CDoublePoint PointToData(int x, int y);
    virtual POINT DataToPoint(const CDoublePoint& point);
    virtual int GetBarDate(int /*index*/, DWORD* /*date*/) { return 0; }
    virtual int FindBarByDate(DWORD /*date*/, int* /*index*/) { return 0; }
    virtual int IndexAtPoint(POINT point, BOOL exact);
    virtual void RecalcLayout(int /*mode*/) {}
    virtual void SetName(const char* text) { name = text; }
    // A plain figure's caption is the name of the formula it shows.
    virtual void SetCaption(const char* text) { lineDef.name = text; }
    virtual BOOL HasKLineIndicator() { return FALSE; }
    virtual CTechAnalysisObj* GetIndicator() { return nullptr; }
    // Takes one stored simulated-trade record of today; 1 when a line was made of it.
    virtual int CreateTradeLine(const BYTE* /*record*/, int /*length*/) { return 0; }
    // Applies a kept zoom step; a figure that knows the step it stands for writes it to *step.
    virtual int ApplyZoomSpec(const ZoomInAndOutData* /*record*/, int* /*step*/) { return 0; }
    // The slot under an x pixel, -1 none; the drawing-line host's version.
    virtual int SlotAtX(const SlotPos* table, float step, int* x);

    // Mouse tracking while a button is held: flags bit 1 shows the tracking cursor, bit 2 draws a
    // rubber band; action (kNoTrackAction, or 17 and 18 for drags on the time axis) goes to the
    // hooks. 4 when the movement was handled, else 0.
    static constexpr int kNoTrackAction = -1;
    int TrackMouse(int flags, int x0, int y0, int action);
    // What the derived figure does with a tracked movement (x0, y0 to x1, y1) and with a tracked
    // rubber band; non-zero when handled.
    virtual int OnTrackAction(int /*flags*/, int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/, int /*action*/) {
        return 0;
    }
    virtual int OnTrackedRect(int /*x0*/, int /*y0*/, int /*x1*/, int /*y1*/, int /*action*/) { return 0; }

    // GraphicsOwner: a figure without a pane.
    BOOL IsTimeTrendFigure() const override { return (figureType & kTimeTrend) != 0; }
    DWORD GetOwnerObjectID() const override { return m_objectId; }
    DWORD GetOwnerObjectStyle() const override { return m_style; }
    BOOL HasPane() const override { return FALSE; }
    DWORD GetPaneStyle() const override { return 0; }
    void GetPaneTimeText(int /*value*/, int /*kind*/, CString& /*out*/) override {}
    // Only a pane's first group shows the percentage view.
    BOOL IsInFirstGroup() const override { return FALSE; }

    // Unit and decimals of the values shown; with cap, decimals stay within the settings' maximum.
    void SetValueLimits(int unit, int decimals, BOOL cap);
    void EmptyValueRange() {
        valueMax = kEmptyMax;
        valueMin = kEmptyMin;
    }
    CGraphics* GetGraphics() const { return graphics.get(); }
    CRect GetChartRect() const { return chartRect; }
    // Where the values are plotted, inside the figure's axes.
    virtual CRect GetPlotRect() const { return chartRect; }
    const CString& GetFigureName() const { return name; }

    // Fields, in the figure's own order.
    void* placingLine = nullptr;
    int placingAnchors = 0;
    double valueMax = kEmptyMax;
    double valueMin = kEmptyMin;
    int rowHeight = 18;
    int rowCount = 0;
    int xDivisions = 0;
    int rowsFixed = 0;
    int dataCount = 241;
    int visibleCount = 0;
    CRect chartRect;
    std::vector<int> rowY;
    std::vector<float> gridX;
    std::vector<SlotPos> slotX;
    int yClampMargin = 1;
    int rowMode = 1;
    int priceUnit = 1000;
    int priceDecimals = 2;
    SHORT figureType = 0;
    double scaleStep = 0;
    int cursorIndex = -1;
    int lastCursorIndex = -1;
    CString name;
    BYTE stacked = 0;
    int replayZoomStep = 0;
    std::unique_ptr<CGraphics> graphics;
    int titleRight = 0;
    IndicatorLineDef lineDef;
    RECT trackRectPrev{};
    RECT trackRect{};
    // Set when a tracking loop moved the mouse far enough; the pane clears it.
    BYTE dragged = 0;

protected:
    void SetChartRect(const RECT& rect);

private:
    // One tracking loop: where it runs, what it was asked for, and where the mouse went, in the
    // view window's device coordinates.
    struct TrackSession {
        CUOView* view;
        HWND window;
        HDC dc;
        int flags;
        int action;
        bool bandMode;
        POINT start{};
        // Where the movement handed on last started, and where the mouse was last seen.
        POINT from{};
        POINT last{};
        bool bandDrawn = false;
    };
    // Follows the mouse until a button is released or the capture is lost; false when Escape
    // cancelled the tracking.
    bool FollowHeldMouse(TrackSession& track, const RECT& clip);
    // A movement across: the rubber band, a pan step or a drag, by the tracking's mode.
    void TrackMove(TrackSession& track, WPARAM buttons, LPARAM position);
    // What the tracking leaves when it ends: a pan's end, the band handed on, or the last move;
    // true when handled.
    bool EndTrack(const TrackSession& track, bool cancelled);
};
