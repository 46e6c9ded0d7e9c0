/*
 * Logs in to the chat service, joins the room, sends messages and turns the library's reports into
 * records for the window. Login or a notice "1" sets m_connected, without which JoinRoom and
 * SendChatMessage do nothing; both also put the room key from Login into their requests. Reports
 * come in through OnRoomEvent and OnRoomNotice, pass through the Read functions and leave by
 * SendEvent, which waits until the window has handled them. Users reported between "begin" and
 * "end" gather in m_pendingUsers and go out as one list.
 */
#include "lmr/chat/chat_room_client.h"

#include "lmr/account/chat_app_login.h"
#include "lmr/account/web_login_state.h"
#include "lmr/account/web_service_settings.h"
#include "lmr/chat/chat_library.h"
#include "lmr/info/web/json_members.h"
#include "lmr/info/web/local_date_time.h"

#include "common/config/text_codepage.h"
#include "common/config/url_coding.h"
#include "common/config/web_http_request.h"
#include "platform/base/text_conversion.h"
#include "platform/base/win_time.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace chat_client {
namespace {

constexpr char kSection[] = "dovrel";
constexpr char kHostKey[] = "host";
// Compared with the "code" member inside the JSON reply, not with the HTTP status.
constexpr int kCodeOk = 200;
constexpr int kCodeForbidden = 406;

CString address(LPCSTR key, LPCSTR path) {
    return WebServiceAddressOnHost(kSection, key, kHostKey, path);
}

bool parse(const char* utf8, rapidjson::Document& document) {
    return ParseJsonReply(CString(utf8), document);
}

// Every value a string, written by the JSON writer so quotes and controls are escaped.
std::string request(std::initializer_list<std::pair<const char*, const char*>> fields) {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> json(text);
    // The fields {"act", "join"} and {"key", "K"} become {"act":"join","key":"K"}, in the order
    // given.
    json.StartObject();
    for (const auto& [name, value] : fields) {
        json.Key(name);
        json.String(value);
    }
    json.EndObject();
    return text.GetString();
}

// "%d-%d-%d %d:%d:%d" as local time; 0 when it names no valid time or one past what a LONG holds.
LONG localTime(const char* text) {
    const CTime time = ReadLocalDateTime(text);
    // A 32-bit count of seconds runs out in January 2038, so 2037 is the last year that fits as a
    // whole.
    return time.GetTime() == 0 || time.GetYear() > 2037 ? 0 : static_cast<LONG>(time.GetTime());
}

} // namespace
} // namespace chat_client

// With requireAll, as for entries of the user list, a text lacking one of the three members gives
// null; a "join" report is accepted without them. The caller owns the user returned.
ChatUser* ReadChatUser(const char* utf8, bool requireAll) {
    rapidjson::Document document;
    if (!chat_client::parse(utf8, document))
        return nullptr;
    if (requireAll && (JsonString(document, "uId") == nullptr || JsonString(document, "nick") == nullptr ||
                       JsonString(document, "avatar") == nullptr))
        return nullptr;
    auto* user = new ChatUser;
    TakeJsonText(document, "uId", user->uId);
    TakeJsonText(document, "nick", user->nick, true);
    TakeJsonText(document, "avatar", user->avatar);
    return user;
}

ChatMessage* ReadRoomMessage(const char* utf8) {
    rapidjson::Document document;
    if (!chat_client::parse(utf8, document))
        return nullptr;
    auto* message = new ChatMessage;
    TakeJsonText(document, "uId", message->uId);
    TakeJsonText(document, "nick", message->nick, true);
    TakeJsonText(document, "avator", message->avatar);
    TakeJsonText(document, "msg", message->text);
    TakeJsonText(document, "id", message->id);
    int64_t millis = 0;
    // The service counts milliseconds and the record seconds: 5999 becomes 5. Without a "time"
    // member the record keeps 0.
    if (JsonInt64(document, "time", millis))
        message->time = static_cast<LONG>(millis / 1000);
    return message;
}

ChatMention* ReadMention(const char* utf8) {
    rapidjson::Document document;
    // "msgId" is what marks a text as a mention, so OnRoomNotice can offer its texts here and skip
    // those that give null.
    if (!chat_client::parse(utf8, document) || JsonMember(document, "msgId") == nullptr)
        return nullptr;
    auto* mention = new ChatMention;
    TakeJsonText(document, "uId", mention->uId);
    TakeJsonText(document, "nick", mention->nick, true);
    TakeJsonText(document, "avatar", mention->avatar);
    TakeJsonText(document, "msg", mention->text);
    TakeJsonText(document, "msgId", mention->id);
    return mention;
}

