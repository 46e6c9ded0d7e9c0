// The context menus of a report table and the two report commands that open settings dialogs: the
// table settings and the captions of its columns. The dialogs belong to higher folders; their
// commands are run by the runners registered for them, with the table as the command's control,
// and without a runner the menu shows the command greyed.
#include "common/controls/zov_menu.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_table_report.h"
#include "lmr/grid/table_base_wnd.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "lmr/settings/config_files.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/report_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/menu_table.h"
#include "platform/window/view.h"
#include "platform/window/win_thread.h"

#include <algorithm>

namespace {

constexpr UINT kColumnSetMenuId = 26016;
constexpr UINT kEmptyTableMenuId = 31906;
constexpr int kSetItems = 20;

// The header's menu: the fields and the clicked column's settings, its order and alignment, the
// table's grid lines; the column sets follow when it opens.
const platform::MenuTableRegistrar kColumnSetMenu(kColumnSetMenuId,
                                                  {{"字段分组选择",
                                                    {{kTableSettingsCommand, "设置显示字段"},
                                                     {kColumnCaptionsCommand, "设置本列属性..."},
                                                     platform::MenuTableItem::Separator(),
                                                     {kSortColumnDownCommand, "升序排列"},
                                                     {kSortColumnUpCommand, "降序排列"},
                                                     platform::MenuTableItem::Separator(),
                                                     {kAlignLeftCommand, "左对齐"},
                                                     {kAlignCentreCommand, "居中"},
                                                     {kAlignRightCommand, "右对齐"},
                                                     platform::MenuTableItem::Separator(),
                                                     {kHorizontalGridLinesCommand, "横向表格线"},
                                                     {kVerticalGridLinesCommand, "纵向表格线"},
                                                     {kBothGridLinesCommand, "纵横表格线"},
                                                     {kNoGridLinesCommand, "无表格线"}}}});
// The column commands of the header's menu, offered only over a column.
const UINT kColumnCommands[] = {kSortColumnDownCommand, kSortColumnUpCommand, kAlignLeftCommand,
                                kAlignCentreCommand, kAlignRightCommand};
const platform::MenuTableRegistrar kEmptyTableMenu(kEmptyTableMenuId,
                                                   {{"", {{kEscapeCommand, "返回（&B）"}}}});

CPoint CursorPosition() {
    CPoint cursor;
    ::GetCursorPos(&cursor);
    return cursor;
}

// Runs the command's runner for the table, from the table's page frame and its page.
CommandResult RunTableCommand(CUOGridTable* table, UINT id) {
    auto* frame = dynamic_cast<CPageFrameBase*>(table->GetChildFrame());
    CommandSource source{CommandSource::Kind::Control, table->GetSafeHwnd()};
    return RunCommandRunner({id, frame, frame != nullptr ? frame->GetCurrentPage() : nullptr, source});
}

} // namespace

BOOL CUOGridTable::OnRButtonUp(UINT flags, CPoint point) {
    if (CUOGridCtrl::OnRButtonUp(flags, point))
        return TRUE;
    // The header of a quote report offers its own menu; the rows offer the page's.
    const CCellID cell = GetCellFromPt(point.x, point.y, TRUE);
    if (OffersColumnSetMenu() && cell.row >= 0 && cell.row < GetFixedRowCount()) {
        ActivateOwnerInFrame();
        ShowColumnSetMenu();
        return TRUE;
    }
    ShowContextMenu();
    return TRUE;
}

// The page's menu shows at the cursor, wherever the message says (the menu key says nowhere).
void CUOGridTable::OnContextMenu(CPoint /*screen*/) {
    ShowContextMenu();
}

void CUOGridTable::ActivateOwnerInFrame() {
    auto* frame = dynamic_cast<CFrameWnd*>(GetChildFrame());
    auto* view = dynamic_cast<CView*>(GetHostWnd());
    if (frame != nullptr && view != nullptr)
        frame->SetActiveView(view);
}

void CUOGridTable::ShowContextMenu() {
    ActivateOwnerInFrame();
    CWnd* owner = GetOwnerPage() != nullptr ? GetHostWnd() : nullptr;
    // Outside a page a table has no menu of its own to show.
    if (owner == nullptr)
        return;
    const CPoint cursor = CursorPosition();
    // A table with rows leaves the menu to its page, which shows its own at the cursor; an empty one
    // can only go back.
    if (GetRowCount() > GetFixedRowCount()) {
        if (auto* page = dynamic_cast<CViewCutPage*>(owner)) {
            CPoint at = cursor;
            page->ScreenToClient(&at);
            page->ShowChartMenu(at.x, at.y, 0);
        } else {
            owner->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(owner->GetSafeHwnd()),
                               MAKELPARAM(cursor.x, cursor.y));
        }
        return;
    }
    CZovMenu menu;
    if (!menu.LoadMenu(kEmptyTableMenuId))
        return;
    CWnd* frame = GetChildFrame();
    if (CMenu* popup = menu.GetSubMenu(0))
        TrackGridPopupMenu(frame != nullptr ? frame : owner, popup, cursor.x, cursor.y, TPM_RIGHTBUTTON, 0);
}

