/*
 * Exercises the floating windows on records the tests add themselves. Show stands in for the
 * owning page: it links record and window, sets the flags, creates the window and lets it paint.
 * The tests then send mouse, sizing and command messages or call the placement methods, and check
 * rectangles, texts, pixels and visibility. Most expected numbers rest on the default window of
 * 190 x 120 at 100, 100.
 */
#include "lmr/ui/dialog_float.h"

#include "lmr/ui/floating_test_support.h"

#include "common/formula/output_line.h"
#include "lmr/chart/framework/chart_entries.h"
#include "platform/window/window_api.h"

namespace floating_testing {
// The macro defines members of OpeningFrame, so it has to stand in that class's namespace and in a
// single source file.
IMPLEMENT_DYNCREATE(OpeningFrame, CUOChildFrame)
} // namespace floating_testing

namespace {

using floating_testing::OpenedInstruments;

class DialogFloatTest : public floating_testing::FloatingTest {
protected:
    // The record's window, made, sized and shown as the floating-watch page does.
    CDialogFloat* Show(int index, const CRect& place = CRect(100, 100, 290, 220)) {
        UserItemData& record = GetUserItems()[index];
        // Never deleted by the tests: the window deletes itself in PostNcDestroy.
        auto* window = new CDialogFloat;
        record.popup = window;
        // The index and the flags come before Create, since a paint looks the record up by the
        // index and hides a window whose m_bShown is zero.
        window->m_nIndex = index;
        window->m_bInUse = 1;
        window->m_bShown = 1;
        EXPECT_TRUE(window->Create(CDialogFloat::kTemplateId, nullptr));
        window->SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
        window->ShowDialogWindow(SW_SHOW);
        // Lets the window paint before a test reads its pixels.
        platform::testing::RunUntilIdle();
        return window;
    }
    // The names are written out and not taken from the header, so a changed constant there fails
    // the test. A null value removes the entry.
    void WriteCloseAll(const char* value) { app.WriteProfileString("关闭所有弹窗设置", "YES", value); }
};

TEST_F(DialogFloatTest, RowsGrowWithTheHeightAndTheRightColumnKeepsItsLeastPlace) {
    struct Case {
        CSize size;
        int title, price, detail, rightColumn;
    };
    // The first case is above every least height. At 64 all three rows fall back to their least.
    // At 120 the title gets (480 - 80) / 15 = 26 and the price 40, but the detail share of 16 is
    // raised to 18. At 100 only the price, with 32, exceeds its least.
    const Case cases[] = {
        {{190, 180}, 42, 64, 26, 130},
        {{190, 64}, 24, 30, 18, 130},
        {{250, 120}, 26, 40, 18, 190},
        {{128, 100}, 24, 32, 18, 130},
    };
    GetUserItems().push_back(Record("600000", "浦发银行", 1000, 12, 1.2));
    CDialogFloat* window = Show(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.cx << " x " << c.size.cy);
        // Called directly, so the window itself need not be resized for each case.
        window->LayoutRects(CRect(CPoint(0, 0), c.size));
        EXPECT_EQ(10, window->GetTitleRect().top);
        EXPECT_EQ(c.title, window->GetPriceRect().top - window->GetTitleRect().top);
        EXPECT_EQ(c.price, window->GetChangeRect().top - window->GetPriceRect().top);
        EXPECT_EQ(c.detail, window->GetHighRect().top - window->GetChangeRect().top);
        EXPECT_EQ(CSize(130, 26), window->GetPriceRect().Size());
        // Exact because all the widths are even; the box has the same 65 pixels on either side of
        // the centre.
        EXPECT_EQ(c.size.cx / 2, window->GetPriceRect().CenterPoint().x);
        EXPECT_EQ(40, window->GetChangeRect().left);
        EXPECT_EQ(c.rightColumn, window->GetPercentRect().left);
        EXPECT_EQ(c.rightColumn, window->GetLowRect().left);
    }
}

TEST_F(DialogFloatTest, ChangesShowTwoDecimalsWithTheFallsSignAndNothingForNoChange) {
    struct Case {
        int change;
        double percent;
        const char* changeText;
        const char* percentText;
    };
    // The percentages are given without a sign even for the falls, so the expected minus can only
    // come from the change text.
    const Case cases[] = {
        {-12, 1.05, "-0.12", "-1.05%"},
        {12, 1.05, "0.12", "1.05%"},
        {0, 0, "-", "-"},
        {-150, 12.5, "-1.50", "-12.50%"},
    };
    for (const Case& c : cases) {
        const UserItemData record = Record("600000", "浦发银行", 1000, c.change, c.percent);
        const CString change = CDialogFloat::ChangeText(record);
        EXPECT_STREQ(c.changeText, change);
        EXPECT_STREQ(c.percentText, CDialogFloat::PercentText(record, change));
    }
}

