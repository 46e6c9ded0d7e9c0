/*
 * Runs a chart pane that shows one tab at a time for a single instrument: forms, tick lists,
 * broker and statistics tables, user-defined panes, trend charts or a window supplied by the view.
 * Panels are made on first request by the Get methods, joined to the figures and the view, and
 * recorded in ownPanels, which FreeData uses to delete them. SetTab retires the active pane, makes
 * what the new tab needs, notifies the view and lays the pane out again. SelectForm chooses the
 * main form and detail list from the tab, the mode and the bits of the market word. ChangeStock
 * passes a new instrument on to panels that already exist, and OnAnswer hands received data to the
 * owned panels.
 */
#include "lmr/chart/right/draw_bottom_panel.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/same_stock_record.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/right/cut_r_user_define.h"
#include "lmr/chart/tables/draw_dragon.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_foreign_form.h"
#include "lmr/chart/tables/draw_r_futures_form.h"
#include "lmr/chart/tables/draw_r_futures_total_table.h"
#include "lmr/chart/tables/draw_r_futures_value.h"
#include "lmr/chart/tables/draw_r_hk_form.h"
#include "lmr/chart/tables/draw_r_hk_table_borker.h"
#include "lmr/chart/tables/draw_r_hk_table_line.h"
#include "lmr/chart/tables/draw_r_hk_table_order.h"
#include "lmr/chart/tables/draw_r_hk_table_quote.h"
#include "lmr/chart/tables/draw_r_hk_table_static.h"
#include "lmr/chart/tables/draw_r_hk_value.h"
#include "lmr/chart/tables/draw_r_index_form.h"
#include "lmr/chart/tables/draw_r_stock_bs_ten.h"
#include "lmr/chart/tables/draw_r_stock_ext_info.h"
#include "lmr/chart/tables/draw_spread.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/chart/tables/right_disp_base.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/index_ids.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/message_api.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The default record a pane starts with (the view has not chosen an instrument yet): the market
// word of the first A-share market and no code. A real instrument of that market is kept.
constexpr WORD kDefaultRecordMarket = 0x1101;

// True only if the market word is 0x1101 and the code is blank. With market 0x1101, a code of
// spaces or zero bytes gives true, while a code holding any digit gives false at that digit.
bool IsDefaultRecord(const StockUserInfo& stock) {
    if (stock.code.market != kDefaultRecordMarket)
        return false;
    for (char c : stock.code.code) {
        if (c != ' ' && c != 0)
            return false;
    }
    return true;
}
constexpr WORD kShanghaiGroup = 0x1100;
constexpr int kShanghaiIndexNumber = 17;
constexpr int kShenzhenIndexNumber = 26;
constexpr DWORD kTrendTabStyle = 0x4000;
// Contains the 0x4000 bit of kTrendTabStyle plus 0x80000, so both kinds of trend pane carry the
// 0x4000 bit.
constexpr DWORD kIndexTrendTabStyle = 0x84000;
constexpr DWORD kTabPaneShownStyle = 0x10000000;
// Page styles that show a Hong Kong instrument's quote table in a split view in place of its form.
constexpr int kHKDenseStyle = 0x84;

// The tabs that a double-click can make compact, and their bits in the flag set.
struct CompactBit {
    int tab;
    int bit;
};
// The bit numbers run from 0 to 11 and must stay below 16, because ToggleCompact stores the flag
// set back as a WORD. Two tabs given the same bit would become compact together.
constexpr CompactBit kCompactBits[] = {
    {kBottomTicksCommand, 0},       {kBottomPriceTableCommand, 1},  {kMinuteChartCommand, 2},
    {kBottomIndexCommand, 3},       {kBottomFinanceCommand, 4},     {kBottomTitleBandCommand, 5},
    {kBottomBlankTabCommand, 6},    {kBottomPanelWindowCommand, 7}, {kBottomMoveCostCommand, 8},
    {kBottomRightsIssueCommand, 9}, {kBottomValueCommand, 10},      {kBottomOrderBookCommand, 11}};

// The user-defined tabs and the kinds of their panes.
constexpr int kUserTabs[4] = {kBottomMoveCostCommand, kBottomDealerCommand, kBottomExplanationCommand,
                              kBottomPieChartCommand};
// Runs parallel to kUserTabs and to the userPanes member: slot 2, for example, is the explanation
// tab with kind 4. Change the order of one and the others must follow.
constexpr int kUserKinds[4] = {1, 2, 4, 8};

// Returns the slot shared by kUserTabs, kUserKinds and userPanes, or -1 for a tab that is not
// user-defined. Test for -1 before using the result as an index.
int UserTabSlot(int tab) {
    for (int i = 0; i < 4; ++i) {
        if (kUserTabs[i] == tab)
            return i;
    }
    return -1;
}

// Returns -1 for a tab without a compact form. Callers must check this before shifting by the
// result.
int CompactBitOf(int tab) {
    for (const CompactBit& entry : kCompactBits) {
        if (entry.tab == tab)
            return entry.bit;
    }
    return -1;
}

} // namespace

CCutRBottom::CCutRBottom() {
    // ChangeStock, NotifyView and FindIndexInstrument work from m_ownStock, so both constructors
    // make sure a record exists.
    if (!m_ownStock)
        m_ownStock = std::make_unique<StockUserInfo>();
    SetHelpText("[商品-右小图基本信息]");
}

