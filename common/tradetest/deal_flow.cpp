/*
 * Keeps the deals of a trading test in memory, streams them to an archive and back, and shows them
 * as list rows. A TDealFlowList owns its TDealFlowStock objects; each of those owns its records in
 * blocks, while its deals array holds plain pointers into them. Adding, copying and loading all
 * store records through AddDeal. A stock's stream also carries the engine values shared through
 * ExchValues, so loading a flow changes state outside the object. For a view, SetupDealColumns
 * comes first, as AddRow relies on its column order, and then ShowDeals.
 */
#include "common/tradetest/deal_flow.h"

#include "common/stock/fixed_text.h"
#include "common/tradetest/exch_values.h"
#include "common/tradetest/stored_entries.h"
#include "platform/base/archive.h"
#include "platform/controls/list_view.h"

#include <algorithm>
#include <cstring>

namespace {

// The deals a block of a flow holds: 64 in the first, twice as many in each next one.
size_t DealBlockCapacity(size_t block) {
    // The shift stops at 16, so a block never exceeds 64 * 65536 = 4194304 records; block 0 holds
    // 64, block 1 holds 128 and block 3 holds 512.
    return size_t{64} << std::min<size_t>(block, 16);
}

CString SixCodeCharacters(const CodeInfo& code) {
    return CString(code.code, 6);
}

int CALLBACK CompareDealDates(LPARAM first, LPARAM second, LPARAM) {
    // The operands are the dates that AddRow stored as item data. Comparing instead of subtracting
    // leaves no difference to overflow.
    return first > second ? 1 : first < second ? -1 : 0;
}

} // namespace

void TDealFlowItem::Clear() {
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

void TDealFlowItem::Serialize(CArchive& ar) {
    // The record is packed: its fields go through aligned locals.
    short type = dealType;
    int day = date;
    double dealPrice = price;
    int shares = volume;
    double gain = profit;
    int held = periods;
    if (ar.IsStoring()) {
        // No padding enters the stream: 2 + 4 + 8 + 4 + 8 + 4 = 30 bytes, in an order that the
        // loading line must mirror.
        ar << type << day << dealPrice << shares << gain << held;
        return;
    }
    ar >> type >> day >> dealPrice >> shares >> gain >> held;
    *this = {type, day, dealPrice, shares, gain, held};
}

CString TDealFlowItem::TypeName() const {
    switch (dealType) {
    case kDealBuy:
        return "买入";
    case kDealCloseAfter:
    case kDealForcedClose:
        return "平仓";
    case kDealFormulaSell:
        return "卖出";
    case kDealStopLoss:
        return "止损";
    case kDealTakeProfit:
        return "止赢";
    case kDealFallBack:
        return "回落";
    case kDealSideways:
        return "横盘";
    default:
        return "其它";
    }
}

void TDealFlowItem::AddRow(CListCtrl& list, LPCSTR stockName) const {
    CString text;
    text.Format("%d", date);
    // The date goes in as item data for CompareDealDates, and the returned row is used below
    // because a list may place an item elsewhere than at the requested index.
    const int row = list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, list.GetItemCount(), text, 0, 0,
                                    dealType == kDealBuy ? 1 : 0, date);
    text.Format("%s", stockName ? stockName : "");
    list.SetItemText(row, 1, text);
    list.SetItemText(row, 2, TypeName());
    text.Format("%.2f", price);
    list.SetItemText(row, 3, text);
    text.Format("%d", volume);
    list.SetItemText(row, 4, text);
    if (dealType == kDealBuy)
        text.Empty();
    else
        text.Format("%.2f", profit);
    list.SetItemText(row, 5, text);
}

TDealFlowStock::TDealFlowStock(const CodeInfo& stockCode, LPCSTR stockName, double money) {
    Reset();
    code = stockCode;
    name.Format("%s", stockName ? stockName : "");
    funds = money;
}

void TDealFlowStock::Reset() {
    code = {};
    name.Empty();
    heldShares = 0;
    // The starting money is read from the shared engine values at this moment; a later change
    // there does not reach flows already reset.
    funds = ExchValues().initialCapitalValue;
    firstClose = lastClose = 0;
    periodCount = signalCount = successSignals = 0;
    win5Signals = win10Signals = win20Signals = winTargetSignals = 0;
    positionCost = 0;
    signalEvents = 0;
    maxFloatProfit = maxFloatLoss = 0;
    DeleteDeals();
}

TDealFlowItem* TDealFlowStock::AddDeal(TDealFlowItem* item) {
    // A full last block leads to a new one and existing blocks are never moved, so pointers
    // returned earlier stay valid until DeleteDeals. With 64 deals stored, the 65th opens a block
    // of 128 and takes its slot 0.
    if (m_blocks.empty() || m_blockUsed == DealBlockCapacity(m_blocks.size() - 1)) {
        m_blocks.push_back(std::make_unique<TDealFlowItem[]>(DealBlockCapacity(m_blocks.size())));
        m_blockUsed = 0;
    }
    TDealFlowItem* stored = &m_blocks.back()[static_cast<size_t>(m_blockUsed++)];
    if (item) {
        *stored = *item;
        // The record has been copied into the block, so the caller's pointer is dead after this
        // call and must have come from new.
        delete item;
    } else {
        stored->Clear();
    }
    deals.Add(stored);
    return stored;
}

void TDealFlowStock::DeleteDeals() {
    // Pointers handed out by AddDeal end here, so none may be kept across a Reset, Assign or load.
    deals.RemoveAll();
    m_blocks.clear();
    m_blockUsed = 0;
}

