#pragma once
// The day's expert questions and answers kept in "ExportOnline.dat" of the settings folder: section
// "Setting" key "Date" the day (YYYYMMDD), section "Data" one key per question line with its answer
// line as value, in file order. A question not yet answered has no value.
#include "platform/base/cstring.h"

inline constexpr const char* kExpertHistoryFile = "ExportOnline.dat";
inline constexpr const char* kUnanswered = "答:未回答";

struct ExpertHistory {
    LONG date = 0;
    // "question\r\nanswer\r\n\r\n" per entry.
    CString text;
};

ExpertHistory LoadExpertHistory(const CString& file);
// What the tab shows for a date filter (-1: any day): the entries of the file's day, else nothing.
CString ExpertHistoryFor(const CString& file, LONG dateFilter);
