#include "lmr/tables/crash_report_name.h"

CString CrashReportName(const CString& programPath) {
    const int backslash = programPath.ReverseFind('\\');
    const int slash = programPath.ReverseFind('/');
    const int nameStart = (backslash > slash ? backslash : slash) + 1;
    const int dot = programPath.ReverseFind('.');
    if (dot >= nameStart && programPath.GetLength() - dot - 1 > 2)
        return programPath.Left(dot + 1) + "RPT";
    return programPath + ".RPT";
}
