/*
 * Builds and searches the formula tree and ties each item to its data. A loaded record passes
 * through AddItemRecord, which registers its value in a formula map, and InsertFormulaItem, which
 * finds or makes the root and group above it. Group and formula items carry a CTreeGroup,
 * reachable both from the item's data and from m_treeGroups, and the two must be kept in step. In
 * a function list the item data is a function instead, so the mode decides how it may be read.
 */
#include "formix/tree/tree_ctrl_formula.h"

#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_kinds.h"

#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"
#include "common/messages/registered_messages.h"

#include "platform/base/name_case.h"
#include "platform/window/message_map.h"

namespace {

// A map entry shows a formula only when it is a formula value holding one; the objects may come
// from another module, so the class is told by the flag word.
CExpValue* AsFormulaValue(CValue* value) {
    if (!value || !(value->flags & ValueIsExpValue))
        return nullptr;
    auto* formulaValue = static_cast<CExpValue*>(value);
    return FormulaOfValue(formulaValue) ? formulaValue : nullptr;
}

} // namespace

IMPLEMENT_DYNAMIC(CTreeCtrlFormula, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTreeCtrlFormula, CTreeCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, &CTreeCtrlFormula::OnBeginLabelEdit)
ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, &CTreeCtrlFormula::OnEndLabelEdit)
ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CTreeCtrlFormula::OnSelChanged)
ON_NOTIFY_REFLECT(NM_DBLCLK, &CTreeCtrlFormula::OnDoubleClick)
ON_NOTIFY_REFLECT(NM_RCLICK, &CTreeCtrlFormula::OnRightClick)
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_MOUSEMOVE()
ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &CTreeCtrlFormula::OnBeginDrag)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CTreeCtrlFormula::OnDragDataMessage)
ON_COMMAND(kCmdExpand, &CTreeCtrlFormula::OnExpandCommand)
ON_COMMAND(kCmdCollapse, &CTreeCtrlFormula::OnCollapseCommand)
ON_COMMAND(kCmdNewFormula, &CTreeCtrlFormula::OnNewFormulaCommand)
ON_COMMAND(kCmdModifyFormula, &CTreeCtrlFormula::OnModifyFormulaCommand)
ON_COMMAND(kCmdFrequentFormula, &CTreeCtrlFormula::OnFrequentFormulaCommand)
ON_COMMAND(kCmdNewGroup, &CTreeCtrlFormula::OnNewGroupCommand)
ON_COMMAND(kCmdDeleteFormula, &CTreeCtrlFormula::OnDeleteFormulaCommand)
ON_COMMAND(kCmdDeleteGroup, &CTreeCtrlFormula::OnDeleteGroupCommand)
ON_COMMAND(kCmdDeleteCombination, &CTreeCtrlFormula::OnDeleteCombinationCommand)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CTreeCtrlFormula::CTreeCtrlFormula(LPCSTR title) : m_title(title ? title : "") {}

CTreeCtrlFormula::~CTreeCtrlFormula() {
    FreeTreeGroups();
}

int CTreeCtrlFormula::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The control must finish its own creation before the drop target is registered on its window.
    if (Default() == -1)
        return -1;
    // The style alone switches the mode, and with it the map in which loaded formulas are
    // registered.
    if (lpCreateStruct->style & TVS_CHECKBOXES)
        m_mode = kTreeModeCheckBoxes;
    m_dropTarget.Register(this);
    return 0;
}

// The array owns the record and the item only points to it, so the record has to be freed through
// FreeItemData or FreeTreeGroups.
CTreeGroup* CTreeCtrlFormula::AddTreeGroup(BYTE kind, HTREEITEM item, CExpValue* value) {
    auto* group = new CTreeGroup{kind, item, value};
    m_treeGroups.Add(group);
    SetItemData(item, reinterpret_cast<DWORD_PTR>(group));
    return group;
}

void CTreeCtrlFormula::FreeTreeGroups() {
    for (INT_PTR i = 0; i < m_treeGroups.GetSize(); ++i)
        delete m_treeGroups[i];
    m_treeGroups.RemoveAll();
    // Records may point at these values, so they go after the records.
    m_unmappedValues.clear();
}

void CTreeCtrlFormula::FreeSubtreeData(HTREEITEM item) {
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        FreeSubtreeData(child);
    FreeItemData(item);
}

