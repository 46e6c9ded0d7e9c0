// Deleting from a formula tree: a kind tree's formulas and groups go into its recycle bin first and
// from there for good; a combined condition of a condition tree goes at once.
#include "formix/tree/tree_ctrl_formula.h"

#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"

#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/window/message_box.h"

namespace {

constexpr char kAskDeleteFormula[] = "您真的确定删除公式\"%s\"？(%s)";
constexpr char kAskDeleteGroup[] = "您真的确定删除公式组\"%s\"？(%s)";
constexpr char kAskDeleteAtOnce[] = "您真的确定删除\"%s\"？(y/n)";
constexpr char kDeletedForGood[] = "公式回收站里的删除将是永久删除";
constexpr char kDeletedToBin[] = "将删除到公式回收站里";
constexpr char kDeleteCaption[] = "提示：";

bool ShowsFormulaValue(const CTreeCtrlFormula& tree, HTREEITEM first, CExpValue* value, HTREEITEM skip) {
    for (HTREEITEM item = first; item; item = tree.GetNextSiblingItem(item)) {
        CTreeGroup* data = tree.GetTreeGroup(item);
        if (item != skip && data && data->kind == kTreeGroupFormula && data->value == value)
            return true;
        if (ShowsFormulaValue(tree, tree.GetChildItem(item), value, skip))
            return true;
    }
    return false;
}

} // namespace

bool CTreeCtrlFormula::IsInRecycleBin(HTREEITEM item) const {
    for (HTREEITEM up = item; up; up = GetParentItem(up)) {
        if (!GetParentItem(up) && GetItemText(up) == kTitleRecycleBin)
            return true;
    }
    return false;
}

bool CTreeCtrlFormula::IsReferencedOutsideRecycleBin(CTreeGroup* data) const {
    if (!data || !data->value)
        return false;
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        if (GetItemText(root) == kTitleRecycleBin)
            return false;
        if (ShowsFormulaValue(*this, GetChildItem(root), data->value, data->item))
            return true;
    }
    return false;
}

bool CTreeCtrlFormula::ReleaseItemData(HTREEITEM item, bool ask) {
    CTreeGroup* data = GetTreeGroup(item);
    if (!data)
        return true;
    // Another item still shows the formula: only this item's record goes.
    const bool shownElsewhere = IsReferencedOutsideRecycleBin(data);
    if (!shownElsewhere && ask && FormulaOfValue(data->value) && m_manager &&
        m_manager->ConfirmRemoval(kRemovalForGood, data) == kRemovalCancelled)
        return false;
    FreeItemData(item);
    return true;
}

HTREEITEM CTreeCtrlFormula::CopyItemLast(HTREEITEM item, HTREEITEM to) {
    int image = 0;
    int selectedImage = 0;
    GetItemImage(item, image, selectedImage);
    HTREEITEM copy = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, GetItemText(item), image,
                                selectedImage, 0, 0, static_cast<LPARAM>(GetItemData(item)), to, TVI_LAST);
    if (CTreeGroup* data = GetTreeGroup(copy))
        data->item = copy;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        CopyItemLast(child, copy);
    return copy;
}

HTREEITEM CTreeCtrlFormula::MoveToRecycleBin(HTREEITEM item) {
    HTREEITEM bin = FindRoot(kTitleRecycleBin);
    if (!bin)
        bin = InsertRoot(kTitleRecycleBin, kImageRecordRoot, true);
    HTREEITEM copy = CopyItemLast(item, bin);
    // The records now belong to the copies; the old items go without them.
    DeleteItem(item);
    return copy;
}

bool CTreeCtrlFormula::DeleteFormulaItem(HTREEITEM item, bool toRecycleBin) {
    if (!item || KindOfTitle(GetItemText(item)) != 0)
        return false;
    if (toRecycleBin) {
        if (m_manager &&
            m_manager->ConfirmRemoval(kRemovalToRecycleBin, GetTreeGroup(item)) == kRemovalCancelled)
            return false;
        MoveToRecycleBin(item);
        return true;
    }
    // A formula whose password was not given stays with its item, and so does the group holding it.
    bool kept = false;
    for (HTREEITEM child = GetChildItem(item); child;) {
        HTREEITEM next = GetNextSiblingItem(child);
        if (ReleaseItemData(child, true))
            DeleteItemWithData(child);
        else
            kept = true;
        child = next;
    }
    if (kept || !ReleaseItemData(item, true))
        return false;
    DeleteItemWithData(item);
    return true;
}

void CTreeCtrlFormula::AskAndDelete(LPCSTR question, bool toRecycleBin) {
    HTREEITEM item = GetSelectedItem();
    if (!item)
        return;
    if (MessageBox(question, kDeleteCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    DeleteFormulaItem(item, toRecycleBin);
    // Other windows' trees may still show what went; they are filled again from the kind trees.
    if (m_manager)
        m_manager->RefreshEmbeddedTrees();
}

void CTreeCtrlFormula::AskAndDeleteSelected(LPCSTR question) {
    HTREEITEM item = GetSelectedItem();
    if (!item)
        return;
    const bool toRecycleBin = !IsInRecycleBin(item);
    CString text;
    text.Format(question, GetItemText(item).GetString(), toRecycleBin ? kDeletedToBin : kDeletedForGood);
    AskAndDelete(text, toRecycleBin);
}

void CTreeCtrlFormula::OnDeleteFormulaCommand() {
    AskAndDeleteSelected(kAskDeleteFormula);
}

void CTreeCtrlFormula::OnDeleteGroupCommand() {
    AskAndDeleteSelected(kAskDeleteGroup);
}

void CTreeCtrlFormula::DeleteAtOnce() {
    HTREEITEM item = GetSelectedItem();
    if (!item)
        return;
    CString text;
    text.Format(kAskDeleteAtOnce, GetItemText(item).GetString());
    AskAndDelete(text, false);
}

void CTreeCtrlFormula::OnDeleteCombinationCommand() {
    HTREEITEM item = GetSelectedItem();
    if (m_mode != kTreeModeConditions || !item || !GetTreeGroup(item))
        return;
    HTREEITEM parent = GetParentItem(item);
    if (!parent || GetParentItem(parent) || GetItemText(parent) != kTitleCombinedConditions)
        return;
    CMapVariabile* shared = GetGlobalTable(kFormulaTable);
    CValue* found = nullptr;
    if (shared && LookupFormula(shared, GetItemText(item), kKindCombinedCondition, found)) {
        RemoveFormulaKey(shared, GetItemText(item), kKindCombinedCondition);
        delete found;
    }
    DeleteItemWithData(item);
}
