/*
 * Edits an array of record pointers through a list of names, where the fixed record, if there is
 * one, takes row 0 and the array's entries follow in order. SetStocks fills the array,
 * OnInitDialog shows it, and GetStocks hands it back without the fixed record. A new entry arrives
 * by message: OnAdd or a typed key goes to the host, the pick returns to OnPicked, the host turns
 * its code into a record, and AddStock appends that. Rows and entries must change together, since
 * OnDelete finds the entry by its row number.
 */
#include "formix/editor/dlg_stock_list.h"

#include "common/stock/fixed_text.h"
#include "formix/tree/library_host_window.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"

#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {

// The list shows instrument names.
constexpr BYTE kNameListKind = 2;
constexpr int kNameColumnWidth = 150;
constexpr size_t kCodeLength = sizeof(CodeInfo::code);

const platform::DialogResource stockListTemplate(TerminalDialogTable(
    CDlgStockList::kTemplate, "测试股票", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 170, 170,
    {
        {CDlgStockList::kList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SINGLESEL |
             LVS_SHOWSELALWAYS,
         5, 5, 100, 160},
        {IDOK, "Button", "确定", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 112, 5, 52, 14},
        {CDlgStockList::kAddButton, "Button", "加入", WS_VISIBLE | WS_TABSTOP, 112, 25, 52, 14},
        {CDlgStockList::kDeleteButton, "Button", "删除", WS_VISIBLE | WS_TABSTOP, 112, 45, 52, 14},
        {CDlgStockList::kCancelButton, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 112, 65, 52, 14},
    }));

CString NameOf(const StockUserInfo* stock) {
    return FixedFieldText(stock->name, sizeof stock->name);
}

// Compares the whole code field, so the bytes behind a shorter code count too.
bool SameCode(const StockUserInfo* a, const StockUserInfo* b) {
    return std::memcmp(a->code.code, b->code.code, kCodeLength) == 0;
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgStockList, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgStockList, CZovBaseDialog)
ON_COMMAND(CDlgStockList::kAddButton, &CDlgStockList::OnAdd)
ON_COMMAND(CDlgStockList::kDeleteButton, &CDlgStockList::OnDelete)
ON_COMMAND(CDlgStockList::kCancelButton, &CDlgStockList::OnCancelButton)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgStockList::OnPicked)
END_MESSAGE_MAP()

CDlgStockList::CDlgStockList(CWnd* pParent) : CZovBaseDialog(kTemplate, pParent) {}

void CDlgStockList::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
}

// Copies the pointers, not the records, so the records must outlive their use here. The rows are
// not touched: an open dialog needs FillList afterwards.
void CDlgStockList::SetStocks(StockUserInfo* fixed, const CArray<StockUserInfo*, StockUserInfo*>& stocks) {
    m_stocks.RemoveAll();
    for (INT_PTR i = 0; i < stocks.GetSize(); ++i)
        m_stocks.Add(stocks[i]);
    m_fixed = fixed;
}

void CDlgStockList::GetStocks(CArray<StockUserInfo*, StockUserInfo*>& stocks) const {
    stocks.RemoveAll();
    for (INT_PTR i = 0; i < m_stocks.GetSize(); ++i)
        stocks.Add(m_stocks[i]);
}

BOOL CDlgStockList::OnInitDialog() {
    // The base call has to come first, because it runs DoDataExchange, which attaches the control
    // behind m_list.
    CZovBaseDialog::OnInitDialog();
    m_list.SetListKind(kNameListKind);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, kNameColumnWidth);
    FillList();
    return TRUE;
}

void CDlgStockList::AddRow(const StockUserInfo* stock) {
    m_list.InsertItem(m_list.GetItemCount(), NameOf(stock));
}

void CDlgStockList::FillList() {
    // Without a window there is nothing to fill, so the stocks can be set before the dialog opens;
    // OnInitDialog then draws them.
    if (!m_list.GetSafeHwnd())
        return;
    m_list.DeleteAllItems();
    if (m_fixed)
        AddRow(m_fixed);
    for (INT_PTR i = 0; i < m_stocks.GetSize(); ++i)
        AddRow(m_stocks[i]);
}

int CDlgStockList::AddStock(StockUserInfo* stock) {
    if (!stock)
        return 0;
    // The fixed record counts as listed as well, so it cannot be added a second time.
    bool listed = m_fixed && SameCode(m_fixed, stock);
    for (INT_PTR i = 0; !listed && i < m_stocks.GetSize(); ++i)
        listed = SameCode(m_stocks[i], stock);
    if (listed) {
        MessageBox("重复加入", "提示", MB_OK);
        return 0;
    }
    m_stocks.Add(stock);
    if (m_list.GetSafeHwnd())
        AddRow(stock);
    return 1;
}

bool CDlgStockList::OfferToHost(MSG* message) {
    return OfferKeyToLibraryHost(message, m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr);
}

BOOL CDlgStockList::PreTranslateMessage(MSG* pMsg) {
    // A key that the host takes stops here and reaches neither the list nor the buttons.
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) && OfferToHost(pMsg))
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CDlgStockList::OnAdd() {
    // A character message without a character opens the sprite empty.
    MSG opening{};
    opening.hwnd = m_hWnd;
    opening.message = WM_CHAR;
    OfferToHost(&opening);
}

LRESULT CDlgStockList::OnPicked(WPARAM, LPARAM lParam) {
    auto* picked = messages::DragRecordOf(lParam);
    if (!picked)
        return -1;
    // The host's answer is taken as a record's address; zero means there is nothing to add.
    auto* stock = reinterpret_cast<StockUserInfo*>(
        SendCompileDataToHost(compile_code::StockOfCode, reinterpret_cast<LPARAM>(&picked->code)));
    if (!stock)
        return -1;
    // A duplicate is reported by AddStock and still ends in 0 here, unlike a pick without a
    // record.
    AddStock(stock);
    return 0;
}

void CDlgStockList::OnDelete() {
    const int row = m_list.GetSelectionMark();
    if (row < 0)
        return;
    if (m_fixed && row == 0) {
        MessageBox("固定股票，不能删除!", "提示", MB_OK);
        return;
    }
    // With a fixed record in row 0, row 3 stands for entry 2; without one, row and entry numbers
    // agree.
    const INT_PTR entry = m_fixed ? row - 1 : row;
    if (entry >= m_stocks.GetSize())
        return;
    m_list.DeleteItem(row);
    m_stocks.RemoveAt(entry);
}

void CDlgStockList::OnCancelButton() {
    // Ends the dialog directly, since OnCancel is taken up by adding.
    EndWithResult(IDCANCEL);
}
