/*
 * Drives real "LISTBOX" windows, and CListBox objects, with injected mouse and keyboard input and
 * with LB_ messages, then checks the answers, the painted pixels and what the parent heard. The
 * fixture's parent records notifications and owner-draw messages in Log(), which tests clear just
 * before the step they measure. The lists are made under control id 6 where notifications are
 * checked, so Log().Codes(6) picks out their codes in order. A second fixture puts its own window
 * procedure in front of the parent's, so that a test can choose the answer to a key question while
 * other messages still reach the log.
 */
#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/list_box.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/input_injection.h"
#include "platform/window/scroll_bars.h"

namespace {

using namespace platform::testing;

class ListBoxTest : public ControlParentTest {
protected:
    // The 6 is the control id that the notification checks look for, and the rectangle is the same
    // for each call, so a test wanting a second list destroys the first one.
    HWND MakeList(DWORD style, std::initializer_list<const char*> items = {}) {
        return MakeWithItems("LISTBOX", style, {10, 10, 160, 170}, 6, LB_ADDSTRING, items);
    }
    // LB_GETTEXT takes no buffer size, so test items must stay below 64 bytes including the
    // terminator. A failed call leaves the zeroed buffer alone and gives an empty string.
    static std::string ItemText(HWND lb, int i) {
        char buffer[64] = {};
        SendMessage(lb, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buffer));
        return buffer;
    }
};

