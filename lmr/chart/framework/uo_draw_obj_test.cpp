/*
 * Exercises drawing objects and drag groups directly, without a running chart. A recording view
 * collects the objects that ask for a redraw, so a test clears that list before the step it
 * measures and then checks count and order. Handle pixels are read back from a white memory
 * canvas. The later cases go from a single object to a group that finds its members by id through
 * an owner pane, and to matching answer bytes against the object's stock.
 */
#include "lmr/chart/framework/uo_draw_obj.h"

#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include "lmr/chart/framework/ask_records.h"

#include "common/stock/bourse_test_fixture.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_test_canvas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// At most six characters are copied, so a longer literal cannot run past the code field, and no
// terminator is written. Fields not set here keep the record's defaults.
StockUserInfo MakeDrawObjStock(WORD market, const char* code, LONG prevClose) {
    StockUserInfo stock;
    stock.code.market = market;
    std::memcpy(stock.code.code, code, std::min<size_t>(std::strlen(code), 6));
    stock.prevClose = prevClose;
    return stock;
}

} // namespace

TEST(UODrawObjTest, HandlePointsCursorsAndMoves) {
    // Both sides are 21 long, so the middle handles show the rounding: (10 + 31) / 2 gives 20 and
    // (20 + 41) / 2 gives 30.
    CUODrawObj object(RECT{10, 20, 31, 41});
    POINT point{};
    const struct {
        int handle;
        // Handles run clockwise from the top-left corner, with odd numbers on corners and even
        // ones on edge middles. 0 and 9 fall back to the top-left point.
        POINT at;
    } points[] = {{1, {10, 20}}, {2, {20, 20}}, {3, {31, 20}}, {4, {31, 30}}, {5, {31, 41}},
                  {6, {20, 41}}, {7, {10, 41}}, {8, {10, 30}}, {0, {10, 20}}, {9, {10, 20}}};
    for (const auto& c : points) {
        object.GetHandlePoint(&point, c.handle);
        EXPECT_EQ(c.at.x, point.x) << c.handle;
        EXPECT_EQ(c.at.y, point.y) << c.handle;
    }
    EXPECT_NE(nullptr, object.GetHandleCursor(1));
    // Unlike the points, cursors have no fallback: a handle outside the range gives null.
    EXPECT_EQ(nullptr, object.GetHandleCursor(0));
    EXPECT_EQ(nullptr, object.GetHandleCursor(9));
    // Handles outside 1 to 8 move the top-left corner, as handle 1 does.
    for (int handle : {0, 9}) {
        CUODrawObj moved(RECT{10, 20, 31, 41});
        EXPECT_TRUE(moved.MoveHandle(handle, 5, 6, nullptr, 0));
        RECT r{};
        moved.GetRect(&r);
        EXPECT_EQ(5, r.left);
        EXPECT_EQ(6, r.top);
        EXPECT_EQ(31, r.right);
    }
    // The bottom-left handle changes the left and bottom edges and leaves top and right alone,
    // giving 2, 20, 31, 50.
    object.MoveHandle(7, 2, 50, nullptr, 0);
    RECT r{};
    object.GetRect(&r);
    EXPECT_EQ(2, r.left);
    EXPECT_EQ(50, r.bottom);
    EXPECT_EQ(20, r.top);
    // Handle 7 now lies at (2, 50) and its square reaches three pixels each way, so (3, 48) is a
    // hit. (20, 35) is inside the rectangle but near no handle.
    EXPECT_EQ(7, object.HitTestHandles(3, 48, nullptr, 0, 0));
    EXPECT_EQ(0, object.HitTestHandles(20, 35, nullptr, 0, 0));
}

TEST(UODrawObjTest, SetRectAlwaysStoresAndRedrawsTheOldAndTheNewArea) {
    RecordingUOView view;
    CUODrawObj object(RECT{0, 0, 10, 10});
    // The second pass sets the rectangle the object already has and still expects two redraws.
    for (const RECT& next : {RECT{5, 5, 20, 20}, RECT{5, 5, 20, 20}}) {
        view.redrawn.clear();
        EXPECT_TRUE(object.SetRect(next, &view));
        EXPECT_EQ(2u, view.redrawn.size());
        RECT r{};
        RECT old{};
        object.GetRect(&r);
        object.GetOldRect(&old);
        EXPECT_TRUE(::EqualRect(&r, &next));
        // After the call the old rectangle has caught up with the new one, so it no longer tells
        // where the object was before.
        EXPECT_TRUE(::EqualRect(&old, &next));
    }
    // Without a view the rectangle is still stored.
    EXPECT_TRUE(object.SetRect(RECT{1, 2, 3, 4}, nullptr));
    RECT r{};
    object.GetRect(&r);
    EXPECT_EQ(4, r.bottom);
}

