/*
 * Drives CViewCutPage inside a stub frame to show how a change of instrument spreads from one page
 * to linked units, its side view and its right-hand panel, and how commands, texts, tab titles and
 * stock lists find their receiver. A typical test fills frame->links, calls a change method, then
 * reads the request tags in frame->containers, the events in frame->trace and the code in a page's
 * record. Distinct tags make the sending order visible. Panes and report windows that are locals
 * of a test are taken off their page before the test ends.
 */
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/views/page_linked_wnd.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/views_test_support.h"

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"

#include <cstring>
#include <memory>

using namespace views_testing;

namespace {

// Takes six characters whatever they are, so a zeroed code compares equal to std::string(6, '\0')
// and not to an empty string.
std::string CodeOf(const CodeInfo& code) {
    return std::string(code.code, 6);
}

// Three analysis units numbered 1 to 3, each showing a page whose request carries its number × 10,
// and a side view of the first page asking with 90.
class CodeChangeTest : public PageFrameTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the lines below already use frame.
        PageFrameTest::SetUp();
        for (SHORT number = 1; number <= 3; ++number) {
            auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 100, 100));
            unit->SetUnitNumber(number);
            // Unit 1 gets tag 10, unit 2 tag 20 and unit 3 tag 30; pages[i] therefore belongs to
            // unit i + 1.
            CViewCutPage* page = Page(number * 10, unit);
            pages.push_back(page);
        }
        // The side view hangs on the frame and not on a unit, and it stays out of the view list
        // below, so it can be reached through m_pSideView but has no unit number.
        pages[0]->m_pSideView = Page(90, frame);
        // Replaces whatever the list held, so a walk over the frame's views meets exactly these
        // three pages.
        frame->GetViewList()->assign(pages.begin(), pages.end());
    }
    CViewCutPage* Page(DWORD tag, CWnd* parent) {
        auto* page = MakeView<CViewCutPage>(CRect(0, 0, 100, 100), parent);
        // The fixture owns the pane and the page gets a raw pointer. Googletest destroys the
        // fixture after TearDown, so the panes are still alive while the views are torn down.
        panes.push_back(std::make_unique<StubPane>(CRect(0, 0, 10, 10), std::to_string(tag)));
        panes.back()->askTag = tag;
        page->AddObject(panes.back().get());
        page->SetCurrentCut(panes.back().get());
        return page;
    }
    // Reads the code in the page's record, which tells what the page was given even when it sent
    // no request.
    std::string Shown(int index) { return CodeOf(pages[index]->GetPageRecord()->code); }

    std::vector<CViewCutPage*> pages;
    std::vector<std::unique_ptr<StubPane>> panes;
};

TEST_F(CodeChangeTest, ANewCodeSendsThePagesOwnRequestFirstThenTheLinkedPagesThenTheSideViews) {
    frame->links["1"] = {"2", "3"};
    StockUserInfo stock = Stock(0x1101, "600000");
    // The result 2 counts the linked units visited, 2 and 3; neither the page itself nor its side
    // view is counted. The third argument 1 sends the requests at once.
    EXPECT_EQ(pages[0]->ChangeCode(CViewCutPage::kCodeNew, &stock, 1, 0), 2);
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{10, 20, 30, 90}));
    EXPECT_EQ(Shown(1), "600000");
    EXPECT_EQ(Shown(2), "600000");
    EXPECT_EQ(CodeOf(GetLastLinkedCode()), "600000");
    // The frame hears of the change before the batch leaves, which goes at once with its flags.
    ASSERT_FALSE(frame->trace.empty());
    EXPECT_EQ(frame->trace.front(), "codechanged");
    EXPECT_EQ(frame->trace.back(), "batch0x1201");
}

TEST_F(CodeChangeTest, ARefreshGivesNoCodeButStillAsks) {
    frame->links["1"] = {"2", "3"};
    StockUserInfo stock = Stock(0x1101, "600000");
    // The same links and the same instrument as for a new code, but the kind is kCodeRefresh: the
    // four requests leave as before while the record of unit 2 stays zeroed.
    pages[0]->ChangeCode(CViewCutPage::kCodeRefresh, &stock, 1, 0);
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{10, 20, 30, 90}));
    EXPECT_EQ(Shown(1), std::string(6, '\0'));
}

