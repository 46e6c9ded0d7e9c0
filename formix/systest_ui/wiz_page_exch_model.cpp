/*
 * Runs the page that edits a working list of stocks, m_stocks, beside the record m_model.
 * OnInitDialog fills the list and the controls, the pick and delete handlers change m_stocks, and
 * ValidateAndStore, run by OnKillActive on the way forwards, copies list and controls into
 * m_model. Adding is indirect: OnAdd offers the host an empty character, and a chosen stock
 * arrives later as the message that OnPicked handles. Group ranges arrive through OnCompileData
 * and become stocks only in AddGroupStocks. Stock pointers belong to others, while the areas in
 * m_group are this page's own.
 */
#include "formix/systest_ui/wiz_page_exch_model.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_user_info.h"
#include "common/tradetest/exch_values.h"
#include "formix/editor/dlg_stock_list.h"
#include "formix/systest/exch_calc_main.h"
#include "formix/systest_ui/exch_message.h"
#include "formix/systest_ui/sheet_exch_main.h"
#include "formix/tree/library_host_window.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

using Model = CWizPageExchModel;

// ShowWholeMarketControls shows and hides these together. The template creates them without
// WS_VISIBLE, so a new control for this mode has to be listed here to appear at all.
constexpr int kWholeMarketControls[] = {Model::kHoldEdit,     Model::kHoldLabel,   Model::kHoldUnit,
                                        Model::kBuyGroup,     Model::kBuyAllRadio, Model::kBuyLimitRadio,
                                        Model::kBuyLimitUnit, Model::kBuyLimitEdit};
// Edits whose typed characters are theirs, not the keyboard sprite's.
constexpr int kOwnTypingEdits[] = {Model::kCapitalEdit, Model::kBuyLimitEdit, Model::kHoldEdit,
                                   Model::kFeeEdit};
// Offered as a first entry when the driver's model holds no stocks; it is added only if the host
// finds it.
constexpr CodeInfo kDefaultStock{0x1201, {'0', '0', '0', '0', '0', '1'}};
constexpr int kNameBytes = 8;

// Each pair of radios starts with WS_GROUP on its first button. The automatic radios clear one
// another only within a group, so dropping that style would let a click in one pair uncheck a
// button of the pair before it.
const platform::DialogResource modelPageTemplate(TerminalDialogTable(
    137, "", WS_CHILD | DS_CONTROL, 330, 215,
    {
        {-1, "Button", "测试模型", WS_VISIBLE | BS_GROUPBOX, 5, 5, 160, 110},
        {Model::kSingleRadio, "Button", "单股票测试", WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
         12, 17, 70, 10},
        {Model::kWholeRadio, "Button", "全市场测试", WS_VISIBLE | BS_AUTORADIOBUTTON, 85, 17, 70, 10},
        {Model::kHoldLabel, "Static", "限制最多同时持有", 0, 12, 32, 65, 10},
        {Model::kHoldEdit, "Edit", "", WS_BORDER | WS_TABSTOP, 80, 30, 30, 12},
        {Model::kHoldUnit, "Static", "只股票", 0, 113, 32, 30, 10},
        {Model::kBuyGroup, "Button", "多只股票同时满足买入条件时", BS_GROUPBOX, 10, 46, 150, 44},
        {Model::kBuyAllRadio, "Button", "全部买入", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 15, 58, 60,
         10},
        {Model::kBuyLimitRadio, "Button", "最多同时买入", BS_AUTORADIOBUTTON, 15, 72, 60, 10},
        {Model::kBuyLimitEdit, "Edit", "", WS_BORDER | WS_TABSTOP, 80, 71, 30, 12},
        {Model::kBuyLimitUnit, "Static", "只股票", 0, 113, 73, 30, 10},
        {1891, "Static", "满足条件股票数超过限制时", 0, 12, 92, 100, 10},
        {Model::kRandomRadio, "Button", "随机买入", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 12, 102, 50,
         10},
        {Model::kRankRadio, "Button", "按指标数值排序", BS_AUTORADIOBUTTON, 65, 102, 60, 10},
        {Model::kDescendingRadio, "Button", "从大到小", WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 12, 112,
         50, 10},
        {Model::kAscendingRadio, "Button", "从小到大", BS_AUTORADIOBUTTON, 65, 112, 50, 10},
        {Model::kRankText, "Static", "", 0, 120, 112, 40, 10},
        {1893, "Button", "其它参数", WS_VISIBLE | BS_GROUPBOX, 5, 120, 160, 50},
        {1373, "Static", "手续费率:", WS_VISIBLE, 12, 134, 60, 10},
        {Model::kFeeEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 80, 132, 50, 12},
        {Model::kCapitalLabel, "Static", "每只股票投入资金:", WS_VISIBLE, 12, 152, 66, 10},
        {Model::kCapitalEdit, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP, 80, 150, 50, 12},
        {32804, "Static", "元", WS_VISIBLE, 133, 152, 10, 10},
        {-1, "Button", "测试对象", WS_VISIBLE | BS_GROUPBOX, 170, 5, 155, 165},
        {Model::kStockList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 175, 17, 145,
         125},
        {Model::kAddButton, "Button", "加入股票", WS_VISIBLE | WS_TABSTOP, 180, 148, 55, 14},
        {Model::kDeleteButton, "Button", "删除股票", WS_VISIBLE | WS_TABSTOP, 255, 148, 55, 14},
        {Model::kGroupButton, "Button", "测试组", WS_TABSTOP, 5, 178, 50, 14},
        {-1, "Button", "测试组", BS_GROUPBOX, 58, 172, 267, 22},
        {Model::kGroupNames, "Static", "", 0, 62, 180, 240, 10},
        {-1, "Static", "＋", 0, 305, 180, 10, 10},
    }));

