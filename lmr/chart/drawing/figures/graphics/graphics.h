#pragma once
// The coordinate system of one chart figure: where the figure and its plot lie, how wide the four
// axis areas are, which value range the vertical scale shows and how values become pixels.
#include "lmr/chart/drawing/figures/bar_state.h"
#include "lmr/chart/framework/chart_entries.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"
#include "platform/base/win_types.h"

#include <initializer_list>
#include <memory>
#include <vector>

class CBrush;
class CDragObjManager;
class CImageListEx;
class CPen;
class CLineProperty;
class CTechAnalysisObj;
struct CToptextType;
struct ColorProperty;
struct FormulaValue;
struct IndicatorLineDef;
struct SlotPos;
struct ValueAttachment;
struct StockDay;
struct LOGFONT;
class CArchive;
class CDC;
class CFont;
class GraphicsOwner;

// An icon of an item placed at a value position (x, y) of the plot.
struct GraphicsItemIcon {
    double x;
    double y;
    int imageIndex;
};

struct AxisMetrics {
    int size;
    int textHeight;
    int spare;

    void SetAll(int v) { size = textHeight = spare = v; }
};

class CGraphics {
public:
    enum Side { kLeft = 0, kTop = 1, kRight = 2, kBottom = 3 };
    static constexpr DWORD kLeftArea = 0x10000;
    static constexpr DWORD kTopArea = 0x20000;
    static constexpr DWORD kRightArea = 0x40000;
    static constexpr DWORD kBottomArea = 0x80000;
    static constexpr DWORD kLabelTopTick = 0x100;
    static constexpr DWORD kLeftTexts = 0x10;
    static constexpr DWORD kRightTexts = 0x40;
    static constexpr DWORD kBottomTexts = 0x80;
    static constexpr DWORD kLabelBottomTick = 0x200;
    static constexpr DWORD kIntradayLayout = 0x400;
    static constexpr DWORD kFillBackground = 0x800;
    static constexpr DWORD kDrawFrame = 0x1000;
    static constexpr DWORD kZeroLine = 0x2000;
    static constexpr DWORD kAlternateGrid = 0x4000;
    static constexpr DWORD kTimeTexts = 0x8000;
    static constexpr DWORD kNoFirstBottomLabel = 0x800000;
    static constexpr DWORD kNoLastBottomLabel = 0x1000000;
    static constexpr DWORD kPlainValues = 0x2000000;
    // Text anchors of SetTextAlign.
    enum AlignH { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };
    enum AlignV { kAlignTop = 0, kAlignMiddle = 4, kAlignBottom = 8 };
    // Flags of DrawTextEx.
    static constexpr int kPlainText = 0x1;
    static constexpr int kBoxedText = 0x2;
    static constexpr double kMissingValue = 2147483647.0;

    CGraphics();
    virtual ~CGraphics() = default;

    virtual BOOL SetLogicalRange(double x0, double y0, double x1, double y1) = 0;
    BOOL SetLogicalRangeLog(double x0, double y0, double x1, double y1);

