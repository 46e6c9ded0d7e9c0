#pragma once
// The Hong Kong market data file being installed. The installer sets it from its worker thread while
// the local data reader asks for it elsewhere, so both go through a lock and readers get a copy.
#include "platform/base/cstring.h"

void SetHkInstallFile(LPCSTR path);
CString GetHkInstallFile();
