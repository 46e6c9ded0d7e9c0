// One pushed quote on a K-line pane holding 4,320 one-minute bars with its volume and MACD figures:
// the quote list is read, the newest bar moves, the bars are prepared and marked again and the figures
// take them. Kept below 2 ms. Then the repaint that follows a push on a pane showing 300 of the bars,
// in frames of 60 Hz, against copying the pane's picture (the least a repaint costs); and the repaint
// of only the parts such a push asks for, against a whole repaint of the same run.
#include "common/stock/demo_markets.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_lookup.h"
#include "lmr/chart/drawing/figures/graphics/graphics.h"
#include "lmr/chart/drawing/figures/kline_time_keys.h"
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/kline/kline_answer_reader.h"
#include "lmr/chart/kline/kline_figure_test_support.h"

#include "common/config/byte_string_test_support.h"
#include "common/config/comm_notify_test_support.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/gdi_objects.h"
#include "tools/bench/bench_market.h"
#include "tools/bench/seconds_per_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kMinuteBars = 4320;

class QuietFrame : public CUOBaseMainFrame {};

void Deliver(CCutTechAnalysis& pane, CUOView& view, const std::string& bytes) {
    CommNotifyRecord record = WholePacketRecord(bytes);
    record.dwHandle = 1;
    if (const std::optional<AnswerView> answer = AnswerView::OfRecord(&record))
        pane.OnAnswer(*answer, &view);
}

// The settings, markets and formulas every case uses, made once.
void PrepareOnce() {
    static const bool made = [] {
        UseFreshProgramFolder("kline-pane");
        GetPublicData()->InitDefaults();
        RegisterDemoMarkets();
        auto* engine = new kline_testing::FormulaEngine;
        engine->Register("VOL", "VOLUME:VOL,VOLSTICK;MA5:MA(VOLUME,5);");
        engine->Register("MACD",
                         "DIFF:EMA(CLOSE,12)-EMA(CLOSE,26);DEA:EMA(DIFF,9);MACD:(DIFF-DEA)*2,COLORSTICK;");
        return true;
    }();
    (void)made;
}

// Three trading days of one-minute bars ending at the demo markets' trading date.
std::string MinuteAnswer(DWORD key, const CodeInfo& code) {
    const std::vector<StockDay> walk = kline_testing::SeededBars(kMinuteBars);
    std::string bytes;
    PutBytesField(bytes, 0, kKLineAnswerType);
    PutBytesField(bytes, 4, key);
    PutBytesField(bytes, 8, code);
    PutBytesField(bytes, 16, kMinuteBars);
    PutBytesField(bytes, 28, 1);
    bytes.resize(32);
    const int days[] = {20240103, 20240104, 20240105};
    for (int i = 0; i < kMinuteBars; ++i) {
        StockDay bar = walk[static_cast<size_t>(i)];
        const int date = days[i / 1440];
        const int minute = i % 1440;
        bar.date = MakeMinuteKey(date / 10000, date / 100 % 100, date % 100, minute / 60, minute % 60);
        bytes.append(reinterpret_cast<const char*>(&bar), kSentBarSize);
    }
    return bytes;
}

std::string QuoteBytes(const CodeInfo& code, LONG latest, DWORD volume) {
    std::string bytes;
    PutBytesField(bytes, 0, kQuoteListAnswerType);
    PutBytesField(bytes, 16, 1);
    PutBytesField(bytes, 20, code);
    PutBytesField(bytes, 28, static_cast<SHORT>(100));
    const size_t record = 20 + kQuoteEntryHeadSize;
    PutBytesField(bytes, record, latest);
    PutBytesField(bytes, record + 4, latest + 50);
    PutBytesField(bytes, record + 8, latest - 50);
    PutBytesField(bytes, record + 12, latest);
    PutBytesField(bytes, record + 16, volume);
    bytes.resize(record + static_cast<size_t>(GetRealTimeRecordSize(&code, 0)), '\0');
    return bytes;
}

