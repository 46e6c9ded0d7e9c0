#pragma once
// The news push client: one TCP connection to the news push server, logged in with the client's
// tag, whose frames become news-flash records for the owner. It runs its own thread, which waits on
// the socket and on its stop signal together, so data is read as it arrives and the destructor ends
// the thread at once. A lost connection is rebuilt one cycle later (10 s); a refused login ends the
// attempts for the life of the client.
#include "lmr/info/news/flash/news_push_stream.h"
#include "platform/base/win_types.h"
#include "platform/window/win_messages.h"

#include <atomic>
#include <string>
#include <thread>

class CQuickInfoLibApp;

class CSocketClass : private NewsPushEvents {
public:
    // The pace of the connection attempts; tests make it short.
    static constexpr int kCycleMs = 10000;
    static constexpr int kLoginMark = 189;
    static constexpr UINT kNoticeMessage = WM_USER + 101;

    CSocketClass(CQuickInfoLibApp* owner, int cycleMs = kCycleMs);
    ~CSocketClass() override;
    CSocketClass(const CSocketClass&) = delete;
    CSocketClass& operator=(const CSocketClass&) = delete;

    // Starts the thread; the host is resolved there, once, and the fallback address is used when it
    // cannot be. The tag is sent in a 20-byte field.
    bool Start(const std::string& host, const std::string& fallback, const std::string& clientTag, int port,
               HWND notifyWindow);
    // Sends one frame with its head in one call; true when all of it was taken.
    bool SendFrame(uint16_t type, const void* payload, size_t length);

private:
    void SocketThreadProc();
    // false when the stop signal came.
    bool WaitCycle(int ms);
    bool Connect();
    void Disconnect();
    // Reads what waits; false when the connection is to be rebuilt.
    bool OnRead();
    bool OnConnect();

    void Notice(int notice) override;
    void StopReconnecting() override { reconnect_ = false; }
    void QueueNews(FlashNewsRecord record) override;

    CQuickInfoLibApp* owner_;
    const int cycleMs_;
    std::atomic<bool> reconnect_{true};
    int stopPipe_[2] = {-1, -1};
    int socket_ = -1;
    std::string host_, fallback_, address_;
    char loginBody_[24] = {};
    int port_ = 0;
    HWND notify_ = nullptr;
    NewsPushStream stream_;
    std::thread thread_;
};
