/*
 * Answers three ranking requests by reading the raw request at fixed offsets, choosing candidate
 * instruments, sorting them by a computed value and packing the result after an answer head. The
 * market and block requests differ in where their candidates come from and share one page builder;
 * the panel request packs several rankings into a single answer. Sorting and packing both take
 * their numbers from DemoRankingValue with the same walk, kind and period, which keeps the printed
 * values in step with the order.
 */
#include "tools/demo_market/demo_rankings.h"

#include "common/stock/demo_init_packet.h"
#include "platform/base/bounded_bytes.h"
#include "tools/demo_market/demo_quote_entries.h"

#include <algorithm>
#include <cstring>

namespace {

// 0x020D: the market word at 20, the kind at 22, the period at 24, the first row at 26 and the rows
// at 28; 0x020E: the block index's code text at 20, then the same four words from 52.
constexpr size_t kDemoRankingMarketAt = 20;
constexpr size_t kDemoRankingKindAt = 22;
constexpr size_t kDemoBlockCodeAt = 20;
constexpr size_t kDemoBlockCodeWidth = 32;
constexpr size_t kDemoBlockKindAt = 52;
// 0x0205: the rows at 22, the kinds at 24, the period byte at 26.
constexpr size_t kDemoPanelRowsAt = 22;
constexpr size_t kDemoPanelKindsAt = 24;
constexpr size_t kDemoPanelPeriodAt = 26;
constexpr size_t kDemoPanelEntriesAt = 24;
constexpr size_t kDemoPageEntriesAt = 28;
constexpr int kDemoMostRows = 100;
// A fast ranking without a period of its own looks five steps back.
constexpr int kDemoDefaultPeriod = 5;

// What a ranking asks for after its market or block: kind, period, first row and rows.
struct DemoRankingAsk {
    WORD kind = 0;
    int period = 0;
    int firstRow = 0;
    int rows = 0;
};

DemoRankingAsk ReadRankingAsk(const BoundedBytes& request, size_t at) {
    DemoRankingAsk ask;
    ask.kind = request.Field<WORD>(at);
    ask.period = request.Field<WORD>(at + 2);
    // Both words are signed: a first row of -3 becomes 0, and a row count of 0 or 250 becomes 1 or
    // 100.
    ask.firstRow = std::max(0, static_cast<int>(request.Field<SHORT>(at + 4)));
    ask.rows = std::clamp(static_cast<int>(request.Field<SHORT>(at + 6)), 1, kDemoMostRows);
    return ask;
}

// Each falling kind shares its formula with the kind one bit below it and differs only in sort
// direction; 0x040 and above have no falling twin.
bool IsFallingKind(WORD kind) {
    return kind == 0x002 || kind == 0x008 || kind == 0x020;
}

// The turnover of the day so far in units of the currency.
double DemoTurnover(const DemoInstrument& instrument, DWORD volume, LONG price) {
    // Going to double before multiplying keeps volume times price from wrapping and keeps the
    // fraction of the division. A stock's volume is then scaled by its lot: 50 at price 1200 with
    // unit 100 and lot 100 gives 600 * 100 = 60000.
    const double value = static_cast<double>(volume) * price / instrument.priceUnit;
    switch (instrument.cls) {
    case DemoClass::ExchangeStock:
        return value * instrument.lot;
    case DemoClass::Forex:
        return 0;
    default:
        return value;
    }
}

// The average volume of the five days before the trade date.
int64_t DemoFiveDayVolume(const DemoModel& model, int instrument) {
    int64_t sum = 0, days = 0;
    // The bars are read from the back, which counts on them being in date order; one of the trade
    // date is passed over without using up any of the five days. The sum is divided by the days
    // found, so three earlier bars give a three-day average and none gives 0.
    const std::vector<StockDay>& bars = model.DayBars(instrument);
    for (auto it = bars.rbegin(); it != bars.rend() && days < 5; ++it)
        if (it->date < static_cast<DWORD>(model.TradeDate())) {
            sum += it->volume;
            ++days;
        }
    return days ? sum / days : 0;
}

// The instruments a market word ranks: its kind's, else its market's, else every share.
std::vector<int> DemoMarketCandidates(const DemoModel& model, WORD market) {
    // The first pass wants the exact market word, the second ignores its low four bits: if nothing
    // carries 0x1203, whatever lies in 0x1200 to 0x120F is taken. Found instruments stay in model
    // order, which later settles ties in the ranking.
    for (const WORD mask : {WORD{0xFFFF}, WORD{0xFFF0}}) {
        std::vector<int> found;
        for (size_t i = 0; i < model.Instruments().size(); ++i) {
            const DemoInstrument& instrument = model.Instruments()[i];
            if (!instrument.isIndex && instrument.listedOn <= model.TradeDate() &&
                (instrument.market & mask) == (market & mask))
                found.push_back(static_cast<int>(i));
        }
        if (!found.empty())
            return found;
    }
    std::vector<int> shares;
    for (size_t i = 0; i < model.Instruments().size(); ++i)
        if (model.Instruments()[i].cls == DemoClass::ExchangeStock &&
            model.Instruments()[i].listedOn <= model.TradeDate())
            shares.push_back(static_cast<int>(i));
    return shares;
}

// Entries of 16 bytes: the code, the latest price and the value.
void AppendRankingEntries(const DemoModel& model, const DemoLiveWalk& walk, const std::vector<int>& ranked,
                          size_t from, size_t count, WORD kind, int period, std::string& out) {
    for (size_t k = from; k < ranked.size() && k < from + count; ++k) {
        const int at = ranked[k];
        const DemoInstrument& instrument = model.Instruments()[static_cast<size_t>(at)];
        const CodeInfo code = MakeBlankPaddedCode(instrument.market, instrument.code);
        out.append(reinterpret_cast<const char*>(&code), sizeof code);
        AppendField<LONG>(out, walk.Price(at));
        // The value is worked out again, not carried over from the sort, so the period must be the
        // one DemoRanked was given or the numbers would not match the order.
        AppendField<LONG>(out, DemoRankingValue(model, walk, at, kind, period));
    }
}

// A page of a ranking: the kind, the entries given, the candidates ranked, the period and the first
// row, then the entries from 28.
std::string DemoRankingPage(const DemoModel& model, const DemoLiveWalk& walk, WORD type, const BYTE* request,
                            const std::vector<int>& candidates, const DemoRankingAsk& ask) {
    const int period = ask.period ? ask.period : kDemoDefaultPeriod;
    const std::vector<int> ranked = DemoRanked(model, walk, candidates, ask.kind, period);
    // Capping the first row at the list's size keeps the unsigned subtraction below from wrapping.
    // With 250 ranked, first row 240 and 20 rows give 10 entries; first row 300 gives none.
    const size_t from = std::min(static_cast<size_t>(ask.firstRow), ranked.size());
    const size_t count = std::min(static_cast<size_t>(ask.rows), ranked.size() - from);
    std::string answer = DemoAnswerHead(type, request);
    AppendField<WORD>(answer, ask.kind);
    AppendField<SHORT>(answer, static_cast<SHORT>(count));
    AppendField<SHORT>(answer, static_cast<SHORT>(ranked.size()));
    // The period goes back as it was asked, so 0 stays 0 although the ranking used 5; the first
    // row goes back as capped.
    AppendField<SHORT>(answer, static_cast<SHORT>(ask.period));
    AppendField<SHORT>(answer, static_cast<SHORT>(from));
    answer.resize(kDemoPageEntriesAt, '\0');
    AppendRankingEntries(model, walk, ranked, from, count, ask.kind, period, answer);
    return answer;
}

} // namespace

