#pragma once
// The simulated-trading web service on loopback, for the tests of the trading program: an order
// service (login, keep-alive, logout, password change, order placing), which takes POSTed forms
// only, and an information service (user data, order data, prices), both HTTPS with the test's
// authority. Accounts, orders and prices
// are deterministic: a login succeeds when the password equals the user id, prices are fixed per
// symbol until a test sets them, order numbers count from 1001. Every request is recorded as a
// decoded trace line; the next request of a kind can be scripted (silence, a status, a raw reply).
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tools/peers/http_peer.h"

namespace peers {

class TestCa;

// The error codes the service answers with; a test's [Error] section names them.
constexpr int kTradingAccepted = -1018;
constexpr int kTradingPasswordChanged = -1029;
constexpr int kTradingBadKey = -1001;
constexpr int kTradingUnknownSymbol = -1002;
constexpr int kTradingBadLots = -1003;
constexpr int kTradingCloseTooMany = -1004;
constexpr int kTradingLoginRefused = -1010;
constexpr int kTradingBadPassword = -1030;

class TradingPeer {
public:
    struct Position {
        int orderNo;
        std::string symbol;
        int side; // 0 buy, 1 sell
        double lots;
        double price;
        std::string stopLoss = "0";
        std::string takeProfit = "0";
    };

    // symbols: the instruments the service trades, in order.
    TradingPeer(const TestCa& ca, std::vector<std::string> symbols);
    ~TradingPeer();

    uint16_t OrderPort() const { return order_.Port(); }
    uint16_t InfoPort() const { return info_.Port(); }

    // The decoded requests so far, in order: "login:<text>", "active:<text>", "logout:<text>",
    // "chpass:<text>", "placeorder:<text>", "userdata:<user>", "orders:<type>", "prices".
    std::vector<std::string> Trace() const;
    size_t Count(const std::string& prefix) const;
    void ClearTrace();

    // The next request whose trace line begins with prefix gets this reply instead.
    void Script(const std::string& prefix, HttpReply reply);
    // Replies are sent as UTF-8 (the names in them become UTF-8 bytes).
    void SetUtf8Replies(bool utf8);
    void SetPrice(const std::string& symbol, double buy, double sell);
    std::vector<Position> Positions(const std::string& user) const;
    std::vector<Position> Pending(const std::string& user) const;

    // The service's own encoding, as the program sends it.
    static std::string Decode(const std::string& text);

private:
    struct Account {
        std::string key;
        std::vector<Position> positions;
        std::vector<Position> pending;
        std::vector<Position> history;
    };
    struct Quote {
        double buy;
        double sell;
    };

    HttpReply answer(const RecordedRequest& request);
    std::string handle(const std::string& kind, const std::string& value, const std::string& query);
    std::string placeOrder(const std::string& line);
    std::string orderData(const std::string& user, int type) const;
    std::string userData(const std::string& user) const;
    std::string prices() const;
    bool liveKey(const std::string& user, const std::string& key) const;

    mutable std::mutex mutex_;
    std::vector<std::string> symbols_;
    std::map<std::string, Quote> quotes_;
    std::map<std::string, Account> accounts_;
    std::vector<std::string> trace_;
    std::deque<std::pair<std::string, HttpReply>> scripted_;
    bool utf8_ = false;
    int nextOrder_ = 1001;
    int nextKey_ = 1;
    HttpPeer order_;
    HttpPeer info_;
};

} // namespace peers
