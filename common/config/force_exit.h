#pragma once
// Ending this program when it cannot work. The outcome goes only to the force-exit log, when the
// host has named one. No other process is ever ended here.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The force-exit log file (empty, the default: no log).
void SetForceExitLogFile(LPCTSTR lpszPath);

// Ends this process and does not return; 0 only when the process could not be ended.
int ForceExitProcess();

// Appends "[yyyy-mm-dd hh:mm:ss] " (local time), nLength bytes of the text and CRLF to the file,
// creating it when missing and emptying it first when it has grown past 3 MiB. Nothing without a
// text, a positive length or a path; failures are silent.
void AppendStampedLine(LPCTSTR lpszText, int nLength, LPCTSTR lpszPath);