TEST_F(ListBoxTest, SortedListsOrderWithoutRegardToCase) {
    HWND lb = MakeList(LBS_SORT | LBS_HASSTRINGS, {"beta", "Alpha", "中文", "alpha2", "Gamma"});
    std::vector<std::string> order;
    for (int i = 0; i < Send(lb, LB_GETCOUNT); ++i)
        order.push_back(ItemText(lb, i));
    EXPECT_EQ(order, (std::vector<std::string>{"Alpha", "alpha2", "beta", "Gamma", "中文"}));
    // Lengths count bytes, not characters: the two characters of item 4 take two bytes each here.
    // Index 5 equals the count and is already out of range.
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 4), 4);
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 5), LB_ERR);
    // LB_INSERTSTRING goes to the given index even in a sorted list, so "zz" lands at 1, out of
    // order.
    EXPECT_EQ(Send(lb, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zz")), 1);
    EXPECT_EQ(ItemText(lb, 1), "zz");
}

TEST_F(ListBoxTest, SearchesStartAfterTheGivenItemAndWrap) {
    HWND lb = MakeList(0, {"apple", "Banana", "apricot", "band", "中国", "中文"});
    // The search begins at start + 1 and wraps round to the start item. From 3, "ban" passes items
    // 4, 5 and 0 before it matches "Banana" at 1. A start of -1 begins at item 0, and 99, beyond
    // the end, is expected to find item 0 too.
    struct Case {
        int start;
        const char* text;
        UINT message;
        int found;
    } cases[] = {
        {-1, "ap", LB_FINDSTRING, 0},          {0, "ap", LB_FINDSTRING, 2},
        {2, "ap", LB_FINDSTRING, 0},           {0, "BAN", LB_FINDSTRING, 1},
        {1, "ban", LB_FINDSTRING, 3},          {3, "ban", LB_FINDSTRING, 1},
        {-1, "band", LB_FINDSTRINGEXACT, 3},   {-1, "ban", LB_FINDSTRINGEXACT, LB_ERR},
        {-1, "cherry", LB_FINDSTRING, LB_ERR}, {4, "中", LB_FINDSTRING, 5},
        {-1, "中文", LB_FINDSTRING, 5},        {99, "apple", LB_FINDSTRING, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Send(lb, c.message, static_cast<WPARAM>(c.start), reinterpret_cast<LPARAM>(c.text)),
                  c.found)
            << c.start << " " << platform::testing::Utf8(c.text);
    // Starting after item 0 skips "apple" and selects "apricot". The failed search that follows
    // must leave that selection in place.
    EXPECT_EQ(Send(lb, LB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("ap")), 2);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    EXPECT_EQ(Send(lb, LB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
}

TEST_F(ListBoxTest, ClicksSelectAndNotifyOnlyWithLbsNotify) {
    HWND quiet = MakeList(0, {"a", "b", "c"});
    Click(quiet, ItemPoint(quiet, 1));
    EXPECT_EQ(Send(quiet, LB_GETCURSEL), 1);
    // Looks for this one command rather than an empty log, because the check concerns only
    // LBN_SELCHANGE.
    EXPECT_TRUE(std::find(Log().commands.begin(), Log().commands.end(),
                          platform::testing::ParentLog::Command{6, LBN_SELCHANGE, quiet}) ==
                Log().commands.end());
    DestroyWindow(quiet);

    platform::testing::FakeClock clock;
    HWND lb = MakeList(LBS_NOTIFY, {"a", "b", "c"});
    Log().Clear();
    Click(lb, ItemPoint(lb, 2));
    clock.Advance(2000);         // two single clicks, not a double click
    Click(lb, ItemPoint(lb, 2)); // no change, no notification
    // The focus code comes first because the first click also gives the list the focus. The second
    // click adds nothing, as item 2 is already selected.
    EXPECT_EQ(Log().Codes(6), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    Log().Clear();
    // Separates the coming double click from the previous single click, which would otherwise be
    // close enough in time to pair with it.
    clock.Advance(2000);
    DoubleClick(lb, ItemPoint(lb, 0));
    EXPECT_EQ(Log().Codes(6), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
    Log().Clear();
    // The double click left item 0 selected, so Down moves to 1 and End to 2, one notification for
    // each.
    PressKey(VK_DOWN);
    PressKey(VK_END);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    EXPECT_EQ(Log().Codes(6), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
    // Setting the selection by message tells nobody.
    Log().Clear();
    EXPECT_EQ(Send(lb, LB_SETCURSEL, 0), 0);
    // An index of -1 clears the selection, and LB_ERR is the normal return for that, not a sign of
    // failure.
    EXPECT_EQ(Send(lb, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_TRUE(Log().commands.empty());
}

TEST_F(ListBoxTest, MultipleAndExtendedSelection) {
    platform::testing::FakeClock clock;
    HWND multi = MakeList(LBS_MULTIPLESEL | LBS_NOTIFY, {"a", "b", "c", "d"});
    // In a multiple-selection list a click toggles its item: 0 goes on, 2 goes on, 0 goes off
    // again, which leaves only item 2.
    for (int item : {0, 2, 0}) {
        Click(multi, ItemPoint(multi, item));
        clock.Advance(2000);
    }
    int selected[4] = {};
    EXPECT_EQ(Send(multi, LB_GETSELCOUNT), 1);
    EXPECT_EQ(Send(multi, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(selected)), 1);
    EXPECT_EQ(selected[0], 2);
    // LB_SETCURSEL works on single-selection lists only; here LB_SETSEL is used, where index -1
    // means all items.
    EXPECT_EQ(Send(multi, LB_SETCURSEL, 1), LB_ERR);
    Send(multi, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(Send(multi, LB_GETSELCOUNT), 4);
    DestroyWindow(multi);

    HWND ext = MakeList(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e"});
    // The plain click sets the anchor at 1, and the shifted click on 3 selects the range from
    // there, items 1 to 3. A later plain click drops the range and keeps only its own item.
    Click(ext, ItemPoint(ext, 1));
    KeyDown(VK_SHIFT);
    Click(ext, ItemPoint(ext, 3));
    KeyUp(VK_SHIFT);
    std::vector<int> sel;
    for (int i = 0; i < 5; ++i)
        sel.push_back(Send(ext, LB_GETSEL, static_cast<WPARAM>(i)));
    EXPECT_EQ(sel, (std::vector<int>{0, 1, 1, 1, 0}));
    Click(ext, ItemPoint(ext, 4));
    EXPECT_EQ(Send(ext, LB_GETSELCOUNT), 1);
    EXPECT_EQ(Send(ext, LB_GETCARETINDEX), 4);
}

TEST_F(ListBoxTest, OwnerDrawnVariableItemsAreMeasuredThenDrawnAndDeleted) {
    Log().measuredHeight = 20; // item i measures 20 + i
    HWND lb = Make("LISTBOX", "", LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, {10, 10, 160, 170}, 6);
    // Clears what creation logged, so that the sequence below starts with the first added item.
    Log().Clear();
    for (const char* item : {"a", "b", "c"})
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    Send(lb, LB_SETITEMDATA, 1, 77);
    Send(lb, LB_SETCURSEL, 1);
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT, 2), 22);
    Paint(lb);
    // Variable heights are asked for once per item as it is added, so the three measures come
    // before the draws and painting asks for none.
    EXPECT_EQ(Log().sequence, (std::vector<std::string>{"measure 0", "measure 1", "measure 2", "draw 0",
                                                        "draw 1", "draw 2"}));
    const MEASUREITEMSTRUCT& m = Log().measures[1];
    EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(m.CtlID, 6u);
    const DRAWITEMSTRUCT& d = Log().draws[1];
    EXPECT_EQ(d.itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(Log().draws[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(d.itemData, 77u);
    // Heights of 20, 21 and 22 put item 1 at 20 to 41 and item 2 at 41 to 63. So y = 45 hits item
    // 2, while y = 150 lies below the last item and sets the high word to 1.
    EXPECT_EQ(d.rcItem.top, 20);
    EXPECT_EQ(d.rcItem.bottom, 41);
    EXPECT_EQ(d.hwndItem, lb);
    EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 45)), 2);
    EXPECT_EQ(HIWORD(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 150))), 1);

    Log().Clear();
    Send(lb, LB_DELETESTRING, 1);
    Send(lb, LB_RESETCONTENT);
    // Deleting item 1 moves the old item 2 down to index 1, so the reset reports 0 and 1, not 0
    // and 2. The first report still carries the 77 stored with the deleted item.
    EXPECT_EQ(Log().sequence, (std::vector<std::string>{"delete 1", "delete 0", "delete 1"}));
    EXPECT_EQ(Log().deletes[0].itemData, 77u);
    EXPECT_EQ(Log().deletes[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
}

TEST_F(ListBoxTest, SortedOwnerDrawnItemsWithoutStringsAskTheOwnerToCompare) {
    Log().compare = [](const COMPAREITEMSTRUCT& c) {
        return c.itemData1 < c.itemData2 ? -1 : c.itemData1 > c.itemData2 ? 1 : 0;
    };
    HWND lb = Make("LISTBOX", "", LBS_OWNERDRAWFIXED | LBS_SORT, {10, 10, 160, 170}, 6);
    // Without LBS_HASSTRINGS the lParam is itself the item data, not a pointer to text, so the
    // list can place 10 and 20 only by sending the owner two values to compare.
    for (LPARAM v : {30, 10, 20})
        SendMessage(lb, LB_ADDSTRING, 0, v);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 0), 10);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 1), 20);
    EXPECT_EQ(Send(lb, LB_GETITEMDATA, 2), 30);
    EXPECT_FALSE(Log().compares.empty());
    EXPECT_EQ(Log().compares[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
    // Without strings, a search looks for the item data.
    EXPECT_EQ(Send(lb, LB_FINDSTRING, static_cast<WPARAM>(-1), 20), 1);
}

TEST_F(ListBoxTest, TheScrollBarFollowsTheTopItem) {
    HWND lb = MakeList(WS_VSCROLL, {});
    for (int i = 0; i < 30; ++i)
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_VERT, &si));
    EXPECT_EQ(si.nMax, 29);
    // The page is the number of whole rows in view, which depends on the font, so the expectations
    // are built from it. With 10 rows, a line and a page down give top 11, and the lowest possible
    // top is 20.
    int visible = static_cast<int>(si.nPage);
    EXPECT_GT(visible, 1);
    SendMessage(lb, WM_VSCROLL, SB_LINEDOWN, 0);
    SendMessage(lb, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 1 + visible);
    GetScrollInfo(lb, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 1 + visible);
    SendMessage(lb, WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 30 - visible);
    // Choosing an item below the view brings it into view.
    Send(lb, LB_SETTOPINDEX, 0);
    Send(lb, LB_SETCURSEL, 29);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), 30 - visible);
}

// Overrides the virtual functions through which a CListBox handles its own owner-draw requests, so
// the host can be a plain CWnd.
class CMeasuringList : public CListBox {
public:
    std::vector<std::string> calls;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
        calls.push_back("measure");
        mis->itemHeight = 30;
    }
    void DrawItem(LPDRAWITEMSTRUCT dis) override { calls.push_back("draw " + std::to_string(dis->itemID)); }
};

TEST_F(ListBoxTest, CListBoxMeasuresAndDrawsItsOwnItems) {
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                              nullptr));
    CMeasuringList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 100, 100), &host, 3));
    list.AddString("x");
    list.AddString("y");
    EXPECT_EQ(list.GetItemHeight(0), 30);
    list.Invalidate();
    list.UpdateWindow();
    // A fixed-height list is measured once for the whole list, not once per item. The exact match
    // also requires that the two items are painted just once.
    EXPECT_EQ(list.calls, (std::vector<std::string>{"measure", "draw 0", "draw 1"}));
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(std::string(text), "y");
    host.DestroyWindow();
}

