/*
 * Drives cell editing on a grid window and checks what starts an edit, what its end stores and
 * what the owner is told. The first fixture puts the grid under an owner that records
 * notifications, and fakes the editor's end message, so the grid's own handling is tested apart
 * from the editor. The second builds on it and lets a real in-place editor open, then types into
 * it. Both start from the same state: focus cell (2, 1) holding "旧". Injected text needs the
 * message loop to run, so the tests idle before they look at the result.
 */
#include "lmr/grid/grid_test_support.h"

#include "platform/window/input_injection.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using platform::testing::RunUntilIdle;
using EditStart = TestGrid::EditStart;

// The grid's owner: keeps the cells of the notifications it is sent.
class NotifiedOwner : public CWnd {
public:
    // Copies, because a record belongs to its sender and need not outlive the message.
    std::vector<GridNotifyRecord> notes;
    // Answers 7 so that a test can tell the owner's reply from the grid's own 0. Each WM_NOTIFY is
    // read as a GridNotifyRecord, so no child that sends another structure may be put under this
    // window.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            notes.push_back(*reinterpret_cast<const GridNotifyRecord*>(lParam));
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class GridEditTest : public GridWindowTest {
protected:
    NotifiedOwner owner;
    void SetUp() override {
        GridWindowTest::SetUp();
        MakeGrid(400, 300);
        FillRows(5, 3);
        grid->SetFocusCell(2, 1);
        grid->SetItemText(2, 1, "旧");
        grid->ModifyStyleFlags(kGridEditable | kGridNotify, FALSE);
        // A child grid's owner is its parent.
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, host.m_hWnd, nullptr));
        // Needs the owner's window, so it follows CreateEx; from here on the grid's notifications
        // land in owner.notes.
        grid->SetParent(&owner);
        grid->SetFocus();
        RunUntilIdle();
    }
    // The editor's end notification, sent as the editor (control id 8) sends it.
    LRESULT EndEdit(int row, int col, const char* text, UINT key) {
        // Zeroed, so hwndFrom stays null here and the handle the owner later sees must have been
        // filled in by the grid. SendMessage returns only after the message is handled, which lets
        // the record live on the stack.
        GridEditEndRecord record{};
        record.hdr.idFrom = kGridInPlaceEditId;
        record.hdr.code = static_cast<UINT>(kGridNotifyEndEdit);
        record.row = row;
        record.column = col;
        record.text = text;
        record.lastKey = key;
        return grid->SendMessage(WM_NOTIFY, kGridInPlaceEditId, reinterpret_cast<LPARAM>(&record));
    }
};

// Comparing whole vectors also catches a second, unwanted start, not just a wrong cell or
// character.
TEST_F(GridEditTest, TypedCharactersAskToEditTheFocusCell) {
    platform::InjectText("a");
    RunUntilIdle();
    EXPECT_EQ((std::vector<EditStart>{{2, 1, 'a'}}), grid->editStarts);

    // A grid that takes Tab keeps it for the column groups; other grids edit with it too.
    grid->editStarts.clear();
    grid->ModifyStyleFlags(kGridTakesTab, FALSE);
    grid->SendMessage(WM_CHAR, VK_TAB, 0);
    EXPECT_TRUE(grid->editStarts.empty());
    grid->ClearStyleFlags(kGridTakesTab);
    grid->SendMessage(WM_CHAR, VK_TAB, 0);
    EXPECT_EQ((std::vector<EditStart>{{2, 1, VK_TAB}}), grid->editStarts);
}

