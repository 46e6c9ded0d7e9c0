#pragma once
// The per-instrument calculation request of a trading-system test: the test driver names the
// instrument, the formula, three output lines and the dates; the answering side points the request
// at the instrument's bars and fills the three signal series. Also the driver's notification target.
#include "common/stock/bar_records.h"
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CExpression;
struct FormulaValue;

// The most values a signal series may hold: years of one-minute bars, and far from an allocation
// that a stored day count could otherwise ask for.
constexpr int kMaxSignalCapacity = 1 << 22;

class TExchSignalArrays {
public:
    TExchSignalArrays() = default;
    TExchSignalArrays(const TExchSignalArrays&) = delete;
    TExchSignalArrays& operator=(const TExchSignalArrays&) = delete;
    ~TExchSignalArrays() { Free(); }

    // Three arrays of capacity entries; on failure (or a capacity outside 1..kMaxSignalCapacity)
    // nothing stays allocated and capacity is 0.
    bool Allocate(int newCapacity);
    void Free();
    // Line arrays exist, capacity is above 0 and no count exceeds it.
    bool IsValid() const;
    // which 1 is line 2, 2 is line 3, anything else line 1. Copies value and flags of count values;
    // 0 without values or target, or when count is outside 0..capacity.
    int SetSeries(const FormulaValue* values, int count, int which);
    // 0 for a missing or invalid source.
    int CopyFrom(const TExchSignalArrays* source);

    // Line index 0..2 for which as SetSeries reads it.
    static int LineIndex(int which) { return which == 1 ? 1 : which == 2 ? 2 : 0; }

    int tag = 0;
    int capacity = 0;
    int counts[3] = {0, 0, 0};
    FormulaValue* lines[3] = {nullptr, nullptr, nullptr};
};

class TExchCalcRequest {
public:
    TExchCalcRequest() = default;
    // Every field; then its own signal arrays and a copy of the source's bars.
    TExchCalcRequest(const TExchCalcRequest& other);
    TExchCalcRequest& operator=(const TExchCalcRequest&) = delete;
    ~TExchCalcRequest() { Release(ownsBars); }

    // New signal arrays of barCount values and, for n > 0, n bars that the request owns.
    bool Allocate(int n);
    // Drops the signal arrays, and the bars when ownBars is set.
    void Release(int ownBars);
    // Forgets the bars without deleting them and frees the three series.
    void Clear();

    const CodeInfo* code = nullptr;
    CExpression* formula = nullptr;
    CString lineName1;
    CString lineName2;
    CString lineName3;
    // YYYYMMDD.
    int endDate = 0;
    int startDate = 0;
    // Capacity of each signal series.
    int barCount = 0;
    int dayRecordCount = 0;
    int requestOption = 1;
    int period = 1;
    // The first bar of the test interval; the answering side's, unless the request owns them.
    StockDay* dayRecords = nullptr;
    TExchSignalArrays* signals = nullptr;
    int readOption = 0;
    // The parameter values to evaluate with, one per formula parameter in order; null for the
    // formula's own. The answering side applies them for this evaluation only and puts the formula's
    // values back before it answers, so a test never changes the formula that charts draw.
    const double* paramValues = nullptr;
    int paramCount = 0;

private:
    bool ownsBars = false;
};

// Bars of one trading day in the period of the given code: 240, 48, 16, 8 and 4 for the minute
// periods, 1 from the day up.
int BarsPerDayOfPeriod(int period);

class TExchNotify {
public:
    bool IsActive() const;
    // The window's answer, or 1 when the target is not active.
    LRESULT Notify(WPARAM wParam, LPARAM lParam) const;

    HWND window = nullptr;
    UINT message = 0;
    int enabled = 1;
};
