#pragma once
// One accepted connection of a peer, plain or wrapped in TLS: reads in slices so that a stopping
// peer is noticed, and writes whole texts. The peer's serving thread owns it.
#include <atomic>
#include <cstddef>
#include <string>

namespace peers {

class TlsServerContext;

class PeerConnection {
public:
    // Takes fd over; it is closed with the connection.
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
    // False when the client has gone. A TLS connection is written by its serving thread only, the
    // thread that also reads it.
    bool Write(const std::string& data);

    std::string& Pending() { return pending_; }
    int Descriptor() const { return fd_; }

private:
    int fd_;
    void* ssl_ = nullptr;
    std::string pending_;
};

} // namespace peers
