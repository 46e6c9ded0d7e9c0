#pragma once
// A code and a text in one object, sent as lParam of "ZOV_DOWNLOADDATA_MSG" with wParam 8 to carry
// one line of the install log.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

struct CodeTextItem {
    BYTE nCode = 0;
    CString strText;
};
