/*
 * Places formulas, functions and groups in the formula tree, and finds, updates and moves them
 * there. Formula and group items are tied to a CTreeGroup record, whose kind tells the methods
 * what an item is; function items carry the function pointer instead. Adding goes from the
 * selection to a group and then through InsertEditedItem, which inserts the item and after it the
 * record. Moving hands the existing record to a new item, so the item data and the handle kept in
 * the record have to change together.
 */
#include "formix/tree/tree_ctrl_formula.h"

#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_kinds.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/window/message_box.h"

// Climbs parent by parent, so a root is its own answer and a null item gives null.
HTREEITEM CTreeCtrlFormula::RootOf(HTREEITEM item) const {
    while (item && GetParentItem(item))
        item = GetParentItem(item);
    return item;
}

// Null for an item without a record and for one whose record is not a formula's, so callers use
// the result as their test for a formula item.
CExpression* CTreeCtrlFormula::FormulaOf(HTREEITEM item) const {
    CTreeGroup* data = GetTreeGroup(item);
    return data && data->kind == kTreeGroupFormula ? FormulaOfValue(data->value) : nullptr;
}

// Shared by adding and updating. The item is inserted first because its record needs the handle.
// If value holds no formula, its own name becomes the text.
HTREEITEM CTreeCtrlFormula::InsertEditedItem(HTREEITEM parent, CExpValue* value) {
    CExpression* formula = FormulaOfValue(value);
    const CString text = formula ? NameWithDescription(formula->name, formula->description, kListedItemSeparator) : value->name;
    HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, kImageEditedFormula,
                                kImageEditedFormula, 0, 0, 0, parent, TVI_SORT);
    AddTreeGroup(kTreeGroupFormula, item, value);
    return item;
}

// Picks where a new formula goes: the user-defined group, made if need be, when nothing is
// selected; the parent of a selected formula; otherwise the selected item itself, which may also
// be a root.
HTREEITEM CTreeCtrlFormula::GroupOfSelection() {
    HTREEITEM selected = GetSelectedItem();
    if (!selected)
        return FindOrAddGroup(kUserDefinedGroup);
    CTreeGroup* data = GetTreeGroup(selected);
    if (data && data->kind == kTreeGroupFormula)
        return GetParentItem(selected);
    return selected;
}

// name only has to be non-empty here; the text shown is built from value.
HTREEITEM CTreeCtrlFormula::AddFormulaToCurrentGroup(LPCSTR name, CExpValue* value) {
    if (!value || !name || !*name)
        return nullptr;
    HTREEITEM group = GroupOfSelection();
    if (!group)
        return nullptr;
    HTREEITEM item = InsertEditedItem(group, value);
    Expand(group, TVE_EXPAND);
    SelectItem(item);
    return item;
}

// Brings a formula's item in line with map. With a group, the search starts there and a missing
// item is inserted; without one, it starts at the first root and a missing item gives null.
HTREEITEM CTreeCtrlFormula::UpdateFormulaItem(LPCSTR name, BYTE kind, HTREEITEM group, CMapVariabile* map) {
    CValue* mapped = nullptr;
    // The order matters: mapped is read only after the lookup has succeeded, and the flag has to
    // confirm the type before the cast below.
    if (!name || !*name || !map || !LookupFormula(map, name, kind, mapped) || !(mapped->flags & ValueIsExpValue))
        return nullptr;
    auto* value = static_cast<CExpValue*>(mapped);
    CExpression* formula = FormulaOfValue(value);
    if (!formula)
        return nullptr;
    HTREEITEM item = FindFormulaItem(name, group ? group : GetRootItem());
    if (!item) {
        if (!group)
            return nullptr;
        item = InsertEditedItem(group, value);
    } else {
        // The map may hold another value object under this name by now, so the record is pointed
        // at it before the text is refreshed.
        GetTreeGroup(item)->value = value;
        SetItemText(item, NameWithDescription(formula->name, formula->description, kListedItemSeparator));
        SetItemImage(item, kImageEditedFormula, kImageEditedFormula);
    }
    SelectItem(item);
    return item;
}

// Works down from root to group to function and makes the levels that are missing. Without a group
// name the function goes right under the parent; without a function the group or root reached is
// returned.
HTREEITEM CTreeCtrlFormula::InsertFunctionItem(LPCSTR rootTitle, LPCSTR groupName, CFunExpresion* function,
                                               HTREEITEM parent) {
    if (!parent) {
        const CString title = (rootTitle && *rootTitle) ? CString(rootTitle) : m_title;
        parent = FindRoot(title);
        if (!parent)
            parent = InsertRoot(title, 0, false);
    }
    if (groupName && *groupName) {
        HTREEITEM group = nullptr;
        // Only direct children are compared, and by text, as a group made here gets no CTreeGroup
        // record.
        for (HTREEITEM child = GetChildItem(parent); child && !group; child = GetNextSiblingItem(child)) {
            if (GetItemText(child) == groupName)
                group = child;
        }
        if (!group)
            group = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, groupName, kImageNewGroup,
                               kImageNewGroup, 0, 0, 0, parent, TVI_SORT);
        parent = group;
    }
    if (!function)
        return parent;
    const CString functionName = function->GetFunName();
    const CString description = function->GetDescribe();
    const CString text = NameWithDescription(functionName, description, kListedItemSeparator);
    // The item holds the bare pointer, so the function has to stay valid for as long as the item
    // can be selected or chosen.
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, text, kImageFunction,
                      kImageFunction, 0, 0, reinterpret_cast<LPARAM>(function), parent, TVI_SORT);
}

