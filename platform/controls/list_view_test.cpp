/*
 * Drives a CListCtrl through its own calls and through simulated mouse and key input, then checks
 * the list's state, pixels and the notifications its parent received. The fixture creates the
 * parent window first; MakeList adds a child list with known columns and rows, lets pending
 * messages run and empties the parent's log, so a test sees just what it caused itself. Tests read
 * that log by notification code, and set parent.answer where the list's behaviour depends on the
 * parent's reply. Expected item data, texts and coordinates follow from the rows and the 80-pixel
 * columns that MakeList sets up.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/controls/commctrl_test_support.h"
#include "platform/controls/list_view.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::Click;
using platform::testing::NotifyParent;

const UINT kListId = 100;

// Fixture for the list view tests. SetUp makes just the parent; a test calls MakeList itself,
// because the styles and rows differ from test to test and some hooks on the parent have to be in
// place before the list exists.
class ListViewTest : public platform::testing::CommonControlTest {
protected:
    void SetUp() override {
        CommonControlTest::SetUp();
        // Gives the size of the structure behind each notification code, so that As<T>() can read
        // the fields after the notification has returned. A test that reads a code as a larger
        // structure needs that code listed here with the same structure.
        parent.recordSize = [](UINT code) -> size_t {
            switch (code) {
            case LVN_ITEMCHANGING:
            case LVN_ITEMCHANGED:
            case LVN_COLUMNCLICK:
            case LVN_BEGINDRAG:
            case LVN_DELETEITEM:
            case LVN_INSERTITEM:
                return sizeof(NMLISTVIEW);
            case NM_CLICK:
            case NM_DBLCLK:
            case NM_RCLICK:
            case LVN_ITEMACTIVATE:
                return sizeof(NMITEMACTIVATE);
            case LVN_GETDISPINFO:
            case LVN_ENDLABELEDIT:
            case LVN_BEGINLABELEDIT:
                return sizeof(NMLVDISPINFO);
            case NM_CUSTOMDRAW:
                return sizeof(NMLVCUSTOMDRAW);
            case LVN_KEYDOWN:
                return sizeof(NMLVKEYDOWN);
            case HDN_ITEMCLICK:
            case HDN_ENDDRAG:
                return sizeof(NMHEADER);
            // Codes checked just for having arrived, such as NM_RETURN and LVN_DELETEALLITEMS,
            // need no more than the common header.
            default:
                return sizeof(NMHDR);
            }
        };
        // Created after recordSize is set, so the hook is there from the parent's first
        // notification on.
        parent.Create();
    }

    // A report list with three columns of 80 pixels and the given rows of texts.
    void MakeList(DWORD style = LVS_REPORT | LVS_SHOWSELALWAYS,
                  std::vector<std::vector<const char*>> rows = {}) {
        // The list becomes a child of the fixture's parent, so SetUp must have run. Its id,
        // kListId, is what the tests look for later in idFrom, wParam and CtlID.
        CWnd* parentWnd = CWnd::FromHandle(parent.hwnd);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 300, 200), parentWnd, kListId));
        list.InsertColumn(0, "名称", LVCFMT_LEFT, 80);
        list.InsertColumn(1, "代码", LVCFMT_LEFT, 80);
        list.InsertColumn(2, "价格", LVCFMT_RIGHT, 80);
        // Without rows of its own a test gets three: their codes sort differently from their
        // insertion order, which the sorting test relies on.
        if (rows.empty())
            rows = {{"甲", "600000", "10.5"}, {"乙", "600001", "9.8"}, {"丙", "000001", "12.0"}};
        for (size_t r = 0; r < rows.size(); ++r) {
            // Item data is 1000 plus the position in rows, so the second row carries 1001 wherever
            // it ends up. The sub-items are set at the returned index, not at r, because a sorted
            // list may place the item elsewhere.
            int i = list.InsertItem(LVIF_TEXT | LVIF_PARAM, static_cast<int>(r), rows[r][0], 0, 0, 0,
                                    static_cast<LPARAM>(1000 + r));
            for (size_t c = 1; c < rows[r].size(); ++c)
                list.SetItemText(i, static_cast<int>(c), rows[r][c]);
        }
        // Creation and insertion cause paints and notifications of their own. They are run to the
        // end and then dropped from the log; without this, Codes() and Last() would report them as
        // the test's.
        platform::testing::RunUntilIdle();
        parent.log.clear();
    }
    // A point to click on in an item's label: 10 pixels in from its left edge, halfway down. It is
    // computed from the list's current layout, so it must be asked for after the list is made.
    POINT LabelPoint(int item, int column = 0) {
        CRect r;
        list.GetSubItemRect(item, column, LVIR_LABEL, r);
        return POINT{r.left + 10, (r.top + r.bottom) / 2};
    }
    // Collects the selected indexes by walking the list's POSITION, which GetNextSelectedItem
    // moves on and finally sets to null. The walk goes up through the items, so the expected
    // vectors are written in ascending order.
    std::vector<int> Selected() {
        std::vector<int> out;
        POSITION pos = list.GetFirstSelectedItemPosition();
        while (pos)
            out.push_back(list.GetNextSelectedItem(pos));
        return out;
    }

    // Declared before the list, so C++ destroys it after the list: the receiver of the
    // notifications outlives their sender.
    NotifyParent parent;
    CListCtrl list;
};

TEST_F(ListViewTest, ColumnsItemsAndSubItemsKeepTheirTexts) {
    MakeList();
    EXPECT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(1, 0), "乙");
    EXPECT_EQ(list.GetItemText(1, 1), "600001");
    EXPECT_EQ(list.GetItemText(2, 2), "12.0");
    // There is no column 5; asking for its text gives an empty string and not an error.
    EXPECT_EQ(list.GetItemText(2, 5), "");
    EXPECT_EQ(list.GetItemData(2), 1002u);
    EXPECT_EQ(list.GetColumnWidth(1), 80);

    // Four bytes hold three characters and the terminator, so "600000" comes back as "600" and the
    // returned length counts the three characters without the terminator.
    char buffer[4];
    EXPECT_EQ(list.GetItemText(0, 1, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "600");

    // Deleting a column takes its sub-item texts; later sub-items move down.
    EXPECT_TRUE(list.DeleteColumn(1));
    // Row 0 was "甲", "600000", "10.5"; with column 1 gone, the price is sub-item 1.
    EXPECT_EQ(list.GetItemText(0, 1), "10.5");
    LVCOLUMN col{};
    char title[32];
    col.mask = LVCF_TEXT | LVCF_FMT | LVCF_WIDTH;
    col.pszText = title;
    col.cchTextMax = sizeof title;
    ASSERT_TRUE(list.GetColumn(1, &col));
    EXPECT_STREQ(title, "价格");
    // The format can carry other bits beside the alignment, so just the justification part is
    // compared.
    EXPECT_EQ(col.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);
    // Two columns remain, with indexes 0 and 1, so index 2 must fail.
    EXPECT_FALSE(list.GetColumn(2, &col));

    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemText(0, 0), "乙");
    EXPECT_FALSE(list.DeleteItem(5));
}

TEST_F(ListViewTest, AnOwnerDrawnReportLeavesEachRowToItsParent) {
    std::vector<DRAWITEMSTRUCT> draws;
    // WM_DRAWITEM is no notification and reaches the parent through its hook for other messages.
    // The structure is copied, since lParam is a pointer good only while the message is handled.
    parent.other = [&](UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_DRAWITEM)
            draws.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
    };
    MakeList(LVS_REPORT | LVS_SHOWSELALWAYS | LVS_OWNERDRAWFIXED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // Drops the draws from creating the list and selecting a row, so that exactly one full repaint
    // is counted: three rows, three messages.
    draws.clear();
    list.Invalidate();
    platform::testing::RunUntilIdle();
    ASSERT_EQ(draws.size(), 3u);
    for (UINT i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(draws[i].CtlType, static_cast<UINT>(ODT_LISTVIEW));
        EXPECT_EQ(draws[i].CtlID, kListId);
        EXPECT_EQ(draws[i].itemID, i);
        EXPECT_EQ(draws[i].itemData, 1000u + i);
        EXPECT_EQ(draws[i].hwndItem, list.m_hWnd);
        // Row 1 alone was selected, so ODS_SELECTED must be set for i == 1 and clear for rows 0
        // and 2.
        EXPECT_EQ((draws[i].itemState & ODS_SELECTED) != 0, i == 1);
        CRect row;
        list.GetItemRect(static_cast<int>(i), &row, LVIR_BOUNDS);
        EXPECT_EQ(CRect(draws[i].rcItem), row);
    }
    // The list draws no text of its own: the rows keep the background.
    CRect first;
    list.GetItemRect(0, &first, LVIR_LABEL);
    COLORREF background = list.GetBkColor();
    // The hook records the request and paints nothing, so any pixel in row 0's label that differs
    // from the background would have come from the list. Row 0 is not selected, so no highlight is
    // expected either.
    for (int x = first.left; x < first.right; ++x)
        for (int y = first.top; y < first.bottom; ++y)
            ASSERT_EQ(platform::WindowPixel(list.m_hWnd, {x, y}), background) << x << "," << y;
}

TEST_F(ListViewTest, ClickSelectsWithChangeNotificationsThenClick) {
    MakeList();
    Click(list, LabelPoint(1));
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 1);
    EXPECT_EQ(list.GetSelectionMark(), 1);
    // Codes() keeps the order of arrival: the parent is asked first, told of the change next, and
    // hears of the click last.
    EXPECT_EQ(parent.Codes({LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK}),
              (std::vector<UINT>{LVN_ITEMCHANGING, LVN_ITEMCHANGED, NM_CLICK}));

    auto changed = parent.Last(LVN_ITEMCHANGED)->As<NMLISTVIEW>();
    EXPECT_EQ(changed.hdr.hwndFrom, list.m_hWnd);
    EXPECT_EQ(changed.hdr.idFrom, kListId);
    EXPECT_EQ(parent.Last(LVN_ITEMCHANGED)->wParam, kListId);
    EXPECT_EQ(changed.iItem, 1);
    EXPECT_EQ(changed.uChanged, static_cast<UINT>(LVIF_STATE));
    EXPECT_EQ(changed.uOldState, 0u);
    // Selection and focus arrive together in one change, from no state at all to both bits.
    EXPECT_EQ(changed.uNewState, static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED));
    EXPECT_EQ(changed.lParam, 1001);

    auto click = parent.Last(NM_CLICK)->As<NMITEMACTIVATE>();
    EXPECT_EQ(click.iItem, 1);
    EXPECT_EQ(click.iSubItem, 0);
    EXPECT_EQ(click.ptAction.x, LabelPoint(1).x);

    // Another item: the first loses its selection and focus.
    parent.log.clear();
    Click(list, LabelPoint(2));
    EXPECT_EQ(Selected(), std::vector<int>{2});
    bool sawDeselect = false;
    // Moving the selection changes two items, and the last LVN_ITEMCHANGED may belong to the new
    // one. The whole log is searched for the change that takes LVIS_SELECTED from item 1.
    for (auto& n : parent.log)
        if (n.code == LVN_ITEMCHANGED) {
            auto nm = n.As<NMLISTVIEW>();
            if (nm.iItem == 1 && (nm.uOldState & LVIS_SELECTED) && !(nm.uNewState & LVIS_SELECTED))
                sawDeselect = true;
        }
    EXPECT_TRUE(sawDeselect);

    // Empty space clears the selection and still reports the click, on no item.
    parent.log.clear();
    // The three rows end well above y = 180 in a list 200 pixels high, so this point is on no
    // item.
    Click(list, POINT{100, 180});
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(parent.Last(NM_CLICK)->As<NMITEMACTIVATE>().iItem, -1);
}

TEST_F(ListViewTest, ParentCanVetoAStateChange) {
    MakeList();
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code != LVN_ITEMCHANGING)
            return 0;
        // A nonzero reply to LVN_ITEMCHANGING refuses the change. Here that happens for item 2 and
        // for no other.
        return reinterpret_cast<NMLISTVIEW*>(hdr)->iItem == 2;
    };
    Click(list, LabelPoint(2));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(parent.Codes({LVN_ITEMCHANGED}).size(), 0u);
    // The veto holds for changes made by code as well as by mouse: the call reports failure for
    // item 2 and succeeds for item 0.
    EXPECT_FALSE(list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_TRUE(list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED));
    EXPECT_EQ(Selected(), std::vector<int>{0});
}

TEST_F(ListViewTest, ControlAndShiftExtendTheSelectionUnlessSingle) {
    MakeList();
    Click(list, LabelPoint(0));
    platform::testing::KeyDown(VK_CONTROL);
    Click(list, LabelPoint(2));
    platform::testing::KeyUp(VK_CONTROL);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2}));
    EXPECT_EQ(list.GetSelectedCount(), 2u);

    // A plain click first, to reduce the selection to item 0 and make it the anchor. The
    // shift-click on item 2 then takes in the range 0 to 2, including item 1, which was never
    // clicked.
    Click(list, LabelPoint(0));
    platform::testing::KeyDown(VK_SHIFT);
    Click(list, LabelPoint(2));
    platform::testing::KeyUp(VK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));

    // A plain click on one of them keeps only that one.
    Click(list, LabelPoint(1));
    EXPECT_EQ(Selected(), std::vector<int>{1});
    // The same CListCtrl object gets a new window below, this time with LVS_SINGLESEL.
    list.DestroyWindow();

    MakeList(LVS_REPORT | LVS_SINGLESEL);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // With single selection, selecting item 2 takes the selection from item 0, even though both
    // calls just set a bit.
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(Selected(), std::vector<int>{2});
}

TEST_F(ListViewTest, KeyboardMovesTheSelectionAndReportsKeys) {
    MakeList();
    // The click selects item 0 and gives the list the keyboard focus, which the key presses below
    // depend on.
    Click(list, LabelPoint(0));
    parent.log.clear();
    platform::testing::PressKey(VK_DOWN);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    ASSERT_NE(parent.Last(LVN_KEYDOWN), nullptr);
    EXPECT_EQ(parent.Last(LVN_KEYDOWN)->As<NMLVKEYDOWN>().wVKey, VK_DOWN);
    platform::testing::PressKey(VK_END);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    // Item 2 is the last one; Down neither wraps round to the top nor clears the selection.
    platform::testing::PressKey(VK_DOWN);
    EXPECT_EQ(Selected(), std::vector<int>{2});
    parent.log.clear();
    platform::testing::PressKey(VK_RETURN);
    // Enter is reported twice, first as the plain key and then as the activation of the focused
    // item.
    EXPECT_EQ(parent.Codes({NM_RETURN, LVN_ITEMACTIVATE}), (std::vector<UINT>{NM_RETURN, LVN_ITEMACTIVATE}));
    EXPECT_EQ(parent.Last(LVN_ITEMACTIVATE)->As<NMITEMACTIVATE>().iItem, 2);
}

TEST_F(ListViewTest, CheckBoxesToggleOnTheStateImage) {
    MakeList();
    list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    EXPECT_FALSE(list.GetCheck(1));
    // A check box is a state image: 1 is unchecked and 2 is checked. Turning the style on gives
    // the existing items image 1, and the index sits in bits 12 to 15 of the state, so image 1
    // reads as 0x1000.
    EXPECT_EQ(list.GetItemState(1, LVIS_STATEIMAGEMASK), INDEXTOSTATEIMAGEMASK(1));

    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    LVHITTESTINFO hit{};
    // Eight pixels in from the row's left edge lies on the check box and not on the label. The hit
    // test confirms this before the same point is clicked.
    hit.pt = POINT{row.left + 8, row.CenterPoint().y};
    EXPECT_EQ(list.HitTest(&hit), 1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMSTATEICON));

    Click(list, hit.pt);
    EXPECT_TRUE(list.GetCheck(1));
    EXPECT_TRUE(Selected().empty()); // the check box does not select
    auto changed = parent.Last(LVN_ITEMCHANGED)->As<NMLISTVIEW>();
    EXPECT_EQ(changed.iItem, 1);
    // Checking is an ordinary state change: image 1 becomes image 2, so 0x1000 turns into 0x2000
    // under the mask.
    EXPECT_EQ(changed.uOldState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(1));
    EXPECT_EQ(changed.uNewState & LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2));

    // Space toggles the focused item.
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetFocus();
    platform::testing::PressKey(VK_SPACE);
    EXPECT_TRUE(list.GetCheck(0));
    list.SetCheck(0, FALSE);
    EXPECT_FALSE(list.GetCheck(0));
}

// Puts the larger item data first: for 1000 and 1002 it returns 1, which places 1002 ahead. It
// also checks that the caller's value, 77, reaches each comparison unchanged.
int CALLBACK ByParamDescending(LPARAM a, LPARAM b, LPARAM sortData) {
    EXPECT_EQ(sortData, 77);
    return a < b ? 1 : a > b ? -1 : 0;
}

// Compares rows by their text in column 1. SortItemsEx passes item indexes instead of item data,
// so the rows can be looked up in the list; sortData carries the CListCtrl to look them up in.
int CALLBACK ByTextOfIndex(LPARAM a, LPARAM b, LPARAM sortData) {
    auto* list = reinterpret_cast<CListCtrl*>(sortData);
    return list->GetItemText(static_cast<int>(a), 1).Compare(list->GetItemText(static_cast<int>(b), 1));
}

TEST_F(ListViewTest, SortingCallsTheComparisonWithItemDataAndKeepsRowsWhole) {
    MakeList();
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ASSERT_TRUE(list.SortItems(ByParamDescending, 77));
    // Item data 1000, 1001, 1002 now runs 1002, 1001, 1000. The other columns must have moved
    // along: "000001" belongs to the row with 1002.
    EXPECT_EQ(list.GetItemData(0), 1002u);
    EXPECT_EQ(list.GetItemText(0, 1), "000001");
    EXPECT_EQ(list.GetItemText(2, 0), "甲");
    EXPECT_EQ(Selected(), std::vector<int>{2}); // the selection moved with its row

    // The Ex form passes indexes.
    ASSERT_TRUE(list.SortItemsEx(ByTextOfIndex, reinterpret_cast<DWORD_PTR>(&list)));
    // By code the order is "000001", "600000", "600001", that is "丙", "甲", "乙". The searches below
    // rely on it.
    EXPECT_EQ(list.GetItemText(0, 1), "000001");
    EXPECT_EQ(list.GetItemText(1, 1), "600000");
    EXPECT_EQ(list.GetItemText(2, 1), "600001");

    LVFINDINFO find{};
    find.flags = LVFI_PARAM;
    find.lParam = 1001;
    // Item data 1001 belongs to "乙", now the last row.
    EXPECT_EQ(list.FindItem(&find), 2);
    find.flags = LVFI_STRING;
    find.psz = "甲";
    EXPECT_EQ(list.FindItem(&find), 1);
    // The search begins after the given index, so starting from 1 it looks at row 2 alone and
    // misses "甲" in row 1. With LVFI_WRAP it goes on from the top and finds it.
    EXPECT_EQ(list.FindItem(&find, 1), -1);
    find.flags |= LVFI_WRAP;
    EXPECT_EQ(list.FindItem(&find, 1), 1);
}

TEST_F(ListViewTest, SortedStylesInsertInTextOrder) {
    // The mixed case matters: a comparison by character code would put "C" before "a" and "b".
    MakeList(LVS_REPORT | LVS_SORTASCENDING, {{"b"}, {"C"}, {"a"}});
    EXPECT_EQ(list.GetItemText(0, 0), "a");
    EXPECT_EQ(list.GetItemText(1, 0), "b");
    EXPECT_EQ(list.GetItemText(2, 0), "C");
    // The requested index 0 gives way to the sort order: "bb" goes after "b" and before "C", at
    // index 2.
    EXPECT_EQ(list.InsertItem(0, "bb"), 2);
}

TEST_F(ListViewTest, CallbackTextsAreAskedFromTheParent) {
    MakeList();
    list.InsertItem(LVIF_TEXT | LVIF_PARAM, 3, LPSTR_TEXTCALLBACK, 0, 0, 0, 55);
    // Callback text is set per cell: in row 3, columns 0 and 2 ask the parent, while column 1 does
    // not.
    list.SetItemText(3, 2, LPSTR_TEXTCALLBACK);
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == LVN_GETDISPINFO) {
            auto* info = reinterpret_cast<NMLVDISPINFO*>(hdr);
            // Static because the list reads the text through pszText after this handler has
            // returned; a local buffer would be gone by then.
            static char text[32];
            // Item, sub-item and item data go into the text, so each expected string also proves
            // that the request named the right cell and carried the item's lParam of 55.
            snprintf(text, sizeof text, "cb %d/%d/%d", info->item.iItem, info->item.iSubItem,
                     static_cast<int>(info->item.lParam));
            info->item.pszText = text;
        }
        return 0;
    };
    EXPECT_EQ(list.GetItemText(3, 0), "cb 3/0/55");
    EXPECT_EQ(list.GetItemText(3, 2), "cb 3/2/55");
    auto info = parent.Last(LVN_GETDISPINFO)->As<NMLVDISPINFO>();
    EXPECT_EQ(info.item.mask & LVIF_TEXT, static_cast<UINT>(LVIF_TEXT));
    EXPECT_GE(info.item.cchTextMax, 100);
    EXPECT_EQ(info.hdr.idFrom, kListId);

    // Reading through LVITEM must fill the caller's own buffer with the parent's answer, just as
    // GetItemText did.
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = 3;
    char buffer[32];
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    ASSERT_TRUE(list.GetItem(&item));
    EXPECT_STREQ(buffer, "cb 3/0/55");

    // Painting asks for what it shows.
    parent.log.clear();
    list.RedrawWindow();
    // Row 3 has two callback cells, so a full repaint asks at least twice. Asking more often is
    // allowed.
    EXPECT_GE(parent.Codes({LVN_GETDISPINFO}).size(), 2u);
}

TEST_F(ListViewTest, RectanglesAndHitTestsFollowColumnsAndParts) {
    MakeList();
    CRect bounds, label, cell, header;
    ASSERT_TRUE(list.GetItemRect(1, &bounds, LVIR_BOUNDS));
    ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
    list.GetHeaderCtrl()->GetWindowRect(&header);
    EXPECT_EQ(bounds.left, 0);
    // Three columns of 80 pixels: the row ends at 240, not at the client's edge of 300.
    EXPECT_EQ(bounds.right, 240);
    // Rows start under the header, so row 1 begins one header height plus one row height down.
    EXPECT_EQ(bounds.top, header.Height() + bounds.Height());
    EXPECT_EQ(label.left, 0);
    EXPECT_EQ(label.right, 80);
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell, CRect(160, bounds.top, 240, bounds.bottom));
    EXPECT_FALSE(list.GetItemRect(9, &bounds, LVIR_BOUNDS));

    // A point with the expected outcome of SubItemHitTest. An item of -1 means a miss, and subItem
    // is then not compared.
    struct Case {
        POINT pt;
        int item;
        UINT flags;
        int subItem;
    };
    // In turn: column 0, column 2 (160 to 240), right of the last column, below the last row, and
    // above the client area.
    const Case cases[] = {
        {{10, bounds.top + 2}, 1, LVHT_ONITEMLABEL, 0},
        {{170, bounds.top + 2}, 1, LVHT_ONITEMLABEL, 2},
        {{260, bounds.top + 2}, -1, LVHT_NOWHERE, 0},
        {{10, 190}, -1, LVHT_NOWHERE, 0},
        {{10, -5}, -1, LVHT_ABOVE, 0},
    };
    for (const Case& c : cases) {
        LVHITTESTINFO hit{};
        hit.pt = c.pt;
        EXPECT_EQ(list.SubItemHitTest(&hit), c.item) << c.pt.x << "," << c.pt.y;
        EXPECT_EQ(hit.flags, c.flags) << c.pt.x << "," << c.pt.y;
        if (c.item >= 0) {
            EXPECT_EQ(hit.iSubItem, c.subItem);
        }
    }
    // The plain hit test finds sub-item areas only with full-row select.
    UINT flags = 0;
    // x = 170 is in column 2. Without full-row select the plain hit test counts column 0 alone as
    // part of the item.
    EXPECT_EQ(list.HitTest(CPoint(170, bounds.top + 2), &flags), -1);
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.HitTest(CPoint(170, bounds.top + 2), &flags), 1);

    // Reordered columns move their cells.
    int order[] = {2, 0, 1};
    // The order array lists column indexes from left to right, so column 2 comes first. Indexes
    // stay with their columns: sub-item 2 is still the price, now starting at x = 0.
    ASSERT_TRUE(list.SetColumnOrderArray(3, order));
    ASSERT_TRUE(list.GetSubItemRect(1, 2, LVIR_BOUNDS, cell));
    EXPECT_EQ(cell.left, 0);
    int back[3] = {};
    ASSERT_TRUE(list.GetColumnOrderArray(back, 3));
    EXPECT_EQ(std::vector<int>(back, back + 3), (std::vector<int>{2, 0, 1}));
}

TEST_F(ListViewTest, CustomDrawAnnouncesItemsAndSubItems) {
    MakeList();
    struct Stage {
        DWORD stage;
        DWORD_PTR item;
        int subItem;
    };
    std::vector<Stage> stages;
    // Each stage is asked for by the reply to the one before it: the reply to the first prepaint
    // brings the item stages and the final postpaint, and an item's reply brings its sub-items.
    // The replies differ by item so that the recorded sequence shows who asked for what.
    parent.answer = [&](NMHDR* hdr) -> LRESULT {
        if (hdr->code != NM_CUSTOMDRAW || hdr->hwndFrom != list.m_hWnd) // the header draws its own
            return 0;
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(hdr);
        stages.push_back({cd->nmcd.dwDrawStage, cd->nmcd.dwItemSpec, cd->iSubItem});
        switch (cd->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
            return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        case CDDS_ITEMPREPAINT:
            // Only item 1 asks for sub-item stages, so items 0 and 2 must show up as a single
            // entry each.
            return cd->nmcd.dwItemSpec == 1 ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
        case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
            // Written into the notification's own structure, from which the list takes the cell's
            // colours when the handler returns.
            if (cd->iSubItem == 1)
                cd->clrTextBk = RGB(255, 0, 0);
            return cd->iSubItem == 0 ? CDRF_NOTIFYPOSTPAINT : CDRF_DODEFAULT;
        default:
            return CDRF_DODEFAULT;
        }
    };
    list.RedrawWindow();
    const DWORD sub = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    std::vector<DWORD> kinds;
    for (auto& s : stages)
        kinds.push_back(s.stage);
    // Item 1 opens into its three cells, with one postpaint after cell 0 because only that cell
    // asked for it. In the indexes used below, 3 is cell 0, 4 its postpaint, and 5 and 6 are cells
    // 1 and 2.
    EXPECT_EQ(kinds, (std::vector<DWORD>{CDDS_PREPAINT, CDDS_ITEMPREPAINT, CDDS_ITEMPREPAINT, sub,
                                         CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, sub, sub, CDDS_ITEMPREPAINT,
                                         CDDS_POSTPAINT}));
    EXPECT_EQ(stages[1].item, 0u);
    EXPECT_EQ(stages[3].item, 1u);
    EXPECT_EQ(stages[3].subItem, 0);
    EXPECT_EQ(stages[5].subItem, 1);
    EXPECT_EQ(stages[6].subItem, 2);

    // The colour the parent gave shows in that cell only.
    CRect cell;
    list.GetSubItemRect(1, 1, LVIR_BOUNDS, cell);
    // Close to the cell's right and top edges, clear of the left-aligned text, so the pixel shows
    // background.
    EXPECT_EQ(platform::WindowPixel(list, POINT{cell.right - 3, cell.top + 1}), RGB(255, 0, 0));
    list.GetSubItemRect(0, 1, LVIR_BOUNDS, cell);
    EXPECT_EQ(platform::WindowPixel(list, POINT{cell.right - 3, cell.top + 1}), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListViewTest, SelectionShowsInTheHighlightColour) {
    MakeList();
    list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list.SetFocus();
    list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.RedrawWindow();
    CRect row;
    list.GetItemRect(1, &row, LVIR_BOUNDS);
    // x = 200 is in column 2, so the highlight there depends on full-row select. Two pixels below
    // the row's bottom is already the next, unselected row.
    EXPECT_EQ(platform::WindowPixel(list, POINT{200, row.top + 2}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(platform::WindowPixel(list, POINT{200, row.bottom + 2}), GetSysColor(COLOR_WINDOW));
    // Grid lines under each row.
    EXPECT_EQ(platform::WindowPixel(list, POINT{200, row.top - 1}), GetSysColor(COLOR_BTNFACE));

    // Without the focus, a list that shows its selection always shows it in the face colour.
    ::SetFocus(parent.hwnd);
    list.RedrawWindow();
    EXPECT_EQ(platform::WindowPixel(list, POINT{200, row.top + 2}), GetSysColor(COLOR_BTNFACE));
}

TEST_F(ListViewTest, HeaderClicksBecomeColumnClicks) {
    MakeList();
    CRect r;
    list.GetHeaderCtrl()->GetItemRect(2, &r);
    // The click goes to the header, a child of the list. The parent gets the header's own
    // notification first and then the list's LVN_COLUMNCLICK, whose sender is the list.
    Click(*list.GetHeaderCtrl(), r.CenterPoint());
    EXPECT_EQ(parent.Codes({HDN_ITEMCLICK, LVN_COLUMNCLICK}),
              (std::vector<UINT>{HDN_ITEMCLICK, LVN_COLUMNCLICK}));
    auto header = parent.Last(HDN_ITEMCLICK)->As<NMHEADER>();
    EXPECT_EQ(header.iItem, 2);
    EXPECT_EQ(header.hdr.idFrom, 0u);
    auto column = parent.Last(LVN_COLUMNCLICK)->As<NMLISTVIEW>();
    // A column click belongs to no row: iItem is -1 and the column is in iSubItem.
    EXPECT_EQ(column.iItem, -1);
    EXPECT_EQ(column.iSubItem, 2);
    EXPECT_EQ(column.hdr.hwndFrom, list.m_hWnd);
}

TEST_F(ListViewTest, PressAndMoveBeginsADrag) {
    MakeList();
    POINT start = LabelPoint(0);
    HWND h = list;
    ::SendMessage(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(start.x, start.y));
    ::SendMessage(h, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(start.x + 20, start.y + 20));
    ::SendMessage(h, WM_LBUTTONUP, 0, MAKELPARAM(start.x + 20, start.y + 20));
    // The messages above move the mouse 20 pixels each way with the button held, far enough to
    // count as a drag.
    ASSERT_NE(parent.Last(LVN_BEGINDRAG), nullptr);
    auto drag = parent.Last(LVN_BEGINDRAG)->As<NMLISTVIEW>();
    EXPECT_EQ(drag.iItem, 0);
    // The drag reports where the button went down, not where the mouse was when the drag was
    // noticed. Since the press became a drag, its release must not count as a click.
    EXPECT_EQ(drag.ptAction.x, start.x);
    EXPECT_EQ(parent.Last(NM_CLICK), nullptr);
}

TEST_F(ListViewTest, DeletingAllItemsNotifiesOnceWhenTheParentSaysSo) {
    MakeList();
    // Answering nonzero to LVN_DELETEALLITEMS declines the separate LVN_DELETEITEM for each item,
    // so the log holds one entry and not four.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_DELETEALLITEMS; };
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_EQ(parent.Codes({LVN_DELETEALLITEMS, LVN_DELETEITEM}), std::vector<UINT>{LVN_DELETEALLITEMS});
    MakeList();
    list.DestroyWindow();
}

TEST_F(ListViewTest, LabelEditEndsWithTheTypedTextWhenTheParentAccepts) {
    MakeList(LVS_REPORT | LVS_EDITLABELS);
    // Nonzero accepts the edited text at the end. The begin notification gets 0, which lets the
    // edit start.
    parent.answer = [](NMHDR* hdr) -> LRESULT { return hdr->code == LVN_ENDLABELEDIT; };
    CEdit* edit = list.EditLabel(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(list.GetEditControl()->m_hWnd, edit->m_hWnd);
    ::SetWindowText(edit->m_hWnd, "新名");
    // The key goes to the edit control, which has the focus during the edit. Enter ends the edit
    // and removes the control.
    platform::testing::PressKey(VK_RETURN);
    EXPECT_EQ(list.GetEditControl(), nullptr);
    ASSERT_NE(parent.Last(LVN_ENDLABELEDIT), nullptr);
    EXPECT_EQ(parent.Last(LVN_BEGINLABELEDIT)->As<NMLVDISPINFO>().item.iItem, 1);
    EXPECT_EQ(list.GetItemText(1, 0), "新名");

    // Escape cancels: the parent hears of it with no text.
    parent.answer = [](NMHDR* hdr) -> LRESULT {
        if (hdr->code == LVN_ENDLABELEDIT) {
            EXPECT_EQ(reinterpret_cast<NMLVDISPINFO*>(hdr)->item.pszText, nullptr);
        }
        return hdr->code == LVN_ENDLABELEDIT;
    };
    list.EditLabel(0);
    platform::testing::PressKey(VK_ESCAPE);
    // The parent still answers nonzero, but with a null text there is nothing to accept and the
    // old label stays.
    EXPECT_EQ(list.GetItemText(0, 0), "甲");
}

} // namespace
