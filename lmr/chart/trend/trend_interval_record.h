#pragma once
// The interval statistics the chart's statistics display asks a trend pane for: the range it wants
// (dates and clock times, or -1 dates for the visible minutes) and what the pane fills in.
#include "common/formula/formula_value.h"
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

// What the pane works out over the range; zeroed before each filling.
struct TrendIntervalFigures {
    CodeInfo code{};
    LONG count = 0;
    LONG firstPrice = 0;
    LONGLONG firstTime = 0;
    LONG highPrice = 0;
    LONGLONG highTime = 0;
    LONG lowPrice = 0;
    LONGLONG lowTime = 0;
    LONG lastPrice = 0;
    LONGLONG lastTime = 0;
    // The price before the range; the previous close when the range starts the day.
    LONG previousPrice = 0;
    // Volume times price over the range, / 10000.
    double amount = 0;
    double volume = 0;
    double averageSum = 0;
    FormulaValue capital;
};

struct TrendIntervalRecord {
    // YYYYMMDD; both -1 ask for the visible minutes.
    LONG beginDate = -1;
    LONG endDate = -1;
    // HHMM; a negative value is filled in from the range.
    LONG beginTime = -1;
    LONG endTime = -1;
    LONG fromSlot = 0;
    LONG toSlot = 0;
    TrendIntervalFigures figures;
};
