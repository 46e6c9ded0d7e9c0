// The trend pane's information items: an intraday information answer and a pushed record mark the
// minutes of their items' times, and only the pane's own instrument, styles and serial count.
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_index_test_support.h"
#include "platform/backend/headless_testing.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

namespace trend_testing {
namespace {

// An intraday information index answer for the instrument: records of a date, each with its time.
std::string InfoAnswer(const CodeInfo& code, const std::vector<InfoIndex>& records) {
    // The header is 420 bytes and its last four, at 416, hold the size of the block that follows.
    // The zero fill also ends the descriptor text.
    std::string bytes(420, '\0');
    Put(bytes, 0, static_cast<WORD>(0x0502));
    Put(bytes, 2, CurrentAskSerial());
    Put(bytes, 8, code);
    const std::string descriptor = "%s分时资讯路径; ; ;infopath.ini";
    bytes.replace(32, descriptor.size(), descriptor);
    const std::string block = MakeInfoBlock(records);
    Put(bytes, 416, static_cast<uint32_t>(block.size()));
    return bytes + block;
}

// Only the type and the serial are filled in, because the test decoder below ignores the packet's
// bytes.
std::string InfoPush(WORD type, BYTE serial) {
    std::string bytes(64, '\0');
    Put(bytes, 0, type);
    Put(bytes, 2, serial);
    return bytes;
}

// What the information library would decode from a push: one item at 13:01.
void DecodeOneItem(const BYTE*, int, InfoMineList* list) {
    auto entry = std::make_unique<InfoIndexSub>();
    entry->lGroupKey = 20240105;
    entry->arrRecords.Add(new InfoIndex(MakeInfoRecord(20240105, 130100, "pushed")));
    list->Add(std::move(entry));
}

// Gives the tests a pane with prices already delivered, a way to hand it pushes, and a readable
// form of its marks.
class TrendInfoTest : public TrendPaneTest {
protected:
    // The list of opened items outlives a single test, so it is emptied here to keep one test's
    // items out of the next.
    void TearDown() override {
        OpenedItems().clear();
        TrendPaneTest::TearDown();
    }
    // Slot i gets price 10000 + i and a running volume total, so a test can tell from a price
    // which slot it reads. Only 120 slots are filled, yet marks can land beyond them, since
    // marking goes by pointCount.
    std::unique_ptr<CCutStockTrend> FilledPane(DWORD style = 0x3000) {
        auto pane = MakePane(style);
        std::vector<Item> items;
        for (int i = 0; i < 120; ++i)
            items.push_back({10000 + i, static_cast<DWORD>(100 * (i + 1))});
        Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, items));
        return pane;
    }
    // Calls the handler directly; the record is a local and lasts only for this call.
    void Push(CCutStockTrend& pane, const std::string& bytes) {
        CommNotifyRecord record = WholePacketRecord(bytes);
        pane.OnPush(&record, &view);
    }
    // The slots that carry the information flag, with the title of their entry's first item.
    static std::vector<std::pair<int, std::string>> Marks(const CCutStockTrend& pane) {
        std::vector<std::pair<int, std::string>> marks;
        for (int s = 0; s < pane.pointCount; ++s) {
            const TrendMinuteRecord& slot = pane.minutes[static_cast<size_t>(s)];
            // The low bit of the flag alone decides whether a slot counts as marked; the link is
            // read afterwards.
            if ((SlotFlag(slot) & 1) == 0)
                continue;
            const InfoIndexSub* entry = pane.infoList ? pane.infoList->EntryOfToken(SlotLink(slot)) : nullptr;
            // The title is that of the entry's first record, not of the item that caused the mark,
            // so several slots can show the same title. A link that leads to no entry shows as
            // "?".
            marks.emplace_back(s, entry != nullptr ? entry->arrRecords[0]->szTitle : "?");
        }
        return marks;
    }
};

} // namespace

