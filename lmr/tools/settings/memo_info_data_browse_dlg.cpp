/*
 * Runs the memo notebook, a modeless dialog that lists the memos of one instrument and edits the
 * selected one. m_records owns the records and the list items hold plain pointers to them, so the
 * list is emptied before the records are freed. A selection goes through OnListChanged to
 * OnMemoSelected, which fills the editors; edits go through OnMemoEdited, which marks the record,
 * and SaveMemo writes it. The index is written separately, from the records still listed.
 * g_notebook names the open notebook, which deletes itself with its window.
 */
#include "lmr/tools/settings/memo_info_data_browse_dlg.h"

#include "lmr/frame/keyboard_wizard.h"
#include "lmr/tools/settings/combo_choice.h"
#include "lmr/tools/settings/picker_date.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_lookup.h"
#include "platform/base/file_find.h"
#include "platform/base/resting_state.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/edit.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <cstring>

namespace {

// The instrument a notebook is made with when the caller names none. The constructor copies as
// many bytes as the code field has, so kNoCode must be at least that long; it holds six digits and
// a terminator.
constexpr WORD kNoCodeMarket = 0x1201;
constexpr char kNoCode[] = "000001";
constexpr DWORD kPush = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr DWORD kLabel = SS_LEFT | WS_VISIBLE;
constexpr DWORD kContentStyle =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
constexpr DWORD kTitleStyle = WS_CHILD | WS_VISIBLE | ES_WANTRETURN;
// What a rich-edit view adds to the style it is made with and the panes do not ask for.
constexpr DWORD kEditorStyleGivenUp = WS_BORDER | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE;

using Dlg = CMemoInfoDataBrowseDlg;

// The title box and the content area are made without WS_VISIBLE. They mark the places where
// ApplyLayout puts the two rich-edit panes, so moving them here moves the panes.
const platform::DialogResource kMemoTemplate(TerminalDialogTable(
    Dlg::kTemplateId, "备忘录浏览器", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 282, 249,
    {
        {IDC_STATIC, "Static", "查找代码(&F):", kLabel, 4, 6, 52, 10},
        {Dlg::kFinder, "ComboBox", "", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 58, 4,
         110, 120},
        {IDC_STATIC, "Static", "主题:", kLabel, 4, 22, 22, 10},
        {Dlg::kTitleBox, "Edit", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 28, 20, 130, 12},
        {IDC_STATIC, "Static", "时间:", kLabel, 162, 22, 22, 10},
        {Dlg::kDatePicker, DATETIMEPICK_CLASS, "", WS_TABSTOP | WS_VISIBLE, 186, 20, 92, 12},
        {Dlg::kContentArea, "Static", "", SS_LEFT, 4, 36, 274, 120},
        {Dlg::kMoreButton, "Button", "更多记录(&H)", kPush, 4, 160, 52, 14},
        {Dlg::kNewButton, "Button", "新建(&N)", kPush, 60, 160, 44, 14},
        {Dlg::kSaveButton, "Button", "保存(&S)", kPush, 108, 160, 44, 14},
        {Dlg::kDeleteButton, "Button", "删除(&D)", kPush, 156, 160, 44, 14},
        {IDCANCEL, "Button", "关闭(&C)", kPush, 234, 160, 44, 14},
        {Dlg::kPreviousButton, "Button", "前", BS_PUSHBUTTON, 204, 160, 12, 14},
        {Dlg::kNextButton, "Button", "后", BS_PUSHBUTTON, 218, 160, 12, 14},
        {10265, "Button", "自动保存(&U)", BS_AUTOCHECKBOX, 4, 232, 60, 10},
        {Dlg::kMemoList, "SysListView32", "",
         LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 4, 178, 274,
         50},
    }));

// Set by OpenMemoNotebook and reset through the holder pointer in PostNcDestroy, so it is null
// again once the window is gone.
CMemoInfoDataBrowseDlg* g_notebook = nullptr;

// The first function answers an empty text when no notebook is open. The second destroys the
// window, which also deletes the object and resets g_notebook.
const platform::RestingState kNotebookState(
    "memo notebook",
    [] { return g_notebook != nullptr ? std::string("a memo notebook is open") : std::string(); },
    [] {
        if (g_notebook != nullptr)
            g_notebook->DestroyWindow();
    });

// Dates are kept as one number, year * 10000 + month * 100 + day, so that they compare in calendar
// order. Year 2000, month 3, day 7 gives 20000307.
int Today() {
    const CTime now = CTime::GetCurrentTime();
    return now.GetYear() * 10000 + now.GetMonth() * 100 + now.GetDay();
}

CString DateText(int date) {
    CString text;
    // Takes the number apart again: 20000307 / 100 is 200003, and its remainder by 100 is the
    // month, 3.
    text.Format("%04d/%02d/%02d", date / 10000, date / 100 % 100, date % 100);
    return text;
}

// The editors exist once the window is made; before that they read empty and take no text.
CString WindowText(const CWnd* window) {
    CString text;
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->GetWindowText(text);
    return text;
}

void SetText(CWnd* window, const CString& text) {
    if (window != nullptr && window->GetSafeHwnd() != nullptr)
        window->SetWindowText(text);
}

CString CodeAndName(const CodeInfo& code) {
    CString text = CodeInfoToText(&code);
    // The name is a field of fixed size that may be full without a terminator, so its length is
    // limited to the field. A code with no known stock stands alone.
    if (const StockUserInfo* stock = GetStockUserInfo(&code, TRUE))
        text +=
            CString(" ") + CString(stock->name, static_cast<int>(strnlen(stock->name, sizeof stock->name)));
    return text;
}

} // namespace

