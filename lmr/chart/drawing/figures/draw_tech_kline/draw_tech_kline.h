#pragma once
// The K-line and indicator figure: a window of a bar series that belongs to the pane, one bound
// indicator whose output lines it draws, the zoom (bar and body width), the cursor bar and the
// marks of local highs and lows. Every figure of the chart panes derives from it.
#include "lmr/chart/drawing/figures/bar_state.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"

#include "common/stock/bar_records.h"

#include <functional>
#include <memory>
#include <vector>

class CDragObjManager;
class CDrawBitBut;
class CLineProperty;
class DrawLineHost;
class CExpression;
class CMenu;
class KLinePane;
class KLineTrendPane;
class CTechAnalysisObj;
class CUODataSource;
class CWnd;
class OverlayStockData;
struct IntervalStatRecord;
struct MarketKindEntry;
struct OutputDisplayRecord;

// The record with which the pane hands a series to its figures.
struct SeriesUpdate {
    // The K-line answer type: the pane's own current series after an answer or a relayout.
    static constexpr SHORT kKLineAnswer = 0x0A01;

    SHORT kind = 0;
    int count = 0;
    int start = 0;
    StockDay* bars = nullptr;
    void* source = nullptr;
    int sourceParam = 0;
};

// The one-byte move hint passed with moves; 255 is no kind.
struct MoveHint {
    BYTE kind = 255;
};

// What MarkLocalExtremes sums over the bars besides the extremes.
struct TextPair;

// What a K-line figure asks its pane about the calendar of its bars.
class KLineCalendar {
public:
    virtual ~KLineCalendar() = default;
    // The first bar at or after index where a calendar unit (week, month, year by period) begins;
    // below 0 when there is none.
    virtual int NextCalendarBoundary(int index) = 0;
    // The same for the pane's chosen time interval.
    virtual int NextTimeIntervalBoundary(int index) = 0;
};

// The marked interval of bars: how many and where it ends (kept as the interval statistics fill it).
struct IntervalRecord {
    float count = 0;
    float endPosition = 0;
};

struct IntervalStats {
    double volumeSum = 0;
    int index[3] = {-1, -1, -1};
    double value[2] = {0, 0};
};

class CDrawTechKLine : public CUOMinuteFigure {
public:
    // The two zoom tables: bar widths in pixels by step.
    static constexpr int kStepsA = 24;
    static constexpr int kStepsB = 17;
    static const float kZoomTableA[kStepsA];
    static const float kZoomTableB[kStepsB];
    // The steps of the table a flag chooses: the second table's when it is set.
    static constexpr int ZoomStepCount(int flag) { return flag != 0 ? kStepsB : kStepsA; }
    static constexpr float kFitAll = 0.01f;
    // Same-length deliveries recompute the indicator at most this often.
    static constexpr DWORD kRecalcInterval = 3000;

    // The display-flag word that the figure's set-bits and clear-bits operations change.
    WORD displayFlags = 0;

    CDrawTechKLine();
    // A moving-cost figure: two empty rectangles, no indicator.
    explicit CDrawTechKLine(int unused);
    CDrawTechKLine(const RECT& rect, const RECT& margins, const char* name, int zoomStep,
                   CDrawTechKLine* sourceFigure, CExpression* expression);
    // Mode -1 makes a time-trend figure.
    CDrawTechKLine(const RECT& rect, const RECT& margins, int mode, int zoomStep);
    ~CDrawTechKLine() override;

    // Layout, zoom and window.
    int SetZoom(int step, CUOView* view, CDrawTechKLine* sourceFigure, int trendCount);
    int CanZoom(int step, int direction);
    // The widest step of the zoom table whose bars are no wider than the bars shown (a layout that
    // fits every bar in stretches narrower steps to the same picture); -1 in a pane of the other
    // table.
    int ShownZoomStep() const;
    void RecalcLayout(int mode) override;
    void SetFirstVisible(CUOView* view, int first, BOOL forced);
    // Drags the window of every figure of the pane by the bars between the two points, and the
    // values of the figure's group by the pixels between them once the value window is set (the
    // pan mode's switch, hint 5, sets it; hint 6 fits the scales again); near the series start it
    // asks the pane for earlier bars instead, at most once in kHistoryAskInterval. 1 when the
    // window moved.
    int DragScroll(POINT point1, POINT point2, int hint);
    static constexpr ULONGLONG kHistoryAskInterval = 2000;
    void MoveView(CUOView* view, int amount, const MoveHint* hint);
    int PageCursor(int step, BOOL reset);

