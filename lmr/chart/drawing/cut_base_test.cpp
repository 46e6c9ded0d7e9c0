/*
 * Exercises the chart pane CCutBase, partly on a real window and partly on recording stubs.
 * PaneCursorTest puts the same stripes into an off-screen picture and a window, clicks, moves and
 * draws on the pane, and counts the pixels by which the two differ, so a complete erase gives
 * zero. ProbePane supplies two SlotFigure plots whose bar positions can be worked out by hand. The
 * notice tests at the end need no window: their pane holds objects that record each Layout and
 * InitSettings call. Between them stand tests of decimals and of the archived form.
 */
#include "lmr/chart/drawing/cut_base.h"

#include "lmr/chart/drawing/figures/draw_tip.h"
#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/drawing/figures/uo_minute_figure.h"
#include "lmr/chart/framework/archive_test_support.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/chart/tables/draw_box.h"
#include "lmr/settings/public_data.h"

#include "common/config/config_test_support.h"
#include "common/formula/output_line.h"
#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 160;
constexpr int kBarStep = 10;

// A figure whose bars stand every ten pixels from the left of its chart area.
class SlotFigure : public CUOMinuteFigure {
public:
    SlotFigure(const RECT& rect, const RECT& margins, int bars)
        : CUOMinuteFigure(rect, margins), m_bars(bars) {}
    // Gives -1 both outside the plot and right of the last bar. With the plot starting at x = 40,
    // x = 85 gives (85 - 40) / 10 = 4, while x = 165 gives 12, past the ten bars.
    int IndexAtPoint(POINT point, BOOL) override {
        // Without this check a point up to nine pixels left of the plot would count as bar 0,
        // because integer division rounds toward zero.
        if (!chartRect.PtInRect(point))
            return -1;
        const int index = (point.x - chartRect.left) / kBarStep;
        return index < m_bars ? index : -1;
    }
    // The middle of the bar: bar 4 gives 40 + 40 + 5 = 85.
    double GetSlotX(int index) override { return chartRect.left + index * kBarStep + kBarStep / 2; }
    // A click that the pane passes on is only noted: the object base would start dragging the figure.
    BOOL OnLButtonDown(UINT, int, int, CUOView*) override {
        ++clicks;
        return TRUE;
    }
    BOOL OnContextMenu(UINT, int, int, CUOView*, int*) override {
        ++menus;
        return TRUE;
    }
    int clicks = 0;
    int menus = 0;

private:
    int m_bars;
};

// The main figure takes rows 0 to 99 and the bottom one rows 100 to 139, so the last 20 rows of
// the pane belong to neither. The overrides give fixed answers in place of market data.
class ProbePane : public CCutBase {
public:
    ProbePane() : CCutBase(RECT{0, 0, kWidth, kHeight}, nullptr) {
        main = new SlotFigure(RECT{0, 0, kWidth, 100}, RECT{40, 14, 40, 0}, 10);
        bottom = new SlotFigure(RECT{0, 100, kWidth, 140}, RECT{40, 0, 40, 20}, 10);
        // Layout walks m_arFigures, while GetChild and GetChildCount read the child list, so each
        // figure has to be in both.
        for (CUOMinuteFigure* figure : {main, bottom}) {
            m_arFigures.push_back(figure);
            AddChild(figure);
        }
        m_bCursorTips = 1;
    }
    CUOMinuteFigure* GetMainFigure() override { return main; }
    CUOMinuteFigure* GetBottomFigure() override { return bottom; }
    BOOL ShowsRightValueAxis() const override { return rightAxis; }
    int GetDataCount() override { return 10; }
    void OnCursorIndex(int index, int, CUOView*) override {
        if (m_pTimeTip != nullptr)
            m_pTimeTip->SetTipText(index >= 0 ? "03/02-10:30" : "");
        if (m_pValueTip != nullptr)
            m_pValueTip->SetTipText("12.34");
    }
    CUOMinuteFigure* main;
    CUOMinuteFigure* bottom;
    BOOL rightAxis = TRUE;
};

