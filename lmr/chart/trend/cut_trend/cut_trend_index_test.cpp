// The index trend pane: its alias codes, captions and title texts by page, its request, the day
// answers with and without the lead lines, real-time quotes that move the day on, and the pushed
// information items that mark their minutes.
#include "lmr/chart/trend/cut_trend/cut_trend_index.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/tables/info_mine_list.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/trend_pane_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/info_index_test_support.h"
#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// One minute of a day answer, with volume as the running total. The defaults let plain index
// points name just value and volume.
struct TrendIndexIndexPoint {
    LONG value;
    DWORD volume;
    SHORT lead = 0;
    SHORT countA = 0;
    SHORT countB = 0;
};

// The head fills 100 bytes, with the open at 16 and the point count at 96. A plain point then
// takes 8 bytes, a lead point 16.
std::string TrendIndexIndexDayAnswer(WORD type, const CUOBase* pane, const CodeInfo& code,
                                     const std::vector<TrendIndexIndexPoint>& points, LONG open) {
    std::string bytes = PaneAnswerHead(type, pane, code);
    Put(bytes, 16, open);
    Put(bytes, 96, static_cast<int>(points.size()));
    bytes.resize(100, '\0');
    for (const TrendIndexIndexPoint& p : points) {
        const size_t at = bytes.size();
        Put(bytes, at, p.value);
        Put(bytes, at + 4, p.volume);
        // The three lead fields end at byte 14, and the resize pads the point to its full 16;
        // without that, the next point would start two bytes early.
        if (type == 0x0702) {
            Put(bytes, at + 8, p.lead);
            Put(bytes, at + 10, p.countA);
            Put(bytes, at + 12, p.countB);
            bytes.resize(at + 16, '\0');
        }
    }
    return bytes;
}

// Builds a list of a single quote: count at 16, code at 20, minute slot at 28 and the quote's
// fields from 52 on. The last three offsets are those at which the pane reads lead and counts.
std::string TrendIndexIndexQuote(const CodeInfo& code, WORD slot, LONG latest, DWORD volume, SHORT lead,
                                 SHORT a, SHORT b) {
    std::string bytes;
    Put(bytes, 0, static_cast<WORD>(0x0A01));
    Put(bytes, 16, 1);
    Put(bytes, 20, code);
    Put(bytes, 28, slot);
    Put(bytes, 52 + 12, latest);
    Put(bytes, 52 + 16, volume);
    Put(bytes, 52 + 42, lead);
    Put(bytes, 52 + 44, a);
    Put(bytes, 52 + 46, b);
    bytes.resize(52 + 80, '\0');
    return bytes;
}

// What the information library would decode from a push: the market reports of 10:31:20 and of
// 16:00, after the close.
void DecodeIndexReports(const BYTE*, int, InfoMineList* list) {
    // Both items share one day's entry, so the minute has to come from each item's own time:
    // 103120 / 100 is 1031, slot 61, while 1600 lies outside trading and falls to slot 0.
    auto entry = std::make_unique<InfoIndexSub>();
    entry->lGroupKey = 20240105;
    entry->arrRecords.Add(new InfoIndex(MakeInfoRecord(20240105, 103120, "morning")));
    entry->arrRecords.Add(new InfoIndex(MakeInfoRecord(20240105, 160000, "evening")));
    list->Add(std::move(entry));
}

// Two reports of 10:31, the first title padded with blanks, and one of 16:00 in one day's entry.
void DecodeMinuteReports(const BYTE*, int, InfoMineList* list) {
    // The blanks check that tip lines are trimmed, the second 10:31 item that lines are numbered
    // and joined, and the evening item that another minute's title stays out.
    auto entry = std::make_unique<InfoIndexSub>();
    entry->lGroupKey = 20240105;
    entry->arrRecords.Add(new InfoIndex(MakeInfoRecord(20240105, 103120, "opening  ")));
    entry->arrRecords.Add(new InfoIndex(MakeInfoRecord(20240105, 103145, "flows")));
    entry->arrRecords.Add(new InfoIndex(MakeInfoRecord(20240105, 160000, "evening")));
    list->Add(std::move(entry));
}

