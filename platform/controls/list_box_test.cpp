#include <gtest/gtest.h>

#include "platform/controls/control_test_parent.h"
#include "platform/controls/list_box.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/gbk_text.h"
#include "platform/window/input_injection.h"
#include "platform/window/scroll_bars.h"

namespace {

using platform::testing::Click;
using platform::testing::ControlTest;
using platform::testing::DoubleClick;
using platform::testing::KeyDown;
using platform::testing::KeyUp;
using platform::testing::Log;
using platform::testing::PressKey;

class ListBoxTest : public ControlTest {
protected:
    HWND MakeList(DWORD style, std::initializer_list<const char*> items = {}) {
        HWND lb = Make("LISTBOX", "", style, {10, 10, 160, 170}, 6);
        for (const char* item : items)
            SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        return lb;
    }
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
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 4), 4);
    EXPECT_EQ(Send(lb, LB_GETTEXTLEN, 5), LB_ERR);
    EXPECT_EQ(Send(lb, LB_INSERTSTRING, 1, reinterpret_cast<LPARAM>("zz")), 1);
    EXPECT_EQ(ItemText(lb, 1), "zz");
}

TEST_F(ListBoxTest, SearchesStartAfterTheGivenItemAndWrap) {
    HWND lb = MakeList(0, {"apple", "Banana", "apricot", "band", "中国", "中文"});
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
    EXPECT_EQ(Send(lb, LB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("ap")), 2);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    EXPECT_EQ(Send(lb, LB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("x")), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
}

TEST_F(ListBoxTest, ClicksSelectAndNotifyOnlyWithLbsNotify) {
    HWND quiet = MakeList(0, {"a", "b", "c"});
    Click(quiet, ItemPoint(quiet, 1));
    EXPECT_EQ(Send(quiet, LB_GETCURSEL), 1);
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
    EXPECT_EQ(Log().Codes(6), (std::vector<int>{LBN_SETFOCUS, LBN_SELCHANGE}));
    Log().Clear();
    clock.Advance(2000);
    DoubleClick(lb, ItemPoint(lb, 0));
    EXPECT_EQ(Log().Codes(6), (std::vector<int>{LBN_SELCHANGE, LBN_DBLCLK}));
    Log().Clear();
    PressKey(VK_DOWN);
    PressKey(VK_END);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), 2);
    EXPECT_EQ(Log().Codes(6), (std::vector<int>{LBN_SELCHANGE, LBN_SELCHANGE}));
    // Setting the selection by message tells nobody.
    Log().Clear();
    EXPECT_EQ(Send(lb, LB_SETCURSEL, 0), 0);
    EXPECT_EQ(Send(lb, LB_SETCURSEL, static_cast<WPARAM>(-1)), LB_ERR);
    EXPECT_EQ(Send(lb, LB_GETCURSEL), LB_ERR);
    EXPECT_TRUE(Log().commands.empty());
}

TEST_F(ListBoxTest, MultipleAndExtendedSelection) {
    platform::testing::FakeClock clock;
    HWND multi = MakeList(LBS_MULTIPLESEL | LBS_NOTIFY, {"a", "b", "c", "d"});
    for (int item : {0, 2, 0}) {
        Click(multi, ItemPoint(multi, item));
        clock.Advance(2000);
    }
    int selected[4] = {};
    EXPECT_EQ(Send(multi, LB_GETSELCOUNT), 1);
    EXPECT_EQ(Send(multi, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(selected)), 1);
    EXPECT_EQ(selected[0], 2);
    EXPECT_EQ(Send(multi, LB_SETCURSEL, 1), LB_ERR);
    Send(multi, LB_SETSEL, TRUE, -1);
    EXPECT_EQ(Send(multi, LB_GETSELCOUNT), 4);
    DestroyWindow(multi);

    HWND ext = MakeList(LBS_EXTENDEDSEL, {"a", "b", "c", "d", "e"});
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
    Log().Clear();
    for (const char* item : {"a", "b", "c"})
        SendMessage(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    Send(lb, LB_SETITEMDATA, 1, 77);
    Send(lb, LB_SETCURSEL, 1);
    EXPECT_EQ(Send(lb, LB_GETITEMHEIGHT, 2), 22);
    Paint(lb);
    EXPECT_EQ(Log().sequence, (std::vector<std::string>{"measure 0", "measure 1", "measure 2", "draw 0",
                                                        "draw 1", "draw 2"}));
    const MEASUREITEMSTRUCT& m = Log().measures[1];
    EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_LISTBOX));
    EXPECT_EQ(m.CtlID, 6u);
    const DRAWITEMSTRUCT& d = Log().draws[1];
    EXPECT_EQ(d.itemState & ODS_SELECTED, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(Log().draws[0].itemState & ODS_SELECTED, 0u);
    EXPECT_EQ(d.itemData, 77u);
    EXPECT_EQ(d.rcItem.top, 20);
    EXPECT_EQ(d.rcItem.bottom, 41);
    EXPECT_EQ(d.hwndItem, lb);
    EXPECT_EQ(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 45)), 2);
    EXPECT_EQ(HIWORD(Send(lb, LB_ITEMFROMPOINT, 0, MAKELPARAM(5, 150))), 1);

    Log().Clear();
    Send(lb, LB_DELETESTRING, 1);
    Send(lb, LB_RESETCONTENT);
    EXPECT_EQ(Log().sequence, (std::vector<std::string>{"delete 1", "delete 0", "delete 1"}));
    EXPECT_EQ(Log().deletes[0].itemData, 77u);
    EXPECT_EQ(Log().deletes[0].CtlType, static_cast<UINT>(ODT_LISTBOX));
}

TEST_F(ListBoxTest, SortedOwnerDrawnItemsWithoutStringsAskTheOwnerToCompare) {
    Log().compare = [](const COMPAREITEMSTRUCT& c) {
        return c.itemData1 < c.itemData2 ? -1 : c.itemData1 > c.itemData2 ? 1 : 0;
    };
    HWND lb = Make("LISTBOX", "", LBS_OWNERDRAWFIXED | LBS_SORT, {10, 10, 160, 170}, 6);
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
    EXPECT_EQ(list.calls, (std::vector<std::string>{"measure", "draw 0", "draw 1"}));
    CString text;
    list.GetText(1, text);
    EXPECT_EQ(std::string(text), "y");
    host.DestroyWindow();
}

} // namespace
