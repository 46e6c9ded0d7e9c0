// The tab manager: one child page per tab, one shown at a time, the tab bar following the count,
// numbered captions, the keys that move the selection, closing tabs, code linkage and the tab
// menu.
#include "lmr/tables/command_ids.h"
#include "lmr/views/uo_tab_manager_view.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/browser_tab_page.h"
#include "lmr/views/page_content.h"
#include "lmr/views/page_title_bar.h"
#include "lmr/views/stock_to_stock.h"
#include "lmr/views/views_test_support.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/store/local_data_path.h"
#include "platform/backend/headless_testing.h"
#include "platform/backend/headless_web_view.h"
#include "platform/base/resting_state.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/html_view.h"

#include <string>
#include <vector>

using namespace views_testing;

namespace uo_tab_manager_view_test {

// A child page that notes each code it is given and the kind word it came with.
class CodeNotingPage : public CViewCutPage {
    // Gives the class the runtime information CreateSubView needs to make the page from
    // RUNTIME_CLASS.
    DECLARE_DYNCREATE(CodeNotingPage)
public:
    // Adds to both lists on each call, so entry n of one belongs to entry n of the other. A null
    // stock is noted as "none", which lets a test tell a call without a code from no call at all.
    int SetCode(const StockUserInfo* stock, int flag, const StockLinkParam*,
                const std::vector<StockUserInfo*>*) override {
        // Takes exactly six characters, so the code field needs no terminator here.
        codes.push_back(stock != nullptr ? std::string(stock->code.code, 6) : std::string("none"));
        kinds.push_back(flag);
        return 1;
    }
    std::vector<std::string> codes;
    std::vector<int> kinds;
};
IMPLEMENT_DYNCREATE(CodeNotingPage, CViewCutPage)

// A tab manager that notes the message it sends itself when its last tab closes.
class NotingTabManager : public CUOTabManagerView {
public:
    // Counts the message and still passes it on, so the base class behaves as it would without the
    // count.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == kLastTabClosedMessage)
            ++lastTabClosed;
        return CUOTabManagerView::WindowProc(message, wParam, lParam);
    }
    // A title strip of its own, made when the test asks.
    void CreateTitleBar() override { MakeTitleBar(30844, 0); }
    int lastTabClosed = 0;
};

class TabManagerTest : public PageFrameTest {
protected:
    // The demo markets are in place before the manager exists, so instruments can be looked up as
    // soon as a test adds pages.
    void SetUp() override {
        PageFrameTest::SetUp();
        UseDemoMarketsInTestFolder();
        manager = MakeView<NotingTabManager>(CRect(0, 0, 400, 300));
        manager->OnInitialUpdate();
    }
    // The base fixture is torn down while the bourse data still exists. That data is freed next,
    // and the platform's states are reset last.
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
        platform::BringStatesToRest();
    }
    // Passes activate as 1, so the page added last is the shown one. Tests that need another tab
    // in front call ShowTab afterwards.
    CodeNotingPage* AddPage(const char* caption) {
        return dynamic_cast<CodeNotingPage*>(
            manager->CreateSubView(RUNTIME_CLASS(CodeNotingPage), caption, 1, -1));
    }
    // Reads the captions from the bar itself and not from the manager's view list, so a tab left
    // behind after its view is gone would show up. The bar must exist.
    std::vector<std::string> TabTexts() {
        std::vector<std::string> texts;
        CZovCoolTab* bar = manager->GetCoolTab();
        for (int i = 0; i < bar->GetItemCount(); ++i)
            texts.emplace_back(static_cast<LPCSTR>(bar->GetTCItem(i)->text));
        return texts;
    }
    // The structure starts zeroed, so a six-character code leaves the remaining bytes at zero. The
    // result can be null, which callers assert against where it matters.
    StockUserInfo* Instrument(WORD market, const char* code) {
        CodeInfo info{};
        info.market = market;
        std::strncpy(info.code, code, sizeof info.code);
        return GetStockUserInfo(&info, FALSE);
    }

    NotingTabManager* manager = nullptr;
};

