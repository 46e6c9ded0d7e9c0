#pragma once
// The statistics of a run of K-line bars: what the stage-statistics command asks a K-line figure
// for and hands on to the interval-statistics dialog. The record lives in memory only and is copied
// whole between the page, the pane, the figure and the dialog; the time fields are 64-bit, so its
// size is the natural one of its fields.
#include "common/formula/formula_value.h"
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

#include <ctime>

struct IntervalStatRecord {
    // In: the first and the last date of the interval, or both -1 for the last box dragged over
    // the bars; out: the first and last bar's dates when they came in below 19900101.
    int startDate = 0;
    int endDate = 0;
    // The dialog's clock-time bounds of a tick range; the figure leaves them alone.
    int rangeStartTime = 0;
    int rangeEndTime = 0;
    // The time of day (hhmm) of the first and the last bar, -1 for day periods; the dialog's.
    int startTime = -1;
    int endTime = -1;
    // Out: the first bar of the interval and one past its last.
    int startIndex = 0;
    int endIndex = 0;
    // 1: the interval is the first bars of the series, as many as the view holds.
    BYTE mode = 0;
    // Out, from here to the end: zeroed before the figure fills them.
    CodeInfo code{};
    int count = 0;
    int open = 0;
    time_t openTime = 0;
    // Left 0 when no bar had a high (or a low).
    int high = 0;
    time_t highTime = 0;
    int low = 0;
    time_t lowTime = 0;
    int close = 0;
    time_t closeTime = 0;
    // The first bar's flags word when above 0, else the close before the interval (the first bar's
    // open when the interval starts at the first bar).
    int reference = 0;
    double amount = 0;
    double volume = 0;
    double closeSum = 0;
    // The instrument's circulating capital.
    FormulaValue capital;

    // Everything the figure writes, back to its empty state.
    void ClearResults() {
        code = CodeInfo{};
        count = open = high = low = close = reference = 0;
        openTime = highTime = lowTime = closeTime = 0;
        amount = volume = closeSum = 0;
        capital = FormulaValue();
    }
};