LONG DemoRankingValue(const DemoModel& model, const DemoLiveWalk& walk, int instrument, WORD kind,
                      int period) {
    const DemoInstrument& about = model.Instruments()[static_cast<size_t>(instrument)];
    const int64_t prev = std::max<LONG>(1, model.PreviousClose(instrument));
    const int64_t last = walk.Price(instrument);
    switch (kind) {
    case 0x001:
    case 0x002:
        // A previous close of 1000 and a price of 1015 give 15 * 100000 / 1000 = 1500, that is
        // 1.500 per cent.
        return static_cast<LONG>((last - prev) * 100000 / prev);
    case 0x004:
    case 0x008: {
        const int64_t before = std::max<LONG>(1, walk.PriceStepsAgo(instrument, period));
        return static_cast<LONG>((last - before) * 10000 / before);
    }
    case 0x010:
    case 0x020: {
        const DemoBook book = DemoBookOf(model.Seed(), about, DemoLiveState(model, walk, instrument));
        int64_t bids = 0, asks = 0;
        for (int level = 0; level < 5; ++level) {
            bids += book.bidLots[level];
            asks += book.askLots[level];
        }
        // Bids of 300 lots against asks of 100 give 200 * 10000 / 400 = 5000, or 50 per cent; a
        // book without lots divides by 1 and gives 0.
        return static_cast<LONG>((bids - asks) * 10000 / std::max<int64_t>(1, bids + asks));
    }
    case 0x040:
        return static_cast<LONG>((static_cast<int64_t>(walk.High(instrument)) - walk.Low(instrument)) *
                                 10000 / prev);
    case 0x080: {
        const int64_t usual = DemoFiveDayVolume(model, instrument);
        return usual ? static_cast<LONG>(static_cast<int64_t>(walk.Volume(instrument)) * 100 / usual) : 0;
    }
    case 0x100:
        return static_cast<LONG>(DemoTurnover(about, walk.Volume(instrument), walk.Price(instrument)) / 100);
    default:
        return 0;
    }
}

