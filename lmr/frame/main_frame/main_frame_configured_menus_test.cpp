// The main menu's pop-ups filled from the settings files, opened as the menu loop opens them: the
// custom and information menus from "InfoTree.ini", the service menu from "ServiceTree.ini", each
// filled once after the menu was loaded; the menu bar itself drawn in the program's menu look, and
// the quote menu without the markets the installation has none of.
#include "lmr/frame/configured_menu_entries.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"

#include "common/controls/flat_look.h"
#include "common/controls/menu_xp.h"
#include "common/stock/bourse_registry.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"

#include <string>
#include <utility>
#include <vector>

using namespace main_frame_testing;

namespace {

// The information menu: the publishing commands first, then what the information tree file adds.
std::string InfoMenu(const std::string& configured) {
    const std::string publishing =
        "资讯录入#28694,资讯维护#28695,实时解盘#28512,聊天#28503,资讯配置...#28502";
    return configured.empty() ? publishing : publishing + "," + configured;
}

// A menu as text: "caption#id" for a command, "-" for a separator and "caption>[...]" for a pop-up;
// withState marks grayed commands with "~".
std::string DescribeMenu(CMenu* menu, bool withState = false) {
    std::string text;
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        if (!text.empty())
            text += ",";
        const int position = static_cast<int>(i);
        const UINT id = menu->GetMenuItemID(position);
        if (CMenu* sub = menu->GetSubMenu(position)) {
            text += std::string(MenuItemCaption(menu, position).GetString()) + ">[" +
                    DescribeMenu(sub, withState) + "]";
        } else if (id == 0) {
            text += "-";
        } else {
            text += std::string(MenuItemCaption(menu, position).GetString()) + "#" + std::to_string(id);
            if (withState && (menu->GetMenuState(i, MF_BYPOSITION) & MF_GRAYED))
                text += "~";
        }
    }
    return text;
}

// The market entries a quote menu holds, described as DescribeMenu does.
std::string MarketEntries(CMenu* quotes) {
    static const char* const kMarkets[] = {"沪深排名", "香港股市", "港股综合排名", "国内期货",
                                           "股指期货", "国际市场", "外汇市场"};
    std::string text;
    for (UINT i = 0; i < quotes->GetMenuItemCount(); ++i) {
        const CString caption = MenuItemCaption(quotes, static_cast<int>(i));
        CMenu* sub = quotes->GetSubMenu(static_cast<int>(i));
        for (const char* market : kMarkets)
            if (sub != nullptr && caption == market)
                text += (text.empty() ? "" : ",") + std::string(market) + ">[" + DescribeMenu(sub) + "]";
    }
    return text;
}

class ConfiguredMenusTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
    }
    CMenu* Popup(int position) { return CMenu::FromHandle(::GetMenu(main->m_hWnd))->GetSubMenu(position); }
    // The pop-up opened over the main window, its items updated as the menu loop does.
    std::string Open(int position, bool withState = false) {
        main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(Popup(position)->m_hMenu), position);
        return DescribeMenu(Popup(position), withState);
    }
};

