#pragma once
// The information requests (types 0x0501 to 0x0505) this program has sent to a server and still
// waits for. The quote connection is plain TCP: anyone on the path can send an answer, so a
// received information answer is filed only when it answers one of them, never because it came. A
// request is forgotten when its answer comes, or when none has come after ten minutes.
#include "platform/base/win_types.h"

// Notes the information requests of a request or a batch on its way to a server.
void NoteSentInfoRequests(const BYTE* request, int length);
// True when a request of the answer's type for the name the answer is filed under is outstanding;
// that request is then forgotten, so one request lets one answer in.
bool TakeAnsweredInfoRequest(const BYTE* answer, int length);
