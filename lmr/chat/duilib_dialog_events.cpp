// The chat window's room events: messages, history pages, users coming and going, mentions,
// pictures and deleted messages, and the items that show them.
#include "lmr/chat/duilib_dialog.h"

#include "lmr/chat/at_dlg.h"
#include "lmr/chat/chat_lists.h"
#include "lmr/chat/chat_text.h"

#include "lmr/account/web_login_state.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"

#include "platform/base/gbk.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/list.h"
#include "platform/window/flash_window.h"
#include "platform/window/input_api.h"
#include "platform/window/view.h"
#include "platform/window/window_api.h"

namespace {

// The chrome sizes are added to the measured text: a text of 100 by 20 gives a container of 135 by
// 40 and a row 80 high.
constexpr int kItemChrome = 60;
constexpr int kContainerWidthChrome = 35;
constexpr int kContainerHeightChrome = 20;
constexpr int kVerticalChrome = 20;
constexpr UINT kAlertFlashes = 2;
constexpr DWORD kAlertFlashMs = 1000;

// Matches the item itself as well as the controls below it, so a layout whose root carries the
// name works too. The result is null when neither does.
DuiLib::CControlUI* sub(DuiLib::CControlUI* item, LPCSTR name) {
    return item->GetName() == name ? item : item->FindSubControl(name);
}

} // namespace

// Only a new message changes owner here: its pointer is swapped out of the event and belongs to
// OnNewMessage. The other handlers get a reference into the event's data, and those that keep
// entries of a list take them out one by one.
void CDuiLib_Dialog::OnEvent(ChatEvent& event) {
    switch (event.kind) {
    case chat::kNewMessage:
        OnNewMessage(static_cast<ChatMessage*>(std::exchange(event.data, nullptr)));
        break;
    case chat::kHistoryPage:
        OnHistoryPage(*event.As<ChatMessageList>());
        break;
    case chat::kUserList:
        OnUserList(*event.As<ChatUserList>());
        break;
    case chat::kUserJoined:
        OnUserJoined(*event.As<ChatUser>());
        break;
    case chat::kUserLeft:
        OnUserLeft(*event.As<CString>());
        break;
    case chat::kMentioned:
        OnMentioned(*event.As<ChatMention>());
        break;
    default:
        break;
    }
}

// Must run before MakeChatItem, which picks the layout by this flag.
void CDuiLib_Dialog::MarkOwn(ChatMessage& message) const {
    message.own = message.uId == GetWebLoginState().unionId ? 1 : 0;
}

void CDuiLib_Dialog::OnNewMessage(ChatMessage* message) {
    // Holds the message until the shared list takes it, so the early return frees it.
    std::unique_ptr<ChatMessage> owned(message);
    if (owned == nullptr)
        return;
    // Only the current chat page alerts; AlertUser then still does nothing if the main window is
    // in the foreground.
    if (IsChatViewCurrent())
        AlertUser();
    // The layout is brought up to date first, and the range is read before the new item is added,
    // so the snapshot is that of the list without the message.
    if (m_chatList != nullptr) {
        m_pm.UpdateLayout();
        m_scrollSnapshot = m_chatList->GetScrollRange();
        ::SetTimer(m_hWnd, kScrollToEndTimer, kScrollTimerMs, nullptr);
    }
    // The picture known for an online sender replaces the one that came with the message; the
    // default stands in when there is still none.
    if (const ChatUser* sender = FindOnlineUser(owned->uId))
        owned->avatar = sender->avatar;
    if (owned->avatar.IsEmpty())
        owned->avatar = m_defaultAvatar;
    MarkOwn(*owned);
    // From here the shared list owns the message. The reference stays good for making the item,
    // since the object itself does not move when its pointer is released.
    ChatMessage& shown = *owned;
    GetChatMessages().push_back(owned.release());
    if (m_chatList != nullptr)
        if (DuiLib::CControlUI* item = MakeChatItem(shown))
            m_chatList->Add(item);
}

// A page's arrival permits the next request, even if the page is empty. Its messages go in front
// of those already held, in the order of the page.
void CDuiLib_Dialog::OnHistoryPage(ChatMessageList& page) {
    m_historyAllowed = 1;
    if (m_chatList != nullptr) {
        // The waiting entry has to go before the count is read and before items are inserted from
        // index 0. Otherwise an empty history would look filled and the entry would end up behind
        // the new items.
        if (StartsWithWaitItem())
            m_chatList->RemoveAt(0);
        m_pm.UpdateLayout();
        // Older messages put above existing ones start the keep-top timer; the first page into an
        // empty list starts the scroll-to-end timer, as a new message does.
        if (m_chatList->GetCount() > 0) {
            ::SetTimer(m_hWnd, kKeepTopTimer, kScrollTimerMs, nullptr);
        } else {
            m_scrollSnapshot = m_chatList->GetScrollRange();
            ::SetTimer(m_hWnd, kScrollToEndTimer, kScrollTimerMs, nullptr);
        }
    }
    ChatMessageList& messages = GetChatMessages();
    int at = 0;
    for (ChatMessage*& entry : page) {
        // Taking the pointer out leaves null in the page, so the message has one owner, the shared
        // list. Entries must not be null, as they are used unchecked.
        ChatMessage* message = std::exchange(entry, nullptr);
        message->avatar = ResolveAvatar(message->uId, message->avatar);
        MarkOwn(*message);
        // Counting up keeps the page's order: a page of A, B put before C gives A, B, C.
        messages.insert(messages.begin() + at, message);
        if (m_chatList != nullptr)
            if (DuiLib::CControlUI* item = MakeChatItem(*message))
                m_chatList->AddAt(item, at);
        ++at;
    }
}

