#pragma once
// The only door to the system's socket calls. It speaks in plain integers and byte buffers, takes
// the Windows values of levels, options and flags, and reports failures as Windows Sockets codes
// through WSASetLastError, so the Windows names can be built on it without the system headers.
#include <cstddef>
#include <cstdint>

namespace platform::bsd {

// Each call returns -1 on failure with the Windows Sockets error set.
int Socket(int family, int type, int protocol);
int Connect(int fd, const void* address, int length);
int Bind(int fd, const void* address, int length);
int Send(int fd, const void* data, int length, int flags);
int Recv(int fd, void* data, int length, int flags);
int Close(int fd);
int SetSockOpt(int fd, int level, int name, const void* value, int length);
int GetSockName(int fd, void* address, int* length);
int MakeNonBlocking(int fd);

// The pending error of a socket (SO_ERROR) as a Windows Sockets code, 0 when none.
int PendingError(int fd);
// What a socket that poll reported readable holds: data (1), the orderly end of the stream (0), or
// an error (-1, with the Windows Sockets code in *error).
int ReadableState(int fd, int* error);
// True when the socket has a peer.
bool IsConnected(int fd);
// True when urgent (out-of-band) data waits to be read with MSG_OOB.
bool HasUrgentData(int fd);

} // namespace platform::bsd
