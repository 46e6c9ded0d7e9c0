/*
 * Builds a market's daily history from a seed and a trade date, then moves that day's prices
 * forward step by step. DemoModel lists the instruments, links indexes to their constituents and
 * fills the bars in order of dependence: walked instruments, contracts derived from them, indexes
 * weighted over their constituents. An instrument's position in instruments_ identifies it
 * throughout, and the per-instrument vectors of both classes are indexed by it. InitEntries reads
 * the finished bars for the init packet. DemoLiveWalk starts from them and keeps the same order of
 * dependence in Step. Random choices come from keyed DemoDraw calls, so no generator state passes
 * between them.
 */
#include "tools/demo_market/demo_model.h"

#include "platform/base/civil_days.h"
#include "tools/demo_market/demo_day_clock.h"
#include "tools/demo_market/demo_instrument_tables.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_random.h"

#include <algorithm>
#include <cstdio>

namespace {

// Name pieces with their pinyin initials: two leading characters and a trade. Every name is new
// and every character is one the pinyin table knows.
struct DemoNamePiece {
    const char* text;
    const char* initials;
};
const DemoNamePiece kDemoLeads[] = {
    {"华", "H"}, {"兴", "X"}, {"远", "Y"}, {"达", "D"}, {"新", "X"}, {"宏", "H"}, {"金", "J"}, {"安", "A"},
    {"永", "Y"}, {"瑞", "R"}, {"恒", "H"}, {"顺", "S"}, {"东", "D"}, {"海", "H"}, {"嘉", "J"}, {"明", "M"}};
const DemoNamePiece kDemoFollowers[] = {
    {"川", "C"}, {"岭", "L"}, {"泉", "Q"}, {"林", "L"}, {"峰", "F"}, {"湖", "H"}, {"桥", "Q"}, {"原", "Y"},
    {"星", "X"}, {"云", "Y"}, {"山", "S"}, {"田", "T"}, {"松", "S"}, {"竹", "Z"}, {"河", "H"}, {"谷", "G"}};
const DemoNamePiece kDemoTrades[] = {{"科技", "KJ"}, {"实业", "SY"}, {"电子", "DZ"}, {"能源", "NY"},
                                     {"药业", "YY"}, {"材料", "CL"}, {"机械", "JX"}, {"食品", "SP"}};

// Draw keys that keep the model's streams apart.
enum DemoDrawKind : uint64_t {
    // The numbers are part of the draws' keys: renumbering a kind changes the data a seed yields,
    // so new kinds belong at the end.
    kDrawListing = 1,
    kDrawPrice,
    kDrawShares,
    kDrawDay,
    kDrawLive,
    kDrawExRights,
    kDrawContract,
    kDrawInterest
};

// The price unit of the demo instruments: prices are thousandths of a yuan.
constexpr double kDemoPriceUnit = 1000;

// The ex-rights event a stock may have in a year: one stock-year in three pays a dividend of up to
// three per cent, some with bonus shares, from a day in the second half of June on.
struct DemoPlannedEvent {
    // A yyyymmdd date; 0 means the year has no event.
    LONG from = 0;
    // Thousandths of the previous close, and bonus shares in tenths per share.
    int dividendPerMille = 0;
    int bonusTenths = 0;
};

// One draw decides the whole event, with different bits for its parts. The result depends on the
// arguments alone, so BuildWalkedBars may ask again for the same year and get the same plan.
DemoPlannedEvent DemoEventOfYear(uint64_t seed, int instrument, LONG year) {
    const uint64_t draw =
        DemoDraw({seed, kDrawExRights, static_cast<uint64_t>(instrument), static_cast<uint64_t>(year)});
    DemoPlannedEvent event;
    if (draw % 3 != 0)
        return event;
    // The offset is small enough for plain addition on a yyyymmdd number: 20240615 plus 14 is
    // 20240629, still in June.
    event.from = year * 10000 + 615 + static_cast<LONG>(DemoDrawBetween(draw >> 8, 0, 14));
    event.dividendPerMille = static_cast<int>(DemoDrawBetween(draw >> 16, 5, 30));
    // Three of the six entries are 0, so about half of the events pay a dividend alone.
    static const int kBonusTenths[] = {0, 0, 0, 1, 2, 3};
    event.bonusTenths = kBonusTenths[(draw >> 24) % 6];
    return event;
}

// The ceiling of a class without price limits.
constexpr LONG kDemoNoLimit = 0x3FFFFFFF;

// The yyyymmdd date of a day number.
LONG DemoDateOfDays(int64_t days) {
    const CivilDate date = CivilFromDays(days);
    return static_cast<LONG>(date.year * 10000 + date.month * 100 + date.day);
}

int64_t DemoDayNumber(LONG date) {
    return DaysFromCivil(date / 10000, date / 100 % 100, date % 100);
}

} // namespace

// The division rounds the tenth down, so the band is never wider than ten per cent: 12345 gives
// 13579 here and 11111 in DemoLimitDown.
LONG DemoLimitUp(LONG prev) {
    return prev + prev / 10;
}
LONG DemoLimitDown(LONG prev) {
    return prev - prev / 10;
}

// A limit of 0 marks a class without limits. Otherwise the product is taken in 64 bits; a limit of
// 200 turns 10000 into 12000.
LONG DemoClassLimitUp(DemoClass cls, LONG reference) {
    const int limit = DemoTraitsOf(cls).limitPerMille;
    return limit ? reference + static_cast<LONG>(static_cast<int64_t>(reference) * limit / 1000)
                 : kDemoNoLimit;
}