class WindowUOView : public RecordingUOView {
public:
    CWnd* GetWnd() override { return &wnd; }
    CWnd wnd;
};

} // namespace

class PaneCursorTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        // Public data lives outside the fixture, so a cross option left on by an earlier test has
        // to be cleared here.
        GetPublicData()->ClearOptionBits(0xFFFFFFFF, 0);
        ColorProperty* pen = FindChartColor("移动光标线");
        ASSERT_NE(nullptr, pen);
        // A wide cursor pen: erasing must take all of it back.
        pen->width = 5;
        pen->penStyle = PS_SOLID;
        pen->colour = RGB(255, 255, 0);
        window =
            platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, kWidth, kHeight});
        ASSERT_NE(nullptr, window);
        platform::testing::RunUntilIdle();
        view.window = window;
        view.wnd.Attach(window);
        client = ::GetDC(window);
        clientDC.Attach(client);
        ASSERT_TRUE(view.GetMemPicture()->CreateCompatibleBitmap(&clientDC, kWidth, kHeight));
        memory.CreateCompatibleDC(&clientDC);
        old = memory.SelectObject(view.GetMemPicture());
        // Each stripe differs from its neighbours, so an erase that copies from the wrong place
        // shows up as differing pixels: x = 0 gives RGB(0, 40, 90) and x = 8 gives RGB(8, 48, 90).
        for (int x = 0; x < kWidth; x += 8)
            memory.FillSolidRect(x, 0, 8, kHeight, RGB(x % 200, 40 + x % 100, 90));
        // GDI lets a bitmap be selected into one memory DC at a time, so the picture is released
        // before the view copies from it.
        memory.SelectObject(old);
        view.RepaintFromPicture(RECT{0, 0, kWidth, kHeight});
        pane.AttachToView(&view, TRUE);
        pane.SetCursorMode(1);
    }
    void TearDown() override {
        // The pane frees its data while the view and window still exist. The wrappers then drop
        // their handles before ReleaseDC and DestroyWindow end them.
        pane.FreeData();
        clientDC.Detach();
        ::ReleaseDC(window, client);
        view.wnd.Detach();
        ::DestroyWindow(window);
    }
    // The window's pixels that differ from the off-screen picture.
    int DifferingPixels(const RECT& area = RECT{0, 0, kWidth, kHeight}) {
        // The window's pixels are copied out once; reading them one by one is slow.
        CBitmap shot;
        // Made from the window's DC, since a fresh memory DC holds a monochrome bitmap and would
        // give a copy without colours.
        shot.CreateCompatibleBitmap(&clientDC, kWidth, kHeight);
        CDC copy;
        copy.CreateCompatibleDC(&clientDC);
        CBitmap* previousShot = copy.SelectObject(&shot);
        copy.BitBlt(0, 0, kWidth, kHeight, &clientDC, 0, 0, SRCCOPY);
        CBitmap* before = memory.SelectObject(view.GetMemPicture());
        int differing = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x)
                differing += copy.GetPixel(x, y) != memory.GetPixel(x, y);
        }
        // Both bitmaps are taken out again: the view needs its picture back, and GDI does not
        // delete a bitmap that is still selected into a DC.
        memory.SelectObject(before);
        copy.SelectObject(previousShot);
        return differing;
    }
    HWND window = nullptr;
    HDC client = nullptr;
    CDC clientDC;
    CDC memory;
    CBitmap* old = nullptr;
    WindowUOView view;
    // Declared after the view, so it is destroyed first, while the view it was attached to still
    // exists.
    ProbePane pane;
};

// A click at (85, 60) hits the centre of bar 4. With the pen 5 wide, the cross covers columns 83
// to 87 and rows 58 to 62, which is what the two small rectangles examine.
TEST_F(PaneCursorTest, AfterAnEraseTheWindowEqualsThePicture) {
    ASSERT_EQ(0, DifferingPixels());
    ASSERT_TRUE(pane.OnLButtonDown(0, 85, 60, &view));
    EXPECT_TRUE(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0));
    EXPECT_EQ(85, pane.m_ptCross.x);
    EXPECT_GT(DifferingPixels(RECT{83, 20, 88, 90}), 0);
    EXPECT_GT(DifferingPixels(RECT{50, 58, 190, 63}), 0);
    pane.HideCursor();
    EXPECT_EQ(0, DifferingPixels());
}

