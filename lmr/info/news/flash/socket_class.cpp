/*
 * Keeps the push connection alive on a thread of its own. Start stores the settings and launches
 * SocketThreadProc, which resolves the host, then waits, connects, logs in and reads until the
 * stop pipe becomes readable. Received bytes go into stream_, which reports back through the
 * NewsPushEvents overrides. The destructor signals the pipe and joins the thread before it closes
 * the socket and the pipe, so none of them is closed under a running thread.
 */
#include "lmr/info/news/flash/socket_class.h"

#include "lmr/info/news/flash/quick_info_lib_app.h"
#include "platform/window/message_api.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr uint16_t kLoginFrame = 0x201;
constexpr uint8_t kLoginDirection = 1;
constexpr uint8_t kOtherDirection = 6;
constexpr size_t kTagField = 20;
constexpr int kConnectRetryMs = 1000;
constexpr int kConnectWaitMs = 5000;
constexpr int kKeepAliveIdleSeconds = 5;
constexpr int kKeepAliveProbeSeconds = 1;

// Writes the low byte first whatever the machine's byte order; 189 in four bytes becomes BD 00 00
// 00.
void PutLittle(char* at, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        at[i] = static_cast<char>(value >> (8 * i));
}

// The first IPv4 address of a name, dotted; empty when it has none.
std::string ResolveOnce(const std::string& host) {
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return {};
    char dotted[INET_ADDRSTRLEN] = {};
    // The cast holds because the hints ask for AF_INET only. The address is copied into dotted
    // before the list is freed.
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, dotted, sizeof dotted);
    freeaddrinfo(found);
    return dotted;
}

// The read loop polls without a timeout, so a peer that vanishes silently shows up only when these
// probes fail: they begin after 5 idle seconds and repeat every second.
void KeepAlive(int fd) {
    const int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepAliveIdleSeconds, sizeof kKeepAliveIdleSeconds);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepAliveProbeSeconds, sizeof kKeepAliveProbeSeconds);
}

} // namespace

CSocketClass::CSocketClass(CQuickInfoLibApp* owner, int cycleMs)
    : owner_(owner), cycleMs_(cycleMs), stream_(*this) {
    // With no pipe there would be no way to stop the thread, so Start launches none when both ends
    // are -1.
    if (pipe2(stopPipe_, O_CLOEXEC | O_NONBLOCK) != 0)
        stopPipe_[0] = stopPipe_[1] = -1;
}

CSocketClass::~CSocketClass() {
    if (thread_.joinable()) {
        const char stop = 1;
        // The byte is never read back, so the pipe stays readable and every later poll sees the
        // stop as well.
        if (write(stopPipe_[1], &stop, 1) != 1)
            reconnect_ = false;
        thread_.join();
    }
    Disconnect();
    for (int& end : stopPipe_)
        if (end >= 0)
            close(end);
}

bool CSocketClass::Start(const std::string& host, const std::string& fallback, const std::string& clientTag,
                         int port, HWND notifyWindow) {
    PutLittle(loginBody_, kLoginMark, 4);
    // The mark takes 4 of the 24 bytes and the tag up to 20. A longer tag is cut and a shorter one
    // is followed by zeros.
    std::memcpy(loginBody_ + 4, clientTag.data(), std::min(clientTag.size(), kTagField));
    host_ = host;
    fallback_ = fallback;
    port_ = port;
    notify_ = notifyWindow;
    // The fields above must be set before the thread is created, because it reads them without a
    // lock.
    if (stopPipe_[0] >= 0 && !thread_.joinable())
        thread_ = std::thread([this] { SocketThreadProc(); });
    return true;
}

