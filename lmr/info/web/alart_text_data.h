#pragma once
// One alarm text as the alarm pop-up shows it: the text (markup of the alarm's own making), the
// instrument it is about and the chart period it fired on.
#include "common/stock/code_info.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct AlartTextData {
    CString text;
    CodeInfo code{};
    LONG period = 0;
};
