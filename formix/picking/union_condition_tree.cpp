/*
 * Keeps a tree control in step with the group and condition records it displays. Each row carries
 * a raw pointer to its record as item data: a root row points to a group, a child row to a single
 * condition. The depth of a row therefore decides which cast is right. The tree owns none of the
 * records, so a record has to live as long as its row is used. Adding and editing go through the
 * modal browser first, and nothing changes unless it ends with OK.
 */
#include "formix/picking/union_condition_tree.h"

#include "formix/picking/condition_field_names.h"
#include "formix/picking/dlg_formula_browser.h"
#include "formix/tree/formula_kinds.h"

#include <memory>

namespace {

constexpr int kImageAllHold = 44;
constexpr int kImageAnyHolds = 45;

int GroupImage(const UnionSelConditionSub& group) {
    return group.byte1 ? kImageAllHold : kImageAnyHolds;
}

// The browser is modal over the window that asked, so that window waits for the condition.
bool BrowseCondition(CWnd* asking, SingleSelCondition& condition) {
    CDlgFormulaBrowser browser(asking, nullptr);
    browser.EditCondition(condition);
    if (browser.DoModal() != IDOK)
        return false;
    condition.CopyFrom(&browser.Condition());
    return true;
}

} // namespace

UnionSelConditionSub* AddAllHoldGroup(UnionSelCondition& condition) {
    auto* group = new UnionSelConditionSub;
    group->name = kAllHoldText;
    group->byte1 = 1;
    condition.subs.Add(group);
    return group;
}

HTREEITEM InsertGroupRow(CTreeCtrl& tree, UnionSelConditionSub* group) {
    const int image = GroupImage(*group);
    return tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, group->name, image,
                           image, 0, 0, reinterpret_cast<LPARAM>(group), TVI_ROOT, TVI_LAST);
}

HTREEITEM InsertGroupRows(CTreeCtrl& tree, UnionSelConditionSub* group) {
    HTREEITEM item = InsertGroupRow(tree, group);
    // A null slot gets no row, so a row's position can differ from its index in the group: with
    // slots A, null, B, the row of B is second while its index is 2.
    for (INT_PTR c = 0; c < group->conditions.GetSize(); ++c)
        if (SingleSelCondition* condition = group->conditions[c])
            InsertConditionRow(tree, item, condition);
    tree.Expand(item, TVE_EXPAND);
    return item;
}

void RefreshGroupRow(CTreeCtrl& tree, HTREEITEM groupItem, const UnionSelConditionSub& group) {
    const int image = GroupImage(group);
    tree.SetItemImage(groupItem, image, image);
    tree.SetItemText(groupItem, group.name);
}

// One step up is enough because the tree has two levels.
HTREEITEM GroupRowOf(const CTreeCtrl& tree, HTREEITEM item) {
    HTREEITEM parent = item ? tree.GetParentItem(item) : nullptr;
    return parent ? parent : item;
}

UnionSelConditionSub* GroupOfRow(const CTreeCtrl& tree, HTREEITEM groupItem) {
    return groupItem ? reinterpret_cast<UnionSelConditionSub*>(tree.GetItemData(groupItem)) : nullptr;
}

HTREEITEM InsertConditionRow(CTreeCtrl& tree, HTREEITEM groupItem, SingleSelCondition* condition) {
    // Type -2 is picked out before the cast, which would turn it into 254 and ask for the picture
    // of that kind.
    const int image = condition->type == -2 ? 3 : GetKindImage(static_cast<BYTE>(condition->type));
    HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                     DescribePickingCondition(condition), image, image, 0, 0,
                                     reinterpret_cast<LPARAM>(condition), groupItem, TVI_LAST);
    // Expanding comes after the insertion, since a tree item without children cannot be expanded.
    tree.Expand(groupItem, TVE_EXPAND);
    return item;
}

bool EditConditionRow(CWnd* asking, CTreeCtrl& tree, HTREEITEM item) {
    // The parent test guards the cast: a root row's data is a group, not a condition. A null item
    // or a group row ends in false.
    auto* condition = item && tree.GetParentItem(item) ? reinterpret_cast<SingleSelCondition*>(tree.GetItemData(item))
                                                        : nullptr;
    if (!condition || !BrowseCondition(asking, *condition))
        return false;
    tree.SetItemText(item, DescribePickingCondition(condition));
    return true;
}

bool AddBrowsedConditionRow(CWnd* asking, CTreeCtrl& tree, HTREEITEM groupItem) {
    UnionSelConditionSub* group = GroupOfRow(tree, groupItem);
    if (!group)
        return false;
    auto condition = std::make_unique<SingleSelCondition>();
    if (!BrowseCondition(asking, *condition))
        return false;
    // The group takes the pointer while the smart pointer still holds it, so a throwing Add leaks
    // nothing. Only then is it released to the row.
    group->conditions.Add(condition.get());
    InsertConditionRow(tree, groupItem, condition.release());
    return true;
}

// The record is found by comparing pointers, not by row position. If the group is null or lacks
// the record, only the row goes and nothing is deleted.
void RemoveConditionRow(CTreeCtrl& tree, HTREEITEM item, HTREEITEM parent) {
    auto* group = reinterpret_cast<UnionSelConditionSub*>(tree.GetItemData(parent));
    auto* condition = reinterpret_cast<SingleSelCondition*>(tree.GetItemData(item));
    for (INT_PTR c = 0; group && c < group->conditions.GetSize(); ++c)
        if (group->conditions[c] == condition) {
            group->conditions.RemoveAt(c);
            delete condition;
            break;
        }
    tree.DeleteItem(item);
}