// Adds the same caption three times. The first tab is plain while alone and is renamed to ":1"
// when the second arrives, so numbering changes existing tabs and not just the new one. The bar
// appears at that same moment.
TEST_F(TabManagerTest, TabsOfOneCaptionAreNumberedAndTheBarShowsFromTheSecondTab) {
    CZovCoolTab* bar = manager->GetCoolTab();
    ASSERT_NE(bar, nullptr) << "the window makes its tab bar";
    EXPECT_TRUE(bar->GetStyle() & CZovCoolTab::kStyleTop);
    CodeNotingPage* first = AddPage("日线图");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"日线图"}));
    EXPECT_FALSE(manager->TestState(CUOBaseView::kStateShowTabBar)) << "one tab: nothing to choose";
    EXPECT_FALSE(bar->IsWindowVisible());
    AddPage("日线图");
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"日线图:1", "日线图:2"}));
    EXPECT_TRUE(manager->TestState(CUOBaseView::kStateShowTabBar));
    EXPECT_TRUE(bar->IsWindowVisible());
    CodeNotingPage* third = AddPage("日线图");
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"日线图:1", "日线图:2", "日线图:3"}));
    EXPECT_EQ(manager->GetActiveView(), third) << "an activated tab is shown";
    EXPECT_EQ(bar->GetCurSel(), 2);
    EXPECT_FALSE(first->IsWindowVisible()) << "the other views hide";
    // A hidden view is also disabled, so being out of sight is not the only thing that keeps input
    // from it.
    EXPECT_FALSE(first->IsWindowEnabled());
    CRect content, placed;
    manager->GetContentRect(&content);
    third->GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates while the content area is in the manager's client
    // coordinates, so the rectangle is converted before the comparison.
    manager->ScreenToClient(&placed);
    EXPECT_EQ(placed, content) << "the shown view covers the area beside the bar";
    // The manager is 300 high, so a smaller content height shows that the visible bar takes its
    // space from the page.
    EXPECT_LT(content.Height(), 300);
}

// One row: how many tabs to open, which index to close, the captions that remain, the index shown
// afterwards (-1 for none) and how often the last-tab message is expected.
struct CloseCase {
    int tabs;
    int current;
    std::vector<std::string> left;
    int shown;
    int closedMessages;
};

// Closing index 2 of three shows index 1, and closing index 1 shows index 0. Index 0 has no tab
// before it, so the selection stays at 0, which is now "b". Closing the single tab leaves index -1
// and sends the message once.
TEST_F(TabManagerTest, ClosingATabShowsTheOneBeforeIt) {
    const CloseCase cases[] = {
        {1, 0, {}, -1, 1},
        {3, 0, {"b", "c"}, 0, 0},
        {3, 2, {"a", "b"}, 1, 0},
        {3, 1, {"a", "c"}, 0, 0},
    };
    const char* captions[] = {"a", "b", "c"};
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.current);
        // Each row gets a new manager, so neither tabs nor the message count carry over from the
        // row before.
        manager->DestroyWindow();
        manager = MakeView<NotingTabManager>(CRect(0, 0, 400, 300));
        for (int i = 0; i < c.tabs; ++i)
            AddPage(captions[i]);
        // Adding pages leaves the last one shown, so the tab to close has to be chosen explicitly.
        manager->ShowTab(c.current);
        manager->CloseCurrentTab();
        EXPECT_EQ(TabTexts(), c.left);
        EXPECT_EQ(manager->GetViewCount(), static_cast<int>(c.left.size()));
        EXPECT_EQ(manager->GetShownIndex(), c.shown);
        if (c.shown >= 0) {
            EXPECT_EQ(manager->GetCoolTab()->GetCurSel(), c.shown);
            EXPECT_TRUE(manager->GetActiveView()->IsWindowVisible());
        }
        EXPECT_EQ(manager->lastTabClosed, c.closedMessages);
        // The bar's state follows the count downwards too: two tabs left keep it, one or none
        // clears it.
        EXPECT_EQ(manager->TestState(CUOBaseView::kStateShowTabBar) != 0, c.left.size() >= 2);
    }
}

// The selection starts at 2, the tab added last. Plus wraps it to 0, minus wraps it back to 2,
// minus gives 1 and plus gives 2 again. The shown view is checked at each step, since the keys
// move the bar's selection without calling up the page.
TEST_F(TabManagerTest, PlusAndMinusMoveOnlyTheBarsSelectionRoundTheEnds) {
    AddPage("a");
    AddPage("b");
    CodeNotingPage* last = AddPage("c");
    CZovCoolTab* bar = manager->GetCoolTab();
    struct Step {
        UINT key;
        int selected;
    };
    for (const Step& step : {Step{VK_ADD, 0}, Step{VK_SUBTRACT, 2}, Step{VK_SUBTRACT, 1}, Step{VK_ADD, 2}}) {
        manager->SendMessage(WM_KEYDOWN, step.key, 0);
        EXPECT_EQ(bar->GetCurSel(), step.selected) << step.key;
        EXPECT_EQ(manager->GetActiveView(), last) << "the shown view stays";
    }
}