// Takes ownership of the user. The caller has checked that the contact list exists and that the
// user is not yet online. If the item cannot be built, the user still counts as online, only
// without an entry.
void CDuiLib_Dialog::AddUser(ChatUser* user) {
    user->avatar = ResolveAvatar(user->uId, user->avatar);
    GetOnlineUsers().push_back(user);
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* item = builder.Create("FriendItem.xml", nullptr, &m_pm);
    if (item == nullptr)
        return;
    if (DuiLib::CControlUI* picture = sub(item, "FriendHeaderGif")) {
        picture->SetBkImage(user->avatar);
        picture->SetVisible(true);
        // The nick stored on the picture and on the name is what Notify inserts as a mention when
        // one of them is clicked.
        picture->SetUserData(user->nick);
    }
    if (DuiLib::CControlUI* nick = sub(item, "NickName")) {
        nick->SetText(user->nick);
        nick->SetUserData(user->nick);
    }
    // The uId on the item is the key by which OnUserLeft removes it and OnAvatar changes its
    // picture.
    item->SetUserData(user->uId);
    m_contactList->Add(item);
}

void CDuiLib_Dialog::ShowUserCount() {
    if (m_userNum == nullptr)
        return;
    CString count;
    count.Format("%d", static_cast<int>(GetOnlineUsers().size()));
    m_userNum->SetText(count);
}

// Merges the list into the users already known and removes nobody. With u-1 known, a list of u-1
// and u-9 adds u-9 and empties its slot, while the entry for u-1 stays with the event's list.
void CDuiLib_Dialog::OnUserList(ChatUserList& users) {
    if (m_contactList == nullptr)
        return;
    for (ChatUser*& user : users) {
        if (FindOnlineUser(user->uId) == nullptr)
            AddUser(std::exchange(user, nullptr));
    }
    ShowUserCount();
}

void CDuiLib_Dialog::OnUserJoined(const ChatUser& user) {
    if (m_contactList == nullptr)
        return;
    // The event keeps its own user, so the online list gets a copy that it can own.
    if (FindOnlineUser(user.uId) == nullptr)
        AddUser(new ChatUser(user));
    ShowUserCount();
}

void CDuiLib_Dialog::OnUserLeft(const CString& uId) {
    if (m_contactList == nullptr)
        return;
    ChatUserList& users = GetOnlineUsers();
    for (auto it = users.begin(); it != users.end(); ++it) {
        if ((*it)->uId == uId) {
            delete *it;
            users.erase(it);
            // The erase makes the iterator invalid, so the loop has to end here.
            break;
        }
    }
    m_contactList->RemoveByUserData(uId);
    ShowUserCount();
}

void CDuiLib_Dialog::OnMentioned(const ChatMention& mention) {
    if (!IsChatViewCurrent())
        return;
    if (m_notice == nullptr) {
        // The notice window is made at the first mention and used again for later ones. If it
        // cannot be created the slot is emptied, so the next mention tries afresh.
        m_notice = std::make_unique<CATDlg>();
        if (!m_notice->CreatePopup(m_hWnd)) {
            m_notice.reset();
            return;
        }
    }
    m_notice->ShowNotice("<b>" + mention.nick + " @了我</b>", mention.text);
}

// Gives a picture to show at once: the cached one if there is one, otherwise the default, with the
// request queued. OnAvatar puts the real picture in when a reply comes.
CString CDuiLib_Dialog::ResolveAvatar(const CString& uId, const CString& address) {
    AvatarRequest request{uId, address};
    if (FindCachedAvatar(request))
        return request.address;
    m_avatars.Push(std::make_unique<AvatarRequest>(request));
    return m_defaultAvatar;
}

void CDuiLib_Dialog::OnAvatar(const AvatarRequest& reply) {
    // The user's record is changed along with the visible items because OnNewMessage takes the
    // picture of later messages from it.
    if (ChatUser* user = FindOnlineUser(reply.uId))
        user->avatar = reply.address;
    for (ChatMessage* message : GetChatMessages()) {
        if (message->uId == reply.uId) {
            message->avatar = reply.address;
            break;
        }
    }
    if (m_contactList != nullptr)
        m_contactList->SetPictureByUserData(reply.uId, "FriendHeaderGif", reply.address);
    if (m_chatList != nullptr)
        m_chatList->SetPictureByUserData(reply.uId, "MsgHeaderGif", reply.address);
}