void BM_PushedQuoteOnMinutePane(benchmark::State& state) {
    PrepareOnce();
    CodeInfo key{0x1101, {'6', '0', '0', '0', '3', '6'}};
    StockUserInfo* stock = GetStockUserInfo(&key, FALSE);
    CUOView view;
    QuietFrame frame;
    view.SetMainFrame(&frame);
    CCutTechAnalysis pane(RECT{0, 0, 1200, 800}, &view, stock, 3, 1, 0, 0, nullptr);
    pane.SetRect(RECT{0, 0, 1200, 800}, &view);
    Deliver(pane, view, MinuteAnswer(AskRequesterId(&pane), stock->code));
    Deliver(pane, view, QuoteBytes(stock->code, 12000, 100000));
    DWORD volume = 100000;
    LONG latest = 12000;
    for (auto _ : state) {
        volume += 100;
        latest += (volume / 100) % 2 != 0 ? 10 : -10;
        Deliver(pane, view, QuoteBytes(stock->code, latest, volume));
    }
    state.counters["bars"] = pane.m_pMainData->GetCount();
}
BENCHMARK(BM_PushedQuoteOnMinutePane)->Unit(benchmark::kMillisecond);

// A view that gathers the parts its objects ask to repaint, as a window gathers its update region.
class PartsView : public CUOView {
public:
    void RedrawObject(CUOBase* object) override {
        RECT part{};
        if (object != nullptr && !object->GetRedrawPart(&part))
            object->GetRect(&part);
        if (object != nullptr)
            parts.push_back(part);
    }
    std::vector<RECT> parts;
};

// A frame at 60 Hz, the time a repaint is measured against.
constexpr double kFrameSeconds = 1.0 / 60;

// The pane painted as its view paints it, into a picture of its own: cleared, the figures, then what
// the pane draws around them.
class PanePicture {
public:
    PanePicture(int width, int height) : width(width), height(height) {
        memory = CreateCompatibleDC(nullptr);
        bitmap = CreateBitmap(width, height, 1, 32, nullptr);
        old = SelectObject(memory, bitmap);
        dc.Attach(memory);
        screen = CreateCompatibleDC(nullptr);
        screenBitmap = CreateBitmap(width, height, 1, 32, nullptr);
        screenOld = SelectObject(screen, screenBitmap);
    }
    ~PanePicture() {
        dc.Detach();
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        SelectObject(screen, screenOld);
        DeleteObject(screenBitmap);
        DeleteDC(screen);
    }
    void Paint(CCutTechAnalysis& pane, CUOView& view) {
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
        kline_testing::PaintPaneAsView(pane, dc, view);
    }
    // The same paint clipped to the parts, as a paint of an update region of several rectangles.
    void PaintParts(CCutTechAnalysis& pane, CUOView& view, const std::vector<RECT>& parts) {
        HRGN clip = CreateRectRgn(0, 0, 0, 0);
        for (const RECT& part : parts) {
            HRGN one = CreateRectRgnIndirect(&part);
            CombineRgn(clip, clip, one, RGN_OR);
            DeleteObject(one);
        }
        SelectClipRgn(memory, clip);
        Paint(pane, view);
        SelectClipRgn(memory, nullptr);
        DeleteObject(clip);
    }
    // The plain baseline: the whole picture copied as a view puts it on the screen.
    void Copy() { BitBlt(screen, 0, 0, width, height, memory, 0, 0, SRCCOPY); }

private:
    int width;
    int height;
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    HDC screen = nullptr;
    HBITMAP screenBitmap = nullptr;
    HGDIOBJ screenOld = nullptr;
    CDC dc;
};

constexpr int kPaneWidth = 1000;
constexpr int kPaneHeight = 600;

