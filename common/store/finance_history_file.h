#pragma once
// The dated financial records of one instrument, 486 bytes each, kept as "<code>.dat" in the
// FinancialData folder; the formula engine's data source reads them back through here.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

// The FinancialData folder kind of GetUserPath.
constexpr int kUserPathFinancialData = 14;

// The folder, followed by the code and ".dat" when a code is given.
CString GetFinanceHistoryPath(LPCSTR code);
// The instrument's records in report-date order; a code "003xxx" is read from "600xxx.dat". False for a
// code that cannot stay one file name, a missing file, an unreadable one, or one whose length is not
// a positive multiple of the record size.
bool LoadFinanceHistory(LPCSTR code, std::vector<BYTE>& bytes);