    void SetDrawRect(const CRect& rect);
    // io[1] receives the left axis' text height plus 1 for a time-trend figure (type bit 0x1), else plus 3.
    // With a context the axis areas are measured first.
    CRect CalcAxisMargins(int* io, SHORT figureType, CDC* dc = nullptr);
    void MeasureMargins(CDC* dc);
    void CalcDefaultMargins(CDC* dc);
    void SetAxisMargins(int left, int top, int right, int bottom);
    CRect GetAxisMargins() const { return m_margins; }
    void SetAxisMetrics(const AxisMetrics& metrics, int side);
    const AxisMetrics* GetAxisInfo(int side) const;
    void SetTickLengths(BYTE left, BYTE top, BYTE right, BYTE bottom);
    void SetPlacement(double left, double top, double right, double bottom);
    void SetValueRange(double min, double max, double aux, double base, int unit, int decimals, int flags);
    void SetScaleParams(double xMin, double xMax, double aux, double xOffset, int xStep, int xDecimals,
                        int flags);
    void SetScaleType(int type) { m_scaleType = type; }
    BOOL IsScaleType(int type) const { return m_scaleType == type; }
    void SetXDivisions(int n);
    void SetYDivisions(int n);
    void SetXGridCount(int n) { m_xGrids = n; }
    void SetYGridCount(int n) { m_yGrids = n; }
    int GetXDivisions() const { return m_xGrids; }
    int GetYDivisions() const { return m_yGrids; }
    DWORD HasStyle(DWORD bits) const { return m_style & bits; }
    void AddStyle(DWORD bits) { m_style |= bits; }
    void RemoveStyle(DWORD bits) { m_style &= ~bits; }
    void SetRightBase(double base) { m_rightBase = base; }
    void SetIntegerScale(int on) { m_integerScale = on; }
    // With the layout locked the line renderers also write their legend entries beside the plot.
    void SetLayoutLocked(BYTE locked) { m_layoutLocked = locked; }
    BYTE IsLayoutLocked() const { return m_layoutLocked; }
    int GetIntAxisTop() const { return m_intAxisTop; }
    void SetRightScaleFlag(int on) { m_rightScaleFlag = on; }
    void SetOwnerFigure(GraphicsOwner* owner) { m_ownerFigure = owner; }
    GraphicsOwner* GetOwnerFigure() const { return m_ownerFigure; }
    // Whether the owner figure counts the bar as rising; none without an owner.
    BOOL IsUpBar(int index) const;
    void SetBackColor(ColorProperty* entry) { m_backColor.Set(entry); }
    void SetGridColors(ColorProperty* vertical, ColorProperty* horizontal);

    CRect GetChartRect() const { return CRect(m_plotLeft, m_plotTop, m_plotRight, m_plotBottom); }
    CRect GetOuterRect() const { return m_outerRect; }
    // The rectangle last given to SetDrawRect.
    CRect GetDrawRect() const { return m_givenRect; }
    CRect GetAxisRect(DWORD side) const;
    int GetMinExtent() const { return m_minExtent; }
    double GetBaseValue() const { return m_baseValue; }
    double GetRangeMin() const { return m_rangeMin; }
    double GetRangeMax() const { return m_rangeMax; }
    int GetValueUnit() const { return m_valueUnit; }
    int GetValueDecimals() const { return m_valueDecimals; }

    // Height of v above the plot bottom. On a logarithmic scale a value or range that has no
    // logarithm sits at the bottom (0); results saturate to int.
    int ValueToPixel(double v) const;
    POINT* DataToPoint(POINT* out, double x, double y) const;
    POINT* DataToPointRaw(POINT* out, double x, double y) const;
    int ValueToY(double y) const;
    // Sizes the process-wide scale-font description for a font kind from the plot's smaller extent
    // and answers its (negative) height.
    int CalcFontHeight(int kind) const;
    static const LOGFONT& GetScaleFont();
    // A scale label: with a value unit of 1, large positive values in 万 and 亿.
    void FormatValue(int decimals, CString& out, double v) const;

    // The paint pass: the context is bound between the two, background and frame drawn first.
    void BeginDraw(CDC* dc);
    void EndDraw();
    CDC* GetDC() const { return m_dc; }
    // The settings font of a font kind; callers select it and restore the previous font.
    static CFont* GetFont(int kind);
    virtual void DrawLegendLine(COLORREF color, int row, const char* text);
    virtual void DrawBackHook() {}
    virtual void DrawForeHook() {}
    // The picture of one point's record of a drawing function of the formula language, at the pixel
    // points the line drawer worked out for its kind (band: the point's bar); always -1. The
    // renderer of those records draws them; a coordinate system by itself draws nothing.
    virtual int DrawFormulaPoint(DWORD /*flags*/, const ColorProperty& /*style*/, POINT* /*p1*/,
                                 POINT* /*p2*/, const FormulaValue& /*value*/, ValueAttachment* /*record*/,
                                 int* /*index*/, float /*bodyWidth*/, float /*slotWidth*/,
                                 const SlotPos* /*slots*/, POINT* /*l*/, POINT* /*m*/, CRect* /*band*/) {
        return -1;
    }
    // A picture drawn once for a whole output line (row profiles, rays, pictures, backgrounds and
    // order-size bars); 1 when the walk over the line stops.
    virtual int DrawFormulaSeries(DWORD /*flags*/, const ColorProperty& /*style*/, const SlotPos* /*slots*/,
                                  const FormulaValue* /*values*/, int /*count*/, int* /*index*/,
                                  float /*bodyWidth*/, CRect* /*band*/) {
        return 0;
    }
    // A coordinate system is rebuilt by its figure, never stored.
    virtual void Serialize(CArchive& /*ar*/) {}

