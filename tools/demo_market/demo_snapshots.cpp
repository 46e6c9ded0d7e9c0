#include "tools/demo_market/demo_snapshots.h"

#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_random.h"

namespace {

constexpr uint64_t kDemoDrawBook = 301;
constexpr WORD kDemoHand = 100;
// One price step (a fen) in price units.
constexpr LONG kDemoPriceStep = 10;

} // namespace

std::vector<SnapshotRecord> DemoDaySnapshots(const DemoModel& model, int instrument, const StockDay& bar) {
    const LONG previousClose = model.PreviousClose(instrument);
    std::vector<SnapshotRecord> snapshots;
    for (const StockTick& tick : DemoDayTicks(model, instrument, bar)) {
        SnapshotRecord record{};
        record.time = tick.minute;
        record.hand = kDemoHand;
        record.volume = tick.volume * kDemoHand;
        record.price = tick.price;
        record.previousClose = previousClose;
        // The book steps a fen a level away from the trade, each level's hands drawn for the moment.
        for (int level = 0; level < 5; ++level) {
            const uint64_t draw = DemoDraw({model.Seed(), kDemoDrawBook, static_cast<uint64_t>(instrument),
                                            bar.date, tick.minute, static_cast<uint64_t>(level)});
            record.bids[level].price = tick.bid - kDemoPriceStep * level;
            record.bids[level].volume = static_cast<DWORD>(DemoDrawBetween(draw, 1, 500)) * kDemoHand;
            record.asks[level].price = tick.ask + kDemoPriceStep * level;
            record.asks[level].volume = static_cast<DWORD>(DemoDrawBetween(draw >> 16, 1, 500)) * kDemoHand;
        }
        snapshots.push_back(record);
    }
    return snapshots;
}
