/*
 * Drives the bottom panel with a test view and frame and checks which form, detail and pane it
 * picks, where they stand, what it requests and what it tells the view. The fixture builds a
 * panel, sets its mode and then its rectangle, because the first layout chooses the form and
 * detail that requests are made for. Requests wait in a batch until the waiting time is expired,
 * after which tests read packet bytes at fixed offsets. Trend tabs need a factory, so those tests
 * fill one and hold its handle until they end.
 */
#include "lmr/chart/right/draw_bottom_panel.h"

#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/chart/tables/draw_r_futures_form.h"
#include "lmr/chart/tables/draw_r_hk_form.h"
#include "lmr/chart/tables/draw_r_index_form.h"
#include "lmr/chart/tables/draw_r_stock_ext_info.h"
#include "lmr/chart/tables/draw_stock_title.h"
#include "lmr/chart/tables/draw_tick_list.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/tables/command_ids.h"

#include "common/stock/blank_padded_code.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The head of a request the panel sent.
AskDataHead HeadOf(const std::vector<BYTE>& packet) {
    // The head starts zeroed and the copy is limited to the packet's size, so a short packet is
    // not read past its end and its missing fields stay 0.
    AskDataHead head{};
    std::memcpy(&head, packet.data(), std::min(sizeof head, packet.size()));
    return head;
}

using namespace right_panel_testing;

// A trend pane as the trend pane's code would build it: it shows a day and hears when its tab
// becomes current.
class StubTrendPane : public CCutBase, public TrendPaneLink {
public:
    StubTrendPane(StockUserInfo* stock, DWORD paneStyle) : style(paneStyle) { SetStock(stock); }
    DWORD GetShownDate() override { return shownDate; }
    void NotifyActive(BOOL active) override { activeNotices.push_back(active); }
    // A value other than -1 lets a test tell the pane's own menu from the answer given without
    // one.
    int TrackPaneMenu() override { return 29002; }

    DWORD style;
    // The past-day test expects this same number in the tick request.
    DWORD shownDate = 20240104;
    // Keeps one entry per notice in order of arrival, so a test can check the count as well as the
    // value.
    std::vector<BOOL> activeNotices;
};

CCutBase* MakeStubTrendPane(const RECT&, CUOView*, StockUserInfo* stock, DWORD style) {
    return new StubTrendPane(stock, style);
}

// Returns a record by value. The panel is handed its address, so a test has to keep the record in
// a variable while the panel uses it.
StockUserInfo Instrument(WORD market, const char* code) {
    StockUserInfo record;
    record.code = MakeBlankPaddedCode(market, code);
    record.prevClose = 10000;
    return record;
}

class BottomPanelTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        // The frame is attached before a panel exists, so the requests of even the first batch are
        // recorded in it.
        panelView.SetMainFrame(&frame);
        stock = Stock(0x1101, "600000");
        // A fatal failure here makes the test framework skip the test body, so the tests can use
        // stock without checking it.
        ASSERT_NE(nullptr, stock);
        stock->prevClose = 10000;
    }
    void TearDown() override { PaneTest::TearDown(); }
    // Returns a laid-out panel with an empty request record. The mode goes in before the rectangle
    // because Layout does nothing until a tab is set.
    std::unique_ptr<CCutRBottom> Panel(StockUserInfo* instrument, int mode = 3) {
        auto panel = std::make_unique<CCutRBottom>(kRect, instrument, &panelView);
        panel->SetMode(mode);
        panel->SetRect(kRect, &panelView);
        // Expiring the wait first pushes the opening batch out, so that the clear below removes
        // it. In the other order those packets would turn up in a test's counts.
        ExpireWaiting();
        frame.sent.clear();
        return panel;
    }
    // Does not clear the record, so a test that calls it twice must clear frame.sent in between or
    // it gets the earlier packets again.
    std::vector<std::vector<BYTE>> AskAgain(CCutRBottom& panel) {
        panel.SendAsks();
        ExpireWaiting();
        return SentPackets(frame);
    }

    static constexpr RECT kRect{0, 0, 240, 700};
    PanelView panelView;
    StockUserInfo* stock = nullptr;
};

} // namespace

