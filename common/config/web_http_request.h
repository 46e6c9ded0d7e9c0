#pragma once
// The blocking form requests of the web content, chat and cloud services. Each call owns its session,
// so any thread may call; nothing of an exchange is logged (the bodies carry signatures and the
// cookies session ids). The reply's lines are appended to *pReply (see ReadReplyLines) whatever the
// status; the result is TRUE when the server answered with status 200. An exchange gives up after
// 2 s without a connection or 10 s of silence; an https address is always sent over TLS, with the
// server's certificate checked.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// POST (bPost nonzero) or GET of strBody as a form.
BOOL WebHttpRequest(CString strUrl, CString strBody, CString* pReply, BOOL bPost, BOOL bSecure);
// As WebHttpRequest, with the cookie PHPSESSID; a session id holding a control character (which
// would end the header line) sends nothing.
BOOL WebHttpRequestWithSession(CString strUrl, CString strBody, CString strSessionId, CString* pReply,
                               BOOL bPost, BOOL bSecure);
// DELETE with an empty body.
BOOL WebHttpDelete(CString strUrl, CString* pReply, BOOL bSecure);
