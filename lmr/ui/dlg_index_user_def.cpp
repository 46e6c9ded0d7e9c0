/*
 * Lets the user edit four lists of instruments and a rotation interval. Opening fills the list
 * boxes from g_statusIndexTable, and a row carries its StockUserInfo pointer as item data. Focus
 * on a list sets m_current, and adding, dropping and deleting then change that list box alone. OK
 * checks the interval first and then rewrites the table's slots from the rows, row n going to
 * column n; Cancel skips that step.
 */
#include "lmr/ui/dlg_index_user_def.h"

#include "lmr/ui/status_index_table.h"
#include "lmr/views/page_frame_base.h"

#include "common/messages/drag_records.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstring>

namespace {

// Position here is the list's index in m_lists and in the table's slots. The ids are not
// consecutive, so an id is turned into an index by searching this array.
constexpr UINT kListIds[CDlgIndexUserDef::kLists] = {
    CDlgIndexUserDef::kFirstList, CDlgIndexUserDef::kSecondList, CDlgIndexUserDef::kThirdList,
    CDlgIndexUserDef::kFourthList};
// LBS_SORT is left out because row order is ticker order: AddString then appends at the end
// instead of sorting by name.
constexpr DWORD kListStyle = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kButtonStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLabelStyle = SS_LEFT | WS_VISIBLE;

const platform::DialogResource indexUserDefTemplate(platform::DialogTemplate{
    CDlgIndexUserDef::kTemplateId,
    "指数条设置",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
    0,
    0,
    0,
    300,
    186,
    "宋体",
    9,
    {
        {IDC_STATIC, "Static", "指数一:", kLabelStyle, 6, 6, 60, 10},
        {CDlgIndexUserDef::kFirstList, "ListBox", "", kListStyle, 6, 18, 66, 90},
        {IDC_STATIC, "Static", "指数二:", kLabelStyle, 78, 6, 60, 10},
        {CDlgIndexUserDef::kSecondList, "ListBox", "", kListStyle, 78, 18, 66, 90},
        {IDC_STATIC, "Static", "指数三:", kLabelStyle, 150, 6, 60, 10},
        {CDlgIndexUserDef::kThirdList, "ListBox", "", kListStyle, 150, 18, 66, 90},
        {IDC_STATIC, "Static", "指数四:", kLabelStyle, 222, 6, 60, 10},
        {CDlgIndexUserDef::kFourthList, "ListBox", "", kListStyle, 222, 18, 66, 90},
        {CDlgIndexUserDef::kAddButton, "Button", "添加", kButtonStyle, 6, 114, 40, 14},
        {CDlgIndexUserDef::kDeleteButton, "Button", "删除", kButtonStyle, 52, 114, 40, 14},
        {IDC_STATIC, "Static", "每隔", kLabelStyle, 6, 136, 18, 10},
        {CDlgIndexUserDef::kIntervalEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
         26, 134, 30, 13},
        {IDC_STATIC, "Static", "秒，滚动到下一个（0 秒不滚动）。", kLabelStyle, 60, 136, 200, 10},
        {IDC_STATIC, "Static", "鼠标点中列表框项，直接添加/删除代码，或选中上下移动。", kLabelStyle, 6, 150,
         288, 10},
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 186, 166, 50, 14},
        {IDCANCEL, "Button", "取消", kButtonStyle, 242, 166, 50, 14},
    }});

// Block and sector codes have no quote of their own to show.
bool ShowsInTicker(WORD market) {
    // Clearing the low four bits compares groups of sixteen: 0x1101 gives 0x1100 and passes,
    // 0x1402 gives 0x1400 and is refused. The last test refuses a market with F as its top hex
    // digit.
    const WORD group = market & 0xFFF0;
    return group != 0x1400 && group != 0x1800 && (market & 0xF000) != 0xF000;
}

void ShowNotice(CWnd* owner, LPCSTR text) {
    ::MessageBox(owner != nullptr ? owner->m_hWnd : nullptr, text, "提示", MB_OK);
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgIndexUserDef, CZovBaseDialog)
ON_CONTROL_RANGE(LBN_SETFOCUS, CDlgIndexUserDef::kFirstList, CDlgIndexUserDef::kFourthList,
                 &CDlgIndexUserDef::OnListFocus)
ON_CONTROL(EN_SETFOCUS, CDlgIndexUserDef::kIntervalEdit, &CDlgIndexUserDef::OnIntervalFocus)
ON_COMMAND(CDlgIndexUserDef::kAddButton, &CDlgIndexUserDef::OnAdd)
ON_COMMAND(CDlgIndexUserDef::kDeleteButton, &CDlgIndexUserDef::OnDelete)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgIndexUserDef::OnDropRecord)
END_MESSAGE_MAP()

CDlgIndexUserDef::CDlgIndexUserDef(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

BOOL CDlgIndexUserDef::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    for (int i = 0; i < kLists; ++i)
        m_lists[i].SubclassDlgItem(kListIds[i], this);
    if (m_seconds == nullptr)
        if (CWnd* edit = GetDlgItem(kIntervalEdit))
            edit->EnableWindow(FALSE);
    // The lists show the table whether or not a page is open: OK writes them back whole, so lists
    // left empty would wipe the user's tickers.
    StatusIndexTable* table = g_statusIndexTable;
    if (table == nullptr)
        return TRUE;
    // Empty columns close up: instruments in columns 0 and 2 become rows 0 and 1, and OK stores
    // them in columns 0 and 1.
    for (int entry = 0; entry < StatusIndexTable::kColumns; ++entry)
        for (int list = 0; list < kLists; ++list) {
            StatusIndexSlot& slot = table->slots[list][entry];
            if (slot.IsEmpty())
                continue;
            // An instrument the code tables no longer know is dropped from the table.
            StockUserInfo* stock = GetStockUserInfo(&slot.stock.code, FALSE);
            if (stock == nullptr) {
                // This changes the table itself at opening, so Cancel does not bring the
                // instrument back.
                slot.stock.code.market = 0;
                continue;
            }
            AppendInstrument(m_lists[list], stock);
        }
    return TRUE;
}

