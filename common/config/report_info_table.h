#pragma once
// The report-information table: the lines the quote server sends under the report-information path
// ("%s报表资讯路径"), which the report tables read their information rows from. One table for the
// process; each answer replaces it whole.
#include "platform/base/cstring.h"

#include <vector>

// The text's "\r\n"-separated lines become the table; the number of lines, 0 (an empty table) for
// an empty text.
int ReplaceReportInfoTable(const char* text, int length);
const std::vector<CString>& GetReportInfoTable();
