#pragma once
// The intraday trend pane of one instrument: the day's minute slots with their prices, averages,
// volumes and bottom-chart series, the figures that draw them (price and average, volume, indicator,
// volume ratio, buy and sell power, total holding, information markers, compare trend), the requests
// for the day, the answers and real-time updates that fill the slots, its layout, keys and drawing.
// The same pane serves, by style bits, as the small embedded trend, a past date's trend, the
// multi-day trend and the tick chart.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/kline_pane.h"
#include "lmr/chart/drawing/lines/trend_line_registry.h"
#include "lmr/chart/framework/chart_data_source.h"
#include "lmr/chart/tables/trend_pane_link.h"
#include "lmr/chart/trend/intraday_pane.h"
#include "lmr/chart/trend/trend_history_record.h"

#include "common/stock/bar_records.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_time.h"

#include <array>
#include <ctime>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CDrawNewsInfo;
class InfoMineList;
class CExpression;
struct PaneNotifyRecord;
struct SeriesUpdate;
struct TrendIntervalRecord;
class CDrawTStockTrendAdd;
class CMenu;
class CDrawTBuySellPower;
class CDrawTIndex;
class CDrawTStockTrend;
class CDrawTTotalHolding;
class CDrawTVolume;
class CDrawTVolumeRatio;
class CDrawYSplitter;
class CIntradayFigure;

// The minute under the cross cursor as the detail box shows it. Lives only in memory: the packed
// minute stamp ((year - 1990) * 100000000 + MMDDhhmm) needs more than 31 bits, so it is a long.
struct TrendCursorRecord {
    long time = 0;
    // The second of a tick chart's slot.
    int second = 0;
    LONG price = 0;
    LONG average = 0;
    LONG holding = 0;
    LONG volume = 0;
};

class CCutStockTrend : public CCutBase, public TrendParentPane, public TrendPaneLink, public KLineTrendPane {
public:
    static constexpr DWORD TrendStyleSmall = 0x4000;
    static constexpr DWORD TrendStyleDateCaption = 0x80000;
    static constexpr DWORD TrendStyleMultiDay = 0x200000;
    static constexpr DWORD TrendStyleTick = 0x400000;
    static constexpr DWORD TrendStyleHistory = 0x800000;
    // Small or multi-day: the figures keep a right margin of one pixel.
    static constexpr DWORD kMarginStyles = 0x204000;
    // Small or past date: no title buttons.
    static constexpr DWORD kNoButtonStyles = 0x804000;
    // Small, date caption or multi-day: the index trend answer is taken.
    static constexpr DWORD kIndexAnswerStyles = 0x284000;
    // Small, multi-day, tick or past date: no pushed updates.
    static constexpr DWORD kNoPushStyles = 0xE04000;
    static constexpr DWORD kAskTimerMillis = 150;
    static constexpr DWORD kPriceMarkMillis = 2500;
    // Where the multi-day trend's count of earlier days is kept.
    static constexpr const char* kMultiDaySection = "多日分时";
    static constexpr const char* kMultiDayKey = "多日分时参数";
    // Allocations beyond ten days of slots are refused.
    static constexpr int kMostDays = 10;

    CCutStockTrend();
    CCutStockTrend(const RECT& rect, CUOView* view, StockUserInfo* stock, DWORD style);
    ~CCutStockTrend() override;

    // The small trend of the right-hand panel's trend tabs: a pane of the given style.
    static CCutBase* CreatePanelPane(const RECT& rect, CUOView* view, StockUserInfo* stock, DWORD style);

    // The day shown: the day head's date (a past date's trend sets it), 0 before one is known.
    DWORD GetShownDate() override { return static_cast<DWORD>(trendHead.head.day.date); }
    // Whether its panel tab is current changes nothing in the pane itself.
    void NotifyActive(BOOL) override {}

