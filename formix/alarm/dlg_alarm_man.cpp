/*
 * Runs the alarm manager window, which shows the alarm conditions above the hits they produced.
 * AlarmCenter holds both lists; the rows are drawn from them so that a row number is also the
 * index into the list. A click or command first settles the current row, kept in the centre for
 * conditions and in m_hitRow for hits, then asks the centre to act and sets the buttons to match.
 * The centre lives from construction until OnDestroy, and closing the window only hides it.
 */
#include "formix/alarm/dlg_alarm_man.h"

#include "formix/alarm/alarm_row_texts.h"
#include "formix/alarm/dlg_alarm_analysis.h"
#include "formix/alarm/dlg_alarm_param_set.h"
#include "formix/alarm/dlg_alarm_set.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/alarm_records.h"
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"

#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

// The title is refreshed twice a second from the centre's PassCaption.
constexpr UINT kPassTimerMs = 500;
// Space between the condition list and the hit list.
constexpr int kListGap = 8;
// These are positions within the menu table below, not command ids, so they must follow the order
// of its popups.
constexpr int kConditionsPopup = 0;
constexpr int kHitsPopup = 1;

// The captions of the start and toggle buttons also serve as state: OnStartButton and
// OnToggleConditions compare them with "启动预警" and "隐藏条件". A caption changed here must be changed
// there too. Both lists allow a single selected row, which the handlers rely on when they keep one
// row number.
const platform::DialogResource alarmManTemplate(TerminalDialogTable(
    CDlgAlarmMan::kTemplate, "预警", WS_POPUP | WS_CAPTION | WS_SYSMENU, 400, 230,
    {
        {CDlgAlarmMan::kConditionList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 5, 330, 80},
        {CDlgAlarmMan::kHitList, "SysListView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 5, 90, 330,
         135},
        {CDlgAlarmMan::kNewButton, "Button", "新增条件", WS_VISIBLE | WS_TABSTOP, 341, 5, 54, 14},
        {CDlgAlarmMan::kChangeButton, "Button", "修改条件", WS_VISIBLE | WS_TABSTOP, 341, 23, 54, 14},
        {CDlgAlarmMan::kDeleteButton, "Button", "删除条件", WS_VISIBLE | WS_TABSTOP, 341, 41, 54, 14},
        {CDlgAlarmMan::kToggleButton, "Button", "隐藏条件", WS_VISIBLE | WS_TABSTOP, 341, 90, 54, 14},
        {CDlgAlarmMan::kAnalyseButton, "Button", "预警分析", WS_VISIBLE | WS_TABSTOP, 341, 108, 54, 14},
        {CDlgAlarmMan::kDeleteHitButton, "Button", "删除预警", WS_VISIBLE | WS_TABSTOP, 341, 126, 54, 14},
        {CDlgAlarmMan::kSettingsButton, "Button", "设置...", WS_VISIBLE | WS_TABSTOP, 341, 144, 54, 14},
        {CDlgAlarmMan::kStartButton, "Button", "启动预警", WS_VISIBLE | WS_TABSTOP, 341, 162, 54, 14},
        {IDCANCEL, "Button", "关闭窗口", WS_VISIBLE | WS_TABSTOP, 341, 211, 54, 14},
    }));