    // Coordinates.
    double GetBarX(int index) const;
    double GetSlotX(int index) override;
    int ValueToY(int value) const;
    POINT DataToPoint(const CDoublePoint& point) override;
    int IndexAtPoint(POINT point, BOOL exact) override;
    int HitTestBar(int x, int y, BOOL wholeSlot);
    // The bar of a time key: 1 with the first bar at or after the key, -2 with the last index when
    // the key lies past the last bar, 0 before the first bar or without bars.
    int TimeToIndex(double key, int* index);
    // The key of a bar index: 2 inside the data, 1 with the first key for a negative index, 3 with
    // the last key past the last bar, 0 without bars.
    int IndexToTime(int index, double* key);
    void MoveCursorTo(int index, CUOView* view, CDC* dc);
    // Moves the values drawn by pixels of the plot: positive pixels lower both bounds, so the
    // values rise with a pointer dragged up.
    void ShiftValueRange(int pixels);

    // The value window: the indicator's range as a strip of pixels at the scale of the range given,
    // which the vertical drag may then move. Hint kKeepValueWindow leaves it as it is. 0 when no
    // window could be made.
    static constexpr int kKeepValueWindow = 11;
    int SetValueWindow(double minimum, double maximum, int hint);
    int GetValueScrollTop() const { return static_cast<int>(valueScrollTop); }
    int GetValueScrollBottom() const { return static_cast<int>(valueScrollBottom); }

    // Series, indicator binding and dates.
    void SetData(const SeriesUpdate& update, CUOView* view, BOOL keepCursor, int cursor);
    int SetIndicator(CTechAnalysisObj* indicator, int unused, CUOView* previousView);
    void SetDataCount(int count) override;
    int GetBarDate(int index, DWORD* date) override;
    int FindBarByDate(DWORD date, int* index) override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    CTechAnalysisObj* GetIndicator() override { return indicator.get(); }
    BOOL HasKLineIndicator() override;

    // The tip of the marker under the point near bar index: 1 when written.
    int GetMarkerTip(TextPair* tip, int index, int x, int y);
    // A double click on a marker of the K-line (OnMarkerDoubleClick), else on a value axis the
    // indicator's parameters; TRUE when either took it.
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    // A marker of the K-line: an ex-rights event asks the view for the finance data, a memo opens the
    // memo book, news is taken; TRUE when a marker took it.
    BOOL OnMarkerDoubleClick(int x, int y, CUOView* view);

    // Vertical lines where a calendar unit or a time interval begins (with the pane's calendar).
    void DrawGridColumns(CDC* dc);
    void DrawTimeIntervalLines(CDC* dc);

