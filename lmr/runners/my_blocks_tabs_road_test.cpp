// The second tab row of the quote report as a user works it in the running program, offline over the
// demo market's store. Under the own-selection start page a click on one of the own markets shows
// that market, "我的板块" brings the report's own tabs back, and the "更多" menu's delete acts on the
// tab it was opened on, with the tab shown before it; under a market start page a click on a tab
// group fills the main row with that group.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/chart/framework/shipped_files_test_support.h"
#include "lmr/grid/grid_table_tree_display_ex.h"
#include "lmr/info/pages/view_ctrl.h"
#include "lmr/info/pages/view_mini.h"
#include "lmr/runners/demo_start_page_test_support.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/blocks/dlg_manager_block_set.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/ui/dlg_mini.h"
#include "lmr/ui/vivid_tree.h"
#include "lmr/views/view_report.h"

#include "common/config/ini_file.h"
#include "platform/base/profile.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::ModalKind;
using platform::testing::ModalAnswers;
using platform::testing::PumpAsTheProgram;
using runners_testing::WindowsUnder;

constexpr UINT kDeleteMyBlockCommand = 30085;

using Section = std::vector<std::pair<const char*, const char*>>;

class SecondTabRowRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // The quote report under a start page, with the sections of "ReportTab.ini" it reads.
    void OpenReportUnder(const char* startPage,
                         const std::vector<std::pair<const char*, Section>>& sections) {
        frame_testing::ChooseStartPage(startPage);
        const CString file = CTableBaseWnd::GetReportTabIniPath();
        for (const auto& [section, lines] : sections)
            for (const auto& [caption, definition] : lines)
                ::WritePrivateProfileString(section, caption, definition, file);
        Command(kStockQuotesCommand);
        const std::vector<CTableBaseWnd*> hosts = WindowsUnder<CTableBaseWnd>(app->m_pMainWnd);
        ASSERT_FALSE(hosts.empty()) << "沪深报价 shows its table host";
        host = hosts.front();
        ASSERT_TRUE(RunProgramUntil([&] { return host->GetGrid() != nullptr; }));
    }
    // A press of the button on the tab of the bar with the text.
    void Click(CZovCoolTab* bar, const char* text, UINT down, UINT up) {
        const int index = bar->FindItemByText(text, 0);
        ASSERT_GE(index, 0) << text;
        CRect tab = bar->GetTCItem(index)->rect;
        bar->ClientToScreen(&tab);
        platform::InjectMouse(down, tab.CenterPoint());
        platform::InjectMouse(up, tab.CenterPoint());
        PumpAsTheProgram();
    }
    WORD ShownMarket() const { return host->GetGrid()->GetTableParam().code.market; }
    std::vector<std::string> MainTabs() const {
        std::vector<std::string> texts;
        CZovCoolTab* bar = host->GetMainTabBar();
        for (int i = 0; i < bar->GetItemCount(); ++i)
            texts.push_back(std::string(bar->GetTCItem(i)->text));
        return texts;
    }

    CTableBaseWnd* host = nullptr;
};

