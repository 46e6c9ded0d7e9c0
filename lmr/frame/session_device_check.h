#pragma once
// The check that the signed-in account is still used on this device only. The account service is
// asked with a signed form; when it says "invalid" the program shows why and ends. Every failure on
// the way (no account, no answer, an answer that is not understood) counts as valid: a network fault
// never ends the program. The exchanges run off the user-interface thread, each within a time limit.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"

#include <cstdint>

// What the login left for the check. The signing key is the operator's setting and never logged.
struct SessionIdentity {
    CString account;
    CString device;
    CString signingKey;
    bool useServerTime = false;
    // The name the caption's account area shows.
    CString displayName;
};

// The login's values as the program knows them; the program installs the reader. Without one the
// identity is empty and no request is sent.
inline ServiceSlot<SessionIdentity()> SessionIdentityReader{"SessionIdentityReader"};
SessionIdentity ReadSessionIdentity();

// Milliseconds since 1970 cut to their first ten digits, the seconds the service expects.
CString DeviceCheckTimeText(int64_t millis);
// "p=lmr&u=…&d=…&time=…&cipherText=…": the digest is MD5 of the key, the account and the first
// nine characters of the time text.
CString DeviceCheckBody(const SessionIdentity& identity, const CString& timeText);
// True only for a JSON reply whose "content" is "invalid" in any letter case.
bool IsDeviceReplyInvalid(const CString& reply);
// The built-in text, unless the downloaded one names both 账号 and 设备 after its first character.
CString ChooseDeviceMessage(const CString& downloaded);

struct DeviceCheckOutcome {
    bool invalid = false;
    CString message;
};
// A time server's answer read as seconds: decimal digits only, at most 19 of them. False for
// anything else, so a broken answer never sets a time.
bool ParseServerTimeText(const CString& text, int64_t* seconds);
// The time server's address ("urlconfig.ini" [denglu] timestamp); empty when none is set.
CString TimeServerAddress();
// The page's text when the address is http or https, within the check's time limit; else empty.
CString FetchWebText(const CString& address);

// The whole check, blocking: the server's time when the login used it, the signed request to the
// service's https address, and on "invalid" the message text. Runs on a worker thread.
DeviceCheckOutcome RunDeviceCheck(const SessionIdentity& identity);
