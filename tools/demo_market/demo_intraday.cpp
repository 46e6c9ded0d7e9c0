/*
 * Derives a day's intraday data from its day bar. DemoPathOfDay spreads the bar over the day's
 * points as prices and volumes, and the minute bars, trend minutes, ticks and past-trend answer
 * are computed from that path. Its draws depend on the seed, the instrument and the bar's date,
 * and no path is stored: each call draws it again and gets the same one, so the different views of
 * a day agree. On a cut trade date the path ends at the cut, and what is built on it ends there
 * too.
 */
#include "tools/demo_market/demo_intraday.h"

#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_random.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint64_t kDemoDrawPath = 101;
// The head, date, reference and 112-byte body must end by this offset, which leaves 16 bytes for
// the head; the resize to it would cut off anything longer.
constexpr WORD kDemoPastTrendCountAt = 136;
// A Hong Kong trade's type character: an ordinary trade.
constexpr DWORD kDemoOrdinaryTrade = 'A';

// The minute stamp of a bar: (year - 1990) * 100000000 + MMDDhhmm.
DWORD DemoMinuteStamp(LONG date, int clock) {
    // 09:31 on 20240315 is 3400000000 + 3150000 + 931 = 3403150931, beyond a signed 32-bit value,
    // hence the unsigned factors. The stamp fits a DWORD for the years 1990 to 2032.
    return static_cast<DWORD>(date / 10000 - 1990) * 100000000u + static_cast<DWORD>(date % 10000) * 10000u +
           static_cast<DWORD>(clock / 60 * 100 + clock % 60);
}

// A contract's open interest at each point of its day, moving from the day before's to the day's in
// step with the volume traded; zeros for an instrument without open interest.
std::vector<LONG> DemoDayHoldings(const DemoModel& model, int instrument, const StockDay& bar,
                                  const DemoDayPath& path) {
    std::vector<LONG> holdings(path.prices.size(), 0);
    if (!IsDemoFutureClass(model.Instruments()[static_cast<size_t>(instrument)].cls))
        return holdings;
    const std::vector<StockDay>& bars = model.DayBars(instrument);
    const auto own =
        std::find_if(bars.begin(), bars.end(), [&](const StockDay& b) { return b.date == bar.date; });
    // The first bar, or a date without a bar in the model, starts from its own open interest and
    // so stays flat through the day.
    const int64_t before = own != bars.end() && own != bars.begin() ? std::prev(own)->amount : bar.amount;
    uint64_t volume = 0;
    for (size_t p = 0; p < holdings.size(); ++p) {
        volume += path.volumes[p];
        // With 10000 the day before, 12000 on the day and a quarter of the volume traded, the
        // point holds 10500. The divisor of at least 1 covers a day without trades, which stays at
        // the earlier figure.
        holdings[p] = static_cast<LONG>(before + (bar.amount - before) * static_cast<int64_t>(volume) /
                                                     std::max<int64_t>(1, bar.volume));
    }
    return holdings;
}

} // namespace

int DemoDayPoints(const DemoModel& model, int instrument) {
    return DemoDayPointsOf(model.Instruments()[static_cast<size_t>(instrument)].cls);
}