CCutRBottom::CCutRBottom(const RECT& rect, StockUserInfo* stock, CUOView* view) : CCutBase(rect, view) {
    // A pane without a chosen instrument starts on USD. If the lookup finds nothing, the default
    // record is kept, and a null stock skips the lookup altogether.
    if (stock != nullptr && IsDefaultRecord(*stock)) {
        if (StockUserInfo* usd = FindStockByCode("USD", 0, 1, TRUE))
            stock = usd;
    }
    SetStock(stock);
    if (!m_ownStock)
        m_ownStock = std::make_unique<StockUserInfo>();
    SetHelpText("[商品-右小图基本信息]");
}

CCutRBottom::~CCutRBottom() {
    // Virtual dispatch inside a destructor stops at this class, and the qualified call makes that
    // plain.
    CCutRBottom::FreeData();
}

// Deletes the panels and then clears each pointer that could still refer to one, so a later Get
// call would build a new panel. A new panel member must be reset here too, or its Get method would
// return a deleted object.
void CCutRBottom::FreeData() {
    // Goes from the newest panel to the oldest. Each one leaves the view before it is deleted, so
    // the view is not left with a pointer to freed memory.
    for (auto it = ownPanels.rbegin(); it != ownPanels.rend(); ++it) {
        if (m_view != nullptr)
            m_view->RemoveObject(*it);
        (*it)->FreeData();
        delete *it;
    }
    ownPanels.clear();
    // These lists point at the panels just deleted, so they are emptied before the base class
    // frees its own data.
    m_arFigures.clear();
    m_children.clear();
    titlePanel = nullptr;
    stockForm = bondForm = fundForm = nullptr;
    indexForm = nullptr;
    bookForm = nullptr;
    extInfoForm = nullptr;
    hkQuoteA = hkQuoteB = nullptr;
    hkOrder = nullptr;
    hkLine = nullptr;
    hkStaticA = hkStaticB = nullptr;
    hkValueA = hkValueB = nullptr;
    std::fill(std::begin(hkBrokers), std::end(hkBrokers), nullptr);
    hkForm = nullptr;
    foreignForm = nullptr;
    futuresFormA = futuresFormB = futuresFormC = futuresFormD = nullptr;
    futuresValue = nullptr;
    futuresTotal = nullptr;
    tickList = tickListAlt = futuresTickList = forexTickList = nullptr;
    currentForm = currentDetail = nullptr;
    spreadPanel = nullptr;
    dragonPanel = nullptr;
    displayPanels.clear();
    std::fill(std::begin(userPanes), std::end(userPanes), nullptr);
    trendPane = indexTrendPane = activePane = nullptr;
    // NotifyView copies webWindow into the notice, so the pointer may be cleared only after this
    // call.
    if (webWindow != nullptr && m_view != nullptr)
        NotifyView(kBottomPanelWindowCommand, 1, nullptr);
    webWindow = nullptr;
    CCutBase::FreeData();
}

// While a tab has an active pane, that pane's instrument is the answer, which on the index tab can
// be the index. Code here that needs this pane's own instrument calls CCutBase::GetStock()
// explicitly.
StockUserInfo* CCutRBottom::GetStock() {
    if (activePane != nullptr)
        return activePane->GetStock();
    return CCutBase::GetStock();
}

// A pane with no view counts as not split, so the form getters then build their forms without
// restriction.
BOOL CCutRBottom::IsSplitSubView() const {
    return m_view != nullptr && (m_view->HasSplitParent() || m_view->IsSpecialMode());
}

BOOL CCutRBottom::IsCompact(int tab) const {
    // A view in the past-day state makes every tab compact, including tabs that have no bit in the
    // flag set.
    if (m_view != nullptr && m_view->TestState(kPastDayStyle))
        return TRUE;
    const int bit = CompactBitOf(tab);
    return bit >= 0 && (compactTabs >> bit & 1) != 0;
}

void CCutRBottom::ToggleCompact(int tab) {
    const int bit = CompactBitOf(tab);
    // Flips one bit and leaves the others alone. For bit 3, a flag set of 0x0001 becomes 0x0009,
    // and a second call restores 0x0001. Tabs without a bit are ignored.
    if (bit >= 0)
        compactTabs = static_cast<WORD>(compactTabs ^ (1u << bit));
}

// Every panel is made the same way: it joins the figures (so answers and drawing reach it), gets
// the view, its own set-up and the instrument, and is registered with the view.
template <typename Panel, typename SetUp> Panel* CCutRBottom::Adopt(Panel* panel, SetUp setUp) {
    m_arFigures.push_back(panel);
    panel->SetView(m_view);
    setUp(panel);
    // Uses the base class's GetStock because the overridden one could return the active pane's
    // instrument.
    panel->SetStocks(CCutBase::GetStock(), 1, m_view);
    // ownPanels keeps the order of creation, and FreeData and OnAnswer walk it backwards. Adding a
    // panel here is what gets it deleted later, so it must be added exactly once.
    ownPanels.push_back(panel);
    if (m_view != nullptr)
        m_view->AddObject(panel);
    return panel;
}

// Like the other Get methods, builds its panel on the first call and returns the same one until
// FreeData resets the pointer.
CDrawRStockTitle* CCutRBottom::GetTitle() {
    if (titlePanel == nullptr)
        titlePanel = Adopt(new CDrawRStockTitle(RECT{}), [this](CDrawRStockTitle* p) { p->Build(m_view); });
    return titlePanel;
}

// In a split sub-view the form is built only on one of the form tabs listed here, so the result
// can be null. A form that already exists is returned on any tab.
CDrawRStockForm* CCutRBottom::GetStockForm() {
    const bool formTab = tabId == kBottomFormCommand || tabId == kBottomHKQuoteCommand ||
                         tabId == kBottomHKWarrantQuoteCommand || tabId == kBottomFuturesFormCommand ||
                         tabId == kBottomForeignFormCommand;
    if (stockForm == nullptr && !(IsSplitSubView() && !formTab))
        stockForm = Adopt(new CDrawRStockForm(RECT{}, CDrawRStockForm::kStock),
                          [this](CDrawRStockForm* p) { p->BuildRows(m_view); });
    return stockForm;
}