void CUOGridTable::CompleteReportMenu(CMenu* menu) {
    if (KeepsListMenuItems())
        return;
    DropReportListItems(menu);
    AddResultMenuItems(menu);
}

void CUOGridTable::AddResultMenuItems(CMenu* menu) {
    menu->DeleteMenu(kResultSettingsLead, MF_BYPOSITION);
}

BOOL CTableBaseWnd::CompleteReportMenu(CMenu* menu) {
    CUOGridTable* grid = dynamic_cast<CUOGridTable*>(GetTableWindow());
    if (grid == nullptr)
        return FALSE;
    grid->CompleteReportMenu(menu);
    return TRUE;
}

BOOL CUOGridTable::OffersColumnSetMenu() {
    return IsKindOf(RUNTIME_CLASS(CGridTableReport)) && CanSwitchColumnGroup();
}

UINT CUOGridTable::CurrentGridLinesCommand() const {
    switch (style & kGridLineStyleMask & ~kGridNoFixedLines) {
    case kGridHorzLines:
        return kHorizontalGridLinesCommand;
    case kGridVertLines:
        return kVerticalGridLinesCommand;
    case kGridBothLines:
        return kBothGridLinesCommand;
    case kGridNoLines:
        return kNoGridLinesCommand;
    default:
        return 0;
    }
}

void CUOGridTable::ShowColumnSetMenu() {
    if (!OffersColumnSetMenu())
        return;
    CZovMenu menu;
    if (!menu.LoadMenu(kColumnSetMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // The sets get an item each under the settings entry; CheckColumnSetMenu names and marks them.
    CStringArray names;
    ReadConfigSectionNames(&names, kConfigColumnGroups);
    if (names.GetSize() > 0)
        popup->AppendMenu(MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    for (int i = 0; i < kSetItems && i < names.GetSize(); ++i)
        popup->AppendMenu(MF_STRING, kFirstColumnSetCommand + i, names[i]);
    CheckColumnSetMenu(popup);
    popup->EnableMenuItem(kTableSettingsCommand,
                          MF_BYCOMMAND | (HasCommandRunner(kTableSettingsCommand) ? MF_ENABLED : MF_GRAYED));
    // The column's own settings act on the header the menu was opened on.
    const bool onColumn = GetLastClickedColumn() != nullptr;
    popup->EnableMenuItem(
        kColumnCaptionsCommand,
        MF_BYCOMMAND | (onColumn && HasCommandRunner(kColumnCaptionsCommand) ? MF_ENABLED : MF_GRAYED));
    for (const UINT id : kColumnCommands)
        popup->EnableMenuItem(id, MF_BYCOMMAND | (onColumn ? MF_ENABLED : MF_GRAYED));
    if (const UINT lines = CurrentGridLinesCommand(); lines != 0)
        popup->CheckMenuRadioItem(kHorizontalGridLinesCommand, kNoGridLinesCommand, lines, MF_BYCOMMAND);
    const CPoint cursor = CursorPosition();
    TrackGridPopupMenu(this, popup, cursor.x, cursor.y, TPM_RIGHTBUTTON, 0);
}

void CUOGridTable::EditTableSettings() {
    if (RunTableCommand(this, kTableSettingsCommand) == CommandResult::Taken && !m_columnSetName.IsEmpty())
        LoadColumnSet(m_columnSetName);
    if (auto* host = dynamic_cast<CTableBaseWnd*>(GetParent()))
        host->RecalcLayout();
    if (GetSafeHwnd() != nullptr) {
        CRect client;
        GetClientRect(&client);
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
    }
}

hxTableColume* CUOGridTable::GetLastClickedColumn() {
    return static_cast<hxTableColume*>(GetColumn(m_lastHeaderColumn));
}

void CUOGridTable::EditColumnCaptions() {
    if (GetLastClickedColumn() == nullptr ||
        RunTableCommand(this, kColumnCaptionsCommand) != CommandResult::Taken)
        return;
    for (INT_PTR i = 0; i < m_columns.GetSize(); ++i) {
        hxTableColume* column = m_columns[i];
        column->text = column->GetCaption();
        if (const CZovTableColProperty* record = GetColProperty(column->GetColumnId())) {
            SetColumnWidthById(column->GetColumnId(), CString('0', std::max<int>(record->width, 0)), 0, 0);
            column->foreground = GetColorValueRef(record->colorId);
        }
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}