// A pane on a view of the kind given, with the minute bars and as many pixels as 300 of them take
// at its bar width, after the first quote, painted once.
template <class View> struct ThreeHundredBarPane {
    static constexpr int kShownBars = 300;

    ThreeHundredBarPane() {
        PrepareOnce();
        CodeInfo key{0x1101, {'6', '0', '0', '0', '3', '6'}};
        stock = GetStockUserInfo(&key, FALSE);
        view.SetMainFrame(&frame);
        pane = std::make_unique<CCutTechAnalysis>(RECT{0, 0, kPaneWidth, kPaneHeight}, &view, stock, 3, 1, 0,
                                                  0, nullptr);
        pane->SetRect(RECT{0, 0, kPaneWidth, kPaneHeight}, &view);
        Deliver(*pane, view, MinuteAnswer(AskRequesterId(pane.get()), stock->code));
        const int plot = pane->m_pMainFigure->GetGraphics()->GetChartRect().Width();
        width = kPaneWidth - plot + plot * kShownBars / std::max(pane->m_pMainFigure->GetVisibleCount(), 1);
        pane->SetRect(RECT{0, 0, width, kPaneHeight}, &view);
        pane->ArrangeFigures(RECT{0, 0, width, kPaneHeight}, &view, 0);
        latest = pane->m_pMainData->GetBar(pane->m_pMainData->GetCount() - 1).close;
        Deliver(*pane, view, QuoteBytes(stock->code, latest, 100000));
        picture = std::make_unique<PanePicture>(width, kPaneHeight);
        picture->Paint(*pane, view);
    }

    View view;
    QuietFrame frame;
    StockUserInfo* stock = nullptr;
    std::unique_ptr<CCutTechAnalysis> pane;
    int width = 0;
    LONG latest = 0;
    std::unique_ptr<PanePicture> picture;
};

void BM_RepaintAfterPushOn300Bars(benchmark::State& state) {
    ThreeHundredBarPane<CUOView> shown;
    CCutTechAnalysis& pane = *shown.pane;
    CUOView& view = shown.view;
    PanePicture& picture = *shown.picture;
    const StockUserInfo* stock = shown.stock;
    LONG latest = shown.latest;
    DWORD volume = 100000;
    // A push that moves the newest bar, and the repaint of the pane it asks for.
    const auto push = [&] {
        volume += 100;
        latest += (volume / 100) % 2 != 0 ? 1 : -1;
        Deliver(pane, view, QuoteBytes(stock->code, latest, volume));
    };
    const auto repaint = [&] { picture.Paint(pane, view); };
    for (auto _ : state) {
        push();
        repaint();
    }
    push();
    const double ours = bench::SecondsPerRun(repaint);
    const double copy = bench::SecondsPerRun([&] { picture.Copy(); });
    const unsigned long long before = platform::GdiObjectsCreated();
    repaint();
    state.counters["gdi_objects_per_repaint"] = static_cast<double>(platform::GdiObjectsCreated() - before);
    state.counters["visible_bars"] = pane.m_pMainFigure->GetVisibleCount();
    state.counters["frames"] = ours / kFrameSeconds;
    state.counters["copy_ratio"] = ours / copy;
}
BENCHMARK(BM_RepaintAfterPushOn300Bars)->Unit(benchmark::kMillisecond);

void BM_RepaintPushedPartsOn300Bars(benchmark::State& state) {
    ThreeHundredBarPane<PartsView> shown;
    CCutTechAnalysis& pane = *shown.pane;
    PartsView& view = shown.view;
    PanePicture& picture = *shown.picture;
    const LONG latest = shown.latest;
    const StockUserInfo* stock = shown.stock;
    // A push that moves the newest bar by a tick within its range.
    view.parts.clear();
    Deliver(pane, view, QuoteBytes(stock->code, latest + 1, 100100));
    const std::vector<RECT> parts = view.parts;
    const auto part = [&] { picture.PaintParts(pane, view, parts); };
    for (auto _ : state)
        part();
    const double ours = bench::SecondsPerRun(part);
    state.counters["parts"] = static_cast<double>(parts.size());
    state.counters["whole_ratio"] = ours / bench::SecondsPerRun([&] { picture.Paint(pane, view); });
    state.counters["frames"] = ours / kFrameSeconds;
}
BENCHMARK(BM_RepaintPushedPartsOn300Bars)->Unit(benchmark::kMillisecond);

} // namespace
