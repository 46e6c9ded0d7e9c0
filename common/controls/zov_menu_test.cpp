#include "common/controls/zov_menu.h"

#include <gtest/gtest.h>

#include "common/controls/zov_edit.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/menu_api.h"
#include "platform/window/window_test_support.h"

namespace {

// Notes the thread's tracking window and menu when a menu opens.
class CMenuOwnerWnd : public CWnd {
public:
    CWnd* m_trackingWindow = nullptr;
    CZovMenu* m_trackingMenu = nullptr;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
        if (message == WM_INITMENUPOPUP) {
            m_trackingWindow = ZovTrackingWindow();
            m_trackingMenu = ZovTrackingMenu();
        }
        return CWnd::OnWndMsg(message, wParam, lParam, pResult);
    }
};

class ZovMenuTest : public platform::testing::WindowTest {};

TEST_F(ZovMenuTest, ImagesAreIgnoredAndTrackingIsRecordedOnlyWhileItLasts) {
    CZovMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_TRUE(menu.AppendItem(MF_STRING, 501, "日线", 3));
    EXPECT_TRUE(menu.AppendItem(MF_STRING, -1, "分隔", 4));
    EXPECT_TRUE(menu.InsertItem(0, MF_BYPOSITION | MF_STRING, 502, "周线", 7));
    EXPECT_EQ(menu.GetMenuItemCount(), 3u);
    EXPECT_EQ(menu.GetMenuItemID(0), 502u);
    EXPECT_EQ(menu.GetMenuItemID(2), 0u) << "-1 is appended as 0";
    EXPECT_TRUE(menu.SetItemText("月线", 501, 2));
    CString text;
    EXPECT_EQ(menu.GetMenuString(501, text, MF_BYCOMMAND), 4);
    EXPECT_STREQ(text, "月线");
    EXPECT_FALSE(menu.LoadToolbar(26151));
    EXPECT_TRUE(menu.DecorateItem(0, "x", 1, 2));

    CMenuOwnerWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    platform::testing::TapKey(VK_ESCAPE);
    menu.TrackPopupMenu(TPM_LEFTALIGN, 20, 20, &owner);
    EXPECT_EQ(owner.m_trackingWindow, &owner);
    EXPECT_EQ(owner.m_trackingMenu, &menu);
    EXPECT_EQ(ZovTrackingWindow(), nullptr);
    EXPECT_EQ(ZovTrackingMenu(), nullptr);
    owner.DestroyWindow();
}

TEST_F(ZovMenuTest, EditBaseIsAnEditOfItsOwnClass) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "edit", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr));
    CZovEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(5, 5, 150, 25), &parent, 9));
    EXPECT_TRUE(edit.IsKindOf(RUNTIME_CLASS(CZovEdit)));
    EXPECT_TRUE(edit.IsKindOf(RUNTIME_CLASS(CEdit)));
    edit.SetWindowText("600000");
    CString text;
    edit.GetWindowText(text);
    EXPECT_STREQ(text, "600000");
    edit.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
