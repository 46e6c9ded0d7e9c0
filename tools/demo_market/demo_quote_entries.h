#pragma once
// The demo market's quote records in the wire layout every reader of quote lists shares: the 32-byte
// entry head (code and trade tallies) and the body of the instrument's market class, at the walk's
// current state. The server answers and pushes them; the store writer files them as the stored
// quotes of the trade date.
#include "tools/demo_market/demo_model.h"

#include <string>
#include <vector>

// An answer head of the type, echoing the request's serial, channel, key and code when given.
std::string DemoAnswerHead(WORD type, const BYTE* request);

template <typename T> void DemoAppend(std::string& bytes, T value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// What a quote record tells of an instrument's day.
struct DemoQuoteState {
    LONG prevClose = 0;
    LONG open = 0;
    LONG high = 0;
    LONG low = 0;
    LONG last = 0;
    // Hands.
    DWORD volume = 0;
    // An index's counts of its stocks.
    int rising = 0;
    int falling = 0;
    int issues = 0;
};

// The state at the walk's current step, and that of a finished day's bar (reference price given).
DemoQuoteState DemoLiveState(const DemoModel& model, const DemoLiveWalk& walk, int instrument);
DemoQuoteState DemoBarState(const StockDay& bar, LONG reference);

// The quote body of the instrument's market class (112 bytes for a stock, 80 for an index).
std::string DemoQuoteBody(const DemoInstrument& instrument, const DemoQuoteState& state);
// One quote list entry: the head with the trade tallies, then the body.
std::string DemoQuoteEntry(const DemoModel& model, int instrument, const DemoQuoteState& state);

// A quote list: the head, the count (16 bits and 2 zero bytes, or 32 bits with wideCount) and the
// entries.
std::string DemoQuoteList(const DemoModel& model, const DemoLiveWalk& walk, WORD type, const BYTE* request,
                          const std::vector<int>& instruments, bool wideCount);