    // Drawing primitives on the bound context. Each restores what it selects.
    void SetTextAlign(int h, int v);
    void DrawTextEx(int x, int y, const char* text, int flags);
    // A dot step n draws single pixels every n pixels: along x when y1 equals y2, else down at x1.
    void DrawLine(int x1, int y1, int x2, int y2, BYTE dotStep, ColorProperty* entry);
    void DrawDottedLine(int x1, int y1, int x2, int y2, int step, COLORREF color);
    virtual void DrawColorLine(int x1, int y1, int x2, int y2, int width, int penStyle);
    void DrawMarker(int x, int y, int shape, int size, const CString& text);
    void DrawCircle(int x, int y, int r);
    void DrawCross(POINT p, int r);
    void DrawDisc(int x, int y, int r);
    void DrawRectLines(int left, int top, int right, int bottom);
    void DrawFrame(ColorProperty* entry, int inset);
    void DrawAxisCaption(const char* text, int side);
    void DrawUnitText(const char* text, int atBottom);
    void FillShaded(int left, int top, int right, int bottom, ColorProperty* entry, int flags);
    static void CopyLineStyle(ColorProperty* to, const ColorProperty* from);

    // Pens and brushes kept by style and colour, so a repaint makes each at most once whatever the
    // number of bars. A wide dashed style becomes a geometric pen. Valid until the next call that
    // finds the cache full.
    CPen* PenFor(int style, int width, COLORREF colour);
    CBrush* BrushFor(COLORREF colour);

    // Grid, axis lines and value scales.
    virtual void DrawGrid();
    void DrawAxes();
    void DrawAxisLines();
    void DrawLeftAndBottomTexts();
    void DrawRightTexts();
    virtual void DrawScaleLines();
    virtual void DrawBottomScale();
    virtual void DrawLeftScale();
    virtual void DrawRightScale();
    virtual void DrawLeftScaleIntraday();
    virtual void DrawRightScalePercent();
    void AddLevel(double v) { m_levels.push_back(v); }
    void ClearLevels() { m_levels.clear(); }
    const std::vector<double>& GetLevels() const { return m_levels; }
    BOOL IsInFirstGroup() const;
    void GetScaleTimeText(int value, CString& out, int last);
    int MeasureTopLabel(CDC* dc, int packed);

    // The filled box of an output line drawn as bar boxes or steps, outlined in the selected pen.
    void DrawBarBox(const CRect& box, COLORREF fill);
    // K-line bar shapes and the high and low marks of the visible bars.
    void DrawCandleBar(const BarGeometry& bar, const BarPens& pens, int flags);
    void DrawOXBar(const BarGeometry& bar, const BarPens& pens, CRect cell);
    void DrawTowerBar(BarState& state, const BarGeometry& bar, const BarPens& pens);
    void DrawOHLCBar(const BarGeometry& bar, const BarPens& pens);
    void DrawVolumeCandle(BarState& state, DWORD volume, const BarGeometry& bar, const BarPens& pens);
    void DrawCloseLineBar(BarState& state, const BarGeometry& bar, const BarPens& pens);
    // The tower line on a flipped value axis, where a body's top is its lower price.
    void DrawTowerBarInverted(BarState& state, const BarGeometry& bar, const BarPens& pens);
    void DrawMaxMinMarks(BarState& state, int x, int yHigh, int yLow, const CDispMaxMinValue* low,
                         const CDispMaxMinValue* high);
    // One bar in the colours of the indicators of its figure group that colour bars, else in its
    // own, in the shape of the walk's style.
    int DrawKLineBar(BarState* state, const StockDay* bar, CDragObjManager* group, BOOL rising, int barIndex,
                     const BarGeometry& geometry, const BarPens& pens);
    // The markers the bar carries (news; else trading signals, hints, memos, ex-rights) around
    // markerRect (body left, yHigh, body right, yLow), which the signal pictures move.
    void DrawBarMarkers(int x, int plotBottom, CRect* markerRect, const StockDay* bar);
    // The title of an indicator: name, description and the value of every drawn line at the bar, and
    // its icons; afterGroupMember when it continues the title of a figure drawn before it. Returns
    // the x where the texts end.
    int DrawIndicator(CTechAnalysisObj* indicator, const IndicatorLineDef& formula,
                      const CArray<CLineProperty*, CLineProperty*>* lines, int index, int decimals,
                      int xOffset, BOOL afterGroupMember = FALSE);
    // The pane's coloured items in the title strip, left to right while they fit; the end x.
    int DrawTopTexts(const std::vector<CToptextType>& items);
    // The same for a list of items, with arrow marks and a blue box for items with both flags.
    int DrawTitleItems(std::initializer_list<const CToptextType*> items);
    // The top cell of the value-axis area where the title icons start (kind 1 draws, 2 tests).
    CRect GetAxisTopRect(int kind) const;
    void DrawTitleIcons(int flags);
    // The flag of the title icon under the point, -1 none.
    int HitTestTitleIcons(int x, int y, int flags) const;
    // The title strip above the plot, from the owner figure's layout.
    void SetTitleStrip(int top, int bottom) {
        m_titleTop = top;
        m_titleBottom = bottom;
    }
    CRect GetTitleRect() const;

