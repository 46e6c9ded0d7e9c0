/*
 * Converts text between UTF-8, UTF-16 and GBK and steps through GBK strings by character. Text is
 * decoded to code points and encoded again, and GBK always passes through UTF-8 on its way to or
 * from UTF-16. The two Windows-style calls check their arguments, build the whole result in a
 * string and leave the buffer rules to Deliver. They return 0 and set the last error on failure.
 */
#include "platform/base/text_conversion.h"

#include "platform/base/gbk.h"
#include "platform/base/last_error.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsGbkCodePage(UINT codePage) {
    return codePage == CP_ACP || codePage == 936;
}

// Puts the length into the lead byte and six bits into each byte after it: U+540D becomes E5 90
// 8D. The value is not checked here, so callers pass decoded characters or the replacement.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at pos and advances past it; an invalid byte gives U+FFFD and is
// skipped alone. Overlong forms, surrogates and values past U+10FFFF are invalid.
char32_t DecodeUtf8(std::string_view in, size_t& pos) {
    unsigned char lead = static_cast<unsigned char>(in[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    // The number of bytes that must follow the lead; a stray continuation byte or a lead of F8 and
    // above gives -1. The next check also catches a sequence cut off by the end of the input.
    int extra = (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || pos + extra >= in.size()) {
        ++pos;
        return kReplacement;
    }
    // Keeps only the lead's payload bits: the mask is 1F, 0F or 07 for one, two or three further
    // bytes.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        unsigned char c = static_cast<unsigned char>(in[pos + i]);
        if ((c & 0xC0) != 0x80) {
            // Steps over the lead alone, so that the byte that broke the sequence is decoded
            // afresh: E5 41 42 gives U+FFFD, then "AB".
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // The smallest value each length may carry, indexed by extra. C0 80 decodes to 0, below 80,
    // and is refused as overlong.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

// Decodes one UTF-16 unit or surrogate pair at pos; a lone surrogate comes back as nullopt.
std::optional<char32_t> DecodeUtf16(std::u16string_view in, size_t& pos) {
    char16_t unit = in[pos++];
    if (unit < 0xD800 || unit > 0xDFFF)
        return unit;
    // D83D DE00 gives 10000 + (3D << 10) + 200 = 1F600 in hex. A high surrogate without its
    // partner consumes only itself, so the next unit is still decoded.
    if (unit <= 0xDBFF && pos < in.size() && in[pos] >= 0xDC00 && in[pos] <= 0xDFFF)
        return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (in[pos++] - 0xDC00);
    return std::nullopt;
}

// The GBK bytes of one character, or nullopt when GBK has no form for it.
std::optional<std::string> GbkOf(char32_t cp) {
    // ASCII has to leave here first: a real '?' would otherwise be taken for a refusal below.
    if (cp < 0x80)
        return std::string(1, static_cast<char>(cp));
    std::string utf8;
    AppendUtf8(utf8, cp);
    std::string gbk = platform::Utf8ToGbk(utf8);
    // A GBK trail byte is never '?', so a '?' means the character was refused; code page 936 is
    // GBK, so a four-byte form of the inside text is refused too.
    if (gbk.empty() || gbk.size() > 2 || gbk.find('?') != std::string::npos)
        return std::nullopt;
    return gbk;
}

// The input as a view, following the Windows length rules; nullopt for an invalid argument.
template <class Char> std::optional<std::basic_string_view<Char>> InputOf(const Char* text, int length) {
    // An explicit length of 0 is an error, whereas an empty string passed with -1 is valid.
    if (!text || length == 0 || length < -1)
        return std::nullopt;
    // The view stops before the terminator, which is why Deliver adds one back in this case only.
    if (length == -1)
        return std::basic_string_view<Char>(text);
    return std::basic_string_view<Char>(text, static_cast<size_t>(length));
}

// Hands the converted text to the caller's buffer (or reports its size when outMax is 0).
template <class Char>
int Deliver(std::basic_string<Char> converted, bool withTerminator, Char* out, int outMax) {
    if (withTerminator)
        converted.push_back(Char());
    int needed = static_cast<int>(converted.size());
    if (outMax == 0)
        return needed;
    // Nothing is written when the buffer is too small. "AB" passed with length -1 needs 3 places,
    // so a buffer of 2 fails.
    if (needed > outMax) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::copy(converted.begin(), converted.end(), out);
    return needed;
}

int InvalidParameter() {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
}

} // namespace

namespace platform {

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // One unit per byte is the upper limit, since even four bytes become just two units.
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp = DecodeUtf8(utf8, pos);
        if (cp >= 0x10000) {
            // Reverses the pairing: 1F600 less 10000 is F600, whose upper bits give D83D and lower
            // ten bits DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (size_t pos = 0; pos < utf16.size();)
        AppendUtf8(out, DecodeUtf16(utf16, pos).value_or(kReplacement));
    return out;
}

} // namespace platform

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR wide, int wideMax) {
    std::optional<std::string_view> in = InputOf(text, length);
    // A null buffer is accepted only with size 0, which asks for the needed length.
    if (!in || wideMax < 0 || (wideMax > 0 && !wide))
        return InvalidParameter();
    std::u16string converted;
    if (IsGbkCodePage(codePage))
        converted = platform::Utf8ToUtf16(platform::GbkToUtf8(*in));
    else if (codePage == CP_UTF8)
        converted = platform::Utf8ToUtf16(*in);
    else
        return InvalidParameter();
    return Deliver(std::move(converted), length == -1, wide, wideMax);
}

int WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR wide, int length, LPSTR text, int textMax,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar) {
    std::optional<std::u16string_view> in = InputOf(wide, length);
    if (!in || textMax < 0 || (textMax > 0 && !text))
        return InvalidParameter();
    std::string converted;
    if (IsGbkCodePage(codePage)) {
        bool usedDefault = false;
        // Only the first byte of defaultChar is used; a null or empty one means '?'.
        const char fallback = defaultChar && *defaultChar ? *defaultChar : '?';
        for (size_t pos = 0; pos < in->size();) {
            std::optional<char32_t> cp = DecodeUtf16(*in, pos);
            std::optional<std::string> gbk = cp ? GbkOf(*cp) : std::nullopt;
            // Set for a lone surrogate as well as for a character GBK cannot hold. The caller's
            // flag is filled in before delivery, so a size query reports it too.
            usedDefault |= !gbk;
            converted += gbk ? *gbk : std::string(1, fallback);
        }
        if (usedDefaultChar)
            *usedDefaultChar = usedDefault;
    } else if (codePage == CP_UTF8 && !defaultChar && !usedDefaultChar) {
        converted = platform::Utf16ToUtf8(*in);
    } else {
        return InvalidParameter();
    }
    return Deliver(std::move(converted), length == -1, text, textMax);
}

BOOL IsDBCSLeadByte(BYTE testChar) {
    return platform::IsGbkLeadByte(testChar);
}

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE testChar) {
    return IsGbkCodePage(codePage) && platform::IsGbkLeadByte(testChar);
}

// Stays put at the terminator. A lead byte directly before the terminator counts as one byte, so
// the step cannot jump over the end.
LPSTR CharNext(LPCSTR current) {
    if (!*current)
        return const_cast<LPSTR>(current);
    return const_cast<LPSTR>(current + (platform::IsGbkLeadByte(current[0]) && current[1] ? 2 : 1));
}

// Walks forward from the start, because a GBK trail byte can look like a lead byte or a letter
// when met from behind. With a two-byte character followed by 'A', going back from offset 3 gives
// 2, and from 2 gives 0.
LPSTR CharPrev(LPCSTR start, LPCSTR current) {
    LPCSTR previous = start;
    for (LPCSTR pos = start; pos < current;) {
        previous = pos;
        pos = CharNext(pos);
        // CharNext does not move at a terminator, so without this exit a current beyond the end of
        // the string would loop forever.
        if (pos == previous)
            break;
    }
    return const_cast<LPSTR>(previous);
}
