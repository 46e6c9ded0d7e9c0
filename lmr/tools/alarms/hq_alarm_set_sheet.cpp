/*
 * Lets the user add, edit, delete and clear alarm stocks on a page inside one modeless sheet. The
 * page works directly on the global AlarmStocks list, whose order is also the row order. After a
 * change it refills its rows and sends the alarm list window a command to rebuild its conditions.
 * Closing the sheet only hides it and sends the save command, so the same object serves the next
 * call. The auto-start flag takes a separate way, straight into an ini file.
 */
#include "lmr/tools/alarms/hq_alarm_set_sheet.h"

#include "lmr/tools/alarms/alarm_stocks.h"
#include "lmr/tools/alarms/dlg_hq_alarm_list.h"
#include "lmr/tools/alarms/dlg_hq_alarm_param.h"
#include "lmr/tools/blocks/dialog_items.h"
#include "lmr/tools/blocks/dlg_sel_stock.h"
#include "lmr/tools/blocks/list_rows.h"

#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/file_functions.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstdlib>

namespace {

// Set by the constructor and reset by the destructor. It does not own the sheet, which deletes
// itself with its window.
CHQAlarmSetSheet* g_alarmSheet = nullptr;
// While false, Create leaves out WS_VISIBLE in its default style and OnWindowPosChanging strips
// requests to show the sheet.
bool g_sheetShowingAllowed = false;

constexpr double kPriceBand = 0.05;
constexpr LONG kPickerFlags = 0x100;
constexpr char kAlarmSection[] = "行情预警";
constexpr char kAlarmKey[] = "Alarm";
constexpr char kNoSelection[] = "请选择一条预警合约!";

const platform::DialogResource stockPageTemplate(TerminalDialogTable(
    CHQAlarmSetPageStock::kTemplateId, "指定品种", WS_CHILD | WS_CAPTION, 400, 145,
    {
        {CHQAlarmSetPageStock::kStockList, "SysListView32", "",
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP |
             WS_VISIBLE,
         4, 4, 392, 112},
        {CHQAlarmSetPageStock::kAutoStart, "Button", "自动启动预警",
         WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 4, 124, 70, 12},
        {CHQAlarmSetPageStock::kAddButton, "Button", "增加", WS_VISIBLE | WS_TABSTOP, 146, 122, 40, 14},
        {CHQAlarmSetPageStock::kDeleteButton, "Button", "删除", WS_VISIBLE | WS_TABSTOP, 192, 122, 40, 14},
        {CHQAlarmSetPageStock::kEditButton, "Button", "修改", WS_VISIBLE | WS_TABSTOP, 238, 122, 40, 14},
        {CHQAlarmSetPageStock::kClearButton, "Button", "清空", WS_VISIBLE | WS_TABSTOP, 284, 122, 40, 14},
        {CHQAlarmSetPageStock::kAlarmListButton, "Button", "预警列表", WS_VISIBLE | WS_TABSTOP, 336, 122, 56,
         14},
    }));

// Compares the rounded text, not the number: 0.004 becomes "0.00" and shows as blank, 0.5 shows as
// "0.50".
CString RateText(double value) {
    CString text;
    text.Format("%.2f", value);
    return text == "0.00" ? CString() : text;
}

// Without an alarm list window the command goes nowhere and the caller is not told. SendMessage
// waits for the answer, so the argument may point to a local.
void SendToAlarmList(WPARAM command, LPARAM argument) {
    if (CDlgHQAlarmList* list = CDlgHQAlarmList::Instance())
        list->SendMessage(messages::CompileDataMessage(), command, argument);
}

} // namespace

// Does nothing without an active frame or a current page. Invalidate only marks the page, which is
// painted later.
void RefreshCurrentPageChart() {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr)
        page->Invalidate();
}

// The folder name has to stay the same as the one OnAutoStart creates.
CString AlarmAutoStartFile() {
    return GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini";
}

BEGIN_MESSAGE_MAP(CHQAlarmSetPageStock, CZovPropertyPage)
ON_COMMAND(CHQAlarmSetPageStock::kAddButton, &CHQAlarmSetPageStock::OnAdd)
ON_COMMAND(CHQAlarmSetPageStock::kDeleteButton, &CHQAlarmSetPageStock::OnDelete)
ON_COMMAND(CHQAlarmSetPageStock::kEditButton, &CHQAlarmSetPageStock::OnEdit)
ON_COMMAND(CHQAlarmSetPageStock::kClearButton, &CHQAlarmSetPageStock::OnClear)
ON_COMMAND(CHQAlarmSetPageStock::kAlarmListButton, &CHQAlarmSetPageStock::OnAlarmList)
ON_COMMAND(CHQAlarmSetPageStock::kAutoStart, &CHQAlarmSetPageStock::OnAutoStart)
ON_NOTIFY(NM_DBLCLK, CHQAlarmSetPageStock::kStockList, &CHQAlarmSetPageStock::OnRowDoubleClick)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CHQAlarmSetPageStock::OnDragData)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CHQAlarmSetPageStock::CHQAlarmSetPageStock() : CZovPropertyPage(kTemplateId) {}

