// The trend pane's cross cursor on the keys: it comes up at the visible end a key points from,
// steps over the filled minutes only, and Escape hides it once, then leaves the key to the page.
#include "lmr/chart/trend/draw_trend_price.h"
#include "lmr/chart/trend/draw_trend_volume.h"
#include "lmr/chart/trend/trend_pane_test_support.h"
#include "lmr/settings/public_data.h"
#include "platform/window/input_api.h"

#include <gtest/gtest.h>

namespace trend_testing {
namespace {

// Drives a pane that already holds thirty minutes through its key and pointer handlers and reads
// the cursor back from the pane's own fields. The fixture delivers the day's answer, and
// ExpectCrossOn compares the pane's slot and cross point with the price chart's geometry and both
// charts' cursor slots. Within a test the steps build on each other, since every key starts from
// where the last one left the cursor. The pointer test also depends on an option kept in the
// public data, outside the pane.
constexpr UINT kEnter = 13;
constexpr UINT kEscape = 27;
constexpr UINT kEnd = 35;
constexpr UINT kHome = 36;
constexpr UINT kLeft = 37;
constexpr UINT kRight = 39;

class TrendCursorTest : public TrendPaneTest {
protected:
    void SetUp() override {
        TrendPaneTest::SetUp();
        pane = MakePane();
        std::vector<Item> items;
        DWORD total = 0;
        // The volume handed over is a running total, 100 more each minute up to 3000, while the
        // price repeats every five slots. Slots 3 and 8 therefore both cost 10030, which is why
        // the checks compare the slot as well as the height.
        for (int i = 0; i < kFilled; ++i) {
            total += 100;
            items.push_back({10000 + 10 * (i % 5), total});
        }
        Deliver(*pane, DayAnswer(0x0E06, pane.get(), stock->code, items));
        // The expected slots below are worked out from kFilled, so a short day has to stop the
        // test here.
        ASSERT_EQ(kFilled, pane->filledCount);
    }
    // The cross stands on the slot's column and on its price.
    void ExpectCrossOn(int slot) {
        EXPECT_EQ(slot, pane->cursorIndex);
        EXPECT_EQ(static_cast<LONG>(pane->trendFigure->GetSlotX(slot)), pane->m_ptCross.x);
        EXPECT_EQ(pane->trendFigure->ValueToY(pane->minutes[static_cast<size_t>(slot)].price), pane->m_ptCross.y);
        EXPECT_EQ(slot, pane->trendFigure->cursorIndex) << "the price chart follows";
        EXPECT_EQ(slot, pane->volumeFigure->cursorIndex) << "the volume chart follows";
    }