TEST(UODrawObjTest, VisibilityReachesTheChildrenAndRedraws) {
    RecordingUOView view;
    CUODrawObj pane(RECT{0, 0, 100, 100});
    CUODrawObj first;
    CUODrawObj second;
    pane.AddChild(&first);
    pane.AddChild(&second);
    pane.SetVisible(FALSE, &view, TRUE);
    EXPECT_FALSE(pane.IsVisible());
    EXPECT_FALSE(first.IsVisible());
    EXPECT_FALSE(second.IsVisible());
    // The children redraw first (last child first), then the pane itself.
    ASSERT_EQ(3u, view.redrawn.size());
    EXPECT_EQ(&second, view.redrawn[0]);
    EXPECT_EQ(&first, view.redrawn[1]);
    EXPECT_EQ(&pane, view.redrawn[2]);
    // The hidden style outranks a request to show: the pane stays invisible and inactive.
    pane.AddStyle(CUOBase::kStyleHidden);
    pane.SetVisible(TRUE, nullptr, FALSE);
    EXPECT_FALSE(pane.IsVisible());
    EXPECT_FALSE(pane.IsActive());
}

TEST(UODrawObjTest, IntersectionAndHandleDrawingRespectTheClipAndTheSelection) {
    // Left equals right, so the rectangle has no area and meets nothing, even inside a larger one.
    CUODrawObj thin(RECT{10, 10, 10, 50});
    const RECT everything{0, 0, 200, 200};
    EXPECT_FALSE(thin.Intersects(&everything));
    // Right and bottom lie before left and top here, and the object still counts as meeting the
    // clip.
    CUODrawObj object(RECT{40, 40, 20, 20});
    EXPECT_TRUE(object.Intersects(&everything));
    object.AddStyle(CUOBase::kStyleNoIntersect);
    EXPECT_FALSE(object.Intersects(&everything));
    object.RemoveStyle(CUOBase::kStyleNoIntersect);

    platform::testing::Canvas canvas(100, 100, RGB(255, 255, 255));
    CDC dc;
    dc.Attach(canvas.dc);
    CUODrawObj selected(RECT{20, 20, 40, 40});
    const RECT outside{60, 60, 90, 90};
    selected.DrawHandles(&dc, 1, &everything);
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(20, 20)) << "not selected";
    selected.AddStyle(CUOBase::kStyleSelected);
    selected.DrawHandles(&dc, 1, &outside);
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(20, 20)) << "outside the clip";
    // State 3 suppresses the handles although selection and clip would both allow them.
    selected.DrawHandles(&dc, 3, &everything);
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(20, 20)) << "state 3";
    // Blocks are inverted, so a second successful call would turn them white again. This is the
    // one call in the test that reaches the canvas.
    selected.DrawHandles(&dc, 2, &everything);
    // A 5 x 5 block from two pixels left of and above each handle point.
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(18, 18));
    // Handle 1 at (20, 20) covers 18 to 22 in both directions, so 23 is the first untouched pixel.
    // (30, 40) below belongs to the bottom middle handle.
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(22, 22));
    EXPECT_EQ(RGB(255, 255, 255), dc.GetPixel(23, 23));
    EXPECT_EQ(RGB(0, 0, 0), dc.GetPixel(30, 40));
    // The handle was only lent to the wrapper, so it is taken back before the wrapper's destructor
    // could delete it.
    dc.Detach();
}

TEST(UODrawObjTest, OwnStockCopyIsRefreshedOnlyByTheSameCode) {
    CUODrawObj object;
    EXPECT_EQ(nullptr, object.GetStock());
    const StockUserInfo own = MakeDrawObjStock(0x1101, "600000", 100);
    object.SetStock(&own);
    ASSERT_NE(nullptr, object.GetStock());
    EXPECT_NE(&own, object.GetStock());
    const StockUserInfo other = MakeDrawObjStock(0x1101, "600036", 200);
    // A record with another code is refused and leaves the stored previous close at 100.
    EXPECT_FALSE(object.RefreshStock(&other));
    EXPECT_EQ(100, object.GetStock()->prevClose);
    const StockUserInfo newer = MakeDrawObjStock(0x1101, "600000", 300);
    EXPECT_TRUE(object.RefreshStock(&newer));
    EXPECT_EQ(300, object.GetStock()->prevClose);
    object.FreeData();
    EXPECT_EQ(nullptr, object.GetStock());
    // With the copy gone there is no code to compare, so even the matching record is refused.
    EXPECT_FALSE(object.RefreshStock(&newer));
}

