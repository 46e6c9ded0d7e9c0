/*
 * Plays a chat service with two faces that share one state under one mutex. Over HTTPS a client
 * logs in for a session, trades the session cookie for a room key and reads the history. Over a
 * separate TLS port it joins with that key and exchanges newline-ended lines holding JSON. Senders
 * never write to a socket: they queue lines in a connection's outbox, and the thread serving that
 * connection drains it between short reads. Members a test enters by script count as present just
 * like joined connections.
 */
#include "tools/peers/chat_room_peer.h"

#include "tools/peers/peer_connection.h"
#include "tools/peers/peer_trace.h"
#include "tools/peers/tls_server_context.h"
#include "tools/peers/web_form.h"
#include "tools/peers/web_json.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <rapidjson/document.h>

namespace peers {
namespace {

// A connection whose line grows past this is closed.
constexpr size_t kLongestRoomLine = 64 * 1024;
// Also bounds how long a queued line or a drop request waits while the client is silent.
constexpr int kRoomSliceMs = 20;
constexpr int kUnknownSession = 401;
constexpr int kDefaultHistoryPage = 15;
constexpr int kLongestHistoryPage = 100;
// The characters of the time text the login is signed with: the second to the ninth.
constexpr size_t kSignedTimeOffset = 1;
// For example, 1772415000 is signed as 77241500.
constexpr size_t kSignedTimeLength = 8;

// With a null act the member is left out, which is the form used for the list a joining client
// receives; "join" marks a later arrival.
std::string MemberJson(const ChatMember& member, const char* act) {
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    if (act != nullptr)
        PutJsonText(json, "act", act);
    PutJsonText(json, "uId", member.unionId);
    PutJsonText(json, "nick", member.nick);
    PutJsonText(json, "avatar", member.avatar);
    json.EndObject();
    return text.GetString();
}

std::string LeaveJson(const std::string& unionId) {
    return JsonObjectOfTexts({{"act", "leave"}, {"uId", unionId}});
}

// A missing member and one that is not a string both read as "", so callers can treat malformed
// input as absent. The explicit length keeps embedded zero characters.
std::string StringMember(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

std::string CodeJson(int code, const std::string* data = nullptr) {
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    json.Key("code");
    json.Int(code);
    // Without data the member is omitted altogether rather than sent empty.
    if (data != nullptr)
        PutJsonText(json, "data", *data);
    json.EndObject();
    return text.GetString();
}

// The session id a request carries in its cookie PHPSESSID.
std::string SessionCookie(const RecordedRequest& request) {
    // From "a=1; PHPSESSID=sess-1" the second piece loses its leading blank and then the ten
    // characters of "PHPSESSID=", which leaves sess-1. A piece of blanks alone is erased whole,
    // since npos as a count means everything.
    const std::string cookies = request.Header("Cookie");
    size_t start = 0;
    while (start < cookies.size()) {
        size_t end = cookies.find(';', start);
        if (end == std::string::npos)
            end = cookies.size();
        std::string pair = cookies.substr(start, end - start);
        pair.erase(0, pair.find_first_not_of(' '));
        if (pair.rfind("PHPSESSID=", 0) == 0)
            return pair.substr(10);
        start = end + 1;
    }
    return {};
}

} // namespace

// A room connection as the room sees it: whom it joined as, and the lines waiting for its serving
// thread, which alone writes to it.
struct ChatRoomPeer::Client {
    // Empty until a join succeeds.
    ChatMember member;
    // The room key used to join; later messages on this connection have to repeat it.
    std::string key;
    bool joined = false;
    // Set by another thread as a request; the serving thread sees it on its next turn and closes
    // the connection.
    bool dropped = false;
    // Guarded by the peer's mutex, like the other members.
    std::vector<std::string> outbox;
};

// Here the key comes last, unlike in the account service's cipher. A time shorter than nine
// characters is signed whole, which also keeps substr from throwing when the text is empty.
std::string ChatLoginCipher(const std::string& unionId, const std::string& time,
                            const std::string& signingKey) {
    const std::string signedTime = time.size() >= kSignedTimeOffset + kSignedTimeLength
                                       ? time.substr(kSignedTimeOffset, kSignedTimeLength)
                                       : time;
    return Md5Hex(unionId + signedTime + signingKey);
}

ChatRoomPeer::ChatRoomPeer(std::shared_ptr<TlsServerContext> tls, ChatRoomSettings settings)
    : settings_(std::move(settings)), tls_(tls), web_(tls) {
    web_.ServeOthers([this](const RecordedRequest& request) { return AnswerWeb(request); });
    // Started last, because a connection can be served from this moment on.
    room_.Start([this](int fd) { ServeRoom(fd); });
}

ChatRoomPeer::~ChatRoomPeer() {
    // ServeRoom works on the members through this, so the room is stopped before any of them is
    // destroyed.
    room_.Stop();
}

std::string ChatRoomPeer::RoomAddress() const {
    // The scheme stands for TLS only; what follows the handshake are plain lines, not HTTP.
    return "https://127.0.0.1:" + std::to_string(room_.Port());
}

void ChatRoomPeer::Enter(const ChatMember& member) {
    std::lock_guard lock(mutex_);
    // Asked before the member is added, as the answer would be true afterwards. Someone already
    // present, by script or by connection, is not announced twice.
    const bool wasPresent = PresentLocked(member.unionId);
    scripted_.push_back(member);
    if (!wasPresent)
        BroadcastLocked("event " + MemberJson(member, "join"));
}

void ChatRoomPeer::Leave(const std::string& unionId) {
    std::lock_guard lock(mutex_);
    std::erase_if(scripted_, [&](const ChatMember& member) { return member.unionId == unionId; });
    // A joined connection with the same union id keeps the member present, and then no leave event
    // goes out.
    if (!PresentLocked(unionId))
        BroadcastLocked("event " + LeaveJson(unionId));
}

std::string ChatRoomPeer::Say(const std::string& unionId, const std::string& text,
                              const std::string& mentioned) {
    std::lock_guard lock(mutex_);
    // Only someone present can speak; for anyone else the result is an empty id and nothing is
    // sent.
    for (const ChatMember& member : PresentLocked())
        if (member.unionId == unionId)
            return SayLocked(member, text, mentioned);
    return {};
}

void ChatRoomPeer::Delete(const std::string& messageId) {
    std::lock_guard lock(mutex_);
    std::erase_if(history_, [&](const Message& message) { return message.id == messageId; });
    // Sent whether or not the history still holds the message, so one that was already trimmed can
    // be withdrawn from the clients too.
    BroadcastLocked("event " + JsonObjectOfTexts({{"act", "dmsg"}, {"id", messageId}}));
}

// Any code but 200 makes /chat refuse to hand out a key. Keys given out earlier keep working.
void ChatRoomPeer::SetChatCode(int code) {
    std::lock_guard lock(mutex_);
    chatCode_ = code;
}

// Returns before the connections are closed, since each serving thread acts on the mark in its own
// time.
void ChatRoomPeer::DropRoomConnections() {
    std::lock_guard lock(mutex_);
    for (const auto& client : clients_)
        client->dropped = true;
}

int ChatRoomPeer::JoinedConnections() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(
        std::count_if(clients_.begin(), clients_.end(), [](const auto& c) { return c->joined; }));
}

bool ChatRoomPeer::WaitForJoins(int count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        return std::count_if(clients_.begin(), clients_.end(), [](const auto& c) { return c->joined; }) >=
               count;
    });
}

