/*
 * Paints a grid into a window, or a single value into a memory bitmap, and reads the pixels back
 * to check colours, positions and line patterns. A test changes the grid or the shared settings,
 * calls Paint() so that the window catches up, and samples pixels at places worked out from
 * GetCellRect. Expected colours mostly come from the same settings table the tests write to, so an
 * entry altered for a test is put back afterwards. Text smoothing is off while a test runs,
 * because the checks compare exact colours. The fixtures that need column records install the
 * dictionary in SetUp and free it in TearDown.
 */
#include "common/config/config_test_support.h"
#include "common/store/column_dictionary_hook.h"
#include "lmr/grid/colour_pixels_test_support.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_test_support.h"
#include "lmr/grid/zov_table_col_property.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/cx_image.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/window_pixels.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <tuple>

namespace {

using platform::testing::RunUntilIdle;

// Columns made with this mask are the ones whose values are expected in the colour of their sign;
// the graph columns below leave the 0x400 bit out.
constexpr UINT kNumberMask = kDefaultItemMask | 0x400;

// Reads the table at the moment of the call, so after a test has changed an entry this returns the
// changed colour.
COLORREF settingsColour(short id) {
    return GetPublicData()->m_colors[id].colour;
}

// Gives a test a grid of four rows, the header being row 0 and the data rows 1 to 3. The price
// column added here has index 1 and holds a rise, a fall and an unchanged value, in that order.
class GridPaintTest : public GridWindowTest {
protected:
    void SetUp() override {
        GridWindowTest::SetUp();
        // Smoothed glyph edges would be blends of text and background colour, and the exact
        // comparisons in the tests would miss them.
        platform::SetTextAntialiasing(false);
        MakeGridOnBuiltInSettings(300, 200);
        FillRows(4);
        grid->AddColumns({new TestColumn(10049, "现价", kNumberMask)});
        grid->SetColumnWidth(1, 120);
        grid->SetItemText(1, 1, "+1.23");
        grid->SetItemText(2, 1, "-0.50");
        grid->SetItemText(3, 1, GetZeroValueText());
    }
    void TearDown() override {
        // The picture is taken before the base teardown, while the window can still be read.
        if (HasFailure())
            platform::WriteWindowPng(top.m_hWnd, "grid_paint_failure.png");
        platform::SetTextAntialiasing(true);
        GridWindowTest::TearDown();
    }
    // Marks the whole client area as out of date and lets the queued messages run, so the repaint
    // has happened when this returns. Pixels read after a change but before this call would still
    // show the old state.
    void Paint() {
        grid->Invalidate(FALSE);
        RunUntilIdle();
    }
    // How many pixels of the cell have the colour.
    int CountInCell(int row, int col, COLORREF colour) {
        RECT rect;
        // An ASSERT cannot stand here, since it returns without a value and this function has to
        // return one.
        EXPECT_TRUE(grid->GetCellRect(row, col, &rect));
        // The cell's right and bottom edges belong to it here.
        return CountColourIn(grid->m_hWnd, RECT{rect.left, rect.top, rect.right + 1, rect.bottom + 1},
                             colour);
    }
    // Two pixels in from the top left, which keeps clear of the cell's border and gives its
    // background.
    COLORREF CellCorner(int row, int col) {
        RECT rect;
        EXPECT_TRUE(grid->GetCellRect(row, col, &rect));
        return platform::WindowPixel(grid->m_hWnd, {rect.left + 2, rect.top + 2});
    }
};

// The zero counts matter as much as the others: they show that a value does not mix in the colour
// of another sign. The unchanged text needs fewer pixels to pass, more than 2 instead of more than
// 5.
TEST_F(GridPaintTest, ValuesTakeTheColourOfTheirSign) {
    Paint();
    EXPECT_GT(CountInCell(1, 1, settingsColour(9)), 5); // rise
    EXPECT_EQ(0, CountInCell(1, 1, settingsColour(10)));
    EXPECT_GT(CountInCell(2, 1, settingsColour(10)), 5); // fall
    EXPECT_GT(CountInCell(3, 1, settingsColour(11)), 2); // unchanged
    EXPECT_EQ(0, CountInCell(3, 1, settingsColour(9)));
}

// Pixels of the colour along one line of a cell: a row (horizontal) or a column.
int CountAlong(HWND window, const RECT& cell, bool horizontal, int at, COLORREF colour) {
    int count = 0;
    // The right or bottom edge is left out, unlike in CountInCell: a cell from x = 60 to x = 100
    // gives 40 samples.
    if (horizontal) {
        for (int x = cell.left; x < cell.right; ++x)
            count += platform::WindowPixel(window, {x, at}) == colour;
    } else {
        for (int y = cell.top; y < cell.bottom; ++y)
            count += platform::WindowPixel(window, {at, y}) == colour;
    }
    return count;
}

TEST_F(GridPaintTest, GraphCellsScaleTheirValueBetweenTheColumnsRange) {
    auto* bars = new TestColumn(11068, "柱", kDefaultItemMask | 0x2000000);
    auto* columns = new TestColumn(11069, "列", kDefaultItemMask | 0x4000000);
    // The expected ratios follow from this maximum: +5 gives 5 / 10 = 0.5 and +10 gives 1, which
    // puts the lower end of the range at 0 and -10 below it.
    bars->graphMax = columns->graphMax = 10;
    grid->AddColumns({bars, columns});
    grid->SetColumnWidth(1, 40);
    grid->SetColumnWidth(2, 120);
    grid->SetColumnWidth(3, 40);
    struct Case {
        int row;
        const char* text;
        COLORREF colour;
        double ratio;
    } cases[] = {
        {1, "+5", settingsColour(9), 0.5},
        // Below the range: the bar keeps one pixel, the column none.
        {2, "-10", settingsColour(10), 0},
        {3, "+10", settingsColour(9), 1},
    };
    for (const Case& c : cases) {
        grid->SetItemText(c.row, 2, c.text);
        grid->SetItemText(c.row, 3, c.text);
    }
    Paint();
    for (const Case& c : cases) {
        // Centred bars fill 0.8 of the cell less its insets at most.
        RECT cell;
        ASSERT_TRUE(grid->GetCellRect(c.row, 2, &cell));
        // The cast cuts the fraction off, as the painted length does. With right - left = 120 and
        // ratio 0.5 this is 0.8 x 114 x 0.5 = 45.6, so 45 pixels; ratio 0 gives 0, which max
        // raises to 1.
        const int barLength = std::max(static_cast<int>(0.8 * (cell.right - cell.left - 6) * c.ratio), 1);
        EXPECT_EQ(barLength, CountAlong(grid->m_hWnd, cell, true, (cell.top + cell.bottom) / 2, c.colour))
            << c.text;
        // A column stands in the middle half, (height - 6) x ratio high.
        ASSERT_TRUE(grid->GetCellRect(c.row, 3, &cell));
        // No minimum is applied here: with a height of 20, ratio 0.5 gives 14 x 0.5 = 7 pixels and
        // ratio 0 gives none.
        EXPECT_EQ(static_cast<int>((cell.bottom - cell.top - 6) * c.ratio),
                  CountAlong(grid->m_hWnd, cell, false, (cell.left + cell.right) / 2, c.colour))
            << c.text;
        // This line lies outside the middle half, so a column painted across the full cell width
        // would show up here.
        EXPECT_EQ(0, CountAlong(grid->m_hWnd, cell, false, cell.left + 2, c.colour)) << c.text;
    }
}

// A picture of one colour, 16 pixels high.
std::unique_ptr<CxImage> SolidPicture(int width, COLORREF colour) {
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made compatible with the screen and not with the memory DC, which starts out with a
    // monochrome bitmap and would yield a bitmap without colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, 16);
    {
        // The inner block ends the selection before the bitmap is converted and deleted; GDI does
        // not delete a bitmap that is still selected into a DC.
        platform::ScopedSelect select(memory, bitmap);
        const RECT all{0, 0, width, 16};
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(memory, &all, brush);
        DeleteObject(brush);
    }
    auto picture = std::make_unique<CxImage>();
    EXPECT_TRUE(picture->CreateFromHBITMAP(bitmap));
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

TEST_F(GridPaintTest, AForexListShowsTheFlagsItsFixedCellsNameBeforeTheirText) {
    // The pictures are found by name in the shared settings. They are erased again at the end of
    // the test, so that later tests do not meet them.
    auto& faces = GetPublicData()->m_faceImages;
    for (auto [name, kind, colour] :
         {std::tuple{"美元", 1, RGB(255, 0, 0)}, std::tuple{"欧元", 2, RGB(0, 0, 255)}}) {
        auto face = std::make_unique<FaceImage>();
        face->name = name;
        face->kind = kind;
        face->image = SolidPicture(kind == 1 ? 16 : 24, colour);
        faces[name] = std::move(face);
    }
    // Columns 0 and 1 become fixed, because flags belong to fixed cells. The currency names then
    // replace the prices in column 1, and the third name has no picture registered.
    grid->SetFixedColumnCount(2);
    grid->SetItemText(1, 1, "美元");
    grid->SetItemText(2, 1, "欧元");
    grid->SetItemText(3, 1, "日元");
    // Left-aligned, so that the text would start at the flag.
    UINT left = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
    for (int row = 1; row <= 3; ++row)
        grid->SetItemFormat(row, 1, &left);
    const auto at = [&](int row, int dx) {
        RECT rect;
        EXPECT_TRUE(grid->GetCellRect(row, 1, &rect));
        return platform::WindowPixel(grid->m_hWnd, {rect.left + dx, rect.top + 10});
    };
    // Text pixels of the row left of x = left + dx.
    const auto textLeftOf = [&](int row, int dx) {
        RECT rect;
        EXPECT_TRUE(grid->GetCellRect(row, 1, &rect));
        // The background is sampled in the cell itself, so the count does not depend on which
        // colour the row has. What is neither this nor one of the two flag colours counts as text.
        const COLORREF back = platform::WindowPixel(grid->m_hWnd, {rect.left, rect.top + 1});
        int count = 0;
        for (int y = rect.top + 1; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.left + dx; ++x) {
                const COLORREF pixel = platform::WindowPixel(grid->m_hWnd, {x, y});
                count += pixel != back && pixel != RGB(255, 0, 0) && pixel != RGB(0, 0, 255);
            }
        return count;
    };
    Paint();
    EXPECT_NE(RGB(255, 0, 0), at(1, 8)) << "only a forex list shows flags";

    grid->showsFaces = TRUE;
    Paint();
    EXPECT_EQ(RGB(255, 0, 0), at(1, 8));
    EXPECT_NE(RGB(255, 0, 0), at(1, 17)) << "a narrow flag is 16 pixels wide";
    // The text begins 4 pixels after a narrow flag (16 + 4 = 20) but 2 after a wide one (24 + 2 =
    // 26).
    EXPECT_EQ(0, textLeftOf(1, 20)) << "its text starts 20 pixels right";
    // An offset of 22 is past the 16 pixels of a narrow flag and inside the 24 of a wide one, so
    // it proves the wide picture is not cut short.
    EXPECT_EQ(RGB(0, 0, 255), at(2, 22));
    EXPECT_EQ(0, textLeftOf(2, 26)) << "a wide flag's text starts 26 pixels right";
    EXPECT_GT(textLeftOf(3, 20), 0) << "a name without a picture keeps its place";

    // The highlighted row keeps its flag.
    grid->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    Paint();
    // Without the focus on row 1 the next check would pass on a row that is not highlighted and
    // prove nothing.
    ASSERT_EQ(1, grid->GetFocusCell().row);
    EXPECT_EQ(RGB(255, 0, 0), at(1, 8));

    // Grid lines take the flags away.
    grid->ClearStyleFlags(kGridNoLines);
    grid->ModifyStyleFlags(kGridBothLines, FALSE);
    Paint();
    EXPECT_NE(RGB(255, 0, 0), at(1, 8));
    faces.erase("美元");
    faces.erase("欧元");
}

TEST_F(GridPaintTest, WithoutLinesEveryOtherRowTakesTheAlternateBackground) {
    // The test relies on this style coming from the setup and does not set it itself.
    ASSERT_TRUE(grid->HasStyle(kGridNoLines));
    Paint();
    EXPECT_EQ(settingsColour(4), CellCorner(1, 1));
    EXPECT_EQ(settingsColour(152), CellCorner(2, 1));
    EXPECT_EQ(settingsColour(4), CellCorner(3, 1));
}

TEST_F(GridPaintTest, TheFocusRowIsHighlighted) {
    // A colour unlike the row backgrounds, so that the corner pixel tells a highlighted row from a
    // plain one.
    GetPublicData()->m_colors[89].colour = RGB(0, 0, 120);
    grid->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    Paint();
    const CCellID focus = grid->GetFocusCell();
    ASSERT_EQ(1, focus.row);
    EXPECT_EQ(RGB(0, 0, 120), CellCorner(1, 1));
    EXPECT_NE(RGB(0, 0, 120), CellCorner(2, 1));
    GetPublicData()->m_colors[89].colour = RGB(0, 0, 0);
}

TEST_F(GridPaintTest, SubscriptMarkupIsPlacedByTheTextWithoutItsTags) {
    CClientDC dc(grid);
    SIZE plain{0, 0};
    GetTextExtentPoint32(dc, "H2O", 3, &plain);
    RECT rect{0, 0, 200, 30};
    const int start =
        grid->DrawSubText(&dc, "H<sub>2</sub>O", &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE, nullptr);
    // The returned start is the right edge less the width of the bare "H2O": a width of 24 gives
    // 200 - 24 = 176. Were the tags measured too, the start would lie further left.
    EXPECT_EQ(200 - plain.cx, start);
}

TEST_F(GridPaintTest, ASecondSectionHasItsSeparatorTwoPixelsToTheLeft) {
    grid->SetFixedColumnCount(1);
    grid->SetSectionCount(2);
    Paint();
    RECT client;
    grid->GetClientRect(&client);
    // A client rectangle starts at 0, so right is its width. At 300 pixels a section is 150 wide
    // and the separator is looked for at x = 148.
    const int sectionWidth = client.right / 2;
    EXPECT_EQ(settingsColour(79), platform::WindowPixel(grid->m_hWnd, {sectionWidth - 2, 40}));
}

TEST_F(GridPaintTest, TheColumnLinesBelowTheLastRowCountTheScrollBarsHeightAsRoomLeft) {
    grid->ClearStyleFlags(kGridNoLines);
    grid->ModifyStyleFlags(kGridVertLines, FALSE);
    RECT last;
    // Taken before the window is resized, as the new height is worked out from it.
    ASSERT_TRUE(grid->GetCellRect(3, 1, &last));
    // Ten pixels below the last row: with the scroll bar's height under them that is room enough
    // for the dotted line a longer run takes.
    const int height = last.bottom + 1 + 10;
    grid->MoveWindow(0, 0, 300, height);
    Paint();
    const COLORREF line = settingsColour(79);
    int lineColoured = 0;
    for (int y = last.bottom + 2; y < height; ++y)
        lineColoured += platform::WindowPixel(grid->m_hWnd, {last.right, y}) == line;
    EXPECT_GT(lineColoured, 0) << "the column's line runs on below the rows";
    // The right side equals the number of pixels sampled: with last.bottom = 80 the height is 91,
    // and y runs from 82 to 90, which is 9 = 91 - 80 - 2. Fewer coloured pixels than that means
    // the line has gaps.
    EXPECT_LT(lineColoured, height - last.bottom - 2) << "dotted, not solid";
}

TEST_F(GridPaintTest, AColumnOfItsOwnColourPaintsItsDataCellsInIt) {
    // The 0x1000 bit is what sets this column apart from column 1, which stays in the grid as the
    // comparison.
    grid->AddColumns({new TestColumn(10050, "涨跌", kNumberMask | 0x1000)});
    grid->SetColumnWidth(2, 120);
    grid->SetItemText(1, 2, "+0.10");
    GetPublicData()->m_colors[125].colour = RGB(0, 90, 200);
    Paint();
    EXPECT_GT(CountInCell(1, 2, RGB(0, 90, 200)), 5) << "the header text colour of the column";
    EXPECT_EQ(0, CountInCell(1, 2, settingsColour(9)));
    EXPECT_GT(CountInCell(1, 1, settingsColour(9)), 5) << "a column without the bit keeps the sign colour";
    GetPublicData()->m_colors[125].colour = RGB(229, 229, 229);
}

TEST_F(GridPaintTest, TwoChangedColumnsApartRepaintAsAWholePaintDoesAndSkipTheColumnsBetween) {
    grid->AddColumns({new TestColumn(10050, "涨跌", kNumberMask), new TestColumn(10051, "涨幅", kNumberMask),
                      new TestColumn(10052, "买价", kNumberMask),
                      new TestColumn(10053, "卖价", kNumberMask)});
    // 60 + 5 x 40 = 260 pixels, so the six columns fit the 300 of the window and both changed
    // cells are in view.
    grid->SetColumnWidth(0, 60);
    for (int col = 1; col <= 5; ++col) {
        grid->SetColumnWidth(col, 40);
        for (int row = 1; row < 4; ++row)
            grid->SetItemText(row, col, "+0.10");
    }
    // Settles the repaints still owed for the setup, so that what is drawn later comes from the
    // two changes.
    Paint();
    // A push changes a price in the first column and one in the last: two areas far apart.
    grid->SetItemText(1, 1, "-2.00");
    grid->SetItemText(2, 5, "+3.50");
    // Emptied after the texts are set and before the partial repaint, so the list then holds just
    // the cells which that repaint drew.
    grid->drawnCells.clear();
    ASSERT_TRUE(grid->InvalidateChangedCells());
    RunUntilIdle();
    // Must be kept before the next Paint(), which covers the window with the whole picture it is
    // compared to.
    const std::vector<uint32_t> partial = platform::testing::WindowPixels(top.m_hWnd);
    const auto drew = [&](int row, int col) {
        return std::count(grid->drawnCells.begin(), grid->drawnCells.end(), std::pair{row, col}) > 0;
    };
    EXPECT_TRUE(drew(1, 1));
    EXPECT_TRUE(drew(2, 5));
    // A single rectangle around both changes would reach from column 1 to column 5 and draw column
    // 3 as well.
    for (int row = 1; row < 4; ++row)
        EXPECT_FALSE(drew(row, 3)) << "row " << row << ": the middle column lies between the two areas";
    Paint();
    // A difference here means the partial repaint left something stale or drew a cell differently
    // from a full one.
    EXPECT_EQ(partial, platform::testing::WindowPixels(top.m_hWnd));
}

TEST_F(GridPaintTest, TheRowUnderTheMouseLightsUpOnlyWhereNoLinesPartTheRows) {
    GetPublicData()->m_colors[184].colour = RGB(40, 70, 40);
    // Set directly, so no mouse movement is needed.
    grid->hotRow = 2;
    Paint();
    EXPECT_EQ(RGB(40, 70, 40), CellCorner(2, 1));
    grid->ClearStyleFlags(kGridNoLines);
    grid->ModifyStyleFlags(kGridHorzLines, FALSE);
    Paint();
    // Row 2 now has the colour of the odd rows, so the lines switch off the alternate background
    // along with the light.
    EXPECT_EQ(settingsColour(4), CellCorner(2, 1));
    GetPublicData()->m_colors[184].colour = RGB(30, 30, 30);
}

// The horizontal span of the colour's pixels in a cell.
int SpanInCell(CUOGridCtrl* grid, int row, int col, COLORREF colour) {
    RECT rect;
    EXPECT_TRUE(grid->GetCellRect(row, col, &rect));
    // The limits start crossed over, so the first match sets both. Matches from x = 70 to x = 95
    // give 25, a single column of pixels gives 0, and no match gives a negative number.
    int left = rect.right, right = rect.left;
    for (int y = rect.top; y <= rect.bottom; ++y)
        for (int x = rect.left; x <= rect.right; ++x)
            if (platform::WindowPixel(grid->m_hWnd, {x, y}) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left;
}

TEST_F(GridPaintTest, AFallInAFixedCellCarriesADownwardArrowBeforeIt) {
    // The price column fixed: "+1.23" in row 1 and "-0.50" in row 2, both shown without their sign.
    grid->SetFixedColumnCount(2);
    Paint();
    const int rise = SpanInCell(grid, 1, 1, settingsColour(9));
    const int fall = SpanInCell(grid, 2, 1, settingsColour(10));
    ASSERT_GT(rise, 0);
    // Without their signs both texts are four characters long, "1.23" and "0.50", so the extra
    // width is put down to the arrow.
    EXPECT_GE(fall - rise, 8) << "the arrow stands left of the fall's text, the rise has none";
}

TEST_F(GridPaintTest, ACustomHeaderRowIsItsTextsHeightAndFive) {
    grid->customHeader = true;
    // A height that painting has to replace: the row takes its final height during Paint(), not
    // when this is set.
    grid->SetRowHeight(0, 60);
    Paint();
    CClientDC dc(grid);
    CFont* font = grid->GetGridFont(kGridHeaderFont);
    // The text height depends on the font, so the header's font has to be selected before the
    // metrics are read.
    platform::ScopedSelect select(dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    EXPECT_EQ(metrics.tmHeight + 5, grid->GetRowHeight(0));
}

// A value drawn outside any grid, on a black picture, with the dictionary's records.
class QuoteValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        // The hook is installed, the records are loaded, and then the group is chosen; the lookup
        // of column 10077 in the test below depends on these steps.
        InstallColumnDictionary();
        InitColumnDictionary();
        SetCurrentColGroup("股票行情字段");
        platform::SetTextAntialiasing(false);
        dc.CreateCompatibleDC(nullptr);
        HDC screen = GetDC(nullptr);
        // The size matches the rectangle and the loops in Drawn; change them together.
        bitmap = CreateCompatibleBitmap(screen, 100, 20);
        ReleaseDC(nullptr, screen);
        old = SelectObject(dc, bitmap);
    }
    void TearDown() override {
        // The first bitmap goes back into the DC so that the test's own one is no longer selected
        // and can be deleted.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        platform::SetTextAntialiasing(true);
        FreeColumnDictionary();
    }
    // How many pixels of the picture have the colour, after drawing the value on black.
    int Drawn(const char* text, WORD columnId, COLORREF colour, int* result) {
        const RECT all{0, 0, 100, 20};
        // Clears what an earlier call drew, so counts from several calls do not add up.
        dc.FillSolidRect(&all, RGB(0, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        *result = DrawQuoteValue(&dc, text, columnId, all, DT_LEFT);
        int count = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 100; ++x)
                count += dc.GetPixel(x, y) == colour;
        return count;
    }
    CDC dc;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
};

TEST_F(QuoteValueTest, ValuesTakeTheirColumnsColourOrTheirSignsLikeCells) {
    const COLORREF rise = GetPublicData()->m_colors[9].colour;
    const COLORREF fall = GetPublicData()->m_colors[10].colour;
    const COLORREF unchanged = GetPublicData()->m_colors[11].colour;
    // 反汇率 (10077) has a colour of its own among the quote fields.
    const COLORREF own = *GetColorValueRef(GetColProperty(10077)->colorId);
    // The case "-2.00" would prove nothing if the column's own colour were also the fall colour.
    ASSERT_NE(fall, own);
    struct Case {
        const char* text;
        WORD columnId;
        COLORREF colour;
        int result;
    };
    // An empty text and "?" carry no sign and count as unchanged, and the empty one is still
    // expected to leave pixels. A column's own colour wins over the sign. Column 3 has the result
    // 0, which goes with nothing drawn.
    const Case cases[] = {
        {"+1.23", 10049, rise, 100},  {"-0.50", 10049, fall, 100}, {"", 10049, unchanged, 100},
        {"?", 10049, unchanged, 100}, {"-2.00", 10077, own, 100},  {"+1.23", 3, rise, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Black is the background, so a black value colour would match the blank part of the
        // picture too, up to 100 x 20 = 2000 pixels.
        ASSERT_NE(RGB(0, 0, 0), c.colour);
        // Neither expected result is -1, so a result that was not written is noticed.
        int result = -1;
        const int pixels = Drawn(c.text, c.columnId, c.colour, &result);
        EXPECT_EQ(c.result, result);
        if (c.result == 0)
            EXPECT_EQ(0, pixels);
        else
            EXPECT_GT(pixels, 0);
    }
    // The sign is not drawn: "+1" covers as many pixels as "1".
    int result = 0;
    // "1" has no sign and comes in the unchanged colour, "+1" in the rise colour, so the two are
    // counted in different colours.
    EXPECT_EQ(Drawn("1", 10050, unchanged, &result), Drawn("+1", 10050, rise, &result));
}

TEST_F(GridPaintTest, TheDraggedPictureIsTheFocusCellAsTheGridPaintsIt) {
    grid->SetFocusCell(2, 1);
    Paint();
    POINT hotspot{};
    std::unique_ptr<CImageList> images = grid->CreateDragImage(&hotspot);
    ASSERT_NE(nullptr, images);
    RECT cell;
    ASSERT_TRUE(grid->GetCellRect(2, 1, &cell));
    // The hotspot equals the cell's size, which puts it at the bottom right corner of the picture;
    // the loops below use it as their bounds.
    EXPECT_EQ(cell.right - cell.left, hotspot.x);
    EXPECT_EQ(cell.bottom - cell.top, hotspot.y);
    IMAGEINFO info{};
    // The bitmap handed out in info belongs to the image list, so it is selected for reading but
    // not deleted here.
    ASSERT_TRUE(images->GetImageInfo(0, &info));
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    HGDIOBJ old = ::SelectObject(memory.m_hDC, info.hbmImage);
    // The data cells' background is left out of the picture; the value is as painted.
    const COLORREF background = settingsColour(4);
    int drawn = 0;
    int differing = 0;
    for (int y = 0; y < hotspot.y; ++y)
        for (int x = 0; x < hotspot.x; ++x) {
            const COLORREF painted = platform::WindowPixel(grid->m_hWnd, {cell.left + x, cell.top + y});
            // rcImage says where the picture lies within the list's bitmap, hence the offset.
            const COLORREF pictured = ::GetPixel(memory.m_hDC, info.rcImage.left + x, info.rcImage.top + y);
            if (painted == background)
                continue;
            ++drawn;
            differing += pictured != painted;
        }
    ::SelectObject(memory.m_hDC, old);
    // Had the cell been nothing but background, no pixel would have been compared and the check
    // for differences would pass on its own.
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(0, differing);

    // A focus cell scrolled off the window has no picture.
    grid->SetFocusCell(-1, -1);
    EXPECT_EQ(nullptr, grid->CreateDragImage(&hotspot));
}

} // namespace

// A two-level header over the dictionary's records: a line parts the upper caption from the lower,
// and a right line closes the lower part, or the whole height of a column whose caption spans others.
class GridTwoLevelLinesTest : public GridPaintTest {
protected:
    void SetUp() override {
        GridPaintTest::SetUp();
        InstallColumnDictionary();
        InitColumnDictionary();
        SetCurrentColGroup("股票行情字段");
        // These become columns 2 and 3, and both ask for a caption on two levels.
        grid->AddColumns({new TestColumn(10050, "涨跌", kDefaultItemMask | kColumnTwoLineCaption),
                          new TestColumn(10057, "涨幅%", kDefaultItemMask | kColumnTwoLineCaption)});
        grid->SetColumnWidth(1, 60);
        grid->SetColumnWidth(2, 80);
        grid->SetColumnWidth(3, 80);
        // Leaves room in the header for the upper caption, the parting line and the lower caption.
        grid->SetRowHeight(0, 60);
        grid->ClearStyleFlags(kGridNoLines);
        grid->ModifyStyleFlags(kGridBothLines, FALSE);
        // Two colours that differ from each other, so that a pixel tells a horizontal line from a
        // vertical one.
        GetPublicData()->m_colors[78].colour = RGB(200, 0, 200);
        GetPublicData()->m_colors[79].colour = RGB(0, 200, 200);
    }
    void TearDown() override {
        GetPublicData()->m_colors[78].colour = horizontal;
        GetPublicData()->m_colors[79].colour = vertical;
        FreeColumnDictionary();
        GridPaintTest::TearDown();
    }
    // The height the caption of the column's record wraps to in its header cell.
    int CaptionHeight(int col) {
        RECT cell;
        EXPECT_TRUE(grid->GetCellRect(0, col, &cell));
        const CString caption = GetColProperty(grid->GetColumnDescriptor(col)->GetColumnId())->caption;
        CClientDC dc(grid);
        CFont* font = grid->GetGridFont(kGridHeaderFont);
        platform::ScopedSelect select(dc, font != nullptr ? font->GetSafeHandle() : nullptr);
        // DT_CALCRECT draws nothing: it keeps the top and moves the bottom to where the text,
        // wrapped at the cell's width, ends. The cell rectangle is overwritten, so the cell's own
        // height is gone after this.
        DrawText(dc, caption, caption.GetLength(), &cell, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return cell.bottom - cell.top;
    }
    // Both colours are read when the fixture is constructed, before SetUp replaces them, so
    // TearDown can write the earlier values back.
    const COLORREF horizontal = GetPublicData()->m_colors[78].colour;
    const COLORREF vertical = GetPublicData()->m_colors[79].colour;
};

TEST_F(GridTwoLevelLinesTest, ALinePartsTheCaptionsAndARightLineClosesTheLowerPart) {
    // Links column 2 (10050) under column 3 (10057), whose caption then spans both. This has to
    // precede Paint(), as the header lines depend on the link.
    LinkColChildren("涨跌组", 10057, {10050, 0});
    Paint();
    RECT lower, spanning;
    ASSERT_TRUE(grid->GetCellRect(0, 2, &lower));
    ASSERT_TRUE(grid->GetCellRect(0, 3, &spanning));
    // The line lies 3 pixels below the upper caption: with the cell's top at 0 and a caption 14
    // high it is at y = 17. The right line is then checked at 19, below it, and at 1, above it.
    const int y = lower.top + CaptionHeight(2) + 3;
    EXPECT_EQ(RGB(200, 0, 200), platform::WindowPixel(grid->m_hWnd, {lower.left + 3, y}));
    EXPECT_EQ(RGB(0, 200, 200), platform::WindowPixel(grid->m_hWnd, {lower.right, y + 2}));
    EXPECT_NE(RGB(0, 200, 200), platform::WindowPixel(grid->m_hWnd, {lower.right, lower.top + 1}))
        << "above the line the upper caption runs on";
    EXPECT_EQ(RGB(0, 200, 200), platform::WindowPixel(grid->m_hWnd, {spanning.right, spanning.top + 1}))
        << "the spanning column is closed over its whole height";
}
