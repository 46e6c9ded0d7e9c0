#pragma once
// The bytes of the proxy handshakes and the judgement of the proxies' answers. Requests go out
// unframed; answers are taken whole, however the network splits them.
#include "platform/base/win_types.h"

#include <cstddef>
#include <optional>
#include <string>

// Whether the target is written as a dotted IPv4 address (digits and exactly three dots); each
// number counts modulo 256.
bool IsDottedTarget(const std::string& target);

// SOCKS 4: the address bytes of a dotted target, else 0.0.0.1 and the name after the user (4A form).
std::string Socks4Request(const std::string& target, UINT port, const std::string& user);
// SOCKS 4A as the "Socks4A" kind sends it: resolved here when it can be, with an empty user;
// otherwise the name form with an empty user.
std::string Socks4ARequest(const std::string& target, UINT port);

std::string Socks5Greeting(bool withPassword);
// RFC 1929 user and password, each cut to the 255 bytes its length byte can count.
std::string Socks5AuthRequest(const std::string& user, const std::string& password);
std::string Socks5ConnectRequest(const std::string& target, UINT port);

// HTTP CONNECT; no value when the target would break the request line (CR or LF in it).
std::optional<std::string> HttpConnectRequest(const std::string& target, UINT port);

// The length of the proxy's whole answer at the start of the bytes received so far, 0 while it
// is still incomplete.
size_t ProxyReplyLength(LONG kind, const std::string& received);
// Whether the whole answer lets the connection through to the target.
bool ProxyReplyAccepted(LONG kind, const std::string& reply);