TEST_F(DialogFloatTest, AChangedPriceFlashesOnItsColourAndTheBoxesFollowThePointer) {
    GetUserItems().push_back(Record("600000", "浦发银行", 1000, 12, 1.2));
    GetUserItems().push_back(Record("600001", "邯郸钢铁", 0, 0, 0));
    ColorProperty* rise = FindChartColor("上涨");
    ASSERT_NE(rise, nullptr);
    GetUserItems()[0].latestFillColour = rise;
    // The second record gets the same fill but has no newest price, so the fill must have no
    // effect there.
    GetUserItems()[1].latestFillColour = rise;
    CDialogFloat* flashing = Show(0);
    // Starts at 300, clear of the first window, which ends at 290.
    CDialogFloat* empty = Show(1, CRect(300, 100, 490, 220));
    // Left of the centred price text, inside the box moved 3 pixels down.
    const CPoint inBox(flashing->GetPriceRect().left + 2, flashing->GetPriceRect().bottom + 1);
    // The point is just below the price rectangle but above the bottom of the fill, which is 3
    // pixels lower. A box that had not been moved would miss it.
    EXPECT_EQ(rise->colour, platform::WindowPixel(flashing->m_hWnd, inBox));
    EXPECT_NE(rise->colour, platform::WindowPixel(empty->m_hWnd, inBox)) << "no price yet: no flash";

    const CRect close = CDialogFloat::CloseBox(190);
    const CPoint mark(close.left + 1, close.top + 1);
    // Read before the pointer moves, as the reference for both the lit and the restored picture.
    const COLORREF away = platform::WindowPixel(flashing->m_hWnd, mark);
    platform::testing::MoveMouse(flashing->m_hWnd, close.CenterPoint());
    EXPECT_NE(away, platform::WindowPixel(flashing->m_hWnd, mark)) << "the close box lights up";
    // Lies outside both boxes, so the next paint has to take the first picture again.
    platform::testing::MoveMouse(flashing->m_hWnd, CPoint(20, 60));
    EXPECT_EQ(away, platform::WindowPixel(flashing->m_hWnd, mark));
}

TEST_F(DialogFloatTest, ClosingOneHidesAllOnlyWhenTheUserAskedForIt) {
    for (const char* code : {"600000", "600001", "600002"})
        GetUserItems().push_back(Record(code, "某股", 1000, 0, 0));
    struct Case {
        const char* setting;
        std::vector<bool> visibleAfter;
    };
    // The first window hides in every case since it is the one clicked; the setting decides only
    // about the other two.
    const Case cases[] = {
        {"0", {false, true, true}}, {nullptr, {false, true, true}}, {"1", {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting != nullptr ? c.setting : "(absent)");
        WriteCloseAll(c.setting);
        std::vector<CDialogFloat*> windows;
        for (int i = 0; i < 3; ++i)
            windows.push_back(Show(i, CRect(100 + 200 * i, 100, 290 + 200 * i, 220)));
        const CRect close = CDialogFloat::CloseBox(190);
        platform::testing::Click(windows[0]->m_hWnd, close.CenterPoint());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(c.visibleAfter[i], windows[i]->IsWindowVisible() != FALSE) << i;
            // The flag is checked beside the visibility, because a window hidden with its flag
            // still set could be shown again later.
            EXPECT_EQ(c.visibleAfter[i], windows[i]->m_bShown != 0) << i;
        }
        // A hidden window asked to paint stays hidden.
        windows[0]->ShowWindow(SW_SHOWNA);
        // SW_SHOWNA above does not look at m_bShown; it is the paint handled here that hides the
        // window again.
        platform::testing::RunUntilIdle();
        EXPECT_FALSE(windows[0]->IsWindowVisible());
        // IDCANCEL reaches OnCancel, which destroys the window and frees it, so the pointers in
        // windows are dead afterwards. The records stay, and the next case gives them new windows.
        for (CDialogFloat* window : windows)
            window->SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_EQ(nullptr, GetUserItems()[0].popup) << "a window's end leaves its record";
    }
}

TEST_F(DialogFloatTest, ADoubleClickOutsideTheCloseBoxOpensTheInstrumentInTheDefaultFrame) {
    GetUserItems().push_back(Record("600000", "浦发银行", 1000, 12, 1.2));
    CDialogFloat* window = Show(0);
    // Minimised first, so the test can tell whether the double click has brought the main window
    // back.
    main->ShowWindow(SW_MINIMIZE);
    const CRect close = CDialogFloat::CloseBox(190);
    // Sent by itself, without the button press that comes first in a real double click. That press
    // would already close the window and hide what this handler does.
    window->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(close.CenterPoint().x, close.CenterPoint().y));
    EXPECT_TRUE(OpenedInstruments().empty());
    EXPECT_TRUE(main->IsIconic());
    window->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(60, 80));
    EXPECT_FALSE(main->IsIconic()) << "the main window comes back";
    EXPECT_EQ((std::vector<std::string>{"4096 600000"}), OpenedInstruments());
}

