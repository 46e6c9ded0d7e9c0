/*
 * Packs the state of instruments into quote answers: a head echoing the request, a count, and for
 * each instrument a 32-byte fixed part followed by a body laid out for its class. The state is
 * taken from the live walk or from a stored day bar, and the packing reads the day's figures from
 * it alone, so both sources share one layout. The order book is not stored but drawn from the seed
 * and the state, so equal states give equal books. Fields are appended in sequence and padded by
 * resizing, so inserting or dropping one shifts those behind it up to the next padding.
 */
#include "tools/demo_market/demo_quote_entries.h"

#include "common/stock/data_head.h"

#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_random.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr LONG kDemoHand = 100;
constexpr size_t kDemoStockBodySize = 112;
constexpr size_t kDemoIndexBodySize = 80;
constexpr size_t kDemoHongKongBodySize = 108;
constexpr size_t kDemoFuturesBodySize = 96;
constexpr size_t kDemoForexBodySize = 24;
// Where the Hong Kong body keeps its board lot and the futures body its volume divisor.
constexpr size_t kDemoHongKongLotAt = 104;
constexpr size_t kDemoFuturesHandAt = 68;
constexpr uint64_t kDemoDrawLevels = 311;

// The walk counts an exchange instrument's volume in hands; its quote record counts shares.
DWORD DemoShares(DWORD hands) {
    // The class is fixed, so an index's volume is converted by the same rule as a share's.
    return DemoRecordVolume(DemoClass::ExchangeStock, hands);
}

// Every market's quote record opens with the day's prices: open, high, low and latest.
void DemoAppendDayPrices(std::string& body, const DemoQuoteState& state) {
    for (const LONG price : {state.open, state.high, state.low, state.last})
        AppendField<LONG>(body, price);
}

// The shares and exchange indexes: open, high, low, latest, volume and amount, then the index's
// counts or the share's order book, and the hand.
std::string DemoExchangeBody(uint64_t seed, const DemoInstrument& instrument, const DemoQuoteState& state) {
    std::string body;
    DemoAppendDayPrices(body, state);
    AppendField<DWORD>(body, DemoShares(state.volume));
    // Hands of 100 shares at prices in thousandths: yuan for a stock, hundreds of yuan for an index.
    const float yuan = static_cast<float>(state.volume) * 100.0f * static_cast<float>(state.last) / 1000.0f;
    AppendField<float>(body, instrument.isIndex ? yuan / 100.0f : yuan);
    // The prices, volume and amount fill 24 bytes. An index adds its three counts up to 30, the
    // issues again at 58 and the hand at 76, which ends at 80. The resizes only pad as long as
    // what stands before them stays shorter than their target.
    if (instrument.isIndex) {
        AppendField<SHORT>(body, static_cast<SHORT>(state.rising));
        AppendField<SHORT>(body, static_cast<SHORT>(state.falling));
        AppendField<SHORT>(body, static_cast<SHORT>(state.issues));
        body.resize(58, '\0');
        AppendField<SHORT>(body, static_cast<SHORT>(state.issues));
        body.resize(76, '\0');
        AppendField<LONG>(body, kDemoHand);
    } else {
        const DemoBook book = DemoBookOf(seed, instrument, state);
        // Bids come first and each side starts at its best level, moving away from the latest
        // price: with a step of 10, a bid of 12330 is followed by 12320, and an ask of 12350 by
        // 12360. Ten levels of 8 bytes end at 104, where the hand goes.
        for (const bool bids : {true, false})
            for (int level = 0; level < 5; ++level) {
                AppendField<LONG>(body, bids ? book.bid - level * book.step : book.ask + level * book.step);
                AppendField<DWORD>(body, DemoShares(bids ? book.bidLots[level] : book.askLots[level]));
            }
        AppendField<LONG>(body, kDemoHand);
    }
    // Pads a share's body from 108 to 112 bytes; an index's has its full 80 already.
    body.resize(instrument.isIndex ? kDemoIndexBodySize : kDemoStockBodySize, '\0');
    return body;
}

// Hong Kong: the prices, volume in shares and amount in dollars, the best bid and ask, five levels
// of shares each side with their order counts, and the board lot.
std::string DemoHongKongBody(uint64_t seed, const DemoInstrument& instrument, const DemoQuoteState& state) {
    const DemoBook book = DemoBookOf(seed, instrument, state);
    std::string body;
    DemoAppendDayPrices(body, state);
    AppendField<DWORD>(body, state.volume);
    // The volume is in shares here, so no hand size enters the amount; dividing by the price unit
    // turns the stored integer price into dollars.
    AppendField<float>(body, static_cast<float>(state.volume) * static_cast<float>(state.last) /
                                 static_cast<float>(instrument.priceUnit));
    AppendField<LONG>(body, book.bid);
    AppendField<LONG>(body, book.ask);
    AppendField<LONG>(body, 0);
    // The book counts lots and this record shares, so each level is multiplied by the instrument's
    // own board lot: 30 lots of 400 are written as 12000. Bids go first here, unlike in the order
    // counts below.
    for (const DWORD lots : book.bidLots)
        AppendField<DWORD>(body, lots * static_cast<DWORD>(instrument.lot));
    for (const DWORD lots : book.askLots)
        AppendField<DWORD>(body, lots * static_cast<DWORD>(instrument.lot));
    // An order for every few lots, asks first.
    for (const DWORD lots : book.askLots)
        AppendField<SHORT>(body, static_cast<SHORT>(1 + lots / 20));
    // The added 1 keeps a level with few lots from showing no order: 5 lots give 1 order and 45
    // lots give 3.
    for (const DWORD lots : book.bidLots)
        AppendField<SHORT>(body, static_cast<SHORT>(1 + lots / 20));
    // The order counts end at 96; eight zero bytes bring the board lot to its place at 104.
    body.resize(kDemoHongKongLotAt, '\0');
    AppendField<LONG>(body, instrument.lot);
    return body;
}