// The title box, both panes and the date picker report to OnMemoEdited, directly or through
// OnDateChanged, so one place decides whether a memo has changed. The finder reports only a choice
// from its list; typing into it is handled in PreTranslateMessage.
BEGIN_MESSAGE_MAP(CMemoInfoDataBrowseDlg, CZovBaseDialog)
ON_WM_SIZE()
ON_COMMAND(CMemoInfoDataBrowseDlg::kMoreButton, &CMemoInfoDataBrowseDlg::OnMore)
ON_COMMAND(CMemoInfoDataBrowseDlg::kNewButton, &CMemoInfoDataBrowseDlg::OnNew)
ON_COMMAND(CMemoInfoDataBrowseDlg::kSaveButton, &CMemoInfoDataBrowseDlg::OnSave)
ON_COMMAND(CMemoInfoDataBrowseDlg::kDeleteButton, &CMemoInfoDataBrowseDlg::OnDelete)
ON_COMMAND(CMemoInfoDataBrowseDlg::kPreviousButton, &CMemoInfoDataBrowseDlg::OnPrevious)
ON_COMMAND(CMemoInfoDataBrowseDlg::kNextButton, &CMemoInfoDataBrowseDlg::OnNext)
ON_CONTROL(EN_CHANGE, CMemoInfoDataBrowseDlg::kTitleBox, &CMemoInfoDataBrowseDlg::OnMemoEdited)
ON_CONTROL(EN_CHANGE, CMemoInfoDataBrowseDlg::kContentEditor, &CMemoInfoDataBrowseDlg::OnMemoEdited)
ON_CONTROL(EN_CHANGE, CMemoInfoDataBrowseDlg::kTitleEditor, &CMemoInfoDataBrowseDlg::OnMemoEdited)
ON_NOTIFY(DTN_DATETIMECHANGE, CMemoInfoDataBrowseDlg::kDatePicker, &CMemoInfoDataBrowseDlg::OnDateChanged)
ON_CONTROL(CBN_SELCHANGE, CMemoInfoDataBrowseDlg::kFinder, &CMemoInfoDataBrowseDlg::OnFinderChosen)
ON_NOTIFY(LVN_ITEMCHANGED, CMemoInfoDataBrowseDlg::kMemoList, &CMemoInfoDataBrowseDlg::OnListChanged)
END_MESSAGE_MAP()

CMemoInfoDataBrowseDlg::CMemoInfoDataBrowseDlg(CWnd* parent, CMemoInfoDataBrowseDlg** holder,
                                               const CodeInfo* code)
    : CZovBaseDialog(kTemplateId, parent), m_holder(holder) {
    (void)kMemoTemplate;
    if (code != nullptr) {
        m_code = *code;
    } else {
        m_code.market = kNoCodeMarket;
        std::memcpy(m_code.code, kNoCode, sizeof m_code.code);
    }
    // Create runs OnInitDialog before it returns, so the controls exist and the window has its
    // final size when it is centred.
    Create(kTemplateId, parent);
    CenterWindow(parent);
}