    // Drawing.
    void Draw(CDC* dc, CUOView* view) override;
    // The value range the next Draw scales the figure to.
    void RangeToDraw(double* min, double* max);
    void DrawBars(CDC* dc, int unused, int from, int count, BarState* state);
    void DrawTitle(CDC* dc, int offset);
    // The bars of the window in the walk record's style; -1 while no bar is in view, else the number
    // of bars given to the drawing.
    int DrawBarSeries(CDC* dc, BarState* state);
    // The four icons at the top right of a moving-cost figure.
    void DrawIcons(CDC* dc, int param);
    // The icon of the moving-cost figure's row under the point (27 settings, 59/58/57 the forms), 0
    // for none; a press on one hands its command to the page frame.
    int MoveCostIconAt(int x, int y) const;
    BOOL PressMoveCostIcon(int x, int y);
    // The chip distribution of the bar under the cursor (the newest bar without one), its caption in
    // the rectangle of the view's first command object.
    void DrawMoveCost(CDC* dc, int param);
    // The figure's own button row at the top right of its chart area, unless its pane draws it.
    void DrawIconButtons(CDC* dc, CGraphics* coordinates, KLinePane* buttonPane);
    void* GetButtonBar() override;
    // One indicator line over the visible slots.
    void DrawSeries(LONG drawFlags, CDC* dc, double min, double max, const FormulaValue* series, int first,
                    int count, const ColorProperty& style, SHORT lineId);
    // The sample of a series (or a candle) under the point among bars first .. first + count - 1.
    int HitTestSeries(int x, int y, DWORD flags, const FormulaValue* series, int first, int count,
                      SHORT lineId);
    int HitTestBars(int x, int y, int first, int count, DWORD flags);
    int GetPriceRange(int from, int to, int* low) const;
    void MarkLocalExtremes(int from, int to, CDispMaxMinValue* lowest, CDispMaxMinValue* highest,
                           IntervalStats* stats);
    double GetVisibleMin();
    double GetVisibleMax();
    // One step of the user's vertical zoom: the fixed range narrows (zoomIn) or widens by a hundredth
    // of the bars' range on each side, and goes back to automatic once it no longer holds them all.
    void StepValueZoom(BOOL zoomIn);
    double GetIndicatorMin();
    double GetIndicatorMax();
    double GetBaseValue() const;

    // Services to the bound indicator and the panes.
    // The formula-change notice: recomputes when the formulas were compiled again or the indicator
    // uses the changed formula.
    void Layout(CUOView* view, UINT message, void* formula) override;
    void SetCaption(const char* text) override;
    // An empty text names the instrument, or the pair of an arbitrage pane, followed by the suffix.
    void SetArbitrageCaption(const char* text, const char* suffix);
    // What a K-line title writes after the formula's name (the pane's period in brackets, the part
    // from "【" on highlighted); the second text, when given, replaces the formula's display name.
    void SetTitleText(const CString& text, const CString& second);
    const CString& GetTitleText() const { return titleText; }
    int RecalcIndicator();
    // Binds an indicator of an intraday pane's figure; asked twice for one formula it switches it off.
    void SetIndicatorByName(const char* formulaName, CExpression* expression);
    // An indicator figure on the intraday pane's price scale; fixedMax and fixedMin -1 mean none.
    void DrawOnScale(CDC* dc, int a, KLineTrendPane* trendPane, BOOL noGrid, int maxCount, float givenMax,
                     float givenMin, float base);
    void UpdateIndicatorData(const SeriesUpdate& update, CUOView* view, int mode);
    // The figure drawn into rect around the centre bar, every field of its layout kept.
    void DrawSnapshot(CDC* dc, int centre, const RECT& rect);
    BOOL IsInFirstGroup() const override;

    // The pane's data holder and the engine's data source the indicator computes over.
    CDrawTechKLine* SetStockData(OverlayStockData* holder) {
        stockData = holder;
        return this;
    }
    // The source of a figure that no pane serves.
    void SetDataSource(CUODataSource* source) { dataSource = source; }
    CUODataSource* GetDataSource() const;
    const StockDay* GetBars() const { return bars; }
    int GetFirstVisible() const { return firstVisible; }
    int GetVisibleCount() const { return visibleCount; }
    int GetVisibleEnd() const;
    // The number of bars the pane has asked for.
    void SetRequestedCount(int n) { requestedCount = n; }
    int GetRequestedCount() const { return requestedCount; }
    // While the pane zooms under its cross cursor it holds the cursor on the bar of that time
    // (held 1); a zoom then keeps that bar in the window. Held -1 lets it go.
    void HoldCursor(int held, DWORD time) {
        cursorHeld = held;
        heldCursorTime = time;
    }
    // The coordinate system's chart area: the figure's own area also holds its axes.
    CRect GetPlotRect() const override;
    // Whether the window reaches the holder's last bar.
    BOOL ShowsEnd() const;
    BOOL IsPaneKind1() const;
    int GetPaneCounterSpan() const;
    BOOL IndicatorHasStyleCommand(int code) const;
    // The object that answers for a style code: the indicator when its style word holds the code's
    // bits, none when it does not, and the figure itself without an indicator.
    CObject* GetIndicatorStyleItem(BYTE code);
    BOOL IsUpBar(int index) const override;
    // The pane's period code into out[1] and its bar count into out[0]; nothing without a holder or
    // a pane.
    void GetPanePeriod(SHORT out[2]) const;
    BOOL IsPaneState1() const;
    // The pane completes the record of a text or picture output.
    void FillDisplayRecord(OutputDisplayRecord* record) const;

