#include "formix/picking/dlg_union_con_sel_stock.h"

#include "formix/picking/condition_field_names.h"
#include "formix/picking/union_condition_tree.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

#include <cstdlib>

namespace {

const platform::DialogResource unionConditionTemplate(TerminalDialogTable(
    CDlgUnionConSelStock::kTemplate, "条件组合", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 300, 230,
    {
        {-1, "Static", "组合条件名称", WS_VISIBLE, 5, 7, 50, 10},
        {CDlgUnionConSelStock::kName, "Edit", "", WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 58, 5,
         160, 13},
        {-1, "Button", "当前组合条件", WS_VISIBLE | BS_GROUPBOX, 5, 22, 225, 160},
        {CDlgUnionConSelStock::kTree, "SysTreeView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
             TVS_SHOWSELALWAYS,
         10, 33, 215, 145},
        {CDlgUnionConSelStock::kAllHold, "Button", "条件相与&Y", WS_VISIBLE | WS_TABSTOP, 238, 30, 57, 14},
        {CDlgUnionConSelStock::kAnyHolds, "Button", "条件相或&H", WS_VISIBLE | WS_TABSTOP, 238, 48, 57, 14},
        {CDlgUnionConSelStock::kModifyCondition, "Button", "修改条件&X",
         WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 238, 66, 57, 14},
        {CDlgUnionConSelStock::kAddCondition, "Button", "新增条件&N", WS_VISIBLE | WS_TABSTOP, 238, 84, 57,
         14},
        {CDlgUnionConSelStock::kDeleteCondition, "Button", "删除条件&S", WS_VISIBLE | WS_TABSTOP, 238, 102,
         57, 14},
        {IDOK, "Button", "确定&Q", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 238, 150, 57, 14},
        {IDCANCEL, "Button", "取消&T", WS_VISIBLE | WS_TABSTOP, 238, 168, 57, 14},
        {CDlgUnionConSelStock::kAdvanced, "Button", "高级设定&G<<", WS_TABSTOP, 238, 186, 57, 14},
        {CDlgUnionConSelStock::kAdvancedFrame, "Button", "时间阶段设定", BS_GROUPBOX, 5, 186, 225, 40},
        {-1, "Static", "向前", 0, 10, 203, 20, 10},
        {CDlgUnionConSelStock::kFromDays, "Edit", "", WS_BORDER | WS_TABSTOP | ES_NUMBER, 32, 201, 30, 13},
        {-1, "Static", "天至", 0, 65, 203, 20, 10},
        {CDlgUnionConSelStock::kToDays, "Edit", "", WS_BORDER | WS_TABSTOP | ES_NUMBER, 87, 201, 30, 13},
        {-1, "Static", "天之间", 0, 120, 203, 25, 10},
        {CDlgUnionConSelStock::kAddWindow, "Button", "新增&Z", WS_TABSTOP, 150, 200, 35, 14},
        {CDlgUnionConSelStock::kResetWindow, "Button", "重设&C", WS_TABSTOP, 190, 200, 35, 14},
    }));

bool HasDayWindow(const UnionSelConditionSub& group) {
    return group.word1 != 0 && group.word2 != 0;
}

// The group's caption: a day window's group reads the other way round from an ordinary one.
CString JoinerText(const UnionSelConditionSub& group) {
    if (!HasDayWindow(group))
        return group.byte1 ? kAllHoldText : kAnyHoldsText;
    CString text;
    text.Format(group.byte1 ? "向前%i-%i天之间,下列条件之一成立" : "向前%i-%i天之间,下列条件同时成立",
                static_cast<int>(group.word1), static_cast<int>(group.word2));
    return text;
}

} // namespace

bool HasNamedCondition(const UnionSelCondition& condition) {
    for (INT_PTR g = 0; g < condition.subs.GetSize(); ++g) {
        const UnionSelConditionSub* group = condition.subs[g];
        for (INT_PTR c = 0; group && c < group->conditions.GetSize(); ++c)
            if (group->conditions[c] && !group->conditions[c]->formulaName.IsEmpty())
                return true;
    }
    return false;
}