void CTreeCtrlFormula::FreeItemData(HTREEITEM item) {
    // Null in a function list, so the functions its items point to are never deleted here.
    CTreeGroup* group = GetTreeGroup(item);
    if (!group)
        return;
    for (INT_PTR i = 0; i < m_treeGroups.GetSize(); ++i) {
        if (m_treeGroups[i] == group) {
            m_treeGroups.RemoveAt(i);
            break;
        }
    }
    delete group;
    // Cleared so that a later lookup on the item finds null and not the freed record.
    SetItemData(item, 0);
}

void CTreeCtrlFormula::DeleteItemWithData(HTREEITEM item) {
    // The walk needs live item handles, so the data is freed before the item and its children
    // vanish.
    FreeSubtreeData(item);
    DeleteItem(item);
}

CTreeGroup* CTreeCtrlFormula::GetTreeGroup(HTREEITEM item) const {
    // A function list's items carry their function instead.
    if (!item || m_mode == kTreeModeFunctions)
        return nullptr;
    return reinterpret_cast<CTreeGroup*>(GetItemData(item));
}

CFunExpresion* CTreeCtrlFormula::GetFunction(HTREEITEM item) const {
    if (!item || m_mode != kTreeModeFunctions)
        return nullptr;
    auto* value = reinterpret_cast<CValue*>(GetItemData(item));
    // The flag is tested before the cast, so an item holding another kind of value gives null.
    return value && (value->flags & ValueIsFunction) ? static_cast<CFunExpresion*>(value) : nullptr;
}

HTREEITEM CTreeCtrlFormula::InsertRoot(LPCSTR title, int image, bool bold) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE, title, image, image,
                      bold ? TVIS_BOLD : 0, TVIS_BOLD, 0, TVI_ROOT, TVI_LAST);
}

void CTreeCtrlFormula::ClearKindRoots() {
    // The items go before their data, and the selections their going makes are nobody's concern.
    m_changingItself = true;
    if (m_mode != kTreeModeEmbedded) {
        DeleteAllItems();
        FreeTreeGroups();
    } else {
        for (HTREEITEM root = GetRootItem(); root;) {
            // The next sibling is read first, because the current root may be gone after the
            // deletion.
            HTREEITEM next = GetNextSiblingItem(root);
            // In an embedded tree, roots whose title names no kind stay, along with their records.
            if (KindOfTitle(GetItemText(root)) != 0)
                DeleteItemWithData(root);
            root = next;
        }
    }
    m_changingItself = false;
}

// Works down from root to group to formula, making what is missing, and returns the deepest item
// reached. With no parent, an empty title stands for the tree's own. A null value stops at the
// group, or at the parent when no group is named, which is how root and group records are
// inserted.
HTREEITEM CTreeCtrlFormula::InsertFormulaItem(LPCSTR rootTitle, BYTE kind, LPCSTR groupName, CExpValue* value,
                                              HTREEITEM parent, int flags) {
    if (!parent) {
        const CString title = (rootTitle && *rootTitle) ? CString(rootTitle) : m_title;
        parent = FindRoot(title);
        if (!parent)
            parent = InsertRoot(title, kImageRecordRoot, true);
    }
    if (groupName && *groupName) {
        HTREEITEM group = FindGroup(groupName, parent);
        if (!group) {
            group =
                InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_STATE, groupName,
                           kImageRecordGroup, kImageRecordGroup, TVIS_BOLD, TVIS_BOLD, 0, parent, TVI_SORT);
            AddTreeGroup(kTreeGroupGroup, group, nullptr);
        }
        parent = group;
    }
    if (!value)
        return parent;
    CExpression* formula = FormulaOfValue(value);
    // A value without a formula is listed under its own name.
    const CString text =
        formula ? NameWithDescription(formula->name, formula->description, kLoadedItemSeparator) : value->name;
    const int image = GetKindImage(kind);
    HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, image, 0, 0, 0,
                                parent, TVI_SORT);
    CMapVariabile* shared = GetGlobalTable(kFormulaTable);
    CValue* mapped = nullptr;
    // The shared table is consulted even in a check-box tree, whose formulas are registered in its
    // own map, so bold there marks a name and kind the shared table already holds.
    if ((m_mode == kTreeModeCheckBoxes || (flags & kInsertBoldWhenMapped)) && formula && shared &&
        LookupFormula(shared, formula->name, kind, mapped))
        SetItemState(item, TVIS_BOLD, TVIS_BOLD);
    AddTreeGroup(kTreeGroupFormula, item, value);
    if (formula && formula->TestFlag(kFrequentFormula))
        SetItemState(item, TVIS_BOLD, TVIS_BOLD);
    return item;
}