// The first two popups are opened by a right click on the condition list and the hit list.
// EnableMenuFor later greys or enables the commands of the first by id.
const platform::MenuTableRegistrar alarmMenus(CDlgAlarmMan::kMenu,
                                              {
                                                  {"Alarm1",
                                                   {
                                                       {CDlgAlarmMan::kStartCommand, "启动预警"},
                                                       {CDlgAlarmMan::kStopCommand, "关闭预警"},
                                                       platform::MenuTableItem::Separator(),
                                                       {CDlgAlarmMan::kChangeCommand, "修改预警条件"},
                                                       {CDlgAlarmMan::kNewCommand, "增加预警条件"},
                                                       {CDlgAlarmMan::kDeleteCommand, "删除预警条件"},
                                                       platform::MenuTableItem::Separator(),
                                                       {CDlgAlarmMan::kCloseFromConditions, "关闭窗口"},
                                                   }},
                                                  {"Alarm2",
                                                   {
                                                       {CDlgAlarmMan::kDeleteHit, "删除"},
                                                       {CDlgAlarmMan::kDeleteAllHits, "删除全部"},
                                                       platform::MenuTableItem::Separator(),
                                                       {CDlgAlarmMan::kCloseFromHits, "关闭窗口"},
                                                   }},
                                                  {"高级控制",
                                                   {
                                                       {CDlgAlarmMan::kEnableAll, "激活所有预警"},
                                                       {CDlgAlarmMan::kDisableAll, "屏闭所有预警"},
                                                       {CDlgAlarmMan::kEnableSelected, "激活当前预警"},
                                                       {CDlgAlarmMan::kDisableSelected, "屏闭当前预警"},
                                                   },
                                                   MF_GRAYED},
                                              });

struct ListColumn {
    const char* header;
    int width;
};
// The order of the columns fixes the column numbers that RefillConditionList and AddHitRow write
// to, so a column inserted in the middle shifts those numbers.
constexpr ListColumn kConditionColumns[] = {
    {"预警条件", 70}, {"预警类型", 70}, {"预警股票", 70}, {"预警次数", 70}, {"预警状态", 100}};
constexpr ListColumn kHitColumns[] = {
    {"预警代码", 70}, {"预警条件", 70}, {"预警时间(月-日 时:分)", 140}, {"现价/盈亏", 70}};

// The column count is taken from the array, so a new column needs no separate count. The images
// must have been created before this call.
template <size_t N> void PrepareList(CListCtrl& list, CImageList& images, const ListColumn (&columns)[N]) {
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_FLATSB);
    list.SetImageList(&images, LVSIL_SMALL);
    for (size_t i = 0; i < N; ++i)
        list.InsertColumn(static_cast<int>(i), columns[i].header, LVCFMT_CENTER, columns[i].width);
}

// Valid only for the click notifications, which carry an NMITEMACTIVATE. NM_SETFOCUS carries a
// bare NMHDR, so reading a row from it would run past the structure. A click on the empty area
// gives -1.
int ClickedRow(NMHDR* header) {
    return reinterpret_cast<NMITEMACTIVATE*>(header)->iItem;
}

} // namespace