IMPLEMENT_DYNAMIC(CDlgUnionConSelStock, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgUnionConSelStock, CZovBaseDialog)
ON_NOTIFY(TVN_SELCHANGED, CDlgUnionConSelStock::kTree, &CDlgUnionConSelStock::OnSelectionChanged)
ON_NOTIFY(NM_DBLCLK, CDlgUnionConSelStock::kTree, &CDlgUnionConSelStock::OnTreeDoubleClick)
ON_COMMAND(CDlgUnionConSelStock::kAllHold, &CDlgUnionConSelStock::OnAllHold)
ON_COMMAND(CDlgUnionConSelStock::kAnyHolds, &CDlgUnionConSelStock::OnAnyHolds)
ON_COMMAND(CDlgUnionConSelStock::kDeleteCondition, &CDlgUnionConSelStock::OnDeleteCondition)
ON_COMMAND(CDlgUnionConSelStock::kModifyCondition, &CDlgUnionConSelStock::OnModifyCondition)
ON_COMMAND(CDlgUnionConSelStock::kAddCondition, &CDlgUnionConSelStock::OnAddCondition)
ON_COMMAND(CDlgUnionConSelStock::kAddWindow, &CDlgUnionConSelStock::OnAddWindow)
ON_COMMAND(CDlgUnionConSelStock::kResetWindow, &CDlgUnionConSelStock::OnResetWindow)
END_MESSAGE_MAP()

CDlgUnionConSelStock::CDlgUnionConSelStock(CWnd* pParent) : CZovBaseDialog(kTemplate, pParent) {}

void CDlgUnionConSelStock::SetCondition(UnionSelCondition* condition, bool isNew) {
    m_condition = condition;
    m_isNew = isNew;
}

void CDlgUnionConSelStock::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTree, m_tree);
}

BOOL CDlgUnionConSelStock::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (IFormulaTreeManager* manager = FormulaTreeManager())
        if (CImageList* images = manager->TreeImages())
            m_tree.SetImageList(images, TVSIL_NORMAL);
    if (m_condition && m_isNew && m_condition->subs.GetSize() == 0)
        AddAllHoldGroup(*m_condition);
    if (m_condition) {
        SetDlgItemText(kName, m_condition->name);
        for (INT_PTR g = 0; g < m_condition->subs.GetSize(); ++g)
            if (m_condition->subs[g])
                m_tree.SelectItem(InsertGroupRows(m_tree, m_condition->subs[g]));
    }
    // The day windows stay folded away: the window is as high as without them.
    CRect frame;
    GetDlgItem(kAdvancedFrame)->GetWindowRect(&frame);
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() - frame.Height(), SWP_NOMOVE | SWP_NOZORDER);
    SetDlgItemText(kAdvanced, "高级设定&G>>");
    return TRUE;
}

void CDlgUnionConSelStock::OnSelectionChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    HTREEITEM item = m_tree.GetSelectedItem();
    const BOOL single = item && m_tree.GetParentItem(item);
    GetDlgItem(kDeleteCondition)->EnableWindow(single);
    GetDlgItem(kModifyCondition)->EnableWindow(single);
    const UnionSelConditionSub* group = GroupOfRow(m_tree, GroupRowOf(m_tree, item));
    CString days;
    if (group && group->word1)
        days.Format("%i", static_cast<int>(group->word1));
    SetDlgItemText(kFromDays, days);
    days.Empty();
    if (group && group->word2)
        days.Format("%i", static_cast<int>(group->word2));
    SetDlgItemText(kToDays, days);
}

void CDlgUnionConSelStock::Relabel(HTREEITEM item, UnionSelConditionSub& group) {
    group.name = JoinerText(group);
    RefreshGroupRow(m_tree, item, group);
}

void CDlgUnionConSelStock::SetJoiner(bool all) {
    HTREEITEM item = GroupRowOf(m_tree, m_tree.GetSelectedItem());
    UnionSelConditionSub* group = GroupOfRow(m_tree, item);
    if (!group)
        return;
    group->byte1 = all ? 1 : 0;
    Relabel(item, *group);
}