void CMemoInfoDataBrowseDlg::PostNcDestroy() {
    // The holder is cleared only if it still names this notebook, so that a holder already
    // pointing at another one is left alone.
    if (m_holder != nullptr && *m_holder == this)
        *m_holder = nullptr;
    // The notebook lives on the heap and ends here, after its last window message. Whoever calls
    // DestroyWindow must not touch a member afterwards.
    delete this;
}

BOOL CMemoInfoDataBrowseDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_picker.SubclassDlgItem(kDatePicker, this);
    LimitToSettingsDays(m_picker);
    m_picker.SetFormat("yyyy-MM-dd dddd");
    m_list.SubclassDlgItem(kMemoList, this);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_contentEditor = MakeEditor(kContentStyle, kContentEditor);
    m_titleEditor = MakeEditor(kTitleStyle, kTitleEditor);
    // The finder is attached before FillFinder reads and fills it, and both panes are made before
    // ApplyLayout moves them.
    m_finder.SubclassDlgItem(kFinder, this);
    FillFinder();
    ApplyLayout();
    UpdateButtons(nullptr);
    m_compact = 0;
    return FALSE;
}

void CMemoInfoDataBrowseDlg::FillFinder() {
    CFileFind finder;
    BOOL more = finder.FindFile(MemoRootFolder() + "*.*");
    while (more) {
        // FindNextFile has to run before the name can be read, and its answer tells whether
        // another entry follows. The entry is therefore handled even when the answer is false, or
        // the last folder would be missed.
        more = finder.FindNextFile();
        if (finder.IsDirectory() && !finder.IsDots())
            AddCodeToFinder(finder.GetFileName());
    }
}

// Answers the index of the entry for the code, adding one if needed. The first six characters
// identify an entry, so one code is not listed twice even if its text differs after them.
int CMemoInfoDataBrowseDlg::AddCodeToFinder(const CString& code) {
    const CString key = code.Left(6);
    for (int i = 0; i < m_finder.GetCount(); ++i) {
        CString entry;
        m_finder.GetLBText(i, entry);
        if (entry.Left(6) == key)
            return i;
    }
    // The code always leads the entry, also when no stock is found for it, because OnFinderChosen
    // reads the code back from the first six characters. The box sorts its entries, so the new
    // index need not be the last.
    CString entry = key + " ";
    if (const StockUserInfo* stock = FindStockByCode(key, 0, SearchByCode, FALSE))
        entry += CString(stock->name, static_cast<int>(strnlen(stock->name, sizeof stock->name)));
    return m_finder.AddString(entry);
}

// Called after each write that may have created the memo folder, so the finder gains the
// instrument with its first memo. The default book gets no entry.
void CMemoInfoDataBrowseDlg::NoteNewFolder(bool created) {
    if (created && !Book().IsDefault())
        AddCodeToFinder(CodeInfoToText(&m_code));
}

// Null keeps the instrument the notebook already has; caption, finder and list are then built for
// it once more. Nothing is saved here, which is why ChangeInstrument saves before it calls this.
void CMemoInfoDataBrowseDlg::SwitchInstrument(const CodeInfo* code) {
    if (code != nullptr)
        m_code = *code;
    const CString text = CodeAndName(m_code);
    m_finder.SetWindowText(text);
    SetWindowText("备忘录 [ " + text + " ] ");
    ReloadList();
}

void CMemoInfoDataBrowseDlg::ReloadList() {
    // The items go first because they point into m_records. With the list empty, the change
    // reports caused by clearing the editors find no selected record and mark nothing as modified.
    m_list.DeleteAllItems();
    m_records.clear();
    m_content.Empty();
    SetText(m_contentEditor, "");
    SetText(m_titleEditor, "");
    SetDlgItemText(kTitleBox, "");
    // The columns are made only once, as later reloads find them in the header.
    if (m_list.GetHeaderCtrl() == nullptr || m_list.GetHeaderCtrl()->GetItemCount() == 0) {
        CRect client;
        m_list.GetClientRect(&client);
        const int width = client.Width() - 20;
        m_list.InsertColumn(0, "时间", LVCFMT_LEFT, width / 5);
        // This column is also inserted at 0 and pushes the time to 1. The title is thus column 0,
        // as UpdateListItem and ApplyLayout expect.
        m_list.InsertColumn(0, "标题", LVCFMT_LEFT, width * 4 / 5);
    }
    LoadIndex();
}

