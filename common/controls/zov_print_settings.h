#pragma once
// The page margins and the title that the print preview lets the user type and that the views'
// printing reads when it lays out and heads a page. One record for the process.
#include "platform/base/cstring.h"

struct ZovPrintSettings {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // Empty: the view prints its own title.
    CString title;
};

ZovPrintSettings& GetPrintSettings();
