/*
 * Adds up, copies, streams and lists the figures of trading-system tests. An all-instruments
 * object owns the records handed to it; Total clears the figures it inherits, accumulates the
 * records into them and turns most of the sums into averages. Adding a record does not touch the
 * total, so Total must run again before the total is shown or stored. A run joins such a total
 * with its parameter values and deal flows.
 */
#include "common/tradetest/stock_result.h"

#include "common/tradetest/exch_settings.h"
#include "common/tradetest/stored_entries.h"
#include "platform/base/archive.h"
#include "platform/controls/list_view.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// The columns after the first of a result row.
void FillResultColumns(CListCtrl& list, int row, const TCaclOneStockResult& figures) {
    // Column k shows what Criterion(k) returns, so this order, the kCriterion numbers and the
    // titles in SetupResultColumns must change together.
    CString text;
    text.Format("%.2f%%", figures.profitRate);
    list.SetItemText(row, 1, text);
    text.Format("%.2f%%", figures.annualReturn);
    list.SetItemText(row, 2, text);
    text.Format("%.2f%%", figures.winRate);
    list.SetItemText(row, 3, text);
    text.Format("%d次", figures.tradeCount);
    list.SetItemText(row, 4, text);
    text.Format("%.2f%%", figures.successRate);
    list.SetItemText(row, 5, text);
}

int InsertResultRow(CListCtrl& list, const CString& first, const TCaclOneStockResult& figures) {
    // Image 1 marks a net profit of zero or more, image 0 a loss.
    const int row = list.InsertItem(LVIF_TEXT | LVIF_IMAGE, list.GetItemCount(), first, 0, 0,
                                    figures.netProfit >= 0 ? 1 : 0, 0);
    FillResultColumns(list, row, figures);
    return row;
}

} // namespace

// The size is that of the base record, so a TCaclAllStockResult cleared through it keeps its
// stockResults array.
void TCaclOneStockResult::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(TCaclOneStockResult));
}

int TCaclOneStockResult::StockCount() const {
    int count = 0;
    std::memcpy(&count, &code, sizeof(count));
    return count;
}

void TCaclOneStockResult::SetStockCount(int count) {
    // All 8 bytes are wiped first, because a leftover code character would make IsTotal false.
    std::memset(&code, 0, sizeof(code));
    std::memcpy(&code, &count, sizeof(count));
}

void TCaclOneStockResult::Serialize(CArchive& ar) {
    // The fields lie in stream order at their stream widths; the archive is little-endian as memory is.
    if (ar.IsStoring())
        ar.Write(this, sizeof(TCaclOneStockResult));
    else {
        // Read into a spare record, so that a short read throws and leaves this one as it was.
        TCaclOneStockResult loaded;
        if (ar.Read(&loaded, sizeof(loaded)) != sizeof(loaded))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        std::memcpy(static_cast<void*>(this), &loaded, sizeof(loaded));
    }
}

double TCaclOneStockResult::Criterion(int k) const {
    switch (k) {
    case kCriterionAnnualReturn:
        return annualReturn;
    case kCriterionWinRate:
        return winRate;
    case kCriterionTradeCount:
        return tradeCount;
    case kCriterionSuccessRate:
        return successRate;
    // The profit rate also answers kCriterionId and unknown numbers, as a record has no id.
    default:
        return profitRate;
    }
}

void TCaclOneStockResult::AddRow(CListCtrl& list) const {
    InsertResultRow(list, IsTotal() ? CString("全市场") : CString(code.code, 6), *this);
}

// Adds up rates as well as amounts, so the averages are meaningless until Total has divided them.
void TCaclOneStockResult::Accumulate(const TCaclOneStockResult& other) {
    SetStockCount(StockCount() + 1);
    netProfit += other.netProfit;
    profitRate += other.profitRate;
    totalWin += other.totalWin;
    totalLoss += other.totalLoss;
    tradeCount += other.tradeCount;
    tradesPerYear += other.tradesPerYear;
    winCount += other.winCount;
    lossCount += other.lossCount;
    avgPeriods += other.avgPeriods;
    avgWinPeriods += other.avgWinPeriods;
    avgLossPeriods += other.avgLossPeriods;
    totalInvestment += other.totalInvestment;
    effectiveInvestment += other.effectiveInvestment;
    annualReturn += other.annualReturn;
    effectiveAnnualReturn += other.effectiveAnnualReturn;
    buyHoldReturn += other.buyHoldReturn;
    buyHoldAnnualReturn += other.buyHoldAnnualReturn;
    turnover += other.turnover;
    commission += other.commission;
    periodCount += other.periodCount;
    avgPosition += other.avgPosition;
    avgVolume += other.avgVolume;
    successRate += other.successRate;
    signalCount += other.signalCount;
    win5Rate += other.win5Rate;
    win10Rate += other.win10Rate;
    win20Rate += other.win20Rate;
    winTargetRate += other.winTargetRate;
    // Weighted by trades: 2 trades at 50 and 1 at 100 give 200, which Total divides by 3 trades to
    // 66.67.
    winRate += other.tradeCount * other.winRate;
    maxWin = PackedMax(maxWin, other.maxWin);
    maxWinStreak = PackedMax(maxWinStreak, other.maxWinStreak);
    maxLossStreak = PackedMax(maxLossStreak, other.maxLossStreak);
    maxFloatProfit = PackedMax(maxFloatProfit, other.maxFloatProfit);
    maxPosition = PackedMax(maxPosition, other.maxPosition);
    maxVolume = PackedMax(maxVolume, other.maxVolume);
    maxLoss = PackedMin(maxLoss, other.maxLoss);
    maxFloatLoss = PackedMin(maxFloatLoss, other.maxFloatLoss);
    // A zero start date means that no date has been taken yet; a plain minimum would keep that
    // zero.
    if (startDate == 0) {
        startDate = other.startDate;
        endDate = other.endDate;
    } else {
        startDate = PackedMin(startDate, other.startDate);
        endDate = PackedMax(endDate, other.endDate);
    }
}

