// The manager's look-ups over its kind trees, the trees it fills inside other windows, and the
// formulas other trees hand over to it.
#include "formix/library/dlg_formula_man.h"

#include "formix/library/formix_state.h"
#include "formix/tree/formula_change_notice.h"
#include "formix/tree/formula_item_record.h"
#include "formix/tree/formula_kinds.h"
#include "formix/tree/tree_ctrl_formula.h"

#include "common/formula/express_request.h"
#include "common/formula/formula_definition.h"
#include "common/formula/formula_keys.h"
#include "common/formula/formula_text.h"
#include "common/formula/symbol_table.h"
#include "common/formula/value_kinds.h"

#include "platform/base/name_case.h"

namespace {

// Copy options of the trees other windows embed.
constexpr int kEmbedCopy = 0x10000;
// Takes the place of 0x10000 for the first tree that CopyTreesInto copies; the later trees keep
// 0x10000.
constexpr int kEmbedFirstTreeCopy = 0x20000;
// Holds kEmbedCopy and kEmbedWithoutGroups together with bit 8.
constexpr int kEmbedPickerCopy = 0x90008;
constexpr int kEmbedWithoutGroups = 0x80000;
// Includes kEmbedRemoveEmptyRoots (0x220000 is 0x200000 plus 0x20000), so FillEmbeddedTree also
// removes the empty roots of a tree filled with it.
constexpr int kEmbedKindRootsDropped = 0x220000;
constexpr int kEmbedRemoveEmptyRoots = 0x200000;
constexpr DWORD kEmbeddedTreeStyle =
    WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS;
constexpr UINT kEmbeddedTreeId = 1001;
// The order in which requested kinds are copied into an embedded tree. It differs from the tab
// order in TabOfKind, where 4 comes before 2.
constexpr BYTE kEmbedKinds[] = {1, 2, 4, 8};

// "Compile Drag Data" codes the manager answers.
constexpr WPARAM kDragShowFormula = 0x1002;
constexpr WPARAM kDragFrequentMark = 0x100C;

// A dropped formula kept by the entry it replaces.
constexpr int kDropReuseEntry = 1;
constexpr char kOtherGroup[] = "其它";

// Kinds are single bits and tabs are positions, and the two orders differ: kind 4 is on tab 1 and
// kind 2 on tab 2. Any other value gives -1, which callers must check before selecting a tab.
int TabOfKind(BYTE kind) {
    switch (kind) {
    case 1:
        return 0;
    case 4:
        return 1;
    case 2:
        return 2;
    case 8:
        return 3;
    default:
        return -1;
    }
}

} // namespace

CImageList* CDlgFormulaMan::TreeImages() {
    return Formix().treeImages;
}

// Gives null until the image list has been created, so callers must be ready to go without check
// boxes.
CImageList* CDlgFormulaMan::CheckBoxImages() {
    return m_checkBoxImages.GetSafeHandle() ? &m_checkBoxImages : nullptr;
}

// A tree's kind is worked out from its title, so changing m_title changes what this finds. The
// first match wins, and null means that no tree has the kind.
CTreeCtrlFormula* CDlgFormulaMan::FindTreeByKind(BYTE kind) {
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i) {
        if (KindOfTitle(m_trees[i]->m_title) == kind)
            return m_trees[i];
    }
    return nullptr;
}

CTreeCtrlFormula* CDlgFormulaMan::FindTreeForFormula(CExpression* formula) {
    return formula ? FindTreeByKind(formula->kind) : nullptr;
}

CTreeCtrlFormula* CDlgFormulaMan::FindTreeByTitle(LPCSTR title) {
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i) {
        if (m_trees[i]->HasTitle(title))
            return m_trees[i];
    }
    return nullptr;
}

