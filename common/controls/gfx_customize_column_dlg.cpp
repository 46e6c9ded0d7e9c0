#include "common/controls/gfx_customize_column_dlg.h"

#include <vector>

#include "common/controls/gfx_column_manager.h"
#include "common/controls/sans_serif_dialog_table.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"

namespace {

using CustomizeDlg = CGfxCustomizeColumnDlg;

// Registered when the dialog is first made: the libraries that link this folder without using the
// dialog keep their own dialogs of the same template number.
void RegisterCustomizeTemplate() {
    static const platform::DialogResource table(SansSerifDialogTable(
        CustomizeDlg::kTemplate, "列/字段定制", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 262, 150,
        {
            {IDOK, "Button", "确认", WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON, 205, 7, 50,
             14},
            {IDCANCEL, "Button", "取消", WS_VISIBLE | WS_TABSTOP, 205, 24, 50, 14},
            {-1, "Static", "可选列:", WS_VISIBLE, 7, 7, 80, 8},
            {CustomizeDlg::kAvailableList, "ListBox", "",
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY, 7,
             18, 75, 125},
            {-1, "Static", "显示的列:", WS_VISIBLE, 123, 7, 75, 8},
            {CustomizeDlg::kShownList, "ListBox", "",
             WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY, 123, 18, 75,
             125},
            {CustomizeDlg::kAddButton, "Button", "添加 ->", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 86, 40, 33,
             14},
            {CustomizeDlg::kRemoveButton, "Button", "<- 删除", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 86, 58,
             33, 14},
            {CustomizeDlg::kUpButton, "Button", "向上", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 205, 90, 50,
             14},
            {CustomizeDlg::kDownButton, "Button", "向下", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 205, 107, 50,
             14},
            {CustomizeDlg::kRestoreButton, "Button", "恢复缺省", WS_VISIBLE | WS_TABSTOP, 205, 129, 50, 14},
        }));
}

int ListCount(HWND box) {
    return static_cast<int>(::SendMessage(box, LB_GETCOUNT, 0, 0));
}

std::vector<int> ListSelection(HWND box) {
    std::vector<int> selected(static_cast<size_t>(std::max(0, ListCount(box))));
    const auto n =
        ::SendMessage(box, LB_GETSELITEMS, selected.size(), reinterpret_cast<LPARAM>(selected.data()));
    selected.resize(static_cast<size_t>(std::max<LRESULT>(0, n)));
    return selected;
}

CString ListText(HWND box, int index) {
    CString text;
    const auto length = ::SendMessage(box, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length > 0) {
        ::SendMessage(box, LB_GETTEXT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(text.GetBuffer(static_cast<int>(length) + 1)));
        text.ReleaseBuffer();
    }
    return text;
}

int ListAdd(HWND box, const CString& text, LPARAM id, int at = -1) {
    const auto index = ::SendMessage(box, at < 0 ? LB_ADDSTRING : LB_INSERTSTRING, static_cast<WPARAM>(at),
                                     reinterpret_cast<LPARAM>(static_cast<LPCTSTR>(text)));
    ::SendMessage(box, LB_SETITEMDATA, static_cast<WPARAM>(index), id);
    return static_cast<int>(index);
}

} // namespace

CGfxCustomizeColumnDlg::CGfxCustomizeColumnDlg(CGfxColumnManager* manager, CWnd* parent)
    : CZovBaseDialog((RegisterCustomizeTemplate(), kTemplate), parent), m_manager(manager) {}

BOOL CGfxCustomizeColumnDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    for (int i = 0; i < m_manager->ColumnCount(); ++i) {
        const auto& column = m_manager->Column(i);
        if (!m_manager->IsShownColumn(column.id) && !column.DisplayName().IsEmpty())
            ListAdd(Item(kAvailableList), column.DisplayName(), column.id);
    }
    for (int id : m_manager->Shown()) {
        const auto* column = m_manager->ColumnOfId(id);
        if (column && !column->DisplayName().IsEmpty())
            ListAdd(Item(kShownList), column->DisplayName(), id);
    }
    UpdateButtons();
    return TRUE;
}

