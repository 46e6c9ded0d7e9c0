#include "common/controls/gfx_header_ctrl.h"

#include "common/config/ini_file.h"
#include "common/controls/gfx_color_manager.h"
#include "common/controls/gfx_list_test_support.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"

namespace {

using platform::testing::RunUntilIdle;

class GfxHeaderCtrlTest : public GfxListTest {
protected:
    CGfxHeaderCtrl& Header() { return list.Header(); }
    CPoint ScreenPoint(int x, int y) {
        CPoint at(x, y);
        Header().ClientToScreen(&at);
        return at;
    }
    CRect ItemRect(int position) {
        CRect r;
        Header().GetItemRect(position, &r);
        return r;
    }
    // Presses on the item and moves past the drag distance to x, keeping the button down.
    void DragTo(int position, int x) {
        const CRect from = ItemRect(position);
        const int y = from.CenterPoint().y;
        platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(from.CenterPoint().x, y));
        platform::InjectMouse(WM_LBUTTONDOWN, ScreenPoint(from.CenterPoint().x, y));
        platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(from.CenterPoint().x - 6, y));
        ::PostMessage(Header().m_hWnd, WM_NULL, 0, 0);
        platform::InjectMouse(WM_MOUSEMOVE, ScreenPoint(x, y));
        RunUntilIdle();
    }
    void Release(int x) {
        platform::InjectMouse(WM_LBUTTONUP, ScreenPoint(x, ItemRect(0).CenterPoint().y));
        RunUntilIdle();
    }
};

TEST_F(GfxHeaderCtrlTest, ADragShowsTheRedMarkerAndMovesAndSavesTheColumns) {
    const int x = ItemRect(1).CenterPoint().x;
    DragTo(3, x);
    CRect client;
    Header().GetClientRect(&client);
    const int x0 = ItemRect(1).left;
    EXPECT_EQ(platform::WindowPixel(Header().m_hWnd, {x0, client.bottom - 2}), RGB(255, 0, 0));
    EXPECT_EQ(platform::WindowPixel(Header().m_hWnd, {x0 + 6, client.bottom - 2}),
              GetColorManager().Color(kColorHeaderBack));
    Release(x);
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_STREQ(ReadIniText("GfxLists\\测试列表", "DefColId 1", "", list.GetColumnManager()->FilePath()),
                 "3");
    CGfxListCtrl rebuilt;
    list.DestroyWindow();
    Build(rebuilt);
    std::vector<int> ids;
    for (int i = 0; i < rebuilt.GetColumnCount(); ++i)
        ids.push_back(rebuilt.GetColumnId(i));
    EXPECT_EQ(ids, (std::vector<int>{0, 3, 1, 2})) << "a rebuilt list shows the same order";
    EXPECT_EQ(rebuilt.GetColumnWidth(1), 100);
    rebuilt.DestroyWindow();
}

TEST_F(GfxHeaderCtrlTest, DroppingOnItselfOrJustAfterMovesNothing) {
    for (int target : {2, 3}) {
        const int x = target < 3 ? ItemRect(target).CenterPoint().x : ItemRect(2).right + 2;
        DragTo(2, x);
        Release(x);
        EXPECT_EQ(ShownIds(), (std::vector<int>{0, 1, 2, 3})) << target;
    }
}

TEST_F(GfxHeaderCtrlTest, ADropPastTheLastItemMovesTheColumnToTheEnd) {
    CRect client;
    Header().GetClientRect(&client);
    const int x = ItemRect(3).right + 20;
    DragTo(1, x);
    EXPECT_EQ(platform::WindowPixel(Header().m_hWnd, {ItemRect(3).right, client.bottom - 2}), RGB(255, 0, 0));
    Release(x);
    EXPECT_EQ(ShownIds(), (std::vector<int>{0, 2, 3, 1}));
}

} // namespace