// Multi-column lists, and the owner asked about keys: the parent's procedure is wrapped so the test
// can answer WM_VKEYTOITEM and WM_CHARTOITEM and see what they carried.
struct KeyQuestion {
    UINT message;
    // The low word holds the key or character, the high word the caret index at the time of the
    // question.
    WPARAM wParam;
    HWND list;
};
std::vector<KeyQuestion> keyQuestions;
// -1 leaves the key to the list's default action, -2 means the owner has dealt with it, and zero
// or more is the index of the item to select.
LRESULT keyAnswer = -1;
WNDPROC parentProc = nullptr;

// A window procedure has no access to the fixture object, which is why the questions, the answer
// and the previous procedure live at namespace scope.
LRESULT CALLBACK answeringParent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VKEYTOITEM || message == WM_CHARTOITEM) {
        keyQuestions.push_back({message, wParam, reinterpret_cast<HWND>(lParam)});
        return keyAnswer;
    }
    return CallWindowProc(parentProc, hwnd, message, wParam, lParam);
}

class ListBoxKeysTest : public ListBoxTest {
protected:
    void SetUp() override {
        // Must run first, because the parent window whose procedure is replaced below comes from
        // the base fixture. The globals outlive a test and are reset here.
        ListBoxTest::SetUp();
        keyQuestions.clear();
        keyAnswer = -1;
        parentProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtr(parent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answeringParent)));
    }
    // A multi-column list of `count` items, four whole rows high (and half a row more), columns 50 wide.
    HWND MakeColumns(DWORD style, int count) {
        HWND lb = MakeList(LBS_MULTICOLUMN | LBS_NOTIFY | style, {});
        for (int i = 0; i < count; ++i)
            SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("item" + std::to_string(i)).c_str()));
        h = Send(lb, LB_GETITEMHEIGHT);
        RECT window{}, client{};
        GetWindowRect(lb, &window);
        GetClientRect(lb, &client);
        // The height taken by borders is added back below, so that the client area, not the
        // window, comes to four and a half rows.
        int frame = (window.bottom - window.top) - client.bottom;
        SetWindowPos(lb, nullptr, 0, 0, 120, 4 * h + h / 2 + frame, SWP_NOMOVE | SWP_NOZORDER);
        Send(lb, LB_SETCOLUMNWIDTH, 50);
        RunUntilIdle();
        return lb;
    }
    static RECT ItemRect(HWND lb, int i) {
        RECT r{};
        SendMessage(lb, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Row height in pixels; it is zero until MakeColumns has run.
    int h = 0;
};

TEST_F(ListBoxKeysTest, MultiColumnItemsRunDownEachColumnThenAcross) {
    HWND lb = MakeColumns(0, 10);
    // Ten items in rows of four make columns 0 to 3, 4 to 7 and 8 to 9.
    RECT r = ItemRect(lb, 5); // second column, second row
    EXPECT_EQ(r.left, 50);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.top, h);
    EXPECT_EQ(r.bottom, 2 * h);
    EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(60, 2 * h + 1)), 6);
    // Below the fourth whole row is still the column's last item; past the last item is outside.
    EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(110, 4 * h + 2)), MAKELONG(9, 1));

    Click(lb, ItemPoint(lb, 1));
    Log().Clear();
    // Left and Right move by one column, four items. The 120 pixels hold two whole columns, so
    // reaching item 9 in the third scrolls the top to 4. The third Right would need item 13 and
    // changes nothing. Going left to 4 needs no scrolling, as its column is already in view.
    struct Step {
        UINT vk;
        int selected;
        int top;
    } steps[] = {
        {VK_RIGHT, 5, 0}, {VK_RIGHT, 9, 4}, {VK_RIGHT, 9, 4}, {VK_UP, 8, 4},
        {VK_LEFT, 4, 4},  {VK_LEFT, 0, 0},  {VK_END, 9, 4},   {VK_HOME, 0, 0},
    };
    for (const Step& s : steps) {
        PressKey(s.vk);
        EXPECT_EQ(Send(lb, LB_GETCURSEL), s.selected) << s.vk;
        EXPECT_EQ(Send(lb, LB_GETTOPINDEX), s.top) << s.vk;
    }
    EXPECT_EQ(Log().Codes(6).size(), 7u); // every move but the one past the end
}

