#pragma once
// The emoji picker: every emoji of the placed list ("PlaceEmoji.txt") in rows of ten; a pick hides
// the picker and tells the chat window the emoji's name (message kEmojiPickedMessage).
#include "lmr/chat/chat_popup.h"

class CExPression : public CChatPopup {
public:
    static constexpr int kPerRow = 10;
    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CExPressionDlg"; }
    LPCSTR LayoutFile() const override { return "emojixml.xml"; }
    void OnBuilt() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
};