TEST_F(PaneCursorTest, TheCrossStartsOnlyInsideTheCursorArea) {
    // One point in the left margin, one in the right margin and one below both figures.
    for (const POINT outside : {POINT{20, 60}, POINT{210, 60}, POINT{100, 150}}) {
        pane.OnLButtonDown(0, outside.x, outside.y, &view);
        EXPECT_FALSE(GetPublicData()->TestOptionBits(CCutBase::kCrossOption, 0))
            << outside.x << "," << outside.y;
        EXPECT_EQ(-1, pane.m_ptCross.x);
    }
    EXPECT_EQ(0, DifferingPixels());
    // The clicks in the axis margins went on to the figure under them.
    EXPECT_EQ(2, static_cast<SlotFigure*>(pane.main)->clicks);
}

// x = 165 lies inside the plot, but there is no bar 12. The cross then has no column and
// m_ptCross.x stays -1, so the plot above the value line must be unchanged.
TEST_F(PaneCursorTest, WithNoBarUnderThePointerOnlyTheValueLineIsDrawn) {
    ASSERT_TRUE(pane.OnLButtonDown(0, 165, 60, &view));
    EXPECT_EQ(-1, pane.m_ptCross.x);
    EXPECT_GT(DifferingPixels(RECT{50, 58, 190, 63}), 0);
    EXPECT_EQ(0, DifferingPixels(RECT{41, 15, 200, 50}));
    pane.HideCursor();
    EXPECT_EQ(0, DifferingPixels());
}

// The point is passed by reference and comes back changed: y = 150 becomes 140, the lower edge of
// the bottom figure.
TEST_F(PaneCursorTest, APointerBelowTheBottomFigureIsClampedToIt) {
    POINT point{100, 150};
    pane.DrawCursorCross(&clientDC, point);
    EXPECT_EQ(140, point.y);
}

// The time label runs to the right of the cursor where there is room and to the left near the
// axis. Bar 9 at x = 135 gives a right edge of 139, four past the cursor; bar 0 at x = 45 gives a
// left edge of 41, four before it.
TEST_F(PaneCursorTest, NearTheRightAxisTheTimeLabelEndsAtTheCursor) {
    ASSERT_TRUE(pane.OnLButtonDown(0, 135, 60, &view));
    EXPECT_EQ(139, pane.m_rcTimeLabel.right);
    EXPECT_LT(pane.m_rcTimeLabel.left, 100);
    pane.OnEscape();
    ASSERT_TRUE(pane.OnLButtonDown(0, 45, 60, &view));
    EXPECT_EQ(41, pane.m_rcTimeLabel.left);
}

// The labels of a selected drawing line's anchor: its time under the bottom figure's plot and its
// price on the shown value axis, filled in the highlight colour and remembered for their repaint.
TEST_F(PaneCursorTest, AnchorLabelsAreHighlightedOnTheTimeAxisAndTheShownValueAxis) {
    constexpr COLORREF kHighlight = RGB(18, 122, 199);
    // Kind 5 sets the time label and kind 6 the value label. The remembered rectangle is larger
    // than the filled area, so the pixel is sampled a little inside it, at x = 59 against a left
    // edge of 56.
    pane.DrawCursorLabel(&clientDC, POINT{60, 50}, "03/02", 5);
    const RECT time = pane.m_rcTimeLabel;
    EXPECT_EQ(56, time.left) << "widened by 2, and by 2 more for its repaint";
    EXPECT_EQ(119, time.top) << "from the bottom axis's top, widened, shifted 2 down and widened again";
    EXPECT_EQ(kHighlight, clientDC.GetPixel(59, 120));

    struct Case {
        BOOL rightAxis;
        LONG left, right;
    };
    for (const Case& c : {Case{TRUE, kWidth - 40, kWidth - 2}, Case{FALSE, 0, 40}}) {
        pane.rightAxis = c.rightAxis;
        pane.DrawCursorLabel(&clientDC, POINT{60, 50}, "12.34", 6);
        const RECT price = pane.m_rcValueLabel;
        EXPECT_EQ(c.left, price.left) << c.rightAxis;
        EXPECT_EQ(c.right, price.right) << c.rightAxis;
        EXPECT_EQ(48, price.top) << c.rightAxis;
        EXPECT_EQ(kHighlight, clientDC.GetPixel(c.left + 1, 51)) << c.rightAxis;
    }
}

