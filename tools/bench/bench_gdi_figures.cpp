// Drawing the up and down arrows a report puts beside its changed prices (a ten-pixel triangle of
// one solid brush and pen) into a memory picture, beside a plain fill of the arrow's box. The
// arrow is timed twice in one run: copied (written straight to the surface) and merged onto black
// paper, which gives the same pixels the way every other mode takes (regions of the fill and the
// outline combined), so the ratio of the two is what the straight way saves.
#include "tools/bench/seconds_per_run.h"

#include "platform/gdi/gdi_api.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kArrows = 200;

class ArrowPicture {
public:
    ArrowPicture()
        : dc(CreateCompatibleDC(nullptr)), bitmap(CreateBitmap(400, 60, 1, 32, nullptr)),
          pen(CreatePen(PS_SOLID, 1, RGB(255, 50, 50))), brush(CreateSolidBrush(RGB(255, 50, 50))) {
        oldBitmap = SelectObject(dc, bitmap);
        oldPen = SelectObject(dc, pen);
        oldBrush = SelectObject(dc, brush);
    }
    ~ArrowPicture() {
        SelectObject(dc, oldBitmap);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(bitmap);
        DeleteObject(pen);
        DeleteObject(brush);
        DeleteDC(dc);
    }
    ArrowPicture(const ArrowPicture&) = delete;
    ArrowPicture& operator=(const ArrowPicture&) = delete;

    void Arrows(int mode) {
        SetROP2(dc, mode);
        for (int i = 0; i < kArrows; ++i) {
            const int x = (i % 36) * 11, y = (i / 36) * 10;
            const POINT up[] = {{x, y + 9}, {x + 4, y + 1}, {x + 8, y + 9}};
            Polygon(dc, up, 3);
        }
    }
    void Boxes() {
        for (int i = 0; i < kArrows; ++i) {
            const int x = (i % 36) * 11, y = (i / 36) * 10;
            const RECT box{x, y + 1, x + 9, y + 10};
            FillRect(dc, &box, brush);
        }
    }

private:
    HDC dc;
    HBITMAP bitmap;
    HPEN pen;
    HBRUSH brush;
    HGDIOBJ oldBitmap, oldPen, oldBrush;
};

void BM_ReportArrows(benchmark::State& state) {
    ArrowPicture picture;
    for (auto _ : state)
        picture.Arrows(R2_COPYPEN);
    const double straight = bench::SecondsPerRun([&] { picture.Arrows(R2_COPYPEN); });
    const double regions = bench::SecondsPerRun([&] { picture.Arrows(R2_MERGEPEN); });
    const double boxes = bench::SecondsPerRun([&] { picture.Boxes(); });
    state.counters["us_per_arrow"] = straight / kArrows * 1e6;
    state.counters["regions_over_straight"] = regions / straight;
    state.counters["straight_over_box_fill"] = straight / boxes;
}
BENCHMARK(BM_ReportArrows)->Unit(benchmark::kMicrosecond);

} // namespace
