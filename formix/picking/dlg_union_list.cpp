#include "formix/picking/dlg_union_list.h"

#include "formix/editor/dlg_input_union_name.h"
#include "formix/picking/condition_field_names.h"
#include "formix/picking/sel_union_dlg.h"
#include "formix/picking/union_condition_tree.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

const platform::DialogResource unionListTemplate(TerminalDialogTable(
    CDlgUnionList::kTemplate, "", WS_CHILD, 240, 150,
    {
        {CDlgUnionList::kTree, "SysTreeView32", "",
         WS_VISIBLE | WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
             TVS_SHOWSELALWAYS,
         0, 0, 175, 150},
        {CDlgUnionList::kAdd, "Button", "新增条件", WS_VISIBLE | WS_TABSTOP, 180, 0, 58, 14},
        {CDlgUnionList::kModify, "Button", "修改条件", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 180, 18, 58,
         14},
        {CDlgUnionList::kDelete, "Button", "删除条件", WS_VISIBLE | WS_TABSTOP | WS_DISABLED, 180, 36, 58,
         14},
        {CDlgUnionList::kAllHold, "Button", "条件相与", WS_VISIBLE | WS_TABSTOP, 180, 54, 58, 14},
        {CDlgUnionList::kAnyHolds, "Button", "条件相或", WS_VISIBLE | WS_TABSTOP, 180, 72, 58, 14},
        {CDlgUnionList::kSave, "Button", "保存条件", WS_VISIBLE | WS_TABSTOP, 180, 90, 58, 14},
        {CDlgUnionList::kLoad, "Button", "装入条件", WS_VISIBLE | WS_TABSTOP, 180, 108, 58, 14},
    }));

bool SameCondition(const SingleSelCondition& a, const SingleSelCondition& b) {
    return a.type == b.type && a.formulaName.CompareNoCase(b.formulaName) == 0 &&
           a.lineName.CompareNoCase(b.lineName) == 0;
}

} // namespace

CString MakeDefaultUnionName(const UnionSelCondition& condition) {
    CString name;
    for (INT_PTR g = 0; g < condition.subs.GetSize(); ++g) {
        const UnionSelConditionSub* group = condition.subs[g];
        for (INT_PTR c = 0; group && c < group->conditions.GetSize(); ++c) {
            if (!group->conditions[c])
                continue;
            if (!name.IsEmpty())
                name += "_";
            name += group->conditions[c]->formulaName;
        }
    }
    return name;
}

bool HoldsAnyCondition(const UnionSelCondition& condition) {
    for (INT_PTR g = 0; g < condition.subs.GetSize(); ++g)
        if (condition.subs[g] && condition.subs[g]->conditions.GetSize() > 0)
            return true;
    return false;
}

IMPLEMENT_DYNAMIC(CDlgUnionList, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgUnionList, CZovBaseDialog)
ON_NOTIFY(TVN_SELCHANGED, CDlgUnionList::kTree, &CDlgUnionList::OnSelectionChanged)
ON_NOTIFY(TVN_KEYDOWN, CDlgUnionList::kTree, &CDlgUnionList::OnTreeKey)
ON_COMMAND(CDlgUnionList::kAdd, &CDlgUnionList::OnAdd)
ON_COMMAND(CDlgUnionList::kModify, &CDlgUnionList::OnModify)
ON_COMMAND(CDlgUnionList::kDelete, &CDlgUnionList::OnDelete)
ON_COMMAND(CDlgUnionList::kAllHold, &CDlgUnionList::OnAllHold)
ON_COMMAND(CDlgUnionList::kAnyHolds, &CDlgUnionList::OnAnyHolds)
ON_COMMAND(CDlgUnionList::kSave, &CDlgUnionList::OnSave)
ON_COMMAND(CDlgUnionList::kLoad, &CDlgUnionList::OnLoad)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgUnionList::CDlgUnionList(CWnd* pParent, CString path)
    : CZovBaseDialog(kTemplate, pParent), m_saved(std::move(path)) {}

CDlgUnionList::~CDlgUnionList() {
    m_saved.Save();
}

void CDlgUnionList::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTree, m_tree);
}

BOOL CDlgUnionList::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (IFormulaTreeManager* manager = FormulaTreeManager())
        if (CImageList* images = manager->TreeImages())
            m_tree.SetImageList(images, TVSIL_NORMAL);
    m_current = std::make_unique<UnionSelCondition>();
    m_tree.SelectItem(InsertGroupRow(m_tree, AddAllHoldGroup(*m_current)));
    m_saved.Load();
    return TRUE;
}

void CDlgUnionList::OnDestroy() {
    m_tree.DeleteAllItems();
    m_current.reset();
    CZovBaseDialog::OnDestroy();
}

