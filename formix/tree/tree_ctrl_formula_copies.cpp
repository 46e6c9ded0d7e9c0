// What formula trees do for other windows: copies of the manager's kind trees, the check boxes of
// the import and export tree with the password of protected formulas, and the hand-over of checked
// items to the manager.
#include "formix/tree/tree_ctrl_formula.h"

#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"
#include "formix/tree/input_pass_pwd.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

namespace {

// Copy options: the low 16 bits are a filter of formula flags.
constexpr int kCopyFlagFilter = 0xFFFF;
constexpr int kCopyFromManagerTree = 0x10000;
constexpr int kCopyClearingFirst = 0x20000;
constexpr int kCopyAsLoaded = 0x40000;
constexpr int kCopyWithoutGroups = 0x80000;
constexpr int kCopyWithoutKindRoots = 0x100000;
// Hand-over and conflicts: every item counts, checked or not.
constexpr int kEveryItem = 0x10;
constexpr int kFindConflicts = 8;

// Check-box state images.
constexpr int kUnchecked = 1;
constexpr int kChecked = 2;
constexpr int kPartlyChecked = 3;

std::unique_ptr<CExpValue> CopyOfFormula(CExpression* formula) {
    auto* copy = new CExpression;
    copy->name = formula->name;
    copy->CopyFrom(formula);
    return std::make_unique<CExpValue>(copy);
}

} // namespace

void CTreeCtrlFormula::CopyFrom(CTreeCtrlFormula* source, int options, int secondFilter) {
    if (!source ||
        ((options & (kCopyFromManagerTree | kCopyClearingFirst)) && source->m_mode != kTreeModeManager))
        return;
    if (options & kCopyClearingFirst)
        ClearKindRoots();
    for (HTREEITEM root = source->GetRootItem(); root; root = source->GetNextSiblingItem(root)) {
        FormulaItemRecord record;
        record.text = source->GetItemText(root);
        if (record.text == kTitleRecycleBin)
            continue;
        record.level = kItemLevelRoot;
        record.kind = KindOfTitle(record.text);
        source->GetItemImage(root, record.image, record.selectedImage);
        HTREEITEM added = nullptr;
        if (options & kCopyAsLoaded)
            added = AddItemRecord(nullptr, record, options, nullptr);
        else if (!((options & kCopyWithoutKindRoots) && record.kind != 0))
            added = AddCopiedItem(nullptr, record, options, secondFilter);
        CopyChildrenFrom(source, root, record, added, options, secondFilter);
    }
}

void CTreeCtrlFormula::CopyChildrenFrom(CTreeCtrlFormula* source, HTREEITEM sourceItem,
                                        FormulaItemRecord& rootRecord, HTREEITEM parent, int options,
                                        int secondFilter) {
    for (HTREEITEM child = source->GetChildItem(sourceItem); child;
         child = source->GetNextSiblingItem(child)) {
        FormulaItemRecord record;
        record.kind = rootRecord.kind;
        source->GetItemImage(child, record.image, record.selectedImage);
        CTreeGroup* data = source->GetTreeGroup(child);
        CExpression* formula =
            data && data->kind == kTreeGroupFormula ? FormulaOfValue(data->value) : nullptr;
        const bool bold = (source->GetItemState(child, TVIS_BOLD) & TVIS_BOLD) != 0;
        if (formula) {
            formula->kind = record.kind;
            record.level = kItemLevelFormula;
            record.text = formula->name;
        } else {
            record.level = kItemLevelGroup;
            record.text = source->GetItemText(child);
        }
        HTREEITEM added = nullptr;
        if (options & kCopyAsLoaded) {
            // The copy is registered as a loaded formula would be; the source's value stays its map's.
            if (formula)
                record.AdoptValue(CopyOfFormula(formula));
            added = AddItemRecord(parent, record, options, nullptr);
        } else if (!formula && (options & kCopyWithoutGroups)) {
            added = parent;
        } else {
            added = AddCopiedItem(parent, record, options, secondFilter, bold);
        }
        if (added && !formula)
            CopyChildrenFrom(source, child, rootRecord, added, options, secondFilter);
    }
}

