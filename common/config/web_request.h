#pragma once
// The blocking web request of the program's web services (sign-up, login, token, account pages),
// over the platform's Internet classes. Each exchange is written to the daily log "Login" with every
// value hidden but those of a few harmless fields (log_masking.h).
#include "platform/base/cstring.h"

// Connection modes.
constexpr int kHttpPlain = 0;
constexpr int kHttpPlainReload = 1;
constexpr int kHttpSecure = -1; // any other value

// GET (bPost 0) or POST of the body; the reply's lines are appended to strReply without their line
// ends, up to the first empty line. Credentials, when given, are the value of a Basic authorization
// header and go only on a secure request (a mode other than 0 and 1, or an https address); on a
// plain one nothing is sent and the result is 0. 1 when the status is 200. A non-zero nLimitMs
// bounds the connection, the sending and each wait for the reply.
int HttpRequest(LPCTSTR lpszUrl, const CString& strBody, CString& strReply, int bPost,
                const CString& strCredentials, int nMode, DWORD nLimitMs = 0);
// POST in the plain reload mode; on status 200 the reply is its first line and strContent the string
// member "content" of it.
int PostForContent(LPCTSTR lpszUrl, const CString& strBody, CString& strReply, CString& strContent);
// POST in the plain reload mode; with bUseCredentials the credentials are sent (see HttpRequest)
// and, on status 200, the named string member of the reply's first line goes to strResult.
int PostWithAuthorization(LPCTSTR lpszUrl, const CString& strBody, const CString& strCredentials,
                          LPCTSTR lpszMember, CString& strReply, CString& strResult, BOOL bUseCredentials);