// The length is given, so exactly six characters are taken and no terminator has to follow the
// code.
CString CodeText(const StockUserInfo& stock) {
    return CString(stock.code.code, 6);
}

} // namespace

// The two registered messages get their numbers at run time, which is why they are mapped through
// functions and not through constants.
BEGIN_MESSAGE_MAP(CWizPageExchModel, CWizPageExchBase)
ON_COMMAND(CWizPageExchModel::kSingleRadio, &CWizPageExchModel::OnModelChoice)
ON_COMMAND(CWizPageExchModel::kWholeRadio, &CWizPageExchModel::OnModelChoice)
ON_COMMAND(CWizPageExchModel::kAddButton, &CWizPageExchModel::OnAdd)
ON_COMMAND(CWizPageExchModel::kDeleteButton, &CWizPageExchModel::OnDelete)
ON_NOTIFY(NM_CLICK, CWizPageExchModel::kStockList, &CWizPageExchModel::OnListClick)
ON_NOTIFY(NM_SETFOCUS, CWizPageExchModel::kStockList, &CWizPageExchModel::OnListFocus)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CWizPageExchModel::OnPicked)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CWizPageExchModel::OnCompileData)
ON_COMMAND(CWizPageExchModel::kGroupButton, &CWizPageExchModel::OnChooseGroup)
END_MESSAGE_MAP()

CWizPageExchModel::~CWizPageExchModel() {
    // The areas are copies made in OnCompileData. m_stocks needs no such step, because its
    // pointers come from the driver and the host.
    FreeStockAreas(m_group);
}

void CWizPageExchModel::SetRecord(const TExchHead& record) {
    // A record of another type gives a null pointer and leaves m_model as it was. The controls are
    // not touched: they read m_model in OnInitDialog, so a record set after that does not show by
    // itself.
    if (const auto* model = dynamic_cast<const TExchModel*>(&record))
        m_model = *model;
}

void CWizPageExchModel::DoDataExchange(CDataExchange* pDX) {
    CWizPageExchBase::DoDataExchange(pDX);
    DDX_Control(pDX, kStockList, m_list);
}