// The packet carries only a type and a serial, zeros otherwise. The items come from the decoder
// the test has installed, so a list appears only if the pane accepts those two.
void PushInfo(CUOBase& pane, WORD type, BYTE serial, CUOView* view) {
    std::string bytes(64, '\0');
    Put(bytes, 0, type);
    Put(bytes, 2, serial);
    CommNotifyRecord record = WholePacketRecord(bytes);
    pane.OnPush(&record, view);
}

std::vector<int> MarkedSlots(const CCutMajorIndexTrend& pane) {
    std::vector<int> marked;
    // Walks all slots, not just the filled ones, because a push may mark minutes before any prices
    // have come. Only the lowest flag bit counts as a mark.
    for (int s = 0; s < pane.pointCount; ++s)
        if ((SlotFlag(pane.minutes[static_cast<size_t>(s)]) & 1) != 0)
            marked.push_back(s);
    return marked;
}

class IndexTrendTest : public TrendIndexPaneTest {
protected:
    std::unique_ptr<CCutMajorIndexTrend> MakeIndexPane(LONG pageType) {
        // Set before construction, because the constructor picks the caption by page. The view is
        // shared and the page is read anew on each call, so making another pane also changes the
        // page of those made before; finish with one pane first.
        view.GetPageRecord()->type = pageType;
        auto pane = std::make_unique<CCutMajorIndexTrend>(CRect(0, 0, 600, 400), index, &view);
        pane->SetRect(CRect(0, 0, 600, 400), &view);
        return pane;
    }
    static int PriceOf(const CCutMajorIndexTrend& pane, int slot) {
        const int price = pane.minutes[static_cast<size_t>(slot)].price;
        return price;
    }
};

} // namespace

TEST_F(IndexTrendTest, AliasCodesCaptionsAndTitlesByPage) {
    auto plain = MakeIndexPane(0);
    // The pane's stock keeps the exchange's code; only the separate indexInfo carries the alias.
    EXPECT_EQ(0, std::memcmp(plain->GetStock()->code.code, "1A0001", 6));
    EXPECT_EQ(0, std::memcmp(plain->indexInfo.code.code, "000001", 6));
    // Works on a copy, so the rewriting does not reach the fixture's record.
    StockUserInfo shenzhen = *Stock(0x1200, "2A01");
    CCutMajorIndexTrend::MapIndexCodeAlias(&shenzhen);
    EXPECT_EQ(0, std::memcmp(shenzhen.code.code, "399001", 6));
    StockUserInfo bank = *stock;
    CCutMajorIndexTrend::MapIndexCodeAlias(&bank);
    // A code that matches neither alias passes through unchanged.
    EXPECT_EQ(0, std::memcmp(bank.code.code, "600036", 6));
    std::vector<CToptextType> items;
    plain->GetTopTexts(&items);
    EXPECT_EQ(3u, items.size());
    auto lead = MakeIndexPane(18);
    lead->GetTopTexts(&items);
    // The vector still held three texts from the plain pane; five, not eight, shows that the call
    // starts the list afresh. The two lead texts stand between price and volume.
    ASSERT_EQ(5u, items.size());
    EXPECT_EQ(CString("领先"), items[2].text);
    EXPECT_EQ(CString("多空"), items[3].text);
    EXPECT_EQ(CString("上证领先"), lead->trendFigure->GetHelpText());
    EXPECT_EQ(CString("深证领先"), MakeIndexPane(27)->trendFigure->GetHelpText());
}

TEST_F(IndexTrendTest, TheRequestByPage) {
    for (LONG page : {0L, 18L}) {
        auto pane = MakeIndexPane(page);
        int length = 0;
        // With no stock reference the request takes the pane's own index, and with no packet list
        // the information request is left out.
        std::unique_ptr<BYTE[]> ask(pane->MakeAsk(nullptr, 5, &length, 0, nullptr, nullptr, nullptr));
        ASSERT_EQ(28, length);
        EXPECT_EQ(page == 18 ? 0x0702 : 0x0703, ReadField<WORD>(ask.get(), 0));
        EXPECT_EQ(5, ask[2]);
        EXPECT_EQ(AskRequesterId(pane.get()), ReadField<DWORD>(ask.get(), 4));
        EXPECT_EQ(1, ReadField<SHORT>(ask.get(), 16));
        // The request names the index by its exchange code, not by the alias in indexInfo.
        EXPECT_TRUE(ReadField<CodeInfo>(ask.get(), 20) == index->code);
    }
}

