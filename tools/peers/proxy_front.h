#pragma once
// The proxy side of a connection for the peers: a SOCKS 4/4A, SOCKS 5 or HTTP CONNECT handshake
// that records what the client asked for and then, when it lets the client through, leaves the
// connection to the peer's own script, so the peer plays the target server.
#include <atomic>
#include <cstdint>
#include <string>

namespace peers {

struct ProxyFront {
    enum Kind { Socks4, Socks5, HttpConnect };
    enum Socks5Method { NoAuthentication, UserPassword, NoAcceptableMethod };

    Kind kind = Socks4;
    // SOCKS 4: grant (0x5A) or refuse (0x5B). Any kind: write the reply in two pieces.
    bool grant = true;
    bool splitReply = false;
    // A pause before the reply (and between its pieces when split).
    int replyDelayMs = 0;
    // SOCKS 5: the method chosen, whether the user and password are accepted, the CONNECT reply code.
    Socks5Method method = NoAuthentication;
    bool acceptCredentials = true;
    int connectReply = 0;
    // HTTP CONNECT: the status line and what follows the head (a body, or nothing).
    std::string statusLine = "HTTP/1.0 200 OK";
    std::string body;
};

// What the client sent in the handshake.
struct ProxyRequest {
    std::string bytes;  // everything the handshake read, in order
    std::string host;   // dotted address or name of the target
    uint16_t port = 0;
    std::string user;   // SOCKS user (4/4A user id, 5 user name)
    std::string password;
    int socks5AddressType = 0;
};

// Plays the proxy on fd. True when the client is let through to the target.
bool ServeProxyHandshake(int fd, const ProxyFront& front, ProxyRequest* request,
                         const std::atomic<bool>& stopping);

} // namespace peers