// One row: the code sent and what each page should note. "none" means the page was called with a
// null stock, while an empty hiddenGets means it was not called.
struct LinkCase {
    const char* code;
    WORD market;
    std::string shownGets;
    std::string hiddenGets;
};

// One entry serves both directions: 600000 leads to 600036 and 600036 back to 600000. 600004 finds
// no partner because its entry lacks a market part, so the shown page gets null while the hidden
// one still gets the code itself.
TEST_F(TabManagerTest, WithCodeLinkageTheShownTabTakesThePartnerCode) {
    WriteIniString("code", "1101.600000", "1101.600036",
                   GetUserPath(kUserPathSettings, 0) + "StockToStock.ini");
    // Bad entries: no market part, an unknown instrument, an empty value.
    WriteIniString("code", "600004", "1101.600000", GetUserPath(kUserPathSettings, 0) + "StockToStock.ini");
    WriteIniString("code", "1101.999999", "1101.600000",
                   GetUserPath(kUserPathSettings, 0) + "StockToStock.ini");
    // Both ends of the pair must be known instruments. Checked up front, so an unknown one is not
    // mistaken for a failed link further down.
    ASSERT_NE(Instrument(0x1101, "600000"), nullptr);
    ASSERT_NE(Instrument(0x1101, "600036"), nullptr);
    CodeNotingPage* hidden = AddPage("a");
    CodeNotingPage* shown = AddPage("b");
    // Page "b" was added last and is the shown one, so it is the page that linkage affects.
    manager->AddState(CUOTabManagerView::kStateCodeLinkage, FALSE);
    const LinkCase cases[] = {
        {"600000", 0x1101, "600036", "600000"},
        {"600036", 0x1101, "600000", "600036"},
        {"600004", 0x1101, "none", "600004"},
        {"1A0001", 0x1100, "none", ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.code);
        StockUserInfo* stock = Instrument(c.market, c.code);
        ASSERT_NE(stock, nullptr);
        // The codes are cleared for each row so the lists can be compared whole. The kinds keep
        // growing, and the check below reads just the latest.
        hidden->codes.clear();
        shown->codes.clear();
        // The flag goes in as 0x20022 and reaches the shown page as 0x10022: the low word 0x22 is
        // kept and the high word changes from 2 to 1. This holds for the rows without a partner
        // too.
        manager->SetCode(stock, 0x20022, nullptr, nullptr);
        EXPECT_EQ(shown->codes, std::vector<std::string>{c.shownGets})
            << "none: the shown page keeps its code";
        EXPECT_EQ(hidden->codes,
                  c.hiddenGets.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hiddenGets})
            << "hidden tabs take no index code";
        EXPECT_EQ(shown->kinds.back(), 0x10022);
    }
    // With the state bit removed the same table is still on disk, so the unchanged 600000 shows
    // that the bit alone decides whether it is used.
    manager->RemoveState(CUOTabManagerView::kStateCodeLinkage, FALSE);
    shown->codes.clear();
    manager->SetCode(Instrument(0x1101, "600000"), 34, nullptr, nullptr);
    EXPECT_EQ(shown->codes, std::vector<std::string>{"600000"}) << "without linkage the code goes unchanged";
}

// The first two page ids leave both tabs in place and 26043 lets the double click close one. That
// id has to come last: after it a single tab remains, which a double click would not close under
// any id.
TEST_F(TabManagerTest, ADoubleClickClosesATabUnlessThePageIsFixed) {
    AddPage("a");
    AddPage("b");
    for (int pageId : {29856, -1, 26043}) {
        SCOPED_TRACE(pageId);
        frame->pageId = pageId;
        const int before = manager->GetViewCount();
        TabNotifyInfo info{kTabNotifyDoubleClick, manager->GetCoolTab()};
        // The wParam of 1 is the tab index, so "b" is the tab that goes and "a" the one left at
        // the end.
        manager->SendMessage(messages::ActiveTabChangedMessage(), 1, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(manager->GetViewCount(), before - (pageId == 26043 ? 1 : 0));
    }
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"a"}));
}

