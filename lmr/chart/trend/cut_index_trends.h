#pragma once
// The panes of the market-index pages that show the intraday trends of several indexes at once: each
// index a trend figure (and, in the two-index pane, a volume figure under it) fed from the index's
// minute-trend answer and from the real-time quotes of the day.
#include "lmr/chart/drawing/cut_base.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/trend/intraday_pane.h"

#include "common/stock/stock_user_info.h"
#include "platform/base/geometry_classes.h"

#include <vector>

class CDrawTMajorIndexTrend;
class CDrawTVolume;
class CDrawSplitterBar;

// The day of one index as the pane keeps it.
struct IndexDaySeries {
    // Cumulative volume of the last update; minute volumes are differences against it.
    int lastTotalVolume = 0;
    int prevClose = 0;
    int count = 0;
    std::vector<TrendMinuteRecord> records;
    std::vector<int> volumes;
    int capacity = 0;
};

class CCutIndexTrends : public CCutBase {
public:
    // The index's minute-trend request and answer.
    static constexpr WORD kMinuteTrendAsk = 0x0703;
    static constexpr int kAskSize = 28;
    static constexpr int kTrendCountOffset = 96;
    static constexpr int kTrendPointsOffset = 100;
    static constexpr int kTrendPointSize = 8;
    // Offsets in an entry of the real-time quote answer.
    static constexpr int kQuoteMinuteOffset = 8;
    static constexpr int kQuotePriceOffset = 44;
    static constexpr int kQuoteVolumeOffset = 48;
    static constexpr int kHighestZoomStep = 7;

    // After the pane's base part, every index record by its own form. Loading reads all of them
    // before the pane changes: a record cut short leaves the pane as it was.
    void Serialize(CArchive& ar) override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    void Draw(CDC* dc, CUOView* view) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void SendAsk();
    void RequestData() override { SendAsk(); }
    void MoveCursor(int index, CUOView* view);
    int StepZoom(int delta);
    void ResetIndexData();
    // The index whose price figure asked for the answer and whose code it carries, -1 none.
    int FindIndexOfAnswer(const BYTE* answer, int length) const;
    // The title items of index i: its name, and with data the last price and the change.
    std::vector<CToptextType> TitleItems(int i) const;

    int IndexCount() const { return static_cast<int>(priceFigures.size()); }
    CDrawTMajorIndexTrend* PriceFigure(int i) const { return priceFigures[static_cast<size_t>(i)]; }
    CDrawTVolume* VolumeFigure(int i) const {
        return withVolumes ? volumeFigures[static_cast<size_t>(i)] : nullptr;
    }
    const IndexDaySeries& Series(int i) const { return series[static_cast<size_t>(i)]; }
    const StockUserInfo* IndexRecord(int i) const;
    BOOL RecordsValid() const { return recordsValid; }
    int GetZoomStep() const { return zoomStep; }

protected:
    CCutIndexTrends(const RECT& rect, CUOView* view, int count, bool volumes);

    virtual void Layout(const RECT& rect, CUOView* view, BOOL proportional) = 0;
    // The figures and bars of the pane.
    virtual void BuildFigures() = 0;
    // Instruments the request batch carries besides the indexes.
    virtual void AddBatchStocks(std::vector<StockUserInfo*>* /*stocks*/) {}
    // The index figures, their volume figures when the pane has them, all registered with the pane.
    void AddFigures(const RECT& priceMargins, DWORD priceStyle, DWORD bottomRowStyle, int bottomRowFrom);
    // A bar of either kind, made over an empty rectangle for the view and the pane, with its fixed id.
    template <class Bar> Bar* AddBar(DWORD id, BYTE dragAxis) {
        auto* bar = new Bar(RECT{}, m_view, this);
        AttachBar(bar, id, dragAxis);
        return bar;
    }
    void AttachBar(CDrawSplitterBar* bar, DWORD id, BYTE dragAxis);
    // Moves a bar over the rectangle and fits its neighbours to it.
    static void PlaceSplitter(CDrawSplitterBar* bar, const RECT& rect);
    void FinishLayout(const RECT& rect, CUOView* view);
    // A row or column length: the share of the whole the figure had, or the fixed share.
    static int ProportionalLength(BOOL proportional, int current, int unionLength, int whole, int fixed);
    // What the figures from first to last covered at the last layout, the whole that
    // ProportionalLength takes their shares of.
    static CRect LaidSpan(CUODrawObj* first, CUODrawObj* last);

    std::vector<StockUserInfo> records;
    std::vector<CDrawTMajorIndexTrend*> priceFigures;
    std::vector<CDrawTVolume*> volumeFigures;
    std::vector<IndexDaySeries> series;
    int recordsValid = 0;
    CDrawTMajorIndexTrend* keyFigure = nullptr;
    int zoomStep = -1;
    bool withVolumes;

private:
    void FeedFigures(int i, int firstChanged);
    // The missing minutes up to m take the minute before (minute 0 the previous close).
    void FillUpTo(IndexDaySeries& s, int m);
    void TakeQuotes(const BYTE* answer, int length);
    BOOL TakeMinuteTrend(const BYTE* answer, int length);
    BOOL MoveCursorByKey(UINT key);
};
