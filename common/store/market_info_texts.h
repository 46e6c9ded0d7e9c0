#pragma once
// Per-instrument texts that some markets show beside their quotes: "NegativeIndex.ini" in the
// settings folder names the markets and their text files, whose section "INFO" holds the texts.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The key of a market in those files: its group in hexadecimal, last four digits, upper case.
CString GetMarketInfoKey(WORD market);
// Re-reads the configured markets and drops every loaded text.
void LoadNegativeIndexSettings();
// A server sent the file: every market whose key is that name, or whose text file is the name with
// ".ini" after it, reads its texts again at its next load.
void MarkMarketInfoChanged(const CString& fileName);
// load nonzero loads the market's texts (once), 0 drops them; 0 when nothing was done, else the number
// of markets whose texts are loaded.
int LoadStockInfoIni(WORD market, int load);
// The text stored under "<INFO key>-<item name>" for the market; empty when none is loaded.
void FindStockInfoText(LPCSTR key, WORD market, CString& text);
