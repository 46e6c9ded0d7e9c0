#pragma once
// The chat room's window: a skinned child window of the chat page ("ChatMain.xml") with the room's
// messages, the users online and their number, the reconnect status line, and the input box with
// its send, emoji and mention buttons. It owns the chat client, its pop-ups and two workers: the
// chat worker runs the client's network work in the order queued here, the avatar worker fetches
// pictures. Everything visible happens on the window's thread; results come back as messages.
#include "lmr/chat/chat_records.h"
#include "lmr/chat/chat_room_client.h"
#include "lmr/chat/chat_workers.h"
#include "lmr/views/chat_page_window.h"

#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/window_wnd.h"

#include <memory>

namespace DuiLib {
class CListUI;
class CRichEditUI;
class CControlUI;
} // namespace DuiLib

class CExPression;
class CListSelect;
class CATDlg;
class CChatMsgDlg;

class CDuiLib_Dialog : public DuiLib::CWindowWnd, public DuiLib::INotifyUI, public IChatPageWindow {
public:
    // The timers of the window.
    static constexpr UINT_PTR kScrollToEndTimer = 100;
    static constexpr UINT_PTR kKeepTopTimer = 101;
    static constexpr UINT_PTR kReloginTimer = 102;
    static constexpr UINT kScrollTimerMs = 50;
    static constexpr UINT kReloginMs = 5000;

    CDuiLib_Dialog();
    ~CDuiLib_Dialog() override;

    HWND CreateInPage(HWND page, const RECT& rect) override;
    HWND GetPageWindow() const override { return m_hWnd; }
    // Queues a login only.
    void Relogin() override;

    void Notify(DuiLib::TNotifyUI& msg) override;

    DuiLib::CPaintManagerUI& GetManager() { return m_pm; }
    bool IsHistoryAllowed() const { return m_historyAllowed != 0; }
    CExPression* GetEmojiPicker() const { return m_emoji.get(); }
    CListSelect* GetMentionList() const { return m_mentions.get(); }
    CATDlg* GetMentionNotice() const { return m_notice.get(); }
    CChatMsgDlg* GetMessageMenu() const { return m_menu.get(); }

protected:
    LPCSTR GetWindowClassName() const override { return "CChatDlg"; }
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool OnCreate();
    void OnDestroy();
    void OnTimer(UINT_PTR id);
    void OnLoginState(WPARAM state);
    void OnEvent(ChatEvent& event);
    void OnNewMessage(ChatMessage* message);
    void OnHistoryPage(ChatMessageList& page);
    void OnUserList(ChatUserList& users);
    void OnUserJoined(const ChatUser& user);
    void OnUserLeft(const CString& uId);
    void OnMentioned(const ChatMention& mention);
    void OnAvatar(const AvatarRequest& reply);
    void OnDeleteMessage(const CString& id);
    void OnHistoryWait();

    void Queue(WORD kind, LONG value = 0, const CString& text = CString());
    void SendInput();
    void FetchOlderMessages();
    void InsertText(const CString& text, bool focus);
    void InsertWaitItem();
    bool StartsWithWaitItem() const;
    // A picture for the user's avatar: the cached file, else the default while the worker fetches it.
    CString ResolveAvatar(const CString& uId, const CString& address);
    void AddUser(ChatUser* user);
    void ShowUserCount();
    DuiLib::CControlUI* MakeChatItem(const ChatMessage& message);
    void MarkOwn(ChatMessage& message) const;
    bool IsChatViewCurrent() const;
    void AlertUser();
    void ShowItemDetails(DuiLib::CControlUI* item, bool show);

    void TogglePicker(DuiLib::CControlUI* button);
    void ToggleMentionList(DuiLib::CControlUI* button);
    void OpenMessageMenu(DuiLib::CControlUI* button, bool own);
    void HidePopups();
    RECT ScreenRectOf(DuiLib::CControlUI* control) const;

    DuiLib::CPaintManagerUI m_pm;
    DuiLib::CControlUI* m_userNum = nullptr;
    DuiLib::CListUI* m_chatList = nullptr;
    DuiLib::CRichEditUI* m_input = nullptr;
    DuiLib::CControlUI* m_sendButton = nullptr;
    DuiLib::CListUI* m_contactList = nullptr;
    DuiLib::CControlUI* m_tip = nullptr;
    DuiLib::CControlUI* m_expression = nullptr;
    std::unique_ptr<CExPression> m_emoji;
    std::unique_ptr<CListSelect> m_mentions;
    std::unique_ptr<CATDlg> m_notice;
    std::unique_ptr<CChatMsgDlg> m_menu;
    int m_savedScrollHeight = 0;
    BYTE m_historyAllowed = 1;
    SIZE m_scrollSnapshot{};
    ChatWorkerQueue<ChatCommand> m_commands;
    ChatWorkerQueue<AvatarRequest> m_avatars;
    CChatRoomClient m_client;
    CString m_defaultAvatar;
};