void CDuiLib_Dialog::OnDeleteMessage(const CString& id) {
    if (m_chatList == nullptr)
        return;
    // Goes backwards because a removal shifts what follows: taking out item 3 of 16 moves items 4
    // to 15 down by one, and those have been looked at already.
    for (int i = m_chatList->GetCount() - 1; i >= 0; --i) {
        DuiLib::CControlUI* item = m_chatList->GetItemAt(i);
        CString shown;
        if (DuiLib::CControlUI* friendOperation = item->FindSubControl("operation_friend"))
            shown = friendOperation->GetUserData();
        if (DuiLib::CControlUI* ownOperation = item->FindSubControl("operation_myself"))
            shown = ownOperation->GetUserData();
        // An item with neither operation button, such as one that is no message, has no id and
        // stays, even when the id to delete is empty.
        if (!shown.IsEmpty() && shown == id)
            m_chatList->RemoveAt(i);
    }
}

// Builds the item for a message from the own or the other layout and sizes it to the text. The two
// layouts differ in their controls, so each one is looked up and skipped if absent. Null means the
// layout could not be built.
DuiLib::CControlUI* CDuiLib_Dialog::MakeChatItem(const ChatMessage& message) {
    const bool own = message.own == 1;
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* item =
        builder.Create(own ? "MyselfChatItem.xml" : "FriendChatIten.xml", nullptr, &m_pm);
    if (item == nullptr)
        return nullptr;
    if (DuiLib::CControlUI* picture = sub(item, "MsgHeaderGif")) {
        picture->SetBkImage(message.avatar);
        picture->SetUserData(message.nick);
    }
    const SIZE nickSize = MessageTextSize(CString(platform::GbkToUtf8(message.nick.GetString()).c_str()));
    if (!own) {
        if (DuiLib::CControlUI* nick = sub(item, "NickName")) {
            nick->SetText(message.nick);
            nick->SetUserData(message.nick);
            nick->SetFixedWidth(nickSize.cx);
        }
    }
    DuiLib::CControlUI* time = sub(item, "Time");
    if (time != nullptr)
        time->SetText(CTime(message.time).Format("%m-%d %H:%M"));
    // The added blank is measured and shown alike; the two strings must stay the same or the fixed
    // width no longer fits the text.
    const SIZE textSize = MessageTextSize(message.text + " ");
    if (DuiLib::CControlUI* text = sub(item, "Message")) {
        text->SetText(message.text + " ");
        text->SetFixedWidth(textSize.cx);
        text->SetFixedHeight(textSize.cy);
    }
    if (DuiLib::CControlUI* row = sub(item, "MsgItem"))
        row->SetFixedHeight(textSize.cy + kItemChrome);
    DuiLib::CControlUI* container = sub(item, "MsgContainer");
    if (container != nullptr) {
        container->SetFixedWidth(textSize.cx + kContainerWidthChrome);
        container->SetFixedHeight(textSize.cy + kContainerHeightChrome);
    }
    // The column must hold the wider of bubble and time. A container 135 wide and a time 80 wide
    // give a column of 155; a missing control counts as 0.
    if (own) {
        if (DuiLib::CControlUI* column = sub(item, "VerContainer")) {
            const int widest = std::max(container != nullptr ? container->GetFixedWidth() : 0,
                                        time != nullptr ? time->GetFixedWidth() : 0);
            column->SetFixedWidth(widest + kVerticalChrome);
        }
    }
    // OnDeleteMessage and OpenMessageMenu find the message by the id on these buttons.
    for (LPCSTR operation : {"operation_friend", "operation_myself"})
        if (DuiLib::CControlUI* button = sub(item, operation))
            button->SetUserData(message.id);
    // The sender's uId is the key for OnAvatar, so several items can carry the same one.
    item->SetUserData(message.uId);
    return item;
}

// True when this window's parent is the view that is active in the active frame; without a frame
// or a view it is false.
bool CDuiLib_Dialog::IsChatViewCurrent() const {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr)
        return false;
    CView* view = frame->GetActiveView();
    return view != nullptr && view->m_hWnd == ::GetParent(m_hWnd);
}

// The main window's task bar button flashes twice and, while it is hidden, the tray icon blinks,
// unless the user switched the flashing off or already looks at the main window.
void CDuiLib_Dialog::AlertUser() {
    CMainFrame* main = GetMainFrameObject();
    if (main == nullptr || GetPublicData()->m_iconFlashingOff != 0 || ::GetForegroundWindow() == main->m_hWnd)
        return;
    FLASHWINFO flash{sizeof(FLASHWINFO), main->m_hWnd, FLASHW_ALL, kAlertFlashes, kAlertFlashMs};
    ::FlashWindowEx(&flash);
    if (!::IsWindowVisible(main->m_hWnd))
        main->SetTrayBlink(TRUE);
}
