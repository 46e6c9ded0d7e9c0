#pragma once
// Splitting an Internet address into its parts, as the class library's URL parser reads it.
#include <string>

namespace platform {

struct UrlParts {
    std::string scheme; // lower case: "http", "https", "ftp", ...
    std::string user;
    std::string password;
    std::string host;
    unsigned port = 0;  // the scheme's default when the address names none
    std::string object; // path and query, "/" at least
};

// False for text that is not "scheme://host[:port][/object]", for an empty host and for a port
// that is not a number from 1 to 65535.
bool ParseUrl(const std::string& url, UrlParts* parts);

// The scheme's standard port; 0 for an unknown scheme.
unsigned DefaultPort(const std::string& scheme);

} // namespace platform
