// The tree quote display under the mouse and the keys: clicks that choose a group or an instrument,
// the up and down arrows, the double click that gives the chart the page's width, and the context
// menus of groups and instruments.
#include "lmr/grid/grid_table_tree_display.h"

#include "common/controls/zov_menu.h"
#include "lmr/grid/comprehensive_side_columns.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"

namespace {

constexpr char kSelfSelectBlock[] = "自选商品";

struct MenuEntry {
    UINT command;
    const char* text;
};
const MenuEntry kInstrumentMenuItems[] = {{kTreeMoveToFrontCommand, "移到最前"},
                                          {kPriceAlarmCommand, "价格预警"},
                                          {kBlockWizardCommand, "合约管理"},
                                          {kTreeDeleteContractCommand, "删除合约"},
                                          {kAddToBlockCommand, "加入到自选"}};
const MenuEntry kSortMenuItems[] = {{kTreeDefaultSortCommand, "默认排序"},
                                    {kTreeCodeSortCommand, "代码排序"},
                                    {kTreePriceSortCommand, "价格排序"},
                                    {kTreeChangeSortCommand, "涨跌幅排序"}};
const MenuEntry kInstrumentMenuTail[] = {{kBatchAddToBlockCommand, "批量加入到自选"},
                                         {kCompanyInfoCommand, "合约资料\tF10"}};
const MenuEntry kGroupMenuItems[] = {{kTreeAddBlockCommand, "添加板块"},
                                     {kTreeDeleteBlockCommand, "删除板块"},
                                     {kBlockWizardCommand, "合约管理"},
                                     {kManageBlocksCommand, "管理板块"}};

// Items keep the order of their table, so a table's order is the order on screen.
void AppendItems(CMenu& menu, const MenuEntry* items, size_t count) {
    for (size_t i = 0; i < count; ++i)
        menu.AppendMenu(MF_STRING, items[i].command, items[i].text);
}

// The menu of the id as the resource holds it (popup "__Tree__").
void BuildTreeMenu(CZovMenu& menu, UINT menuId) {
    menu.CreatePopupMenu();
    // An id other than kGroupMenu falls through to the instrument menu.
    if (menuId == CGridTableTreeDisplay::kGroupMenu) {
        AppendItems(menu, kGroupMenuItems, std::size(kGroupMenuItems));
        return;
    }
    AppendItems(menu, kInstrumentMenuItems, std::size(kInstrumentMenuItems));
    CMenu sort;
    sort.CreatePopupMenu();
    AppendItems(sort, kSortMenuItems, std::size(kSortMenuItems));
    // A submenu appended with MF_POPUP is destroyed together with its parent menu. Detach takes
    // the handle from the local CMenu, whose destructor would otherwise destroy the submenu before
    // the menu is shown.
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sort.Detach()), "排序");
    AppendItems(menu, kInstrumentMenuTail, std::size(kInstrumentMenuTail));
}

} // namespace

// Mouse clicks and the arrow keys share this path: the header gets the first chance, then an
// instrument is picked, made current, passed on and remembered. The keys send their direction in
// the flags and the position 0,0, which lies left of the labels, as those start at 10.
void CGridTableTreeDisplay::OnTreeClick(UINT flags, int x, int y) {
    if (m_tree == nullptr || OnHeaderClick(x, y))
        return;
    // An arrow key has no meaningful position, so just a mouse click must land on an item.
    if (flags != kNextInstrument && flags != kPreviousInstrument) {
        POINT point{x, y};
        m_tree->ScreenToClient(&point);
        if (m_tree->HitTest(CPoint(point)) == nullptr)
            return;
    }
    const HTREEITEM item = PickInstrumentItem(flags);
    if (item == nullptr)
        return;
    TakeInstrument(RecordOf(item));
    OnStockSelected();
    SaveSelection(TRUE);
}

// Works from the tree's selection, not from the clicked point, so the tree must have moved its
// selection before a click gets here. Null means that no instrument was chosen; a selected group
// is still noted as the shown one.
HTREEITEM CGridTableTreeDisplay::PickInstrumentItem(UINT flags) {
    const HTREEITEM selected = m_tree->GetSelectedItem();
    if (selected == nullptr)
        return nullptr;
    if (!IsInstrumentItem(selected)) {
        m_shownGroup = m_tree->GetItemText(selected);
        return nullptr;
    }
    if (flags == kNextInstrument || flags == kPreviousInstrument) {
        // Stepping between siblings keeps the arrows inside one group. At its first or last
        // instrument the sibling is null, so the selection and the current instrument stay as they
        // are.
        const HTREEITEM item = flags == kNextInstrument ? m_tree->GetNextSiblingItem(selected)
                                                        : m_tree->GetPrevSiblingItem(selected);
        if (item != nullptr)
            m_tree->SelectItem(item);
        return item;
    }
    if (HTREEITEM parent = m_tree->GetParentItem(selected))
        m_shownGroup = m_tree->GetItemText(parent);
    return selected;
}

// The result is 1 for all keys, including those OnTreeKey ignores.
int CGridTableTreeDisplay::OnViewKey(UINT key, UINT repeat, UINT flags) {
    OnTreeKey(key, repeat, flags);
    return 1;
}