TEST_F(BottomPanelTest, EveryModeStartsOnTheDetailTabAndTheSameTabAgainAsksNothing) {
    auto panel = Panel(stock, 18);
    EXPECT_EQ(kBottomTicksCommand, panel->GetTabId());
    EXPECT_EQ(18, panel->GetMode());
    auto* detail = dynamic_cast<CDrawRStockTick*>(panel->GetCurrentDetail());
    ASSERT_NE(nullptr, detail) << "the book mode shows the second tick list";
    EXPECT_EQ(1, detail->GetColumnSet());
    // Choosing the current tab again returns 0 and sends nothing. Later tests have to leave a tab
    // and come back to make it start afresh.
    EXPECT_EQ(0, panel->SetTab(kBottomTicksCommand));
    ExpireWaiting();
    EXPECT_TRUE(frame.sent.empty());

    CCutRBottom unset(kRect, stock, &panelView);
    // Without SetMode no tab is chosen, and Layout returns before SelectForm, which is why no
    // panel has been made either.
    EXPECT_EQ(0, unset.Layout(kRect, &panelView, 0)) << "nothing is laid out before a tab is set";
    EXPECT_TRUE(unset.GetOwnPanels().empty());
}

TEST_F(BottomPanelTest, TheDefaultRecordGivesWayToTheDollarAndARealInstrumentIsKept) {
    // The code is left blank on purpose: that is what makes the panel replace the record.
    StockUserInfo empty = Instrument(0x1101, "");
    CCutRBottom defaulted(kRect, &empty, &panelView);
    const StockUserInfo* dollar = FindStockByCode("USD", 0, 1, TRUE);
    ASSERT_NE(nullptr, dollar);
    EXPECT_TRUE(defaulted.GetStock()->code == dollar->code);
    EXPECT_FALSE(defaulted.GetStock()->code == empty.code);
    CCutRBottom kept(kRect, stock, &panelView);
    // The code is read as exactly six characters and does not rely on a closing zero.
    EXPECT_EQ("600000", std::string(kept.GetStock()->code.code, 6)) << "a share of the same market";
}

TEST_F(BottomPanelTest, TheDetailTabAsksForTheFormAndTheOrderBookInOneBatch) {
    // Before its first layout the panel has chosen no form or detail: its first batch is empty.
    auto panel = std::make_unique<CCutRBottom>(kRect, stock, &panelView);
    panel->SetMode(3);
    ExpireWaiting();
    EXPECT_TRUE(frame.sent.empty());

    panel->SetRect(kRect, &panelView);
    const std::vector<std::vector<BYTE>> packets = AskAgain(*panel);
    // One request comes from the form and one from the detail, in this order. Each carries the id
    // of its own table, which is how the answers find their way back.
    ASSERT_EQ(2u, packets.size());
    EXPECT_EQ(0x0201, PacketType(packets[0]));
    EXPECT_EQ(28u, packets[0].size());
    EXPECT_EQ(AskRequesterId(panel->GetCurrentForm()), HeadOf(packets[0]).key);
    const std::vector<BYTE>& book = packets[1];
    // The code starts at offset 20 and takes 8 bytes. The head's count gives the 8-byte units
    // after it: 20 + 2 * 8 = 36.
    ASSERT_EQ(36u, book.size());
    EXPECT_EQ(0x0603, PacketType(book));
    const AskDataHead head = HeadOf(book);
    EXPECT_EQ(AskRequesterId(panel->GetCurrentDetail()), head.key);
    EXPECT_EQ(2, head.count);
    EXPECT_EQ(0, std::memcmp(book.data() + 20, &stock->code, sizeof(CodeInfo)));
    WORD rows = 0;
    std::memcpy(&rows, book.data() + 28, 2);
    EXPECT_GT(panel->GetCurrentDetail()->GetRowCount(), 1);
    // The request covers two rows more than the list shows, so a list of 30 rows asks for 32.
    EXPECT_EQ(panel->GetCurrentDetail()->GetRowCount() + 2, rows);

    // A detail with room for one row asks for the usual 18.
    panel->SetRect(RECT{0, 0, 240, RectOf(panel->GetCurrentForm()).bottom + 8}, &panelView);
    // The earlier two packets are still in the record and would make the count below 4.
    frame.sent.clear();
    const std::vector<std::vector<BYTE>> small = AskAgain(*panel);
    ASSERT_EQ(2u, small.size());
    // The panel ends 8 pixels below the form, and the layout keeps 1 + 3 of them free, so 4 pixels
    // remain for the list.
    EXPECT_LE(panel->GetCurrentDetail()->GetRowCount(), 1);
    std::memcpy(&rows, small[1].data() + 28, 2);
    EXPECT_EQ(18, rows);
}

