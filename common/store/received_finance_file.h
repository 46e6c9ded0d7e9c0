#pragma once
// The finance and ex-rights files the server sends ("curfinance.fin", "exright.dat") go into the
// program-wide tables and their own files, and the trading date of the install is noted.
#include "platform/base/win_types.h"

// 1 when the name is one of the two files (in any letter case), else 0. A file without one whole
// record leaves the tables and their files as they were.
int InstallReceivedFinanceFile(const BYTE* data, int length, LPCSTR fileName);
