/*
 * Simulates a trading service in memory behind two TLS HTTP servers that share one handler.
 * answer() turns a request into a kind and a value, records them as a trace line, and then returns
 * either a reply scripted by the test or what handle() works out from the accounts. Logging in
 * creates an account and its session key, and orders are accepted only with the current key.
 * Accounts, quotes, trace and scripted replies are guarded by one mutex, taken by the public
 * methods that touch them and by answer().
 */
#include "tools/peers/trading_peer.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/base/gbk.h"
#include "platform/base/text_pieces.h"
#include "tools/peers/web_form.h"

namespace peers {
namespace {

constexpr char kNameGold[] = "黄金";

// Digits, '+', '/' and '=' pass unchanged, so swapping twice gives back the original text.
std::string swapCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// The decoded value of a query key ("" when absent).
std::string queryValue(const std::string& query, const std::string& key) {
    for (const std::string& pair : platform::SplitPieces(query, '&')) {
        if (pair.compare(0, key.size() + 1, key + "=") == 0)
            return UrlDecode(pair.substr(key.size() + 1));
    }
    return {};
}

std::string number(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The whole text must be a number of at least 0.01: "0.10" passes, while "", "1x" and "0.001"
// fail. *lots is overwritten even on failure.
bool validLots(const std::string& text, double* lots) {
    char* end = nullptr;
    *lots = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0' && *lots >= 0.01;
}

} // namespace

TradingPeer::TradingPeer(const TestCa& ca, std::vector<std::string> symbols)
    : symbols_(std::move(symbols)), order_(HttpPeer::Tls, &ca), info_(HttpPeer::Tls, &ca) {
    for (size_t i = 0; i < symbols_.size(); ++i) {
        // Gives each symbol its own price level: the first gets 100.25 and 100.75, the second
        // 200.25 and 200.75.
        const double buy = 100.0 * static_cast<double>(i + 1) + 0.25;
        quotes_[symbols_[i]] = {buy, buy + 0.5};
    }
    // Requests are told apart by path in answer(), not by the server they came in on.
    auto serve = [this](const RecordedRequest& request) { return answer(request); };
    order_.ServeOthers(serve);
    info_.ServeOthers(serve);
}

TradingPeer::~TradingPeer() = default;

// Undoes the client's encoding, which is Base64, reversed, with the case of its letters swapped.
// "hi" is "aGk=" in Base64 and arrives as "=KgA"; swapping gives "=kGa", reversing gives "aGk="
// again. Malformed input yields an empty string.
std::string TradingPeer::Decode(const std::string& text) {
    std::string encoded = swapCase(text);
    std::reverse(encoded.begin(), encoded.end());
    if (encoded.empty() || encoded.size() % 4 != 0)
        return {};
    std::string decoded(encoded.size() / 4 * 3, '\0');
    // EVP_DecodeBlock writes three bytes for every four characters and counts padding as zero
    // bytes, so "aGk=" returns 3 and the surplus byte is cut off below.
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                 reinterpret_cast<const unsigned char*>(encoded.data()),
                                 static_cast<int>(encoded.size()));
    if (length < 0)
        return {};
    // At least four characters are certain here, so looking at the last two is within bounds.
    const size_t padding = static_cast<size_t>(std::count(encoded.end() - 2, encoded.end(), '='));
    decoded.resize(static_cast<size_t>(length) - std::min(padding, static_cast<size_t>(length)));
    return decoded;
}

std::vector<std::string> TradingPeer::Trace() const {
    std::lock_guard lock(mutex_);
    return trace_;
}

size_t TradingPeer::Count(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    // Matches the start of a line: "login" counts every login, "login:" plus a value only that
    // one, and an empty prefix counts all lines.
    return static_cast<size_t>(std::count_if(trace_.begin(), trace_.end(), [&](const std::string& line) {
        return line.compare(0, prefix.size(), prefix) == 0;
    }));
}

void TradingPeer::ClearTrace() {
    std::lock_guard lock(mutex_);
    trace_.clear();
}

// Each scripted reply serves one request. To answer several with the same prefix, add it several
// times; they are used in the order added.
void TradingPeer::Script(const std::string& prefix, HttpReply reply) {
    std::lock_guard lock(mutex_);
    scripted_.emplace_back(prefix, std::move(reply));
}

void TradingPeer::SetUtf8Replies(bool utf8) {
    std::lock_guard lock(mutex_);
    utf8_ = utf8;
}

void TradingPeer::SetPrice(const std::string& symbol, double buy, double sell) {
    std::lock_guard lock(mutex_);
    // Changes the quote alone. A symbol not given to the constructor does not become tradable or
    // appear in the price list.
    quotes_[symbol] = {buy, sell};
}

std::vector<TradingPeer::Position> TradingPeer::Positions(const std::string& user) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(user);
    return it == accounts_.end() ? std::vector<Position>{} : it->second.positions;
}