TEST_F(IndexTrendTest, DayAnswersFillTheIndexAndItsLeadLines) {
    auto plain = MakeIndexPane(0);
    Deliver(*plain, TrendIndexIndexDayAnswer(0x0703, plain.get(), index->code,
                                             {{0, 0}, {3010, 500}, {0, 400}}, 2990));
    ASSERT_EQ(3, plain->filledCount);
    EXPECT_EQ(2990, PriceOf(*plain, 0)) << "an empty first point opens at the quote's open";
    // The running totals are 0, 500 and 400: the second minute gets 500 - 0, and the third would
    // be negative, so it counts as 0. The third point's missing price is filled with the 3010
    // before it.
    EXPECT_EQ(500, plain->minuteVolume[1]);
    EXPECT_EQ(0, plain->minuteVolume[2]) << "a volume that went back counts nothing";
    EXPECT_EQ(3010, PriceOf(*plain, 2));
    // Stays empty because only a lead answer allocates the lead series.
    EXPECT_TRUE(plain->minuteLead.empty());

    auto lead = MakeIndexPane(18);
    Deliver(*lead, TrendIndexIndexDayAnswer(
                       0x0702, lead.get(), index->code,
                       {{3000, 100, 50, 10, 4}, {3010, 200, 0, 12, 3}, {3020, 300, -20, 5, 9}}, 3000));
    ASSERT_EQ(3, lead->filledCount);
    // The factor 3000 is the index's previous close; the leads are measured against it, not
    // against the open or the minute's value.
    EXPECT_EQ(static_cast<int>((50 / 10000.0 + 1) * 3000), lead->minuteLead[0]);
    EXPECT_EQ(lead->minuteLead[0], lead->minuteLead[1]) << "a zero lead carries the last one";
    EXPECT_EQ(static_cast<int>((-20 / 10000.0 + 1) * 3000), lead->minuteLead[2]);
    // The long-short line is the first count less the second: 10 - 4 here, and 5 - 9 in the third
    // minute.
    EXPECT_EQ(6, lead->minuteLongShort[0]);
    EXPECT_EQ(-4, lead->minuteLongShort[2]);
    EXPECT_EQ(3, lead->trendFigure->validCount);
    // A count that runs past the answer drops it.
    auto cut = MakeIndexPane(0);
    std::string bytes =
        TrendIndexIndexDayAnswer(0x0703, cut.get(), index->code, {{3000, 1}, {3001, 2}}, 3000);
    // The count still promises two points while the second lacks a byte, so the first, complete
    // point must not be taken either.
    bytes.pop_back();
    Deliver(*cut, bytes);
    EXPECT_EQ(0, cut->filledCount);
}