TEST_F(ListBoxKeysTest, MultiColumnListsScrollSidewaysByWholeColumns) {
    HWND lb = MakeColumns(WS_HSCROLL, 26);
    RECT client{};
    GetClientRect(lb, &client);
    // Counted from the client area and not assumed to be four, since a horizontal scroll bar takes
    // height from the rows.
    int rows = client.bottom / h;
    ASSERT_GE(rows, 1);
    // Rounds up so that a partly filled last column counts: with 4 rows, 29 / 4 gives 7 columns.
    // The range then ends at 6, and the furthest first column is 5.
    int columns = (26 + rows - 1) / rows;
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(lb, SB_HORZ, &si));
    EXPECT_EQ(si.nMax, columns - 1);
    EXPECT_EQ(si.nPage, 2u); // 120 pixels show two whole columns of 50
    SendMessage(lb, WM_HSCROLL, SB_LINERIGHT, 0);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), rows);
    SendMessage(lb, WM_HSCROLL, SB_RIGHT, 0);
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), (columns - 2) * rows);
    GetScrollInfo(lb, SB_HORZ, &si);
    EXPECT_EQ(si.nPos, columns - 2);
    // A top index inside a column shows that whole column.
    Send(lb, LB_SETTOPINDEX, static_cast<WPARAM>(rows + 1));
    EXPECT_EQ(Send(lb, LB_GETTOPINDEX), rows);
    EXPECT_EQ(ItemRect(lb, rows + 1).left, 0);
    EXPECT_EQ(ItemRect(lb, 0).left, -50);
}

