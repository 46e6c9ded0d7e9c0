#pragma once
// The Windows Sockets names over the system's sockets: the Windows layouts of the address records,
// the Windows values of the options and flags, and errors reported through WSAGetLastError. Include
// this instead of the system's socket headers; the two sets of names do not mix in one file.
#include "platform/base/win_types.h"
#include "platform/net/wsa_errors.h"

#include <sys/types.h>

typedef UINT_PTR SOCKET;
#define INVALID_SOCKET ((SOCKET)(~0))
#define SOCKET_ERROR (-1)

#define AF_UNSPEC 0
#define AF_INET 2
#define PF_INET AF_INET
#define SOCK_STREAM 1
#define SOCK_DGRAM 2
#define IPPROTO_IP 0
#define IPPROTO_TCP 6
#define IPPROTO_UDP 17

#define INADDR_ANY ((ULONG)0x00000000)
#define INADDR_LOOPBACK ((ULONG)0x7f000001)
#define INADDR_NONE ((ULONG)0xffffffff)

#define SOL_SOCKET 0xffff
#define SO_LINGER 0x0080
#define SO_SNDBUF 0x1001
#define SO_RCVBUF 0x1002

#define MSG_OOB 0x1
#define MSG_PEEK 0x2

// Events of WSAAsyncSelect and CAsyncSocket.
#define FD_READ 0x01
#define FD_WRITE 0x02
#define FD_OOB 0x04
#define FD_ACCEPT 0x08
#define FD_CONNECT 0x10
#define FD_CLOSE 0x20
#define FD_ALL_EVENTS 0x3ff
#define WSAMAKESELECTREPLY(event, error) ((LONG)MAKELONG(event, error))
#define WSAGETSELECTEVENT(lParam) LOWORD(lParam)
#define WSAGETSELECTERROR(lParam) HIWORD(lParam)

struct in_addr {
    union {
        struct {
            UCHAR s_b1, s_b2, s_b3, s_b4;
        } S_un_b;
        struct {
            USHORT s_w1, s_w2;
        } S_un_w;
        ULONG S_addr;
    } S_un;
};
#define s_addr S_un.S_addr
#define s_net S_un.S_un_b.s_b1
#define s_host S_un.S_un_b.s_b2
#define s_lh S_un.S_un_b.s_b3
#define s_impno S_un.S_un_b.s_b4

struct sockaddr {
    USHORT sa_family;
    CHAR sa_data[14];
};

struct sockaddr_in {
    SHORT sin_family;
    USHORT sin_port;
    struct in_addr sin_addr;
    CHAR sin_zero[8];
};
static_assert(sizeof(sockaddr) == 16 && sizeof(sockaddr_in) == 16);

// Lives in memory only: native pointers, so larger than the 32-bit original.
struct hostent {
    char* h_name;
    char** h_aliases;
    SHORT h_addrtype;
    SHORT h_length;
    char** h_addr_list;
};
#define h_addr h_addr_list[0]

struct linger {
    USHORT l_onoff;
    USHORT l_linger;
};

#define WSADESCRIPTION_LEN 256
#define WSASYS_STATUS_LEN 128
struct WSAData {
    WORD wVersion;
    WORD wHighVersion;
    char szDescription[WSADESCRIPTION_LEN + 1];
    char szSystemStatus[WSASYS_STATUS_LEN + 1];
    USHORT iMaxSockets;
    USHORT iMaxUdpDg;
    char* lpVendorInfo;
};

typedef struct in_addr IN_ADDR;
typedef struct in_addr* PIN_ADDR;
typedef struct in_addr* LPIN_ADDR;
typedef struct sockaddr SOCKADDR;
typedef struct sockaddr* PSOCKADDR;
typedef struct sockaddr* LPSOCKADDR;
typedef struct sockaddr_in SOCKADDR_IN;
typedef struct sockaddr_in* PSOCKADDR_IN;
typedef struct sockaddr_in* LPSOCKADDR_IN;
typedef struct hostent HOSTENT;
typedef struct hostent* PHOSTENT;
typedef struct hostent* LPHOSTENT;
typedef struct linger LINGER;
typedef struct WSAData WSADATA;
typedef WSADATA* LPWSADATA;

// Byte order: the records hold ports and addresses in network (big-endian) order.
inline USHORT htons(USHORT v) {
    return static_cast<USHORT>((v << 8) | (v >> 8));
}
inline USHORT ntohs(USHORT v) {
    return htons(v);
}
inline ULONG htonl(ULONG v) {
    return __builtin_bswap32(v);
}
inline ULONG ntohl(ULONG v) {
    return htonl(v);
}

// Version 1.1 to 2.2 may be asked for; calls that need the library fail with WSANOTINITIALISED
// until it is started.
int WSAStartup(WORD versionRequested, LPWSADATA data);
int WSACleanup();

SOCKET socket(int af, int type, int protocol);
int connect(SOCKET s, const struct sockaddr* name, int nameLength);
int send(SOCKET s, const char* buffer, int length, int flags);
int recv(SOCKET s, char* buffer, int length, int flags);
int closesocket(SOCKET s);
int setsockopt(SOCKET s, int level, int name, const char* value, int length);
int getsockname(SOCKET s, struct sockaddr* name, int* nameLength);

// Dotted text (decimal, octal or hexadecimal parts, 1 to 4 of them) to an address in network
// order; INADDR_NONE for anything else.
ULONG inet_addr(const char* text);
// The dotted text of an address, in a buffer of the calling thread reused by the next call.
char* inet_ntoa(struct in_addr address);
// The IPv4 addresses of a name, first address first; a record of the calling thread reused by the
// next call. Null with WSAHOST_NOT_FOUND when the name does not resolve.
struct hostent* gethostbyname(const char* name);

// Posts message (wParam = socket, lParam = WSAMAKESELECTREPLY(event, error)) to the window for
// each selected event, from the message loop of the calling thread; events 0 cancels. The socket
// becomes non-blocking. An event is reported again only after the call that re-enables it: recv
// for FD_READ and FD_OOB, a send that would block for FD_WRITE.
int WSAAsyncSelect(SOCKET s, HWND window, UINT message, long events);
