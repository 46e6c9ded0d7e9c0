#include "common/controls/zov_scroll_bar.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/backend/headless_testing.h"
#include "platform/testing/fake_clock.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

namespace {

using platform::testing::AdvanceClock;
using platform::testing::RunUntilIdle;

constexpr int kSkinTile = 10;

// Tile (column, row) of the test skin: every tile one colour of its own.
COLORREF skinTileColour(int column, int row) {
    return RGB(20 + column * 25, 40 + row * 70, 200);
}

HBITMAP makeTestSkin() {
    HBITMAP skin = CreateBitmap(9 * kSkinTile, 3 * kSkinTile, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, skin);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 9; ++column) {
            RECT tile{column * kSkinTile, row * kSkinTile, (column + 1) * kSkinTile, (row + 1) * kSkinTile};
            HBRUSH brush = CreateSolidBrush(skinTileColour(column, row));
            FillRect(dc, &tile, brush);
            DeleteObject(brush);
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    return skin;
}

struct ScrollRecord {
    UINT message;
    int code;
    int position;
    LPARAM lParam;
};

// The bar's parent: records the scroll messages and, when asked, moves the bar as a list would.
class SkinBarHost : public CWnd {
public:
    std::vector<ScrollRecord> received;
    CScrollBar* follow = nullptr; // the bar whose position follows line and page codes
    int lineStep = 1, pageStep = 10;

    std::vector<int> Codes() const {
        std::vector<int> out;
        for (const auto& r : received)
            out.push_back(r.code);
        return out;
    }

protected:
    LRESULT OnVertical(WPARAM wParam, LPARAM lParam) { return Record(WM_VSCROLL, wParam, lParam); }
    LRESULT OnHorizontal(WPARAM wParam, LPARAM lParam) { return Record(WM_HSCROLL, wParam, lParam); }
    LRESULT Record(UINT message, WPARAM wParam, LPARAM lParam) {
        received.push_back({message, LOWORD(wParam), static_cast<short>(HIWORD(wParam)), lParam});
        if (follow) {
            int pos = follow->GetScrollPos();
            switch (LOWORD(wParam)) {
            case SB_LINEUP:
                pos -= lineStep;
                break;
            case SB_LINEDOWN:
                pos += lineStep;
                break;
            case SB_PAGEUP:
                pos -= pageStep;
                break;
            case SB_PAGEDOWN:
                pos += pageStep;
                break;
            default:
                return 0;
            }
            follow->SetScrollPos(pos);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SkinBarHost, CWnd)
ON_MESSAGE(WM_VSCROLL, &SkinBarHost::OnVertical)
ON_MESSAGE(WM_HSCROLL, &SkinBarHost::OnHorizontal)
END_MESSAGE_MAP()

class ZovScrollBarTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        skin = makeTestSkin();
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr));
    }
    void MakeBar(DWORD direction, CWnd* parent = nullptr) {
        const CRect place = direction == SBS_VERT ? CRect(20, 20, 40, 120) : CRect(20, 20, 120, 40);
        ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | direction, place, parent ? parent : &host, 7));
        const CRect fitted = bar.SetBitmap(skin);
        bar.MoveWindow(&fitted);
        SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 0, 0};
        bar.SetScrollInfo(&info);
        RunUntilIdle();
    }
    void TearDown() override {
        if (HasFailure())
            platform::WriteWindowPng(host.m_hWnd, "zov_scroll_bar_failure.png");
        bar.DestroyWindow();
        host.DestroyWindow();
        RunUntilIdle();
        DeleteObject(skin);
    }
    COLORREF At(int x, int y) { return platform::WindowPixel(bar.m_hWnd, {x, y}); }
    POINT Screen(int x, int y) {
        POINT p{x, y};
        ::ClientToScreen(bar.m_hWnd, &p);
        return p;
    }
    void Press(int x, int y) {
        platform::InjectMouse(WM_LBUTTONDOWN, Screen(x, y));
        RunUntilIdle();
    }
    void Release(int x, int y) {
        platform::InjectMouse(WM_LBUTTONUP, Screen(x, y));
        RunUntilIdle();
    }
    void Move(int x, int y) {
        platform::InjectMouse(WM_MOUSEMOVE, Screen(x, y));
        RunUntilIdle();
    }
    int Position() { return bar.GetScrollPos(); }

    HBITMAP skin = nullptr;
    SkinBarHost host;
    CZovScrollBar bar;
};