CMapVariabile* CTreeCtrlFormula::RegisteringMap() const {
    if (m_mode == kTreeModeCheckBoxes)
        return m_ownFormulaMap;
    return GetGlobalTable(kFormulaTable);
}

// Takes ownership and returns the value the item should show, which may not be the one passed in.
// A new name goes into the map, a known one updates the mapped value, and what the map cannot take
// stays with the tree. Without a map the loaded value is destroyed and null returned.
CExpValue* CTreeCtrlFormula::RegisterLoadedValue(std::unique_ptr<CExpValue> value) {
    CExpression* formula = FormulaOfValue(value.get());
    if (!formula || formula->name.IsEmpty()) {
        // A combined condition, or a formula without a name: no map can take it, the tree keeps it.
        m_unmappedValues.push_back(std::move(value));
        return m_unmappedValues.back().get();
    }
    CMapVariabile* map = RegisteringMap();
    if (!map)
        return nullptr;
    CValue* existing = nullptr;
    if (!LookupFormula(map, formula->name, formula->kind, existing)) {
        AddFormula(map, formula->name, value.get());
        // From here the map holds the value, so the smart pointer must let go of it.
        return value.release();
    }
    // The value already in the map stays the one every item and chart refers to; it takes the loaded
    // definition, so replacing it never leaves the old value without an owner.
    if (CExpValue* mapped = AsFormulaValue(existing)) {
        mapped->CopyFrom(formula);
        return mapped;
    }
    // The name is taken by an entry that is not a formula value, so the entry is left alone and
    // the tree keeps the loaded value.
    m_unmappedValues.push_back(std::move(value));
    return m_unmappedValues.back().get();
}

HTREEITEM CTreeCtrlFormula::AddItemRecord(HTREEITEM parent, FormulaItemRecord& record, int, CWnd*) {
    // Taken before the level is looked at, so a value in a root or group record is freed on
    // return.
    std::unique_ptr<CExpValue> value = record.TakeValue();
    if (record.level == kItemLevelRoot)
        return InsertFormulaItem(record.text, record.kind, "", nullptr, nullptr, 0);
    if (record.level == kItemLevelGroup)
        return InsertFormulaItem("", record.kind, record.text, nullptr, parent, 0);
    if (!value)
        return nullptr;
    CExpValue* shown = RegisterLoadedValue(std::move(value));
    return InsertFormulaItem("", record.kind, "", shown, parent,
                             m_mode == kTreeModeCheckBoxes ? kInsertBoldWhenMapped : 0);
}

HTREEITEM CTreeCtrlFormula::FillFromFormulaMap(LPCSTR title, BYTE kind, int rootImage) {
    // A new root is added on every call, without looking for one of the same title.
    HTREEITEM root = InsertRoot(title, rootImage, false);
    CMapVariabile* shared = GetGlobalTable(kFormulaTable);
    if (!shared)
        return root;
    for (INT_PTR i = 0; i < shared->GetOrderCount(); ++i) {
        CExpValue* value = AsFormulaValue(shared->GetOrderAt(i));
        CExpression* formula = FormulaOfValue(value);
        if (!formula || formula->kind != kind)
            continue;
        const CString text = NameWithDescription(formula->name, formula->description, kListedItemSeparator);
        // The image here comes from the formula's flag code, whereas InsertFormulaItem derives it
        // from the kind.
        const int image = formula->FlagCode();
        HTREEITEM item = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, image, 0, 0, 0,
                                    root, TVI_SORT);
        AddTreeGroup(kTreeGroupFormula, item, value);
    }
    return root;
}

HTREEITEM CTreeCtrlFormula::FindRoot(LPCSTR title) const {
    // A null or empty title means the tree's own.
    const CString wanted = (title && *title) ? CString(title) : m_title;
    for (HTREEITEM root = GetRootItem(); root; root = GetNextSiblingItem(root)) {
        if (platform::NamesEqualNoCase(GetItemText(root).GetString(), wanted.GetString()))
            return root;
    }
    return nullptr;
}

