#pragma once
// Reading and logging the account services' replies.
#include "platform/base/cstring.h"

// The reply's object: the text itself, or the first element of a reply wrapped in an array (as
// JSON text); empty when an array has no object first.
CString FirstJsonObject(const CString& strReply);
// A string member of the reply's object, converted from UTF-8 to GBK.
CString JsonTextGbk(const CString& strReply, LPCSTR lpszMember);
// A line of the daily log "Login": the prefix and the reply in GBK, masked as log_masking.h says.
void LogAccountReply(LPCSTR lpszPrefix, const CString& strReply);
