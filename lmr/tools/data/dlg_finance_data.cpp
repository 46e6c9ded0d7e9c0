#include "lmr/tools/data/dlg_finance_data.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/controls/zov_file_dialog_base.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/stock_user_info.h"
#include "common/store/finance_tables.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/keyboard_wizard.h"
#include "lmr/tools/data/dlg_ex_right.h"
#include "lmr/views/page_frame_base.h"
#include "platform/base/native_path.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstring>
#include <string>

namespace {

constexpr DWORD kFinanceButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kFinanceList =
    WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS;
constexpr int kDateColumnWidth = 87;
constexpr int kValueColumnWidth = 48;

const platform::DialogResource financeDataTemplate(TerminalDialogTable(
    CDlgFinanceData::kTemplateId, "财务/除权数据", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 400,
    230,
    {
        {0, "Static", "除权除息(每十股):", WS_CHILD | WS_VISIBLE, 110, 6, 70, 10},
        {CDlgFinanceData::kStockName, "Static", "", WS_CHILD | WS_VISIBLE, 182, 6, 140, 10},
        {CDlgFinanceData::kStockList, "SysListView32", "", kFinanceList | LVS_NOCOLUMNHEADER, 6, 6, 98, 196},
        {CDlgFinanceData::kEventList, "SysListView32", "", kFinanceList, 110, 20, 284, 182},
        {CDlgFinanceData::kAddButton, "Button", "新增(&A)", kFinanceButton, 6, 208, 50, 14},
        {CDlgFinanceData::kModifyButton, "Button", "修改(&M)", kFinanceButton, 62, 208, 50, 14},
        {CDlgFinanceData::kDeleteButton, "Button", "删除(&D)", kFinanceButton, 118, 208, 50, 14},
        {CDlgFinanceData::kImportExRightsButton, "Button", "除权引入(&I)", kFinanceButton, 174, 208, 60, 14},
        {CDlgFinanceData::kImportFinanceButton, "Button", "财务引入(&R)", kFinanceButton, 240, 208, 60, 14},
        {IDCANCEL, "Button", "关闭", kFinanceButton, 344, 208, 50, 14},
    }));

// Tells the active page frame what changed, so its charts adjust their bars again.
void NotifyPageFrame(void* changed) {
    if (CPageFrameBase* frame = GetActiveChildFrame())
        frame->SendMessage(messages::CompileUpdateDataMessage(), messages::CompileUpdateDataMessage(),
                           reinterpret_cast<LPARAM>(changed));
}

// The exchange stocks the modal dialog lists: market class 0x1000 without the indexes and the
// block indexes.
bool IsListedStock(const StockUserInfo* stock) {
    const WORD market = stock->code.market;
    const WORD kind = market & 0x000F;
    return (market & 0xF000) == 0x1000 && !((market & 0x0F00) != 0 && (kind == 0 || kind == 14));
}

CString FormatEventDate(LONG date) {
    CString text;
    text.Format("%04d/%02d/%02d", static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                static_cast<int>(date % 100));
    return text;
}

// Whether the chosen path is the program's own ex-rights file, as the program spells it or as the
// file chooser does.
bool NamesOwnExRightsFile(const CString& path) {
    const CString own = GetExRightsFilePath();
    return own.CompareNoCase(path) == 0 ||
           platform::NativePath(std::string(own)) == platform::NativePath(std::string(path));
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgFinanceData, CZovBaseDialog)
ON_COMMAND(CDlgFinanceData::kAddButton, &CDlgFinanceData::OnAdd)
ON_COMMAND(CDlgFinanceData::kModifyButton, &CDlgFinanceData::OnModify)
ON_COMMAND(CDlgFinanceData::kDeleteButton, &CDlgFinanceData::OnDelete)
ON_COMMAND(CDlgFinanceData::kImportExRightsButton, &CDlgFinanceData::OnImportExRights)
ON_COMMAND(CDlgFinanceData::kImportFinanceButton, &CDlgFinanceData::OnImportFinance)
ON_NOTIFY(LVN_ITEMCHANGED, CDlgFinanceData::kStockList, &CDlgFinanceData::OnStockChanged)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CDlgFinanceData::OnListRecord)
END_MESSAGE_MAP()

CDlgFinanceData::CDlgFinanceData(CWnd* parent, int mode)
    : CZovBaseDialog(kTemplateId, parent), m_mode(mode) {}

