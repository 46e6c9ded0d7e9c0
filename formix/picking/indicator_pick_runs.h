#pragma once
// The library's side of the indicator picking runs. The picking window closes as soon as it has
// handed its run to the program, while the program's worker still reads the request, its range and
// its conditions; so the run is a record of its own holding copies of all of them, kept here until
// the program reports the run's end ("Compile Data" 5) to the hidden window of this service, the
// window that hands the runs over.
#include "formix/picking/picking_settings.h"

#include "common/formula/selection_conditions.h"

#include <memory>

struct IndicatorPickRun {
    IndicatorPickRun() = default;
    IndicatorPickRun(const IndicatorPickRun&) = delete;
    IndicatorPickRun& operator=(const IndicatorPickRun&) = delete;
    ~IndicatorPickRun() { FreeStockAreas(range); }

    StockPickRequest request;
    StockAreaList range;
    CString name;
    SingleSelCondition single;
    UnionSelCondition combined;
};

// Points the run's request at the run's own range, name and conditions (those the request named)
// and hands it to the program with code 29866, sent from the service's window. The record is kept
// until the run's end; without a program window it is dropped and false returned.
bool StartIndicatorPick(HWND host, std::unique_ptr<IndicatorPickRun> run);
// The window the runs are handed over from and their ends reported to; null before the first run.
HWND IndicatorPickReceiver();
// The runs handed over whose end has not been reported.
size_t IndicatorPicksRunning();
// Asks the program to stop (code 9) and serves messages until every run has reported its end (the
// runs of a program window that went are dropped); then the service's window goes. The library calls
// it when it closes.
void StopIndicatorPicks();
