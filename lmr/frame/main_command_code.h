#pragma once
// The page commands that embedded pages send with "ZOV_GET_ZOVMAIN" sub-codes 115 to 138, turned into
// the command code the frame's page-command operation acts on (the code of the usage report). Some
// sub-codes name their command by the text: the text then becomes "0", or takes the extra text's
// place (the extra text becoming "0"). "-1" for a sub-code not listed or a text that names nothing.
#include "platform/base/cstring.h"

CString MapMainCommandCode(int code, CString& text, CString& extra);