// Each case starts from the same state: the old text, the modified flag clear and no notes.
TEST_F(GridEditTest, TheEditorsEndStoresTheTextAndTellsTheOwner) {
    struct Case {
        const char* text;
        UINT key;
        bool modified;
    } cases[] = {
        {"新", VK_RETURN, true},
        {"旧", VK_RETURN, false}, // the same text is no change
        {"新", VK_ESCAPE, false}, // Escape is no change either, whatever the editor hands back
    };
    for (const Case& c : cases) {
        grid->SetItemText(2, 1, "旧");
        grid->ClearStyleFlags(kGridModified);
        owner.notes.clear();
        // The 0 is the grid's own answer; the owner's 7 is not passed on.
        EXPECT_EQ(0, EndEdit(2, 1, c.text, c.key));
        // The text handed back is stored for Escape too: the third case leaves "新" in the cell
        // with the modified flag clear. Bringing back the old text is thus up to what the editor
        // hands over.
        EXPECT_STREQ(c.text, grid->GetItemText(2, 1)) << c.text << " " << c.key;
        EXPECT_EQ(c.modified, grid->HasStyle(kGridModified) != FALSE) << c.text << " " << c.key;
        // One notification comes even when nothing changed, so it is no sign of a modification.
        ASSERT_EQ(1u, owner.notes.size());
        EXPECT_EQ(grid->m_hWnd, owner.notes[0].hdr.hwndFrom);
        EXPECT_EQ(kGridNotifyEndEdit, static_cast<int>(owner.notes[0].hdr.code));
        EXPECT_EQ(2, owner.notes[0].row);
        EXPECT_EQ(1, owner.notes[0].col);
    }
    EXPECT_TRUE(grid->editStarts.empty());
}

// The end key serves twice: VK_DOWN moves the focus from row 2 to row 3 and is then the character
// of the start asked for there.
TEST_F(GridEditTest, ANavigationKeyMovesOnAndEditsTheNextCell) {
    EndEdit(2, 1, "新", VK_DOWN);
    EXPECT_EQ(3, grid->GetFocusCell().row);
    ASSERT_EQ(1u, grid->editStarts.size());
    EXPECT_EQ(3, grid->editStarts[0].row);
    EXPECT_EQ(UINT(VK_DOWN), grid->editStarts[0].ch);
}

TEST_F(GridEditTest, WithoutTheNotifyStyleTheOwnerHearsNothing) {
    grid->ClearStyleFlags(kGridNotify);
    EndEdit(2, 1, "新", VK_RETURN);
    EXPECT_STREQ("新", grid->GetItemText(2, 1));
    EXPECT_TRUE(owner.notes.empty());
    // The owner would have answered 7, so 0 shows that nothing was sent.
    EXPECT_EQ(0, grid->SendMessageToParent(2, 1, kGridNotifyEndEdit));
}

TEST_F(GridEditTest, ADoubleClickOnADataCellEditsTheFocusCell) {
    RECT rect;
    ASSERT_TRUE(grid->GetCellRect(3, 2, &rect));
    // Five pixels inside the corner keeps the click off the cell's edges.
    platform::testing::DoubleClick(grid->m_hWnd, POINT{rect.left + 5, rect.top + 5});
    ASSERT_FALSE(grid->editStarts.empty());
    EXPECT_EQ(1u, grid->editStarts.back().ch);
    // The row is read from the focus after the click, which ties the edit to wherever the focus
    // went.
    EXPECT_EQ(grid->GetFocusCell().row, grid->editStarts.back().row);
}

// The grid with a real in-place editor: what the user types and how the edit ends.
class GridCellEditorTest : public GridEditTest {
protected:
    void SetUp() override {
        GridEditTest::SetUp();
        // Set after the base set-up, which therefore runs without an editor opening.
        grid->opensEditor = true;
    }
    // Null while no edit is open, which is how the tests see that one has ended.
    CWnd* Editor() { return grid->GetDlgItem(kGridInPlaceEditId); }
    CString EditorText() {
        CString text;
        // A missing editor and an empty one both read as "", so a test that expects empty text
        // must check Editor() as well.
        if (CWnd* editor = Editor())
            editor->GetWindowText(text);
        return text;
    }
    void Press(UINT key) {
        platform::testing::PressKey(key);
        RunUntilIdle();
    }
};

