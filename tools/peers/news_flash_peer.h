#pragma once
// The two servers of the news flash on loopback, for the tests of the news-flash client and for the
// demo market: the news push server (the push protocol of news_push_frames.h: a client logs in with
// its tag and then receives news items, changes, withdrawals and economic-data releases as they are
// published) and the news-catch SOAP service over plain HTTP (one operation, conditionalCatchNews,
// answering a page of the published items as JSON). Both serve the same items.
//
// The news-catch key is the MD5 of the service word followed by the client's time text; a request
// with another key, or an envelope that is not the operation's, gets a SOAP fault. The first page
// (action 0) is always the newest items, whatever the cursor; a further page (action 1) holds the
// items published before the cursor. Times are written in the markets' zone (UTC+8).
//
// Tests script it: the code the next logins get, raw frames of any type, dropped connections; every
// login and catch is recorded as a trace line.
#include "tools/peers/http_peer.h"
#include "tools/peers/loopback.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace peers {

struct NewsFlashItem {
    std::string id;
    std::string title;       // UTF-8
    std::string columns;     // the column codes, "10216" and the like; "10217" marks economic data
    int level = 1;           // 1 to 3
    std::string straddle;    // UTF-8 verdict parts "利多|利空|中性" of economic data
    int64_t publishTime = 0; // seconds since 1970 UTC
};

// An economic-data release as the push server announces it (frame 0x206).
struct EconomicRelease {
    std::string id;
    std::string title, country, period, current, previous, forecast, analysis; // UTF-8
    int level = 1;
    int64_t publishTime = 0;
};

struct NewsFlashSettings {
    // The tag the client logs in with; another tag is refused with code 2.
    std::string clientTag = "LMRFLSH";
    // The 16-character word both sides put in front of the time to make the news-catch key.
    std::string serviceWord = "lmr-newscatch-16";
    size_t pageSize = 10;
};

// The news-catch key of a client time text.
std::string NewsCatchKey(const std::string& serviceWord, const std::string& clientTime);

class NewsFlashPeer {
public:
    explicit NewsFlashPeer(NewsFlashSettings settings = {});
    ~NewsFlashPeer();
    NewsFlashPeer(const NewsFlashPeer&) = delete;
    NewsFlashPeer& operator=(const NewsFlashPeer&) = delete;

    uint16_t PushPort() const { return push_.Port(); }
    // The news-catch endpoint, "http://127.0.0.1:<port>/".
    std::string CatchUrl() const { return soap_.Url("/"); }

    // Adds (or replaces, by id) an item and pushes it to the logged-in clients as new.
    void Publish(const NewsFlashItem& item);
    // Replaces the text of a published item and pushes the change.
    void Change(const NewsFlashItem& item);
    // Removes an item and pushes its withdrawal.
    void Withdraw(const std::string& id);
    void PublishEconomicData(const EconomicRelease& release);
    // Sends a frame of any type and payload to the logged-in clients.
    void PushFrame(uint16_t type, const std::string& payload);
    // The login reply code from now on (0 accepts).
    void SetLoginCode(int32_t code);
    // Ends every open push connection.
    void DropConnections();

    // The items, newest first.
    std::vector<NewsFlashItem> Items() const;
    int LoggedInClients() const;
    // Waits until that many clients are logged in; false on time-out.
    bool WaitForLogins(int count, int timeoutMs = 5000) const;
    // "login <tag> <code>", "catch <cursor>|<action> <items>", "fault <reason>", in order.
    std::vector<std::string> Trace() const;

    // The news-catch answer to one HTTP request (public for the fuzz target).
    HttpReply AnswerCatch(const RecordedRequest& request);

private:
    struct Subscriber;
    void ServePush(int fd);
    void Broadcast(const std::string& frame);
    void Record(std::string line);
    std::string ItemJson(const NewsFlashItem& item, int action) const;

    const NewsFlashSettings settings_;
    mutable std::mutex mutex_;
    mutable std::condition_variable loginsChanged_;
    std::vector<NewsFlashItem> items_;
    std::vector<std::shared_ptr<Subscriber>> subscribers_;
    std::vector<std::string> trace_;
    int32_t loginCode_ = 0;
    HttpPeer soap_;
    LoopbackServer push_;
};

} // namespace peers