void CDlgIndexUserDef::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    if (m_seconds == nullptr)
        return;
    DDX_Text(pDX, kIntervalEdit, *m_seconds);
    // 2147483647 / 1000 gives 2147483 as the limit. A value outside the range makes UpdateData
    // fail in OnOK, which keeps the dialog open.
    DDV_MinMaxInt(pDX, *m_seconds, 0, kMostIntervalSeconds);
}

// Keeps one selection across the four lists by clearing the others. A list with rows but no
// selection gets row 0 chosen, so a drop on a full list replaces that row unless the user picks
// another.
void CDlgIndexUserDef::OnListFocus(UINT id) {
    for (int i = 0; i < kLists; ++i) {
        if (kListIds[i] != id) {
            m_lists[i].SetCurSel(-1);
            continue;
        }
        m_current = i;
        if (m_lists[i].GetCurSel() < 0 && m_lists[i].GetCount() > 0)
            m_lists[i].SetCurSel(0);
    }
}

void CDlgIndexUserDef::OnIntervalFocus() {
    m_current = -1;
}

// strnlen bounds the read, so a name that fills its array without a terminator is still read
// correctly. The row keeps the pointer, not a copy, so the record must stay valid until OnOK has
// read it.
void CDlgIndexUserDef::AppendInstrument(CListBox& list, StockUserInfo* stock) {
    CString text(stock->name, static_cast<int>(strnlen(stock->name, sizeof stock->name)));
    if (text.IsEmpty())
        text =
            CString(stock->code.code, static_cast<int>(strnlen(stock->code.code, sizeof stock->code.code)));
    const int row = list.AddString(text);
    list.SetItemDataPtr(row, stock);
}

void CDlgIndexUserDef::AddToCurrentList(const PageOpenParam* dropped) {
    if (m_current < 0 || dropped == nullptr || dropped->code.market == 0 || dropped->code.code[0] == 0 ||
        GetActiveChildFrame() == nullptr)
        return;
    StockUserInfo* stock = GetStockUserInfo(&dropped->code, FALSE);
    if (stock == nullptr)
        return;
    if (!ShowsInTicker(stock->code.market)) {
        ShowNotice(this, "不是有效的代码，请重新选择！");
        return;
    }
    CListBox& list = m_lists[m_current];
    // Pointers are compared, which relies on GetStockUserInfo giving the same record for the same
    // code. Looking for a duplicate before checking for a full list keeps a repeated drop from
    // pushing out a row.
    for (int row = 0; row < list.GetCount(); ++row)
        if (list.GetItemDataPtr(row) == stock) {
            list.SetCurSel(row);
            return;
        }
    // A full list gives up its chosen instrument, else its last one.
    if (list.GetCount() >= kMostPerList) {
        // With six rows and row 0 chosen, row 0 goes and the new one becomes row 5; with no choice
        // (-1), row 5 goes.
        const int chosen = list.GetCurSel();
        list.DeleteString(static_cast<UINT>(chosen >= 0 ? chosen : list.GetCount() - 1));
    }
    AppendInstrument(list, stock);
}

LRESULT CDlgIndexUserDef::OnDropRecord(WPARAM, LPARAM lParam) {
    AddToCurrentList(messages::DragRecordOf(lParam));
    return 1;
}

void CDlgIndexUserDef::OnAdd() {
    // Unlike a drop, which replaces a row, a full list is refused here, before the picker opens.
    if (m_current >= 0 && m_lists[m_current].GetCount() >= kMostPerList) {
        ShowNotice(this, "每栏目最多添加6个商品！");
        return;
    }
    StockLinkParam picked{};
    if (!IndexStockPicker || !IndexStockPicker(this, &picked))
        return;
    // The picked instrument is added as if it had been dropped.
    PageOpenParam dropped;
    dropped.Reset();
    dropped.SetKey(&picked.code);
    AddToCurrentList(&dropped);
}

void CDlgIndexUserDef::OnDelete() {
    if (m_current < 0)
        return;
    if (const int row = m_lists[m_current].GetCurSel(); row >= 0)
        m_lists[m_current].DeleteString(static_cast<UINT>(row));
}

void CDlgIndexUserDef::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (StatusIndexTable* table = g_statusIndexTable)
        for (int list = 0; list < kLists; ++list)
            for (int entry = 0; entry < StatusIndexTable::kColumns; ++entry) {
                // Columns past the last row are emptied, which is how deleted instruments leave
                // the table. kMostPerList must not exceed kColumns, or the rows beyond would be
                // lost.
                StatusIndexSlot& slot = table->slots[list][entry];
                const StockUserInfo empty;
                slot.stock.CopyFrom(
                    entry < m_lists[list].GetCount()
                        ? static_cast<const StockUserInfo*>(m_lists[list].GetItemDataPtr(entry))
                        : &empty);
                // The old quote may belong to another instrument, so it is cleared even where the
                // slot keeps its code.
                slot.quote = IndexTickerQuote{};
            }
    CZovBaseDialog::OnOK();
}
