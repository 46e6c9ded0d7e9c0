#pragma once
// The two program-wide tables beside the code tables, keyed by the six-character stock code: the
// latest financial figures ("curfinance.fin") and the ex-rights events ("default.PWR"), both in the
// Setting folder. A load replaces the whole table; naming the table's own file saves it instead.
#include "common/stock/finance_records.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class BoundedBytes;
struct CodeInfo;

using ExRightsList = CArray<ChuQuanData*, ChuQuanData*>;

constexpr int kFinanceFileHeader = 8;
constexpr int kFinanceFileRecord = 166;
constexpr int kExRightsFileHeader = 12;
constexpr int kExRightsBlockHead = 16;
constexpr int kExRightsFileEvent = 20;

// The full paths of the two files.
CString GetFinanceFilePath();
CString GetExRightsFilePath();

// Loads from path (the finance file when empty; an outside file is also copied over the finance
// file) and returns the entry count; a path naming the finance file (in any letter case) saves the
// table there and returns 0. The first record of a code wins.
int LoadFinanceData(LPCSTR path);
// Frees every entry; with deleteTable the table itself. 0.
int ReleaseFinanceData(int deleteTable);
HisFinanceData* FindFinanceData(const CodeInfo* code);
// Enters the entry under the code (creating the table when missing); false, and the entry stays
// the caller's, when the code already has one.
bool AddFinanceEntry(const CodeInfo* code, HisFinanceData* entry);

// As LoadFinanceData, for the ex-rights table; the first block of a code wins, and a loaded file's
// latest ex-date goes into the profile ("LastUpdated", "exright.dat"). Events with a value that is
// not a finite number are left out. replaced, when given, says whether the events the table held
// were freed: an outside file that does not read whole, and a save, keep them.
int LoadExRightsFile(LPCSTR path, bool* replaced = nullptr);
int ReleaseExRightsData(int deleteTable);
// An ex-rights event of 20 bytes, as the file keeps it and the server sends it: a date, whose form
// the caller reads into date, then the bonus, rights ratio, rights price and dividend as floats; its
// terms computed.
ChuQuanData ExRightsEventAt(const BoundedBytes& event, LONG date);
// As AddFinanceEntry, for a code's event list.
bool AddExRightsList(const CodeInfo* code, ExRightsList* list);
// The code's events, an empty stored list when it has none; null for a null code or without table.
ExRightsList* GetExRightsData(const CodeInfo* code);
// Copies the code's event pointers (still the table's) into out; the number copied.
int CopyExRightsData(const CodeInfo* code, ExRightsList* out);