TEST_F(BottomPanelTest, APastDayPageAsksForTheTicksOfTheDayItsTrendShows) {
    StubTrendPane trend(stock, 0);
    // The page kind is set before the panel is built, so its first layout already sees a past-day
    // page.
    panelView.pageKind = CCutRBottom::kPastDayPageKind;
    auto panel = Panel(stock);
    // The same panel asks with and without a main pane. The second round also leaves the view
    // without a pointer to the local trend, which ends before the fixture does.
    for (CUODrawObj* mainPane : {static_cast<CUODrawObj*>(&trend), static_cast<CUODrawObj*>(nullptr)}) {
        panelView.mainPane = mainPane;
        frame.sent.clear();
        const std::vector<std::vector<BYTE>> packets = AskAgain(*panel);
        ASSERT_EQ(2u, packets.size());
        const std::vector<BYTE>& ticks = packets[1];
        // Three 8-byte units follow the head here, 20 + 3 * 8 = 44, because the date at offset 32
        // is added to the request.
        ASSERT_EQ(44u, ticks.size());
        EXPECT_EQ(0x0604, PacketType(ticks));
        EXPECT_EQ(3, HeadOf(ticks).count);
        WORD from = 0;
        DWORD date = 0;
        std::memcpy(&from, ticks.data() + 28, 2);
        std::memcpy(&date, ticks.data() + 32, 4);
        EXPECT_EQ(0xFFFF, from);
        // Without a trend pane to ask, the request goes out all the same, with 0 as its date.
        EXPECT_EQ(mainPane != nullptr ? 20240104u : 0u, date);
    }
}

TEST_F(BottomPanelTest, TheFormAndTheTickListFollowTheMarket) {
    const struct {
        WORD market;
        const char* code;
        int formKind; // 9 the index form, 10 the Hong Kong form, 11 the futures form
        int columnSet;
    } cases[] = {
        {0x1101, "600000", CDrawRStockForm::kStock, 0},
        {0x1103, "010107", CDrawRStockForm::kBond, 0},
        {0x1104, "500001", CDrawRStockForm::kFund, 0},
        {0x1108, "500002", CDrawRStockForm::kFund, 0},
        {0x1100, "1A0001", 9, 0},
        {0x1201, "000001", CDrawRStockForm::kStock, 1},
        {0x4000, "CU2501", 11, 2},
        {0x5000, "OUT001", 11, 3},
        {0x5900, "NINE01", 11, 2},
        {0x8000, "EURUSD", CDrawRStockForm::kForeign, 4},
        {0x2000, "00001", 10, 0},
    };
    // Each case has its own panel, so no form of an earlier market can satisfy the check. The
    // record is declared first and therefore outlives the panel that points to it.
    for (const auto& c : cases) {
        StockUserInfo record = Instrument(c.market, c.code);
        auto panel = Panel(&record);
        CDrawRTable* form = panel->GetCurrentForm();
        // The kinds 9 to 11 exist just in this table. They must stay different from the
        // CDrawRStockForm kinds, or a stock case would take the wrong branch.
        if (c.formKind == 11) {
            EXPECT_NE(nullptr, dynamic_cast<CDrawRFuturesForm*>(form)) << c.code;
        } else if (c.formKind == 9) {
            EXPECT_NE(nullptr, dynamic_cast<CDrawRIndexForm*>(form)) << c.code;
        } else if (c.formKind == 10) {
            EXPECT_NE(nullptr, dynamic_cast<CDrawRHKForm*>(form)) << c.code;
        } else {
            auto* stockForm = dynamic_cast<CDrawRStockForm*>(form);
            ASSERT_NE(nullptr, stockForm) << c.code;
            // Stock, bond, fund and foreign forms share one class, so the cast alone does not tell
            // them apart and the kind is checked too.
            EXPECT_TRUE(stockForm->IsKind(c.formKind)) << c.code;
            EXPECT_TRUE(stockForm->IsVisible()) << c.code;
        }
        auto* detail = dynamic_cast<CDrawRStockTick*>(panel->GetCurrentDetail());
        ASSERT_NE(nullptr, detail) << c.code;
        EXPECT_EQ(c.columnSet, detail->GetColumnSet()) << c.code;
        EXPECT_TRUE(detail->IsVisible()) << c.code;
    }
}

