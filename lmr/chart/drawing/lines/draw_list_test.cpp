/*
 * Checks a list grid's cell sizes, index mapping, arrow keys, drawing, hit testing,
 * multi-selection and double click against a window and a recording view. The fixture sets up
 * settings, window, view and text colour, and List() builds a list on them, so a list must not
 * outlive the fixture's members. The tests drive a list through its public calls and read the
 * outcome from its indexes, its pixels or the keys that reached the window. Expected text heights
 * are derived from the font in the settings.
 */
#include "lmr/chart/drawing/lines/draw_list.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include "common/formula/output_line.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "platform/backend/headless_testing.h"
#include "platform/gdi/scoped_select.h"
#include "platform/window/win_messages.h"
#include "platform/window/wnd.h"
#include "platform/window/window_test_support.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A window that keeps the keys it is sent, standing for the main-menu page.
using KeyWindow = platform::testing::KeyKeepingWindow<CWnd>;

// Stands in for a page: it supplies the window and drawing area and keeps the scroll sizes it is
// given. The window is null until SetUp fills it in.
class ListView : public RecordingUOView {
public:
    CWnd* GetWnd() override { return wnd; }
    void GetDrawRect(RECT* out) override { *out = drawRect; }
    void SetScrollSizes(int cx, int cy, int) override { scroll = SIZE{cx, cy}; }
    CWnd* wnd = nullptr;
    RECT drawRect{0, 0, 2000, 2000};
    SIZE scroll{};
};

// The number keeps the texts distinct, 项目0 to 项目6 for n = 7; n = 0 gives an empty array.
CStringArray Texts(int n) {
    CStringArray texts;
    for (int i = 0; i < n; ++i)
        texts.Add(CString("项目") + CString(std::to_string(i).c_str()));
    return texts;
}

class DrawListTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        PrepareChartSettings();
        font = &GetPublicData()->m_fonts[0];
        LOGFONT face{};
        ::GetObject(static_cast<HFONT>(*GetEntryFont(*font)), sizeof face, &face);
        // A font's lfHeight is negative when it gives a character height, hence the abs. With the
        // 2 pixels added, a face of -12 expects a height of 14.
        textHeight = std::abs(face.lfHeight) + 2;
        ASSERT_TRUE(
            window.CreateEx(0, nullptr, "menu", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        view.wnd = &window;
        ink.colour = RGB(0, 0, 0);
    }
    void TearDown() override {
        window.DestroyWindow();
        // Messages still queued run before the settings are reset, since font points into those
        // settings.
        platform::testing::RunUntilIdle();
        ResetPublicData();
        WindowTest::TearDown();
    }
    // The view is attached before the texts go in. Passing n = 0 skips SetTexts and leaves the
    // list empty.
    std::unique_ptr<CDrawList> List(int columns, int rows, DWORD options, int n = 7) {
        auto list = std::make_unique<CDrawList>(RECT{0, 0, 300, 120}, columns, rows, font, &ink, options);
        list->SetView(&view);
        if (n > 0)
            list->SetTexts(Texts(n), &view);
        return list;
    }
    static POINT Current(const CDrawList& list) { return list.CellOf(list.GetCurrentIndex()); }

    KeyWindow window;
    ListView view;
    FontProperty* font = nullptr;
    int textHeight = 0;
    ColorProperty ink;
};

// The width is 300 / 3 = 100 in each case. Four rows give a height of 120 / 4 = 30 and zero rows
// give the text height, while kTightRows uses the text height plus 4 either way.
TEST_F(DrawListTest, CellSizesFollowTheOptions) {
    const struct {
        DWORD options;
        int rows;
        SIZE cell;
    } cases[] = {
        {0, 4, {100, 30}},
        {0, 0, {100, textHeight}},
        {CDrawList::kTightRows, 4, {100, textHeight + 4}},
        {CDrawList::kTightRows, 0, {100, textHeight + 4}},
    };
    for (const auto& c : cases) {
        // These lists get neither view nor texts, so the sizes come from the constructor alone.
        CDrawList list(RECT{0, 0, 300, 120}, 3, c.rows, font, &ink, c.options);
        EXPECT_EQ(list.CellSize().cx, c.cell.cx) << c.options << "/" << c.rows;
        EXPECT_EQ(list.CellSize().cy, c.cell.cy) << c.options << "/" << c.rows;
    }
    auto widest = List(3, 0, CDrawList::kWidestTextCells);
    RECT box{};
    widest->GetRect(&box);
    EXPECT_LT(widest->CellSize().cx, 100) << "the cells are as wide as the widest text";
    // Seven texts in three columns need three rows, so the box is fitted to 3 by 3 cells.
    EXPECT_EQ(box.right, 3 * widest->CellSize().cx);
    EXPECT_EQ(box.bottom, 3 * widest->CellSize().cy);
}

