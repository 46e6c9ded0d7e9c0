// The index pane with a third figure: the figure and request by page kind, the day answers that
// repeat a missing value, and quotes whose volume went back.
#include "lmr/chart/trend/cut_trend/cut_trend_adl.h"
#include "lmr/chart/drawing/figures/toptext_type.h"
#include "lmr/chart/drawing/lines/draw_line/draw_line_test_support.h"
#include "lmr/chart/framework/archive_test_support.h"
#include "lmr/chart/trend/draw_trend_index.h"
#include "lmr/chart/trend/trend_pane_test_support.h"
#include "lmr/settings/public_data.h"

#include "platform/backend/headless_testing.h"

#include "common/stock/stock_user_info.h"

#include <gtest/gtest.h>

namespace trend_testing {

namespace {

// A day answer of 12- or 16-byte points: value, cumulative volume and the type's further fields.
std::string TrendAdlDayAnswer(WORD type, const CUOBase* pane, const CodeInfo& code,
                         const std::vector<std::vector<LONG>>& points) {
    // Each field passed in is a 4-byte LONG, so a point may list at most three values for 0x0704
    // and four for the other types. Shorter points keep zeros in the rest.
    const size_t size = type == 0x0704 ? 12 : 16;
    std::string bytes = PaneAnswerHead(type, pane, code);
    // The point count sits at byte 96 and the points start at byte 100; tests that patch single
    // fields add their offsets to that 100.
    Put(bytes, 96, static_cast<int>(points.size()));
    bytes.resize(100, '\0');
    for (const std::vector<LONG>& point : points) {
        const size_t at = bytes.size();
        bytes.resize(at + size, '\0');
        for (size_t f = 0; f < point.size(); ++f)
            Put(bytes, at + 4 * f, point[f]);
    }
    return bytes;
}

class AdlPaneTest : public TrendIndexPaneTest {
protected:
    // The constructor leaves the figures with empty rectangles, so SetRect is called before the
    // pane is handed to a test.
    std::unique_ptr<CCutMajorIndexADLBBI> MakeAdlPane(int kind) {
        auto pane = std::make_unique<CCutMajorIndexADLBBI>(CRect(0, 0, 600, 400), &view, index, kind);
        pane->SetRect(CRect(0, 0, 600, 400), &view);
        return pane;
    }
};

} // namespace

TEST_F(AdlPaneTest, ThePageKindChoosesTheThirdFigureAndItsRequest) {
    struct Case {
        int kind;
        WORD ask;
        size_t figures;
    };
    // Kind 25 stands for a code outside the three pairs: no request type of its own, two figures
    // and no splitters.
    const Case cases[] = {{21, 0x0704, 3}, {31, 0x0705, 3}, {23, 0x0706, 3}, {25, 0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto pane = MakeAdlPane(c.kind);
        EXPECT_EQ(c.ask, pane->askType);
        EXPECT_EQ(c.figures, pane->m_arFigures.size());
        EXPECT_EQ(c.figures == 3 ? 2u : 0u, pane->m_arObjects.size()) << "splitters";
        if (c.figures == 2) {
            EXPECT_EQ(nullptr, pane->GetStock()) << "no index without a third figure";
            // Without a stock MakeAsk returns null, so the request checks below would have nothing
            // to read.
            continue;
        }
        int length = 0;
        // A null stock reference makes the pane ask for its own index. The array is owned here and
        // released with delete[].
        std::unique_ptr<BYTE[]> ask(pane->MakeAsk(nullptr, 3, &length, 0, nullptr, nullptr, nullptr));
        ASSERT_EQ(28, length);
        // The request type is the first word of the packet.
        EXPECT_EQ(c.ask, ReadField<WORD>(ask.get(), 0));
    }
}

TEST_F(AdlPaneTest, DayAnswersRepeatAMissingValue) {
    auto adl = MakeAdlPane(21);
    // The second point's 0 takes over 40 from the first, while -5 is a real value and stays,
    // giving 40, 40, -5.
    Deliver(*adl, TrendAdlDayAnswer(0x0704, adl.get(), index->code, {{3000, 100, 40}, {3010, 200, 0}, {3020, 300, -5}}));
    ASSERT_EQ(3, adl->filledCount);
    EXPECT_EQ((std::vector<int>{40, 40, -5}), std::vector<int>(adl->minuteAdl.begin(), adl->minuteAdl.begin() + 3));
    auto power = MakeAdlPane(23);
    // Buy and sell are carried separately: the second minute's buy of 0 becomes 7, and its sell of
    // 4 is kept.
    Deliver(*power, TrendAdlDayAnswer(0x0706, power.get(), index->code, {{3000, 100, 7, 9}, {3001, 150, 0, 4}}));
    ASSERT_EQ(2, power->filledCount);
    EXPECT_EQ(7, power->minuteBuy[1]);
    EXPECT_EQ(4, power->minuteSell[1]);
    auto longShort = MakeAdlPane(22);
    std::string bytes = TrendAdlDayAnswer(0x0705, longShort.get(), index->code, {{3000, 100, 0}});
    // The two counts are 16-bit fields at 10 and 12 of the point, which the LONG-based helper
    // cannot place, so they are written over its zeros. The expected value is 12 - 5 = 7.
    Put(bytes, 100 + 10, static_cast<SHORT>(12));
    Put(bytes, 100 + 12, static_cast<SHORT>(5));
    Deliver(*longShort, bytes);
    EXPECT_EQ(7, longShort->minuteLongShort[0]);
}

// The answer's cumulative volumes 100 and 300 make 200 for the second minute. The quote then
// reports a total of 250, below 300, so neither the minute's volume nor the total may move, yet
// its price and ADL value are still taken.
TEST_F(AdlPaneTest, AQuoteWhoseVolumeWentBackAddsNothing) {
    auto adl = MakeAdlPane(21);
    Deliver(*adl, TrendAdlDayAnswer(0x0704, adl.get(), index->code, {{3000, 100, 1}, {3010, 300, 2}}));
    std::string quote;
    Put(quote, 0, static_cast<WORD>(0x0A01));
    Put(quote, 16, 1);
    Put(quote, 20, index->code);
    Put(quote, 28, static_cast<WORD>(1));
    // The quote body starts at byte 52; within it 12 holds the price, 16 the cumulative volume and
    // 60 the ADL value that TakeQuotedMinute reads.
    Put(quote, 52 + 12, static_cast<LONG>(3020));
    Put(quote, 52 + 16, static_cast<DWORD>(250));
    Put(quote, 52 + 60, static_cast<LONG>(9));
    // Extends the body to 80 bytes, so fields that were not set read as zero.
    quote.resize(52 + 80, '\0');
    Deliver(*adl, quote);
    EXPECT_EQ(200, adl->minuteVolume[1]) << "never below the answer's minute";
    EXPECT_EQ(300, adl->totalVolume);
    EXPECT_EQ(9, adl->minuteAdl[1]);
    const int price = adl->minutes[1].price;
    EXPECT_EQ(3020, price);
}

TEST_F(AdlPaneTest, CursorKeysStartMoveAndHideTheCross) {
    clock.SetLocal(2024, 1, 5, 10, 30, 0);
    constexpr DWORD kCross = 0x200;
    // Expected values are for a pane with five filled minutes, so index 4 is the last one. Keys
    // are Windows virtual-key codes: 27 Escape, 37 Left, 39 Right, 35 End, 36 Home, 13 Enter.
    struct Case {
        const char* what;
        int cursorBefore;
        UINT key;
        BOOL taken;
        int cursorAfter;
        bool crossOption;
    };
    const Case cases[] = {
        {"Escape without a cursor passes but clears the option", -1, 27, FALSE, -1, false},
        {"Escape hides a shown cursor", 2, 27, TRUE, -1, false},
        {"Left starts at the last filled minute", -1, 37, TRUE, 4, true},
        {"Right starts at the first visible minute", -1, 39, TRUE, 0, true},
        {"Left steps back", 3, 37, TRUE, 2, false},
        {"Left at the first minute passes", 0, 37, FALSE, 0, false},
        {"Right stops at the last filled minute", 4, 39, TRUE, 4, false},
        {"End goes to the last filled minute", 1, 35, TRUE, 4, false},
        {"Home goes to the first visible minute", 3, 36, TRUE, 0, false},
        {"Enter is taken and leaves the cursor", 2, 13, TRUE, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pane for each case keeps cursor state from leaking between cases; the option bits
        // are global and have to be reset by hand.
        auto pane = MakeAdlPane(21);
        Deliver(*pane, TrendAdlDayAnswer(0x0704, pane.get(), index->code,
                                         {{3000, 100, 1}, {3010, 200, 2}, {3005, 300, 3}, {3020, 400, 4}, {3015, 500, 5}}));
        ASSERT_EQ(5, pane->filledCount);
        GetPublicData()->ClearOptionBits(kCross, 0);
        if (c.cursorBefore >= 0)
            pane->MoveCursor(c.cursorBefore, 0, &view);
        else
            GetPublicData()->SetOptionBits(kCross, 0);
        // Only Escape without a cursor starts with the option set, to show that the key clears it.
        // For the other cases it is cleared after the cursor is placed, so a set bit at the end
        // comes from the key itself, as with Left or Right when no cursor is shown.
        if (c.key != 27 || c.cursorBefore >= 0)
            GetPublicData()->ClearOptionBits(kCross, 0);
        EXPECT_EQ(c.taken, pane->OnKeyDown(c.key, 1, 0, &view));
        EXPECT_EQ(c.cursorAfter, pane->GetCursorIndex());
        // The cursor mode follows the index: 1 while a minute is marked, 0 when the index is -1.
        EXPECT_EQ(c.cursorAfter >= 0 ? 1 : 0, pane->GetCursorMode());
        EXPECT_EQ(c.crossOption, GetPublicData()->TestOptionBits(kCross, 0) != 0);
    }
}

TEST_F(AdlPaneTest, ThePagesDataRequestSendsThePanesAsk) {
    for (const int kind : {21, 31, 23}) {
        SCOPED_TRACE(kind);
        // The frame is shared by all kinds, so records from the kind before must go first.
        frame.sent.clear();
        auto pane = MakeAdlPane(kind);
        pane->RequestData();
        ExpireWaiting();
        std::vector<WORD> types;
        for (const std::vector<BYTE>& record : SentTrendRecords(frame))
            types.push_back(ReadField<WORD>(record.data(), 0));
        // Exactly one record is expected: the third figure's request takes the place of the plain
        // day request instead of joining it.
        EXPECT_EQ((std::vector<WORD>{pane->askType}), types);
    }
}

TEST_F(AdlPaneTest, ShiftEnterPressesTheFramesInformationButton) {
    auto pane = MakeAdlPane(21);
    line_testing::CommandWindow window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    // The command is expected at the frame's window, so the recording window is put in its place.
    frame.window = window.GetSafeHwnd();
    EXPECT_TRUE(pane->OnKeyDown(13, 1, 0, &view));
    // Enter by itself is reported as handled but must send no command.
    EXPECT_TRUE(window.commands.empty()) << "Enter alone";
    window.ShowWindow(SW_SHOW);
    window.SetFocus();
    platform::testing::KeyDown(VK_SHIFT);
    EXPECT_TRUE(pane->OnKeyDown(13, 1, 0, &view));
    // Shift is released before the check so the simulated key does not stay down for later code.
    platform::testing::KeyUp(VK_SHIFT);
    EXPECT_EQ((std::vector<UINT>{29875}), window.commands);
    // The handle is cleared before the window is destroyed, so the frame never holds a dead one.
    frame.window = nullptr;
    window.DestroyWindow();
}

TEST_F(AdlPaneTest, TheCursorMinuteShowsItsClockOnTheMarketsDay) {
    clock.SetLocal(2024, 1, 5, 10, 30, 0);
    auto pane = MakeAdlPane(21);
    Deliver(*pane, TrendAdlDayAnswer(0x0704, pane.get(), index->code, {{3000, 100, 1}, {3030, 250, 2}}));
    // Index 1 is the second minute, shown as 09:31. Its volume is the difference of the cumulative
    // figures, 250 - 100 = 150.
    pane->MoveCursor(1, 0, &view);
    CStringArray texts;
    ASSERT_EQ(4, pane->CursorValueTexts(&texts)->GetSize());
    EXPECT_EQ(CString("+09:31"), texts[0]);
    EXPECT_EQ(CString("+150"), texts[3]) << "the minute's own volume, marked for its colour";
    // The same array still holds four texts from the call above, so a size of 0 shows that it is
    // emptied and not merely left alone.
    pane->MoveCursor(-1, 0, &view);
    EXPECT_EQ(0, pane->CursorValueTexts(&texts)->GetSize()) << "no cursor, no values";
}

TEST_F(AdlPaneTest, ZoomStaysWithinItsSteps) {
    auto pane = MakeAdlPane(22);
    // Pairs of step and resulting zoom, applied in turn to one pane: the first and last try to go
    // below 0 and stay there.
    const std::pair<int, int> steps[] = {{-1, 0}, {1, 1}, {-1, 0}, {-1, 0}};
    for (const auto& [delta, expected] : steps) {
        pane->StepZoom(delta);
        EXPECT_EQ(expected, pane->zoomStep) << delta;
    }
    // Set directly to the upper bound, so one more step shows the clamp.
    pane->zoomStep = 7;
    pane->StepZoom(1);
    EXPECT_EQ(7, pane->zoomStep) << "seven is the widest";
    // Key 40 is Down. It returns 0 although it does change the zoom from 7 to 6.
    EXPECT_EQ(0, pane->OnKeyDown(40, 0, 0));
    EXPECT_EQ(6, pane->zoomStep) << "Down narrows";
}

TEST_F(AdlPaneTest, TitlesNameTheThirdFigureAndTheKindGoesToThePageFile) {
    const std::pair<int, const char*> kinds[] = {{21, "ADL 指标"}, {31, "多空指标"}, {23, "买卖力道"}};
    for (const auto& [kind, name] : kinds) {
        SCOPED_TRACE(kind);
        auto pane = MakeAdlPane(kind);
        std::vector<CToptextType> items;
        pane->GetTopTexts(&items);
        // The first entry comes from the base; the pane adds the line, the volumes and the third
        // figure's name in that order.
        ASSERT_EQ(4u, items.size());
        EXPECT_EQ(CString("分时"), items[1].text);
        EXPECT_EQ(CString("成交量"), items[2].text);
        EXPECT_EQ(CString(name), items[3].text);
        // A default-constructed pane has kind 0 and no third figure, so the kind compared below
        // can only have come from the stored bytes.
        CCutMajorIndexADLBBI loaded;
        LoadStoredBytes(loaded, StoredBytes(*pane));
        EXPECT_EQ(kind, loaded.paneKind);
    }
}

} // namespace trend_testing

namespace trend_testing {

TEST_F(AdlPaneTest, TheCompactFormGivesThePriceChartItsValueAxisAndTakesItAway) {
    auto pane = MakeAdlPane(21);
    CGraphics* graphics = pane->trendFigure->GetGraphics();
    // Kept from before any compact call, to compare with the layout after the form is switched off
    // again.
    const CRect plain = graphics->GetChartRect();
    pane->SetCompactMode(1);
    // HasStyle gives back the matching bits, so both must be present for equality.
    EXPECT_EQ(0x20020u, graphics->HasStyle(0x20020));
    // The same flag again changes nothing, even when the style was taken away meanwhile.
    graphics->RemoveStyle(0x20020);
    // The bits stay absent, which proves that the repeated flag returned early and did not apply
    // the style again.
    pane->SetCompactMode(1);
    EXPECT_EQ(0u, graphics->HasStyle(0x20020));
    pane->SetCompactMode(0);
    EXPECT_EQ(0u, graphics->HasStyle(0x20020));
    // Switching off also lays the pane out again, and the chart rectangle must come back exactly.
    EXPECT_EQ(plain, graphics->GetChartRect());
}

} // namespace trend_testing
