#include "formix/picking/union_condition_tree.h"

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