// Opens the real menu, inspects it while it is up and answers it with the tabs-at-top command,
// then checks the effect on state and bar style.
TEST_F(TabManagerTest, ARightClickBesideTheTabsOffersTheTabMenuWithTheInsertContentMenu) {
    AddPage("a");
    AddPage("b");
    // The handler returns 0 before building a menu if the frame's page id is not the split page's,
    // so this must be set before the click.
    frame->pageId = 26043;
    std::vector<UINT> ids;
    HMENU content = nullptr;
    UINT contentItems = 0;
    // Starts as TRUE so that the later check for FALSE also proves the callback ran and read the
    // menu.
    BOOL checked = TRUE;
    platform::testing::ModalAnswers answers;
    answers.Act(
        platform::ModalKind::Menu,
        [&](HWND popup) {
            // The contents are noted while the menu is open, because the handler removes the
            // insert-content menu as soon as tracking ends. Counting its items afterwards through
            // the popup would be too late.
            CMenu* menu = CMenu::FromHandle(reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0)));
            if (menu == nullptr)
                return;
            for (UINT i = 0; i < menu->GetMenuItemCount(); ++i)
                ids.push_back(menu->GetMenuItemID(static_cast<int>(i)));
            if (CMenu* sub = menu->GetSubMenu(2)) {
                content = sub->GetSafeHmenu();
                contentItems = sub->GetMenuItemCount();
            }
            checked = (menu->GetMenuState(kTabsAtTopCommand, MF_BYCOMMAND) & MF_CHECKED) != 0;
        },
        kTabsAtTopCommand);
    // The code is sent both in the structure and as wParam, which is how a click beside the tabs
    // is told from one on a tab.
    TabNotifyInfo info{kTabNotifyRightClickOutside, manager->GetCoolTab()};
    EXPECT_EQ(manager->SendMessage(messages::ActiveTabRightUpMessage(),
                                   static_cast<WPARAM>(kTabNotifyRightClickOutside),
                                   reinterpret_cast<LPARAM>(&info)),
              1);
    platform::testing::RunUntilIdle();
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], kTabsAtTopCommand);
    EXPECT_EQ(ids[1], kCloseUnitContentCommand);
    ASSERT_NE(content, nullptr) << "the insert-content menu comes third";
    EXPECT_NE(content, GetPageContentMenu()->GetSafeHmenu()) << "as a copy in the program's own menus";
    EXPECT_EQ(contentItems, GetPageContentMenu()->GetMenuItemCount());
    EXPECT_FALSE(checked) << "the tabs start at the bottom";
    EXPECT_TRUE(manager->TestState(CUOBaseView::kStateTabAtTop)) << "the choice puts the tabs on top";
    EXPECT_TRUE(manager->GetCoolTab()->GetStyle() & CZovCoolTab::kStyleTop);
    // A second toggle must undo the first, and the top style must be dropped rather than kept next
    // to the bottom one.
    manager->UpdateTabBar(CUOTabManagerView::kToggleEdge);
    EXPECT_FALSE(manager->TestState(CUOBaseView::kStateTabAtTop));
    EXPECT_TRUE(manager->GetCoolTab()->GetStyle() & CZovCoolTab::kStyleBottom);
    EXPECT_FALSE(manager->GetCoolTab()->GetStyle() & CZovCoolTab::kStyleTop);
}

// The middle tab is shown before the move. The target could show its first or its last tab by
// default, so index 1 proves that the selection came over from the source.
TEST_F(TabManagerTest, MovingTheViewsHandsEveryTabToTheOtherManager) {
    AddPage("a");
    CodeNotingPage* second = AddPage("b");
    AddPage("c");
    manager->ShowTab(1);
    auto* target = MakeView<CUOTabManagerView>(CRect(0, 0, 300, 200));
    ASSERT_EQ(manager->MoveViewsTo(target), 1);
    EXPECT_EQ(manager->GetViewCount(), 0);
    EXPECT_EQ(TabTexts(), std::vector<std::string>{});
    EXPECT_EQ(target->GetViewCount(), 3);
    // The page window itself changes parent. It is the same object as before, not a new page made
    // from its state.
    EXPECT_EQ(second->GetParent(), target);
    EXPECT_EQ(target->GetActiveView(), second) << "the target shows the tab of the same index";
    EXPECT_TRUE(target->TestState(CUOBaseView::kStateShowTabBar));
}

// A page's title strip that notes the tool-bar templates it is told.
class NotingTitleStrip : public CWnd, public PageTitleBar {
public:
    // The strip is both the window and the title bar interface, so it returns itself as the bar's
    // window.
    CWnd* GetBarWindow() override { return this; }
    void SetItemText(UINT, const CString&) override {}
    void SetTitle(const CString&, const CodeInfo*) override {}
    // Keeps each call in order, including -1 for a page without a tool bar, so a missing or an
    // extra call breaks the comparison.
    void SetPageCommand(int templateKind) override { kinds.push_back(templateKind); }
    std::vector<int> kinds;
};

