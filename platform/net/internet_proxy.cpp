/*
 * Turns proxy settings text into the one address a request should use. SystemProxyConfig reads the
 * strings from the registry and leaves them unparsed; ProxyFor splits and matches them on every
 * call. Going direct is an empty string, which is also where a missing key, an absent value or a
 * disabled proxy leads.
 */
#include "platform/net/internet_proxy.h"

#include "platform/base/registry.h"

#include <cctype>
#include <vector>

namespace platform {
namespace {

const char kInternetSettings[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

std::string Lower(std::string text) {
    for (char& c : text) {
        // tolower is defined only for EOF and unsigned char values, so a negative char must be
        // converted first.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// The pieces of a list separated by ';' or blanks.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    // The added ';' ends the last piece, so nothing is left over after the loop. Runs of
    // separators yield no empty pieces.
    for (char c : text + ";") {
        if (c == ';' || c == ' ' || c == '\t') {
            if (!part.empty()) {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += c;
        }
    }
    return parts;
}

// Matches the whole text, case included, so both sides must be lowered beforehand. A '*' either
// stands for nothing more or takes one character and stays: for "*.lan" against "a.b.lan" it takes
// "a.b" before the rest fits.
bool WildcardMatch(const char* pattern, const char* text) {
    if (*pattern == '\0') {
        return *text == '\0';
    }
    if (*pattern == '*') {
        return WildcardMatch(pattern + 1, text) || (*text != '\0' && WildcardMatch(pattern, text + 1));
    }
    return *text != '\0' && *pattern == *text && WildcardMatch(pattern + 1, text + 1);
}

bool IsLoopback(const std::string& host) {
    return host == "localhost" || host.rfind("127.", 0) == 0 || host == "[::1]" || host == "::1";
}

bool Bypassed(const std::string& bypass, const std::string& host) {
    for (const std::string& pattern : SplitList(Lower(bypass))) {
        // "<local>" is a keyword and must be recognised before wildcard matching, which would
        // compare it letter by letter.
        if (pattern == "<local>" ? host.find('.') == std::string::npos
                                 : WildcardMatch(pattern.c_str(), host.c_str())) {
            return true;
        }
    }
    return false;
}

// A server may be written with its own scheme prefix and without a port; the proxy itself is
// always spoken to in plain HTTP, or SOCKS 4 for a "socks=" entry, and the port is always named.
std::string ProxyAddress(const char* scheme, std::string server, unsigned defaultPort) {
    size_t prefix = server.find("://");
    if (prefix != std::string::npos) {
        server.erase(0, prefix + 3);
    }
    while (!server.empty() && server.back() == '/') {
        server.pop_back();
    }
    if (server.find(':') == std::string::npos) {
        server += ":" + std::to_string(defaultPort);
    }
    return std::string(scheme) + "://" + server;
}

// Asks for the size first, then reads into a buffer of that size. A value that is absent, empty,
// not REG_SZ or fails the second read gives an empty string.
std::string QueryText(HKEY key, const char* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueEx(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ ||
        size == 0) {
        return {};
    }
    std::string value(size, '\0');
    if (RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(value.data()), &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    value.resize(std::min<size_t>(size, value.size()));
    // The stored size may count the terminating NUL, which would otherwise become part of the last
    // list entry.
    while (!value.empty() && value.back() == '\0') {
        value.pop_back();
    }
    return value;
}

} // namespace

ProxyConfig SystemProxyConfig() {
    ProxyConfig config;
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kInternetSettings, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return config;
    }
    DWORD enabled = 0;
    DWORD type = 0;
    DWORD size = sizeof enabled;
    if (RegQueryValueEx(key, "ProxyEnable", nullptr, &type, reinterpret_cast<LPBYTE>(&enabled), &size) ==
            ERROR_SUCCESS &&
        type == REG_DWORD && enabled != 0) {
        config.servers = QueryText(key, "ProxyServer");
        config.bypass = QueryText(key, "ProxyOverride");
    }
    RegCloseKey(key);
    return config;
}

std::string ProxyFor(const ProxyConfig& config, const std::string& scheme, const std::string& host) {
    std::string lowerHost = Lower(host);
    if (config.servers.empty() || IsLoopback(lowerHost) || Bypassed(config.bypass, lowerHost)) {
        return {};
    }
    std::string forScheme, generic, socks;
    for (const std::string& entry : SplitList(config.servers)) {
        size_t equals = entry.find('=');
        if (equals == std::string::npos) {
            // An entry without '=' serves any scheme. When entries repeat, the last one wins, here
            // and for the named ones below.
            generic = entry;
            continue;
        }
        std::string name = Lower(entry.substr(0, equals));
        std::string server = entry.substr(equals + 1);
        // Only the entry's name is lowered, so the scheme must arrive in lower case.
        if (name == scheme) {
            forScheme = server;
        } else if (name == "socks") {
            socks = server;
        }
    }
    if (!forScheme.empty()) {
        return ProxyAddress("http", forScheme, 80);
    }
    if (!generic.empty()) {
        return ProxyAddress("http", generic, 80);
    }
    if (!socks.empty()) {
        return ProxyAddress("socks4", socks, 1080);
    }
    return {};
}

} // namespace platform
