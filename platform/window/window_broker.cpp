/*
 * Carries framed messages between the window systems of one user's processes over Unix stream
 * sockets. Calling threads queue bytes on a connection under the state's mutex and write to an
 * eventfd; one detached thread polls, accepts, reads, sends what is queued and drops connections.
 * Answers are matched by serial to a pending call, whose thread serves messages sent to it while
 * it waits. Requests and notices go to the window side with the mutex released, because the
 * functions that side answers through take the same mutex. EnsureWindowBroker must come first: it
 * creates the eventfd and the thread.
 */
#include "platform/window/window_broker.h"

#include "platform/base/threads.h"

#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/window/handle_blocks.h"
#include "platform/window/runtime_folder.h"
#include "platform/window/thread_queue.h"

namespace platform {
namespace {

// Unsent bytes a peer may leave piling up before it counts as no longer reading.
constexpr size_t kBrokerMaxUnsent = 8u << 20;
// Requests of one peer being served at once; beyond them its connection is not read.
constexpr unsigned kBrokerMaxInFlight = 256;

// Created by acceptPeers or connectionTo and erased only by dropConnection on the socket thread.
// fd, peer and outgoing are set before the mutex is released and do not change afterwards, so that
// thread may read them without it.
struct BrokerConnection {
    int fd = -1;
    DWORD peer = 0;
    bool outgoing = false;
    bool stalled = false;
    unsigned inFlight = 0; // requests handed on and not yet served
    std::string in;        // socket thread only
    std::string out;       // guarded by the state's mutex
};

struct PendingCall {
    std::shared_ptr<ThreadQueue> waiter;
    uint64_t connection = 0;
    bool done = false;
    bool failed = false;
    std::string answer;
};

struct BrokerState {
    std::mutex mutex;
    bool started = false;
    pid_t listener = 0;
    // A process whose runtime folder changes (tests give each case its own) listens in each one.
    std::vector<int> listenFds;
    std::vector<std::string> socketPaths;
    int wakeFd = -1;
    std::map<uint64_t, BrokerConnection> connections;
    std::map<DWORD, uint64_t> outgoingByPeer;
    std::map<uint32_t, std::shared_ptr<PendingCall>> pending;
    // Ids are not reused, so one kept by a slow handler finds nothing after its connection closed,
    // instead of reaching a newer peer. They start at 1 because connectionTo returns 0 for
    // failure.
    uint64_t nextConnection = 1;
    uint32_t nextSerial = 1;
};

// Replaced in a forked child, whose copy belongs to a socket thread that does not exist there.
BrokerState* g_state = new BrokerState;
std::vector<BrokerState*>* g_abandoned = new std::vector<BrokerState*>;

// Runs before the fork. With the mutex held, no other thread is halfway through changing the state
// when memory is copied, so the child can walk its maps in startBrokerOverInChild.
void lockBrokerForFork() {
    g_state->mutex.lock();
}
void unlockBrokerAfterFork() {
    g_state->mutex.unlock();
}
// The child closes its copies of the parent's sockets: a peer must see the connection end when
// the parent ends, whatever the child does.
void startBrokerOverInChild() {
    BrokerState* old = g_state;
    for (auto& [id, c] : old->connections)
        close(c.fd);
    for (int fd : old->listenFds)
        close(fd);
    if (old->wakeFd >= 0)
        close(old->wakeFd);
    // Kept rather than deleted: the mutex is still locked from lockBrokerForFork, and destroying a
    // locked mutex is undefined. The fresh state has started false, so the child's first
    // EnsureWindowBroker makes a thread and socket of its own.
    g_abandoned->push_back(old);
    g_state = new BrokerState;
}

void removeSocketAtExit() {
    BrokerState* s = g_state;
    if (s->listener == getpid())
        for (auto& path : s->socketPaths)
            unlink(path.c_str());
}

std::string brokerSocketPathOf(DWORD pid) {
    return UserRuntimeFolder() + "wnd-" + std::to_string(pid);
}

// False when the path and its closing zero do not fit sun_path. With the 108 bytes Linux gives it,
// 107 characters pass and 108 are refused.
bool fillBrokerAddress(const std::string& path, sockaddr_un* addr) {
    std::memset(addr, 0, sizeof *addr);
    addr->sun_family = AF_UNIX;
    if (path.size() >= sizeof addr->sun_path)
        return false;
    std::memcpy(addr->sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The kernel, not the peer, says who is at the other end. On an accepted socket that is the
// process that connected; on a connecting one it is the process that called listen.
bool peerIsSameUser(int fd, pid_t* pid) {
    ucred cred{};
    socklen_t length = sizeof cred;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || cred.uid != getuid())
        return false;
    *pid = cred.pid;
    return true;
}

void wakeSocketThread(BrokerState* s) {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(s->wakeFd, &one, sizeof one);
}

std::string brokerFrame(uint32_t kind, uint32_t serial, const std::string& body) {
    BrokerFrameHeader header{static_cast<uint32_t>(body.size()), kind, serial, 0};
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    return bytes + body;
}

// Under the mutex.
void queueFrame(BrokerState* s, BrokerConnection& c, uint32_t kind, uint32_t serial,
                const std::string& body) {
    if (c.stalled)
        return;
    c.out += brokerFrame(kind, serial, body);
    if (c.out.size() > kBrokerMaxUnsent)
        c.stalled = true;
    wakeSocketThread(s);
}

// Calls waiting on a lost outgoing connection are marked failed, so BrokerCall returns false
// without sitting out its timeout. Waking them and telling the window side come after the mutex is
// released: both may need it, and it is not recursive.
void dropConnection(BrokerState* s, uint64_t id) {
    std::vector<std::shared_ptr<ThreadQueue>> waiters;
    DWORD peer;
    bool outgoing;
    {
        std::lock_guard lock(s->mutex);
        auto it = s->connections.find(id);
        if (it == s->connections.end())
            return;
        peer = it->second.peer;
        outgoing = it->second.outgoing;
        close(it->second.fd);
        s->connections.erase(it);
        if (outgoing) {
            s->outgoingByPeer.erase(peer);
            for (auto& [serial, call] : s->pending)
                if (call->connection == id && !call->done) {
                    call->done = call->failed = true;
                    waiters.push_back(call->waiter);
                }
        }
    }
    for (auto& w : waiters)
        w->Wake();
    if (outgoing)
        BrokerPeerGone(peer);
    else
        BrokerClientGone(id);
}

void acceptPeers(BrokerState* s, int listenFd) {
    for (;;) {
        int fd = accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        pid_t pid = 0;
        if (!peerIsSameUser(fd, &pid)) {
            close(fd);
            continue;
        }
        std::lock_guard lock(s->mutex);
        BrokerConnection& c = s->connections[s->nextConnection++];
        c.fd = fd;
        c.peer = static_cast<DWORD>(pid);
    }
}

// False when the peer is to be dropped.
bool flushConnection(BrokerState* s, uint64_t id) {
    std::lock_guard lock(s->mutex);
    auto it = s->connections.find(id);
    if (it == s->connections.end())
        return true;
    BrokerConnection& c = it->second;
    if (c.stalled)
        return false;
    // send may take only part of the bytes; the rest stays at the front of out and makes the next
    // poll ask for POLLOUT. MSG_NOSIGNAL turns a closed peer into an error here instead of a
    // SIGPIPE, which by default ends the process.
    while (!c.out.empty()) {
        ssize_t n = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n < 0)
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        c.out.erase(0, static_cast<size_t>(n));
    }
    return true;
}

// The end that connected receives kinds 1, 9 and 10; the accepting end receives 2 to 8 and 11.
// kBrokerAdopt is tested apart because the two notices lie between it and the other requests, so a
// new kind must be given its side here.
bool brokerKindAllowed(bool outgoing, uint32_t kind) {
    if (outgoing)
        return kind == kBrokerReply || kind == kBrokerParentPlaced || kind == kBrokerParentGone;
    return (kind >= kBrokerFind && kind <= kBrokerUnembed) || kind == kBrokerAdopt;
}

void completeCall(BrokerState* s, uint64_t id, uint32_t serial, std::string body) {
    std::shared_ptr<ThreadQueue> waiter;
    {
        std::lock_guard lock(s->mutex);
        auto it = s->pending.find(serial);
        // Serials are shared by all connections, so the connection is compared too: a peer cannot
        // answer a call made to another. A missing serial is normal, since a call that timed out
        // has removed its entry and its late answer is discarded.
        if (it == s->pending.end() || it->second->connection != id || it->second->done)
            return;
        it->second->answer = std::move(body);
        it->second->done = true;
        waiter = it->second->waiter;
    }
    waiter->Wake();
}

// A peer with as many requests in service as it may have waits before more of its bytes are read.
bool connectionBusy(BrokerState* s, uint64_t id) {
    std::lock_guard lock(s->mutex);
    auto it = s->connections.find(id);
    return it != s->connections.end() && it->second.inFlight >= kBrokerMaxInFlight;
}

// False when the peer is to be dropped.
bool receiveFrom(BrokerState* s, uint64_t id) {
    BrokerConnection* c;
    {
        std::lock_guard lock(s->mutex);
        auto it = s->connections.find(id);
        if (it == s->connections.end())
            return true;
        c = &it->second; // only this thread erases connections
    }
    char buffer[65536];
    for (;;) {
        ssize_t n = read(c->fd, buffer, sizeof buffer);
        if (n == 0)
            return false;
        if (n < 0)
            return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
        c->in.append(buffer, static_cast<size_t>(n));
        bool wellFormed =
            TakeBrokerFrames(c->in, c->outgoing, [&](const BrokerFrameHeader& header, std::string body) {
                if (header.kind == kBrokerReply)
                    completeCall(s, id, header.serial, std::move(body));
                else if (c->outgoing)
                    ServeBrokerNotice(c->peer, header.kind, body);
                else {
                    {
                        std::lock_guard lock(s->mutex);
                        // Counted before the request is handed on: BrokerRequestServed may run
                        // before ServeBrokerRequest returns, and as it ignores a count of zero,
                        // counting later would leave the connection one too high.
                        ++c->inFlight;
                    }
                    ServeBrokerRequest(
                        BrokerRequest{id, c->peer, header.kind, header.serial, std::move(body)});
                }
            });
        if (!wellFormed)
            return false;
        // Checked between reads, not between frames, so the frames of one 64 KiB read can take
        // inFlight beyond 256. Unread bytes stay in the socket, and once its buffer is full the
        // peer cannot send more.
        if (connectionBusy(s, id))
            return true;
    }
}

// Each pass copies the descriptors under the mutex and polls without it. This works because only
// this thread closes sockets listed in the state, so no number in the copy is reused for something
// else meanwhile.
[[noreturn]] void brokerSocketThread(BrokerState* s) {
    NameServiceThread("broker");
    for (;;) {
        std::vector<pollfd> fds{{s->wakeFd, POLLIN, 0}};
        std::vector<uint64_t> ids;
        size_t listeners;
        bool stalled = false;
        {
            std::lock_guard lock(s->mutex);
            for (int fd : s->listenFds)
                fds.push_back({fd, POLLIN, 0});
            listeners = fds.size();
            for (auto& [id, c] : s->connections) {
                stalled = stalled || c.stalled;
                if (c.stalled) {
                    // poll ignores a negative descriptor; the placeholder keeps fds and ids in
                    // step. With two listeners, fds[0] is the eventfd, listeners is 3, and fds[3]
                    // belongs to ids[0].
                    fds.push_back({-1, 0, 0});
                } else {
                    const bool reading = c.inFlight < kBrokerMaxInFlight;
                    short events = static_cast<short>((reading ? POLLIN : 0) | (c.out.empty() ? 0 : POLLOUT));
                    fds.push_back({c.fd, events, 0});
                }
                ids.push_back(id);
            }
        }
        // A stalled peer has no events to end the wait, so a zero timeout goes straight on to
        // flushConnection, which reports it for dropping.
        poll(fds.data(), fds.size(), stalled ? 0 : -1);
        if (fds[0].revents) {
            uint64_t count;
            [[maybe_unused]] ssize_t n = read(s->wakeFd, &count, sizeof count);
        }
        for (size_t i = 1; i < listeners; ++i)
            if (fds[i].revents & POLLIN)
                acceptPeers(s, fds[i].fd);
        for (size_t i = listeners; i < fds.size(); ++i) {
            uint64_t id = ids[i - listeners];
            bool keep = flushConnection(s, id);
            if (keep && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) && !connectionBusy(s, id))
                keep = receiveFrom(s, id);
            if (!keep)
                dropConnection(s, id);
        }
    }
}

// The connection to pid, made on first use. 0 when the process cannot be reached.
uint64_t connectionTo(BrokerState* s, DWORD pid) {
    {
        std::lock_guard lock(s->mutex);
        auto it = s->outgoingByPeer.find(pid);
        if (it != s->outgoingByPeer.end())
            return it->second;
    }
    sockaddr_un addr;
    if (pid == static_cast<DWORD>(getpid()) || !fillBrokerAddress(brokerSocketPathOf(pid), &addr))
        return 0;
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    pid_t listener = 0;
    if (fd < 0)
        return 0;
    // The file's name only claims a process number. The number the kernel reports must match it,
    // or the request could go to another process listening at that path.
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !peerIsSameUser(fd, &listener) ||
        listener != static_cast<pid_t>(pid)) {
        close(fd);
        return 0;
    }
    // The mutex was free while connecting, so the map is searched again: of two threads racing to
    // one peer, the later closes its own socket and both use the same connection.
    std::lock_guard lock(s->mutex);
    auto it = s->outgoingByPeer.find(pid);
    if (it != s->outgoingByPeer.end()) { // another thread connected meanwhile
        close(fd);
        return it->second;
    }
    uint64_t id = s->nextConnection++;
    BrokerConnection& c = s->connections[id];
    c.fd = fd;
    c.peer = pid;
    c.outgoing = true;
    s->outgoingByPeer[pid] = id;
    wakeSocketThread(s);
    return id;
}

} // namespace

