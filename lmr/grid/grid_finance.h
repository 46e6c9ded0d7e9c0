#pragma once
// The two-column caption and value grid of two right-hand panels: the instrument's finance figures
// (finance panel), or its limit prices and trading statistics from two answers, kept current by the
// instrument's pushed quotes (chart-value panel).
#include "lmr/grid/grid_right_base.h"

#include <array>
#include <memory>

struct HisFinanceData;

constexpr WORD kFinanceCaptionColumn = 11080;
constexpr WORD kFinanceValueColumn = 11081;

// The divisor and unit text a finance figure is shown with, by its field id and value.
struct FinanceUnit {
    int divisor = 1;
    const char* unit = "元";
};
FinanceUnit ChooseFinanceUnit(WORD fieldId, double value);
// A finance figure as the panel shows it: trimmed, cut to two decimals above 0.01, a leading blank
// for negatives, the unit after it; empty for 0.
CString FormatFinanceValue(WORD fieldId, double value);

// The statistics answer's first 68 bytes, kept as they came.
constexpr int kStatisticsRecordSize = 68;
#pragma pack(push, 1)
struct TradeStatisticsRecord {
    BYTE head[16];
    LONG minutes;
    DWORD totalVolume;
    float totalAmount;
    LONG lastPrice;
    LONG tradeCount;
    LONG average10;
    LONG average20;
    LONG average50;
    LONG monthHigh;
    LONG monthLow;
    LONG yearHigh;
    LONG yearLow;
    LONG unused;
};
#pragma pack(pop)
static_assert(sizeof(TradeStatisticsRecord) == kStatisticsRecordSize);

class CGridFinance : public CGridRightBase {
    DECLARE_DYNCREATE(CGridFinance)
public:
    static constexpr WORD kLimitAskType = 0x0207;
    static constexpr WORD kStatisticsAskType = 0x0606;

    CGridFinance();
    ~CGridFinance() override;

    BOOL IsFixedLayout() override { return TRUE; }
    void OnLButtonDown(UINT flags, CPoint point) override { CUOGridCtrl::OnLButtonDown(flags, point); }
    void OnChar(UINT, UINT, UINT) override {}
    // The numeric keypad stays with the report keys here.
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override { CUOGridTable::OnKeyDown(key, repeat, flags); }
    CString GetTitle() override { return "财务报表"; }
    void ResetColumnIndexMap(const CString& name) override;
    // The statistics request (returned) and the limit-price request (added to the lists when both
    // are given); the page's instrument is written to *stock. Empty without one.
    AskPacket MakePanelRequests(StockUserInfo** stock, BYTE serial, std::vector<AskPacket>* packets);
    int OnAnswer(const AnswerView& received) override;

    // Writes the caption and value of a row, appending the row when it is missing.
    void SetFieldRow(int row, const CString& caption, const CString& value);
    void FillLimitRows(const BYTE* record);
    void FillValueRows(const TradeStatisticsRecord& statistics);
    const TradeStatisticsRecord* GetStatistics() const { return m_statistics.get(); }

private:
    bool InChartValuePanel();
    void OnStatisticsPush(const AnswerView& received);
    TradeStatisticsRecord& Statistics();

    std::unique_ptr<TradeStatisticsRecord> m_statistics;
};
