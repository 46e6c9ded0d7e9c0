/*
 * Converts text between the UTF-16 of the editing engine, the ANSI code page of CString and an
 * escaped form that spells other characters as references, and cuts pieces out of HTML text.
 * ToWide and ToAnsi do the code page work; the escape and unescape pairs put buffer handling
 * around two loops that report through their length arguments how far they got. The functions keep
 * no state between calls: a delimited search carries its settings in and its found positions out
 * in the caller's object.
 */
#include "lmr/info/editor/html_misc.h"

#include "common/config/url_coding.h"
#include "platform/base/text_conversion.h"

#include <cstdio>
#include <vector>

namespace {
// Characters in one reference: "&#x", four hex digits and ";". It stands for one UTF-16 unit, so a
// surrogate pair takes two references.
constexpr int kReferenceLength = 8;

// Tests the range at both ends, so whatever HexValue gives for other characters, only 0 to 15
// counts as a digit.
bool IsHex(char c) {
    const int value = HexValue(c);
    return value >= 0 && value < 16;
}
} // namespace

// A start of -1 disables the search, while other negative starts pass and are read as 0 by
// ExtractBetween. Only the low 16 bits of the mode are tested.
bool CHtmlEditorTypes::cDelimitedSearch::IsValid() const {
    return !m_strOpen.IsEmpty() && !m_strClose.IsEmpty() && m_nStart != -1 && (m_dwMode & 0xFFFF) == 1;
}

// Reserves a full reference for each unit plus the terminator, so EscapeWide cannot run out of
// room. For "a" and U+4E2D that is 17 characters, of which "a&#x4E2D;" uses 9.
CString CHtmlEditorTypes::cMisc::BstrToEscaped(const std::u16string& bstr) {
    if (bstr.empty())
        return CString();
    int count = static_cast<int>(bstr.size());
    int size = kReferenceLength * count + 1;
    std::vector<char> target(static_cast<size_t>(size));
    EscapeWide(bstr.c_str(), &count, target.data(), &size);
    return CString(target.data(), size);
}

// Both counters work in two directions: they come in as units available and buffer size, and go
// out as units read and characters written, without the terminator. A plain character also waits
// for room for a whole reference, so a buffer of 9 takes just one character of "ab". Reading stops
// at a zero unit.
void CHtmlEditorTypes::cMisc::EscapeWide(const char16_t* source, int* count, char* target, int* size) {
    int read = 0;
    int written = 0;
    const int room = *size;
    // Room is kept for a whole reference and the terminator, so nothing is ever cut in half.
    while (read < *count && source[read] != 0 && room - written >= kReferenceLength + 1) {
        const char16_t unit = source[read++];
        if (unit > 126) {
            std::snprintf(target + written, kReferenceLength + 1, "&#x%04X;", static_cast<unsigned>(unit));
            written += kReferenceLength;
        } else {
            target[written++] = static_cast<char>(unit);
        }
    }
    if (room > written)
        target[written] = 0;
    *count = read;
    *size = written;
}

// The reverse of EscapeWide, with the same two-way counters. Bytes outside a reference are widened
// one by one without the code page, so the input should be ASCII with references, as EscapeWide
// writes it.
void CHtmlEditorTypes::cMisc::UnescapeToWide(const char* source, int* length, char16_t* target,
                                             int* capacity) {
    int read = 0;
    int written = 0;
    const int total = *length;
    const int room = *capacity;
    while (read < total && source[read] != 0 && written < room) {
        const char* at = source + read;
        // The length is tested first, which keeps at[7] inside the text. The four digits are not
        // checked here; HexDigitValue counts a wrong one as 0.
        const bool reference =
            total - read >= kReferenceLength && at[0] == '&' && at[1] == '#' && at[2] == 'x' && at[7] == ';';
        if (reference) {
            unsigned unit = 0;
            // For "&#x4E2D;" unit goes 4, 78, 1250, 20013, which is 0x4E2D.
            for (int i = 3; i < 7; ++i)
                unit = unit * 16 + static_cast<unsigned>(HexDigitValue(at[i]));
            target[written++] = static_cast<char16_t>(unit);
            read += kReferenceLength;
        } else {
            // The cast keeps a byte above 127 from being sign-extended into a unit such as 0xFFD6.
            target[written++] = static_cast<unsigned char>(*at);
            ++read;
        }
    }
    // A result that fills the buffer gets no terminator, so callers must go by the returned
    // capacity.
    if (written < room)
        target[written] = 0;
    *length = read;
    *capacity = written;
}

CString CHtmlEditorTypes::cMisc::UnescapeToAnsi(const CString& text) {
    if (text.IsEmpty())
        return CString();
    int length = text.GetLength();
    // Unescaping never lengthens the text: a reference shrinks from eight characters to one unit
    // and anything else stays one to one.
    int capacity = length;
    std::u16string wide(static_cast<size_t>(capacity) + 1, u'\0');
    UnescapeToWide(text.GetString(), &length, wide.data(), &capacity);
    wide.resize(static_cast<size_t>(capacity));
    return ToAnsi(wide);
}

int CHtmlEditorTypes::cMisc::HexDigitValue(char character) {
    return IsHex(character) ? HexValue(character) : 0;
}

