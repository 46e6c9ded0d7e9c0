#include "tools/demo_market/demo_intraday.h"

#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_random.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint64_t kDemoDrawPath = 101;
constexpr int kDemoMorningPoints = 120;
constexpr int kDemoMorningStart = 570;
constexpr int kDemoAfternoonStart = 780;
constexpr WORD kDemoPastTrendCountAt = 136;

// The minute stamp of a bar: (year - 1990) * 100000000 + MMDDhhmm.
DWORD DemoMinuteStamp(LONG date, int clock) {
    return static_cast<DWORD>(date / 10000 - 1990) * 100000000u + static_cast<DWORD>(date % 10000) * 10000u +
           static_cast<DWORD>(clock / 60 * 100 + clock % 60);
}

} // namespace

int DemoPointClock(int point) {
    return point <= kDemoMorningPoints ? kDemoMorningStart + point
                                       : kDemoAfternoonStart + point - kDemoMorningPoints;
}

DemoDayPath DemoPathOfDay(const DemoModel& model, int instrument, const StockDay& bar) {
    const uint64_t draw = DemoDraw(
        {model.Seed(), kDemoDrawPath, static_cast<uint64_t>(instrument), static_cast<uint64_t>(bar.date)});
    // The high and the low fall on two different points inside the day.
    const int highAt = static_cast<int>(DemoDrawBetween(draw, 1, kDemoDayPoints - 2));
    int lowAt = static_cast<int>(DemoDrawBetween(draw >> 16, 1, kDemoDayPoints - 3));
    if (lowAt >= highAt)
        ++lowAt;
    std::array<std::pair<int, LONG>, 4> anchors = {
        {{0, bar.open}, {highAt, bar.high}, {lowAt, bar.low}, {kDemoDayPoints - 1, bar.close}}};
    std::sort(anchors.begin(), anchors.end());
    DemoDayPath path;
    path.prices.resize(kDemoDayPoints);
    path.volumes.resize(kDemoDayPoints);
    const LONG wiggle = std::max<LONG>(1, (bar.high - bar.low) / 20);
    for (size_t a = 0; a + 1 < anchors.size(); ++a) {
        const auto [from, fromPrice] = anchors[a];
        const auto [to, toPrice] = anchors[a + 1];
        for (int p = from; p <= to; ++p) {
            LONG price = fromPrice + static_cast<LONG>(static_cast<int64_t>(toPrice - fromPrice) *
                                                       (p - from) / std::max(1, to - from));
            if (p != from && p != to) {
                const uint64_t noise = DemoDraw({draw, static_cast<uint64_t>(p)});
                price = std::clamp<LONG>(price + static_cast<LONG>(DemoDrawBetween(noise, -wiggle, wiggle)),
                                         bar.low, bar.high);
            }
            path.prices[static_cast<size_t>(p)] = price;
        }
    }
    // Volumes by weights, heavier at the open and the close; the rest of the division goes last.
    std::vector<uint64_t> weights(kDemoDayPoints);
    uint64_t total = 0;
    for (int p = 0; p < kDemoDayPoints; ++p) {
        const bool busy = p < 15 || p > kDemoDayPoints - 16;
        weights[static_cast<size_t>(p)] =
            1 + DemoDraw({draw, 7, static_cast<uint64_t>(p)}) % 8 + (busy ? 4 : 0);
        total += weights[static_cast<size_t>(p)];
    }
    uint64_t given = 0;
    for (int p = 0; p < kDemoDayPoints; ++p) {
        const uint64_t share = static_cast<uint64_t>(bar.volume) * weights[static_cast<size_t>(p)] / total;
        path.volumes[static_cast<size_t>(p)] = static_cast<DWORD>(share);
        given += share;
    }
    path.volumes.back() += static_cast<DWORD>(bar.volume - given);
    return path;
}

std::vector<StockDay> DemoMinuteBars(const DemoModel& model, int instrument, const StockDay& bar,
                                     int minutesPerBar) {
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    std::vector<StockDay> bars;
    const int step = std::max(1, minutesPerBar);
    for (int first = 1; first + step - 1 < kDemoDayPoints; first += step) {
        const int last = first + step - 1;
        StockDay out{};
        out.date = DemoMinuteStamp(static_cast<LONG>(bar.date), DemoPointClock(last));
        out.open = path.prices[static_cast<size_t>(first - 1)];
        out.close = path.prices[static_cast<size_t>(last)];
        out.high = std::max(out.open, out.close);
        out.low = std::min(out.open, out.close);
        // The opening call's volume joins the first bar.
        uint64_t volume = first == 1 ? path.volumes[0] : 0;
        for (int p = first; p <= last; ++p) {
            out.high = std::max(out.high, path.prices[static_cast<size_t>(p)]);
            out.low = std::min(out.low, path.prices[static_cast<size_t>(p)]);
            volume += path.volumes[static_cast<size_t>(p)];
        }
        out.volume = static_cast<DWORD>(volume);
        out.amount = bar.volume ? static_cast<LONG>(static_cast<int64_t>(bar.amount) *
                                                    static_cast<int64_t>(volume) / bar.volume)
                                : 0;
        bars.push_back(out);
    }
    return bars;
}