    // The selected title of the figure. Kind 0 also clears the selection of every other figure of
    // the pane, so that at most one shows a selected title; kind 3 only stores; kind 2 does nothing;
    // any other kind moves a current selection.
    static constexpr DWORD kSelectionShown = 0x100000;
    void SetSelectRect(int left, int top, int right, int bottom, const CGraphics* from, int kind);
    CRect GetSelectRect() const { return m_selectRect; }
    void ClearSelectRect();
    CRect GetSelectMarkRect() const;
    // The coordinate systems of the pane's figures, this one among them; not owned.
    void SetFigureList(std::vector<CGraphics*>* list) { m_figureList = list; }
    // 0 miss, 1 hit, 2 a shape that cannot be tested. Flags 0x4, 0x80 and 0x200 test an area, others
    // the segment between the rectangle's corners; the rectangle is normalised in place.
    virtual int HitTest(DWORD flags, const POINT* point, CRect* rect, int index);
    // The scale value at the point's row in *verticalText; 0 (and an empty text) off the plot.
    int GetValueTip(CString* verticalText, const POINT* point) const;
    // The pixel at which an item icon of value position (x, y) is centred.
    POINT ItemIconPoint(double x, double y) const;
    virtual void DrawItemIcons(CDC* dc, const GraphicsItemIcon* items, int first, int count,
                               const ColorProperty* style, CImageListEx* images);
    static int GetAxisOption();

protected:
    // The whole part of a pixel computation, saturated to int.
    static int PixelOf(double value);

    double m_logX0 = 0, m_logY0 = 0, m_logX1 = 0, m_logY1 = 0;

private:
    int LogValueToPixel(double v, double (*logarithm)(double)) const;
    // Where the ticks of a vertical scale run: the plot edge they meet, the start of minor and of
    // major ticks (labels stand there too), and where the power-of-ten mark goes relative to the
    // bottom tick.
    struct VerticalTicks {
        int edge;
        int minorFrom;
        int majorFrom;
        int markX;
        int markDy;
        int markAlign;
    };
    static constexpr int kNoLabel = -2147483647 - 1;
    BOOL IsKLineOwner() const;
    BOOL HasOwnerPane() const;
    BOOL IsOrdinaryPane() const;
    BOOL IsMultiDayPane() const;
    BOOL IsPercentMode() const;
    int ColumnStep() const;
    static BOOL IsHalfHourText(const CString& text);
    int TickY(int i) const;
    int ValueY(double v) const;
    double LogRatio() const;
    double ExponentDivisor(int room);
    void DrawExponentMark(int x, int y, int alignH, double divisor);
    template <class Label>
    void DrawVerticalTicks(const VerticalTicks& look, double divisor, const Label& label);
    BOOL IsLogScale() const { return m_scaleType == 4 || m_scaleType == 5; }
    bool FormatScaleLabel(double v, CString& text, COLORREF& colour) const;
    // The label of major tick i of a value scale from top to bottom, with the y it stands at.
    bool ValueScaleLabel(int i, double top, double bottom, double divisor, int& y, CString& text,
                         COLORREF& colour) const;
    void DrawLevelLabels(const double* levels, int count);
    int WriteDescription(const IndicatorLineDef& formula, COLORREF colour, bool groupMember, int x, int y,
                         int right);
    int WriteLineValues(CTechAnalysisObj* indicator, const IndicatorLineDef& formula,
                        const CArray<CLineProperty*, CLineProperty*>& lines, int index, int decimals, int x,
                        int y, int right);
    bool DrawBottomLabel(int d, int x, bool edge, bool ordinary, int step, int labelSpan, int& lastX,
                         int& lastIndex);
    void ShadePastDays();
    void DrawVerticalGrid();
    void DrawHorizontalGrid();
    void DrawCentreLine(int y);
    void DrawMaxMinMark(const CDispMaxMinValue& mark, int x, int markY, BOOL isHigh, BOOL highlight,
                        BarState& state);

