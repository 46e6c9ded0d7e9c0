#pragma once
// Where the account services live and the keys their requests are signed with. All of them are
// settings of "urlconfig.ini" in the per-user settings folder, read at each use; no operator host is
// built in, so a fresh install has no web login until the operator's addresses are set.
#include "platform/base/cstring.h"

// The address under [section] key; empty when not set.
CString WebServiceAddress(LPCSTR lpszSection, LPCSTR lpszKey);
// The address under [section] key, else the built-in path on the https host named under [section]
// lpszHostKey; empty without either, so nothing goes out before the operator's addresses are set.
CString WebServiceAddressOnHost(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszHostKey, LPCSTR lpszPath);

// The authentication service's signing key ([denglu] "signkey").
CString AuthSigningKey();
// The OAuth client secret ([denglu] "client_secret", with the operator's published default).
CString OAuthClientSecret();
// The chat service's signing key ([dovrel] "signkey").
CString ChatSigningKey();
// Page shown in the login page's pane when the advert cannot be fetched ([denglu] "fallback").
CString LoginPaneFallbackAddress();
// The public-address echo services, numbered 1 to 3: a host name for the raw request
// ([ipecho] "host%d") and an https address ([ipecho] "url%d"); the plain address of the last fallback
// ([ipecho] "plain").
CString IpEchoHost(int nNumber);
CString IpEchoAddress(int nNumber);
CString IpEchoPlainAddress();

// The web login can run only with a login address and a signing key.
bool IsWebLoginConfigured();
