#pragma once
// The message menu beside a message: copy its text (without emoji) to the clipboard, or answer its
// sender with a mention (message kMentionPickedMessage to the chat window).
#include "lmr/chat/chat_popup.h"
#include "lmr/chat/chat_records.h"

namespace DuiLib {
class CListUI;
} // namespace DuiLib

class CChatMsgDlg : public CChatPopup {
public:
    // The message the menu acts on; it stays the chat window's.
    void SetMessage(ChatMessage* message);
    bool IsMouseInside() const { return m_mouseInside != 0; }
    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CChatMsgDlg"; }
    LPCSTR LayoutFile() const override { return "ChatMsgDlg.xml"; }
    void OnBuilt() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void GiveEntries(const CString& copyText);
    void CopyToClipboard(const CString& utf8);

    DuiLib::CListUI* m_list = nullptr;
    ChatMessage* m_message = nullptr;
    BYTE m_mouseInside = 0;
};
