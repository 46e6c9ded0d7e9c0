/*
 * Converts chat texts in single passes from front to back: mentions to user ids, bracketed codes
 * to characters, emoji out of a copy, and a length to a label size. ResolveMentions works on the
 * GBK bytes and reads the shared list of online users, while the other functions count or rewrite
 * UTF-16 units, so a character past 0xFFFF takes two places there.
 */
#include "lmr/chat/chat_text.h"

#include "lmr/chat/chat_lists.h"
#include "platform/base/gbk.h"
#include "platform/base/text_conversion.h"

#include <cstdlib>

namespace chat_text {
namespace {

constexpr int kUnitWidth = 14;
constexpr int kUnitsPerLine = 30;
constexpr int kLineHeight = 20;
constexpr size_t kCodeStart = 5; // the code follows "emoji"

bool isSurrogate(uint32_t code) {
    return code >= 0xD800 && code <= 0xDFFF;
}

// The character of an emoji code, or nothing when the code is no character.
bool appendCode(const std::u16string& inside, std::u16string& out) {
    if (inside.size() <= kCodeStart)
        return false;
    std::string hex;
    for (size_t i = kCodeStart; i < inside.size(); ++i) {
        if (inside[i] > 0x7F)
            break;
        hex += static_cast<char>(inside[i]);
    }
    char* end = nullptr;
    // Parsing stops at the first character that is no hex digit, so "emoji41xyz" gives 0x41. A
    // number too large for the type comes back as its maximum, which the upper limit rejects.
    const unsigned long code = std::strtoul(hex.c_str(), &end, 16);
    if (end == hex.c_str() || code == 0 || code > 0x10FFFF || isSurrogate(static_cast<uint32_t>(code)))
        return false;
    if (code >= 0x10000) {
        // 0x1F600 leaves 0xF600, whose upper ten bits 0x3D and lower ten 0x200 give the pair
        // 0xD83D 0xDE00.
        const unsigned long value = code - 0x10000;
        out += static_cast<char16_t>(0xD800 + (value >> 10));
        out += static_cast<char16_t>(0xDC00 + (value & 0x3FF));
    } else {
        out += static_cast<char16_t>(code);
    }
    return true;
}

bool isEmojiUnit(char16_t unit) {
    // This unit lies inside the first range below, so it must be let through before the ranges are
    // tested.
    if (unit == 0x263B)
        return false;
    return (unit >= 0x2100 && unit <= 0x27FF) || (unit >= 0x2B05 && unit <= 0x2B07) ||
           (unit >= 0x2934 && unit <= 0x2935) || (unit >= 0x3297 && unit <= 0x3299) || unit == 0x00A9 ||
           unit == 0x00AE || unit == 0x303D || unit == 0x3030 || unit == 0x2B55 || unit == 0x2B1C ||
           unit == 0x2B1B || unit == 0x2B50;
}

} // namespace
} // namespace chat_text

CString ResolveMentions(const CString& gbkText) {
    const std::string text(gbkText.GetString(), static_cast<size_t>(gbkText.GetLength()));
    CString ids;
    bool any = false;
    for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
        const size_t blank = text.find(' ', at + 1);
        // No later "@" can have a blank either.
        if (blank == std::string::npos)
            break;
        if (const ChatUser* user = FindOnlineUserByNick(text.substr(at + 1, blank - at - 1).c_str()))
            ids += user->uId;
        // Added for an unknown nick too, so each id keeps the place of its mention.
        ids += ",";
        any = true;
        // The search resumes at the blank, so an "@" inside the nick starts no mention of its own.
        at = blank - 1;
    }
    if (any)
        ids = ids.Left(ids.GetLength() - 1);
    return ids;
}

std::u16string ConvertEmojiCodes(const CString& gbkText) {
    const std::u16string text = platform::Utf8ToUtf16(
        platform::GbkToUtf8(std::string_view(gbkText.GetString(), gbkText.GetLength())));
    static const std::u16string kEmoji = u"emoji";
    std::u16string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find(u'[', at);
        const size_t close = open == std::u16string::npos ? open : text.find(u']', open + 1);
        if (close == std::u16string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        const std::u16string inside = text.substr(open + 1, close - open - 1);
        // appendCode adds nothing when it returns false, so the part can then be copied whole. In
        // "[b [emoji1F601]" the inside starts at "b", so its sixth character is the "o" of "emoji"
        // and no hex digit stands there.
        if (inside.find(kEmoji) == std::u16string::npos || !chat_text::appendCode(inside, out))
            out += text.substr(open, close - open + 1);
        at = close + 1;
    }
    return out;
}

std::u16string WithoutEmoji(const std::u16string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate that ends the text falls through to the single-unit test and is kept.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const uint32_t code = (unit - 0xD800u) * 0x400u + (text[i + 1] - 0xDC00u) + 0x10000u;
            if (code < 0x1D000 || code > 0x1F9CF) {
                out += unit;
                out += text[i + 1];
            }
            ++i;
            continue;
        }
        if (!chat_text::isEmojiUnit(unit))
            out += unit;
    }
    return out;
}

SIZE MessageTextSize(const CString& utf8) {
    const int units =
        static_cast<int>(platform::Utf8ToUtf16(std::string_view(utf8.GetString(), utf8.GetLength())).size());
    // 31 units give 31 / 30 + 1 = 2 lines, 40 pixels.
    if (units > chat_text::kUnitsPerLine)
        return SIZE{chat_text::kUnitWidth * chat_text::kUnitsPerLine,
                    (units / chat_text::kUnitsPerLine + 1) * chat_text::kLineHeight};
    return SIZE{chat_text::kUnitWidth * units, chat_text::kLineHeight};
}
