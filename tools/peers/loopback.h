#pragma once
// Small socket helpers the peers share: listening on 127.0.0.1 on a free port, and reading with
// a deadline.
#include <cstdint>
#include <string>

namespace peers {

// A listening socket on 127.0.0.1, port chosen by the system. Returns the descriptor; *port gets
// the port. Aborts the test program when the system refuses (nothing sensible can follow).
int ListenOnLoopback(int backlog, uint16_t* port);
// A blocking client connection to 127.0.0.1:port; -1 when refused.
int ConnectToLoopback(uint16_t port);
// Waits until fd is readable or the time passes; false on time-out.
bool WaitReadable(int fd, int timeoutMs);
// Writes everything; false when the peer is gone.
bool WriteAll(int fd, const std::string& data);

} // namespace peers
