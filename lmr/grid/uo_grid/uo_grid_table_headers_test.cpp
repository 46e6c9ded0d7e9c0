#include "lmr/grid/grid_table_test_support.h"

namespace {

constexpr short kHeaderTextColour = 125;

class TwoLevelHeaderTest : public GridTableTest {
protected:
    // Pixels of the header text colour in a band of the header cell (offsets from its top).
    int HeaderInk(int col, int from, int to) {
        RECT rect;
        EXPECT_TRUE(Table()->GetCellRect(0, col, &rect));
        const COLORREF ink = SettingsColour(kHeaderTextColour);
        int count = 0;
        for (int y = rect.top + from; y < rect.top + to && y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                count += platform::WindowPixel(Table()->m_hWnd, {x, y}) == ink;
        return count;
    }
};

TEST_F(TwoLevelHeaderTest, AParentSpansItsChildrenAndEveryColumnKeepsItsCaptionAtTheBottom) {
    SetCurrentColGroup("股票扩展行情");
    // 10128 is the child of 10129 ("飘红天数"); 10212 is a plain column.
    MakeColumns({10047, 10128, 10129, 10212}, 2);
    ShowTable(600, 200);
    Table()->SetRowHeight(0, 44);
    Paint();
    const int child = Table()->FindColumnIndex(10128);
    const int parent = Table()->FindColumnIndex(10129);
    const int plain = Table()->FindColumnIndex(10212);
    ASSERT_EQ(child + 1, parent);
    // The spanning caption lies in the top band of both the parent and its child.
    EXPECT_GT(HeaderInk(child, 2, 16), 0);
    EXPECT_GT(HeaderInk(parent, 2, 16), 0);
    // Each two-level column's own caption sits at the bottom.
    EXPECT_GT(HeaderInk(child, 28, 44), 0);
    EXPECT_GT(HeaderInk(parent, 28, 44), 0);
    // A plain column is centred as before: nothing in the top band.
    EXPECT_EQ(0, HeaderInk(plain, 0, 8));
}

} // namespace
