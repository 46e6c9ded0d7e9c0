#pragma once
// The demo quote server: listens on 127.0.0.1, takes any login, answers the market
// initialisation, quote and subscription requests from the demo model and pushes the live walk's
// quotes to every connection for the codes it subscribed. Requests are outside input: sizes,
// counts and container lengths are checked before use; a connection that keeps sending bad
// packets, sends a body over 1 MiB or stops reading is closed.
#include "tools/demo_market/demo_model.h"
#include "tools/peers/loopback.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// The largest request body taken.
constexpr size_t kDemoRequestLimit = 1 << 20;
// Bad packets a connection may send before it is closed.
constexpr int kDemoBadPacketLimit = 3;

class DemoQuoteServer {
public:
    // Listens on 127.0.0.1 at port, any free one for 0; Listening() tells whether it could.
    explicit DemoQuoteServer(const DemoModel& model, uint16_t port = 0);
    ~DemoQuoteServer();
    DemoQuoteServer(const DemoQuoteServer&) = delete;
    DemoQuoteServer& operator=(const DemoQuoteServer&) = delete;

    bool Listening() const { return listening_; }
    uint16_t Port() const { return server_.Port(); }
    int Connections() const { return server_.Connections(); }
    // One step of the live walk, pushed to the connections that subscribed a moved code.
    void Step();

    // The answers to one request body (already framed off and expanded), for a connection with
    // that subscription list; public for the tests and the fuzz target.
    struct Session {
        bool loggedIn = false;
        int badPackets = 0;
        std::set<int> subscribed;
    };
    std::vector<std::string> Answer(Session& session, const std::string& body);

    // The quote list entry of one instrument at the walk's current step: the 32-byte head and
    // the body of its market class.
    std::string QuoteEntry(int instrument) const;

private:
    struct Connection;
    void Serve(int fd);
    void AnswerOne(Session& session, const BYTE* request, size_t length, std::vector<std::string>& out);
    // The instruments named by the codes after a request head; false when the count does not fit.
    bool ReadCodes(const BYTE* request, size_t length, std::vector<int>& instruments) const;
    std::string QuoteList(WORD type, const BYTE* request, const std::vector<int>& instruments,
                          bool wideCount) const;
    void Unlisted(WORD type);

    const DemoModel& model_;
    DemoLiveWalk walk_;
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<Connection>> connections_;
    // Apart from mutex_, which the answering already holds.
    std::mutex unlistedMutex_;
    std::set<WORD> unlisted_;
    peers::LoopbackServer server_;
    bool listening_ = false;
};
