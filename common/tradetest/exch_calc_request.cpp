/*
 * Manages the memory of a calculation request and its three signal series, and sends messages to a
 * notification window. A request deletes its signal arrays itself, while its bars are either owned
 * or borrowed; ownsBars records which, and the destructor, Allocate and Clear go by it before
 * deleting them. Allocate sizes the signal arrays from barCount, so that field must be set first.
 * Copying gives the new request its own bars and series.
 */
#include "common/tradetest/exch_calc_request.h"

#include "common/formula/formula_value.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstring>
#include <new>

bool TExchSignalArrays::Allocate(int newCapacity) {
    Free();
    if (newCapacity < 1 || newCapacity > kMaxSignalCapacity)
        return false;
    for (FormulaValue*& line : lines) {
        line = new (std::nothrow) FormulaValue[static_cast<size_t>(newCapacity)];
        if (!line) {
            Free();
            return false;
        }
    }
    capacity = newCapacity;
    return true;
}

void TExchSignalArrays::Free() {
    for (int i = 0; i < 3; ++i) {
        delete[] lines[i];
        lines[i] = nullptr;
        counts[i] = 0;
    }
    capacity = 0;
}

bool TExchSignalArrays::IsValid() const {
    return lines[0] && lines[1] && lines[2] && capacity > 0 && counts[1] <= capacity && counts[2] <= capacity;
}

int TExchSignalArrays::SetSeries(const FormulaValue* values, int count, int which) {
    const int line = LineIndex(which);
    if (!values || !lines[line] || count < 0 || count > capacity)
        return 0;
    for (int i = 0; i < count; ++i) {
        lines[line][i].Release();
        lines[line][i].value = values[i].value;
        lines[line][i].flags = values[i].flags;
    }
    counts[line] = count;
    return 1;
}

int TExchSignalArrays::CopyFrom(const TExchSignalArrays* source) {
    // IsValid bounds the second and third counts, so the first is compared here.
    if (!source || !source->IsValid() || source->counts[0] > source->capacity)
        return 0;
    tag = source->tag;
    if (Allocate(source->capacity)) {
        SetSeries(source->lines[1], source->counts[1], 1);
        SetSeries(source->lines[2], source->counts[2], 2);
        SetSeries(source->lines[0], source->counts[0], 0);
    }
    return 1;
}

TExchCalcRequest::TExchCalcRequest(const TExchCalcRequest& other)
    : code(other.code), formula(other.formula), lineName1(other.lineName1), lineName2(other.lineName2),
      lineName3(other.lineName3), endDate(other.endDate), startDate(other.startDate),
      barCount(other.barCount), requestOption(other.requestOption), period(other.period),
      readOption(other.readOption), paramValues(other.paramValues), paramCount(other.paramCount) {
    // The bars copied are the ones the source holds, not as many as its first series counts.
    const int bars = other.dayRecords ? other.dayRecordCount : 0;
    // Allocate needs barCount for the signal arrays, and the initialiser list has already copied
    // it; CopyFrom then resizes them to the capacity of a valid source.
    if (!Allocate(bars))
        return;
    if (bars > 0)
        std::memcpy(dayRecords, other.dayRecords, sizeof(StockDay) * static_cast<size_t>(bars));
    signals->CopyFrom(other.signals);
}

bool TExchCalcRequest::Allocate(int n) {
    // Earlier arrays and owned bars go first, so repeated calls do not leak; borrowed bars are not
    // deleted.
    Release(ownsBars);
    signals = new TExchSignalArrays;
    signals->Allocate(barCount);
    if (n > 0) {
        dayRecords = new (std::nothrow) StockDay[static_cast<size_t>(n)];
        if (!dayRecords)
            return false;
        ownsBars = true;
        dayRecordCount = n;
    }
    return true;
}

void TExchCalcRequest::Release(int ownBars) {
    delete signals;
    signals = nullptr;
    if (ownBars) {
        delete[] dayRecords;
        dayRecords = nullptr;
        ownsBars = false;
    }
    // Borrowed bars keep their pointer but the count drops to 0, so a reader that goes by the
    // count sees none.
    dayRecordCount = 0;
}

void TExchCalcRequest::Clear() {
    if (ownsBars)
        delete[] dayRecords;
    ownsBars = false;
    dayRecords = nullptr;
    dayRecordCount = 0;
    if (signals)
        signals->Free();
}

int BarsPerDayOfPeriod(int period) {
    // With 240 one-minute bars in a day, 48, 16, 8 and 4 mean bars of 5, 15, 30 and 60 minutes, as
    // in 240 / 48 = 5.
    switch (period) {
    case 1:
        return 240;
    case 2:
        return 48;
    case 3:
        return 16;
    case 4:
        return 8;
    case 5:
        return 4;
    default:
        return 1;
    }
}

bool TExchNotify::IsActive() const {
    return enabled != 0 && window && ::IsWindow(window);
}

LRESULT TExchNotify::Notify(WPARAM wParam, LPARAM lParam) const {
    if (!IsActive())
        return 1;
    // SendMessage returns only after the window has handled the message, so the caller waits here.
    return ::SendMessage(window, message, wParam, lParam);
}
