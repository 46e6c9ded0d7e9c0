// The chat library the program loads as "sio.dll": one connection to the room service, newline
// framed UTF-8 texts both ways (TLS with the server's certificate checked for an https address,
// plain TCP for http). The room's lines "event <text>" and "notice <text>" go to the chat room the
// program handed over, from the one reader thread. A lost connection is reported as the notice "0";
// the reader then reconnects every second, joins again with the last join request and reports "1".
#include "lmr/chat/chat_room.h"
#include "lmr/chat/serve_sent_messages.h"

#include "platform/net/extra_authority.h"
#include "platform/net/wininet.h"
#include "platform/window/message_api.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#define SIO_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr int kConnectTimeoutMs = 2000;
constexpr int kPollMs = 100;
constexpr int kReconnectPauses = 10; // polls between two reconnection attempts
// Limit in bytes on what the reader holds, tested before lines are cut out. A peer that sends more
// than 65536 bytes without a line feed is treated as a lost connection.
constexpr size_t kLongestLine = 64 * 1024;

struct Endpoint {
    std::string host;
    std::string port;
    bool tls = false;
};

// "https://host:port" or "http://host:port" (a path after the port is ignored).
bool parseAddress(const std::string& address, Endpoint& endpoint) {
    std::string rest;
    if (address.rfind("https://", 0) == 0) {
        endpoint.tls = true;
        rest = address.substr(8);
    } else if (address.rfind("http://", 0) == 0) {
        rest = address.substr(7);
    } else {
        return false;
    }
    rest = rest.substr(0, rest.find('/'));
    const size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == rest.size())
        return false;
    endpoint.host = rest.substr(0, colon);
    endpoint.port = rest.substr(colon + 1);
    return endpoint.port.find_first_not_of("0123456789") == std::string::npos;
}