// Draws straight lines through the open, high, low and close, adds noise between them, then
// divides the volume by weights. The cut comes last, so the points kept are the same as on the
// whole day.
DemoDayPath DemoPathOfDay(const DemoModel& model, int instrument, const StockDay& bar) {
    const int points = DemoDayPoints(model, instrument);
    const DemoClass cls = model.Instruments()[static_cast<size_t>(instrument)].cls;
    const uint64_t draw = DemoDraw(
        {model.Seed(), kDemoDrawPath, static_cast<uint64_t>(instrument), static_cast<uint64_t>(bar.date)});
    // The high and the low fall on two different points inside the day.
    const int highAt = static_cast<int>(DemoDrawBetween(draw, 1, points - 2));
    // The low is drawn from one point fewer and then steps over the high: with the high at 10, a
    // draw of 9 stays and 10 becomes 11. The shift lets one draw serve both positions.
    int lowAt = static_cast<int>(DemoDrawBetween(draw >> 16, 1, points - 3));
    if (lowAt >= highAt)
        ++lowAt;
    std::array<std::pair<int, LONG>, 4> anchors = {
        {{0, bar.open}, {highAt, bar.high}, {lowAt, bar.low}, {points - 1, bar.close}}};
    // Puts the anchors in order of time; their points differ, so the prices have no say in it.
    std::sort(anchors.begin(), anchors.end());
    DemoDayPath path;
    path.prices.resize(static_cast<size_t>(points));
    path.volumes.resize(static_cast<size_t>(points));
    const LONG wiggle = std::max<LONG>(1, (bar.high - bar.low) / 20);
    for (size_t a = 0; a + 1 < anchors.size(); ++a) {
        const auto [from, fromPrice] = anchors[a];
        const auto [to, toPrice] = anchors[a + 1];
        for (int p = from; p <= to; ++p) {
            // From 10000 at point 10 to 10400 at point 30, point 15 gets 10000 + 400 * 5 / 20 =
            // 10100.
            LONG price = fromPrice + static_cast<LONG>(static_cast<int64_t>(toPrice - fromPrice) *
                                                       (p - from) / std::max(1, to - from));
            // Anchors take no noise, so the path touches the bar's open, high, low and close
            // exactly. An inner anchor is written by both legs with the same price.
            if (p != from && p != to) {
                const uint64_t noise = DemoDraw({draw, static_cast<uint64_t>(p)});
                // The clamp follows the rounding, so a price rounded past the day's range is
                // brought back into it.
                price = std::clamp<LONG>(
                    DemoNearestTick(cls, price + static_cast<LONG>(DemoDrawBetween(noise, -wiggle, wiggle))),
                    bar.low, bar.high);
            }
            path.prices[static_cast<size_t>(p)] = price;
        }
    }
    // Volumes by weights, heavier at the open and the close; the rest of the division goes last.
    std::vector<uint64_t> weights(static_cast<size_t>(points));
    uint64_t total = 0;
    for (int p = 0; p < points; ++p) {
        // The first and last fifteen points weigh 5 to 12, the others 1 to 8. No weight is zero,
        // so the total can be divided by.
        const bool busy = p < 15 || p > points - 16;
        weights[static_cast<size_t>(p)] =
            1 + DemoDraw({draw, 7, static_cast<uint64_t>(p)}) % 8 + (busy ? 4 : 0);
        total += weights[static_cast<size_t>(p)];
    }
    uint64_t given = 0;
    for (int p = 0; p < points; ++p) {
        // Rounds down: 1000 lots at a weight of 5 in 1200 give 4. What is lost this way goes to
        // the last point, so that the volumes add up to the bar's.
        const uint64_t share = static_cast<uint64_t>(bar.volume) * weights[static_cast<size_t>(p)] / total;
        path.volumes[static_cast<size_t>(p)] = static_cast<DWORD>(share);
        given += share;
    }
    path.volumes.back() += static_cast<DWORD>(bar.volume - given);
    if (model.IsTradeDateCut() && bar.date == static_cast<DWORD>(model.TradeDate())) {
        // A cut at point 30 keeps 31 points, as point 0 counts too. The volumes are not rescaled,
        // so their sum is what has traded so far.
        const size_t kept = static_cast<size_t>(DemoPointAtClock(cls, model.TradeDateCut())) + 1;
        path.prices.resize(std::min(kept, path.prices.size()));
        path.volumes.resize(path.prices.size());
    }
    return path;
}

// A bar of another date has its whole path, so its prices and volume come out as they went in. On
// the cut date the close is the last price reached, and the high and low are those seen so far.
StockDay DemoTradeDateSoFar(const DemoModel& model, int instrument, const StockDay& bar) {
    if (!model.IsTradeDateCut())
        return bar;
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    StockDay day = bar;
    day.open = path.prices.front();
    day.high = *std::max_element(path.prices.begin(), path.prices.end());
    day.low = *std::min_element(path.prices.begin(), path.prices.end());
    day.close = path.prices.back();
    uint64_t volume = 0;
    for (const DWORD traded : path.volumes)
        volume += traded;
    // This also scales a stock's amount: 250 of 1000 lots traded turn 9000 into 2250.
    day.volume = static_cast<DWORD>(volume);
    // A contract's amount is its open interest; the others' is their share of the day's.
    day.amount =
        IsDemoFutureClass(model.Instruments()[static_cast<size_t>(instrument)].cls)
            ? DemoDayHoldings(model, instrument, bar, path).back()
        : bar.volume
            ? static_cast<LONG>(static_cast<int64_t>(bar.amount) * static_cast<int64_t>(volume) / bar.volume)
            : 0;
    return day;
}