BOOL CWizPageExchModel::OnInitDialog() {
    // The base goes first: the calls on m_list below need the control that DoDataExchange binds to
    // it.
    CWizPageExchBase::OnInitDialog();
    CExchCalcMain* driver = Driver();
    m_stocks.RemoveAll();
    // The pointers are copied into a separate array, so adding and deleting on the page leaves the
    // driver's list alone until the page is stored.
    if (driver)
        m_stocks.Copy(driver->Model().stocks);
    // If the host does not find the default either, the list stays empty and ValidateAndStore
    // refuses it unless a test group supplies stocks.
    if (m_stocks.GetSize() == 0 && Sheet()) {
        if (StockUserInfo* first = Sheet()->Host().FindStock(kDefaultStock))
            m_stocks.Add(first);
    }
    // Without full-row selection a report list reacts only to clicks on its first column; with it,
    // a click on the name selects the stock too. The styles already set are kept.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "股票代码", LVCFMT_CENTER, 70);
    m_list.InsertColumn(1, "股票名称", LVCFMT_CENTER, 70);
    RebuildList();
    // The pairs' ids are not ranges of their own: each radio is set by itself.
    const auto choose = [this](int first, int second, bool firstChosen) {
        SetChecked(first, firstChosen);
        SetChecked(second, !firstChosen);
    };
    // Only the value 1 checks the first radio of a pair; 0 or any other value checks the second.
    choose(kSingleRadio, kWholeRadio, m_model.perStockModel == 1);
    choose(kBuyAllRadio, kBuyLimitRadio, m_model.buyAllSignalled == 1);
    choose(kRandomRadio, kRankRadio, m_model.modelOption1 == 1);
    choose(kDescendingRadio, kAscendingRadio, m_model.modelOption2 == 1);
    SetItemWhole(kHoldEdit, m_model.maxHeldStocks);
    SetItemWhole(kBuyLimitEdit, m_model.maxStocksPerBuy);
    SetItemNumber(kCapitalEdit, "%.f", m_model.initialCapital);
    // The fee rate lives in the shared ExchValues and not in m_model. Four decimals are shown, so
    // 0.003 reads 0.0030.
    SetItemNumber(kFeeEdit, "%.4f", ExchValues().commissionRate);
    // The ranking indicator, when the record ranks the instruments by one.
    const bool ranked = m_model.modelOption1 == 0 && !m_model.condition.formulaName.IsEmpty();
    SetDlgItemText(kRankText, ranked ? "按指标" + m_model.condition.formulaName + "[日线]" : CString());
    SetDlgItemText(kGroupNames, JoinAreaNames(m_group));
    // Has to follow the radio choices above, because it reads the whole-market radio and not the
    // record.
    ShowWholeMarketControls();
    EnableItem(kAddButton, true);
    EnableItem(kDeleteButton, false);
    return TRUE;
}

// Reading the radio lets the same method serve the first display and every later click. The
// caption changes with the meaning of the amount: 100000 is the sum for all stocks together in
// whole-market mode, and the sum for each stock otherwise.
void CWizPageExchModel::ShowWholeMarketControls() {
    const bool whole = IsChecked(kWholeRadio);
    for (int id : kWholeMarketControls)
        ShowItem(id, whole);
    SetDlgItemText(kCapitalLabel, whole ? "全部股票共投入资金:" : "每只股票投入资金:");
}

void CWizPageExchModel::OnModelChoice() {
    ShowWholeMarketControls();
}

// Empties and refills the list in the order of m_stocks, so without null entries row n shows
// m_stocks[n], which OnDelete relies on. The selection is lost on the way; callers set it again
// with SelectRow.
void CWizPageExchModel::RebuildList() {
    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < m_stocks.GetSize(); ++i) {
        const StockUserInfo* stock = m_stocks[i];
        if (!stock)
            continue;
        const int row = m_list.InsertItem(m_list.GetItemCount(), CodeText(*stock));
        m_list.SetItemText(row, 1, FixedFieldText(stock->name, kNameBytes));
        m_list.SetItemData(row, static_cast<DWORD_PTR>(row));
    }
}

