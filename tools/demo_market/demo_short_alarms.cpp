#include "tools/demo_market/demo_short_alarms.h"

#include "common/stock/demo_init_packet.h"
#include "platform/base/bounded_bytes.h"
#include "tools/demo_market/demo_intraday.h"
#include "tools/demo_market/demo_quote_entries.h"

#include <algorithm>

namespace {

// The request's body: four ints from 20, the mask second and the most events fourth.
constexpr size_t kDemoMaskAt = 24;
constexpr size_t kDemoMostAt = 32;
constexpr size_t kDemoAlarmsAt = 20;
// A trade this many times the day's average point is a large one.
constexpr DWORD kDemoLargeTradeFactor = 4;

// Seconds since 1970 of a clock minute of a Shanghai day.
LONG DemoEventTime(LONG date, int clock) {
    return static_cast<LONG>(DemoDaysSince1970(date) * 86400 + (clock - 8 * 60) * 60);
}

DemoShortAlarm DemoAlarm(const DemoInstrument& stock, DWORD flags, LONG time, LONG price, double value) {
    return {MakeBlankPaddedCode(stock.market, stock.code), flags, time, price, static_cast<float>(value)};
}

// One share's events of the day: its sharpest rise and fall between two points, its largest trade
// when it stands out, and its limits when it reached them.
void AppendDayAlarms(const DemoModel& model, int at, std::vector<std::pair<int, DemoShortAlarm>>& out) {
    const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(at)];
    const StockDay& bar = model.DayBars(at).back();
    const DemoDayPath path = DemoPathOfDay(model, at, bar);
    // A day cut at its opening has no move yet.
    if (path.prices.size() < 2)
        return;
    const LONG reference = model.PreviousClose(at);
    size_t rise = 1, fall = 1, largest = 1;
    for (size_t p = 1; p < path.prices.size(); ++p) {
        const LONG move = path.prices[p] - path.prices[p - 1];
        if (move > path.prices[rise] - path.prices[rise - 1])
            rise = p;
        if (move < path.prices[fall] - path.prices[fall - 1])
            fall = p;
        if (path.volumes[p] > path.volumes[largest])
            largest = p;
    }
    const auto add = [&](size_t point, DWORD flags, double value) {
        const int clock = DemoPointClockOf(stock.cls, static_cast<int>(point));
        out.emplace_back(clock, DemoAlarm(stock, flags, DemoEventTime(model.TradeDate(), clock),
                                          path.prices[point], value));
    };
    const auto percent = [&](size_t p) { return (path.prices[p] - path.prices[p - 1]) * 100.0 / reference; };
    add(rise, kDemoEventRocket, percent(rise));
    add(fall, kDemoEventDive, percent(fall));
    if (path.volumes[largest] > kDemoLargeTradeFactor * bar.volume / path.volumes.size())
        add(largest, kDemoEventLargeTrade, path.volumes[largest]);
    for (size_t p = 0; p < path.prices.size(); ++p) {
        if (path.prices[p] >= DemoLimitUp(reference)) {
            add(p, kDemoEventLimitUp, path.prices[p] / 1000.0);
            break;
        }
        if (path.prices[p] <= DemoLimitDown(reference)) {
            add(p, kDemoEventLimitDown, path.prices[p] / 1000.0);
            break;
        }
    }
}

} // namespace

std::vector<DemoShortAlarm> DemoDayAlarms(const DemoModel& model) {
    std::vector<std::pair<int, DemoShortAlarm>> timed;
    for (size_t i = 0; i < model.Instruments().size(); ++i) {
        const int at = static_cast<int>(i);
        const std::vector<StockDay>& bars = model.DayBars(at);
        if (model.Instruments()[i].cls == DemoClass::ExchangeStock && !bars.empty() &&
            bars.back().date == static_cast<DWORD>(model.TradeDate()))
            AppendDayAlarms(model, at, timed);
    }
    std::stable_sort(timed.begin(), timed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<DemoShortAlarm> alarms;
    for (const auto& [clock, alarm] : timed)
        alarms.push_back(alarm);
    return alarms;
}

std::vector<DemoShortAlarm> DemoStepAlarms(const DemoModel& model, const DemoLiveWalk& walk,
                                           const std::vector<int>& moved, LONG time) {
    std::vector<DemoShortAlarm> alarms;
    for (const int at : moved) {
        const DemoInstrument& stock = model.Instruments()[static_cast<size_t>(at)];
        if (stock.cls != DemoClass::ExchangeStock)
            continue;
        const LONG reference = model.PreviousClose(at);
        const LONG price = walk.Price(at), before = walk.PriceStepsAgo(at, 1);
        const LONG step =
            std::max<LONG>(DemoTraitsOf(stock.cls).tick, reference / DemoTraitsOf(stock.cls).stepDivisor);
        const double percent = (price - before) * 100.0 / reference;
        if (price >= DemoLimitUp(reference) && before < price)
            alarms.push_back(DemoAlarm(stock, kDemoEventLimitUp, time, price, price / 1000.0));
        else if (price <= DemoLimitDown(reference) && before > price)
            alarms.push_back(DemoAlarm(stock, kDemoEventLimitDown, time, price, price / 1000.0));
        else if (price - before >= 2 * step)
            alarms.push_back(DemoAlarm(stock, kDemoEventRocket, time, price, percent));
        else if (before - price >= 2 * step)
            alarms.push_back(DemoAlarm(stock, kDemoEventDive, time, price, percent));
    }
    return alarms;
}

std::string DemoShortAlarmAnswer(const BYTE* request, const std::vector<DemoShortAlarm>& alarms) {
    std::string answer = DemoAnswerHead(kDemoShortAlarmType, request);
    AppendField<WORD>(answer, static_cast<WORD>(alarms.size()));
    answer.resize(kDemoAlarmsAt, '\0');
    answer.append(reinterpret_cast<const char*>(alarms.data()), alarms.size() * sizeof(DemoShortAlarm));
    return answer;
}

DWORD DemoAlarmMask(const BYTE* request, size_t length) {
    return BoundedBytes(request, length).Field<DWORD>(kDemoMaskAt);
}

std::string DemoDayAlarmAnswer(const DemoModel& model, const BYTE* request, size_t length) {
    if (request == nullptr || length < kDemoMostAt + 4)
        return {};
    const DWORD mask = DemoAlarmMask(request, length);
    const LONG most = std::clamp<LONG>(BoundedBytes(request, length).Field<LONG>(kDemoMostAt), 0, 0xFFFF);
    std::vector<DemoShortAlarm> alarms;
    for (const DemoShortAlarm& alarm : DemoDayAlarms(model))
        if (mask == 0 || (alarm.flags & mask))
            alarms.push_back(alarm);
    if (alarms.size() > static_cast<size_t>(most))
        alarms.erase(alarms.begin(), alarms.end() - most);
    return DemoShortAlarmAnswer(request, alarms);
}