std::vector<TrendMinute> DemoTrendMinutes(const DemoModel& model, int instrument, const StockDay& bar) {
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    std::vector<TrendMinute> minutes(kDemoDayPoints);
    DWORD volume = 0;
    for (int p = 0; p < kDemoDayPoints; ++p) {
        volume += path.volumes[static_cast<size_t>(p)];
        minutes[static_cast<size_t>(p)].price = path.prices[static_cast<size_t>(p)];
        minutes[static_cast<size_t>(p)].volume = volume;
    }
    const DemoInstrument& index = model.Instruments()[static_cast<size_t>(instrument)];
    if (!index.isIndex)
        return minutes;
    // Each stock of the market that trades that day counts at every point against its reference.
    for (size_t s = 0; s < model.Instruments().size(); ++s) {
        const DemoInstrument& stock = model.Instruments()[s];
        if (stock.isIndex || (stock.market & 0xFF00) != (index.market & 0xFF00))
            continue;
        const std::vector<StockDay>& bars = model.DayBars(static_cast<int>(s));
        const auto own = std::lower_bound(bars.begin(), bars.end(), bar.date,
                                          [](const StockDay& b, DWORD date) { return b.date < date; });
        if (own == bars.end() || own->date != bar.date)
            continue;
        const LONG reference = model.References(static_cast<int>(s))[static_cast<size_t>(own - bars.begin())];
        const DemoDayPath stockPath = DemoPathOfDay(model, static_cast<int>(s), *own);
        for (int p = 0; p < kDemoDayPoints; ++p) {
            const LONG price = stockPath.prices[static_cast<size_t>(p)];
            TrendMinute& minute = minutes[static_cast<size_t>(p)];
            minute.rising = static_cast<SHORT>(minute.rising + (price > reference));
            minute.falling = static_cast<SHORT>(minute.falling + (price < reference));
            minute.even = static_cast<SHORT>(minute.even + (price == reference));
        }
    }
    return minutes;
}

std::vector<DemoIndexMinute> DemoIndexMinutes(const DemoModel& model, int instrument, const StockDay& bar) {
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    const std::vector<TrendMinute> minutes = DemoTrendMinutes(model, instrument, bar);
    std::vector<DemoIndexMinute> points;
    double amount = 0;
    for (int p = 0; p < kDemoDayPoints; ++p) {
        const TrendMinute& minute = minutes[static_cast<size_t>(p)];
        // Hands of 100 shares at prices in thousandths, in hundreds of yuan.
        amount += static_cast<double>(path.volumes[static_cast<size_t>(p)]) * minute.price / 1000.0;
        points.push_back({minute.price, minute.volume, static_cast<float>(amount), minute.rising, minute.falling});
    }
    return points;
}

std::vector<StockTick> DemoDayTicks(const DemoModel& model, int instrument, const StockDay& bar) {
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    std::vector<StockTick> ticks;
    DWORD volume = 0;
    for (int p = 0; p < kDemoDayPoints; ++p) {
        volume += path.volumes[static_cast<size_t>(p)];
        StockTick tick{};
        tick.minute = static_cast<WORD>(p);
        tick.second = static_cast<signed char>(
            p == 0 ? 0
                   : DemoDraw({model.Seed(), kDemoDrawPath, static_cast<uint64_t>(instrument), bar.date,
                               static_cast<uint64_t>(p)}) %
                         60);
        tick.price = path.prices[static_cast<size_t>(p)];
        tick.volume = volume;
        tick.bid = tick.price - 10;
        tick.ask = tick.price + 10;
        tick.count = static_cast<DWORD>(p + 1);
        ticks.push_back(tick);
    }
    return ticks;
}

std::string DemoPastTrendAnswer(const DemoModel& model, int instrument, size_t barIndex,
                                const BYTE* request) {
    const std::vector<StockDay>& bars = model.DayBars(instrument);
    const StockDay& bar = bars[barIndex];
    const std::vector<LONG>& references = model.References(instrument);
    const LONG reference = barIndex < references.size() ? references[barIndex]
                           : barIndex > 0               ? bars[barIndex - 1].close
                                                        : bar.open;
    const WORD type = request ? static_cast<WORD>(request[0] | request[1] << 8) : 0x0304;
    std::string answer = DemoAnswerHead(type, request);
    DemoAppend<LONG>(answer, static_cast<LONG>(bar.date));
    DemoAppend<LONG>(answer, reference);
    DemoQuoteState state = DemoBarState(bar, reference);
    // A day block has room for a stock's 112 bytes; an index's shorter body leaves zeros.
    std::string body = DemoQuoteBody(model.Instruments()[static_cast<size_t>(instrument)], state);
    body.resize(112, '\0');
    answer += body;
    answer.resize(kDemoPastTrendCountAt, '\0');
    DemoAppend<DWORD>(answer, kDemoDayPoints);
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    uint64_t volume = 0;
    double amount = 0;
    for (int p = 0; p < kDemoDayPoints; ++p) {
        const LONG price = path.prices[static_cast<size_t>(p)];
        volume += path.volumes[static_cast<size_t>(p)];
        amount += static_cast<double>(price) * path.volumes[static_cast<size_t>(p)];
        DemoAppend<LONG>(answer, price);
        DemoAppend<DWORD>(answer, static_cast<DWORD>(volume));
        DemoAppend<float>(answer, volume ? static_cast<float>(amount / static_cast<double>(volume))
                                         : static_cast<float>(price));
        DemoAppend<DWORD>(answer, 0);
        DemoAppend<DWORD>(answer, 0);
    }
    return answer;
}
