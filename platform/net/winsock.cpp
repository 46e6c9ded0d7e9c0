#include "platform/net/winsock.h"

#include "platform/base/last_error.h"
#include "platform/base/resting_state.h"
#include "platform/net/bsd_socket.h"
#include "platform/net/network_queries.h"
#include "platform/net/socket_events.h"
#include "platform/net/winsock_startup.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::atomic<int> g_startups{0};
std::atomic<bool> g_startedForProcess{false};

// WSAStartup calls not matched by WSACleanup are a program's to pair; the process-long start of the
// class library is no leftover, yet it goes too, so that each test starts with Winsock not started.
const platform::RestingState kWinsockState(
    "winsock",
    [] {
        const int count = g_startups.load();
        return count > 0 ? "started " + std::to_string(count) + " times without a cleanup" : std::string();
    },
    [] {
        g_startups = 0;
        g_startedForProcess = false;
    });

bool RequireStarted() {
    if (g_startups.load() > 0 || g_startedForProcess.load()) {
        return true;
    }
    WSASetLastError(WSANOTINITIALISED);
    return false;
}

int Fd(SOCKET s) {
    return s > static_cast<SOCKET>(INT32_MAX) ? -1 : static_cast<int>(s);
}

int NotSocket() {
    WSASetLastError(WSAENOTSOCK);
    return SOCKET_ERROR;
}

// One part of a dotted address in C notation: 0x.. hexadecimal, 0.. octal, else decimal.
bool ParseAddressPart(const char*& p, unsigned long* value) {
    if (!std::isdigit(static_cast<unsigned char>(*p))) {
        return false;
    }
    int base = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        base = 16;
        p += 2;
        if (!std::isxdigit(static_cast<unsigned char>(*p))) {
            return false;
        }
    } else if (p[0] == '0') {
        base = 8;
    }
    char* end = nullptr;
    errno = 0;
    *value = std::strtoul(p, &end, base);
    if (errno != 0 || *value > 0xFFFFFFFFul) {
        return false;
    }
    p = end;
    return true;
}

struct HostRecord {
    std::string name;
    std::vector<ULONG> addresses;
    std::vector<char*> addressList;
    char* noAliases = nullptr;
    hostent entry{};
};

} // namespace

int WSAGetLastError() {
    return static_cast<int>(GetLastError());
}

void WSASetLastError(int error) {
    SetLastError(static_cast<DWORD>(error));
}

namespace {

// The version granted for the one asked, described in data; 0 or the error WSAStartup returns.
int DescribeStartup(WORD versionRequested, LPWSADATA data) {
    std::memset(data, 0, sizeof *data);
    data->wHighVersion = MAKEWORD(2, 2);
    BYTE major = LOBYTE(versionRequested);
    BYTE minor = HIBYTE(versionRequested);
    if (major < 1 || (major == 1 && minor < 1)) {
        data->wVersion = MAKEWORD(2, 2);
        return WSAVERNOTSUPPORTED;
    }
    data->wVersion = (major > 2 || (major == 2 && minor > 2)) ? MAKEWORD(2, 2) : versionRequested;
    std::snprintf(data->szDescription, sizeof data->szDescription, "WinSock 2.0");
    std::snprintf(data->szSystemStatus, sizeof data->szSystemStatus, "Running");
    data->iMaxSockets = 0;
    data->iMaxUdpDg = 0;
    return 0;
}

} // namespace

int WSAStartup(WORD versionRequested, LPWSADATA data) {
    if (data == nullptr) {
        return WSAEFAULT;
    }
    const int error = DescribeStartup(versionRequested, data);
    if (error == 0) {
        ++g_startups;
    }
    return error;
}

int platform::StartWinsockForProcess(LPWSADATA data) {
    DescribeStartup(MAKEWORD(2, 2), data);
    g_startedForProcess = true;
    return 0;
}

int WSACleanup() {
    int count = g_startups.load();
    while (count > 0 && !g_startups.compare_exchange_weak(count, count - 1)) {
    }
    if (count <= 0) {
        WSASetLastError(WSANOTINITIALISED);
        return SOCKET_ERROR;
    }
    return 0;
}

SOCKET socket(int af, int type, int protocol) {
    if (!RequireStarted()) {
        return INVALID_SOCKET;
    }
    int fd = platform::bsd::Socket(af, type, protocol);
    return fd < 0 ? INVALID_SOCKET : static_cast<SOCKET>(fd);
}

int connect(SOCKET s, const struct sockaddr* name, int nameLength) {
    int fd = Fd(s);
    if (fd < 0) {
        return NotSocket();
    }
    int result = platform::bsd::Connect(fd, name, nameLength);
    if (result == 0 || WSAGetLastError() == WSAEWOULDBLOCK) {
        int error = WSAGetLastError();
        platform::NoteSocketConnecting(s);
        WSASetLastError(error);
    }
    return result;
}

