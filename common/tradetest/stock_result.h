#pragma once
// The statistics of a trading-system test: the 288-byte figures of one instrument (or the total of
// many), the total with its per-instrument records, and the result of one run with its parameter
// values and deal flows. The records fill the result list views.
#include "common/stock/code_info.h"
#include "common/tradetest/deal_flow.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"

#include <cstddef>

class CArchive;
class CImageList;
class CListCtrl;

// Criterion numbers: the columns of the result lists.
constexpr int kCriterionId = 0;
constexpr int kCriterionProfitRate = 1;
constexpr int kCriterionAnnualReturn = 2;
constexpr int kCriterionWinRate = 3;
constexpr int kCriterionTradeCount = 4;
constexpr int kCriterionSuccessRate = 5;

// The fields of the packed records cannot bind to the references that std::max and std::min take.
template <class T> T PackedMax(T a, T b) {
    return a < b ? b : a;
}
template <class T> T PackedMin(T a, T b) {
    return b < a ? b : a;
}

#pragma pack(push, 1)
struct TCaclOneStockResult {
    // In a total the first 4 bytes count the records added and the other 4 are zero.
    CodeInfo code;
    double netProfit;
    double profitRate;
    double totalWin;
    double totalLoss;
    int tradeCount;
    double winRate;
    double tradesPerYear;
    int winCount;
    int lossCount;
    double maxWin;
    double maxLoss;
    int maxWinStreak;
    int maxLossStreak;
    double avgPeriods;
    double avgWinPeriods;
    double avgLossPeriods;
    double maxFloatProfit;
    double maxFloatLoss;
    double totalInvestment;
    double effectiveInvestment;
    double annualReturn;
    double effectiveAnnualReturn;
    double buyHoldReturn;
    double buyHoldAnnualReturn;
    double turnover;
    double commission;
    int startDate;
    int endDate;
    int periodCount;
    double avgPosition;
    double maxPosition;
    double avgVolume;
    double maxVolume;
    double successRate;
    double signalCount;
    double win5Rate;
    double win10Rate;
    double win20Rate;
    double winTargetRate;

    TCaclOneStockResult() { Clear(); }
    void Clear();
    void Assign(const TCaclOneStockResult& other) { *this = other; }
    // The 40 fields in order at their widths.
    void Serialize(CArchive& ar);
    double Criterion(int k) const;
    // "全市场" in the first column for a total.
    void AddRow(CListCtrl& list) const;
    void Accumulate(const TCaclOneStockResult& other);

    int StockCount() const;
    void SetStockCount(int count);
    // A total keeps a count, not code characters, in its code.
    bool IsTotal() const { return code.code[2] == 0; }
};
#pragma pack(pop)
static_assert(sizeof(TCaclOneStockResult) == 288);
static_assert(
    offsetof(TCaclOneStockResult, netProfit) == 8 && offsetof(TCaclOneStockResult, tradeCount) == 40 &&
    offsetof(TCaclOneStockResult, winRate) == 44 && offsetof(TCaclOneStockResult, winCount) == 60 &&
    offsetof(TCaclOneStockResult, maxWin) == 68 && offsetof(TCaclOneStockResult, maxWinStreak) == 84 &&
    offsetof(TCaclOneStockResult, avgPeriods) == 92 && offsetof(TCaclOneStockResult, maxFloatProfit) == 116 &&
    offsetof(TCaclOneStockResult, totalInvestment) == 132 &&
    offsetof(TCaclOneStockResult, effectiveInvestment) == 140 &&
    offsetof(TCaclOneStockResult, turnover) == 180 && offsetof(TCaclOneStockResult, startDate) == 196 &&
    offsetof(TCaclOneStockResult, periodCount) == 204 && offsetof(TCaclOneStockResult, avgPosition) == 208 &&
    offsetof(TCaclOneStockResult, successRate) == 240 && offsetof(TCaclOneStockResult, signalCount) == 248 &&
    offsetof(TCaclOneStockResult, winTargetRate) == 280);

class TCaclAllStockResult : public TCaclOneStockResult {
public:
    TCaclAllStockResult() = default;
    TCaclAllStockResult(const TCaclAllStockResult&) = delete;
    TCaclAllStockResult& operator=(const TCaclAllStockResult&) = delete;
    ~TCaclAllStockResult() { DeleteAll(); }

    void AddStockResult(TCaclOneStockResult* result);
    void DeleteAll();
    void Assign(const TCaclAllStockResult& other);
    // The total, n, then the n per-instrument records.
    void Serialize(CArchive& ar);
    // averageInvestment 0 (the whole-market model) divides the effective investment by the record count.
    void Total(int averageInvestment);
    void ShowRows(CListCtrl& list) const;

    TCaclOneStockResult& TotalRecord() { return *this; }
    const TCaclOneStockResult& TotalRecord() const { return *this; }

    CArray<TCaclOneStockResult*, TCaclOneStockResult*> stockResults;
};

class TExchCaclResult {
public:
    TExchCaclResult() = default;
    TExchCaclResult(const TExchCaclResult&) = delete;
    TExchCaclResult& operator=(const TExchCaclResult&) = delete;
    ~TExchCaclResult() { SetValueCount(0); }

    // Copies everything: values, total, per-instrument records and deal flows.
    void Assign(const TExchCaclResult& other);
    // count values, all 0; false when they cannot be made.
    bool SetValueCount(int count);
    bool HasValues() const { return values && valueCount > 0; }
    // "(5,0.5)"; "无参数" without values.
    CString ValuesText() const;
    double Criterion(int k) const;
    void AddRow(CListCtrl& list) const;

    int id = 0;
    int reserved = 0;
    int valueCount = 0;
    double* values = nullptr;
    TCaclAllStockResult result;
    TDealFlowList dealFlows;
};

// Six columns of the per-instrument and run rows.
void SetupResultColumns(CListCtrl& list, CImageList* imageList);