std::vector<int> DemoRanked(const DemoModel& model, const DemoLiveWalk& walk,
                            const std::vector<int>& candidates, WORD kind, int period) {
    // Each value is computed once and kept beside its instrument, so the sort compares plain
    // numbers and builds no order book per comparison.
    std::vector<std::pair<LONG, int>> valued;
    for (const int at : candidates)
        valued.emplace_back(DemoRankingValue(model, walk, at, kind, period), at);
    const bool falling = IsFallingKind(kind);
    std::stable_sort(valued.begin(), valued.end(), [falling](const auto& a, const auto& b) {
        return falling ? a.first < b.first : a.first > b.first;
    });
    std::vector<int> ranked;
    for (const auto& [value, at] : valued)
        ranked.push_back(at);
    return ranked;
}

std::string DemoRankingAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                              size_t length) {
    if (request == nullptr || length < kDemoRankingKindAt + 8)
        return {};
    const BoundedBytes ask(request, length);
    const WORD market = ask.Field<WORD>(kDemoRankingMarketAt);
    return DemoRankingPage(model, walk, kDemoRankingType, request, DemoMarketCandidates(model, market),
                           ReadRankingAsk(ask, kDemoRankingKindAt));
}

std::string DemoBlockRankingAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                                   size_t length) {
    if (request == nullptr || length < kDemoBlockKindAt + 8)
        return {};
    const char* text = reinterpret_cast<const char*>(request + kDemoBlockCodeAt);
    const std::string code(text, strnlen(text, kDemoBlockCodeWidth));
    // An unknown code leaves this empty, and the answer is then a page with no entries, not an
    // empty string. Were two indexes to share a code, the later one's members would stand.
    std::vector<int> members;
    for (size_t i = 0; i < model.Instruments().size(); ++i)
        if (model.Instruments()[i].isIndex && model.Instruments()[i].code == code)
            members = model.Constituents(static_cast<int>(i));
    return DemoRankingPage(model, walk, kDemoBlockRankingType, request, members,
                           ReadRankingAsk(BoundedBytes(request, length), kDemoBlockKindAt));
}

std::string DemoPanelRankingAnswer(const DemoModel& model, const DemoLiveWalk& walk, const BYTE* request,
                                   size_t length) {
    if (request == nullptr || length < kDemoPanelPeriodAt + 1)
        return {};
    const BoundedBytes ask(request, length);
    const WORD market = ask.Field<WORD>(kDemoRankingMarketAt);
    const int rows = std::clamp(static_cast<int>(ask.Field<SHORT>(kDemoPanelRowsAt)), 1, kDemoMostRows);
    const WORD kinds = ask.Field<WORD>(kDemoPanelKindsAt) & 0x01FF;
    const int asked = request[kDemoPanelPeriodAt];
    const int period = asked ? asked : kDemoDefaultPeriod;
    const std::vector<int> candidates = DemoMarketCandidates(model, market);
    // Capped by the candidates, this is the exact length of each kind's block, since DemoRanked
    // drops nobody. With 6 rows, enough candidates and all nine kinds, 54 entries follow, and the
    // third kind starts at entry 12.
    const size_t count = std::min(static_cast<size_t>(rows), candidates.size());
    // One count for every kind, the kinds' entries one after the other in the kinds' order.
    std::string answer = DemoAnswerHead(kDemoPanelRankingType, request);
    AppendField<WORD>(answer, kinds);
    AppendField<SHORT>(answer, static_cast<SHORT>(count));
    AppendField<SHORT>(answer, static_cast<SHORT>(candidates.size()));
    AppendField<SHORT>(answer, static_cast<SHORT>(asked));
    answer.resize(kDemoPanelEntriesAt, '\0');
    for (const WORD kind : kDemoRankingKinds)
        if (kinds & kind)
            AppendRankingEntries(model, walk, DemoRanked(model, walk, candidates, kind, period), 0, count,
                                 kind, period, answer);
    return answer;
}