    int m_intAxisTop = 0;
    int m_integerScale = 0;
    int m_rightScaleFlag = 0;
    BYTE m_layoutLocked = 0;
    int m_oldBkMode = 0;
    std::vector<double> m_levels;
    ColorEntryHolder m_backColor{"图形背景"};
    ColorEntryHolder m_gridVColor{"分时图，网格竖线"};
    ColorEntryHolder m_gridHColor{"分时图，网格横线"};
    ColorEntryHolder m_frameColor{"图形边框线"};
    ColorEntryHolder m_scaleLineColor{"图形坐标刻度线"};
    ColorEntryHolder m_scaleTextColor{"日线纵坐标文本"};
    int m_alignH = kAlignLeft;
    int m_alignV = kAlignTop;
    GraphicsOwner* m_ownerFigure = nullptr;
    CRect m_shadeRect;
    CDC* m_dc = nullptr;

    DWORD m_style = 0x50010;
    double m_rangeMin = 0, m_rangeMax = 0, m_baseValue = 0;
    int m_valueUnit = 1, m_valueDecimals = 0, m_valueFlags = 0;
    double m_rightBase = 0;
    double m_xMin = 0, m_xMax = 0, m_xOffset = 0;
    int m_xStep = 1, m_xDecimals = 0;
    double m_xPerPixel = 0, m_yPerPixel = 0;
    double m_placeLeft = 0, m_placeTop = 0, m_placeRight = 1, m_placeBottom = 1;
    int m_minExtent = 0;
    int m_scaleType = 0;
    CRect m_margins;
    AxisMetrics m_axis[4] = {{66, 45, 70}, {20, 20, 30}, {50, 35, 60}, {23, 20, 30}};
    CRect m_outerRect, m_givenRect, m_selectRect;
    int m_plotLeft = 0, m_plotRight = 0, m_plotTop = 0, m_plotBottom = 0, m_plotWidth = 0, m_plotHeight = 0;
    int m_xTicks = 50, m_yTicks = 50, m_xGrids = 10, m_yGrids = 10;
    BYTE m_tickLen[4] = {3, 3, 3, 4};
    int m_xTicksPerGrid = 5, m_yTicksPerGrid = 5;
    std::vector<CGraphics*>* m_figureList = nullptr;
    int m_titleTop = 0;
    int m_titleBottom = 0;
    struct PenKey {
        int style;
        int width;
        COLORREF colour;
    };
    std::vector<std::pair<PenKey, std::shared_ptr<CPen>>> m_pens;
    std::vector<std::pair<COLORREF, std::shared_ptr<CBrush>>> m_brushes;
    // The last trading-signal point and its serial (-1 none), joined to the next signal's.
    POINT m_pickPoint{0, 0};
    int m_pickSerial = -1;
};

// A line's entry in the legend beside the plot; without a colour a price line draws no selection marks
// either.
struct ChartLegendEntry {
    COLORREF colour = 0;
    int row = 0;
    const char* text = nullptr;
};

// The linear-scale coordinate system every figure owns.
class CUOLinear : public CGraphics {
public:
    BOOL SetLogicalRange(double x0, double y0, double x1, double y1) override;
    // The rectangle's corners are logical values; a coordinate of -1 stays -1.
    int HitTest(DWORD flags, const POINT* point, CRect* rect, int index) override;
    static int HasGradientOption();
    static BOOL IsValidInt(const int* value);
    static BOOL IsValidFloat(const float* value);

private:
    SHORT m_selectedId = -1;
    // The alarm of a formula sounds once in the life of the coordinate system.
    BYTE m_alarmPlayed = 0;

