#pragma once
// One accepted connection of a peer, plain or wrapped in TLS: reads in slices so that a stopping
// peer is noticed, and writes whole texts. The peer's serving thread owns it, and alone reads and
// writes it (an OpenSSL connection is not to be used by two threads at once).
#include <atomic>
#include <cstddef>
#include <string>

namespace peers {

class TlsServerContext;

class PeerConnection {
public:
    // Takes fd over; it is closed with the connection. Made on the serving thread, which it keeps
    // from SIGPIPE from then on.
    explicit PeerConnection(int fd);
    ~PeerConnection();
    PeerConnection(const PeerConnection&) = delete;
    PeerConnection& operator=(const PeerConnection&) = delete;

    // Runs the server side of the TLS handshake; false when the client refused it (a client that
    // does not trust the certificate ends it here).
    bool AcceptTls(const TlsServerContext& tls);
    enum Arrival { Bytes, Nothing, Gone };
    // Waits up to timeoutMs for bytes and appends them to Pending().
    Arrival ReadFor(int timeoutMs);
    // Reads more bytes into Pending(); false when the client has gone or the peer stops.
    bool Fill(const std::atomic<bool>& stopping);
    enum LineResult { Line, NoLine, TooLong };
    // Takes one line ending in "\n" off Pending() (without the line end, a "\r" before it dropped);
    // TooLong when more than maxLength bytes stand before the line end.
    LineResult TakeLine(std::string* line, size_t maxLength);
    // False when the client has gone.
    bool Write(const std::string& data);

    std::string& Pending() { return pending_; }
    int Descriptor() const { return fd_; }

private:
    int fd_;
    void* ssl_ = nullptr;
    std::string pending_;
};

} // namespace peers
