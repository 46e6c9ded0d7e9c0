// The detail grids of bench_grid, timed next to baselines measured in the same run: a day's answer of
// 20,000 ticks into the tick list (with the quote that comes with it and shows its last page) and
// into the price table, against converting the same wire ticks and binary-searching each one (its
// clock minute, or its price level) in a plain loop; and a pushed tick on such a day against filling
// a full page of the list. The counter baseline_ratio is our time divided by the baseline's.
#include "common/config/comm_notify_test_support.h"
#include "common/stock/demo_markets.h"
#include "common/stock/intraday_records.h"
#include "common/stock/stock_lookup.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/grid_spread.h"
#include "lmr/grid/grid_trend_detail.h"
#include "lmr/grid/real_time_quote_records.h"
#include "lmr/settings/public_data.h"
#include "tools/bench/seconds_per_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kDayTicks = 20000;
constexpr int kDayMinutes = 241;
constexpr LONG kDetailPrevClose = 10000;

// A busy day: the price walks over some two hundred levels, every trade moves the day's volume on.
std::vector<StockTick> BusyDay() {
    std::vector<StockTick> ticks(kDayTicks);
    unsigned seed = 20261218;
    LONG price = kDetailPrevClose;
    DWORD volume = 0;
    for (int i = 0; i < kDayTicks; ++i) {
        seed = seed * 1103515245u + 12345u;
        price = std::clamp<LONG>(price + static_cast<LONG>(seed >> 16) % 3 * 10 - 10, 9000, 11000);
        volume += 100 + (seed >> 8) % 900;
        StockTick& tick = ticks[static_cast<size_t>(i)];
        tick.minute = static_cast<WORD>(i * (kDayMinutes - 1) / kDayTicks);
        tick.second = static_cast<signed char>(i % 60);
        tick.price = price;
        tick.volume = volume;
        tick.bid = price - 10;
        tick.ask = price + 10;
        tick.count = static_cast<DWORD>(i + 1);
    }
    return ticks;
}

// The least any reader of the answer does: each wire tick turned into a row (its own volume and its
// direction) and looked up by binary search, its clock minute among the day's or its price among
// the levels (whose volume it adds to).
struct PlainTick {
    int clock;
    LONG price;
    DWORD volume;
    int direction;
};
struct PlainLevel {
    LONG price;
    DWORD volume;
};

void ConvertAndSearch(const std::vector<StockTick>& ticks, const std::vector<int>& clocks,
                      std::vector<PlainLevel>& levels, bool byPrice, std::vector<PlainTick>& out) {
    out.clear();
    for (PlainLevel& level : levels)
        level.volume = 0;
    DWORD before = 0;
    LONG last = kDetailPrevClose;
    for (const StockTick& tick : ticks) {
        PlainTick row{0, tick.price, tick.volume - before, tick.price > last ? 1 : tick.price < last ? -1 : 0};
        before = tick.volume;
        last = tick.price;
        if (byPrice) {
            auto level = std::lower_bound(levels.begin(), levels.end(), tick.price,
                                          [](const PlainLevel& l, LONG price) { return l.price < price; });
            if (level != levels.end() && level->price == tick.price)
                level->volume += row.volume;
        } else {
            row.clock = *std::lower_bound(clocks.begin(), clocks.end(), static_cast<int>(tick.minute));
        }
        out.push_back(row);
    }
}

// A detail grid of the kind for the demo's 600000 in a window of its own, its instrument's
// previous close set.
class DetailWindow {
public:
    template <typename Grid> Grid* Show(int kind) {
        static const bool ready = [] {
            GetPublicData()->InitDefaults();
            InstallColumnDictionary();
            InitColumnDictionary();
            SetCurrentColGroup("股票行情字段");
            RegisterDemoMarkets();
            return true;
        }();
        (void)ready;
        CodeInfo code{};
        code.market = 0x1101;
        std::memcpy(code.code, "600000", 6);
        stock = GetStockUserInfo(&code, FALSE);
        stock->prevClose = kDetailPrevClose;
        top.CreateEx(0, nullptr, "details", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr);
        auto* grid = new Grid;
        StockLinkParam param{};
        param.type = kind;
        param.code = code;
        grid->SetTableParam(&param);
        grid->Create(RECT{0, 0, 1024, 768}, &top, 1);
        TableUpdateParam update;
        grid->ApplyTableUpdate(&update);
        table = grid;
        return grid;
    }
    ~DetailWindow() {
        if (table != nullptr)
            table->DestroyWindow();
        top.DestroyWindow();
    }
    // The day's answer addressed to the grid under the serial it last sent.
    std::vector<BYTE> TickAnswer(const std::vector<StockTick>& ticks) const {
        std::vector<BYTE> packet(20 + ticks.size() * sizeof(StockTick), 0);
        const WORD type = 0x0601;
        const DWORD key = table->GetRequesterToken();
        const LONG count = static_cast<LONG>(ticks.size());
        std::memcpy(packet.data(), &type, 2);
        std::memcpy(packet.data() + 4, &key, 4);
        std::memcpy(packet.data() + 8, &stock->code, sizeof(CodeInfo));
        std::memcpy(packet.data() + 16, &count, 4);
        std::memcpy(packet.data() + 20, ticks.data(), ticks.size() * sizeof(StockTick));
        return packet;
    }
    // A pushed quote of the stock whose day volume moved on by a lot.
    std::vector<BYTE> Push(DWORD totalVolume, LONG price) const {
        std::vector<BYTE> packet(20 + sizeof(RealTimeEntryHead) + sizeof(StockQuoteRecord), 0);
        const WORD type = 0x0A01;
        const SHORT count = 1;
        std::memcpy(packet.data(), &type, 2);
        std::memcpy(packet.data() + 16, &count, 2);
        RealTimeEntryHead head{};
        head.code = stock->code;
        head.tally.minuteIndex = kDayMinutes - 1;
        head.tally.lastVolume = 100;
        StockQuoteRecord body{};
        body.prices.latest = price;
        body.totalVolume = totalVolume;
        body.bids[0].price = price - 10;
        body.asks[0].price = price + 10;
        body.hand = 100;
        std::memcpy(packet.data() + 20, &head, sizeof(head));
        std::memcpy(packet.data() + 20 + sizeof(head), &body, sizeof(body));
        return packet;
    }
    void Deliver(std::vector<BYTE>& packet) const {
        const BYTE serial = NextAskSerial(1);
        NoteAskSerialSent(table->GetRequesterToken(), serial);
        packet[2] = serial;
        CommNotifyRecord record = WholePacketRecord(packet);
        table->TakeAnswerRecord(&record);
    }