std::vector<TradingPeer::Position> TradingPeer::Pending(const std::string& user) const {
    std::lock_guard lock(mutex_);
    auto it = accounts_.find(user);
    return it == accounts_.end() ? std::vector<Position>{} : it->second.pending;
}

HttpReply TradingPeer::answer(const RecordedRequest& request) {
    const size_t mark = request.target.find('?');
    // Without a '?' mark is npos, and substr then takes the whole target as the path.
    const std::string path = request.target.substr(0, mark);
    const std::string query = mark == std::string::npos ? std::string() : request.target.substr(mark + 1);
    std::string kind, value;
    if (path == "/index.aspx") {
        // The order service takes its requests only as POSTed forms: the login, keys and passwords
        // never stand in an address.
        if (request.method != "POST" || !query.empty())
            return HttpReply::Status(405, "Method Not Allowed", "post the form");
        const size_t equals = request.body.find('=');
        // The form field's name is the kind of request and its decoded value the argument, as in
        // "login=<encoded>".
        kind = request.body.substr(0, equals);
        value =
            equals == std::string::npos ? std::string() : Decode(UrlDecode(request.body.substr(equals + 1)));
    } else if (path == "/GetUserData.aspx") {
        kind = "userdata";
        value = queryValue(query, "userid");
    } else if (path == "/GetOrderData.aspx") {
        kind = "orders";
        // Here the value is the list type; the user stays in the query and is read out in
        // handle().
        value = queryValue(query, "type");
    } else if (path == "/getnewpriceall.aspx") {
        kind = "prices";
    } else {
        return HttpReply::Status(404, "Not Found", "not found");
    }
    // Held to the end of the function. handle() and the methods it calls touch the shared state
    // without locking and depend on this lock.
    std::lock_guard lock(mutex_);
    const std::string line = kind == "prices" ? kind : kind + ":" + value;
    // Recorded before the scripted replies are searched, so a request answered by script shows in
    // the trace too.
    trace_.push_back(line);
    for (auto it = scripted_.begin(); it != scripted_.end(); ++it) {
        if (line.compare(0, it->first.size(), it->first) == 0) {
            // Copied before the erase, which invalidates the iterator. Returning here skips
            // handle(), so a scripted reply leaves the accounts unchanged.
            HttpReply reply = it->second;
            scripted_.erase(it);
            return reply;
        }
    }
    std::string body = handle(kind, value, query);
    return HttpReply::Page(utf8_ ? platform::GbkToUtf8(body) : body);
}

bool TradingPeer::liveKey(const std::string& user, const std::string& key) const {
    auto it = accounts_.find(user);
    // Logging out leaves an empty key behind, so an empty key has to be turned away explicitly or
    // it would match.
    return it != accounts_.end() && !key.empty() && it->second.key == key;
}

