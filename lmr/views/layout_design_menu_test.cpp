// The context menu of a page in layout design mode.
#include "lmr/views/layout_design_menu.h"

#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"
#include "lmr/views/page_content.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/resting_state.h"
#include "platform/window/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LayoutDesignMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        quillmere = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
        CreateDirectoriesForFile(quillmere, TRUE);
        GetPublicData()->SetOptionBits(0, kLayoutDesignOption);
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kDailyCommand, "日线图");
    }
    void TearDown() override {
        GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
        menu.DestroyMenu();
        platform::BringStatesToRest();
    }
    std::vector<std::string> Items(CMenu* of) {
        std::vector<std::string> items;
        for (int i = 0; i < static_cast<int>(of->GetMenuItemCount()); ++i) {
            const UINT id = of->GetMenuItemID(i);
            items.push_back(id == 0 ? "-" : std::string(MenuItemText(of, i)) + "#" + std::to_string(id));
        }
        return items;
    }

    CString quillmere;
    CMenu menu;
};

TEST_F(LayoutDesignMenuTest, DesignIsOfferedOnlyWhereTheInstallationAllowsSplittingAndDesignIsOn) {
    EXPECT_EQ(BuildLayoutDesignMenu(&menu, nullptr, 1), 0) << "no Quillmere.ini allows nothing";
    WriteIniInt("拆分许可", "不许可", 1, quillmere);
    EXPECT_EQ(BuildLayoutDesignMenu(&menu, nullptr, 1), 0) << "splitting forbidden";
    WriteIniString("拆分许可", "其它", "x", quillmere);
    WriteIniString("拆分许可", "不许可", nullptr, quillmere);
    GetPublicData()->ClearOptionBits(0, kLayoutDesignOption);
    EXPECT_EQ(BuildLayoutDesignMenu(&menu, nullptr, 1), 0) << "design mode off";
    GetPublicData()->SetOptionBits(0, kLayoutDesignOption);
    EXPECT_EQ(BuildLayoutDesignMenu(&menu, nullptr, 0), 1) << "no page and no design mode: left as it is";
    EXPECT_EQ(Items(&menu), (std::vector<std::string>{"日线图#29849"}));
    EXPECT_EQ(BuildLayoutDesignMenu(nullptr, nullptr, 1), 0);
}

TEST_F(LayoutDesignMenuTest, InDesignModeTheUnitOperationsAndLayoutItemsReplaceThePagesOwn) {
    WriteIniInt("拆分许可", "不许可", 0, quillmere);
    ASSERT_EQ(BuildLayoutDesignMenu(&menu, nullptr, 1), 1);
    const std::vector<std::string> items = Items(&menu);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(MenuItemText(&menu, 0), "窗口操作");
    EXPECT_EQ(MenuItemText(&menu, 1), "插入内容");
    EXPECT_EQ(std::vector<std::string>(items.begin() + 2, items.end()),
              (std::vector<std::string>{"-", "联动设置...#40509", "-", "退出设计版面#40501", "版面保存#40504",
                                        "版面另存为...#40505", "版面设置...#40515"}));
    CMenu* units = menu.GetSubMenu(0);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->GetMenuItemCount(), 12u) << "every unit operation without a page to narrow them";

    CMenu* contents = menu.GetSubMenu(1);
    ASSERT_NE(contents, nullptr);
    CMenu* catalogue = GetPageContentMenu();
    EXPECT_NE(contents->GetSafeHmenu(), catalogue->GetSafeHmenu());
    std::vector<std::string> offered, catalogued;
    for (UINT i = 0; i < contents->GetMenuItemCount(); ++i)
        offered.emplace_back(MenuItemText(contents, static_cast<int>(i)));
    for (UINT i = 0; i < catalogue->GetMenuItemCount(); ++i)
        catalogued.emplace_back(MenuItemText(catalogue, static_cast<int>(i)));
    EXPECT_FALSE(offered.empty());
    EXPECT_EQ(offered, catalogued) << "every content kind the units can take";
    menu.DestroyMenu();
    EXPECT_TRUE(::IsMenu(catalogue->GetSafeHmenu())) << "the catalogue outlives the menu that showed it";
}

} // namespace
