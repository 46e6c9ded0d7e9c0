/*
 * Puts Winsock-style calls on top of the system's BSD sockets. Arguments are checked first, flags
 * and options are translated, and the result passes through Done, which records a Windows error
 * code or clears the last one. The query functions at the end answer through their return values
 * instead and leave the last error alone. WsaErrorFromErrno is the common table that turns errno
 * into the Windows codes.
 */
#include "platform/net/bsd_socket.h"

#include "platform/net/wsa_errors.h"

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::bsd {
namespace {

// The Windows values the callers pass; the system's differ.
constexpr int kWinSolSocket = 0xFFFF;
constexpr int kWinSoSndBuf = 0x1001;
constexpr int kWinSoRcvBuf = 0x1002;
constexpr int kWinSoLinger = 0x0080;

// Two 16-bit fields, whereas the system's linger holds ints, so the caller's bytes cannot be
// passed on as they are.
struct WinLinger {
    unsigned short onoff;
    unsigned short seconds;
};

// Reads errno, so it must run straight after the failed call, before anything else can change it.
int Fail() {
    WSASetLastError(WsaErrorFromErrno(errno));
    return -1;
}

// The caller's address, length or buffer is not usable.
int Fault() {
    WSASetLastError(WSAEFAULT);
    return -1;
}

// A call repeated for as long as a signal interrupts it.
template <class Call> auto RetriedOnSignal(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// A buffer of the length given: a negative length, or no buffer for bytes, is a fault.
bool ValidBuffer(const void* data, int length) {
    return length >= 0 && (data != nullptr || length == 0);
}

// Success sets the last error to 0. A caller that cleans up after a failure must therefore save
// its error code before calling back into these functions.
int Done(int result) {
    if (result < 0) {
        return Fail();
    }
    WSASetLastError(0);
    return result;
}

// Message flags: out-of-band and peek have the same values on both sides. A send to a closed peer
// must report an error, never raise SIGPIPE.
int SystemFlags(int flags) {
    // Flags other than these two are dropped without an error.
    return (flags & (MSG_OOB | MSG_PEEK)) | MSG_NOSIGNAL;
}

int SetInt(int fd, int level, int name, const void* value, int length) {
    if (value == nullptr || length < static_cast<int>(sizeof(int)))
        return Fault();
    int v = *static_cast<const int*>(value);
    return Done(setsockopt(fd, level, name, &v, sizeof v));
}

} // namespace

int Socket(int family, int type, int protocol) {
    // SOCK_CLOEXEC keeps the descriptor from being inherited by a program this process starts with
    // exec.
    return Done(socket(family, type | SOCK_CLOEXEC, protocol));
}

int Connect(int fd, const void* address, int length) {
    if (address == nullptr || length < static_cast<int>(sizeof(sockaddr_in)))
        return Fault();
    return Done(RetriedOnSignal(
        [&] { return connect(fd, static_cast<const sockaddr*>(address), static_cast<socklen_t>(length)); }));
}

int Bind(int fd, const void* address, int length) {
    if (address == nullptr || length < static_cast<int>(sizeof(sockaddr_in)))
        return Fault();
    return Done(bind(fd, static_cast<const sockaddr*>(address), static_cast<socklen_t>(length)));
}

int Send(int fd, const void* data, int length, int flags) {
    // The check also protects the conversion below, where a negative length would turn into a huge
    // size_t.
    if (!ValidBuffer(data, length))
        return Fault();
    return Done(static_cast<int>(
        RetriedOnSignal([&] { return send(fd, data, static_cast<size_t>(length), SystemFlags(flags)); })));
}

int Recv(int fd, void* data, int length, int flags) {
    if (!ValidBuffer(data, length))
        return Fault();
    return Done(static_cast<int>(
        RetriedOnSignal([&] { return recv(fd, data, static_cast<size_t>(length), SystemFlags(flags)); })));
}

int Close(int fd) {
    // Not repeated after a signal, unlike send and receive: on Linux the descriptor is already
    // released by then, and its number may belong to another thread's new file.
    return Done(close(fd));
}

int SetSockOpt(int fd, int level, int name, const void* value, int length) {
    // Just the send buffer, receive buffer and linger options at socket level are translated.
    // Another name or level falls through to WSAENOPROTOOPT.
    if (level == kWinSolSocket) {
        switch (name) {
        case kWinSoSndBuf:
            return SetInt(fd, SOL_SOCKET, SO_SNDBUF, value, length);
        case kWinSoRcvBuf:
            return SetInt(fd, SOL_SOCKET, SO_RCVBUF, value, length);
        case kWinSoLinger: {
            if (value == nullptr || length < static_cast<int>(sizeof(WinLinger)))
                return Fault();
            const auto* win = static_cast<const WinLinger*>(value);
            // Any nonzero onoff becomes 1 and the seconds are widened: {2, 5} is passed on as {1,
            // 5}.
            linger l{win->onoff != 0 ? 1 : 0, win->seconds};
            return Done(setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l));
        }
        default:
            break;
        }
    }
    WSASetLastError(WSAENOPROTOOPT);
    return -1;
}

int GetSockName(int fd, void* address, int* length) {
    // The length works both ways: on entry it is the room available, and on success it becomes the
    // size of the address. After a failure it is unchanged.
    if (address == nullptr || length == nullptr || *length < static_cast<int>(sizeof(sockaddr_in)))
        return Fault();
    socklen_t size = static_cast<socklen_t>(*length);
    int result = getsockname(fd, static_cast<sockaddr*>(address), &size);
    if (result == 0) {
        *length = static_cast<int>(size);
    }
    return Done(result);
}

int MakeNonBlocking(int fd) {
    // The current flags are read first so that adding O_NONBLOCK keeps the others.
    int flags = fcntl(fd, F_GETFL);
    if (flags < 0) {
        return Fail();
    }
    return Done(fcntl(fd, F_SETFL, flags | O_NONBLOCK));
}

// Reading SO_ERROR also clears it, so a pending error is returned once and a second call gives 0.
// If the query itself fails, that error is returned instead.
int PendingError(int fd) {
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) < 0) {
        return WsaErrorFromErrno(errno);
    }
    return error == 0 ? 0 : WsaErrorFromErrno(error);
}