// Without a limit the floor is 1, which keeps clamped prices above zero.
LONG DemoClassLimitDown(DemoClass cls, LONG reference) {
    const int limit = DemoTraitsOf(cls).limitPerMille;
    return limit ? reference - static_cast<LONG>(static_cast<int64_t>(reference) * limit / 1000) : 1;
}

// Adding 500 before the division rounds positive prices to the nearest unit: 3333 with a premium
// of 15 is 3382.995 and becomes 3383.
LONG DemoWithPremium(LONG price, int premiumPerMille) {
    return static_cast<LONG>((static_cast<int64_t>(price) * (1000 + premiumPerMille) + 500) / 1000);
}

// The close weighs as much as high and low together: 110, 90 and 104 give 408 / 4 = 102. The sum
// is taken in 64 bits so that large prices cannot overflow it.
LONG DemoSettlement(LONG high, LONG low, LONG close) {
    return static_cast<LONG>((static_cast<int64_t>(high) + low + 2 * static_cast<int64_t>(close)) / 4);
}

int64_t DemoDaysSince1970(LONG date) {
    return DemoDayNumber(date);
}

// The code field has a fixed width and need not end in a terminator, so the text is taken by size
// and the padding then removed from its end. Blanks inside the code stay.
std::string DemoCodeText(const CodeInfo& code) {
    std::string text(code.code, sizeof code.code);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// The round trip catches days that do not exist: CivilFromDays yields real dates, so 20230230
// cannot come back as itself.
bool IsDemoCalendarDay(LONG date) {
    if (date < 19000101 || date > 29991231)
        return false;
    return DemoDateOfDays(DemoDayNumber(date)) == date;
}

// Both ends are included. The result is empty when an end is no calendar day or when first lies
// after last. No holiday list is consulted.
std::vector<LONG> DemoWeekdays(LONG first, LONG last) {
    std::vector<LONG> days;
    if (!IsDemoCalendarDay(first) || !IsDemoCalendarDay(last))
        return days;
    for (int64_t n = DemoDayNumber(first), end = DemoDayNumber(last); n <= end; ++n) {
        // 1970-01-01 was a Thursday: n + 3 modulo 7 is 0 on Mondays.
        if ((n + 3) % 7 < 5)
            days.push_back(DemoDateOfDays(n));
    }
    return days;
}

namespace {

// A walked class's volume in its own unit: hands, or shares of a Hong Kong board lot.
DWORD DemoVolumeOf(const DemoInstrument& instrument, DWORD lots) {
    // Twenty lots at a board lot of 500 become 10000 shares; the other classes keep their lots.
    return instrument.cls == DemoClass::HongKongStock ? lots * static_cast<DWORD>(instrument.lot) : lots;
}

// The amount of a bar (thousands of the currency), by class: an exchange stock's hands of 100 shares
// at the average price, a Hong Kong stock's shares; none for foreign exchange.
LONG DemoBarAmount(const DemoInstrument& instrument, const StockDay& bar) {
    const int64_t average = (bar.open + bar.close) / 2;
    switch (instrument.cls) {
    case DemoClass::ExchangeStock:
        // 10000 hands at a price of 10000 are 1000000 shares at 10 yuan, stored as 10000 thousand.
        // The product reaches 10000000000 before the divisions, hence the 64 bits.
        return static_cast<LONG>(static_cast<int64_t>(bar.volume) * 100 * average / 1000 / 1000);
    case DemoClass::HongKongStock:
        return static_cast<LONG>(static_cast<int64_t>(bar.volume) * average / instrument.priceUnit / 1000);
    default:
        // For a futures class BuildWalkedBars replaces whatever is returned here with the open
        // interest.
        return 0;
    }
}

// Whether an instrument's day may be missing: shares are suspended now and then.
bool DemoSuspends(DemoClass cls) {
    return cls == DemoClass::ExchangeStock || cls == DemoClass::HongKongStock;
}

} // namespace

// The order matters: the constituents and the per-instrument tables are sized by instruments_, so
// that list must be complete first, and the builders hold references into it while they run.
DemoModel::DemoModel(uint64_t seed, LONG tradeDate) : seed_(seed), tradeDate_(tradeDate) {
    BuildInstruments();
    BuildConstituents();
    const std::vector<LONG> days = DemoWeekdays(kDemoFirstDay, tradeDate_);
    dayBars_.resize(instruments_.size());
    exRights_.resize(instruments_.size());
    references_.resize(instruments_.size());
    // The walked instruments first, then the contracts that follow them, then the indexes over them.
    for (size_t i = 0; i < instruments_.size(); ++i)
        if (!instruments_[i].isIndex && instruments_[i].follows < 0)
            BuildWalkedBars(static_cast<int>(i), days);
    // A contract reads the finished bars of the instrument it follows, so that one has to be
    // walked, or be a contract earlier in the list.
    for (size_t i = 0; i < instruments_.size(); ++i)
        if (instruments_[i].follows >= 0)
            BuildContractBars(static_cast<int>(i));
    for (size_t i = 0; i < instruments_.size(); ++i)
        if (instruments_[i].isIndex)
            BuildIndexBars(static_cast<int>(i), days);
}

// Positions in instruments_ become draw keys later, so an entry inserted in the middle changes the
// random walk of those behind it.
void DemoModel::BuildInstruments() {
    const struct {
        WORD market;
        const char* code;
        const char* name;
        const char* abbreviation;
    } indexes[] = {{0x1100, "1A0001", "上证指数", "SZZS"},
                   {0x1100, "1A0002", "华东指数", "HDZS"},
                   {0x1200, "2A01", "深证成指", "SZCZ"},
                   {0x1200, "2C01", "深证综指", "SZZZ"}};
    for (const auto& index : indexes) {
        DemoInstrument instrument;
        instrument.market = index.market;
        instrument.code = index.code;
        instrument.name = index.name;
        instrument.abbreviation = index.abbreviation;
        instrument.isIndex = true;
        instrument.cls = DemoClass::ExchangeIndex;
        instrument.firstPrice = 1000000;
        instruments_.push_back(instrument);
    }
    // The list ends at a fixed day rather than the trade date, so a stock's listing day depends on
    // seed and serial alone. It may lie after the trade date, which other methods test through
    // listedOn.
    const std::vector<LONG> days = DemoWeekdays(kDemoFirstDay, 20261231);
    for (int exchange = 0; exchange < 2; ++exchange) {
        for (int n = 0; n < kDemoStocksPerExchange; ++n) {
            const int serial = exchange * kDemoStocksPerExchange + n;
            DemoInstrument stock;
            stock.market = exchange == 0 ? 0x1101 : 0x1201;
            char code[8];
            // The steps of 3 and 7 keep codes unique within an exchange: n = 2 gives 600006 and
            // 000015.
            std::snprintf(code, sizeof code, "%06d", exchange == 0 ? 600000 + n * 3 : 1 + n * 7);
            stock.code = code;
            // The serial is split into digits of base 16, 16 and 8, so names repeat only after
            // 2048 stocks. Serial 300 takes lead 12, follower 2 and trade 1: 东泉实业, DQSY.
            const DemoNamePiece& lead = kDemoLeads[serial % 16];
            const DemoNamePiece& follower = kDemoFollowers[serial / 16 % 16];
            const DemoNamePiece& trade = kDemoTrades[serial / 256 % 8];
            stock.name = std::string(lead.text) + follower.text + trade.text;
            stock.abbreviation = std::string(lead.initials) + follower.initials + trade.initials;
            // One stock in eight lists late, somewhere in the first three years.
            const uint64_t listing = DemoDraw({seed_, kDrawListing, static_cast<uint64_t>(serial)});
            if (listing % 8 == 0)
                stock.listedOn = days[static_cast<size_t>(DemoDrawBetween(listing >> 8, 1, 750))];
            stock.firstPrice = static_cast<LONG>(
                DemoDrawBetween(DemoDraw({seed_, kDrawPrice, static_cast<uint64_t>(serial)}), 3000, 80000));
            stock.shares = static_cast<DWORD>(DemoDrawBetween(
                DemoDraw({seed_, kDrawShares, static_cast<uint64_t>(serial)}), 100000, 5000000));
            instruments_.push_back(stock);
        }
    }
    AppendDemoWorldInstruments(seed_, tradeDate_, instruments_);
}

// Fills constituents_ with positions into instruments_. The class tests serve the exchange and
// Hong Kong indexes; block indexes are only collected in the first loop, because stocks can be
// dealt out to them once all of them are known.
void DemoModel::BuildConstituents() {
    constituents_.resize(instruments_.size());
    for (size_t i = 0; i < instruments_.size(); ++i) {
        const DemoInstrument& instrument = instruments_[i];
        if (instrument.cls == DemoClass::BlockIndex)
            blockIndexes_.push_back(static_cast<int>(i));
        for (size_t s = 0; s < instruments_.size(); ++s) {
            const DemoInstrument& member = instruments_[s];
            const bool counted =
                (instrument.cls == DemoClass::ExchangeIndex && member.cls == DemoClass::ExchangeStock &&
                 (member.market & 0xFF00) == (instrument.market & 0xFF00)) ||
                (instrument.cls == DemoClass::HongKongIndex && member.cls == DemoClass::HongKongStock);
            if (counted)
                constituents_[i].push_back(static_cast<int>(s));
        }
    }
    // Every listed exchange stock is in two system blocks, so blocks share members.
    int stock = 0;
    // Only listed exchange stocks advance the stock counter, so block membership depends on the
    // trade date. With eight block indexes, stock 5 would join blocks 5 and (5 * 3 + 1) % 8 = 0.
    // The remainder needs at least one block index in the list.
    for (size_t s = 0; s < instruments_.size(); ++s) {
        if (instruments_[s].cls != DemoClass::ExchangeStock || instruments_[s].listedOn > tradeDate_)
            continue;
        for (const size_t block : {static_cast<size_t>(stock) % blockIndexes_.size(),
                                   static_cast<size_t>(stock * 3 + 1) % blockIndexes_.size()})
            constituents_[static_cast<size_t>(blockIndexes_[block])].push_back(static_cast<int>(s));
        ++stock;
    }
}

// Takes the dividend off the previous close, then spreads the rest over the shares after the
// bonus. A close of 10000, a dividend of 0.2 and a ratio of 1.1 give 9.8 / 1.1 = 8.909 yuan, so
// 8909. Adding 0.5 rounds to the nearest unit, and an event never brings the result below 1.
LONG DemoModel::ReferencePrice(LONG previousClose, const ChuQuanData* event) {
    if (!event)
        return previousClose;
    const double reference =
        (previousClose / kDemoPriceUnit - event->dividend) / event->ratio * kDemoPriceUnit;
    return std::max<LONG>(1, static_cast<LONG>(reference + 0.5));
}

// Walks one instrument through the days from its listing on, each bar starting from the close
// before it. A bar and its reference price are pushed together, so both vectors share an index;
// BuildContractBars and BuildIndexBars rely on that.
void DemoModel::BuildWalkedBars(int instrument, const std::vector<LONG>& days) {
    const DemoInstrument& stock = instruments_[static_cast<size_t>(instrument)];
    const DemoClassTraits& traits = DemoTraitsOf(stock.cls);
    const int64_t wide = traits.dayMovePerMille;
    std::vector<StockDay>& bars = dayBars_[static_cast<size_t>(instrument)];
    std::vector<ChuQuanData>& events = exRights_[static_cast<size_t>(instrument)];
    std::vector<LONG>& references = references_[static_cast<size_t>(instrument)];
    LONG prev = stock.firstPrice;
    // This matters only for futures classes, where shares serves as the starting open interest.
    LONG openInterest = static_cast<LONG>(stock.shares);
    DemoPlannedEvent planned;
    for (size_t d = 0; d < days.size(); ++d) {
        if (days[d] < stock.listedOn)
            continue;
        // Keyed by the day itself, so a later trade date only appends.
        const uint64_t draw =
            DemoDraw({seed_, kDrawDay, static_cast<uint64_t>(instrument), static_cast<uint64_t>(days[d])});
        // One day in sixty a share is suspended: no bar.
        if (DemoSuspends(stock.cls) && draw % 60 == 0 && !bars.empty())
            continue;
        // The year's event goes ex on the stock's first bar from its day on, never on the first bar.
        const ChuQuanData* event = nullptr;
        if (traits.exRights) {
            // A year without an event leaves from at 0, so its plan is drawn again each day, with
            // the same result.
            if (planned.from / 10000 != days[d] / 10000)
                planned = DemoEventOfYear(seed_, instrument, days[d] / 10000);
            if (planned.from && days[d] >= planned.from && !bars.empty()) {
                ChuQuanData e{};
                e.kind = 1;
                e.date = days[d];
                // The dividend is cut to whole thousandths before it becomes yuan: 12345 at 20 per
                // mille is 246, or 0.246.
                e.dividend = static_cast<float>(prev * planned.dividendPerMille / 1000) / 1000.0f;
                e.bonus = static_cast<float>(planned.bonusTenths) / 10.0f;
                e.ratio = 1 + e.bonus;
                e.offset = -e.dividend;
                events.push_back(e);
                // The pointer is valid until events grows again, long enough for the
                // ReferencePrice call below.
                event = &events.back();
                // Marks the event as spent: 20249999 still belongs to 2024, so nothing is drawn
                // anew, and no day of that year reaches it.
                planned.from = days[d] / 10000 * 10000 + 9999;
            }
        }
        prev = ReferencePrice(prev, event);
        references.push_back(prev);
        // The limits start from the reference price, after any ex-rights cut, and are rounded
        // inwards to a tick, so a clamped price respects both the limit and the tick.
        const LONG up = DemoTickAtOrBelow(stock.cls, DemoClassLimitUp(stock.cls, prev));
        const LONG down = DemoTickAtOrAbove(stock.cls, DemoClassLimitDown(stock.cls, prev));
        const auto onTick = [&](int64_t price) {
            return std::clamp<LONG>(DemoNearestTick(stock.cls, static_cast<LONG>(price)), down, up);
        };
        // Moves in thousandths, slightly skewed towards the middle.
        const int64_t move = (DemoDrawBetween(draw >> 8, -wide, wide) +
                              DemoDrawBetween(draw >> 20, -wide * 2 / 3, wide * 2 / 3)) /
                             2;
        // Halving the sum of two draws favours small moves. With wide at 90 the draws reach 90 and
        // 60, so a close moves by at most 75 thousandths: 10000 ends between 9250 and 10750 before
        // ticks and limits.
        const LONG close = onTick(prev + prev * move / 1000);
        const LONG open = onTick(prev + prev * DemoDrawBetween(draw >> 32, -wide / 4, wide / 4) / 1000);
        // High and low start from the outer of open and close and are pushed outwards only, so
        // that the range encloses both.
        const LONG high =
            onTick(std::max(open, close) + prev * DemoDrawBetween(draw >> 40, 0, wide / 3) / 1000);
        const LONG low =
            onTick(std::min(open, close) - prev * DemoDrawBetween(draw >> 48, 0, wide / 3) / 1000);
        StockDay bar{};
        bar.date = static_cast<DWORD>(days[d]);
        bar.open = open;
        bar.high = high;
        bar.low = low;
        bar.close = close;
        // A day's lots run from a two-hundredth of shares to three times that: 1000000 gives 5000
        // to 15000.
        bar.volume =
            DemoVolumeOf(stock, static_cast<DWORD>(stock.shares / 200 +
                                                   DemoDrawBetween(draw >> 4, 0, stock.shares / 100)));
        bar.amount = DemoBarAmount(stock, bar);
        if (IsDemoFutureClass(stock.cls)) {
            // Open interest drifts with the day's trading; the amount of a futures bar carries it.
            const int64_t change =
                DemoDrawBetween(DemoDraw({draw, kDrawInterest}), -static_cast<int64_t>(bar.volume) / 3,
                                static_cast<int64_t>(bar.volume) / 2);
            // Open interest never falls below the day's volume. It carries over from bar to bar,
            // and PreviousOpenInterest later reads it from the bar's amount.
            openInterest = static_cast<LONG>(std::max<int64_t>(bar.volume, openInterest + change));
            bar.amount = openInterest;
            bar.settlement = DemoSettlement(bar.high, bar.low, bar.close);
        }
        bars.push_back(bar);
        prev = close;
    }
}

// Derives a contract's bars from those of the instrument it follows instead of walking it, so on
// days without a base bar the contract has none either. The base bars and their references are
// read at the same index d.
void DemoModel::BuildContractBars(int instrument) {
    const DemoInstrument& contract = instruments_[static_cast<size_t>(instrument)];
    const DemoInstrument& continuous = instruments_[static_cast<size_t>(contract.follows)];
    const std::vector<StockDay>& base = dayBars_[static_cast<size_t>(contract.follows)];
    const std::vector<LONG>& baseReferences = references_[static_cast<size_t>(contract.follows)];
    std::vector<StockDay>& bars = dayBars_[static_cast<size_t>(instrument)];
    std::vector<LONG>& references = references_[static_cast<size_t>(instrument)];
    const int premium = contract.premiumPerMille;
    for (size_t d = 0; d < base.size(); ++d) {
        if (static_cast<LONG>(base[d].date) < contract.listedOn)
            continue;
        StockDay bar = base[d];
        bar.open = DemoWithPremium(bar.open, premium);
        bar.high = DemoWithPremium(bar.high, premium);
        bar.low = DemoWithPremium(bar.low, premium);
        bar.close = DemoWithPremium(bar.close, premium);
        bar.settlement = DemoWithPremium(bar.settlement, premium);
        // The further months trade and hold a share of the continuous contract's lots.
        const uint64_t draw = DemoDraw(
            {seed_, kDrawContract, static_cast<uint64_t>(instrument), static_cast<uint64_t>(bar.date)});
        // A percentage of the continuous contract's size, varied by the draw. A draw of 100 with
        // shares of 30000 against 100000 gives 30, so 5000 lots become 1500. Multiplying before
        // dividing keeps the precision; continuous.shares must not be 0.
        const int64_t share = DemoDrawBetween(draw, 80, 120) * contract.shares / continuous.shares;
        bar.volume = static_cast<DWORD>(std::max<int64_t>(1, bar.volume * share / 100));
        // The amount is open interest here and is kept at or above the volume, as in
        // BuildWalkedBars.
        bar.amount =
            static_cast<LONG>(std::max<int64_t>(bar.volume, static_cast<int64_t>(bar.amount) * share / 100));
        bars.push_back(bar);
        references.push_back(DemoWithPremium(baseReferences[d], premium));
    }
}

// Chains the level from day to day: the last level times the constituents' value at the close,
// over their value at the reference prices. Nothing is pushed to references_, so PreviousClose
// takes an index's value from its bars.
void DemoModel::BuildIndexBars(int instrument, const std::vector<LONG>& days) {
    const DemoInstrument& index = instruments_[static_cast<size_t>(instrument)];
    std::vector<StockDay>& bars = dayBars_[static_cast<size_t>(instrument)];
    const std::vector<int>& constituents = constituents_[static_cast<size_t>(instrument)];
    // Each constituent's position in its bars, walked forward day by day.
    std::vector<size_t> at(instruments_.size(), 0);
    std::vector<LONG> lastClose(instruments_.size(), 0);
    LONG level = index.firstPrice;
    for (LONG day : days) {
        int64_t weightedPrev = 0, weightedClose = 0, weightedOpen = 0, weightedHigh = 0, weightedLow = 0;
        StockDay bar{};
        bar.date = static_cast<DWORD>(day);
        DWORD rising = 0, falling = 0;
        int64_t amount = 0, volume = 0;
        for (const int member : constituents) {
            const size_t s = static_cast<size_t>(member);
            const DemoInstrument& stock = instruments_[s];
            const std::vector<StockDay>& own = dayBars_[s];
            // One forward cursor per constituent is enough, as bars and days both run in date
            // order. Before a stock's first bar lastClose is 0, so it carries no weight.
            if (at[s] >= own.size() || own[at[s]].date != static_cast<DWORD>(day)) {
                // Suspended or not yet listed: it counts at its last close.
                weightedPrev += static_cast<int64_t>(lastClose[s]) * stock.shares;
                weightedClose += static_cast<int64_t>(lastClose[s]) * stock.shares;
                weightedOpen += static_cast<int64_t>(lastClose[s]) * stock.shares;
                weightedHigh += static_cast<int64_t>(lastClose[s]) * stock.shares;
                weightedLow += static_cast<int64_t>(lastClose[s]) * stock.shares;
                continue;
            }
            // The reference price keeps dividends and bonus shares out of the index.
            const LONG prev = references_[s][at[s]];
            // The cursor moves only after the reference at the old position has been read. On a
            // stock's first day that reference enters weightedPrev, so its joining does not make
            // the level jump.
            const StockDay& b = own[at[s]++];
            weightedPrev += static_cast<int64_t>(prev) * stock.shares;
            weightedClose += static_cast<int64_t>(b.close) * stock.shares;
            weightedOpen += static_cast<int64_t>(b.open) * stock.shares;
            weightedHigh += static_cast<int64_t>(b.high) * stock.shares;
            weightedLow += static_cast<int64_t>(b.low) * stock.shares;
            rising += b.close > prev;
            falling += b.close < prev;
            amount += b.amount;
            volume += b.volume;
            lastClose[s] = b.close;
        }
        // Without any value to divide by, the day gets no bar and the level stays.
        if (weightedPrev == 0)
            continue;
        // The product needs 128 bits: 100 stocks of 5000000 shares at 80000 weigh 4e13, and times
        // a level of 1000000 that is 4e19, beyond the 64-bit limit of about 9.2e18. A value up
        // from 200 to 202 lifts 1000000 to 1010000.
        auto scaled = [&](int64_t weighted) {
            return static_cast<LONG>(static_cast<__int128>(level) * weighted / weightedPrev);
        };
        bar.open = scaled(weightedOpen);
        bar.close = scaled(weightedClose);
        bar.high = std::max({scaled(weightedHigh), bar.open, bar.close});
        bar.low = std::min({scaled(weightedLow), bar.open, bar.close});
        // The sums are capped at the largest value of the narrower fields, so a big total does not
        // wrap.
        bar.amount = static_cast<LONG>(std::min<int64_t>(amount, 0x7FFFFFFF));
        bar.volume = static_cast<DWORD>(std::min<int64_t>(volume, 0xFFFFFFFF));
        // The rising and falling counts of the day ride in the mark words.
        bar.markWord = rising;
        bar.markValue = falling;
        bars.push_back(bar);
        level = bar.close;
    }
}

// The exact market is tried over the whole list first, so a looser match cannot hide an exact one.
// After that, 0x1200 also finds a stock stored under 0x1201. The code must come without padding;
// -1 means no match.
int DemoModel::Find(WORD market, const std::string& code) const {
    for (size_t i = 0; i < instruments_.size(); ++i)
        if (instruments_[i].market == market && instruments_[i].code == code)
            return static_cast<int>(i);
    // Requests may name a stock by its market group alone.
    for (size_t i = 0; i < instruments_.size(); ++i)
        if ((instruments_[i].market & 0xFF00) == (market & 0xFF00) && instruments_[i].code == code)
            return static_cast<int>(i);
    return -1;
}

// With a bar on the trade date this is the reference price, already cut for an ex-rights event, so
// the cut does not show as a fall. Indexes have no references and use the last bar before the
// trade date. An instrument without such a bar gives firstPrice.
LONG DemoModel::PreviousClose(int instrument) const {
    const std::vector<StockDay>& bars = DayBars(instrument);
    const std::vector<LONG>& references = references_[static_cast<size_t>(instrument)];
    if (!bars.empty() && bars.back().date == static_cast<DWORD>(tradeDate_) && !references.empty())
        return references.back();
    const StockDay* before = BarBeforeTradeDate(instrument);
    return before ? before->close : instruments_[static_cast<size_t>(instrument)].firstPrice;
}

// Bars are in date order and end at the trade date at the latest, so the search from the end stops
// at the first or second one. The pointer leads into the model's own bars and is null when there
// is no earlier bar.
const StockDay* DemoModel::BarBeforeTradeDate(int instrument) const {
    const std::vector<StockDay>& bars = DayBars(instrument);
    for (auto it = bars.rbegin(); it != bars.rend(); ++it)
        if (it->date < static_cast<DWORD>(tradeDate_))
            return &*it;
    return nullptr;
}

LONG DemoModel::PreviousSettlement(int instrument) const {
    const StockDay* before = BarBeforeTradeDate(instrument);
    return before && IsDemoFutureClass(instruments_[static_cast<size_t>(instrument)].cls) ? before->settlement
                                                                                          : 0;
}

// A futures bar keeps its open interest in amount. The 0 covers both the other classes and a
// contract without an earlier bar.
LONG DemoModel::PreviousOpenInterest(int instrument) const {
    const StockDay* before = BarBeforeTradeDate(instrument);
    return before && IsDemoFutureClass(instruments_[static_cast<size_t>(instrument)].cls) ? before->amount
                                                                                          : 0;
}

// The market passed in is a group whose last hex digit is 0; that digit of an instrument's market
// picks the slot, so 0x1101 lands in slot 1 of group 0x1100. The specs must fill the slots first,
// since each assignment sets an empty stock list that the second loop extends.
std::vector<DemoKind> DemoModel::Kinds(WORD market) const {
    std::vector<DemoKind> kinds;
    for (const DemoKindSpec& spec : DemoKindSpecs()) {
        if ((spec.market & 0xFFF0) != market)
            continue;
        const size_t slot = spec.market & 0x000F;
        kinds.resize(std::max(kinds.size(), slot + 1));
        kinds[slot] = {spec.market,    spec.name,         {}, *DemoTraitsOf(spec.cls).sessions,
                       spec.priceUnit, spec.priceDecimals};
    }
    for (const DemoInstrument& instrument : instruments_) {
        const size_t slot = instrument.market & 0x000F;
        if ((instrument.market & 0xFFF0) != market || instrument.listedOn > tradeDate_ ||
            slot >= kinds.size())
            continue;
        kinds[slot].stocks.push_back({instrument.code, instrument.name, instrument.abbreviation});
    }
    return kinds;
}

std::vector<InitPacketEntry> DemoModel::InitEntries() const {
    std::vector<InitPacketEntry> entries;
    for (const DemoMarketSpec& market : DemoMarketSpecs())
        entries.push_back(DemoInitEntry(market.group, market.name, Kinds(market.group)));
    // This pass adds the figures to the stocks DemoInitEntry listed. A stock that Find does not
    // know keeps what it had.
    for (InitPacketEntry& entry : entries) {
        entry.tradeDate = tradeDate_;
        for (InitPacketStock& stock : entry.stocks) {
            const int at = Find(stock.code.market, DemoCodeText(stock.code));
            if (at < 0)
                continue;
            stock.prevClose = PreviousClose(at);
            const std::vector<StockDay>& bars = DayBars(at);
            // The average covers the last five bars, or as many as there are: volumes of 300, 600
            // and 900 give 600. Without bars the division is skipped and the result is 0.
            DWORD sum = 0;
            const size_t take = std::min<size_t>(5, bars.size());
            for (size_t k = bars.size() - take; k < bars.size(); ++k)
                sum += bars[k].volume;
            stock.avgVolume5 = take ? DemoRecordVolume(Instruments()[static_cast<size_t>(at)].cls,
                                                       sum / static_cast<DWORD>(take))
                                    : 0;
        }
    }
    return entries;
}

std::string BuildDemoInitPacket(const DemoModel& model, SHORT push) {
    // The block names no instrument: a lone separator is a text without pairs.
    const std::string noOverrides = ";";
    return BuildInitPacket(model.InitEntries(), &noOverrides, push);
}

// Each instrument starts from the trade date's bar as it stands so far, or from its previous close
// when it has no bar that day. dayClock may be null; otherwise the pointer is kept and the clock
// must outlive the walk.
DemoLiveWalk::DemoLiveWalk(const DemoModel& model, const DemoDayClock* dayClock)
    : model_(model), dayClock_(dayClock) {
    const std::vector<DemoInstrument>& instruments = model.Instruments();
    const size_t count = instruments.size();
    for (size_t i = 0; i < count; ++i) {
        const std::vector<StockDay>& bars = model.DayBars(static_cast<int>(i));
        const bool today = !bars.empty() && bars.back().date == static_cast<DWORD>(model.TradeDate());
        const LONG prev = model.PreviousClose(static_cast<int>(i));
        const StockDay day = today ? DemoTradeDateSoFar(model, static_cast<int>(i), bars.back()) : StockDay{};
        open_.push_back(today ? day.open : prev);
        last_.push_back(today ? day.close : prev);
        high_.push_back(today ? day.high : prev);
        low_.push_back(today ? day.low : prev);
        volume_.push_back(today ? day.volume : 0);
        openInterest_.push_back(today && IsDemoFutureClass(instruments[i].cls)
                                    ? day.amount
                                    : model.PreviousOpenInterest(static_cast<int>(i)));
        // Step leaves an instrument without a bar that day at its price. Indexes follow their
        // constituents regardless.
        trading_.push_back(today);
    }
    rising_.assign(count, 0);
    falling_.assign(count, 0);
    issues_.assign(count, 0);
    // Counting waits until last_ is filled for all instruments, as an index can stand before its
    // constituents in the list.
    for (size_t i = 0; i < count; ++i)
        if (instruments[i].isIndex)
            CountIndex(i);
    recent_.resize(count * kDemoRecentSteps);
    for (size_t i = 0; i < count; ++i) {
        recent_[i * kDemoRecentSteps] = last_[i];
        startMinute_.push_back(Minute(static_cast<int>(i)));
        walked_.push_back({{last_[i], volume_[i]}});
    }
}

// Without a clock the model's cut stands in for the time of day. The class decides how that minute
// maps to a point, so instruments may differ at the same moment.
WORD DemoLiveWalk::Minute(int instrument) const {
    const int minute = dayClock_ ? dayClock_->MinuteOfDay() : model_.TradeDateCut();
    return static_cast<WORD>(
        DemoPointAtClock(model_.Instruments()[static_cast<size_t>(instrument)].cls, minute));
}

// The request is limited to steps already made and still in the instrument's ring, so too large a
// number gives the oldest price kept. In a ring of 8, going 3 back from step 10 reads slot 7.
LONG DemoLiveWalk::PriceStepsAgo(int instrument, int steps) const {
    const int back = std::clamp(steps, 0, std::min(steps_, kDemoRecentSteps - 1));
    return recent_[static_cast<size_t>(instrument) * kDemoRecentSteps +
                   static_cast<size_t>((steps_ - back) % kDemoRecentSteps)];
}

// An unchanged constituent adds to issues alone; one not yet listed is not counted at all.
void DemoLiveWalk::CountIndex(size_t index) {
    const std::vector<DemoInstrument>& instruments = model_.Instruments();
    int rising = 0, falling = 0, issues = 0;
    for (const int s : model_.Constituents(static_cast<int>(index))) {
        if (instruments[static_cast<size_t>(s)].listedOn > model_.TradeDate())
            continue;
        const LONG prev = model_.PreviousClose(s);
        ++issues;
        rising += last_[static_cast<size_t>(s)] > prev;
        falling += last_[static_cast<size_t>(s)] < prev;
    }
    rising_[index] = rising;
    falling_[index] = falling;
    issues_[index] = issues;
}

// Besides working out the price this adds to volume and open interest, so it may run only once a
// step for an instrument. Storing the price is left to Step.
LONG DemoLiveWalk::WalkedPrice(size_t i) {
    const DemoInstrument& instrument = model_.Instruments()[i];
    const DemoClassTraits& traits = DemoTraitsOf(instrument.cls);
    const LONG prev = model_.PreviousClose(static_cast<int>(i));
    const uint64_t draw = DemoDraw({model_.Seed(), kDrawLive, static_cast<uint64_t>(model_.TradeDate()),
                                    static_cast<uint64_t>(steps_), static_cast<uint64_t>(i)});
    // The unit of movement grows with the price but starts from at least the class's tick. With a
    // tick of 10 and a divisor of 500, 10000 gives 20, so a step moves the price by at most 40.
    const LONG tick =
        DemoTickAtOrAbove(instrument.cls, std::max<LONG>(traits.tick, prev / traits.stepDivisor));
    const DWORD lots = static_cast<DWORD>(DemoDrawBetween(draw >> 16, 1, 50));
    volume_[i] += DemoVolumeOf(instrument, lots);
    // The lots are unsigned, so they are widened before the minus sign; otherwise the lower bound
    // would wrap to a huge number.
    if (IsDemoFutureClass(instrument.cls))
        openInterest_[i] = std::max<LONG>(
            0, openInterest_[i] +
                   static_cast<LONG>(DemoDrawBetween(draw >> 32, -static_cast<int64_t>(lots) / 3, lots / 2)));
    // The limits are taken from the previous close, not the last step, so many small steps cannot
    // leave the day's range.
    return std::clamp<LONG>(last_[i] + static_cast<LONG>(DemoDrawBetween(draw, -2, 2)) * tick,
                            DemoTickAtOrAbove(instrument.cls, DemoClassLimitDown(instrument.cls, prev)),
                            DemoTickAtOrBelow(instrument.cls, DemoClassLimitUp(instrument.cls, prev)));
}

// The price is not drawn but follows the continuous contract's present one, so Step has to move
// the walked instruments first or the contract would trail by a step. Only lots and open interest
// have a draw of their own.
LONG DemoLiveWalk::FollowerPrice(size_t i) {
    const DemoInstrument& contract = model_.Instruments()[i];
    const uint64_t draw = DemoDraw({model_.Seed(), kDrawLive, static_cast<uint64_t>(model_.TradeDate()),
                                    static_cast<uint64_t>(steps_), static_cast<uint64_t>(i)});
    const DWORD lots = static_cast<DWORD>(DemoDrawBetween(draw >> 16, 1, 20));
    volume_[i] += lots;
    openInterest_[i] = std::max<LONG>(
        0, openInterest_[i] +
               static_cast<LONG>(DemoDrawBetween(draw >> 32, -static_cast<int64_t>(lots) / 3, lots / 2)));
    return DemoWithPremium(last_[static_cast<size_t>(contract.follows)], contract.premiumPerMille);
}

LONG DemoLiveWalk::IndexPrice(size_t i) const {
    // The constituents' weighted change since their previous closes.
    const std::vector<DemoInstrument>& instruments = model_.Instruments();
    // The level is worked out from the previous close each time, so rounding does not pile up over
    // the steps. A value of 50000 before and 50500 now lifts 1000000 to 1010000.
    int64_t before = 0, now = 0;
    for (const int s : model_.Constituents(static_cast<int>(i))) {
        before += static_cast<int64_t>(model_.PreviousClose(s)) * instruments[static_cast<size_t>(s)].shares;
        now +=
            static_cast<int64_t>(last_[static_cast<size_t>(s)]) * instruments[static_cast<size_t>(s)].shares;
    }
    const LONG prev = model_.PreviousClose(static_cast<int>(i));
    return before > 0 ? static_cast<LONG>(static_cast<__int128>(prev) * now / before) : last_[i];
}

// Returns the positions of the instruments whose price changed, in ascending order. A change in
// volume alone is not reported.
std::vector<int> DemoLiveWalk::Step() {
    // The number rises first because this step's draws and its ring slot both use it.
    ++steps_;
    std::vector<int> moved;
    const std::vector<DemoInstrument>& instruments = model_.Instruments();
    // The points the day clock passed since the last step ended where that step left them.
    std::vector<size_t> points(instruments.size());
    for (size_t i = 0; i < instruments.size(); ++i) {
        const WORD minute = Minute(static_cast<int>(i));
        points[i] = minute > startMinute_[i] ? minute - startMinute_[i] : 0;
        // Begun at minute 30 with one entry and now at 33, points is 3: two entries with the old
        // price are added here, and the step's result becomes entry 3 below. This has to happen
        // before any price moves.
        while (walked_[i].size() < points[i])
            walked_[i].push_back({last_[i], volume_[i]});
    }
    // The walked instruments move first, the contracts follow them, and the indexes then follow the
    // step's prices.
    enum Phase { kWalked, kFollowers, kIndexes };
    for (const Phase phase : {kWalked, kFollowers, kIndexes}) {
        for (size_t i = 0; i < instruments.size(); ++i) {
            const DemoInstrument& instrument = instruments[i];
            const Phase own = instrument.isIndex ? kIndexes : instrument.follows >= 0 ? kFollowers : kWalked;
            if (own != phase)
                continue;
            LONG price = last_[i];
            if (phase == kIndexes) {
                price = IndexPrice(i);
                // The counts are renewed even when the index itself stays put, as risers and
                // fallers can cancel out.
                CountIndex(i);
            } else if (trading_[i]) {
                price = phase == kWalked ? WalkedPrice(i) : FollowerPrice(i);
            }
            if (price != last_[i]) {
                last_[i] = price;
                high_[i] = std::max(high_[i], price);
                low_[i] = std::min(low_[i], price);
                moved.push_back(static_cast<int>(i));
            }
        }
    }
    for (size_t i = 0; i < instruments.size(); ++i) {
        // Written whether or not the price moved, so that the slot does not keep a price from the
        // ring's last round.
        recent_[i * kDemoRecentSteps + static_cast<size_t>(steps_ % kDemoRecentSteps)] = last_[i];
        // A new point is appended; a further step within the same point overwrites it with the
        // latest price and volume.
        if (walked_[i].size() == points[i])
            walked_[i].push_back({});
        walked_[i][points[i]] = {last_[i], volume_[i]};
    }
    // The phases add positions out of order, such as index 0 after stock 4.
    std::sort(moved.begin(), moved.end());
    return moved;
}
