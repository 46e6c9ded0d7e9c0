#pragma once
// The answers to the requests the pages send (the express and add-user requests of their commands)
// go back to the window that asked, with "ZOV_DOWNLOADDATA_Other_MSG" and a notification of the type
// kPageReplyNotify. A page request carries no requester of its own, so the window is noted under the
// request's serial as the request leaves; the first server answer of that serial is handed to it and
// the note goes. A page reply no window of this program waits for reaches none.
#include "common/config/comm_notify_record.h"
#include "platform/base/win_types.h"

// The notification type of an answer handed to the window that asked for it.
constexpr DWORD kPageReplyNotify = 1024;

// Whether an answer of this type is a page reply: its type lies below the range of every other
// answer, as the page requests' own types do.
bool IsPageReplyType(WORD type);

// Notes the window that waits for the answer to the page request (its serial at byte 2); a later
// request of the same serial takes the note over.
void NotePageRequestWindow(const BYTE* request, int length, HWND window);

// Hands the page reply the record carries to the window noted for its serial, as a kPageReplyNotify
// copy of the record; FALSE when no living window waits for it.
BOOL DeliverPageReply(const CommNotifyRecord& record);