// Returns 1 while the stream is open, 0 after the peer's orderly close and -1 on failure, the only
// case that writes *error. MSG_PEEK leaves the byte for the real receive, and MSG_DONTWAIT keeps
// the call from blocking.
int ReadableState(int fd, int* error) {
    char byte;
    const ssize_t result = RetriedOnSignal([&] { return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT); });
    if (result > 0) {
        return 1;
    }
    if (result == 0) {
        return 0;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // Only urgent data is waiting: the stream itself is still open.
        return 1;
    }
    *error = WsaErrorFromErrno(errno);
    return -1;
}

// The peer's address is not used; the call succeeds only on a connected socket, so an attempt
// still under way gives false.
bool IsConnected(int fd) {
    sockaddr_storage peer{};
    socklen_t size = sizeof peer;
    return getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0;
}

bool HasUrgentData(int fd) {
    char byte;
    // The urgent byte is only peeked at and stays available for a later receive. False covers both
    // no urgent data and a failed call.
    return recv(fd, &byte, 1, MSG_OOB | MSG_PEEK | MSG_DONTWAIT) == 1;
}

} // namespace platform::bsd

namespace platform {

int WsaErrorFromErrno(int err) {
    switch (err) {
    case 0:
        return 0;
    case EINTR:
        return WSAEINTR;
    case EBADF:
    case ENOTSOCK:
        return WSAENOTSOCK;
    case EACCES:
    case EPERM:
        return WSAEACCES;
    case EFAULT:
        return WSAEFAULT;
    case EINVAL:
        return WSAEINVAL;
    case EMFILE:
    case ENFILE:
        return WSAEMFILE;
    case EAGAIN:
    case EINPROGRESS:
        // A non-blocking connect under way (EINPROGRESS) and a call with nothing to do yet
        // (EAGAIN) share one code, the one that CSocket checks before it waits.
        return WSAEWOULDBLOCK;
    case EALREADY:
        return WSAEALREADY;
    case EDESTADDRREQ:
        return WSAEDESTADDRREQ;
    case EMSGSIZE:
        return WSAEMSGSIZE;
    case EPROTOTYPE:
        return WSAEPROTOTYPE;
    case ENOPROTOOPT:
        return WSAENOPROTOOPT;
    case EPROTONOSUPPORT:
        return WSAEPROTONOSUPPORT;
    case ESOCKTNOSUPPORT:
        return WSAESOCKTNOSUPPORT;
    case EOPNOTSUPP:
        return WSAEOPNOTSUPP;
    case EPFNOSUPPORT:
        return WSAEPFNOSUPPORT;
    case EAFNOSUPPORT:
        return WSAEAFNOSUPPORT;
    case EADDRINUSE:
        return WSAEADDRINUSE;
    case EADDRNOTAVAIL:
        return WSAEADDRNOTAVAIL;
    case ENETDOWN:
        return WSAENETDOWN;
    case ENETUNREACH:
        return WSAENETUNREACH;
    case ENETRESET:
        return WSAENETRESET;
    case ECONNABORTED:
        return WSAECONNABORTED;
    // A send after the peer has gone reports a reset connection, as Windows does.
    case EPIPE:
    case ECONNRESET:
        return WSAECONNRESET;
    case ENOBUFS:
    case ENOMEM:
        return WSAENOBUFS;
    case EISCONN:
        return WSAEISCONN;
    case ENOTCONN:
        return WSAENOTCONN;
    case ESHUTDOWN:
        return WSAESHUTDOWN;
    case ETIMEDOUT:
        return WSAETIMEDOUT;
    case ECONNREFUSED:
        return WSAECONNREFUSED;
    case EHOSTDOWN:
        return WSAEHOSTDOWN;
    case EHOSTUNREACH:
        return WSAEHOSTUNREACH;
    default:
        // An errno without a counterpart here still yields a nonzero code, so a failure cannot
        // look like success.
        return WSAEINVAL;
    }
}

} // namespace platform