void CMemoInfoDataBrowseDlg::LoadIndex() {
    // The new records must be stored in m_records before they are listed, since the items take
    // their addresses.
    m_records = Book().LoadIndex();
    for (const auto& record : m_records)
        UpdateListItem(record.get(), -1);
    // Selecting the first item raises the list's notification, and OnMemoSelected then shows that
    // memo. An empty book leaves the editors blank.
    if (m_list.GetItemCount() > 0)
        SelectItem(0);
}

// Writes title and date of the record to its row. An item number within the list is used without
// comparing its record, so it must be the record's own. Any other number, such as -1, starts a
// search, and a record not found is appended. The result is the row, or -1 when the insertion
// fails.
int CMemoInfoDataBrowseDlg::UpdateListItem(ZovInfoIndex* record, int item) {
    if (item < 0 || item >= m_list.GetItemCount()) {
        item = -1;
        for (int i = 0; i < m_list.GetItemCount() && item < 0; ++i)
            if (reinterpret_cast<ZovInfoIndex*>(m_list.GetItemData(i)) == record)
                item = i;
    }
    if (item < 0) {
        item = m_list.InsertItem(m_list.GetItemCount(), MemoTitle(*record));
        if (item < 0)
            return -1;
        m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(record));
    } else {
        m_list.SetItemText(item, 0, MemoTitle(*record));
    }
    m_list.SetItemText(item, 1, DateText(MemoDate(*record)));
    return item;
}

int CMemoInfoDataBrowseDlg::SelectedItem() const {
    POSITION at = m_list.GetFirstSelectedItemPosition();
    return at != nullptr ? m_list.GetNextSelectedItem(at) : -1;
}

ZovInfoIndex* CMemoInfoDataBrowseDlg::SelectedRecord() const {
    const int item = SelectedItem();
    return item >= 0 ? reinterpret_cast<ZovInfoIndex*>(m_list.GetItemData(item)) : nullptr;
}

// The state change sends its notification at once, so OnMemoSelected runs while the selection mark
// still names the item that was left. Setting the mark first would hide that item from it.
void CMemoInfoDataBrowseDlg::SelectItem(int item) {
    m_list.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_list.SetSelectionMark(item);
}

// The records in the order of the list. Deleted memos are missing here although m_records still
// owns them, and that is how SaveIndex drops them.
std::vector<ZovInfoIndex*> CMemoInfoDataBrowseDlg::ListedRecords() const {
    std::vector<ZovInfoIndex*> listed;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        listed.push_back(reinterpret_cast<ZovInfoIndex*>(m_list.GetItemData(i)));
    return listed;
}

void CMemoInfoDataBrowseDlg::OnListChanged(NMHDR* header, LRESULT* result) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    *result = 0;
    // Only a change from unselected to selected counts. Losing the selection, a mere change of
    // focus and a repeated report would otherwise load the memo again.
    if ((change->uChanged & LVIF_STATE) == 0 || (change->uNewState & LVIS_SELECTED) == 0 ||
        (change->uOldState & LVIS_SELECTED) != 0)
        return;
    OnMemoSelected(reinterpret_cast<ZovInfoIndex*>(m_list.GetItemData(change->iItem)));
}