TEST_F(PaneCursorTest, MovingOverTheDockedBoxHidesTheCross) {
    // The flag has to be set before this second AttachToView, after which the box is expected to
    // exist.
    pane.m_dwInfoBoxFlags = CCutBase::kBoxDocked;
    pane.AttachToView(&view, TRUE);
    ASSERT_NE(nullptr, pane.m_pInfoBox);
    pane.m_pInfoBox->SetRect(RECT{170, 20, 230, 80}, nullptr);
    ASSERT_TRUE(pane.OnLButtonDown(0, 85, 60, &view));
    EXPECT_FALSE(pane.OnMouseMove(0, 100, 60, &view));
    // The pointer is within the columns 170 to 230 given to the box but below its bottom row of
    // 80, and the move still counts as over the docked box.
    EXPECT_TRUE(pane.OnMouseMove(0, 180, 150, &view));
    EXPECT_TRUE(pane.m_pInfoBox->IsHovered());
    EXPECT_EQ(-1, pane.m_ptCross.x);
    EXPECT_EQ(0, DifferingPixels());
    EXPECT_FALSE(pane.OnMouseMove(0, 100, 60, &view));
    EXPECT_FALSE(pane.m_pInfoBox->IsHovered());
}

// The second toggle names the other child, yet it ends the maximized state and does not maximize
// that child instead.
TEST_F(PaneCursorTest, TwoTogglesRestoreEveryChild) {
    pane.ToggleMaximizedChild(pane.main);
    EXPECT_TRUE(pane.HasMaximizedChild());
    EXPECT_FALSE(pane.bottom->IsVisible());
    pane.ToggleMaximizedChild(pane.bottom);
    EXPECT_FALSE(pane.HasMaximizedChild());
    for (int i = 0; i < pane.GetChildCount(); ++i)
        EXPECT_TRUE(pane.GetChild(i)->IsVisible()) << i;
}

TEST_F(PaneCursorTest, TheContextMenuGoesToTheShownChildUnderThePoint) {
    auto* main = static_cast<SlotFigure*>(pane.main);
    auto* bottom = static_cast<SlotFigure*>(pane.bottom);
    // The points lie in main, in bottom, in main while it is hidden, and below both. The last two
    // reach no figure and give FALSE.
    struct Case {
        POINT point;
        BOOL hideMain;
        int mainMenus;
        int bottomMenus;
        BOOL result;
    } cases[] = {{{100, 50}, FALSE, 1, 0, TRUE},
                 {{100, 120}, FALSE, 0, 1, TRUE},
                 {{100, 50}, TRUE, 0, 0, FALSE},
                 {{100, 150}, FALSE, 0, 0, FALSE}};
    for (const Case& c : cases) {
        main->menus = bottom->menus = 0;
        if (c.hideMain)
            main->AddStyle(CUOBase::kStyleHidden);
        EXPECT_EQ(c.result, pane.OnChildContextMenu(0, c.point.x, c.point.y)) << c.point.y;
        EXPECT_EQ(c.mainMenus, main->menus) << c.point.y;
        EXPECT_EQ(c.bottomMenus, bottom->menus) << c.point.y;
        // Undone after each case, so that hiding main does not carry over into the next one.
        main->RemoveStyle(CUOBase::kStyleHidden);
    }
}

