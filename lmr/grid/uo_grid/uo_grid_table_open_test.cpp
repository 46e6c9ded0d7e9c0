/*
 * Checks where a table opens the instrument in focus, by recording in one list of strings what
 * reaches the frame, the page and the opening hooks. The fixture fills the hooks with lambdas that
 * read its members, so a test describes a page's shape by setting those members after ShowList has
 * built the windows. It then clears the record, sends Enter or a double click, or calls the table
 * directly, and compares the list. Since whole lists are compared, a step too many or in the wrong
 * order fails as well as a missing one.
 */
#include "lmr/grid/uo_grid/uo_grid_table_open.h"

#include "common/messages/registered_messages.h"
#include "lmr/grid/grid_table_test_support.h"
#include "lmr/views/report_table_host_test_support.h"
#include "lmr/views/uo_split_view_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include <string>

namespace {

using platform::testing::RunUntilIdle;

// A window that notes the commands and open requests that reach it.
class TracingWindow : public CWnd {
public:
    // Must be set before the first command or open request arrives, as WindowProc uses it without
    // a check.
    std::vector<std::string>* trace = nullptr;
    std::string name;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            trace->push_back(name + " command " + std::to_string(LOWORD(wParam)));
        if (message == messages::CompileDragDataMessage()) {
            // The request belongs to the sender, so it is read while the sender still waits in
            // SendMessage, and only its text is kept.
            const auto* request = reinterpret_cast<const PageOpenParam*>(lParam);
            trace->push_back(name + " open " + std::to_string(wParam) + " " + request->name);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The page the table lies in: its current instrument is what the table opens.
class OwnerPage : public CViewCutPage {
public:
    // Set by ShowList from the focus row and not updated afterwards, so moving the focus later
    // changes what the table follows but not what the page opens.
    StockUserInfo* current = nullptr;
    std::vector<std::string>* trace = nullptr;
    CUOView* linkedTarget = nullptr;
    StockUserInfo* GetCurrentStock(int) override { return current; }
    CUOView* GetLinkedTarget() override { return linkedTarget; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Unlike the frame's record this one is optional, so the page also works before trace is
        // set.
        if (message == WM_COMMAND && trace != nullptr)
            trace->push_back("page command " + std::to_string(LOWORD(wParam)));
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
};

// The view linked with the owner page: it writes down what it is given.
class LinkedTargetView : public CUOView {
public:
    // Keeps the bare pointer, which lets a test check that the very same instrument object was
    // handed over.
    void SetCurrentStock(const StockUserInfo* stock) override { given = stock; }
    int RefreshAllObjects(const StockUserInfo*) override { return ++refreshes; }
    const StockUserInfo* given = nullptr;
    int refreshes = 0;
};

// A detail host stand-in that follows the table.
class LinkedHost : public QuietTableHost<CPageLinkedWnd> {
public:
    std::vector<StockLinkParam> shown;
    // The latest record counts as the one on show, and none as null. The pointer holds only until
    // the next ShowRecord, which may move the vector's storage.
    StockLinkParam* GetLinkRecord() override { return shown.empty() ? nullptr : &shown.back(); }
    int ShowRecord(const StockLinkParam* record) override {
        // Copied because the table builds its record in a local variable.
        shown.push_back(*record);
        return 1;
    }
};

std::string CodeOf(const StockUserInfo* stock) {
    // Takes exactly six characters, the length of the codes these tests expect, and does not look
    // for a terminator.
    return stock != nullptr ? std::string(stock->code.code, 6) : std::string("none");
}

// Gives a table a recording frame and opening hooks. The linked chart view and container hooks are
// left to the one test that needs them.
class TableOpenTest : public GridTableTest {
protected:
    void SetUp() override {
        GridTableTest::SetUp();
        frame.trace = &trace;
        frame.name = "frame";
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(&frame); });
        TableOpenHooks& hooks = GetTableOpenHooks();
        // Read from the member at the moment of the call, so a value set after SetUp still counts.
        services.Fill(hooks.frameViewCount, [this](CWnd*) { return views; });
        services.Fill(hooks.visibleChartViews, [this](CWnd*) { return charts; });
        services.Fill(hooks.showTrendPage, [this](CWnd*) { trace.push_back("trend page"); });
        services.Fill(hooks.chartShowsInstrument, [this](CWnd*) { return chartShowsInstrument; });
        services.Fill(hooks.linkPage, [this](CWnd*, int code, StockUserInfo* stock) {
            trace.push_back("link " + std::to_string(code) + " " + CodeOf(stock));
        });
        services.Fill(hooks.notifyLinkedWindow, [this](CWnd*, int code, StockUserInfo* stock) {
            trace.push_back("notify " + std::to_string(code) + " " + CodeOf(stock));
            // The attempt is recorded whether or not it is taken, so a refused one shows in the
            // expected lists too.
            return linkedWindowTakes;
        });
        services.Fill(hooks.opensChartPagesFirst, [this] { return chartsFirst; });
        services.Fill(hooks.openInstrumentPage, [this](CWnd* where, StockUserInfo* stock,
                                                       const std::vector<StockUserInfo*>* list,
                                                       bool defaultPage) {
            // Reads like "frame opens 600002 with 4": the receiving frame, the code and the length
            // of the list, with " default" added when chart pages come first.
            trace.push_back(std::string(where == &frame ? "frame" : "elsewhere") + " opens " + CodeOf(stock) +
                            " with " + std::to_string(list != nullptr ? list->size() : 0) +
                            (defaultPage ? " default" : ""));
            // Any window other than null makes OpenStockPage report success.
            return static_cast<CWnd*>(&frame);
        });
    }
    void TearDown() override {
        frame.DestroyWindow();
        GridTableTest::TearDown();
    }
    // The four instruments listed in a table, inside an owner page unless told otherwise, focused
    // on the row of the instrument.
    void ShowList(bool inPage, int focusRow = 3) {
        ASSERT_TRUE(
            window.CreateEx(0, nullptr, "tables", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
        CWnd* parent = &window;
        // The split view goes between the window and the page, so that the page finds it as a
        // parent. Its state has to be known before ShowList is called.
        if (splitState != 0) {
            auto* split = new CUOSplitViewBase;
            ASSERT_TRUE(split->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), &window,
                                      201, nullptr));
            split->AddState(splitState, FALSE);
            parent = split;
        }
        if (inPage) {
            page = new OwnerPage;
            page->trace = &trace;
            ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 300), parent,
                                     200, nullptr));
            parent = page;
        }
        MakeColumns({10047, 10058, 10049});
        ShowTableIn(parent);
        ListStocks();
        // Row 0 is the header, so row 3 is stocks[2], the instrument 600002.
        Table()->SetFocusCell(focusRow, Table()->GetFixedColumnCount());
        if (page != nullptr)
            page->current = Table()->GetFocusStock();
        RunUntilIdle();
    }
    void PressEnter() {
        // The key ends in the table's double-click handler, so this covers that path without a
        // pointer position.
        Table()->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        RunUntilIdle();
    }

    TracingWindow frame;
    OwnerPage* page = nullptr;
    std::vector<std::string> trace;
    // With these defaults the page is alone in its frame and shows no chart, so Enter goes all the
    // way to openInstrumentPage.
    int views = 1;
    int charts = 0;
    bool chartShowsInstrument = false;
    bool linkedWindowTakes = false;
    bool chartsFirst = false;
    // State bits of a split view around the page; none without one.
    DWORD splitState = 0;
    ServiceSet services;
};

