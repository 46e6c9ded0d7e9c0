/*
 * Implements CString on top of one std::string, m_text. Operations that look at characters walk
 * the text from the front in steps of GbkCharLength, through a few helpers that take a predicate
 * or a search text, while substring and edit positions are plain byte offsets cut to the text by
 * Clamp. C string arguments mostly pass through View, which turns null into empty text. The
 * formatting methods all end in VFormat, which builds its result apart from m_text.
 */
#include "platform/base/cstring.h"

#include "platform/base/gbk.h"
#include "platform/base/string_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

using platform::GbkCharLength;

// Building a string_view from a null pointer is undefined, hence the test. The view borrows the
// caller's bytes and must not outlive them.
std::string_view View(LPCSTR text) {
    return text ? std::string_view(text) : std::string_view();
}

// pos must be the start of a character. The walking loops in this file rely on GbkCharLength being
// at least 1 inside the text, since otherwise they would not advance.
std::string_view CharAt(std::string_view text, size_t pos) {
    return text.substr(pos, GbkCharLength(text, pos));
}

// Position of the first occurrence of needle that starts on a character boundary at or after from
// (from itself being a boundary), or npos.
size_t FindAtBoundary(std::string_view text, size_t from, std::string_view needle) {
    // In the bytes 81 61 61 a search for "a" fails at 0, steps by 2 and succeeds at 2, so the
    // trail byte at 1 is not tested. An empty needle matches at from. Adding the needle's size to
    // pos, instead of subtracting it from the text's, avoids unsigned wraparound for a long
    // needle.
    for (size_t pos = from; pos + needle.size() <= text.size(); pos += GbkCharLength(text, pos)) {
        if (text.compare(pos, needle.size(), needle) == 0)
            return pos;
    }
    return std::string_view::npos;
}

// The empty test matters because an empty needle would be found in any set. The set is walked by
// characters too, so a set made of 81 5D does not contain ']'.
bool InSet(std::string_view set, std::string_view ch) {
    return !ch.empty() && FindAtBoundary(set, 0, ch) != std::string_view::npos;
}

// The range from '\t' to '\r' covers tab, line feed, vertical tab, form feed and carriage return,
// independent of locale.
bool IsBlank(std::string_view ch) {
    return ch.size() == 1 && (ch[0] == ' ' || (ch[0] >= '\t' && ch[0] <= '\r'));
}

bool IsChar(std::string_view ch, char target) {
    return ch.size() == 1 && ch[0] == target;
}

// Byte length of the leading run of characters for which keep holds.
template <class Pred> size_t LeadingRun(std::string_view text, Pred keep) {
    // Equals text.size() when keep holds to the end, which callers use to tell that nothing
    // stopped the run.
    size_t pos = 0;
    while (pos < text.size() && keep(CharAt(text, pos)))
        pos += GbkCharLength(text, pos);
    return pos;
}

// Start of the trailing run of characters for which drop holds; walked from the front because a
// trail byte can look like any ASCII character when read backwards.
template <class Pred> size_t TrailingRunStart(std::string_view text, Pred drop) {
    // The value text.size() doubles as "no run open". For " a  " the start goes to 0, back to 4 at
    // 'a', then to 2, where it stays for the last blank. If the last character is kept the result
    // is the size, so erasing from there removes nothing.
    size_t runStart = text.size();
    for (size_t pos = 0; pos < text.size(); pos += GbkCharLength(text, pos)) {
        if (!drop(CharAt(text, pos)))
            runStart = text.size();
        else if (runStart == text.size())
            runStart = pos;
    }
    return runStart;
}

// Applies convert to every single-byte character, leaving both bytes of two-byte characters alone.
void ConvertAscii(std::string& text, char (*convert)(char)) {
    // convert must return a byte that is still a character by itself, because the loop step
    // measures the character again after the change.
    for (size_t pos = 0; pos < text.size(); pos += GbkCharLength(text, pos))
        if (GbkCharLength(text, pos) == 1)
            text[pos] = convert(text[pos]);
}

char AsciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}
char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Formats twice: the first pass only measures, the second writes. An argument list cannot be read
// twice, so the measuring pass works on a copy. A null format, a formatting error and an empty
// result all give empty text.
std::string VFormat(LPCSTR format, va_list args) {
    if (!format)
        return {};
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::string result(static_cast<size_t>(length), '\0');
    // The size passed includes the terminator, which lands on the string's own. For "%d" with 12
    // the length is 2 and the limit 3.
    std::vsnprintf(result.data(), result.size() + 1, format, args);
    return result;
}

// The sign is tested before the cast, as a negative int would become a huge size_t. With limit 7,
// -2 gives 0 and 99 gives 7.
size_t Clamp(int value, size_t limit) {
    return value <= 0 ? 0 : std::min(static_cast<size_t>(value), limit);
}

} // namespace

CString::CString(LPCSTR text) : m_text(View(text)) {}

CString::CString(const unsigned char* text) : CString(reinterpret_cast<LPCSTR>(text)) {}

// Takes exactly length bytes, zero bytes included, so text must have that many. Null or a length
// below 1 gives empty text.
CString::CString(LPCSTR text, int length) {
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat) {
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(LPCSTR text) {
    m_text = View(text);
    return *this;
}

CString& CString::operator=(const unsigned char* text) {
    return *this = reinterpret_cast<LPCSTR>(text);
}

CString& CString::operator=(char ch) {
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator=(const std::string& text) {
    m_text = text;
    return *this;
}

CString& CString::operator+=(const CString& text) {
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(LPCSTR text) {
    m_text += View(text);
    return *this;
}

CString& CString::operator+=(char ch) {
    m_text.push_back(ch);
    return *this;
}

char CString::GetAt(int index) const {
    return (index >= 0 && static_cast<size_t>(index) < m_text.size()) ? m_text[index] : '\0';
}

void CString::SetAt(int index, char ch) {
    if (index >= 0 && static_cast<size_t>(index) < m_text.size())
        m_text[index] = ch;
}

void CString::Append(LPCSTR text) {
    m_text += View(text);
}

void CString::Append(LPCSTR text, int length) {
    if (text && length > 0)
        m_text.append(text, static_cast<size_t>(length));
}

// strcmp stops at the first zero byte, so anything after an embedded zero is ignored. The
// comparison operators come through here, and std::hash<CString> reads up to the same zero, so
// equal strings hash alike; change them together.
int CString::Compare(LPCSTR text) const {
    return std::strcmp(m_text.c_str(), text ? text : "");
}

int CString::CompareNoCase(LPCSTR text) const {
    std::string a = m_text.c_str();
    std::string b(View(text));
    // Folding to lower case decides how letters sort against the signs between 'Z' and 'a': '_'
    // (5F) comes before "A" here because that is compared as 61.
    ConvertAscii(a, AsciiLower);
    ConvertAscii(b, AsciiLower);
    return std::strcmp(a.c_str(), b.c_str());
}

CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const {
    // start is clamped first so that the subtraction below cannot wrap. In the 7 bytes of "abc中文",
    // Mid(5, 99) takes 2 bytes from 5. A negative first becomes 0 without shortening count, so
    // Mid(-2, 2) is "ab".
    size_t start = Clamp(first, m_text.size());
    return CString(m_text.substr(start, Clamp(count, m_text.size() - start)));
}

// The cut is by bytes: Left(4) of "abc中文" ends after the first byte of 中.
CString CString::Left(int count) const {
    return CString(m_text.substr(0, Clamp(count, m_text.size())));
}

CString CString::Right(int count) const {
    return CString(m_text.substr(m_text.size() - Clamp(count, m_text.size())));
}

// A null or empty set contains no character, so this gives empty text and SpanExcluding the whole
// text.
CString CString::SpanIncluding(LPCSTR charSet) const {
    return Left(
        static_cast<int>(LeadingRun(m_text, [&](std::string_view ch) { return InSet(View(charSet), ch); })));
}

CString CString::SpanExcluding(LPCSTR charSet) const {
    return Left(
        static_cast<int>(LeadingRun(m_text, [&](std::string_view ch) { return !InSet(View(charSet), ch); })));
}

CString& CString::MakeUpper() {
    ConvertAscii(m_text, AsciiUpper);
    return *this;
}

CString& CString::MakeLower() {
    ConvertAscii(m_text, AsciiLower);
    return *this;
}

// Reads characters from the front and places them from the back. For "A股", 'A' goes to byte 2 and
// 股 to bytes 0 and 1 with its own two bytes in order.
CString& CString::MakeReverse() {
    std::string reversed(m_text.size(), '\0');
    size_t end = m_text.size();
    for (size_t pos = 0; pos < m_text.size(); pos += GbkCharLength(m_text, pos)) {
        std::string_view ch = CharAt(m_text, pos);
        end -= ch.size();
        reversed.replace(end, ch.size(), ch);
    }
    m_text.swap(reversed);
    return *this;
}

int CString::Replace(char oldCh, char newCh) {
    int count = 0;
    for (size_t pos = 0; pos < m_text.size(); pos += GbkCharLength(m_text, pos)) {
        if (IsChar(CharAt(m_text, pos), oldCh)) {
            m_text[pos] = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(LPCSTR oldText, LPCSTR newText) {
    std::string_view from = View(oldText);
    // An empty search text would match at pos again and again without moving it, so the loop below
    // would not end.
    if (from.empty())
        return 0;
    std::string result;
    int count = 0;
    size_t pos = 0;
    // The search runs over the old text and resumes behind each match, so inserted text is not
    // searched and replacing "a" with "aa" ends. m_text stays as it was until the swap, so both
    // arguments may point into it. A null newText deletes the matches.
    for (size_t found; (found = FindAtBoundary(m_text, pos, from)) != std::string_view::npos; ++count) {
        result.append(m_text, pos, found - pos);
        result += View(newText);
        pos = found + from.size();
    }
    if (count > 0) {
        result.append(m_text, pos);
        m_text.swap(result);
    }
    return count;
}

int CString::Remove(char ch) {
    std::string result;
    int count = 0;
    for (size_t pos = 0; pos < m_text.size(); pos += GbkCharLength(m_text, pos)) {
        std::string_view c = CharAt(m_text, pos);
        if (IsChar(c, ch))
            ++count;
        else
            result += c;
    }
    m_text.swap(result);
    return count;
}

// A zero ch makes an empty C string, so nothing is inserted and the length stays the same.
int CString::Insert(int index, char ch) {
    return Insert(index, std::string(1, ch).c_str());
}

int CString::Insert(int index, LPCSTR text) {
    m_text.insert(Clamp(index, m_text.size()), View(text));
    return GetLength();
}

int CString::Delete(int index, int count) {
    size_t start = Clamp(index, m_text.size());
    m_text.erase(start, Clamp(count, m_text.size() - start));
    return GetLength();
}

void CString::Format(LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// An unregistered id leaves the format empty, and the result is then empty as well. The arguments
// must fit the registered text, which the compiler cannot check.
void CString::Format(UINT formatId, ...) {
    CString format;
    format.LoadString(formatId);
    va_list args;
    va_start(args, formatId);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(LPCSTR format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

// VFormat has finished its string before the assignment, so an argument may point at this string's
// own text, as in s.Format("<%s>", s.GetString()).
void CString::FormatV(LPCSTR format, va_list args) {
    m_text = VFormat(format, args);
}

void CString::AppendFormatV(LPCSTR format, va_list args) {
    m_text += VFormat(format, args);
}

// The right end goes first, which leaves fewer bytes to move when the front is erased.
CString& CString::Trim() {
    return TrimRight().TrimLeft();
}
CString& CString::Trim(char target) {
    return TrimRight(target).TrimLeft(target);
}
CString& CString::Trim(LPCSTR targets) {
    return TrimRight(targets).TrimLeft(targets);
}

CString& CString::TrimLeft() {
    m_text.erase(0, LeadingRun(m_text, IsBlank));
    return *this;
}

CString& CString::TrimLeft(char target) {
    m_text.erase(0, LeadingRun(m_text, [&](std::string_view ch) { return IsChar(ch, target); }));
    return *this;
}

CString& CString::TrimLeft(LPCSTR targets) {
    m_text.erase(0, LeadingRun(m_text, [&](std::string_view ch) { return InSet(View(targets), ch); }));
    return *this;
}

CString& CString::TrimRight() {
    m_text.erase(TrailingRunStart(m_text, IsBlank));
    return *this;
}

CString& CString::TrimRight(char target) {
    m_text.erase(TrailingRunStart(m_text, [&](std::string_view ch) { return IsChar(ch, target); }));
    return *this;
}

CString& CString::TrimRight(LPCSTR targets) {
    m_text.erase(TrailingRunStart(m_text, [&](std::string_view ch) { return InSet(View(targets), ch); }));
    return *this;
}

// start must be the first byte of a character: from 1 in the bytes 81 61 the walk would begin on
// the trail byte and report 'a' there.
int CString::Find(char ch, int start) const {
    if (start < 0 || static_cast<size_t>(start) >= m_text.size())
        return -1;
    size_t found = FindAtBoundary(m_text, static_cast<size_t>(start), std::string_view(&ch, 1));
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

int CString::Find(LPCSTR text, int start) const {
    // A start equal to the length is allowed, unlike for a single character, so that an empty text
    // is found at the end.
    if (start < 0 || static_cast<size_t>(start) > m_text.size())
        return -1;
    size_t found = FindAtBoundary(m_text, static_cast<size_t>(start), View(text));
    return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

// Goes forward and remembers the last hit, since character boundaries cannot be told when reading
// backwards.
int CString::ReverseFind(char ch) const {
    int last = -1;
    for (size_t pos = 0; pos < m_text.size(); pos += GbkCharLength(m_text, pos))
        if (IsChar(CharAt(m_text, pos), ch))
            last = static_cast<int>(pos);
    return last;
}

int CString::FindOneOf(LPCSTR charSet) const {
    size_t run = LeadingRun(m_text, [&](std::string_view ch) { return !InSet(View(charSet), ch); });
    return run == m_text.size() ? -1 : static_cast<int>(run);
}

// Growing fills with zero bytes, so the old text still reads correctly as a C string, but
// GetLength counts the filler until ReleaseBuffer is called. A buffer already long enough is not
// shortened.
LPTSTR CString::GetBuffer(int minLength) {
    if (minLength > 0 && static_cast<size_t>(minLength) > m_text.size())
        m_text.resize(static_cast<size_t>(minLength));
    return m_text.data();
}

LPTSTR CString::GetBufferSetLength(int length) {
    m_text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return m_text.data();
}

void CString::ReleaseBuffer(int newLength) {
    // strnlen is bounded by the current size, so a buffer filled without a terminator keeps its
    // full length. A larger newLength is cut to that size.
    size_t length = newLength < 0 ? strnlen(m_text.data(), m_text.size()) : Clamp(newLength, m_text.size());
    m_text.resize(length);
}

// With ",;" the text ",,a,bc;;中," yields "a" and start 4, "bc" and start 7, then "中" and start 11,
// the length; the next call sets -1. The last token thus comes back with start not yet -1, so
// callers should test start after each call and not the token.
CString CString::Tokenize(LPCSTR tokens, int& start) const {
    if (start < 0 || static_cast<size_t>(start) >= m_text.size()) {
        start = -1;
        return CString();
    }
    std::string_view rest = std::string_view(m_text).substr(static_cast<size_t>(start));
    std::string_view set = View(tokens);
    size_t skipped = LeadingRun(rest, [&](std::string_view ch) { return InSet(set, ch); });
    if (skipped == rest.size()) {
        start = -1;
        return CString();
    }
    size_t length = LeadingRun(rest.substr(skipped), [&](std::string_view ch) { return !InSet(set, ch); });
    CString token(std::string(rest.substr(skipped, length)));
    start += static_cast<int>(skipped + length + 1);
    return token;
}

BOOL CString::LoadString(UINT id) {
    std::optional<std::string> text = platform::FindRegisteredString(id);
    if (!text)
        return FALSE;
    m_text = std::move(*text);
    return TRUE;
}

namespace {

// head is taken by value: a named string is copied and stays unchanged, a temporary is moved in.
// The type of tail selects the += overload.
template <class Tail> CString Joined(CString head, const Tail& tail) {
    head += tail;
    return head;
}

} // namespace

CString operator+(const CString& a, const CString& b) {
    return Joined(a, b);
}
CString operator+(const CString& a, LPCSTR b) {
    return Joined(a, b);
}
CString operator+(LPCSTR a, const CString& b) {
    return Joined(CString(a), b);
}
CString operator+(const CString& a, char b) {
    return Joined(a, b);
}
CString operator+(char a, const CString& b) {
    return Joined(CString(a), b);
}