    // Construction and the instrument.
    void CreateFigures(StockUserInfo* stock, CUOView* view);
    void ResetTrendState();
    BOOL ChangeStock(StockUserInfo* stock) override;
    int LoadStockState(StockUserInfo* stock);
    // FALSE when the count was refused (beyond ten days of slots).
    BOOL AllocateSeries(int count, int force);
    // Beyond nine days only whole days are taken: ten days of 241 slots fit, one slot more does not.
    BOOL IsSeriesCountRefused(int count) const;
    // Empty series of count slots, whatever the present count; the day heads go with the old ones.
    void AllocateDaySeries(int count);
    // Adds add slots when fewer than need are free, opening them at slot at (-1: at the end); keep
    // moves the slots from at up behind the opening, else only the holdings move.
    void GrowSeries(int add, int need, int at, int keep);
    // The series that move together when days come and go, in the order the pane keeps them.
    std::vector<std::vector<int>*> DaySeries();
    int ShowsInfoMarks();
    void UpdateMenu(CMenu* menu);
    void FreeData() override;
    void SetView(CUOView* view) override;

    // Answers and real-time updates.
    void ListenForAnswers(AnswerReceivers& receivers) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    void OnPush(void* event, CUOView* view) override;
    // Detail answers (0x0509, 0x0B0A): extra data of kinds 103 to 105 offered to the data source;
    // when the source takes it every figure computes its indicator again. 1 when taken.
    int OnDetailAnswer(const AnswerView& received, CUOView* view);
    // The instrument's information list, by answer (taken first of every answer; TRUE when it was
    // one) or by push (a pushed record of the current information serial).
    BOOL TakeInfoAnswer(const AnswerView& received);
    // Marks every slot that an information item's time falls on (flag bit 0, the entry's token as
    // its link) after clearing them all; nothing without a list, and nothing in the tick chart.
    void PlaceInfoMarks(std::vector<TrendMinuteRecord>* slots, int count);
    // A double click into the strip along the top of the price chart opens the information of the
    // cursor's minute, or of the first minute within three of it that has some; 1 when one was opened.
    int OpenSlotInformation(int x, int y);
    // Opens the first information item of a marked slot; 1 when one was opened.
    int OpenSlotItem(int slot);
    // Over the price chart: the titles of the information items of the marked minute nearest the
    // pointer (within three) go to the page as a tip; the page's answer, 0 without a tip.
    int ShowValueTip(UINT flags, int x, int y, CUOView* view, int kind) override;
    // Answers of the overlaid instruments; non-zero when the answer was theirs.
    virtual int OnOverlayAnswer(const AnswerView& received, CUOView* view);

    // Requests.
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int type,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    virtual void SendAsk();
    // The page asks its pane for its data: the pane sends its request set.
    void RequestData() override { SendAsk(); }
    WORD MakeHistoryAskType(const CodeInfo& code);
    BYTE* MakeLineAsk(StockUserInfo* stock, BYTE serial, int* outLength, int own, const LineRegistry& map);
    BYTE* MakeBarsAsk(int* outLength, BYTE serial);
    // The day records a multi-day pane lacks, of its own instrument or (ofOverlay) of the overlay
    // showing stock, into the arrays.
    void MakeMultiDayAsks(const StockUserInfo* stock, BYTE serial, CDrawTStockTrendAdd* overlay,
                          bool ofOverlay, AskPacketList* packets, std::vector<int>* lengths);
    void AddLinkedPaneAsks(BYTE serial, AskPacketList& packets, std::vector<int>& lengths);
    // What the pane asks beside its own records, into the arrays: the linked view's pane and, in the
    // plain day trend, the overlaid instruments (named in stocks when given).
    void AppendExtraRequests(BYTE serial, AskPacketList& packets, std::vector<int>& lengths,
                             std::vector<StockUserInfo*>* stocks = nullptr);
    // Defers one request set by 150 ms; later calls inside the wait restart it.
    void StartAskTimer();
    static void CALLBACK OnAskTimer(HWND window, UINT message, UINT_PTR id, DWORD time);
    static void CALLBACK OnPriceMarkTimer(HWND window, UINT message, UINT_PTR id, DWORD time);

