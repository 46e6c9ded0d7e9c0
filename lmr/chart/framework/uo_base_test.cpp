/*
 * Checks CUOBase's ids, its stored record, flags, children, redraws and default answers, and the
 * mouse drag of a CUODrawObj. Ids come from one counter shared by the whole process, which objects
 * made in other tests move as well, so the id checks compare with the counter or a neighbour and
 * never expect a fixed start. Redraw checks read the list a RecordingUOView keeps of the objects
 * it was asked to redraw. The drag test runs the real modal loop, fed by a posted message and
 * injected mouse input.
 */
#include "lmr/chart/framework/uo_base.h"

#include "lmr/chart/framework/archive_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_draw_obj.h"
#include "lmr/chart/framework/uo_view_test_support.h"
#include "lmr/tables/command_ids.h"

#include "platform/backend/headless_testing.h"
#include "platform/base/archive.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/input_injection.h"
#include "platform/window/message_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(UOBaseTest, ConsecutiveIdsAndAssignedIdsOnlyAboveTheCounter) {
    CUOBase first;
    CUOBase second;
    EXPECT_EQ(first.GetObjectID() + 1, second.GetObjectID());
    // An object's own id is not above the counter, so it is refused. If second holds 11, then 11
    // fails, 16 is accepted and third receives 17.
    EXPECT_FALSE(second.AssignObjectID(second.GetObjectID(), 0));
    // The refused call passed drag mode 0, yet the mode is still 2: a refusal changes neither
    // value.
    EXPECT_EQ(2, second.GetDragMode());
    EXPECT_TRUE(second.AssignObjectID(second.GetObjectID() + 5, 1));
    EXPECT_EQ(1, second.GetDragMode());
    CUOBase third;
    EXPECT_EQ(second.GetObjectID() + 1, third.GetObjectID());
}

TEST(UOBaseTest, CounterStepsOverThePanesFixedIds) {
    CUOBase object;
    // The counter may already be past this point from earlier tests, and then the assignment would
    // be refused and the test would stop here.
    if (CUOBase::CurrentObjectIdCounter() < 0x1FFFF) {
        ASSERT_TRUE(object.AssignObjectID(0x1FFFF, 2));
    }
    // The main figure's fixed id stays available however far the counter went.
    CUOBase figure;
    // A reserved id is accepted even when it is not above the counter, and a second time as well,
    // unlike the ordinary ids in the test above.
    EXPECT_TRUE(figure.AssignObjectID(0x20001, 2));
    EXPECT_TRUE(figure.AssignObjectID(0x20001, 2));
    // Whatever the counter's position before, an automatic id must come out beyond the reserved
    // range, or it would collide with a pane's fixed id.
    CUOBase next;
    EXPECT_GT(next.GetObjectID(), CUOBase::kReservedIdLast);
}

// The Gann pane finds the tool it made by its fixed id, however long the program has run.
TEST(UOBaseTest, TheGannToolsKeepTheirIdsHoweverFarTheCounterWent) {
    CUOBase before;
    // Starting right below the square's id shows the jump: the next automatic id lies just after
    // the hexagon's, so neither tool id is handed out. The step is skipped when the counter has
    // gone further already.
    if (CUOBase::CurrentObjectIdCounter() < kGannSquareCommand - 1) {
        ASSERT_TRUE(before.AssignObjectID(kGannSquareCommand - 1, 2));
        CUOBase next;
        EXPECT_EQ(kGannHexagonCommand + 1, next.GetObjectID());
    }
    CUOBase far;
    if (CUOBase::CurrentObjectIdCounter() < 0x1FFFF) {
        ASSERT_TRUE(far.AssignObjectID(0x1FFFF, 2));
    }
    CUOBase square;
    CUOBase hexagon;
    EXPECT_TRUE(square.AssignObjectID(kGannSquareCommand, 2));
    EXPECT_TRUE(hexagon.AssignObjectID(kGannHexagonCommand, 2));
}

