/*
 * Turns the tick model's running totals into single trades and packs those within a requested
 * volume band into one answer. DemoDayTrades takes the differences between successive ticks of
 * each matching instrument and merges them by minute. DemoMassTradesAnswer reads the band and
 * market from the request, filters that list and appends the entries behind the head and the area.
 */
#include "tools/demo_market/demo_mass_trades.h"

#include "common/stock/demo_init_packet.h"
#include "platform/base/bounded_bytes.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_entries.h"

#include <algorithm>

namespace {

constexpr size_t kDemoMassBandAt = 20;
constexpr size_t kDemoMassMarketAt = 20 + 136;
constexpr size_t kDemoMassRequestSize = 164;
constexpr size_t kDemoMassAreaSize = 128;
constexpr size_t kDemoMassMostEntries = 65535;

} // namespace

std::vector<DemoTrade> DemoDayTrades(const DemoModel& model, WORD market) {
    std::vector<DemoTrade> trades;
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const DemoInstrument& instrument = model.Instruments()[i];
        const std::vector<StockDay>& bars = model.DayBars(static_cast<int>(i));
        if (instrument.isIndex || (instrument.market & 0xFF00) != (market & 0xFF00) || bars.empty() ||
            bars.back().date != static_cast<DWORD>(model.TradeDate()))
            continue;
        // Ticks carry running totals, so these hold the highest volume and count seen so far.
        // Ticks of 500, 500 and 800 lots give trades of 500 and 300.
        DWORD volume = 0;
        DWORD count = 0;
        for (const StockTick& tick : DemoDayTicks(model, static_cast<int>(i), bars.back())) {
            if (tick.volume > volume)
                trades.push_back({tick.minute, static_cast<int>(i), tick.price,
                                  static_cast<int>(tick.volume - volume),
                                  static_cast<int>(tick.count - std::min(count, tick.count))});
            // A tick that adds no volume still raises the count, so its single trades are not
            // credited to the next trade.
            volume = std::max(volume, tick.volume);
            count = std::max(count, tick.count);
        }
    }
    // Trades were gathered instrument by instrument; the stable sort keeps that order within a
    // minute.
    std::stable_sort(trades.begin(), trades.end(),
                     [](const DemoTrade& a, const DemoTrade& b) { return a.minute < b.minute; });
    return trades;
}

std::string DemoMassTradesAnswer(const DemoModel& model, const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoMassRequestSize)
        return {};
    const BoundedBytes ask(request, length);
    const SHORT lower = ask.Field<SHORT>(kDemoMassBandAt);
    const SHORT upper = ask.Field<SHORT>(kDemoMassBandAt + 2);
    const WORD market = ask.Field<WORD>(kDemoMassMarketAt);
    std::string entries;
    DWORD count = 0;
    for (const DemoTrade& trade : DemoDayTrades(model, market)) {
        // The band counts in hundreds of lots and excludes its upper end: 5 and 10 pass 500 to 999
        // lots. Past the cap the later trades are dropped.
        if (trade.lots < lower * 100 || trade.lots >= upper * 100 || count == kDemoMassMostEntries)
            continue;
        const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(trade.instrument)];
        AppendField<int>(entries, trade.minute);
        const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
        entries.append(reinterpret_cast<const char*>(&code), sizeof code);
        AppendField<int>(entries, static_cast<int>(trade.price));
        AppendField<int>(entries, trade.lots);
        AppendField<int>(entries, trade.trades);
        ++count;
    }
    std::string answer = DemoAnswerHead(kDemoMassTradesType, request);
    answer.append(kDemoMassAreaSize, '\0');
    AppendField<DWORD>(answer, count);
    return answer + entries;
}