// Can return null: in a split sub-view a missing bond form is built only on the form tab. The fund
// form follows the same rule.
CDrawRStockForm* CCutRBottom::GetBondForm() {
    if (bondForm == nullptr && !(IsSplitSubView() && tabId != kBottomFormCommand))
        bondForm = Adopt(new CDrawRStockForm(RECT{}, CDrawRStockForm::kBond),
                         [this](CDrawRStockForm* p) { p->BuildRows(m_view); });
    return bondForm;
}

CDrawRStockForm* CCutRBottom::GetFundForm() {
    if (fundForm == nullptr && !(IsSplitSubView() && tabId != kBottomFormCommand))
        fundForm = Adopt(new CDrawRStockForm(RECT{}, CDrawRStockForm::kFund),
                         [this](CDrawRStockForm* p) { p->BuildRows(m_view); });
    return fundForm;
}

CDrawRIndexForm* CCutRBottom::GetIndexForm() {
    if (indexForm == nullptr)
        indexForm = Adopt(new CDrawRIndexForm(RECT{}), [this](CDrawRIndexForm* p) { p->Build(m_view); });
    return indexForm;
}

CDrawRStockBSTen* CCutRBottom::GetBookForm() {
    if (bookForm == nullptr)
        bookForm =
            Adopt(new CDrawRStockBSTen(RECT{}, 0), [this](CDrawRStockBSTen* p) { p->BuildCells(m_view); });
    return bookForm;
}

CDrawRStockExtInfo* CCutRBottom::GetExtInfoForm() {
    if (extInfoForm == nullptr)
        extInfoForm = Adopt(new CDrawRStockExtInfo(RECT{}, 0),
                            [this](CDrawRStockExtInfo* p) { p->BuildCells(m_view); });
    return extInfoForm;
}

CDrawRHKTableQuote* CCutRBottom::GetHKQuote(BOOL stockRows) {
    // A reference to the chosen slot, so the assignment below fills hkQuoteA or hkQuoteB itself.
    CDrawRHKTableQuote*& table = stockRows ? hkQuoteA : hkQuoteB;
    // Each table is built only while its own tab is selected. On any other tab the caller gets the
    // existing table or null, and SelectForm then stores that null as the current form.
    if (table == nullptr &&
        (stockRows ? tabId == kBottomHKQuoteCommand : tabId == kBottomHKWarrantQuoteCommand))
        table = Adopt(new CDrawRHKTableQuote(RECT{}, stockRows ? 1 : 0),
                      [this](CDrawRHKTableQuote* p) { p->BuildCells(m_view); });
    return table;
}

CDrawRHKTableOrder* CCutRBottom::GetHKOrder() {
    if (hkOrder == nullptr)
        hkOrder =
            Adopt(new CDrawRHKTableOrder(RECT{}), [this](CDrawRHKTableOrder* p) { p->BuildCells(m_view); });
    return hkOrder;
}

CDrawRHKTableLine* CCutRBottom::GetHKRelated() {
    if (hkLine == nullptr)
        hkLine =
            Adopt(new CDrawRHKTableLine(RECT{}), [this](CDrawRHKTableLine* p) { p->BuildCells(m_view, 3); });
    return hkLine;
}

CDrawRHKForm* CCutRBottom::GetHKForm() {
    const bool denseStyle = GetPublicData()->TestWindowStyle(kHKDenseStyle) != 0;
    // With the dense style in a split view, SelectForm uses the quote table instead, so a missing
    // form is not built there unless the minute chart tab is selected. The result is null in that
    // case.
    if (hkForm == nullptr && !(denseStyle && m_view != nullptr && m_view->TestState(CUOView::kSplitState) &&
                               tabId != kMinuteChartCommand))
        hkForm = Adopt(new CDrawRHKForm(RECT{}), [this](CDrawRHKForm* p) { p->BuildRows(m_view); });
    return hkForm;
}

CDrawRForeignForm* CCutRBottom::GetForeignForm() {
    if (foreignForm == nullptr)
        foreignForm =
            Adopt(new CDrawRForeignForm(RECT{}), [this](CDrawRForeignForm* p) { p->BuildCells(m_view, 0); });
    return foreignForm;
}

CDrawRFuturesForm* CCutRBottom::GetFuturesForm() {
    const StockUserInfo* stock = CCutBase::GetStock();
    const WORD market = stock != nullptr ? stock->code.market : 0;
    // Four forms are kept apart by market, and futuresFormC serves whatever the tests do not
    // match. The tests run in order, so a market of class 0x4000 that is also a level-quote market
    // gets futuresFormD, not futuresFormA.
    CDrawRFuturesForm** form = &futuresFormC;
    if (IsGlobalIndexMarket(market))
        form = &futuresFormB;
    else if (IsLevelQuoteMarket(market))
        form = &futuresFormD;
    else if ((market & 0xF000) == 0x4000)
        form = &futuresFormA;
    // BuildCells runs once per slot, with the instrument that is current at that moment. Later
    // instruments that map to the same slot reuse those cells.
    if (*form == nullptr)
        *form = Adopt(new CDrawRFuturesForm(RECT{}),
                      [this, stock](CDrawRFuturesForm* p) { p->BuildCells(m_view, stock); });
    return *form;
}

