/*
 * Keeps three things in step for each saved condition: a tree item, the CTreeGroup record in its
 * item data, and the CExpValue in m_values that points at the condition. Loading and adding build
 * this chain, ConditionOf follows it from the item back to the condition, and saving walks the
 * root's children so that the file follows the tree's order. Records are freed separately from
 * values, which is why removal and Free clear the item data themselves.
 */
#include "formix/picking/combined_condition_items.h"

#include "formix/tree/formula_kinds.h"
#include "formix/tree/tree_ctrl_formula.h"
#include "formix/tree/tree_group.h"

#include "common/formula/value_kinds.h"

#include <algorithm>

void CombinedConditionItems::Load(CTreeCtrlFormula* tree) {
    m_tree = tree;
    m_file.Load();
    UnionConditionList& loaded = m_file.List();
    if (!Root())
        return;
    for (INT_PTR i = 0; i < loaded.GetSize(); ++i)
        Add(loaded[i]);
    // The items own the conditions now.
    loaded.RemoveAll();
}

HTREEITEM CombinedConditionItems::Root() const {
    return m_tree && m_tree->GetSafeHwnd() ? m_tree->FindRoot(kTitleCombinedConditions) : nullptr;
}

// Only direct children of the root count; the root itself, items elsewhere in the tree and items
// without a record or value give null.
UnionSelCondition* CombinedConditionItems::ConditionOf(HTREEITEM item) const {
    HTREEITEM root = Root();
    if (!item || !root || m_tree->GetParentItem(item) != root)
        return nullptr;
    const CTreeGroup* data = m_tree->GetTreeGroup(item);
    return data && data->value ? static_cast<UnionSelCondition*>(data->value->GetData()) : nullptr;
}

HTREEITEM CombinedConditionItems::Add(UnionSelCondition* condition) {
    auto value = std::make_unique<CExpValue>();
    value->flags |= ExpValueConditionForm;
    value->data = condition;
    // The item's record goes with the item (the tree frees it when the user deletes the item); the
    // value holding the condition stays here.
    auto* data = new CTreeGroup{kTreeGroupFormula, nullptr, value.get()};
    const int image = GetKindImage(kKindCombinedCondition);
    // The record must exist before the item, since its address goes in as the item's data; the
    // handle is known only afterwards and is then written back into the record.
    data->item = m_tree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, condition->name,
                                    image, image, 0, 0, reinterpret_cast<LPARAM>(data), Root(), TVI_LAST);
    m_values.push_back(std::move(value));
    return data->item;
}

// The value's address is read before the record is deleted, and the item data is zeroed before
// DeleteItem, because the tree frees the record it finds there and would otherwise free it twice.
// The value goes last, when no item refers to it.
void CombinedConditionItems::Remove(HTREEITEM item) {
    CTreeGroup* data = m_tree->GetTreeGroup(item);
    CExpValue* value = data ? data->value : nullptr;
    delete data;
    m_tree->SetItemData(item, 0);
    m_tree->DeleteItem(item);
    std::erase_if(m_values, [value](const std::unique_ptr<CExpValue>& held) { return held.get() == value; });
}

void CombinedConditionItems::Save() {
    m_file.MarkChanged();
    SaveUnchanged();
}

void CombinedConditionItems::SaveUnchanged() {
    HTREEITEM root = Root();
    if (!root)
        return;
    UnionConditionList slots;
    // Each child gives one slot, a null one included, so slot positions match the items' positions
    // below the root.
    for (HTREEITEM item = m_tree->GetChildItem(root); item; item = m_tree->GetNextSiblingItem(item))
        slots.Add(ConditionOf(item));
    m_file.SaveSlots(slots);
}

void CombinedConditionItems::Free() {
    if (HTREEITEM root = Root()) {
        for (HTREEITEM item = m_tree->GetChildItem(root); item; item = m_tree->GetNextSiblingItem(item)) {
            delete m_tree->GetTreeGroup(item);
            m_tree->SetItemData(item, 0);
        }
    }
    m_values.clear();
}
