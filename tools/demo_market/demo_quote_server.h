#pragma once
// The demo quote server: listens on 127.0.0.1, takes any login (its answer carries the demo's
// configuration text), answers the market initialisation, quote, index-ticker, past-date trend,
// ranking, broker-queue, information-index, account-service, download, short-term alarm and
// acknowledgement requests and the server-shaped bar requests from the demo model, hands every
// request the local store answers from the generated files to the store, and pushes the live walk's
// quotes, alarm quotes, index tickers and short-term alarms to every connection for what it asked
// for, and the login notices when they come due. Requests are outside input: sizes, counts and
// container lengths are checked before use; a connection that keeps sending bad packets, sends a
// body over 1 MiB or stops reading is closed.
#include "tools/demo_market/demo_model.h"
#include "tools/demo_market/demo_store_answers.h"
#include "tools/peers/loopback.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The largest request body taken.
constexpr size_t kDemoRequestLimit = 1 << 20;
// Bad packets a connection may send before it is closed.
constexpr int kDemoBadPacketLimit = 3;

class DemoQuoteServer {
public:
    // Listens on 127.0.0.1 at port, any free one for 0; Listening() tells whether it could. A live
    // market's walk and pushes stand at the minute of its day clock (the caller keeps it alive);
    // without one they stand at the model's cut.
    explicit DemoQuoteServer(const DemoModel& model, uint16_t port = 0,
                             const DemoDayClock* dayClock = nullptr);
    ~DemoQuoteServer();
    DemoQuoteServer(const DemoQuoteServer&) = delete;
    DemoQuoteServer& operator=(const DemoQuoteServer&) = delete;

    bool Listening() const { return listening_; }
    uint16_t Port() const { return server_.Port(); }
    int Connections() const { return server_.Connections(); }
    // One step of the live walk, pushed to the connections that subscribed a moved code.
    void Step();
    // Pushes to every connection logged in to the quotes channel the notices of its login that have
    // come due by the clock (platform::Clock's monotonic time, so tests drive it with a fake clock),
    // or, with atOnce, all of them as soon as the login is in.
    void PushNotices(bool atOnce = false);
    // Sends a packet to every logged-in connection as a server pushes one: a new trade date's
    // initialisation packet (push flag 1), or for the tests any answer, asked for or not.
    void Push(const std::string& packet);
    // For the tests: the next request of the type gets this answer in place of the demo's own.
    void AnswerNextWith(WORD requestType, std::string answer);
    // Serves another trade date's model from now on (the caller keeps it alive, as the first), its
    // store written first when asked, and pushes its initialisation packet.
    void ChangeModel(const DemoModel& model, bool rewriteStore);
    // The address of the demo's web pages, which the files it hands out link to.
    void SetWebBase(const std::string& webBase);

    // The answers to one request body (already framed off and expanded), for a connection with
    // that subscription list; public for the tests and the fuzz target.
    struct Session {
        bool loggedIn = false;
        int badPackets = 0;
        std::set<int> subscribed;
        // The index tickers asked for, pushed as they move.
        std::set<int> tickers;
        // The codes the alarm list watches, pushed as alarm quotes.
        std::set<int> alarmed;
        // Short-term alarms asked for, with the kinds wanted (0 for all).
        bool shortAlarms = false;
        DWORD shortAlarmMask = 0;
        // A login to the quotes channel, which gets the login notices; the clock's monotonic
        // milliseconds at the login, and the login notices pushed since.
        bool quotesLogin = false;
        uint64_t loggedInAt = 0;
        size_t noticesPushed = 0;
    };
    std::vector<std::string> Answer(Session& session, const std::string& body);

private:
    struct Connection;
    void Serve(int fd);
    void AnswerOne(Session& session, const BYTE* request, size_t length, std::vector<std::string>& out);
    // The instruments named by the codes after a request head; none, counted against the
    // connection, when the count does not fit.
    std::optional<std::vector<int>> CodesOrCountBad(Session& session, const BYTE* request,
                                                    size_t length) const;
    std::string IndexTickers(WORD type, const BYTE* request, const std::vector<int>& instruments) const;
    // The bar answer as a server sends it: newest-bar time, start offset and period code first.
    std::string ServerBars(const BYTE* request, size_t length);
    // The day's limit prices of the instrument (0x0207), as floats in price units after its code.
    std::string LimitPrices(const BYTE* request, int instrument) const;
    // The trend of a past date (or of the trade date), from the request's day selector.
    std::string PastTrend(const BYTE* request, size_t length) const;
    // The store's answers, a day trend's 24 bytes after the head holding the trade date.
    void FromStore(const BYTE* request, size_t length, std::vector<std::string>& out);
    // A live day's trend from the store goes on with the points the walk has gone through since it
    // started, so a chart opened later in the day has every minute up to the day clock's.
    void AddWalkedMinutes(std::string& answer) const;
    // The answers built from the model alone: true when the type is one of them.
    bool FromModel(Session& session, const BYTE* request, size_t length, std::vector<std::string>& out);
    // A code list's subscription (an empty 0x0A01 or 0x0A03 list ends its pushes); false, counted
    // against the connection, when the codes do not fit.
    bool Subscribe(Session& session, std::set<int>& list, const BYTE* request, size_t length, bool emptyEnds);
    void Unlisted(WORD type);

    const DemoModel* model_;
    const DemoDayClock* dayClock_;
    std::unique_ptr<DemoLiveWalk> walk_;
    DemoStoreAnswers store_;
    mutable std::mutex mutex_;
    std::string webBase_;
    std::vector<std::shared_ptr<Connection>> connections_;
    // Apart from mutex_, which the answering already holds.
    std::mutex unlistedMutex_;
    std::set<WORD> unlisted_;
    // The answers the tests hold for the next request of a type; under mutex_.
    std::multimap<WORD, std::string> held_;
    peers::LoopbackServer server_;
    bool listening_ = false;
};