class MyBlocksTabsRoadTest : public SecondTabRowRoadTest {
protected:
    void SetUp() override {
        SecondTabRowRoadTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_NO_FATAL_FAILURE(OpenReportUnder("自选", {{"我的板块",
                                                          {{"我的板块", "82;8100;1101"},
                                                           {"深证A股", "82;8100;1201"},
                                                           {"上证B股", "82;8100;1102"},
                                                           {"深证B股", "82;8100;1202"}}}}));
        ASSERT_NE(MyBlocks(), nullptr) << "the own-selection start page gives the second row";
        ASSERT_EQ(MyBlocks()->GetItemCount(), 4);
    }
    CZovCoolTab* MyBlocks() const { return host->GetMyBlocksTabBar(); }
    CString ShownBlock() const { return host->GetGrid()->GetTableParam().GetName(); }
    // The instruments of the report's rows; the header row's place holds none.
    std::vector<StockUserInfo*> ShownRows() const {
        CArray<StockUserInfo*, StockUserInfo*> rows;
        host->GetGrid()->CollectAllStocks(rows);
        std::vector<StockUserInfo*> shown;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            if (rows[i] != nullptr)
                shown.push_back(rows[i]);
        return shown;
    }
    // 创建板块 from the menus, the name typed in its dialog.
    void CreateBlock(const char* name) {
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [name](HWND dialog) {
                ::SetDlgItemText(dialog, CDlgNewBlock::kNameEdit, name);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgNewBlock::kTemplateId);
        Command(kCreateBlockCommand);
    }
    // The mini window's quote list, opened from the menus.
    CTreeQuoteControl* OpenMiniWindowList() {
        // The mini window is drawn on the pictures of the program's face.
        shipped_files_testing::CopyShippedFolder("Face");
        // The program draws its quote trees as main.cpp has them drawn.
        trees = TreeQuoteControlFactory.Fill(MakeVividTree);
        Command(kMiniWindowCommand);
        mini = dynamic_cast<CDlgMini*>(CMainFrame::GetMiniWindow());
        if (mini == nullptr || mini->GetView() == nullptr)
            return nullptr;
        auto* list = dynamic_cast<CGridTableTreeDisplayEx*>(mini->GetView()->PanelWindow(CViewMini::kQuotes));
        return list != nullptr ? list->GetTree() : nullptr;
    }
    void TearDown() override {
        if (mini != nullptr && ::IsWindow(mini->m_hWnd))
            mini->DestroyWindow();
        trees.Reset();
        SecondTabRowRoadTest::TearDown();
    }
    static std::vector<std::string> Texts(CTreeQuoteControl* tree, HTREEITEM first) {
        std::vector<std::string> texts;
        for (HTREEITEM item = first; item != nullptr; item = tree->GetNextSiblingItem(item))
            texts.push_back(std::string(tree->GetItemText(item)));
        return texts;
    }
    static HTREEITEM GroupOf(CTreeQuoteControl* tree, const char* name) {
        for (HTREEITEM item = tree->GetRootItem(); item != nullptr; item = tree->GetNextSiblingItem(item))
            if (tree->GetItemText(item) == name)
                return item;
        return nullptr;
    }

    CDlgMini* mini = nullptr;
    ServiceHandle trees;
};

TEST_F(MyBlocksTabsRoadTest, AClickOnAnOwnMarketShowsItAndMyBlocksBringsTheReportsTabsBack) {
    Click(MyBlocks(), "深证A股", WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_EQ(ShownMarket(), 0x1201);
    EXPECT_EQ(MainTabs(), std::vector<std::string>{"深证A股"}) << "the main row holds the market's tab";
    EXPECT_EQ(MyBlocks()->GetCurSel(), 1);

    Click(MyBlocks(), "上证B股", WM_LBUTTONDOWN, WM_LBUTTONUP);
    EXPECT_EQ(ShownMarket(), 0x1102);

    Click(MyBlocks(), "我的板块", WM_LBUTTONDOWN, WM_LBUTTONUP);
    // The report's own tabs, those of its tab section, are back.
    CStringArray sectionTabs;
    ReadIniKeyNames("自选", sectionTabs, CTableBaseWnd::GetReportTabIniPath());
    ASSERT_GT(sectionTabs.GetSize(), 1);
    const std::vector<std::string> again = MainTabs();
    for (INT_PTR i = 0; i < sectionTabs.GetSize(); ++i)
        EXPECT_NE(std::find(again.begin(), again.end(), std::string(sectionTabs[i])), again.end())
            << sectionTabs[i];
    EXPECT_EQ(MyBlocks()->GetCurSel(), 0);
    const ZovTCItem* shown = host->GetMainTabBar()->GetCurTCItem();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ShownMarket(), reinterpret_cast<TabItemData*>(shown->param)->param.code.market)
        << "the report shows the main row's tab";
}