    // Drawing lines: the figure's list of lines, its tool handling and its lines file.
    DrawLineHost* GetLineHost();
    // A press elsewhere lets go of the selected line when the point is off it.
    void ClearHoverIfOut(int x, int y);
    BOOL HasSelectedLine() const;
    // Where the figure's title strip shows its caption, up to the end of the text drawn last.
    RECT GetTitleRect() const;
    BOOL IsOverSelectedLine(int x, int y) const;

    // The mouse as the pane hands it on with its hint of what it expects; the figure writes back
    // what it made of the press. A press armed for panning (hint 17) drags the pane's bars; a right
    // press on a bar answers hint 2, which opens the context menu at once.
    static constexpr BYTE kPanHint = 17;
    static constexpr BYTE kTimeAxisHint = 18;
    static constexpr BYTE kBarMenuHint = 2;
    static constexpr BYTE kPlainHint = 1;
    static constexpr BYTE kLineHitHint = 0;
    static constexpr BYTE kBandHint = 16;
    // TrackMouse flags of a box drawn while the right button is held.
    static constexpr int kBandTracking = 2;
    BOOL OnLButtonDown(UINT flags, int x, int y, MoveHint* hint);
    // A press on the title of a figure of a K-line pane is the pane's (it asks for an instrument).
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnRButtonDown(UINT flags, int x, int y, CUOView* view, MoveHint* hint);
    using CUOMinuteFigure::OnLButtonDown;
    using CUOMinuteFigure::OnRButtonDown;
    // A tracked drag moves the window of every figure of the pane by the bars it spans.
    int OnTrackAction(int flags, int x0, int y0, int x1, int y1, int action) override;
    int CreateTradeLine(const BYTE* record, int length) override;
    int HitTestHandles(int x, int y, CUOView* view, int message, int flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    void EditProperties(int code, int argument) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CUODrawObj::OnKeyDown;
    // Draws the lines with the flag of the view's pass (0 buffered picture, 1 screen).
    void DrawOverlay(CDC* dc, int flag) override;
    // The context menus: of a marked interval, of an indicator, of a K-line indicator, of a drawing
    // line, of an overlay figure, and of the value axis.
    static constexpr UINT kSelectionMenu = 26005;
    static constexpr UINT kIndicatorMenu = 26006;
    static constexpr UINT kKLineMenu = 26009;
    static constexpr UINT kValueAxisMenu = 26010;
    static constexpr UINT kLineMenu = 26015;
    static constexpr UINT kOverlayMenu = 26080;
    static constexpr UINT kPeriodMenu = 26033;
    // The drawing-line types whose menu offers a copy.
    static BOOL IsCopyableLine(const char* typeName);
    // The release of the right button: the selected line's menu, else with flags the menu of the
    // marked interval (flags 38) or of the figure; flags 0 open none.
    BOOL OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) override;
    // A press on a value axis (hint 14): kind 2, a right press, opens the axis menu; kind 1, a left
    // press, opens none. The title's icon row in the axis' top cell takes its presses first
    // (hint 19). 1 when the press was there.
    int HandleAxisMouse(int kind, int x, int y, MoveHint* hint);
    // The icon of the title's icon row under the point (its figureType bit), or -1.
    int TitleIconAt(int x, int y) const;
    // The periods the pane can switch to, opened where a right press on the time axis stayed put.
    BOOL ShowPeriodMenu(CUOView* view, int x, int y);
    // The figure's menu commands: the zoom into the marked interval, the interval's data copy, and
    // what the indicator takes while one of its items is marked.
    BOOL OnCommand(UINT id, int code) override;