// The tab picks both the slot and the row flag, so the stock and warrant versions of a table exist
// side by side. Other tabs give null.
CDrawRTable* CCutRBottom::GetHKStatisticsTable(int tab) {
    switch (tab) {
    case kBottomHKStaticCommand:
    case kBottomHKWarrantStaticCommand: {
        CDrawRHKTableStatic*& table = tab == kBottomHKStaticCommand ? hkStaticA : hkStaticB;
        if (table == nullptr)
            table = Adopt(new CDrawRHKTableStatic(RECT{}, tab == kBottomHKStaticCommand ? 1 : 0),
                          [this](CDrawRHKTableStatic* p) { p->BuildCells(m_view); });
        return table;
    }
    case kBottomHKValueCommand:
    case kBottomHKWarrantValueCommand: {
        CDrawRHKValue*& table = tab == kBottomHKValueCommand ? hkValueA : hkValueB;
        const int stockRows = tab == kBottomHKValueCommand ? 1 : 0;
        if (table == nullptr)
            table = Adopt(new CDrawRHKValue(RECT{}),
                          [this, stockRows](CDrawRHKValue* p) { p->BuildCells(m_view, stockRows); });
        return table;
    }
    default:
        return nullptr;
    }
}

CDrawRHKTableBorker* CCutRBottom::GetBrokerTable(int tab) {
    if (!kBottomBrokerCommands.Contains(tab))
        return nullptr;
    // The position in the command range is also the index into hkBrokers, so the order of the
    // command ids must match the order of that array.
    const int index = tab - static_cast<int>(kBottomBrokerCommands.first);
    CDrawRHKTableBorker*& table = hkBrokers[index];
    if (table == nullptr) {
        // The index encodes two choices: even or odd gives the side, below 2 or not gives the
        // display. Index 2, for example, means side 1 with Chinese names, and index 1 means side 0
        // with numbers.
        const int side = index % 2 == 0 ? 1 : 0;
        const int showMode = index < 2 ? CDrawRHKTableBorker::kNumbers : CDrawRHKTableBorker::kChineseNames;
        table = Adopt(new CDrawRHKTableBorker(RECT{}, side),
                      [this, showMode](CDrawRHKTableBorker* p) { p->BuildCells(m_view, showMode); });
    }
    return table;
}

// Returns TRUE for the three broker display commands even when nothing had to change, and FALSE
// for any other command.
BOOL CCutRBottom::OnBrokerCommand(int command) {
    if (command == kBrokerChineseNameCommand || command == kBrokerEnglishNameCommand) {
        const int showMode = command == kBrokerChineseNameCommand ? CDrawRHKTableBorker::kChineseNames
                                                                  : CDrawRHKTableBorker::kEnglishNames;
        if (tabId == kBottomBuyBrokersCommand || tabId == kBottomSellBrokersCommand) {
            // The name tab of the same side lies two ids after its number tab. This, the matching
            // subtraction below and the index rule in GetBrokerTable depend on the same order of
            // ids.
            const int names = tabId + 2;
            CDrawRHKTableBorker* table = GetBrokerTable(names);
            // A table made just now starts with Chinese names, so the requested mode is set after
            // GetBrokerTable.
            table->SetShowMode(showMode);
            // The record is copied before the switch, so the name table already holds the number
            // table's brokers when SetTab lays out the pane.
            table->CopyBrokerRecord(GetBrokerTable(tabId));
            SetTab(names);
        } else {
            // No number tab is showing, so only name tables that already exist change their mode.
            // None is created and the tab stays the same.
            for (CDrawRHKTableBorker* table : {hkBrokers[2], hkBrokers[3]}) {
                if (table != nullptr)
                    table->SetShowMode(showMode);
            }
        }
        return TRUE;
    }
    if (command == kBrokerCodeCommand) {
        // Reverses the switch to names. On any other tab there is nothing to turn back, but the
        // command still counts as handled.
        if (tabId == kBottomBuyBrokerNamesCommand || tabId == kBottomSellBrokerNamesCommand) {
            const int numbers = tabId - 2;
            GetBrokerTable(numbers)->CopyBrokerRecord(GetBrokerTable(tabId));
            SetTab(numbers);
        }
        return TRUE;
    }
    return FALSE;
}

CDrawRFuturesValue* CCutRBottom::GetFuturesValue() {
    if (futuresValue == nullptr)
        futuresValue =
            Adopt(new CDrawRFuturesValue(RECT{}), [this](CDrawRFuturesValue* p) { p->BuildCells(m_view); });
    return futuresValue;
}

CDrawRFuturesTotalTable* CCutRBottom::GetFuturesTotal() {
    if (futuresTotal == nullptr)
        futuresTotal = Adopt(new CDrawRFuturesTotalTable(RECT{}),
                             [this](CDrawRFuturesTotalTable* p) { p->BuildCells(m_view); });
    return futuresTotal;
}

// Collects the Hong Kong tables made so far and creates none, so ChangeStock can update them
// without null checks.
std::vector<CDrawRTable*> CCutRBottom::HKTables() const {
    std::vector<CDrawRTable*> tables;
    for (CDrawRTable* table : std::initializer_list<CDrawRTable*>{
             hkStaticA, hkLine, hkBrokers[2], hkBrokers[3], hkBrokers[0], hkBrokers[1], hkOrder, hkQuoteA,
             hkQuoteB, hkStaticB, hkValueB, hkValueA}) {
        if (table != nullptr)
            tables.push_back(table);
    }
    return tables;
}

