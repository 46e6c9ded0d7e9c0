/*
 * Drives the header with injected mouse input inside a real chain of windows, dialog over list
 * over header, because the header reports to its grandparent. The dialog records both the column
 * it is told and the text of the first menu that opens, and the tests compare the two records. A
 * closed menu leaves its text behind, so each click resets it first.
 */
#include "formix/tree/header_ctrl_ex.h"
#include "formix/tree/host_field_dictionary.h"

#include <gtest/gtest.h>

#include "common/messages/registered_messages.h"

#include "platform/backend/headless_testing.h"
#include "platform/controls/commctrl.h"
#include "platform/window/input_injection.h"
#include "platform/window/menu_api.h"
#include "platform/window/window_test_support.h"

#include <string>
#include <vector>

namespace {

namespace pt = platform::testing;

// Flattens a menu into one comparable string: entries are joined by commas and a submenu follows
// its title in braces, as in "A{b,c},D". Nested menus are handled by recursion.
std::string MenuText(HMENU menu) {
    std::string out;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        char text[64] = "";
        GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        out += out.empty() ? "" : ",";
        out += text;
        if (HMENU sub = GetSubMenu(menu, i))
            out += "{" + MenuText(sub) + "}";
    }
    return out;
}

// The list's parent dialog: it hears which column was clicked and owns the menu.
class DialogWnd : public CWnd {
public:
    std::vector<LPARAM> clickedColumns;
    std::string shownMenu = "(none)";

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == messages::CompileDataMessage() && wParam == CHeaderCtrlEx::kClickedColumnCode) {
            clickedColumns.push_back(lParam);
            *pResult = 0;
            // TRUE ends the handling here, so the base class never sees the message.
            return TRUE;
        }
        // The test for "(none)" keeps the first popup, the whole menu, from being overwritten by a
        // submenu opened later.
        if (message == WM_INITMENUPOPUP && shownMenu == "(none)")
            shownMenu = MenuText(reinterpret_cast<HMENU>(wParam));
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class HeaderMenuTest : public pt::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dialog.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE, CRect(0, 0, 500, 200), nullptr, 0));
        ASSERT_TRUE(list.CreateEx(0, nullptr, "list", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 200), &dialog, 1104));
    }
    void TearDown() override {
        // The dictionary is a local of the test body, so the global pointer must not carry over
        // into the next test.
        SetHostFieldDictionary(nullptr);
        dialog.DestroyWindow();
    }

    // A header of four 80-pixel columns.
    void MakeHeader(CHeaderCtrlEx& header) {
        ASSERT_TRUE(header.Create(WS_CHILD | WS_VISIBLE | HDS_HORZ, CRect(0, 0, 500, 20), &list, 0));
        for (int i = 0; i < 4; ++i) {
            HDITEM item{};
            item.mask = HDI_WIDTH | HDI_TEXT;
            item.cxy = 80;
            item.pszText = const_cast<LPSTR>("列");
            header.InsertItem(i, &item);
        }
    }

    // Right-clicks the header at x; a menu that opens is closed again. Two clicks at one place would
    // make a double click.
    void RightClick(CHeaderCtrlEx& header, int x) {
        // Without the reset the dialog would keep the previous click's menu and ignore the new
        // one.
        dialog.shownMenu = "(none)";
        CPoint screen(x, 10);
        header.ClientToScreen(&screen);
        platform::InjectMouse(WM_MOUSEMOVE, screen);
        platform::InjectMouse(WM_RBUTTONDOWN, screen);
        platform::InjectMouse(WM_RBUTTONUP, screen);
        // Escape closes the menu.
        pt::TapKey(VK_ESCAPE);
        pt::RunUntilIdle();
    }

    DialogWnd dialog;
    CWnd list;
};

TEST_F(HeaderMenuTest, TheEditingMenuSkipsTheFirstTwoColumnsAndCountsPastTheLast) {
    CHeaderCtrlEx header(CHeaderCtrlEx::kColumnEditingMenu);
    MakeHeader(header);
    EXPECT_EQ(header.ColumnAt(CPoint(170, 10)), 2);
    // With 80-pixel columns, 10 falls in column 0, 100 in column 1 and 170 in column 2, while 450
    // lies past the last edge at 320.
    const struct {
        int x;
        const char* menu;
    } cases[] = {{10, "(none)"}, {100, "(none)"}, {170, "增加新列,编辑本列,删除本列"}, {450, "增加新列,编辑本列,删除本列"}};
    for (const auto& c : cases) {
        RightClick(header, c.x);
        EXPECT_EQ(dialog.shownMenu, c.menu) << c.x;
    }
    EXPECT_EQ(dialog.clickedColumns, (std::vector<LPARAM>{2, 4})) << "beyond the last column: the column count";
}

TEST_F(HeaderMenuTest, TheLinkedAnalysisMenuListsTheOfferedColumnsByRange) {
    CHeaderCtrlEx header(CHeaderCtrlEx::kLinkedAnalysisMenu);
    MakeHeader(header);
    CMapStringToPtr dictionary;
    SetHostFieldDictionary(&dictionary);
    RightClick(header, 100);
    EXPECT_EQ(dialog.shownMenu, "(none)") << "no linked-analysis group: no menu";
    EXPECT_TRUE(dialog.clickedColumns.empty());

    // Records begin with the display name.
    CString names[] = {"A股代码", "A股现价", "B股现价", "其他差价", "对比"};
    CMapWordToPtr columns;
    // The ids go in out of order to show that the menu's order comes from the ranges. 11250 and
    // 11223 are the last id of one range and the first of another, and no id from 11251 to 11264
    // is set, so "H股" must be absent.
    columns.SetAt(11250, &names[2]);
    columns.SetAt(11223, &names[0]);
    columns.SetAt(11224, &names[1]);
    columns.SetAt(11266, &names[3]);
    columns.SetAt(11271, &names[4]);
    dictionary.SetAt("联动分析", &columns);
    RightClick(header, 10);
    EXPECT_EQ(dialog.shownMenu, "对比,A股{A股代码,A股现价},B股{B股现价},其他{其他差价}");
    EXPECT_EQ(dialog.clickedColumns, std::vector<LPARAM>{0}) << "every column may get the menu";
}

} // namespace
