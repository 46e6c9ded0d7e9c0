// The left tab bar: its tabs come from "LeftTab.ini", the page's view type selects one, a click
// sends the tab's command, and on a split page the click is remembered.
#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_report.h"
#include "lmr/views/views_test_support.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/base/resting_state.h"

#include <memory>
#include <string>
#include <vector>

using namespace views_testing;

namespace view_cut_page_left_tabs_test {

// Entry i is written under key i + 1 of "Left_View" and expected back as tab i. The first four
// also fill "Left_Splitter".
constexpr const char* kTabTexts[] = {"分时走势", "技术分析", "闪电图", "自选报价", "定制页面"};

// Each test starts with a "LeftTab.ini" of five tabs, written before any page exists, so a test
// that wants other tabs rewrites the file before it calls UpdateLeftTab.
class LeftTabsTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        settings = GetUserPath(kUserPathSettings, 0);
        ::CreateDirectory(settings + "UserSeting", nullptr);
        leftTabs = settings + "UserSeting\\LeftTab.ini";
        // Keys count from 1 while tab indexes count from 0: "1=分时走势" becomes tab 0 and "5=定制页面"
        // tab 4.
        for (int i = 0; i < 5; ++i)
            WriteIniString("Left_View", std::to_string(i + 1).c_str(), kTabTexts[i], leftTabs);
    }
    void TearDown() override {
        // The trend and chart commands tell the application which view was switched to.
        MSG help{};
        // With a null window the peek takes 3022 from the whole thread's queue, and each turn
        // removes one message. Left there, they would still be queued when the next test runs.
        while (::PeekMessage(&help, nullptr, 3022, 3022, PM_REMOVE)) {
        }
        PageFrameTest::TearDown();
        platform::BringStatesToRest();
    }
    // The record carries only its type, which is what selects the tab. The tab bar is not asked
    // for here: a test calls UpdateLeftTab or BuildLeftTabBar for that.
    CViewCutPage* PageOfType(LONG type, CWnd* parent = nullptr) {
        auto* page = MakeView<CViewCutPage>(CRect(0, 0, 400, 300), parent);
        StockLinkParam record{};
        record.Init();
        record.type = type;
        page->SetPageRecord(&record);
        return page;
    }
    // Stands in for the bar's own notice: the tab index in wParam, the notify info in lParam. The
    // info lives on this stack frame, so it must be sent and not posted. The bar's selection is
    // not touched here.
    void ClickTab(CViewCutPage* page, CZovCoolTab* bar, int index) {
        TabNotifyInfo info{kTabNotifySelect, bar};
        page->SendMessage(messages::ActiveTabChangedMessage(), static_cast<WPARAM>(index),
                          reinterpret_cast<LPARAM>(&info));
    }
    // Gives the section as "key=text" lines in the order the keys are read, so one comparison
    // covers keys, values and order. A section without keys gives an empty list.
    std::vector<std::string> Section(const char* section, const CString& file) {
        std::vector<std::string> lines;
        CStringArray keys;
        ReadIniKeyNames(section, keys, file);
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            lines.push_back(std::string(keys[i]) + "=" +
                            std::string(ReadIniText(section, keys[i], "", file)));
        return lines;
    }

    CString settings;
    CString leftTabs;
};

TEST_F(LeftTabsTest, FiveViewKeysGiveFiveTabsAndTheFifthOpensANewSplitPage) {
    CViewCutPage* page = PageOfType(105);
    // 1 means that the page shows its own bar; the other tests get 0 where it shows none.
    ASSERT_EQ(page->UpdateLeftTab(), 1);
    auto* bar = dynamic_cast<CZovCoolTab*>(page->GetSideTabBar());
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetItemCount(), 5);
    EXPECT_TRUE(bar->IsWindowVisible());
    EXPECT_TRUE(page->TestState(CUOBaseView::kStateShowSideTab));
    CRect content;
    page->GetContentRect(&content);
    CRect placed;
    bar->GetWindowRect(&placed);
    // The bar's rectangle is in screen coordinates, so only its width can be compared with the
    // page's content.
    EXPECT_EQ(content.left, placed.Width()) << "the content starts beside the bar";
    // Commands in tab order: a click on tab 0 must leave exactly "command30013" in the frame's
    // trace, and the fifth, 28762, opens the new split page.
    const UINT commands[] = {30013, 30012, 30038, 30061, 28762};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(bar->GetTCItem(i)->text, kTabTexts[i]);
        frame->trace.clear();
        ClickTab(page, bar, i);
        EXPECT_EQ(frame->trace, Trace{"command" + std::to_string(commands[i])});
    }
}

