#pragma once
// The usual request of the objects beside a chart: the 20-byte head naming the requester and the
// instrument, the instrument's code as the first entry, the remaining bytes zero.
#include "common/stock/code_info.h"
#include "platform/base/win_types.h"

class CUOBase;

// A zero-filled packet of size bytes (at least 28), freed with delete[].
BYTE* NewCodeAsk(int size, WORD type, BYTE serial, const CUOBase* requester, const CodeInfo& code, SHORT count);
