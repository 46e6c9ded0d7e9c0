#pragma once
// The inside of a demo trading day, drawn from its day bar: the price and volume of each of the
// day's points (the opening, then every trading minute of the instrument's sessions: 241 points for
// Shanghai and Shenzhen, 9:30, every minute to 11:30 and from 13:01 to 15:00), running through the
// bar's open, high, low and close with volumes that sum to the bar's. The minute and five-minute
// bars, the trend minutes, the trades and the past-date trend answers all come from it.
#include "common/stock/intraday_records.h"
#include "tools/demo_market/demo_model.h"

#include <string>
#include <vector>

// The points of a Shanghai or Shenzhen day.
constexpr int kDemoDayPoints = 241;

struct DemoDayPath {
    std::vector<LONG> prices;
    // Hands traded at each point.
    std::vector<DWORD> volumes;
};

// The path of an instrument's day bar; keyed by (seed, instrument, date), so every run draws it alike.
// The trade date's path stops at the model's cut (see DemoModel::TradeDateCut).
DemoDayPath DemoPathOfDay(const DemoModel& model, int instrument, const StockDay& bar);

// The trade date's bar as far as the model's cut: the open, the high and low so far, the latest
// price as its close, the volume and amount traded and a contract's open interest by then; the bar
// itself for a whole day.
StockDay DemoTradeDateSoFar(const DemoModel& model, int instrument, const StockDay& bar);

// The points of the instrument's whole day.
int DemoDayPoints(const DemoModel& model, int instrument);

// The day's bars of minutesPerBar minutes (1 or 5), stamped with the time their minutes end.
std::vector<StockDay> DemoMinuteBars(const DemoModel& model, int instrument, const StockDay& bar,
                                     int minutesPerBar);

// The bars of the latest days of an instrument, in minutesPerBar-minute bars, oldest first.
std::vector<StockDay> DemoRecentMinuteBars(const DemoModel& model, int instrument, size_t days,
                                           int minutesPerBar);

// The trend minutes of the trade date's bar, volumes in the demo's count; an index's carry its
// rising and falling constituents, a futures contract's its open interest. The store writer files
// them, and the day's ticks, with the volumes the quote records count (DemoRecordVolume).
std::vector<TrendMinute> DemoTrendMinutes(const DemoModel& model, int instrument, const StockDay& bar);

#pragma pack(push, 1)
// An index's point of the day as the index detail list reads it: the value, the day's volume (hands)
// and amount (hundreds of yuan, as the index quote counts it) so far, and its rising and falling stocks.
struct DemoIndexMinute {
    LONG value;
    DWORD totalVolume;
    float totalAmount;
    SHORT rising;
    SHORT falling;
};
#pragma pack(pop)
static_assert(sizeof(DemoIndexMinute) == 16);

// The index's points of the trade date's bar.
std::vector<DemoIndexMinute> DemoIndexMinutes(const DemoModel& model, int instrument, const StockDay& bar);

// One trade at each point of the day, its cumulative volume in the demo's count (hands of the
// exchanges' shares and indexes); a futures trade counts the open interest after it.
std::vector<StockTick> DemoDayTicks(const DemoModel& model, int instrument, const StockDay& bar);

// The answer of a past-date trend request (0x0304, 0x0309) for the bar at position barIndex: date,
// reference price, the day's quote body, the point count and 20-byte points (price, cumulative
// volume as the quote records count it, average price). request gives the head.
std::string DemoPastTrendAnswer(const DemoModel& model, int instrument, size_t barIndex, const BYTE* request);
