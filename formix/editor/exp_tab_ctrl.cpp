/*
 * Builds the four tabs and the formula tree below them, and refills the tree from the manager's
 * kind trees when the selected tab changes. OnCreate and PreSubclassWindow both build through
 * MakeTabsAndTree, and OnSize keeps the tree fitted under the tab row. ShowView asks the tree
 * which roots it has before clearing them, so the tree itself carries the choice of kinds from one
 * view to the next.
 */
#include "formix/editor/exp_tab_ctrl.h"

#include "formix/tree/formula_kinds.h"
#include "formix/tree/formula_tree_manager.h"

#include "platform/window/message_map.h"

namespace {

struct ViewTab {
    const char* text;
    int copyOptions;
};
// Groups kept; groups dropped; and only the frequently used or the user's own formulas.
constexpr ViewTab kViewTabs[CExpTabCtrl::kTabCount] = {
    {"公式组", 0}, {"所有", 0x80000}, {"常用", 0x80001}, {"自编", 0x80020}};

constexpr DWORD kTreeStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

} // namespace

IMPLEMENT_DYNAMIC(CExpTabCtrl, CZovTabCtrl)

BEGIN_MESSAGE_MAP(CExpTabCtrl, CZovTabCtrl)
ON_NOTIFY_REFLECT(TCN_SELCHANGE, &CExpTabCtrl::OnSelectionChanged)
ON_NOTIFY_REFLECT(TCN_KEYDOWN, &CExpTabCtrl::OnQuietNotice)
ON_NOTIFY_REFLECT(TCN_SELCHANGING, &CExpTabCtrl::OnQuietNotice)
ON_NOTIFY_REFLECT(NM_CLICK, &CExpTabCtrl::OnQuietNotice)
ON_NOTIFY_REFLECT(NM_RCLICK, &CExpTabCtrl::OnQuietNotice)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CExpTabCtrl::CExpTabCtrl() : m_tree("") {}

CExpTabCtrl::~CExpTabCtrl() = default;

CTreeCtrlFormula* CExpTabCtrl::GetTree() {
    return m_tree.GetSafeHwnd() ? &m_tree : nullptr;
}

int CExpTabCtrl::CopyOptionsOf(int tab) {
    // An index outside the table, such as the -1 of a tab control without a selection, gets 0, the
    // same options as the first tab.
    return tab >= 0 && tab < kTabCount ? kViewTabs[tab].copyOptions : 0;
}

void CExpTabCtrl::MakeTabsAndTree(bool placeTree) {
    for (int tab = 0; tab < kTabCount; ++tab)
        InsertItem(tab, kViewTabs[tab].text);
    // The tree starts with an empty rectangle and gets its real one from PlaceTree.
    m_tree.Create(kTreeStyle, CRect(0, 0, 0, 0), this, kTreeId);
    m_tree.m_mode = kTreeModeConditions;
    if (placeTree)
        PlaceTree();
}

int CExpTabCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CZovTabCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    // No placing yet: the WM_SIZE that follows creation does it through OnSize.
    MakeTabsAndTree(false);
    return 0;
}

void CExpTabCtrl::PreSubclassWindow() {
    // A control that is taken over already has its size, so the tree is placed at once instead of
    // waiting for a WM_SIZE.
    MakeTabsAndTree(true);
    CZovTabCtrl::PreSubclassWindow();
}

void CExpTabCtrl::PlaceTree() {
    if (!m_tree.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // The tree begins where the tab row ends, so the tabs stay usable.
    CRect tab;
    // The tree overlaps the tab's rectangle by one pixel. With a tab bottom of 22 and a client
    // bottom of 200 it starts at 21 and is 179 high; with a client bottom of 15 the height is held
    // at 0 instead of -6.
    const int top = GetItemCount() > 0 && CZovTabCtrl::GetItemRect(0, &tab) ? tab.bottom - 1 : client.top;
    m_tree.MoveWindow(client.left, top, client.Width(), std::max(0, static_cast<int>(client.bottom) - top));
}

void CExpTabCtrl::OnSize(UINT nType, int cx, int cy) {
    CZovTabCtrl::OnSize(nType, cx, cy);
    // A zero size, as when minimized, leaves the tree where it was.
    if (cx != 0 && cy != 0)
        PlaceTree();
}

void CExpTabCtrl::ShowView(int tab) {
    IFormulaTreeManager* manager = FormulaTreeManager();
    if (!m_tree.GetSafeHwnd() || !manager)
        return;
    int currentPicking = 0;
    int combined = 0;
    // Must be read before ClearKindRoots, which removes the roots this answer describes.
    const int kinds = m_tree.GetRootKinds(currentPicking, combined);
    m_tree.ShowWithManager(manager);
    if (combined && m_combinedItems)
        m_combinedItems->Free();
    m_tree.ClearKindRoots();
    if (currentPicking)
        m_tree.InsertSpecialRoot(kCurrentPickingKind);
    if (combined) {
        m_tree.InsertSpecialRoot(kKindCombinedCondition);
        // Every change of the list was saved when it was made, so the file holds what was shown.
        if (m_combinedItems)
            m_combinedItems->Load(&m_tree);
    }
    // The kinds are single bits: a mask of 5 copies the trees of kinds 1 and 4 and passes over 2
    // and 8. A kind the manager has no tree for is left out.
    for (BYTE kind : {1, 2, 4, 8}) {
        CTreeCtrlFormula* source = (kinds & kind) ? manager->FindTreeByTitle(TitleOfKind(kind)) : nullptr;
        if (source)
            m_tree.CopyFrom(source, CopyOptionsOf(tab), 0);
    }
    if (HTREEITEM first = m_tree.GetRootItem()) {
        m_tree.Expand(first, TVE_EXPAND);
        m_tree.SelectItem(first);
    }
}

void CExpTabCtrl::OnSelectionChanged(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
    ShowView(GetCurSel());
}

// Handling these reflected notices here ends their routing to the parent dialog. The zero result
// also lets a TCN_SELCHANGING go ahead.
void CExpTabCtrl::OnQuietNotice(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}

void CExpTabCtrl::OnDestroy() {
    if (m_tree.GetSafeHwnd())
        m_tree.DestroyWindow();
    CZovTabCtrl::OnDestroy();
}