TEST_F(ConfiguredMenusTest, TheCustomMenuTakesTheSectionsThatAddToTheMainMenu) {
    const struct {
        const char* name;
        const char* infoTree;
        std::string custom;
    } cases[] = {
        {"no file: the placeholder stays", "", "无定义#28573"},
        {"no custom section", "[资讯-财经]\n新闻=http://a\n", "无定义#28573"},
        {"the bare section fills the pop-up itself; a separator takes no id",
         "[添加主菜单]\n计算器=calc\n菜单分割条=\n记事本=note\n", "计算器#28574,-,记事本#28575"},
        {"an absent path part becomes a pop-up at the top",
         "[添加主菜单]\n计算器=calc\n[添加主菜单-工具]\n画图=paint\n截屏=shot\n",
         "工具>[画图#28575,截屏#28576],计算器#28574"},
        {"of two absent parts only the first becomes a pop-up", "[添加主菜单-工具-图像]\n画图=paint\n",
         "工具>[画图#28574]"},
        {"a present part is walked into",
         "[添加主菜单-工具]\n画图=paint\n[添加主菜单-工具-图像]\n截屏=shot\n",
         "工具>[图像>[截屏#28575],画图#28574]"},
        {"leading blanks of the section name do not count; sections without keys add nothing",
         "[  添加主菜单]\n计算器=calc\n[添加主菜单-空]\n", "计算器#28574"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::WriteTestFile("Setting\\InfoTree.ini", c.infoTree);
        ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
        EXPECT_EQ(Open(kCustomPopup), c.custom);
    }
}

TEST_F(ConfiguredMenusTest, TheInformationMenuTakesEveryOtherSectionAsAPathOfPopups) {
    const struct {
        const char* name;
        const char* infoTree;
        std::string info;
    } cases[] = {
        {"no file: the placeholder goes", "", ""},
        {"the top-level section goes straight into the pop-up, path sections make their pop-ups",
         "[添加资料子菜单]\n公告=a\n研报=b\n[新闻-财经]\n快讯=c\n",
         "-,公告#28514,研报#28515,新闻>[财经>[快讯#28516]]"},
        {"a path section's pop-up comes before the top-level items that follow it",
         "[新闻]\n快讯=c\n菜单分割条=\n[添加资料子菜单]\n公告=a\n", "-,新闻>[快讯#28514,-],公告#28515"},
        {"the top-level word followed by a part is an ordinary path", "[添加资料子菜单-港股]\n公告=a\n",
         "-,添加资料子菜单>[港股>[公告#28514]]"},
        {"the custom, system and hidden sections are left out",
         "[添加主菜单]\n计算器=calc\n[_系统信息_版本]\n版本=1\n[$$$$$$隐藏]\n密=x\n[新闻]\n快讯=c\n",
         "-,新闻>[快讯#28514]"},
        {"a pop-up found again takes the next section's items", "[新闻]\n快讯=c\n[新闻-财经]\n早报=d\n",
         "-,新闻>[财经>[早报#28515],快讯#28514]"},
        {"a pop-up found inside another one is walked into where it lies",
         "[新闻-甲]\na=1\n[新闻-乙]\nb=2\n[新闻-丙]\nc=3\n[新闻-丁]\nd=4\n[新闻-戊]\ne=5\n[新闻-己]\nf=6\n"
         "[甲]\ng=7\n",
         "-,新闻>[己>[f#28519],戊>[e#28518],丁>[d#28517],丙>[c#28516],乙>[b#28515],甲>[a#28514,g#28520]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::WriteTestFile("Setting\\InfoTree.ini", c.infoTree);
        ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
        EXPECT_EQ(Open(kInfoPopup), InfoMenu(c.info));
    }
}

TEST_F(ConfiguredMenusTest, TheServiceMenuTakesEachSectionAsOneEntryGrayedWithoutAPageToCarryItOut) {
    const struct {
        const char* name;
        const char* serviceTree;
        std::string service;
    } cases[] = {
        {"no file: the pop-up is left empty", "", ""},
        {"a first section \"Title\" is the heading; one key makes one item",
         "[Title]\n名称=服务\n[在线客服]\n客服=http://a\n", "客服#41123~"},
        {"several keys make a pop-up, no keys nothing; every key takes an id",
         "[资讯服务]\n早报=a\n菜单分割条=b\n[空]\n[在线客服]\n客服=c\n",
         "资讯服务>[早报#41123~,菜单分割条#41124~],客服#41125~"},
        {"\"Title\" further down is an ordinary section", "[客服]\n电话=a\n[Title]\n名称=b\n",
         "电话#41123~,名称#41124~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::testing::WriteTestFile("Setting\\ServiceTree.ini", c.serviceTree);
        ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
        EXPECT_EQ(Open(kServicePopup, true), c.service);
    }
}

// Ids past the page frame's ranges belong to other commands: the items that would take them are
// left out rather than run something else.
TEST_F(ConfiguredMenusTest, ItemsPastTheIdsThePageFrameCarriesOutAreLeftOut) {
    const auto keys = [](int count) {
        std::string text;
        for (int i = 1; i <= count; ++i)
            text += "项" + std::to_string(i) + "=x\n";
        return text;
    };
    platform::testing::WriteTestFile("Setting\\InfoTree.ini", "[添加主菜单]\n" + keys(118));
    CMenu* custom = Popup(kCustomPopup);
    Open(kCustomPopup);
    ASSERT_EQ(custom->GetMenuItemCount(), 117u);
    EXPECT_EQ(custom->GetMenuItemID(116), 28690u);

    platform::testing::WriteTestFile("Setting\\InfoTree.ini",
                                     "[添加资料子菜单]\n" + keys(177) + "[新闻]\n快讯=c\n");
    CMenu* info = Popup(kInfoPopup);
    Open(kInfoPopup);
    ASSERT_EQ(info->GetMenuItemCount(), 5u + 1u + 177u + 1u)
        << "the menu's own five commands, the separator, the items, the empty pop-up";
    EXPECT_EQ(info->GetMenuItemID(182), 28690u);
    EXPECT_EQ(info->GetSubMenu(183)->GetMenuItemCount(), 0u);

    platform::testing::WriteTestFile("Setting\\ServiceTree.ini",
                                     "[客服]\n" + keys(99) + "[热线]\n电话=1\n传真=2\n[邮件]\n信箱=3\n");
    CMenu* service = Popup(kServicePopup);
    Open(kServicePopup);
    ASSERT_EQ(service->GetMenuItemCount(), 2u) << "the first pop-up and the one id left";
    EXPECT_EQ(DescribeMenu(service->GetSubMenu(1)), "电话#41222");
}

TEST_F(ConfiguredMenusTest, AFilledPopupIsFilledOnlyOnceUntilTheMenuIsLoadedAgain) {
    platform::testing::WriteTestFile("Setting\\InfoTree.ini", "[添加主菜单]\n计算器=calc\n[新闻]\n快讯=c\n");
    EXPECT_EQ(Open(kCustomPopup), "计算器#28574");
    EXPECT_EQ(Open(kInfoPopup), InfoMenu("-,新闻>[快讯#28514]"));
    platform::testing::WriteTestFile("Setting\\InfoTree.ini", "[添加主菜单]\n记事本=note\n[研报]\n深度=d\n");
    EXPECT_EQ(Open(kCustomPopup), "计算器#28574");
    EXPECT_EQ(Open(kInfoPopup), InfoMenu("-,新闻>[快讯#28514]"));
    ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
    EXPECT_EQ(Open(kCustomPopup), "记事本#28574");
    EXPECT_EQ(Open(kInfoPopup), InfoMenu("-,研报>[深度#28514]"));
}

// Each command item of the pop-up and its sub-menus as (id, caption).
void CollectItems(CMenu* menu, std::vector<std::pair<UINT, std::string>>& items) {
    for (UINT i = 0; i < menu->GetMenuItemCount(); ++i) {
        const int position = static_cast<int>(i);
        if (CMenu* sub = menu->GetSubMenu(position))
            CollectItems(sub, items);
        else if (const UINT id = menu->GetMenuItemID(position); id != 0)
            items.emplace_back(id, MenuItemCaption(menu, position).GetString());
    }
}

// The page frame finds the entry behind an item by its id alone: it must number the entries as the
// filler did, whatever sections of the other menus stand between them.
TEST_F(ConfiguredMenusTest, EveryFilledItemLeadsBackToTheEntryItWasMadeFrom) {
    platform::testing::WriteTestFile(
        "Setting\\InfoTree.ini",
        "[新闻]\n快讯=a\n菜单分割条=\n[添加主菜单]\n计算器=b\n[_系统信息_版本]\n版本=1\n"
        "[添加资料子菜单]\n公告=c\n空值=\n[  添加主菜单-工具]\n画图=d\n[研报]\n深度=e\n");
    platform::testing::WriteTestFile("Setting\\ServiceTree.ini",
                                     "[Title]\n名称=服务\n[资讯服务]\n早报=f\n晚报=g\n[在线客服]\n客服=h\n");
    const struct {
        int popup;
        ConfiguredMenu menu;
        size_t items;
    } menus[] = {{kInfoPopup, ConfiguredMenu::Info, 4},
                 {kCustomPopup, ConfiguredMenu::Custom, 2},
                 {kServicePopup, ConfiguredMenu::Service, 3}};
    for (const auto& m : menus) {
        Open(m.popup);
        std::vector<std::pair<UINT, std::string>> items;
        CollectItems(Popup(m.popup), items);
        std::erase_if(items, [](const auto& item) {
            return item.first == 28694 || item.first == 28695 || item.first == 28512 || item.first == 28503 ||
                   item.first == 28502;
        });
        EXPECT_EQ(items.size(), m.items) << m.popup;
        for (const auto& [id, caption] : items) {
            const auto entry = FindConfiguredMenuEntry(m.menu, id);
            ASSERT_TRUE(entry.has_value()) << id << " " << caption;
            EXPECT_EQ(std::string(entry->key.GetString()), caption) << id;
        }
    }
    EXPECT_STREQ(FindConfiguredMenuEntry(ConfiguredMenu::Info, 28514)->command, "a");
    EXPECT_STREQ(FindConfiguredMenuEntry(ConfiguredMenu::Custom, 28575)->section, "添加主菜单-工具");
    EXPECT_FALSE(FindConfiguredMenuEntry(ConfiguredMenu::Info, 28518).has_value()) << "past the last item";
    EXPECT_FALSE(FindConfiguredMenuEntry(ConfiguredMenu::Info, 28513).has_value()) << "the placeholder";
    EXPECT_FALSE(FindConfiguredMenuEntry(ConfiguredMenu::Service, 41122).has_value()) << "the placeholder";
}

TEST_F(ConfiguredMenusTest, TheQuoteMenuKeepsOnlyTheMarketsTheInstallationHas) {
    const struct {
        std::vector<WORD> markets;
        std::string quotes;
    } cases[] = {
        {{}, ""},
        {{0x1100, 0x1200}, "沪深排名>[无#27208]"},
        {{0x1100, 0x4110, 0x2100},
         "沪深排名>[无#27208],香港股市>[港股指数>[港股指数#40822],港股期权#30060],港股综合排名>[无#27217],"
         "国内期货>[无#26736],股指期货>[无#28779]"},
        {{0x5100, 0x8100}, "国际市场>[],外汇市场>[无#28767]"},
    };
    for (const auto& c : cases) {
        FreeAllBourseInfo();
        for (WORD market : c.markets)
            ASSERT_TRUE(RegisterBourseInfo(new CUOBourseInfo(market)));
        EXPECT_EQ(main->PruneMarketMenus(26018), 1);
        EXPECT_EQ(MarketEntries(Popup(kQuotePopup)), c.quotes);
    }
    FreeAllBourseInfo();
}

// A main window that looks at each pop-up of its menu bar as it waits, then leaves the menu.
class LookingMainFrame : public CMainFrame {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_MENU) {
            if (lParam != 0) {
                // The last row: the first one is highlighted when the menu opens from the keyboard.
                RECT rect{};
                ::GetClientRect(reinterpret_cast<HWND>(lParam), &rect);
                gutter = platform::WindowPixel(reinterpret_cast<HWND>(lParam), {8, rect.bottom - 8});
            }
            platform::testing::TapKey(VK_ESCAPE);
            return 0;
        }
        return CMainFrame::WindowProc(message, wParam, lParam);
    }
    COLORREF gutter = CLR_INVALID;
};

class MainMenuBarTest : public platform::testing::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        UseTestProgramFolder();
        main = new LookingMainFrame;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600),
                                 nullptr, MAKEINTRESOURCE(128)));
        app.m_pMainWnd = main;
    }
    void TearDown() override {
        app.m_pMainWnd = nullptr;
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        AppWindowTest::TearDown();
    }
    // Whether the bar item shows anything but the bar's background: its caption.
    bool BarItemShowsText(int item) {
        RECT rect{};
        EXPECT_TRUE(::GetMenuItemRect(main->m_hWnd, ::GetMenu(main->m_hWnd), static_cast<UINT>(item), &rect));
        CRect inside(rect);
        main->ScreenToClient(&inside);
        for (int y = inside.top; y < inside.bottom; ++y)
            for (int x = inside.left; x < inside.right; ++x)
                if (platform::WindowPixel(main->m_hWnd, {x, y}) != ::GetSysColor(COLOR_MENU))
                    return true;
        return false;
    }

    LookingMainFrame* main = nullptr;
};

