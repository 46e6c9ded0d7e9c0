#pragma once
// What the chat does to texts between the input box (GBK) and the room (UTF-8): mentions resolved
// to union ids, emoji codes "[emoji<hex>]" turned into their characters, emoji left out of copied
// texts, and the size a message takes in the chat list.
#include "lmr/chat/chat_records.h"

#include "platform/base/cstring.h"

#include <string>

// The union ids of "@nick " mentions (a mention needs its following blank), each the first online
// user of the room with that nick, joined by commas; an unknown nick gives an empty id.
CString ResolveMentions(const CString& gbkText);
// The text as UTF-16 with every bracketed part whose inside holds "emoji" replaced by the character
// whose code follows the inside's first five characters. A code from 0x10000 to 0x10FFFF becomes a
// surrogate pair, another valid one a single unit; 0, surrogates and codes past 0x10FFFF (and an
// unclosed "[") stay as typed.
std::u16string ConvertEmojiCodes(const CString& gbkText);
// The UTF-16 units of a text with the emoji characters left out (the copy of a message).
std::u16string WithoutEmoji(const std::u16string& text);

// A message label's size: 14 pixels a UTF-16 unit up to 30 a line, lines 20 pixels high.
SIZE MessageTextSize(const CString& utf8);
