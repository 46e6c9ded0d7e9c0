/*
 * Drives a grid in a test window with keys, messages and direct calls, then checks texts,
 * selection, focus, scrolling and painted pixels. Each test builds its grid with MakeGrid, and the
 * cases rely on row 0 and column 0 being fixed. Keys are followed by RunUntilIdle so that pending
 * messages are handled before the state is read. The end-of-edit notices that reach the parent
 * collect in ended, oldest first. Focus cells are compared as CPoint, column before row.
 */
#include "formix/editor/editor_test_support.h"

#include "platform/gdi/sys_colors.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_api.h"

namespace {

using editor_testing::EditorWindowTest;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;
using platform::testing::TypeText;

class GridCtrlTest : public EditorWindowTest {};

// How the key that opens the editor leaves the cell's text "12.5" and the selection.
struct StartKeyCase {
    // A virtual key, or the typed character itself as in '7'.
    UINT key;
    const char* text;
    // Equal start and end mean a bare caret.
    int selectionStart;
    int selectionEnd;
};

// Four outcomes are covered: a click or Enter puts the caret after the text, Backspace removes the
// last character, the blank and the movement keys select everything, and a typed character takes
// the place of the old text.
TEST_F(GridCtrlTest, TheKeyThatStartsAnEditDecidesTheSelectionAndWhatIsTyped) {
    const StartKeyCase cases[] = {
        {VK_LBUTTON, "12.5", 4, 4}, {VK_RETURN, "12.5", 4, 4}, {VK_BACK, "12.", 3, 3},
        {VK_SPACE, "12.5", 0, 4},   {VK_PRIOR, "12.5", 0, 4},  {VK_NEXT, "12.5", 0, 4},
        {VK_END, "12.5", 0, 4},     {VK_HOME, "12.5", 0, 4},   {VK_LEFT, "12.5", 0, 4},
        {VK_DOWN, "12.5", 0, 4},    {'7', "7", 1, 1},
    };
    MakeGrid(4, 3);
    for (const StartKeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        // Set again for each case so that none depends on what the edit before it left.
        grid->SetItemText(2, 1, "12.5");
        grid->EditCell(2, 1, c.key);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(EditorText(), c.text);
        int start = -1;
        int end = -1;
        Editor()->GetSel(start, end);
        EXPECT_EQ(start, c.selectionStart);
        EXPECT_EQ(end, c.selectionEnd);
        // The edit has to end here, because EditCell ignores a call while an editor is open.
        PressKey(VK_ESCAPE);
        RunUntilIdle();
        EXPECT_FALSE(grid->IsEditing());
    }
}

TEST_F(GridCtrlTest, EndingAnEditWritesTheCellAndTellsTheParentWithTheLastKey) {
    MakeGrid(5, 3);
    grid->SetFocus();
    grid->SetFocusCell(1, 1);
    // The "a" reaches the grid, which opens the editor with it as first key; "b" and "c" are typed
    // into the editor.
    TypeText("abc");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(EditorText(), "abc");
    PressKey(VK_TAB);
    RunUntilIdle();
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].from, grid->m_hWnd);
    EXPECT_EQ(ended[0].row, 1);
    EXPECT_EQ(ended[0].column, 1);
    EXPECT_EQ(ended[0].text, "abc");
    EXPECT_EQ(ended[0].lastKey, static_cast<UINT>(VK_TAB));
    EXPECT_EQ(grid->GetItemText(1, 1), "abc");
    // Column 2 of row 1, one to the right of the edited cell.
    EXPECT_EQ(grid->GetFocusCell(), CPoint(2, 1)) << "Tab goes on to the next cell";
    EXPECT_EQ(::GetFocus(), grid->m_hWnd);

    // Escape gives the cell its first text back.
    PressKey(VK_RETURN);
    TypeText("zz");
    PressKey(VK_ESCAPE);
    RunUntilIdle();
    ASSERT_EQ(ended.size(), 2u);
    // Cell (1, 2) was empty when its edit began. The parent is told of an Escape as well, with the
    // restored text.
    EXPECT_EQ(ended[1].text, "");
    EXPECT_EQ(grid->GetItemText(1, 2), "");

    // Leaving the editor for another window ends it too, with no key.
    grid->EditCell(3, 1, VK_RETURN);
    TypeText("9");
    ::SetFocus(parent.hwnd);
    RunUntilIdle();
    ASSERT_EQ(ended.size(), 3u);
    EXPECT_EQ(ended[2].text, "9");
    // With 0 as the last key the grid has no move to make.
    EXPECT_EQ(ended[2].lastKey, 0u);
}