HTREEITEM CTreeCtrlFormula::FindGroup(LPCSTR name, HTREEITEM root) const {
    // One loop serves two searches: with a root given it runs once, for that root, and otherwise
    // it visits every top-level item.
    for (HTREEITEM top = root ? root : GetRootItem(); top; top = root ? nullptr : GetNextSiblingItem(top)) {
        // The recycle bin is passed over only in the search across all roots; given as the root,
        // it is searched.
        if (!root && GetItemText(top) == kTitleRecycleBin)
            continue;
        for (HTREEITEM child = GetChildItem(top); child; child = GetNextSiblingItem(child)) {
            CTreeGroup* group = GetTreeGroup(child);
            // The kind test keeps a formula with the same text from passing as the group. The
            // comparison is case-sensitive, unlike the one for roots.
            if (group && group->kind == kTreeGroupGroup && GetItemText(child) == name)
                return child;
        }
    }
    return nullptr;
}

// From a formula item it searches that item's level first, itself included, then the item's
// children. From any other item it looks only at direct children, so a formula inside a group is
// not found from the root above it.
HTREEITEM CTreeCtrlFormula::FindFormulaItem(LPCSTR name, HTREEITEM item) const {
    auto matches = [&](HTREEITEM candidate) {
        CExpression* formula = nullptr;
        if (CTreeGroup* group = GetTreeGroup(candidate); group && group->kind == kTreeGroupFormula)
            formula = FormulaOfValue(group->value);
        return formula && platform::NamesEqualNoCase(formula->name.GetString(), name);
    };
    auto searchFrom = [&](HTREEITEM first) -> HTREEITEM {
        for (HTREEITEM candidate = first; candidate; candidate = GetNextSiblingItem(candidate)) {
            if (matches(candidate))
                return candidate;
        }
        return nullptr;
    };
    CTreeGroup* group = GetTreeGroup(item);
    if (group && group->kind == kTreeGroupFormula) {
        HTREEITEM parent = GetParentItem(item);
        if (HTREEITEM found = searchFrom(parent ? GetChildItem(parent) : GetRootItem()))
            return found;
    }
    return searchFrom(GetChildItem(item));
}

CTreeGroup* CTreeCtrlFormula::FindItemData(CExpression* formula, BOOL select) {
    for (INT_PTR i = 0; i < m_treeGroups.GetSize(); ++i) {
        CTreeGroup* group = m_treeGroups[i];
        // Compared by address, not by name, and group records without a value are passed over.
        // When several items show the formula, the one whose record was added first wins.
        if (!group->value || FormulaOfValue(group->value) != formula)
            continue;
        if (select) {
            if (HTREEITEM parent = GetParentItem(group->item))
                Expand(parent, TVE_EXPAND);
            EnsureVisible(group->item);
            SelectItem(group->item);
        }
        return group;
    }
    return nullptr;
}

BOOL CTreeCtrlFormula::HasTitle(LPCSTR text) const {
    return platform::NamesEqualNoCase(m_title.GetString(), text ? text : "");
}

BYTE CTreeCtrlFormula::GetKind() const {
    return KindOfTitle(KindFileName());
}

CString CTreeCtrlFormula::KindFileName() const {
    // A kind file name, when set, overrides the title, and GetKind follows it.
    return m_kindFileName.IsEmpty() ? m_title : m_kindFileName;
}

BOOL CTreeCtrlFormula::IsInKindRoot(HTREEITEM item) const {
    HTREEITEM root = item;
    // Climbs to the top-level item, whose title alone decides.
    while (root && GetParentItem(root))
        root = GetParentItem(root);
    if (!root)
        return FALSE;
    const BYTE kind = KindOfTitle(GetItemText(root));
    // The special roots of kinds 17 and 18 do not count.
    return kind == 1 || kind == 2 || kind == 4 || kind == 8;
}

int CTreeCtrlFormula::GetCheckState(HTREEITEM item) const {
    // The state image number sits in bits 12 to 15 and counts from 1, with 0 for no image. A state
    // of 0x2000 gives image 2 and so returns 1, checked; no image reads as unchecked.
    const UINT image = GetItemState(item, TVIS_STATEIMAGEMASK) >> 12;
    return image > 0 ? static_cast<int>(image) - 1 : 0;
}
