#pragma once
// A loopback TCP server that plays a script on every connection it accepts (writes, split writes,
// urgent data, delays, reads, close, reset, silence) and records every byte it receives.
#include "tools/peers/loopback.h"
#include "tools/peers/proxy_front.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace peers {

struct TcpStep {
    enum Kind { Send, SendUrgent, Delay, Read, Close, Reset, Silence };
    Kind kind;
    std::string data;
    int amount = 0;

    // Writes the bytes in one call.
    static TcpStep Write(std::string bytes) { return {Send, std::move(bytes), 0}; }
    // Sends one byte as urgent (out-of-band) data.
    static TcpStep Urgent(char byte) { return {SendUrgent, std::string(1, byte), 0}; }
    static TcpStep Wait(int ms) { return {Delay, {}, ms}; }
    // Waits until this connection has received that many more bytes (or the client closed).
    static TcpStep Expect(int bytes) { return {Read, {}, bytes}; }
    // Orderly close.
    static TcpStep Hangup() { return {Close, {}, 0}; }
    // Abortive close: the client sees a reset.
    static TcpStep Abort() { return {Reset, {}, 0}; }
    // Neither reads nor writes any more; the connection stays open until the peer is destroyed.
    static TcpStep Mute() { return {Silence, {}, 0}; }
};

class ScriptedTcpPeer {
public:
    explicit ScriptedTcpPeer(std::vector<TcpStep> script = {});
    // Every connection first meets this proxy; the script runs only for clients it lets through.
    ScriptedTcpPeer(ProxyFront front, std::vector<TcpStep> script);
    ~ScriptedTcpPeer();
    ScriptedTcpPeer(const ScriptedTcpPeer&) = delete;
    ScriptedTcpPeer& operator=(const ScriptedTcpPeer&) = delete;

    uint16_t Port() const { return server_.Port(); }
    // Everything received so far, all connections in order of arrival.
    std::string Received() const;
    // The bytes the script has written so far, all connections together. On loopback a write that
    // returned is in the client's socket, so the client's next look at its socket finds it.
    size_t Sent() const { return sent_.load(); }
    // Waits until at least that many bytes have been received in all; false on time-out.
    bool WaitForReceived(size_t bytes, int timeoutMs = 5000) const;
    int Connections() const { return server_.Connections(); }
    // The handshakes of the proxy front, one per connection that got that far, in order.
    std::vector<ProxyRequest> ProxyRequests() const;
    // Waits until that many handshakes are over; false on time-out.
    bool WaitForProxyRequests(size_t count, int timeoutMs = 5000) const;

private:
    void Serve(int fd);
    bool Pause(int ms) const;
    bool ReadSome(int fd, int timeoutMs, size_t* count);

    std::vector<TcpStep> script_;
    std::optional<ProxyFront> front_;
    std::vector<ProxyRequest> proxyRequests_;
    mutable std::mutex mutex_;
    mutable std::condition_variable received_changed_;
    std::string received_;
    std::atomic<size_t> sent_{0};
    std::vector<int> open_;
    LoopbackServer server_;
};

// A port where connects neither succeed nor fail: the listener's queue is full and it never
// accepts, so the system drops new connection requests and the client waits.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    uint16_t Port() const { return port_; }

private:
    int listener_ = -1;
    std::vector<int> fillers_;
    uint16_t port_ = 0;
};

// A port that refuses connections: it was bound once and freed.
uint16_t RefusingPort();

} // namespace peers