TEST(UOBaseTest, RecordOfFortyNineBytesReloadsByteForByte) {
    CUOBase object(RECT{10, 20, 110, 60});
    object.SetMinSize(5, 6);
    object.AddStyle(0x0100);
    const std::vector<BYTE> stored = StoredBytes(object);
    ASSERT_EQ(static_cast<size_t>(CUOBase::kArchivedSize), stored.size());
    const DWORD id = object.GetObjectID();
    // The id takes the first four bytes of the record in memory order; the tests below patch or
    // cut the record on that basis.
    EXPECT_EQ(0, std::memcmp(stored.data(), &id, 4));
    EXPECT_EQ(1, stored[48]);

    CUOBase loaded;
    LoadStoredBytes(loaded, stored);
    // Loading takes over the stored id although the first object still carries it, so two live
    // objects share one id here.
    EXPECT_EQ(id, loaded.GetObjectID());
    RECT rect{};
    loaded.GetRect(&rect);
    EXPECT_EQ(110, rect.right);
    // Storing the loaded object again also covers the fields not compared singly, such as the
    // minimum size and the style.
    EXPECT_EQ(stored, StoredBytes(loaded));
}

TEST(UOBaseTest, LoadedIdAboveTheCounterIsNeverHandedOutAgain) {
    CUOBase object;
    std::vector<BYTE> stored = StoredBytes(object);
    // The id is 100 ahead of the counter. If loading did not raise the counter, an object made
    // later would in time receive the same id.
    const DWORD future = CUOBase::CurrentObjectIdCounter() + 100;
    std::memcpy(stored.data(), &future, 4);
    LoadStoredBytes(object, stored);
    CUOBase next;
    EXPECT_EQ(future + 1, next.GetObjectID());
}

TEST(UOBaseTest, ShortRecordRaisesArchiveErrorAndKeepsTheObject) {
    CUOBase object(RECT{1, 2, 3, 4});
    std::vector<BYTE> stored = StoredBytes(object);
    // Thirty of the 49 bytes still include the complete id at the front. The target must keep its
    // old id all the same, so a load may not apply fields before the whole record has been read.
    stored.resize(30);
    CUOBase target(RECT{7, 8, 9, 10});
    const DWORD id = target.GetObjectID();
    EXPECT_TRUE(RaisesArchiveException([&] { LoadStoredBytes(target, stored); }));
    RECT rect{};
    target.GetRect(&rect);
    EXPECT_EQ(7, rect.left);
    EXPECT_EQ(id, target.GetObjectID());
}

TEST(UOBaseTest, HiddenStyleAndFlagsDecideVisibleAndActive) {
    CUOBase object;
    EXPECT_TRUE(object.IsVisible());
    EXPECT_FALSE(object.IsActive());
    object.AddFlag(1);
    EXPECT_TRUE(object.IsActive());
    // Flag 1 is still set here, yet the object is no longer active: hiding overrides the flag.
    object.AddStyle(CUOBase::kStyleHidden);
    EXPECT_FALSE(object.IsVisible());
    EXPECT_FALSE(object.IsActive());
    object.SetEnabled(FALSE);
    EXPECT_TRUE(object.HasStyle(CUOBase::kStyleDisabled));
    object.SetEnabled(TRUE);
    EXPECT_FALSE(object.HasStyle(CUOBase::kStyleDisabled));
}

TEST(UOBaseTest, HelpTextRefusesNullAndChildIndexIsChecked) {
    CUOBase object;
    EXPECT_STREQ("价格", object.SetHelpText("价格"));
    // Null is answered with null and leaves the earlier text in place, as the next line shows.
    EXPECT_EQ(nullptr, object.SetHelpText(nullptr));
    EXPECT_EQ(CString("价格"), object.GetHelpText());
    CUOBase child;
    object.AddChild(&child);
    EXPECT_EQ(&child, object.GetChild(0));
    EXPECT_EQ(nullptr, object.GetChild(1));
    // 0x8000 becomes negative when cut to a signed 16-bit index, so this value and -1 both check
    // the lower bound.
    EXPECT_EQ(nullptr, object.GetChild(0x8000));
    EXPECT_EQ(nullptr, object.GetChild(-1));
}