    CWnd top;
    CUOGridTable* table = nullptr;
    StockUserInfo* stock = nullptr;
};

std::vector<int> DayClocks() {
    std::vector<int> clocks(kDayMinutes);
    for (int m = 0; m < kDayMinutes; ++m)
        clocks[static_cast<size_t>(m)] = m;
    return clocks;
}

std::vector<PlainLevel> DayLevels(const std::vector<StockTick>& ticks) {
    std::vector<PlainLevel> levels;
    for (const StockTick& tick : ticks)
        levels.push_back({tick.price, 0});
    std::sort(levels.begin(), levels.end(), [](const PlainLevel& a, const PlainLevel& b) { return a.price < b.price; });
    levels.erase(std::unique(levels.begin(), levels.end(),
                             [](const PlainLevel& a, const PlainLevel& b) { return a.price == b.price; }),
                 levels.end());
    return levels;
}

template <typename Grid, typename Records>
void BM_DayOfTicksInto(benchmark::State& state, int kind, bool byPrice, Records records) {
    DetailWindow window;
    Grid* grid = window.Show<Grid>(kind);
    const std::vector<StockTick> ticks = BusyDay();
    std::vector<BYTE> answer = window.TickAnswer(ticks);
    // The day's quote, which trades nothing new.
    std::vector<BYTE> quote = window.Push(ticks.back().volume, ticks.back().price);
    const auto ours = [&] {
        window.Deliver(answer);
        if (!byPrice)
            window.Deliver(quote);
    };
    for (auto _ : state)
        ours();
    const double oursPerRun = bench::SecondsPerRun(ours);
    const std::vector<int> clocks = DayClocks();
    std::vector<PlainLevel> levels = DayLevels(ticks);
    std::vector<PlainTick> rows;
    rows.reserve(ticks.size());
    const double baseline =
        bench::SecondsPerRun([&] { ConvertAndSearch(ticks, clocks, levels, byPrice, rows); });
    state.counters["baseline_ratio"] = oursPerRun / baseline;
    state.counters["records"] = static_cast<double>(records(grid));
}
void BM_DayOfTicksIntoTickList(benchmark::State& state) {
    BM_DayOfTicksInto<CGridTrendDetail>(state, kDetailTicks, false,
                                        [](CGridTrendDetail* grid) { return grid->GetTicks().Ticks().size(); });
}
void BM_DayOfTicksIntoPriceTable(benchmark::State& state) {
    BM_DayOfTicksInto<CGridSpread>(state, kDetailPriceLevels, true,
                                   [](CGridSpread* grid) { return grid->GetLevels().Levels().size(); });
}
BENCHMARK(BM_DayOfTicksIntoTickList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayOfTicksIntoPriceTable)->Unit(benchmark::kMillisecond);

void BM_PushedTickOnABusyDay(benchmark::State& state) {
    DetailWindow window;
    auto* grid = window.Show<CGridTrendDetail>(kDetailTicks);
    const std::vector<StockTick> ticks = BusyDay();
    std::vector<BYTE> answer = window.TickAnswer(ticks);
    window.Deliver(answer);
    DWORD volume = ticks.back().volume;
    const auto push = [&] {
        volume += 500;
        std::vector<BYTE> packet = window.Push(volume, ticks.back().price + (volume / 500 % 2) * 10);
        window.Deliver(packet);
    };
    for (auto _ : state)
        push();
    const double ours = bench::SecondsPerRun(push);
    // A full page: the first (the last one may have just opened with a row or two).
    const double page = bench::SecondsPerRun([&] { grid->FillPage(grid->GetPageInfo(0)); });
    state.counters["baseline_ratio"] = ours / page;
    state.counters["ticks"] = static_cast<double>(grid->GetTicks().Ticks().size());
}
BENCHMARK(BM_PushedTickOnABusyDay)->Unit(benchmark::kMicrosecond);

} // namespace