std::string TradingPeer::handle(const std::string& kind, const std::string& value, const std::string& query) {
    const std::vector<std::string> fields = platform::SplitPieces(value, '|');
    if (kind == "login") {
        // The password counts as right when it equals the user name, so any such pair can log in
        // without being set up first.
        if (fields.size() != 2 || fields[0].empty() || fields[0] != fields[1])
            return std::to_string(kTradingLoginRefused);
        Account& account = accounts_[fields[0]];
        // The counter makes every key new, so a second login ends the first session while the
        // account's positions remain.
        account.key = "K" + std::to_string(nextKey_++) + fields[0];
        return "OK " + account.key;
    }
    if (kind == "active")
        return fields.size() == 2 && liveKey(fields[0], fields[1]) ? "TRUE" : "FALSE";
    if (kind == "logout") {
        // Only the key is cleared; positions, pending orders and history are there again after the
        // next login.
        if (auto it = accounts_.find(value); it != accounts_.end())
            it->second.key.clear();
        return "OK";
    }
    if (kind == "chpass") {
        // The fields are user, new password and session key.
        if (fields.size() != 3 || !liveKey(fields[0], fields[2]))
            return std::to_string(kTradingBadKey);
        const size_t length = fields[1].size();
        // Only the length, 6 to 16 bytes, decides the answer. The new password is not stored, and
        // login goes on comparing with the user name.
        return std::to_string(length >= 6 && length <= 16 ? kTradingPasswordChanged : kTradingBadPassword);
    }
    if (kind == "placeorder")
        return placeOrder(value);
    if (kind == "userdata")
        return userData(value);
    // Text that is not a number becomes type 0, which orderData() answers with the history.
    if (kind == "orders")
        return orderData(queryValue(query, "userid"), std::atoi(value.c_str()));
    if (kind == "prices")
        return prices();
    return "0";
}

std::string TradingPeer::placeOrder(const std::string& line) {
    const std::vector<std::string> f = platform::SplitPieces(line, '|');
    // User and key are the last two fields for every kind of order, however many fields stand
    // before them.
    if (f.size() < 7 || !liveKey(f[f.size() - 2], f.back()))
        return std::to_string(kTradingBadKey);
    // liveKey() has just found this account, so the lookup cannot create a new one.
    Account& account = accounts_[f[f.size() - 2]];
    const std::string& kind = f[0];
    const std::string& symbol = f[1];
    // Symbol and lots are checked for every kind, so even a cancellation must carry a known symbol
    // and a valid amount.
    if (std::find(symbols_.begin(), symbols_.end(), symbol) == symbols_.end())
        return std::to_string(kTradingUnknownSymbol);
    double lots = 0;
    if (!validLots(f[2], &lots))
        return std::to_string(kTradingBadLots);
    const double price = std::atof(f[3].c_str());
    const int side = std::atoi(f[4].c_str());
    const Quote& quote = quotes_[symbol];
    // Compares order numbers as text, so "007" does not find order 7.
    auto byNumber = [](std::vector<Position>& list, const std::string& orderNo) {
        return std::find_if(list.begin(), list.end(),
                            [&](const Position& p) { return std::to_string(p.orderNo) == orderNo; });
    };
    // A market order ignores the client's price: side 0 opens at the quote's sell price, other
    // sides at its buy price. On the first symbol's starting quote that is 100.75 or 100.25.
    if (kind == "MarketOpen") {
        account.positions.push_back({nextOrder_++, symbol, side, lots, side == 0 ? quote.sell : quote.buy});
    } else if (kind == "LimitOpen" && f.size() >= 9) {
        account.pending.push_back({nextOrder_++, symbol, side, lots, price, f[5], f[6]});
    } else if ((kind == "MarketClose" || kind == "LimitClose") && f.size() >= 8) {
        const std::string& orderNo = kind == "MarketClose" ? f[5] : f[7];
        auto it = byNumber(account.positions, orderNo);
        // The tolerance absorbs rounding: 0.3 lots less 0.1 twice leaves slightly under 0.1, and
        // closing the last 0.1 must still be accepted.
        if (it == account.positions.end() || lots > it->lots + 1e-9)
            return std::to_string(kTradingCloseTooMany);
        // This kind closes nothing; it sets the two limits on an open position, which stays as
        // large as it was.
        if (kind == "LimitClose") {
            it->stopLoss = f[5];
            it->takeProfit = f[6];
        } else {
            // A partial close splits the position: closing 0.40 of 1.00 puts 0.40 into the history
            // at the opening price and leaves 0.60 open.
            Position closed = *it;
            closed.lots = lots;
            account.history.push_back(closed);
            it->lots -= lots;
            // A remainder this small is rounding left over from the subtraction, not a position.
            if (it->lots < 1e-9)
                account.positions.erase(it);
        }
    } else if (kind == "Cancelled" && f.size() >= 8) {
        auto it = byNumber(account.pending, f[5]);
        // An unknown pending order gets the same code as closing too much.
        if (it == account.pending.end())
            return std::to_string(kTradingCloseTooMany);
        account.pending.erase(it);
    } else {
        // Reached by an unknown kind and by a known one with too few fields.
        return std::to_string(kTradingBadLots);
    }
    return std::to_string(kTradingAccepted);
}