TEST_F(ZovScrollBarTest, TheBarIsOneTileThickAndPaintsEachPartFromItsTile) {
    MakeBar(SBS_VERT);
    CRect client;
    bar.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 10, 100));
    // 100 long, range 0..99, page 10: the inner 80 pixels hold an 8-pixel thumb at the top.
    EXPECT_EQ(At(5, 5), skinTileColour(0, 0));
    EXPECT_EQ(At(5, 12), skinTileColour(2, 0));
    EXPECT_EQ(At(5, 50), skinTileColour(3, 0));
    EXPECT_EQ(At(5, 95), skinTileColour(1, 0));

    Move(5, 95);
    EXPECT_EQ(At(5, 95), skinTileColour(1, 1)) << "hot arrow";
    Move(5, 12);
    EXPECT_EQ(At(5, 95), skinTileColour(1, 0));
    EXPECT_EQ(At(5, 12), skinTileColour(2, 1)) << "hot thumb";
    Move(5, 50);
    EXPECT_EQ(At(5, 12), skinTileColour(2, 0));
    EXPECT_EQ(At(5, 50), skinTileColour(3, 0)) << "the track has no hot look";
    Move(5, 95);
    platform::InjectMouse(WM_MOUSEMOVE, {150, 180}); // off the bar: the leave clears the hot look
    RunUntilIdle();
    EXPECT_EQ(At(5, 95), skinTileColour(1, 0));
}

TEST_F(ZovScrollBarTest, AHorizontalBarTakesTheRightHalfOfTheSkin) {
    MakeBar(SBS_HORZ);
    EXPECT_EQ(At(5, 5), skinTileColour(4, 0));
    EXPECT_EQ(At(12, 5), skinTileColour(6, 0));
    EXPECT_EQ(At(50, 5), skinTileColour(7, 0));
    EXPECT_EQ(At(95, 5), skinTileColour(5, 0));
    EXPECT_EQ(bar.HitTest({95, 500}), SB_LINEDOWN) << "across the bar is not examined";
}