BOOL CHQAlarmSetPageStock::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    // Wraps the control the template made; OnDestroy has to detach it again.
    m_list.Attach(GetDlgItem(kStockList)->GetSafeHwnd());
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    // The positions here are the subitem numbers AddAlarmStockRow writes to, from 0 for the code
    // to 6 for the state.
    static const LPCSTR kColumns[] = {"代  码", "名  称", "上破价", "下破价", "涨幅", "跌幅", "状态"};
    for (int i = 0; i < static_cast<int>(std::size(kColumns)); ++i)
        m_list.InsertColumn(i, kColumns[i], LVCFMT_CENTER, 80);
    FillAlarmStockList();
    UpdateAlarmPageButtons();
    return TRUE;
}

void CHQAlarmSetPageStock::OnDestroy() {
    // Lets go of the control before the page is torn down. The wrapper's m_hWnd is null from then
    // on, which makes a later FillAlarmStockList return at once.
    m_list.Detach();
    CZovPropertyPage::OnDestroy();
}

// Key messages are offered to the code entry before the page's controls get them; one it takes
// goes no further.
BOOL CHQAlarmSetPageStock::PreTranslateMessage(MSG* message) {
    if ((message->message == WM_KEYDOWN || message->message == WM_CHAR) &&
        OfferKeyToCodeEntry(message, m_hWnd))
        return TRUE;
    return CZovPropertyPage::PreTranslateMessage(message);
}

LRESULT CHQAlarmSetPageStock::OnDragData(WPARAM, LPARAM lParam) {
    const auto* typed = messages::DragRecordOf(lParam);
    if (typed == nullptr)
        return 0;
    const CodeInfo code = typed->code;
    // An unknown code gives a null stock, for which AddAlarmStock adds nothing.
    AddAlarmStock(GetStockUserInfo(&code, TRUE));
    m_list.SetFocus();
    return 0;
}

// Appends at the end, so a row number matches its record's index only when rows are added in the
// order of AlarmStocks.
void CHQAlarmSetPageStock::AddAlarmStockRow(const HqAlarmStockPriData& record) {
    const StockUserInfo* stock = GetStockByCodeInfo(&record.code, TRUE);
    const int decimals = GetCodeDecimals(&record.code);
    const int row = m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE, m_list.GetItemCount(),
                                      AlarmCodeText(record.code), 0, 0, 0, 0);
    m_list.SetItemText(row, 1, stock != nullptr ? stock->GetName() : CString());
    m_list.SetItemText(row, 2, FormatPriceTextOrBlank(record.firstLimit, decimals));
    m_list.SetItemText(row, 3, FormatPriceTextOrBlank(record.secondLimit, decimals));
    m_list.SetItemText(row, 4, RateText(record.riseRate));
    m_list.SetItemText(row, 5, RateText(record.fallRate));
    m_list.SetItemText(row, 6, record.active != 0 ? "开启" : "关闭");
}

void CHQAlarmSetPageStock::FillAlarmStockList() {
    // The refill can be asked for while the page has no list window, before OnInitDialog or after
    // OnDestroy.
    if (m_list.m_hWnd == nullptr)
        return;
    m_list.DeleteAllItems();
    // Without an active child frame the rows stay empty, though the records are still in
    // AlarmStocks.
    if (GetActiveChildFrame() == nullptr)
        return;
    for (const auto& record : AlarmStocks())
        AddAlarmStockRow(*record);
}

