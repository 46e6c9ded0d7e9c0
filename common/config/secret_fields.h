#pragma once
// Hides the values of the secret fields of web requests and replies before they are logged: form
// values ("pwd=...") in a query or a body, and string members ("access_token":"...") in JSON. The
// fields are "pwd", "code", "client_secret", "access_token" and "ticket".
#include "platform/base/cstring.h"

CString MaskSecretFields(const CString& strText);
