// Repainting a K-line chart: candles of 300 (and 100) visible bars with a three-line moving average
// drawn over them, into a memory picture, with the number of GDI objects each repaint creates and
// its share of a 60 Hz frame; a repaint clipped to what a pushed bar changes (the newest bars'
// columns and the title strips, several rectangles) beside a whole one of the same run; and the
// local-extreme search of a fit-all view, which must grow linearly with the bars.
#include "lmr/chart/framework/drag_obj_manager.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/kline_figure_test_support.h"
#include "tools/bench/bench_market.h"
#include "tools/bench/seconds_per_run.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

using kline_testing::BarSeries;
using kline_testing::FormulaEngine;
using kline_testing::SeededBars;

// What one repaint draws: the K-line figure and the average drawn over it.
class KLineChartBench {
public:
    explicit KLineChartBench(int visibleBars)
        : series(SeededBars(500)), main(CRect(0, 0, kChartLeft + 2 + visibleBars * 3 + kRightBorder, 400),
                                        CRect(), "KLINE", 6, nullptr, nullptr),
          average(CRect(0, 0, kChartLeft + 2 + visibleBars * 3 + kRightBorder, 400), CRect(), "MA", 6, &main,
                  nullptr) {
        for (CDrawTechKLine* figure : {&main, &average}) {
            figure->figureType |= CUOMinuteFigure::kKeepAxisAreas;
            figure->SetView(&view);
            figure->SetStockData(&series.holder);
            figure->SetDataSource(series.source.get());
            figure->SetData(series.Update(0), &view, FALSE, -1);
        }
        average.stacked = 1;
        memory = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(kChartLeft + 2 + visibleBars * 3 + kRightBorder, 400, 1, 32, nullptr);
        old = SelectObject(memory, bitmap);
        dc.Attach(memory);
    }
    ~KLineChartBench() {
        dc.Detach();
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    void Repaint() {
        main.Draw(&dc, &view);
        average.fixedMin = main.valueMin;
        average.fixedMax = main.valueMax;
        average.Draw(&dc, &view);
    }
    int Visible() const { return main.visibleCount; }
    int Width() const {
        BITMAP info{};
        GetObject(bitmap, sizeof info, &info);
        return info.bmWidth;
    }

private:
    static constexpr int kChartLeft = 0;
    static constexpr int kRightBorder = 24;

public:
    BarSeries series;
    CUOView view;
    CDrawTechKLine main;
    CDrawTechKLine average;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    CDC dc;
};

// The settings and formulas every case draws with, made once.
FormulaEngine& Engine() {
    static FormulaEngine* engine = [] {
        UseFreshProgramFolder("kline");
        GetPublicData()->InitDefaults();
        auto* made = new FormulaEngine;
        made->Register("MA", "MA5:MA(CLOSE,N1);MA10:MA(CLOSE,N2);MA20:MA(CLOSE,N3);",
                       {{"N1", 5}, {"N2", 10}, {"N3", 20}});
        return made;
    }();
    return *engine;
}

int ObjectsCreatedDuring(KLineChartBench& chart) {
    const unsigned long long before = platform::GdiObjectsCreated();
    chart.Repaint();
    return static_cast<int>(platform::GdiObjectsCreated() - before);
}

void BM_RepaintKLineChart(benchmark::State& state) {
    Engine();
    KLineChartBench chart(static_cast<int>(state.range(0)));
    for (auto _ : state)
        chart.Repaint();
    state.counters["visible_bars"] = chart.Visible();
    state.counters["gdi_objects_per_repaint"] = ObjectsCreatedDuring(chart);
    state.counters["frames"] = bench::SecondsPerRun([&] { chart.Repaint(); }) / kFrameSeconds;
}
BENCHMARK(BM_RepaintKLineChart)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// What a pushed quote exposes of the chart: the newest bars' columns and the title strip at the top,
// two rectangles of the clip; the ratio is to a whole repaint of the same run.
void BM_RepaintKLineChartPart(benchmark::State& state) {
    Engine();
    KLineChartBench chart(static_cast<int>(state.range(0)));
    const auto whole = [&] { chart.Repaint(); };
    HRGN exposed = CreateRectRgn(0, 0, chart.Width(), 20);
    HRGN column = CreateRectRgn(chart.Width() - 40, 0, chart.Width(), 400);
    CombineRgn(exposed, exposed, column, RGN_OR);
    DeleteObject(column);
    const auto part = [&] {
        SelectClipRgn(chart.memory, exposed);
        chart.Repaint();
        SelectClipRgn(chart.memory, nullptr);
    };
    for (auto _ : state)
        part();
    const double ours = bench::SecondsPerRun(part);
    state.counters["whole_ratio"] = ours / bench::SecondsPerRun(whole);
    state.counters["frames"] = ours / kFrameSeconds;
    DeleteObject(exposed);
}
BENCHMARK(BM_RepaintKLineChartPart)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_FitAllLocalExtremes(benchmark::State& state) {
    Engine();
    BarSeries series(SeededBars(static_cast<int>(state.range(0))));
    CUOView view;
    CDrawTechKLine figure(CRect(0, 0, 1200, 400), CRect(), "KLINE", 0, nullptr, nullptr);
    figure.SetView(&view);
    figure.SetStockData(&series.holder);
    figure.SetData(series.Update(0), &view, FALSE, -1);
    const int bars = series.holder.GetCount();
    for (auto _ : state)
        figure.MarkLocalExtremes(0, bars, nullptr, nullptr, nullptr);
    state.SetComplexityN(bars);
}
BENCHMARK(BM_FitAllLocalExtremes)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity(benchmark::oN);

} // namespace