TEST_F(TableOpenTest, EnterOpensTheInstrumentWhereThePageShapeSays) {
    // A case names the instrument's market, the page's state and the hooks' answers. The futures
    // rows show the mask at work: 0x5662 becomes 0x5660 and sends 30012, the technical analysis,
    // while 0x5670 sends 30013, the trend page.
    const struct {
        const char* shape;
        WORD market;
        DWORD pageState;
        int views;
        int charts;
        bool chartShows;
        bool linkedTakes;
        bool chartsFirst;
        std::vector<std::string> expected;
    } cases[] = {
        {"an embedding page without a shown chart",
         0x1101,
         0x1000000,
         1,
         0,
         false,
         false,
         false,
         {"link 13 600002"}},
        {"an embedding page showing a chart",
         0x1101,
         0x1000000,
         1,
         1,
         true,
         false,
         false,
         {"page command 30013"}},
        {"several views, a linked window takes it",
         0x1101,
         0,
         2,
         1,
         false,
         true,
         false,
         {"notify 13 600002"}},
        {"several views, two charts",
         0x1101,
         0,
         2,
         2,
         false,
         false,
         false,
         {"trend page", "frame command 30003"}},
        {"charts first, a stock", 0x1101, 0, 1, 0, false, false, true, {"page command 30013"}},
        {"charts first, futures 0x5220", 0x5221, 0, 1, 0, false, false, true, {"page command 30012"}},
        {"charts first, futures 0x5650", 0x5651, 0, 1, 0, false, false, true, {"page command 30012"}},
        {"charts first, futures 0x5660", 0x5662, 0, 1, 0, false, false, true, {"page command 30012"}},
        {"charts first, other futures", 0x5670, 0, 1, 0, false, false, true, {"page command 30013"}},
        {"one view", 0x1101, 0, 1, 0, false, false, false, {"frame opens 600002 with 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // Set before the list is built, on the instrument that ShowList puts in focus.
        stocks[2].code.market = c.market;
        // The windows of the case before are gone by now, so the table object can be replaced; the
        // page pointer is reset along with it because ShowList tests it.
        table = std::make_unique<CUOGridTable>();
        shown = nullptr;
        page = nullptr;
        ShowList(true);
        page->AddState(c.pageState, FALSE);
        views = c.views;
        charts = c.charts;
        chartShowsInstrument = c.chartShows;
        linkedWindowTakes = c.linkedTakes;
        chartsFirst = c.chartsFirst;
        // Drops whatever the building of the windows recorded, so only the key press is compared.
        trace.clear();
        PressEnter();
        EXPECT_EQ(c.expected, trace);
        window.DestroyWindow();
        RunUntilIdle();
    }
}

TEST_F(TableOpenTest, ABlockOpensAsABlockPageButNotByF5) {
    stocks[2].code.market = 0x1401;
    std::snprintf(stocks[2].name, sizeof(stocks[2].name), "板块甲");
    ShowList(true);
    // The keys arrive as Enter; callers that tell F5 apart pass it.
    EXPECT_EQ(0, Table()->OpenStockPage(&stocks[2], VK_F5));
    EXPECT_TRUE(trace.empty());
    PressEnter();
    // 4103 is 0x1007, the request's number, and the name has travelled inside the request.
    EXPECT_EQ(std::vector<std::string>{"frame open 4103 板块甲"}, trace);
}

TEST_F(TableOpenTest, KeySixGivesTheInstrumentToThePagesLinkedView) {
    ShowList(true);
    // The return value is 0 and the frame's hook stays untouched, because key 6 ends at the linked
    // view even when there is none.
    EXPECT_EQ(0, Table()->OpenStockPage(&stocks[2], 6)) << "no linked view";
    EXPECT_TRUE(trace.empty()) << "the frame opens nothing for key 6";
    LinkedTargetView linked;
    page->linkedTarget = &linked;
    EXPECT_EQ(1, Table()->OpenStockPage(&stocks[2], 6));
    EXPECT_EQ(&stocks[2], linked.given);
    // The view is given the instrument and refreshed once.
    EXPECT_EQ(1, linked.refreshes);
    EXPECT_TRUE(trace.empty());
    // The view is a local object, so the page must let go of it before it leaves scope.
    page->linkedTarget = nullptr;
}

TEST_F(TableOpenTest, NothingOpensWithoutAnOwnerPageOrFromTheHeader) {
    ShowList(false);
    // Enter passes the cell check, so it is the lack of an owner page that stops it.
    PressEnter();
    EXPECT_TRUE(trace.empty()) << "no owner page";
    window.DestroyWindow();
    RunUntilIdle();

    table = std::make_unique<CUOGridTable>();
    shown = nullptr;
    page = nullptr;
    ShowList(true);
    RECT header;
    ASSERT_TRUE(Table()->GetCellRect(0, 1, &header));
    // Three pixels inside the header cell. Row 0 lies above the first row that is not fixed, so
    // the click is left to the base class.
    Table()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(header.left + 3, header.top + 3));
    RunUntilIdle();
    EXPECT_TRUE(trace.empty()) << "a double click on the header";
    RECT cell;
    ASSERT_TRUE(Table()->GetCellRect(3, 1, &cell));
    Table()->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(cell.left + 3, cell.top + 3));
    RunUntilIdle();
    // The same page opens the instrument from row 3, which shows that the header was the only
    // obstacle.
    EXPECT_EQ(std::vector<std::string>{"frame opens 600002 with 4"}, trace);
}