TEST(UODrawObjTest, ReplayDefaultsAndTheArchivedRecord) {
    CUODrawObj object(RECT{1, 2, 3, 4});
    EXPECT_FALSE(object.IsReplaying());
    object.StartReplay();
    EXPECT_TRUE(object.IsReplaying());
    object.StopReplay();
    EXPECT_FALSE(object.IsReplaying());
    EXPECT_EQ(-1, object.FindReplayIndex(nullptr));
    CMemFile file;
    {
        // The inner block destroys the archive before the length is read, because buffered bytes
        // reach the file when the archive closes.
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    EXPECT_EQ(CUOBase::kArchivedSize, static_cast<int>(file.GetLength()));
}

TEST(DragObjManagerTest, MembersResolveThroughTheOwnerPane) {
    RecordingUOView view;
    CUODrawObj pane(RECT{0, 0, 300, 300});
    CUODrawObj first(RECT{0, 0, 100, 50});
    CUODrawObj second(RECT{0, 50, 100, 120});
    pane.AddChild(&first);
    pane.AddChild(&second);
    first.SetView(&view);
    second.SetView(&view);
    CDragObjManager orphan;
    EXPECT_TRUE(orphan.HasFlag(CDragObjManager::kGroupFlag));
    // A group without an owner pane cannot resolve an id, so the add leaves it empty.
    orphan.AddObject(first.GetObjectID(), TRUE);
    EXPECT_EQ(0, orphan.GetCount());

    CDragObjManager group(RECT{0, 0, 100, 50}, &view, &pane);
    group.AddObject(first.GetObjectID(), FALSE);
    group.AddObject(second.GetObjectID(), TRUE);
    EXPECT_EQ(2, group.GetCount());
    // The union of the first member and the new one, given to every member.
    RECT r{};
    // The members cover rows 0 to 50 and 50 to 120, so the union is 0 to 120. That moves the first
    // one's bottom and the second one's top.
    group.GetRect(&r);
    EXPECT_EQ(120, r.bottom);
    first.GetRect(&r);
    EXPECT_EQ(120, r.bottom);
    second.GetRect(&r);
    EXPECT_EQ(0, r.top);
    EXPECT_EQ(&first, group.GetFirstObject());
    EXPECT_EQ(&second, group.GetLastObject());
    EXPECT_EQ(nullptr, group.GetObject(0x8000));
    int index = -1;
    EXPECT_TRUE(group.FindIndex(second.GetObjectID(), &index));
    EXPECT_EQ(1, index);
    group.AddObject(0x7FFFFFF0, FALSE);
    EXPECT_EQ(nullptr, group.GetObject(2)) << "an id that no child carries is skipped";
    // Takes the unmatched id out again before the group is copied.
    group.RemoveObject(0x7FFFFFF0, FALSE);

    CDragObjManager copy;
    copy.CopyFrom(&group);
    // The copy takes over the owner pane as well as the ids; without it the ids could not be
    // resolved.
    EXPECT_EQ(&pane, copy.GetParent());
    EXPECT_TRUE(copy.ContainsID(first.GetObjectID()));
    group.RemoveObject(first.GetObjectID(), TRUE);
    EXPECT_FALSE(group.ContainsID(first.GetObjectID()));
    view.redrawn.clear();
    // After the removal a single member is left to redraw.
    group.RedrawWith(nullptr);
    ASSERT_EQ(1u, view.redrawn.size());
    EXPECT_EQ(&second, view.redrawn[0]);
}

class UODrawObjAnswerTest : public DemoMarketsTest {};

TEST_F(UODrawObjAnswerTest, AnswerForTheOwnStockByItsCurrentCode) {
    CUODrawObj object;
    const StockUserInfo own = MakeDrawObjStock(0x1101, "600036", 0);
    object.SetStock(&own);
    AskDataHead head{};
    head.type = 0x0201;
    head.code = own.code;
    const BYTE* bytes = reinterpret_cast<const BYTE*>(&head);
    EXPECT_TRUE(object.IsAnswerForStock(bytes, sizeof(head), nullptr));
    EXPECT_FALSE(object.IsAnswerForStock(bytes, 15, nullptr)) << "shorter than a head";
    // A stock passed as the third argument replaces the object's own in the comparison, so the
    // head for 600036 no longer matches.
    const StockUserInfo other = MakeDrawObjStock(0x1101, "600000", 0);
    EXPECT_FALSE(object.IsAnswerForStock(bytes, sizeof(head), &other));
    // The code text still agrees, but the market has to match too.
    head.code.market = 0;
    EXPECT_FALSE(object.IsAnswerForStock(bytes, sizeof(head), nullptr));
}