// Counts the lines received since the start over all connections, including those that were
// dropped as unusable.
bool ChatRoomPeer::WaitForRoomLines(int count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return roomLines_ >= count; });
}

std::vector<std::string> ChatRoomPeer::Trace() const {
    std::lock_guard lock(mutex_);
    return trace_;
}

HttpReply ChatRoomPeer::AnswerWeb(const RecordedRequest& request) {
    const std::string path = TargetPath(request.target);
    if (request.method == "GET" && path == "/user/appLogin")
        return AppLogin(request);
    if (request.method == "GET" && path == "/chat")
        return Chat(request);
    if (request.method == "GET" && path == "/chat/history")
        return History(request);
    return HttpReply::Status(404, "Not Found");
}

HttpReply ChatRoomPeer::AppLogin(const RecordedRequest& request) {
    const auto query = ParseForm(TargetQuery(request.target));
    ChatMember member{FormValue(query, "union_id"), FormValue(query, "nick_name"), FormValue(query, "img")};
    const std::string time = FormValue(query, "time");
    std::lock_guard lock(mutex_);
    // The avatar may be empty, but the other fields may not. The time matters only as part of the
    // cipher and is not compared with a clock.
    if (member.unionId.empty() || member.nick.empty() || time.empty() ||
        FormValue(query, "cipherText") != ChatLoginCipher(member.unionId, time, settings_.signingKey)) {
        AppendTraceLine(trace_, "refused appLogin");
        return HttpReply::Status(403, "Forbidden");
    }
    const std::string session = "sess-" + std::to_string(nextSession_++);
    sessions_[session] = member;
    AppendTraceLine(trace_, "appLogin " + member.unionId);
    // The session id travels as the plain body, and /chat expects it back in the PHPSESSID cookie.
    HttpReply reply = HttpReply::Status(200, "OK", session);
    reply.headers.emplace_back("Content-Type", "text/plain");
    return reply;
}

