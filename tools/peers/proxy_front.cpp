/*
 * Plays the proxy's half of a handshake on an accepted socket and fills a ProxyRequest as the
 * client's bytes come in. ServeProxyHandshake picks one of three serve functions by front.kind,
 * and each returns true only when the exchange was complete and the configured answer lets the
 * client through. Their reads go through readByte, which records each byte and watches the
 * stopping flag, so a handshake that breaks off still leaves what it read in the request. The
 * socket is not closed here in any outcome; that stays with the caller.
 */
#include "tools/peers/proxy_front.h"

#include "tools/peers/loopback.h"

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace peers {
namespace {

// The longest single wait for input, so that a silent client cannot keep the loop from noticing
// the stopping flag.
constexpr int kSliceMs = 20;

// Reads one byte at a time so nothing of what follows the handshake is taken from the script.
bool readByte(int fd, const std::atomic<bool>& stopping, ProxyRequest* request, char* out) {
    while (!stopping) {
        if (!WaitReadable(fd, kSliceMs))
            continue;
        // A result of 0 means the client closed and -1 means an error; both end the handshake.
        if (recv(fd, out, 1, 0) != 1)
            return false;
        request->bytes += *out;
        return true;
    }
    return false;
}

// A count of 0 succeeds at once with an empty result, which the SOCKS 5 fields with a zero length
// byte depend on.
bool readBytes(int fd, size_t count, const std::atomic<bool>& stopping, ProxyRequest* request,
               std::string* out) {
    out->clear();
    char c;
    while (out->size() < count) {
        if (!readByte(fd, stopping, request, &c))
            return false;
        *out += c;
    }
    return true;
}

// The closing zero is consumed and recorded in request->bytes, but it is not part of *out.
bool readUntilZero(int fd, const std::atomic<bool>& stopping, ProxyRequest* request, std::string* out) {
    out->clear();
    char c;
    while (readByte(fd, stopping, request, &c)) {
        if (c == '\0')
            return true;
        *out += c;
    }
    return false;
}

// Sends the final answer of a handshake after the configured pause. When split, an answer of 8
// bytes goes out as 4 and 4; one shorter than 2 bytes cannot be split and goes out whole.
bool reply(int fd, const std::string& bytes, const ProxyFront& front) {
    std::this_thread::sleep_for(std::chrono::milliseconds(front.replyDelayMs));
    if (!front.splitReply || bytes.size() < 2)
        return WriteAll(fd, bytes);
    const size_t half = bytes.size() / 2;
    if (!WriteAll(fd, bytes.substr(0, half)))
        return false;
    // Long enough for the client to read the first piece on its own.
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(front.replyDelayMs, 50)));
    return WriteAll(fd, bytes.substr(half));
}

// High byte first, as in network order. The casts stop a byte above 0x7F from being sign-extended:
// 0x1F 0x90 gives 31 * 256 + 144 = 8080.
uint16_t portOf(const std::string& two) {
    return static_cast<uint16_t>((static_cast<unsigned char>(two[0]) << 8) | static_cast<unsigned char>(two[1]));
}

std::string dotted(const std::string& four) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned char>(four[0]),
                  static_cast<unsigned char>(four[1]), static_cast<unsigned char>(four[2]),
                  static_cast<unsigned char>(four[3]));
    return text;
}

// Only the port (bytes 2 and 3) and the address (bytes 4 to 7) are taken out of the fixed head;
// version and command can be looked up in request->bytes.
bool serveSocks4(int fd, const ProxyFront& front, ProxyRequest* request, const std::atomic<bool>& stopping) {
    std::string head;
    if (!readBytes(fd, 8, stopping, request, &head) || !readUntilZero(fd, stopping, request, &request->user))
        return false;
    request->port = portOf(head.substr(2, 2));
    const std::string address = head.substr(4, 4);
    // 0.0.0.x with x not 0 announces the 4A form: the name follows the user.
    if (address[0] == 0 && address[1] == 0 && address[2] == 0 && address[3] != 0) {
        if (!readUntilZero(fd, stopping, request, &request->host))
            return false;
    } else {
        request->host = dotted(address);
    }
    // Built from a list of characters because the answer holds zero bytes, at which a string
    // literal would end.
    const std::string answer{0, static_cast<char>(front.grant ? 0x5A : 0x5B), 0, 0, 0, 0, 0, 0};
    // The answer is written for a refusal as well, so the client reads the refusal before the
    // caller learns that the script must not run.
    return reply(fd, answer, front) && front.grant;
}

