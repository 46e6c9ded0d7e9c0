/*
 * Checks when the magnifier box paints and which pixels it covers. Both tests use a 150 x 120 box
 * at (10, 10) on a canvas of one paper colour, so whatever differs from that colour was drawn by
 * the box.
 */
#include "lmr/chart/tables/amplifer_box.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/framework/uo_view_test_support.h"

#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kBoxPaper = RGB(1, 2, 3);
constexpr COLORREF kPicture = RGB(40, 80, 120);
constexpr COLORREF kWhite = RGB(255, 255, 255);

void PaintBuffer(CAmpliferBox& box) {
    CDC memory;
    memory.Attach(::CreateCompatibleDC(nullptr));
    CBitmap* old = memory.SelectObject(box.GetBuffer());
    memory.FillSolidRect(0, 0, 150, 120, kPicture);
    memory.SelectObject(old);
    ::DeleteDC(memory.Detach());
}

} // namespace

// Each half lacks one condition: first the box is active without a picture, then it has a picture
// but is inactive.
TEST(MagnifierBoxTest, AnInactiveBoxOrOneWithoutPictureDrawsNothing) {
    RecordingUOView view;
    ChartCanvas canvas(200, 160, kBoxPaper);
    CAmpliferBox box(RECT{10, 10, 160, 130});
    box.SetActive(TRUE);
    box.Draw(&canvas.dc, &view);
    EXPECT_EQ(CRect(), canvas.InkBox());
    box.SetActive(FALSE);
    // The given option is added to the default 2048 and does not replace it.
    EXPECT_EQ(1, box.CreateBuffer(&view, 4));
    EXPECT_EQ(2048 | 4, box.GetOptions());
    box.Draw(&canvas.dc, &view);
    EXPECT_EQ(CRect(), canvas.InkBox());
}

TEST(MagnifierBoxTest, ThePictureIsEnlargedByFourAndFramedJustOutside) {
    RecordingUOView view;
    ChartCanvas canvas(200, 160, kBoxPaper);
    CAmpliferBox box(RECT{10, 10, 160, 130});
    box.CreateBuffer(&view, 0);
    PaintBuffer(box);
    box.SetActive(TRUE);
    box.Refresh(&view, &canvas.dc);
    EXPECT_EQ(CRect(10, 10, 164, 134), canvas.InkBox()) << "150 x 120 covers 154 x 124";
    EXPECT_EQ(kPicture, canvas.At(100, 100));
    EXPECT_EQ(kWhite, canvas.At(10, 60)) << "left edge";
    EXPECT_EQ(kWhite, canvas.At(161, 60)) << "right edge one pixel outside";
    EXPECT_EQ(kWhite, canvas.At(80, 10)) << "top edge";
    EXPECT_EQ(kWhite, canvas.At(80, 132)) << "bottom edge two pixels outside";
    // The stretched picture runs up to column 163, so it still shows beyond the white line at 161.
    EXPECT_EQ(kPicture, canvas.At(163, 60));

    // Without a device context the box paints nothing itself and sends the view one redraw request
    // with a null object.
    view.redrawn.clear();
    box.Refresh(&view, nullptr);
    ASSERT_EQ(1u, view.redrawn.size());
    EXPECT_EQ(nullptr, view.redrawn.front());
}
