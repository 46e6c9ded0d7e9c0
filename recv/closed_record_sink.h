#pragma once
// The disconnect record is posted, so it must outlive the session that the host may destroy right
// after the post. The record goes to the host window and then, in the same thread queue, a note to
// a hidden window of the library that frees it: by then the host has received the record.
#include "common/config/comm_notify_record.h"
#include "platform/base/win_types.h"

#include <memory>

// Posts the record to the host window; FALSE when it could not be posted (the record is freed).
BOOL PostClosedRecord(HWND hHost, UINT nMessage, std::unique_ptr<CommNotifyRecord> record);
// At unload: destroys the sinks and frees the records still on their way.
void ReleaseClosedRecords();
