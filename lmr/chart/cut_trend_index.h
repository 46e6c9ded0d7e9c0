#pragma once
// The intraday trend pane of one market index: the index line with, on the two lead pages, the lead
// and long-short lines in the upper figure, the minute volumes below, filled from the index's day
// answer and moved on by its real-time quotes.
#include "lmr/chart/cut_base.h"
#include "lmr/chart/intraday_pane.h"

#include "common/stock/stock_user_info.h"

#include <vector>

class CDrawTMajorIndexTrend;
class CDrawTVolume;
class CDrawYSplitter;

class CCutMajorIndexTrend : public CCutBase, public TrendParentPane {
public:
    static constexpr int kDayPoints = 241;
    static constexpr WORD kIndexAsk = 0x0703;
    static constexpr WORD kLeadAsk = 0x0702;
    static constexpr LONG kShanghaiLeadPage = 18;
    static constexpr LONG kShenzhenLeadPage = 27;

    CCutMajorIndexTrend();
    CCutMajorIndexTrend(const RECT& rect, StockUserInfo* index, CUOView* view);
    ~CCutMajorIndexTrend() override;

    BOOL ChangeStock(StockUserInfo* index) override;
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    int Layout(const RECT& rect, CUOView* view, int keepRatio);
    void OnAnswer(void* event, CUOView* view) override;
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused, std::vector<StockUserInfo*>* stocks,
                  AskPacketList* packets, std::vector<int>* lengths) override;
    void SendAsk();
    void AllocIndexPoints(int count);
    // Whether the view's page is one of the two lead pages.
    BOOL IsLeadPage() const;
    // The index's code with the exchange alias replaced ("1A0001" is "000001", "2A01" is "399001").
    static void MapIndexCodeAlias(StockUserInfo* record);
    int GetCursorIndex() override { return m_nCursorIndex; }
    int GetDataCount() override { return filledCount; }
    CUOMinuteFigure* GetMainFigure() override;
    CUOMinuteFigure* GetBottomFigure() override;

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
    int pointCount = 0;
    std::vector<TrendMinuteRecord> minutes;
    std::vector<int> minuteVolume;
    // Both empty until the first lead answer, then both pointCount long.
    std::vector<int> minuteLongShort;
    std::vector<int> minuteLead;
    int filledCount = 0;
    int basePrice = 0;
    double totalVolume = 0;
    int zoomStep = -1;
    BYTE infoLoaded = 0;
    StockUserInfo indexInfo{};
    double valueScale = 0;
    BYTE scaleMode = 0;

private:
    void CreateIndexFigures(StockUserInfo* index, CUOView* view);
    // The index copies and the caption of the upper figure.
    void TakeIndex(StockUserInfo* index);
    // The trading day, units and slots of the index; FALSE without a trading date.
    BOOL StartDay();
    void Feed(int firstChanged, const BYTE* quote);
    BOOL TakeDayAnswer(const BYTE* answer, int length, WORD type);
    BOOL TakeQuote(const BYTE* answer, int length);
    int LeadValue(SHORT lead) const;
};