// A group that is found is returned as it is, so asking twice for a name makes no second one.
HTREEITEM CTreeCtrlFormula::FindOrAddGroup(LPCSTR name) {
    if (!name || !*name)
        return nullptr;
    HTREEITEM root = FindRoot("");
    if (!root)
        root = InsertRoot(m_title, 0, false);
    if (HTREEITEM group = FindGroup(name, root))
        return group;
    HTREEITEM group = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, name, kImageNewGroup,
                                 kImageNewGroup, 0, 0, 0, root, TVI_SORT);
    AddTreeGroup(kTreeGroupGroup, group, nullptr);
    return group;
}

// Null means a refusal: formulaItem is no formula, or groupItem is no group. formulaItem itself
// comes back when no group could be had or it already lies there. groupName counts only when
// groupItem is null.
HTREEITEM CTreeCtrlFormula::MoveFormulaToGroup(HTREEITEM formulaItem, HTREEITEM groupItem, LPCSTR groupName,
                                               int flags) {
    CTreeGroup* data = GetTreeGroup(formulaItem);
    if (!data || data->kind != kTreeGroupFormula)
        return nullptr;
    HTREEITEM group = groupItem;
    if (group) {
        CTreeGroup* groupData = GetTreeGroup(group);
        if (!groupData || groupData->kind != kTreeGroupGroup)
            return nullptr;
    } else {
        group = FindOrAddGroup(groupName);
    }
    if (!group || GetParentItem(formulaItem) == group)
        return formulaItem;
    int image = 0;
    int selectedImage = 0;
    GetItemImage(formulaItem, image, selectedImage);
    // Bold and the state image, which holds a check box's state, travel with the item; other
    // states do not.
    const UINT state = GetItemState(formulaItem, TVIS_BOLD | TVIS_STATEIMAGEMASK);
    HTREEITEM moved =
        InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE | TVIF_PARAM, GetItemText(formulaItem),
                   image, selectedImage, state, TVIS_BOLD | TVIS_STATEIMAGEMASK,
                   reinterpret_cast<LPARAM>(data), group, TVI_SORT);
    // The record outlives the move: the new item already points to it, and it has to point back
    // before the old item goes.
    data->item = moved;
    // The old item no longer owns the data it showed.
    SetItemData(formulaItem, 0);
    DeleteItem(formulaItem);
    SelectItem(moved);
    if (flags & kMoveExpandGroup)
        Expand(group, TVE_EXPAND);
    return moved;
}

// A null formula asks for the first record, in the order of m_treeGroups, that holds one; null
// comes back if none does.
CTreeGroup* CTreeCtrlFormula::SelectFormula(CExpression* formula) {
    if (formula)
        return FindItemData(formula, TRUE);
    for (INT_PTR i = 0; i < m_treeGroups.GetSize(); ++i) {
        if (FormulaOfValue(m_treeGroups[i]->value))
            return FindItemData(FormulaOfValue(m_treeGroups[i]->value), TRUE);
    }
    return nullptr;
}

// Tests start and the siblings after it, each before its subtree, and gives the first match, which
// can be a root. Without start it begins at the first root and leaves out the recycle bin.
HTREEITEM CTreeCtrlFormula::FindGroupByName(LPCSTR name, BOOL warn, HTREEITEM start) {
    for (HTREEITEM item = start ? start : GetRootItem(); item; item = GetNextSiblingItem(item)) {
        if (!start && !GetParentItem(item) && GetItemText(item) == kTitleRecycleBin)
            continue;
        HTREEITEM found = GetItemText(item) == name ? item : nullptr;
        if (!found) {
            HTREEITEM child = GetChildItem(item);
            CTreeGroup* childData = GetTreeGroup(child);
            // A level is entered only if its first child is a group, which keeps the search out of
            // lists of formulas. The inner call does not warn, so one match shows one message box.
            if (childData && childData->kind == kTreeGroupGroup)
                found = FindGroupByName(name, FALSE, child);
        }
        if (found) {
            if (warn) {
                CString message;
                message.Format("\"%s\"组名已经存在...", name);
                MessageBox(message, "提示", MB_OK);
            }
            return found;
        }
    }
    return nullptr;
}

// Joins the bits of the kinds found: roots of kinds 1 and 4 give 5. The two references are written
// only when their root is present, so the caller has to set them beforehand.
int CTreeCtrlFormula::GetRootKinds(int& currentPicking, int& combined) const {
    int kinds = 0;
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        const CString title = GetItemText(root);
        const BYTE kind = KindOfTitle(title);
        if (kind == 1 || kind == 2 || kind == 4 || kind == 8)
            kinds |= kind;
        if (title == kCurrentPickingRoot)
            currentPicking = kCurrentPickingKind;
        if (kind == kKindCombinedCondition)
            combined = kKindCombinedCondition;
    }
    return kinds;
}

// Any kind other than kCurrentPickingKind gets the title for combined conditions, while the record
// keeps the kind passed in. The root goes behind the existing ones, unsorted.
HTREEITEM CTreeCtrlFormula::InsertSpecialRoot(BYTE kind) {
    const bool picking = kind == kCurrentPickingKind;
    const int image = picking ? kImageCurrentPickingRoot : kImageRecordRoot;
    HTREEITEM root = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE,
                                picking ? kCurrentPickingRoot : kTitleCombinedConditions, image, image, 0, 0, 0,
                                TVI_ROOT, TVI_LAST);
    AddTreeGroup(kind, root, nullptr);
    return root;
}