// Buttons and menu commands with the same purpose share a handler. NM_SETFOCUS shares the click
// handlers, which tell the two apart by the notification code. The start button and the start
// command differ: the command first activates the selected alarm.
IMPLEMENT_DYNAMIC(CDlgAlarmMan, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgAlarmMan, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CDlgAlarmMan::OnCompileData)
ON_WM_TIMER()
ON_WM_SHOWWINDOW()
ON_WM_DESTROY()
ON_COMMAND(CDlgAlarmMan::kNewButton, &CDlgAlarmMan::OnNewAlarm)
ON_COMMAND(CDlgAlarmMan::kNewCommand, &CDlgAlarmMan::OnNewAlarm)
ON_COMMAND(CDlgAlarmMan::kChangeButton, &CDlgAlarmMan::OnEditAlarm)
ON_COMMAND(CDlgAlarmMan::kChangeCommand, &CDlgAlarmMan::OnEditAlarm)
ON_COMMAND(CDlgAlarmMan::kDeleteButton, &CDlgAlarmMan::OnDeleteAlarm)
ON_COMMAND(CDlgAlarmMan::kDeleteCommand, &CDlgAlarmMan::OnDeleteAlarm)
ON_COMMAND(CDlgAlarmMan::kDeleteHitButton, &CDlgAlarmMan::OnDeleteHit)
ON_COMMAND(CDlgAlarmMan::kDeleteHit, &CDlgAlarmMan::OnDeleteHit)
ON_COMMAND(CDlgAlarmMan::kDeleteAllHits, &CDlgAlarmMan::OnDeleteAllHits)
ON_COMMAND(CDlgAlarmMan::kStartButton, &CDlgAlarmMan::OnStartButton)
ON_COMMAND(CDlgAlarmMan::kStartCommand, &CDlgAlarmMan::OnStartSelected)
ON_COMMAND(CDlgAlarmMan::kStopCommand, &CDlgAlarmMan::OnStopCommand)
ON_COMMAND(CDlgAlarmMan::kEnableAll, &CDlgAlarmMan::OnEnableAll)
ON_COMMAND(CDlgAlarmMan::kDisableAll, &CDlgAlarmMan::OnDisableAll)
ON_COMMAND(CDlgAlarmMan::kEnableSelected, &CDlgAlarmMan::OnEnableSelected)
ON_COMMAND(CDlgAlarmMan::kDisableSelected, &CDlgAlarmMan::OnDisableSelected)
ON_COMMAND(CDlgAlarmMan::kAnalyseButton, &CDlgAlarmMan::OnAnalyse)
ON_COMMAND(CDlgAlarmMan::kSettingsButton, &CDlgAlarmMan::OnSettings)
ON_COMMAND(CDlgAlarmMan::kToggleButton, &CDlgAlarmMan::OnToggleConditions)
ON_COMMAND(CDlgAlarmMan::kCloseFromConditions, &CDlgAlarmMan::OnCancel)
ON_COMMAND(CDlgAlarmMan::kCloseFromHits, &CDlgAlarmMan::OnCancel)
ON_NOTIFY(NM_CLICK, CDlgAlarmMan::kConditionList, &CDlgAlarmMan::OnConditionClick)
ON_NOTIFY(NM_SETFOCUS, CDlgAlarmMan::kConditionList, &CDlgAlarmMan::OnConditionClick)
ON_NOTIFY(NM_DBLCLK, CDlgAlarmMan::kConditionList, &CDlgAlarmMan::OnConditionDoubleClick)
ON_NOTIFY(NM_RCLICK, CDlgAlarmMan::kConditionList, &CDlgAlarmMan::OnConditionRightClick)
ON_NOTIFY(NM_CLICK, CDlgAlarmMan::kHitList, &CDlgAlarmMan::OnHitClick)
ON_NOTIFY(NM_SETFOCUS, CDlgAlarmMan::kHitList, &CDlgAlarmMan::OnHitClick)
ON_NOTIFY(NM_DBLCLK, CDlgAlarmMan::kHitList, &CDlgAlarmMan::OnHitDoubleClick)
ON_NOTIFY(NM_RCLICK, CDlgAlarmMan::kHitList, &CDlgAlarmMan::OnHitRightClick)
END_MESSAGE_MAP()

CDlgAlarmMan::CDlgAlarmMan(HWND host, CWnd* parent)
    : CZovBaseDialog(kTemplate, parent), m_center(std::make_unique<AlarmCenter>(host, this, this)) {
    // Create runs OnInitDialog before it returns, and that uses m_center, so the centre has to be
    // made in the initializer list.
    Create(kTemplate, parent);
}

CDlgAlarmMan::~CDlgAlarmMan() {
    // The window goes while this object's members still exist, so that OnDestroy can still release
    // the centre and stop the timer.
    if (GetSafeHwnd())
        DestroyWindow();
}

void CDlgAlarmMan::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    // Until these two bindings are made the list members have no window, which is the case the
    // GetSafeHwnd tests in the refill methods handle.
    DDX_Control(pDX, kConditionList, m_conditions);
    DDX_Control(pDX, kHitList, m_hitRows);
}

// The order matters: the images come before the lists that use them, and the centre loads its
// files before the rows are drawn from it. The first condition is selected last, when there is a
// row to select.
BOOL CDlgAlarmMan::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_center->Send(compile_code::RegisterAlarmWindow, reinterpret_cast<LPARAM>(this));
    m_images.Create(kAlarmImagesBitmap, kAlarmImageSide, kAlarmImagesGrow, kAlarmImagesMask);
    PrepareList(m_conditions, m_images, kConditionColumns);
    PrepareList(m_hitRows, m_images, kHitColumns);
    PlaceHitList();
    m_center->LoadFiles();
    RefillConditionList();
    FillHitRows();
    EnableItem(kDeleteButton, FALSE);
    EnableItem(kChangeButton, FALSE);
    EnableItem(kDeleteHitButton, FALSE);
    // The dialog's own address is the timer id; OnTimer and OnDestroy must use the same value.
    SetTimer(reinterpret_cast<UINT_PTR>(this), kPassTimerMs, nullptr);
    SelectCondition(0);
    return TRUE;
}