    // Zoom by the mouse. A drag box (any hint but 9, 10 and 18) records the interval under it as
    // the zoom message; a horizontal drag (point1.x the distance) sends its stretch to the pane.
    int SelectRange(POINT point1, POINT point2, int hint);
    // 0 for no message; kinds 1 and 2 write the zoom step reached.
    int ApplyZoomMessage(const ZoomMessage* message, int* step);
    int ApplyZoomSpec(const ZoomInAndOutData* record, int* step) override;
    int OnTrackedRect(int x0, int y0, int x1, int y1, int action) override;
    const ZoomMessage& GetZoomMessage() const { return zoomMessage; }

    // The data tip of the point over bar index: the bar's values on a K-line, the values of the
    // indicator line hit elsewhere, and always the date and the value at the pointer's height.
    BOOL GetValueText(TextPair* tip, int index, POINT point, int flags) override;

    // Replay: the window starts at the first bar at a small zoom and the controller steps the last
    // bar shown; stopping restores the window's end and the zoom.
    CReplayer* StartReplay() override;
    CReplayer* StopReplay() override;
    void StepReplay(int step) override;
    // The replay position of the first bar at or after the moment (a SYSTEMTIME), the last bar
    // for a later moment; -1 without bars.
    int FindReplayIndex(const void* timeRecord) override;
    // Live recalculation at most once per kRecalcInterval: 1 when it may run now (and the time is
    // taken), else 0.
    int CanRecalcNow();

    // Dates of slots past the last bar and the anchors of drawing lines. GetBarDateAt: 2 inside the
    // series, 1 before it with the first date, 3 past its end with the slot's date, 0 without bars.
    int GetBarDateAt(int index, DWORD* date);
    int CopyBar(int index, StockDay* out) const;
    // The date slot index would have after the last bar (dated last); 0 when it has none.
    DWORD GetFutureDate(DWORD last, int index);
    // Adds the slots from the last bar to the date to *count: 1, or 0 when the date cannot be counted.
    int CountFutureBars(DWORD date, int* count);
    // An anchor (date, value) to pixels, the slots past the last bar included; x 0x7FFFFFFF when the
    // date has no slot, (-1, -1) for an empty scale.
    POINT DataToPoint2(const CDoublePoint& point);
    // The y of the anchor's value on the linear scale; 0 for an empty one.
    int ValueToPoint(const CDoublePoint& point) const;

    // Interval statistics. The stage-statistics window hands over its 22 controls in the order of
    // its fields (20 and 21 its begin and end date pickers); the flag has no effect. Both answer 0.
    static constexpr int kStatisticsFields = 22;
    int StatisticsByDates(CWnd* const* controls, int flag);
    int StatisticsBySelection(CWnd* const* controls, int flag);
    // 1 when the record was filled for its dates, its last box (dates -1) or the first bars (mode 1).
    int FillIntervalRecord(IntervalStatRecord* record);
    // The highest high and lowest low in view as percentages of the first open in view; 0 with
    // both 0 when there is no such open.
    int GetPercentRange(double* highPercent, double* lowPercent);
    // Bars from the bar of one date to the bar of the other, both counted; 0 when one has no place.
    int CountBarsBetween(int startDate, int endDate);
    // The change text of a drawing line's two anchors (date, value); 1 when written.
    int GetChangeText(const CDoublePoint* anchors, CString* text);

    IntervalRecord* GetIntervalRecord() { return &interval; }
    BYTE IsStacked() const { return stacked; }
    // An overlaid member of a figure group, not its first member.
    void MarkStacked(BOOL on) { stacked = on ? 1 : 0; }
    CRect GetDataRect() const { return chartRect; }
    void GetRatio(double* ratio) const { *ratio = 1.0; }
    float GetBarWidth() const { return barWidth; }
    float GetBodyWidth() const { return bodyWidth; }
    const std::vector<std::unique_ptr<CDispMaxMinValue>>& GetLocalHighs() const { return localHighs; }
    const std::vector<std::unique_ptr<CDispMaxMinValue>>& GetLocalLows() const { return localLows; }

