#pragma once
// The helper programs this program started (the drawing pad, the chat program): the ones it ends
// when it shuts down. A process is ended only when it is one of ours; another copy of the same
// program that the user started stays.
#include "platform/base/win_types.h"

// Keeps the process for the shutdown; the caller keeps its own handles.
void RegisterStartedProcess(DWORD processId);
// Ends every kept process that still runs and forgets them all.
void EndStartedProcesses();
