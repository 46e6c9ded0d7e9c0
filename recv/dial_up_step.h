#pragma once
// Dial-up before a connection: an entry already connected is used as it is; otherwise the user
// confirms the entry's parameters and the entry is dialled. The library keeps one dial-up
// connection, which outlives the sessions.
#include "platform/base/cstring.h"

// 1 when a connected dial-up connection of the entry exists afterwards (or dial-up is not bound on
// this system, so there is nothing to dial), 0 when the user cancelled or the dial failed.
int RunDialUpStep(const CString& strEntry);
// The library's dial-up connection, 0 for none.
DWORD& LibraryDialConnection();
// After a session closed: when the library's dial-up connection is still connected, asks whether to
// hang it up, and does so on "是".
void OfferDialHangUp();
// The entry a connection dials: the system's autodial profile when the site uses the system's
// settings, else the site's own entry when it dials, else none.
CString ConnectDialEntry();