TEST_F(CodeChangeTest, NoInstrumentGivesTheLinkedPagesAZeroedCodeAndKeepsTheLastLinkedCode) {
    frame->links["1"] = {"2"};
    StockUserInfo first = Stock(0x1101, "600036");
    // With 0 as third argument the code still reaches unit 2, yet no request is sent.
    pages[0]->ChangeCode(CViewCutPage::kCodeNew, &first, 0, 0);
    EXPECT_TRUE(frame->containers.empty());
    // Page 2 has no entry in frame->links, and a null instrument leaves its own record alone, so
    // it keeps 600036.
    pages[1]->ChangeCode(CViewCutPage::kCodeNew, nullptr, 0, 0);
    EXPECT_EQ(Shown(1), "600036");
    // The same null coming from page 1 does travel along the link and zeroes the record of unit 2.
    // The last linked code is not overwritten by it.
    pages[0]->ChangeCode(CViewCutPage::kCodeNew, nullptr, 0, 0);
    EXPECT_EQ(Shown(1), std::string(6, '\0'));
    EXPECT_EQ(CodeOf(GetLastLinkedCode()), "600036");
}

TEST_F(CodeChangeTest, AGridRowWithoutLinksVisitsEveryViewThatIsNotClosing) {
    // A closing page stays in the view list but has to be skipped by the walk.
    pages[1]->AddState(CViewCutPage::kStateClosing, FALSE);
    StockUserInfo stock = Stock(0x1201, "000001");
    // With no links the walk covers the view list, the asking page included: pages 1 and 3 take
    // the code, page 2 is closing, which makes 2.
    EXPECT_EQ(pages[0]->ChangeCode(CViewCutPage::kCodeGridRow, &stock, 1, 0), 2);
    EXPECT_EQ(Shown(0), "000001");
    EXPECT_EQ(Shown(1), std::string(6, '\0'));
    EXPECT_EQ(Shown(2), "000001");
    // The page keeps showing its grid: only the linked page asks.
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{30}));
}

TEST_F(CodeChangeTest, ACodeChangeThroughOnePageAsksOnlyThatPageAndVisitsNoUnit) {
    frame->links["1"] = {"2", "3"};
    StockUserInfo stock = Stock(0x1101, "600004");
    // The result 0 says that no unit was visited, although units 2 and 3 are linked to page 1. The
    // asker is pages[2], hence the single tag 30.
    EXPECT_EQ(pages[0]->ChangeCodeThrough(pages[2], &stock, 1), 0);
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{30}));
    EXPECT_EQ(Shown(1), std::string(6, '\0')) << "linked units keep their code";
    EXPECT_EQ(CodeOf(GetLastLinkedCode()), "600004");
    EXPECT_EQ(frame->trace.back(), "batch0x1201");

    // Not immediate: nothing leaves; no asker: nothing to send.
    frame->containers.clear();
    // Each call takes away one condition: first the immediate flag, then the page that would ask.
    // The containers were emptied above, so one request from either call would show.
    pages[0]->ChangeCodeThrough(pages[2], &stock, 0);
    pages[0]->ChangeCodeThrough(nullptr, &stock, 1);
    EXPECT_TRUE(frame->containers.empty());
}

TEST_F(CodeChangeTest, UnitNumbersFindTheirPages) {
    EXPECT_EQ(pages[2]->GetUnitNumber(), 3);
    // The unit number is read from the leading digits, so the text "2x" still leads to unit 2.
    EXPECT_EQ(pages[0]->FindLinkedUnitPage("2x"), pages[1]);
    EXPECT_EQ(pages[0]->FindLinkedUnitPage("9"), nullptr);
    // A page that sits in no unit answers -1.
    EXPECT_EQ(pages[0]->m_pSideView->GetUnitNumber(), -1);
    // A closing page can no longer be found by its number, though it is still in the list.
    pages[2]->AddState(CViewCutPage::kStateClosing, FALSE);
    EXPECT_EQ(pages[0]->FindPageByUnitNumber(3), nullptr);
}

