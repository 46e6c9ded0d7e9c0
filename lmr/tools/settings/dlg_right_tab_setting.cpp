/*
 * Edits one ordered list of labels at a time and holds no unsaved state: the list control is the
 * working copy, ShowLabels fills it from the stored line of the chosen owner, and SaveLabels
 * rewrites that line after every edit. Adding, deleting and moving rows therefore all end in
 * SaveLabels, while choosing another owner only has to reload. Both directions find their line
 * through SelectedOwner and OwnerKey, so the combo box must be filled and have a selection before
 * either can do its work.
 */
#include "lmr/tools/settings/dlg_right_tab_setting.h"

#include "lmr/info/web/right_tab_captions.h"
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/title_button_lines.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/profile.h"
#include "platform/controls/commctrl.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

#include <string>

namespace {

constexpr char kLabelSection[] = "个股";
constexpr int kRowImage = 7;

constexpr DWORD kTabButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

const platform::DialogResource kTabTemplate(TerminalDialogTable(
    CDlgRightTabSetting::kTemplateId, "底部指标列表设置...",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 200,
    {
        {IDC_STATIC, "Static", "标签名称", SS_LEFT | WS_VISIBLE, 6, 8, 40, 10},
        {CDlgRightTabSetting::kOwnerCombo, "ComboBox", "",
         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 48, 6, 120, 120},
        {CDlgRightTabSetting::kLabelList, "SysListView32", "",
         LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 6, 24, 230,
         170},
        {CDlgRightTabSetting::kUpButton, "Button", "上移", kTabButton, 242, 24, 52, 14},
        {CDlgRightTabSetting::kDownButton, "Button", "下移", kTabButton, 242, 42, 52, 14},
        {CDlgRightTabSetting::kAddButton, "Button", "添加", kTabButton, 242, 66, 52, 14},
        {CDlgRightTabSetting::kDeleteButton, "Button", "删除", kTabButton, 242, 84, 52, 14},
        {CDlgRightTabSetting::kDeleteAllButton, "Button", "删除所有", kTabButton, 242, 102, 52, 14},
        {IDCANCEL, "Button", "关闭", kTabButton, 242, 180, 52, 14},
    }));

} // namespace

namespace {
// At namespace scope, so that its slots are listed from the program's start.
RightTabSettingHooks g_rightTabSettingHooks;
} // namespace

RightTabSettingHooks& GetRightTabSettingHooks() {
    return g_rightTabSettingHooks;
}

BEGIN_MESSAGE_MAP(CDlgRightTabSetting, CZovBaseDialog)
ON_CONTROL(CBN_SELCHANGE, CDlgRightTabSetting::kOwnerCombo, &CDlgRightTabSetting::OnOwnerChange)
ON_COMMAND(CDlgRightTabSetting::kAddButton, &CDlgRightTabSetting::OnAdd)
ON_COMMAND(CDlgRightTabSetting::kDeleteButton, &CDlgRightTabSetting::OnDelete)
ON_COMMAND(CDlgRightTabSetting::kDeleteAllButton, &CDlgRightTabSetting::OnDeleteAll)
ON_COMMAND(CDlgRightTabSetting::kUpButton, &CDlgRightTabSetting::OnUp)
ON_COMMAND(CDlgRightTabSetting::kDownButton, &CDlgRightTabSetting::OnDown)
END_MESSAGE_MAP()

std::vector<CDlgRightTabSetting::Owner> CDlgRightTabSetting::DefaultOwners() {
    static const struct {
        int marketClass;
        const char* kind;
    } kClasses[] = {{0x1000, "股票"}, {0x2000, "港股"}, {0x4000, "期货"}, {0x5000, "外盘"}, {0x8000, "外汇"}};
    std::vector<Owner> owners;
    // Each class yields two owners, K-line first: {0x2000, "港股"} becomes flag 0 "港股K线" and flag 1
    // "港股分时", ten owners in all.
    for (const auto& entry : kClasses) {
        owners.push_back({0, entry.marketClass, CString(entry.kind) + "K线"});
        owners.push_back({1, entry.marketClass, CString(entry.kind) + "分时"});
    }
    return owners;
}

CString CDlgRightTabSetting::OwnerKey(const Owner& owner) {
    CString key;
    // The id is printed as 16 bits of hex without a prefix, so flag 1 with 0x2000 gives "1-2000".
    // Stored lines are found by this exact text; with another format they would no longer be
    // found.
    key.Format("%i-%hx", owner.flag, static_cast<unsigned short>(owner.id));
    return key;
}

CDlgRightTabSetting::CDlgRightTabSetting() : CZovBaseDialog(kTemplateId, nullptr), m_owners(DefaultOwners()) {
    (void)kTabTemplate;
}