std::string TradingPeer::orderData(const std::string& user, int type) const {
    auto it = accounts_.find(user);
    std::ostringstream out;
    out << "BEGIN\n";
    // An unknown user is no error: the reply is just the BEGIN and END lines.
    if (it != accounts_.end()) {
        const Account& a = it->second;
        // Type 1 lists open positions, type 2 pending orders, and any other type the history.
        const std::vector<Position>& list = type == 1 ? a.positions : type == 2 ? a.pending : a.history;
        for (const Position& p : list) {
            const std::string no = std::to_string(p.orderNo);
            const std::string lots = number(p.lots, 2);
            const std::string price = number(p.price, 3);
            // The layouts differ by type, and history lines start with the order number where the
            // other two start with the user. Times and several amounts are constants, so the same
            // orders give the same text on every run.
            if (type == 1)
                out << user << "|A|" << no << "|0|2026-03-02 09:30|" << p.symbol << "|" << p.side << "|"
                    << lots << "|" << price << "|" << p.stopLoss << "|" << p.takeProfit << "|" << price << "|"
                    << price << "|12.5|" << kNameGold << "|100|0\n";
            else if (type == 2)
                out << user << "|A|" << no << "|0|2026-03-02 09:31|" << p.symbol << "|" << p.side << "|"
                    << lots << "|" << price << "|" << p.stopLoss << "|" << p.takeProfit << "|50|1.5|0\n";
            else
                out << no << "|A|" << user << "|0|2026-03-02 10:00|" << p.symbol << "|" << p.side << "|"
                    << lots << "|" << price << "|" << price << "|3.25|0|0\n";
        }
    }
    out << "END\n";
    return out.str();
}

std::string TradingPeer::userData(const std::string& user) const {
    auto it = accounts_.find(user);
    // The amounts depend on how many positions are open, not on their lots: two positions give
    // 25.00 and 200.00. An unknown user is shown as having none.
    const size_t open = it == accounts_.end() ? 0 : it->second.positions.size();
    return user + "|10000.00|" + number(12.5 * static_cast<double>(open), 2) + "|9000.00|" +
           number(100.0 * static_cast<double>(open), 2) + "|0.00|0.00|90.00";
}

std::string TradingPeer::prices() const {
    std::ostringstream out;
    // Follows the order given to the constructor, which also gave every one of these symbols a
    // quote, so at() finds each.
    for (const std::string& symbol : symbols_) {
        const Quote& q = quotes_.at(symbol);
        out << symbol << "|" << number(q.buy, 2) << "|" << number(q.sell, 2) << "|0|0|0|0.3|0.5|0\n";
    }
    return out.str();
}

} // namespace peers