void CGridTableTreeDisplay::OnTreeKey(UINT key, UINT repeat, UINT flags) {
    switch (key) {
    // These keys end here and do not reach the base view's key handling.
    case VK_SPACE:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
        return;
    case VK_UP:
        OnTreeClick(kPreviousInstrument, 0, 0);
        return;
    case VK_DOWN:
        OnTreeClick(kNextInstrument, 0, 0);
        return;
    default:
        // The view's own handling of the key (its objects, then the page's current page); the key
        // handler would hand the key back here without end.
        if (m_pDrivenView != nullptr)
            CUOBaseView::OnViewKey(key, repeat, flags);
    }
}

// The header is cut out by its present height, so a double click on an expanded header's further
// rows is ignored too.
void CGridTableTreeDisplay::OnTreeDoubleClick(UINT /*flags*/, int x, int y) {
    RECT header;
    GetDrawRect(&header);
    header.bottom = header.top + GetHeaderHeight();
    if (PtInRect(&header, POINT{x, y}))
        return;
    ShowSidePanels(FALSE);
}

// The page is sought two windows up. If a window is absent or is no CViewCutPage, the pointer
// passed on is null.
void CGridTableTreeDisplay::ShowSidePanels(BOOL show) {
    CWnd* parent = GetParent();
    CWnd* above = parent != nullptr ? parent->GetParent() : nullptr;
    ShowComprehensiveSideColumns(dynamic_cast<CViewCutPage*>(above), show);
}

void CGridTableTreeDisplay::PopupMenu(UINT menuId, const std::vector<UINT>& removed) {
    CZovMenu menu;
    BuildTreeMenu(menu, menuId);
    // Commands are taken out after building, so one table serves both the full and the reduced
    // menu. A command the menu does not hold, such as kRenameGroup here, is not found and changes
    // nothing.
    for (UINT command : removed)
        menu.DeleteMenu(command, MF_BYCOMMAND);
    // The menu opens at the mouse pointer, whatever coordinates the calling handler received.
    POINT pointer{};
    ::GetCursorPos(&pointer);
    TrackGridPopupMenu(GetActiveChildFrame(), &menu, pointer.x, pointer.y, TPM_RIGHTBUTTON, 0);
    menu.DestroyMenu();
}

// Labels are tried first, then the tree. An instrument gets the menu of its group, the empty area
// a shorter one, and a group item in the tree none at all.
void CGridTableTreeDisplay::ShowTreeMenu(UINT /*flags*/, int x, int y) {
    m_menuOnEmpty = FALSE;
    const POINT point{x, y};
    for (const stTreeParentName* label : m_labels) {
        if ((m_headerExpanded || label->rect.bottom <= 20) && PtInRect(&label->rect, point)) {
            m_menuTarget = label->name;
            std::vector<UINT> removed;
            // Protected groups lose the delete entry, so the menu offers no way to delete them.
            if (IsProtectedBlockName(label->name))
                removed = {kTreeDeleteBlockCommand, kRenameGroup};
            PopupMenu(kGroupMenu, removed);
            return;
        }
        m_menuTarget.Empty();
    }
    if (m_tree == nullptr)
        return;
    POINT inTree{x, y};
    m_tree->ScreenToClient(&inTree);
    const HTREEITEM hit = m_tree->GetSafeHwnd() != nullptr ? m_tree->HitTest(CPoint(inTree)) : nullptr;
    std::vector<UINT> removed;
    if (hit != nullptr && !IsInstrumentItem(hit))
        return;
    if (hit != nullptr) {
        m_menuTarget = m_shownGroup;
        // An instrument already in this block needs no command that adds it there.
        if (m_shownGroup.CompareNoCase(kSelfSelectBlock) == 0)
            removed.push_back(kAddToBlockCommand);
    } else {
        // No instrument lies under the pointer, so the two commands removed next would have
        // nothing to act on.
        m_menuOnEmpty = TRUE;
        removed = {kPriceAlarmCommand, kAddToBlockCommand};
    }
    PopupMenu(kInstrumentMenu, removed);
}

// Here the position is used as the tree's own client coordinates, and a group item does get the
// group menu. In mini mode no menu opens.
void CGridTableTreeDisplay::ShowPageContextMenu(UINT /*flags*/, int x, int y) {
    if (m_tree == nullptr || m_tree->GetModeWord() == CTreeQuoteControl::kMiniMode ||
        m_tree->GetSafeHwnd() == nullptr)
        return;
    const HTREEITEM hit = m_tree->HitTest(CPoint(x, y));
    if (hit != nullptr && !IsInstrumentItem(hit)) {
        std::vector<UINT> removed;
        if (IsProtectedBlockName(m_tree->GetItemText(hit)))
            removed = {kTreeDeleteBlockCommand, kRenameGroup};
        PopupMenu(kGroupMenu, removed);
        return;
    }
    std::vector<UINT> removed;
    if (hit == nullptr)
        removed = {kPriceAlarmCommand, kAddToBlockCommand};
    PopupMenu(kInstrumentMenu, removed);
}