void CGfxCustomizeColumnDlg::MoveSelected(int from, int to) {
    const std::vector<int> selected = ListSelection(Item(from));
    for (auto at = selected.rbegin(); at != selected.rend(); ++at) {
        const LPARAM id = ::SendMessage(Item(from), LB_GETITEMDATA, static_cast<WPARAM>(*at), 0);
        const CString text = ListText(Item(from), *at);
        ::SendMessage(Item(from), LB_DELETESTRING, static_cast<WPARAM>(*at), 0);
        ListAdd(Item(to), text, id);
    }
    ::EnableWindow(Item(IDOK), TRUE);
    UpdateButtons();
}

void CGfxCustomizeColumnDlg::MoveEntry(int step) {
    const std::vector<int> selected = ListSelection(Item(kShownList));
    if (selected.size() != 1)
        return;
    ::EnableWindow(Item(IDOK), TRUE);
    const int at = selected[0], target = at + step;
    if (target >= 0 && target < ListCount(Item(kShownList))) {
        const LPARAM id = ::SendMessage(Item(kShownList), LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
        const CString text = ListText(Item(kShownList), at);
        ::SendMessage(Item(kShownList), LB_DELETESTRING, static_cast<WPARAM>(at), 0);
        ListAdd(Item(kShownList), text, id, target);
        ::SendMessage(Item(kShownList), LB_SETSEL, TRUE, target);
    }
    UpdateButtons();
}

void CGfxCustomizeColumnDlg::UpdateButtons() {
    const std::vector<int> available = ListSelection(Item(kAvailableList)),
                           shown = ListSelection(Item(kShownList));
    const int shownCount = ListCount(Item(kShownList));
    ::EnableWindow(Item(kAddButton), ListCount(Item(kAvailableList)) > 0 && !available.empty());
    ::EnableWindow(Item(kRemoveButton), shownCount > 0 && !shown.empty());
    ::EnableWindow(Item(kUpButton), shown.size() == 1 && shown[0] > 0);
    ::EnableWindow(Item(kDownButton), shown.size() == 1 && shown[0] < shownCount - 1);
}

BOOL CGfxCustomizeColumnDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == kAddButton && code == BN_CLICKED) || (id == kAvailableList && code == LBN_DBLCLK)) {
        MoveSelected(kAvailableList, kShownList);
        return TRUE;
    }
    if ((id == kRemoveButton && code == BN_CLICKED) || (id == kShownList && code == LBN_DBLCLK)) {
        MoveSelected(kShownList, kAvailableList);
        return TRUE;
    }
    if ((id == kUpButton || id == kDownButton) && code == BN_CLICKED) {
        MoveEntry(id == kUpButton ? -1 : 1);
        return TRUE;
    }
    if ((id == kAvailableList || id == kShownList) && code == LBN_SELCHANGE) {
        UpdateButtons();
        return TRUE;
    }
    if (id == kRestoreButton && code == BN_CLICKED) {
        m_restoreDefaults = true;
        EndWithResult(IDOK);
        return TRUE;
    }
    return CZovBaseDialog::OnCommand(wParam, lParam);
}

void CGfxCustomizeColumnDlg::OnOK() {
    const int count = ListCount(Item(kShownList));
    if (count <= 0) {
        AfxMessageBox("E' necessario inserire almeno una colonna ..", MB_OK);
        return;
    }
    std::vector<int> ids{0};
    for (int i = 0; i < count; ++i)
        ids.push_back(
            static_cast<int>(::SendMessage(Item(kShownList), LB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
    m_manager->SetShownColumns(static_cast<int>(ids.size()), ids.data());
    CZovBaseDialog::OnOK();
}
