/*
 * Runs the manager against stub index panes, put in through the factory slot, and a panel view
 * that records what it is told. The fixture supplies an ordinary stock and an index, the two cases
 * that lead to different panes. The early tests check which pane is chosen, attached and forwarded
 * to, and what survives storing. The last one works with the real quote panel, from its asks
 * through answers and a pushed quote to painted pixels.
 */
#include "lmr/chart/right/right_panel_manager.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/archive_test_support.h"
#include "lmr/chart/right/cut_r_major_index.h"
#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace right_panel_testing;

// The small index charts as the index pages' code would build them: panes that know their kind.
class StubIndexPane : public CCutBase {
public:
    StubIndexPane(RightIndexPaneKind paneKind, StockUserInfo* stock) : kind(paneKind) { SetStock(stock); }
    void Show(int flag) override { shown.push_back(flag); }
    void RedrawWithChildren(CUOView* view, int part, int count) override {
        redrawView = view;
        redrawPart = part;
        redrawCount = count;
    }
    // Differs from the -1 that the manager answers without a pane, so a forwarded call can be told
    // from the default.
    int TrackPaneMenu() override { return 29001; }
    int OnSubCommand(int command, int argument) override { return command + argument; }
    CString GetHelpTextAt(int x, int y) override {
        CString text;
        text.Format("[%d,%d]", x, y);
        return text;
    }

    RightIndexPaneKind kind;
    std::vector<int> shown;
    CUOView* redrawView = nullptr;
    // Starts at -1 so that a redraw that never arrived is not mistaken for one with part 0.
    int redrawPart = -1;
    int redrawCount = -1;
};

// The rectangle and view are ignored; the manager gives the pane its view when it adds it.
CCutBase* MakeStubIndexPane(RightIndexPaneKind kind, const RECT&, StockUserInfo* stock, CUOView*) {
    return new StubIndexPane(kind, stock);
}

// The kind of the shown pane: -1 none, 9 the quote panel, else the index chart's kind.
int ShownKind(const CCutRMainManager& manager) {
    if (manager.GetCurrentPane() == nullptr)
        return -1;
    if (manager.GetCurrentPane() == manager.GetBottomPanel())
        return 9;
    // The cast to a reference throws if the pane is not a stub, so a real index chart cannot pass
    // as one of the kinds.
    return static_cast<int>(dynamic_cast<StubIndexPane&>(*manager.GetCurrentPane()).kind);
}

// Lies outside the values 0 to 2 of the index chart kinds, so the two never collide in a
// comparison.
constexpr int kQuotePanel = 9;
constexpr int kTech = static_cast<int>(RightIndexPaneKind::Tech);
constexpr int kTrend = static_cast<int>(RightIndexPaneKind::Trend);
constexpr int kAdl = static_cast<int>(RightIndexPaneKind::Adl);

class PanelManagerTest : public PanelPaneTest {
protected:
    void SetUp() override {
        PanelPaneTest::SetUp();
        // Has to be filled before a manager is built, because an index mode asks for its pane in
        // the constructor.
        services.Fill(RightIndexPaneFactory, MakeStubIndexPane);
        stock = Stock(0x1101, "600000");
        index = Stock(0x1100, "1A0001");
        ASSERT_NE(nullptr, stock);
        ASSERT_NE(nullptr, index);
        // The same 10.00 in thousandths that DayQuote carries as its previous close.
        stock->prevClose = 10000;
    }
    std::unique_ptr<CCutRMainManager> Manager(int mode, StockUserInfo* instrument) {
        // The manager keeps a pointer to panelView. Tests hold managers as locals, so they are
        // gone before the fixture's view is destroyed.
        return std::make_unique<CCutRMainManager>(mode, instrument, &panelView);
    }

    StockUserInfo* stock = nullptr;
    StockUserInfo* index = nullptr;
    ServiceSet services;
};

} // namespace