CDrawRStockTick* CCutRBottom::GetTickList() {
    const StockUserInfo* stock = CCutBase::GetStock();
    const WORD marketClass = stock != nullptr ? stock->code.market & 0xF000 : 0;
    // Built only for market classes 0x1000 and 0x2000: 0x1101 & 0xF000 is 0x1000, so that market
    // gets a list. For other classes the result is null unless the list was made earlier.
    if (tickList == nullptr && (marketClass == 0x1000 || marketClass == 0x2000))
        tickList =
            Adopt(new CDrawRStockTick(RECT{}), [this](CDrawRStockTick* p) { p->SetColumnSet(m_view, 0); });
    return tickList;
}

// columnSet counts only on the call that creates the list. Later calls return the same list with
// the columns it already has.
CDrawRStockTick* CCutRBottom::GetTickListAlt(int columnSet) {
    if (tickListAlt == nullptr)
        tickListAlt = Adopt(new CDrawRStockTick(RECT{}),
                            [this, columnSet](CDrawRStockTick* p) { p->SetColumnSet(m_view, columnSet); });
    return tickListAlt;
}

CDrawRStockTick* CCutRBottom::GetFuturesTickList() {
    if (futuresTickList == nullptr)
        futuresTickList =
            Adopt(new CDrawRStockTick(RECT{}), [this](CDrawRStockTick* p) { p->SetColumnSet(m_view, 2); });
    const StockUserInfo* stock = CCutBase::GetStock();
    const WORD market = stock != nullptr ? stock->code.market : 0;
    const WORD group = market & 0xFFF0;
    const bool groupNine = group == 0x4900 || group == 0x5900;
    // Applied on every call, because the list is shared by instruments whose columns differ.
    // Market 0x5101 gets set 3, while 0x5901 falls in group 0x5900 and gets set 2, as does any
    // market of class 0x4000.
    futuresTickList->SetColumnSet(m_view, (market & 0xF000) == 0x5000 && !groupNine ? 3 : 2);
    return futuresTickList;
}

CDrawRStockTick* CCutRBottom::GetForexTickList() {
    if (forexTickList == nullptr)
        forexTickList =
            Adopt(new CDrawRStockTick(RECT{}), [this](CDrawRStockTick* p) { p->SetColumnSet(m_view, 4); });
    return forexTickList;
}

// Follows the steps of Adopt by hand, because this panel takes its instrument through SetStock
// instead of SetStocks. The dragon and display panels do the same with ChangeStock.
CDrawSpread* CCutRBottom::GetSpreadPanel() {
    if (spreadPanel != nullptr)
        return spreadPanel;
    spreadPanel = new CDrawSpread(RECT{}, RECT{60, 30, 30, 40});
    m_arFigures.push_back(spreadPanel);
    spreadPanel->SetView(m_view);
    spreadPanel->AddStyle(CDrawSpread::kPanelStyle);
    spreadPanel->SetStock(CCutBase::GetStock(), 1, m_view);
    ownPanels.push_back(spreadPanel);
    if (m_view != nullptr)
        m_view->AddObject(spreadPanel);
    return spreadPanel;
}

CDrawDragon* CCutRBottom::GetDragonPanel() {
    if (dragonPanel == nullptr) {
        dragonPanel = new CDrawDragon(RECT{});
        m_arFigures.push_back(dragonPanel);
        dragonPanel->SetView(m_view);
        dragonPanel->ChangeStock(CCutBase::GetStock());
        ownPanels.push_back(dragonPanel);
        if (m_view != nullptr)
            m_view->AddObject(dragonPanel);
    }
    return dragonPanel;
}

CRightDispBase* CCutRBottom::GetDisplayPanel(int tab) {
    // Indexing adds a null entry for a tab seen for the first time, and the reference lets the
    // code below fill it at once. ChangeStock relies on this when it calls the stored panels
    // without a null check.
    CRightDispBase*& panel = displayPanels[tab];
    if (panel == nullptr) {
        panel = new CRightDispBase(tab);
        m_arFigures.push_back(panel);
        panel->SetView(m_view);
        panel->ChangeStock(CCutBase::GetStock());
        ownPanels.push_back(panel);
        if (m_view != nullptr)
            m_view->AddObject(panel);
    }
    return panel;
}

CCutRUserDefine* CCutRBottom::GetUserPane(int tab) {
    // Tabs that are not user-defined give null, which GetTabFigure tests for.
    const int slot = UserTabSlot(tab);
    if (slot < 0)
        return nullptr;
    CCutRUserDefine*& pane = userPanes[slot];
    if (pane == nullptr) {
        pane = new CCutRUserDefine(RECT{}, CCutBase::GetStock(), m_view, kUserKinds[slot]);
        m_arFigures.push_back(pane);
        pane->SetView(m_view);
        if (tab == kBottomMoveCostCommand)
            pane->SetHelpText("[商品-右小图成]");
        AddChild(pane);
        // The pane receives this pane's figure list and a pointer to this pane, and it is already
        // a child by then.
        pane->CreateChild(tab, &m_arFigures, this);
        ownPanels.push_back(pane);
        if (m_view != nullptr)
            m_view->AddObject(pane);
    }
    return pane;
}

// A trend pane is a pane of its own: it becomes a sub-object, and its figures join this pane's
// figures and the view so that answers, pushes and drawing reach them directly.
void CCutRBottom::AdoptTrendPane(CCutBase* pane) {
    m_arFigures.push_back(pane);
    pane->SetView(m_view);
    AddChild(pane);
    // Takes the figures the pane holds at this moment. Figures it gains later are not picked up
    // here, so the pane must be fully built before it is adopted.
    for (CUODrawObj* figure : pane->m_arFigures) {
        m_arFigures.push_back(figure);
        if (m_view != nullptr)
            m_view->AddObject(figure);
    }
    // Only the pane itself enters ownPanels, so FreeData deletes the pane through that list but
    // not its figures.
    ownPanels.push_back(pane);
    if (m_view != nullptr)
        m_view->AddObject(pane);
}