TEST_F(BottomPanelTest, AnotherInstrumentHidesTheFormOfTheFirst) {
    auto panel = Panel(stock);
    // The pointer is kept across the change of instrument: the panel hides the old form and does
    // not delete it.
    CDrawRTable* stockForm = panel->GetCurrentForm();
    StockUserInfo index = Instrument(0x1100, "1A0001");
    panel->ChangeStock(&index);
    ASSERT_NE(nullptr, dynamic_cast<CDrawRIndexForm*>(panel->GetCurrentForm()));
    EXPECT_FALSE(stockForm->IsVisible());
    EXPECT_TRUE(panel->GetCurrentForm()->IsVisible());
    EXPECT_STREQ("1A0001", std::string(panel->GetTitlePanel()->GetStock()->code.code, 6).c_str());
}

TEST_F(BottomPanelTest, ASplitViewShowsTheStockFormOnlyOnTheFormTab) {
    // The split state is set before the panel is built, since it affects which form the first
    // layout selects.
    panelView.split = TRUE;
    auto panel = Panel(stock);
    EXPECT_EQ(nullptr, panel->GetCurrentForm());
    panel->SetTab(kBottomFormCommand);
    ASSERT_NE(nullptr, panel->GetCurrentForm());
    EXPECT_TRUE(panel->GetCurrentForm()->IsVisible());
}

// Follows one tab through normal, compact and normal again, comparing the edges of title, form and
// detail at each step.
TEST_F(BottomPanelTest, TheDetailTakesTheRestBelowTheFormUntilADoubleClickMakesItCompact) {
    auto panel = Panel(stock);
    CDrawRTable* form = panel->GetCurrentForm();
    CDrawRTable* detail = panel->GetCurrentDetail();
    ASSERT_NE(nullptr, form);
    ASSERT_NE(nullptr, detail);
    const RECT title = RectOf(panel->GetTitlePanel());
    EXPECT_EQ(0, title.top);
    EXPECT_GT(title.bottom, 0);
    EXPECT_EQ(title.bottom, RectOf(form).top);
    EXPECT_EQ(RectOf(form).bottom, RectOf(detail).top);
    // The list keeps whole rows of the area that ends 1 + 3 pixels above the panel's bottom.
    EXPECT_LE(RectOf(detail).bottom, kRect.bottom - 1 - 3);
    // The allowance of 30 pixels covers the part of a row that did not fit: in a panel of 700 the
    // list ends after 666 and no later than 696.
    EXPECT_GT(RectOf(detail).bottom, kRect.bottom - 1 - 3 - 30);

    const RECT before = RectOf(detail);
    // The point lies inside the detail and so outside the form, which would otherwise take the
    // double-click itself.
    panel->OnLButtonDblClk(0, 10, (before.top + before.bottom) / 2, &panelView);
    EXPECT_TRUE(panel->IsCompact(kBottomTicksCommand));
    EXPECT_FALSE(form->IsVisible());
    // A compact tab starts one pixel below the title, while the form starts right at the title's
    // bottom.
    EXPECT_EQ(title.bottom + 1, RectOf(detail).top);

    // This point now lies where the form stood. The click still toggles the tab because a hidden
    // form does not take it.
    panel->OnLButtonDblClk(0, 10, RectOf(detail).top + 5, &panelView);
    EXPECT_FALSE(panel->IsCompact(kBottomTicksCommand));
    EXPECT_TRUE(form->IsVisible());
    // The form has its old height, so the list must return to exactly the top it had before.
    EXPECT_EQ(before.top, RectOf(detail).top);

    panel->ToggleCompact(40011);
    EXPECT_FALSE(panel->IsCompact(40011)) << "a tab without a flag";
    // The flag was cleared by the second double-click, so the compact answer can come from the
    // view's state alone.
    panelView.AddState(CCutRBottom::kPastDayStyle, FALSE);
    EXPECT_TRUE(panel->IsCompact(kBottomTicksCommand)) << "a past day's view reads every tab as compact";
}

