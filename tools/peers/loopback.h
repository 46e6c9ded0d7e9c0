#pragma once
// Small socket helpers the peers share: listening on 127.0.0.1 on a free port, and reading with
// a deadline.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace peers {

// A listening socket on 127.0.0.1, port chosen by the system. Returns the descriptor; *port gets
// the port. Aborts the test program when the system refuses (nothing sensible can follow).
int ListenOnLoopback(int backlog, uint16_t* port);
// Listens on 127.0.0.1 at *port (0: any free port, written back); -1 after a message on failure.
int TryListenOnLoopback(int backlog, uint16_t* port);
// A blocking client connection to 127.0.0.1:port; -1 when refused.
int ConnectToLoopback(uint16_t port);
// Waits until fd is readable or the time passes; false on time-out.
bool WaitReadable(int fd, int timeoutMs);
// Writes everything; false when the peer is gone.
bool WriteAll(int fd, const std::string& data);

// A listener on 127.0.0.1 that serves each accepted connection on a thread of its own, for the
// peers. Serving functions watch Stopping() and return soon after it turns true. Threads whose
// connection has ended are joined as new connections come, so a long-running peer (the demo's)
// keeps only the threads of its open connections.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Starts listening and accepting; serve gets each connection's descriptor and closes it.
    void Start(std::function<void(int fd)> serve);
    // The same on a given port (0: any); false after a message when it cannot listen there.
    bool StartOnPort(std::function<void(int fd)> serve, uint16_t port);
    // Stops accepting, waits for every serving thread and closes the listener. Owners call it
    // before they destroy what the serving threads use.
    void Stop();

    uint16_t Port() const { return port_; }
    int Connections() const { return connections_.load(); }
    const std::atomic<bool>& Stopping() const { return stopping_; }

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    void AcceptLoop();
    // Joins the workers whose connection has ended.
    void JoinEnded();

    std::function<void(int fd)> serve_;
    int listener_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::vector<Worker> workers_;
    std::thread acceptor_;
};

} // namespace peers