BOOL CDlgRightTabSetting::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_ownerCombo.SubclassDlgItem(kOwnerCombo, this);
    m_labels.SubclassDlgItem(kLabelList, this);
    m_labels.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    if (CImageList* images = GetPublicData()->m_toolImages.get())
        m_labels.SetImageList(images, LVSIL_SMALL);
    m_labels.InsertColumn(0, "名称", LVCFMT_LEFT, 405);
    // Stays 0, the first owner, when no entry matches both the flag and the class given to
    // SetCurrentOwner.
    int chosen = 0;
    for (size_t i = 0; i < m_owners.size(); ++i) {
        const int index = m_ownerCombo.AddString(m_owners[i].name);
        // The item data is the index into m_owners, which SelectedOwner reads back instead of
        // relying on the position in the combo box.
        m_ownerCombo.SetItemData(index, i);
        if (m_owners[i].id == m_currentClass && m_owners[i].flag == m_currentFlag)
            chosen = index;
    }
    m_ownerCombo.SetCurSel(chosen);
    if (!GetRightTabSettingHooks().addLabel)
        if (CWnd* add = GetDlgItem(kAddButton))
            add->EnableWindow(FALSE);
    // Has to follow SetCurSel, since it loads the line of whichever owner is selected.
    ShowLabels();
    return TRUE;
}

// Null when nothing is selected. The pointer leads into m_owners, so it holds only while that
// vector is left unchanged.
const CDlgRightTabSetting::Owner* CDlgRightTabSetting::SelectedOwner() const {
    const int index = m_ownerCombo.GetCurSel();
    if (index < 0)
        return nullptr;
    const size_t owner = m_ownerCombo.GetItemData(index);
    // The bound also rejects the all-ones value that a failed item data query returns.
    return owner < m_owners.size() ? &m_owners[owner] : nullptr;
}

void CDlgRightTabSetting::ShowLabels() {
    // Emptied before the owner is looked up, so that having no owner shows an empty list rather
    // than the previous rows.
    m_labels.DeleteAllItems();
    const Owner* owner = SelectedOwner();
    if (owner == nullptr)
        return;
    char line[4096] = {};
    GetPrivateProfileString(kLabelSection, OwnerKey(*owner), "", line, sizeof line, RightTabFilePath());
    for (const CString& row : SplitLabelRows(line))
        m_labels.InsertItem(m_labels.GetItemCount(), row, kRowImage);
}

void CDlgRightTabSetting::SaveLabels() {
    const Owner* owner = SelectedOwner();
    if (owner == nullptr)
        return;
    const CString file = RightTabFilePath();
    const CString key = OwnerKey(*owner);
    // A null value deletes the key; the write at the end creates it again, with an empty value
    // when there are no rows.
    WritePrivateProfileString(kLabelSection, key, nullptr, file);
    CString value;
    // Every label is closed by a semicolon, the last one too: rows "3-成交量" and "7-MACD" become
    // "3-成交量;7-MACD;".
    for (int row = 0; row < m_labels.GetItemCount(); ++row) {
        const CString text = m_labels.GetItemText(row, 0);
        if (!text.IsEmpty())
            value += text + ";";
    }
    WritePrivateProfileString(kLabelSection, key, value, file);
}

void CDlgRightTabSetting::OnOwnerChange() {
    ShowLabels();
}

void CDlgRightTabSetting::OnAdd() {
    const auto& addLabel = GetRightTabSettingHooks().addLabel;
    RightTabLabel label;
    if (!addLabel || !addLabel(&m_labels, label))
        return;
    CString row;
    // Builds the same kind of text as the loaded rows: id 12 with the fifth text "KDJ" gives
    // "12-KDJ".
    row.Format("%i-%s", label.id, static_cast<LPCSTR>(label.texts[4]));
    m_labels.InsertItem(m_labels.GetItemCount(), row, kRowImage);
    SaveLabels();
}

void CDlgRightTabSetting::OnDelete() {
    const int mark = m_labels.GetSelectionMark();
    // The mark is -1 when no row was picked.
    if (mark < 0 || mark >= m_labels.GetItemCount())
        return;
    m_labels.DeleteItem(mark);
    SaveLabels();
}

void CDlgRightTabSetting::OnDeleteAll() {
    m_labels.DeleteAllItems();
    SaveLabels();
}

// Exchanges the texts and the selected and focused states of two rows, then moves the mark along,
// so pressing the button again carries the same label further. Everything is read before anything
// is written, because the list allows one selection and setting it on one row clears it on the
// other. The image needs no exchange, being the same for each row. Callers must pass two valid
// rows.
void CDlgRightTabSetting::SwapRows(int mark, int other) {
    const CString text = m_labels.GetItemText(mark, 0);
    const CString otherText = m_labels.GetItemText(other, 0);
    const UINT states = LVIS_SELECTED | LVIS_FOCUSED;
    const UINT state = m_labels.GetItemState(mark, states);
    const UINT otherState = m_labels.GetItemState(other, states);
    m_labels.SetItemText(mark, 0, otherText);
    m_labels.SetItemText(other, 0, text);
    m_labels.SetItemState(mark, otherState, states);
    m_labels.SetItemState(other, state, states);
    m_labels.SetSelectionMark(other);
    SaveLabels();
}

void CDlgRightTabSetting::OnUp() {
    const int mark = m_labels.GetSelectionMark();
    // Row 0 has nothing above it, and a mark of -1 fails the same test.
    if (mark > 0 && mark < m_labels.GetItemCount())
        SwapRows(mark, mark - 1);
}

void CDlgRightTabSetting::OnDown() {
    const int mark = m_labels.GetSelectionMark();
    // The last row stays put: with three rows, mark 2 gives 3 < 3, which is false.
    if (mark >= 0 && mark + 1 < m_labels.GetItemCount())
        SwapRows(mark, mark + 1);
}