TEST_F(DialogFloatTest, EdgesAndCornersSizeTheWindowWithinItsLimits) {
    GetUserItems().push_back(Record("600000", "浦发银行", 1000, 12, 1.2));
    CDialogFloat* window = Show(0);
    struct Case {
        CPoint screen;
        UINT hit;
    };
    // The window spans 100, 100 to 290, 220. At the top right a point 5 pixels in from both edges
    // still hits the corner and one 6 pixels in is body, while the other three corners still
    // answer at 8 pixels.
    const Case cases[] = {
        {{103, 150}, HTLEFT},        {{287, 150}, HTRIGHT},   {{150, 103}, HTTOP},
        {{150, 217}, HTBOTTOM},      {{108, 108}, HTTOPLEFT}, {{286, 104}, HTTOPRIGHT},
        {{285, 105}, HTTOPRIGHT},    {{284, 106}, 0},         {{108, 212}, HTBOTTOMLEFT},
        {{282, 212}, HTBOTTOMRIGHT}, {{150, 150}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "," << c.screen.y);
        EXPECT_EQ(c.hit, window->HitTestBorder(c.screen));
        // For the body the base class chooses the answer, so only the border codes are compared.
        if (c.hit != 0) {
            EXPECT_EQ(static_cast<LRESULT>(c.hit),
                      window->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.screen.x, c.screen.y)));
        }
    }
    RECT large{0, 0, 500, 400};
    // The handler changes the rectangle through the pointer: 500 x 400 shrinks to 280 x 180 with
    // the top-left corner held.
    window->SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&large));
    EXPECT_EQ(CRect(0, 0, 280, 180), CRect(large));
    RECT small{100, 100, 110, 110};
    window->SendMessage(WM_SIZING, WMSZ_TOPLEFT, reinterpret_cast<LPARAM>(&small));
    // A 10 x 10 rectangle grows to the least size of 128 x 64. With the top-left corner dragged,
    // the new size is taken off the other corner: 110 - 128 = -18 and 110 - 64 = 46.
    EXPECT_EQ(CRect(-18, 46, 110, 110), CRect(small)) << "the bottom-right corner stays";
}

TEST_F(DialogFloatTest, PlacementsFollowTheMainWindowTheMiniWindowOrTheBackgroundPicture) {
    for (const char* code : {"600000", "600001"})
        GetUserItems().push_back(Record(code, "某股", 1000, 0, 0));
    CDialogFloat* window = Show(0);
    CRect placed;
    // Also refreshes placed, so it has to run before the size is read from it.
    auto where = [&] {
        window->GetWindowRect(&placed);
        return placed.TopLeft();
    };
    // Columns = (800 + 8 - 328 + 20) / (190 + 20) = 2: the fourth window goes to row 1, column 1.
    window->PositionInGrid(3, CRect(0, 0, 328, 636));
    EXPECT_EQ(CPoint(328 + 210 + 8, 130 + 38), where());
    // No mini window: an empty area counts as 328 x 636.
    window->PositionBesideMini(0, CRect());
    EXPECT_EQ(CPoint(328 + 8, 38), where());
    // A main window too narrow for the area leaves the window where it is.
    window->PositionInGrid(0, CRect(0, 0, 700, 600));
    // The same place as before shows that the call returned early: 700 + 190 + 8 is more than the
    // 800 pixels of the main window.
    EXPECT_EQ(CPoint(328 + 8, 38), where());
    // The cascade takes the background picture's size, 5 pixels a window.
    window->PositionCascade(2, CRect(0, 0, 100, 100));
    EXPECT_EQ(CPoint(100 + 10 + 8, 10 + 38), where());
    EXPECT_EQ(CSize(190, 120), placed.Size());
    // A main window far left of the screen gives no column by the count: one column then.
    main->SetWindowPos(nullptr, -500, 0, 800, 600, SWP_NOZORDER | SWP_NOACTIVATE);
    window->PositionInGrid(2, CRect(0, 0, 200, 600));
    // The main window now ends at 300, so the count is (300 + 8 - 200 + 20) / 210 = 0, raised to
    // 1. The third window therefore goes to row 2, two steps of 130 down.
    EXPECT_EQ(CPoint(200 - 500 + 8, 2 * 130 + 38), where());
}

} // namespace