// The "更多" menu comes up on a row whose first item is "十"; deleting a tab other than the one shown
// before the right click keeps that one, and deleting the one shown moves on to its neighbour.
TEST_F(MyBlocksTabsRoadTest, DeletingAnOwnMarketKeepsTheTabShownBeforeTheMenuOrMovesOn) {
    MyBlocks()->AddLinkItem(CTableBaseWnd::kTabButton, "十", "82;300;6000;自选");
    Click(MyBlocks(), "深证A股", WM_LBUTTONDOWN, WM_LBUTTONUP);
    ASSERT_EQ(ShownMarket(), 0x1201);
    auto deleteByMenu = [&](const char* tab) {
        ModalAnswers answers;
        answers.Return(ModalKind::Menu, kDeleteMyBlockCommand);
        Click(MyBlocks(), tab, WM_RBUTTONDOWN, WM_RBUTTONUP);
        EXPECT_EQ(answers.Requests().size(), 1u) << "the 更多 menu comes up";
        PumpAsTheProgram();
    };
    const CString file = CTableBaseWnd::GetReportTabIniPath();

    deleteByMenu("上证B股");
    EXPECT_EQ(ReadIniText("我的板块", "上证B股", "", file), "") << "the tab's line is gone";
    EXPECT_EQ(MyBlocks()->FindItemByText("上证B股", 0), -1);
    ASSERT_GE(MyBlocks()->GetCurSel(), 0);
    EXPECT_EQ(std::string(MyBlocks()->GetCurTCItem()->text), "深证A股") << "the tab shown before stays";
    EXPECT_EQ(ShownMarket(), 0x1201);

    deleteByMenu("深证A股");
    EXPECT_EQ(ReadIniText("我的板块", "深证A股", "", file), "");
    ASSERT_GE(MyBlocks()->GetCurSel(), 0);
    EXPECT_EQ(std::string(MyBlocks()->GetCurTCItem()->text), "深证B股") << "its neighbour takes its place";
    EXPECT_EQ(ShownMarket(), 0x1202);
}

// Both rows know the section of "ReportTab.ini" their tabs come from, so a press holds its tab: the
// right button pressed meanwhile over another tab only ends the hold, shows no menu and selects
// nothing.
// 创建板块 from the report's menus while it shows "我的板块": the new block is among the report's tabs
// at once, and the report shows it.
TEST_F(MyBlocksTabsRoadTest, ABlockMadeThroughTheMenuIsShownAsTheReportsNewTab) {
    ASSERT_EQ(std::string(MyBlocks()->GetCurTCItem()->text), "我的板块");
    CreateBlock("新建一");
    const std::vector<std::string> tabs = MainTabs();
    EXPECT_NE(std::find(tabs.begin(), tabs.end(), "新建一"), tabs.end());
    const ZovTCItem* shown = host->GetMainTabBar()->GetCurTCItem();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::string(shown->text), "新建一");
    EXPECT_EQ(host->GetGrid()->GetTableParam().GetName(), "新建一") << "the report shows the new block";
}

// The mini window lists the user's own blocks, one group each: a block made while it is open is among
// them at once, without opening the mini window again.
TEST_F(MyBlocksTabsRoadTest, ABlockMadeWhileTheMiniWindowIsOpenIsAmongItsGroups) {
    CTreeQuoteControl* tree = OpenMiniWindowList();
    ASSERT_NE(tree, nullptr) << "the mini window shows its quote list";
    const std::vector<std::string> before = Texts(tree, tree->GetRootItem());
    ASSERT_EQ(std::find(before.begin(), before.end(), "新建二"), before.end());

    CreateBlock("新建二");
    PumpAsTheProgram();
    const std::vector<std::string> after = Texts(tree, tree->GetRootItem());
    EXPECT_NE(std::find(after.begin(), after.end(), "新建二"), after.end());
}