// Point 0 is the opening call, so 5-minute bars cover points 1 to 5, 6 to 10 and so on, each
// stamped with the clock of its last point. Points left over at the end, as after a cut, make no
// bar.
std::vector<StockDay> DemoMinuteBars(const DemoModel& model, int instrument, const StockDay& bar,
                                     int minutesPerBar) {
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    const DemoClass cls = model.Instruments()[static_cast<size_t>(instrument)].cls;
    const int points = static_cast<int>(path.prices.size());
    std::vector<StockDay> bars;
    const int step = std::max(1, minutesPerBar);
    for (int first = 1; first + step - 1 < points; first += step) {
        const int last = first + step - 1;
        StockDay out{};
        out.date = DemoMinuteStamp(static_cast<LONG>(bar.date), DemoPointClockOf(cls, last));
        // A bar opens at the point before its first, which is where the previous bar closed, so
        // the bars join without a gap.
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
        // A futures bar carries its open interest, the others their share of the day's amount.
        out.amount = IsDemoFutureClass(cls) ? bar.amount
                     : bar.volume           ? static_cast<LONG>(static_cast<int64_t>(bar.amount) *
                                                      static_cast<int64_t>(volume) / bar.volume)
                                            : 0;
        out.settlement = bar.settlement;
        bars.push_back(out);
    }
    return bars;
}

std::vector<StockDay> DemoRecentMinuteBars(const DemoModel& model, int instrument, size_t days,
                                           int minutesPerBar) {
    const std::vector<StockDay>& bars = model.DayBars(instrument);
    std::vector<StockDay> out;
    // Comparing first keeps the unsigned subtraction from wrapping when more days are asked for
    // than there are bars; the whole history is then used.
    for (size_t d = bars.size() > days ? bars.size() - days : 0; d < bars.size(); ++d) {
        const std::vector<StockDay> day = DemoMinuteBars(model, instrument, bars[d], minutesPerBar);
        out.insert(out.end(), day.begin(), day.end());
    }
    return out;
}

std::vector<TrendMinute> DemoTrendMinutes(const DemoModel& model, int instrument, const StockDay& bar) {
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    const size_t points = path.prices.size();
    const std::vector<LONG> holdings = DemoDayHoldings(model, instrument, bar, path);
    std::vector<TrendMinute> minutes(points);
    DWORD volume = 0;
    for (size_t p = 0; p < points; ++p) {
        volume += path.volumes[p];
        minutes[p].price = path.prices[p];
        minutes[p].volume = volume;
        minutes[p].holding = holdings[p];
    }
    // Each constituent that trades that day counts at every point against its reference.
    for (const int s : model.Constituents(instrument)) {
        const std::vector<StockDay>& bars = model.DayBars(s);
        // The search needs the day bars in order of date. A constituent without a bar on that very
        // day is left out of the counts.
        const auto own = std::lower_bound(bars.begin(), bars.end(), bar.date,
                                          [](const StockDay& b, DWORD date) { return b.date < date; });
        if (own == bars.end() || own->date != bar.date)
            continue;
        const LONG reference = model.References(s)[static_cast<size_t>(own - bars.begin())];
        const DemoDayPath stockPath = DemoPathOfDay(model, s, *own);
        // The two paths may differ in length, so the shorter one sets the end.
        for (size_t p = 0; p < points && p < stockPath.prices.size(); ++p) {
            const LONG price = stockPath.prices[p];
            TrendMinute& minute = minutes[p];
            minute.rising = static_cast<SHORT>(minute.rising + (price > reference));
            minute.falling = static_cast<SHORT>(minute.falling + (price < reference));
            minute.even = static_cast<SHORT>(minute.even + (price == reference));
        }
    }
    return minutes;
}

// Draws the path beside the trend minutes because these hold running volumes, while the amount
// needs each point's own.
std::vector<DemoIndexMinute> DemoIndexMinutes(const DemoModel& model, int instrument, const StockDay& bar) {
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    const std::vector<TrendMinute> minutes = DemoTrendMinutes(model, instrument, bar);
    std::vector<DemoIndexMinute> points;
    // 200 hands at 10500 add 2100: 20000 shares at 10.50 are 210000 yuan.
    double amount = 0;
    for (size_t p = 0; p < minutes.size(); ++p) {
        const TrendMinute& minute = minutes[p];
        // Hands of 100 shares at prices in thousandths, in hundreds of yuan.
        amount += static_cast<double>(path.volumes[p]) * minute.price / 1000.0;
        points.push_back(
            {minute.price, minute.volume, static_cast<float>(amount), minute.rising, minute.falling});
    }
    return points;
}