TEST_F(BottomPanelTest, TheTrendTabShowsTheFactorysPaneAsTheActivePane) {
    auto panel = Panel(stock);
    panel->SetTab(kMinuteChartCommand);
    // A missing factory is an allowed state: the tab is chosen, but it has no pane.
    EXPECT_EQ(nullptr, panel->GetActivePane()) << "no pane without the trend pane's factory";

    const ServiceHandle factory = RightTrendPaneFactory.Fill(MakeStubTrendPane);
    // The minute chart tab is already current and choosing it again would do nothing, so the test
    // leaves it first to get the pane made.
    panel->SetTab(kBottomTicksCommand);
    panel->SetTab(kMinuteChartCommand);
    auto* trend = dynamic_cast<StubTrendPane*>(panel->GetActivePane());
    ASSERT_NE(nullptr, trend);
    EXPECT_STREQ("[商品-右小图势]", trend->GetHelpText().GetString());
    EXPECT_TRUE(trend->IsVisible());
    EXPECT_FALSE(panel->GetCurrentDetail()->IsVisible());
    // The trend pane takes the place of the detail, starting where the form ends.
    EXPECT_EQ(RectOf(panel->GetCurrentForm()).bottom, RectOf(trend).top);
    EXPECT_EQ(trend->GetStock(), panel->GetStock()) << "the active pane's instrument is the panel's";

    panel->SetTab(kBottomTicksCommand);
    // The single notice is the FALSE sent on leaving the tab. Making the pane and showing it for
    // the first time sent none.
    ASSERT_EQ(1u, trend->activeNotices.size());
    EXPECT_FALSE(trend->activeNotices[0]);
    EXPECT_FALSE(trend->IsVisible());
    EXPECT_EQ(nullptr, panel->GetActivePane());
}

TEST_F(BottomPanelTest, ThePaneMenuIsTheActivePanesAndSubCommandsGoOnlyToTheOutputTabs) {
    const ServiceHandle factory = RightTrendPaneFactory.Fill(MakeStubTrendPane);
    auto panel = Panel(stock);
    EXPECT_EQ(-1, panel->TrackPaneMenu()) << "the tick tab has no active pane";
    panel->SetTab(kMinuteChartCommand);
    EXPECT_EQ(29002, panel->TrackPaneMenu());
    EXPECT_EQ(0, panel->OnSubCommand(1, 2)) << "the trend tab takes no output command";
    // This tab has an active pane whose menu also answers -1, so the -1 alone does not prove that
    // a pane is missing.
    panel->SetTab(40055);
    EXPECT_EQ(-1, panel->TrackPaneMenu()) << "the output pane keeps the pane base's menu";
    EXPECT_EQ(0, panel->OnSubCommand(1, 2));
}

TEST_F(BottomPanelTest, TheTrendPanesOwnFactoryGivesTheTrendTabsASmallTrendThatAsksForItsDay) {
    // The real factory replaces the stub here, so the test covers the style and instrument that
    // the panel hands over.
    const ServiceHandle factory = RightTrendPaneFactory.Fill(&CCutStockTrend::CreatePanelPane);
    auto panel = Panel(stock);
    panel->SetTab(kMinuteChartCommand);
    auto* trend = dynamic_cast<CCutStockTrend*>(panel->GetActivePane());
    ASSERT_NE(nullptr, trend);
    EXPECT_TRUE(trend->HasStyle(CCutStockTrend::TrendStyleSmall));
    EXPECT_EQ(trend->GetStock(), panel->GetStock());
    const std::vector<std::vector<BYTE>> packets = AskAgain(*panel);
    // The small trend asks for the instrument's day as a day of its history, the current one.
    const auto own = std::find_if(packets.begin(), packets.end(), [&](const std::vector<BYTE>& packet) {
        // The day starts at -1, so a packet too short to hold one cannot pass for the current day,
        // which is 0.
        LONG day = -1;
        if (packet.size() >= 32)
            std::memcpy(&day, packet.data() + 28, sizeof day);
        // The size is tested first because the day ends at offset 32, and the code comparison must
        // not read beyond a short packet.
        return packet.size() >= 32 && PacketType(packet) == 0x0304 &&
               std::memcmp(packet.data() + 20, &stock->code, sizeof(CodeInfo)) == 0 && day == 0;
    });
    EXPECT_NE(packets.end(), own);

    panel->SetTab(kBottomIndexCommand);
    auto* index = dynamic_cast<CCutStockTrend*>(panel->GetActivePane());
    ASSERT_NE(nullptr, index);
    // Each trend tab has a pane of its own, so the minute chart's pane is not reused for the
    // index.
    EXPECT_NE(trend, index);
    // The result is compared with the whole mask, so both style bits must be set; a plain truth
    // test would accept one of them.
    EXPECT_EQ(0x84000u, index->HasStyle(0x84000)) << "the index tab's trend takes the index answers";
}