TEST_F(TrendInfoTest, AnAnswerMarksTheMinutesOfItsItemsAndSurvivesANewDayAnswer) {
    auto pane = FilledPane();
    // Two dates give two entries. The item of the 4th marks its minute although its date differs,
    // the two at 10:00 fall together in slot 30, and the afternoon item shows as "ten" because its
    // entry begins with that record. Slot 150 is 120 morning minutes plus 30.
    Deliver(*pane, InfoAnswer(stock->code, {MakeInfoRecord(20240104, 93500, "early"),
                                            MakeInfoRecord(20240105, 100000, "ten"),
                                            MakeInfoRecord(20240105, 100030, "ten too"),
                                            MakeInfoRecord(20240105, 133000, "afternoon")}));
    EXPECT_EQ(1, pane->infoLoaded);
    EXPECT_EQ(1, pane->infoShown);
    // 09:35 is the fifth minute, 10:00 the thirtieth, 13:30 the hundred and fiftieth (after the break).
    const std::vector<std::pair<int, std::string>> expected{{5, "early"}, {30, "ten"}, {150, "ten"}};
    EXPECT_EQ(expected, Marks(*pane));
    EXPECT_EQ(10005, Price(*pane, 5)) << "the price stays";

    // A new day answer writes every slot again; the marks are placed anew.
    std::vector<Item> items;
    // Fewer items than before, at one flat price: the mark on slot 150 has to return although the
    // new series ends long before it.
    for (int i = 0; i < 60; ++i)
        items.push_back({11000, static_cast<DWORD>(10 * (i + 1))});
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, items));
    EXPECT_EQ(expected, Marks(*pane));
}

TEST_F(TrendInfoTest, AnAnswerForAnotherInstrumentLeavesTheListAndGoesOnToTheSeries) {
    auto pane = FilledPane();
    Deliver(*pane, InfoAnswer(stock->code, {MakeInfoRecord(20240105, 100000, "own")}));
    StockUserInfo* other = Stock(0x1201, "000001");
    ASSERT_NE(nullptr, other);
    // Its item at 09:31 would mark slot 1 if the pane took the answer, so the unchanged marks
    // below show that it was refused.
    Deliver(*pane, InfoAnswer(other->code, {MakeInfoRecord(20240105, 93100, "other")}));
    EXPECT_EQ((std::vector<std::pair<int, std::string>>{{30, "own"}}), Marks(*pane));
    // A day answer is no information answer: it reaches the series.
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, {{12345, 100}}));
    EXPECT_EQ(12345, Price(*pane, 0));
}