TEST_F(PanelManagerTest, ThePageModeChoosesThePaneAndAnOrdinaryInstrumentAlwaysGetsTheQuotePanel) {
    // Each row gives the mode asked for, whether the instrument is the index, the mode kept and
    // the pane shown. In the first row 6 with a stock ends as 3, while 18 is kept for both
    // instruments.
    const struct {
        int mode;
        bool isIndex;
        int shownMode;
        int pane;
    } cases[] = {
        {6, false, 3, kQuotePanel}, {18, false, 18, kQuotePanel}, {18, true, 18, kQuotePanel},
        {5, true, 5, kTech},        {6, true, 6, kTrend},         {7, true, 7, kAdl},
        {9, true, 9, kAdl},         {17, true, 17, -1},           {2, true, 2, -1},
    };
    for (const auto& c : cases) {
        auto manager = Manager(c.mode, c.isIndex ? index : stock);
        EXPECT_EQ(c.shownMode, manager->GetMode()) << c.mode;
        EXPECT_EQ(c.pane, ShownKind(*manager)) << c.mode;
        ASSERT_NE(nullptr, manager->GetBottomPanel()) << "the quote panel is always made";
        if (c.pane == kQuotePanel) {
            // The quote panel must have been given the fitted mode, not the one asked for.
            EXPECT_EQ(c.shownMode, manager->GetBottomPanel()->GetMode());
        }
    }
}

TEST_F(PanelManagerTest, SetModeSwitchesPanesAndShowsTheTabBarOnlyForTheQuotePanel) {
    auto manager = Manager(3, index);
    manager->SetMode(5);
    EXPECT_EQ(kTech, ShownKind(*manager));
    // tabBarShown starts at -1, which counts as true, so this holds only if the view was really
    // told to hide the bar.
    EXPECT_FALSE(panelView.tabBarShown);
    // State 2 makes the view a split one; the same mode 5 now leads to a different chart.
    panelView.AddState(2, FALSE);
    manager->SetMode(5);
    EXPECT_EQ(kTrend, ShownKind(*manager)) << "a split view shows the index trend chart";
    panelView.RemoveState(2, FALSE);
    // Goes through SetMode, which takes 17 to the quote panel; building a manager with 17 for an
    // index gives no pane.
    manager->SetMode(17);
    EXPECT_EQ(kQuotePanel, ShownKind(*manager));
    EXPECT_TRUE(panelView.tabBarShown);
    EXPECT_TRUE(manager->IsShowingBottom());
    manager->SetMode(42);
    EXPECT_EQ(42, manager->GetMode());
    EXPECT_EQ(kQuotePanel, ShownKind(*manager)) << "an unknown mode keeps the old pane";
}

// The page hands its answers to the active objects of its list; the manager itself is not in it.
TEST_F(PanelManagerTest, TheShownPaneTakesThePagesAnswersInTheManagersStead) {
    // True only if the pane is in the view's list and also active; either one alone would not
    // bring it the answers.
    auto takesAnswers = [&](const CUOBase* pane) {
        UOObjectList* objects = panelView.GetObjectList();
        for (POSITION pos = objects->GetHeadPosition(); pos != nullptr;)
            if (objects->GetNext(pos) == pane)
                return pane->IsActive() != FALSE;
        return false;
    };
    auto manager = Manager(7, index);
    // The constructor chooses a pane but does not attach it, so the first attachment is made by
    // hand. The SetMode calls below attach their panes themselves.
    manager->AttachToView(&panelView, TRUE);
    EXPECT_TRUE(takesAnswers(manager->GetCurrentPane())) << "the index chart";
    manager->SetMode(3);
    EXPECT_TRUE(takesAnswers(manager->GetBottomPanel())) << "the quote panel, after a switch";
    manager->SetMode(6);
    EXPECT_TRUE(takesAnswers(manager->GetCurrentPane()));
    EXPECT_FALSE(takesAnswers(manager->GetBottomPanel())) << "a pane no longer shown leaves the list";
}