TEST_F(TableOpenTest, ALinkedTableWindowFollowsTheFocusInstrument) {
    ShowList(true);
    LinkedHost linked;
    Table()->SetLinkedTable(&linked);
    // FALSE asks for no comparison, so the record is passed on in any case.
    EXPECT_TRUE(Table()->FollowFocus(FALSE));
    ASSERT_EQ(1u, linked.shown.size());
    EXPECT_EQ(0x110, linked.shown[0].type);
    EXPECT_EQ(0x200, linked.shown[0].flags);
    EXPECT_EQ(CString("600002"), linked.shown[0].GetName());

    // TRUE compares the code with the last record: "600002" is there already, so nothing is added.
    EXPECT_FALSE(Table()->FollowFocus(TRUE)) << "it shows that code already";
    EXPECT_EQ(1u, linked.shown.size());
    // Row 4 holds 600003. Following reads the table's focus row, not the page's current
    // instrument, which still is 600002.
    Table()->SetFocusCell(4, Table()->GetFixedColumnCount());
    EXPECT_TRUE(Table()->FollowFocus(TRUE));
    EXPECT_EQ(CString("600003"), linked.shown.back().GetName());

    // A double click is a follow while a linked window is set: nothing opens.
    trace.clear();
    PressEnter();
    EXPECT_TRUE(trace.empty());
    // Clears the pointer while the local host still exists.
    Table()->SetLinkedTable(nullptr);
}

