/*
 * Translates between style names and sections by searching one table in either direction, and
 * builds the paths of the two tab files. Text found in no row passes through unchanged both ways,
 * so a name outside the table survives being stored and shown again.
 */
#include "lmr/tables/report_tab_styles.h"

#include "common/config/user_path.h"

namespace {

struct ReportTabStyle {
    const char* section;
    const char* name;
};

constexpr ReportTabStyle kReportTabStyles[] = {
    {"1000", "沪深股票"}, {"2000", "香港股市"}, {"4000", "国内期货"},
    {"5000", "国际指数"}, {"8000", "外汇市场"},
};

} // namespace

CString ReportTabStyleName(const CString& section) {
    for (const ReportTabStyle& style : kReportTabStyles)
        if (section == style.section)
            return style.name;
    return section;
}

CString ReportTabStyleSection(const CString& name) {
    for (const ReportTabStyle& style : kReportTabStyles)
        if (name == style.name)
            return style.section;
    return name;
}

CString ReportTabIniPath() {
    return GetUserPath(kUserPathSettings, 0) + "ReportTab.ini";
}

CString ReportTabUsrIniPath() {
    return GetUserPath(kUserPathSettings, 0) + "ReportTabUsr.ini";
}
