#include "common/controls/menu_items_state.h"

#include "platform/backend/headless_testing.h"
#include "platform/window/menu.h"
#include "platform/window/message_map.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

constexpr UINT kHandled = 100;
constexpr UINT kUnhandled = 101;
constexpr UINT kNested = 102;

// A window that updates one command: enabled.
class UpdatingWindow : public CWnd {
public:
    afx_msg void OnUpdateHandled(CCmdUI* state) { state->Enable(TRUE); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdatingWindow, CWnd)
ON_UPDATE_COMMAND_UI(kHandled, &UpdatingWindow::OnUpdateHandled)
END_MESSAGE_MAP()

class MenuItemsStateTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(target.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
        menu.CreatePopupMenu();
        nested.CreatePopupMenu();
        nested.AppendMenu(MF_STRING, kNested, "里层");
        menu.AppendMenu(MF_STRING, kHandled, "有");
        menu.AppendMenu(MF_STRING, kUnhandled, "无");
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(nested.Detach()), "子菜单");
    }
    void TearDown() override {
        menu.DestroyMenu();
        target.DestroyWindow();
        WindowTest::TearDown();
    }
    bool Greyed(UINT id) { return (menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0; }

    UpdatingWindow target;
    CMenu menu;
    CMenu nested;
};

TEST_F(MenuItemsStateTest, ItemsNobodyHandlesAreGreyedDownToTheSubMenus) {
    UpdateMenuItemsState(&menu, &target, TRUE);
    EXPECT_FALSE(Greyed(kHandled));
    EXPECT_TRUE(Greyed(kUnhandled));
    EXPECT_TRUE(Greyed(kNested)) << "the sub-menu's items are updated";
    EXPECT_EQ(menu.GetMenuState(3, MF_BYPOSITION) & MF_GRAYED, 0u) << "the sub-menu item itself stays";
}

TEST_F(MenuItemsStateTest, WithoutAllItemsOnlyTheLastItemIsUpdated) {
    UpdateMenuItemsState(&menu, &target, FALSE);
    EXPECT_FALSE(Greyed(kUnhandled));
    EXPECT_FALSE(Greyed(kNested)) << "sub-menus are not visited";
    menu.DeleteMenu(3, MF_BYPOSITION);
    menu.DeleteMenu(2, MF_BYPOSITION);
    UpdateMenuItemsState(&menu, &target, FALSE);
    EXPECT_TRUE(Greyed(kUnhandled));
    UpdateMenuItemsState(&menu, nullptr, TRUE);
}

} // namespace