    // Fields, in the figure's own order.
    int buttonsWidth = 0;
    StockDay* bars = nullptr;
    std::unique_ptr<CTechAnalysisObj> indicator;
    int firstVisible = 0;
    float barWidth = 0;
    float bodyWidth = 0;
    int savedFirst = -1;
    int savedFromEnd = -1;
    int titleOffset = 0;
    int shiftBars = 0;
    OverlayStockData* stockData = nullptr;
    BYTE layoutFrozen = 0;
    ULONGLONG lastCalcTime = 0;
    int dayCount = 0;
    // The bar width in force when the replay started.
    float replaySavedWidth = 0;
    int locateMode = -1;
    int locateDate = 0;
    BYTE axisPressed = 0;
    // Set by the pane while a press may drag the bars, and the drag state its release clears.
    BYTE panArmed = 0;
    int dragState = 0;
    double fixedMin = 0;
    double fixedMax = 0;
    BYTE showGrid = 1;
    int showSeparators = 0;
    int centreDate = 0;
    int centreRequest = 0;
    int centreIndex = -1;
    int keepFromEnd = 0;
    int requestedCount = 0;
    int cursorHeld = 0;
    DWORD heldCursorTime = 0;
    POINT hoverPoint{0, 0};
    std::vector<std::unique_ptr<CDispMaxMinValue>> localHighs;
    std::vector<std::unique_ptr<CDispMaxMinValue>> localLows;
    int styleChanged = 0;
    int rightBlankBars = 0;
    int overlayScale = 0;
    // The value window (SetValueWindow): its whole height in pixels (0: the values cannot be
    // dragged), its top and bottom, and its position in values.
    int valueScrollExtent = 0;
    float valueScrollTop = 0;
    float valueScrollBottom = 0;
    float valueScrollPos = 0;
    // The width the pane's button rows take on the title strip.
    int titleIndent = 0;
    // Set by the pane after its figures or overlays change: this is the pane's first figure and
    // shows K-line bars beside a further one, or the first further figure that shows them.
    BYTE firstKLineMark = 0;
    BYTE furtherKLineMark = 0;
    IntervalRecord interval;
    // The pane's calendar of the bars; not owned, null without a pane.
    KLineCalendar* calendar = nullptr;
    // The figures of the pane that move and colour bars together; not owned.
    CDragObjManager* group = nullptr;
    // The pane that holds the figure; not owned, null without a pane.
    KLinePane* pane = nullptr;
    // Set by the pane while it applies a pushed quote: it repaints what the push changed itself, so
    // the figure's own redraws wait.
    BYTE redrawsHeld = 0;
    // Made on first use.
    std::unique_ptr<DrawLineHost> lineHost;
    // Made on first use.
    std::unique_ptr<CDrawBitBut> iconButtons;
    CString titleText;
    CString titleText2;

private:
    void Init(const char* name, int zoomStep, CDrawTechKLine* sourceFigure, CExpression* expression);
    // The axis margins measured with the view window's DC when there is one; that measure also
    // sets the row height of an indicator figure.
    CRect MeasureAxisMargins();
    int BarTotal() const;
    // A held cursor's bar that a new layout left outside the window becomes its first or last bar.
    void KeepHeldCursorInView();
    // The indicator's range over the window into valueMin and valueMax; the top is kept a whole
    // number of units above the bottom and scaleStep follows.
    void TakeIndicatorRange(int from, int to);
    // The rounded span of a value range; the step of one grid row into *step.
    double RoundScale(double range, double* step) const;
    // The coordinate system's scale for the range, by the kind of indicator bound.
    void ApplyScale(double min, double max);
    // A moving-cost figure draws only on a day chart; elsewhere it says so.
    void DrawMoveCostFigure(CDC* dc);
    // The pane whose bars the figure shows: the pane of its data holder, else its own.
    KLinePane* BarsPane() const;
    // On a day chart with the distribution switched on: draws it inside this figure, or hands this
    // figure's place, scale and bars to the separate moving-cost figure.
    void ShowMoveCost(CDC* dc);
    // One-pixel lines above and below the chart area while the view marks its pane as selected.
    void MarkSelectedPane(CDC* dc);
    static constexpr DWORD kSelectedPaneStyle = 0x8000;
    // The pane's main K-line figure when the indicator is drawn on its scale, else null.
    CDrawTechKLine* ScaleSourceFigure() const;
    // Whether the figure shows its values as percentages of its parent's scale.
    bool ShowsPercentView() const;
    void LayoutSlots(const CRect& area);
    void LayoutTimeGrid(const CRect& area);
    void LayoutRows(const CRect& area);
    void FollowWindow(int mode, int viewEnd);
    BOOL IsCutStyle(DWORD mask) const;
    // The visible member of the group drawn before this figure, or null.
    const CDrawTechKLine* GroupNeighbourBefore() const;
    void Redraw(CUOView* view);