HttpReply ChatRoomPeer::Chat(const RecordedRequest& request) {
    std::lock_guard lock(mutex_);
    const auto session = sessions_.find(SessionCookie(request));
    // The session is checked before the scripted code, so an unknown one gets 401 whatever
    // SetChatCode has set.
    if (session == sessions_.end()) {
        AppendTraceLine(trace_, "chat " + std::to_string(kUnknownSession));
        return JsonReply(CodeJson(kUnknownSession));
    }
    AppendTraceLine(trace_, "chat " + std::to_string(chatCode_));
    if (chatCode_ != 200)
        return JsonReply(CodeJson(chatCode_));
    // Derived from the session, so asking again gives the same key: sess-1 always leads to
    // room-sess-1.
    const std::string key = "room-" + session->first;
    roomKeys_[key] = session->second;
    return JsonReply(CodeJson(200, &key));
}

HttpReply ChatRoomPeer::History(const RecordedRequest& request) {
    const auto query = ParseForm(TargetQuery(request.target));
    const std::string before = FormValue(query, "time");
    // Empty or non-numeric text reads as 0 and takes the default of 15, while 500 is cut to 100.
    int limit = std::atoi(FormValue(query, "limit").c_str());
    if (limit <= 0)
        limit = kDefaultHistoryPage;
    limit = std::min(limit, kLongestHistoryPage);
    std::lock_guard lock(mutex_);
    // The pointers refer into history_, so the lock is held until the JSON is written.
    std::vector<const Message*> page;
    // Walks from the newest message back, so the limit keeps the latest ones; the page is then
    // reversed to run from old to new. The time is compared as text and strictly, so passing the
    // createTime of the oldest message received does not return that message again.
    for (auto it = history_.rbegin(); it != history_.rend() && static_cast<int>(page.size()) < limit; ++it)
        if (before.empty() || MarketsTimeText(it->millis / 1000) < before)
            page.push_back(&*it);
    std::reverse(page.begin(), page.end());
    rapidjson::StringBuffer text;
    JsonWriter json(text);
    json.StartObject();
    json.Key("code");
    json.Int(200);
    json.Key("data");
    json.StartArray();
    for (const Message* message : page) {
        json.StartObject();
        PutJsonText(json, "messageId", message->id);
        PutJsonText(json, "unionId", message->from.unionId);
        PutJsonText(json, "content", message->text);
        PutJsonText(json, "createTime", MarketsTimeText(message->millis / 1000));
        PutJsonText(json, "nickName", message->from.nick);
        PutJsonText(json, "img", message->from.avatar);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    AppendTraceLine(trace_,
                    "history " + before + "|" + std::to_string(limit) + " " + std::to_string(page.size()));
    return JsonReply(text.GetString());
}

std::shared_ptr<ChatRoomPeer::Client> ChatRoomPeer::NewClient() {
    auto client = std::make_shared<Client>();
    std::lock_guard lock(mutex_);
    clients_.push_back(client);
    return client;
}

void ChatRoomPeer::EndClient(const std::shared_ptr<Client>& client) {
    std::lock_guard lock(mutex_);
    // The client is removed before presence is checked, otherwise it would count as present itself
    // and its leave event would never be sent.
    std::erase(clients_, client);
    if (client->joined && !PresentLocked(client->member.unionId))
        BroadcastLocked("event " + LeaveJson(client->member.unionId));
    changed_.notify_all();
}

void ChatRoomPeer::ServeRoom(int fd) {
    PeerConnection connection(fd);
    // A failed handshake returns before the client is registered, so it never shows in the counts
    // or causes a leave event.
    if (!tls_->Usable() || !connection.AcceptTls(*tls_))
        return;
    const std::shared_ptr<Client> client = NewClient();
    bool open = true;
    while (open && !room_.Stopping()) {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(mutex_);
            // The lines are taken out under the lock and written after it is released, so a slow
            // client does not hold up the rest of the peer.
            lines.swap(client->outbox);
            open = !client->dropped;
        }
        // After one failed write the short circuit skips the remaining lines. A dropped connection
        // starts with open false, so its pending lines are not written at all.
        for (const std::string& line : lines)
            open = open && connection.Write(line + "\n");
        if (!open)
            break;
        const PeerConnection::Arrival arrival = connection.ReadFor(kRoomSliceMs);
        if (arrival == PeerConnection::Gone)
            break;
        std::string line;
        PeerConnection::LineResult taken;
        // One read can bring several lines, so all the complete ones are handled before the next
        // turn. The last result is kept to tell an incomplete line from one that is too long.
        while ((taken = connection.TakeLine(&line, kLongestRoomLine)) == PeerConnection::Line)
            HandleRoomLine(client, line);
        open = taken != PeerConnection::TooLong;
    }
    // Each way out of the loop leads here, which keeps clients_ free of ended connections.
    EndClient(client);
}