// Copies the manager's trees in their order. When options hold 0x10000, the first tree gets
// 0x20000 in its place: 0x90008 becomes 0xA0008 for tree 0 and stays 0x90008 for the rest. The
// answer is 0 for a null target and otherwise 1, even when there was no tree to copy.
int CDlgFormulaMan::CopyTreesInto(CTreeCtrlFormula* target, int options) {
    if (!target)
        return 0;
    for (INT_PTR i = 0; i < m_trees.GetSize(); ++i) {
        int treeOptions = options;
        if (options & kEmbedCopy)
            treeOptions = (options & ~kEmbedCopy) | (i == 0 ? kEmbedFirstTreeCopy : kEmbedCopy);
        target->CopyFrom(m_trees[i], treeOptions, 0);
    }
    return 1;
}

// The low four bits of requestType select the kinds: 5 is 1 + 4 and copies those two trees,
// skipping a kind that has no tree. With no bit set, the whole set goes through CopyTreesInto,
// which treats the first tree differently; the path by kind passes the options unchanged.
void CDlgFormulaMan::FillEmbeddedTree(CTreeCtrlFormula* tree, const ExternParam& param) {
    const short kinds = static_cast<short>(param.requestType & 0xF);
    if (kinds != 0) {
        for (BYTE kind : kEmbedKinds) {
            if (CTreeCtrlFormula* source = (kinds & kind) ? FindTreeByKind(kind) : nullptr)
                tree->CopyFrom(source, param.copyOptions, param.param);
        }
    } else {
        CopyTreesInto(tree, param.copyOptions);
    }
    // Done after the last copy, when it is known which roots stayed empty.
    if (param.copyOptions & kEmbedRemoveEmptyRoots)
        tree->RemoveEmptyRoots();
}

// Builds a tree that covers the client area of the request's owner window, fills it, and keeps its
// fill parameters in m_embeddedTrees so that RefreshEmbeddedTrees can repeat the fill. Answers
// null when there is no request, no live window, or the control can't be created.
CTreeCtrlFormula* CDlgFormulaMan::CreateEmbeddedTree(ExpressRequest* request) {
    auto* window = request ? static_cast<CWnd*>(request->owner) : nullptr;
    if (!window || !window->GetSafeHwnd())
        return nullptr;
    CRect client;
    window->GetClientRect(&client);
    auto* tree = new CTreeCtrlFormula("");
    if (!tree->Create(kEmbeddedTreeStyle, client, window, kEmbeddedTreeId)) {
        delete tree;
        return nullptr;
    }
    if (Formix().treeImages)
        tree->SetImageList(Formix().treeImages, TVSIL_NORMAL);
    tree->m_manager = this;
    tree->m_mode = kTreeModeEmbedded;
    const int type = request->type;
    const int param = request->args[0];
    // Type 0x405 keeps the plain 0x10000, while 0x415 has 1 in its 0xF0 part and gets the picker
    // options.
    int options = kEmbedCopy;
    if ((type & 0x700) && (type & 0xF0) == 0x10)
        options = kEmbedPickerCopy;
    // A non-zero top byte in the first argument swaps the option bits: 0x90008 loses 0x80000 and
    // gains 0x220000, which gives 0x230008.
    if (param & 0xFF000000)
        options = (options & ~kEmbedWithoutGroups) | kEmbedKindRootsDropped;
    // Without kind bits the parameter and type are stored as 0, so later refills also take the
    // path that copies the whole set.
    ExternParam stored{options, 0, 0};
    if (static_cast<short>(type & 0xF) != 0)
        stored = ExternParam{options, param, type};
    m_embeddedTrees[tree] = stored;
    FillEmbeddedTree(tree, stored);
    return tree;
}

// Refills the existing controls with their stored parameters and doesn't create them anew, so the
// pointers that CreateEmbeddedTree handed out stay valid.
void CDlgFormulaMan::RefreshEmbeddedTrees() {
    for (auto& [tree, param] : m_embeddedTrees) {
        tree->ClearKindRoots();
        FillEmbeddedTree(tree, param);
    }
}