TEST(UOBaseVirtualsTest, RedrawsGoThroughTheViewAndRestoreTheOldRect) {
    RecordingUOView view;
    CUOBase object(RECT{1, 1, 5, 5});
    object.InvalidateRect(0, 0, 9, 9);
    EXPECT_TRUE(view.redrawn.empty()) << "no view, nothing happens";
    object.SetView(&view);
    object.InvalidateRect(0, 0, 9, 9);
    ASSERT_EQ(1u, view.redrawn.size());
    RECT old{};
    object.GetOldRect(&old);
    // The old rectangle is as it was before the call: its right edge is 0, not the 9 of the
    // invalidated area.
    EXPECT_EQ(0, old.right);
    RecordingUOView other;
    object.Invalidate(&other);
    EXPECT_EQ(1u, other.redrawn.size());
    // With null the object's own view takes the redraw, so its count rises to 2 while the other
    // view stays at 1.
    object.Invalidate(nullptr);
    EXPECT_EQ(2u, view.redrawn.size());
    // The root's own visibility change redraws nothing: only drawing objects know their area.
    object.SetVisible(FALSE, &view, FALSE);
    EXPECT_EQ(2u, view.redrawn.size());
    EXPECT_EQ(&view, object.GetAskView());
}

TEST(UOBaseVirtualsTest, RedrawWithChildrenRedrawsTheChildrenFirstThenTheWholeObject) {
    RecordingUOView view;
    CUOBase parent(RECT{0, 0, 100, 50});
    CUOBase first(RECT{0, 0, 40, 50});
    CUOBase second(RECT{40, 0, 100, 50});
    parent.AddChild(&first);
    parent.AddChild(&second);
    parent.RedrawWithChildren(nullptr, 0, 0);
    EXPECT_TRUE(view.redrawn.empty()) << "without any view nothing is redrawn";

    parent.SetView(&view);
    // Leaves a small invalidated area behind on purpose, then empties the list, so that the checks
    // below see only what RedrawWithChildren does.
    parent.InvalidateRect(0, 0, 1, 1);
    view.redrawn.clear();
    RecordingUOView given;
    parent.RedrawWithChildren(&given, 0, 0);
    EXPECT_EQ((std::vector<CUOBase*>{&first, &second, &parent}), given.redrawn);
    EXPECT_TRUE(view.redrawn.empty()) << "the given view wins over the own";
    RECT old{};
    parent.GetOldRect(&old);
    EXPECT_EQ(100, old.right) << "the area redrawn is the whole rectangle, not the last invalidated one";
    EXPECT_EQ(50, old.bottom);
    // The children have no view and do not borrow the parent's, so with null passed only the
    // parent is redrawn.
    parent.RedrawWithChildren(nullptr, 0, 0);
    EXPECT_EQ(std::vector<CUOBase*>{&parent}, view.redrawn) << "children without a view of their own";
}