TEST_F(PanelManagerTest, ThePaneOperationsOfThePageGoToTheShownPane) {
    auto manager = Manager(7, index);
    auto* shown = dynamic_cast<StubIndexPane*>(manager->GetCurrentPane());
    ASSERT_NE(nullptr, shown);
    manager->Show(1);
    manager->RedrawWithChildren(&panelView, 2, 3);
    EXPECT_EQ(std::vector<int>{1}, shown->shown);
    EXPECT_EQ(&panelView, shown->redrawView);
    EXPECT_EQ(2, shown->redrawPart);
    EXPECT_EQ(3, shown->redrawCount);
    EXPECT_EQ(29001, manager->TrackPaneMenu());
    // The stub adds the two arguments, 5 + 7, so the result shows that both arrived.
    EXPECT_EQ(12, manager->OnSubCommand(5, 7));
    EXPECT_STREQ("[40,90]", manager->GetHelpTextAt(40, 90).GetString()) << "help of the point";

    // A mode without a pane of its own answers the pane base's defaults.
    auto empty = Manager(17, index);
    ASSERT_EQ(nullptr, empty->GetCurrentPane());
    // These two return nothing; the point is that they do no harm without a pane.
    empty->Show(1);
    empty->RedrawWithChildren(&panelView, 0, 0);
    EXPECT_EQ(-1, empty->TrackPaneMenu());
    EXPECT_EQ(0, empty->OnSubCommand(5, 7));
    EXPECT_EQ(empty->GetHelpText(), empty->GetHelpTextAt(40, 90));
}

TEST_F(PanelManagerTest, TabCommandsReachTheQuotePanelAndSplitViewsDropItForWindowTabs) {
    auto manager = Manager(3, stock);
    // The view is not split yet, so the command goes straight to the tab selection.
    EXPECT_EQ(0, manager->OnTabCommand(40002));
    EXPECT_EQ(40002, manager->GetBottomPanel()->GetTabId());
    panelView.AddState(2, FALSE);
    // This tab is not one of the quote panel's, so in a split view the panel is taken away.
    EXPECT_EQ(0, manager->OnTabCommand(40040));
    EXPECT_EQ(nullptr, manager->GetCurrentPane());
    // The manager was built with a stock, but the instrument is asked of the shown pane and there
    // is none.
    EXPECT_EQ(nullptr, manager->GetStock());
    // A tab of the quote panel brings it back and is selected in the same call.
    EXPECT_EQ(0, manager->OnTabCommand(40001));
    EXPECT_EQ(manager->GetBottomPanel(), manager->GetCurrentPane());
    EXPECT_EQ(40001, manager->GetBottomPanel()->GetTabId());
}

TEST_F(PanelManagerTest, AStoredManagerComesBackWithItsModeForAnIndexAndTheQuotePanelForAStock) {
    for (StockUserInfo* instrument : {index, stock}) {
        auto stored = Manager(3, instrument);
        // SetMode does not fit the mode to the instrument, so 7 is stored for the stock as well.
        // The difference checked below arises only on loading.
        stored->SetMode(7);
        // Has no mode, stock or panes of its own; all of them come out of the stored bytes.
        CCutRMainManager loaded;
        LoadStoredBytes(loaded, StoredBytes(*stored));
        const bool isIndex = instrument == index;
        EXPECT_EQ(isIndex ? 7 : 3, loaded.GetMode());
        EXPECT_EQ(isIndex ? kAdl : kQuotePanel, ShownKind(loaded));
    }
}

TEST_F(PanelManagerTest, StockDiffersComparesTheCodesOfBothInstruments) {
    auto manager = Manager(3, stock);
    EXPECT_EQ(0, manager->StockDiffers(stock));
    EXPECT_NE(0, manager->StockDiffers(index));
    EXPECT_EQ(0, manager->StockDiffers(nullptr));
}