void CDlgAlarmMan::OnDestroy() {
    KillTimer(reinterpret_cast<UINT_PTR>(this));
    // The centre stops a running calculation and keeps both files before the set goes.
    m_center.reset();
    CZovBaseDialog::OnDestroy();
}

// Answers 0 once OnDestroy has released the centre, since messages may still arrive after that.
LRESULT CDlgAlarmMan::OnCompileData(WPARAM code, LPARAM argument) {
    return m_center ? m_center->OnCompileData(code, argument) : 0;
}

// Does nothing for other timers, after the centre has gone or while the window is hidden. An empty
// caption leaves the title as it stands.
void CDlgAlarmMan::OnTimer(UINT_PTR id) {
    if (id != reinterpret_cast<UINT_PTR>(this) || !m_center || !IsWindowVisible())
        return;
    const CString caption = m_center->PassCaption();
    if (!caption.IsEmpty())
        SetWindowText(caption);
}

// Showing redraws both lists and selects the first condition. Hiding clears the new marks but does
// not redraw, so the rows pick up the change at the next refill. The status is ignored, so it
// makes no difference what caused the showing or hiding.
void CDlgAlarmMan::OnShowWindow(BOOL show, UINT status) {
    CZovBaseDialog::OnShowWindow(show, status);
    if (!m_center)
        return;
    if (show) {
        RefillConditionList();
        FillHitRows();
        SelectCondition(0);
    } else {
        m_center->ClearNewMarks();
    }
}

// Hides the window instead of destroying it, so the centre and its lists stay alive. The focus
// goes to the host while the dialog is still visible.
void CDlgAlarmMan::OnCancel() {
    m_center->Hide();
    if (HWND host = m_center->Host())
        ::SetFocus(host);
    ShowWindow(SW_HIDE);
}

// Converts from screen to client coordinates, which MoveWindow expects for a child control.
CRect CDlgAlarmMan::PlaceOf(CWnd& control) {
    CRect place;
    control.GetWindowRect(&place);
    ScreenToClient(&place);
    return place;
}

void CDlgAlarmMan::PlaceHitList() {
    // Keeps the lower edge of the hit list and moves its upper edge. With the condition list
    // ending at 100 and the hit list at 300, the hit list starts at 108 and is 192 high.
    const CRect conditions = PlaceOf(m_conditions);
    const CRect hits = PlaceOf(m_hitRows);
    // The toggle moves the hit list by the condition list's height and this gap, so it starts there.
    m_hitRows.MoveWindow(conditions.left, conditions.bottom + kListGap, conditions.Width(),
                         hits.bottom - conditions.bottom - kListGap);
}

void CDlgAlarmMan::EnableItem(int id, BOOL enable) {
    if (CWnd* item = GetDlgItem(id))
        item->EnableWindow(enable);
}

// Rebuilds every row in list order, so row i stands for alarm i. Deleting the rows also drops the
// selection, so a caller that needs one selects again afterwards.
void CDlgAlarmMan::RefillConditionList() {
    if (!m_conditions.GetSafeHwnd())
        return;
    m_conditions.DeleteAllItems();
    const AlarmList& alarms = m_center->Alarms();
    for (size_t i = 0; i < alarms.size(); ++i) {
        const CAdvancedAlarmData& alarm = *alarms[i];
        const int row =
            m_conditions.InsertItem(static_cast<int>(i), alarm.name,
                                    alarm.flags & kAlarmEnabled ? kAlarmEnabledImage : kAlarmDisabledImage);
        m_conditions.SetItemData(row, i);
        m_conditions.SetItemText(row, 1, AlarmTypeText(alarm));
        m_conditions.SetItemText(row, 2, AlarmStocksText(alarm));
        CString count;
        count.Format("%d", alarm.hitCount);
        m_conditions.SetItemText(row, 3, count);
        // The state text depends on whether the centre is running as well as on the alarm, so a
        // start or stop makes this column stale until the next refill.
        m_conditions.SetItemText(row, 4, AlarmStateText(alarm, m_center->IsRunning()));
    }
}