TEST_F(GridCellEditorTest, HowTheEditEndsDecidesWhatTheCellKeeps) {
    struct Case {
        UINT endKey;
        const char* cellText;
        bool modified;
        int focusRow;
    } cases[] = {
        {VK_RETURN, "5", true, 2},
        {VK_ESCAPE, "旧", false, 2},
        {VK_DOWN, "5", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endKey);
        grid->SetFocusCell(2, 1);
        grid->SetItemText(2, 1, "旧");
        grid->ClearStyleFlags(kGridModified);
        grid->editStarts.clear();
        owner.notes.clear();
        // Typed text goes to the window with the focus, so the grid must have it back after the
        // previous round's editor.
        grid->SetFocus();
        platform::InjectText("5");
        RunUntilIdle();
        ASSERT_NE(nullptr, Editor());
        EXPECT_STREQ("5", EditorText()) << "the typed character replaces the cell's text";
        // A navigation key opens the next cell's editor; here it is only asked for.
        grid->opensEditor = false;
        Press(c.endKey);
        // The next round needs a real editor for its typed character.
        grid->opensEditor = true;
        EXPECT_EQ(nullptr, Editor());
        EXPECT_STREQ(c.cellText, grid->GetItemText(2, 1));
        EXPECT_EQ(c.modified, grid->HasStyle(kGridModified) != FALSE);
        EXPECT_EQ(c.focusRow, grid->GetFocusCell().row);
        EXPECT_EQ(1u, owner.notes.size()) << "one end notification whatever the key";
    }
}

// The editor opens with "123" already cut to "12"; the cell is checked for it after Return.
TEST_F(GridCellEditorTest, BackspaceStartsByDeletingTheLastCharacter) {
    grid->SetItemText(2, 1, "123");
    grid->SendMessage(WM_CHAR, VK_BACK, 0);
    RunUntilIdle();
    EXPECT_STREQ("12", EditorText());
    Press(VK_RETURN);
    EXPECT_STREQ("12", grid->GetItemText(2, 1));
}

TEST_F(GridCellEditorTest, AClickStartedEditMovesTheCaretWithArrowsAndEndsWithCtrlArrow) {
    grid->CreateInPlaceEdit(2, 1, VK_LBUTTON);
    RunUntilIdle();
    ASSERT_NE(nullptr, Editor());
    Press(VK_LEFT);
    EXPECT_NE(nullptr, Editor()) << "the arrow moved the caret";
    grid->opensEditor = false;
    // Ctrl goes down first and up last, so it is held for the whole Left stroke. A Left outside it
    // would be the plain arrow, which leaves this edit open.
    for (const auto& [key, down] : {std::pair{VK_CONTROL, true}, std::pair{VK_LEFT, true},
                                    std::pair{VK_LEFT, false}, std::pair{VK_CONTROL, false}})
        platform::InjectKey(key, down);
    RunUntilIdle();
    EXPECT_EQ(nullptr, Editor());
    ASSERT_FALSE(grid->editStarts.empty());
    EXPECT_EQ(UINT(VK_LEFT), grid->editStarts.back().ch) << "the grid moves on with the key";
}

TEST_F(GridCellEditorTest, TypingPastTheEdgeWidensTheEditorUpToTheGridsEdge) {
    RECT cell;
    ASSERT_TRUE(grid->GetCellRect(2, 1, &cell));
    grid->CreateInPlaceEdit(2, 1, VK_RETURN);
    RunUntilIdle();
    ASSERT_NE(nullptr, Editor());
    platform::InjectText("123456789012345678901234567890");
    RunUntilIdle();
    CRect widened;
    Editor()->GetWindowRect(&widened);
    // GetWindowRect gives screen coordinates, while the cell and client rectangles are in the
    // grid's own.
    grid->ScreenToClient(&widened);
    EXPECT_GT(widened.right, cell.right);
    // Far more digits than fit: the right edge must stop at the client's and the left edge must
    // not move.
    platform::InjectText(std::string(200, '8'));
    RunUntilIdle();
    CRect full;
    Editor()->GetWindowRect(&full);
    grid->ScreenToClient(&full);
    CRect client;
    grid->GetClientRect(&client);
    EXPECT_EQ(client.right, full.right);
    EXPECT_EQ(widened.left, full.left);
    // Ends the edit, so that no editor is open when the fixture is torn down.
    Press(VK_RETURN);
}

} // namespace