// Several types may share a tab: 105 and 36 both select index 1, "技术分析". Type 130 belongs to none
// and gives -1.
TEST_F(LeftTabsTest, ThePageTypeSelectsItsTab) {
    const struct {
        LONG type;
        int selected;
    } cases[] = {{105, 1}, {36, 1}, {96, 0}, {115, 0}, {113, 2}, {130, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        CViewCutPage* page = PageOfType(c.type);
        page->UpdateLeftTab();
        EXPECT_EQ(page->GetLeftTabSelection(), c.selected);
        // The page's own selection and the bar's are kept separately and must agree, also when
        // nothing is selected.
        EXPECT_EQ(dynamic_cast<CZovCoolTab*>(page->GetSideTabBar())->GetCurSel(), c.selected);
        page->DestroyWindow();
    }
}

TEST_F(LeftTabsTest, AReportPageAndAnEmptyFileShowNoLeftBar) {
    auto* report = MakeView<CViewReport>();
    frame->trace.clear();
    EXPECT_EQ(report->UpdateLeftTab(), 0);
    EXPECT_EQ(report->GetSideTabBar(), nullptr);
    EXPECT_EQ(frame->trace, Trace{"mainleftbar1"}) << "the main window's left bar stands in";
    // Neither key nor value is given, which clears the section, so the next page finds no tabs.
    WriteIniString("Left_View", nullptr, nullptr, leftTabs);
    CViewCutPage* page = PageOfType(105);
    frame->trace.clear();
    EXPECT_EQ(page->UpdateLeftTab(), 0);
    EXPECT_EQ(frame->trace, Trace{"mainleftbar0"}) << "a page with its own left bar hides it";
    // The bar is built even without tabs; it just stays hidden, and the page's side tab state
    // stays off.
    ASSERT_NE(page->GetSideTabBar(), nullptr);
    EXPECT_FALSE(page->GetSideTabBar()->IsWindowVisible());
    EXPECT_FALSE(page->TestState(CUOBaseView::kStateShowSideTab));
}

TEST_F(LeftTabsTest, AClickOnASplitPageIsRememberedAndElsewhereWritesNoFile) {
    // This section counts its keys from 0, unlike "Left_View". Each value is a tab text, a comma
    // and a flag, where 1 marks the remembered tab.
    for (int i = 0; i < 4; ++i)
        WriteIniString("Left_Splitter", std::to_string(i).c_str(), (std::string(kTabTexts[i]) + ",0").c_str(),
                       leftTabs);
    // Key 0 is written again with flag 1, so the first tab starts out as the remembered one.
    WriteIniString("Left_Splitter", "0", "分时走势,1", leftTabs);
    const CString startPages = settings + "FilterMenu.cfg";

    CViewCutPage* alone = PageOfType(105);
    alone->UpdateLeftTab();
    const std::vector<std::string> before = Section("Left_Splitter", leftTabs);
    ClickTab(alone, dynamic_cast<CZovCoolTab*>(alone->GetSideTabBar()), 2);
    EXPECT_EQ(Section("Left_Splitter", leftTabs), before) << "outside a split page no file changes";
    // The start page file does not exist yet, so a click outside a split page must not create it
    // either.
    EXPECT_EQ(::GetFileAttributes(startPages), INVALID_FILE_ATTRIBUTES);

    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 300));
    CViewCutPage* inside = PageOfType(105, unit);
    EXPECT_EQ(inside->UpdateLeftTab(), 0) << "a page in a split page leaves the left bar to the main window";
    // Type 105 selects tab 1 on a page of its own; here the flag in "分时走势,1" wins and gives 0.
    EXPECT_EQ(inside->GetLeftTabSelection(), 0) << "the split page's remembered tab";
    // UpdateLeftTab left the bar to the main window, so the test builds one to have something to
    // click.
    CZovCoolTab* bar = inside->BuildLeftTabBar();
    ClickTab(inside, bar, 2);
    // The click on tab 2 moves the flag from key 0 to key 2, so one tab at a time is marked. The
    // texts and their order stay.
    EXPECT_EQ(Section("Left_Splitter", leftTabs),
              (std::vector<std::string>{"0=分时走势,0", "1=技术分析,0", "2=闪电图,1", "3=自选报价,0"}));
    // The same click also stores the tab's text as the start page, in a second file.
    EXPECT_STREQ(ReadIniText("启动首页", "定制页面", "", startPages), "闪电图");
    EXPECT_EQ(inside->GetLeftTabSelection(), 2);
}