void CMemoInfoDataBrowseDlg::OnMemoSelected(ZovInfoIndex* record) {
    const int mark = m_list.GetSelectionMark();
    if (mark >= 0 && mark < m_list.GetItemCount()) {
        auto* previous = reinterpret_cast<ZovInfoIndex*>(m_list.GetItemData(mark));
        if (previous != nullptr && previous != record && MemoStateOf(*previous) != kMemoSaved) {
            // The pending memo is the one the editors show: save it under its own item.
            m_list.SetItemState(mark, LVIS_SELECTED, LVIS_SELECTED);
            SaveMemo(true);
        }
    }
    if (record != nullptr) {
        // The row is searched by its record, and the mark moved to it, so that the next selection
        // knows which memo was shown before.
        const int item = UpdateListItem(record, -1);
        m_list.SetSelectionMark(item);
        // m_content keeps the text as it was read, and OnMemoEdited compares the pane with it. It
        // is set before the pane, whose change report already makes that comparison.
        m_content = Book().ReadContent(*record);
        SetText(m_contentEditor, m_content);
        SetText(m_titleEditor, MemoTitle(*record));
        SetDlgItemText(kTitleBox, MemoTitle(*record));
        // A record without a date shows today, since a number of 0 would give ShowDate a month and
        // a day of 0.
        ShowDate(MemoDate(*record) > 0 ? MemoDate(*record) : Today());
        // The texts just shown are no edit of the user's.
        if (MemoStateOf(*record) == kMemoModified)
            SetMemoState(*record, kMemoSaved);
    } else if (SelectedItem() < 0) {
        SetText(m_contentEditor, "");
        SetText(m_titleEditor, "");
        ShowDate(Today());
    }
    UpdateButtons(record);
}

// Saving needs text in one of the panes, with or without a record, because SaveMemo can make one.
// Deleting needs a record.
void CMemoInfoDataBrowseDlg::UpdateButtons(const ZovInfoIndex* record) {
    if (CWnd* save = GetDlgItem(kSaveButton))
        save->EnableWindow(HasEditorText());
    if (CWnd* remove = GetDlgItem(kDeleteButton))
        remove->EnableWindow(record != nullptr);
}

void CMemoInfoDataBrowseDlg::OnMemoEdited() {
    if (WindowText(m_titleEditor).IsEmpty())
        return;
    ZovInfoIndex* record = SelectedRecord();
    // Text typed while nothing is selected belongs to no record yet; it only enables the save
    // button.
    if (record == nullptr) {
        UpdateButtons(nullptr);
        return;
    }
    // A new memo keeps its state, as it has not been saved even once. For others one difference in
    // title, date or content is enough. Typing the old text back does not return the record to
    // saved here.
    if (MemoStateOf(*record) != kMemoNew &&
        (WindowText(m_titleEditor) != MemoTitle(*record) || PickerDate() != MemoDate(*record) ||
         WindowText(m_contentEditor) != m_content))
        SetMemoState(*record, kMemoModified);
    UpdateButtons(record);
}

void CMemoInfoDataBrowseDlg::OnDateChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    OnMemoEdited();
}

// 0 stands for no date while the picker has no window; OnNew replaces such a value with today.
int CMemoInfoDataBrowseDlg::PickerDate() const {
    return m_picker.GetSafeHwnd() != nullptr ? PickerDateNumber(m_picker) : 0;
}

void CMemoInfoDataBrowseDlg::ShowDate(int date) {
    const CTime shown(date / 10000, date / 100 % 100, date % 100, 0, 0, 0);
    m_picker.SetTime(&shown);
}

ZovInfoIndex* CMemoInfoDataBrowseDlg::AddNewRecord(std::time_t now, int date) {
    std::vector<ZovInfoIndex*> all;
    for (const auto& record : m_records)
        all.push_back(record.get());
    auto record = std::make_unique<ZovInfoIndex>();
    // The creation second is chosen against all records, including those already removed from the
    // list, because m_records keeps them until the next reload.
    SetMemoCreated(*record, Book().FreeCreationSecond(now, all));
    SetMemoDate(*record, date);
    m_records.push_back(std::move(record));
    // The record is on the heap, so its address stays valid for the list item while m_records
    // grows.
    return m_records.back().get();
}

// Writes the editors' text to the selected record, or to a new one when nothing is selected. With
// keepDate the record's date stays as it is; otherwise the picker's date is taken.
void CMemoInfoDataBrowseDlg::SaveMemo(bool keepDate) {
    CString content = WindowText(m_contentEditor);
    if (content.IsEmpty())
        content = kEmptyContent;
    // The pane's text becomes the new reference for OnMemoEdited, so the same text no longer
    // counts as a change.
    m_content = content;
    CString title = WindowText(m_titleEditor);
    if (title.IsEmpty()) {
        // An empty title is derived from the content and shown in the pane, so the pane and the
        // stored title agree.
        title = MemoTitleOfText(content);
        SetText(m_titleEditor, title);
    }
    ZovInfoIndex* record = SelectedRecord();
    const bool added = record == nullptr;
    if (added)
        record = AddNewRecord(std::time(nullptr), PickerDate());
    if (!keepDate)
        SetMemoDate(*record, PickerDate());
    SetMemoTitle(*record, title);
    bool createdFolder = false;
    if (!Book().WriteContent(*record, content, &createdFolder))
        return;
    NoteNewFolder(createdFolder);
    UpdateButtons(record);
    // SelectedItem is the record's own row, or -1 for a record just added, which UpdateListItem
    // then appends.
    const int item = UpdateListItem(record, SelectedItem());
    if (added && item >= 0)
        SelectItem(item);
}