HTREEITEM CTreeCtrlFormula::AddCopiedItem(HTREEITEM parent, FormulaItemRecord& record, int options,
                                          int secondFilter, bool bold) {
    HTREEITEM under = parent ? parent : TVI_ROOT;
    if (record.level != kItemLevelFormula) {
        HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, record.text, record.image,
                                    record.selectedImage, 0, 0, 0, under, TVI_SORT);
        AddTreeGroup(record.level, item, nullptr);
        return item;
    }
    CMapVariabile* shared = GetGlobalTable(kFormulaTable);
    CValue* found = nullptr;
    if (!shared || !LookupFormula(shared, record.text, record.kind, found) || !found ||
        !(found->flags & ValueIsExpValue))
        return nullptr;
    auto* value = static_cast<CExpValue*>(found);
    CExpression* formula = FormulaOfValue(value);
    if (!formula)
        return nullptr;
    const DWORD filter = static_cast<DWORD>(options & kCopyFlagFilter);
    if ((filter && (formula->flags & filter) != filter) || (secondFilter && !(formula->flags & secondFilter)))
        return nullptr;
    const CString text = NameWithDescription(formula->name, formula->description, kListedItemSeparator);
    const int image = GetKindImage(formula->kind);
    HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE, text, image, image,
                                bold ? TVIS_BOLD : 0, TVIS_BOLD, 0, under, TVI_SORT);
    AddTreeGroup(kTreeGroupFormula, item, value);
    return item;
}

void CTreeCtrlFormula::SetCheckState(HTREEITEM item, int image) {
    SetItemState(item, INDEXTOSTATEIMAGEMASK(image), TVIS_STATEIMAGEMASK);
}

void CTreeCtrlFormula::ToggleCheck(HTREEITEM item) {
    if (!item)
        return;
    SetSubtreeCheck(item, GetCheckState(item) == 1 ? kUnchecked : kChecked);
    HTREEITEM parent = GetParentItem(item);
    UpdateParentCheck(parent ? GetChildItem(parent) : GetRootItem());
}

void CTreeCtrlFormula::SetSubtreeCheck(HTREEITEM item, int image) {
    if (!item) {
        for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root))
            SetSubtreeCheck(root, image);
        return;
    }
    if (image == kUnchecked || AskPassword(item))
        SetCheckState(item, image);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        SetSubtreeCheck(child, image);
}

void CTreeCtrlFormula::UpdateParentCheck(HTREEITEM firstChild) {
    HTREEITEM parent = firstChild ? GetParentItem(firstChild) : nullptr;
    if (!parent)
        return;
    int siblings = 0;
    int checked = 0;
    int partly = 0;
    for (HTREEITEM item = firstChild; item; item = GetNextSiblingItem(item)) {
        ++siblings;
        const int state = GetCheckState(item);
        checked += state == 1;
        partly += state == 2;
    }
    if (checked == siblings)
        SetCheckState(parent, kChecked);
    else if (checked == 0 && partly == 0)
        SetCheckState(parent, kUnchecked);
    else
        SetCheckState(parent, kPartlyChecked);
    HTREEITEM grandparent = GetParentItem(parent);
    UpdateParentCheck(grandparent ? GetChildItem(grandparent) : nullptr);
}