// The index must be valid in the hit list and equal to the current row count when rows are
// appended, so that row and hit numbers stay equal.
void CDlgAlarmMan::AddHitRow(int index) {
    const AlarmDisplayData& hit = *m_center->Hits()[index];
    const int row =
        m_hitRows.InsertItem(index, CodeInfoToText(&hit.code),
                             hit.hitFlags & kAlarmHitNew ? kAlarmHitNewImage : kAlarmHitSeenImage);
    m_hitRows.SetItemData(row, static_cast<DWORD_PTR>(index));
    m_hitRows.SetItemText(row, 1, hit.alarmName);
    m_hitRows.SetItemText(row, 2, AlarmHitTimeText(hit.time));
}

// Adds only the hits beyond the present row count: with three rows and five hits it adds hits 3
// and 4. This holds only while hits are added at the end; after one is removed, FillHitRows has to
// rebuild the rows.
void CDlgAlarmMan::AppendHitRows() {
    if (!m_hitRows.GetSafeHwnd())
        return;
    for (int i = m_hitRows.GetItemCount(); i < static_cast<int>(m_center->Hits().size()); ++i)
        AddHitRow(i);
}

void CDlgAlarmMan::FillHitRows() {
    if (!m_hitRows.GetSafeHwnd())
        return;
    m_hitRows.DeleteAllItems();
    AppendHitRows();
}

// OnStartButton reads this caption back: "启动预警" makes the next press start the alarms, any other
// text makes it stop them.
void CDlgAlarmMan::SetStartCaption(LPCSTR caption) {
    SetDlgItemText(kStartButton, caption);
}

void CDlgAlarmMan::EnableSettings(BOOL enable) {
    EnableItem(kSettingsButton, enable);
}

void CDlgAlarmMan::ShowManager() {
    ShowWindow(SW_SHOW);
}

// A row outside the list, such as row 0 of an empty one, changes nothing, not even the centre's
// selection.
void CDlgAlarmMan::SelectCondition(int row) {
    if (row < 0 || row >= m_conditions.GetItemCount())
        return;
    // The centre learns the row before the list takes the focus, because gaining the focus sends
    // NM_SETFOCUS, and OnConditionClick then sets the buttons from the centre's row.
    m_center->Select(row);
    m_conditions.SetFocus();
    m_conditions.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_conditions.SetSelectionMark(row);
}

// Change and delete need a valid selected row and a centre that is not running. Deleting a hit is
// switched off because the condition list is now the one being worked in.
void CDlgAlarmMan::EnableConditionButtons() {
    const int row = m_center->Selected();
    const BOOL usable =
        !m_center->IsRunning() && row >= 0 && row < static_cast<int>(m_center->Alarms().size());
    EnableItem(kDeleteButton, usable);
    EnableItem(kChangeButton, usable);
    EnableItem(kDeleteHitButton, FALSE);
}

// The counterpart for the hit list: deleting a hit depends on m_hitRow, and both condition buttons
// go off.
void CDlgAlarmMan::EnableHitButtons() {
    EnableItem(kDeleteHitButton, m_hitRow >= 0 && m_hitRow < static_cast<int>(m_center->Hits().size()));
    EnableItem(kDeleteButton, FALSE);
    EnableItem(kChangeButton, FALSE);
}

