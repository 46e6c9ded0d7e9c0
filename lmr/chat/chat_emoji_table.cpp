/*
 * Answers the skin's emoji lookups from two program tables; an unknown code or name returns false
 * and leaves the output as it was.
 */
#include "lmr/chat/chat_emoji_table.h"

#include "lmr/info/web/video_content.h"

bool ChatEmojiTable::NameOfCode(UINT code, CString& name) const {
    const auto& names = EmojiNameByCode();
    const auto found = names.find(code);
    if (found == names.end())
        return false;
    name = found->second.c_str();
    return true;
}

bool ChatEmojiTable::OffsetOfName(LPCSTR name, int& offset) const {
    const auto& ids = EmojiIdByName();
    const auto found = ids.find(name);
    if (found == ids.end())
        return false;
    offset = found->second;
    return true;
}

// Made on the first call; the reference stays good until the program ends.
const ChatEmojiTable& GetChatEmojiTable() {
    static const ChatEmojiTable table;
    return table;
}
