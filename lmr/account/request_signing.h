#pragma once
// How a request to the authentication service is signed: the time text, the digest over the key,
// the number and the time, and the switch to the server's own time once the service has refused a
// request for its time.
#include "platform/base/cstring.h"

// The current Unix time in seconds as ten digits; with the server-time switch on, the text the
// server gives (at most 19 characters) when it gives one.
CString GetSignTime();
// MD5 in lower-case hexadecimal of the key, the number and the first nine characters of the time.
CString SignRequest(const CString& strKey, const CString& strNumber, const CString& strTime);

// A phone text "area-number" (a dash neither first nor last) carries its own area; any other text
// is the number, with the area as given.
void SplitSigningPhone(const CString& strPhone, const CString& strArea, CString& strSignArea,
                       CString& strNumber);

// The service's refusal message (GBK): one that mentions an illegal time after its first character
// turns the server-time switch on.
void ApplyServerTimeRule(const CString& strMessage);