// 从文件导入自选 from the report's menus on a block's tab: the file's instruments are the rows the
// report shows at once, and the mini window's group of the block lists them.
TEST_F(MyBlocksTabsRoadTest, InstrumentsImportedIntoTheShownBlockAreItsRowsAtOnce) {
    CTreeQuoteControl* tree = OpenMiniWindowList();
    ASSERT_NE(tree, nullptr) << "the mini window shows its quote list";
    CreateBlock("导入一");
    ASSERT_EQ(ShownBlock(), "导入一");
    ASSERT_TRUE(ShownRows().empty());
    StockUserInfo* first = runners_testing::AShareOf(0x1101, {"600000"});
    StockUserInfo* second = runners_testing::AShareOf(0x1101, {"600003"});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The market word in decimal, then the code.
    const std::string file = platform::testing::InProgramFolder("codes.txt");
    std::ofstream(file, std::ios::binary) << "4353 600000\r\n4353 600003\r\n";

    ModalAnswers answers;
    answers.Choose(ModalKind::OpenFile, {file});
    Command(kImportBlockCommand);
    EXPECT_EQ(ShownRows(), (std::vector<StockUserInfo*>{first, second}));
    const HTREEITEM group = GroupOf(tree, "导入一");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Texts(tree, tree->GetChildItem(group)).size(), 2u);
    EXPECT_TRUE(answers.Unanswered().empty());
}

// 管理板块 from the report's menus while it shows "我的板块": a block renamed there keeps its tab,
// under its new name, and stays shown; a block deleted there loses its tab and the next one takes its
// place.
TEST_F(MyBlocksTabsRoadTest, TheReportsTabsAreTheBlocksAsTheManagerLeftThem) {
    CreateBlock("管理一");
    CreateBlock("管理二");
    Click(host->GetMainTabBar(), "管理一", WM_LBUTTONDOWN, WM_LBUTTONUP);
    ASSERT_EQ(ShownBlock(), "管理一");
    const int place = host->GetMainTabBar()->GetCurSel();
    const auto manage = [&](const char* block, const std::function<void(ModalAnswers&)>& answer, UINT button) {
        ModalAnswers answers;
        answers.Act(
            ModalKind::Dialog,
            [&](HWND dialog) {
                auto* list = dynamic_cast<CListCtrl*>(
                    CWnd::FromHandlePermanent(::GetDlgItem(dialog, CDlgManagerBlockSet::kTabList)));
                ASSERT_NE(list, nullptr);
                for (int row = 0; row < list->GetItemCount(); ++row)
                    if (list->GetItemText(row, 0) == block)
                        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
                answer(answers);
                ::SendMessage(dialog, WM_COMMAND, button, 0);
                ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
            },
            IDCANCEL, CDlgManagerBlockSet::kTemplateId);
        Command(kManageBlocksCommand);
        EXPECT_EQ(answers.Pending(), 0u);
    };

    manage(
        "管理一",
        [](ModalAnswers& answers) {
            answers.Act(
                ModalKind::Dialog,
                [](HWND dialog) {
                    ::SetDlgItemText(dialog, CDlgNewBlockNameSet::kNameEdit, "管理三");
                    ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
                },
                IDCANCEL, CDlgNewBlockNameSet::kTemplateId);
        },
        CDlgManagerBlockSet::kRenameBlock);
    std::vector<std::string> tabs = MainTabs();
    EXPECT_EQ(std::find(tabs.begin(), tabs.end(), "管理一"), tabs.end());
    EXPECT_EQ(host->GetMainTabBar()->GetCurSel(), place);
    EXPECT_EQ(std::string(host->GetMainTabBar()->GetCurTCItem()->text), "管理三");
    EXPECT_EQ(ShownBlock(), "管理三");

    manage(
        "管理三", [](ModalAnswers& answers) { answers.Return(ModalKind::MessageBox, IDYES); },
        CDlgManagerBlockSet::kDeleteBlock);
    tabs = MainTabs();
    EXPECT_EQ(std::find(tabs.begin(), tabs.end(), "管理三"), tabs.end());
    EXPECT_EQ(host->GetMainTabBar()->GetCurSel(), place);
    EXPECT_EQ(std::string(host->GetMainTabBar()->GetCurTCItem()->text), "管理二");
    EXPECT_EQ(ShownBlock(), "管理二");
}