void CDlgUnionConSelStock::OnAllHold() {
    SetJoiner(true);
}

void CDlgUnionConSelStock::OnAnyHolds() {
    SetJoiner(false);
}

void CDlgUnionConSelStock::OnModifyCondition() {
    EditConditionRow(this, m_tree, m_tree.GetSelectedItem());
}

void CDlgUnionConSelStock::OnTreeDoubleClick(NMHDR*, LRESULT* result) {
    *result = 0;
    OnModifyCondition();
}

// No check for a condition the group holds already: the same one may be added twice.
void CDlgUnionConSelStock::OnAddCondition() {
    AddBrowsedConditionRow(this, m_tree, GroupRowOf(m_tree, m_tree.GetSelectedItem()));
}

void CDlgUnionConSelStock::OnDeleteCondition() {
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item || !m_condition)
        return;
    HTREEITEM parent = m_tree.GetParentItem(item);
    if (!parent) {
        // Only a group limited to a window of days goes; the ordinary group stays.
        auto* group = reinterpret_cast<UnionSelConditionSub*>(m_tree.GetItemData(item));
        if (!group || !HasDayWindow(*group))
            return;
        for (INT_PTR g = 0; g < m_condition->subs.GetSize(); ++g)
            if (m_condition->subs[g] == group) {
                m_condition->subs.RemoveAt(g);
                break;
            }
        delete group;
        m_tree.DeleteItem(item);
        return;
    }
    RemoveConditionRow(m_tree, item, parent);
}

bool CDlgUnionConSelStock::ReadDays(int& from, int& to) {
    CString fromText;
    CString toText;
    GetDlgItemText(kFromDays, fromText);
    GetDlgItemText(kToDays, toText);
    if (fromText.IsEmpty() || toText.IsEmpty()) {
        MessageBox("请输入天数.", nullptr, MB_OK);
        GetDlgItem(fromText.IsEmpty() ? kFromDays : kToDays)->SetFocus();
        return false;
    }
    from = std::atoi(fromText);
    to = std::atoi(toText);
    if (to < from || from < 0 || to > 0xFFFF) {
        MessageBox("请输入天数不合法.", nullptr, MB_OK);
        return false;
    }
    return true;
}

void CDlgUnionConSelStock::OnAddWindow() {
    int from = 0;
    int to = 0;
    if (!m_condition || !ReadDays(from, to))
        return;
    auto* group = new UnionSelConditionSub;
    group->word1 = static_cast<WORD>(from);
    group->word2 = static_cast<WORD>(to);
    group->byte1 = 0;
    group->name = JoinerText(*group);
    m_condition->subs.Add(group);
    m_tree.SelectItem(InsertGroupRows(m_tree, group));
}

void CDlgUnionConSelStock::OnResetWindow() {
    HTREEITEM item = GroupRowOf(m_tree, m_tree.GetSelectedItem());
    UnionSelConditionSub* group = GroupOfRow(m_tree, item);
    if (!group)
        return;
    if (!HasDayWindow(*group)) {
        MessageBox("基础条件不能设置.", nullptr, MB_OK);
        SetDlgItemText(kFromDays, "");
        SetDlgItemText(kToDays, "");
        return;
    }
    int from = 0;
    int to = 0;
    if (!ReadDays(from, to))
        return;
    group->word1 = static_cast<WORD>(from);
    group->word2 = static_cast<WORD>(to);
    Relabel(item, *group);
}

void CDlgUnionConSelStock::OnOK() {
    CString name;
    GetDlgItemText(kName, name);
    if (name.IsEmpty()) {
        MessageBox("名称不能为空！", nullptr, MB_OK);
        GetDlgItem(kName)->SetFocus();
        return;
    }
    if (m_condition && !HasNamedCondition(*m_condition) &&
        MessageBox("组合条件为空，确认是否删除？", nullptr, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) !=
            IDYES)
        return;
    if (m_condition)
        m_condition->name = name;
    CZovBaseDialog::OnOK();
}