// Tries the resolved addresses in turn, waiting up to two seconds for each, and returns the first
// connected socket or -1. The socket stays non-blocking, which Connection relies on: it takes
// "would block" as a reason to wait, not as a failure.
int connectTcp(const Endpoint& endpoint) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(endpoint.host.c_str(), endpoint.port.c_str(), &hints, &found) != 0)
        return -1;
    int fd = -1;
    for (addrinfo* at = found; at != nullptr && fd < 0; at = at->ai_next) {
        fd = socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, at->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, at->ai_addr, at->ai_addrlen) != 0 && errno != EINPROGRESS) {
            close(fd);
            fd = -1;
            continue;
        }
        // The connect completes later, and a refused one wakes the poll too, so SO_ERROR has to
        // tell success from failure.
        pollfd wait{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        if (poll(&wait, 1, kConnectTimeoutMs) != 1 ||
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    return fd;
}

// One open connection; every SSL call holds the mutex, since reads and writes come from different
// threads.
class Connection {
public:
    ~Connection() { Close(); }

    // A false return can leave a socket, context or session behind, which Close releases from the
    // destructor. The handshake runs without the mutex because callers share the object with other
    // threads only after Open succeeds.
    bool Open(const Endpoint& endpoint) {
        fd_ = connectTcp(endpoint);
        if (fd_ < 0)
            return false;
        if (!endpoint.tls)
            return true;
        context_ = SSL_CTX_new(TLS_client_method());
        if (context_ == nullptr)
            return false;
        SSL_CTX_set_default_verify_paths(context_);
        // The extra authorities are added to the system's default ones and do not replace them.
        const std::string extra = platform::TrustedCaFile();
        if (!extra.empty())
            platform::AddAuthorities(SSL_CTX_get_cert_store(context_), extra);
        // Has to come before SSL_new, which copies the verify mode from the context into the
        // session.
        SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
        ssl_ = SSL_new(context_);
        if (ssl_ == nullptr)
            return false;
        SSL_set_fd(ssl_, fd_);
        // This names the host in the handshake, so a server with several names can pick its
        // certificate. The next call makes verification require that name; without it a valid
        // certificate issued for another host would pass.
        SSL_set_tlsext_host_name(ssl_, endpoint.host.c_str());
        SSL_set1_host(ssl_, endpoint.host.c_str());
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kConnectTimeoutMs);
        for (;;) {
            const int done = SSL_connect(ssl_);
            if (done == 1)
                return true;
            const int error = SSL_get_error(ssl_, done);
            if ((error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) ||
                std::chrono::steady_clock::now() > deadline)
                return false;
            // Waits for the direction TLS asked for, at most 100 ms a round, so the two-second
            // deadline is still examined when the peer is silent.
            pollfd wait{fd_, static_cast<short>(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
            poll(&wait, 1, kPollMs);
        }
    }

    void Close() {
        // The session is freed before its context, and the descriptor is closed separately because
        // SSL_set_fd leaves that to the caller. The fields are reset below so that a second Close
        // does nothing.
        std::lock_guard lock(mutex_);
        if (ssl_ != nullptr)
            SSL_free(ssl_);
        if (context_ != nullptr)
            SSL_CTX_free(context_);
        if (fd_ >= 0)
            close(fd_);
        ssl_ = nullptr;
        context_ = nullptr;
        fd_ = -1;
    }

    bool Write(const std::string& line) {
        // Held for the whole line, so lines written by two threads cannot mix.
        std::lock_guard lock(mutex_);
        const std::string data = line + "\n";
        size_t done = 0;
        while (done < data.size()) {
            ssize_t wrote = 0;
            if (ssl_ != nullptr) {
                // After a want-read or want-write result OpenSSL expects the same call again; data
                // and done are unchanged then, so the retry repeats it exactly.
                const int n = SSL_write(ssl_, data.data() + done, static_cast<int>(data.size() - done));
                if (n <= 0) {
                    const int error = SSL_get_error(ssl_, n);
                    if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ)
                        return false;
                    waitFor(POLLOUT);
                    continue;
                }
                wrote = n;
            } else if (fd_ >= 0) {
                // With MSG_NOSIGNAL a write to a closed peer returns an error instead of raising
                // SIGPIPE, which by default ends the process.
                wrote = send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
                if (wrote < 0) {
                    if (errno != EAGAIN && errno != EINTR)
                        return false;
                    waitFor(POLLOUT);
                    continue;
                }
            } else {
                return false;
            }
            done += static_cast<size_t>(wrote);
        }
        return true;
    }

    // Waits up to one poll for bytes; appends what arrived. False when the connection ended.
    bool Read(std::string& into) {
        int fd = -1;
        bool buffered = false;
        {
            std::lock_guard lock(mutex_);
            fd = fd_;
            // Decrypted bytes held inside the session do not wake a poll on the socket. A
            // 5000-byte record read into the 4096-byte buffer leaves 904 there, so the wait is
            // skipped while some are pending.
            buffered = ssl_ != nullptr && SSL_pending(ssl_) > 0;
        }
        if (fd < 0)
            return false;
        if (!buffered) {
            // Polls without the mutex, so a quiet connection does not hold up writers.
            pollfd wait{fd, POLLIN, 0};
            const int ready = poll(&wait, 1, kPollMs);
            if (ready <= 0)
                return ready == 0 || errno == EINTR;
        }
        std::lock_guard lock(mutex_);
        char buffer[4096];
        if (ssl_ != nullptr) {
            const int n = SSL_read(ssl_, buffer, sizeof buffer);
            if (n > 0) {
                into.append(buffer, static_cast<size_t>(n));
                return true;
            }
            const int error = SSL_get_error(ssl_, n);
            return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
        }
        const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0)
            into.append(buffer, static_cast<size_t>(n));
        return n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
    }

private:
    void waitFor(short events) {
        pollfd wait{fd_, events, 0};
        poll(&wait, 1, kPollMs);
    }

    std::mutex mutex_;
    int fd_ = -1;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
};

// Ties together the connection, its reader thread and the room. mutex_ covers connection_ and
// join_, while roomMutex_ covers room_ and stays locked during the room's callbacks. They are
// separate so that a slow callback does not block Write.
class Library {
public:
    ~Library() { Stop(); }

    int Connect(const char* address) {
        // Even an address refused below ends the former connection. Stopping first also means no
        // reader runs while endpoint_ is assigned, which Reconnect reads without the mutex.
        Stop();
        Endpoint endpoint;
        if (address == nullptr || !parseAddress(address, endpoint))
            return 0;
        auto connection = std::make_unique<Connection>();
        if (!connection->Open(endpoint))
            return 0;
        std::lock_guard lock(mutex_);
        endpoint_ = endpoint;
        connection_ = std::move(connection);
        stop_ = false;
        ended_ = false;
        reader_ = std::thread([this] { Read(); });
        return 1;
    }

