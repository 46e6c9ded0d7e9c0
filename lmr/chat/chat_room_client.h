#pragma once
// The signed-in user's side of the operator's chat room. It logs in over HTTPS (an app login signed
// with the account's union id, then the room key under the session cookie), hands the room to the
// chat library, joins, sends messages with mentions, fetches history pages, and turns what the room
// reports into ChatEvent records and login states that it sends to its windows. It keeps no lists
// of its own: the window owns everything it is sent.
//
// Login, join, send and history run on the chat window's worker; OnRoomEvent and OnRoomNotice on
// the library's reader thread; every result crosses to the window's thread by SendMessage.
#include "lmr/chat/chat_records.h"
#include "lmr/chat/chat_room.h"

#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <atomic>
#include <string>
#include <vector>

class CChatRoomClient : public CChatRoom {
public:
    // Login results.
    static constexpr int kLoginOk = 1;
    static constexpr int kNoIdentity = -1;
    static constexpr int kAppLoginFailed = -2;
    static constexpr int kRoomKeyRefused = -3;
    static constexpr int kRoomKeyNotJson = -4;
    static constexpr int kRoomKeyForbidden = -5;
    static constexpr int kConnectFailed = -6;

    // Binds the chat library.
    CChatRoomClient();
    // Tells the library to call it no more.
    ~CChatRoomClient() override;

    void AddNotifyWindow(HWND hwnd);
    int Login();
    void JoinRoom();
    // 1 when the request went to the library.
    int SendChatMessage(const std::u16string& text, const CString& mentionedIds);
    // One page of the limit newest messages before the time (0: now).
    void RequestHistory(LONG before, int limit);

    void OnRoomEvent(const char* text) override;
    void OnRoomNotice(const char* text) override;

    bool IsConnected() const { return m_connected != 0; }

private:
    int FailLogin(int result);
    void SendEvent(WORD kind, void* data);
    void SendToWindows(UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<HWND> m_notifyWindows;
    std::atomic<int> m_connected{0};
    ChatUserList* m_pendingUsers = nullptr;
};

// The room's texts as records (public for the fuzz target): null when the text makes none.
ChatUser* ReadChatUser(const char* utf8, bool requireAll);
ChatMessage* ReadRoomMessage(const char* utf8);
ChatMention* ReadMention(const char* utf8);
ChatMessageList* ReadHistoryPage(const CString& reply);
