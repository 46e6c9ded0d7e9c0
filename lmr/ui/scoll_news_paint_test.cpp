// The news bar's strip: measuring, scrolling, wrapping, pausing and painting.
#include "lmr/ui/scoll_news_ctrl.h"

#include "lmr/ui/scoll_news_test_support.h"

#include "platform/base/profile.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_api.h"

#include <vector>

namespace {

using news_testing::NewsBarTest;
using platform::testing::AdvanceClock;

class NewsBarPaintTest : public NewsBarTest {
protected:
    // Makes a single-line bar with two items, and parks the pointer off it so that no item stops
    // the strip by chance. An interval of 0 gives a bar that stands still.
    CScollNewsCtrl* MakeNewsBar(int interval = 80) {
        WriteNews("[1]\r\na=第一条\r\nb=新闻\r\n[2]\r\na=第二条\r\nb=新闻\r\n");
        // Step and item gap stay at their defaults; the tests count on 3 and 5 pixels.
        NewsBarSettings stored = DefaultNewsBarSettings();
        stored.flags = kNewsBarSingleLine | kNewsBarNews;
        stored.scrollInterval = interval;
        const CString profile = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
        ::WritePrivateProfileStruct("ZovDynNews", "ZovDynNews", &stored, sizeof stored, profile);
        CScollNewsCtrl* bar = MakeBar();
        // Away from the bar.
        ::SetCursorPos(790, 590);
        return bar;
    }
    // SetCursorPos takes screen coordinates, while the view and the hit test work in client ones.
    static CPoint ScreenOf(CScollNewsCtrl* bar, CPoint client) {
        bar->ClientToScreen(&client);
        return client;
    }
    platform::testing::FakeClock clock;
};

TEST_F(NewsBarPaintTest, EachTickMovesThreePixelsAndTheStripWrapsAfterItsEnd) {
    CScollNewsCtrl* bar = MakeNewsBar();
    ASSERT_NE(bar, nullptr);
    const CScollNewsCtrl::general_attribs& first = *bar->GetItem(0);
    const CScollNewsCtrl::general_attribs& second = *bar->GetItem(1);
    EXPECT_EQ(second.rect.left, first.rect.right + 5) << "the gap after each item";
    // Both items have a gap after them, the last one too, and the 20 pixels come on top of it.
    EXPECT_EQ(bar->GetStripLength(), first.rect.Width() + second.rect.Width() + 2 * 5 + 20)
        << "the last item is followed by 20 pixels more";
    EXPECT_EQ(bar->GetScrollOffset(), 0);
    AdvanceClock(clock, 80);
    EXPECT_EQ(bar->GetScrollOffset(), 3);
    // Just enough ticks to pass the end, counted from offset 3. For a length of 100 that is 97 / 3
    // + 1 = 33, and 3 + 33 * 3 = 102 is the first offset above 100. Standing exactly on the length
    // does not wrap yet.
    const int ticks = (bar->GetStripLength() - 3) / 3 + 1;
    for (int i = 0; i < ticks; ++i)
        AdvanceClock(clock, 80);
    EXPECT_EQ(bar->GetScrollOffset(), 1) << "past the strip's length it starts again";
}

TEST_F(NewsBarPaintTest, ThePointerRestingOnAnItemStopsTheStrip) {
    CScollNewsCtrl* bar = MakeNewsBar();
    ASSERT_NE(bar, nullptr);
    const CRect view = bar->GetView();
    // Right of the move grip, on the first item.
    const CPoint client(view.left + 40, view.CenterPoint().y);
    ASSERT_FALSE(bar->IsOnGrip(client));
    ASSERT_EQ(bar->HitTest(client), 0);
    const CPoint onItem = ScreenOf(bar, client);
    ::SetCursorPos(onItem.x, onItem.y);
    // This tick still moves the strip, since the pointer is noticed only after the step. The
    // resting offset is therefore read after it.
    AdvanceClock(clock, 80);
    const int stopped = bar->GetScrollOffset();
    for (int i = 0; i < 5; ++i)
        AdvanceClock(clock, 80);
    EXPECT_EQ(bar->GetScrollOffset(), stopped);
    ::SetCursorPos(790, 590);
    // Two ticks for one step: the first notices that the pointer has gone, the second moves the
    // strip.
    AdvanceClock(clock, 80);
    AdvanceClock(clock, 80);
    EXPECT_EQ(bar->GetScrollOffset(), stopped + 3) << "moving off the bar lets it run again";
}

TEST_F(NewsBarPaintTest, ThePointerOnTheMoveGripLetsTheStripRunOnScreen) {
    CScollNewsCtrl* bar = MakeNewsBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsFloating());
    const CRect view = bar->GetView();
    const CPoint grip(view.left + 5, view.top + 5);
    ASSERT_TRUE(bar->IsOnGrip(grip));
    const CPoint onGrip = ScreenOf(bar, grip);
    ::SetCursorPos(onGrip.x, onGrip.y);
    // Reads one row of pixels through the middle of the view, leaving out the first 30, where the
    // grip and its icon stay in place.
    const auto picture = [&] {
        std::vector<COLORREF> row;
        for (int x = view.left + 30; x < view.right; ++x)
            row.push_back(platform::WindowPixel(bar->m_hWnd, {x, view.CenterPoint().y}));
        return row;
    };
    // One tick with the pointer already on the grip, so that both pictures are taken under the
    // same conditions.
    AdvanceClock(clock, 80);
    const int offset = bar->GetScrollOffset();
    const std::vector<COLORREF> before = picture();
    for (int i = 0; i < 4; ++i)
        AdvanceClock(clock, 80);
    EXPECT_EQ(bar->GetScrollOffset(), offset + 4 * 3) << "the grip is no item: the strip runs on";
    // The offset alone could advance without a repaint, so the pixels are compared too.
    EXPECT_NE(picture(), before) << "and the view shows it moving";
}