CCutBase* CCutRBottom::GetTrendPane() {
    // Without a factory, or if the factory returns null, the result is null and the next call
    // tries again. Callers must allow for null.
    if (trendPane == nullptr && RightTrendPaneFactory) {
        trendPane = RightTrendPaneFactory(RECT{}, m_view, CCutBase::GetStock(), kTrendTabStyle);
        if (trendPane != nullptr) {
            trendPane->SetHelpText("[商品-右小图势]");
            trendPane->AddStyle(kTabPaneShownStyle | kTrendTabStyle);
            trendPane->SetVisible(FALSE, m_view, TRUE);
            AdoptTrendPane(trendPane);
        }
    }
    return trendPane;
}

StockUserInfo* CCutRBottom::FindIndexInstrument() const {
    const StockUserInfo* stock = m_ownStock.get();
    // Masking off the low four bits puts all kinds of one market group together: 0x1101 and 0x1104
    // both become 0x1100 and select number 17. Any other group, or no instrument, selects number
    // 26.
    const bool shanghai = stock != nullptr && (stock->code.market & 0xFFF0) == kShanghaiGroup;
    return FindStockByNumber(shanghai ? kShanghaiIndexNumber : kShenzhenIndexNumber);
}

CCutBase* CCutRBottom::GetIndexTrendPane() {
    if (indexTrendPane == nullptr && RightTrendPaneFactory) {
        // The lookup can fail, and the pane then starts on this pane's own instrument.
        StockUserInfo* index = FindIndexInstrument();
        indexTrendPane = RightTrendPaneFactory(
            RECT{}, m_view, index != nullptr ? index : CCutBase::GetStock(), kIndexTrendTabStyle);
        if (indexTrendPane != nullptr) {
            indexTrendPane->SetHelpText("[商品-右小图指]");
            indexTrendPane->AddStyle(kTabPaneShownStyle | kIndexTrendTabStyle);
            AdoptTrendPane(indexTrendPane);
        }
    }
    return indexTrendPane;
}

// Can build panes, since it goes through the creating getters. The index pane is returned only if
// both the selected tab and the requested id are the index tab, while the two user tabs pass any
// id on to their pane.
CUOBase* CCutRBottom::GetTabFigure(int id) {
    if (tabId == kBottomIndexCommand && id == kBottomIndexCommand)
        return GetIndexTrendPane();
    if ((tabId == kBottomMoveCostCommand || tabId == kBottomDealerCommand) && GetUserPane(tabId) != nullptr)
        return GetUserPane(tabId)->AttachToFrame(id);
    return nullptr;
}

// Reads the existing trend panes without creating one, so the result is null until the selected
// tab's pane has been made.
std::vector<InfoIndexSub>* CCutRBottom::GetInfoIndexList() {
    if (tabId == kMinuteChartCommand && trendPane != nullptr)
        return trendPane->GetInfoIndexList();
    if (tabId == kBottomIndexCommand && indexTrendPane != nullptr)
        return indexTrendPane->GetInfoIndexList();
    return nullptr;
}

int CCutRBottom::TrackPaneMenu() {
    return activePane != nullptr ? activePane->TrackPaneMenu() : CCutBase::TrackPaneMenu();
}

int CCutRBottom::OnSubCommand(int command, int argument) {
    if (tabId != kBottomExplanationCommand && tabId != kBottomPieChartCommand)
        return 0;
    // Both tabs let through above appear in kUserTabs, so the slot is never -1 here. The array is
    // read directly so that a command does not create a pane.
    CCutRUserDefine* pane = userPanes[UserTabSlot(tabId)];
    return pane != nullptr ? pane->OnSubCommand(command, argument) : 0;
}

// The low four bits of the market are tested before the index check: 0x1103 gives the bond form,
// 0x1104 and 0x1108 the fund form. The chosen getter may return null in a split sub-view, so users
// of currentForm must check it.
void CCutRBottom::SelectStockForm(WORD market) {
    const WORD kind = market & 0x000F;
    if (kind == 3)
        currentForm = GetBondForm();
    else if (kind == 4 || kind == 8)
        currentForm = GetFundForm();
    else if (IsShSzIndex(market))
        currentForm = GetIndexForm();
    else
        currentForm = GetStockForm();
    // Markets of group 0x1200 use the alternate list. 0x1204 & 0xFFF0 is 0x1200, for example,
    // while 0x1104 gives 0x1100 and the normal list.
    currentDetail = (market & 0xFFF0) == 0x1200 ? GetTickListAlt(1) : GetTickList();
}