TEST_F(TableOpenTest, InAFrameOfSeveralViewsTheLinkedChartTheContainerOrALinkedWindowTakesIt) {
    // The last two cases let the linked window accept as well. It is still not notified, because a
    // last page that follows the list leaves the choice to the container alone.
    const struct {
        const char* shape;
        bool hasLinkedChart;
        DWORD split;
        bool containerTakes;
        bool linkedTakes;
        std::vector<std::string> expected;
    } cases[] = {
        {"a linked chart view",
         true,
         0,
         false,
         false,
         {"frame command 30003", "chart 600002", "frame command 30003", "notify 13 600002"}},
        {"no linked chart view, a linked window takes it",
         false,
         0,
         false,
         true,
         {"frame command 30003", "notify 13 600002"}},
        {"the last page follows the list: the container takes it",
         false,
         0x8000000,
         true,
         true,
         {"frame command 30003", "container 13 600002"}},
        {"the container refuses: the default page",
         false,
         0x8000000,
         false,
         true,
         {"frame command 30003", "container 13 600002", "frame opens 600002 with 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // Filled anew for each case, because the lambda reads the case it refers to; the handle
        // lives as long as the loop's body.
        const ServiceHandle showInLinkedChartView =
            GetTableOpenHooks().showInLinkedChartView.Fill([&](CWnd*, StockUserInfo* stock) {
                if (c.hasLinkedChart)
                    trace.push_back("chart " + CodeOf(stock));
                return c.hasLinkedChart;
            });
        const ServiceHandle openInContainer =
            GetTableOpenHooks().openInContainer.Fill([&](CWnd*, int code, StockUserInfo* stock) {
                // Recorded before the answer, so a refusal leaves its line in front of the page
                // that opens instead.
                trace.push_back("container " + std::to_string(code) + " " + CodeOf(stock));
                return c.containerTakes;
            });
        table = std::make_unique<CUOGridTable>();
        shown = nullptr;
        page = nullptr;
        // ShowList decides by this value whether to build a split view, so it comes first.
        splitState = c.split;
        ShowList(true);
        // Two views lead into the shared frame, and one chart keeps the linked chart view in play.
        views = 2;
        charts = 1;
        linkedWindowTakes = c.linkedTakes;
        trace.clear();
        PressEnter();
        EXPECT_EQ(c.expected, trace);
        // Looks only at the cases where the container or a linked window took the instrument. The
        // linked chart path returns before the focus is set, and after a refusal it is not set
        // either.
        if (c.expected.back().rfind("frame opens", 0) != 0 && !c.hasLinkedChart) {
            EXPECT_EQ(Table()->m_hWnd, ::GetFocus()) << "the focus comes back to the table";
        }
        window.DestroyWindow();
        RunUntilIdle();
    }
}

} // namespace
