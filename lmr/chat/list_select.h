#pragma once
// The mention list: the users online with a search box; a pick hides the list and tells the chat
// window the nick name to mention (message kMentionPickedMessage).
#include "lmr/chat/chat_popup.h"

namespace DuiLib {
class CListUI;
class CEditUI;
} // namespace DuiLib

class CListSelect : public CChatPopup {
public:
    // Empties the search box and lists every online user.
    void Reset();
    void Notify(DuiLib::TNotifyUI& msg) override;
    // The users whose nick name holds the text (every one for an empty text).
    void Filter(const CString& text);

protected:
    LPCSTR GetWindowClassName() const override { return "CListSelectDlg"; }
    LPCSTR LayoutFile() const override { return "listselect.xml"; }
    void OnBuilt() override;

private:
    void AddEntry(const CString& text, const CString& nick);

    DuiLib::CListUI* m_list = nullptr;
    DuiLib::CEditUI* m_edit = nullptr;
};