TEST_F(NewsBarPaintTest, AFloatingMultiLineBarHasItsButtonAtTheRightOfItsTitleStrip) {
    WriteNews("[1]\r\na=第一条\r\nb=新闻\r\n");
    NewsBarSettings stored = DefaultNewsBarSettings();
    // Set on purpose to multi-line, as only a floating multi-line bar has a title strip; a
    // single-line bar has its button beside the items.
    stored.flags = kNewsBarMultiLine | kNewsBarNews;
    const CString profile = GetUserPath(kUserPathSettings, 0) + "Quillmere.ini";
    ::WritePrivateProfileStruct("ZovDynNews", "ZovDynNews", &stored, sizeof stored, profile);
    CScollNewsCtrl* bar = MakeBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsFloating());
    CRect client;
    bar->GetClientRect(&client);
    CWnd* button = bar->GetDlgItem(kNewsBarMenuButton);
    ASSERT_NE(button, nullptr);
    CRect placed;
    button->GetWindowRect(&placed);
    // The button's rectangle comes in screen coordinates and has to be made relative to the bar
    // before it is compared.
    bar->ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(client.right - 17, 0, client.right, 20))
        << "in the title strip, not over the items";
    // The view begins below the title strip, so the items and the button do not overlap.
    EXPECT_EQ(bar->GetView().top, 20);
}

TEST_F(NewsBarPaintTest, WithInterval0NoTimerRunsAndTheStripStandsStill) {
    CScollNewsCtrl* bar = MakeNewsBar(0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetTimerId(), 0u);
    // Ten times the interval that the other tests use, enough for a timer to show itself if one
    // were running.
    AdvanceClock(clock, 800);
    EXPECT_EQ(bar->GetScrollOffset(), 0);
}

TEST_F(NewsBarPaintTest, TheWrappedPartOfTheViewHitsTheItemsOfTheStripsStart) {
    CScollNewsCtrl* bar = MakeNewsBar(0);
    ASSERT_NE(bar, nullptr);
    // Wide enough for the strip's start to appear again behind its end. The checks below expect
    // that start at the left of the view as well.
    bar->MoveWindow(0, 0, 900, 26);
    platform::testing::RunUntilIdle();
    const int length = bar->GetStripLength();
    const CRect view = bar->GetView();
    ASSERT_LT(length + 20, view.Width()) << "a strip shorter than the view";
    const int y = view.CenterPoint().y;
    EXPECT_EQ(bar->HitTest(CPoint(view.left + 2, y)), 0);
    EXPECT_EQ(bar->HitTest(CPoint(view.left + length + 2, y)), 0) << "the start follows the end";
    // The second item in the repeated part: one strip length further on, at the same place within
    // the strip.
    EXPECT_EQ(bar->HitTest(CPoint(view.left + length + bar->GetItem(1)->rect.left + 2, y)), 1);
    // Two pixels inside the item's right edge and still a miss, because HitTest leaves out the
    // last 5 pixels of each rectangle.
    EXPECT_EQ(bar->HitTest(CPoint(view.left + bar->GetItem(0)->rect.right - 2, y)), -1)
        << "the gap is no item";
    // The painted view shows the strip's text again after its end, on the scroll background.
    const auto textColumns = [&](int from, int to) {
        // Counts the pixel columns that hold at least one pixel other than 0, the value taken as
        // background here.
        int columns = 0;
        for (int x = from; x < to; ++x) {
            bool text = false;
            for (int row = view.top; row < view.bottom && !text; ++row)
                text = platform::WindowPixel(bar->m_hWnd, {x, row}) != 0;
            columns += text ? 1 : 0;
        }
        return columns;
    };
    // Without this check two blank stretches would pass the comparison that follows.
    EXPECT_GT(textColumns(view.left, view.left + length), 20);
    EXPECT_EQ(textColumns(view.left, view.left + length),
              textColumns(view.left + length, view.left + 2 * length));
}

TEST_F(NewsBarPaintTest, ResizingASingleLineBarKeepsTheMiddleItemAtTheLeft) {
    CScollNewsCtrl* bar = MakeNewsBar(0);
    ASSERT_NE(bar, nullptr);
    // The size message makes the bar look up its middle item and lay itself out again; both are
    // done before the offset is read.
    bar->MoveWindow(0, 0, 280, 26);
    platform::testing::RunUntilIdle();
    // The item under the middle of the new view, the strip standing at 0 before.
    const int middle = (280 - 17) / 2;
    int kept = -1;
    // Uses the rectangles from after the resize. The new width does not alter them, as single-line
    // items are measured against a fixed length and not against the view.
    for (int i = 0; i < bar->GetItemCount(); ++i)
        if (middle >= bar->GetItem(i)->rect.left && middle < bar->GetItem(i)->rect.right)
            kept = i;
    // If the middle fell into a gap there would be no item to keep, and the test would have
    // nothing to compare.
    ASSERT_GE(kept, 0);
    // The offset is the end of the kept item plus its gap of 5. For the last item the 20 extra
    // pixels are added, which makes it the whole strip length.
    EXPECT_EQ(bar->GetScrollOffset(),
              bar->GetItem(kept)->rect.right + 5 + (kept + 1 == bar->GetItemCount() ? 20 : 0))
        << "the item after the middle one starts the view";
}

} // namespace
