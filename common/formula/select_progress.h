#pragma once
// What the program's selection run reports to the window that asked for it after each instrument:
// shared by the run and the picking windows of the formula library that read it.
#include "common/formula/calc_job_param.h"
#include "common/formula/formula_value.h"

// The result of one picked (or, when ranking, every) instrument. It begins as the analysis runs'
// result record (the instrument and its value sets), so the analysis grids take it as theirs.
struct SelectResult : CalcStockResult {
    double value = MissingValue;
};

// The record sent with wParam 4 after each instrument.
struct SelectProgress {
    BYTE reserved[24] = {};
    int total = 0;
    int done = 0;
    // Null when the instrument was not picked.
    SelectResult* result = nullptr;
};

// wParam of the "Compile Data" messages the run sends.
constexpr WPARAM SelectionStep = 4;
constexpr WPARAM SelectionEnd = 5;
