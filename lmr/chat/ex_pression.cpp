/*
 * Fills the picker with rows of emoji and turns a click on one into a message to the chat window.
 * OnBuilt cuts the placed names into groups and addRow makes one row control from each. The name
 * travels as the cell's user data, from where Notify reads it after a click.
 */
#include "lmr/chat/ex_pression.h"

#include "lmr/chat/chat_records.h"
#include "lmr/info/web/video_content.h"

#include "platform/skin/dialog_builder.h"
#include "platform/skin/label.h"
#include "platform/skin/list.h"
#include "platform/window/message_api.h"

#include <string>
#include <vector>

namespace {

void addRow(DuiLib::CListUI& list, DuiLib::CDialogBuilder& builder, DuiLib::CPaintManagerUI& manager,
            const std::vector<std::string>& names) {
    DuiLib::CControlUI* row = builder.Create("emojiItem.xml", nullptr, &manager);
    if (row == nullptr)
        return;
    // Only cells that get a name are made visible; a last row of five fills emojiGif0 to emojiGif4
    // and leaves the others as the layout has them.
    for (size_t i = 0; i < names.size(); ++i) {
        const CString cellName("emojiGif" + std::to_string(i));
        DuiLib::CControlUI* cell = row->GetName() == cellName ? row : row->FindSubControl(cellName);
        if (cell == nullptr)
            continue;
        cell->SetText(names[i].c_str());
        cell->SetUserData(names[i].c_str());
        if (auto* label = static_cast<DuiLib::CLabelUI*>(cell->GetInterface("Label")))
            label->SetClickable(true);
        cell->SetVisible(true);
    }
    list.Add(row);
}

} // namespace

void CExPression::OnBuilt() {
    auto* list = static_cast<DuiLib::CListUI*>(m_pm.FindControl("EmojiList"));
    if (list == nullptr)
        return;
    DuiLib::CDialogBuilder builder;
    std::vector<std::string> row;
    for (const std::string& name : PlacedEmojiNames()) {
        row.push_back(name);
        if (static_cast<int>(row.size()) == kPerRow) {
            addRow(*list, builder, m_pm, row);
            row.clear();
        }
    }
    // The last names rarely fill a row: 25 names give two rows of ten in the loop and one of five
    // here.
    if (!row.empty())
        addRow(*list, builder, m_pm, row);
}

bool CExPression::OnMessage(UINT message, WPARAM, LPARAM) {
    if (message == WM_MOUSELEAVE)
        Hide();
    return false;
}

void CExPression::Notify(DuiLib::TNotifyUI& msg) {
    // A click on the row itself, outside its cells, picks nothing.
    if (msg.sType != DuiLib::kNotifyItemClick || msg.pSender->GetName() == "emojiItem")
        return;
    // The local copy keeps the text alive while the chat window handles the message, as
    // SendMessage returns only afterwards. A receiver that wants to keep the name has to copy it.
    const CString name = msg.pSender->GetUserData();
    Hide();
    ::SendMessage(m_chatWindow, chat::kEmojiPickedMessage, 0, reinterpret_cast<LPARAM>(name.GetString()));
}