bool serveSocks5(int fd, const ProxyFront& front, ProxyRequest* request, const std::atomic<bool>& stopping) {
    std::string greeting, methods;
    // The second greeting byte is the number of methods that follow. The || chain matters:
    // greeting[1] is looked at only after both bytes have arrived.
    if (!readBytes(fd, 2, stopping, request, &greeting) ||
        !readBytes(fd, static_cast<unsigned char>(greeting[1]), stopping, request, &methods))
        return false;
    const char chosen = front.method == ProxyFront::NoAuthentication ? 0
                        : front.method == ProxyFront::UserPassword   ? 2
                                                                     : static_cast<char>(0xFF);
    // Written directly and not through reply(), so the delay and the split apply to the CONNECT
    // answer alone.
    if (!WriteAll(fd, std::string{5, chosen}) || front.method == ProxyFront::NoAcceptableMethod)
        return false;
    if (front.method == ProxyFront::UserPassword) {
        std::string version, length;
        // The string length serves for user and password in turn; readBytes clears it before each
        // use.
        if (!readBytes(fd, 1, stopping, request, &version) || !readBytes(fd, 1, stopping, request, &length) ||
            !readBytes(fd, static_cast<unsigned char>(length[0]), stopping, request, &request->user) ||
            !readBytes(fd, 1, stopping, request, &length) ||
            !readBytes(fd, static_cast<unsigned char>(length[0]), stopping, request, &request->password))
            return false;
        if (!WriteAll(fd, std::string{1, static_cast<char>(front.acceptCredentials ? 0 : 1)}) ||
            !front.acceptCredentials)
            return false;
    }
    std::string head, address, port;
    if (!readBytes(fd, 4, stopping, request, &head))
        return false;
    // Stored before the type is judged, so a type not played here, such as 4 for IPv6, still shows
    // in the request although the handshake then ends without an answer.
    request->socks5AddressType = head[3];
    if (head[3] == 1) {
        if (!readBytes(fd, 4, stopping, request, &address))
            return false;
        request->host = dotted(address);
    } else if (head[3] == 3) {
        std::string length;
        if (!readBytes(fd, 1, stopping, request, &length) ||
            !readBytes(fd, static_cast<unsigned char>(length[0]), stopping, request, &request->host))
            return false;
    } else {
        return false;
    }
    if (!readBytes(fd, 2, stopping, request, &port))
        return false;
    request->port = portOf(port);
    const std::string answer{5, static_cast<char>(front.connectReply), 0, 1, 127, 0, 0, 1, 0x1F, 0x40};
    return reply(fd, answer, front) && front.connectReply == 0;
}

bool serveHttpConnect(int fd, const ProxyFront& front, ProxyRequest* request,
                      const std::atomic<bool>& stopping) {
    std::string head;
    char c;
    // Reads up to and including the blank line. The size test comes first because size() - 4 would
    // wrap around on a shorter head.
    while (head.size() < 4 || head.compare(head.size() - 4, 4, "\r\n\r\n") != 0) {
        if (!readByte(fd, stopping, request, &c))
            return false;
        head += c;
    }
    // "CONNECT host:port HTTP/1.0"
    const size_t start = head.find(' ') + 1;
    const size_t end = head.find(' ', start);
    const std::string authority = head.substr(start, end - start);
    // The last colon separates the port: "quotes.test:443" gives "quotes.test" and 443, and
    // "[::1]:443" keeps the colons inside its brackets.
    const size_t colon = authority.rfind(':');
    request->host = authority.substr(0, colon);
    request->port = static_cast<uint16_t>(std::stoi(authority.substr(colon + 1)));
    const std::string answer = front.statusLine + "\r\nProxy-Agent: peer\r\n\r\n" + front.body;
    // Judged by the status line alone: "HTTP/1.0 200 OK" lets the client through, a 407 line does
    // not, and the body has no say.
    const bool through = front.statusLine.find(" 200") != std::string::npos;
    return reply(fd, answer, front) && through;
}

} // namespace

bool ServeProxyHandshake(int fd, const ProxyFront& front, ProxyRequest* request,
                         const std::atomic<bool>& stopping) {
    switch (front.kind) {
    case ProxyFront::Socks4:
        return serveSocks4(fd, front, request, stopping);
    case ProxyFront::Socks5:
        return serveSocks5(fd, front, request, stopping);
    case ProxyFront::HttpConnect:
        return serveHttpConnect(fd, front, request, stopping);
    }
    return false;
}

} // namespace peers