void CMemoInfoDataBrowseDlg::OnNew() {
    // With an empty list the editors' text has no record. It is saved first, since selecting the
    // new memo below replaces the text in the panes.
    if (m_list.GetItemCount() == 0)
        SaveMemo(false);
    if (PickerDate() <= 0)
        ShowDate(Today());
    ZovInfoIndex* record = AddNewRecord(std::time(nullptr), PickerDate());
    // The state is set before the item is selected, so the change reports raised while its text is
    // shown leave it new.
    SetMemoState(*record, kMemoNew);
    const int item = UpdateListItem(record, -1);
    SelectItem(item);
    UpdateButtons(record);
    m_titleEditor->SetFocus();
    m_titleEditor->GetRichEditCtrl().SetSel(0, -1);
}

// Adds an unsaved memo dated today. Its title comes from the title given or, if that is empty,
// from the text.
void CMemoInfoDataBrowseDlg::AddMemoWithText(const CString& title, const CString& text) {
    ZovInfoIndex* record = AddNewRecord(std::time(nullptr), Today());
    SetMemoTitle(*record, MemoTitleOfText(title.IsEmpty() ? text : title));
    SetMemoState(*record, kMemoNew);
    const int item = UpdateListItem(record, -1);
    SelectItem(item);
    // The text goes in after the selection, because OnMemoSelected fills the pane with the stored
    // content and would overwrite it.
    SetText(m_contentEditor, text);
    UpdateButtons(record);
}

