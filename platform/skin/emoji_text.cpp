#include "platform/skin/emoji_text.h"

#include "platform/base/gbk.h"
#include "platform/base/text_conversion.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

// The square of a named emoji in the strip, or false.
bool emojiSquare(CPaintManagerUI& manager, const CString& name, const platform::ArgbImage*& strip,
                 int& offset) {
    const IEmojiTableUI* table = CPaintManagerUI::GetEmojiTable();
    if (!table || !table->OffsetOfName(name, offset))
        return false;
    const SkinPicture* picture = manager.GetImage(kEmojiStrip);
    if (!picture)
        return false;
    strip = &picture->frames.front();
    return true;
}

void drawSquare(HDC dc, const platform::ArgbImage& strip, int offset, int x, int y) {
    ImageSpec spec;
    spec.hasSource = true;
    spec.source = RECT{0, offset, kEmojiSize, offset + kEmojiSize};
    DrawSkinPicture(dc, strip, spec, RECT{x, y, x + kEmojiSize, y + kEmojiSize});
}

// The code points of UTF-8 text (invalid bytes become U+FFFD).
std::u32string codePoints(const std::string& utf8) {
    const std::u16string units = platform::Utf8ToUtf16(utf8);
    std::u32string out;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
        out.push_back(c);
    }
    return out;
}

std::string gbkOf(char32_t c) {
    const std::u16string units = c >= 0x10000
                                     ? std::u16string{static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)),
                                                      static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF))}
                                     : std::u16string(1, static_cast<char16_t>(c));
    return platform::Utf8ToGbk(platform::Utf16ToUtf8(units));
}

} // namespace

void DrawEmojiText(HDC dc, CPaintManagerUI& manager, const RECT& rect, const std::string& utf8, HFONT font,
                   DWORD argb) {
    const IEmojiTableUI* table = CPaintManagerUI::GetEmojiTable();
    platform::ScopedSelect select(dc, font);
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = SetTextColor(dc, ColorRef(argb));
    int x = rect.left, y = rect.top;
    for (char32_t c : codePoints(utf8)) {
        if (y >= rect.bottom)
            break;
        if (c == '\n') {
            x = rect.left;
            y += kEmojiSize;
            continue;
        }
        CString name;
        const platform::ArgbImage* strip = nullptr;
        int offset = 0;
        const bool emoji = table && table->NameOfCode(static_cast<UINT>(c), name) &&
                           emojiSquare(manager, name, strip, offset);
        const std::string text = emoji ? std::string() : gbkOf(c);
        SIZE size{kEmojiSize, kEmojiSize};
        if (!emoji)
            GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
        if (x + size.cx > rect.right && x > rect.left) {
            x = rect.left;
            y += kEmojiSize;
            if (y >= rect.bottom)
                break;
        }
        if (emoji)
            drawSquare(dc, *strip, offset, x, y);
        else
            TextOut(dc, x, y + (kEmojiSize - size.cy) / 2, text.c_str(), static_cast<int>(text.size()));
        x += size.cx;
    }
    SetTextColor(dc, oldColor);
    SetBkMode(dc, oldMode);
}

void DrawNamedEmoji(HDC dc, CPaintManagerUI& manager, const RECT& rect, const CString& name) {
    const platform::ArgbImage* strip = nullptr;
    int offset = 0;
    if (!emojiSquare(manager, name, strip, offset))
        return;
    drawSquare(dc, *strip, offset, (rect.left + rect.right - kEmojiSize) / 2,
               (rect.top + rect.bottom - kEmojiSize) / 2);
}

} // namespace DuiLib
