#include "lmr/analysis/alarm_calculation.h"

#include "common/formula/condition_texts.h"
#include "lmr/analysis/selection_evaluator.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr DWORD kShortestStepMs = 50;
constexpr DWORD kLongestStepMs = 500;
// A wait is cut into slices this long, so that a stop is seen within one of them.
constexpr DWORD kSliceMs = 50;

class SteadyAlarmClock : public AlarmClock {
public:
    DWORD Now() override {
        return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now().time_since_epoch())
                                      .count());
    }
    void Sleep(DWORD ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

// An alarm's request names its conditions without the bits that say which one runs (the library
// sets only the alarm bit): its formula condition when it has one, else its combined condition.
StockPickRequest AlarmRunRequest(const StockPickRequest& request) {
    StockPickRequest run = request;
    if ((run.options & PickByAlarm) && !(run.options & (PickSingleCondition | PickCombinedCondition)))
        run.options |= run.single ? PickSingleCondition : PickCombinedCondition;
    return run;
}

} // namespace

AlarmClock& SystemAlarmClock() {
    static SteadyAlarmClock clock;
    return clock;
}

AlarmCalculation::AlarmCalculation(std::vector<AlarmCalcData*> records, SelectionBarProvider& bars,
                                   SelectionFormulas& formulas, AlarmHitReceiver& receiver, AlarmClock& clock)
    : m_records(std::move(records)), m_bars(bars), m_formulas(formulas), m_receiver(receiver),
      m_clock(clock) {
    for (const AlarmCalcData* record : m_records)
        m_descriptions.push_back(
            record && record->request ? DescribePickCondition(AlarmRunRequest(*record->request)) : CString());
}

AlarmCalculation::~AlarmCalculation() = default;

void AlarmCalculation::Start() {
    m_thread.Start([this] {
        RunAlarmCalculation();
        m_thread.MarkExited();
    });
}

bool AlarmCalculation::Pause(DWORD ms) {
    while (ms > 0 && !m_thread.Stopped()) {
        const DWORD slice = std::min(ms, kSliceMs);
        m_clock.Sleep(slice);
        ms -= slice;
    }
    return !m_thread.Stopped();
}

void AlarmCalculation::RunAlarmCalculation() {
    // Each alarm's condition is bound to its formulas once, and the entries laid out, at the start.
    std::vector<std::unique_ptr<SelectionEvaluator>> evaluators;
    LONG entry = 0;
    for (AlarmCalcData* record : m_records) {
        auto evaluator = std::make_unique<SelectionEvaluator>();
        if (!record || !record->request || !evaluator->Prepare(AlarmRunRequest(*record->request), m_formulas))
            evaluator.reset();
        evaluators.push_back(std::move(evaluator));
        if (record) {
            record->firstEntry = entry;
            entry += static_cast<LONG>(record->instruments.size());
            record->endEntry = entry;
        }
    }
    AlarmCalcData* first = m_records.empty() ? nullptr : m_records.front();
    while (!m_thread.Stopped() && first) {
        const DWORD passStart = m_clock.Now();
        for (size_t a = 0; a < m_records.size(); ++a) {
            AlarmCalcData* record = m_records[a];
            if (!record || !record->active || !evaluators[a])
                continue;
            const DWORD step =
                std::clamp(static_cast<DWORD>(record->instruments.size()), kShortestStepMs, kLongestStepMs);
            for (StockUserInfo* stock : record->instruments) {
                if (m_thread.Stopped())
                    return;
                double value = MissingValue;
                if (stock && evaluators[a]->Picks(*stock, m_bars, record->request->endDate, value)) {
                    AlarmHit hit;
                    hit.alarmIndex = static_cast<int>(a);
                    hit.stock = stock;
                    hit.description = m_descriptions[a];
                    hit.link = record;
                    m_receiver.OnAlarmHit(hit);
                }
                if (!Pause(step))
                    return;
            }
        }
        ++first->passCount;
        const DWORD elapsed = m_clock.Now() - passStart;
        // At least a second, so that a set without active alarms never spins.
        const DWORD period = static_cast<DWORD>(std::max<LONG>(first->period, 1)) * 1000;
        if (elapsed < period && !Pause(period - elapsed))
            return;
    }
}