TEST_F(BottomPanelTest, APastDayTrendPaneGivesTheTickRequestTheDayItShows) {
    // The trend is declared before the panel and so outlives it, as the panel reads the shown day
    // from it when it asks.
    CCutStockTrend trend(kRect, &panelView, stock, CCutStockTrend::TrendStyleHistory);
    TrendDayHeader day{};
    day.date = 20231229;
    day.prevClose = stock->prevClose;
    trend.SetTrendDate(&day);
    panelView.pageKind = CCutRBottom::kPastDayPageKind;
    panelView.mainPane = &trend;
    auto panel = Panel(stock);
    const std::vector<std::vector<BYTE>> packets = AskAgain(*panel);
    ASSERT_EQ(2u, packets.size());
    ASSERT_EQ(44u, packets[1].size());
    DWORD date = 0;
    std::memcpy(&date, packets[1].data() + 32, 4);
    EXPECT_EQ(20231229u, date);
    // The view belongs to the fixture and lives longer than the local trend, so the pointer is
    // taken back before the trend ends.
    panelView.mainPane = nullptr;
}

TEST_F(BottomPanelTest, AnswersReachThePanelsThatAskedForThem) {
    auto panel = Panel(stock);
    QuoteSupplement supplement{};
    Deliver(*panel, Answer(0x0201, stock->code, 1, Item(stock->code, supplement, DayQuote())), &panelView);
    EXPECT_EQ("+10.50", std::string(panel->GetCurrentForm()->GetCellText(0, 11).GetString()));

    // The three records lie one after another without gaps, as the answer carries them. Prices run
    // 10000, 10010, 10020 and volumes 100, 200, 300.
    std::vector<BYTE> ticks(3 * sizeof(TickRecord));
    for (int i = 0; i < 3; ++i) {
        TickRecord tick{};
        tick.minuteIndex = static_cast<SHORT>(i);
        tick.price = 10000 + 10 * i;
        tick.volume = 100u * (i + 1);
        std::memcpy(ticks.data() + i * sizeof tick, &tick, sizeof tick);
    }
    CDrawRTable* detail = panel->GetCurrentDetail();
    // The answer has the right type and instrument but requester 0. The list must ignore it, since
    // otherwise it would show ticks that another table asked for.
    Deliver(*panel, Answer(0x0603, stock->code, 3, ticks, 0), &panelView);
    EXPECT_EQ(0, detail->GetItemCount()) << "an answer for another requester";
    Deliver(*panel, Answer(0x0603, stock->code, 3, ticks, AskRequesterId(detail)), &panelView);
    EXPECT_EQ(3, detail->GetItemCount());
}

TEST_F(BottomPanelTest, TheBookTabOfAHongKongInstrumentAlsoAsksForItsPushedTicks) {
    StockUserInfo hongKong = Instrument(0x2000, "00001");
    StockUserInfo shanghai = *stock;
    // Both instruments go through the same steps, so the one extra request can be put down to the
    // market.
    for (StockUserInfo* instrument : {&hongKong, &shanghai}) {
        auto panel = std::make_unique<CCutRBottom>(kRect, instrument, &panelView);
        // A pane that shows a past day keeps the first tab of its mode.
        panel->AddStyle(CCutRBottom::kPastDayStyle);
        // The style must be in place before the mode is set, because SetMode picks the first tab.
        // Without the style, mode 18 starts on the tick tab.
        panel->SetMode(18);
        ASSERT_EQ(kBottomBookCommand, panel->GetTabId());
        panel->SetRect(kRect, &panelView);
        frame.sent.clear();
        const std::vector<std::vector<BYTE>> packets = AskAgain(*panel);
        std::vector<WORD> types;
        for (const std::vector<BYTE>& packet : packets) {
            types.push_back(PacketType(packet));
            if (PacketType(packet) == 0x0A06) {
                EXPECT_EQ(28u, packet.size());
                // The pushed ticks are requested in the name of the detail, the same table that
                // asks for the ordinary ones.
                EXPECT_EQ(AskRequesterId(panel->GetCurrentDetail()), HeadOf(packet).key);
            }
        }
        // The ten-level form's requests lead the batch.
        ASSERT_GE(types.size(), 2u);
        EXPECT_EQ(0x020A, types.front());
        EXPECT_NE(types.end(), std::find(types.begin(), types.end(), 0x0A0B));
        // The form's own two request types are taken out so that the rest is the detail's. The
        // order is kept, and the comparison below therefore checks that the pushed ticks come
        // first.
        std::erase_if(types, [](WORD type) { return type == 0x020A || type == 0x0A0B; });
        const std::vector<WORD> expected =
            instrument == &hongKong ? std::vector<WORD>{0x0A06, 0x0603} : std::vector<WORD>{0x0603};
        EXPECT_EQ(expected, types) << instrument->code.market;
    }
}

