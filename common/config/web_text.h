#pragma once
// A web page's text fetched in one call.
#include "platform/base/cstring.h"

class CInternetSession;

// The page's lines joined without separators, fetched afresh (never from a cache) through the
// system's proxy settings; empty on any Internet error and on any status but 200, so an error
// page is never taken for an answer. A non-zero limitMs bounds the connection and each wait.
CString HttpGetText(LPCSTR address, DWORD limitMs = 0);
// Sets the session's connection, sending and receiving limits.
void SetSessionLimits(CInternetSession& session, DWORD limitMs);
