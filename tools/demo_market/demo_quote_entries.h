#pragma once
// The demo market's quote records in the wire layout every reader of quote lists shares: the 32-byte
// entry head (code and trade tallies) and the body of the instrument's market class (a share, an
// index, a Hong Kong instrument, a futures contract or a currency pair), at the walk's current
// state. The server answers and pushes them; the store writer files them as the stored quotes of the
// trade date.
#include "platform/base/byte_fields.h"
#include "tools/demo_market/demo_model.h"

#include <string>
#include <vector>

// An answer head of the type, echoing the request's serial, channel, key and code when given.
std::string DemoAnswerHead(WORD type, const BYTE* request);

// What a quote record tells of an instrument's day.
struct DemoQuoteState {
    // The point of the instrument's day the state stands at, the record's minute index.
    WORD minute = 0;
    LONG prevClose = 0;
    LONG open = 0;
    LONG high = 0;
    LONG low = 0;
    LONG last = 0;
    // Hands.
    DWORD volume = 0;
    // An index's counts of its constituents.
    int rising = 0;
    int falling = 0;
    int issues = 0;
    // A futures contract's open interest and settlement, and those of the day before.
    LONG openInterest = 0;
    LONG previousOpenInterest = 0;
    LONG settlement = 0;
    LONG previousSettlement = 0;
};

// The state at the walk's current step, and that of a day's bar (reference price given): a past day's
// close, the trade date's as far as the model's cut.
DemoQuoteState DemoLiveState(const DemoModel& model, const DemoLiveWalk& walk, int instrument);
DemoQuoteState DemoBarState(const DemoModel& model, int instrument, size_t barIndex, LONG reference);

// The quote body of the instrument's market class: 112 bytes for a share, 80 for an index of
// Shanghai or Shenzhen, 108 for Hong Kong, 96 for a futures contract, 24 for a currency pair.
// The five levels each side of a book around the latest price, a price step apart, each level's lots
// drawn from the seed and the moment (the price and the volume).
struct DemoBook {
    LONG bid = 0;
    LONG ask = 0;
    LONG step = 0;
    DWORD bidLots[5] = {};
    DWORD askLots[5] = {};
};
DemoBook DemoBookOf(uint64_t seed, const DemoInstrument& instrument, const DemoQuoteState& state);

// The order book's lots are drawn from the seed and the moment.
std::string DemoQuoteBody(uint64_t seed, const DemoInstrument& instrument, const DemoQuoteState& state);
// One quote list entry: the head with the trade tallies, then the body.
std::string DemoQuoteEntry(const DemoModel& model, int instrument, const DemoQuoteState& state);

// A quote list: the head, the count (16 bits and 2 zero bytes, or 32 bits with wideCount) and the
// entries.
std::string DemoQuoteList(const DemoModel& model, const DemoLiveWalk& walk, WORD type, const BYTE* request,
                          const std::vector<int>& instruments, bool wideCount);