TEST_F(CodeChangeTest, SteppingThroughTheStockListWrapsBothWays) {
    StockUserInfo a = Stock(0x1101, "600000"), b = Stock(0x1101, "600001"), c = Stock(0x1101, "600002");
    std::vector<StockUserInfo*> three{&a, &b, &c};
    StockLinkParam record{};
    CViewCutPage* page = pages[0];
    // Position -1 means that no entry is current yet, so the first step forward lands on index 0.
    page->SetStockList(&record, &three, -1);
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &a);
    // Stepping back from index 0 wraps to index 2, and the next step forward wraps from 2 to 0.
    // The results are compared as pointers: the entries of the list come back themselves, not
    // copies of them.
    EXPECT_EQ(page->NextStock(nullptr, FALSE), &c);
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &a);
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &b);

    std::vector<StockUserInfo*> one{&b};
    // With one entry both directions wrap onto that same entry.
    page->SetStockList(&record, &one, 0);
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &b);
    EXPECT_EQ(page->NextStock(nullptr, FALSE), &b);
}

TEST_F(CodeChangeTest, ALinkedTrendPageReadsItsNumberOfDaysAgainBeforeItAsks) {
    UseTestProgramFolder();
    // The folder must exist before the write: WritePrivateProfileString creates a missing file but
    // not a missing directory.
    CreateDirectory(GetUserPath(kUserPathSettings, 0) + "UserSeting", nullptr);
    ::WritePrivateProfileString(CCutStockTrend::kMultiDaySection, CCutStockTrend::kMultiDayKey, "5",
                                CCutStockTrend::TrendSettingsFile());
    frame->links["1"] = {"2", "3"};
    // Unit 2 shows an intraday trend page; unit 3 a page of another kind with the same panes.
    CCutStockTrend kept[2], main[2];
    for (int i : {0, 1}) {
        CViewCutPage* page = pages[1 + i];
        page->SetViewType(i == 0 ? CUOView::kViewTypeTrend : CUOView::kViewTypeKLine);
        // Each page holds two trend panes, one kept under kCutTrend and one current in its main
        // view, and both must take the new number of days. The page's own current pane stays the
        // stub, so the request tags are unchanged.
        page->SetCut(CUOView::kCutTrend, &kept[i]);
        page->m_pMainView = MakeView<CViewCutPage>(CRect(0, 0, 100, 100));
        page->m_pMainView->SetCurrentCut(&main[i]);
    }
    StockUserInfo stock = Stock(0x1101, "600000");
    pages[0]->ChangeCode(CViewCutPage::kCodeNew, &stock, 1, 0);
    EXPECT_EQ(kept[0].multiDays, 5);
    EXPECT_EQ(main[0].multiDays, 5);
    EXPECT_EQ(kept[1].multiDays, 0) << "only a trend page reads it";
    EXPECT_EQ(main[1].multiDays, 0);
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{10, 20, 30, 90}));
    // The panes are locals of this test, so the pages have to let go of them before they are
    // destroyed.
    for (int i : {0, 1}) {
        pages[1 + i]->SetCut(CUOView::kCutTrend, nullptr);
        pages[1 + i]->m_pMainView->SetCurrentCut(nullptr);
    }
}

TEST_F(CodeChangeTest, ALinkedNoticeTravelsOneHopAtMost) {
    CViewCutPage* page = pages[0];
    page->AddState(CUOBaseView::kStateInSplitPage, FALSE);
    int hops = 1;
    // A counter already at 1 stops the notice and is left as it is; one at 0 is raised to 1. Pages
    // linked to each other therefore cannot pass a notice round for ever.
    page->OnLinkedNotice(2, &hops);
    EXPECT_EQ(hops, 1);
    hops = 0;
    page->OnLinkedNotice(2, &hops);
    EXPECT_EQ(hops, 1);
}

} // namespace

