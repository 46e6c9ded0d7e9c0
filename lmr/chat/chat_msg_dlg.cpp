/*
 * Runs the menu beside a message. GiveEntries stores the text and the nick in the menu's controls,
 * and Notify reads them back on a click, so the click itself does not touch the ChatMessage.
 */
#include "lmr/chat/chat_msg_dlg.h"

#include "lmr/chat/chat_text.h"

#include "platform/base/gbk.h"
#include "platform/base/global_memory.h"
#include "platform/base/text_conversion.h"
#include "platform/skin/list.h"
#include "platform/window/clipboard_api.h"
#include "platform/window/message_api.h"

#include <cstring>

void CChatMsgDlg::OnBuilt() {
    m_list = static_cast<DuiLib::CListUI*>(m_pm.FindControl("chatmsgdlglist"));
    // A menu made for its first message copies the text as it stands.
    if (m_message != nullptr)
        GiveEntries(m_message->text);
}

void CChatMsgDlg::SetMessage(ChatMessage* message) {
    m_message = message;
    if (m_list == nullptr || message == nullptr)
        return;
    // Once the list is built the text gets a trailing blank: "second" is copied as "second ". A
    // message set before that goes through OnBuilt without one.
    GiveEntries(message->text + " ");
    m_list->SelectItem(-1);
}

// Needs a message, as the reply entry reads its nick without a check; both callers test for null
// first.
void CChatMsgDlg::GiveEntries(const CString& copyText) {
    if (m_list == nullptr)
        return;
    if (DuiLib::CControlUI* copy = m_pm.FindSubControlByName(m_list, "chatmsgdlcopy"))
        copy->SetUserData(copyText);
    if (DuiLib::CControlUI* reply = m_pm.FindSubControlByName(m_list, "chatmsgdlgreply"))
        reply->SetUserData(m_message->nick);
}

bool CChatMsgDlg::OnMessage(UINT message, WPARAM, LPARAM) {
    if (message == WM_MOUSEMOVE) {
        m_mouseInside = 1;
    } else if (message == WM_MOUSELEAVE) {
        m_mouseInside = 0;
        Hide();
    }
    return false;
}

void CChatMsgDlg::CopyToClipboard(const CString& utf8) {
    // Emoji are taken out while the text is UTF-16, before the change to GBK, the form in which it
    // is put on the clipboard.
    const std::u16string kept =
        WithoutEmoji(platform::Utf8ToUtf16(std::string_view(utf8.GetString(), utf8.GetLength())));
    const std::string text = platform::Utf8ToGbk(platform::Utf16ToUtf8(kept));
    if (!::OpenClipboard(m_hWnd))
        return;
    ::EmptyClipboard();
    SetClipboardBytes(CF_TEXT, text.data(), text.size());
    ::CloseClipboard();
}

void CChatMsgDlg::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != DuiLib::kNotifyItemClick)
        return;
    if (msg.pSender->GetName() == "chatmsgdlcopy") {
        CopyToClipboard(msg.pSender->GetUserData());
        Hide();
    } else if (msg.pSender->GetName() == "chatmsgdlgreply") {
        // This copy keeps the nick's characters alive until SendMessage returns, which is after
        // the chat window has handled them.
        const CString nick = msg.pSender->GetUserData();
        ::SendMessage(m_chatWindow, chat::kMentionPickedMessage, 0,
                      reinterpret_cast<LPARAM>(nick.GetString()));
        Hide();
    }
}