// Takes ownership: the record must come from new, as DeleteAll deletes it.
void TCaclAllStockResult::AddStockResult(TCaclOneStockResult* stockResult) {
    if (stockResult)
        stockResults.Add(stockResult);
}

void TCaclAllStockResult::DeleteAll() {
    for (INT_PTR i = 0; i < stockResults.GetSize(); ++i)
        delete stockResults[i];
    stockResults.RemoveAll();
}

void TCaclAllStockResult::Assign(const TCaclAllStockResult& other) {
    // Without this check DeleteAll would destroy the records about to be copied.
    if (&other == this)
        return;
    // Copies the base figures alone; the records follow as new copies, since each object deletes
    // its own.
    TotalRecord() = other.TotalRecord();
    DeleteAll();
    for (INT_PTR i = 0; i < other.stockResults.GetSize(); ++i) {
        if (other.stockResults[i])
            stockResults.Add(new TCaclOneStockResult(*other.stockResults[i]));
    }
}

void TCaclAllStockResult::Serialize(CArchive& ar) {
    TCaclOneStockResult::Serialize(ar);
    if (ar.IsStoring()) {
        StorePresentEntries(ar, stockResults);
        return;
    }
    DeleteAll();
    int stored = 0;
    ar >> stored;
    for (int i = 0; i < stored; ++i) {
        TCaclOneStockResult loaded;
        // Loaded on the stack first, so a short read throws before a record is allocated; those
        // already read stay in the list.
        loaded.Serialize(ar);
        stockResults.Add(new TCaclOneStockResult(loaded));
    }
}

void TCaclAllStockResult::Total(int averageInvestment) {
    // Starting from zero lets Total be called repeatedly without counting a record twice.
    TCaclOneStockResult::Clear();
    for (INT_PTR i = 0; i < stockResults.GetSize(); ++i) {
        if (stockResults[i])
            Accumulate(*stockResults[i]);
    }
    if (averageInvestment == 0)
        effectiveInvestment /= stockResults.GetSize() > 0 ? static_cast<double>(stockResults.GetSize()) : 1.0;
    int n = StockCount();
    // An empty list gets a count of 1, which keeps the divisions below valid and the figures zero.
    if (n == 0) {
        n = 1;
        SetStockCount(1);
    }
    // Plain assignments: the packed fields have no aligned address to loop over.
    profitRate /= n;
    avgPeriods /= n;
    avgWinPeriods /= n;
    avgLossPeriods /= n;
    annualReturn /= n;
    effectiveAnnualReturn /= n;
    buyHoldReturn /= n;
    buyHoldAnnualReturn /= n;
    avgPosition /= n;
    avgVolume /= n;
    successRate /= n;
    win5Rate /= n;
    win10Rate /= n;
    win20Rate /= n;
    winTargetRate /= n;
    // Integer division drops the fraction: 101 + 100 bars over 2 records give 100.
    periodCount /= n;
    // Undoes the trade weights of Accumulate, so the divisor is the summed trade count and not n.
    winRate /= tradeCount != 0 ? tradeCount : 1;
}

void TCaclAllStockResult::ShowRows(CListCtrl& list) const {
    list.DeleteAllItems();
    TotalRecord().AddRow(list);
    for (INT_PTR i = 0; i < stockResults.GetSize(); ++i) {
        if (stockResults[i])
            stockResults[i]->AddRow(list);
    }
    list.SetFocus();
    list.SetSelectionMark(0);
}

void TExchCaclResult::Assign(const TExchCaclResult& other) {
    if (&other == this)
        return;
    id = other.id;
    reserved = other.reserved;
    // When the values cannot be allocated the copy has none, yet the total, records and deal flows
    // are still copied.
    if (SetValueCount(other.valueCount) && other.values)
        std::copy(other.values, other.values + other.valueCount, values);
    result.Assign(other.result);
    dealFlows.Assign(other.dealFlows);
}

bool TExchCaclResult::SetValueCount(int count) {
    // The old values go first, even for an equal count, so a false return leaves the run without
    // values. A negative count also returns false.
    delete[] values;
    values = nullptr;
    valueCount = 0;
    if (count <= 0)
        return count == 0;
    values = new (std::nothrow) double[static_cast<size_t>(count)]();
    if (!values)
        return false;
    valueCount = count;
    return true;
}

CString TExchCaclResult::ValuesText() const {
    if (!HasValues())
        return "无参数";
    return BracketedNumbersText(values, valueCount);
}

// The id is read as unsigned, so -1 becomes 4294967295; other numbers are answered by the total.
double TExchCaclResult::Criterion(int k) const {
    return k == kCriterionId ? static_cast<double>(static_cast<unsigned>(id)) : result.Criterion(k);
}

void TExchCaclResult::AddRow(CListCtrl& list) const {
    const int row = InsertResultRow(list, ValuesText(), result.TotalRecord());
    list.SetItemData(row, static_cast<DWORD_PTR>(id));
}

void SetupResultColumns(CListCtrl& list, CImageList* imageList) {
    if (imageList)
        list.SetImageList(imageList, LVSIL_SMALL);
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    ClearListView(list);
    const char* const titles[] = {"股票代码", "利润率", "年回报", "胜率", "交易数", "成功率"};
    for (int i = 0; i < 6; ++i)
        list.InsertColumn(i, titles[i], i == 0 ? LVCFMT_CENTER : LVCFMT_RIGHT, 80);
}