namespace {

TEST_F(CodeChangeTest, ACodeChangeForTheLatestActivePageVisitsItsUnitsAndItself) {
    frame->links["2"] = {"3"};
    frame->latestPane = pages[1];
    StockUserInfo stock = Stock(0x1101, "600519");
    // The change starts at pages[1], the latest active page, not at pages[0] which is asked. The
    // result 1 counts unit 3, linked to unit 2; pages[0] keeps its zeroed record but still sends
    // its request.
    EXPECT_EQ(pages[0]->ChangeCodeEx(CViewCutPage::kCodeNew, &stock, 1), 1);
    EXPECT_EQ(Shown(1), "600519");
    EXPECT_EQ(Shown(2), "600519");
    EXPECT_EQ(Shown(0), std::string(6, '\0'));
    // The linked unit first, the latest active page after it, the asking page last.
    EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{30, 20, 10}));
    EXPECT_EQ(frame->trace.back(), "batch0x1201");
}

TEST_F(CodeChangeTest, ACodeChangeForTheLatestActivePageNeedsAnotherPageAndAnInstrument) {
    StockUserInfo stock = Stock(0x1101, "600519");
    // Each case breaks one precondition and keeps the others, so a failure names the check that
    // let it through.
    struct Case {
        const char* what;
        CWnd* latest;
        const StockUserInfo* stock;
    } cases[] = {
        {"no latest pane", nullptr, &stock},
        {"the asking page itself", pages[0], &stock},
        {"a window that is no page", frame, &stock},
        {"no instrument", pages[1], nullptr},
    };
    for (const Case& c : cases) {
        frame->latestPane = c.latest;
        EXPECT_EQ(pages[0]->ChangeCodeEx(CViewCutPage::kCodeNew, c.stock, 1), 0) << c.what;
        EXPECT_TRUE(frame->containers.empty()) << c.what;
        EXPECT_EQ(Shown(1), std::string(6, '\0')) << c.what;
    }
}

// A quote panel page: its panel logs the commands it is given and names a figure for command 7.
class PanelPage : public CViewCutPage {
public:
    // This answer is the one difference from an ordinary page, which lets the tests below compare
    // the two.
    BOOL IsRightPanelView() override { return TRUE; }
};

class LoggingPanel : public StubPane {
public:
    using StubPane::StubPane;
    BOOL OnCommand(UINT id, int code) override {
        commands.push_back({static_cast<int>(id), code});
        return TRUE;
    }
    // Hands out the address of a member, so a test can tell by identity which panel answered.
    CUOBase* FindFigureByCommand(int command) override { return command == 7 ? &figure : nullptr; }
    std::vector<std::pair<int, int>> commands;
    StubPane figure{CRect(0, 0, 1, 1), "figure"};
};

TEST_F(CodeChangeTest, OnlyAQuotePanelTakesTheNameCommandsOfItsPanel) {
    auto* panelPage = MakeView<PanelPage>(CRect(0, 0, 100, 100));
    LoggingPanel panel(CRect(0, 0, 10, 10), "panel");
    panelPage->SetCut(CUOView::kCutRightPanel, &panel);
    LoggingPanel other(CRect(0, 0, 10, 10), "other");
    pages[0]->SetCut(CUOView::kCutRightPanel, &other);
    // The range is tried with one number on either side: 29988 to 29990 reach the panel, 29987 and
    // 29991 do not. The result is 1 in each case, so it is the panels' logs that show where a
    // command went.
    for (int command : {29987, 29988, 29989, 29990, 29991}) {
        EXPECT_EQ(panelPage->SendPaneCommand(0, command, 5), 1);
        EXPECT_EQ(pages[0]->SendPaneCommand(0, command, 5), 1);
    }
    EXPECT_EQ(panel.commands, (std::vector<std::pair<int, int>>{{29988, 5}, {29989, 5}, {29990, 5}}));
    EXPECT_TRUE(other.commands.empty());
    panelPage->SetCut(CUOView::kCutRightPanel, nullptr);
    pages[0]->SetCut(CUOView::kCutRightPanel, nullptr);
}

