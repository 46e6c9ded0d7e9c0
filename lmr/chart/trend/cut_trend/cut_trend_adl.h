#pragma once
// The index pane of the index pages with a third figure chosen by the page: the advance/decline line,
// the long-short line or the buy and sell power, under the index line and the minute volumes.
#include "lmr/chart/trend/index_trend_pane_base.h"

#include <vector>

class CDrawTBBI;
class CDrawTBuySellPower;
class CDrawTMajorIndexADL;
class CDrawTSeriesFigure;

class CCutMajorIndexADLBBI : public CIndexTrendPaneBase {
public:
    static constexpr WORD kAdlAsk = 0x0704;
    static constexpr WORD kLongShortAsk = 0x0705;
    static constexpr WORD kBuySellAsk = 0x0706;

    CCutMajorIndexADLBBI() = default;
    CCutMajorIndexADLBBI(const RECT& rect, CUOView* view, StockUserInfo* index, int kind);
    ~CCutMajorIndexADLBBI() override;

    BOOL ChangeStock(StockUserInfo* index) override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused, std::vector<StockUserInfo*>* stocks,
                  AskPacketList* packets, std::vector<int>* lengths) override;
    // The index, its line, its volumes and the third figure's name.
    void GetTopTexts(std::vector<CToptextType>* items) override;
    // The multi-chart page's compact form: the price chart's right-hand value axis and top strip
    // come (flag non-zero) or go, and the pane is laid out again; the same flag again changes nothing.
    void SetCompactMode(int flag);
    // The pane base's record, then the kind code.
    void Serialize(CArchive& ar) override;

    CDrawTBuySellPower* buySellFigure = nullptr;
    CDrawTMajorIndexADL* adlFigure = nullptr;
    CDrawTBBI* longShortFigure = nullptr;
    CDrawTSeriesFigure* bottomFigure = nullptr;
    std::vector<int> minuteAdl;
    std::vector<int> minuteLongShort;
    std::vector<int> minuteBuy;
    std::vector<int> minuteSell;
    int paneKind = 0;
    WORD askType = 0;
    int compactMode = -1;

protected:
    BOOL IsDayAnswer(WORD type) const override;
    void Feed(int firstChanged, const BoundedBytes& quote) override;
    void AllocFurther(size_t count) override;
    void TakeDayPoint(size_t at, const BoundedBytes& point, WORD type) override;
    void FillSkippedMinute(size_t at) override;
    void TakeQuotedMinute(size_t at, const BoundedBytes& quote, BOOL newMinute) override;
};