    void DrawFormulaPicture(const ValueAttachment& record, POINT at);
    // The segment P1-P2 with the extension the record asks for; the extended ends into P1 and P2.
    void DrawFormulaSegment(const ValueAttachment& record, POINT* p1, POINT* p2);
    void DrawFormulaText(const ValueAttachment& record, const ColorProperty& style, POINT at);
    void DrawFormulaStick(DWORD flags, const ColorProperty& style, const ValueAttachment& record, POINT p1,
                          POINT p2, float bodyWidth);
    // Signal lines and buy or sell marks of trading signals.
    void DrawFormulaSignal(const ValueAttachment& record, POINT p1, POINT p2);
    void DrawFormulaTrade(const ValueAttachment& record, POINT p1, POINT p2, float bodyWidth);
    // The band between two lines over one slot, and the area between a line and an edge or two lines.
    void DrawFormulaBand(const ValueAttachment& record, const ColorProperty& style, POINT p1, POINT p2,
                         POINT l, POINT m);
    void DrawFormulaArea(const ValueAttachment& record, POINT p1, POINT p2, POINT l, POINT m);
    // A skin picture over P2 as wide as the body, or an icon of the shared list at P1.
    void DrawFormulaAreaIcon(const ValueAttachment& record, POINT p1, POINT p2, float bodyWidth);
    // A band over the bar's slot the plot's height: a picture, a gradient or the line's colour.
    void DrawFormulaColumnBand(const ValueAttachment& record, const ColorProperty& style, const CRect* band,
                               float slotWidth);
    // A segment from the slot before to this one at the record's two values.
    void DrawFormulaSlotSegment(DWORD flags, const ColorProperty& style, const ValueAttachment& record,
                                const int* index, const SlotPos* slots, const CRect* band);
    void DrawRowProfile(const ValueAttachment& record);
    void DrawFirstPointRay(const ValueAttachment& record, double firstValue, const SlotPos* slots);
    void DrawPlotPicture(const ValueAttachment& record);
    int DrawPlotBackground(const ValueAttachment& record);
    int DrawOrderBars(const FormulaValue* values, int count);
    // A slope line from the point, mirrored or both ways by the record's mode.
    void DrawFormulaSlope(const ValueAttachment& record, POINT* p1, POINT* p2);
    // A candle of the record's open, high and low and the point's close in its slot.
    void DrawFormulaCandle(DWORD flags, const ColorProperty& style, const FormulaValue& close,
                           const ValueAttachment& record, const int* index, float bodyWidth,
                           const SlotPos* slots);
    void PlayAlarmOnce();

public:
    // The selected id of the candles, set when the mouse hits one.
    static constexpr SHORT kCandleSelection = 241;

