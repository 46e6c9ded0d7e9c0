/*
 * Runs a script of TcpSteps on each accepted connection and records what the client sends.
 * LoopbackServer hands each socket to Serve, which plays the proxy handshake if there is one, then
 * the steps, then keeps reading until the client leaves or the peer stops. The record and the
 * proxy requests are shared with the test under mutex_, and received_changed_ wakes the waiting
 * methods whenever either grows. Two helpers at the end provide ports that hang or refuse.
 */
#include "tools/peers/tcp_peer.h"

#include "tools/peers/loopback.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace peers {
namespace {
constexpr int kSliceMs = 20;
}

ScriptedTcpPeer::ScriptedTcpPeer(std::vector<TcpStep> script) : script_(std::move(script)) {
    // Started last, since Serve may run as soon as the server does and needs the script in place.
    server_.Start([this](int fd) { Serve(fd); });
}

ScriptedTcpPeer::ScriptedTcpPeer(ProxyFront front, std::vector<TcpStep> script)
    : script_(std::move(script)), front_(std::move(front)) {
    server_.Start([this](int fd) { Serve(fd); });
}

std::vector<ProxyRequest> ScriptedTcpPeer::ProxyRequests() const {
    std::lock_guard lock(mutex_);
    return proxyRequests_;
}

bool ScriptedTcpPeer::WaitForProxyRequests(size_t count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return received_changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                      [&] { return proxyRequests_.size() >= count; });
}

ScriptedTcpPeer::~ScriptedTcpPeer() {
    // Stops the server while the members that Serve uses are still alive.
    server_.Stop();
}

std::string ScriptedTcpPeer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool ScriptedTcpPeer::WaitForReceived(size_t bytes, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return received_changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                      [&] { return received_.size() >= bytes; });
}

bool ScriptedTcpPeer::Pause(int ms) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!server_.Stopping() && std::chrono::steady_clock::now() < until) {
        // A pause shorter than a slice sleeps just its own length; a longer one wakes every slice
        // to look for a stop.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, kSliceMs)));
    }
    return !server_.Stopping();
}

// Reads what is there within the time, counting it in *count; false when the client has gone or
// the peer is stopping.
bool ScriptedTcpPeer::ReadSome(int fd, int timeoutMs, size_t* count) {
    if (!WaitReadable(fd, timeoutMs)) {
        // A time-out alone is no failure: *count stays as it was and the caller may try again.
        return !server_.Stopping();
    }
    char buffer[65536];
    ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) {
        return false;
    }
    *count += static_cast<size_t>(n);
    {
        // The lock ends with this block, so a woken waiter does not run straight into a mutex
        // still held here.
        std::lock_guard lock(mutex_);
        received_.append(buffer, static_cast<size_t>(n));
    }
    received_changed_.notify_all();
    return true;
}

void ScriptedTcpPeer::Serve(int fd) {
    bool open = true;
    if (front_) {
        ProxyRequest request;
        open = ServeProxyHandshake(fd, *front_, &request, server_.Stopping());
        {
            std::lock_guard lock(mutex_);
            // Refused and broken handshakes are stored too, so a test can wait for them and
            // inspect them.
            proxyRequests_.push_back(std::move(request));
        }
        received_changed_.notify_all();
    }
    for (const TcpStep& step : script_) {
        if (!open || server_.Stopping()) {
            break;
        }
        switch (step.kind) {
        case TcpStep::Send:
            open = WriteAll(fd, step.data);
            // Only a write that went through completely adds to the total.
            if (open)
                sent_ += step.data.size();
            break;
        case TcpStep::SendUrgent:
            open = send(fd, step.data.data(), 1, MSG_OOB | MSG_NOSIGNAL) == 1;
            break;
        case TcpStep::Delay:
            open = Pause(step.amount);
            break;
        case TcpStep::Read: {
            // Counts from 0 for each step, so bytes taken in during an earlier step do not count
            // towards this one.
            size_t got = 0;
            while (open && !server_.Stopping() && got < static_cast<size_t>(step.amount)) {
                open = ReadSome(fd, kSliceMs, &got);
            }
            break;
        }
        case TcpStep::Close:
            open = false;
            break;
        case TcpStep::Reset: {
            // Lingering switched on with a time of 0 makes the close() below drop the connection
            // with a reset.
            linger l{1, 0};
            setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            open = false;
            break;
        }
        case TcpStep::Silence:
            // Nothing is read here, so what the client sends stays unread in the socket and
            // missing from Received().
            while (!server_.Stopping()) {
                Pause(kSliceMs);
            }
            open = false;
            break;
        }
    }
    size_t rest = 0;
    // After the last step the connection is still drained, so bytes sent after the script are
    // recorded as well.
    while (open && !server_.Stopping()) {
        open = ReadSome(fd, kSliceMs, &rest);
    }
    // Every way through the function ends here, including a refused proxy client, so the socket is
    // closed exactly once.
    close(fd);
}

SilentListener::SilentListener() {
    listener_ = ListenOnLoopback(0, &port_);
    // A queue of length 0 still holds one connection; once it is full the system drops new
    // requests. Fill it with connections that complete at once.
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a connect that finds the queue full would otherwise hold up the
        // constructor.
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port_);
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // Kept open until destruction, so that the places they take in the queue stay taken.
        fillers_.push_back(fd);
    }
}

SilentListener::~SilentListener() {
    for (int fd : fillers_) {
        close(fd);
    }
    close(listener_);
}

uint16_t RefusingPort() {
    uint16_t port = 0;
    int fd = ListenOnLoopback(1, &port);
    // With the listener gone the system answers connects with a refusal, for as long as no other
    // socket takes the port.
    close(fd);
    return port;
}

} // namespace peers
