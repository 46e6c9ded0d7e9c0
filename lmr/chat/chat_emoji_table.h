#pragma once
// The program's emoji tables ("emoji.txt") lent to the skinned-window kit, so message labels draw
// every known emoji as its picture from the strip.
#include "platform/skin/paint_manager.h"

class ChatEmojiTable : public DuiLib::IEmojiTableUI {
public:
    bool NameOfCode(UINT code, CString& name) const override;
    bool OffsetOfName(LPCSTR name, int& offset) const override;
};

// The table the chat windows lend the kit.
const ChatEmojiTable& GetChatEmojiTable();