void ChatRoomPeer::HandleRoomLine(const std::shared_ptr<Client>& client, const std::string& line) {
    rapidjson::Document request;
    request.Parse(line.c_str(), line.size());
    std::lock_guard lock(mutex_);
    ++roomLines_;
    // This comes before the join below takes effect, but the lock is held until the method
    // returns, so a waiting thread tests its condition only after the whole line has been handled.
    changed_.notify_all();
    // Input that does not parse, is not an object or has no act gives "", matches neither case
    // below and ends up in the trace as dropped.
    const std::string act =
        !request.HasParseError() && request.IsObject() ? StringMember(request, "act") : "";
    const std::string key = act.empty() ? "" : StringMember(request, "key");
    const auto member = roomKeys_.find(key);
    // A second join on the same connection is dropped. The key is not used up, so a client may
    // reconnect with it.
    if (act == "join" && member != roomKeys_.end() && !client->joined) {
        // Has to precede setting joined, after which the member would be found present through
        // this very connection.
        const bool wasPresent = PresentLocked(member->second.unionId);
        client->member = member->second;
        client->key = key;
        client->joined = true;
        AppendTraceLine(trace_, "join " + client->member.unionId);
        // The newcomer gets the whole list between begin and end, itself included, so the join
        // event below leaves it out.
        SendLocked(client, "event begin");
        for (const ChatMember& present : PresentLocked())
            SendLocked(client, "event " + MemberJson(present, nullptr));
        SendLocked(client, "event end");
        if (!wasPresent)
            BroadcastLocked("event " + MemberJson(client->member, "join"), client.get());
        return;
    }
    if (act == "amsg" && client->joined && key == client->key) {
        const std::string text = StringMember(request, "msg");
        const std::string mentioned = StringMember(request, "atUId");
        AppendTraceLine(trace_, "amsg " + client->member.unionId + " " + text +
                                    (mentioned.empty() ? "" : " @" + mentioned));
        // The broadcast includes the sender, which learns the message's id and time that way.
        SayLocked(client->member, text, mentioned);
        return;
    }
    AppendTraceLine(trace_, "dropped " + line.substr(0, 200));
}