// The dialog fills a new alarm that this method owns. After OK the alarm moves into the centre's
// list; after a cancel it is freed on return.
void CDlgAlarmMan::NewAlarm(StockUserInfo* first) {
    auto alarm = std::make_unique<CAdvancedAlarmData>();
    const int previous = m_center->Selected();
    CDlgAlarmSet dialog(this, *alarm, first, this);
    dialog.SetNewMode(TRUE);
    if (dialog.DoModal() == IDOK) {
        // The push happens inside the callback, so the centre carries out the change. The local
        // pointer is empty afterwards.
        m_center->ChangeDefinitions([&] { m_center->Alarms().push_back(std::move(alarm)); });
        if (IsWindowVisible())
            SelectCondition(m_conditions.GetItemCount() - 1);
    } else if (IsWindowVisible() && m_conditions.GetItemCount() > 0) {
        // A cancel returns to the row selected before, or to row 0 if there was none, as with -1,
        // or if it is now out of range.
        SelectCondition(previous >= 0 && previous < m_conditions.GetItemCount() ? previous : 0);
    }
    EnableConditionButtons();
}

void CDlgAlarmMan::OnNewAlarm() {
    NewAlarm(nullptr);
}

void CDlgAlarmMan::OnEditAlarm() {
    const int row = m_center->Selected();
    if (row < 0 || row >= static_cast<int>(m_center->Alarms().size()) || m_center->IsRunning())
        return;
    // The dialog gets the alarm in the centre's list itself, not a copy. That is why the callback
    // after OK is empty: the change has already been made, and the centre only needs to be told.
    CDlgAlarmSet dialog(this, *m_center->Alarms()[row], nullptr, this);
    if (dialog.DoModal() == IDOK)
        m_center->ChangeDefinitions([] {});
    SelectCondition(row);
    EnableConditionButtons();
}

void CDlgAlarmMan::OnDeleteAlarm() {
    int row = m_center->Selected();
    AlarmList& alarms = m_center->Alarms();
    if (row < 0 || row >= static_cast<int>(alarms.size()))
        return;
    m_center->ChangeDefinitions([&] { alarms.erase(alarms.begin() + row); });
    // The row number stays, so the next alarm moves into the selection. Deleting row 2 of three
    // leaves two alarms, and the selection goes to row 0.
    if (row >= static_cast<int>(alarms.size()))
        row = 0;
    // SelectCondition returns early when the list has no such row, so the centre is given the row
    // directly first. With the last alarm gone, row 0 is out of range and both buttons go off.
    m_center->Select(row);
    SelectCondition(row);
    EnableConditionButtons();
}

void CDlgAlarmMan::OnDeleteHit() {
    AlarmHitList& hits = m_center->Hits();
    if (m_hitRow < 0 || m_hitRow >= static_cast<int>(hits.size()))
        return;
    hits.erase(hits.begin() + m_hitRow);
    // Hits after the deleted one move down by one, so all rows are rebuilt to keep row and hit
    // numbers equal. Resetting m_hitRow then switches the delete button off.
    FillHitRows();
    m_hitRow = -1;
    EnableHitButtons();
}

void CDlgAlarmMan::OnDeleteAllHits() {
    m_center->Hits().clear();
    m_hitRows.DeleteAllItems();
    // The old row number would point past the emptied list.
    m_hitRow = -1;
    EnableHitButtons();
}

void CDlgAlarmMan::OnStartButton() {
    CString caption;
    GetDlgItemText(kStartButton, caption);
    // The caption decides between start and stop, not the centre's running state.
    if (caption == "启动预警")
        m_center->StartAlarms();
    else
        m_center->StopAlarms();
    EnableItem(kDeleteButton, FALSE);
    EnableItem(kChangeButton, FALSE);
    EnableItem(kDeleteHitButton, FALSE);
}

void CDlgAlarmMan::OnStartSelected() {
    // The selected alarm is activated before the start, so that it takes part in the run.
    m_center->SetAlarmActive(TRUE, m_center->Selected(), FALSE);
    m_center->StartAlarms();
}

void CDlgAlarmMan::OnStopCommand() {
    m_center->StopAlarms();
}

void CDlgAlarmMan::OnEnableAll() {
    // Passes -1 in place of a row to address the whole list; the two commands for a single alarm
    // pass the centre's selected row.
    m_center->SetAlarmActive(TRUE, -1, FALSE);
}

void CDlgAlarmMan::OnDisableAll() {
    m_center->SetAlarmActive(FALSE, -1, FALSE);
}

void CDlgAlarmMan::OnEnableSelected() {
    m_center->SetAlarmActive(TRUE, m_center->Selected(), FALSE);
}

