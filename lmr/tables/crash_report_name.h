#pragma once
// The file the crash handler appends its report to: the program's file with its extension replaced
// by "RPT". Only the file name is looked at, and a program without an extension of more than two
// characters gets ".RPT" appended, so the report never goes into the program file itself.
#include "platform/base/cstring.h"

CString CrashReportName(const CString& programPath);