TEST_F(TrendInfoTest, PushesOfTheCurrentSerialReplaceTheListOnPagePanesOnly) {
    // The handle keeps the decoder installed until it is reset further down; the accepted push
    // depends on it.
    ServiceHandle decoder = InfoPushDecoder.Fill(DecodeOneItem);
    const BYTE serial = NextInfoAskSerial();
    // Each row after the first changes one thing from the accepted push, so a failure points at a
    // single condition.
    const struct {
        const char* what;
        DWORD style;
        WORD type;
        BYTE serial;
        bool marked;
    } cases[] = {
        {"a pushed record", 0x3000, 0x0103, serial, true},
        {"another low digit", 0x3000, 0x0104, serial, false},
        {"another group", 0x3000, 0x0203, serial, false},
        {"an old serial", 0x3000, 0x0103, static_cast<BYTE>(serial - 1), false},
        {"a small trend", 0x3000 | CCutStockTrend::TrendStyleSmall, 0x0103, serial, false},
        {"a multi-day trend", 0x3000 | CCutStockTrend::TrendStyleMultiDay, 0x0103, serial, false},
        {"a past date's trend", 0x3000 | CCutStockTrend::TrendStyleHistory, 0x0103, serial, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh pane per case, so that a mark from the accepted push cannot show up in a later
        // row.
        auto pane = FilledPane(c.style);
        Push(*pane, InfoPush(c.type, c.serial));
        if (c.marked) {
            // 13:01 is the hundred and twenty-second minute.
            EXPECT_EQ((std::vector<std::pair<int, std::string>>{{121, "pushed"}}), Marks(*pane));
        } else {
            EXPECT_TRUE(Marks(*pane).empty());
            // These panes never had an information answer, so a null list shows that the refused
            // push stored nothing, not even an empty list.
            EXPECT_FALSE(pane->infoList);
        }
    }

    // Without the information library a push decodes to nothing, and the empty list still replaces
    // the old one.
    auto pane = FilledPane();
    // The same serial is accepted again: taking a push does not use it up.
    Push(*pane, InfoPush(0x0103, serial));
    ASSERT_EQ(1u, Marks(*pane).size());
    decoder.Reset();
    Push(*pane, InfoPush(0x0103, serial));
    // The list must exist and be empty; a null one would mean the pane had lost its list instead
    // of replacing it.
    ASSERT_TRUE(pane->infoList);
    EXPECT_EQ(0, pane->infoList->GetCount());
    EXPECT_TRUE(Marks(*pane).empty());
}

TEST_F(TrendInfoTest, ADoubleClickAtTheTopOfThePriceChartOpensTheInformationOfANearbyMinute) {
    const ServiceHandle opener = InfoPopupOpener.Fill(NoteOpenedItem);
    auto pane = FilledPane();
    // A mark on the thirtieth minute (10:00).
    Deliver(*pane, InfoAnswer(stock->code, {MakeInfoRecord(20240105, 100000, "ten")}));
    const CRect chart = pane->trendFigure->GetGraphics()->GetChartRect();
    // The mark is on slot 30. Cursor 32 searches 29 to 34 and cursor 28 searches 25 to 30, so both
    // reach it; cursor 34 searches 31 to 36 and misses. The last row has the right cursor, but 20
    // pixels down is past the 17 of the strip.
    const struct {
        const char* what;
        int cursor;
        int y;
        bool opened;
    } cases[] = {
        {"on the minute", 30, chart.top + 5, true},
        {"two minutes to the right", 32, chart.top + 5, true},
        {"two minutes to the left", 28, chart.top + 5, true},
        {"four minutes away", 34, chart.top + 5, false},
        {"below the strip", 30, chart.top + 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedItems().clear();
        pane->cursorIndex = c.cursor;
        // The click is placed on the cursor's own slot, so that pointer and cursor agree in each
        // case.
        const int x = static_cast<int>(pane->trendFigure->GetSlotX(c.cursor));
        EXPECT_EQ(c.opened ? TRUE : FALSE, pane->OnLButtonDblClk(0, x, c.y, &view));
        EXPECT_EQ(c.opened ? std::vector<std::string>{"ten|%s分时资讯路径|infopath.ini"}
                           : std::vector<std::string>{},
                  OpenedItems());
    }
}

TEST_F(TrendInfoTest, F9WithCtrlOpensTheCursorsMinuteAndWithShiftAsksForTheInformationMines) {
    const ServiceHandle opener = InfoPopupOpener.Fill(NoteOpenedItem);
    // A focused window takes the held keys into the key state; the frame's window logs its commands.
    platform::testing::MessageLog::Entries().clear();
    platform::testing::RegisterLoggingClass("TrendInfoKeys");
    ::SetFocus(
        platform::testing::CreateTestWindow("TrendInfoKeys", WS_POPUP | WS_VISIBLE, RECT{0, 0, 10, 10}));
    // The Shift command goes to the frame's window, kept apart from the focused one so that the
    // log can be filtered by handle.
    frame.window = platform::testing::CreateTestWindow("TrendInfoKeys", WS_POPUP, RECT{0, 0, 10, 10});
    auto pane = FilledPane();
    Deliver(*pane, InfoAnswer(stock->code, {MakeInfoRecord(20240105, 100000, "ten"),
                                            MakeInfoRecord(20240105, 100030, "ten too")}));
    // The modifier is held only during the call, as the handler reads the key state at that
    // moment, and released before the next step.
    const auto f9With = [&](UINT modifier) {
        platform::testing::KeyDown(modifier);
        const BOOL answer = pane->OnKeyDown(VK_F9, 1, 0, &view);
        platform::testing::KeyUp(modifier);
        return answer;
    };
    pane->cursorIndex = 30;
    EXPECT_EQ(2, f9With(VK_CONTROL));
    // Slot 30 has two items, but one key press notes just the first.
    EXPECT_EQ(std::vector<std::string>{"ten|%s分时资讯路径|infopath.ini"}, OpenedItems());
    OpenedItems().clear();
    // One slot beside the mark, where a double click would still have found it.
    pane->cursorIndex = 31;
    EXPECT_EQ(2, f9With(VK_CONTROL)) << "the key is used up on a minute without news too";
    EXPECT_TRUE(OpenedItems().empty())
        << "unlike the double click, the key looks at the cursor's minute alone";
    EXPECT_EQ(1, f9With(VK_SHIFT));
    std::vector<WPARAM> commands;
    // The log covers both windows and other messages as well, so only the frame's commands are
    // kept.
    for (const auto& entry : platform::testing::MessageLog::Entries())
        if (entry.hwnd == frame.window && entry.message == WM_COMMAND)
            commands.push_back(entry.wParam);
    // Exactly one command is expected, which also shows that the two Ctrl presses sent none.
    EXPECT_EQ(std::vector<WPARAM>{29875}, commands);
    // Windows go first, so that messages logged while they are destroyed are cleared as well.
    platform::testing::DestroyTestWindows();
    platform::testing::MessageLog::Entries().clear();
}

TEST_F(TrendInfoTest, HoveringNearAMarkedMinuteTipsTheTitlesOfThatMinute) {
    // Declared before the pane, which holds a pointer to it, and so destroyed after it. The pane
    // is built by hand because FilledPane would not attach it to this view.
    TipNotingView tipView;
    tipView.SetMainFrame(&frame);
    tipView.GetPageRecord()->flags = 49;
    auto pane = std::make_unique<CCutStockTrend>(CRect(0, 0, kWidth, kHeight), &tipView, stock, 0x3000);
    pane->SetRect(CRect(0, 0, kWidth, kHeight), &tipView);
    std::vector<Item> items;
    for (int i = 0; i < 120; ++i)
        items.push_back({10000 + i, static_cast<DWORD>(100 * (i + 1))});
    Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, items));
    // The 10:30 item stands between the two of 10:00 in the same entry, so the tip must skip it
    // and still number the others 1 and 2.
    Deliver(*pane, InfoAnswer(stock->code, {MakeInfoRecord(20240105, 100000, "ten"),
                                            MakeInfoRecord(20240105, 103000, "half past"),
                                            MakeInfoRecord(20240105, 100045, "ten too")}));
    const CRect chart = pane->trendFigure->GetGraphics()->GetChartRect();
    const int y = chart.CenterPoint().y;
    const auto xOf = [&](int slot) { return static_cast<int>(pane->trendFigure->GetSlotX(slot)); };
    // The pointer's moves as the page hands them to its pane: two minutes beside the mark, far from
    // every mark, below the price chart.
    for (const POINT at : {POINT{xOf(32), y}, POINT{xOf(45), y}, POINT{xOf(30), chart.bottom + 5}})
        pane->HitTestHandles(at.x, at.y, &tipView, WM_MOUSEMOVE, 0);
    // Three moves give one tip: from slot 32 the search covers 29 to 35 and meets 30, from slot 45
    // it covers 42 to 48 and meets neither 30 nor 60, and the third point lies outside the chart.
    EXPECT_EQ((std::vector<std::string>{"个股信息地雷:1、ten\r\n2、ten too"}), tipView.tips);
    EXPECT_EQ(0, pane->ShowValueTip(0, xOf(45), y, &tipView, 0)) << "far from every mark";
    ExpireWaiting();
}

TEST_F(TrendInfoTest, TheTickChartKeepsItsTickTimes) {
    auto pane = FilledPane();
    // The style is added after the fill, so the slots already exist when the tick rule begins to
    // apply.
    pane->AddStyle(CCutStockTrend::TrendStyleTick);
    auto& slot = pane->minutes[3];
    // Stands for a tick's time, in the field that SlotLink reads.
    slot.volume = 93005;
    // 09:33 is slot 3, the very slot prepared above, so both clearing and marking would destroy
    // the stored time if they ran.
    Deliver(*pane, InfoAnswer(stock->code, {MakeInfoRecord(20240105, 93300, "tick")}));
    EXPECT_EQ(93005, SlotLink(pane->minutes[3]));
    EXPECT_EQ(0, SlotFlag(pane->minutes[3]));
}

} // namespace trend_testing