CString CHtmlEditorTypes::cMisc::UrlDecode(const CString& text) {
    CString decoded;
    const int length = text.GetLength();
    for (int i = 0; i < length; ++i) {
        const char c = text.GetAt(i);
        // A percent sign that two hex digits do not follow is copied as it stands, so "%41%4"
        // gives "A%4". A plus sign is not turned into a blank.
        if (c == '%' && i + 2 < length && IsHex(text.GetAt(i + 1)) && IsHex(text.GetAt(i + 2))) {
            decoded.AppendChar(
                static_cast<char>(HexValue(text.GetAt(i + 1)) * 16 + HexValue(text.GetAt(i + 2))));
            i += 2;
        } else {
            decoded.AppendChar(c);
        }
    }
    return decoded;
}

// Finds the first closing delimiter after the first opening one, then moves to the last opening
// one before it. In "<b><b>x</b>" with "<b>" and "</b>", d goes from 0 to 3, e is 7 and the found
// range is 6 to 7. On failure neither the result nor the found positions are touched.
bool CHtmlEditorTypes::cMisc::ExtractBetween(const CString& text, cDelimitedSearch& search, CString& result) {
    if (text.IsEmpty() || !search.IsValid())
        return false;
    CString lower = text;
    CString open = search.m_strOpen;
    CString close = search.m_strClose;
    lower.MakeLower();
    open.MakeLower();
    close.MakeLower();
    int d = lower.Find(open, search.m_nStart < 0 ? 0 : search.m_nStart);
    if (d < 0)
        return false;
    // Starting one past d lets both delimiters be the same, as with the quotes in NormaliseTable;
    // otherwise the opening quote would close itself.
    const int e = lower.Find(close, d + 1);
    if (e < 0)
        return false;
    for (int next = lower.Find(open, d + 1); next >= 0 && next < e; next = lower.Find(open, next + 1))
        d = next;
    const int start = d + open.GetLength();
    // The closing text can lie inside the opening one: "<a>" with ">" gives start 3 and e 2.
    if (start > e)
        return false;
    result = lower.Mid(start, e - start);
    // The range leaves out both delimiters and its end is exclusive, so a caller can splice with
    // Left(start) and Mid(end).
    search.m_nFoundStart = start;
    search.m_nFoundEnd = e;
    return true;
}

// Returns the trimmed text even when the tag does not enclose it. For "<P align=left>a</P>" and
// "p" the content runs from 14 to 15, which leaves "a".
CString CHtmlEditorTypes::cMisc::StripOuterTag(const CString& html, const CString& tag) {
    CString text = html;
    text.Trim(" \t\r\n");
    CString upper = text;
    upper.MakeUpper();
    CString name = tag;
    name.MakeUpper();
    const CString open = "<" + name;
    const CString close = "</" + name + ">";
    const bool enclosed = upper.Left(open.GetLength()) == open && upper.GetLength() >= close.GetLength() &&
                          upper.Right(close.GetLength()) == close;
    if (!enclosed)
        return text;
    const int contentStart = upper.Find('>', open.GetLength() - 1) + 1;
    const int contentEnd = text.GetLength() - close.GetLength();
    // Without a ">" the start is 0; in "<P</P>" the only one belongs to the closing tag and the
    // start, 6, lies behind the end, 2. Both return the whole text.
    return contentStart > 0 && contentStart <= contentEnd ? text.Mid(contentStart, contentEnd - contentStart)
                                                          : text;
}

// Removes the affix once at most and ignores case: ".htm" at the end of "a.HTM" leaves "a".
CString CHtmlEditorTypes::cMisc::StripAffix(const CString& text, const CString& affix, bool atEnd) {
    const int n = affix.GetLength();
    if (text.IsEmpty() || affix.IsEmpty() || n > text.GetLength())
        return text;
    const CString part = atEnd ? text.Right(n) : text.Left(n);
    if (part.CompareNoCase(affix) != 0)
        return text;
    return atEnd ? text.Left(text.GetLength() - n) : text.Mid(n);
}

CString CHtmlEditorTypes::cMisc::VariantToString(const platform::EditValue& variant) {
    CString text;
    switch (variant.kind) {
    case platform::EditValue::Kind::Int:
        text.Format("%d", variant.number);
        break;
    case platform::EditValue::Kind::Bool:
        // The browser's boolean is a 16-bit -1 or 0.
        text.Format("%d", variant.flag ? -1 : 0);
        break;
    case platform::EditValue::Kind::Text:
        text = ToAnsi(variant.text);
        break;
    case platform::EditValue::Kind::Empty:
        break;
    }
    return text;
}

std::u16string CHtmlEditorTypes::cMisc::ToWide(const CString& text) {
    if (text.IsEmpty())
        return {};
    // The first call only measures. As the length is passed explicitly, n counts no terminator.
    const int n = MultiByteToWideChar(CP_ACP, 0, text.GetString(), text.GetLength(), nullptr, 0);
    std::u16string wide(static_cast<size_t>(n), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text.GetString(), text.GetLength(), wide.data(), n);
    return wide;
}

CString CHtmlEditorTypes::cMisc::ToAnsi(const std::u16string& text) {
    if (text.empty())
        return CString();
    const LPCWSTR wide = text.data();
    const int length = static_cast<int>(text.size());
    const int n = WideCharToMultiByte(CP_ACP, 0, wide, length, nullptr, 0, nullptr, nullptr);
    // The extra byte keeps the buffer from being empty when the conversion yields nothing; the
    // string is built from n bytes and needs no terminator.
    std::vector<char> bytes(static_cast<size_t>(n) + 1);
    WideCharToMultiByte(CP_ACP, 0, wide, length, bytes.data(), n, nullptr, nullptr);
    return CString(bytes.data(), n);
}