void CDlgAlarmMan::OnDisableSelected() {
    m_center->SetAlarmActive(FALSE, m_center->Selected(), FALSE);
}

void CDlgAlarmMan::RunAnalysis(LPCSTR alarmName) {
    // The host, not this window, is the parent, so the analysis can open while the manager is
    // hidden. The dialog reads the centre's hit list by reference and ends with this call. A null
    // name means no preset filter.
    CDlgAlarmAnalysis dialog(m_center->Hits(), CWnd::FromHandle(m_center->Host()), alarmName);
    dialog.DoModal();
}

void CDlgAlarmMan::OpenAnalysis(LPCSTR alarmName) {
    RunAnalysis(alarmName);
}

void CDlgAlarmMan::OnAnalyse() {
    EnableItem(kDeleteButton, FALSE);
    EnableItem(kChangeButton, FALSE);
    EnableItem(kDeleteHitButton, FALSE);
    RunAnalysis(nullptr);
}

void CDlgAlarmMan::OnSettings() {
    const int row = m_center->Selected();
    // The centre can remember a row although none is highlighted, so the list's own selection is
    // tested as well.
    if (row < 0 || row >= static_cast<int>(m_center->Alarms().size()) ||
        m_conditions.GetSelectedCount() == 0) {
        MessageBox("请先选择一个预警条件!", "提示...", MB_ICONINFORMATION);
        return;
    }
    // The period is kept in a local variable and handed back to the centre only after OK, so a
    // cancel leaves the centre's value alone.
    LONG period = m_center->SharedPeriod();
    CDlgAlarmParamSet dialog(m_center->Alarms(), row, m_center->HitOptions(), period, this);
    if (dialog.DoModal() == IDOK) {
        m_center->SetSharedPeriod(period);
        WORD options = m_center->HitOptions();
        // A shared sound applies the settings to the whole list (-1), otherwise only to the chosen
        // row.
        if (dialog.ShareSound()) {
            options |= kAlarmSharedSound;
            m_center->ApplyAlarmSettings(-1);
        } else {
            // Clears this one bit and keeps the others. The cast is there because ~ yields an int.
            options &= static_cast<WORD>(~kAlarmSharedSound);
            m_center->ApplyAlarmSettings(row);
        }
        if (dialog.SaveHits())
            options |= kAlarmKeepHits;
        else
            options &= static_cast<WORD>(~kAlarmKeepHits);
        m_center->SetHitOptions(options);
        // Saving comes last, once the period, the alarm settings and the options have all reached
        // the centre.
        m_center->SaveDefinitions();
    }
    SelectCondition(row);
}

// Hiding lets the hit list take over the room of the condition list, and showing gives it back.
// With the condition list from 10 to 110 and the hit list from 118, 200 high, the shift is 108:
// hiding puts the hit list at 10 with height 308, showing returns it to 118 and 200. The lower
// edge stays at 318.
void CDlgAlarmMan::OnToggleConditions() {
    CString caption;
    GetDlgItemText(kToggleButton, caption);
    // A hidden control keeps its rectangle, so the condition list's place can also be read when it
    // is about to be shown again.
    const CRect conditions = PlaceOf(m_conditions);
    const CRect hits = PlaceOf(m_hitRows);
    const bool hiding = caption == "隐藏条件";
    const int shift = conditions.Height() + kListGap;
    const int show = hiding ? SW_HIDE : SW_SHOW;
    // These ids are looked up without a null test, so all four must stay in the dialog template.
    for (int id : {kConditionList, kNewButton, kDeleteButton, kChangeButton})
        GetDlgItem(id)->ShowWindow(show);
    const int top = hiding ? conditions.top : conditions.bottom + kListGap;
    const int height = hiding ? hits.Height() + shift : hits.Height() - shift;
    m_hitRows.MoveWindow(conditions.left, top, conditions.Width(), height);
    SetDlgItemText(kToggleButton, hiding ? "显示条件" : "隐藏条件");
}

