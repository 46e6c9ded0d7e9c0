// What the chat window's controls report, and its pop-ups: the emoji picker, the mention list and
// the message menu, each made the first time it is needed and placed by its button.
#include "lmr/chat/duilib_dialog.h"

#include "lmr/chat/at_dlg.h"
#include "lmr/chat/chat_lists.h"
#include "lmr/chat/chat_msg_dlg.h"
#include "lmr/chat/ex_pression.h"
#include "lmr/chat/list_select.h"

#include "platform/skin/list.h"
#include "platform/window/window_api.h"

namespace {

// Scroll offsets from 0 to 19 count as being at the top.
constexpr int kNearTop = 20;

// The offset runs from a corner of the button to the pop-up's top left corner. With the button at
// 500, 600 the emoji place gives 330, 180 to 670, 600, so the picker's lower edge lies on the
// button's upper one.
struct PopupPlace {
    int dx, dy, width, height;
};
constexpr PopupPlace kEmojiPlace{-170, -420, 340, 420};
constexpr PopupPlace kMentionPlace{-85, -200, 170, 200};
constexpr PopupPlace kFriendMenuPlace{10, -25, 70, 50}; // from the button's right edge
constexpr PopupPlace kOwnMenuPlace{-80, -25, 70, 50};

RECT placeBy(int x, int y, const PopupPlace& place) {
    return RECT{x + place.dx, y + place.dy, x + place.dx + place.width, y + place.dy + place.height};
}

// Made on first use as a tool window of the chat window; null when it cannot be made.
template <class Popup> Popup* popup(std::unique_ptr<Popup>& slot, HWND chatWindow) {
    // A failed creation empties the slot again, so the next call makes a new attempt.
    if (slot == nullptr) {
        slot = std::make_unique<Popup>();
        if (!slot->CreatePopup(chatWindow))
            slot.reset();
    }
    return slot.get();
}

// False for a null control, so Notify can test a sender without checking it first.
bool named(const DuiLib::CControlUI* control, LPCSTR name) {
    return control != nullptr && control->GetName() == name;
}

} // namespace

// Sorts by the kind of notification first and by the sender's name second, since the same control
// can report several kinds.
void CDuiLib_Dialog::Notify(DuiLib::TNotifyUI& msg) {
    DuiLib::CControlUI* sender = msg.pSender;
    const CString& type = msg.sType;
    if (type == DuiLib::kNotifyItemClick) {
        // The user data of these controls is the nick that AddUser and MakeChatItem stored there.
        if (named(sender, "FriendHeaderGif") || named(sender, "MsgHeaderGif") || named(sender, "NickName"))
            InsertText("@" + sender->GetUserData() + " ", true);
    } else if (type == DuiLib::kNotifyButtonDown) {
        if (named(sender, "Expression"))
            TogglePicker(sender);
        else if (named(sender, "SendBtn"))
            SendInput();
        else if (named(sender, "WaitButton"))
            FetchOlderMessages();
        else if (named(sender, "@"))
            ToggleMentionList(sender);
        else if (named(sender, "operation_friend") || named(sender, "operation_myself"))
            OpenMessageMenu(sender, named(sender, "operation_myself"));
    } else if (type == DuiLib::kNotifyReturn && sender == m_input) {
        SendInput();
    } else if (type == DuiLib::kNotifyMouseEnter && named(sender, "MsgItem")) {
        ShowItemDetails(sender, true);
    } else if (type == DuiLib::kNotifyMouseLeave && named(sender, "MsgItem")) {
        ShowItemDetails(sender, false);
        // The menu lies beside the item's button, so the mouse may leave the item in order to
        // reach it; only when it is not inside the menu does the menu go.
        if (m_menu != nullptr && !m_menu->IsMouseInside())
            m_menu->Hide();
    } else if (type == DuiLib::kNotifyScroll && sender == m_chatList) {
        // Scrolling near the top only puts the waiting entry there. Older messages are requested
        // by the wheel or by a press on the entry's button.
        if (m_chatList->GetScrollPos().cy < kNearTop && !StartsWithWaitItem())
            InsertWaitItem();
    } else if (type == DuiLib::kNotifyMouseWheel && sender == m_chatList) {
        // The wheel asks for a page even if the waiting entry is already in place, so the entry is
        // inserted only when missing.
        if (m_chatList->GetScrollPos().cy < kNearTop) {
            if (!StartsWithWaitItem())
                InsertWaitItem();
            FetchOlderMessages();
        }
    } else if (type == DuiLib::kNotifyClick) {
        // These buttons open their pop-up on the press. The click that completes the press must
        // not close it again, so they are left out.
        if (!named(sender, "Expression") && !named(sender, "@") && !named(sender, "operation_friend") &&
            !named(sender, "operation_myself"))
            HidePopups();
    }
}

