// The K-line pane's readers of bar answers, quote lists and second records over an arbitrary packet, with the
// packet's size as its length.
#include "lmr/chart/kline/kline_answer_reader.h"

#include "common/stock/bourse_registry.h"
#include "tools/fuzz/fuzz_run_state.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Quote lists size their entries by the market descriptors, kept for the whole run.
    static const bool registered = [] {
        UseDemoMarketsForTheRun();
        return true;
    }();
    (void)registered;
    // A copy of exactly the packet's bytes, so any read past it is caught.
    std::vector<BYTE> packet(data, data + size);
    const std::optional<AnswerView> received = AnswerView::OfBytes(packet.data(), packet.size());
    if (!received)
        return 0;
    const BYTE* bytes = packet.data();
    const int length = static_cast<int>(packet.size());
    KLineAnswer answer;
    if (ReadKLineAnswer(*received, &answer)) {
        const std::vector<StockDay> bars = WidenSentBars(answer.bars, answer.count, kServerBarFlag);
        if (!bars.empty() && bars.back().markWord != kServerBarFlag)
            __builtin_trap();
    }
    CodeInfo code{};
    std::memcpy(&code, data + size - 8, sizeof(code));
    QuoteEntry quote;
    if (FindQuoteEntry(*received, code, &quote) == QuoteSearch::Found &&
        (quote.record == nullptr || quote.staticPart == nullptr))
        __builtin_trap();
    // Second records: every record read lies inside the packet.
    std::vector<QuoteEntry> seconds;
    if (ReadSecondRecords(*received, &seconds)) {
        for (const QuoteEntry& second : seconds) {
            if (second.record < bytes || second.record + kSecondRecordSize > bytes + length)
                __builtin_trap();
        }
    }
    return 0;
}