// Futures: the prices and volume, the open interest, one level of book, the settlements, the volume
// divisor, the day before's open interest, the average price and the previous close.
std::string DemoFuturesBody(uint64_t seed, const DemoInstrument& instrument, const DemoQuoteState& state) {
    const DemoBook book = DemoBookOf(seed, instrument, state);
    std::string body;
    DemoAppendDayPrices(body, state);
    AppendField<DWORD>(body, state.volume);
    AppendField<LONG>(body, state.openInterest);
    AppendField<LONG>(body, book.bid);
    // Futures carry just the best level, so the other four of the drawn book are not used.
    AppendField<DWORD>(body, book.bidLots[0]);
    AppendField<LONG>(body, book.ask);
    AppendField<DWORD>(body, book.askLots[0]);
    AppendField<LONG>(body, state.previousSettlement);
    AppendField<LONG>(body, state.settlement);
    // The settlements end at 48; zeros fill the space up to the divisor.
    body.resize(kDemoFuturesHandAt, '\0');
    // A divisor of 1 leaves the volume as it is counted.
    AppendField<LONG>(body, 1);
    AppendField<LONG>(body, state.previousOpenInterest);
    body.resize(88, '\0');
    // Worked out from the day's prices even when the state has a settlement of its own. For a live
    // state the two are equal, while a day bar brings its stored settlement, which may differ.
    AppendField<LONG>(body, DemoSettlement(state.high, state.low, state.last));
    AppendField<LONG>(body, state.prevClose);
    return body;
}

// A currency pair: the prices and the bid and ask rates around the latest.
std::string DemoForexBody(const DemoInstrument& instrument, const DemoQuoteState& state) {
    // Two ticks to each side of the latest, so bid and ask stand four ticks apart. The body has no
    // volume or amount.
    const LONG spread = DemoTraitsOf(instrument.cls).tick * 2;
    std::string body;
    DemoAppendDayPrices(body, state);
    AppendField<LONG>(body, state.last - spread);
    AppendField<LONG>(body, state.last + spread);
    return body;
}

} // namespace

// Puts the best bid and ask one tick to either side of the latest price. The lots depend on the
// seed, the price, the volume and the level, so asking again for an unchanged state repeats the
// book, and a trade redraws it.
DemoBook DemoBookOf(uint64_t seed, const DemoInstrument& instrument, const DemoQuoteState& state) {
    DemoBook book;
    book.step = DemoTraitsOf(instrument.cls).tick;
    book.bid = state.last - book.step;
    book.ask = state.last + book.step;
    for (int level = 0; level < 5; ++level) {
        const uint64_t draw = DemoDraw({seed, kDemoDrawLevels, static_cast<uint64_t>(state.last),
                                        state.volume, static_cast<uint64_t>(level)});
        book.bidLots[level] = static_cast<DWORD>(DemoDrawBetween(draw, 1, 300));
        // Takes higher bits of the same draw, so that the ask side does not simply repeat the
        // bid's lots.
        book.askLots[level] = static_cast<DWORD>(DemoDrawBetween(draw >> 16, 1, 300));
    }
    return book;
}

// A null request leaves the echoed fields zero. Otherwise the bytes up to the end of the code at 8
// are read without a length to check them against, so the caller must have made sure that the
// request holds a whole head.
std::string DemoAnswerHead(WORD type, const BYTE* request) {
    AnsDataHead head{};
    head.type = type;
    if (request) {
        head.serial = request[2];
        head.channel = request[3];
        std::memcpy(&head.key, request + 4, sizeof head.key);
        std::memcpy(&head.code, request + 8, sizeof head.code);
    }
    return std::string(reinterpret_cast<const char*>(&head), sizeof head);
}

