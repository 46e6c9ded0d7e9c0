#pragma once
// Ending a process: this program itself when it cannot work, or another running copy of it. The
// outcome goes only to the force-exit log, when the host has named one.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// The force-exit log file (empty, the default: no log).
void SetForceExitLogFile(LPCTSTR lpszPath);

// Ends the process of that id, or with 0 another running copy of this program owned by the same
// user; 1 when a process was ended, else 0. For the current process it does not return.
int ForceExitProcess(DWORD dwProcessId);

// Appends "[yyyy-mm-dd hh:mm:ss] " (local time), nLength bytes of the text and CRLF to the file,
// creating it when missing and emptying it first when it has grown past 3 MiB. Nothing without a
// text, a positive length or a path; failures are silent.
void AppendStampedLine(LPCTSTR lpszText, int nLength, LPCTSTR lpszPath);