TEST_F(MyBlocksTabsRoadTest, ARightPressWhileATabIsHeldOnlyEndsTheHold) {
    const auto centre = [](CZovCoolTab* bar, int index) {
        CRect tab = bar->GetTCItem(index)->rect;
        bar->ClientToScreen(&tab);
        return tab.CenterPoint();
    };
    const auto marketOf = [](CZovCoolTab* bar, int index) {
        return reinterpret_cast<TabItemData*>(bar->GetTCItem(index)->param)->param.code.market;
    };
    for (CZovCoolTab* bar : {host->GetMainTabBar(), MyBlocks()}) {
        SCOPED_TRACE(bar == MyBlocks() ? "the second row" : "the main row");
        // With it a right click on a tab brings up the "更多" menu and selects the tab.
        bar->AddLinkItem(CTableBaseWnd::kTabButton, "十", "82;300;6000;自选");
        ASSERT_GE(bar->GetItemCount(), 3);
        const WORD held = marketOf(bar, 1);
        ASSERT_NE(held, marketOf(bar, 2));
        ModalAnswers answers;
        answers.Return(ModalKind::Menu, 0);
        platform::InjectMouse(WM_LBUTTONDOWN, centre(bar, 1));
        platform::InjectMouse(WM_RBUTTONDOWN, centre(bar, 2));
        platform::InjectMouse(WM_RBUTTONUP, centre(bar, 2));
        platform::InjectMouse(WM_LBUTTONUP, centre(bar, 2));
        PumpAsTheProgram();
        EXPECT_TRUE(answers.Requests().empty()) << "no menu";
        EXPECT_EQ(ShownMarket(), held) << "the held tab is shown";
        EXPECT_EQ(bar->GetCurSel(), 1);
    }
}

// Under a market start page the second row lists the start page's tab groups: a click on one puts
// that group's tabs in the main row, and a plain tab its own, and the report shows the first of them.
TEST_F(SecondTabRowRoadTest, ACustomPageTabReloadsTheMainRowWithItsGroup) {
    // The start page's section defines every tab; a group's section names which of them it shows.
    ASSERT_NO_FATAL_FAILURE(OpenReportUnder("期货", {{"期货",
                                                      {{"甲组", "82;8100;1201"},
                                                       {"乙组", "82;8100;1102"},
                                                       {"深证A股", "82;8100;1201"},
                                                       {"深证B股", "82;8100;1202"},
                                                       {"上证B股", "82;8100;1102"}}},
                                                     {"甲组", {{"深证A股", "1"}, {"深证B股", "1"}}},
                                                     {"乙组", {{"上证B股", "1"}}}}));
    CZovCoolTab* custom = host->GetCustomTabBar();
    ASSERT_NE(custom, nullptr) << "a market start page gives the second row";
    ASSERT_EQ(custom->GetItemCount(), 5);
    struct Case {
        const char* tab;
        std::vector<std::string> mainTabs;
        WORD market;
    };
    for (const Case& c : {Case{"乙组", {"上证B股"}, 0x1102}, Case{"甲组", {"深证A股", "深证B股"}, 0x1201},
                          Case{"上证B股", {"上证B股"}, 0x1102}}) {
        SCOPED_TRACE(c.tab);
        Click(custom, c.tab, WM_LBUTTONDOWN, WM_LBUTTONUP);
        EXPECT_EQ(std::string(custom->GetCurTCItem()->text), c.tab);
        EXPECT_EQ(MainTabs(), c.mainTabs);
        EXPECT_EQ(host->GetMainTabBar()->GetCurSel(), 0);
        EXPECT_EQ(ShownMarket(), c.market);
    }
}

} // namespace
