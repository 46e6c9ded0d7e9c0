/*
 * Drives real combo windows with messages, clicks and keys, and checks the selection, the caption
 * and the notifications that reach the parent. The tests build their combo through MakeCombo under
 * the fixture's parent, whose log records notifications and owner-draw requests. The log is
 * cleared just before an action, so that Codes(8) then lists what that action caused, in order.
 */
#include <gtest/gtest.h>

#include "platform/controls/combo_box.h"
#include "platform/controls/control_test_parent.h"
#include "platform/testing/gbk_text.h"

namespace {

using namespace platform::testing;

class ComboTest : public ControlParentTest {
protected:
    // The id 8 is the one the tests pass to Codes. The rectangle is taller than a field because a
    // combo's height takes in its list.
    HWND MakeCombo(DWORD style, std::initializer_list<const char*> items = {}) {
        return MakeWithItems("COMBOBOX", style, {10, 10, 160, 150}, 8, CB_ADDSTRING, items);
    }
    // FindWindow looks at top-level windows only, so this can find a pop-up list but not the child
    // list of a CBS_SIMPLE combo. It takes the first match, so keep to one drop-down combo per
    // test.
    static HWND DropList() { return FindWindow(WC_COMBOLBOX, nullptr); }
};

TEST_F(ComboTest, SelectStringSearchesFromTheItemAfterTheStartAndWraps) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST, {"一级", "二级", "一级会员", "VIP", "vip2"});
    // The text has to match the start of an item, in either case. From 0 the search for "一级"
    // begins at item 1 and stops at 2; from 4, "vip" wraps round to 0 and stops at 3.
    struct Case {
        int start;
        const char* text;
        int found;
    } cases[] = {{0, "一级", 2}, {2, "一级", 0}, {-1, "一级", 0},    {-1, "Vip", 3},
                 {3, "VIP", 4},  {4, "vip", 3},  {1, "三级", CB_ERR}};
    for (const Case& k : cases) {
        // No row expects to find item 1, so a selection still at 1 afterwards proves that a failed
        // search left it alone.
        Send(c, CB_SETCURSEL, 1);
        int found = Send(c, CB_SELECTSTRING, static_cast<WPARAM>(k.start), reinterpret_cast<LPARAM>(k.text));
        EXPECT_EQ(found, k.found) << k.start << " " << platform::testing::Utf8(k.text);
        EXPECT_EQ(Send(c, CB_GETCURSEL), k.found == CB_ERR ? 1 : k.found);
        EXPECT_EQ(Send(c, CB_FINDSTRING, static_cast<WPARAM>(k.start), reinterpret_cast<LPARAM>(k.text)),
                  k.found);
    }
    // The drop-down list shows the selection as its text.
    Send(c, CB_SETCURSEL, 2);
    EXPECT_GBK_EQ("一级会员", WindowCaption(c));
    EXPECT_EQ(Send(c, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("vip")), 3);
}