TEST(UOBaseVirtualsTest, DefaultsOfRequestsAnswersAndTexts) {
    CUOBase object;
    // Starts at 9 so that the 0 below proves MakeAsk wrote the length even though it made no
    // request.
    int length = 9;
    EXPECT_EQ(nullptr, object.MakeAsk(nullptr, 1, &length, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(0, length);
    EXPECT_EQ(-1, object.FindStockInItemAnswer(nullptr, 0, nullptr)) << "no stock of its own";
    EXPECT_FALSE(object.IsAnswerForStock(nullptr, 0, nullptr));
    EXPECT_EQ(-1, object.HitTestCommand(POINT{}, 0, 0));
    EXPECT_TRUE(object.OnLButtonUp(0, 0, 0, nullptr));
    EXPECT_FALSE(object.OnLButtonDown(0, 0, 0, nullptr)) << "no view window to drag in";
    // Both strings start filled, which makes the clearing visible.
    CString first("x");
    CString second("y");
    EXPECT_TRUE(object.GetTimeText(first, 0, second, 0).IsEmpty());
    EXPECT_TRUE(second.IsEmpty());
    EXPECT_EQ(50.0, object.GetMaxValue());
    EXPECT_EQ(-50.0, object.GetMinValue());
    // Construction makes this the current frame, but its default view is still null and the object
    // has no view either, so there is no view to answer.
    CUOBaseMainFrame frame;
    EXPECT_EQ(nullptr, object.GetAskView());
}

namespace {

// What the user does while an object is dragged: the drag's own loop hands this window the step,
// which notes the cursor's confinement and then pulls the mouse far up and left and lets go there.
struct DragHand {
    // A window procedure is a plain function without an object of its own, so it reaches the
    // recorded rectangle through this single instance.
    static DragHand& Get() {
        static DragHand hand;
        return hand;
    }
    static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_USER)
            return ::DefWindowProc(hwnd, message, wParam, lParam);
        ::GetClipCursor(&Get().clipDuring);
        // The screen corner lies outside the confinement, so the cursor halts at the nearest
        // allowed point and the release happens there.
        platform::InjectMouse(WM_MOUSEMOVE, POINT{0, 0});
        platform::InjectMouse(WM_LBUTTONUP, POINT{0, 0});
        return 0;
    }
    RECT clipDuring{};
};

class UOBaseDragTest : public platform::testing::WindowTest {
protected:
    // The confinement belongs to the whole desktop; left in place, it would reach into the tests
    // that follow.
    void TearDown() override {
        ::ClipCursor(nullptr);
        WindowTest::TearDown();
    }
};

TEST_F(UOBaseDragTest, TheDragKeepsTheCursorInsideTheViewWindowAndFreesItAfter) {
    WNDCLASS hand{};
    hand.lpfnWndProc = DragHand::Proc;
    hand.lpszClassName = "UOBaseDragHand";
    platform::testing::RegisterTestClass(&hand);
    // A second window receives the step, because the drag's loop handles mouse moves itself and
    // dispatches other messages, such as this WM_USER, to their window.
    const HWND handWindow =
        platform::testing::CreateTestWindow("UOBaseDragHand", WS_POPUP, RECT{0, 0, 10, 10});
    // A popup without a border has its client origin at its own corner, so client (0, 0) is screen
    // (100, 100).
    const HWND viewWindow =
        platform::testing::CreateTestWindow(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 500, 400});
    platform::testing::RunUntilIdle();
    RecordingUOView view;
    view.window = viewWindow;
    CUODrawObj object;
    object.SetView(&view);
    object.MoveTo(RECT{50, 60, 150, 110});

    ::PostMessage(handWindow, WM_USER, 0, 0);
    // The call returns only once the drag is over, which is why the step had to be posted before
    // it.
    ASSERT_TRUE(object.OnLButtonDown(MK_LBUTTON, 200, 200, &view));

    // The view's screen rectangle drawn in by 10 at the sides and 15 at top and bottom: 100 + 10,
    // 100 + 15, 500 - 10, 400 - 15.
    const RECT inset{110, 115, 490, 385};
    EXPECT_EQ(DragHand::Get().clipDuring.left, inset.left);
    EXPECT_EQ(DragHand::Get().clipDuring.top, inset.top);
    EXPECT_EQ(DragHand::Get().clipDuring.right, inset.right);
    EXPECT_EQ(DragHand::Get().clipDuring.bottom, inset.bottom);
    // The mouse stopped at the confinement's corner, client (10, 15): it moved by (-190, -185).
    RECT moved{};
    // The press was at client (200, 200) and the release at (10, 15), so the left edge goes from
    // 50 to -140 and the top from 60 to -125.
    object.GetObjectRect(&moved);
    EXPECT_EQ(moved.left, 50 - 190);
    EXPECT_EQ(moved.top, 60 - 185);
    RECT after{};
    ::GetClipCursor(&after);
    EXPECT_EQ(after.right, ::GetSystemMetrics(SM_CXSCREEN)) << "the cursor is free after the drag";
    EXPECT_EQ(after.bottom, ::GetSystemMetrics(SM_CYSCREEN));
}

} // namespace
