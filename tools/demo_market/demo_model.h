#pragma once
// The simulated markets: Shanghai and Shenzhen instruments with invented names, their indexes,
// day bars from a fixed first day up to the trade date, and the live random walk of the trade
// date. Every value comes from the seed, the trade date and its own keys (see demo_random.h).
#include "common/stock/bar_records.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/demo_markets.h"
#include "common/stock/finance_records.h"
#include "platform/base/win_types.h"

#include <cstdint>
#include <string>
#include <vector>

// The first day of every instrument's history; a later trade date extends the same series.
constexpr LONG kDemoFirstDay = 20220103;
// Stocks per exchange.
constexpr int kDemoStocksPerExchange = 200;

struct DemoInstrument {
    WORD market = 0;
    std::string code;
    // GBK, as the code tables store it.
    std::string name;
    std::string abbreviation;
    bool isIndex = false;
    // The first trading day (late listings start after kDemoFirstDay).
    LONG listedOn = kDemoFirstDay;
    // Prices in thousandths of a yuan.
    LONG firstPrice = 0;
    // Shares outstanding in hands, the index weight.
    DWORD shares = 0;
};

class DemoModel {
public:
    DemoModel(uint64_t seed, LONG tradeDate);

    uint64_t Seed() const { return seed_; }
    LONG TradeDate() const { return tradeDate_; }
    const std::vector<DemoInstrument>& Instruments() const { return instruments_; }
    // The instrument's position in Instruments(), -1 when the model has no such code.
    int Find(WORD market, const std::string& code) const;

    // The day bars from the listing day to the trade date, weekdays only; an index's bars are
    // its market's capitalisation-weighted average, with rising and falling counts in its mark words.
    const std::vector<StockDay>& DayBars(int instrument) const {
        return dayBars_[static_cast<size_t>(instrument)];
    }
    // The close before the trade date (the first price for a stock listed on it).
    LONG PreviousClose(int instrument) const;
    // The stock's dividends and bonus shares, oldest first, each dated on the day its price is
    // first quoted ex-rights; an index has none.
    const std::vector<ChuQuanData>& ExRights(int instrument) const {
        return exRights_[static_cast<size_t>(instrument)];
    }
    // Each bar's reference price, beside DayBars (empty for an index).
    const std::vector<LONG>& References(int instrument) const {
        return references_[static_cast<size_t>(instrument)];
    }
    // The price a day's moves and limits start from: the previous close, less the dividend and
    // spread over the bonus shares of an event on that day.
    static LONG ReferencePrice(LONG previousClose, const ChuQuanData* event);

    // The kinds of a market (0x1100 or 0x1200) with their instruments, for the code tables.
    std::vector<DemoKind> Kinds(WORD market) const;
    // The initialisation entries of both markets at the trade date, previous closes filled in.
    std::vector<InitPacketEntry> InitEntries() const;

private:
    void BuildInstruments();
    void BuildStockBars(int instrument, const std::vector<LONG>& days);
    void BuildIndexBars(int instrument, const std::vector<LONG>& days);

    uint64_t seed_;
    LONG tradeDate_;
    std::vector<DemoInstrument> instruments_;
    std::vector<std::vector<StockDay>> dayBars_;
    std::vector<std::vector<ChuQuanData>> exRights_;
    // Each bar's reference price (see ReferencePrice), beside the bars.
    std::vector<std::vector<LONG>> references_;
};

// The live walk of the trade date: it starts where the trade date's bar ends (the stored quotes
// and minutes) and every step moves each trading stock by a draw of (seed, date, step, instrument)
// within the day's price limits; indexes follow their stocks' weighted change and count their
// rising and falling stocks. A stock without a bar on the trade date does not move.
class DemoLiveWalk {
public:
    explicit DemoLiveWalk(const DemoModel& model);

    // One step of the walk; returns the instruments whose price moved.
    std::vector<int> Step();
    int Steps() const { return steps_; }
    LONG Open(int instrument) const { return open_[static_cast<size_t>(instrument)]; }
    LONG Price(int instrument) const { return last_[static_cast<size_t>(instrument)]; }
    LONG High(int instrument) const { return high_[static_cast<size_t>(instrument)]; }
    LONG Low(int instrument) const { return low_[static_cast<size_t>(instrument)]; }
    DWORD Volume(int instrument) const { return volume_[static_cast<size_t>(instrument)]; }
    // An index's rising and falling stocks against their previous closes (0 for a stock).
    int Rising(int instrument) const { return rising_[static_cast<size_t>(instrument)]; }
    int Falling(int instrument) const { return falling_[static_cast<size_t>(instrument)]; }
    // The stocks an index counts.
    int Issues(int instrument) const { return issues_[static_cast<size_t>(instrument)]; }

private:
    void CountIndex(size_t index);

    const DemoModel& model_;
    int steps_ = 0;
    std::vector<LONG> open_, last_, high_, low_;
    std::vector<DWORD> volume_;
    std::vector<int> rising_, falling_, issues_;
    std::vector<bool> trading_;
};

// The initialisation packet of both markets, after a display-name block that renames nothing (a
// named first entry would otherwise be read as that block); push 1 when sent unasked.
std::string BuildDemoInitPacket(const DemoModel& model, SHORT push = 0);

// The price limits of a day: ten per cent either side of the reference price, to the price unit.
LONG DemoLimitUp(LONG reference);
LONG DemoLimitDown(LONG reference);

// The weekdays from first to last (YYYYMMDD), both included when they are weekdays.
std::vector<LONG> DemoWeekdays(LONG first, LONG last);
// The code characters of a code record, without the padding.
std::string DemoCodeText(const CodeInfo& code);
// Days since 1970-01-01 of a YYYYMMDD date.
int64_t DemoDaysSince1970(LONG date);
// Whether a YYYYMMDD value names a real calendar day.
bool IsDemoCalendarDay(LONG date);