int send(SOCKET s, const char* buffer, int length, int flags) {
    int fd = Fd(s);
    if (fd < 0) {
        return NotSocket();
    }
    int result = platform::bsd::Send(fd, buffer, length, flags);
    if (result < 0 && WSAGetLastError() == WSAEWOULDBLOCK) {
        platform::ReenableSocketEvent(s, FD_WRITE);
        WSASetLastError(WSAEWOULDBLOCK);
    }
    return result;
}

int recv(SOCKET s, char* buffer, int length, int flags) {
    int fd = Fd(s);
    if (fd < 0) {
        return NotSocket();
    }
    int result = platform::bsd::Recv(fd, buffer, length, flags);
    int error = WSAGetLastError();
    platform::ReenableSocketEvent(s, (flags & MSG_OOB) ? FD_OOB : FD_READ);
    WSASetLastError(error);
    return result;
}

int closesocket(SOCKET s) {
    int fd = Fd(s);
    if (fd < 0) {
        return NotSocket();
    }
    platform::CancelSocketEvents(s);
    return platform::bsd::Close(fd);
}

int setsockopt(SOCKET s, int level, int name, const char* value, int length) {
    int fd = Fd(s);
    return fd < 0 ? NotSocket() : platform::bsd::SetSockOpt(fd, level, name, value, length);
}

int getsockname(SOCKET s, struct sockaddr* name, int* nameLength) {
    int fd = Fd(s);
    return fd < 0 ? NotSocket() : platform::bsd::GetSockName(fd, name, nameLength);
}

ULONG inet_addr(const char* text) {
    if (text == nullptr) {
        return INADDR_NONE;
    }
    unsigned long parts[4];
    int count = 0;
    const char* p = text;
    for (;;) {
        if (count == 4 || !ParseAddressPart(p, &parts[count])) {
            return INADDR_NONE;
        }
        ++count;
        if (*p == '\0') {
            break;
        }
        if (*p != '.') {
            return INADDR_NONE;
        }
        ++p;
    }
    // The last part fills all the bytes the earlier ones left: a.b.c.d, a.b.(16 bits), a.(24 bits)
    // or one 32-bit number.
    unsigned long value = 0;
    for (int i = 0; i < count - 1; ++i) {
        if (parts[i] > 0xFF) {
            return INADDR_NONE;
        }
        value |= parts[i] << (24 - 8 * i);
    }
    unsigned long lastLimit = 0xFFFFFFFFul >> (8 * (count - 1));
    if (parts[count - 1] > lastLimit) {
        return INADDR_NONE;
    }
    value |= parts[count - 1];
    return htonl(static_cast<ULONG>(value));
}

char* inet_ntoa(struct in_addr address) {
    thread_local char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address.s_net, address.s_host, address.s_lh,
                  address.s_impno);
    return text;
}

struct hostent* gethostbyname(const char* name) {
    if (!RequireStarted()) {
        return nullptr;
    }
    if (name == nullptr || *name == '\0') {
        WSASetLastError(WSAHOST_NOT_FOUND);
        return nullptr;
    }
    thread_local HostRecord record;
    ULONG literal = inet_addr(name);
    std::vector<ULONG> addresses;
    if (literal != INADDR_NONE) {
        addresses.push_back(literal);
    } else {
        for (uint32_t a : platform::Network().ResolveIpv4(name)) {
            addresses.push_back(a);
        }
    }
    if (addresses.empty()) {
        WSASetLastError(WSAHOST_NOT_FOUND);
        return nullptr;
    }
    record.name = name;
    record.addresses = std::move(addresses);
    record.addressList.clear();
    for (ULONG& a : record.addresses) {
        record.addressList.push_back(reinterpret_cast<char*>(&a));
    }
    record.addressList.push_back(nullptr);
    record.entry.h_name = record.name.data();
    record.entry.h_aliases = &record.noAliases;
    record.entry.h_addrtype = AF_INET;
    record.entry.h_length = sizeof(ULONG);
    record.entry.h_addr_list = record.addressList.data();
    WSASetLastError(0);
    return &record.entry;
}

int WSAAsyncSelect(SOCKET s, HWND window, UINT message, long events) {
    int fd = Fd(s);
    if (fd < 0) {
        return NotSocket();
    }
    if (events != 0 && !IsWindow(window)) {
        WSASetLastError(WSAEINVAL);
        return SOCKET_ERROR;
    }
    if (platform::bsd::MakeNonBlocking(fd) < 0) {
        return SOCKET_ERROR;
    }
    platform::SelectSocketEvents(s, events, [s, window, message](long event, int error) {
        PostMessage(window, message, static_cast<WPARAM>(s), WSAMAKESELECTREPLY(event, error));
    });
    WSASetLastError(0);
    return 0;
}
