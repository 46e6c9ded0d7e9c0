#pragma once
// The simulated markets: Shanghai and Shenzhen instruments with invented names, their indexes and
// block indexes, commodity and index futures, a Hong Kong market and foreign exchange with metals,
// day bars from a fixed first day up to the trade date, and the live random walk of the trade
// date. Every value comes from the seed, the trade date and its own keys (see demo_random.h).
#include "common/stock/bar_records.h"
#include "common/stock/demo_init_packet.h"
#include "common/stock/demo_markets.h"
#include "common/stock/finance_records.h"
#include "platform/base/win_types.h"
#include "tools/demo_market/demo_classes.h"

#include <cstdint>
#include <string>
#include <vector>

// The first day of every instrument's history; a later trade date extends the same series.
constexpr LONG kDemoFirstDay = 20220103;
// Stocks per exchange.
constexpr int kDemoStocksPerExchange = 200;
// A trade date cut at this minute is the whole day.
constexpr int kDemoWholeDay = 24 * 60;

struct DemoInstrument {
    WORD market = 0;
    std::string code;
    // GBK, as the code tables store it.
    std::string name;
    std::string abbreviation;
    bool isIndex = false;
    // The first trading day (late listings start after kDemoFirstDay).
    LONG listedOn = kDemoFirstDay;
    // Prices in price units: thousandths of a yuan for shares.
    LONG firstPrice = 0;
    // Shares outstanding in hands, the index weight; the scale of a day's lots for the other classes.
    DWORD shares = 0;
    DemoClass cls = DemoClass::ExchangeStock;
    // Units of volume per lot: shares per hand of an exchange stock (its volumes count hands), a Hong
    // Kong board lot (its volumes count shares); 1 for the others.
    LONG lot = 100;
    // Price units per unit of currency.
    WORD priceUnit = 1000;
    // A futures contract follows the day of its continuous contract at that position, at a premium
    // in thousandths; -1 for every other instrument.
    int follows = -1;
    int premiumPerMille = 0;
};

class DemoModel {
public:
    DemoModel(uint64_t seed, LONG tradeDate);

    uint64_t Seed() const { return seed_; }
    LONG TradeDate() const { return tradeDate_; }
    const std::vector<DemoInstrument>& Instruments() const { return instruments_; }
    // The instrument's position in Instruments(), -1 when the model has no such code.
    int Find(WORD market, const std::string& code) const;
    // The instruments an index counts: its market's stocks, its block's members or the Hong Kong
    // stocks; empty for an instrument that is no index.
    const std::vector<int>& Constituents(int instrument) const {
        return constituents_[static_cast<size_t>(instrument)];
    }
    // The block indexes in the order of the system blocks.
    const std::vector<int>& BlockIndexes() const { return blockIndexes_; }

    // The day bars from the listing day to the trade date, weekdays only; an index's bars are
    // its constituents' capitalisation-weighted average, with rising and falling counts in its mark
    // words. A futures contract's amount is its open interest and its level value its settlement.
    const std::vector<StockDay>& DayBars(int instrument) const {
        return dayBars_[static_cast<size_t>(instrument)];
    }
    // The close before the trade date (the first price for a stock listed on it).
    LONG PreviousClose(int instrument) const;
    // A futures contract's settlement price and open interest of the day before the trade date (0
    // for other instruments).
    LONG PreviousSettlement(int instrument) const;
    LONG PreviousOpenInterest(int instrument) const;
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

    // How far the trade date has gone, as a clock minute of its day (Asia/Shanghai): the whole day,
    // unless a live market cut it where its day clock starts. The trade date's trend minutes, trades,
    // minute bars and stored quotes stop at it, and the live walk goes on from there.
    int TradeDateCut() const { return tradeDateCut_; }
    bool IsTradeDateCut() const { return tradeDateCut_ < kDemoWholeDay; }
    void CutTradeDateAt(int minuteOfDay) { tradeDateCut_ = minuteOfDay; }

    // The kinds of a market descriptor (its key, such as 0x1100) with their instruments, for the
    // code tables: each kind in the slot of its kind number, unused slots left empty.
    std::vector<DemoKind> Kinds(WORD market) const;
    // The initialisation entries of every market at the trade date, previous closes filled in.
    std::vector<InitPacketEntry> InitEntries() const;

private:
    void BuildInstruments();
    void BuildConstituents();
    void BuildWalkedBars(int instrument, const std::vector<LONG>& days);
    void BuildContractBars(int instrument);
    void BuildIndexBars(int instrument, const std::vector<LONG>& days);
    // The last bar before the trade date; null when there is none.
    const StockDay* BarBeforeTradeDate(int instrument) const;

    uint64_t seed_;
    LONG tradeDate_;
    int tradeDateCut_ = kDemoWholeDay;
    std::vector<DemoInstrument> instruments_;
    std::vector<std::vector<StockDay>> dayBars_;
    std::vector<std::vector<ChuQuanData>> exRights_;
    // Each bar's reference price (see ReferencePrice), beside the bars.
    std::vector<std::vector<LONG>> references_;
    std::vector<std::vector<int>> constituents_;
    std::vector<int> blockIndexes_;
};