BOOL CDlgFinanceData::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_events.SetListKind(19);
    m_events.SubclassDlgItem(kEventList, this);
    m_events.SetExtendedStyle(m_events.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_events.InsertColumn(0, "除权日", LVCFMT_RIGHT, kDateColumnWidth);
    int column = 1;
    for (const char* title : {"送股", "配股", "配股价", "红利"})
        m_events.InsertColumn(column++, title, LVCFMT_RIGHT, kValueColumnWidth);
    m_stocks.SubclassDlgItem(kStockList, this);
    if (m_mode == 1) {
        m_stocks.InsertColumn(0, "", LVCFMT_LEFT, 120);
        FillStockList();
    } else {
        CRect both, events;
        m_stocks.GetWindowRect(&both);
        m_events.GetWindowRect(&events);
        both.UnionRect(&both, &events);
        m_stocks.ShowWindow(SW_HIDE);
        m_events.SetWindowPos(nullptr, 0, 0, both.Width(), both.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    ShowStock(m_stock);
    CenterWindow();
    return TRUE;
}

void CDlgFinanceData::FillStockList() {
    CArray<StockUserInfo*, StockUserInfo*> all;
    CollectAllStocks(&all, 0);
    for (INT_PTR i = 0; i < all.GetSize(); ++i) {
        StockUserInfo* stock = all[i];
        if (stock == nullptr || !IsListedStock(stock))
            continue;
        const int row = m_stocks.InsertItem(m_stocks.GetItemCount(), stock->GetName());
        m_stocks.SetItemData(row, reinterpret_cast<DWORD_PTR>(stock));
        if (m_stock == nullptr)
            m_stock = stock;
    }
}

void CDlgFinanceData::ShowStock(StockUserInfo* stock) {
    m_events.DeleteAllItems();
    m_stock = stock;
    if (stock == nullptr)
        return;
    SetDlgItemText(kStockName, stock->GetName());
    if (m_mode == 1) {
        for (int row = 0; row < m_stocks.GetItemCount(); ++row) {
            if (reinterpret_cast<StockUserInfo*>(m_stocks.GetItemData(row)) != stock)
                continue;
            m_stocks.EnsureVisible(row, FALSE);
            m_stocks.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            break;
        }
    }
    ExRightsList events;
    CopyExRightsData(&stock->code, &events);
    for (INT_PTR i = 0; i < events.GetSize(); ++i)
        FillRow(static_cast<int>(i), events[i], true);
}

void CDlgFinanceData::FillRow(int row, ChuQuanData* record, bool insert) {
    if (insert) {
        row = m_events.InsertItem(row, FormatEventDate(record->date), record->kind != 0 ? 1 : 0);
        m_events.SetItemData(row, reinterpret_cast<DWORD_PTR>(record));
    } else {
        m_events.SetItemText(row, 0, FormatEventDate(record->date));
    }
    m_events.SetItemText(row, 1, FormatExRightsValue(record->bonus * 10.0));
    m_events.SetItemText(row, 2, FormatExRightsValue(record->rightsRatio * 10.0));
    m_events.SetItemText(row, 3, FormatExRightsValue(record->rightsPrice));
    m_events.SetItemText(row, 4, FormatExRightsValue(record->dividend * 10.0));
}

ChuQuanData* CDlgFinanceData::SelectedRecord(int* row) {
    const int mark = m_events.GetNextItem(-1, LVNI_SELECTED);
    if (row != nullptr)
        *row = mark;
    return mark >= 0 ? reinterpret_cast<ChuQuanData*>(m_events.GetItemData(mark)) : nullptr;
}

void CDlgFinanceData::OnAdd() {
    ExRightsList* list = m_stock != nullptr ? GetExRightsData(&m_stock->code) : nullptr;
    if (list == nullptr)
        return;
    CDlgExRight editor(this, CDlgExRight::kAdd);
    editor.m_record.kind = 1;

    if (editor.DoModal() != IDOK || editor.m_record.date == 0)
        return;
    INT_PTR at = list->GetSize();
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        if (list->GetAt(i)->date == editor.m_record.date)
            return;
        if (at == list->GetSize() && list->GetAt(i)->date > editor.m_record.date)
            at = i;
    }
    auto* record = new ChuQuanData(editor.m_record);
    ComputeExRightsTerms(*record);
    FillRow(static_cast<int>(std::min<INT_PTR>(at, m_events.GetItemCount())), record, true);
    list->InsertAt(at, record);
    NotifyPageFrame(record);
}

void CDlgFinanceData::OnModify() {
    int row = -1;
    ChuQuanData* record = SelectedRecord(&row);
    if (record == nullptr)
        return;
    CDlgExRight editor(this, CDlgExRight::kModify);
    editor.m_record = *record;
    if (editor.DoModal() != IDOK || std::memcmp(&editor.m_record, record, sizeof *record) == 0)
        return;
    *record = editor.m_record;
    ComputeExRightsTerms(*record);
    FillRow(row, record, false);
    NotifyPageFrame(record);
}

void CDlgFinanceData::OnDelete() {
    int row = -1;
    ChuQuanData* record = SelectedRecord(&row);
    ExRightsList* list = m_stock != nullptr ? GetExRightsData(&m_stock->code) : nullptr;
    if (record == nullptr || list == nullptr)
        return;
    if (::MessageBox(m_hWnd, "您确认要删除该项数据吗(Y/N)？", "警告", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    m_events.DeleteItem(row);
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        if (list->GetAt(i) == record) {
            list->RemoveAt(i);
            delete record;
            break;
        }
    }
    NotifyPageFrame(list);
}

void CDlgFinanceData::OnImportExRights() {
    CString path;
    if (ShowDataFileDialog(TRUE, path, "除权数据 (*.PWR)\0*.PWR\0\0", "PWR") != IDOK)
        return;
    // The shown events leave the rows and the charts before the load frees them. They are held until
    // the load says whether it replaced the table: a file that does not read whole keeps it, and then
    // they go back.
    m_events.DeleteAllItems();
    ExRightsList* shown = m_stock != nullptr ? GetExRightsData(&m_stock->code) : nullptr;
    ExRightsList held;
    if (shown != nullptr) {
        held.Append(*shown);
        shown->RemoveAll();
        NotifyPageFrame(shown);
    }
    // Naming the program's own file would save the table, which now lacks the shown events; the
    // file is read as it stands instead.
    const bool ownFile = NamesOwnExRightsFile(path);
    bool replaced = false;
    int count = LoadExRightsFile(ownFile ? "" : static_cast<LPCSTR>(path), &replaced);
    if (replaced) {
        for (INT_PTR i = 0; i < held.GetSize(); ++i)
            delete held[i];
    } else if (held.GetSize() > 0) {
        shown->Append(held);
        NotifyPageFrame(shown);
    }
    CString text;
    text.Format("导入了 %i 组除权数据!", count);
    AfxMessageBox(text, MB_OK);
    ShowStock(m_stock);
    if (count != 0)
        NotifyPageFrame(&count);
}

void CDlgFinanceData::OnImportFinance() {
    CString path;
    if (ShowDataFileDialog(TRUE, path, "财务数据 (*.FIN)\0*.FIN\0\0", "FIN") != IDOK)
        return;
    CString text;
    text.Format("导入了 %i 组财务数据!", LoadFinanceData(path));
    AfxMessageBox(text, MB_OK);
}

LRESULT CDlgFinanceData::OnListRecord(WPARAM wParam, LPARAM lParam) {
    if (GetActiveChildFrame() == nullptr)
        return 1;
    const auto* item = reinterpret_cast<const LVITEM*>(lParam);
    if (wParam == kZovListDoubleClick && item != nullptr && item->lParam != 0) {
        OnModify();
        return 1;
    }
    if (wParam == reinterpret_cast<WPARAM>(this) && item != nullptr && item->lParam != 0) {
        auto* record = reinterpret_cast<ChuQuanData*>(item->lParam);
        record->kind = static_cast<BYTE>(item->iImage != 0 ? 1 : 0);
        NotifyPageFrame(record);
        return 1;
    }
    if (lParam == 0)
        return 0;
    if (StockUserInfo* stock = GetStockByCodeInfo(&messages::DragRecordOf(lParam)->code, FALSE)) {
        ShowStock(stock);
        return reinterpret_cast<LRESULT>(m_hWnd);
    }
    return 0;
}

void CDlgFinanceData::OnStockChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    const UINT wanted = LVIS_SELECTED | LVIS_FOCUSED;
    if ((change->uNewState & wanted) == wanted && (change->uOldState & wanted) != wanted)
        ShowStock(reinterpret_cast<StockUserInfo*>(m_stocks.GetItemData(change->iItem)));
    if (result != nullptr)
        *result = 0;
}

BOOL CDlgFinanceData::PreTranslateMessage(MSG* pMsg) {
    if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_CHAR) && pMsg->wParam == VK_RETURN) {
        OnModify();
        return TRUE;
    }
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST &&
        StartKeyboardWizardOnChar(m_hWnd, pMsg) != 0)
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

INT_PTR ShowDataFileDialog(BOOL open, CString& path, LPCSTR filter, LPCSTR defaultExtension) {
    CZovFileDialogBase dialog(open, defaultExtension, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                              nullptr);
    dialog.m_ofn.lpstrFilter = filter;
    dialog.m_ofn.lpstrTitle = open ? "引入数据" : "输出数据";
    const INT_PTR result = dialog.DoModal();
    if (result == IDOK)
        path = dialog.GetPathName();
    return result;
}