bool TakeBrokerFrames(std::string& buffer, bool outgoing,
                      const std::function<void(const BrokerFrameHeader& header, std::string body)>& take) {
    size_t at = 0;
    bool wellFormed = true;
    while (buffer.size() - at >= sizeof(BrokerFrameHeader)) {
        BrokerFrameHeader header;
        std::memcpy(&header, buffer.data() + at, sizeof header);
        // Judged from the header alone, so an excessive length is refused before its body is
        // collected. Complete frames ahead of the bad one have already been handed on.
        if (header.length > kBrokerMaxBody || !brokerKindAllowed(outgoing, header.kind)) {
            wellFormed = false;
            break;
        }
        if (buffer.size() - at - sizeof header < header.length)
            break;
        std::string body = buffer.substr(at + sizeof header, header.length);
        at += sizeof header + header.length;
        take(header, std::move(body));
    }
    // What is left is the start of an unfinished frame, kept for the next read. If 31 bytes hold a
    // frame with a 10-byte body, 16 + 10 = 26 go and 5 stay.
    buffer.erase(0, at);
    return wellFormed;
}

void EnsureWindowBroker() {
    static const int atFork =
        pthread_atfork(lockBrokerForFork, unlockBrokerAfterFork, startBrokerOverInChild);
    (void)atFork;
    BrokerState* s = g_state;
    std::string path = brokerSocketPathOf(static_cast<DWORD>(getpid()));
    std::lock_guard lock(s->mutex);
    if (s->started && !s->socketPaths.empty() && s->socketPaths.back() == path)
        return;
    if (!s->started) {
        s->started = true;
        s->listener = getpid();
        s->wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        static const int atExit = atexit(removeSocketAtExit);
        (void)atExit;
        std::thread(brokerSocketThread, s).detach();
    }
    // Recorded before the steps that can fail, so a folder in which listening fails is not tried
    // again on every call.
    s->socketPaths.push_back(path);
    ListOwnHandleBlocks(); // a new runtime folder learns which handles are ours
    sockaddr_un addr;
    if (!fillBrokerAddress(path, &addr))
        return;
    unlink(path.c_str()); // left by an ended process that had our number
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Nobody can connect before listen, so the file's mode is already narrowed when the first peer
    // gets through.
    if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        chmod(path.c_str(), 0600) == 0 && listen(fd, 64) == 0) {
        s->listenFds.push_back(fd);
        wakeSocketThread(s);
    } else if (fd >= 0) {
        close(fd);
    }
}