TEST_F(CodeChangeTest, AFigureIsFoundInTheQuotePanelOfThePage) {
    auto* panelPage = MakeView<PanelPage>(CRect(0, 0, 100, 100));
    LoggingPanel panel(CRect(0, 0, 10, 10), "panel");
    panelPage->SetCut(CUOView::kCutRightPanel, &panel);
    CViewCutPage* page = pages[0];
    // An ordinary page without a panel view finds nothing; with one it asks that panel.
    EXPECT_EQ(page->FindFigureByCommand(7), nullptr);
    page->m_pRightView = panelPage;
    EXPECT_EQ(page->FindFigureByCommand(7), &panel.figure);
    EXPECT_EQ(page->FindFigureByCommand(8), nullptr);
    // Cleared so that the steps below reach this page through SetLinkedPage alone.
    page->m_pRightView = nullptr;
    // The panel page asks its own panel, and for the trend chart the K-line pane of its quote view.
    EXPECT_EQ(panelPage->FindFigureByCommand(7), &panel.figure);
    panelPage->SetLinkedPage(page);
    StubPane kline(CRect(0, 0, 10, 10), "kline");
    page->SetCut(CUOView::kCutKLine, &kline);
    // The K-line pane is registered under kCutKLine but is not the current one yet, and that is
    // not enough: it is found once SetCurrentCut has made it current.
    EXPECT_EQ(panelPage->FindFigureByCommand(static_cast<int>(kMinuteChartCommand)), nullptr);
    page->SetCurrentCut(&kline);
    EXPECT_EQ(panelPage->FindFigureByCommand(static_cast<int>(kMinuteChartCommand)), &kline);
    page->SetCut(CUOView::kCutKLine, nullptr);
    page->SetCurrentCut(panes[0].get());
    panelPage->SetCut(CUOView::kCutRightPanel, nullptr);
}

TEST_F(CodeChangeTest, ThePageAsksForTheQuotePanelOfItsRightHandPageWithItsOwnRequest) {
    auto* panelPage = MakeView<PanelPage>(CRect(0, 0, 100, 100));
    StubPane panel(CRect(0, 0, 10, 10), "panel");
    panel.askTag = 70;
    panelPage->SetCut(CUOView::kCutRightPanel, &panel);
    StockUserInfo stock = Stock(0x1101, "600000");
    // In a frame of several views as in a single page, the right-hand page's panel asks too.
    for (bool severalViews : {true, false}) {
        SCOPED_TRACE(severalViews);
        // The list holds three views in the first round and one in the second; the expected order
        // is the same: own pane 10, right-hand panel 70, side view 90.
        frame->GetViewList()->assign(pages.begin(), severalViews ? pages.end() : pages.begin() + 1);
        pages[0]->m_pRightView = panelPage;
        frame->containers.clear();
        pages[0]->ChangeCode(CViewCutPage::kCodeNew, &stock, 1, 0);
        EXPECT_EQ(RequestTags(frame->containers), (std::vector<DWORD>{10, 70, 90}));
        pages[0]->m_pRightView = nullptr;
    }
    panelPage->SetCut(CUOView::kCutRightPanel, nullptr);
}

TEST_F(CodeChangeTest, APageKnowsWhetherItSitsInASplitPage) {
    auto* lone = MakeView<CViewCutPage>(CRect(0, 0, 100, 100));
    EXPECT_FALSE(lone->IsInSplitPage());
    // The page counts as split because its parent is a unit. The lone page below gets there
    // through its state bit, which satisfies IsInSplitPage but not IsInSplitView.
    EXPECT_TRUE(pages[0]->IsInSplitPage());
    EXPECT_TRUE(pages[0]->IsInSplitView());
    lone->AddState(CUOBaseView::kStateInSplitPage, FALSE);
    EXPECT_TRUE(lone->IsInSplitPage());
    EXPECT_FALSE(lone->IsInSplitView());
}

} // namespace

