#pragma once
// The process-wide capability word that the terminal stores from the quote server's identification
// at login. Bit kServerServesStandardPeriods: the server serves the day, five-minute and one-minute
// periods itself, so the local store only serves and keeps those.
#include "platform/base/win_types.h"

#include <atomic>

constexpr WORD kServerServesStandardPeriods = 0x2000;

// Written by the login handling, read by the store's worker threads.
extern std::atomic<WORD> ServerCapabilityWord;

// 1 when the server serves the period itself: only with kServerServesStandardPeriods set, and then for
// the day unit with multiple 0, 1, 7, 30, 90 or 360, five minutes with 0, 1, 3, 6 or 12, and one
// minute with 0 or 1.
int IsServerPeriod(WORD unit, int multiple);
