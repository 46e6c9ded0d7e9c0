#pragma once
// The main frame's pushed price list (answer 0x0A02): the status bar's tickers and the user-defined
// contract window both take its entries.
#include "platform/base/win_types.h"

// While the status bar is up: each entry to its ticker and to the contract window's items of its
// code, then the whole answer to the bar. The number of entries taken.
int TakeIndexQuoteAnswer(const BYTE* answer, int length);