TEST_F(ListBoxKeysTest, MultiColumnSelectionIsPaintedInItsColumn) {
    HWND lb = MakeColumns(0, 10);
    Send(lb, LB_SETCURSEL, 6);
    Paint(lb);
    RECT r = ItemRect(lb, 6);
    // Item 6 is in the second column, third row. The highlight must reach nearly to the column's
    // right edge, but not spill into the column on the left or the item below.
    EXPECT_EQ(platform::WindowPixel(lb, {r.right - 3, r.top + 2}), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(platform::WindowPixel(lb, {r.left - 3, r.top + 2}), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(platform::WindowPixel(lb, {r.right - 3, r.bottom + 2}), GetSysColor(COLOR_WINDOW));
}

TEST_F(ListBoxKeysTest, TheOwnerDecidesWhatAKeyDoes) {
    HWND lb = MakeList(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, {"a", "b", "c", "d", "e"});
    Click(lb, ItemPoint(lb, 1));
    struct Case {
        LRESULT answer;
        // The cases run on from one another, starting at item 1: -2 stays there, -1 lets Down move
        // to 2, 4 jumps to item 4, and a second 4 changes nothing and so notifies nobody.
        int selected;
        bool selChange;
    } cases[] = {{-2, 1, false}, {-1, 2, true}, {4, 4, true}, {4, 4, false}};
    for (const Case& c : cases) {
        keyQuestions.clear();
        Log().Clear();
        keyAnswer = c.answer;
        // Read before the key press, because the question carries the caret as it was before the
        // move.
        int caret = Send(lb, LB_GETCARETINDEX);
        PressKey(VK_DOWN);
        ASSERT_EQ(keyQuestions.size(), 1u) << c.answer;
        EXPECT_EQ(keyQuestions[0].message, static_cast<UINT>(WM_VKEYTOITEM));
        EXPECT_EQ(LOWORD(keyQuestions[0].wParam), VK_DOWN);
        EXPECT_EQ(HIWORD(keyQuestions[0].wParam), caret);
        EXPECT_EQ(keyQuestions[0].list, lb);
        EXPECT_EQ(Send(lb, LB_GETCURSEL), c.selected) << c.answer;
        EXPECT_EQ(Log().Codes(6), c.selChange ? std::vector<int>{LBN_SELCHANGE} : std::vector<int>{})
            << c.answer;
    }
    // Characters of a list with strings are its own business: it searches them.
    keyQuestions.clear();
    // TypeText brings only the character and no key-down question, or the log would not stay
    // empty. The search starts after item 4 and wraps to "b" at 1.
    TypeText("b");
    EXPECT_TRUE(keyQuestions.empty());
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);
}

TEST_F(ListBoxKeysTest, AListWithoutStringsAsksTheOwnerAboutCharactersToo) {
    HWND plain = MakeList(LBS_NOTIFY, {"a", "b"});
    Click(plain, ItemPoint(plain, 0));
    PressKey(VK_DOWN);
    EXPECT_TRUE(keyQuestions.empty()); // no LBS_WANTKEYBOARDINPUT, no questions
    DestroyWindow(plain);

    HWND silent = Make("LISTBOX", "", LBS_OWNERDRAWFIXED, {10, 10, 160, 170}, 5);
    SendMessage(silent, LB_ADDSTRING, 0, 10);
    Click(silent, ItemPoint(silent, 0));
    TypeText("x");
    EXPECT_TRUE(keyQuestions.empty()); // without LBS_WANTKEYBOARDINPUT the owner is not asked
    DestroyWindow(silent);

    HWND lb =
        Make("LISTBOX", "", LBS_OWNERDRAWFIXED | LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, {10, 10, 160, 170}, 6);
    for (LPARAM v : {10, 20, 30})
        SendMessage(lb, LB_ADDSTRING, 0, v);
    Click(lb, ItemPoint(lb, 0));
    keyAnswer = -2;
    PressKey(VK_DOWN);
    ASSERT_EQ(keyQuestions.size(), 1u);
    EXPECT_EQ(keyQuestions[0].message, static_cast<UINT>(WM_VKEYTOITEM));
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 0);
    keyQuestions.clear();
    Log().Clear();
    // The owner's answer to a character is used as an index, so "x" selects item 2 although no
    // item has text.
    keyAnswer = 2;
    TypeText("x");
    ASSERT_EQ(keyQuestions.size(), 1u);
    EXPECT_EQ(keyQuestions[0].message, static_cast<UINT>(WM_CHARTOITEM));
    EXPECT_EQ(LOWORD(keyQuestions[0].wParam), 'x');
    EXPECT_EQ(HIWORD(keyQuestions[0].wParam), 0);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    EXPECT_EQ(Log().Codes(6), std::vector<int>{LBN_SELCHANGE});
    // The default action for a character is a text search, and with no strings there is nothing to
    // find, so the selection stays.
    keyAnswer = -1;
    TypeText("y");
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
}

} // namespace

// The parent's procedure is not wrapped in this fixture, so the answer comes from default
// handling, which must be -1. An answer of 0 would name item 0 and hold the selection there
// instead of letting Down move it.
TEST_F(ListBoxTest, AnOwnerThatLeavesKeyQuestionsToTheDefaultKeepsTheListsOwnKeys) {
    HWND lb = MakeList(LBS_WANTKEYBOARDINPUT | LBS_NOTIFY, {"a", "b", "c"});
    Click(lb, ItemPoint(lb, 0));
    PressKey(VK_DOWN);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 1);
    TypeText("c");
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
}