void CMemoInfoDataBrowseDlg::OnDelete() {
    const int selected = SelectedItem();
    if (selected < 0)
        return;
    if (::MessageBox(m_hWnd, "你确定要删除此项？", "提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const int hadMark = m_list.GetSelectionMark();
    const int count = m_list.GetItemCount();
    // Only tells whether another row exists: it is -1 when the sole row is deleted.
    const int neighbour = selected == count - 1 ? selected - 1 : selected + 1;
    // The list forgets the selection first, so showing the neighbour saves nothing of the removed memo.
    m_list.SetSelectionMark(-1);
    m_list.DeleteItem(selected);
    if (neighbour >= 0 && count > 1) {
        // The row above is selected, or the new first row when the first was deleted. Deleting row
        // 2 of 4 selects row 1, and deleting row 0 selects the former row 1, which has moved up to
        // 0.
        const int next = std::max(selected - 1, 0);
        SelectItem(next);
    } else if (hadMark < 0 || count == 1) {
        // No row is left, so the editors are emptied and the delete button is disabled.
        OnMemoSelected(nullptr);
    }
}

void CMemoInfoDataBrowseDlg::Step(int direction) {
    // Without a selection SelectedItem is -1, so a step forward reaches row 0 and a step back, -2,
    // is refused. At either end the selection stays.
    const int item = SelectedItem() + direction;
    if (item >= 0 && item < m_list.GetItemCount())
        SelectItem(item);
    m_list.SetFocus();
}

bool CMemoInfoDataBrowseDlg::HasEditorText() const {
    return !WindowText(m_contentEditor).IsEmpty() || !WindowText(m_titleEditor).IsEmpty();
}

void CMemoInfoDataBrowseDlg::SavePending() {
    const ZovInfoIndex* record = SelectedRecord();
    if (record != nullptr && MemoStateOf(*record) != kMemoSaved)
        SaveMemo(false);
}

void CMemoInfoDataBrowseDlg::SaveIndex() {
    bool createdFolder = false;
    // The listed records are written, not m_records, so a memo deleted from the list disappears
    // from the index with this call.
    Book().SaveIndex(ListedRecords(), &createdFolder);
    NoteNewFolder(createdFolder);
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    const StockUserInfo* shown = page != nullptr ? page->GetCurrentStock(0) : nullptr;
    // The current page is told to update only if it shows the same instrument. The message is
    // sent, not posted, so the page has handled it before the notebook goes on.
    if (shown != nullptr && CodeInfoToText(&shown->code) == CodeInfoToText(&m_code))
        page->SendMessage(messages::CompileUpdateDataMessage(), 0, 0);
}

void CMemoInfoDataBrowseDlg::ChangeInstrument(const CodeInfo& code) {
    // Memo and index are saved while m_code and the list still belong to the old instrument.
    // SwitchInstrument replaces both.
    SavePending();
    SaveIndex();
    SwitchInstrument(&code);
}

void CMemoInfoDataBrowseDlg::OnFinderChosen() {
    // Every entry starts with a code, so only no choice reads empty.
    const CString entry = ChosenComboText(m_finder);
    if (entry.IsEmpty())
        return;
    const StockUserInfo* stock = FindStockByCode(entry.Left(6), 0, SearchByCode, FALSE);
    // An unknown code, or the instrument already open, changes nothing, so choosing the same entry
    // again does not reload the list.
    if (stock == nullptr || CodeInfoToText(&stock->code) == CodeInfoToText(&m_code))
        return;
    ChangeInstrument(stock->code);
}

void CMemoInfoDataBrowseDlg::CloseNotebook() {
    const ZovInfoIndex* record = SelectedRecord();
    // Text without a selected record is saved as a new memo here, which SavePending does not do.
    if ((record != nullptr && MemoStateOf(*record) != kMemoSaved) || (record == nullptr && HasEditorText()))
        SaveMemo(false);
    SaveIndex();
    // The index has been taken from the list by now. The items go before the records they point
    // to, and DestroyWindow comes last because it deletes this object.
    m_list.DeleteAllItems();
    m_records.clear();
    DestroyWindow();
}

void CMemoInfoDataBrowseDlg::OnMore() {
    // Only zero or not zero matters: 0 shows the memo list, and any other value ends the window
    // just above it.
    m_compact = m_compact == 0 ? 0xFFFF : 0;
    ApplyLayout();
    if (m_compact != 0)
        m_list.SetFocus();
    else
        m_titleEditor->SetFocus();
}

// A text pane of the notebook in the place the layout gives it: the view's own frame and scroll bars
// give way to the pane's style, and it reports each change of its text.
CRichEditViewExt* CMemoInfoDataBrowseDlg::MakeEditor(DWORD style, UINT id) {
    auto* editor = new CRichEditViewExt;
    if (!editor->Create(nullptr, nullptr, style, CRect(), this, id)) {
        delete editor;
        return nullptr;
    }
    // Takes away only the bits the pane did not ask for. The content pane keeps its vertical
    // scroll bar and multiline style and loses the border and horizontal bar; the title pane loses
    // all four.
    editor->ModifyStyle(kEditorStyleGivenUp & ~style, 0);
    editor->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    editor->SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), FALSE);
    // A rich edit sends EN_CHANGE only when its event mask asks for it. Without this OnMemoEdited
    // would not hear of typing in the panes.
    editor->GetRichEditCtrl().SetEventMask(ENM_CHANGE);
    return editor;
}

void CMemoInfoDataBrowseDlg::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    // A minimised window reports a size of 0 by 0 and is left alone. Before OnInitDialog has
    // attached the list there is nothing to lay out.
    if (cx + cy > 0 && m_list.GetSafeHwnd() != nullptr && !m_layingOut)
        ApplyLayout();
}