// The forms of Hong Kong, futures and foreign instruments and of the extended mode are tables of
// their own markets' pages; until those are part of this pane such an instrument shows the title
// and its tick list only.
void CCutRBottom::SelectForm() {
    const StockUserInfo* stock = CCutBase::GetStock();
    if (stock == nullptr)
        return;
    const WORD market = stock->code.market;
    const WORD marketClass = market & 0xF000;
    // The order of the tests sets the priority: these tabs come before the mode, and the mode
    // before the market. A market class matched by no branch leaves both pointers as they were.
    if (tabId == kBottomTitleOnlyCommand || tabId == kBottomPanelWindowCommand) {
        currentForm = currentDetail = nullptr;
    } else if (mode == 18 && !IsShSzIndex(market)) {
        currentForm = GetBookForm();
        CDrawRStockTick* alt = GetTickListAlt(1);
        alt->SetDetailMode(1);
        currentDetail = alt;
    } else if (mode == 19) {
        currentForm = GetExtInfoForm();
        GetTickListAlt(0)->SetDetailMode(2);
    } else if (marketClass == 0x4000 || marketClass == 0x5000) {
        currentForm = GetFuturesForm();
        currentDetail = GetFuturesTickList();
    } else if (marketClass == 0x8000) {
        currentForm = GetForeignForm();
        currentDetail = GetForexTickList();
    } else if (marketClass == 0x2000) {
        const bool denseStyle = GetPublicData()->TestWindowStyle(kHKDenseStyle) != 0;
        // Kind 3 in the low four bits asks for the table without stock rows: 0x2003 passes FALSE
        // and uses hkQuoteB.
        if (denseStyle && m_view != nullptr && m_view->TestState(CUOView::kSplitState))
            currentForm = GetHKQuote((market & 0xF) != 3);
        else
            currentForm = GetHKForm();
        currentDetail = GetTickList();
    } else if (marketClass == 0x1000) {
        SelectStockForm(market);
    }
}

void CCutRBottom::SetMode(int newMode) {
    // In these view states the call has no effect, and even the stored mode is left alone.
    if (m_view != nullptr && (m_view->IsSpecialMode() || m_view->TestState(0x2000000)))
        return;
    mode = newMode;
    // -1 means that no tab has been chosen yet. The mode then supplies the first one directly,
    // without the work SetTab does.
    if (tabId == -1) {
        switch (newMode) {
        case 3:
        case 15:
            tabId = kBottomTicksCommand;
            break;
        case 4:
            tabId = kMinuteChartCommand;
            break;
        case 18:
            tabId = kBottomBookCommand;
            break;
        case 19:
            tabId = kBottomExtInfoCommand;
            break;
        default:
            break;
        }
    }
    // A past-day pane stops here with the tab it has. Other panes go on to the ticks tab, whatever
    // the mode picked above.
    if (HasStyle(kPastDayStyle))
        return;
    // SendMessage returns only after the window has handled the command. If that handling already
    // moved this pane to the ticks tab, the SetTab call below returns at once.
    if (m_view != nullptr && m_view->GetSafeHwnd() != nullptr)
        ::SendMessage(m_view->GetSafeHwnd(), WM_COMMAND, kBottomTicksCommand, 0);
    SetTab(kBottomTicksCommand);
}

void CCutRBottom::NotifyView(int id, int kind, void* rect) {
    if (m_view == nullptr)
        return;
    // The notice lives on the stack, so it is valid only during the call. Fields not set here are
    // zero.
    PanelNotice notice{};
    notice.kind = kind;
    notice.rect = rect;
    notice.stock = m_ownStock.get();
    notice.window = webWindow;
    m_view->OnPanelNotice(id, &notice);
}

// The return value is 0 on every path, so it does not tell whether the tab changed.
int CCutRBottom::SetTab(int id) {
    // Selecting the current tab again sends no requests and does no layout.
    if (id == tabId)
        return 0;
    // The old pane must be told before activePane is cleared. A dynamic_cast of a null pointer
    // gives null, so having no active pane needs no separate test.
    if (auto* link = dynamic_cast<TrendPaneLink*>(activePane))
        link->NotifyActive(FALSE);
    if (auto* user = dynamic_cast<CCutRUserDefine*>(activePane))
        user->EnableOutput(FALSE);
    activePane = nullptr;
    // Set before the switch below because several getters, such as GetStockForm and GetHKQuote,
    // read tabId to decide whether they may build a panel.
    tabId = id;
    switch (id) {
    case kBottomTicksCommand:
    case kBottomFullTicksCommand:
        GetTickList();
        SendAsks();
        break;
    case kBottomPriceTableCommand:
        GetSpreadPanel();
        SendAsks();
        break;
    case kBottomMoveCostCommand:
    case kBottomDealerCommand:
    case kBottomExplanationCommand:
        activePane = GetUserPane(id);
        break;
    case kBottomPieChartCommand:
        activePane = GetUserPane(id);
        GetUserPane(id)->EnableOutput(TRUE);
        break;
    case kBottomStatisticsCommand:
        GetDragonPanel();
        SendAsks();
        break;
    case kBottomForecastCommand:
    case kBottomStockPickCommand:
    case kBottomMovesCommand:
        GetDisplayPanel(id);
        SendAsks();
        break;
    case kMinuteChartCommand:
        activePane = GetTrendPane();
        SendAsks();
        break;
    case kBottomIndexCommand:
        GetIndexTrendPane();
        // activePane is still null here, so a GetStock call made during SendAsks returns this
        // pane's own instrument, not the index. On the minute chart tab the pane is set first.
        SendAsks();
        activePane = indexTrendPane;
        break;
    case kBottomPanelWindowCommand:
        // The view supplies the window once, and it is kept until FreeData. The notice is built
        // here because NotifyView discards the result of OnPanelNotice, which is the window.
        if (webWindow == nullptr && m_view != nullptr) {
            PanelNotice notice{};
            notice.kind = 2;
            notice.stock = m_ownStock.get();
            webWindow = static_cast<CWnd*>(m_view->OnPanelNotice(kBottomPanelWindowCommand, &notice));
        }
        break;
    case kBottomFuturesTicksCommand:
        GetFuturesTickList();
        SendAsks();
        break;
    case kBottomHKOrderCommand:
        GetHKOrder();
        SendAsks();
        break;
    case kBottomBuyBrokersCommand:
    case kBottomSellBrokersCommand:
    case kBottomBuyBrokerNamesCommand:
    case kBottomSellBrokerNamesCommand:
        GetBrokerTable(id);
        SendAsks();
        break;
    case kBottomHKRelatedCommand:
        GetHKRelated();
        break;
    case kBottomHKStaticCommand:
    case kBottomHKValueCommand:
    case kBottomHKWarrantStaticCommand:
    case kBottomHKWarrantValueCommand:
        GetHKStatisticsTable(id);
        SendAsks();
        break;
    case kBottomFuturesFormCommand:
        GetFuturesForm();
        break;
    case kBottomFuturesValueCommand:
        GetFuturesValue();
        SendAsks();
        break;
    case kBottomFuturesTotalCommand:
        GetFuturesTotal();
        break;
    case kBottomForeignFormCommand:
        GetForeignForm();
        break;
    case kBottomLevel2TicksCommand: {
        // Detail mode 2 is set again on each visit because SelectForm puts the same list into mode
        // 1 when the pane is in mode 18.
        CDrawRStockTick* alt = GetTickListAlt(0);
        alt->SetDetailMode(2);
        currentDetail = alt;
        SendAsks();
        break;
    }
    case kBottomFormCommand:
    case kBottomOrderBookCommand:
    case kBottomLargeOrdersCommand:
    case kBottomValueCommand:
        SendAsks();
        break;
    default:
        break;
    }
    NotifyView(id, 0, nullptr);
    if (activePane != nullptr && m_view != nullptr) {
        // Taken off and registered again, the pane is on top of the view's objects.
        activePane->RemoveFromView(FALSE, TRUE);
        activePane->AttachToView(m_view, TRUE);
    }
    // Comes last, once the tab, its panels and the active pane are in place.
    Layout(m_rect, m_view, 0);
    return 0;
}

