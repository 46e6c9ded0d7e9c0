#pragma once
// The report tab styles the user sees by name and the tab files keep as sections: "沪深股票" is
// section "1000", "香港股市" "2000", "国内期货" "4000", "国际指数" "5000", "外汇市场" "8000"; any other
// name is its own section. Both tab files hold one section per style and one key per tab:
// caption = tab code.
#include "platform/base/cstring.h"

// The system's tab file and the user's, in the settings folder.
CString ReportTabIniPath();
CString ReportTabUsrIniPath();

// The name a section is shown under.
CString ReportTabStyleName(const CString& section);
// The section a style name is kept under.
CString ReportTabStyleSection(const CString& name);
