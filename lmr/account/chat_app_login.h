#pragma once
// The chat service's app login request, sent once by the web login and again by the chat room
// before it joins: the account's union id, nick name and image, signed with the MD5 of the union
// id, the time text's characters 2 to 9 and the chat signing key. Every value is percent-encoded,
// so no value of the account can add a field of its own.
#include "lmr/account/web_login_state.h"

#include "platform/base/cstring.h"

// The login address ([dovrel] "appLogin" with the query appended); empty when the account lacks
// one of its three fields or the address is not https.
CString ChatAppLoginAddress(const WebLoginState& account);
// The current Unix time in seconds as decimal text (the platform clock, so tests can set it).
CString ChatLoginTimeText();