TEST_F(GridCtrlTest, ArrowsLeaveAnEditStartedByAKeyButMoveTheCaretAfterAClick) {
    MakeGrid(5, 3);
    grid->SetItemText(2, 1, "abcd");
    grid->EditCell(2, 1, VK_LBUTTON);
    PressKey(VK_LEFT);
    RunUntilIdle();
    ASSERT_TRUE(grid->IsEditing());
    int start = -1;
    int end = -1;
    Editor()->GetSel(start, end);
    // The click left the caret at 4, after "abcd", so Left moves it to 3.
    EXPECT_EQ(start, 3);
    PressKey(VK_DOWN);
    RunUntilIdle();
    EXPECT_TRUE(grid->IsEditing());
    PressKey(VK_ESCAPE);
    RunUntilIdle();

    // The same cell opened with Enter: now Down ends the edit, and the grid uses it to go from row
    // 2 to row 3.
    grid->EditCell(2, 1, VK_RETURN);
    PressKey(VK_DOWN);
    RunUntilIdle();
    EXPECT_FALSE(grid->IsEditing());
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back().lastKey, static_cast<UINT>(VK_DOWN));
    EXPECT_EQ(grid->GetFocusCell(), CPoint(1, 3));
}

TEST_F(GridCtrlTest, TheEditorWidensWithItsTextUpToTheGridsRightEdge) {
    MakeGrid(3, 3);
    // The edited cell starts near the left edge and is narrow, so the text outgrows it and the
    // editor has room to widen.
    grid->SetColumnWidth(0, 20);
    grid->SetColumnWidth(1, 40);
    grid->EditCell(1, 1, VK_RETURN);
    CRect before;
    Editor()->GetWindowRect(&before);
    TypeText("a rather long text typed into the cell");
    CRect after;
    Editor()->GetWindowRect(&after);
    EXPECT_GT(after.Width(), before.Width());
    CRect gridRect;
    grid->GetClientRect(&gridRect);
    // GetWindowRect answers in screen coordinates, so the grid's rectangle is converted before the
    // two are compared.
    grid->ClientToScreen(&gridRect);
    EXPECT_LE(after.right, gridRect.right);
    // Far more text than the grid is wide, so the editor must stop exactly at the edge.
    TypeText(std::string(200, 'x'));
    Editor()->GetWindowRect(&after);
    EXPECT_EQ(after.right, gridRect.right);
}

TEST_F(GridCtrlTest, MovingTheFocusBelowTheLastShownRowScrollsItIntoView) {
    // One header row and 100 rows below it, in a window that shows a small part of them.
    MakeGrid(101, 3, {10, 10, 300, 110});
    grid->SetFocus();
    grid->SetFocusCell(1, 1);
    EXPECT_EQ(grid->GetTopRow(), 1);
    for (int i = 0; i < 30; ++i)
        PressKey(VK_DOWN);
    RunUntilIdle();
    // Thirty steps down from row 1.
    EXPECT_EQ(grid->GetFocusCell(), CPoint(1, 31));
    CRect cell;
    EXPECT_TRUE(grid->GetCellRect(31, 1, cell));
    CRect client;
    grid->GetClientRect(&client);
    EXPECT_LE(cell.bottom, client.bottom);
    EXPECT_GT(grid->GetTopRow(), 1);
    EXPECT_FALSE(grid->GetCellRect(1, 1, cell)) << "the first row has scrolled away";
    EXPECT_TRUE(grid->GetCellRect(0, 1, cell)) << "the header row stays";

    // Asks for a top row of 101, which is cut back to the last page, so row 100 is shown.
    grid->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_TRUE(grid->GetCellRect(100, 1, cell));
    grid->SendMessage(WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(grid->GetTopRow(), 1);
}

TEST_F(GridCtrlTest, CellsPaintTheirOwnColourOrTheDefaultAndFixedCellsTheFace) {
    MakeGrid(3, 3);
    grid->SetDefaultBkColour(platform::testing::kBlue);
    grid->SetItemBkColour(1, 2, platform::testing::kRed);
    // SetDefaultBkColour just stores the colour and does not repaint.
    grid->Invalidate();
    RunUntilIdle();
    // Uses EXPECT_TRUE because the ASSERT macros cannot be used in a function that returns a
    // value.
    auto centre = [&](int row, int column) {
        CRect rect;
        EXPECT_TRUE(grid->GetCellRect(row, column, rect));
        return platform::WindowPixel(grid->m_hWnd, rect.CenterPoint());
    };
    EXPECT_EQ(centre(1, 2), platform::testing::kRed);
    EXPECT_EQ(centre(2, 2), platform::testing::kBlue);
    // The fixed cells do not take the blue default.
    EXPECT_EQ(centre(0, 2), ::GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(centre(2, 0), ::GetSysColor(COLOR_BTNFACE));
}

} // namespace