TEST_F(IndexTrendTest, QuotesMoveTheDayOn) {
    auto lead = MakeIndexPane(18);
    Deliver(*lead, TrendIndexIndexDayAnswer(
                       0x0702, lead.get(), index->code,
                       {{3000, 100, 10, 1, 0}, {3005, 200, 20, 2, 0}, {3008, 300, 30, 3, 0}}, 3000));
    // The day ends at slot 2, so a quote for slot 5 skips slots 3 and 4. Its total of 450 less the
    // 300 so far leaves 150 for its own minute.
    Deliver(*lead, TrendIndexIndexQuote(index->code, 5, 3050, 450, 0, 7, 2));
    ASSERT_EQ(6, lead->filledCount);
    for (int j : {3, 4}) {
        // Skipped minutes repeat the last price and show no trade and a level long-short line.
        EXPECT_EQ(3008, PriceOf(*lead, j)) << j;
        EXPECT_EQ(0, lead->minuteVolume[static_cast<size_t>(j)]);
        EXPECT_EQ(0, lead->minuteLongShort[static_cast<size_t>(j)]);
    }
    EXPECT_EQ(3050, PriceOf(*lead, 5));
    EXPECT_EQ(150, lead->minuteVolume[5]);
    EXPECT_EQ(5, lead->minuteLongShort[5]);
    // The lead of slot 2 is handed on through slots 3 and 4 and reaches slot 5 because the quote's
    // own lead is zero.
    EXPECT_EQ(lead->minuteLead[2], lead->minuteLead[5]) << "no lead in the quote: the one before";
    // A second quote in the same minute updates the price in place, while its total of 440 is
    // below the 450 already seen.
    Deliver(*lead, TrendIndexIndexQuote(index->code, 5, 3060, 440, 0, 7, 2));
    EXPECT_EQ(3060, PriceOf(*lead, 5));
    EXPECT_EQ(150, lead->minuteVolume[5]) << "a smaller volume leaves the minute's";
    // The day has 241 slots, 0 to 240, so 241 is the first one past the end and the quote has to
    // be ignored.
    Deliver(*lead, TrendIndexIndexQuote(index->code, 241, 3070, 500, 0, 0, 0));
    EXPECT_EQ(6, lead->filledCount) << "a slot beyond the day";
}

TEST_F(IndexTrendTest, PagesChangeTheIndexOutsideTheLeadPagesAndDownGoesBelowTheFirstStep) {
    auto lead = MakeIndexPane(18);
    // Checked before the plain pane is made, because that sets the shared view's page to 0 and the
    // pane would no longer be on a lead page.
    EXPECT_EQ(0, lead->OnKeyDown(33, 0, 0)) << "a lead page keeps its index";
    auto plain = MakeIndexPane(0);
    // Up and Down (38 and 40) in sequence, each starting from the step the last one left. Down
    // reaches -1 because this pane lowers its lowest step; a second Down returns to 0.
    const std::pair<UINT, int> steps[] = {{38, 0}, {40, -1}, {40, 0}, {38, 1}};
    for (const auto& [key, expected] : steps) {
        EXPECT_EQ(0, plain->OnKeyDown(key, 0, 0));
        EXPECT_EQ(expected, plain->zoomStep) << key;
    }
}

// A pushed record of the current information serial marks the minutes of its items: 10:31:20 the
// minute of 10:31, an item after the close the day's first minute. Marks stay through the day
// answer and are gone with the next index.
TEST_F(IndexTrendTest, PushedItemsMarkTheirMinutesUntilTheIndexChanges) {
    ServiceHandle decoder = InfoPushDecoder.Fill(DecodeIndexReports);
    auto pane = MakeIndexPane(0);
    const BYTE serial = NextInfoAskSerial();
    // Each row differs from the accepted push, 0x0103 with the current serial, in one respect
    // only. They have to run first, while the list is still null, or a wrongly accepted one would
    // go unnoticed.
    const struct {
        const char* what;
        WORD type;
        BYTE serial;
    } ignored[] = {{"another low digit", 0x0104, serial},
                   {"another group", 0x0203, serial},
                   {"an old serial", 0x0103, static_cast<BYTE>(serial - 1)}};
    for (const auto& c : ignored) {
        SCOPED_TRACE(c.what);
        PushInfo(*pane, c.type, c.serial, &view);
        EXPECT_EQ(nullptr, pane->GetInfoList());
    }
    PushInfo(*pane, 0x0103, serial, &view);
    ASSERT_NE(nullptr, pane->GetInfoList());
    // Slot 61 is 10:31 counted from 9:30 as slot 0; slot 0 is marked by the 16:00 item. Both marks
    // are set although no prices have come yet.
    EXPECT_EQ((std::vector<int>{0, 61}), MarkedSlots(*pane));
    // Seventy points reach past slot 61, so the answer writes to both marked minutes.
    Deliver(*pane, TrendIndexIndexDayAnswer(0x0703, pane.get(), index->code,
                                            std::vector<TrendIndexIndexPoint>(70, {300000, 100}), 0));
    ASSERT_EQ(70, pane->filledCount);
    EXPECT_EQ((std::vector<int>{0, 61}), MarkedSlots(*pane)) << "the day's prices leave the marks";
    // Price and mark sit in the same slot record, so the mark must not show in the price either.
    EXPECT_EQ(300000, PriceOf(*pane, 61));
    // Handing over the same index still counts as a change: the pane does not compare, it starts
    // the day anew and drops the list.
    pane->ChangeStock(index);
    EXPECT_EQ(nullptr, pane->GetInfoList());
    EXPECT_TRUE(MarkedSlots(*pane).empty());
    EXPECT_EQ(0, pane->infoLoaded);
}