// Lists each union id once. Scripted members are added first, so when someone is present both ways
// the scripted nick and avatar win.
std::vector<ChatMember> ChatRoomPeer::PresentLocked() const {
    std::vector<ChatMember> present;
    const auto add = [&](const ChatMember& member) {
        if (std::none_of(present.begin(), present.end(),
                         [&](const ChatMember& other) { return other.unionId == member.unionId; }))
            present.push_back(member);
    };
    for (const ChatMember& member : scripted_)
        add(member);
    for (const auto& client : clients_)
        if (client->joined)
            add(client->member);
    return present;
}

bool ChatRoomPeer::PresentLocked(const std::string& unionId) const {
    const std::vector<ChatMember> present = PresentLocked();
    return std::any_of(present.begin(), present.end(),
                       [&](const ChatMember& member) { return member.unionId == unionId; });
}

void ChatRoomPeer::SendLocked(const std::shared_ptr<Client>& to, const std::string& line) {
    to->outbox.push_back(line);
}

// Connections that have not joined receive nothing. A null except excludes nobody.
void ChatRoomPeer::BroadcastLocked(const std::string& line, const Client* except) {
    for (const auto& client : clients_)
        if (client->joined && client.get() != except)
            client->outbox.push_back(line);
}

// Queues the event for all joined clients first and the notices after it, so a mentioned client
// sees the message before its notice.
std::string ChatRoomPeer::SayLocked(const ChatMember& from, const std::string& text,
                                    const std::string& mentioned) {
    Message message{"m" + std::to_string(nextMessage_++), from, text, NowMillis()};
    rapidjson::StringBuffer event;
    {
        JsonWriter json(event);
        json.StartObject();
        PutJsonText(json, "act", "amsg");
        PutJsonText(json, "uId", from.unionId);
        PutJsonText(json, "nick", from.nick);
        PutJsonText(json, "avator", from.avatar);
        PutJsonText(json, "msg", text);
        json.Key("time");
        json.Int64(message.millis);
        PutJsonText(json, "id", message.id);
        json.EndObject();
    }
    BroadcastLocked(std::string("event ") + event.GetString());
    rapidjson::StringBuffer notice;
    {
        JsonWriter json(notice);
        json.StartObject();
        PutJsonText(json, "uId", from.unionId);
        PutJsonText(json, "nick", from.nick);
        PutJsonText(json, "avatar", from.avatar);
        PutJsonText(json, "msg", text);
        PutJsonText(json, "msgId", message.id);
        json.EndObject();
    }
    size_t start = 0;
    // For "u-1,u-2" the ids are cut at 0 to 3 and 4 to 7, then start becomes 8, past the length of
    // 7, and the loop ends. Empty pieces, as in "u-1,,u-2", are skipped. An id listed twice gets
    // two notices.
    while (start <= mentioned.size() && !mentioned.empty()) {
        size_t end = mentioned.find(',', start);
        if (end == std::string::npos)
            end = mentioned.size();
        const std::string id = mentioned.substr(start, end - start);
        for (const auto& client : clients_)
            if (client->joined && !id.empty() && client->member.unionId == id)
                client->outbox.push_back(std::string("notice ") + notice.GetString());
        start = end + 1;
    }
    history_.push_back(message);
    // One message is added per call, so removing a single one is enough to hold the limit.
    if (history_.size() > settings_.historyLimit)
        history_.erase(history_.begin());
    // Read from the local message, so it stays valid even if a limit of 0 has just removed the
    // stored copy.
    return message.id;
}

} // namespace peers