// Null stands for a failed reply: no JSON, a code other than 200 or no "data". A reply such as
// {"code":200,"data":[]} gives an empty list instead, so the caller can tell "no messages" from an
// error. The caller owns the list and its messages.
ChatMessageList* ReadHistoryPage(const CString& reply) {
    rapidjson::Document document;
    int code = 0;
    if (!ParseJsonReply(reply, document) || !JsonInt(document, "code", code) || code != chat_client::kCodeOk)
        return nullptr;
    const rapidjson::Value* data = JsonMember(document, "data");
    if (data == nullptr)
        return nullptr;
    auto* page = new ChatMessageList;
    if (!data->IsArray())
        return page;
    for (const rapidjson::Value& entry : data->GetArray()) {
        auto* message = new ChatMessage;
        TakeJsonText(entry, "messageId", message->id);
        TakeJsonText(entry, "unionId", message->uId);
        TakeJsonText(entry, "content", message->text);
        if (const char* created = JsonString(entry, "createTime"))
            message->time = chat_client::localTime(created);
        TakeJsonText(entry, "nickName", message->nick, true);
        TakeJsonText(entry, "img", message->avatar);
        page->push_back(message);
    }
    return page;
}

CChatRoomClient::CChatRoomClient() {
    BindChatLibrary();
}

CChatRoomClient::~CChatRoomClient() {
    // The library keeps the room it was given; a client that is gone must not be called.
    if (const auto setRoom = GetChatLibrary().setChatRoom)
        setRoom(nullptr);
    // A user list the room had begun and not ended yet goes with its users.
    FreeChatUserList(m_pendingUsers);
}

void CChatRoomClient::AddNotifyWindow(HWND hwnd) {
    m_notifyWindows.push_back(hwnd);
}

// Goes to each registered window, unlike SendEvent, which uses the first alone. SendMessage
// returns after the window has handled the message, so lParam may point to a local variable of the
// caller.
void CChatRoomClient::SendToWindows(UINT message, WPARAM wParam, LPARAM lParam) {
    for (HWND hwnd : m_notifyWindows)
        ::SendMessage(hwnd, message, wParam, lParam);
}

// The program registers one window, which takes the record over; with none it is freed here.
void CChatRoomClient::SendEvent(WORD kind, void* data) {
    auto* event = new ChatEvent;
    event->kind = kind;
    event->data = data;
    // A message to a window that no longer exists would reach nobody who could free the event, so
    // it is deleted here along with its data. After a successful send the event belongs to the
    // window and must not be touched.
    if (m_notifyWindows.empty() || !::IsWindow(m_notifyWindows.front())) {
        delete event;
        return;
    }
    ::SendMessage(m_notifyWindows.front(), chat::kEventMessage, 0, reinterpret_cast<LPARAM>(event));
}

int CChatRoomClient::FailLogin(int result) {
    m_connected = 0;
    SendToWindows(chat::kLoginStateMessage, chat::kLoginFailed, 0);
    return result;
}

// Works in stages: the app login yields a session, the session yields the room key, and then the
// library connects. The result is kLoginOk or the code of the first stage that failed.
int CChatRoomClient::Login() {
    const WebLoginState& account = GetWebLoginState();
    // A missing identity returns without a message to the windows; the failures further down go
    // through FailLogin, which sends kLoginFailed.
    if (account.unionId.IsEmpty() || account.nickname.IsEmpty() || account.avatarAddress.IsEmpty()) {
        m_connected = 0;
        return kNoIdentity;
    }
    CString session;
    const CString appLogin = ChatAppLoginAddress(account);
    if (appLogin.IsEmpty() || !WebHttpRequest(appLogin, CString(), &session, FALSE, TRUE) ||
        session.IsEmpty())
        return FailLogin(kAppLoginFailed);
    CString reply;
    if (!WebHttpRequestWithSession(chat_client::address("chat", "/chat"), CString(), session, &reply, FALSE,
                                   TRUE) ||
        reply.IsEmpty())
        return FailLogin(kRoomKeyRefused);
    rapidjson::Document document;
    if (!ParseJsonReply(reply, document))
        return FailLogin(kRoomKeyNotJson);
    if (const rapidjson::Value* code = JsonMember(document, "code")) {
        // A code that is not an integer counts as 0 and is refused below, while a reply with no
        // code at all goes on to the "data" check.
        const int value = code->IsInt() ? code->GetInt() : 0;
        if (value == chat_client::kCodeForbidden)
            return FailLogin(kRoomKeyForbidden);
        if (value != chat_client::kCodeOk)
            return FailLogin(kRoomKeyRefused);
    }
    if (JsonMember(document, "data") != nullptr) {
        // Emptied first so that a "data" member yielding no text is noticed instead of passing
        // with the key of an earlier login. A reply without "data" leaves the present key in
        // place.
        m_strRoomKey.Empty();
        TakeJsonText(document, "data", m_strRoomKey);
        if (m_strRoomKey.IsEmpty())
            return FailLogin(kRoomKeyRefused);
    }
    const ChatLibrary& library = GetChatLibrary();
    // Given to the library before connecting, so that a report arriving during the connect already
    // has a receiver.
    if (library.setChatRoom != nullptr)
        library.setChatRoom(this);
    // A result of 0 means the connect failed.
    if (library.connect != nullptr && library.connect(chat_client::address("liaotian", ":9412")) == 0)
        return FailLogin(kConnectFailed);
    SendToWindows(chat::kLoginStateMessage, chat::kLoggedIn, 0);
    m_connected = 1;
    return kLoginOk;
}

