#pragma once
// The records of the chat room and the window messages that carry them. The client and the workers
// make them; once sent, the window that receives one owns it and frees it with its data.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"
#include "platform/window/win_messages.h"

#include <vector>

namespace chat {

// Messages of the chat window (the user-message base plus a small number).
constexpr UINT kEmojiPickedMessage = WM_USER + 1;   // lParam: the emoji's name (LPCSTR)
constexpr UINT kEventMessage = WM_USER + 2;         // lParam: a ChatEvent
constexpr UINT kAvatarMessage = WM_USER + 3;        // lParam: an AvatarRequest (posted)
constexpr UINT kLoginStateMessage = WM_USER + 5;    // wParam: a login state
constexpr UINT kMentionPickedMessage = WM_USER + 6; // lParam: the nick name (LPCSTR)
constexpr UINT kHidePopupsMessage = WM_USER + 7;
constexpr UINT kHistoryWaitMessage = WM_USER + 8;
constexpr UINT kDeleteMessage = WM_USER + 9; // lParam: the message id (const CString*)

// wParam of kLoginStateMessage.
constexpr WPARAM kLoggedIn = 513;
constexpr WPARAM kLoginFailed = 514;
constexpr WPARAM kConnectionLost = 515;
constexpr WPARAM kConnectionRestored = 516;

// ChatEvent kinds.
enum EventKind : WORD {
    kNewMessage = 258,
    kHistoryPage = 259,
    kUserList = 260,
    kUserJoined = 261,
    kUserLeft = 262,
    kMentioned = 263,
};

} // namespace chat

struct ChatUser {
    CString uId;
    CString nick; // GBK
    CString avatar;
};

struct ChatMessage {
    CString uId;
    CString nick; // GBK
    CString avatar;
    CString text; // UTF-8, as received
    CString id;
    LONG time = 0; // seconds since 1970
    WORD own = 0;
};

// Somebody mentioned the user: the first five fields of a message.
struct ChatMention {
    CString uId;
    CString nick; // GBK
    CString avatar;
    CString text; // UTF-8
    CString id;
};

using ChatUserList = std::vector<ChatUser*>;
using ChatMessageList = std::vector<ChatMessage*>;
// Frees a user list and the users it holds.
void FreeChatUserList(ChatUserList* list);

// The payload of kEventMessage: a kind and its data, which the record owns (in memory only: the
// pointer makes it larger than the 16-bit kind and a 32-bit pointer it once was).
struct ChatEvent {
    WORD kind = 0;
    void* data = nullptr;

    ChatEvent() = default;
    ChatEvent(const ChatEvent&) = delete;
    ChatEvent& operator=(const ChatEvent&) = delete;
    ~ChatEvent();
    // The data as the kind's type: a ChatMessage, a ChatMessageList, a ChatUserList, a ChatUser, the
    // union id of a user who left (CString) or a ChatMention.
    template <class T> T* As() const { return static_cast<T*>(data); }
};
