#pragma once
// The K-line pane of the technical-analysis page: one instrument in one period, a main "KLINE"
// figure with sub-figures in groups below it, splitter bars between them, a top button row, the
// bar holders of every instrument it shows, its K-line requests, its stock change and its zoom.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/arbitrage_pair.h"
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/draw_tech_kline/draw_tech_kline.h"
#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/drawing/figures/overlay_stock_data.h"
#include "lmr/chart/framework/chart_data_source.h"
#include "lmr/chart/kline/indicator_group_text.h"
#include "lmr/chart/kline/kline_ask.h"
#include "lmr/chart/kline/kline_cursor_records.h"
#include "lmr/chart/kline/kline_day_marks.h"
#include "lmr/chart/kline/kline_push_repaint.h"
#include "lmr/chart/kline/news_event_marks.h"
#include "lmr/chart/tables/info_mine_list.h"

#include "platform/window/win_messages.h"

#include <functional>
#include <memory>
#include <vector>

class CDragObjManager;
class CDrawYSplitter;
class CMenu;
class CUOBourseInfo;
struct KLineAnswer;
struct KLinePageSettings;
struct MarketKindEntry;
struct PaneNotifyRecord;
struct QuoteEntry;
struct ZoomInAndOutData;
struct ZoomMessage;
struct ZovWizardData;

class CCutTechAnalysis : public CCutBase, public KLinePane, public KLineCalendar {
public:
    // Figure ids the pane gives its fixed figures.
    static constexpr DWORD kMainFigureId = 0x20000;
    static constexpr DWORD kVolumeFigureId = 0x20001;
    static constexpr DWORD kMacdFigureId = 0x20002;
    static constexpr DWORD kNetValueFigureId = 0x20003;
    static constexpr int kMaxGroups = 36;
    // The page's command code with which a formula is laid on the pane.
    static constexpr int kFormulaDropCode = 0x1002;
    // The layout mode that keeps the stored group heights at the next layout.
    static constexpr int kKeepHeightsLayout = 3;
    // The view's pane style of the pan mode.
    static constexpr DWORD kPanModeStyle = 0x8000;
    // The view's pane style set while a figure's drawing-line tracking holds the cursor.
    static constexpr DWORD kCursorHeldStyle = 0x10000;
    // Coordinate-system style of price coordinates; without it the main group shows percentages.
    static constexpr DWORD kPriceScaleStyle = 0x2000000;
    // Figures of instruments laid over the main chart.
    static constexpr DWORD kOverlayFigureStyle = 0x40000;
    static constexpr int kRepeatLimit = 5;
    // How an instrument is laid over the pane: chosen by the user, as a figure of its own with a
    // given id, or again from the stored list.
    static constexpr int kOverlayChosen = 0;
    static constexpr int kOverlayOwnFigure = 1;
    static constexpr int kOverlayListed = 2;
    // The formula an arbitrage pane draws against its second instrument.
    static constexpr const char* kArbitrageFormula = "TLFX";
    // Sent to the page frame, which compiles the arbitrage formula again from the message's text.
    static constexpr UINT kArbitrageFormulaMessage = WM_USER + 912;

    CCutTechAnalysis();
    CCutTechAnalysis(const RECT& rect, CUOView* view, StockUserInfo* stock, int chartCount, int period,
                     StockUserInfo* secondStock);
    // Until groups can be built from a stored indicator-group list the pane takes its default
    // layout; the list stays the caller's.
    CCutTechAnalysis(const RECT& rect, CUOView* view, StockUserInfo* stock, int chartCount, int period,
                     BYTE pageByte, BYTE mode, std::vector<ZovWizardData*>* groupList);
    ~CCutTechAnalysis() override;

    void InitLayout(int fromCurrent) override;
    // The page file's record of the pane: period, zoom, group heights and every group's figures by
    // formula; storing also keeps the layout as the daily initial groups of the profile.
    void Serialize(CArchive& ar) override;
    // Without data: the pane's block of the view's page record (a KLinePageSettings).
    void GetStateRecord(void* out, void* data) override;
    // The shown bars with every indicator's values, then each overlay's bars, as tab-separated text
    // (a picture for kind 2). 1 when written, -1 on failure.
    int Export(const char* fileName, int type, HWND window) override;
    int OnEscape() override;
    void ShowInfoBox(BOOL show, const RECT& rect) override;
    BOOL ChangeStock(StockUserInfo* stock) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    CUOMinuteFigure* GetMainFigure() override;
    CUOMinuteFigure* GetBottomFigure() override;
    BOOL ShowsRightValueAxis() const override { return m_bRightAxis != 0; }
    int GetDataCount() override;
    int GetCursorIndex() override { return m_nCursorIndex; }
    int HasOverlays() override { return m_arData.size() > 1 ? 1 : 0; }
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    // A pushed list of the information items of the days replaces the pane's.
    void OnPush(void* event, CUOView* view) override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    int ArrangeFigures(const RECT& rect, CUOView* view, int keepProportions) override;
    // Moves the figure of id into the group of the target's figure, laid over that group's first
    // member; a group left empty goes. With split the figure leaves its group for one of its own
    // above the target's (the two groups trade members when it cannot). -100 and -200 stand for the
    // top and the bottom group. 0 when refused at once, else 1.
    int MoveFigure(DWORD id, DWORD targetId, int split);
    void Draw(CDC* dc, CUOView* view) override;
    // After the picture reached the window: the cross cursor and its labels again, on the window.
    void DrawOverlay(CDC* dc, int flag) override;