bool BrokerCall(DWORD pid, uint32_t kind, const std::string& body, std::string* answer, DWORD timeoutMs) {
    if (body.size() > kBrokerMaxBody)
        return false;
    EnsureWindowBroker();
    BrokerState* s = g_state;
    uint64_t id = connectionTo(s, pid);
    if (!id)
        return false;
    auto call = std::make_shared<PendingCall>();
    call->waiter = CurrentQueueShared();
    call->connection = id;
    uint32_t serial;
    {
        std::lock_guard lock(s->mutex);
        auto it = s->connections.find(id);
        if (it == s->connections.end())
            return false;
        serial = s->nextSerial++;
        // Serial 0 marks frames without an answer, so it is skipped when the counter wraps: after
        // 4294967295 comes 1.
        if (serial == 0)
            serial = s->nextSerial++;
        // Entered under the same lock that queues the frame, so an answer cannot arrive before
        // there is an entry for it.
        s->pending[serial] = call;
        queueFrame(s, it->second, kind, serial, body);
    }
    uint64_t deadline = timeoutMs == INFINITE ? 0 : NowMillis() + timeoutMs;
    ThreadQueue& queue = *call->waiter;
    for (;;) {
        // The peer's handler may send back to this thread before it answers; without serving that
        // message, each side would wait for the other.
        queue.ServeSent();
        {
            std::lock_guard lock(s->mutex);
            bool late = deadline && NowMillis() >= deadline;
            if (call->done || late) {
                s->pending.erase(serial);
                if (!call->done || call->failed)
                    return false;
                if (answer)
                    *answer = std::move(call->answer);
                return true;
            }
        }
        uint64_t now = NowMillis();
        // The inner min keeps the unsigned difference from wrapping: a deadline of 5000 gives 100
        // at time 4900 and 0 at 5020. A wait beyond INT_MAX is cut short, and the loop then waits
        // for the rest.
        int wait =
            deadline ? static_cast<int>(std::min<uint64_t>(deadline - std::min(deadline, now), INT_MAX)) : -1;
        queue.WaitForWake(wait);
    }
}

