#include "tools/demo_market/demo_quote_entries.h"

#include "common/stock/data_head.h"

#include <algorithm>
#include <cstring>

namespace {

// The quote minute index after the close: the last point of the day.
constexpr WORD kDemoClosingMinute = 240;
constexpr LONG kDemoHand = 100;
constexpr size_t kDemoStockBodySize = 112;
constexpr size_t kDemoIndexBodySize = 80;

} // namespace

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

DemoQuoteState DemoLiveState(const DemoModel& model, const DemoLiveWalk& walk, int instrument) {
    DemoQuoteState state;
    state.prevClose = model.PreviousClose(instrument);
    state.open = walk.Open(instrument);
    state.high = walk.High(instrument);
    state.low = walk.Low(instrument);
    state.last = walk.Price(instrument);
    state.volume = walk.Volume(instrument);
    state.rising = walk.Rising(instrument);
    state.falling = walk.Falling(instrument);
    state.issues = walk.Issues(instrument);
    return state;
}

DemoQuoteState DemoBarState(const StockDay& bar, LONG reference) {
    DemoQuoteState state;
    state.prevClose = reference;
    state.open = bar.open;
    state.high = bar.high;
    state.low = bar.low;
    state.last = bar.close;
    state.volume = bar.volume;
    return state;
}

std::string DemoQuoteBody(const DemoInstrument& instrument, const DemoQuoteState& state) {
    std::string body;
    DemoAppend<LONG>(body, state.open);
    DemoAppend<LONG>(body, state.high);
    DemoAppend<LONG>(body, state.low);
    DemoAppend<LONG>(body, state.last);
    DemoAppend<DWORD>(body, state.volume);
    // Hands of 100 shares at prices in thousandths: yuan for a stock, hundreds of yuan for an index.
    const float yuan = static_cast<float>(state.volume) * 100.0f * static_cast<float>(state.last) / 1000.0f;
    DemoAppend<float>(body, instrument.isIndex ? yuan / 100.0f : yuan);
    // The order book stays empty.
    if (instrument.isIndex) {
        DemoAppend<SHORT>(body, static_cast<SHORT>(state.rising));
        DemoAppend<SHORT>(body, static_cast<SHORT>(state.falling));
        DemoAppend<SHORT>(body, static_cast<SHORT>(state.issues));
        body.resize(58, '\0');
        DemoAppend<SHORT>(body, static_cast<SHORT>(state.issues));
        body.resize(76, '\0');
        DemoAppend<LONG>(body, kDemoHand);
    } else {
        body.resize(104, '\0');
        DemoAppend<LONG>(body, kDemoHand);
    }
    body.resize(instrument.isIndex ? kDemoIndexBodySize : kDemoStockBodySize, '\0');
    return body;
}

std::string DemoQuoteEntry(const DemoModel& model, int instrument, const DemoQuoteState& state) {
    const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(instrument)];
    CodeInfo code = MakeInitCode(stock.market, stock.code);
    std::string entry(reinterpret_cast<const char*>(&code), sizeof code);
    DemoAppend<WORD>(entry, kDemoClosingMinute);
    DemoAppend<WORD>(entry, 0);
    DemoAppend<DWORD>(entry, 0);
    DemoAppend<DWORD>(entry, state.volume / 2);
    DemoAppend<DWORD>(entry, state.volume - state.volume / 2);
    DemoAppend<LONG>(entry, state.prevClose);
    DemoAppend<LONG>(entry, 0);
    return entry + DemoQuoteBody(stock, state);
}

std::string DemoQuoteList(const DemoModel& model, const DemoLiveWalk& walk, WORD type, const BYTE* request,
                          const std::vector<int>& instruments, bool wideCount) {
    std::string answer = DemoAnswerHead(type, request);
    if (wideCount) {
        DemoAppend<DWORD>(answer, static_cast<DWORD>(instruments.size()));
    } else {
        DemoAppend<SHORT>(answer, static_cast<SHORT>(instruments.size()));
        DemoAppend<SHORT>(answer, 0);
    }
    for (int instrument : instruments)
        answer += DemoQuoteEntry(model, instrument, DemoLiveState(model, walk, instrument));
    return answer;
}