void CChatRoomClient::JoinRoom() {
    if (m_connected != 1)
        return;
    const std::string join = chat_client::request({{"act", "join"}, {"key", m_strRoomKey}});
    if (const auto joinRoom = GetChatLibrary().joinRoom)
        joinRoom(join.c_str());
}

// The result 1 says that the message was handed to the library, not that it was delivered; 0 means
// that nothing was sent.
int CChatRoomClient::SendChatMessage(const std::u16string& text, const CString& mentionedIds) {
    if (m_connected != 1 || text.empty())
        return 0;
    const std::string utf8 = platform::Utf16ToUtf8(text);
    const std::string message = chat_client::request(
        {{"act", "amsg"}, {"atUId", mentionedIds}, {"msg", utf8.c_str()}, {"key", m_strRoomKey}});
    const auto send = GetChatLibrary().sendNewMessage;
    if (send == nullptr)
        return 0;
    send(message.c_str());
    return 1;
}

void CChatRoomClient::RequestHistory(LONG before, int limit) {
    CString time;
    // CTime formats in local time, the same reading that localTime applies to the replies. With
    // before at 0 the time stays empty, and a limit of 20 ends the address in "time=&limit=20".
    if (before != 0)
        time = CTime(before).Format("%Y-%m-%d %H:%M:%S");
    CString target;
    // The time's blank and colons are encoded, so the address stays one valid request line.
    target.Format("%stime=%s&limit=%d", chat_client::address("history", "/chat/history?").GetString(),
                  UrlEncode(time).GetString(), limit);
    CString reply;
    // A failed request or an unreadable page sends no event, so a window must not count on an
    // answer to each request.
    if (!WebHttpRequest(target, CString(), &reply, FALSE, TRUE) || reply.IsEmpty())
        return;
    if (ChatMessageList* page = ReadHistoryPage(reply))
        SendEvent(chat::kHistoryPage, page);
}

// Sorts a report by its form: the bare words "begin" and "end" frame a user list, JSON without
// "act" is one user of that list, and JSON with "act" is a single happening in the room. "begin",
// two complete users and "end" thus give one kUserList event with two users.
void CChatRoomClient::OnRoomEvent(const char* text) {
    if (text == nullptr)
        return;
    if (std::strcmp(text, "begin") == 0) {
        // A repeated "begin" goes on with the open list, so users already gathered are neither
        // lost nor leaked.
        if (m_pendingUsers == nullptr)
            m_pendingUsers = new ChatUserList;
        return;
    }
    if (std::strcmp(text, "end") == 0) {
        // The exchange clears the member before the list is handed over; otherwise the destructor
        // would free a list that the window owns. An "end" without a "begin" is ignored.
        if (m_pendingUsers != nullptr)
            SendEvent(chat::kUserList, std::exchange(m_pendingUsers, nullptr));
        return;
    }
    rapidjson::Document document;
    if (!chat_client::parse(text, document))
        return;
    const rapidjson::Value* act = JsonMember(document, "act");
    if (act == nullptr) {
        if (m_pendingUsers == nullptr)
            return;
        if (ChatUser* user = ReadChatUser(text, true))
            m_pendingUsers->push_back(user);
        return;
    }
    // An "act" that is not a string becomes an empty text and matches none of the branches.
    const CString kind = act->IsString() ? act->GetString() : "";
    if (kind == "join") {
        SendEvent(chat::kUserJoined, ReadChatUser(text, false));
    } else if (kind == "leave") {
        // On the heap because the event takes it over and ChatEvent deletes it.
        auto* uId = new CString;
        TakeJsonText(document, "uId", *uId);
        SendEvent(chat::kUserLeft, uId);
    } else if (kind == "amsg") {
        SendEvent(chat::kNewMessage, ReadRoomMessage(text));
    } else if (kind == "dmsg") {
        // Only lent to the windows for the length of the call, unlike the data of an event, so a
        // receiver must copy the id to keep it and must not free it.
        CString id;
        TakeJsonText(document, "id", id);
        if (!id.IsEmpty())
            SendToWindows(chat::kDeleteMessage, 0, reinterpret_cast<LPARAM>(&id));
    }
}

void CChatRoomClient::OnRoomNotice(const char* text) {
    if (text == nullptr)
        return;
    // "0" stops JoinRoom and SendChatMessage through m_connected until "1" arrives. The room key
    // is kept meanwhile, so sending can go on without another Login.
    if (std::strcmp(text, "0") == 0) {
        m_connected = 0;
        SendToWindows(chat::kLoginStateMessage, chat::kConnectionLost, 0);
    } else if (std::strcmp(text, "1") == 0) {
        m_connected = 1;
        SendToWindows(chat::kLoginStateMessage, chat::kConnectionRestored, 0);
    }
    if (ChatMention* mention = ReadMention(text))
        SendEvent(chat::kMentioned, mention);
}