TEST_F(IndexTrendTest, HoveringNearAMarkedMinuteTipsItsTrimmedTitlesAndADoubleClickOpensTheEntry) {
    ServiceHandle decoder = InfoPushDecoder.Fill(DecodeMinuteReports);
    ServiceHandle opener = InfoPopupOpener.Fill(NoteOpenedItem);
    OpenedItems().clear();
    TipNotingView tipView;
    tipView.SetMainFrame(&frame);
    // Built directly instead of through the fixture's helper, because the tips have to reach the
    // view that notes them.
    auto pane = std::make_unique<CCutMajorIndexTrend>(CRect(0, 0, 600, 400), index, &tipView);
    pane->SetRect(CRect(0, 0, 600, 400), &tipView);
    // The day has to be filled past slot 61 first: the search for a marked minute stops at the
    // filled count, so an empty day would find nothing.
    Deliver(*pane, TrendIndexIndexDayAnswer(0x0703, pane.get(), index->code,
                                            std::vector<TrendIndexIndexPoint>(70, {300000, 100}), 0));
    PushInfo(*pane, 0x0103, NextInfoAskSerial(), &tipView);
    ASSERT_EQ((std::vector<int>{0, 61}), MarkedSlots(*pane));
    const CRect chart = pane->trendFigure->GetGraphics()->GetChartRect();
    const int y = chart.CenterPoint().y;
    // Turns a slot into its x on the chart, so the pointer positions follow the layout instead of
    // fixed pixels.
    const auto xOf = [&](int slot) { return static_cast<int>(pane->trendFigure->GetSlotX(slot)); };
    // The pointer two minutes after the mark, then far from every mark, then below the chart.
    for (const POINT at : {POINT{xOf(63), y}, POINT{xOf(30), y}, POINT{xOf(61), chart.bottom + 5}})
        pane->HitTestHandles(at.x, at.y, &tipView, WM_MOUSEMOVE, 0);
    // One tip for three moves: from slot 63 the search covers 60 to 65 and finds 61, from slot 30
    // it covers 27 to 32 and finds none, and the last point lies outside the chart. The evening
    // item belongs to slot 0 and is not listed.
    EXPECT_EQ((std::vector<std::string>{"大盘信息地雷:1、opening\r\n2、flows"}), tipView.tips)
        << "the minute's own items, each line trimmed, none trailing";

    // From cursor slot 62 the search covers 59 to 64 and finds the mark at 61. Only the first item
    // of the minute opens, and its title keeps the blanks, since trimming is done for the tip
    // alone.
    const struct {
        const char* what;
        int cursor;
        std::vector<std::string> opened;
    } clicks[] = {{"far from every mark", 30, {}},
                  {"a minute after the mark", 62, {"opening  |%s分时资讯路径|infopath.ini"}}};
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        OpenedItems().clear();
        // The double click searches around the cursor's slot; the point itself only has to lie
        // inside the chart, so the cursor has to be set here.
        pane->m_nCursorIndex = c.cursor;
        pane->OnLButtonDblClk(0, xOf(c.cursor), y, &tipView);
        EXPECT_EQ(c.opened, OpenedItems());
    }
    // The noted items are shared state, so they are emptied again for whatever test runs next.
    OpenedItems().clear();
}

} // namespace trend_testing