    // The mouse, as the page hands it to the pane under the pointer.
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnLButtonUp(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    BOOL OnRButtonDown(UINT flags, int x, int y, CUOView* view, int* result) override;
    BOOL OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) override;
    // True on the time-axis strip of the bottom figure.
    BOOL OnPointerOver(UINT flags, int x, int y) override;
    RECT GetCursorRect() override;
    int HideCursor() override;
    int HideCursorIfOutside() override;
    // A double click on a sub-chart keeps the layout and shows that group alone beside the main
    // chart; the next one brings the kept layout back. 1 when the layout changed.
    int MaximiseGroup(CDrawTechKLine* figure);
    // A pane opened again leaves a maximised group: the kept layout comes back and is dropped.
    void DropTemporaryIndicators();
    void DrawTradeProfit(CDC* dc);
    static CString GetEventThemeName(int index);

    // The cross cursor and what it shows.
    void OnCursorIndex(int index, int y, CUOView* view) override;
    void UpdateCursorInfo(CUOView* view, CDC* dc);
    void FillCursorBox(const CursorBarRecord& record);
    // The detail-box rows of the record and the box flags they go with.
    CStringArray* CursorBoxRows(const CursorBarRecord& record, CStringArray* rows, DWORD* flags);
    void RefreshCostDistribution(OverlayStockData* holder, int index);
    int HitTestHandles(int x, int y, CUOView* view, int flag, int extra) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int extra) override;
    // The cross-cursor switch (an argument of 1 or more), else the active figure's own.
    void EditProperties(int argument, int unused) override;
    HCURSOR GetHandleCursor(int handle) override;
    void RedrawPane(CUOView* view);
    // -1: the figure of the main holder; else the figure of that id.
    CDrawTechKLine* GetFigure(int id);
    // -1: the first shown figure drawn as selected; else the figure of that id.
    CDrawTechKLine* FindFigure(int id);
    CDrawTechKLine* GetFirstSubFigure();
    CDrawTechKLine* FigureAtPoint(int skip, int x, int y);
    int GetAskedBarCount() const;

    // Keys: the key-down of the cursor keys, Esc, Delete, Tab and Space; then the key action the
    // page calls when no object took a key (paging, zoom, earlier bars, F8, private codes).
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    int OnKeyDown(UINT key, UINT a, UINT b) override;
    int RequestEarlierBars() override;
    int RequestHolderBars(OverlayStockData* holder) override;
    void OnHolderCleared(const OverlayStockData* holder) override;
    BOOL ShowsReciprocalPrices() const override { return m_bNoQuoteUpdate != 0; }
    CString* GetExtraMenuText(void* menu) override;
    int HitTestCommand(POINT point, int x, int y) override;

    // Formula drops and figures.
    int OnPaneCommand(int code, LPARAM data) override;
    int GetDropTarget(int draw, const int* lastTarget);
    // A drawing-line command goes to each visible figure until one takes it; releasing the lines
    // (command 3) goes to every figure.
    BOOL OnFigureCommand(CUOView* view, int command, int argument) override;
    int ShowValueTip(UINT flags, int x, int y, CUOView* view, int kind) override;
    // 2 when a figure was deleted. Id -2 is the figure with a selected item; flag 1 asks first, flag
    // 2 lets the main figure go.
    int DeleteFigure(int id, int flags);
    int DeleteSubFigures(int selector, int flags);
    // "name,name;name;" of every group's figures; 1 when the text is not empty.
    int GetIndicatorList(int code, CString* text);
    // Every group's members that have an indicator; arbitrage tells whether one shows the arbitrage
    // formula.
    IndicatorGroups CollectIndicatorGroups(BOOL* arbitrage) const;
    // The indicator-group text of the figures; 0 (and no text) when it is empty or the pane shows
    // the arbitrage formula.
    int GetIndicatorGroupText(CString* text) const;
    // The daily initial layout of the profile: its groups, its heights, and the text applied to a
    // new pane.
    void SaveFloatingIndicators();
    void SaveInitialRatios();
    void ApplyInitialIndicators();
    // The main-chart layout shared by the multi-chart pages.
    void SaveMultiData();
    void LoadMultiData();
    // With store the period is written; with option 26222 on a stored one is read into period.
    // 1 while the option keeps the period.
    int RememberPeriod(int* period, int store);
    static void ReadNewKLineSetting();
    static void WriteNewKLineSetting();
    BOOL IsNetValueStock();

    // Instruments laid over the figures. 0 when the instrument was added and asked for, -1 when
    // refused.
    int AddOverlay(StockUserInfo* stock, DWORD targetId, const char* name, int mode, CDrawTechKLine** out);
    int IsOverlayIdUsed(SHORT id) const;
    int IsCodeOverlaid(const StockUserInfo* stock) const;
    // The stored list of overlaid instruments (three at most): add or remove one, or with no
    // instrument and add 0 empty it; and lay the listed ones over the main chart.
    void UpdateFlipList(const StockUserInfo* stock, int add);
    void ApplyFlipList();
    int IsFormulaInMainGroup(const CString& formulaName);
    int GroupHasIndicatorStyle(DWORD style, int where);
    int IsIntradayPeriod() const;

    // Menus.
    // The pane sets its cursor mode only in its own mouse and key handling.
    CCutBase* SetCursorMode(int mode) override;
    int GetPercentRange();
    double GetVisibleValue(int which);
    CDragObjManager* GetFirstGroup() const;
    CDragObjManager* GetLastGroup() const;
    int FindFigureIdByExpression(CExpression* formula) const;
    CDragObjManager* FindGroupOf(const CDrawTechKLine* figure) const;
    void SelectFigure(CDrawTechKLine* figure);
    void ZoomStep(int type);
    void SaveGroupHeights();
    void ReadGridLineSetting();
    void ReadTimeLineSetting();
    void RemoveOverlayFigures();
    // Tells the figures which of them show K-line bars: the first figure and the first further one.
    void RefreshOverlayMarks();
    int SetSubChartCount(int n);
    // The named indicators laid on the main figure, while it stands alone in its group; a name the
    // active sub-figure already shows is passed over.
    void AddMainOverlays(const CStringArray* names);
    // The finance-indicator chart: the main holder's bars become one per value of the first finance
    // indicator's first line, that value their time and their close without a value.
    void BuildFinanceBars();
    // Replaces every figure by the list's groups (the list may gain a main chart at its front); the
    // kept layout goes unless keepList is 1. 0 for a null list.
    int ApplyIndicatorGroups(int keepList, std::vector<ZovWizardData*>* list);
    // The byte, period and period name of a page record's K-line block, and the list's groups.
    void BuildFromPageRecord(const KLinePageSettings& record, std::vector<ZovWizardData*>* list);

    // The arbitrage view: bit kArbitrageOption of the state word. The pane takes a pair only while
    // the bit is set (it then owns it and makes the legs' holders); with the bit clear the pair it
    // had goes and the one given stays the caller's.
    void SetState(int bits) { m_dwState |= bits; }
    void ClearState(int bits) { m_dwState &= ~bits; }
    void SetArbitragePair(ArbitragePair* pair);
    // The arbitrage formula names the instrument and is compiled again by the page frame; the
    // figures are built again so that it is computed with the new text.
    void RewriteArbitrageFormula(const StockUserInfo* stock);
    // Whether the figures are a pair's (two K-lines with the second instrument shown, or the
    // arbitrage formula with a compared instrument): no template is made of them.
    BOOL HasPairLayout() const;
    // Minutes per bar of the period (-1 the pane's own); -1 without a fixed length.
    int GetPeriodMinutes(int period) const;
    // The spread of the legs as the main holder's bars: all of them, or the newest again after a
    // push (with append a bar the legs moved past adds one).
    void BuildSpreadBars();
    void UpdateSpreadLastBar(int append);
    // The instrument of a pair view: 1234 the arbitrage partner, asked for at once, 1236 the dual
    // K-line's second instrument, shown from then on; other commands do nothing.
    static constexpr int kCompareStockCommand = 1234;
    static constexpr int kSecondStockCommand = 1236;
    void LoadCompareStock(const StockUserInfo* stock, int command);
    // A new holder for the pair's other instrument; the figures that drew the old one draw the new one.
    void ReplaceHolder(OverlayStockData*& holder, const CodeInfo& code);
    // The layout kept while one group is shown alone beside the main chart: whether there is one,
    // and the figures built from it again.
    BOOL HasSavedLayout() const { return !m_arWizard.empty(); }
    void RestoreSavedLayout();
    // The groups' heights set again and the figures placed in the pane; ArrangeFigures' result.
    int Relayout();
    // Every other figure scrolled to the main figure's first shown bar, so a pair's figures show the
    // same days.
    void AlignSubFigures();

    // Tips, the shared vertical zoom and small queries.
    void UpdateCursorTips(int x, int y, int index);
    void AnnounceStock();
    void ResetMainZoom();
    void ShareMainZoom(int dragging);
    BOOL GetPointInfo(int unused, int x, int y, void* record) override;
    BOOL WantsAdjustedBars() const;
    BOOL WantsAdjustedBars2() const;
    // The store's adjustment mode of the pane's bars: forward, backward or 0 for none.
    DWORD ExRightsMode() const;
    int SetRightMargin(int bars);
    void ResetLocateState();

    // The cursor line, the time search and the bar locate.
    int EraseCursorColumn(int x0, int x1, int skipTop) override;
    int DrawCursorColumn(CDC* dc, POINT point, int skipTop) override;
    void JumpCursorToBar();
    void SearchTime(DWORD time);
    int ContinueLocate();

    // What the figures ask of their pane.
    CDrawTechKLine* FindFigureByID(DWORD id) override { return FigureWithId(id); }
    BOOL IsKind(BYTE kind) const override { return m_nPaneMode == kind; }
    BOOL TestOption(DWORD bits) const override { return (static_cast<DWORD>(m_dwState) & bits) == bits; }
    const ArbitragePair* GetArbitragePair() const override { return m_pArbitragePair.get(); }
    int GetCounterSpan() const override { return 0; }
    CUODataSource* GetDataSource() override { return m_dataSource.get(); }
    BOOL IsInFirstGroup(const CDrawTechKLine* figure) const override;
    void GetPeriodAndCount(SHORT out[2]) const override;
    DWORD GetFlagWord() const override { return static_cast<DWORD>(m_dwState); }
    CString FormatBarTime(DWORD time) override;
    BOOL IsDayPeriod() const override { return m_nPeriod == 6; }
    void FillDisplayRecord(OutputDisplayRecord*) override {}
    int GetMemoCount() const override { return 0; }
    PaneMemo GetMemo(int) const override { return PaneMemo{}; }
    int NextCalendarBoundary(int index) override;
    int NextTimeIntervalBoundary(int index) override;

    // Bar keys and texts of the pane's period.
    DWORD MakeDateKey(time_t time) const;
    DWORD GetTradingDate(DWORD latest, DWORD key) const;
    int GetSessionOffset(int minuteOfDay, const MarketKindEntry* entry) const;
    // The first bar at or after index that opens a time-axis label, its text in text; -1 when none.
    int GetAxisLabel(int index, CString* text) const;
    int GetTimeSeparator(int index) const;
    CString& GetBarTimeText(CString& out, DWORD time, int period, int customKind);
    CString& GetBarTimeTextOf(CString& out, const CString& timeText);

    // Bars in, prepared and shown.
    void MergeBars(OverlayStockData* holder, StockDay* bars, int n, CUOView* view, int prepend, int full);
    int RebuildFigures(OverlayStockData* holder, CUOView* view, int prepare, int prepend, StockDay* newBar);
    void PrepareBars(OverlayStockData* holder, CUOView* view, int full, int keepMarks);
    void MergeSameDirectionBars(OverlayStockData* holder);
    // Marks the bars with the information items (a new list replaces the kept one, with the
    // information index list its items point into, if any) and the signals.
    int BuildDayMarks(std::vector<InfoMineItem>* mines, StockDay* bars, int count,
                      std::unique_ptr<InfoMineList> source = nullptr);
    void SetSignals(std::vector<DWORD> signalTimes) { m_arSignals = std::move(signalTimes); }
    // The news events of the service: those of the pane's instrument and period grouped by bar and
    // marked on the bars.
    void BuildEventMarks(const std::vector<NewsEventInfo>& events);
    const std::vector<NewsEventGroup>& GetEventGroups() const { return m_arEventGroups; }
    // The instrument's ex-rights events from the program's table.
    void LoadExRights(const CodeInfo& code);
    // The market's days whose bar joins the next day's ("YYYYMMDD" texts from the settings); 1 when
    // there is one.
    int ReadMergeDates(CStringArray* dates);
    static int IsDateListed(DWORD date, const CStringArray& dates);
    void SetLastBarTime(OverlayStockData* holder);
    static HolderQuoteState& QuoteStateOf(OverlayStockData* holder) { return holder->QuoteState(); }
    void ApplyQuote(OverlayStockData* holder, const QuoteEntry& quote, CUOView* view);
    int AdvanceBar(StockDay* bar, const QuoteEntry& quote, OverlayStockData* holder);
    int AdvanceSecondBar(const MarketKindEntry* entry, HolderQuoteState* state, time_t* quoteTime) const;
    // How a quote meets the newest bar: whether it opens the next one, how the bar takes its volume
    // (0 as given, 1 the day's totals, 2 the growth since the quote before), and whether the step
    // already gave the bar its key.
    struct BarStep {
        int opened = 0;
        int volumeKind = 0;
        bool keySet = false;
    };
    // The basic minute periods, and the periods of several minutes built from minute bars, whose
    // length is the request's multiplier.
    bool IsMinuteBarPeriod() const;
    bool IsMultiMinuteBarPeriod() const;
    int BarMinutes() const;
    // The quote's time as the bars count it: its trading minute of the day, with its seconds and the
    // server's clock where the period reads them.
    time_t QuoteBarTime(const QuoteEntry& quote, DWORD tradeDate, const MarketKindEntry* entry,
                        WORD marketClass) const;
    BarStep StepOfBar(StockDay* bar, const QuoteEntry& quote, OverlayStockData* holder,
                      const CUOBourseInfo* bourse, const MarketKindEntry* entry, DWORD tradeDate,
                      time_t* quoteTime);
    // A bar of minutes takes the key of the quote's minute, opened or not.
    BarStep StepOfMinuteBar(StockDay* bar, const QuoteEntry& quote, OverlayStockData* holder,
                            const MarketKindEntry* entry, DWORD tradeDate, time_t quoteTime);
    // Days, weeks, months, quarters and years open by the calendar.
    BarStep StepOfCalendarBar(StockDay* bar, time_t quoteTime, const CUOBourseInfo* bourse) const;
    void ScrollToNewest();
    // The newest-bar button: the process-wide switch flips, the user settings keep it, and the
    // pane follows the newest bar at once when it is on.
    void ToggleNewKLine();
    // Every figure shifts its window by step (reset 0), or drops its shift (reset 1); the number of
    // figures that had one to drop.
    int ShiftFigures(int step, int reset);
    static void SetJumpToNewest(int on) { s_bJumpToNewest = on; }
    static int IsJumpToNewest() { return s_bJumpToNewest; }
    void DrawTimeAxis(CDC* dc);
    // The period caption on the bottom axis of the last figure.
    void DrawPeriodText(CDC* dc);
    // Makes object the indicator of figure (the main figure for a chart type, when figure is null);
    // the pane owns object from the call on. 0 for a null object or when no figure takes it.
    int SetFigureIndicator(CTechAnalysisObj* object, CUOView* view, CDrawTechKLine* figure);
    // Switches the main chart and the overlaid instruments to a chart type ("KLINE", "CLOSE", ...).
    void SetMainChartType(const char* name, CUOView* view);
    // A chart menu command: 1 when the pane carried it out. The chart-type commands switch the main
    // chart's drawing; other commands are not the pane's.
    int OnMenu(UINT id, void* param);
    // The update notice: the page repaints; after a recompile every holder's bars go to their
    // figures again (the further ones aligned to the main dates) before the figures get the notice.
    void Layout(CUOView* view, UINT message, void* param) override;
    // The big/small-view button follows whether the page shows its side panels.
    void UpdateBigViewButton();
    RECT GetPeriodBoxRect() const;

    // The figure shows the formula when one is given, else the indicator of the name.
    CDrawTechKLine* AddFigure(const char* name, OverlayStockData* data, DWORD figureId, BOOL withSplitter,
                              BOOL withGroup, BOOL addToView, CExpression* formula);
    int ChangePeriod(int period, StockUserInfo* stock, CUOView* view, int forceReload);
    // The 44-byte request for the code with the pane's body; null when nothing is to be asked.
    BYTE* MakeKLineAsk(int* outLength, const CodeInfo* code, BYTE serial, BOOL applyRules);
    void RequestKLine(int kind, int serial);
    void RequestKLineNow();
    // The page's request of its pane: asks afresh for the newest bars (nothing held, no paging), after
    // re-applying the stock while the page frame requests all its pages again; a pending set holds it
    // back.
    void SendAsk();
    // Starts the pane afresh on the instrument (null: its own): the bars held go, the cursor and the
    // paging are reset and the local store's bars come back, as for a newly chosen instrument.
    void ReloadData(const StockUserInfo* stock);
    void RequestData() override { SendAsk(); }
    int Zoom(int delta, CUOView* view, BOOL force);
    // The other period of the pane's own instrument that a formula imports from: asked with the
    // pane's requests (the page frame starts it) and handed to the formulas when answered.
    void RequestReferencePeriod();
    // Every figure of the group gets the width as its title indent; 0 when there is no such group.
    int SetGroupTitleIndent(int group, int width);
    BYTE* MakeReferenceAsk(short* length, int serial);
    // The first trading session of the reference instrument (open minute low, close minute high), or
    // -1 without a reference of the pane's own instrument.
    int GetReferenceFirstSession();
    void SetReferenceBars(StockDay* bars, int n);
    void LoadTradeMarks(const StockUserInfo* stock, CDrawTechKLine* figure);
    // The period in brackets that the figures' titles carry after their formula's name.
    CString PeriodTitleText() const { return " 【" + m_strPeriodName + "】⊕"; }
    void PushZoomHistory(const ZoomInAndOutData& record);
    void ClearZoomHistory();
    // The user settings file of the pane's switches.
    static CString UserSettingsFile();
    // The stored zoom step ("k线缩放比例"/"比例"); a missing entry reads as 0.
    static int ReadZoomStep();
    static void WriteZoomStep(int step);

    int m_nPeriod = 6;
    int m_nVolumeUnit = 1;
    int m_nPriceUnit = 1000;
    short m_nPriceDecimals = 2;
    int m_nZoomRatio = 10;
    std::vector<std::unique_ptr<ZoomInAndOutData>> m_arZoomHistory;
    CString m_strPeriodName;
    CString m_strMainChartType;
    int m_nCustomPeriodKind = 0;
    int m_bForceReload = 0;
    float m_fGroupHeight[kMaxGroups] = {};
    int m_nLayoutMode = 0;
    int m_bLayoutPending = 0;
    int m_bRequestPending = 0;
    KLineAskBody m_askBody{};
    BYTE m_bPageByte = 0;
    int m_nAnswerPages = 0;
    short m_nFigureCount = 0;
    std::vector<CDragObjManager*> m_arGroups;
    std::vector<OverlayStockData*> m_arData;
    OverlayStockData* m_pMainData = nullptr;
    int m_nCursorBar = -1;
    CDrawTechKLine* m_pMainFigure = nullptr;
    CDrawTechKLine* m_pLastFigure = nullptr;
    BYTE m_nPaneMode = 0;
    BYTE m_bSecondStockDefault = 0;
    OverlayStockData* m_pCompareData = nullptr;
    OverlayStockData* m_pSecondData = nullptr;
    BYTE m_bSecondShown = 0;
    int m_dwState = 0;
    int m_bMoreHistory = 0;
    int m_bAskAccepted = 1;
    int m_bTimeSearch = 0;
    int m_nTimeSearchCount = 0;
    short m_nRepeatCount = 0;
    CString m_strLastAskCode;
    short m_nLastAskPeriod = 0;
    short m_nLastAskCount = 0;
    int m_bRefInstrument = 0;
    // The requester token of the reference period's asks; drawn on the first one.
    DWORD m_dwReferenceToken = 0;
    int m_bBlockHistory = 0;
    int m_bRightAxis = 1;
    ObjectBitButtom* m_pBigViewButton = nullptr;
    int m_bCompareAnswer = 0;
    int m_bSecondAnswer = 0;
    int m_nSecondJump = -1;
    int m_bNoQuoteUpdate = 0;
    int m_bFullRecalc = 1;
    // 28749 merges runs of bars that move the same way.
    int m_nBarMergeMode = 0;
    int m_bCursorShift = 0;
    int m_bInDoubleClick = 0;
    // The layout kept while one group is shown alone beside the main chart.
    std::vector<ZovWizardData*> m_arWizard;
    float m_fSavedHeight[kMaxGroups] = {};
    CDrawTechKLine* m_pRightClickFigure = nullptr;
    POINT m_ptRightClick{};
    RECT m_rcThemeButton{};
    POINT m_ptAxisDrag{};
    POINT m_ptLastMouse{};
    TextPair m_tip;
    POINT m_ptTipLimit{};
    RECT m_rcProfitText{};
    // The day whose minutes Space opened last, -1 none.
    int m_nTrendDate = -1;
    double m_fRangeHigh = 50.0;
    double m_fRangeLow = -50.0;
    // The time of the bar under the cursor while the zoom keys change the bar width.
    DWORD m_dwKeptCursorTime = 0;
    DWORD m_dwSearchTime = 0;
    // The first bar the search had when it asked for earlier bars.
    DWORD m_dwSearchFirstBar = 0;
    int m_bSameLocateStock = 0;
    CodeInfo m_keptLocateCode{};
    BarSourcePtr m_dataSource;
    std::unique_ptr<ArbitragePair> m_pArbitragePair;
    std::vector<InfoMineItem> m_arInfoMines;
    BOOL m_bHasInfoMines = FALSE;
    // The information index list the items came from, when an answer or a push gave them.
    std::unique_ptr<InfoMineList> m_pInfoIndexList;
    KLineDayMarks m_arDayMarks;
    // The ex-rights events of the main instrument, marked on day bars.
    std::vector<ChuQuanData> m_arExRights;
    std::vector<DWORD> m_arSignals;
    std::vector<NewsEventGroup> m_arEventGroups;
    // Set while the overlay list and the initial indicators are applied.
    int m_bFlipLoading = 0;
    int m_bApplyingInitial = 0;
    // An overlay may be added while the main chart's values are zoomed.
    int m_bOverlayInZoom = 1;

