#pragma once
// The operator's chat room on loopback, for the tests of the chat client and for the demo market:
// the chat web service over HTTPS and the room's own socket, both with the same TLS identity.
//
// Web service:
//   GET /user/appLogin?union_id=&time=&cipherText=&nick_name=&img=  signed with the MD5 of the union
//       id, the time text's characters 2 to 9 and the signing key; answers a session id as plain
//       text (nothing, with status 403, when the signature is wrong or a field is missing).
//   GET /chat with the cookie PHPSESSID=<session id>  answers {"code":200,"data":"<room key>"}, or
//       {"code":401} for an unknown session (a test can make it answer another code).
//   GET /chat/history?time=<YYYY-MM-DD HH:MM:SS>&limit=<n>  the n latest messages sent before that
//       time (before now when it is empty), oldest first: {"code":200,"data":[{"messageId",
//       "unionId","content","createTime","nickName","img"}]}.
//
// Room socket (the chat library's side is ours to choose): TLS, one UTF-8 text a line in both
// directions. The client writes the requests the chat client hands its library, as they stand:
//   {"act":"join","key":<room key>}    joins; the sender gets "event begin", one "event" line per
//                                      member present ({"uId","nick","avatar"}, itself included) and
//                                      "event end"; the others get "event {"act":"join",...}".
//   {"act":"amsg","atUId":<ids, comma-separated>,"msg":<text>,"key":<room key>}
//                                      says something; every member's connection gets "event
//                                      {"act":"amsg","uId","nick","avator","msg","time","id"}" (the
//                                      sender's too; time in milliseconds), and each mentioned member
//                                      "notice {"uId","nick","avatar","msg","msgId"}".
// The server also writes "event {"act":"leave","uId"}" when a member's last connection ends and
// "event {"act":"dmsg","id"}" when a message is deleted. Lines before a join, with another key or
// that are not such objects are dropped; a line over 64 KiB ends the connection. "0" and "1" (lost
// and restored) are the library's own notices, never sent.
//
// Tests script it: members present without a connection who enter, speak, mention and leave,
// deleted messages, the code of /chat, dropped room connections; every request is a trace line.
#include "tools/peers/http_peer.h"
#include "tools/peers/loopback.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace peers {

class TlsServerContext;

struct ChatMember {
    std::string unionId;
    std::string nick; // UTF-8
    std::string avatar;
};

struct ChatRoomSettings {
    // The 16-character key both sides sign the app login with.
    std::string signingKey = "lmr-chat-key-016";
    // Messages kept for the history.
    size_t historyLimit = 200;
};

// The cipher text of an app login.
std::string ChatLoginCipher(const std::string& unionId, const std::string& time,
                            const std::string& signingKey);

class ChatRoomPeer {
public:
    explicit ChatRoomPeer(std::shared_ptr<TlsServerContext> tls, ChatRoomSettings settings = {});
    ~ChatRoomPeer();
    ChatRoomPeer(const ChatRoomPeer&) = delete;
    ChatRoomPeer& operator=(const ChatRoomPeer&) = delete;

    // "https://127.0.0.1:<port><path>" of the web service.
    std::string Url(const std::string& path) const { return web_.Url(path); }
    // The room socket's address, "https://127.0.0.1:<port>".
    std::string RoomAddress() const;
    uint16_t RoomPort() const { return room_.Port(); }

    // A member present without a connection.
    void Enter(const ChatMember& member);
    void Leave(const std::string& unionId);
    // A message of a present member (mentioning the members of a comma-separated list); its id.
    std::string Say(const std::string& unionId, const std::string& text, const std::string& mentioned = {});
    void Delete(const std::string& messageId);
    // The code /chat answers a known session with from now on (200 restores the normal answer).
    void SetChatCode(int code);
    // Ends every open room connection.
    void DropRoomConnections();

    int JoinedConnections() const;
    // Waits until that many room connections have joined; false on time-out.
    bool WaitForJoins(int count, int timeoutMs = 5000) const;
    // Waits until that many lines were received on room connections in all; false on time-out.
    bool WaitForRoomLines(int count, int timeoutMs = 5000) const;
    // "appLogin <union id>", "refused appLogin", "chat <code>", "history <time>|<limit> <count>",
    // "join <union id>", "amsg <union id> <text>[ @<mentioned ids>]", "dropped <line>", in order.
    std::vector<std::string> Trace() const;

    // One web request's answer (public for the fuzz target).
    HttpReply AnswerWeb(const RecordedRequest& request);
    // One room line of a connection; what it makes the room send goes to the outboxes. Public for
    // the fuzz target, which passes a connection of its own.
    struct Client;
    void HandleRoomLine(const std::shared_ptr<Client>& client, const std::string& line);
    std::shared_ptr<Client> NewClient();
    void EndClient(const std::shared_ptr<Client>& client);

private:
    struct Message {
        std::string id;
        ChatMember from;
        std::string text;
        int64_t millis = 0;
    };
    void ServeRoom(int fd);
    HttpReply AppLogin(const RecordedRequest& request);
    HttpReply Chat(const RecordedRequest& request);
    HttpReply History(const RecordedRequest& request);
    // Under mutex_: the members present, each once, scripted ones first.
    std::vector<ChatMember> PresentLocked() const;
    bool PresentLocked(const std::string& unionId) const;
    void SendLocked(const std::shared_ptr<Client>& to, const std::string& line);
    void BroadcastLocked(const std::string& line, const Client* except = nullptr);
    std::string SayLocked(const ChatMember& from, const std::string& text, const std::string& mentioned);

    const ChatRoomSettings settings_;
    std::shared_ptr<TlsServerContext> tls_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, ChatMember> sessions_; // by session id
    std::map<std::string, ChatMember> roomKeys_; // by room key
    std::vector<ChatMember> scripted_;
    std::vector<std::shared_ptr<Client>> clients_;
    std::vector<Message> history_;
    std::vector<std::string> trace_;
    int chatCode_ = 200;
    int nextSession_ = 1;
    int nextMessage_ = 1;
    int roomLines_ = 0;
    HttpPeer web_;
    LoopbackServer room_;
};

} // namespace peers
