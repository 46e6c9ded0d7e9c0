#pragma once
// The intraday trend pane of one market index: the index line with, on the two lead pages, the lead
// and long-short lines in the upper figure, the minute volumes below, filled from the index's day
// answer and moved on by its real-time quotes. The index's information items of the day ("信息地雷")
// come with the first request, or pushed, and mark their minutes; a double click near a marked
// minute opens its first item.
#include "lmr/chart/trend/index_trend_pane_base.h"

#include "common/stock/stock_user_info.h"

#include <memory>
#include <vector>

class InfoMineList;
struct InfoIndex;

class CCutMajorIndexTrend : public CIndexTrendPaneBase {
public:
    static constexpr int kDayPoints = 241;
    static constexpr WORD kIndexAsk = 0x0703;
    static constexpr WORD kLeadAsk = 0x0702;
    static constexpr LONG kShanghaiLeadPage = 18;
    static constexpr LONG kShenzhenLeadPage = 27;

    CCutMajorIndexTrend() = default;
    CCutMajorIndexTrend(const RECT& rect, StockUserInfo* index, CUOView* view);
    ~CCutMajorIndexTrend() override;

    BOOL ChangeStock(StockUserInfo* index) override;
    // The index's information list comes first, then the day and its quotes.
    void OnAnswer(const AnswerView& received, CUOView* view) override;
    void OnPush(void* event, CUOView* view) override;
    // The first item of the minute the cross is at or near; 1 when one was opened.
    BOOL OnLButtonDblClk(UINT flags, int x, int y, CUOView* view) override;
    // The pointer moving over the index chart shows the titles of the marked minute near it.
    int HitTestHandles(int x, int y, CUOView* view, int message, int flags) override;
    // The titles of the items of the marked minute near the point, as the page's tip; the page's
    // answer, or 0 when no marked minute is near.
    int ShowValueTip(UINT flags, int x, int y, CUOView* view, int kind) override;
    // Marks the minutes whose clock time an item of the list carries (never unmarks one).
    void MarkInfoPoints(std::vector<TrendMinuteRecord>* slots, int count);
    const InfoMineList* GetInfoList() const { return infoList.get(); }
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    int Layout(const RECT& rect, CUOView* view, int keepRatio);
    BYTE* MakeAsk(StockUserInfo** stock, BYTE serial, int* outLength, int unused,
                  std::vector<StockUserInfo*>* stocks, AskPacketList* packets,
                  std::vector<int>* lengths) override;
    // Page Up and Page Down take the previous or next index outside the lead pages (1 when taken);
    // the other keys as every index pane.
    int OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    using CIndexTrendPaneBase::OnKeyDown;
    // Whether the view's page is one of the two lead pages.
    BOOL IsLeadPage() const;
    // The index's code with the exchange alias replaced ("1A0001" is "000001", "2A01" is "399001").
    static void MapIndexCodeAlias(StockUserInfo* record);
    CUOMinuteFigure* GetMainFigure() override;
    CUOMinuteFigure* GetBottomFigure() override;
    void GetTopTexts(std::vector<CToptextType>* items) override;

    // Both empty until the first lead answer, then both pointCount long.
    std::vector<int> minuteLongShort;
    std::vector<int> minuteLead;
    BYTE infoLoaded = 0;
    StockUserInfo indexInfo{};

protected:
    bool KeepsSlotMarks() const override { return true; }
    void OpenCursorSlotItem() override { OpenSlotItem(m_nCursorIndex); }
    BOOL IsDayAnswer(WORD type) const override { return type == kIndexAsk || type == kLeadAsk; }
    void Feed(int firstChanged, const BoundedBytes& quote) override;
    void AllocFurther(size_t count) override;
    void BeginDay(WORD type) override;
    void TakeDayPoint(size_t at, const BoundedBytes& point, WORD type) override;
    int DayReference(WORD type) const override;
    void FillSkippedMinute(size_t at) override;
    void TakeQuotedMinute(size_t at, const BoundedBytes& quote, BOOL newMinute) override;

private:
    void CreateIndexFigures(StockUserInfo* index, CUOView* view);
    // The index copies and the caption of the upper figure.
    void TakeIndex(StockUserInfo* index);
    // The trading day, units and slots of the index; FALSE without a trading date.
    BOOL StartDay();
    int LeadValue(SHORT lead) const;
    BOOL TakeInfoAnswer(const AnswerView& received);
    // The first item of the slot's entry in its window; FALSE when the slot carries none.
    BOOL OpenSlotItem(int slot);
    // The first slot with an item from three before the slot to two after it; -1 when none has
    // one.
    int LinkedSlotNear(int slot) const;
    // The minute an item of the list marks.
    int SlotOfItem(const InfoIndex& item) const;

    // The last non-zero lead of the day answer being read.
    SHORT dayLead = 0;
    std::unique_ptr<InfoMineList> infoList;
};