class MainMenuBarModeTest : public platform::testing::AppWindowTest {
protected:
    void SetUp() override {
        AppWindowTest::SetUp();
        UseTestProgramFolder();
    }
};

TEST_F(MainMenuBarModeTest, TheOptionsAndAPartnersOwnBarMayHideTheMenuBar) {
    const struct {
        const char* filterMenu;
        int mode;
        bool shown;
    } cases[] = {
        {"", CMainFrame::kMenuBarNormal, true},
        {"[选项]\n菜单条是否嵌入浏览器=2\n", CMainFrame::kMenuBarNormal, true},
        {"[选项]\n菜单条是否嵌入浏览器=4\n", CMainFrame::kMenuBarInBrowser, true},
        {"[选项]\n菜单条是否嵌入浏览器=4\n是否显示菜单条=1\n", CMainFrame::kMenuBarHidden, false},
        {"[ravo]\nravo-top=1\n", CMainFrame::kMenuBarHidden, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filterMenu);
        platform::testing::WriteTestFile("Setting\\FilterMenu.cfg", c.filterMenu);
        auto* main = new CMainFrame;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600),
                                 nullptr, MAKEINTRESOURCE(128)));
        EXPECT_EQ(main->GetMenuBarMode(), c.mode);
        EXPECT_EQ(::GetMenu(main->m_hWnd) != nullptr, c.shown);
        // A hidden bar still holds the menu, pruned as a page wants it.
        EXPECT_EQ(main->PruneMarketMenus(26018), 1);
        ASSERT_NE(main->GetMenuBarMenu(), nullptr);
        EXPECT_EQ(MenuItemCaption(main->GetMenuBarMenu(), kQuotePopup), CString("报价(Q)"));
        EXPECT_EQ(::GetMenu(main->m_hWnd) != nullptr, c.shown);
        main->DestroyWindow();
    }
}