TEST_F(BottomPanelTest, AWindowTabPlacesItsWindowAndHidesTheOthers) {
    auto panel = Panel(stock);
    // Building the panel has already sent notices, and the positions used below count from the
    // change of tab.
    panelView.notices.clear();
    panel->SetTab(40031);
    // At least 22 are needed: the tab's request, the notice for the web window and one for each of
    // the 20 side windows.
    ASSERT_GE(panelView.notices.size(), 22u);
    EXPECT_EQ(40031, panelView.notices.front().id) << "the view builds the tab's request";
    EXPECT_EQ(40031, panelView.notices.front().kind);
    // The side window notices come last, so with 22 in all they start at index 2 and the web
    // window's stands at index 1.
    const size_t windows = panelView.notices.size() - 20;
    EXPECT_EQ(kBottomPanelWindowCommand, panelView.notices[windows - 1].id);
    EXPECT_EQ(4, panelView.notices[windows - 1].kind) << "the web window is hidden";
    for (int id = 40029; id <= 40048; ++id) {
        const PanelView::Notice& notice = panelView.notices[windows + static_cast<size_t>(id - 40029)];
        EXPECT_EQ(id, notice.id);
        // The view records 0 for the window that gets an area and -1 for one that is told to go.
        EXPECT_EQ(id == 40031 ? 0 : -1, notice.kind) << id;
    }
    // The flag is 1 just for the title band tab.
    EXPECT_EQ(0, panelView.tabAreaFlag);
    EXPECT_EQ(RectOf(panel->GetCurrentForm()).bottom, panelView.tabArea.top);
    EXPECT_FALSE(panel->GetCurrentDetail()->IsVisible());
    EXPECT_TRUE(panel->GetCurrentForm()->IsVisible());
}

TEST_F(BottomPanelTest, KeysAndTheWheelReachTheTabsPanel) {
    auto panel = Panel(stock);
    CDrawRTable* detail = panel->GetCurrentDetail();
    std::vector<BYTE> ticks;
    // Sixty ticks are more than the list can show at once, so it has somewhere to scroll; the
    // check for a position above 0 confirms it.
    for (int i = 0; i < 60; ++i) {
        TickRecord tick{};
        tick.minuteIndex = static_cast<SHORT>(i);
        tick.price = 10000 + i;
        tick.volume = 100u * (i + 1);
        ticks.insert(ticks.end(), reinterpret_cast<BYTE*>(&tick),
                     reinterpret_cast<BYTE*>(&tick) + sizeof tick);
    }
    Deliver(*panel, Answer(0x0603, stock->code, 60, ticks, AskRequesterId(detail)), &panelView);
    const int newest = detail->GetScrollPos().y;
    ASSERT_GT(newest, 0);
    EXPECT_TRUE(panel->OnKeyDown(VK_UP, 1, 0, &panelView));
    // An answer leaves the list at its newest rows, so one key up moves it back by one.
    EXPECT_EQ(newest - 1, detail->GetScrollPos().y);
    const RECT r = RectOf(detail);
    // A delta of 120 is one notch of the wheel, and one notch moves the list by one row here. The
    // second step counts on top of the key's.
    EXPECT_TRUE(panel->OnMouseWheel(0, 120, r.left + 5, r.top + 5));
    EXPECT_EQ(newest - 2, detail->GetScrollPos().y);
    panel->SetTab(kBottomFormCommand);
    EXPECT_FALSE(panel->OnKeyDown(VK_UP, 1, 0, &panelView)) << "the form tab has no panel for keys";
}

