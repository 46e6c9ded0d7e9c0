#include "recv/proxy_handshake.h"

#include "platform/net/network_queries.h"
#include "recv/proxy_kind.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kSocks4Version = 4;
constexpr char kSocksConnect = 1;
constexpr char kSocks5Version = 5;
constexpr unsigned char kSocks4Granted = 0x5A;
constexpr size_t kSocks4ReplyLength = 8;
// An HTTP answer whose head never ends is judged on what came so far.
constexpr size_t kLongestHttpHead = 8192;

std::string portBytes(UINT port) {
    return {static_cast<char>((port >> 8) & 0xFF), static_cast<char>(port & 0xFF)};
}

std::string dottedBytes(const std::string& target) {
    std::string bytes;
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        size_t end = target.find('.', start);
        bytes += static_cast<char>(std::atoi(target.substr(start, end - start).c_str()) % 256);
        start = end + 1;
    }
    return bytes;
}

std::string socks4Head(UINT port, const std::string& address) {
    return std::string{kSocks4Version, kSocksConnect} + portBytes(port) + address;
}

const std::string kNameFormAddress{0, 0, 0, 1};

std::string lengthPrefixed(const std::string& text) {
    const std::string cut = text.substr(0, 255);
    return std::string(1, static_cast<char>(cut.size())) + cut;
}

} // namespace

bool IsDottedTarget(const std::string& target) {
    if (target.empty() || std::count(target.begin(), target.end(), '.') != 3)
        return false;
    return std::all_of(target.begin(), target.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

std::string Socks4Request(const std::string& target, UINT port, const std::string& user) {
    if (IsDottedTarget(target))
        return socks4Head(port, dottedBytes(target)) + user + '\0';
    return socks4Head(port, kNameFormAddress) + user + '\0' + target + '\0';
}

std::string Socks4ARequest(const std::string& target, UINT port) {
    uint32_t address = 0;
    if (platform::ResolveHostIpv4(target, &address)) {
        // Network byte order: the first byte in memory is the first number.
        const auto* bytes = reinterpret_cast<const char*>(&address);
        return socks4Head(port, std::string(bytes, 4)) + '\0';
    }
    return socks4Head(port, kNameFormAddress) + '\0' + target + '\0';
}

std::string Socks5Greeting(bool withPassword) {
    return withPassword ? std::string{kSocks5Version, 2, 2, 0} : std::string{kSocks5Version, 1, 0};
}

std::string Socks5AuthRequest(const std::string& user, const std::string& password) {
    return std::string(1, 1) + lengthPrefixed(user) + lengthPrefixed(password);
}

std::string Socks5ConnectRequest(const std::string& target, UINT port) {
    std::string request{kSocks5Version, kSocksConnect, 0};
    if (IsDottedTarget(target))
        request += '\1' + dottedBytes(target);
    else
        request += '\3' + lengthPrefixed(target);
    return request + portBytes(port);
}

std::optional<std::string> HttpConnectRequest(const std::string& target, UINT port) {
    if (target.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    char line[64];
    std::snprintf(line, sizeof line, ":%u", port);
    const std::string authority = target + line;
    return "CONNECT " + authority + " HTTP/1.0\r\nHost: " + authority +
           "\r\nProxy-Connection: Keep-Alive\r\n\r\n";
}

size_t ProxyReplyLength(LONG kind, const std::string& received) {
    switch (kind) {
    case kProxySocks4:
    case kProxySocks4A:
        return received.size() >= kSocks4ReplyLength ? kSocks4ReplyLength : 0;
    case kProxySocks5: {
        // Version, reply, reserved, address type, the bound address, the port.
        if (received.size() < 5)
            return 0;
        size_t length;
        switch (received[3]) {
        case 1:
            length = 4 + 4 + 2;
            break;
        case 3:
            length = 4 + 1 + static_cast<unsigned char>(received[4]) + 2;
            break;
        case 4:
            length = 4 + 16 + 2;
            break;
        default:
            return received.size(); // not a reply we can measure: judged as it stands
        }
        return received.size() >= length ? length : 0;
    }
    case kProxyHttpConnect: {
        const size_t end = received.find("\r\n\r\n");
        if (end != std::string::npos)
            return end + 4;
        return received.size() >= kLongestHttpHead ? received.size() : 0;
    }
    default:
        return received.size();
    }
}

bool ProxyReplyAccepted(LONG kind, const std::string& reply) {
    switch (kind) {
    case kProxySocks4:
    case kProxySocks4A:
        return reply.size() >= 2 && static_cast<unsigned char>(reply[1]) == kSocks4Granted;
    case kProxySocks5:
        return reply.size() >= 2 && reply[0] == kSocks5Version && reply[1] == 0;
    case kProxyHttpConnect: {
        // Only the status line counts: "HTTP/1.x 200 ...".
        const std::string line = reply.substr(0, reply.find("\r\n"));
        if (line.compare(0, 5, "HTTP/") != 0)
            return false;
        const size_t space = line.find(' ');
        return space != std::string::npos && line.compare(space + 1, 3, "200") == 0 &&
               (line.size() == space + 4 || line[space + 4] == ' ');
    }
    default:
        return true;
    }
}
