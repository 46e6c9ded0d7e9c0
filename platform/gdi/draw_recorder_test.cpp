/*
 * Draws on small canvases while recorders are alive and compares their logs, and a pixel, with the
 * expected result. The tests cover figures under a shifted origin, the choice between a DC's own
 * recorder and the null one, and the end of recording when a recorder is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/gdi/draw_recorder.h"
#include "platform/gdi/gdi_test_canvas.h"
#include "platform/gdi/text_api.h"

using platform::DrawRecorder;
using platform::testing::Canvas;

namespace {

TEST(DrawRecorder, LogsPrimitivesInLogicalCoordinatesAndStillDraws) {
    Canvas canvas(20, 20), other(4, 4);
    DrawRecorder recorder(canvas.dc);
    // Makes logical and device coordinates differ, so a log of device points would not match.
    SetViewportOrgEx(canvas.dc, 5, 5, nullptr);
    MoveToEx(canvas.dc, 0, 0, nullptr);
    LineTo(canvas.dc, 4, 0);
    const POINT zigzag[] = {{0, 2}, {2, 4}, {4, 2}};
    Polyline(canvas.dc, zigzag, 3);
    Polygon(canvas.dc, zigzag, 3);
    Rectangle(canvas.dc, 1, 1, 3, 3);
    Ellipse(canvas.dc, -2, -2, 2, 2);
    const RECT box{0, 0, 2, 2};
    FillRect(canvas.dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    TextOut(canvas.dc, 1, 2, "ab", 2);
    BitBlt(canvas.dc, 3, 3, 2, 2, other.dc, 0, 0, SRCCOPY);
    Rectangle(other.dc, 0, 0, 1, 1); // another DC: not recorded

    // The block transfer is logged by its destination corners: 2 x 2 at 3,3 ends at 5,5.
    EXPECT_EQ(platform::testing::Rows({"LineTo 0,0 4,0", "Polyline 0,2 2,4 4,2", "Polygon 0,2 2,4 4,2",
                                       "Rectangle 1,1 3,3", "Ellipse -2,-2 2,2", "FillRect 0,0 2,2",
                                       "TextOut 1,2 \"ab\"", "BitBlt 3,3 5,5"}),
              recorder.Log());
    EXPECT_EQ(RGB(0, 0, 0), GetPixel(canvas.dc, 0, 0)); // at device (5, 5)
    recorder.Clear();
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST(DrawRecorder, ANullDcRecordsEveryDcThatHasNoRecorderOfItsOwn) {
    Canvas watched(4, 4), other(4, 4);
    DrawRecorder own(watched.dc);
    DrawRecorder every(nullptr);
    LineTo(watched.dc, 1, 1);
    LineTo(other.dc, 2, 2);
    // Each log has one line, so the null recorder did not also receive the watched DC's call.
    EXPECT_EQ("LineTo 0,0 1,1\n", own.Log());
    EXPECT_EQ("LineTo 0,0 2,2\n", every.Log());
}

TEST(DrawRecorder, StopsWhenItGoes) {
    Canvas canvas(4, 4);
    {
        DrawRecorder recorder(canvas.dc);
        LineTo(canvas.dc, 1, 1);
        EXPECT_EQ(1u, recorder.Calls().size());
    }
    // The count covers the whole process, so zero also needs every other recorder to be gone.
    EXPECT_EQ(0, platform::activeDrawRecorders.load());
    LineTo(canvas.dc, 2, 2); // nothing listens, nothing breaks
}

} // namespace