TEST_F(MainMenuBarTest, TheMainWindowShowsTheMainMenuAndItsPopupsInTheProgramsLook) {
    platform::testing::WriteTestFile("Setting\\InfoTree.ini", "[新闻]\n快讯=c\n");
    platform::testing::RunUntilIdle();
    CMenu* bar = CMenu::FromHandle(::GetMenu(main->m_hWnd));
    ASSERT_NE(bar, nullptr) << "a frame made with a menu shows the main menu";
    EXPECT_EQ(MenuItemCaption(bar, kQuotePopup), CString("报价(Q)"));
    for (int item = 0; item < static_cast<int>(bar->GetMenuItemCount()); ++item)
        EXPECT_TRUE(BarItemShowsText(item)) << "bar item " << item;

    // Alt+I opens the information menu, which fills itself as it opens.
    main->SendMessage(WM_SYSCOMMAND, SC_KEYMENU, 'i');
    platform::testing::RunUntilIdle();
    EXPECT_EQ(main->gutter, AdjustColorHls(::GetSysColor(COLOR_BTNFACE), 20, 0)) << "the light gutter";
    EXPECT_TRUE(CMenuXP::IsOwnerDrawMenu(bar->GetSubMenu(kInfoPopup)->m_hMenu));
    EXPECT_EQ(DescribeMenu(bar->GetSubMenu(kInfoPopup)), InfoMenu("-,新闻>[快讯#28514]"));
}

} // namespace