    static constexpr int kFilled = 30;
    std::unique_ptr<CCutStockTrend> pane;
};

TEST_F(TrendCursorTest, TheKeysMoveTheCrossOverTheFilledMinutes) {
    const struct {
        const char* what;
        UINT key;
        int slot;
    } steps[] = {
        {"Right brings the cursor up at the first visible minute", kRight, 0},
        {"Right steps one minute", kRight, 1},
        {"End goes to the newest filled minute, not the day's end", kEnd, kFilled - 1},
        {"Right stays on the newest minute", kRight, kFilled - 1},
        {"Left steps back", kLeft, kFilled - 2},
        {"Home goes to the first visible minute", kHome, 0},
        {"Enter shows the cursor where it is", kEnter, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(pane->OnKeyDown(step.key, 1, 0, &view));
        EXPECT_EQ(1, pane->GetCursorMode());
        ExpectCrossOn(step.slot);
    }
    // Home and Enter left the cursor on slot 0, so there is no slot further left to step to.
    EXPECT_FALSE(pane->OnKeyDown(kLeft, 1, 0, &view)) << "before the day's first minute the key is the page's";
}

TEST_F(TrendCursorTest, TheCrossCarriesThePriceAndTheDateAndTimeOfItsMinute) {
    // Prices step 10000, 10010, ... 10040 and again; slot 3 is the fourth minute of the day.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pane->OnKeyDown(kRight, 1, 0, &view));
    ASSERT_EQ(3, pane->cursorIndex);
    EXPECT_EQ(" 10.03", std::string(pane->cursorValueLabel));
    EXPECT_EQ("01/05-09:33", std::string(pane->cursorTimeLabel)) << "the trade day and the minute";
    ASSERT_TRUE(pane->OnKeyDown(kEscape, 1, 0, &view));
    EXPECT_TRUE(pane->cursorValueLabel.IsEmpty() && pane->cursorTimeLabel.IsEmpty())
        << "hidden with the cross";
    // In the tick chart the slot's link is the tick's own time, seconds and all.
    pane->AddStyle(CCutStockTrend::TrendStyleTick);
    // The tick style reads the slot's time from this field: 93005 is 09:30:05, where the same slot
    // counted in minutes was 09:33.
    pane->minutes[3].volume = 93005;
    // Escape reset the cursor, so it takes four presses again to reach slot 3.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(pane->OnKeyDown(kRight, 1, 0, &view));
    ASSERT_EQ(3, pane->cursorIndex);
    EXPECT_EQ("01/05-09:30:05", std::string(pane->cursorTimeLabel));
    ASSERT_TRUE(pane->OnKeyDown(kEscape, 1, 0, &view));
    // The tick style is taken off first, so that the empty labels below can only come from the
    // date caption style.
    pane->RemoveStyle(CCutStockTrend::TrendStyleTick);
    pane->AddStyle(CCutStockTrend::TrendStyleDateCaption);
    ASSERT_TRUE(pane->OnKeyDown(kRight, 1, 0, &view));
    EXPECT_TRUE(pane->cursorValueLabel.IsEmpty() && pane->cursorTimeLabel.IsEmpty())
        << "the past-date pane has none";
}

TEST_F(TrendCursorTest, EscapeHidesTheCrossOnceThenLeavesTheKeyToThePage) {
    // From hidden, Left comes up at the newest filled minute, slot 29, the opposite end from
    // Right.
    EXPECT_TRUE(pane->OnKeyDown(kLeft, 1, 0, &view));
    ExpectCrossOn(kFilled - 1);
    EXPECT_TRUE(pane->OnKeyDown(kEscape, 1, 0, &view));
    EXPECT_EQ(0, pane->GetCursorMode());
    EXPECT_EQ(-1, pane->cursorIndex);
    EXPECT_FALSE(pane->OnKeyDown(kEscape, 1, 0, &view));
    EXPECT_FALSE(pane->OnKeyDown('A', 1, 0, &view)) << "other keys are not the cursor's";
}

TEST_F(TrendCursorTest, ThePointerTakesTheCursorOnceTheKeyboardSwitchedItOn) {
    const CRect chart = pane->trendFigure->GetGraphics()->GetChartRect();
    // Gives a point in the slot's column at half the chart's height, also for slots that are not
    // filled yet. The height does not depend on the slot's price, so the test can tell the
    // pointer's height from the price's.
    const auto over = [&](int slot) {
        return CPoint(static_cast<int>(pane->trendFigure->GetSlotX(slot)), chart.CenterPoint().y);
    };
    // The option outlives the pane, so it is cleared at the start to make the first move find the
    // keyboard's cursor off.
    GetPublicData()->ClearOptionBits(CCutBase::kCrossOption, 0);
    EXPECT_EQ(10, pane->HitTestHandles(over(10).x, over(10).y, &view, WM_MOUSEMOVE, 0)) << "the slot under it";
    EXPECT_EQ(-1, pane->cursorIndex) << "without the keyboard's cursor the pointer only points";

    // This key press is what switches the option on; the same pointer move as above now takes the
    // cursor to slot 10.
    ASSERT_TRUE(pane->OnKeyDown(kRight, 1, 0, &view));
    pane->HitTestHandles(over(10).x, over(10).y, &view, WM_MOUSEMOVE, 0);
    EXPECT_EQ(10, pane->cursorIndex);
    EXPECT_EQ(over(10).y, pane->m_ptCross.y) << "the cross stands at the pointer's height";
    // Slot 50 lies beyond the last filled slot, 29.
    pane->HitTestHandles(over(kFilled + 20).x, over(10).y, &view, WM_MOUSEMOVE, 0);
    EXPECT_EQ(10, pane->cursorIndex) << "past the filled minutes the cursor stays";

    EXPECT_TRUE(pane->MoveHandle(1, over(20).x, over(20).y, &view, 0));
    EXPECT_EQ(20, pane->cursorIndex) << "a drag takes the cursor along";
    EXPECT_EQ(::LoadCursor(nullptr, MAKEINTRESOURCE(28550)), pane->GetHandleCursor(1));
    // Cleared again so that the option set by the key press does not carry over into later tests.
    GetPublicData()->ClearOptionBits(CCutBase::kCrossOption, 0);
}

} // namespace
} // namespace trend_testing