void CDuiLib_Dialog::ShowItemDetails(DuiLib::CControlUI* item, bool show) {
    for (LPCSTR name : {"Time", "operation_friend", "operation_myself"})
        if (DuiLib::CControlUI* control = item->FindSubControl(name))
            control->SetVisible(show);
}

// The control's position is relative to the chat window, while the pop-ups are placed in screen
// coordinates.
RECT CDuiLib_Dialog::ScreenRectOf(DuiLib::CControlUI* control) const {
    RECT rect = control->GetPos();
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ::ClientToScreen(m_hWnd, &corners[0]);
    ::ClientToScreen(m_hWnd, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// Picker and mention list hide each other before they toggle, so the two are not open together.
void CDuiLib_Dialog::TogglePicker(DuiLib::CControlUI* button) {
    if (m_mentions != nullptr)
        m_mentions->Hide();
    if (CExPression* picker = popup(m_emoji, m_hWnd)) {
        const RECT at = ScreenRectOf(button);
        picker->Toggle(placeBy(at.left, at.top, kEmojiPlace));
    }
}

void CDuiLib_Dialog::ToggleMentionList(DuiLib::CControlUI* button) {
    if (m_emoji != nullptr)
        m_emoji->Hide();
    if (CListSelect* list = popup(m_mentions, m_hWnd)) {
        // Clears the old search and fills the list again, so users who came or went since the last
        // time are shown correctly.
        list->Reset();
        const RECT at = ScreenRectOf(button);
        list->Toggle(placeBy(at.left, at.top, kMentionPlace));
    }
}

void CDuiLib_Dialog::OpenMessageMenu(DuiLib::CControlUI* button, bool own) {
    const CString id = button->GetUserData();
    // Stays null when no held message has the button's id, and the menu is then given null.
    ChatMessage* shown = nullptr;
    for (ChatMessage* message : GetChatMessages()) {
        if (message->id == id) {
            shown = message;
            break;
        }
    }
    // On first use the message is set before the window is created. The helper popup() would
    // create the window at once, leaving no room for that.
    const bool first = m_menu == nullptr;
    if (first) {
        m_menu = std::make_unique<CChatMsgDlg>();
        m_menu->SetMessage(shown);
        if (!m_menu->CreatePopup(m_hWnd)) {
            m_menu.reset();
            return;
        }
    } else {
        m_menu->SetMessage(shown);
    }
    const RECT at = ScreenRectOf(button);
    // Both places leave a gap of 10. For a button from 300 to 320 the own menu spans 220 to 290 on
    // its left, the other one 330 to 400 on its right.
    m_menu->Toggle(own ? placeBy(at.left, at.top, kOwnMenuPlace)
                       : placeBy(at.right, at.top, kFriendMenuPlace));
}

// Pop-ups that were never opened do not exist yet and are not made just to be hidden.
void CDuiLib_Dialog::HidePopups() {
    if (m_emoji != nullptr)
        m_emoji->Hide();
    if (m_mentions != nullptr)
        m_mentions->Hide();
    if (m_menu != nullptr)
        m_menu->Hide();
}
