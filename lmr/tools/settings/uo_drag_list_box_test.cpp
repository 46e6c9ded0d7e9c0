/*
 * Drives the list with injected mouse input inside a popup that plays the owner dialog. Make fills
 * it with seven rows, r0 to r6, and the tests then check the row order, the selection, the item
 * data, the calls that reached the owner, or painted pixels. The list takes real presses and
 * drags, so the message queue is run until idle between the steps.
 */
#include "lmr/tools/settings/uo_drag_list_box.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/tools/settings/settings_list_paint.h"

#include "common/config/program_utilities.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// A fixed height lets RowPoint work out positions without asking the list: the middle of row 3 is
// at 3 * 16 + 8 = 56.
constexpr int kDragRowHeight = 16;

// The owner dialog: it writes down what the list asks of it.
class OwnerDialog : public CWnd, public DragListOwner {
public:
    void StoreColumn(int row) override { asked.push_back("store " + std::to_string(row)); }
    // Reports a move without making one, so the list keeps its seven rows.
    int MoveItem(CListBox*, const CString& text) override {
        asked.push_back("move '" + std::string(text) + "'");
        return 1;
    }
    void MoveIndicator(CListBox*, const CString&) override { asked.push_back("indicator"); }
    std::vector<std::string> asked;
};

class DragListTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "dialog", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr));
    }
    void TearDown() override {
        list.DestroyWindow();
        owner.DestroyWindow();
        RunUntilIdle();
        WindowTest::TearDown();
    }
    void Make(BYTE mode, DWORD style = LBS_HASSTRINGS | LBS_NOTIFY) {
        list.SetMode(mode);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | style, CRect(0, 0, 200, 200), &owner, 10004));
        // Replaces the height that came from the font, which would differ between systems.
        list.SetItemHeight(0, kDragRowHeight);
        const bool drawn = (style & LBS_OWNERDRAWFIXED) != 0;
        for (int i = 0; i < 7; ++i) {
            indicators[i].name.Format("r%d", i);
            // Without LBS_HASSTRINGS the list holds only pointers to the records, and DrawItem
            // finds them through the item data.
            if (drawn)
                list.SetItemDataPtr(list.AddString(reinterpret_cast<LPCSTR>(&indicators[i])), &indicators[i]);
            else
                list.AddString(indicators[i].name);
        }
    }
    POINT RowPoint(int row) {
        POINT at{20, row * kDragRowHeight + kDragRowHeight / 2};
        ::ClientToScreen(list.m_hWnd, &at);
        return at;
    }
    void Drag(int from, int to) {
        // Each step is handled before the next is sent, so the drag has begun before the mouse
        // moves and the move is seen before the release.
        platform::InjectMouse(WM_LBUTTONDOWN, RowPoint(from));
        RunUntilIdle();
        platform::InjectMouse(WM_MOUSEMOVE, RowPoint(to));
        RunUntilIdle();
        platform::InjectMouse(WM_LBUTTONUP, RowPoint(to));
        RunUntilIdle();
    }
    std::string Rows() {
        std::string rows;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            list.GetText(i, text);
            // Drops the leading "r", so the order reads as one string of digits. This needs a list
            // that keeps strings.
            rows += std::string(text).substr(1);
        }
        return rows;
    }

    OwnerDialog owner;
    // Declared before the list and so destroyed after it, because an owner-drawn list points into
    // this array.
    DragListIndicator indicators[7];
    CUODragListBox list;
};

TEST_F(DragListTest, OnlyRowsFromTheFourthOnMoveAndOnlyAmongThemselves) {
    Make(CUODragListBox::kFieldLists);
    struct Case {
        int from;
        int to;
        const char* rows;
        int selected;
    } cases[] = {
        {4, 2, "0123456", 4}, // not above the fourth row
        {1, 5, "0123456", 1}, // the first three stay
        {5, 3, "0125346", 3}, // moved before row 3 and selected
        {3, 4, "0125346", 3}, // onto the row below: no change
        {6, 6, "0125346", 6}, // onto itself
    };
    // The cases share one list and build on each other. Dragging 5 to 3 takes row 5 out of 0123456
    // and puts it before row 3, giving 0125346, and the later cases start from that order.
    for (const Case& c : cases) {
        Drag(c.from, c.to);
        EXPECT_EQ(Rows(), c.rows) << c.from << " -> " << c.to;
        EXPECT_EQ(list.GetCurSel(), c.selected) << c.from << " -> " << c.to;
    }
    for (int row = 0; row < list.GetCount(); ++row)
        list.SetItemData(row, static_cast<DWORD_PTR>(row * 10));
    // The row takes its data along.
    Drag(3, 6);
    // Row 3 held "5" with data 30. It goes before row 6, and since taking it out shifts the rows
    // below up by one, it ends at row 5.
    EXPECT_EQ(Rows(), "0123456");
    EXPECT_EQ(list.GetCurSel(), 5);
    EXPECT_EQ(list.GetItemData(5), 30u);
}

TEST_F(DragListTest, TheOwnerIsAskedAsTheModeSays) {
    struct Case {
        BYTE mode;
        std::vector<std::string> asked;
    } cases[] = {
        {CUODragListBox::kFieldLists, {"move ''"}},
        {CUODragListBox::kColumnList, {"store 1"}},
        {CUODragListBox::kIndicatorLists, {"indicator"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The list is made anew for each mode, since the indicator mode needs another window
        // style.
        list.DestroyWindow();
        owner.asked.clear();
        Make(c.mode, c.mode == CUODragListBox::kIndicatorLists ? LBS_OWNERDRAWFIXED | LBS_NOTIFY
                                                               : LBS_HASSTRINGS | LBS_NOTIFY);
        list.SetCurSel(1);
        // A press on the selected row asks nothing; one on another row asks a column list's owner to
        // store the row being left, before the selection moves.
        Click(list.m_hWnd, {20, kDragRowHeight + 4});
        Click(list.m_hWnd, {20, 4 * kDragRowHeight + 4});
        // Row 4 is already selected by now, so a column list asks nothing more and its owner has
        // heard only "store 1".
        DoubleClick(list.m_hWnd, {20, 4 * kDragRowHeight + 4});
        EXPECT_EQ(owner.asked, c.asked);
    }
}

TEST_F(DragListTest, IndicatorRowsAreIndentedAndFramedWhenSelected) {
    UseBuiltInSettingsInTestFolder();
    Make(CUODragListBox::kIndicatorLists, LBS_OWNERDRAWFIXED | LBS_NOTIFY);
    list.SetCurSel(1);
    list.Invalidate();
    list.UpdateWindow();
    // Row 1 starts at y 16, so this point lies on the left edge of a frame that begins at the
    // indent.
    EXPECT_EQ(platform::WindowPixel(list.m_hWnd, {CUODragListBox::kIndicatorIndent, kDragRowHeight + 3}),
              kSettingsSelectionFrame);
    // On the top line of the same row but left of the indent, where a frame of full width would
    // pass.
    EXPECT_NE(platform::WindowPixel(list.m_hWnd, {CUODragListBox::kIndicatorIndent - 2, kDragRowHeight}),
              kSettingsSelectionFrame)
        << "the frame leaves the icon column out";
    // The list goes before the public data is reset, because its drawing takes the icons from
    // there.
    list.DestroyWindow();
    platform::BringStatesToRest();
    ResetPublicData();
}

} // namespace
