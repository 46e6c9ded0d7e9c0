// The installation's menu filter as the user meets its effect: the main menu without the items the
// file names (also after the bar loads its menu afresh), the tool bar without the buttons it names,
// the market menus without the kinds it hides; without the file everything stays.
#include "lmr/frame/menu_filter.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/main_frame/main_frame_test_support.h"
#include "lmr/frame/main_menu_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/bourse_test_support.h"
#include "platform/controls/toolbar_control.h"
#include "platform/testing/test_environment.h"
#include "platform/window/control_bar.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace main_frame_testing;

namespace {

constexpr int kSystemMenu = 0;
constexpr int kQuoteMenu = 1;
constexpr int kAnalysisMenu = 2;

// A docking bar of the main window holding a button bar.
class ToolBarHolder : public CControlBar {
public:
    void OnUpdateCmdUI(CFrameWnd*, BOOL) override {}
};

class MenuFilterTest : public frame_testing::PageFrameTest<CMainFrame, LoggingPageFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        ASSERT_TRUE(main->LoadMenuBar(CMainFrame::kMainMenuResource));
    }
    void TearDown() override {
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    static void WriteFilter(const std::string& text) {
        platform::testing::WriteTestFile("Setting\\FilterMenu.cfg", text);
    }
    // The captions of the items of the pop-up at the path of positions, "-" for a separator.
    std::vector<std::string> Items(std::initializer_list<int> path) {
        CMenu* menu = main->GetMenuBarMenu();
        for (int position : path)
            menu = menu->GetSubMenu(position);
        std::vector<std::string> items;
        for (int i = 0; i < static_cast<int>(menu->GetMenuItemCount()); ++i)
            items.push_back(menu->GetMenuItemID(i) == 0 ? "-" : main_menu_testing::CaptionOf(menu, i));
        return items;
    }
    // The position of the analysis menu's pop-up of the caption.
    int AnalysisPopup(const std::string& caption) {
        const std::vector<std::string> items = Items({kAnalysisMenu});
        return static_cast<int>(std::find(items.begin(), items.end(), caption) - items.begin());
    }
    static bool Holds(const std::vector<std::string>& items, const std::string& caption) {
        return std::find(items.begin(), items.end(), caption) != items.end();
    }
    CToolBarCtrl* AddToolBar(std::initializer_list<UINT> commands) {
        auto* bar = new ToolBarHolder;
        EXPECT_TRUE(bar->CreateEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 24), main,
                                  kMainToolBarCommand));
        main->AddControlBar(bar);
        holder.reset(bar);
        buttons = std::make_unique<CToolBarCtrl>();
        EXPECT_TRUE(buttons->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 24), bar, 1));
        std::vector<TBBUTTON> added;
        for (UINT command : commands)
            added.push_back(TBBUTTON{0, static_cast<int>(command), TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0});
        buttons->AddButtons(static_cast<int>(added.size()), added.data());
        return buttons.get();
    }
    std::unique_ptr<ToolBarHolder> holder;
    std::unique_ptr<CToolBarCtrl> buttons;
};

TEST_F(MenuFilterTest, WithoutTheFileNothingIsFiltered) {
    const std::vector<std::string> system = Items({kSystemMenu});
    EXPECT_EQ(FilterMainMenu(main), 0);
    EXPECT_EQ(FilterMainMenu(nullptr), 0);
    EXPECT_EQ(FilterToolBar(main), 0);
    EXPECT_EQ(FilterMarketMenus(), 0);
    EXPECT_EQ(Items({kSystemMenu}), system);
}

TEST_F(MenuFilterTest, TheMainMenuLosesTheItemsTheFileNamesUnderTheirPopups) {
    WriteFilter("[主菜单]\r\n"
                "数据下载(&L)=0\r\n"
                "国内期货  = 1\r\n"
                "4图=2\r\n"
                "页面另存为=1\r\n"
                "自动升级(&U)=99\r\n");
    EXPECT_EQ(FilterMainMenu(main), 1);
    EXPECT_FALSE(Holds(Items({kSystemMenu}), "数据下载(&L)"));
    EXPECT_TRUE(Holds(Items({kSystemMenu}), "页面另存为")) << "named under another pop-up";
    EXPECT_FALSE(Holds(Items({kQuoteMenu}), "国内期货")) << "a market entry, trimmed";
    EXPECT_TRUE(Holds(Items({kQuoteMenu}), "股指期货"));
    // Both layouts of the analysis menu hold a "4图": each nested pop-up loses its own.
    EXPECT_EQ(Items({kAnalysisMenu, AnalysisPopup("多图布局")}),
              (std::vector<std::string>{"9图", "16图", "更多..."}));
    EXPECT_EQ(Items({kAnalysisMenu, AnalysisPopup("多周期布局")}),
              (std::vector<std::string>{"6图", "8图", "更多..."}));
    const int help = static_cast<int>(main->GetMenuBarMenu()->GetMenuItemCount()) - 1;
    EXPECT_TRUE(Holds(Items({help}), "自动升级(&U)")) << "a position outside the bar removes nothing";

    main->PruneMarketMenus(0);
    EXPECT_FALSE(Holds(Items({kSystemMenu}), "数据下载(&L)")) << "a menu loaded afresh is filtered again";
}

