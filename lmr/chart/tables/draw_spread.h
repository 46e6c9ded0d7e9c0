#pragma once
// The volume traded at each price of the day (or of a past day) beside a chart: every price that saw
// trades is a pair of bars on a price scale centred on the reference price, the volume bought at the
// ask to the left of the centre line and the volume sold at the bid to the right. The levels are
// built from tick records: the day's tick list on request, then pushed ticks and quotes. A header
// shows price, buy and sell volume of the level the user picks by click, keys or wheel.
#include "lmr/chart/framework/uo_draw_obj.h"

#include "common/stock/stock_user_info.h"

#include <vector>

struct TickRecord;

class CDrawSpread : public CUODrawObj {
public:
    // Object style bits the chart reads.
    static constexpr DWORD kFramedStyle = 0x1000;
    static constexpr DWORD kPanelStyle = 0x2000;
    static constexpr DWORD kHistoryStyle = 0x800000;
    static constexpr DWORD kOutsideHongKongStyle = 0x400;
    static constexpr DWORD kNoLevelsStyle = 0x8;
    // The plot never shrinks below this size: the rectangle grows right and down instead.
    static constexpr int kMinPlotWidth = 72;
    static constexpr int kMinPlotHeight = 54;

    struct Level {
        LONG price;
        // Volume traded at or nearer the bid.
        long long sell;
        // Volume traded at or nearer the ask.
        long long buy;
    };

    CDrawSpread(const RECT& rect, const RECT& margins);
    ~CDrawSpread() override;
    CDrawSpread(const CDrawSpread&) = delete;
    CDrawSpread& operator=(const CDrawSpread&) = delete;

    void Serialize(CArchive& ar) override;
    // Mode is 1 for every caller and changes nothing.
    void SetStock(const StockUserInfo* stock, int mode, CUOView* view);
    using CUODrawObj::SetStock;
    void ClearData();
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    BOOL OnMouseWheel(UINT flags, short delta, int x, int y) override;
    StockUserInfo* GetStock() override { return &m_stock; }
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    void Draw(CDC* dc, CUOView* view) override;
    // A handle hit answers its number; a button press inside the rectangle selects the level nearest
    // the pointer's price and answers 0.
    int HitTestHandles(int x, int y, CUOView* view, int message, int flags) override;
    void EditProperties(int, int) override {}
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags, CUOView* view) override;
    using CUODrawObj::OnKeyDown;
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    // The square 6 device pixels around the handle's point, in logical coordinates.
    virtual RECT GetHandleRect(int handle, CUOView* view);
    using CUODrawObj::GetHandleRect;

    // Adds the ticks to the levels; a fresh start clears them first. A reference of 0 stands for
    // the instrument's previous close.
    void Accumulate(const TickRecord* ticks, int count, BOOL fresh, LONG reference);

    const std::vector<Level>& GetLevels() const { return m_levels; }
    LONG GetReferencePrice() const { return m_referencePrice; }
    LONG GetHalfRange() const { return m_halfRange; }
    long long GetMaxVolume() const { return m_maxVolume; }
    int GetRowCount() const { return m_rowCount; }
    int GetColumnCount() const { return m_columnCount; }
    const RECT& GetPlotRect() const { return m_plot; }
    const std::vector<int>& GetRowLines() const { return m_rowLines; }
    const std::vector<int>& GetColumnLines() const { return m_columnLines; }
    const std::vector<int>& GetBarY() const { return m_barY; }
    int GetBarThickness() const { return m_barThickness; }
    BOOL IsCursorShown() const { return m_cursorShown; }
    int GetCursorIndex() const { return m_cursorIndex; }
    LONG GetTopPrice() const { return m_topPrice; }
    LONG GetBottomPrice() const { return m_bottomPrice; }
    // The price label of a row line as drawn: "%ld" without decimals, else a zero-padded fraction.
    CString FormatPrice(LONG price) const;
    // The half width of a level's bar of that volume: plot width × volume / (2 × max volume).
    int BarHalfWidth(long long volume) const;

private:
    void PlacePlot();
    void EnforceMinimumPlot();
    void RecalcGrid();
    void MakeCountsEven();
    void Rescale();
    LONG PriceTick() const;
    Level* FindOrAddLevel(LONG price);
    void TakeTickList(const BYTE* packet, int length);
    void TakePushedTicks(const BYTE* packet, int length);
    void TakeQuote(const BYTE* packet, int length);
    POINT LevelPoint(LONG price) const;
    const Level* LevelAt(LONG price) const;
    void DrawGrid(CDC* dc);
    void DrawPriceLabels(CDC* dc);
    void DrawVolumeLabels(CDC* dc);
    void DrawBars(CDC* dc);
    void DrawSelection(CDC* dc);
    void DrawHeader(CDC* dc);
    void SelectAtY(int y);

    StockUserInfo m_stock;
    LONG m_topPrice = 0;
    LONG m_bottomPrice = 0;
    long long m_maxVolume = 0;
    LONG m_referencePrice = 0;
    LONG m_halfRange = static_cast<LONG>(0x8FFFFFFF);
    int m_rowHeight = 18;
    int m_rowCount = 0;
    int m_columnWidth = 36;
    int m_columnCount = 0;
    int m_barThickness = 1;
    BOOL m_rowsFixed = FALSE;
    BOOL m_columnsFixed = FALSE;
    RECT m_plot{};
    RECT m_margins{};
    // Index 0 at the plot bottom.
    std::vector<int> m_rowLines;
    // Index 0 at the plot left.
    std::vector<int> m_columnLines;
    int m_gridPenWidth = 1;
    int m_priceUnit = 1000;
    int m_priceDecimals = 2;
    LONG m_lastCumulative = 0;
    int m_volumeUnit = 100;
    double m_volumePerColumn = 0;
    double m_pricePerRow = 0;
    // Highest price first.
    std::vector<Level> m_levels;
    // Where each level was drawn, in list order, for hit tests.
    std::vector<int> m_barY;
    std::vector<LONG> m_barPrice;
    // The price of each row line, bottom first.
    std::vector<LONG> m_rowPrices;
    int m_lastBarIndex = 0;
    BOOL m_cursorShown = FALSE;
    int m_cursorIndex = 0;
};