// Follows a click from the bar through the manager to the title strip: each chosen tab must report
// the tool bar of its own page.
TEST_F(TabManagerTest, AClickedTabTellsTheTitleStripItsPagesToolBar) {
    NotingTitleStrip* strip = nullptr;
    ServiceSet services;
    // The factory has to be filled in before CreateTitleBar runs, since that call is what makes
    // the strip and sets the pointer used below.
    services.Fill(PageTitleBarFactory, [&](CWnd* page, UINT, WORD) -> PageTitleBar* {
        strip = new NotingTitleStrip;
        strip->Create(nullptr, "标题", WS_CHILD, CRect(0, 0, 10, 10), page, 1);
        return strip;
    });
    CUOTabManagerView* titled = manager;
    manager->CreateTitleBar();
    ASSERT_NE(strip, nullptr);
    // A day chart, a quote report and a page without a tool bar, each behind its tab.
    for (LONG type : {105L, 130L, 163L}) {
        auto* page = titled->CreateSubView(RUNTIME_CLASS(CodeNotingPage), "页", 1, -1);
        ASSERT_NE(page, nullptr);
        // The three pages are of one class and differ only in the type of their record, so the
        // tool bar reported must come from the record: 105 gives 30863, 130 gives 30862 and 163
        // gives -1.
        StockLinkParam record{};
        record.type = type;
        page->SetPageRecord(&record);
    }
    CZovCoolTab* bar = titled->GetCoolTab();
    // Pending work is run first so the bar is visible and laid out before the tab rectangles are
    // read for the clicks.
    platform::testing::RunUntilIdle();
    ASSERT_TRUE(bar->IsWindowVisible());
    for (int index : {0, 1, 2})
        platform::testing::Click(bar->m_hWnd, bar->GetTCItem(index)->rect.CenterPoint());
    platform::testing::RunUntilIdle();
    // Exactly three entries are expected, so adding the pages with the strip already present must
    // not report a tool bar by itself.
    EXPECT_EQ(strip->kinds, (std::vector<int>{30863, 30862, -1}));
}

// A browser page with a title longer than its tab shows.
class TitledBrowser : public CHtmlView, public BrowserTabPage {
    DECLARE_DYNCREATE(TitledBrowser)
public:
    // The whole title, of which the tab caption in the test holds just the beginning followed by
    // dots.
    CString GetTitle() const override { return "一个标题非常长的网页的名字"; }
    // Asks for the sunken edge before the base class runs, so the test can show that the created
    // window has none even when the view requests it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        // As a plain view asks for a sunken edge.
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        return CHtmlView::PreCreateWindow(cs);
    }
};
IMPLEMENT_DYNCREATE(TitledBrowser, CHtmlView)

TEST_F(TabManagerTest, ABrowserTabIsQuietAndEdgelessAndShowsItsWholeTitleWhereTheCaptionIsCutShort) {
    // Three tabs cover the conditions for a tip: index 0 is a browser with a cut caption, index 1
    // has the dots but is no browser, and index 2 has neither. Just the first may produce one.
    std::vector<std::string> tips;
    ServiceSet services;
    // Collects each tip as "title:text" in place of showing it, so the number of tips is checked
    // along with their wording.
    services.Fill(GetSettingsHooks().showDataTip, [&](int, int, const CString& title, const CString& text, int, int) {
        tips.push_back(std::string(title) + ":" + std::string(text));
    });
    auto* browser = dynamic_cast<TitledBrowser*>(manager->AddChildView(RUNTIME_CLASS(TitledBrowser)));
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    platform::HeadlessWebView* web = platform::AsHeadless(browser->GetWebView());
    ASSERT_NE(web, nullptr);
    EXPECT_TRUE(web->Silent()) << "script errors of outside pages show no dialogs";
    // AddChildView makes the view without a tab, so the tab is added separately with a caption
    // already cut short.
    manager->AddTabItem("一个标题非常长的...", browser, -1, 1, 11);
    AddPage("日线图...");
    AddPage("日线图");
    platform::testing::RunUntilIdle();
    CZovCoolTab* bar = manager->GetCoolTab();
    ASSERT_TRUE(bar->IsWindowVisible());
    // The pointer comes to rest on each tab in turn.
    for (int index : {2, 1, 0}) {
        const CPoint centre = bar->GetTCItem(index)->rect.CenterPoint();
        // The plain move message is enough to make the bar send its hover notification. The
        // browser tab comes last, so a tip from either of the others would stand before it in the
        // list.
        bar->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(centre.x, centre.y));
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"提示:一个标题非常长的网页的名字"}))
        << "only a browser's caption cut short";
}

} // namespace uo_tab_manager_view_test