    int Write(const char* line, bool isJoin) {
        if (line == nullptr)
            return 0;
        std::lock_guard lock(mutex_);
        // Remembered before the write is tried: a join that fails on a lost connection returns 0
        // but is sent after the reconnection. Other lines are not kept for later.
        if (isJoin)
            join_ = line;
        return connection_ != nullptr && connection_->Write(line) ? 1 : 0;
    }

    // A new room; null ends the connection, as nobody listens any more. The reader may be inside
    // the old room, waiting for this very thread to serve what it sent.
    void SetRoom(CChatRoom* room) {
        while (!roomMutex_.try_lock())
            ServeSentMessages();
        room_ = room;
        roomMutex_.unlock();
        if (room == nullptr)
            Stop();
    }

private:
    // Ends the reader. It may be waiting for the program's window thread, which may be this one:
    // messages sent to this thread are served meanwhile.
    void Stop() {
        stop_ = true;
        if (reader_.joinable()) {
            // The reader sets ended_ after its last call into the room, so the join that follows
            // is brief. Joining at once would block a thread whose window the room may be sending
            // to.
            while (!ended_)
                ServeSentMessages();
            reader_.join();
        }
        std::lock_guard lock(mutex_);
        connection_.reset();
        // Forgotten here, so a later connection does not enter the old room when it reconnects. A
        // join request therefore has to follow Connect.
        join_.clear();
    }

    void Deliver(const std::string& line) {
        std::lock_guard lock(roomMutex_);
        if (room_ == nullptr)
            return;
        // The offsets skip the prefix, 6 bytes for "event " and 7 for "notice ": "event hi"
        // reaches the room as "hi". Lines that begin otherwise are dropped.
        if (line.rfind("event ", 0) == 0)
            room_->OnRoomEvent(line.c_str() + 6);
        else if (line.rfind("notice ", 0) == 0)
            room_->OnRoomNotice(line.c_str() + 7);
    }

    void Notice(const char* text) {
        std::lock_guard lock(roomMutex_);
        if (room_ != nullptr)
            room_->OnRoomNotice(text);
    }

    void Read() {
        std::string pending;
        while (!stop_) {
            Connection* connection = nullptr;
            {
                // The pointer stays valid after the unlock: connection_ is replaced by this thread
                // in Reconnect, or elsewhere only once Stop has joined this thread.
                std::lock_guard lock(mutex_);
                connection = connection_.get();
            }
            if (connection != nullptr && connection->Read(pending) && pending.size() <= kLongestLine) {
                // A read may bring several lines or part of one: from "event a\nnoti" this
                // delivers "event a" and keeps "noti" for the next read.
                for (size_t end; (end = pending.find('\n')) != std::string::npos;) {
                    std::string line = pending.substr(0, end);
                    pending.erase(0, end + 1);
                    if (!line.empty() && line.back() == '\r')
                        line.pop_back();
                    Deliver(line);
                }
                continue;
            }
            // Half a line from the lost connection must not be glued to the first line of the new
            // one.
            pending.clear();
            Notice("0");
            if (Reconnect())
                Notice("1");
        }
        ended_ = true;
    }

    bool Reconnect() {
        for (;;) {
            for (int i = 0; i < kReconnectPauses; ++i) {
                // Looked at between the 100 ms pauses, so a stop need not wait out the full
                // second.
                if (stop_)
                    return false;
                std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
            }
            auto connection = std::make_unique<Connection>();
            if (!connection->Open(endpoint_))
                continue;
            std::lock_guard lock(mutex_);
            // The join is written under the lock and before the connection is published, so it is
            // the first line the service gets, ahead of anything another thread sends.
            if (!join_.empty())
                connection->Write(join_);
            connection_ = std::move(connection);
            return true;
        }
    }

    std::mutex mutex_;
    std::unique_ptr<Connection> connection_;
    Endpoint endpoint_;
    std::string join_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{true};
    // Held while the room is called, so a room that is replaced is called no more.
    std::recursive_mutex roomMutex_;
    CChatRoom* room_ = nullptr;
};

Library g_library;

} // namespace

SIO_EXPORT int ZovConnect(const char* address) {
    return g_library.Connect(address);
}

SIO_EXPORT int ZovJoinRoom(const char* request) {
    return g_library.Write(request, true);
}

SIO_EXPORT int ZovSetClientSetChatRoom(CChatRoom* room) {
    g_library.SetRoom(room);
    return 1;
}

SIO_EXPORT int ZovSendNewMessage(const char* request) {
    return g_library.Write(request, false);
}
