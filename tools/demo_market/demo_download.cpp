#include "tools/demo_market/demo_download.h"

#include "common/stock/demo_init_packet.h"
#include "common/store/local_data_path.h"
#include "platform/base/bounded_bytes.h"
#include "tools/demo_market/demo_instrument_tables.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_entries.h"
#include "tools/demo_market/demo_store_writer.h"

#include <cstring>

namespace {

// The request's payload after its 20-byte head: operation, data type, from, to, password, flags,
// a zero byte, the period multiplier, the code count and the codes.
constexpr size_t kDemoOperationAt = 20;
constexpr size_t kDemoDataTypeAt = 22;
constexpr size_t kDemoFromAt = 26;
constexpr size_t kDemoToAt = 30;
constexpr size_t kDemoMultiplierAt = 40;
constexpr size_t kDemoCountAt = 42;
constexpr size_t kDemoCodesAt = 46;
constexpr WORD kDemoListOperation = 128;
constexpr WORD kDemoDownloadOperation = 1;
// Answer kinds, and where an answer keeps them: the kind at 16, the data type at 18, the length at
// 22 and the data from 26; a data answer's multiplier in the word at 4.
constexpr WORD kDemoListAnswer = 128;
constexpr WORD kDemoFileAnswer = 1;
constexpr WORD kDemoSupplementAnswer = 8;
constexpr WORD kDemoFinishedAnswer = 4096;
constexpr size_t kDemoAnswerMultiplierAt = 4;
constexpr size_t kDemoListNameWidth = 64;
constexpr DWORD kDemoWholeRange = 0xFFFFFFFF;

std::string DemoDownloadAnswer(const BYTE* request, WORD kind, WORD dataType, const CodeInfo* code,
                               const std::string& data) {
    std::string answer = DemoAnswerHead(kDemoDownloadType, request);
    if (code)
        std::memcpy(answer.data() + 8, code, sizeof *code);
    AppendField<WORD>(answer, kind);
    AppendField<WORD>(answer, dataType);
    AppendField<WORD>(answer, 0);
    AppendField<DWORD>(answer, static_cast<DWORD>(data.size()));
    return answer + data;
}

// The list of markets: 66-byte entries of the market word and its name; the length word counts them.
std::string DemoMarketList(const BYTE* request) {
    std::string entries;
    for (const DemoMarketSpec& market : DemoMarketSpecs()) {
        AppendField<WORD>(entries, market.group);
        std::string name(market.name);
        name.resize(kDemoListNameWidth, '\0');
        entries += name;
    }
    std::string answer = DemoDownloadAnswer(request, kDemoListAnswer, 0, nullptr, entries);
    WriteField<DWORD>(answer.data(), 22, static_cast<DWORD>(DemoMarketSpecs().size()));
    return answer;
}

// The instrument's bars of the data type (16 day, 48 five-minute, 192 minute) within the range;
// none for another type.
std::vector<StockDay> DemoBarsOf(const DemoModel& model, int instrument, DWORD dataType, DWORD from,
                                 DWORD to) {
    std::vector<StockDay> bars;
    switch (dataType) {
    case kPeriodDay:
        bars = model.DayBars(instrument);
        break;
    case kPeriodMinute5:
        bars = DemoRecentMinuteBars(model, instrument, kDemoFiveMinuteDays, 5);
        break;
    case kPeriodMinute1:
        bars = DemoRecentMinuteBars(model, instrument, kDemoMinuteDays, 1);
        break;
    default:
        return bars;
    }
    if (from == kDemoWholeRange && to == kDemoWholeRange)
        return bars;
    std::vector<StockDay> inRange;
    for (const StockDay& bar : bars)
        if (bar.date >= from && bar.date <= to)
            inRange.push_back(bar);
    return inRange;
}

} // namespace

std::vector<std::string> DemoDownloadAnswers(const DemoModel& model, const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoCodesAt)
        return {};
    const BoundedBytes ask(request, length);
    const WORD operation = ask.Field<WORD>(kDemoOperationAt);
    if (operation == kDemoListOperation)
        return {DemoMarketList(request)};
    const DWORD count = ask.Field<DWORD>(kDemoCountAt);
    if (operation != kDemoDownloadOperation || count > (length - kDemoCodesAt) / sizeof(CodeInfo))
        return {};
    const DWORD dataType = ask.Field<DWORD>(kDemoDataTypeAt);
    const DWORD from = ask.Field<DWORD>(kDemoFromAt);
    const DWORD to = ask.Field<DWORD>(kDemoToAt);
    const WORD multiplier = std::max<WORD>(1, ask.Field<WORD>(kDemoMultiplierAt));
    // A whole file is written; a range is merged into what the terminal holds.
    const WORD kind =
        from == kDemoWholeRange && to == kDemoWholeRange ? kDemoFileAnswer : kDemoSupplementAnswer;
    std::vector<std::string> answers;
    for (DWORD k = 0; k < count; ++k) {
        CodeInfo asked;
        std::memcpy(&asked, request + kDemoCodesAt + k * sizeof asked, sizeof asked);
        const std::string text = DemoCodeText(asked);
        for (size_t i = 0; i < model.Instruments().size(); ++i) {
            const DemoInstrument& instrument = model.Instruments()[i];
            // An empty code asks for the whole market.
            const bool wanted = text.empty() ? (instrument.market & 0xFFF0) == (asked.market & 0xFFF0)
                                             : instrument.market == asked.market && instrument.code == text;
            if (!wanted || instrument.listedOn > model.TradeDate())
                continue;
            const std::vector<StockDay> bars = DemoBarsOf(model, static_cast<int>(i), dataType, from, to);
            const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
            std::string answer = DemoDownloadAnswer(
                request, kind, static_cast<WORD>(dataType), &code,
                std::string(reinterpret_cast<const char*>(bars.data()), bars.size() * sizeof(StockDay)));
            WriteField<WORD>(answer.data(), kDemoAnswerMultiplierAt, multiplier);
            answers.push_back(std::move(answer));
        }
    }
    answers.push_back(
        DemoDownloadAnswer(request, kDemoFinishedAnswer, static_cast<WORD>(dataType), nullptr, {}));
    return answers;
}