// A row outside the list is ignored, so callers may pass -1 for an empty list. Taking the focus
// also makes the list send NM_SETFOCUS, which leads to OnListFocus and UpdateDeleteButton.
void CWizPageExchModel::SelectRow(int row) {
    if (row < 0 || row >= m_list.GetItemCount())
        return;
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetSelectionMark(row);
    m_list.SetFocus();
}

// Deleting is offered only while adding is enabled and a row is selected. The search starts at -1
// so that row 0 is included.
void CWizPageExchModel::UpdateDeleteButton() {
    CWnd* add = GetDlgItem(kAddButton);
    const bool selected = m_list.GetNextItem(-1, LVNI_SELECTED) >= 0;
    EnableItem(kDeleteButton, add && add->IsWindowEnabled() && selected);
}

bool CWizPageExchModel::OfferKeyToHost(MSG* message) {
    return OfferKeyToLibraryHost(message, Sheet() ? Sheet()->GetSafeHwnd() : nullptr);
}

// Sees characters before their control does. A digit typed in the fee edit goes on to the base,
// while the same digit typed with the focus on the list is offered to the host, and TRUE keeps it
// from the list once the host has taken it. Return is never offered and keeps its usual dialog
// handling.
BOOL CWizPageExchModel::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_CHAR && pMsg->wParam != VK_RETURN) {
        const int focus = ::GetDlgCtrlID(pMsg->hwnd);
        const bool ownTyping = std::find(std::begin(kOwnTypingEdits), std::end(kOwnTypingEdits), focus) !=
                               std::end(kOwnTypingEdits);
        if (!ownTyping && OfferKeyToHost(pMsg))
            return TRUE;
    }
    return CWizPageExchBase::PreTranslateMessage(pMsg);
}

void CWizPageExchModel::OnAdd() {
    // Off while a stock is being picked; a successful pick selects the new row and turns it on
    // again.
    EnableItem(kDeleteButton, false);
    // A character message without a character opens the sprite empty.
    MSG opening{};
    opening.hwnd = m_hWnd;
    opening.message = WM_CHAR;
    OfferKeyToHost(&opening);
}

// Returns -1 when the message carries no record or the host does not know the code, and 0 once the
// pick is dealt with, which includes a stock that is already listed.
LRESULT CWizPageExchModel::OnPicked(WPARAM, LPARAM lParam) {
    const auto* picked = messages::DragRecordOf(lParam);
    StockUserInfo* stock = picked && Sheet() ? Sheet()->Host().FindStock(picked->code) : nullptr;
    if (!stock)
        return -1;
    for (INT_PTR i = 0; i < m_stocks.GetSize(); ++i) {
        // Stocks are compared by their six code characters: picking the same one twice brings the
        // notice and leaves the list as it was.
        if (m_stocks[i] && std::memcmp(m_stocks[i]->code.code, stock->code.code, 6) == 0) {
            ::MessageBox(m_hWnd, "已包含股票" + CodeText(*stock) + ".", "提示...", MB_OK | MB_ICONWARNING);
            return 0;
        }
    }
    m_stocks.Add(stock);
    RebuildList();
    // The new stock was appended, so it is the last row: the third stock lands in row 2.
    SelectRow(m_list.GetItemCount() - 1);
    UpdateDeleteButton();
    return 0;
}

// For kExchGroupAsked the result is the address of m_group itself, usable only while this page
// lives and only until the next choice replaces the areas.
LRESULT CWizPageExchModel::OnCompileData(WPARAM code, LPARAM value) {
    if (code == kExchGroupAsked)
        return reinterpret_cast<LRESULT>(&m_group);
    if (code == kExchGroupChosen && value) {
        // The old areas are released before the new ones are read, so value must not point to
        // m_group. The copy makes the page independent of how long the sender keeps its list.
        FreeStockAreas(m_group);
        CopyStockAreas(*reinterpret_cast<const StockAreaList*>(value), m_group);
        SetDlgItemText(kGroupNames, JoinAreaNames(m_group));
    }
    return 0;
}

void CWizPageExchModel::OnChooseGroup() {
    if (Sheet())
        Sheet()->Host().ChooseGroup(Sheet()->GetSafeHwnd());
}

