/*
 * Declares an index pane that owns the minute data and serves its figures in two directions: it
 * pushes the arrays into them, and they ask it back through TrendParentPane for scale, reference
 * price and minute times. The arrays share one index, the minute slot of the trading day, and hold
 * values only up to the filled count.
 */
#pragma once
// The index pane of the index pages with a third figure chosen by the page: the advance/decline line,
// the long-short line or the buy and sell power, under the index line and the minute volumes.
#include "lmr/chart/cut_base.h"
#include "lmr/chart/intraday_pane.h"

#include <vector>

class CDrawTBBI;
class CDrawTBuySellPower;
class CDrawTMajorIndexADL;
class CDrawTMajorIndexTrend;
class CDrawTSeriesFigure;
class CDrawTVolume;

class CCutMajorIndexADLBBI : public CCutBase, public TrendParentPane {
public:
    // Used both as the request type and to recognise the answer, whose items are laid out
    // differently for each.
    static constexpr WORD kAdlAsk = 0x0704;
    static constexpr WORD kLongShortAsk = 0x0705;
    static constexpr WORD kBuySellAsk = 0x0706;

    CCutMajorIndexADLBBI();
    CCutMajorIndexADLBBI(const RECT& rect, CUOView* view, StockUserInfo* index, int kind);
    ~CCutMajorIndexADLBBI() override;

    BOOL ChangeStock(StockUserInfo* index) override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    void OnAnswer(void* event, CUOView* view) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused, std::vector<StockUserInfo*>* stocks,
                  AskPacketList* packets, std::vector<int>* lengths) override;
    int GetCursorIndex() override { return m_nCursorIndex; }
    // Counts the minutes filled so far, not the length of the trading day.
    int GetDataCount() override { return filledCount; }

    // What the figures ask of their pane.
    double* GetValuePerDivision() override { return &valueScale; }
    BYTE* GetScaleMode() override { return &scaleMode; }
    int GetPriceMultiplier() const override { return 1; }
    int GetReference() const override { return basePrice; }
    BOOL GetMinuteTime(int index, long* time) const override;
    BOOL HasData() const override { return filledCount > 0; }
    void GetTopTexts(std::vector<CToptextType>* items) override;
    void MoveOverlays(const RECT&) override {}
    void RecalcIndicator(CDrawTechKLine*, int) override {}
    DWORD GetPaneStyle() const override { return m_style; }
    StockUserInfo* GetStock() override { return CUODrawObj::GetStock(); }

    CDrawTMajorIndexTrend* trendFigure = nullptr;
    CDrawTVolume* volumeFigure = nullptr;
    CDrawTBuySellPower* buySellFigure = nullptr;
    CDrawTMajorIndexADL* adlFigure = nullptr;
    CDrawTBBI* longShortFigure = nullptr;
    // Points to whichever of the three figures above exists, and is null in a pane with only two.
    CDrawTSeriesFigure* bottomFigure = nullptr;
    // Slots in a trading day; filledCount stays at or below it.
    int pointCount = 0;
    std::vector<TrendMinuteRecord> minutes;
    std::vector<int> minuteVolume;
    // This and the three series below have elements only when the figure that draws them exists.
    std::vector<int> minuteAdl;
    std::vector<int> minuteLongShort;
    std::vector<int> minuteBuy;
    std::vector<int> minuteSell;
    int filledCount = 0;
    int basePrice = 0;
    // The day's running volume at the last count; a minute's volume is the growth over it.
    LONG lastTotalVolume = 0;
    int paneKind = 0;
    // Stays 0 without a third figure, and the pane then asks for the plain day.
    WORD askType = 0;
    double valueScale = 0;
    BYTE scaleMode = 0;

private:
    void Feed(int firstChanged, const BYTE* quote);
    BOOL TakeDayAnswer(const BYTE* answer, int length, WORD type);
    BOOL TakeQuote(const BYTE* answer, int length);
    void AllocPoints(int count);
};
