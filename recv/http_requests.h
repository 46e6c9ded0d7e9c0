#pragma once
// The HTTP requests that carry packets through an HTTP proxy: a GET per packet body to a proxy
// that forwards it, or a POST per packet through the tunnel.
#include "platform/base/win_types.h"
#include "recv/packet_tag.h"

#include <optional>
#include <string>
#include <vector>

// Two letters per byte, taken as a signed value v: 'A' + v % 16, then 'A' + v / 16 (C division).
std::string LetterForm(const BYTE* data, size_t length);

// The Basic credentials of "user:password", without line breaks however long they are.
std::string BasicCredentials(const std::string& user, const std::string& password);

// The next request number of the library, counted across all sessions.
int NextRequestNumber();

struct GetRequestTarget {
    std::string address; // the server
    UINT port = 0;
    std::string proxyAddress;
    UINT proxyPort = 0;
    bool plainPayload = false; // the body up to its first zero byte instead of the letter form
    std::string credentials;   // BasicCredentials of the proxy account
};

// No value when an address would break the request line (CR or LF in it).
std::optional<std::string> BuildGetRequest(const GetRequestTarget& target, const BYTE* body, size_t length);
std::vector<BYTE> BuildPostRequest(const PacketTag& tag, const BYTE* body, size_t length);