// A report window with one tab bar that notes the tab changes it hears.
class WatchListReport : public CPageLinkedWnd {
public:
    CZovCoolTab* GetFirstTab() override { return tabs; }
    // Tab changes are written down and end here; everything else goes on to the base class. A
    // notice without info is noted with code 0.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::ActiveTabChangedMessage()) {
            const auto* notice = reinterpret_cast<const TabNotifyInfo*>(lParam);
            heard.push_back({static_cast<int>(wParam), notice != nullptr ? notice->code : 0});
            return 0;
        }
        return CPageLinkedWnd::WindowProc(message, wParam, lParam);
    }
    // Borrowed: the test's unique_ptr owns the bar.
    CZovCoolTab* tabs = nullptr;
    std::vector<std::pair<int, int>> heard;
};

TEST_F(LeftTabsTest, ATypedWatchListNameSelectsThatListInTheCurrentPagesReport) {
    CViewCutPage* page = PageOfType(105);
    WatchListReport report;
    ASSERT_TRUE(report.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 300, 200), page, 7));
    // The bar's maker hands it over to its caller.
    std::unique_ptr<CZovCoolTab> tabs(CZovCoolTab::CreateCoolTab(&report, 0, ""));
    ASSERT_NE(tabs, nullptr);
    report.tabs = tabs.get();
    // The lists stand out of their numeric order, at 自选三 = 1, 自选一 = 2 and 自选二 = 3, so a tab found
    // by number instead of by text would fail.
    for (const char* text : {"沪深A股", "自选三", "自选一", "自选二"})
        page->AddTabItem(text, 0, -2, 0, 0x200B, report.tabs);
    page->AttachLinkedWindow(&report);
    // SelectWatchListTab gets only a text, so it depends on the frame's current page to reach the
    // report.
    frame->currentPage = page;
    const struct {
        const char* typed;
        int selected;
    } cases[] = {
        {"自选二自选一", 2}, // the first of the three names that the text holds, in their order
        {"打开自选三", 1},
        {"自选四", -1},
    };
    for (const auto& c : cases) {
        report.heard.clear();
        // Each case starts from tab 0. The notes were cleared before this call, so the case that
        // expects none also shows that setting the selection this way sends no notice.
        report.tabs->SetCurSel(0, TRUE);
        SelectWatchListTab(c.typed);
        if (c.selected < 0) {
            EXPECT_TRUE(report.heard.empty()) << c.typed;
            EXPECT_EQ(report.tabs->GetCurSel(), 0) << c.typed;
            continue;
        }
        EXPECT_EQ(report.tabs->GetCurSel(), c.selected) << c.typed;
        EXPECT_EQ(report.heard, (std::vector<std::pair<int, int>>{{c.selected, kTabNotifySelect}}))
            << c.typed;
    }
    page->DetachLinkedWindow();
    frame->currentPage = nullptr;
    // Without a current page the call has nothing to select in; the test only asks that it
    // returns.
    SelectWatchListTab("自选一");
    // The bar is a child of the report, so its window goes first, and both go before their objects
    // leave scope.
    tabs->DestroyWindow();
    report.DestroyWindow();
}

} // namespace view_cut_page_left_tabs_test
