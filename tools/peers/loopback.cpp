/*
 * Opens IPv4 sockets on loopback and runs one accepting thread that hands each connection to a
 * thread of its own. The serving function and the listener are stored before the accepting thread
 * begins, so it reads them without a lock. The worker list belongs to that thread until Stop has
 * joined it.
 */
#include "tools/peers/loopback.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace peers {

int TryListenOnLoopback(int backlog, uint16_t* port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(*port);
    socklen_t size = sizeof address;
    // getsockname overwrites address with the bound one, so asking for port 0 yields the port the
    // system picked. On failure *port keeps the caller's value.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, backlog) != 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        std::perror("listen on 127.0.0.1");
        if (fd >= 0)
            close(fd);
        return -1;
    }
    *port = ntohs(address.sin_port);
    return fd;
}

int ListenOnLoopback(int backlog, uint16_t* port) {
    *port = 0;
    const int fd = TryListenOnLoopback(backlog, port);
    if (fd < 0)
        std::abort();
    return fd;
}

int ConnectToLoopback(uint16_t port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// A signal restarts the wait with the full timeout. A hang-up or socket error also counts as
// readable, leaving the next call on fd to report it.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    int result;
    do {
        result = poll(&p, 1, timeoutMs);
    } while (result < 0 && errno == EINTR);
    return result > 0;
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished peer
        // into an error return where SIGPIPE would end the process.
        ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

void LoopbackServer::Start(std::function<void(int fd)> serve) {
    serve_ = std::move(serve);
    listener_ = ListenOnLoopback(16, &port_);
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

bool LoopbackServer::StartOnPort(std::function<void(int fd)> serve, uint16_t port) {
    port_ = port;
    listener_ = TryListenOnLoopback(16, &port_);
    if (listener_ < 0)
        return false;
    serve_ = std::move(serve);
    acceptor_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void LoopbackServer::Stop() {
    // A listener of -1 means not started or already stopped, so the destructor may follow an
    // explicit Stop.
    if (listener_ < 0) {
        return;
    }
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    // The accepting thread must end first: it alone adds and removes workers, and the loop below
    // walks the same vector.
    acceptor_.join();
    for (Worker& worker : workers_) {
        worker.thread.join();
    }
    workers_.clear();
    close(listener_);
    listener_ = -1;
}

void LoopbackServer::AcceptLoop() {
    // Bounds how long the loop takes to notice stopping_ when no connection comes.
    constexpr int kSliceMs = 20;
    while (!stopping_) {
        if (!WaitReadable(listener_, kSliceMs)) {
            continue;
        }
        int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        ++connections_;
        JoinEnded();
        // The flag is shared because the Worker holding it moves when the vector grows or erases,
        // while the thread still has to set it.
        auto done = std::make_shared<std::atomic<bool>>(false);
        workers_.push_back({std::thread([this, fd, done] {
                                serve_(fd);
                                *done = true;
                            }),
                            done});
    }
}

void LoopbackServer::JoinEnded() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (*it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace peers
