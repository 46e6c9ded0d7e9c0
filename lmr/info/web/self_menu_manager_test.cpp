#include "lmr/info/web/self_menu_manager.h"

#include "lmr/frame/menu_filter.h"

#include "common/config/config_test_support.h"
#include "platform/base/profile.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace {

class SelfMenuManagerTest : public platform::testing::WindowTest {
protected:
    void SetUp() override { UseTestProgramFolder(); }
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

} // namespace