// Returns FALSE on every path, including a successful change, so callers cannot use the result to
// detect one.
BOOL CCutRBottom::ChangeStock(StockUserInfo* stock) {
    if (stock == nullptr)
        return FALSE;
    CUODrawObj* current = m_view != nullptr ? m_view->GetCurrentCut() : nullptr;
    const bool pastDayPane = current != nullptr && current->HasStyle(kPastDayStyle);
    // The same record needs just a refresh of the quote bar. If the view's current cut has the
    // past-day style, the full update runs even for an unchanged instrument.
    if (m_ownStock != nullptr && !pastDayPane && SameStockRecord(*m_ownStock, *stock)) {
        if (currentForm != nullptr)
            currentForm->RefreshQuoteBar(m_ownStock.get());
        return FALSE;
    }
    SetStock(stock);
    Layout(m_rect, m_view, 0);
    // FindIndexInstrument reads m_ownStock, so this step must follow SetStock. If no index is
    // found, the pane keeps the one it has.
    if (tabId == kBottomIndexCommand && indexTrendPane != nullptr) {
        if (StockUserInfo* index = FindIndexInstrument())
            indexTrendPane->ChangeStock(index);
    }
    // Either pointer can be null, for example on the title-only tab.
    for (CDrawRTable* table : {currentForm, currentDetail}) {
        if (table != nullptr)
            table->SetStocks(stock, 1, m_view);
    }
    if (spreadPanel != nullptr)
        spreadPanel->SetStock(stock, 1, m_view);
    // Updated even when its tab is hidden, so it already has the right instrument when the tab is
    // next selected.
    if (trendPane != nullptr)
        trendPane->ChangeStock(stock);
    if (dragonPanel != nullptr)
        dragonPanel->ChangeStock(stock);
    for (const auto& [tab, panel] : displayPanels)
        panel->ChangeStock(stock);
    // The market-specific tables receive the instrument only if it belongs to their class. After a
    // change to market 0x1101, the Hong Kong and futures tables keep their previous one.
    const WORD stockClass = stock->code.market & 0xF000;
    if (stockClass == 0x2000) {
        for (CDrawRTable* table : HKTables())
            table->SetStocks(stock, 1, m_view);
    } else if (stockClass == 0x4000 || stockClass == 0x5000) {
        for (CDrawRTable* table :
             {static_cast<CDrawRTable*>(futuresValue), static_cast<CDrawRTable*>(futuresTotal)}) {
            if (table != nullptr)
                table->SetStocks(stock, 1, m_view);
        }
    }
    if (spreadPanel != nullptr)
        spreadPanel->ClearData();
    // Tells the view about the new instrument under the current tab's id. The notice carries
    // m_ownStock, so it must come after SetStock.
    NotifyView(tabId, 0, nullptr);
    GetTitle()->SetStocks(stock, 1, m_view);
    if (currentForm != nullptr)
        currentForm->RefreshQuoteBar(stock);
    return FALSE;
}

// Renews the instrument's record without a new layout and without passing it to other panels.
// FALSE means a null stock, and TRUE is returned even when there is no form to refresh.
BOOL CCutRBottom::RefreshStock(const StockUserInfo* stock) {
    if (stock == nullptr)
        return FALSE;
    SetStock(stock);
    if (currentForm == nullptr)
        return TRUE;
    // A split sub-view skips this step and gets just the refresh below.
    if (!IsSplitSubView())
        currentForm->UpdateQuoteBar(stock);
    currentForm->RefreshQuoteBar(stock);
    return TRUE;
}

void CCutRBottom::OnAnswer(const AnswerView& received, CUOView* view) {
    // Owned panels get the answer whether or not their tab is showing, newest first, so hidden
    // ones keep receiving data.
    for (auto it = ownPanels.rbegin(); it != ownPanels.rend(); ++it)
        (*it)->HandAnswer(received, view);
}