    // Layout.
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    int Layout(const RECT& rect, CUOView* view, int proportional);
    void SetBottomChart(int code, int ask);
    int SetZoomStep(int delta, CUOView* view);
    // The zoom unit of the instrument's time axis, in slots.
    int GetTrendZoomUnit() const;
    void SetAxisOption(int value);

    // Drawing.
    void Draw(CDC* dc, CUOView* view) override;
    void DrawOverlay(CDC* dc, int flag) override;
    CUOMinuteFigure* GetMainFigure() override;
    CUOMinuteFigure* GetBottomFigure() override;

    // The minutes as a tab-separated text file; 1 when written, -1 on failure.
    int Export(const char* fileName, int type, HWND window) override;
    // The statistics of the record's range (or of the active figure's visible minutes); 1 when filled.
    int GetIntervalStatistics(TrendIntervalRecord* record);
    // The calendar time of a slot (its date and clock minute), 0 when the market cannot place it.
    time_t GetSlotCalendarTime(int slot) const;
    // The clock time of a slot as the text file shows it: HH:MM, HH:MM:SS in the tick chart.
    CString GetSlotClockText(int slot) const;
    // The kinds of a slot's time text.
    static constexpr int kSlotTextDigits = 0;
    static constexpr int kSlotTextWithDate = 1;
    static constexpr int kSlotTextClock = 2;
    // A slot's time text of the kind: its digits, month/day-HH:MM (:SS in the tick chart) or HH:MM;
    // the multi-day trend's time axis asks with any other kind and gets the day as month/day near the
    // start and the end of each day only. The small and past-date panes show the clock time alone.
    CString GetSlotTimeText(int slot, int kind) const;
    // The calendar time of a clock minute of the trade date: a night session's minutes and the day
    // session after it fall on their own calendar days.
    CTime AdjustSlotTime(int tradeDate, int minute) const;
    // The labels the cross carries for a slot: its price and its date and time; empty off the filled
    // slots and in the small and past-date panes.
    void FillCursorLabels(int slot);
    // The detail box of the cross cursor: the date, time, price, average, change, change ratio,
    // volume and holding of the cursor's minute (time, price, change and volume for an index), or
    // the box hidden while no cursor is up.
    void ShowCursorValues();
    void ShowCursorRecord(const TrendCursorRecord& record);

    // Overlaid instruments: at most three, keyed by their six code characters.
    int HasOverlays() override;
    CDrawTStockTrendAdd* AddOverlay(StockUserInfo* stock, CUOView* view);
    // The page hands on an instrument the user chose to overlay ("叠加股票"): it is laid over the
    // price line when it trades on the same day as the pane's own. Always 0.
    int OnPaneCommand(int code, LPARAM data) override;
    // Drops the overlays of the pane's own instrument and those that trade for another day than it;
    // 1 when the last one dropped was another instrument (the user is told), else 0.
    int RemoveOverlaysOfOtherDays();
    // Overlays share the pane's minutes: an instrument trading for another day does not fit them.
    static void WarnOtherTradingDay();
    CDrawTStockTrendAdd* FindOverlay(const StockUserInfo* stock) const;
    void RegisterOverlay(const StockUserInfo* stock, CDrawTStockTrendAdd* figure);
    void RemoveOverlay(const StockUserInfo* stock);
    // Removes every overlay (which null, hit FALSE), the one the user selected (hit TRUE) or the one
    // whose own instrument record is which; the others are numbered again and take the colours of
    // their new numbers.
    void RemoveOverlays(const StockUserInfo* which, BOOL hit, BOOL relayout);
    void ZoomOverlays(int step, CUOView* view, int visible);

