#pragma once
// Which proxy a request goes through: the system's Internet settings in the registry store
// (ProxyEnable, ProxyServer, ProxyOverride of the user's Internet Settings key) or the list a
// session was opened with, and the bypass list that exempts hosts from it.
#include <string>

namespace platform {

struct ProxyConfig {
    // "host:port" or "http=host:port;https=host:port;socks=host:port"; empty: no proxy.
    std::string servers;
    // Host patterns separated by ';' ('*' matches any run; "<local>" matches names without a dot).
    std::string bypass;
};

// The user's configured proxy; empty servers when none is enabled.
ProxyConfig SystemProxyConfig();

// The proxy for a request to host over the scheme ("http" or "https") as a libcurl proxy address
// ("http://host:port" or "socks4://host:port"); empty when the request goes direct. Loopback
// addresses always go direct.
std::string ProxyFor(const ProxyConfig& config, const std::string& scheme, const std::string& host);

} // namespace platform
