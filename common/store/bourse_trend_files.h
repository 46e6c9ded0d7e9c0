#pragma once
// The code-indexed intraday file of each market, opened for the market's current record table.
#include "platform/base/win_types.h"

class CUOBourseInfo;

// Creates the market's trend file object when it has none and indexes it for the market's records;
// with reload a file of another trading date is dropped first and the index rebuilt. FALSE for a null
// market, a market without records or a file that cannot be indexed.
BOOL OpenBourseTrendFile(CUOBourseInfo* market, BOOL reload);
// OpenBourseTrendFile of every registered market, without reload.
void OpenAllBourseTrendFiles();
// Closes and frees the trend file object of every registered market (before the markets are freed).
void CloseAllBourseTrendFiles();
