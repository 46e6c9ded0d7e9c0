#pragma once
// The saved combined conditions as items below the "组合条件" root of a picking window's formula
// tree: loaded from "Union.exp", each item holding its condition through a value kept here, and
// written back whole, in tree order.
#include "formix/picking/union_file.h"

#include "formix/editor/exp_tab_ctrl.h"

#include "platform/controls/commctrl.h"

#include <memory>
#include <vector>

class CExpValue;
class CTreeCtrlFormula;

class CombinedConditionItems final : public ICombinedConditionItems {
public:
    CombinedConditionItems() = default;
    CombinedConditionItems(const CombinedConditionItems&) = delete;
    CombinedConditionItems& operator=(const CombinedConditionItems&) = delete;

    // Reads the file and adds an item per saved condition below the tree's root (when it has one).
    void Load(CTreeCtrlFormula* tree) override;
    HTREEITEM Root() const;
    // The item's condition, when the item stands below the root.
    UnionSelCondition* ConditionOf(HTREEITEM item) const;
    // Appends an item holding the condition, which the item owns from now on.
    HTREEITEM Add(UnionSelCondition* condition);
    // Takes the item and its condition away.
    void Remove(HTREEITEM item);
    // Writes every item's condition to the file, the list changed.
    void Save();
    // Writes them only when the list read could be written back (see UnionConditionStore).
    void SaveUnchanged();
    // The items' records and conditions go; called before the tree's window or its items go.
    void Free() override;

private:
    CTreeCtrlFormula* m_tree = nullptr;
    UnionConditionStore m_file;
    std::vector<std::unique_ptr<CExpValue>> m_values;
};