TEST_F(BottomPanelTest, TheExtendedModeKeepsTheDetailUntilItsOwnTabIsChosen) {
    auto panel = Panel(stock);
    CDrawRTable* detail = panel->GetCurrentDetail();
    // The mode changes on a panel that is already in use, so the test sees what is kept as well as
    // what is newly made.
    panel->SetMode(19);
    panel->SetRect(kRect, &panelView);
    EXPECT_EQ(5u, panel->GetOwnPanels().size()) << "the second tick list and the extended table are made";
    // The new mode alone does not swap the list; that happens below, when the level-two tab is
    // chosen.
    EXPECT_EQ(detail, panel->GetCurrentDetail());
    EXPECT_NE(nullptr, dynamic_cast<CDrawRStockExtInfo*>(panel->GetCurrentForm()));
    ExpireWaiting();
    frame.sent.clear();
    panel->SetTab(kBottomLevel2TicksCommand);
    ExpireWaiting();
    const std::vector<std::vector<BYTE>> packets = SentPackets(frame);
    EXPECT_NE(detail, panel->GetCurrentDetail());
    std::vector<WORD> types;
    for (const std::vector<BYTE>& packet : packets)
        types.push_back(PacketType(packet));
    // The extra parentheses keep the macro from splitting the braced list at its comma. The form's
    // request leads the detail's, as on the tick tab.
    EXPECT_EQ((std::vector<WORD>{0x0201, 0x0B08}), types) << "the extended table's quote, the numbered ticks";
    const std::vector<BYTE>& ticks = packets.back();
    EXPECT_EQ(36u, ticks.size());
    EXPECT_EQ(AskRequesterId(panel->GetCurrentDetail()), HeadOf(ticks).key);
}

TEST_F(BottomPanelTest, TheHandShowsOverTheTitleAndTenPixelsLeftOfIt) {
    auto panel = Panel(stock);
    const RECT title = RectOf(panel->GetTitlePanel());
    const int middle = (title.top + title.bottom) / 2;
    // The title's left edge is at 0, so its reach goes 10 pixels outside the panel. The left limit
    // counts as inside, while the right and bottom edges do not.
    const struct {
        int x, y;
        BOOL hand;
    } cases[] = {{title.left + 5, middle, TRUE},
                 {title.left - 10, middle, TRUE},
                 {title.left - 11, middle, FALSE},
                 {title.right, middle, FALSE},
                 {title.left + 5, title.bottom, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.hand, panel->OnSetCursor(0, c.x, c.y)) << c.x << "," << c.y;
}

TEST_F(BottomPanelTest, TheHelpTextIsThatOfWhatLiesUnderThePoint) {
    auto panel = Panel(stock);
    const RECT form = RectOf(panel->GetCurrentForm());
    const RECT detail = RectOf(panel->GetCurrentDetail());
    // The two points lie on either side of the edge between form and detail, 5 pixels into each.
    EXPECT_STREQ("[商品-右小图基本信息]", panel->GetHelpTextAt(5, form.top + 5).GetString());
    EXPECT_STREQ("[商品-右小图明]", panel->GetHelpTextAt(5, detail.top + 5).GetString());
    panel->SetTab(kBottomFormCommand);
    // The point is below the form and this tab has no panel there, so the text comes from the
    // bottom panel itself. It reads the same as the form's.
    EXPECT_STREQ("[商品-右小图基本信息]", panel->GetHelpTextAt(5, detail.top + 5).GetString());

    const ServiceHandle stub = RightTrendPaneFactory.Fill(MakeStubTrendPane);
    panel->SetTab(kBottomIndexCommand);
    CUOBase* figure = panel->GetTabFigure(kBottomIndexCommand);
    ASSERT_NE(nullptr, figure);
    EXPECT_EQ(figure, panel->GetActivePane());
    EXPECT_STREQ("[商品-右小图指]", panel->GetHelpTextAt(5, RectOf(figure).top + 5).GetString());
    // The minute chart tab was never opened in this test, so there is no figure for it.
    EXPECT_EQ(nullptr, panel->GetTabFigure(kMinuteChartCommand));
}