    // Offsets inside the plot (x from its left, y above its bottom) to pixels; y stays within
    // top + 1 .. bottom - 1.
    POINT DataToPointF(double x, double y) const;
    // The mark of a selected series at a pixel point, drawn only more than spacing pixels right of
    // the last one (*lastX, updated); 1 when drawn.
    int DrawSpacedMarker(int x, int y, int* lastX, int spacing);
    // Candles of bars first .. first + count - 1 at the slot positions (slot 0 is bar first).
    void DrawCandles(BarState& state, CDragObjManager* group, const SlotPos* points, const StockDay* bars,
                     int first, int count, int bodyWidth, const BarPens& pens,
                     const CDispMaxMinValue* lowMarks, int lowCount, const CDispMaxMinValue* highMarks,
                     int highCount);
    // One output line of an indicator: values[i] stands at points[i]; barOffset + i is its bar.
    void DrawFormulaLine(DWORD style, const SlotPos* points, const FormulaValue* values, int count,
                         int barOffset, float barWidth, const ColorProperty& linePen, COLORREF up,
                         COLORREF down, SHORT lineId = -1);
    // The whole-line drawings: 1 when the walk over the line stops.
    int DrawFormulaSeries(DWORD flags, const ColorProperty& style, const SlotPos* slots,
                          const FormulaValue* values, int count, int* index, float bodyWidth,
                          CRect* band) override;
    // The renderer of the drawing functions' records at one point; always -1.
    int DrawFormulaPoint(DWORD flags, const ColorProperty& style, POINT* p1, POINT* p2,
                         const FormulaValue& value, ValueAttachment* record, int* index, float bodyWidth,
                         float slotWidth, const SlotPos* slots, POINT* l, POINT* m, CRect* band) override;
    using CGraphics::DrawLine;
    // An integer series as a line; zeros and no-value samples are skipped (an average line, named
    // "均线", keeps samples at the bottom), a gap leaves out the segment after it.
    void DrawLine(DWORD style, const SlotPos* points, const int* values, int count, double max, double min,
                  const ColorProperty& linePen, const ChartLegendEntry& legend = ChartLegendEntry());
    // Bars from the bottom; with prices, a bar below the previous price is drawn in the down colour.
    void DrawValueBars(DWORD style, const SlotPos* points, const int* prices, const int* values, int count,
                       double max, double min, COLORREF up, COLORREF down);
    // Bars from the middle row (the top without rows) by sign; the middle y goes to *middle.
    void DrawSignedBars(DWORD style, const SlotPos* points, const int* values, int count, int divisor,
                        int* middle, COLORREF up, COLORREF down);
    // The candle under the point among bars first .. end - 1 (points[i] is bar first + i), -1 none.
    int HitTestCandles(DWORD style, POINT point, const SlotPos* points, const StockDay* bars, int first,
                       int end, int barWidth);
    // The sample of an output line under the point, -1 none; a hit selects the line's id. bars[i]
    // is the bar of values[i], whose span the bar-marking styles test.
    int HitTestFormulaLine(DWORD style, POINT point, const SlotPos* points, const FormulaValue* values,
                           int count, const StockDay* bars, float barWidth, SHORT lineId);
    // The sign of the close's change against the previous bar (its own close without one).
    static int CompareClose(const StockDay* previous, const StockDay* current);
    // A point-and-figure column's ends put on the chart's grid of cells, and whether it rises.
    void SnapToFigureCells(BarGeometry& geometry, double xOffset, const StockDay* previous,
                           const StockDay& bar);
    void SetSelectedId(SHORT id) { m_selectedId = id; }
    BOOL IsSelectedId(SHORT id) const { return m_selectedId == id; }

    // The intraday price line; prices of 0 and the no-value markers are skipped, a gap breaks the
    // line. With fill, the area under it is shaded from the line colour to the paper colour.
    void DrawPriceLine(DWORD style, const SlotPos* points, const int* prices, int count, double max,
                       double min, const ColorProperty& linePen, BOOL fill, COLORREF paper,
                       const ChartLegendEntry& legend = ChartLegendEntry());

private:
    void DrawLegendEntry(const ChartLegendEntry& legend);
    void DrawStickBox(const CRect& band, bool barBox, COLORREF colour);
    // The samples of a formula line other than drawing-function records: the style's stick, box,
    // dot or segment at one sample.
    struct FormulaLineDraw;
    void DrawFormulaSample(FormulaLineDraw& draw, int i, double v, POINT at, POINT zero, const CRect& band);
    void DrawColouredStick(FormulaLineDraw& draw, int i, double v, POINT at, POINT zero, const CRect& band);
    void DrawSegmentFromPrevious(FormulaLineDraw& draw, POINT at);
    // The zero level and the line run on from its last sample to the plot's right, where the style asks.
    void DrawFormulaLineEnds(const FormulaLineDraw& draw, CPen* line, const CRect& plot);
    // The points of a sample's drawing-function record handed to DrawFormulaPoint, or the whole-line
    // kinds handed to DrawFormulaSeries; 1 when the walk over the line stops.
    int DrawRecordOfSample(DWORD style, const SlotPos* points, FormulaValue* values, int count, int i,
                           POINT previous, float barWidth, const ColorProperty& linePen, CRect band,
                           bool& firstPolyline);
};

// A picture named by a formula stays inside the program folder: no absolute path, no drive, no way
// up, no control characters.
BOOL IsSafeFormulaPicture(const CString& name);

// The line drawer marks the second x of a span line whose next sample is a gap with this bit.
inline constexpr LONG kSpanBeforeGapMark = 0x10000;

// Whether values are present: 0x7FFFFFFF (the formula engine's missing value) and 0x80000000 (an
// empty range) are missing.
BOOL IsValidValue(const void* record);
BOOL AreValuesValid(std::initializer_list<const void*> records);
BOOL AreDoublesValid(std::initializer_list<const double*> values);
// Shared by every coordinate system; the title drawing starts this far right of the selection.
int GetTitleIndent();