// Appends to m_model.stocks and not to m_stocks, so the group's stocks do not show up in the
// page's list. Stocks are matched by pointer: with A and B listed and a range of B and C, only C
// is added.
void CWizPageExchModel::AddGroupStocks() {
    // The host is asked only when a group has been chosen; a null result simply skips the loop.
    const ExchStockList* stocks =
        m_group.GetSize() > 0 && Sheet() ? Sheet()->Host().RangeStocks(m_group) : nullptr;
    for (INT_PTR i = 0; stocks && i < stocks->GetSize(); ++i) {
        StockUserInfo* stock = (*stocks)[i];
        bool listed = false;
        for (INT_PTR j = 0; j < m_model.stocks.GetSize() && !listed; ++j)
            listed = m_model.stocks[j] == stock;
        if (stock && !listed)
            m_model.stocks.Add(stock);
    }
}

void CWizPageExchModel::OnListClick(NMHDR*, LRESULT* pResult) {
    // Kept for OnDelete, which removes the entry of m_stocks at this index. It is -1 when no row
    // has been marked.
    m_clickedRow = m_list.GetSelectionMark();
    UpdateDeleteButton();
    *pResult = 0;
}

void CWizPageExchModel::OnListFocus(NMHDR*, LRESULT* pResult) {
    UpdateDeleteButton();
    *pResult = 0;
}

void CWizPageExchModel::OnDelete() {
    if (m_clickedRow >= 0 && m_clickedRow < m_stocks.GetSize()) {
        m_stocks.RemoveAt(m_clickedRow);
        RebuildList();
        // After row 2 of three is deleted, two rows are left and min(2, 1) selects row 1. After
        // the only row is deleted the result is -1, which SelectRow ignores.
        SelectRow(std::min(m_clickedRow, m_list.GetItemCount() - 1));
    }
    // Comes after SelectRow, whose focus change can turn the button on again.
    EnableItem(kDeleteButton, false);
}

// A fee rate below 0 would pay for buying, and one of 1 or more would take every yuan: both refused.
int CWizPageExchModel::ValidateAndStore() {
    // Starts afresh from the page's list on every call, so group stocks appended by an earlier
    // attempt do not pile up.
    m_model.stocks.Copy(m_stocks);
    // The radios are stored the way OnInitDialog reads them: a checked first button of a pair
    // gives 1.
    m_model.perStockModel = IsChecked(kSingleRadio);
    m_model.buyAllSignalled = IsChecked(kBuyAllRadio);
    m_model.modelOption1 = IsChecked(kRandomRadio);
    m_model.modelOption2 = IsChecked(kDescendingRadio);
    m_model.maxHeldStocks = ToShort(ItemInt(kHoldEdit));
    m_model.maxStocksPerBuy = ToShort(ItemInt(kBuyLimitEdit));
    // Only whole yuan are kept: 100000.9 becomes 100000.
    m_model.initialCapital = std::trunc(ItemDouble(kCapitalEdit));
    if (GetDlgItem(kFeeEdit)) {
        const double fee = ItemDouble(kFeeEdit);
        // 0 and 0.9999 pass, 1 does not. A refusal returns before ApplyToTest is reached.
        if (fee < 0 || fee >= 1) {
            ExchWarning(this, "手续费率必须不小于0并且小于1");
            return 0;
        }
        ExchValues().commissionRate = fee;
    }
    // Comes before the check for an empty list, so a group alone is enough to run a test.
    AddGroupStocks();
    if (m_model.stocks.GetSize() == 0) {
        ExchWarning(this, "股票不能为空");
        return 0;
    }
    return ApplyToTest();
}

BOOL CWizPageExchModel::OnKillActive(int nDirection) {
    // Only the way forwards is checked and stored. A refused page returns FALSE and stays open;
    // leaving in any other direction always succeeds and stores nothing.
    return nDirection != kLeaveForwards || ValidateAndStore() != 0;
}

void CWizPageExchModel::OnEnterPage(CZovNewWizPage*, int) {
    SetSheetCaption("市场模型设置");
}
