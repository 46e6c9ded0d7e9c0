#pragma once
// Emoji in labels. The pictures are the 20 x 20 squares of the strip "emojiconfig.png" in the
// resource folder, one above the other; the program's tables (IEmojiTableUI, paint_manager.h) say
// which code points are emoji, their names, and where each name's square starts.
#include <string>

#include "platform/base/cstring.h"
#include "platform/gdi/gdi_api.h"

namespace DuiLib {

class CPaintManagerUI;

inline constexpr char kEmojiStrip[] = "emojiconfig.png";
constexpr int kEmojiSize = 20;

// UTF-8 text in lines 20 pixels high, wrapped at the rectangle's width: every emoji the tables know
// as its picture, every other character as text in the font and colour.
void DrawEmojiText(HDC dc, CPaintManagerUI& manager, const RECT& rect, const std::string& utf8, HFONT font,
                   DWORD argb);
// The emoji of that name, centred in the rectangle; nothing for a name the tables do not know.
void DrawNamedEmoji(HDC dc, CPaintManagerUI& manager, const RECT& rect, const CString& name);

} // namespace DuiLib