class DemoDayClock;

// The steps the live walk remembers prices of.
constexpr int kDemoRecentSteps = 60;

// A point of the day as the live walk left it: the latest price and the day's volume by then.
struct DemoWalkedPoint {
    LONG price = 0;
    DWORD volume = 0;
};

// The live walk of the trade date: it starts where the trade date's bar ends, or where the model
// cuts the day (the stored quotes and minutes), and every step moves each trading instrument by a
// draw of (seed, date, step, instrument) within the day's price limits; futures contracts follow
// their continuous contract at their premium, indexes follow their constituents' weighted change
// and count their rising and falling ones. An instrument without a bar on the trade date does not
// move.
class DemoLiveWalk {
public:
    // A live market's walk reads its day clock for the minute it stands at; without one the walk
    // stands at the model's cut (the close of a whole day).
    explicit DemoLiveWalk(const DemoModel& model, const DemoDayClock* dayClock = nullptr);

    // One step of the walk; returns the instruments whose price moved.
    std::vector<int> Step();
    int Steps() const { return steps_; }
    // The point of the instrument's day the walk stands at, its quotes' minute index.
    WORD Minute(int instrument) const;
    // The points of the day the walk has gone through, from the one it started at to the one it
    // stands at (moving on as a day clock does): where each point's last step left it.
    const std::vector<DemoWalkedPoint>& Walked(int instrument) const {
        return walked_[static_cast<size_t>(instrument)];
    }
    WORD StartMinute(int instrument) const { return startMinute_[static_cast<size_t>(instrument)]; }
    LONG Open(int instrument) const { return open_[static_cast<size_t>(instrument)]; }
    LONG Price(int instrument) const { return last_[static_cast<size_t>(instrument)]; }
    LONG High(int instrument) const { return high_[static_cast<size_t>(instrument)]; }
    LONG Low(int instrument) const { return low_[static_cast<size_t>(instrument)]; }
    DWORD Volume(int instrument) const { return volume_[static_cast<size_t>(instrument)]; }
    // A futures contract's open interest (0 for the others).
    LONG OpenInterest(int instrument) const { return openInterest_[static_cast<size_t>(instrument)]; }
    // An index's rising and falling constituents against their previous closes (0 for others).
    int Rising(int instrument) const { return rising_[static_cast<size_t>(instrument)]; }
    int Falling(int instrument) const { return falling_[static_cast<size_t>(instrument)]; }
    // The constituents an index counts.
    int Issues(int instrument) const { return issues_[static_cast<size_t>(instrument)]; }
    // The price the given number of steps ago, as far back as the walk remembers (kDemoRecentSteps - 1
    // steps) and never before its start.
    LONG PriceStepsAgo(int instrument, int steps) const;

private:
    void CountIndex(size_t index);
    // One walked instrument's step: its volume grows, its price is returned.
    LONG WalkedPrice(size_t instrument);
    LONG FollowerPrice(size_t instrument);
    LONG IndexPrice(size_t index) const;

    const DemoModel& model_;
    const DemoDayClock* dayClock_;
    int steps_ = 0;
    std::vector<LONG> open_, last_, high_, low_, openInterest_;
    std::vector<DWORD> volume_;
    std::vector<int> rising_, falling_, issues_;
    std::vector<bool> trading_;
    // The prices after the latest steps, kDemoRecentSteps per instrument, step k in slot k modulo it.
    std::vector<LONG> recent_;
    std::vector<WORD> startMinute_;
    std::vector<std::vector<DemoWalkedPoint>> walked_;
};

// The initialisation packet of every market, after a display-name block that renames nothing (a
// named first entry would otherwise be read as that block); push 1 when sent unasked.
std::string BuildDemoInitPacket(const DemoModel& model, SHORT push = 0);

// The price limits of a day: ten per cent either side of the reference price, to the price unit.
LONG DemoLimitUp(LONG reference);
LONG DemoLimitDown(LONG reference);
// The limits of a class: its share either side of the reference, wide open for a class without
// limits.
LONG DemoClassLimitUp(DemoClass cls, LONG reference);
LONG DemoClassLimitDown(DemoClass cls, LONG reference);
// A price at a premium in thousandths, rounded.
LONG DemoWithPremium(LONG price, int premiumPerMille);
// A futures day's settlement: the close weighs twice beside the high and the low.
LONG DemoSettlement(LONG high, LONG low, LONG close);

// The weekdays from first to last (YYYYMMDD), both included when they are weekdays.
std::vector<LONG> DemoWeekdays(LONG first, LONG last);
// The code characters of a code record, without the padding.
std::string DemoCodeText(const CodeInfo& code);
// Days since 1970-01-01 of a YYYYMMDD date.
int64_t DemoDaysSince1970(LONG date);
// Whether a YYYYMMDD value names a real calendar day.
bool IsDemoCalendarDay(LONG date);