bool CSocketClass::SendFrame(uint16_t type, const void* payload, size_t length) {
    std::string frame(NewsPushStream::kHeadSize + length, '\0');
    // The length counts the head as well as the payload. Head bytes not set here stay zero.
    PutLittle(frame.data(), frame.size(), 4);
    frame[6] = static_cast<char>(type == kLoginFrame ? kLoginDirection : kOtherDirection);
    PutLittle(frame.data() + 8, type, 2);
    if (length != 0)
        std::memcpy(frame.data() + NewsPushStream::kHeadSize, payload, length);
    // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE. The
    // socket does not block, so send may take only part of the frame, which counts as failure.
    return socket_ >= 0 &&
           send(socket_, frame.data(), frame.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(frame.size());
}

bool CSocketClass::WaitCycle(int ms) {
    pollfd stop = {stopPipe_[0], POLLIN, 0};
    return poll(&stop, 1, ms) == 0;
}

void CSocketClass::SocketThreadProc() {
    address_ = ResolveOnce(host_);
    if (address_.empty())
        address_ = fallback_;
    // The wait comes before the first attempt too. After a failed connect the extra second is
    // added to the cycle, so by default the next attempt starts 11 seconds later.
    while (WaitCycle(cycleMs_)) {
        // Once reconnecting is off the thread only idles here until the stop signal.
        if (!reconnect_)
            continue;
        if (!Connect()) {
            Notice(kConnectFailed);
            if (!WaitCycle(kConnectRetryMs))
                break;
            continue;
        }
        if (!OnConnect())
            continue;
        for (;;) {
            // The array is rebuilt each round with revents at zero, so an interrupted poll passes
            // both tests and simply waits again.
            pollfd waits[2] = {{socket_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
            if (poll(waits, 2, -1) < 0 && errno != EINTR)
                break;
            // The socket is left open here; the destructor closes it after the join.
            if (waits[1].revents != 0)
                return;
            if (waits[0].revents != 0 && !OnRead())
                break;
        }
        Disconnect();
    }
}

bool CSocketClass::Connect() {
    Disconnect();
    sockaddr_in peer = {};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(port_));
    // Only a dotted IPv4 address passes, so the fallback cannot be a host name.
    if (inet_pton(AF_INET, address_.c_str(), &peer.sin_addr) != 1)
        return false;
    socket_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket_ < 0)
        return false;
    int error = connect(socket_, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        pollfd waits[2] = {{socket_, POLLOUT, 0}, {stopPipe_[0], POLLIN, 0}};
        socklen_t size = sizeof error;
        // A writable socket may also mean a failed connect, so SO_ERROR gives the real result. A
        // timeout and a stop signal both end as ETIMEDOUT, since only zero or non-zero matters
        // below.
        if (poll(waits, 2, kConnectWaitMs) <= 0 || waits[1].revents != 0 ||
            getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
            error = ETIMEDOUT;
    }
    if (error != 0) {
        Disconnect();
        return false;
    }
    KeepAlive(socket_);
    return true;
}

void CSocketClass::Disconnect() {
    // Part of a frame from the old connection must not be joined to bytes from the next.
    stream_.Clear();
    if (socket_ >= 0) {
        shutdown(socket_, SHUT_RDWR);
        close(socket_);
        socket_ = -1;
    }
}

bool CSocketClass::OnConnect() {
    stream_.Clear();
    if (SendFrame(kLoginFrame, loginBody_, sizeof loginBody_))
        return true;
    Notice(kConnectFailed);
    Disconnect();
    return false;
}

bool CSocketClass::OnRead() {
    const ssize_t got = recv(socket_, stream_.FreeSpace(), stream_.FreeSize(), MSG_DONTWAIT);
    if (got > 0)
        return stream_.Received(static_cast<size_t>(got)) != 1;
    // A result of 0 means that the peer has closed, so the connection is rebuilt. Having nothing
    // to read, or being interrupted, keeps it.
    return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
}

void CSocketClass::Notice(int notice) {
    if (notify_ != nullptr)
        PostMessage(notify_, kNoticeMessage, static_cast<WPARAM>(notice), 0);
}

void CSocketClass::QueueNews(FlashNewsRecord record) {
    if (owner_ != nullptr)
        owner_->QueueNews(std::move(record));
}