std::vector<StockTick> DemoDayTicks(const DemoModel& model, int instrument, const StockDay& bar) {
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    const DemoClass cls = model.Instruments()[static_cast<size_t>(instrument)].cls;
    const std::vector<LONG> holdings = DemoDayHoldings(model, instrument, bar, path);
    const LONG step = DemoTraitsOf(cls).tick;
    std::vector<StockTick> ticks;
    DWORD volume = 0;
    for (size_t p = 0; p < path.prices.size(); ++p) {
        volume += path.volumes[p];
        StockTick tick{};
        tick.minute = static_cast<WORD>(p);
        // Keyed by the point as well, the second from 0 to 59 comes out the same each time the day
        // is asked for.
        tick.second = static_cast<signed char>(
            p == 0 ? 0
                   : DemoDraw({model.Seed(), kDemoDrawPath, static_cast<uint64_t>(instrument), bar.date,
                               static_cast<uint64_t>(p)}) %
                         60);
        tick.price = path.prices[p];
        tick.volume = volume;
        tick.bid = tick.price - step;
        tick.ask = tick.price + step;
        // The count is the day's trades, a contract's open interest or a Hong Kong trade's type.
        tick.count = IsDemoFutureClass(cls)     ? static_cast<DWORD>(holdings[p])
                     : IsDemoHongKongClass(cls) ? kDemoOrdinaryTrade
                                                : static_cast<DWORD>(p + 1);
        ticks.push_back(tick);
    }
    return ticks;
}

// The bar index must be a position among the instrument's day bars. The answer takes 140 bytes up
// to the end of the point count, then 20 for each point: 241 points make 4960 bytes.
std::string DemoPastTrendAnswer(const DemoModel& model, int instrument, size_t barIndex,
                                const BYTE* request) {
    const std::vector<StockDay>& bars = model.DayBars(instrument);
    const StockDay& bar = bars[barIndex];
    const std::vector<LONG>& references = model.References(instrument);
    // Without a reference for the bar, the close before it serves, and for the first bar its own
    // open.
    const LONG reference = barIndex < references.size() ? references[barIndex]
                           : barIndex > 0               ? bars[barIndex - 1].close
                                                        : bar.open;
    const WORD type = request ? static_cast<WORD>(request[0] | request[1] << 8) : 0x0304;
    std::string answer = DemoAnswerHead(type, request);
    AppendField<LONG>(answer, static_cast<LONG>(bar.date));
    AppendField<LONG>(answer, reference);
    const DemoQuoteState state = DemoBarState(model, instrument, barIndex, reference);
    // A day block has room for a stock's 112 bytes; a shorter body leaves zeros.
    std::string body =
        DemoQuoteBody(model.Seed(), model.Instruments()[static_cast<size_t>(instrument)], state);
    body.resize(112, '\0');
    answer += body;
    answer.resize(kDemoPastTrendCountAt, '\0');
    const DemoDayPath path = DemoPathOfDay(model, instrument, bar);
    AppendField<DWORD>(answer, static_cast<DWORD>(path.prices.size()));
    uint64_t volume = 0;
    double amount = 0;
    for (size_t p = 0; p < path.prices.size(); ++p) {
        const LONG price = path.prices[p];
        volume += path.volumes[p];
        amount += static_cast<double>(price) * path.volumes[p];
        AppendField<LONG>(answer, price);
        // The recorded volume passes through the class's conversion, while the average below
        // divides by the unconverted one.
        AppendField<DWORD>(answer, DemoRecordVolume(model.Instruments()[static_cast<size_t>(instrument)].cls,
                                                    static_cast<DWORD>(volume)));
        // The day's average price so far, weighted by volume; until something trades, the price
        // itself stands in and a division by zero is avoided.
        AppendField<float>(answer, volume ? static_cast<float>(amount / static_cast<double>(volume))
                                          : static_cast<float>(price));
        AppendField<DWORD>(answer, 0);
        AppendField<DWORD>(answer, 0);
    }
    return answer;
}