TEST_F(DrawListTest, CellsAndIndexesMapBothWays) {
    auto rowMajor = List(3, 0, 0);
    EXPECT_EQ(rowMajor->RowCount(), 3);
    // Index 7 is one past the last text but still has a cell: 7 = 2 * 3 + 1 gives column 1, row 2.
    const POINT end = rowMajor->CellOf(7);
    EXPECT_EQ(end.x, 1);
    EXPECT_EQ(end.y, 2);
    EXPECT_EQ(rowMajor->CellOf(8).x, -1) << "past the end position";
    EXPECT_EQ(rowMajor->CellOf(-1).y, -1);
    EXPECT_EQ(rowMajor->IndexOf(1, 2), 7);
    EXPECT_EQ(rowMajor->IndexOf(-1, 0), -1);

    // Here columns fill first: with two rows, index 2 opens column 1 and index 1 sits below index
    // 0.
    auto columnMajor = List(2, 2, CDrawList::kColumnMajor, 3);
    EXPECT_EQ(columnMajor->CellOf(2).x, 1);
    EXPECT_EQ(columnMajor->CellOf(2).y, 0);
    EXPECT_EQ(columnMajor->IndexOf(1, 0), 2);
    EXPECT_EQ(columnMajor->IndexOf(0, 1), 1);

    RECT cell{};
    ASSERT_TRUE(rowMajor->CellRect(1, 2, &cell));
    EXPECT_EQ(cell.left, rowMajor->CellSize().cx);
    EXPECT_EQ(cell.top, CDrawList::kTopMargin + 2 * rowMajor->CellSize().cy)
        << "10 pixels above the first row";
}

// Left and Right stay in their row, Up and Down in their column. Index 4 is column 1, row 1; row 2
// has no text in that column, so Down goes to row 0. Up from index 2 wraps to row 1, the last row
// with a text in column 2.
TEST_F(DrawListTest, ArrowKeysWrapWithinTheCellsThatHoldTexts) {
    // Seven texts in three columns: the last row holds only column 0.
    const struct {
        int startIndex;
        UINT key;
        POINT cell;
    } cases[] = {
        {6, VK_RIGHT, {0, 2}}, {6, VK_LEFT, {0, 2}}, {0, VK_LEFT, {2, 0}}, {2, VK_RIGHT, {0, 0}},
        {4, VK_DOWN, {1, 0}},  {2, VK_UP, {2, 1}},   {0, VK_UP, {0, 2}},   {3, VK_DOWN, {0, 2}},
    };
    for (const auto& c : cases) {
        // A new list for each case keeps one key's effect out of the next.
        auto list = List(3, 0, 0);
        list->Select(c.startIndex, &view);
        EXPECT_TRUE(list->OnKeyDown(c.key, 1, 0, &view));
        const POINT now = Current(*list);
        EXPECT_EQ(now.x, c.cell.x) << c.startIndex << " key " << c.key;
        EXPECT_EQ(now.y, c.cell.y) << c.startIndex << " key " << c.key;
    }
    auto empty = List(3, 0, 0, 0);
    EXPECT_FALSE(empty->OnKeyDown(VK_RIGHT, 1, 0, &view));
    EXPECT_FALSE(List(3, 0, 0)->OnKeyDown('X', 1, 0, &view));
}

