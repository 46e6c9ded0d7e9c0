#include "lmr/info/web/self_menu_manager.h"

#include "lmr/frame/menu_filter.h"

#include "common/config/config_test_support.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

class SelfMenuManagerTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        // Every menu is shown and left at once, as a user leaving it would.
        answers.Otherwise([](const platform::ModalRequest&, HWND) {});
    }
    void TearDown() override {
        if (owner.m_hWnd != nullptr)
            owner.DestroyWindow();
        WindowTest::TearDown();
    }
    CWnd* Owner() {
        owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
        return &owner;
    }
    // Menus tracked so far.
    size_t MenusShown() const {
        size_t shown = 0;
        for (const platform::ModalRequest& request : answers.Requests())
            shown += request.kind == platform::ModalKind::Menu;
        return shown;
    }
    CWnd owner;
    platform::testing::ModalAnswers answers;
    static void Entry(const char* section, const char* key, const char* value) {
        ::WritePrivateProfileString(section, key, value, FilterMenuPath());
    }
};

TEST_F(SelfMenuManagerTest, RegionsNeedMoreThanFourPiecesAndKeepTheirPlaceAndCallback) {
    Entry("悬停", "1", "a,1,2,3");
    Entry("悬停", "2", "a,1,2,3,4,5");
    Entry("悬停", "3", "多周期菜单,10,20,30,40");
    Entry("悬停", "4", "画线工具条1,x,y,5,6");
    CSelfMenuManager manager;
    manager.Init(nullptr, "悬停", 0);
    manager.LoadRegions();
    manager.LoadRegions();
    const auto& regions = manager.Regions();
    ASSERT_EQ(regions.size(), 3u) << "loaded once; four pieces make no region";
    EXPECT_STREQ(regions[0].name, "a");
    EXPECT_EQ(regions[0].x, 1);
    EXPECT_EQ(regions[0].y, 2);
    EXPECT_EQ(regions[0].width, 3);
    EXPECT_EQ(regions[0].height, 4);
    EXPECT_EQ(regions[0].callback, nullptr);
    EXPECT_EQ(regions[1].callback, ShowMultiPeriodMenu);
    EXPECT_EQ(regions[2].callback, ShowDrawToolMenu);
    EXPECT_EQ(regions[2].x, 0) << "a number that is not one reads 0";
}

TEST_F(SelfMenuManagerTest, MenuBarRegionsHaveNoCallbackAndAreFoundByPoint) {
    Entry("主菜单位置设置", "1", "多周期,0,0,50,20");
    Entry("主菜单位置设置", "2", "2,50,0,50,20");
    CSelfMenuManager manager;
    manager.Init(nullptr, "主菜单位置设置", CSelfMenuManager::kMenuBarRegions);
    manager.LoadRegions();
    ASSERT_EQ(manager.Regions().size(), 2u);
    EXPECT_EQ(manager.Regions()[0].callback, nullptr);
    RECT rect{};
    const MenuManagerParam* found = manager.FindRegion(60, 10, &rect);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->name, "2");
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.bottom, 20);
    EXPECT_EQ(manager.FindRegion(60, 25, &rect), nullptr);
}

TEST_F(SelfMenuManagerTest, ASectionWithoutKeysShowsNoMenu) {
    CSelfMenuManager manager;
    EXPECT_EQ(ShowLayoutMenu(&manager, 0, 0, "无此节"), 0u);
    EXPECT_EQ(ShowDrawToolMenu(&manager, 0, 0, "无此节"), 0u);
    Entry("多周期", "1", "日线,1");
    EXPECT_EQ(ShowMultiPeriodMenu(&manager, 0, 0, "多周期"), 0u) << "two parts make no item";
}

TEST_F(SelfMenuManagerTest, HoveringOverTheSameRegionAgainOpensItsMenuOnlyAfterAnotherRegion) {
    Entry("悬停", "1", "多周期甲,0,0,50,20");
    Entry("悬停", "2", "多周期乙,50,0,50,20");
    Entry("多周期甲", "1", "日线,1,28519");
    Entry("多周期乙", "1", "周线,1,28520");
    CSelfMenuManager manager;
    manager.Init(Owner(), "悬停", 0);
    manager.LoadRegions();
    manager.Set(1);
    ::SetCursorPos(10, 10);
    manager.HoverStep();
    EXPECT_EQ(MenusShown(), 1u);
    manager.HoverStep();
    EXPECT_EQ(MenusShown(), 1u) << "the same region does not open its menu again";
    ::SetCursorPos(60, 10);
    manager.HoverStep();
    ::SetCursorPos(10, 10);
    manager.HoverStep();
    EXPECT_EQ(MenusShown(), 3u);
    manager.Clear();
    manager.HoverStep();
    EXPECT_EQ(MenusShown(), 3u) << "an inactive manager opens nothing";
}

TEST_F(SelfMenuManagerTest, ASecondRequestForTheOpenMenuBarMenuClosesItAndAThirdOpensItAgain) {
    Entry("主菜单位置设置", "1", "2,0,0,50,20");
    CSelfMenuManager manager;
    manager.Init(Owner(), "主菜单位置设置", CSelfMenuManager::kMenuBarRegions);
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 1, "一");
    ::SetCursorPos(10, 10);
    manager.ShowMenu("2", &menu, 0x200);
    EXPECT_EQ(MenusShown(), 1u);
    EXPECT_EQ(manager.ShowMenu("2", &menu, 0x200), 0u);
    EXPECT_EQ(MenusShown(), 1u) << "the second request closes";
    EXPECT_STREQ(manager.GetCurrentName(), "");
    manager.ShowMenu("2", &menu, 0x200);
    EXPECT_EQ(MenusShown(), 2u);
}

} // namespace