TEST_F(ZovScrollBarTest, ThumbGeometryFollowsLengthPageAndPosition) {
    MakeBar(SBS_VERT);
    struct {
        int length, page, max, pos;
        CRect thumb, pageDown, lineDown;
    } cases[] = {
        {100, 10, 99, 0, {0, 10, 10, 18}, {0, 18, 10, 90}, {0, 90, 10, 100}},
        {100, 10, 99, 90, {0, 82, 10, 90}, {0, 90, 10, 90}, {0, 90, 10, 100}},
        {100, 10, 99, 45, {0, 46, 10, 54}, {0, 54, 10, 90}, {0, 90, 10, 100}},
        // A page covering the range: no thumb, the track fills the inner area.
        {100, 100, 99, 0, {0, 50, 10, 50}, {0, 50, 10, 90}, {0, 90, 10, 100}},
        // A tiny page still gets a 6-pixel thumb.
        {100, 1, 999, 0, {0, 10, 10, 16}, {0, 16, 10, 90}, {0, 90, 10, 100}},
        // Inner below 6 pixels: no thumb.
        {24, 10, 99, 0, {0, 10, 10, 10}, {0, 10, 10, 14}, {0, 14, 10, 24}},
        // Inner 0: each arrow takes half the length.
        {16, 10, 99, 0, {0, 8, 10, 8}, {0, 8, 10, 8}, {0, 8, 10, 16}},
        // A position set past the range keeps the thumb in the track.
        {100, 10, 99, 500, {0, 82, 10, 90}, {0, 90, 10, 90}, {0, 90, 10, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.length << " " << c.page << " " << c.max << " " << c.pos);
        bar.SetWindowPos(nullptr, 0, 0, kSkinTile, c.length, SWP_NOMOVE | SWP_NOZORDER);
        SCROLLINFO info{
            sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, 0, c.max, static_cast<UINT>(c.page), c.pos, 0};
        bar.SetScrollInfo(&info);
        EXPECT_EQ(bar.GetRect(SB_THUMBTRACK), c.thumb);
        EXPECT_EQ(bar.GetRect(SB_PAGEDOWN), c.pageDown);
        EXPECT_EQ(bar.GetRect(SB_LINEDOWN), c.lineDown);
        EXPECT_EQ(bar.GetRect(SB_PAGEUP), CRect(0, bar.GetRect(SB_LINEUP).bottom, 10, c.thumb.top));
    }
    EXPECT_EQ(bar.HitTest({5, -1}), -1);
    EXPECT_EQ(bar.HitTest({5, 500}), SB_LINEDOWN);
}

TEST_F(ZovScrollBarTest, PagingRepeatsAfterTheDelayPausesOffTheTrackAndStopsUnderTheThumb) {
    platform::testing::FakeClock clock;
    MakeBar(SBS_VERT);
    host.follow = &bar;
    Press(5, 80);
    EXPECT_EQ(host.Codes(), std::vector<int>{SB_PAGEDOWN});
    EXPECT_EQ(host.received[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(host.received[0].lParam, reinterpret_cast<LPARAM>(bar.m_hWnd));
    AdvanceClock(clock, 499);
    EXPECT_EQ(host.received.size(), 1u);
    AdvanceClock(clock, 1);
    EXPECT_EQ(host.received.size(), 2u) << "the first repeat after 500 ms";
    AdvanceClock(clock, 100);
    EXPECT_EQ(host.received.size(), 3u);
    Move(15, 80); // off the track: paused
    AdvanceClock(clock, 1000);
    EXPECT_EQ(host.received.size(), 3u);
    Move(5, 80);
    for (int i = 0; i < 20; ++i)
        AdvanceClock(clock, 100);
    // The thumb (at 10 + 0.8 x position) has arrived under y = 80 at position 80.
    EXPECT_EQ(Position(), 80);
    EXPECT_EQ(host.received.size(), 8u);
    Release(5, 80);
    for (int code : host.Codes())
        EXPECT_EQ(code, SB_PAGEDOWN) << "no SB_ENDSCROLL";
}

TEST_F(ZovScrollBarTest, HoldingTheLastArrowStepsUntilThePositionReachesTheMaximum) {
    platform::testing::FakeClock clock;
    MakeBar(SBS_VERT);
    host.follow = &bar;
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, 0, 12, 0, 9, 0};
    bar.SetScrollInfo(&info);
    Press(5, 95);
    EXPECT_EQ(At(5, 95), skinTileColour(1, 2)) << "pressed arrow";
    Move(5, 50);
    EXPECT_EQ(At(5, 95), skinTileColour(1, 0)) << "normal while the mouse is off it";
    Move(5, 95);
    EXPECT_EQ(At(5, 95), skinTileColour(1, 2));
    for (int i = 0; i < 10; ++i)
        AdvanceClock(clock, 100);
    EXPECT_EQ(Position(), 12);
    EXPECT_EQ(host.Codes(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
    Release(5, 95);
    EXPECT_EQ(At(5, 95), skinTileColour(1, 1)) << "released under the mouse: hot";
}

TEST_F(ZovScrollBarTest, AnIgnoredDragPutsTheThumbBackAndRepaintsTheTrack) {
    MakeBar(SBS_VERT);
    Press(5, 14);
    EXPECT_TRUE(host.received.empty()) << "a press on the thumb sends nothing";
    Move(5, 50);
    ASSERT_EQ(host.received.size(), 1u);
    EXPECT_EQ(host.received[0].code, SB_THUMBTRACK);
    EXPECT_EQ(host.received[0].position, 45);
    EXPECT_EQ(At(5, 50), skinTileColour(2, 2)) << "the dragged thumb is drawn pressed";
    EXPECT_EQ(At(5, 14), skinTileColour(3, 0)) << "the strip it left is track";
    Move(5, 500);
    EXPECT_EQ(host.received.back().position, 90) << "held to the last reachable position";
    Move(5, 50);
    Release(5, 50);
    ASSERT_EQ(host.received.size(), 4u);
    EXPECT_EQ(host.received.back().code, SB_THUMBPOSITION);
    EXPECT_EQ(host.received.back().position, 45);
    EXPECT_EQ(At(5, 50), skinTileColour(3, 0));
    EXPECT_EQ(At(5, 14), skinTileColour(2, 0));
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
    bar.GetScrollInfo(&info);
    EXPECT_EQ(info.nTrackPos, -1);
}

TEST_F(ZovScrollBarTest, ADoubleClickDoesNothingMore) {
    MakeBar(SBS_VERT);
    platform::testing::DoubleClick(bar.m_hWnd, {5, 80});
    EXPECT_EQ(host.Codes(), std::vector<int>{SB_PAGEDOWN}) << "only the first press pages";
}

TEST_F(ZovScrollBarTest, TheNotifyWindowGetsTheBarObjectAndWithoutOneNothingIsPassedOn) {
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, host.m_hWnd, nullptr));
    MakeBar(SBS_VERT, &plain);
    Press(5, 2); // a different place from the next press, which would make a double click
    Release(5, 2);
    EXPECT_TRUE(host.received.empty());
    bar.SetNotifyWnd(host.m_hWnd);
    Press(5, 95);
    Release(5, 95);
    ASSERT_EQ(host.received.size(), 1u);
    EXPECT_EQ(host.received[0].message, static_cast<UINT>(WM_VSCROLL));
    EXPECT_EQ(host.received[0].code, SB_LINEDOWN);
    EXPECT_EQ(host.received[0].lParam, reinterpret_cast<LPARAM>(&bar));
    bar.DestroyWindow();
    plain.DestroyWindow();
}

} // namespace
