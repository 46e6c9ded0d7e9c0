#pragma once
// The alarm calculation: a worker that keeps passing over the alarms' picking requests, evaluating
// each active alarm's condition for each of its instruments and handing every hit to the receiver.
#include "common/formula/alarm_records.h"
#include "common/formula/selection_conditions.h"
#include "lmr/analysis/run_thread.h"
#include "lmr/analysis/stock_selection.h"

#include <memory>
#include <vector>

struct AlarmHit {
    int alarmIndex = -1;
    const StockUserInfo* stock = nullptr;
    // The alarm's condition as the user reads it; may hold CR LF pairs.
    CString description;
    const AlarmCalcData* link = nullptr;
};

class AlarmHitReceiver {
public:
    virtual ~AlarmHitReceiver() = default;
    // Called on the calculation's thread.
    virtual void OnAlarmHit(const AlarmHit& hit) = 0;
};

// Time as the calculation waits for it; tests give a clock of their own.
class AlarmClock {
public:
    virtual ~AlarmClock() = default;
    // Milliseconds from some fixed start.
    virtual DWORD Now() = 0;
    virtual void Sleep(DWORD ms) = 0;
};
AlarmClock& SystemAlarmClock();

class AlarmCalculation {
public:
    AlarmCalculation(std::vector<AlarmCalcData*> records, SelectionBarProvider& bars,
                     SelectionFormulas& formulas, AlarmHitReceiver& receiver,
                     AlarmClock& clock = SystemAlarmClock());
    AlarmCalculation(const AlarmCalculation&) = delete;
    AlarmCalculation& operator=(const AlarmCalculation&) = delete;
    ~AlarmCalculation();

    void Start();
    // Ends the worker at its next step; the records are left as they are.
    void Stop() { m_thread.Stop(); }
    void Wait() { m_thread.Wait(); }
    // The worker has ended its last step and exited.
    bool Exited() const { return m_thread.Exited(); }

    // The calculation itself, on the calling thread, until stopped.
    void RunAlarmCalculation();

private:
    // Waits ms in short slices; false when a stop came.
    bool Pause(DWORD ms);

    std::vector<AlarmCalcData*> m_records;
    // Each alarm's condition text, made on the caller's thread, which owns the formula tables.
    std::vector<CString> m_descriptions;
    SelectionBarProvider& m_bars;
    SelectionFormulas& m_formulas;
    AlarmHitReceiver& m_receiver;
    AlarmClock& m_clock;
    // Last: the run's thread ends before anything it uses goes.
    RunThread m_thread;
};
