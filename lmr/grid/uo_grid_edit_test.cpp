#include "lmr/grid/grid_test_support.h"

#include "platform/window/input_injection.h"

#include <vector>

namespace {

using platform::testing::RunUntilIdle;
using EditStart = TestGrid::EditStart;

// The grid's owner: keeps the cells of the notifications it is sent.
class NotifiedOwner : public CWnd {
public:
    std::vector<GridNotifyRecord> notes;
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
        grid->SetParent(&owner);
        grid->SetFocus();
        RunUntilIdle();
    }
    // The editor's end notification, sent as the editor (control id 8) sends it.
    LRESULT EndEdit(int row, int col, const char* text, UINT key) {
        GridEditEndRecord record{};
        record.hdr.idFrom = kGridInPlaceEditId;
        record.hdr.code = static_cast<UINT>(kGridNotifyEndEdit);
        record.row = row;
        record.col = col;
        record.text = text;
        record.key = key;
        return grid->SendMessage(WM_NOTIFY, kGridInPlaceEditId, reinterpret_cast<LPARAM>(&record));
    }
};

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
        EXPECT_EQ(0, EndEdit(2, 1, c.text, c.key));
        EXPECT_STREQ(c.text, grid->GetItemText(2, 1)) << c.text << " " << c.key;
        EXPECT_EQ(c.modified, grid->HasStyle(kGridModified) != FALSE) << c.text << " " << c.key;
        ASSERT_EQ(1u, owner.notes.size());
        EXPECT_EQ(grid->m_hWnd, owner.notes[0].hdr.hwndFrom);
        EXPECT_EQ(kGridNotifyEndEdit, static_cast<int>(owner.notes[0].hdr.code));
        EXPECT_EQ(2, owner.notes[0].row);
        EXPECT_EQ(1, owner.notes[0].col);
    }
    EXPECT_TRUE(grid->editStarts.empty());
}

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
    EXPECT_EQ(0, grid->SendMessageToParent(2, 1, kGridNotifyEndEdit));
}

TEST_F(GridEditTest, ADoubleClickOnADataCellEditsTheFocusCell) {
    RECT rect;
    ASSERT_TRUE(grid->GetCellRect(3, 2, &rect));
    platform::testing::DoubleClick(grid->m_hWnd, POINT{rect.left + 5, rect.top + 5});
    ASSERT_FALSE(grid->editStarts.empty());
    EXPECT_EQ(1u, grid->editStarts.back().ch);
    EXPECT_EQ(grid->GetFocusCell().row, grid->editStarts.back().row);
}

} // namespace
