/*
 * Shows the online users for a mention and narrows them by the text in the search box. Filter
 * rebuilds the whole list each time from the shared online users, and Reset does so with an empty
 * search. A click on a name sends the nick to the chat window and hides the list.
 */
#include "lmr/chat/list_select.h"

#include "lmr/chat/chat_lists.h"
#include "lmr/chat/chat_records.h"

#include "platform/skin/dialog_builder.h"
#include "platform/skin/edit.h"
#include "platform/skin/list.h"
#include "platform/window/message_api.h"

void CListSelect::OnBuilt() {
    m_list = static_cast<DuiLib::CListUI*>(m_pm.FindControl("listSelect"));
    m_edit = static_cast<DuiLib::CEditUI*>(m_pm.FindControl("listEdit"));
    Filter(CString());
}

void CListSelect::Reset() {
    if (m_edit != nullptr)
        m_edit->SetText("");
    Filter(CString());
}

// Needs the list control to exist; Filter, its caller, has checked that.
void CListSelect::AddEntry(const CString& text, const CString& nick) {
    DuiLib::CDialogBuilder builder;
    DuiLib::CControlUI* entry = builder.Create("listselectItem.xml", nullptr, &m_pm);
    if (entry == nullptr)
        return;
    DuiLib::CControlUI* name =
        entry->GetName() == "ListSelectName" ? entry : entry->FindSubControl("ListSelectName");
    if (name != nullptr) {
        name->SetText(text);
        name->SetUserData(nick);
    }
    m_list->Add(entry);
}

void CListSelect::Filter(const CString& text) {
    if (m_list == nullptr)
        return;
    m_list->RemoveAll();
    bool any = false;
    for (const ChatUser* user : GetOnlineUsers()) {
        // Matches the text anywhere in the nick: "明" finds "小明". An empty text lets everyone
        // through.
        if (text.IsEmpty() || user->nick.Find(text) >= 0) {
            AddEntry(user->nick, user->nick);
            any = true;
        }
    }
    // The entry for an empty result carries no nick, by which Notify knows to ignore a click on
    // it.
    if (!any)
        AddEntry("暂无搜素内容", CString());
}

void CListSelect::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DuiLib::kNotifyShowHideAt && msg.pSender == m_edit) {
        Filter(m_edit->GetText());
    } else if (msg.sType == DuiLib::kNotifyItemClick && msg.pSender->GetName() == "ListSelectName") {
        // A copy of its own, so the pointer sent below stays good until the chat window has
        // handled the message.
        const CString nick = msg.pSender->GetUserData();
        if (nick.IsEmpty())
            return;
        ::SendMessage(m_chatWindow, chat::kMentionPickedMessage, 0,
                      reinterpret_cast<LPARAM>(nick.GetString()));
        Hide();
    }
}