// Takes a formula dropped from another tree into the formula map and the matching kind tree. A
// free name gives a new entry. A taken name either overwrites the existing entry, when flags has
// bit 1, or gets a new unique name. Nothing happens without a formula or a map.
void CDlgFormulaMan::AddDroppedFormula(FormulaItemRecord& record, int flags) {
    CMapVariabile* map = Formix().formulaMap;
    CExpression* dropped = FormulaOfValue(record.value);
    if (!dropped || !map)
        return;
    CString name = dropped->name;
    CValue* existing = nullptr;
    const bool taken = LookupFormula(map, name, dropped->kind, existing);
    // The cast relies on the ValueIsExpValue flag. A taken name whose value lacks it is treated as
    // a clash and renamed, even when reuse was asked for.
    auto* reused = taken && (flags & kDropReuseEntry) && existing && (existing->flags & ValueIsExpValue)
                       ? static_cast<CExpValue*>(existing)
                       : nullptr;
    if (taken && !reused) {
        const CString key = MakeUniqueName(MakeFormulaKey(name, dropped->kind), name, map);
        // For a kind with a key character, the map key is that character followed by the name, so
        // it is cut off to get the plain name back.
        name = KindKeyChar(dropped->kind) ? key.Mid(1) : key;
    }
    CExpValue* entry = reused;
    if (reused) {
        reused->CopyFrom(dropped);
    } else {
        auto* formula = new CExpression;
        formula->name = name;
        formula->CopyFrom(dropped);
        entry = new CExpValue(formula);
    }
    // Sent for a new and a reused entry alike. A reused one is finished here, as it already has
    // its place in the map; a new one is added to the map after the notice.
    ReportFormulaChange(entry->GetExpression(), 0, '&');
    if (reused)
        return;
    AddFormula(map, name, entry);
    const CString group = record.text.IsEmpty() ? CString(kOtherGroup) : record.text;
    // The place in the tree follows the record's kind, while the map entry uses the formula's own
    // kind.
    const BYTE recordKind = record.kind;
    const bool fileKind = recordKind == 1 || recordKind == 2 || recordKind == 4 || recordKind == 8;
    const CString title = fileKind ? TitleOfKind(recordKind) : CString(kOtherGroup);
    CTreeCtrlFormula* tree = FindTreeByTitle(title);
    // An unknown kind looks for a tree titled 其它 and then falls back to the indicators, where it
    // is inserted as kind 1. If that tree is missing too, the formula stays in the map without a
    // tree item.
    if (!tree)
        tree = FindTreeByTitle(kTitleIndicators);
    if (tree)
        tree->InsertFormulaItem(title, fileKind ? recordKind : 1, group, entry, nullptr, 0);
}

LRESULT CDlgFormulaMan::OnDragMessage(WPARAM code, LPARAM formula) {
    return OnDragCommand(code, formula);
}

// Also called directly by UOShowExpression, without a message. A null formula or an unknown code
// answers 0. Showing a formula answers 1 only when its item is found, while the frequent mark
// answers 1 even if there is no item to change.
LRESULT CDlgFormulaMan::OnDragCommand(WPARAM code, LPARAM formulaParam) {
    auto* formula = reinterpret_cast<CExpression*>(formulaParam);
    if (!formula)
        return 0;
    CTreeCtrlFormula* tree = FindTreeForFormula(formula);
    if (code == kDragShowFormula) {
        const int tab = TabOfKind(formula->kind);
        if (tab < 0)
            return 0;
        SelectTab(tab);
        ShowTree(tree, TRUE);
        return tree && tree->FindItemData(formula, TRUE) ? 1 : 0;
    }
    if (code == kDragFrequentMark) {
        // The mask limits the change to the bold state, so a state of 0 takes bold away and leaves
        // the item's other states alone.
        if (CTreeGroup* data = tree ? tree->FindItemData(formula, FALSE) : nullptr)
            tree->SetItemState(data->item, formula->TestFlag(1) ? TVIS_BOLD : 0, TVIS_BOLD);
        return 1;
    }
    return 0;
}
