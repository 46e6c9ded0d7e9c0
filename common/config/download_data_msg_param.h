#pragma once
// The progress record sent as lParam of "ZOV_DOWNLOADDATA_MSG" with wParam 2: a state, a value (a
// total or an outcome), the count done so far, a text and its kind.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct DownloadDataMsgParam {
    LONG state = 0;
    LONG value = 0;
    LONG current = 0;
    CString text;
    LONG kind = 1;
};
