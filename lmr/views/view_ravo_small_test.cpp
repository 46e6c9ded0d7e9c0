// The small quote-table page and the program's gradient fills, drawn and read back.
#include "lmr/views/view_ravo_small.h"

#include "lmr/chart/tables/ravo_draw_r_table.h"
#include "lmr/views/gradient_fill.h"
#include "lmr/views/views_test_support.h"

#include "common/stock/stock_test_util.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/paint_api.h"

using namespace views_testing;
using platform::testing::RunUntilIdle;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A white 400 x 100 picture with the fill drawn into it.
class GradientPicture {
public:
    GradientPicture() {
        dc.CreateCompatibleDC(nullptr);
        // A fresh memory DC holds a one-pixel monochrome bitmap, so colours can be read back only
        // after a real one is selected.
        bitmap.CreateBitmap(400, 100, 1, 32, nullptr);
        old = dc.SelectObject(&bitmap);
        CBrush white;
        white.CreateSolidBrush(kWhite);
        CRect all(0, 0, 400, 100);
        dc.FillRect(&all, &white);
    }
    // Members are destroyed in reverse order, the bitmap before the DC, and GDI does not delete a
    // bitmap that is still selected.
    ~GradientPicture() { dc.SelectObject(old); }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

TEST(GradientFillTest, APartialFillEndsAtTheScaledRightCoordinate) {
    GradientPicture picture;
    // The fraction scales the right coordinate itself, not the width: 300 x 0.5 = 150, where half
    // the width would end at 200. Columns 100 to 149 are filled.
    ASSERT_TRUE(GradientFillRectPart(picture.dc.GetSafeHdc(), CRect(100, 0, 300, 100), kRed, kBlue, 0, 0.5));
    EXPECT_EQ(kRed, picture.At(100, 50)) << "colour 1 at the left";
    EXPECT_NE(kWhite, picture.At(149, 50));
    EXPECT_EQ(kWhite, picture.At(150, 50)) << "the ramp ends at 300 x 0.5";
    EXPECT_EQ(kWhite, picture.At(99, 50));
}

TEST(GradientFillTest, TheFlagsLowByteChoosesTheDirection) {
    const struct {
        // 0x100 has low byte 0 and runs like 0; 0x101 has low byte 1 and runs like 1, so the
        // higher bits must not matter.
        DWORD flag;
        bool vertical;
    } cases[] = {{0, false}, {0x100, false}, {1, true}, {0x101, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        GradientPicture picture;
        ASSERT_TRUE(GradientFillRect(picture.dc.GetSafeHdc(), CRect(0, 0, 400, 100), kRed, kBlue, c.flag));
        // Two points in one column differ only when the ramp runs downwards, two in one row only
        // when it runs across; checking both also catches a fill in a single colour.
        const bool rowsDiffer = picture.At(10, 5) != picture.At(10, 95);
        const bool columnsDiffer = picture.At(5, 50) != picture.At(395, 50);
        EXPECT_EQ(c.vertical, rowsDiffer);
        EXPECT_EQ(!c.vertical, columnsDiffer);
    }
}

class ViewRavoSmallTest : public PageFrameTest {};

TEST_F(ViewRavoSmallTest, APageWithoutAStockShowsItsTableOnTheBackground) {
    auto* page = MakeView<CViewRavoSmall>(CRect(0, 0, 300, 200));
    page->OnInitialUpdate();
    ASSERT_NE(nullptr, page->GetTable());
    EXPECT_EQ(page->GetTable(), page->GetCurrentCut());
    EXPECT_EQ(1, page->GetObjectList()->GetCount());
    // A second initial update must find the table already there and add nothing to the object
    // list.
    page->OnInitialUpdate();
    EXPECT_EQ(1, page->GetObjectList()->GetCount()) << "one table only";
    page->Invalidate();
    // Invalidate only marks the window; the painting happens while the pending messages run, so
    // the pixel is read after that.
    RunUntilIdle();
    EXPECT_EQ(GetChartBackColor(), platform::WindowPixel(page->m_hWnd, {299 - 2, 199 - 2}));
}

TEST_F(ViewRavoSmallTest, AStockGoesToTheTable) {
    auto* page = MakeView<CViewRavoSmall>(CRect(0, 0, 300, 200));
    StockUserInfo stock;
    stock.code = MakeCode(0x1101, "600000");
    // No initial update has run here: SetCode makes the table itself, even for the null stock it
    // then answers with 0.
    EXPECT_EQ(0, page->SetCode(nullptr, 1, nullptr, nullptr));
    EXPECT_EQ(1, page->SetCode(&stock, 1, nullptr, nullptr));
    ASSERT_NE(nullptr, page->GetTable());
    EXPECT_EQ(0, std::memcmp("600000", page->GetPageRecord()->code.code, 6));
    ASSERT_NE(nullptr, page->GetTable()->GetStock());
    EXPECT_EQ(0, std::memcmp("600000", page->GetTable()->GetStock()->code.code, 6));
}

} // namespace