// Reads the walk as it stands at the call, so entries built between two steps agree with each
// other. The futures' fields are filled for futures classes alone; other classes keep the state's
// initial values.
DemoQuoteState DemoLiveState(const DemoModel& model, const DemoLiveWalk& walk, int instrument) {
    DemoQuoteState state;
    state.minute = walk.Minute(instrument);
    state.prevClose = model.PreviousClose(instrument);
    state.open = walk.Open(instrument);
    state.high = walk.High(instrument);
    state.low = walk.Low(instrument);
    state.last = walk.Price(instrument);
    state.volume = walk.Volume(instrument);
    state.rising = walk.Rising(instrument);
    state.falling = walk.Falling(instrument);
    state.issues = walk.Issues(instrument);
    if (IsDemoFutureClass(model.Instruments()[static_cast<size_t>(instrument)].cls)) {
        state.openInterest = walk.OpenInterest(instrument);
        state.previousOpenInterest = model.PreviousOpenInterest(instrument);
        state.settlement = DemoSettlement(state.high, state.low, state.last);
        state.previousSettlement = model.PreviousSettlement(instrument);
    }
    return state;
}

// The bar index must lie within the instrument's day bars. The caller chooses the reference that
// is shown as the previous close; it is not taken from the bar before.
DemoQuoteState DemoBarState(const DemoModel& model, int instrument, size_t barIndex, LONG reference) {
    const std::vector<StockDay>& bars = model.DayBars(instrument);
    const DemoClass cls = model.Instruments()[static_cast<size_t>(instrument)].cls;
    // The trade date's bar stands where the day has gone; a past day's at its close.
    const bool tradeDate = bars[barIndex].date == static_cast<DWORD>(model.TradeDate());
    // Copied, so the shortened trade date does not alter the model's own bar.
    const StockDay bar = tradeDate ? DemoTradeDateSoFar(model, instrument, bars[barIndex]) : bars[barIndex];
    DemoQuoteState state;
    // The minute must agree with the bar chosen above: the cut for the trade date, the end of the
    // session for a past day.
    state.minute = static_cast<WORD>(DemoPointAtClock(cls, tradeDate ? model.TradeDateCut() : kDemoWholeDay));
    state.prevClose = reference;
    state.open = bar.open;
    state.high = bar.high;
    state.low = bar.low;
    state.last = bar.close;
    state.volume = bar.volume;
    if (IsDemoFutureClass(cls)) {
        // A future's day bar keeps its open interest in the amount field.
        state.openInterest = bar.amount;
        state.settlement = bar.settlement;
        // The first bar has none before it, so its previous open interest and settlement stay at
        // their initial values.
        if (barIndex > 0) {
            state.previousOpenInterest = bars[barIndex - 1].amount;
            state.previousSettlement = bars[barIndex - 1].settlement;
        }
    }
    return state;
}

std::string DemoQuoteBody(uint64_t seed, const DemoInstrument& instrument, const DemoQuoteState& state) {
    switch (instrument.cls) {
    case DemoClass::HongKongStock:
    case DemoClass::HongKongIndex:
        return DemoHongKongBody(seed, instrument, state);
    case DemoClass::Future:
    case DemoClass::IndexFuture:
        return DemoFuturesBody(seed, instrument, state);
    case DemoClass::Forex:
        return DemoForexBody(instrument, state);
    // Takes the exchange's shares and indexes, and also a class added without a case of its own,
    // which would then get this layout.
    default:
        return DemoExchangeBody(seed, instrument, state);
    }
}

// The code and the fields after it take 32 bytes before the body, whatever the class; readers rely
// on that to find the prices.
std::string DemoQuoteEntry(const DemoModel& model, int instrument, const DemoQuoteState& state) {
    const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(instrument)];
    CodeInfo code = MakeBlankPaddedCode(stock.market, stock.code);
    std::string entry(reinterpret_cast<const char*>(&code), sizeof code);
    AppendField<WORD>(entry, state.minute);
    AppendField<WORD>(entry, 0);
    AppendField<DWORD>(entry, 0);
    // Halved by integer division, with the rest taken by subtraction so that the two parts add up
    // to the volume: 101 gives 50 and 51.
    const DWORD outer = state.volume / 2;
    AppendField<DWORD>(entry, DemoRecordVolume(stock.cls, outer));
    AppendField<DWORD>(entry, DemoRecordVolume(stock.cls, state.volume - outer));
    AppendField<LONG>(entry, state.prevClose);
    AppendField<LONG>(entry, 0);
    return entry + DemoQuoteBody(model.Seed(), stock, state);
}

// Keeps the order of the given instruments and writes an entry for each, repeats included; an
// empty list gives the head and a zero count.
std::string DemoQuoteList(const DemoModel& model, const DemoLiveWalk& walk, WORD type, const BYTE* request,
                          const std::vector<int>& instruments, bool wideCount) {
    std::string answer = DemoAnswerHead(type, request);
    // Both forms take four bytes, so the entries start at 20 either way. The narrow one holds at
    // most 32767 instruments.
    if (wideCount) {
        AppendField<DWORD>(answer, static_cast<DWORD>(instruments.size()));
    } else {
        AppendField<SHORT>(answer, static_cast<SHORT>(instruments.size()));
        AppendField<SHORT>(answer, 0);
    }
    for (int instrument : instruments)
        answer += DemoQuoteEntry(model, instrument, DemoLiveState(model, walk, instrument));
    return answer;
}
