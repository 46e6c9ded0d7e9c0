/*
 * Finds each part of an address by searching for its delimiters, without decoding percent escapes.
 * ParseUrl lower-cases the scheme before it asks DefaultPort, which compares exact lower-case
 * names. It fills a local result and copies it out only at the end, so the caller's parts stay
 * untouched when it returns false.
 */
#include "platform/net/url_parts.h"

#include <cctype>
#include <cstdlib>

namespace platform {

unsigned DefaultPort(const std::string& scheme) {
    if (scheme == "http") {
        return 80;
    }
    if (scheme == "https") {
        return 443;
    }
    if (scheme == "ftp") {
        return 21;
    }
    if (scheme == "gopher") {
        return 70;
    }
    return 0;
}

bool ParseUrl(const std::string& url, UrlParts* parts) {
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos || schemeEnd == 0) {
        return false;
    }
    UrlParts result;
    for (size_t i = 0; i < schemeEnd; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
        result.scheme += static_cast<char>(std::tolower(c));
    }
    size_t authorityStart = schemeEnd + 3;
    // The authority ends at the first slash, question mark or hash, so an at sign or colon later
    // in the path is not read as credentials or a port.
    size_t authorityEnd = url.find_first_of("/?#", authorityStart);
    std::string authority =
        url.substr(authorityStart,
                   authorityEnd == std::string::npos ? std::string::npos : authorityEnd - authorityStart);
    // The last at sign splits, so a password may hold one: "u:p@q@h" gives user u, password p@q
    // and host h.
    size_t at = authority.rfind('@');
    if (at != std::string::npos) {
        std::string credentials = authority.substr(0, at);
        size_t colon = credentials.find(':');
        result.user = credentials.substr(0, colon);
        if (colon != std::string::npos) {
            result.password = credentials.substr(colon + 1);
        }
        authority.erase(0, at + 1);
    }
    size_t colon = authority.rfind(':');
    result.host = authority.substr(0, colon);
    result.port = DefaultPort(result.scheme);
    if (colon != std::string::npos) {
        std::string port = authority.substr(colon + 1);
        // Five digits at most keep atoi within range; 99999 passes here and fails the limit below.
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        result.port = static_cast<unsigned>(std::atoi(port.c_str()));
        if (result.port == 0 || result.port > 65535) {
            return false;
        }
    }
    if (result.host.empty() || result.host.find_first_of(" \t\r\n") != std::string::npos) {
        return false;
    }
    result.object = authorityEnd == std::string::npos ? "/" : url.substr(authorityEnd);
    if (result.object[0] != '/') {
        result.object.insert(0, "/");
    }
    *parts = result;
    return true;
}

} // namespace platform
