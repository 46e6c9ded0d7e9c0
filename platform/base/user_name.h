#pragma once
// The name of the user the process runs for.
#include "platform/base/win_types.h"

// Copies the name and its terminating zero; *size is the buffer size in, the count copied
// (terminator included) out. A buffer too small fails with ERROR_INSUFFICIENT_BUFFER and *size
// set to the size needed.
BOOL GetUserName(LPSTR buffer, LPDWORD size);