// The page as a user meets it: the panel beside a chart asks for its quote and ticks, fills from the
// answers and follows the pushed quotes of the day.
TEST_F(PanelManagerTest, ThePanelAsksFillsAndFollowsTheDay) {
    auto manager = Manager(3, stock);
    manager->SetRect(RECT{0, 0, 240, 700}, &panelView);
    CCutRBottom* panel = manager->GetBottomPanel();
    ASSERT_EQ(kBottomTicksCommand, panel->GetTabId());
    ExpireWaiting();
    // Drops what was sent while the panel was set up, so that the count below covers SendAsks
    // alone.
    frame.sent.clear();
    panel->SendAsks();
    ExpireWaiting();
    const std::vector<std::vector<BYTE>> packets = SentPackets(frame);
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ(0x0201, PacketType(packets[0]));
    EXPECT_EQ(0x0603, PacketType(packets[1]));

    CDrawRTable* form = panel->GetCurrentForm();
    CDrawRTable* detail = panel->GetCurrentDetail();
    QuoteSupplement supplement{};
    supplement.minuteIndex = 60;
    Deliver(*manager, Answer(0x0201, stock->code, 1, Item(stock->code, supplement, DayQuote())), &panelView);
    // The record holds 10500 thousandths at offset 12, which is 10.50 and above the previous close
    // of 10.00.
    EXPECT_EQ("+10.50", std::string(form->GetCellText(0, 11).GetString()));
    EXPECT_EQ("浦发银行", std::string(panel->GetTitlePanel()->GetCellText(0, 0).GetString()));

    std::vector<BYTE> ticks;
    for (int i = 0; i < 3; ++i) {
        TickRecord tick{};
        // The three ticks fall on minutes 58, 59 and 60. Counted from 9:30, minute 58 is the 10:28
        // expected in the first row.
        tick.minuteIndex = static_cast<SHORT>(58 + i);
        tick.price = 10480 + 10 * i;
        tick.volume = 1000000u + 100u * i;
        tick.bid = 10490;
        tick.ask = 10500;
        ticks.insert(ticks.end(), reinterpret_cast<BYTE*>(&tick),
                     reinterpret_cast<BYTE*>(&tick) + sizeof tick);
    }
    // The tick table's requester id goes in as the key, unlike the quote answer above, which
    // leaves the key at 0.
    Deliver(*manager, Answer(0x0603, stock->code, 3, ticks, AskRequesterId(detail)), &panelView);
    ASSERT_EQ(3, detail->GetItemCount());
    EXPECT_EQ("10:28", std::string(detail->GetCellText(0, 0).GetString())) << "the tick's minute";
    EXPECT_STREQ("600000", panel->GetTitlePanel()->RowFormat(0)->caption);

    QuoteBytes later = DayQuote();
    // The price rises from 10500 to 10520 and the value at offset 16 from 1000100 to 1000400, so
    // the push differs from the quote already shown.
    later.Put(12, 10520);
    later.Put(16, 1000400);
    supplement.minuteIndex = 61;
    std::vector<BYTE> push = Answer(0x0A01, stock->code, 0, {});
    const LONG count = 1;
    // The push has its item count as a LONG at byte 16, written over the head that Answer built;
    // the item itself is appended after it.
    std::memcpy(push.data() + 16, &count, sizeof count);
    const std::vector<BYTE> item = Item(stock->code, supplement, later);
    push.insert(push.end(), item.begin(), item.end());
    Deliver(*manager, push, &panelView);
    EXPECT_EQ("+10.52", std::string(form->GetCellText(0, 11).GetString()));
    EXPECT_EQ(4, detail->GetItemCount()) << "the pushed quote adds one tick row";

    // Painted: the rising price shows in the form, and the newest tick row flashes while the page's
    // update mark is on.
    const COLORREF flash = RGB(77, 66, 55);
    // A colour set just for this test, so that pixels counted in it can only come from the flash.
    FindChartColor("个股报价闪烁涨颜色")->colour = flash;
    for (BOOL mark : {TRUE, FALSE}) {
        panelView.updateMark = mark;
        // A new canvas for each pass, so no flash pixels of the first pass are left to be counted
        // in the second.
        ChartCanvas canvas(240, 700, RGB(1, 2, 3));
        PaintShownObjects(panelView, &canvas.dc);
        RECT formRect{};
        form->GetRect(&formRect);
        RECT detailRect{};
        detail->GetRect(&detailRect);
        EXPECT_GT(CountColourIn(canvas, formRect, ChartColor("上涨")), 0);
        // The pixel count is reduced to some or none, since the exact number depends on how the
        // text is drawn.
        EXPECT_EQ(mark ? 1 : 0, CountColourIn(canvas, detailRect, flash) > 0) << mark;
    }
}