TEST_F(DrawListTest, TheCurrentCellIsFramedInRedAndABlankInsideACellHitsNothing) {
    auto list = List(3, 0, 0);
    list->Select(4, &view);
    ChartCanvas picture(400, 300, RGB(255, 255, 255));
    list->Draw(&picture.dc, &view);
    // Texts are measured in the list's font.
    platform::ScopedSelect measured(picture.dc, static_cast<HFONT>(*GetEntryFont(*font)));
    RECT text{};
    const POINT cell = list->CellOf(4);
    list->CellRect(cell.x, cell.y, &text);
    list->TextRect(&text, 4, picture.dc);
    // The frame lies just outside the text. Left and top need the 1 subtracted, while right and
    // bottom are already outside because a RECT excludes them.
    EXPECT_EQ(picture.At(text.left - 1, text.top - 1), RGB(255, 0, 0));
    EXPECT_EQ(picture.At(text.right, text.bottom), RGB(255, 0, 0));
    EXPECT_EQ(picture.At((text.left + text.right) / 2, text.top - 1), RGB(255, 0, 0));
    RECT other{};
    list->CellRect(0, 0, &other);
    list->TextRect(&other, 0, picture.dc);
    EXPECT_NE(picture.At(other.left - 1, other.top - 1), RGB(255, 0, 0)) << "only the current cell";

    // A hit returns the index plus one, 1 for text 0 and 5 for text 4, which leaves 0 to mean a
    // miss.
    EXPECT_EQ(list->HitTestHandles(other.left + 1, other.top + 1, &view, 0, 0), 1);
    EXPECT_EQ(list->HitTestHandles(other.right + 3, other.top + 1, &view, 0, 0), 0)
        << "inside the cell, past its text";
    EXPECT_EQ(list->GetCurrentIndex(), 0) << "a hit moves the current cell";
    EXPECT_EQ(list->HitTestHandles(text.left + 1, text.top + 1, &view, 1, 0), 5);
    EXPECT_EQ(list->GetCurrentIndex(), 4);

    auto empty = List(3, 0, 0, 0);
    ChartCanvas blank(400, 300, RGB(255, 255, 255));
    empty->Draw(&blank.dc, &view);
    EXPECT_TRUE(blank.InkBox().IsRectEmpty());
}

TEST_F(DrawListTest, MultiSelectionTogglesWithEnterAndClearsWithAltC) {
    auto list = List(3, 0, CDrawList::kMultiSelect);
    EXPECT_EQ(list->GetCurrentIndex(), -1);
    ASSERT_NE(list->GetSelection(), nullptr);
    EXPECT_EQ(List(3, 0, 0)->GetSelection(), nullptr);
    list->OnKeyDown(VK_RIGHT, 1, 0, &view);
    EXPECT_TRUE(list->OnKeyDown(VK_RETURN, 1, 0, &view));
    // IsSelected gives a position in the selection, not a flag: 0 is the first entry and -1 means
    // not selected. No cell was current at the start, and Right moved to index 1.
    EXPECT_EQ(list->IsSelected(1), 0);
    list->OnKeyDown(VK_RETURN, 1, 0, &view);
    EXPECT_EQ(list->IsSelected(1), -1) << "Enter again unselects";
    CUIntArray many;
    many.Add(2);
    many.Add(5);
    EXPECT_EQ(list->SelectMany(many, &view), 2);
    EXPECT_EQ(list->GetSelection()->GetSize(), 2);
    EXPECT_FALSE(list->OnKeyDown('C', 1, 0, &view)) << "without Alt";
    // Bit 0x2000 is the Alt state, bit 29 of a key message's lParam as seen in its high word.
    EXPECT_TRUE(list->OnKeyDown('C', 1, 0x2000, &view));
    EXPECT_EQ(list->GetSelection()->GetSize(), 0);
}

TEST_F(DrawListTest, ADoubleClickActsAsEnter) {
    auto list = List(3, 0, 0);
    list->EditProperties(1, 0);
    EXPECT_TRUE(window.keys.empty());
    // With the second argument set, the window receives VK_RETURN, so a double click is handled
    // where Enter is.
    list->EditProperties(1, 1);
    EXPECT_EQ(window.keys, (std::vector<UINT>{VK_RETURN}));
}

} // namespace