TEST_F(PaneCursorTest, MarkersAreDotsInTheirKindsColourAndRememberTheirSquares) {
    FindChartColor("分时图, 价格线")->colour = RGB(250, 250, 250);
    FindChartColor("均线")->colour = RGB(250, 250, 0);
    FindChartColor("上涨")->colour = RGB(250, 0, 0);
    FindChartColor("下跌")->colour = RGB(0, 250, 0);
    constexpr COLORREF kBackground = RGB(0, 0, 40);
    struct Case {
        int kind;
        int up;
        COLORREF fill;
        int radius;
        RECT CCutBase::*remembered;
    };
    // Kind 3 takes its colour from the side, 1 for up and 0 for down, and has the smaller radius.
    // Around (20, 20) a radius of 5 gives a square from 15 to 25, and the background is checked at
    // x = 14.
    const Case cases[] = {
        {1, 0, RGB(250, 250, 250), 5, &CCutBase::m_rcMarker1},
        {2, 1, RGB(250, 250, 0), 5, &CCutBase::m_rcMarker2},
        {3, 1, RGB(250, 0, 0), 4, &CCutBase::m_rcMarker3},
        {3, 0, RGB(0, 250, 0), 4, &CCutBase::m_rcMarker3},
    };
    const POINT at{20, 20};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " up " << c.up);
        ChartCanvas canvas{40, 40, kBackground};
        // Emptied each time, because both cases of kind 3 use m_rcMarker3 and an old square could
        // pass for a new one.
        pane.m_rcMarker1 = pane.m_rcMarker2 = pane.m_rcMarker3 = RECT{};
        pane.DrawMarker(&canvas.dc, at, c.kind, c.up);
        EXPECT_EQ(canvas.At(at.x, at.y), c.fill);
        EXPECT_EQ(canvas.At(at.x - c.radius - 1, at.y), kBackground) << "nothing beyond the radius";
        EXPECT_EQ(CRect(pane.*c.remembered),
                  CRect(at.x - c.radius, at.y - c.radius, at.x + c.radius, at.y + c.radius));
    }
    ChartCanvas canvas{40, 40, kBackground};
    pane.m_rcMarker3 = RECT{};
    pane.DrawMarker(&canvas.dc, at, 3, -1);
    EXPECT_TRUE(::IsRectEmpty(&pane.m_rcMarker3)) << "a dot without a side leaves no area to restore";
}

// The first argument is added and the second removed; the result is the number of figures reached.
// The second call does both at once, with 0x40 on and 0x20000 off.
TEST_F(PaneCursorTest, GraphicsStylesReachEveryFigure) {
    EXPECT_EQ(2, pane.SetFigureGraphicsStyles(0x20000, 0));
    for (CUOMinuteFigure* figure : {pane.main, pane.bottom})
        EXPECT_TRUE(figure->GetGraphics()->HasStyle(0x20000));
    EXPECT_EQ(2, pane.SetFigureGraphicsStyles(0x40, 0x20000));
    for (CUOMinuteFigure* figure : {pane.main, pane.bottom}) {
        EXPECT_FALSE(figure->GetGraphics()->HasStyle(0x20000));
        EXPECT_TRUE(figure->GetGraphics()->HasStyle(0x40));
    }
}

TEST(PaneDecimalsTest, ForeignExchangeCodes) {
    struct Case {
        const char* code;
        int decimals;
    } cases[] = {{"XAGUSD", 0}, {"USDJPY", 3}, {"ETHUSD", 2}, {"EURUSD", 4}};
    for (const Case& c : cases) {
        CodeInfo code{0x8100, {}};
        // Copies the six characters without their terminating null; the empty braces above have
        // already zeroed the array.
        std::memcpy(code.code, c.code, 6);
        EXPECT_EQ(c.decimals, CCutBase::GetDisplayDecimals(code)) << c.code;
    }
}

class PaneArchiveTest : public DemoMarketsTest {};