    // The menus.
    int ShowFigureMenu(CUOView* view, UINT id, int x, int y, const std::function<void(CMenu*)>& prepare);
    void PrepareValueAxisMenu(CMenu* menu) const;
    UINT FigureMenuId() const;
    BOOL OnLineContextMenu(int x, int y, CUOView* view);
    // Whether a press lands on one of the indicator's lines (which marks it).
    BOOL TestsLinesAt(int x, int y, MoveHint* hint);

    // The zoom.
    float WidestStep() const;
    void TakeBarWidth(float width);
    int SendZoomMessage(UINT key);
    // A box that zooms nothing: the figure is only drawn again.
    void DropSelection();
    // Kinds 3, 4, 1027 and 1028: a new bar width around the anchor bar; 1 when it changed.
    int ZoomAround(const ZoomMessage& message);

    // The pane's period code, -1 without a pane.
    int PanePeriodCode() const;
    // A drag of slots bars (positive: towards earlier bars) at an end of the series: blank slots
    // open after the newest bar or close again, and *first keeps the newest bar in view; false when
    // no more slots may open.
    bool TakeDragPastEnds(int slots, int* first);
    // Visits this figure, or every K-line figure of its pane when it has one.
    template <class Visit> void ForEachPaneFigure(Visit visit);
    // The move hints of the value window: reset over the indicator's whole range, dragged by
    // pixels, its edge scrolled by pixels.
    void ResetValueWindow();
    void DragValueRange(int pixels);
    void ScrollValueWindow(int pixels);
    // The values pixels of the plot are worth at the scale drawn last (signed as ShiftValueRange).
    double ValueShiftOf(int pixels) const;
    // Moves the range the figure draws by shift in its indicator's units.
    void ShiftValuesBy(double shift);
    // The volume chart scales by the ranges of its lines rather than its indicator's.
    bool DrawsLineRange() const;
    // Day bars, or bars of a minute period that carry day dates.
    bool IsDayLikeSeries(int period, DWORD lastDate) const;
    // The market kind of the instrument shown, with its trading sessions; null without one.
    const MarketKindEntry* SeriesMarketEntry() const;

    // The bar run of the last box dragged over the bars: its first bar into *start, its bar
    // count as the answer; 0 when the box leaves none in view.
    int SelectionRun(int* start) const;
    // Writes the statistics of bars start .. start + n - 1 into the window's fields.
    void FillStatisticsFields(CWnd* const* controls, int start, int n, short amountDecimals);

    // The text of the bar under the pointer on a K-line, of the hit line elsewhere.
    void BuildKLineTip(TextPair* tip, int index) const;
    void BuildIndicatorTip(TextPair* tip, int index, const CLineProperty* hit) const;
    void WriteValueLabel(TextPair* tip, POINT point) const;

    CUODataSource* dataSource = nullptr;
    // The last zoom the mouse asked for, and the step back it remembers.
    ZoomMessage zoomMessage;
    ZoomInAndOutData zoomBack{};
};