    // A click into the price, volume or indicator chart switches the cross cursor; one into the price
    // figure's title strip opens the instrument chooser.
    BOOL OnLButtonDown(UINT flags, int x, int y, CUOView* view) override;
    // Keys and commands the view hands the pane (Page Up and Down, the bottom-chart keys); 1 = taken.
    int OnKeyDown(UINT key, UINT value, UINT flags) override;
    // The cursor keys, Enter, Escape and Delete; TRUE when taken.
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    // F9: with Shift the information mines, with Ctrl the information of the cursor's minute (2 when
    // the key is used), plain the instrument the user last chose when it is of the pane's kind.
    int InfoKey();
    // Every figure scrolls by step (reset: back to where it was); the figures' results summed, so
    // non-zero after a reset means something was scrolled.
    int ScrollFigures(int step, int reset);
    // The cross cursor on a slot (the figures follow it), or hidden for a negative slot.
    void MoveCursor(int slot, int y, CUOView* view);
    // The pane base's cancel takes the cross away; its labels and detail box go with it.
    void OnCursorIndex(int index, int y, CUOView* view) override;
    // The mouse over the pane: the slot under the pointer (the keyboard's cross cursor follows it),
    // and a drag that moves the cursor.
    int HitTestHandles(int x, int y, CUOView* view, int message, int flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    HCURSOR GetHandleCursor(int handle) override;
    // The right button: the pane's figures take it first (a figure may ask for its release at once).
    BOOL OnRButtonDown(UINT flags, int x, int y, CUOView* view, int* result) override;
    // The context action on the right button's release: a figure's own menu, the selection menu
    // (flags 38) or, on an overlay's name in the title, the one-item menu that removes it.
    BOOL OnContextMenu(UINT flags, int x, int y, CUOView* view, int* result) override;
    // A drawing-line command of the view for the figure that holds the line: the one that showed the
    // last context menu, else the focused one, else the first that takes it.
    BOOL OnFigureCommand(CUOView* view, int command, int argument) override;
    // The page's way back asks the pane first: an armed line tool is disarmed, a shown cross cursor
    // hidden; 0 leaves the page to go back.
    int ResetCursor() override;
    // A double click outside the pane's buttons and figures is the view's command 17; in the strip along
    // the top of the price chart it also opens the information of the minute there.
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    // Releasing the button ends a drag of the price axis; the next drag may warn again.
    BOOL OnLButtonUp(UINT flags, int x, int y, CUOView* view) override;
    // The pointer over the pane; while the price axis is pressed it carries on that drag.
    BOOL OnMouseMove(UINT flags, int x, int y, CUOView* view) override;
    // A drag of the price axis steps its scale by the pointer's direction; refused, with one
    // message per drag, while overlays are shown.
    void OnAxisDrag(int flag);
    // The overlay whose name in the price title lies under the point (it becomes the selected one).
    CDrawTStockTrendAdd* HitOverlayName(int x, int y);
    // The split page's "bigview" button reads "21"/"缩小视图" while both side views are hidden by
    // the settings, else "20"/"放大视图".
    void UpdateSmallViewButton(CDC* dc);
    // The multi-chart view's trend panes, which redraw with this one (not owned).
    void SetLinkedPanes(std::vector<CCutStockTrend*>* panes) { linkedPanes = panes; }
    void RedrawLinkedPanes(int flag);
    // A day-count command (29858, 29937 to 29947) taken as a key: the trend switches and asks anew.
    void TakeDayCountCommand(UINT command);
    // Up (fewer) and Down (more): the tick chart's size, else the multi-day trend's days; 0 when
    // no more days can be added.
    int StepDays(BOOL more);
    // Moves the bottom chart by the End (forward) or Home key.
    void StepBottomChart(BOOL forward);

    // What the figures ask of their pane.
    double* GetValuePerDivision() override { return &valueScale; }
    BYTE* GetScaleMode() override { return &scaleMode; }
    int GetPriceMultiplier() const override { return 1; }
    int GetReference() const override;
    BOOL GetMinuteTime(int index, long* time) const override;
    // The multi-day trend names its days on the time axis; the other panes show the clock time.
    BOOL GetAxisTimeText(int index, int kind, CString* out) const override;
    BOOL HasData() const override { return filledCount > 0; }
    void GetTopTexts(std::vector<CToptextType>* items) override;
    void MoveOverlays(const RECT& rect) override;
    // The figures' formulas run over the pane's own minute bars.
    float GetPriceUnit() const override { return priceUnit; }
    int GetPriceDecimals() const override { return priceDecimals; }
    CUODataSource* GetDataSource() override { return dataSource.get(); }
    DWORD GetPaneStyle() const override { return m_style; }
    StockUserInfo* GetStock() override { return CUODrawObj::GetStock(); }
    int GetCursorIndex() override { return cursorIndex; }
    int GetDataCount() override { return filledCount; }

    // The screen point of a slot's value in one of the pane's series figures; 0 for a slot beyond
    // the day's 241 or the pane's slots, or a figure of no series.
    int GetValuePoint(int slot, POINT* point, CIntradayFigure* figure);
    // The last minute's mark drawn at once on the view's window (now non-zero), else the pane redrawn.
    void RefreshLastPointMark(int now);
    // The price and average dots of the cursor's minute (or of the minute under the point while no
    // cursor minute is kept), after the last minute's mark; both go when the point leaves the charts.
    void DrawCursorMarks(CDC* dc, POINT point);
    // The dot of the last filled minute in the colour of the signalled direction (1 up, 2 down).
    void DrawLastPointMark(CDC* dc);
    // Where a value of a filled minute stands on the price chart; FALSE where it has no place.
    BOOL MarkPointOf(int slot, int value, POINT* point);
    void ClearMark(RECT* mark);
    // The slot's date and clock time packed as (year - 1990) x 100000000 + MMDDhhmm; 0 when the
    // market cannot place the slot.
    int GetSlotDateTime(int slot, long* packed) const;
    // 0 while a multi-day trend has none of its earlier days yet.
    int HasHistoryDays() const { return HasStyle(TrendStyleMultiDay) && dayHeads.empty() ? 0 : 1; }
    // The packed minute time of a slot: (year - 1990) x 100000000 + MMDDhhmm.
    long GetSlotTime(int slot) const;
    int UpdateMinuteBars(int end, int start);
    // The shown day of a past-date trend: the day head's date, close and quote, then the pane starts
    // the day again; without a head the market's trade date.
    void SetTrendDate(const TrendDayHeader* day);
    // "YYYY/MM/DD weekday" of a date.
    static CString DateCaptionOf(int date);
    // Whether the trading day of the market word (0: the instrument's) is over.
    int IsAfterDayEnd(WORD market);
    // The multi-day trend: the setting that counts its earlier days, and the days merged in.
    void ReadMultiDaySetting();
    // 1 when the setting no longer matches the held days.
    int MultiDaySettingChanged();
    void ClearTrendStyle(DWORD bits);
    void ClearDayHeads();
    void ResetMultiDay();
    // A history-day answer (0x0304, 0x0309) merged into the series as an earlier day or today.
    void MergeHistoryDay(const AnswerView& received);
    // The page-file record: the shown line ids, then the formulas of the five main figures.
    void Serialize(CArchive& ar) override;
    // The figure's formula (its name and kind go to the page file), null without a figure or formula.
    static CExpression* GetFigureFormula(CDrawTechKLine* figure);
    // The five figures whose formulas a page file keeps, in the stored order.
    std::vector<CDrawTechKLine*> StoredFigures() const;
    // The base number of the pane's context-menu resources: -1 for the small and date-caption panes,
    // which have none. With the compare chart the pane runs its menu of extra lines itself and
    // answers kMenuHandled.
    static constexpr int kMenuHandled = -100;
    int GetMenuId();
    // Menu commands of the context menu and the accelerators; 1 only for the answer of a state query.
    int OnMenu(UINT command, int argument);
    void ReadIndicatorVisibility();
    void SetIndicatorVisibility(UINT command);
    void SetIndicatorFormula(UINT command);
    // The oldest held days beyond the multi-day count leave the series; the newest slots stay last.
    void DropSurplusDays();
    // mode 1: the overlays lose their earlier days; mode 0: they keep as many as the pane.
    void TrimOverlayDays(int mode);
    // The settings file of the multi-day count and the indicator sub-chart.
    static CString TrendSettingsFile();
    // The minute details of the indicator: sorted by time, records with a zero price field or a time
    // not after the one kept before are dropped.
    void SetMinuteDetails(std::vector<StockDay> records);
    void ApplyMinuteDetails();
    // The kept minute details, in time order.
    std::vector<StockDay> minuteDetails;
    // The live pane of a timer, null when the pane is gone.
    static CCutStockTrend* FindLivePane(UINT_PTR timerId);
    // A timer fires once: it is killed, and the live pane still waiting on it in the slot forgets it
    // and is given back; null when the pane is gone or waits on another timer now.
    static CCutStockTrend* TakeFiredTimer(HWND window, UINT_PTR id, UINT_PTR CCutStockTrend::*slot);

    // Fields of the day (names as the trend pane's model has them).
    LONGLONG priceSum = 0;
    LONGLONG priceSum2 = 0;
    int lastDataMinute = 0;
    LONGLONG carriedAmount = 0;
    int averageStart = 0;
    CDrawTStockTrend* trendFigure = nullptr;
    CDrawTVolume* volumeFigure = nullptr;
    CDrawTIndex* indicatorFigure = nullptr;
    CDrawTVolumeRatio* volumeRatioFigure = nullptr;
    CDrawTBuySellPower* buySellPowerFigure = nullptr;
    CDrawTTotalHolding* totalHoldingFigure = nullptr;
    CDrawNewsInfo* newsInfoFigure = nullptr;
    CDrawTStockTrend* compareTrendFigure = nullptr;
    CIntradayFigure* scaleFigure = nullptr;
    CIntradayFigure* mainVolumeFigure = nullptr;
    int pointCount = 0;
    std::vector<TrendMinuteRecord> minutes;
    std::vector<int> minuteVolume;
    std::vector<int> minuteAvgPrice;
    std::vector<int> minuteVolumeRatio;
    std::vector<int> minuteBuyPower;
    std::vector<int> minuteSellPower;
    std::vector<int> minuteHolding;
    std::vector<StockDay> minuteBars;
    int filledCount = 0;
    int basePrice = 0;
    double totalVolume = 0;
    double totalAmount = 0;
    int zoomStep = -1;
    LineRegistry lineMap;
    LineRegistry compareLineMap;
    time_t dayStartTime = 0;
    time_t dayEndTime = 0;
    int pointsPerDay = 240;
    int handSize = 100;
    float priceUnit = 1000.0f;
    int priceDecimals = 2;
    int bottomChart = 48;
    int historyMargin = 0;
    CString dateCaption;
    int multiDays = 0;
    BYTE multiDayReload = 0;
    int tickSize = 0;
    // The shown day: its date, previous close, quote (the first 112 bytes after them) and the answer
    // block (the head's last 24 bytes).
    TrendHistoryRecord trendHead;
    std::vector<std::unique_ptr<TrendHistoryRecord>> dayHeads;
    BYTE infoLoaded = 0;
    BYTE infoShown = 0;
    std::unique_ptr<InfoMineList> infoList;
    double valueScale = 0;
    BYTE scaleMode = 0;
    UINT_PTR timerId = 0;
    UINT_PTR askTimerId = 0;
    BarSourcePtr dataSource;
    int adoptedTradeDate = 0;
    ObjectBitButtom* bigViewButton = nullptr;
    int hasLeadPoints = 0;
    int leadPoints = 0;
    int blinkOn = 0;
    int priceDirection = -1;
    int lastPrice = 0;
    BYTE leadAverage = 0;
    int indicatorShown = 1;
    int axisOption = -1;
    // Set while the one-item menu of an overlay's legend is offered.
    int overlayMenuPending = 0;
    // The figure that showed the last context menu; it takes the line commands of that menu.
    CUOMinuteFigure* menuFigure = nullptr;
    std::vector<CCutStockTrend*>* linkedPanes = nullptr;
    int cursorIndex = -1;
    CString cursorValueLabel;
    CString cursorTimeLabel;
    // The figure under the pointer at the last button press.
    CUOMinuteFigure* pressedFigure = nullptr;
    // A drag of the price axis: where the pointer is and where the last scale step was taken.
    POINT dragPoint{0, 0};
    POINT dragStart{0, 0};
    // The overlay message of this drag was shown.
    int axisWarned = 0;
    // The base-price override of the quote, 0 = none.
    int prevCloseOverride = 0;

    std::map<CString, CDrawTStockTrendAdd*> overlayMap;
    // The minutes of each overlay on the pane's slots, and how many of them are filled.
    std::map<const CDrawTStockTrendAdd*, std::vector<TrendMinuteRecord>> overlaySlots;
    std::map<const CDrawTStockTrendAdd*, int> overlayFilled;

protected:
    // The day answers 0x0301/0x0E06 and 0x0302; FALSE when the answer was dropped.
    BOOL TakeDayTrend(const AnswerView& received, CUOView* view);
    BOOL TakeOverlayDayTrend(const BYTE* answer, int length, CUOView* view);
    BOOL TakeBuySellPower(const AnswerView& received);
    BOOL TakeTotalHolding(const AnswerView& received);
    BOOL TakeMinuteDetails(const AnswerView& received);
    // The trend of a past date (0x0304, 0x0309), the tick list (0x0305) and the index trend (0x0703).
    BOOL TakePastDate(const AnswerView& received, CUOView* view);
    BOOL TakeTicks(const AnswerView& received, CUOView* view);
    BOOL TakeIndexTrend(const AnswerView& received);
    BOOL TakeRealTimeQuote(const AnswerView& received, CUOView* view);
    BOOL TakeTickRecord(const AnswerView& received, CUOView* view);
    // Acceptance of a series answer: this pane's requester key and instrument.
    BOOL IsOwnSeriesAnswer(const AnswerView& received, BOOL testRequester);

    // Fills slot i from an item of a series answer by the common rules; code picks the answer's rules.
    void FillSlot(int i, int price, DWORD cumulative, WORD answerType, int slotZeroPrice, int fallbackAverage,
                  BOOL shanghaiShenzhenOpen);
    int VolumeRatioAt(int i) const;
    // Hands the series to the figures from the first changed slot on.
    void FeedFigures(int firstChanged, int drawMode);
    void FeedBottomFigures(int firstChanged);
    // The figures the cursor moves in: the bottom chart's, the price, the volume and, with the
    // cross cursor on, the indicator.
    std::vector<CDrawTechKLine*> CursorFigures() const;
    void ComputeFormulas();
    // After an answer wrote the slots: every filled slot's bar is brought up to date and the formulas run.
    void ComputeDayFormulas();
    // Every figure with a formula computes it over the filled slots' bars, in the figures' mode.
    void RunFormulas(int mode);
    // The filled slots' minute bars as the figures' formulas take them.
    SeriesUpdate MinuteBarsUpdate(int count);
    // The figures that compute a formula over the minute bars, some of them null.
    std::array<CDrawTechKLine*, 6> FormulaFigures() const;
    // A formula dropped from the formula library: the figure under the pointer takes it.
    int TakeDroppedFormula(const PaneNotifyRecord* record);
    CDrawTechKLine* FormulaFigureUnderPointer() const;
    void StartPriceMarkTimer();
    void KillTimers();
    // The view redraws the pane over its present rectangle.
    BoundedBytes QuoteOf() const {
        return BoundedBytes(trendHead.head.day.rest, sizeof trendHead.head.day.rest);
    }

private:
    // The first figure: the one whose price axis the user drags.
    CDrawTechKLine* AxisFigure() const;
    // The special views' short line: name, change, percentage, high and low.
    void CompactTitle(std::vector<CToptextType>* items);
    void DeleteOverlayFigure(CDrawTStockTrendAdd* figure);
    void FeedOverlay(CDrawTStockTrendAdd* figure, int filled, int firstChanged, CUOView* view);
    int FindSlotOfClock(int clock, int start, int end) const;
    void TakeOverlayQuote(CDrawTStockTrendAdd* figure, const BYTE* answer, int length, CUOView* view);
    int TakeOverlayDay(CDrawTStockTrendAdd* figure, const BYTE* answer, int length, CUOView* view);
    void AddFigure(CIntradayFigure* figure);
    CDrawYSplitter* AddSplitter(DWORD id);
    void BuildTitleButtons(CUOView* view);
    void PlaceLayoutCode48(const RECT& r, int proportional, int* trendBottom, int* volumeBottom);
    void PlaceLayoutBottomChart(const RECT& r, int proportional, int* trendBottom, int* volumeBottom);
    void FinishLayout(const RECT& r, CUOView* view, int trendBottom, int volumeBottom);
    BOOL IsFuturesOrForeign() const;
    WORD Market() const;
    std::vector<CIntradayFigure*> ZoomFigures() const;
    // The price the cursor's change is taken against.
    int CursorBasePrice() const;
    // The detail box of the given flags (made anew when they change), in the price chart's axis column.
    void EnsureCursorBox(DWORD flags);
    void PlaceCursorBox();

    // A real-time quote of the pane's instrument.
    struct RealTimeQuote {
        // The list's entry: the head block, then the record.
        BoundedBytes entry;
        // The record, within its market's size.
        BoundedBytes record;
        // The price and the day's volume so far, which every slot takes.
        LONG Latest() const;
        DWORD Cumulative() const;
    };
    BOOL FollowsRealTimeQuotes(StockUserInfo* stock);
    static std::optional<RealTimeQuote> FindRealTimeQuote(const AnswerView& received, StockUserInfo* stock);
    // The quote becomes the pane's day head, as the titles and the figures' day range read it.
    void KeepQuoteHead(const RealTimeQuote& quote);
    // The quote's previous close and its override where the market sends them; the previous close read.
    LONG TakeQuoteBasePrices(const RealTimeQuote& quote, StockUserInfo* stock);
    // FALSE when the slots take nothing: no frame for the tick chart, its last tick again, a minute
    // outside the day.
    BOOL TakeTickQuote(const RealTimeQuote& quote, WORD market);
    BOOL TakeMinuteQuote(const RealTimeQuote& quote, StockUserInfo* stock);
    // The quote of the last filled minute or of a later one; each answers the slot it wrote.
    int MoveLastMinute(const RealTimeQuote& quote, WORD market, LONG base);
    int OpenMinute(int i, const RealTimeQuote& quote, StockUserInfo* stock, LONG base);
    // The volume since the quote before, counted into the day's amount and volume.
    double TakeVolumeSince(const RealTimeQuote& quote);
    void PriceUnpricedMinutes(const RealTimeQuote& quote, const StockUserInfo* stock);
    // The slots up to i repeat the last filled one without volume.
    void BridgeMinutesTo(int i, LONG base);
    int NewMinuteAverage(int i, LONG latest, const StockUserInfo* stock, LONG base);
    void TakeMinutePower(size_t at, const RealTimeQuote& quote, WORD market);
    // The price the slots' changes are drawn against once a quote was taken.
    void SettleBasePrice(StockUserInfo* stock, LONG quoteClose);
};