TEST_F(ComboTest, TheListDropsAsAPopUpAndAClickChoosesAnItem) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST, {"a", "b", "c"});
    Send(c, CB_SETCURSEL, 0);
    RECT field;
    GetWindowRect(c, &field);
    EXPECT_LT(field.bottom - field.top, 40); // the window is the field; the rest of the height is the list's
    Log().Clear();
    Click(c, {10, 5});
    HWND list = DropList();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(IsWindowVisible(list));
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_POPUP);
    EXPECT_TRUE(Send(c, CB_GETDROPPEDSTATE));
    RECT dropped;
    GetWindowRect(list, &dropped);
    EXPECT_EQ(dropped.top, field.bottom);
    EXPECT_EQ(dropped.left, field.left);
    Click(list, ItemPoint(list, 2));
    EXPECT_FALSE(IsWindowVisible(list));
    EXPECT_FALSE(Send(c, CB_GETDROPPEDSTATE));
    EXPECT_EQ(Send(c, CB_GETCURSEL), 2);
    EXPECT_EQ(WindowCaption(c), "c");
    // The first click also brings the focus, so CBN_SETFOCUS leads. CBN_SELCHANGE comes last,
    // after the list has closed.
    EXPECT_EQ(Log().Codes(8),
              (std::vector<int>{CBN_SETFOCUS, CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    // A press outside the open list closes it without a choice.
    Log().Clear();
    Click(c, {10, 5});
    Click(parent, {300, 250});
    EXPECT_EQ(Send(c, CB_GETCURSEL), 2);
    // The combo already had the focus, so CBN_SETFOCUS is absent, and a cancelled list gives no
    // CBN_SELCHANGE.
    EXPECT_EQ(Log().Codes(8), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));
}

// The closed field steps its selection like its list: up from none reaches the first item, and the
// selection stays inside the items (and says nothing when it did not move).
TEST_F(ComboTest, LineKeysOnTheClosedFieldStepInsideTheItems) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST, {"a", "b", "c", "d"});
    SetFocus(c);
    // The last row expects Page Up to leave the closed field at 1, although there is an item
    // above.
    const struct {
        int from;
        UINT vk;
        int to;
    } cases[] = {{-1, VK_UP, 0},  {-1, VK_DOWN, 0}, {2, VK_UP, 1},   {0, VK_UP, 0},  {3, VK_DOWN, 3},
                 {2, VK_HOME, 0}, {1, VK_END, 3},   {0, VK_HOME, 0}, {3, VK_END, 3}, {1, VK_PRIOR, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << k.vk << " from " << k.from);
        Send(c, CB_SETCURSEL, static_cast<WPARAM>(k.from));
        Log().Clear();
        PressKey(k.vk);
        EXPECT_EQ(Send(c, CB_GETCURSEL), k.to);
        EXPECT_EQ(Log().Codes(8), k.to == k.from ? std::vector<int>{} : std::vector<int>{CBN_SELCHANGE});
    }
}

TEST_F(ComboTest, KeysMoveTheSelectionAndOpenOrCloseTheList) {
    HWND c = MakeCombo(CBS_DROPDOWNLIST, {"a", "b", "c", "d"});
    SetFocus(c);
    Send(c, CB_SETCURSEL, 0);
    Log().Clear();
    PressKey(VK_DOWN);
    EXPECT_EQ(Send(c, CB_GETCURSEL), 1);
    EXPECT_EQ(Log().Codes(8), std::vector<int>{CBN_SELCHANGE});

    // In the open list the arrows move only the highlight and notify nothing: two Downs take it
    // from 1 to 3, and Escape discards that, leaving 1.
    Log().Clear();
    PressKey(VK_F4);
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Send(c, CB_GETCURSEL), 1);
    EXPECT_EQ(Log().Codes(8), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDCANCEL, CBN_CLOSEUP}));

    Log().Clear();
    PressKey(VK_F4);
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_EQ(Send(c, CB_GETCURSEL), 2);
    EXPECT_EQ(Log().Codes(8), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    // Alt+Down opens the list and Alt+Up closes it with the choice.
    Log().Clear();
    // Alt is released in between so that the plain Up moves the highlight from 2 to 1; with Alt
    // held it would close the list on 2.
    KeyDown(VK_MENU);
    PressKey(VK_DOWN);
    KeyUp(VK_MENU);
    PressKey(VK_UP);
    KeyDown(VK_MENU);
    PressKey(VK_UP);
    KeyUp(VK_MENU);
    EXPECT_EQ(Send(c, CB_GETCURSEL), 1);
    EXPECT_EQ(Log().Codes(8), (std::vector<int>{CBN_DROPDOWN, CBN_SELENDOK, CBN_CLOSEUP, CBN_SELCHANGE}));
    // A typed letter selects the next item starting with it.
    Log().Clear();
    // From item 1 the search passes "c" and "d" and wraps to "a" at 0.
    TypeText("a");
    EXPECT_EQ(Send(c, CB_GETCURSEL), 0);
    EXPECT_EQ(Log().Codes(8), std::vector<int>{CBN_SELCHANGE});
}