// Delete, edit and clear need at least one record, so they follow the list's emptiness. The check
// box is read from the ini file each time.
void CHQAlarmSetPageStock::UpdateAlarmPageButtons() {
    const BOOL any = !AlarmStocks().empty();
    for (UINT id : {kDeleteButton, kEditButton, kClearButton})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(any);
    CString value;
    if (GetPublicData()->ReadSetting(kAlarmSection, kAlarmKey, &value, AlarmAutoStartFile(), CString()) == 0)
        GetPublicData()->ReadSetting(kAlarmSection, kAlarmKey, &value, AlarmAutoStartFile(), CString());
    // An empty or non-numeric value counts as 0 and leaves the box unchecked.
    CheckDlgButton(kAutoStart, std::atoi(value) != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// Belongs after a change to AlarmStocks: the list window works with conditions built from the
// records, not with these rows.
void CHQAlarmSetPageStock::NotifyAlarmChange() {
    FillAlarmStockList();
    SendToAlarmList(CDlgHQAlarmList::kRebuild, 0);
}

// Gives -1 for a null stock and 1 otherwise. Existing records are not searched, so adding the same
// stock twice makes two alarms. The new record is filled from the previous close and the price
// band.
int CHQAlarmSetPageStock::AddAlarmStock(const StockUserInfo* stock) {
    if (stock == nullptr)
        return -1;
    auto record = std::make_unique<HqAlarmStockPriData>();
    MakePriceBandAlarm(record.get(), stock->code, -1, GetPrevClosePrice(&stock->code, true), kPriceBand);
    AddAlarmStockRow(*record);
    // The move leaves record null, so its row has to be added before this line.
    AlarmStocks().push_back(std::move(record));
    UpdateAlarmPageButtons();
    NotifyAlarmChange();
    return 1;
}

// Stores a copy; the caller keeps its own record.
void CHQAlarmSetPageStock::AppendAlarmRecord(const HqAlarmStockPriData& record) {
    AlarmStocks().push_back(std::make_unique<HqAlarmStockPriData>(record));
    FillAlarmStockList();
    UpdateAlarmPageButtons();
    NotifyAlarmChange();
}

// The row number serves as the index into AlarmStocks. No selection and a row beyond the end of
// the list both give -1.
int CHQAlarmSetPageStock::SelectedRecord() const {
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    return row >= 0 && row < static_cast<int>(AlarmStocks().size()) ? row : -1;
}

// The index is not checked here, so callers pass one that is in range. On cancel the record and
// the rows stay as they were.
bool CHQAlarmSetPageStock::EditRecord(size_t index) {
    // The dialog writes through this pointer, so the record has to stay in the list while the
    // dialog runs.
    CDlgHQAlarmParam dialog(this, AlarmStocks()[index].get());
    if (dialog.DoModal() != IDOK)
        return false;
    // Confirming switches the alarm on, so one that was off, for instance because it fired, is
    // watched again after OK.
    AlarmStocks()[index]->active = 1;
    FillAlarmStockList();
    SelectListRow(m_list, static_cast<int>(index));
    NotifyAlarmChange();
    m_list.SetFocus();
    return true;
}

void CHQAlarmSetPageStock::OnAdd() {
    // The picker gets a pointer to link and the chosen code is read from it afterwards, so link
    // has to outlive the picker.
    StockLinkParam link{};
    link.type = 0;
    link.flags = kPickerFlags;
    CDlgSelStock picker(this);
    picker.selectMode = CDlgSelStock::SEL_RETURN_CODE;
    picker.linkParam = &link;
    if (picker.DoModal() != IDOK)
        return;
    if (!AlarmCodeText(link.code).IsEmpty()) {
        AddAlarmStock(GetStockByCodeInfo(&link.code, TRUE));
        m_list.SetFocus();
    }
    // AddAlarmStock appends, so a stock just added is the last record and its thresholds are
    // offered at once. Cancelling that dialog keeps the record with the values it was made with.
    if (!AlarmStocks().empty())
        EditRecord(AlarmStocks().size() - 1);
}

void CHQAlarmSetPageStock::OnDelete() {
    const int index = SelectedRecord();
    if (index < 0) {
        ::MessageBox(m_hWnd, kNoSelection, "提示", MB_OK | MB_ICONWARNING);
    } else {
        // Later records move down one index, so the rows are refilled before a row number is used
        // again.
        AlarmStocks().erase(AlarmStocks().begin() + index);
        FillAlarmStockList();
        UpdateAlarmPageButtons();
    }
    NotifyAlarmChange();
    RefreshCurrentPageChart();
}

void CHQAlarmSetPageStock::OnEdit() {
    const int index = SelectedRecord();
    if (index < 0) {
        ::MessageBox(m_hWnd, kNoSelection, "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    EditRecord(static_cast<size_t>(index));
}

// Takes the same way as the edit button, so a double click with no row selected brings the prompt
// to choose one.
void CHQAlarmSetPageStock::OnRowDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    OnEdit();
}

void CHQAlarmSetPageStock::OnClear() {
    if (::MessageBox(m_hWnd, "确认清空所有预警合约吗?", "确认...", MB_YESNO) == IDYES) {
        // The list owns its records and frees them here; no pointer to one may be kept across
        // this.
        AlarmStocks().clear();
        FillAlarmStockList();
        UpdateAlarmPageButtons();
    }
    NotifyAlarmChange();
    RefreshCurrentPageChart();
}

void CHQAlarmSetPageStock::OnAlarmList() {
    SendToAlarmList(CDlgHQAlarmList::kShowInCorner, 0);
    if (CWnd* sheet = GetParent()) {
        sheet->ShowWindow(SW_SHOW);
        // A null insert-after handle without SWP_NOZORDER means the top of the Z order, so the
        // sheet comes back above the list window just shown. Place and size stay.
        sheet->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    }
}

void CHQAlarmSetPageStock::OnAutoStart() {
    // A fresh install has no folder of user settings yet.
    ::CreateDirectory(GetUserPath(kUserPathSettings, 0) + "UserSeting", nullptr);
    // Stored at the click, independent of the alarm file, which is saved when the sheet is closed.
    WriteIniString(kAlarmSection, kAlarmKey, IsDlgButtonChecked(kAutoStart) == BST_CHECKED ? "1" : "0",
                   AlarmAutoStartFile());
}

// Neither closes the page nor undoes edits: it has the list window save the alarms. The path is a
// named local so that its buffer lives until the command returns.
void CHQAlarmSetPageStock::OnCancel() {
    const CString path = PriceAlarmFilePath();
    SendToAlarmList(CDlgHQAlarmList::kSave, reinterpret_cast<LPARAM>(static_cast<LPCSTR>(path)));
}

BEGIN_MESSAGE_MAP(CHQAlarmSetSheet, CUOPropertySheetBase)
ON_WM_WINDOWPOSCHANGING()
ON_WM_CLOSE()
END_MESSAGE_MAP()

CHQAlarmSetSheet::CHQAlarmSetSheet(LPCTSTR caption, CWnd* parent, UINT firstPage)
    : CUOPropertySheetBase(caption, parent, firstPage) {
    AddPage(&m_stockPage);
    g_alarmSheet = this;
}

CHQAlarmSetSheet::~CHQAlarmSetSheet() {
    // The constructor of a later sheet overwrites the pointer, so only the sheet it still names
    // may reset it.
    if (g_alarmSheet == this)
        g_alarmSheet = nullptr;
}

CHQAlarmSetSheet* CHQAlarmSetSheet::Instance() {
    return g_alarmSheet;
}

// Neither shows nor hides an existing sheet; it only governs later calls to Create and later
// position changes.
void CHQAlarmSetSheet::AllowShowing(bool allowed) {
    g_sheetShowingAllowed = allowed;
}

BOOL CHQAlarmSetSheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
    // The value -1 asks for the default style. A caller that passes its own style gets neither
    // PSH_MODELESS nor the visibility rule from here.
    if (style == static_cast<DWORD>(-1)) {
        m_psh.dwFlags |= PSH_MODELESS;
        style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | (g_sheetShowingAllowed ? WS_VISIBLE : 0);
    }
    return CUOPropertySheetBase::Create(parent, style, exStyle);
}

BOOL CHQAlarmSetSheet::OnInitDialog() {
    const BOOL result = CUOPropertySheetBase::OnInitDialog();
    ModifyStyleEx(0, WS_EX_TOOLWINDOW);
    return result;
}

void CHQAlarmSetSheet::PostNcDestroy() {
    CUOPropertySheetBase::PostNcDestroy();
    // The sheet has to be made with new, and nothing may touch its members after this line.
    delete this;
}

void CHQAlarmSetSheet::OnWindowPosChanging(WINDOWPOS* position) {
    // The flags can still be changed at this point, so clearing this one keeps the sheet hidden
    // while a move or resize in the same call goes ahead.
    if (!g_sheetShowingAllowed)
        position->flags &= ~SWP_SHOWWINDOW;
    CUOPropertySheetBase::OnWindowPosChanging(position);
}

// The base handler is not called, so the window survives and EnsureAlarmSettingsSheet finds it
// again. The page's OnCancel then has the alarms saved.
void CHQAlarmSetSheet::OnClose() {
    ShowWindow(SW_HIDE);
    m_stockPage.OnCancel();
}

// The parent matters only for the call that makes the sheet; later calls return the existing one,
// whatever they pass.
CHQAlarmSetSheet* EnsureAlarmSettingsSheet(CWnd* parent) {
    if (CHQAlarmSetSheet* sheet = CHQAlarmSetSheet::Instance())
        return sheet;
    auto* sheet = new CHQAlarmSetSheet("预警设置", parent, 0); // freed with its window
    if (!sheet->Create(parent)) {
        // The destructor also resets the instance pointer, so a later call can try again.
        delete sheet;
        return nullptr;
    }
    return sheet;
}

// Refills the rows of an existing sheet and never makes one. The page's buttons and the alarm list
// window are not updated by this.
void RefreshAlarmSettingsSheet() {
    if (CHQAlarmSetSheet* sheet = CHQAlarmSetSheet::Instance())
        sheet->StockPage().FillAlarmStockList();
}