void CDlgUnionList::EnableConditionButton(int kind, BOOL enable) {
    const int ids[] = {kAdd, kModify, kDelete};
    if (kind >= 0 && kind < 3)
        GetDlgItem(ids[kind])->EnableWindow(enable);
}

void CDlgUnionList::OnSelectionChanged(NMHDR*, LRESULT* result) {
    *result = 0;
    HTREEITEM item = m_tree.GetSelectedItem();
    const BOOL single = item && m_tree.GetParentItem(item);
    EnableConditionButton(1, single);
    EnableConditionButton(2, single);
}

void CDlgUnionList::OnTreeKey(NMHDR* header, LRESULT* result) {
    *result = 0;
    if (reinterpret_cast<const NMTVKEYDOWN*>(header)->wVKey == VK_DELETE)
        OnDelete();
}

void CDlgUnionList::OnAdd() {
    CWnd* parent = GetParent();
    if (!parent)
        return;
    parent->SendMessage(kUnionPanelAsks, kAskCurrentCondition, reinterpret_cast<LPARAM>(this));
    HTREEITEM groupItem = GroupRowOf(m_tree, m_tree.GetSelectedItem());
    UnionSelConditionSub* group = GroupOfRow(m_tree, groupItem);
    if (!group || !m_condition)
        return;
    if (m_condition->type == 2 || m_condition->type == 8)
        m_condition->lineName.Empty();
    if (HoldsAnyCondition(*m_current)) {
        for (INT_PTR c = 0; c < group->conditions.GetSize(); ++c)
            if (group->conditions[c] && SameCondition(*group->conditions[c], *m_condition)) {
                MessageBox("条件重复，请重新选择！", "提示", MB_OK | MB_ICONINFORMATION);
                return;
            }
    }
    auto* added = new SingleSelCondition;
    added->CopyFrom(m_condition);
    group->conditions.Add(added);
    InsertConditionRow(m_tree, groupItem, added);
}

void CDlgUnionList::SetCurUnion(const UnionSelCondition* source) {
    if (m_current && source)
        m_current->CopyFrom(source);
}

void CDlgUnionList::FillConditionTree(CTreeCtrl& tree, UnionSelCondition* condition) {
    for (INT_PTR g = 0; condition && g < condition->subs.GetSize(); ++g) {
        UnionSelConditionSub* group = condition->subs[g];
        if (!group)
            continue;
        tree.SelectItem(InsertGroupRows(tree, group));
    }
}

void CDlgUnionList::OnLoad() {
    CSelUnionDlg dialog(this);
    dialog.DoModal();
}

void CDlgUnionList::OnModify() {
    // The browser runs over the picking window, which waits with the panel for the condition.
    if (CWnd* parent = GetParent())
        EditConditionRow(parent, m_tree, m_tree.GetSelectedItem());
}

void CDlgUnionList::OnDelete() {
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item)
        return;
    HTREEITEM parent = m_tree.GetParentItem(item);
    if (!parent) {
        // A group stays; an item without a record goes.
        if (!m_tree.GetItemData(item))
            m_tree.DeleteItem(item);
        return;
    }
    RemoveConditionRow(m_tree, item, parent);
}

void CDlgUnionList::SetJoiner(bool all) {
    HTREEITEM item = GroupRowOf(m_tree, m_tree.GetSelectedItem());
    UnionSelConditionSub* group = GroupOfRow(m_tree, item);
    if (!group)
        return;
    group->byte1 = all ? 1 : 0;
    group->name = all ? kAllHoldText : kAnyHoldsText;
    RefreshGroupRow(m_tree, item, *group);
}

void CDlgUnionList::OnAllHold() {
    SetJoiner(true);
}

void CDlgUnionList::OnAnyHolds() {
    SetJoiner(false);
}

void CDlgUnionList::OnSave() {
    if (!HoldsAnyCondition(*m_current)) {
        MessageBox("条件为空，请输入条件再保存,谢谢！", "提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CDlgInputUnionName naming(this);
    naming.m_name = MakeDefaultUnionName(*m_current);
    if (naming.DoModal() != IDOK)
        return;
    UnionConditionList& saved = m_saved.List();
    for (INT_PTR i = 0; i < saved.GetSize(); ++i) {
        if (!saved[i] || saved[i]->name.CompareNoCase(naming.m_name) != 0)
            continue;
        if (MessageBox("有重名,请确认是否覆盖?", "提示：", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        delete saved[i];
        saved.RemoveAt(i);
        break;
    }
    auto* copy = new UnionSelCondition;
    copy->CopyFrom(m_current.get());
    copy->name = naming.m_name;
    saved.Add(copy);
    m_saved.MarkChanged();
}
