/*
 * Sends the tab-set commands of a report page's tab bar and checks which tabs the host shows
 * afterwards. SetUp names the start page and writes one other tab section; a test writes the start
 * page's own section before or after OpenHost, depending on whether the host is to begin with
 * tabs. The dialogs are slots filled with lambdas that edit a list or text by reference and return
 * true for OK, false for cancel. Each filling's handle stays in scope while its commands run.
 */
#include "lmr/grid/table_host_test_support.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/report_tab_list_host.h"

namespace {

using platform::testing::RunUntilIdle;

std::vector<std::string> Lines(const CStringArray& lines) {
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        texts.emplace_back(static_cast<LPCSTR>(lines[i]));
    return texts;
}

// A report page whose host shows the tabs of the start page "沪深", with the tab-set commands'
// dialogs answered by the test.
class TabSetCommandTest : public TableHostTest {
protected:
    void SetUp() override {
        TableHostTest::SetUp();
        StartPage("沪深");
        // The start page's own section stays unwritten here, so that a test can open a host that
        // finds no tabs.
        Tabs("2000", {{"香港主板", "1"}});
        services.Fill(GetGridFrameHooks().childFrameOf,
                      [this](const CWnd*) { return static_cast<CWnd*>(frame); });
        page = MakeView<CViewCutPage>(CRect(0, 0, 500, 300));
    }
    void TearDown() override { TableHostTest::TearDown(); }
    void WriteStartPageTabs() {
        Tabs("沪深",
             {{"上海A股", "82;8100;1101"}, {"深圳A股", "82;8100;1201"}, {"香港主板", "82;8100;2101"}});
    }
    // Whatever the host should find in the settings has to be written before this call, since it
    // takes its tabs as it is created. A failed ASSERT leaves just this helper, and the test body
    // runs on.
    void OpenHost() {
        host.reset(CreatePageTableHost(page));
        ASSERT_NE(nullptr, host);
        RunUntilIdle();
    }
    // The command as a menu of the bar sends it.
    void Command(UINT id) {
        host->GetMainTabBar()->SendMessage(WM_COMMAND, id, 0);
        RunUntilIdle();
    }
    std::string CurrentTab() {
        const ZovTCItem* current = host->GetMainTabBar()->GetCurTCItem();
        return current != nullptr ? std::string(current->text) : std::string();
    }

