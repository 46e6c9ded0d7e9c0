#pragma once
// The page frame as the formula data source's host window: the bars of another instrument from the
// local store, its finance record, its ex-rights list and its latest quote, which formulas that
// read other instruments (an arbitrage pair's legs, an index) fetch through "Compile Data".
#include "platform/base/win_types.h"

// The frame window that answers the data source from now on.
void RegisterFormulaHostWindow(HWND frame);
// When the frame is the registered one, the program's main window takes its place (it hands the
// requests to the active page frame); a closed frame is never asked again.
void ReleaseFormulaHostWindow(HWND frame);

// False when the kind is not a host data request or has no argument; else *answer is its answer,
// valid until the next request of the same kind.
bool AnswerFormulaHostData(WPARAM kind, LPARAM data, LRESULT* answer);
