#pragma once
// What a target sets up once for its whole run (the demo markets, their day files, the column
// dictionary) and frees when the run ends, so that the leak check at exit reports only what the
// inputs left behind. Set these up before anything that points into them: what is built later is
// gone first at exit.
#include <cstdlib>

#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/bourse_trend_files.h"
#include "lmr/grid/column_dictionary.h"

inline void UseDemoMarketsForTheRun() {
    RegisterDemoMarkets();
    std::atexit(FreeAllBourseInfo);
}

// The demo markets with the day files the store keeps open for each of them.
inline void UseDemoMarketsAndTrendFilesForTheRun() {
    UseDemoMarketsForTheRun();
    OpenAllBourseTrendFiles();
    // Registered after the markets' own release, so it runs before it.
    std::atexit(CloseAllBourseTrendFiles);
}

// The grid's column dictionary with its built-in groups. At exit it is written back to the column
// property file of the program folder, as the program does at shutdown.
inline void UseColumnDictionaryForTheRun() {
    InstallColumnDictionary();
    BuildColumnDictionary();
    std::atexit(FreeColumnDictionary);
}