namespace {

// A pane and a report window that keep the last text they were given.
class TextPane : public StubPane {
public:
    using StubPane::StubPane;
    int SetText(const char* value) override {
        text = value;
        return 1;
    }
    std::string text;
};

class TextReport : public CPageLinkedWnd {
public:
    void SetPaneText(LPCSTR value, int) override { text = value; }
    std::string text;
};

TEST_F(CodeChangeTest, APaneTextGoesToThePaneElseToTheLinkedReport) {
    CViewCutPage* page = pages[0];
    TextPane pane(CRect(0, 0, 10, 10), "text");
    page->SetCurrentCut(&pane);
    TextReport report;
    // The report must have a real window under the page before it is attached.
    ASSERT_TRUE(report.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), page, 1));
    page->AttachLinkedWindow(&report);
    page->SetPaneText("涨幅", 0);
    EXPECT_EQ(pane.text, "涨幅");
    EXPECT_TRUE(report.text.empty());
    // Without a current pane the text falls through to the report, which was attached all along.
    page->SetCurrentCut(nullptr);
    page->SetPaneText("量比", 0);
    EXPECT_EQ(report.text, "量比");
    // Detached before its window is destroyed, so the page does not keep a pointer to a local
    // object.
    page->DetachLinkedWindow();
    report.DestroyWindow();
    page->SetCurrentCut(panes[0].get());
}

} // namespace

namespace {

// A view that keeps tabs of views: it notes the titles it is asked to show.
class TabKeeper : public CViewCutPage {
public:
    // Does not call the base method, so the search for a keeper ends here.
    int SetTabTitle(const char* text, CUOView* view) override {
        titled.emplace_back(text, view);
        return 1;
    }
    std::vector<std::pair<std::string, CUOView*>> titled;
};

TEST_F(CodeChangeTest, APageAsksTheViewThatKeepsItsTabToTitleIt) {
    auto* keeper = MakeView<TabKeeper>(CRect(0, 0, 300, 200));
    // The page in the middle keeps no tabs, so the request must climb past it and still name the
    // page that asked first.
    auto* between = MakeView<CViewCutPage>(CRect(0, 0, 200, 100), keeper);
    auto* page = MakeView<CViewCutPage>(CRect(0, 0, 100, 50), between);
    EXPECT_EQ(1, page->SetTabTitle("分时走势", page));
    ASSERT_EQ(1u, keeper->titled.size());
    EXPECT_EQ("分时走势", keeper->titled[0].first);
    EXPECT_EQ(page, keeper->titled[0].second);
    auto* alone = MakeView<CViewCutPage>(CRect(0, 0, 100, 50));
    EXPECT_EQ(0, alone->SetTabTitle("分时走势", alone)) << "no view keeps a tab for it";
}

} // namespace

namespace {

// A report window whose grid lists the two instruments it was given.
class ListingReport : public CPageLinkedWnd {
public:
    int FillStockList(std::vector<StockUserInfo*>* list, int flag) override {
        fillFlags.push_back(flag);
        // Appends without clearing, as the caller must hand over an emptied list; otherwise a
        // second request would yield four rows instead of two.
        list->insert(list->end(), rows.begin(), rows.end());
        return static_cast<int>(list->size());
    }
    std::vector<StockUserInfo*> rows;
    std::vector<int> fillFlags;
};

TEST_F(CodeChangeTest, APageShowingAReportPagesThroughTheReportsRowsEachTimeAnew) {
    CViewCutPage* page = pages[0];
    StockUserInfo kept = Stock(0x1101, "600036");
    std::vector<StockUserInfo*> old{&kept};
    StockLinkParam record{};
    // Position 0 set here outlives the change of rows: one step forward from it later gives the
    // report's second row, b.
    page->SetStockList(&record, &old, 0);
    StockUserInfo a = Stock(0x1101, "600000"), b = Stock(0x1201, "000001");
    ListingReport report;
    report.rows = {&a, &b};
    ASSERT_TRUE(report.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), page, 1));
    page->AttachLinkedWindow(&report);
    // The page counts as showing a report when it has a linked window and no current pane.
    page->SetCurrentCut(nullptr);
    EXPECT_EQ(*page->GetStockList(), report.rows) << "the report's rows replace the kept list";
    EXPECT_EQ(*page->GetStockList(), report.rows) << "asked again, the rows are not added twice";
    EXPECT_EQ(report.fillFlags, (std::vector<int>{1, 1}));
    EXPECT_EQ(page->NextStock(nullptr, TRUE), &b);

    page->DetachLinkedWindow();
    report.DestroyWindow();
    page->SetCurrentCut(panes[0].get());
    EXPECT_EQ(*page->GetStockList(), report.rows) << "without the report the list stays as it was";
}

} // namespace
