#pragma once
// Socket readiness turned into the Windows socket events (FD_CONNECT, FD_READ, FD_WRITE, FD_OOB,
// FD_CLOSE) on the message loop of the thread that selected them, with the Windows rule that an
// event is reported once and then again only after the call that re-enables it: recv for FD_READ
// and FD_OOB, a send that would block for FD_WRITE. Shared by WSAAsyncSelect and CAsyncSocket.
#include "platform/net/winsock.h"

#include <functional>

namespace platform {

using SocketEventHandler = std::function<void(long event, int error)>;

// Selects the events of the socket for the calling thread's loop (replacing an earlier
// selection); events 0 cancels. The handler runs on that thread.
void SelectSocketEvents(SOCKET s, long events, SocketEventHandler handler);
// Forgets the socket (it is being closed or handed over).
void CancelSocketEvents(SOCKET s);
// Called by connect: the socket is on its way to a peer, so FD_CONNECT is next.
void NoteSocketConnecting(SOCKET s);
// Called by recv and send: the event may be reported again. The socket's calls belong on the
// thread that selected its events, whose loop watches it.
void ReenableSocketEvent(SOCKET s, long event);

} // namespace platform