TEST_F(ComboTest, TheEditFieldOfADropDownReportsAsTheCombo) {
    HWND c = MakeCombo(CBS_DROPDOWN, {"上海", "深圳"});
    Log().Clear();
    SetFocus(c);
    TypeText("北");
    EXPECT_GBK_EQ("北", WindowCaption(c));
    // The one typed character is two bytes in GBK, yet it must give a single update and change
    // pair.
    EXPECT_EQ(Log().Codes(8), (std::vector<int>{CBN_SETFOCUS, CBN_EDITUPDATE, CBN_EDITCHANGE}));
    Send(c, CB_SETCURSEL, 1);
    EXPECT_GBK_EQ("深圳", WindowCaption(c));
    // The selection counts bytes, not characters: the two characters of "深圳" take four, and
    // choosing an item selects its whole text.
    EXPECT_EQ(static_cast<DWORD>(Send(c, CB_GETEDITSEL)), static_cast<DWORD>(MAKELONG(0, 4)));
    HWND edit = GetDlgItem(c, 1001);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(GetFocus(), edit);
    SetWindowText(c, "广州");
    EXPECT_GBK_EQ("广州", WindowCaption(edit));
}

TEST_F(ComboTest, OwnerDrawnComboMeasuresTheFieldAndItemsAndDrawsAsTheCombo) {
    // Set before the combo is made, because the measure requests arrive during its creation.
    Log().measuredHeight = 18;
    HWND c = MakeCombo(CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS);
    ASSERT_GE(Log().measures.size(), 2u);
    EXPECT_EQ(Log().measures[0].itemID, static_cast<UINT>(-1));
    EXPECT_EQ(Log().measures[1].itemID, 0u);
    for (const auto& m : Log().measures) {
        EXPECT_EQ(m.CtlType, static_cast<UINT>(ODT_COMBOBOX));
        EXPECT_EQ(m.CtlID, 8u);
    }
    EXPECT_EQ(Send(c, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1)), 18);
    EXPECT_EQ(Send(c, CB_GETITEMHEIGHT, 0), 18);
    SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x"));
    SendMessage(c, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("y"));
    Send(c, CB_SETCURSEL, 1);
    Log().Clear();
    Paint(c);
    // The closed combo draws just its field, which shows selected item 1; ODS_COMBOBOXEDIT tells
    // the parent that this is the field and not a list line.
    ASSERT_EQ(Log().draws.size(), 1u);
    EXPECT_EQ(Log().draws[0].itemID, 1u);
    EXPECT_TRUE(Log().draws[0].itemState & ODS_COMBOBOXEDIT);
    EXPECT_EQ(Log().draws[0].hwndItem, c);

    Log().Clear();
    Send(c, CB_SHOWDROPDOWN, TRUE);
    HWND list = DropList();
    Paint(list);
    // One draw for each of the two items. They name the combo as their window, not the list, so
    // the parent handles both in one place.
    ASSERT_EQ(Log().draws.size(), 2u);
    EXPECT_EQ(Log().draws[1].CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(Log().draws[1].CtlID, 8u);
    EXPECT_EQ(Log().draws[1].hwndItem, c);
    EXPECT_TRUE(Log().draws[1].itemState & ODS_SELECTED);
    EXPECT_FALSE(Log().draws[1].itemState & ODS_COMBOBOXEDIT);
    Send(c, CB_SHOWDROPDOWN, FALSE);
    EXPECT_FALSE(IsWindowVisible(list));
}

TEST_F(ComboTest, ASimpleComboKeepsItsListBelowTheField) {
    HWND c = MakeCombo(CBS_SIMPLE, {"a", "b"});
    HWND list = FindWindowEx(c, nullptr, WC_COMBOLBOX, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_CHILD);
    Log().Clear();
    Click(list, {5, 5});
    EXPECT_EQ(Send(c, CB_GETCURSEL), 0);
    EXPECT_EQ(WindowCaption(c), "a");
    auto codes = Log().Codes(8);
    // Only the presence of CBN_SELCHANGE is checked; the other codes of the click and their order
    // are left open.
    EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SELCHANGE), codes.end());
}

} // namespace