bool BrokerNotify(DWORD pid, uint32_t kind, const std::string& body) {
    if (body.size() > kBrokerMaxBody)
        return false;
    EnsureWindowBroker();
    BrokerState* s = g_state;
    uint64_t id = connectionTo(s, pid);
    std::lock_guard lock(s->mutex);
    auto it = s->connections.find(id);
    if (!id || it == s->connections.end())
        return false;
    queueFrame(s, it->second, kind, 0, body);
    return true;
}

void BrokerAnswer(uint64_t connection, uint32_t serial, const std::string& body) {
    BrokerState* s = g_state;
    std::lock_guard lock(s->mutex);
    auto it = s->connections.find(connection);
    // Both directions share one map of ids. An answer belongs only on a connection the peer made;
    // the far end of an outgoing one treats kBrokerReply as malformed and drops us.
    if (it != s->connections.end() && !it->second.outgoing)
        queueFrame(s, it->second, kBrokerReply, serial, body);
}

void BrokerRequestServed(uint64_t connection) {
    BrokerState* s = g_state;
    std::lock_guard lock(s->mutex);
    auto it = s->connections.find(connection);
    // Compares the count before the decrement. Only the step from 256 to 255 lets poll ask for
    // input again, so only it needs a wake; from 300 to 299 the connection is still busy.
    if (it != s->connections.end() && it->second.inFlight > 0 && it->second.inFlight-- == kBrokerMaxInFlight)
        wakeSocketThread(s); // reading it again
}

void BrokerNotice(uint64_t connection, uint32_t kind, const std::string& body) {
    BrokerState* s = g_state;
    std::lock_guard lock(s->mutex);
    auto it = s->connections.find(connection);
    if (it != s->connections.end() && !it->second.outgoing)
        queueFrame(s, it->second, kind, 0, body);
}

} // namespace platform
