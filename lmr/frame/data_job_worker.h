#pragma once
// The data jobs the data tools hand to a page frame (generating a data file from the local store,
// installing outside data into it) run one at a time on a worker thread of their own. The worker
// takes a copy of the request, so the sender may drop its record as soon as the start returns; the
// job reports to the request's window, or to the frame's when the request names no live one.
#include "common/store/data_install.h"
#include "common/store/install_progress.h"

// Starts the job for the frame window; false, with nothing started, while a job still runs.
bool StartDataJob(HWND frame, const DataInstallRequest& request);
// The flag the running job polls: 1 while it may go on; clearing it asks the job to stop.
InstallContinueFlag& DataJobBusyFlag();
bool IsDataJobRunning();
// Waits for the running job's end (a job's reports are sent to windows of this thread, so the
// caller's messages are served meanwhile).
void WaitForDataJob();