// A pane without an instrument adds a single zero byte to the object part. A pane stored with code
// 999998 comes back with the default instrument, not with a null one.
TEST_F(PaneArchiveTest, TheInstrumentFollowsTheObjectPartAsOneByte) {
    CCutBase empty;
    const std::vector<BYTE> bytes = StoredBytes(empty);
    ASSERT_EQ(static_cast<size_t>(CUOBase::kArchivedSize + 1), bytes.size());
    EXPECT_EQ(0, bytes.back());

    CCutBase gone;
    StockUserInfo missing;
    missing.code = CodeInfo{0x1101, {'9', '9', '9', '9', '9', '8'}};
    gone.SetStock(&missing);
    CCutBase loaded;
    LoadStoredBytes(loaded, StoredBytes(gone));
    ASSERT_NE(nullptr, loaded.GetStock());
    EXPECT_EQ(GetDefaultStockUserInfo()->code, loaded.GetStock()->code);
}

namespace {

// An object that notes the notices it receives.
class NoticedObject : public CUODrawObj {
public:
    void Layout(CUOView* view, UINT message, void* param) override { updates.push_back({view, message, param}); }
    void InitSettings(int value) override { settings.push_back(value); }
    struct Update {
        CUOView* view;
        UINT message;
        void* param;
    };
    std::vector<Update> updates;
    std::vector<int> settings;
};

class NoticePane : public CCutBase {
public:
    NoticePane() : CCutBase(RECT{0, 0, 100, 80}, nullptr) {
        for (auto* figure : {&first, &second})
            m_arFigures.push_back(figure);
        for (auto* object : {&switchedOn, &switchedOff})
            m_arObjects.push_back(object);
        switchedOn.AddFlag(1);
    }
    // The members are not the pane's to delete.
    ~NoticePane() override {
        // This body runs before the members and the base are destroyed, so CCutBase finds empty
        // lists and not pointers to members that are gone.
        m_arFigures.clear();
        m_arObjects.clear();
    }
    void Place(const RECT& rect) { m_rect = rect; }
    NoticedObject first, second, switchedOn, switchedOff;
};

TEST(PaneNoticeTest, EveryFigureGetsTheUpdateThenThePaneIsRedrawnWhereItStands) {
    NoticePane pane;
    int formula = 0;
    pane.Layout(nullptr, 5, &formula);
    EXPECT_TRUE(pane.first.updates.empty()) << "nothing happens without a view";

    RecordingUOView own;
    pane.SetView(&own);
    pane.Place(RECT{0, 0, 120, 90});
    pane.Layout(nullptr, 5, &formula);
    for (const NoticedObject* figure : {&pane.first, &pane.second}) {
        ASSERT_EQ(figure->updates.size(), 1u);
        EXPECT_EQ(figure->updates[0].view, &own) << "without a view the pane's own is used";
        EXPECT_EQ(figure->updates[0].message, 5u);
        EXPECT_EQ(figure->updates[0].param, &formula);
    }
    RECT old{};
    // 120 by 90 is the size set by Place, not the 100 by 80 of the constructor, so Layout saved
    // the current rectangle.
    pane.GetOldRect(&old);
    EXPECT_EQ(old.right, 120);
    EXPECT_EQ(old.bottom, 90);
    EXPECT_EQ(own.redrawn, std::vector<CUOBase*>{&pane});

    RecordingUOView other;
    // A view passed in takes precedence over the pane's own, both for the figures and for the
    // redraw.
    pane.Layout(&other, 0, nullptr);
    EXPECT_EQ(pane.second.updates.back().view, &other);
    EXPECT_EQ(other.redrawn, std::vector<CUOBase*>{&pane});
}

TEST(PaneNoticeTest, SettingNoticesReachOnlyTheSwitchedOnObjects) {
    NoticePane pane;
    // Flag 1 is what InitSettings tests for, and it was given to switchedOn alone.
    pane.InitSettings(7);
    EXPECT_EQ(pane.switchedOn.settings, std::vector<int>{7});
    EXPECT_TRUE(pane.switchedOff.settings.empty());
    EXPECT_TRUE(pane.first.settings.empty()) << "figures are not owned objects";
}

} // namespace