private:
    void LoadStoredPane(CArchive& ar, WORD version);
    void DeleteAllFigures();
    // The figures of the groups (their first members carry the groups, the others lie over them);
    // only a single group of a built list gets a splitter under it.
    void BuildGroupFigures(const IndicatorGroups& groups, BOOL splitterUnderOnlyGroup);
    // Deletes the figures but the main one and drops the text's sub-charts and main-chart pieces.
    void ApplyIndicatorText(const CString& text);
    BOOL IsEmbeddedView() const;
    BOOL IsOverlayHolder(const OverlayStockData* holder) const;
    // An answer of a leg of the arbitrage pair goes to the leg's holder; with both legs there the
    // spread is built. FALSE when the bars are not a leg's.
    BOOL TakeLegBars(const CodeInfo& code, const StockDay* bars, int n, CUOView* view);
    // A quote of a leg moves the leg's newest bar and the spread's; FALSE without a pair.
    BOOL ApplyLegQuotes(const AnswerView& received, CUOView* view);
    SpreadUnits LegUnits() const;
    static int s_bJumpToNewest;
    void UseKLineAnswer(const KLineAnswer& answer, BOOL local, CUOView* view);
    void ApplyQuoteList(const AnswerView& received, CUOView* view);
    // The quotes of a list for the overlays' and the pane's own instrument.
    void ApplyListedQuotes(const AnswerView& received, CUOView* view);
    // What the figures and the latest-price line will draw, taken before and after a pushed quote.
    struct PushDrawState {
        std::vector<FigureDrawState> figures;
        LONG price = 0;
        int priceY = -1;
    };
    PushDrawState TakePushDrawState();
    // Repaints what the pane draws differently since the state taken before a push: the parts
    // that changed when the figures keep their places, scales and windows, else the whole pane.
    void RedrawPushed(const PushDrawState& before, CUOView* view);
    // The y of the latest-price line over the main figure with its price, -1 when none is drawn.
    int LatestPriceY(LONG* price) const;
    void ApplyStaticList(const AnswerView& received);
    void ApplySecondRecords(const AnswerView& received, CUOView* view);
    // Domestic futures on an intraday period: the pane follows their second records.
    BOOL IsFuturesIntraday(WORD market) const;
    BOOL AnswerIsForStock(const CodeInfo& code) const;
    OverlayStockData* FindDataByCode(const CodeInfo& code) const;
    void SaveHolderBars(OverlayStockData* holder);
    const MarketKindEntry* SessionEntry() const;
    // Whether a quote of the market arrives in the quiet minutes before its open.
    bool IsBeforeOpen(WORD market) const;
    void DrawLatestPrice(CDC* dc);
    // The cursor labels of the tip record at the pointer, or at the tip limit past it.
    void DrawTipLabels(CDC* dc);
    // The button rows along the top edge, over the main figure's chart width; the width they took.
    int DrawButtonRows(CDC* dc);
    int PlaceGroups(const RECT& rect, CUOView* view, int keepProportions);
    void SyncFirstVisible();

    void InitMembers();
    void BuildTopButtons();
    void BuildDefaultFigures(int chartCount);
    void CreateMainData(const StockUserInfo* stock);
    // Every figure of the pane as a K-line figure.
    std::vector<CDrawTechKLine*> KLineFigures() const;
    // A press offered to the visible figures in turn: once one takes it, or the pointer is over a
    // selected line, the rest only lose a hover the pointer left; the figure under the pointer
    // answers through press.
    enum class FigureAnswer { kPassed, kTook, kConsumed };
    struct FigurePressResult {
        bool taken = false;      // a figure or a selected line holds the press
        bool figureTook = false; // a figure under the pointer took it
        bool consumed = false;   // a figure finished the press: nothing more is done with it
    };
    FigurePressResult OfferPressToFigures(int x, int y,
                                          const std::function<FigureAnswer(CDrawTechKLine*)>& press);
    CDrawTechKLine* FigureWithId(DWORD id) const;
    CDragObjManager* GroupHolding(DWORD id) const;
    // The figure a move really goes to: a position stands for a group's first figure and a splitter
    // for a figure beside it (both with split).
    DWORD MoveTargetOf(DWORD id, DWORD targetId, int* split) const;
    // Marks every group's first member as drawing the group's scale and the others as laid over it.
    void MarkGroupMembers();
    void RemoveGroup(CDragObjManager* group);
    int ApplyZoomRecord(const ZoomInAndOutData& record);
    void SaveHeldBars();
    // The tip texts of the figure for the bar and point, and the two cursor tips that show them;
    // TRUE when the body came from a marker of the bar (news, ex-rights, a memo, a selection hint).
    BOOL FillTips(CDrawTechKLine* figure, int index, int x, int y);
    // The strip under the bottom figure's chart that carries the time axis.
    BOOL IsOnTimeAxis(int x, int y) const;
    // A press the pane base took: a value-axis drag starts, or the main title asks for an instrument.
    void OnTitlePress(int x, int y);
    void SwitchCrossAt(CDrawTechKLine* figure, int x, int y);
    // The cross, its labels and the tips follow the point; fromPane when the pane draws them again
    // where the cursor stands.
    void FollowPointer(int x, int y, BOOL fromPane);
    // The figures that draw indicators take their drawing lines from the instrument's files again.
    void ReloadLines();
    // Every figure's drawing lines: let go without saving (their file holds them), and read for the
    // pane's instrument.
    void ReleaseLines();
    void LoadLines();
    void StartCursor(bool showBox);
    void EscapeKey(CUOView* view);
    int DeleteKey(UINT repeat, UINT flags);
    int TabKey();
    int SpaceKey(UINT repeat, UINT flags, CUOView* view);
    // The information items of the instrument's days from an answer; FALSE for any other answer.
    BOOL TakeInfoMineAnswer(const AnswerView& received, CUOView* view);
    // A new list of the days' information items marked on the bars, which go to the figures again.
    void UpdateInfoMines(std::unique_ptr<InfoMineList> list, CUOView* view);
    // Opens the first information item of the cursor bar's day.
    void OpenCursorBarInfo(CUOView* view);
    int OpenDayMinutes(int bar, int day, CUOView* view);
    // The cross and its labels on the bar, as after a cursor key; the point it stands at.
    POINT ShowCursorLabelsAt(int index, CUOView* view);
    void ZoomKey(bool in);
    // The request for the bars before those held, count at a time.
    void AskForEarlierBars(int count);
    void OpenDetailReport();
    int PeriodKey(UINT a, UINT b);
    int ZoomRequest(UINT key, const ZoomMessage* zoom);
    // Chooses the figure a formula goes to and how; FALSE when the main chart already shows it.
    BOOL ChooseFormulaTarget(int code, CExpression* formula, int* target, int* kind);
    int ReplaceIndicator(CDrawTechKLine* figure, CExpression* formula);
    int JoinGroupOf(CDrawTechKLine* target, int kind, CExpression* formula);
    int AddSubChart(CExpression* formula, int kind);
    // The main instrument's bars, as the figures of a new series get them.
    void GiveMainBars(CDrawTechKLine* figure);
    // A flipped main group flips every group.
    void FollowMainFlip();
    // The group-1 maximise and restore buttons say whether a layout is kept.
    void ShowSavedLayoutButtons();
    // The figures are built again from the kept layout, which then goes.
    void GiveBackKeptLayout();
    // The main chart and the group alone, built from their indicators.
    void ShowMainChartWith(const CDragObjManager& group);
    // A figure deleted while a group is maximised leaves the kept layout: true when it was a member
    // of the main chart's kept group.
    bool ForgetKeptIndicator(CDrawTechKLine& figure);
    // Takes the figure out of its group (the last group holding it, else the first), the pane and
    // the view, with its own holder and a splitter.
    void TakeOutFigure(CDrawTechKLine* figure, BOOL lastGroup);
    // Without overlays the main group shows prices again.
    void RestorePriceScale();
    void ApplyDisplaySwitch(bool grid, bool on);
    void ToggleDisplaySwitch(bool grid);
    CDrawTechKLine* FigureUnderMenuPoint();
    int DeleteRightClickedFigure();
    // Deletes the figure (null: the one with a marked item) and lays the pane out again.
    int CloseFigure(CDrawTechKLine* figure);
    // A press on a figure's close icon closes the figure.
    BOOL PressCloseIcon(int x, int y);
    void AddSubChartFromMenu();
    int ApplyCommonIndicator(UINT id);
    void MarkSpecialIndicators(CMenu* menu);
    void ApplyCustomPeriodText(int period);
    // Takes the multi-period settings into the ask (multiple and server period) and the period's
    // name and kind; the multiple.
    int TakeMultiPeriodSettings(int period);
    void ShiftByQuarterScreen(bool left);
    void ShowReciprocalPrices();
    int PassMenuToFigures(UINT id);
    // The right-clicked figure's indicator for the menu; 0 without a shown one.
    int AnswerIndicatorQuery(CTechAnalysisObj** indicator) const;
    // The value axis on the right, kept in the user settings.
    void ToggleRightValueAxis();
    // The figure under the menu point shows prices, or percentages, and the main group its plain scale.
    void ApplyPriceScale(CDragObjManager* mainGroup, bool prices);
    void PlaceValueAxisLabels(bool right);
    // Every group flips the right-clicked overlay's figures (id 0 for a figure that is no overlay).
    void FlipRightClickedOverlay();
    void ApplyScaleType(CDragObjManager* mainGroup, UINT id);
    // The figures of expert-system signs go.
    void DeleteSignFigures();
    // The first figures of the groups that draw the cursor line.
    std::vector<CDrawTechKLine*> LineGroupHeads() const;
    void EndTimeSearch(BOOL outOfRange);
    void LocateBar(int index);
    void ReadBlockHistorySetting(WORD market);
    int NextSplitterId() const;

    std::vector<CDrawYSplitter*> m_arSplitters;
};
