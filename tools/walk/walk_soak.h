#pragma once
// The soak: the program on the demo market with quotes pushing, on the running clock, through a loop
// that shows the report, the K-line and the intraday page in turn and opens and closes each of a set
// of windows (the first that the main menu's commands open and that close again) round after round,
// resting on a page after each round. At each rest it notes the process's memory (resident, and the
// heap the sanitizer counts) and the main thread's share of a core. After the warm-up the resident
// memory on each page must stay within a tenth of what it was at the page's first rest after the
// warm-up, and the resting main thread under a tenth of a core. At the end of the warm-up and at the
// end it has the sanitizer write the heap's allocation sites, and the leaks at the end, into the
// error stream, so a growth names where it comes from. soak.csv holds the samples, soak-summary.txt
// the verdict.
#include "platform/window/window_api.h"

#include <string>

struct SoakPlan {
    int seconds = 3600;
    int warmSeconds = 300;
    int rounds = 50;
    int windows = 20;
    int restSeconds = 10;
    // The bound of the resting main thread's share of a core; 0 only measures it, for a machine whose
    // speed is not known (a slower processor takes a bigger share for the same work).
    double restingCpuPercent = 10;
};

// Reads the plan from LMR_SOAK_SECONDS, LMR_SOAK_WARM_SECONDS, LMR_SOAK_ROUNDS, LMR_SOAK_WINDOWS,
// LMR_SOAK_REST_SECONDS and LMR_SOAK_CPU_PERCENT, each defaulting to the plan's own.
SoakPlan ReadSoakPlan();

// Runs the soak; true when its memory and processor held.
bool RunSoak(const SoakPlan& plan, HWND main, const std::string& folder);