void CMemoInfoDataBrowseDlg::ApplyLayout() {
    // SetWindowPos below sends WM_SIZE while this method is still running; the flag keeps OnSize
    // from starting the layout again.
    m_layingOut = true;
    for (const auto& [from, editor] :
         {std::pair{kTitleBox, m_titleEditor}, std::pair{kContentArea, m_contentEditor}})
        if (CWnd* place = GetDlgItem(from); place != nullptr && editor != nullptr) {
            CRect rect;
            place->GetWindowRect(&rect);
            // GetWindowRect answers in screen coordinates, but MoveWindow places a child in those
            // of its parent.
            ScreenToClient(&rect);
            editor->MoveWindow(rect);
            place->ShowWindow(SW_HIDE);
        }
    CRect list;
    m_list.GetWindowRect(&list);
    CRect window;
    GetWindowRect(&window);
    // Only the height is derived here. With the window's top at 100 and the list from 420 to 520,
    // it is 318 in the compact form and 452 in the full one.
    window.bottom = m_compact != 0 ? list.top - 2 : list.bottom + 32;
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_compact == 0) {
        CClientDC dc(this);
        platform::ScopedSelect font(dc.m_hDC, reinterpret_cast<HGDIOBJ>(SendMessage(WM_GETFONT)));
        SIZE letter{};
        ::GetTextExtentPoint32(dc.m_hDC, "A", 1, &letter);
        // The width of an "A" in the dialog's font is the unit for the columns. With 8 pixels and
        // a client width of 500 the title gets 500 - 208 - 20 = 272 and the date 120.
        const int w = letter.cx;
        CRect client;
        GetClientRect(&client);
        m_list.SetColumnWidth(0, client.Width() - 26 * w - 20);
        m_list.SetColumnWidth(1, 15 * w);
    }
    m_layingOut = false;
    Invalidate();
}

BOOL CMemoInfoDataBrowseDlg::PreTranslateMessage(MSG* msg) {
    // A code typed into the finder is looked up by the keyboard wizard, which names the chosen
    // instrument to the notebook with "Compile Drag Data".
    const HWND finder = m_finder.GetSafeHwnd();
    // The finder is a drop-down with an edit inside, and that child holds the focus while the user
    // types, so the parent of the focus window is tested too.
    if (finder != nullptr && (::GetFocus() == finder || ::GetParent(::GetFocus()) == finder) &&
        StartKeyboardWizardOnChar(m_hWnd, msg) != 0)
        return TRUE;
    if (msg->message == WM_KEYDOWN) {
        const HWND focus = ::GetFocus();
        const bool ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
        // Ctrl+Enter is tested before the plain Enter cases, which do not look at Ctrl and would
        // take it as a step between fields. CloseNotebook deletes this object, so the method
        // returns at once without touching a member.
        if (msg->wParam == VK_RETURN && ctrl) {
            CloseNotebook();
            return TRUE;
        }
        // Enter leads from the date to the content, from the list to the title and from the title
        // to the content. In the content pane it falls through to the base class.
        if (msg->wParam == VK_RETURN && focus == m_picker.GetSafeHwnd()) {
            m_contentEditor->SetFocus();
            return TRUE;
        }
        if (msg->wParam == VK_RETURN && focus == m_list.GetSafeHwnd()) {
            m_titleEditor->SetFocus();
            return TRUE;
        }
        if (msg->wParam == VK_RETURN && focus == m_titleEditor->GetSafeHwnd()) {
            m_contentEditor->SetFocus();
            return TRUE;
        }
        if (msg->wParam == VK_DELETE && focus == m_list.GetSafeHwnd()) {
            OnDelete();
            return TRUE;
        }
    }
    return CZovBaseDialog::PreTranslateMessage(msg);
}

LRESULT CMemoInfoDataBrowseDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The message number comes from a function, so it is compared here and not listed in the
    // message map. A message without a record goes on to the base class.
    if (message == messages::CompileDragDataMessage() && lParam != 0) {
        ChangeInstrument(messages::DragRecordOf(lParam)->code);
        m_finder.SetFocus();
        return 0;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

// Makes the notebook on first use and reuses it afterwards, so parent matters only when none is
// open. The instrument is switched before the window is shown, also for a hidden one, and a
// minimised window is restored.
CMemoInfoDataBrowseDlg* OpenMemoNotebook(CWnd* parent, const CodeInfo* code, bool hide) {
    if (g_notebook == nullptr)
        g_notebook = new CMemoInfoDataBrowseDlg(parent, &g_notebook, code);
    g_notebook->SwitchInstrument(code);
    g_notebook->ShowWindow(hide ? SW_HIDE : g_notebook->IsIconic() ? SW_RESTORE : SW_SHOW);
    return g_notebook;
}

CMemoInfoDataBrowseDlg* GetMemoNotebook() {
    return g_notebook;
}
