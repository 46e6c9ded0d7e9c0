#include "lmr/tables/crash_report_name.h"

CString CrashReportName(const CString& programPath) {
    const int nameStart = programPath.ReverseFind('\\') + 1;
    const int dot = programPath.ReverseFind('.');
    if (dot >= nameStart && programPath.GetLength() - dot - 1 > 2)
        return programPath.Left(dot + 1) + "RPT";
    return programPath + ".RPT";
}
