#include "tools/peers/peer_connection.h"

#include "tools/peers/loopback.h"
#include "tools/peers/tls_server_context.h"

#include <csignal>
#include <openssl/ssl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace peers {
namespace {

constexpr int kSliceMs = 20;

} // namespace

PeerConnection::PeerConnection(int fd) : fd_(fd) {
    // TLS writes (replies, alerts, the closing notice) go through write(), which raises SIGPIPE when
    // the client has gone; a client that hangs up early must cost the peer nothing, so the serving
    // thread never takes that signal.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

PeerConnection::~PeerConnection() {
    if (auto* ssl = static_cast<SSL*>(ssl_)) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    close(fd_);
}

bool PeerConnection::AcceptTls(const TlsServerContext& tls) {
    if (!tls.Usable())
        return false;
    SSL* ssl = SSL_new(static_cast<SSL_CTX*>(tls.Native()));
    ssl_ = ssl;
    SSL_set_fd(ssl, fd_);
    return SSL_accept(ssl) == 1;
}

PeerConnection::Arrival PeerConnection::ReadFor(int timeoutMs) {
    auto* ssl = static_cast<SSL*>(ssl_);
    if ((ssl == nullptr || SSL_pending(ssl) == 0) && !WaitReadable(fd_, timeoutMs))
        return Nothing;
    char buffer[4096];
    const int n = ssl != nullptr ? SSL_read(ssl, buffer, sizeof buffer)
                                 : static_cast<int>(recv(fd_, buffer, sizeof buffer, 0));
    if (n <= 0)
        return Gone;
    pending_.append(buffer, static_cast<size_t>(n));
    return Bytes;
}

bool PeerConnection::Fill(const std::atomic<bool>& stopping) {
    while (!stopping) {
        switch (ReadFor(kSliceMs)) {
        case Bytes:
            return true;
        case Gone:
            return false;
        case Nothing:
            break;
        }
    }
    return false;
}

PeerConnection::LineResult PeerConnection::TakeLine(std::string* line, size_t maxLength) {
    const size_t end = pending_.find('\n');
    if (end == std::string::npos)
        return pending_.size() > maxLength ? TooLong : NoLine;
    if (end > maxLength)
        return TooLong;
    line->assign(pending_, 0, end);
    pending_.erase(0, end + 1);
    if (!line->empty() && line->back() == '\r')
        line->pop_back();
    return Line;
}

bool PeerConnection::Write(const std::string& data) {
    auto* ssl = static_cast<SSL*>(ssl_);
    if (ssl == nullptr)
        return WriteAll(fd_, data);
    return data.empty() || SSL_write(ssl, data.data(), static_cast<int>(data.size())) > 0;
}

} // namespace peers