void TDealFlowStock::Assign(const TDealFlowStock& other) {
    if (&other == this)
        return;
    code = other.code;
    name = other.name;
    heldShares = other.heldShares;
    funds = other.funds;
    firstClose = other.firstClose;
    lastClose = other.lastClose;
    periodCount = other.periodCount;
    signalCount = other.signalCount;
    successSignals = other.successSignals;
    win5Signals = other.win5Signals;
    win10Signals = other.win10Signals;
    win20Signals = other.win20Signals;
    winTargetSignals = other.winTargetSignals;
    positionCost = other.positionCost;
    signalEvents = other.signalEvents;
    maxFloatProfit = other.maxFloatProfit;
    maxFloatLoss = other.maxFloatLoss;
    // Records are copied one by one into this object's own blocks; copying the pointers would tie
    // them to the other flow's lifetime. Null entries are dropped.
    DeleteDeals();
    for (INT_PTR i = 0; i < other.deals.GetSize(); ++i) {
        if (other.deals[i])
            *AddDeal() = *other.deals[i];
    }
}

void TDealFlowStock::Serialize(CArchive& ar) {
    ExchEngineValues& values = ExchValues();
    if (ar.IsStoring()) {
        ar << values.dealCounter << values.initialCapitalValue << values.countForcedClose
           << values.workingCapital;
        ar << SixCodeCharacters(code) << code.market;
        ar << name << heldShares << funds << firstClose << lastClose;
        ar << periodCount << signalCount << successSignals << win5Signals << win10Signals << win20Signals
           << winTargetSignals;
        ar << positionCost << signalEvents << maxFloatProfit << maxFloatLoss;
        StorePresentEntries(ar, deals);
        return;
    }
    // Resetting first discards the old deals, so a load that fails midway does not mix them with
    // the ones read so far.
    Reset();
    ar >> values.dealCounter >> values.initialCapitalValue >> values.countForcedClose >>
        values.workingCapital;
    CString codeText;
    ar >> codeText >> code.market;
    SetFixedFieldText(code.code, sizeof(code.code), codeText);
    ar >> name >> heldShares >> funds >> firstClose >> lastClose;
    ar >> periodCount >> signalCount >> successSignals >> win5Signals >> win10Signals >> win20Signals >>
        winTargetSignals;
    ar >> positionCost >> signalEvents >> maxFloatProfit >> maxFloatLoss;
    int stored = 0;
    ar >> stored;
    // One deal at a time: a count beyond the stream ends in the archive's exception.
    for (int i = 0; i < stored; ++i) {
        TDealFlowItem item;
        item.Serialize(ar);
        *AddDeal() = item;
    }
}

void TDealFlowStock::ShowDeals(CListCtrl& list) const {
    for (INT_PTR i = 0; i < deals.GetSize(); ++i) {
        if (deals[i])
            deals[i]->AddRow(list, name);
    }
}

TDealFlowStock* TDealFlowList::At(int i) const {
    return i >= 0 && i < Count() ? stocks[i] : nullptr;
}

TDealFlowStock* TDealFlowList::Find(const CodeInfo* code) const {
    if (!code)
        return nullptr;
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i) {
        if (stocks[i] && std::memcmp(stocks[i]->code.code, code->code, sizeof(code->code)) == 0)
            return stocks[i];
    }
    return nullptr;
}

void TDealFlowList::DeleteAll() {
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i)
        delete stocks[i];
    stocks.RemoveAll();
}

void TDealFlowList::Assign(const TDealFlowList& other) {
    if (&other == this)
        return;
    DeleteAll();
    for (INT_PTR i = 0; i < other.stocks.GetSize(); ++i) {
        if (!other.stocks[i])
            continue;
        auto* copy = new TDealFlowStock;
        copy->Assign(*other.stocks[i]);
        stocks.Add(copy);
    }
}

void TDealFlowList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StorePresentEntries(ar, stocks);
        return;
    }
    DeleteAll();
    int stored = 0;
    ar >> stored;
    for (int i = 0; i < stored; ++i) {
        auto* stock = new TDealFlowStock;
        try {
            stock->Serialize(ar);
        } catch (...) {
            // The stock is not yet in the list, so nothing else would free it when the archive
            // throws; stocks added before it stay in the list.
            delete stock;
            throw;
        }
        stocks.Add(stock);
    }
}

void TDealFlowList::ShowDeals(CListCtrl& list, int index) const {
    list.DeleteAllItems();
    // An index out of range, such as -1, selects the view of all stocks. Only that view is sorted,
    // while a single flow shows its deals in the order they were added.
    if (const TDealFlowStock* stock = At(index)) {
        stock->ShowDeals(list);
    } else {
        for (INT_PTR i = 0; i < stocks.GetSize(); ++i) {
            if (stocks[i])
                stocks[i]->ShowDeals(list);
        }
        list.SortItems(CompareDealDates, 0);
    }
    list.SetSelectionMark(0);
}

void ClearListView(CListCtrl& list) {
    list.DeleteAllItems();
    // Deleting column 0 moves the next one into its place, so the loop ends when none is left; the
    // bound ends it in any case.
    for (int attempt = 0; attempt < 300 && list.DeleteColumn(0); ++attempt) {
    }
}

void SetupDealColumns(CListCtrl* list, CImageList* imageList) {
    if (!list || !imageList)
        return;
    list->SetImageList(imageList, LVSIL_SMALL);
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    ClearListView(*list);
    const struct {
        const char* title;
        int width;
    } columns[] = {{"成交日期", 80}, {"股票代码", 80}, {"交易类型", 70},
                   {"成交价", 70},   {"成交量", 70},   {"收益(元)", 80}};
    for (int i = 0; i < 6; ++i)
        list->InsertColumn(i, columns[i].title, i == 0 ? LVCFMT_CENTER : LVCFMT_RIGHT, columns[i].width);
}
