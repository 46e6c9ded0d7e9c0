#pragma once
// What the two index trend panes of the index pages share: the index line and its minute volumes,
// the figures' view of the pane, the one-record request, and the day answer and real-time quote
// that fill the minutes, each pane adding its own further lines through the hooks.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/trend/intraday_pane.h"

#include "platform/base/bounded_bytes.h"
#include "platform/base/coll_types.h"

#include <initializer_list>
#include <vector>

class CDrawTMajorIndexTrend;
class CDrawTVolume;
class CIntradayFigure;

class CIndexTrendPaneBase : public CCutBase, public TrendParentPane {
public:
    CIndexTrendPaneBase();
    CIndexTrendPaneBase(const RECT& rect, CUOView* view);
    ~CIndexTrendPaneBase() override;

    void OnAnswer(const AnswerView& received, CUOView* view) override;
    // The pane's own request (the kind's MakeAsk) sent for its index; the page's data request too.
    void SendAsk();
    void RequestData() override { SendAsk(); }
    // The cursor keys: Escape hides the cursor, End, Home, Left and Right move it (or start it).
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    // The keys the view hands the pane: Up and Down change the bar width.
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // Moves the cross cursor to a minute (-1 hides it) and shows that minute's values.
    void MoveCursor(int slot, int y, CUOView* view);
    // A press on the chart brings the cross up on the minute under it.
    void OnCursorIndex(int index, int y, CUOView* view) override { MoveCursor(index, y, view); }
    // The mouse over the pane: the slot under the pointer (the keyboard's cross cursor follows it),
    // and a drag that moves the cursor.
    int HitTestHandles(int x, int y, CUOView* view, int message, int flags) override;
    BOOL MoveHandle(int handle, int x, int y, CUOView* view, int flags) override;
    HCURSOR GetHandleCursor(int handle) override;
    // The cursor minute's time, price, change and volume as the cursor values show them.
    CStringArray* CursorValueTexts(CStringArray* out);
    // One step wider (+1) or narrower (-1) bars on every figure.
    int StepZoom(int delta);
    int GetCursorIndex() override { return m_nCursorIndex; }
    int GetDataCount() override { return filledCount; }

    // What the figures ask of their pane.
    double* GetValuePerDivision() override { return &valueScale; }
    BYTE* GetScaleMode() override { return &scaleMode; }
    int GetPriceMultiplier() const override { return 1; }
    int GetReference() const override { return basePrice; }
    BOOL GetMinuteTime(int index, long* time) const override;
    BOOL HasData() const override { return filledCount > 0; }
    // The index's name in the inverted background colour.
    void GetTopTexts(std::vector<CToptextType>* items) override;
    void MoveOverlays(const RECT&) override {}
    DWORD GetPaneStyle() const override { return m_style; }
    StockUserInfo* GetStock() override { return CUODrawObj::GetStock(); }

    CDrawTMajorIndexTrend* trendFigure = nullptr;
    CDrawTVolume* volumeFigure = nullptr;
    int pointCount = 0;
    std::vector<TrendMinuteRecord> minutes;
    std::vector<int> minuteVolume;
    int filledCount = 0;
    int basePrice = 0;
    // The cumulative volume the minute volumes were last measured from.
    double totalVolume = 0;
    double valueScale = 0;
    BYTE scaleMode = 0;
    int zoomStep = -1;

protected:
    // The narrowest zoom step the pane takes.
    int lowestZoomStep = 0;

    // Makes the index line and volume figures and hangs them with the others under the pane.
    void AttachFigures(std::initializer_list<CIntradayFigure*> further, CUOView* view);
    void AddSplitter(CIntradayFigure* upper, CIntradayFigure* lower, DWORD id, CUOView* view);
    // Empties the day into count slots (the present count when count is 0 or less).
    void AllocPoints(int count);
    // The 28-byte one-instrument request of the pane's own day.
    BYTE* MakeDayAsk(WORD type, const CodeInfo& code, BYTE serial, int* outLength) const;
    // The pack every figure is fed from, without its series.
    TrendDataPack DayPack(int firstChanged, const BoundedBytes& quote) const;
    static void AddTopText(std::vector<CToptextType>* items, const CString& text, COLORREF colour);

    // Whether a day answer leaves the minutes' information marks (else it clears their flags).
    virtual bool KeepsSlotMarks() const { return false; }
    // Ctrl+Enter: the information of the cursor's minute, for the panes that carry some.
    virtual void OpenCursorSlotItem() {}
    virtual BOOL IsDayAnswer(WORD type) const = 0;
    virtual void Feed(int firstChanged, const BoundedBytes& quote) = 0;
    virtual void AllocFurther(size_t) {}
    virtual void BeginDay(WORD) {}
    // The further values of one minute of a day answer.
    virtual void TakeDayPoint(size_t, const BoundedBytes&, WORD) {}
    virtual int DayReference(WORD type) const;
    // A minute the quotes skipped, and the further values of the quoted minute.
    virtual void FillSkippedMinute(size_t) {}
    virtual void TakeQuotedMinute(size_t, const BoundedBytes&, BOOL) {}

private:
    BOOL TakeDayAnswer(const AnswerView& received);
    BOOL TakeQuote(const AnswerView& received);
    int VolumeGrowth(double cumulative);
};
