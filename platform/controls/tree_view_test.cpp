/*
 * Runs the tree control in a real window and checks both what its methods return and what its
 * parent is told. The fixture creates the parent, MakeTree fills a tree of six items and clears
 * the parent's log, and each test then acts through methods, messages or simulated input. Tests
 * read notifications back from parent.log, and set parent.answer where the parent's reply matters.
 * Two tests build their own contents instead of using the sample items.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/image_list_drag.h"
#include "platform/controls/tree_view.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::Click;
using platform::testing::NotifyParent;

const UINT kTreeId = 1001;

class TreeViewTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // Gives the size of the structure that belongs to each notification code. A test that
        // reads a record with As<NMTREEVIEW>() or the like needs its code listed here with that
        // type; an unlisted code counts as a bare NMHDR.
        parent.recordSize = [](UINT code) -> size_t {
            switch (code) {
            case TVN_SELCHANGING:
            case TVN_SELCHANGED:
            case TVN_ITEMEXPANDING:
            case TVN_ITEMEXPANDED:
            case TVN_BEGINDRAG:
            case TVN_DELETEITEM:
                return sizeof(NMTREEVIEW);
            case TVN_GETDISPINFO:
            case TVN_BEGINLABELEDIT:
            case TVN_ENDLABELEDIT:
                return sizeof(NMTVDISPINFO);
            case TVN_GETINFOTIP:
                return sizeof(NMTVGETINFOTIP);
            case NM_CUSTOMDRAW:
                return sizeof(NMTVCUSTOMDRAW);
            case TVN_KEYDOWN:
                return sizeof(NMTVKEYDOWN);
            default:
                return sizeof(NMHDR);
            }
        };
        parent.Create();
    }

    // 股票 (上海 (600000, 600001), 深圳), 期货 — with item data 1..6 in that order.
    void MakeTree(DWORD style = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS) {
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 300, 200),
                                CWnd::FromHandle(parent.hwnd), kTreeId));
        // TVIF_PARAM must be in the mask, or the numbers 1 to 6 would be ignored and the tests
        // that identify items by lParam would see 0.
        stocks = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "股票", 0, 0, 0, 0, 1, TVI_ROOT, TVI_LAST);
        shanghai = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "上海", 0, 0, 0, 0, 2, stocks, TVI_LAST);
        a = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "600000", 0, 0, 0, 0, 3, shanghai, TVI_LAST);
        b = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "600001", 0, 0, 0, 0, 4, shanghai, TVI_LAST);
        shenzhen = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "深圳", 0, 0, 0, 0, 5, stocks, TVI_LAST);
        futures = tree.InsertItem(TVIF_TEXT | TVIF_PARAM, "期货", 0, 0, 0, 0, 6, TVI_ROOT, TVI_LAST);
        // Pending messages are run before the log is cleared, so a test starts with no
        // notification left over from the setup.
        platform::testing::RunUntilIdle();
        parent.log.clear();
    }
    // A client point 3 pixels inside the label's left edge and halfway down it. The item has to be
    // visible, since GetItemRect fails for one under a collapsed parent.
    POINT LabelPoint(HTREEITEM item) {
        CRect r;
        EXPECT_TRUE(tree.GetItemRect(item, &r, TRUE));
        return POINT{r.left + 3, r.CenterPoint().y};
    }

    // Declared before tree, so C++ destroys tree first and the parent object is still there while
    // that happens.
    NotifyParent parent;
    CTreeCtrl tree;
    HTREEITEM stocks{}, shanghai{}, a{}, b{}, shenzhen{}, futures{};
};

TEST_F(TreeViewTest, ItemsFormATreeThatCanBeWalked) {
    MakeTree();
    EXPECT_EQ(tree.GetCount(), 6u);
    EXPECT_EQ(tree.GetRootItem(), stocks);
    EXPECT_EQ(tree.GetNextSiblingItem(stocks), futures);
    EXPECT_EQ(tree.GetPrevSiblingItem(futures), stocks);
    EXPECT_EQ(tree.GetNextSiblingItem(futures), nullptr);
    EXPECT_EQ(tree.GetChildItem(stocks), shanghai);
    EXPECT_EQ(tree.GetParentItem(b), shanghai);
    EXPECT_EQ(tree.GetParentItem(stocks), nullptr);
    EXPECT_TRUE(tree.ItemHasChildren(shanghai));
    EXPECT_FALSE(tree.ItemHasChildren(a));
    EXPECT_EQ(tree.GetItemText(shenzhen), "深圳");
    EXPECT_EQ(tree.GetItemData(b), 4u);

    // Only expanded branches are visible.
    EXPECT_EQ(tree.GetNextVisibleItem(stocks), futures);
    tree.Expand(stocks, TVE_EXPAND);
    EXPECT_EQ(tree.GetNextVisibleItem(stocks), shanghai);
    EXPECT_EQ(tree.GetNextVisibleItem(shanghai), shenzhen);
    EXPECT_EQ(tree.GetLastVisibleItem(), futures);

    // TVI_SORT places the item by its text among the siblings: 600000A comes after 600000 and
    // before 600001.
    HTREEITEM sorted = tree.InsertItem("600000A", shanghai, TVI_SORT);
    EXPECT_EQ(tree.GetNextSiblingItem(a), sorted);
    HTREEITEM first = tree.InsertItem("北京", shanghai, TVI_FIRST);
    EXPECT_EQ(tree.GetChildItem(shanghai), first);

    // Deleting a branch tells the parent of every item in it, children first.
    parent.log.clear();
    EXPECT_TRUE(tree.DeleteItem(shanghai));
    std::vector<LPARAM> deleted;
    for (auto& n : parent.log)
        if (n.code == TVN_DELETEITEM)
            deleted.push_back(n.As<NMTREEVIEW>().itemOld.lParam);
    // The five are 600000, 600001, 600000A, 北京 and 上海 itself. The two added above have no data, so
    // only the last entry, 2 for 上海, can be told by its value.
    EXPECT_EQ(deleted.size(), 5u);
    EXPECT_EQ(deleted.back(), 2);
    // Six items plus two added minus five deleted leaves three: 股票, 深圳 and 期货.
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(tree.GetChildItem(stocks), shenzhen);
    EXPECT_EQ(tree.GetItemText(a), ""); // a stale handle reads nothing
    EXPECT_FALSE(tree.DeleteItem(a));
    EXPECT_TRUE(tree.DeleteAllItems());
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(TreeViewTest, ExpandingOnDemandLetsTheParentAddChildren) {
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 300, 200),
                            CWnd::FromHandle(parent.hwnd), kTreeId));
    TVINSERTSTRUCT tvis{};
    tvis.hParent = TVI_ROOT;
    tvis.hInsertAfter = TVI_LAST;
    tvis.item.mask = TVIF_TEXT | TVIF_CHILDREN | TVIF_PARAM;
    tvis.item.pszText = const_cast<LPSTR>("C:");
    // The control does not store whether this item has children but asks the parent with
    // TVN_GETDISPINFO each time it needs to know.
    tvis.item.cChildren = I_CHILDRENCALLBACK;
    tvis.item.lParam = 42;
    HTREEITEM drive = tree.InsertItem(&tvis);
    int fills = 0;
    // Plays a parent that fills a branch late: it claims one child when asked, and adds the real
    // children while the expansion is under way. Returning 0 lets the expansion go on.
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TVN_GETDISPINFO) {
            auto* info = reinterpret_cast<NMTVDISPINFO*>(hdr);
            if (info->item.mask & TVIF_CHILDREN)
                info->item.cChildren = 1;
        }
        if (hdr->code == TVN_ITEMEXPANDING) {
            auto* nm = reinterpret_cast<NMTREEVIEW*>(hdr);
            // The same code is sent before a collapse, so without this test closing the branch
            // would add children too.
            if (nm->action == TVE_EXPAND) {
                ++fills;
                tree.InsertItem("Windows", nm->itemNew.hItem);
                tree.InsertItem("Program Files", nm->itemNew.hItem);
            }
        }
        return 0;
    };
    EXPECT_TRUE(tree.ItemHasChildren(drive));
    // No child exists yet at this point; the two items are inserted during this call, from the
    // TVN_ITEMEXPANDING answer.
    ASSERT_TRUE(tree.Expand(drive, TVE_EXPAND));
    // Whether it has children was asked first.
    ASSERT_NE(parent.Last(TVN_GETDISPINFO), nullptr);
    EXPECT_EQ(parent.Last(TVN_GETDISPINFO)->As<NMTVDISPINFO>().item.lParam, 42);
    // An exact match: the control asks for the child count alone, as the item's text was stored
    // when it was inserted.
    EXPECT_EQ(parent.Last(TVN_GETDISPINFO)->As<NMTVDISPINFO>().item.mask, static_cast<UINT>(TVIF_CHILDREN));
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(parent.Codes({TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}),
              (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    auto expanded = parent.Last(TVN_ITEMEXPANDED)->As<NMTREEVIEW>();
    EXPECT_EQ(expanded.action, static_cast<UINT>(TVE_EXPAND));
    EXPECT_EQ(expanded.itemNew.hItem, drive);
    EXPECT_EQ(expanded.itemNew.lParam, 42);
    EXPECT_TRUE(expanded.itemNew.state & TVIS_EXPANDED);
    EXPECT_EQ(tree.GetItemText(tree.GetChildItem(drive)), "Windows");
    // This bit is what silences the next expansion made by the program.
    EXPECT_EQ(tree.GetItemState(drive, TVIS_EXPANDEDONCE), static_cast<UINT>(TVIS_EXPANDEDONCE));

    // A program's second expansion is silent; the user's button click is announced each time.
    parent.log.clear();
    tree.Expand(drive, TVE_COLLAPSE);
    tree.Expand(drive, TVE_EXPAND);
    EXPECT_TRUE(parent.Codes({TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}).empty());
    tree.Expand(drive, TVE_COLLAPSE);
    CRect line;
    tree.GetItemRect(drive, &line, FALSE);
    UINT flags = 0;
    // With TVS_LINESATROOT a root item's button is at the left edge of its row, so x = 5 falls on
    // it; HitTest confirms this before the click relies on it.
    POINT button{5, line.CenterPoint().y};
    EXPECT_EQ(tree.HitTest(button, &flags), drive);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
    Click(tree, button);
    EXPECT_EQ(parent.Codes({TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}),
              (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));
    // The click was announced, so the parent filled the branch a second time. A parent that must
    // not add twice would have to look for existing children first.
    EXPECT_EQ(fills, 2);
    EXPECT_TRUE(tree.GetItemState(drive, TVIS_EXPANDED));

    // A refused expansion leaves the item closed.
    tree.Expand(drive, TVE_COLLAPSE | TVE_COLLAPSERESET);
    EXPECT_EQ(tree.GetChildItem(drive), nullptr);
    // Answers 1 to TVN_ITEMEXPANDING, which forbids the expansion, and 0 to everything else.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_ITEMEXPANDING; };
    EXPECT_FALSE(tree.Expand(drive, TVE_EXPAND));
    EXPECT_FALSE(tree.GetItemState(drive, TVIS_EXPANDED));
}

TEST_F(TreeViewTest, SelectionChangesCanBeRefused) {
    MakeTree();
    tree.Expand(stocks, TVE_EXPAND);
    ASSERT_TRUE(tree.SelectItem(shanghai));
    EXPECT_EQ(tree.GetSelectedItem(), shanghai);
    EXPECT_EQ(parent.Codes({TVN_SELCHANGING, TVN_SELCHANGED}),
              (std::vector<UINT>{TVN_SELCHANGING, TVN_SELCHANGED}));
    auto changed = parent.Last(TVN_SELCHANGED)->As<NMTREEVIEW>();
    EXPECT_EQ(changed.hdr.idFrom, kTreeId);
    EXPECT_EQ(changed.hdr.hwndFrom, tree.m_hWnd);
    // Nothing was selected before, so the old item in the notification is null.
    EXPECT_EQ(changed.itemOld.hItem, nullptr);
    EXPECT_EQ(changed.itemNew.hItem, shanghai);
    EXPECT_EQ(changed.itemNew.lParam, 2);
    EXPECT_EQ(changed.itemNew.mask, static_cast<UINT>(TVIF_HANDLE | TVIF_STATE | TVIF_PARAM));
    EXPECT_TRUE(changed.itemNew.state & TVIS_SELECTED);
    // TVC_UNKNOWN marks a change made by the program; the mouse and the keyboard have codes of
    // their own.
    EXPECT_EQ(changed.action, static_cast<UINT>(TVC_UNKNOWN));

    // The parent refuses to leave 上海.
    parent.log.clear();
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_SELCHANGING; };
    EXPECT_FALSE(tree.SelectItem(futures));
    EXPECT_EQ(tree.GetSelectedItem(), shanghai);
    Click(tree, LabelPoint(futures));
    EXPECT_EQ(tree.GetSelectedItem(), shanghai);
    // The first TVN_SELCHANGING comes from SelectItem, and the NM_CLICK with the second one from
    // the click. TVN_SELCHANGED is in the filter to show that it never came.
    EXPECT_EQ(parent.Codes({NM_CLICK, TVN_SELCHANGING, TVN_SELCHANGED}),
              (std::vector<UINT>{TVN_SELCHANGING, NM_CLICK, TVN_SELCHANGING}));
    auto refused = parent.Last(TVN_SELCHANGING)->As<NMTREEVIEW>();
    EXPECT_EQ(refused.action, static_cast<UINT>(TVC_BYMOUSE));
    EXPECT_EQ(refused.itemOld.hItem, shanghai);
    EXPECT_EQ(refused.itemNew.hItem, futures);

    // Accepted: the click is told before the selection moves.
    parent.answer = nullptr;
    parent.log.clear();
    HTREEITEM selectedAtClick = nullptr;
    // Reads the selection from inside the notification, because after Click returns the selection
    // has already moved and the order could not be seen.
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code == NM_CLICK)
            selectedAtClick = tree.GetSelectedItem();
        return 0;
    };
    Click(tree, LabelPoint(shenzhen));
    EXPECT_EQ(selectedAtClick, shanghai);
    EXPECT_EQ(tree.GetSelectedItem(), shenzhen);
    EXPECT_EQ(parent.Last(TVN_SELCHANGED)->As<NMTREEVIEW>().itemOld.hItem, shanghai);
}

TEST_F(TreeViewTest, CollapsingMovesAHiddenSelectionUpAndSelectingRevealsIt) {
    MakeTree();
    // 600001 lies two levels down in collapsed branches, so selecting it must open both 上海 and 股票.
    ASSERT_TRUE(tree.SelectItem(b));
    EXPECT_TRUE(tree.GetItemState(stocks, TVIS_EXPANDED));
    EXPECT_TRUE(tree.GetItemState(shanghai, TVIS_EXPANDED));
    tree.Expand(stocks, TVE_COLLAPSE);
    // The caret cannot stay on a hidden item, so it moves to the branch that was closed.
    EXPECT_EQ(tree.GetSelectedItem(), stocks);
    CRect r;
    // The handle is still valid, but a hidden item has no rectangle, so the call returns FALSE.
    EXPECT_FALSE(tree.GetItemRect(b, &r, TRUE));
}

// Deleting the selected item selects a neighbour; a tree that is destroyed tells of its items going,
// but of no selection, so its parent does not take a last choice while it closes.
TEST_F(TreeViewTest, ADestroyedTreeSelectsNothingAsItsItemsGo) {
    MakeTree();
    ASSERT_TRUE(tree.SelectItem(a));
    tree.DeleteItem(a);
    // The next sibling takes the caret: 600000 is deleted and 600001 follows it.
    EXPECT_EQ(tree.GetSelectedItem(), b);
    // Cleared because deleting the selected item above reported a selection change of its own.
    parent.log.clear();
    tree.DestroyWindow();
    EXPECT_TRUE(parent.Codes({TVN_SELCHANGING, TVN_SELCHANGED}).empty());
    EXPECT_FALSE(parent.Codes({TVN_DELETEITEM}).empty());
}

TEST_F(TreeViewTest, KeysMoveExpandAndCollapse) {
    MakeTree();
    // The key presses carry no window, so the tree must have the focus to receive them.
    tree.SetFocus();
    tree.SelectItem(stocks);
    platform::testing::PressKey(VK_RIGHT);
    EXPECT_TRUE(tree.GetItemState(stocks, TVIS_EXPANDED));
    // Right opens a closed branch at first; on an open one it moves to the first child.
    platform::testing::PressKey(VK_RIGHT);
    EXPECT_EQ(tree.GetSelectedItem(), shanghai);
    // 上海 is still collapsed, so the next visible row is 深圳 and not 600000.
    platform::testing::PressKey(VK_DOWN);
    EXPECT_EQ(tree.GetSelectedItem(), shenzhen);
    // Left on an item with nothing to close moves to its parent; the second press, on the open 股票,
    // closes it.
    platform::testing::PressKey(VK_LEFT);
    EXPECT_EQ(tree.GetSelectedItem(), stocks);
    platform::testing::PressKey(VK_LEFT);
    EXPECT_FALSE(tree.GetItemState(stocks, TVIS_EXPANDED));
    // Closing 股票 did not move the caret, so the last change is still the one that the first Left
    // caused.
    EXPECT_EQ(parent.Last(TVN_SELCHANGED)->As<NMTREEVIEW>().action, static_cast<UINT>(TVC_BYKEYBOARD));
    EXPECT_EQ(parent.Last(TVN_KEYDOWN)->As<NMTVKEYDOWN>().wVKey, VK_LEFT);
}

int CALLBACK ReverseByData(LPARAM a, LPARAM b, LPARAM sortData) {
    EXPECT_EQ(sortData, 9);
    // A positive result puts a after b. Comparing 上海 (2) with 深圳 (5) gives 5 - 2 = 3, so 深圳 comes
    // first and the order is descending. The cast to int holds because the test data is small.
    return static_cast<int>(b - a);
}

TEST_F(TreeViewTest, SortingChildrenByCallbackAndByText) {
    MakeTree();
    // The 9 is passed unchanged to each compare call, where ReverseByData checks it.
    TVSORTCB sort{stocks, ReverseByData, 9};
    ASSERT_TRUE(tree.SortChildrenCB(&sort));
    EXPECT_EQ(tree.GetChildItem(stocks), shenzhen);
    EXPECT_EQ(tree.GetNextSiblingItem(shenzhen), shanghai);
    // Only the direct children moved.
    EXPECT_EQ(tree.GetChildItem(shanghai), a);

    tree.InsertItem("Beta", futures);
    tree.InsertItem("alpha", futures);
    tree.InsertItem("Gamma", futures);
    ASSERT_TRUE(tree.SortChildren(futures));
    HTREEITEM c = tree.GetChildItem(futures);
    // The sort ignores case: by character code "Beta" would come before "alpha", since B is 66 and
    // a is 97.
    EXPECT_EQ(tree.GetItemText(c), "alpha");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(c)), "Beta");
}

TEST_F(TreeViewTest, RectanglesAndHitTests) {
    MakeTree();
    tree.Expand(stocks, TVE_EXPAND);
    CRect root, child, line;
    ASSERT_TRUE(tree.GetItemRect(stocks, &root, TRUE));
    ASSERT_TRUE(tree.GetItemRect(shanghai, &child, TRUE));
    ASSERT_TRUE(tree.GetItemRect(shanghai, &line, FALSE));
    // Each level moves the label right by one indent, and 上海 is one level below 股票.
    EXPECT_EQ(child.left - root.left, static_cast<int>(tree.GetIndent()));
    EXPECT_EQ(child.top, root.bottom);
    EXPECT_EQ(line.left, 0);
    // Without bTextOnly the rectangle spans the row across the client area, from 0 to the 300
    // pixels the tree was created with.
    EXPECT_EQ(line.right, 300);
    EXPECT_EQ(child.Height(), tree.GetItemHeight());

    struct Case {
        POINT pt;
        HTREEITEM item;
        UINT flags;
    };
    // The first three points lie on the row of 上海: on the label, to its right, and in the indent
    // at its left. The fourth is left of the root's label, where its button is. The last two miss
    // all items, below the four rows and above the client area, and give a null handle.
    const Case cases[] = {
        {{child.left + 2, child.top + 2}, shanghai, TVHT_ONITEMLABEL},
        {{child.right + 20, child.top + 2}, shanghai, TVHT_ONITEMRIGHT},
        {{2, child.top + 2}, shanghai, TVHT_ONITEMINDENT},
        {{root.left - 10, root.top + 2}, stocks, TVHT_ONITEMBUTTON},
        {{10, 195}, nullptr, TVHT_NOWHERE},
        {{10, -3}, nullptr, TVHT_ABOVE},
    };
    for (const Case& c : cases) {
        // Reset for each case, so a flag from the previous point cannot make the next one pass.
        UINT flags = 0;
        EXPECT_EQ(tree.HitTest(CPoint(c.pt), &flags), c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(flags, c.flags) << c.pt.x << "," << c.pt.y;
    }
}

TEST_F(TreeViewTest, PressAndMoveBeginsADragWithTheItem) {
    MakeTree();
    // The messages go straight to the tree: a press, a move of 15 pixels each way, which exceeds
    // the system's drag threshold, and a release.
    POINT start = LabelPoint(futures);
    ::SendMessage(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    ::SendMessage(tree, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 15, start.y + 15));
    ::SendMessage(tree, WM_LBUTTONUP, 0, MAKELPARAM(start.x + 15, start.y + 15));
    ASSERT_NE(parent.Last(TVN_BEGINDRAG), nullptr);
    auto drag = parent.Last(TVN_BEGINDRAG)->As<NMTREEVIEW>();
    EXPECT_EQ(drag.itemNew.hItem, futures);
    EXPECT_EQ(drag.itemNew.lParam, 6);
    // ptDrag is where the button went down, not where the pointer was when the drag was
    // recognised.
    EXPECT_EQ(drag.ptDrag.x, start.x);
    // A press that turns into a drag is neither a click nor a selection, so nothing is selected
    // afterwards.
    EXPECT_EQ(parent.Last(NM_CLICK), nullptr);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
}

TEST_F(TreeViewTest, CheckBoxesToggleOnTheStateIcon) {
    // The style argument replaces MakeTree's default styles altogether, so TVS_HASBUTTONS has to
    // be named again.
    MakeTree(TVS_HASBUTTONS | TVS_CHECKBOXES);
    EXPECT_FALSE(tree.GetCheck(futures));
    CRect label;
    tree.GetItemRect(futures, &label, TRUE);
    UINT flags = 0;
    // The check box is drawn just left of the label, so 8 pixels back from the label's edge lands
    // on it.
    POINT box{label.left - 8, label.CenterPoint().y};
    EXPECT_EQ(tree.HitTest(box, &flags), futures);
    EXPECT_EQ(flags, static_cast<UINT>(TVHT_ONITEMSTATEICON));
    Click(tree, box);
    EXPECT_TRUE(tree.GetCheck(futures));
    // A click on the box toggles it without selecting the item.
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    tree.SetCheck(futures, FALSE);
    EXPECT_FALSE(tree.GetCheck(futures));
}

TEST_F(TreeViewTest, CustomDrawAnnouncesEachVisibleItemWithItsLevel) {
    MakeTree();
    tree.Expand(stocks, TVE_EXPAND);
    std::vector<std::pair<DWORD_PTR, int>> items;
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != NM_CUSTOMDRAW)
            return 0;
        auto* cd = reinterpret_cast<NMTVCUSTOMDRAW*>(hdr);
        // Item stages are sent only if the answer to the whole control's CDDS_PREPAINT asks for
        // them. Without this return value the list would stay empty.
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT)
            return CDRF_NOTIFYITEMDRAW;
        if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT)
            items.push_back({cd->nmcd.dwItemSpec, cd->iLevel});
        return CDRF_DODEFAULT;
    };
    tree.RedrawWindow();
    // The visible rows are 股票, 上海, 深圳 and 期货, with levels 0, 1, 1 and 0; 600000 and 600001 are
    // under the closed 上海.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].first, reinterpret_cast<DWORD_PTR>(stocks));
    EXPECT_EQ(items[1].first, reinterpret_cast<DWORD_PTR>(shanghai));
    EXPECT_EQ(items[1].second, 1);
    EXPECT_EQ(items[3].second, 0);
}

TEST_F(TreeViewTest, TheSelectedItemShowsHighlighted) {
    MakeTree();
    // The highlight colour belongs to a tree with the focus; without it a selection kept by
    // TVS_SHOWSELALWAYS is drawn in another colour.
    tree.SetFocus();
    tree.SelectItem(futures);
    tree.RedrawWindow();
    CRect label, other;
    tree.GetItemRect(futures, &label, TRUE);
    tree.GetItemRect(stocks, &other, TRUE);
    // Samples a pixel at the top right corner of the label, which shows background and not a
    // stroke of the text.
    EXPECT_EQ(platform::WindowPixel(tree, POINT{label.right - 1, label.top + 1}),
              GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(platform::WindowPixel(tree, POINT{other.right - 1, other.top + 1}), GetSysColor(COLOR_WINDOW));
}

TEST_F(TreeViewTest, LabelEditingAsksBeforeAndAfter) {
    MakeTree(TVS_HASBUTTONS | TVS_EDITLABELS);
    // A nonzero answer to TVN_ENDLABELEDIT makes the control take the new text; 0 would restore
    // 期货. TVN_BEGINLABELEDIT gets 0, which permits the edit.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_ENDLABELEDIT; };
    CEdit* edit = tree.EditLabel(futures);
    ASSERT_NE(edit, nullptr);
    ::SetWindowText(*edit, "期权");
    // Enter goes to the edit window that holds the focus and ends the edit with the text kept.
    platform::testing::PressKey(VK_RETURN);
    EXPECT_EQ(tree.GetItemText(futures), "期权");
    auto end = parent.Last(TVN_ENDLABELEDIT)->As<NMTVDISPINFO>();
    EXPECT_EQ(end.item.hItem, futures);
    EXPECT_EQ(end.item.lParam, 6);

    // For TVN_BEGINLABELEDIT the meaning is reversed: a nonzero answer forbids the edit, so
    // EditLabel gives null.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == TVN_BEGINLABELEDIT; };
    EXPECT_EQ(tree.EditLabel(futures), nullptr);
}

} // namespace

namespace {

TEST_F(TreeViewTest, InfoTipsAreAskedWhenTheMouseRests) {
    // Lets the test move time forward with AdvanceClock instead of really waiting for the tip.
    platform::testing::FakeClock clock;
    MakeTree(TVS_HASBUTTONS | TVS_INFOTIP);
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == TVN_GETINFOTIP) {
            auto* tip = reinterpret_cast<NMTVGETINFOTIP*>(hdr);
            // The tip text is written into the buffer the control supplies, within cchTextMax. For
            // 期货, whose data is 6, it reads "提示 6".
            snprintf(tip->pszText, static_cast<size_t>(tip->cchTextMax), "提示 %d",
                     static_cast<int>(tip->lParam));
        }
        return 0;
    };
    platform::testing::MoveMouse(tree, LabelPoint(futures));
    platform::testing::AdvanceClock(clock, 600);
    ASSERT_NE(parent.Last(TVN_GETINFOTIP), nullptr);
    auto tip = parent.Last(TVN_GETINFOTIP)->As<NMTVGETINFOTIP>();
    EXPECT_EQ(tip.hItem, futures);
    EXPECT_EQ(tip.lParam, 6);
    EXPECT_GE(tip.cchTextMax, 80);
    // The tree owns a separate tooltip window; its being visible shows that the parent's text led
    // to a tip on screen.
    HWND tips = reinterpret_cast<HWND>(::SendMessage(tree, TVM_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(IsWindowVisible(tips));
}

TEST_F(TreeViewTest, AnItemsDragImageFollowsTheCursorWithoutCatchingIt) {
    MakeTree();
    const COLORREF iconColour = RGB(200, 30, 40);
    // The control needs an image list before it can make a drag image. The items were inserted
    // without an image index, so they use image 0, the single solid square.
    tree.SetImageList(CImageList::FromHandle(platform::testing::SolidImages(16, {iconColour})), TVSIL_NORMAL);
    // The caller must delete the list, which the unique_ptr does. 600000 is under a closed branch
    // here, so the picture does not depend on the item being visible.
    std::unique_ptr<CImageList> image(tree.CreateDragImage(a));
    ASSERT_NE(image, nullptr);
    int width = 0, height = 0;
    ImageList_GetIconSize(*image, &width, &height);
    // 16 pixels of icon plus at least 4 for each of six digits makes 40, a lower bound that holds
    // for different fonts.
    EXPECT_GT(width, 16 + 6 * 4) << "the icon and the text 600000";
    EXPECT_GE(height, 16);
    EXPECT_EQ(tree.CreateDragImage(nullptr), nullptr);

    // The 4, 4 is the hot spot, the point of the picture that stays under the cursor.
    ASSERT_TRUE(ImageList_BeginDrag(*image, 0, 4, 4));
    ASSERT_TRUE(ImageList_DragEnter(tree.m_hWnd, 30, 40));
    HWND shown = FindWindow(kDragImageWindowClass, nullptr);
    ASSERT_NE(shown, nullptr);
    CRect treeRect, shownRect;
    tree.GetWindowRect(&treeRect);
    ::GetWindowRect(shown, &shownRect);
    // DragEnter's position counts from the tree's window corner. Taking off the hot spot gives 30
    // - 4 = 26 across and 40 - 4 = 36 down.
    EXPECT_EQ(shownRect.TopLeft(), CPoint(treeRect.left + 26, treeRect.top + 36));
    platform::testing::RunUntilIdle();
    // The icon fills the first 16 columns, so x = 8 at mid height is inside it and clear of the
    // text.
    EXPECT_EQ(platform::WindowPixel(shown, POINT{8, height / 2}), iconColour) << "the item's icon";
    EXPECT_EQ(::WindowFromPoint(CPoint(shownRect.left + 2, shownRect.top + 2)), tree.m_hWnd)
        << "the windows under the picture are still found under the cursor";

    ASSERT_TRUE(ImageList_DragMove(60, 10));
    ::GetWindowRect(shown, &shownRect);
    // The same sum after the move: 60 - 4 = 56 and 10 - 4 = 6.
    EXPECT_EQ(shownRect.TopLeft(), CPoint(treeRect.left + 56, treeRect.top + 6));
    POINT at{};
    EXPECT_EQ(ImageList_GetDragImage(&at, nullptr), image->GetSafeHandle());
    // The position reported is the cursor's, with the hot spot not taken off.
    EXPECT_EQ(at.x, 60);

    ImageList_EndDrag();
    EXPECT_FALSE(::IsWindow(shown));
    EXPECT_EQ(ImageList_GetDragImage(nullptr, nullptr), nullptr);
    // With the drag over there is nothing to move, so the call fails.
    EXPECT_FALSE(ImageList_DragMove(1, 1));
}

} // namespace

TEST_F(TreeViewTest, TallItemsTakeTheirItemHeightsAndTheLastPageEndsWithTheLastItem) {
    MakeTree();
    // Drops the sample items, since their rows would shift the positions worked out below.
    tree.DeleteAllItems();
    const int h = tree.GetItemHeight();
    // A root of one item height over ten items two item heights tall.
    HTREEITEM group = tree.InsertItem("组", TVI_ROOT, TVI_LAST);
    std::vector<HTREEITEM> rows;
    for (int i = 0; i < 10; ++i) {
        TVINSERTSTRUCT insert{};
        insert.hParent = group;
        insert.hInsertAfter = TVI_LAST;
        // iIntegral counts only when TVIF_INTEGRAL is in the mask, and it exists only in the
        // longer itemex member, not in item.
        insert.itemex.mask = TVIF_TEXT | TVIF_INTEGRAL;
        insert.itemex.pszText = const_cast<LPSTR>("行");
        insert.itemex.iIntegral = 2;
        rows.push_back(tree.InsertItem(&insert));
    }
    tree.Expand(group, TVE_EXPAND);
    CRect first, second;
    ASSERT_TRUE(tree.GetItemRect(rows[0], &first, FALSE));
    ASSERT_TRUE(tree.GetItemRect(rows[1], &second, FALSE));
    // With h = 16 the root would take 0 to 16, the first row 16 to 48 and the second 48 to 80.
    EXPECT_EQ(h, first.top);
    EXPECT_EQ(2 * h, first.Height());
    EXPECT_EQ(first.bottom, second.top);
    // The lower half of a tall item still hits it.
    EXPECT_EQ(rows[0], tree.HitTest(CPoint(first.left + 40, first.bottom - 2)));
    EXPECT_EQ(rows[1], tree.HitTest(CPoint(first.left + 40, second.top + 1)));

    // Scrolled to the end, the last item sits whole at the bottom of the 200-pixel client.
    tree.EnsureVisible(rows.back());
    CRect last;
    ASSERT_TRUE(tree.GetItemRect(rows.back(), &last, FALSE));
    EXPECT_LE(last.bottom, 200);
    // The gap under the last item is less than one tall item, so the page really ends with it and
    // has not scrolled too far.
    EXPECT_GT(last.bottom + 2 * h, 200);
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    ASSERT_TRUE(tree.GetScrollInfo(SB_VERT, &si));
    // The largest position a scroll bar can reach is nMax - nPage + 1, so equality means the tree
    // is scrolled fully to the end.
    EXPECT_EQ(si.nMax - static_cast<int>(si.nPage) + 1, si.nPos);
}

TEST_F(TreeViewTest, TheSelectedBitOfAnItemLeavesTheCaretWhereItIs) {
    MakeTree();
    tree.Expand(stocks, TVE_EXPAND);
    tree.Expand(shanghai, TVE_EXPAND);
    ASSERT_TRUE(tree.SelectItem(a));
    parent.log.clear();
    // Writes the state bit directly instead of going through SelectItem, so 600001 looks selected
    // while the caret stays on 600000 and both carry TVIS_SELECTED.
    ASSERT_TRUE(tree.SetItemState(b, TVIS_SELECTED, TVIS_SELECTED));
    EXPECT_EQ(a, tree.GetSelectedItem());
    EXPECT_EQ(static_cast<UINT>(TVIS_SELECTED), tree.GetItemState(b, TVIS_SELECTED));
    EXPECT_EQ(static_cast<UINT>(TVIS_SELECTED), tree.GetItemState(a, TVIS_SELECTED));
    // A direct state change sends the parent nothing, neither TVN_SELCHANGING nor TVN_SELCHANGED,
    // so a parent that follows the selection will not hear of it.
    EXPECT_TRUE(parent.log.empty());
    ASSERT_TRUE(tree.SetItemState(b, 0, TVIS_SELECTED));
    EXPECT_EQ(0u, tree.GetItemState(b, TVIS_SELECTED));
}