int CTreeCtrlFormula::AskPassword(HTREEITEM item) {
    CTreeGroup* data = GetTreeGroup(item);
    CExpression* formula = data ? FormulaOfValue(data->value) : nullptr;
    if (!formula || formula->password.IsEmpty())
        return 1;
    CInputPassPwD dialog(this, formula->name, "请输入公式密码", CInputPassPwD::kPasswordEntry);
    dialog.m_formula = formula;
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int CTreeCtrlFormula::FindConflict(int flags) {
    if (!(flags & kFindConflicts))
        return 0;
    HTREEITEM conflict = FirstConflict(GetRootItem(), flags);
    if (!conflict)
        return 0;
    EnsureVisible(conflict);
    SelectItem(conflict);
    SelectSetFirstVisible(conflict);
    return kFindConflicts;
}

HTREEITEM CTreeCtrlFormula::FirstConflict(HTREEITEM first, int flags) const {
    CMapVariabile* shared = GetGlobalTable(kFormulaTable);
    for (HTREEITEM item = first; item; item = GetNextSiblingItem(item)) {
        CTreeGroup* data = GetTreeGroup(item);
        CExpression* formula =
            data && data->kind == kTreeGroupFormula ? FormulaOfValue(data->value) : nullptr;
        const bool counted =
            (flags & kEveryItem) || (m_mode == kTreeModeCheckBoxes && GetCheckState(item) == 1);
        CValue* mapped = nullptr;
        if (formula && counted && shared && LookupFormula(shared, formula->name, formula->kind, mapped))
            return item;
        if (HTREEITEM below = FirstConflict(GetChildItem(item), flags))
            return below;
    }
    return nullptr;
}

void CTreeCtrlFormula::TransferToManager(IFormulaTreeManager* manager, int options, BOOL checkAllFirst) {
    if (!manager || GetCount() == 0)
        return;
    if (checkAllFirst)
        ToggleCheck(GetRootItem());
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        const CString title = GetItemText(root);
        if (title == kTitleRecycleBin)
            continue;
        FormulaItemRecord record;
        record.level = kItemLevelRoot;
        record.kind = KindOfTitle(title);
        GetItemImage(root, record.image, record.selectedImage);
        if ((options & kEveryItem) || WrittenInCheckTree(root))
            manager->AddDroppedFormula(record, options);
        TransferChildren(manager, root, record.kind, options);
    }
}

void CTreeCtrlFormula::TransferChildren(IFormulaTreeManager* manager, HTREEITEM parent, BYTE kind,
                                        int options) {
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        FormulaItemRecord record;
        record.kind = kind;
        GetItemImage(parent, record.image, record.selectedImage);
        CTreeGroup* data = GetTreeGroup(child);
        CExpression* formula =
            data && data->kind == kTreeGroupFormula ? FormulaOfValue(data->value) : nullptr;
        if (formula) {
            formula->kind = kind;
            record.level = kItemLevelFormula;
            record.value = data->value;
            record.text = GetItemText(parent);
        } else {
            record.level = kItemLevelGroup;
            record.text = GetItemText(child);
        }
        if ((options & kEveryItem) || WrittenInCheckTree(child))
            manager->AddDroppedFormula(record, options);
        TransferChildren(manager, child, kind, options);
    }
}

void CTreeCtrlFormula::RemoveEmptyRoots() {
    for (HTREEITEM root = GetRootItem(); root;) {
        HTREEITEM next = GetNextSiblingItem(root);
        if (!GetChildItem(root))
            DeleteItemWithData(root);
        root = next;
    }
    if (HTREEITEM first = GetRootItem())
        Expand(first, TVE_EXPAND);
}

void CTreeCtrlFormula::OnLButtonDown(UINT nFlags, CPoint point) {
    UINT where = 0;
    HTREEITEM item = m_mode == kTreeModeCheckBoxes ? HitTest(point, &where) : nullptr;
    // A click in an item's check box ticks the item with what lies below it.
    if (item && (where & TVHT_ONITEMSTATEICON)) {
        ToggleCheck(item);
        return;
    }
    CTreeCtrl::OnLButtonDown(nFlags, point);
}

void CTreeCtrlFormula::ShowWithManager(IFormulaTreeManager* manager) {
    ModifyStyleEx(0, WS_EX_CLIENTEDGE);
    if (manager == nullptr)
        return;
    if (CImageList* images = manager->TreeImages())
        SetImageList(images, TVSIL_NORMAL);
    m_manager = manager;
}