TEST_F(MenuFilterTest, RemovingByTextAnswersWhetherAnItemDirectlyUnderThePopupWent) {
    CMenu* bar = main->GetMenuBarMenu();
    const struct {
        const char* text;
        int position;
        int removed;
    } cases[] = {
        {"退出(&X)", kSystemMenu, 1}, {"退出(&X)", kSystemMenu, 0}, {"8图", kAnalysisMenu, 0},
        {"分时走势", -1, 0},          {"分时走势", 100, 0},         {"分时走势", kQuoteMenu, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveMenuItemByText(c.text, c.position, bar), c.removed) << c.text << " " << c.position;
    EXPECT_EQ(RemoveMenuItemByText("技术分析", kQuoteMenu, nullptr), 1) << "the main window's bar";
    EXPECT_FALSE(Holds(Items({kAnalysisMenu, AnalysisPopup("多周期布局")}), "8图"))
        << "a nested item goes on the way";
}

TEST_F(MenuFilterTest, TheToolBarLosesTheButtonsTheFileNames) {
    WriteFilter("[工具条]\r\n30012=\r\nabc=\r\n0=\r\n");
    EXPECT_EQ(FilterToolBar(main), 0) << "no tool bar yet";
    CToolBarCtrl* bar = AddToolBar({kTrendPageCommand, kTechAnalysisCommand, kTicksCommand});
    EXPECT_EQ(FilterToolBar(main), 1);
    EXPECT_EQ(bar->GetButtonCount(), 2);
    EXPECT_EQ(static_cast<int>(bar->CommandToIndex(kTechAnalysisCommand)), -1);
    EXPECT_EQ(static_cast<int>(bar->CommandToIndex(kTicksCommand)), 1);
    bar->DestroyWindow();
    holder->DestroyWindow();
}

TEST_F(MenuFilterTest, TheMarketMenusLoseTheKindsTheFileHides) {
    FreeAllBourseInfo();
    RegisterBourse(0x1100, {{"上证A股", 0x1101, 10}, {"上证B股", 0x1102, 10}, {"上证基金", 0x1103, 10}},
                   26747);
    RegisterBourse(0x1200, {{"深证A股", 0x1201, 10}, {"深证B股", 0x1202, 10}}, 26767);
    for (const auto& [market, code] : {std::pair<WORD, const char*>{0x1100, "600000"}, {0x1200, "000001"}}) {
        GetBourseInfo(market)->SetStockCount(1);
        GetBourseInfo(market)->AddStockKeys(code, code, nullptr, 0);
        ASSERT_EQ(GetBourseInfo(market)->FindCodePosition(code, market, 1), 0);
    }
    WriteFilter("[市场菜单]\r\n1100=1101\r\n1202=\r\n10000=1201\r\n");
    EXPECT_EQ(ReadHiddenMarketKinds(), (std::set<WORD>{0x1102, 0x1103, 0x1202}));
    EXPECT_EQ(FilterMarketMenus(), 1);
    const CUOBourseInfo* shanghai = GetBourseInfo(0x1100);
    const CUOBourseInfo* shenzhen = GetBourseInfo(0x1200);
    EXPECT_STREQ(shanghai->kindNames[0], "上证A股") << "kept";
    EXPECT_STREQ(shanghai->kindNames[1], "");
    EXPECT_EQ(shanghai->kinds[2].stockCount, 0);
    EXPECT_EQ(shanghai->FindCodePosition("600000", 0x1101, 1), -1) << "a whole market's lookups are emptied";
    EXPECT_STREQ(shenzhen->kindNames[0], "深证A股") << "a kind's key hides that kind only";
    EXPECT_STREQ(shenzhen->kindNames[1], "");
    EXPECT_EQ(shenzhen->FindCodePosition("000001", 0x1201, 1), 0) << "its lookups stay";
}

} // namespace
