// A pushed quote on the right-hand panel of a chart: the quote form and a tick list of 5,000 rows
// take the answer and are painted. The baseline formats the same form values with snprintf and
// draws nothing, so the counter ratio compares runs on different machines.
#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_quote_form.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/draw_tick_list.h"

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "common/stock/stock_user_info.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "tools/bench/seconds_per_run.h"

#include <optional>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Builds a quote form above a tick list on one 240 by 800 bitmap, fills the list with rows, then
// measures a push: one quote packet handed to both tables, followed by painting both. The baseline
// lambda is measured in the same way, and the figures leave through the counters. The stock
// belongs to the registered demo markets, which therefore come first and are freed last.
constexpr int kTickRows = 5000;

class BenchView : public CUOView {};

// A 0x0A01 list holding one item of the stock with the latest price and volume given.
std::vector<BYTE> QuotePush(const CodeInfo& code, SHORT minute, LONG latest, DWORD volume) {
    // 20 bytes of list header, 32 of item header and 112 of quote: the code lies at 20, the minute
    // at 28 and the quote at 52.
    std::vector<BYTE> packet(20 + 32 + 112, 0);
    const WORD type = 0x0A01;
    const DWORD count = 1;
    std::memcpy(packet.data(), &type, 2);
    std::memcpy(packet.data() + 16, &count, 4);
    std::memcpy(packet.data() + 20, &code, 8);
    std::memcpy(packet.data() + 28, &minute, 2);
    BYTE* quote = packet.data() + 52;
    std::memcpy(quote + 12, &latest, 4);
    std::memcpy(quote + 16, &volume, 4);
    // Five price levels on each side, 10 apart: a latest price of 10010 gives bids 10000 down to
    // 9960 and asks 10020 up to 10060. Each level takes eight bytes, of which the last four stay
    // zero.
    for (int k = 0; k < 5; ++k) {
        const LONG bid = latest - 10 * (k + 1);
        const LONG ask = latest + 10 * (k + 1);
        std::memcpy(quote + 24 + 8 * k, &bid, 4);
        std::memcpy(quote + 64 + 8 * k, &ask, 4);
    }
    return packet;
}

void BM_PushOnRightPanel(benchmark::State& state) {
    RegisterDemoMarkets();
    CUOBaseMainFrame frame;
    BenchView view;
    view.SetMainFrame(&frame);
    CodeInfo key{0x1101, {'6', '0', '0', '0', '0', '0'}};
    StockUserInfo* stock = GetStockUserInfo(&key, FALSE);
    stock->prevClose = 10000;
    CDrawRStockForm form(RECT{0, 0, 240, 420}, CDrawRStockForm::kStock);
    form.SetView(&view);
    form.BuildRows(&view);
    form.SetStocks(stock, 1, &view);
    CDrawRStockTick list(RECT{0, 420, 240, 800});
    list.SetView(&view);
    list.SetColumnSet(&view, 0);
    list.SetStocks(stock, 1, &view);
    DWORD volume = 0;
    for (int i = 0; i < kTickRows; ++i) {
        TickRecord tick{};
        // Thirty rows to a minute, two seconds apart: row 31 falls in minute 1 at second 2, and
        // the last row, 4999, in minute 166 at second 38.
        tick.minuteIndex = static_cast<SHORT>(i / 30);
        tick.second = static_cast<signed char>(i % 30 * 2);
        tick.price = 10000 + i % 50;
        volume += 200;
        tick.volume = volume;
        tick.bid = 9990;
        tick.ask = 10010;
        list.AddTickRow(tick, -1, 0, nullptr);
    }
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(240, 800, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    CDC canvas;
    canvas.Attach(dc);
    int step = 0;
    // Carries on where the rows ended: the volume is a running total, 1,000,000 after the last
    // row, so the first push brings 1,000,200 in minute 166.
    const auto push = [&] {
        volume += 200;
        ++step;
        const std::vector<BYTE> packet = QuotePush(stock->code, static_cast<SHORT>(kTickRows / 30 + step / 30),
                                                   10000 + step % 50, volume);
        const std::optional<AnswerView> answer = AnswerView::OfBytes(packet.data(), packet.size());
        form.OnAnswer(*answer, &view);
        list.OnAnswer(*answer, &view);
        form.Draw(&canvas, &view);
        list.Draw(&canvas, &view);
    };
    char text[64];
    const auto baseline = [&] {
        // The work grows with the list's height: 20 rows in view would make 36 + 60 = 96 formatted
        // values.
        for (int row = 0; row < 36 + list.GetRowCount() * 3; ++row)
            benchmark::DoNotOptimize(std::snprintf(text, sizeof(text), "%+.2f", (10000 + row) / 1000.0));
    };
    double ours = 0;
    double theirs = 0;
    for (auto _ : state) {
        ours = bench::SecondsPerRun(push, bench::SteadySeconds);
        theirs = bench::SecondsPerRun(baseline, bench::SteadySeconds);
    }
    state.counters["push_ms"] = ours * 1000;
    state.counters["ratio"] = ours / theirs;
    state.counters["rows"] = list.GetItemCount();
    // The canvas lets go of the context before it is deleted, and the old bitmap goes back in
    // because GDI does not delete a bitmap that is still selected.
    canvas.Detach();
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    FreeAllBourseInfo();
}
// The single iteration spans both measurements, so the cost of a push is in push_ms, not in the
// reported time.
BENCHMARK(BM_PushOnRightPanel)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
