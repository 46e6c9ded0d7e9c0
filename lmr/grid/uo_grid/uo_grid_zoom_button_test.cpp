#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/grid/grid_test_support.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/views_test_support.h"

#include "platform/gdi/argb_image.h"
#include "platform/gdi/image_codecs.h"
#include "platform/testing/test_environment.h"

#include <set>
#include <string>

namespace {

using platform::testing::RunUntilIdle;

// The zoom picture in one colour, so that its pixels are told from the grid's.
constexpr uint32_t kZoomPictureArgb = 0xFF3060A0;
const COLORREF kZoomPictureColour = RGB(0x30, 0x60, 0xA0);

// A grid inside a page view of the active page frame: frame > page > middle > host > grid, so that
// the page gives the paged area.
class GridZoomButtonTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        // The light scheme's picture is the one written here; the scheme is process-wide, and a
        // test before this one may have left the dark one.
        g_colorScheme = kLightStyleCommand;
        platform::ArgbImage picture(16, 16, kZoomPictureArgb);
        std::string bytes;
        platform::EncodeBmp(picture, bytes);
        platform::testing::WriteTestFile("ObjectButtomDir\\放大.bmp", bytes);
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(frame); });
    }
    void TearDown() override {
        frame->GetViewList()->clear();
        PageFrameTest::TearDown();
    }
    void MakeHostedGrid(bool severalViews, int listRows) {
        page = MakeView<CViewCutPage>(CRect(0, 0, 400, 300));
        page->AddState(CUOBaseView::kStateInSplitPage, FALSE);
        *frame->GetViewList() = {page};
        if (severalViews)
            frame->GetViewList()->push_back(MakeView<CViewCutPage>(CRect(0, 0, 10, 10)));
        ASSERT_TRUE(
            middle.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, page->m_hWnd, nullptr));
        ASSERT_TRUE(
            host.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, middle.m_hWnd, nullptr));
        grid = new TestGrid;
        ASSERT_NE(0, grid->Create(RECT{0, 0, 400, 300}, &host, 0));
        grid->GetDisplayParam().paged = TRUE;
        grid->SetColumnCount(1);
        grid->SetRowCount(6);
        grid->SetFixedRowCount(1);
        ASSERT_TRUE(grid->Paginate(listRows, -1, 0));
        RunUntilIdle();
    }
    // The picture's pixels in the top right 16 x 16 square of the grid.
    int ZoomPicturePixels() {
        RECT client;
        grid->GetClientRect(&client);
        int count = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = client.right - 16; x < client.right; ++x)
                count += platform::WindowPixel(grid->m_hWnd, {x, y}) == kZoomPictureColour;
        return count;
    }
    bool FrameGotZoomCommand() {
        return std::find(frame->trace.begin(), frame->trace.end(), "command29987") != frame->trace.end();
    }

    CViewCutPage* page = nullptr;
    CWnd middle, host;
    TestGrid* grid = nullptr;
    ServiceSet services;
};

TEST_F(GridZoomButtonTest, AHostedGridOfOnePageShowsTheButtonWhileItsPageSharesTheFrame) {
    struct Case {
        const char* what;
        bool severalViews;
        int listRows;
        bool shown;
    };
    const Case cases[] = {
        {"a page among others, one page of rows", true, 6, true},
        {"the frame's only view", false, 6, false},
        {"rows that need more pages than the cells hold", true, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeHostedGrid(c.severalViews, c.listRows);
        ASSERT_NE(nullptr, grid->GetZoomButton());
        EXPECT_EQ(c.shown, grid->IsZoomButtonShown() != FALSE);
        if (c.shown)
            EXPECT_EQ(16 * 16, ZoomPicturePixels());
        else
            EXPECT_EQ(0, ZoomPicturePixels());

        // A press on the square zooms the view in the active frame, and nothing else happens to it.
        frame->trace.clear();
        RECT client;
        grid->GetClientRect(&client);
        const CCellID focus = grid->GetFocusCell();
        platform::testing::Click(grid->m_hWnd, POINT{client.right - 8, 8});
        RunUntilIdle();
        EXPECT_EQ(c.shown, FrameGotZoomCommand());
        if (c.shown) {
            EXPECT_EQ(focus, grid->GetFocusCell());
            // The page hit-tests the button where the grid drew it.
            RECT inPage{client.right - 16, 0, client.right, 16};
            grid->MapWindowPoints(page, &inPage);
            EXPECT_TRUE(::EqualRect(&inPage, &grid->GetZoomButton()->GetButton(0)->rect));
        }
        frame->GetViewList()->clear();
        page->DestroyWindow();
    }
}

TEST_F(GridZoomButtonTest, AGridOutsideAPageViewHasNoButton) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
    auto* plain = new TestGrid;
    ASSERT_NE(0, plain->Create(RECT{0, 0, 300, 200}, &parent, 0));
    EXPECT_EQ(nullptr, plain->GetZoomButton());
    EXPECT_FALSE(plain->IsZoomButtonShown());
    parent.DestroyWindow();
}

} // namespace