// Gaining the focus keeps the selected row and only sets the buttons. A click on the empty area
// selects -1, which switches change and delete off.
void CDlgAlarmMan::OnConditionClick(NMHDR* header, LRESULT* result) {
    if (header->code == NM_CLICK)
        m_center->Select(ClickedRow(header));
    EnableConditionButtons();
    *result = 0;
}

void CDlgAlarmMan::OnConditionDoubleClick(NMHDR* header, LRESULT* result) {
    // The row is selected first because OnEditAlarm takes it from the centre. That method also
    // turns away a double click on the empty area or during a run.
    m_center->Select(ClickedRow(header));
    OnEditAlarm();
    *result = 0;
}

// Works like OnConditionClick, with the row kept in m_hitRow instead of the centre.
void CDlgAlarmMan::OnHitClick(NMHDR* header, LRESULT* result) {
    if (header->code == NM_CLICK)
        m_hitRow = ClickedRow(header);
    EnableHitButtons();
    *result = 0;
}

// Asks the host to open the instrument of the current hit. The request lies on the stack and its
// key is set from the hit's own code, so it has to be sent, not posted: SendMessage returns only
// after the host has handled it.
void CDlgAlarmMan::ShowHitInstrument() {
    if (m_hitRow < 0 || m_hitRow >= static_cast<int>(m_center->Hits().size()))
        return;
    EnableItem(kDeleteButton, FALSE);
    EnableItem(kChangeButton, FALSE);
    EnableItem(kDeleteHitButton, TRUE);
    PageOpenParam page{};
    page.Reset();
    page.pageId = -1;
    page.SetKey(&m_center->Hits()[m_hitRow]->code);
    if (HWND host = m_center->Host())
        ::SendMessage(host, messages::CompileDragDataMessage(), messages::CompileDragDataMessage(),
                      reinterpret_cast<LPARAM>(&page));
}

void CDlgAlarmMan::OnHitDoubleClick(NMHDR* header, LRESULT* result) {
    m_hitRow = ClickedRow(header);
    ShowHitInstrument();
    *result = 0;
}

// During a run every command that changes or starts alarms is grey and only stop is available;
// otherwise it is the reverse. The close command is left as the table has it.
void CDlgAlarmMan::EnableMenuFor(CMenu& popup, BOOL running) {
    const UINT whileRunning = running ? MF_GRAYED : MF_ENABLED;
    for (UINT id : {kStartCommand, kEnableAll, kDisableAll, kEnableSelected, kDisableSelected, kChangeCommand,
                    kNewCommand, kDeleteCommand})
        popup.EnableMenuItem(id, MF_BYCOMMAND | whileRunning);
    popup.EnableMenuItem(kStopCommand, MF_BYCOMMAND | (running ? MF_ENABLED : MF_GRAYED));
}

void CDlgAlarmMan::TrackMenu(int popupIndex) {
    // The menu is loaded afresh each time, so no greying carries over from an earlier opening. It
    // owns the popup and must live until tracking ends.
    CMenu menu;
    if (!menu.LoadMenu(kMenu))
        return;
    CMenu* popup = menu.GetSubMenu(popupIndex);
    if (!popup)
        return;
    if (popupIndex == kConditionsPopup)
        EnableMenuFor(*popup, m_center->IsRunning());
    // TrackPopupMenu takes screen coordinates, which GetCursorPos supplies.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

void CDlgAlarmMan::OnConditionRightClick(NMHDR* header, LRESULT* result) {
    const int row = ClickedRow(header);
    // The selection is made before the menu opens because its commands act on the centre's
    // selected row. A click on the empty area clears the selection and opens no menu.
    m_center->Select(row);
    if (row >= 0 && row < m_conditions.GetItemCount())
        TrackMenu(kConditionsPopup);
    *result = 0;
}

void CDlgAlarmMan::OnHitRightClick(NMHDR* header, LRESULT* result) {
    // OnDeleteHit reads m_hitRow, so it is set before the menu opens.
    m_hitRow = ClickedRow(header);
    if (m_hitRow >= 0 && m_hitRow < m_hitRows.GetItemCount())
        TrackMenu(kHitsPopup);
    *result = 0;
}