    CViewCutPage* page = nullptr;
    ServiceSet services;
};

TEST_F(TabSetCommandTest, EditingTheTabsOfAReportReplacesThemWithTheDialogsListOnOkOnly) {
    WriteStartPageTabs();
    RegisterSmallReport();
    OpenHost();
    ASSERT_TRUE(host->HasReportTabs());
    std::vector<std::vector<std::string>> seeds;
    // Captured by reference, so one filling cancels the first command and accepts the second.
    bool ok = false;
    const ServiceHandle editTabList =
        GetReportTabDialogs().editTabList.Fill([&](CWnd* owner, CStringArray& lines) {
            EXPECT_EQ(host.get(), owner);
            seeds.push_back(Lines(lines));
            // The list is changed on cancel too; the unchanged tabs after the first command
            // therefore show that the result counts, not the array.
            lines.RemoveAll();
            lines.Add("深圳A股=82;8100;1201");
            lines.Add("上海长表=82;8100;110f");
            return ok;
        });
    Command(kEditTabsCommand);
    EXPECT_EQ((std::vector<std::string>{"上海A股", "深圳A股", "香港主板"}), MainTabTexts()) << "cancelled";
    ok = true;
    // Drops the load made when the host opened, leaving the one caused by the new list.
    loads.clear();
    Command(kEditTabsCommand);
    const std::vector<std::string> seed = {"上海A股=82;8100;1101", "深圳A股=82;8100;1201",
                                           "香港主板=82;8100;2101"};
    EXPECT_EQ((std::vector<std::vector<std::string>>{seed, seed}), seeds);
    EXPECT_EQ((std::vector<std::string>{"深圳A股", "上海长表"}), MainTabTexts());
    EXPECT_EQ((std::vector<std::string>{"深圳A股=82;8100;1201", "上海长表=82;8100;110f"}),
              Lines(host->GetTabDefs()));
    EXPECT_EQ((std::vector<std::string>{"load1201"}), loads) << "the first tab's report opens";
}

TEST_F(TabSetCommandTest, AWizardsBlockBecomesTheLastAndCurrentTabUnlessTheListHasIt) {
    WriteStartPageTabs();
    RegisterSmallReport();
    OpenHost();
    struct Case {
        const char* block;
        const char* lastLine;
        const char* current;
    };
    // The cases share one host and build on each other: three tabs at first, then one more each
    // for 有色金属, 自选商品 and ABC, which makes the six counted below. The empty block and abc add none.
    const Case cases[] = {
        {"", "香港主板=82;8100;2101", "上海A股"},
        {"有色金属", "有色金属=82;200;1101;有色金属", "有色金属"},
        {"自选商品", "自选商品=82;300;1101;自选商品", "自选商品"},
        {"ABC", "ABC=82;200;1101;ABC", "ABC"},
        // A caption of the list in other letter case: nothing changes.
        {"abc", "ABC=82;200;1101;ABC", "ABC"},
    };
    for (const Case& c : cases) {
        ServiceHandle runBlockWizard = GetReportTabDialogs().runBlockWizard.Fill([&c](CWnd*, CString& block) {
            block = c.block;
            return true;
        });
        host->GetMainTabBar()->OnTabCommand(kAddBlockTabCommand);
        RunUntilIdle();
        EXPECT_EQ(c.lastLine, Lines(host->GetTabDefs()).back()) << c.block;
        EXPECT_EQ(c.current, CurrentTab()) << c.block;
    }
    EXPECT_EQ(6u, MainTabTexts().size());
    // A cancelled wizard adds nothing.
    const ServiceHandle cancelled = GetReportTabDialogs().runBlockWizard.Fill([](CWnd*, CString& block) {
        block = "煤炭";
        return false;
    });
    host->GetMainTabBar()->OnTabCommand(kAddBlockTabCommand);
    EXPECT_EQ(6u, MainTabTexts().size());
}

TEST_F(TabSetCommandTest, WithoutReportTabsThePagesStyleIsEditedStoredAndItsTabsLoaded) {
    PageDefineItem& definition = frame->GetPageDefinition();
    definition.name = "我的报价";
    definition.pageId = 26024;
    definition.fixedCategoryTab = "1000";
    platform::testing::WriteTestFile("SelfDir\\页面设置.cfg", "");
    // Without tabs the host shows no report.
    OpenHost();
    ASSERT_FALSE(host->HasReportTabs());
    // Written after the host opened, so HasReportTabs was false above. It also tells the outcomes
    // apart: loading the start page's section would give three tabs, section 2000 gives one.
    WriteStartPageTabs();
    CString shown;
    const ServiceHandle editTabStyle =
        GetReportTabDialogs().editTabStyle.Fill([&shown](CWnd*, CString& style) {
            shown = style;
            style = "香港股市";
            return true;
        });
    Command(kEditTabsCommand);
    // The dialog deals in style names, the definition in codes: 1000 is shown as 沪深股票, and the
    // answer 香港股市 is stored as 2000.
    EXPECT_EQ("沪深股票", std::string(shown));
    EXPECT_EQ("2000", std::string(definition.fixedCategoryTab));
    EXPECT_EQ("2000", std::string(ReadIniText("我的报价", "固定分类页签名称", "",
                                              GetPageInfoSetting().GetFileName())));
    EXPECT_EQ((std::vector<std::string>{"香港主板"}), MainTabTexts());
}

TEST_F(TabSetCommandTest, OtherCommandsLoadTheTabSetOfTheirText) {
    WriteStartPageTabs();
    RegisterSmallReport();
    OpenHost();
    CZovCoolTab* bar = host->GetMainTabBar();
    bar->SetCommandText(27970, "香港股市");
    Command(27970);
    EXPECT_EQ((std::vector<std::string>{"香港主板"}), MainTabTexts());
    // No text: the start page's whole tab set.
    Command(27975);
    // The bar held one tab before this command, so three mean that the set was loaded again.
    EXPECT_EQ((std::vector<std::string>{"上海A股", "深圳A股", "香港主板"}), MainTabTexts());
}

} // namespace
