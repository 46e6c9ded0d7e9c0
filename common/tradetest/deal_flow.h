#pragma once
// The deals of a trading-system test: one record per buy or close with its date, price, shares and
// realised gain, the deal flow of each instrument with its money and signal counters, and the list
// of the deal flows of one run. The records stream in fixed widths and fill the deal list views.
#include "common/stock/code_info.h"
#include "platform/base/carray.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstddef>
#include <memory>
#include <vector>

class CArchive;
class CImageList;
class CListCtrl;
struct TCaclOneStockResult;

// Deal types.
constexpr short kDealBuy = 100;
constexpr short kDealCloseAfter = 1;
constexpr short kDealFormulaSell = 3;
constexpr short kDealStopLoss = 4;
constexpr short kDealTakeProfit = 5;
constexpr short kDealFallBack = 6;
constexpr short kDealSideways = 7;
constexpr short kDealForcedClose = 8;

#pragma pack(push, 1)
struct TDealFlowItem {
    short dealType;
    int date;
    double price;
    int volume;
    // The realised gain of a close; 0 for a buy.
    double profit;
    // A buy: bars held so far; a close: the whole-number average of the position's buys.
    int periods;

    void Clear();
    void Assign(const TDealFlowItem& other) { *this = other; }
    void AddPeriod() { ++periods; }
    void Serialize(CArchive& ar);
    // "买入", "平仓", "卖出", "止损", "止赢", "回落", "横盘", else "其它".
    CString TypeName() const;
    void AddRow(CListCtrl& list, LPCSTR stockName) const;
};
#pragma pack(pop)
static_assert(sizeof(TDealFlowItem) == 30);
static_assert(offsetof(TDealFlowItem, date) == 2 && offsetof(TDealFlowItem, price) == 6 &&
              offsetof(TDealFlowItem, volume) == 14 && offsetof(TDealFlowItem, profit) == 18 &&
              offsetof(TDealFlowItem, periods) == 26);

class TDealFlowStock {
public:
    TDealFlowStock() { Reset(); }
    TDealFlowStock(const CodeInfo& stockCode, LPCSTR stockName, double money);
    TDealFlowStock(const TDealFlowStock&) = delete;
    TDealFlowStock& operator=(const TDealFlowStock&) = delete;
    ~TDealFlowStock() { DeleteDeals(); }

    // Everything zero, no deals, funds at the engine's initial capital.
    void Reset();
    // Appends the item (owned from then on), or a new cleared one; the appended deal.
    TDealFlowItem* AddDeal(TDealFlowItem* item = nullptr);
    int DealCount() const { return static_cast<int>(deals.GetSize()); }
    // The simulation asks these on every bar: they stay inline.
    TDealFlowItem* DealAt(int i) const { return i >= 0 && i < DealCount() ? deals[i] : nullptr; }
    TDealFlowItem* LastDeal() const { return DealAt(DealCount() - 1); }
    // -1 without a deal.
    double LastDealPrice() const {
        const TDealFlowItem* last = LastDeal();
        return last ? last->price : -1;
    }
    // The periods of the last deal when it is a buy, else -1.
    int OpenPeriods() const {
        const TDealFlowItem* last = LastDeal();
        return last && last->dealType == kDealBuy ? last->periods : -1;
    }
    bool HoldsShares() const { return heldShares > 0; }
    bool HasFunds() const { return funds > 0; }
    void DeleteDeals();
    void Assign(const TDealFlowStock& other);
    // The engine-wide values come first and are restored on loading.
    void Serialize(CArchive& ar);
    void ShowDeals(CListCtrl& list) const;
    // The statistics of this flow into result, or into a new record; null when none can be made.
    TCaclOneStockResult* Evaluate(TCaclOneStockResult* result) const;

    CodeInfo code = {};
    CString name;
    int heldShares = 0;
    double funds = 0;
    CArray<TDealFlowItem*, TDealFlowItem*> deals;
    double firstClose = 0;
    double lastClose = 0;
    int periodCount = 0;
    int signalCount = 0;
    int successSignals = 0;
    int win5Signals = 0;
    int win10Signals = 0;
    int win20Signals = 0;
    int winTargetSignals = 0;
    double positionCost = 0;
    int signalEvents = 0;
    double maxFloatProfit = 0;
    double maxFloatLoss = 0;

private:
    // The deals' records, kept in blocks: a run makes a deal every few bars, and one allocation for
    // each would cost more than the bars between them.
    std::vector<std::unique_ptr<TDealFlowItem[]>> m_blocks;
    size_t m_blockUsed = 0;
};

class TDealFlowList {
public:
    TDealFlowList() = default;
    TDealFlowList(const TDealFlowList&) = delete;
    TDealFlowList& operator=(const TDealFlowList&) = delete;
    ~TDealFlowList() { DeleteAll(); }

    int Count() const { return static_cast<int>(stocks.GetSize()); }
    TDealFlowStock* At(int i) const;
    void Append(TDealFlowStock* stock) { stocks.Add(stock); }
    // Matches the 6 code characters only.
    TDealFlowStock* Find(const CodeInfo* code) const;
    void DeleteAll();
    void Assign(const TDealFlowList& other);
    void Serialize(CArchive& ar);
    // The deals of stock index, or of every stock ordered by date.
    void ShowDeals(CListCtrl& list, int index) const;

    CArray<TDealFlowStock*, TDealFlowStock*> stocks;
};

// Six columns of the deal list; nothing without an image list.
void SetupDealColumns(CListCtrl* list, CImageList* imageList);
// Deletes every row and every column (at most 300).
void ClearListView(CListCtrl& list);
