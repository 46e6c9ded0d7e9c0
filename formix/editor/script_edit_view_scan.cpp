// The colouring pass over one range of the source: tokens are found byte by byte and each gets its
// style, the text between them the plain one.
#include <cstring>

#include "formix/editor/script_edit_view_formula.h"

#include "platform/base/gbk.h"

namespace {

bool IsAsciiLetter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// The end of the decimal number that starts at p: digits, a point and digits, an exponent.
const char* NumberEnd(const char* p) {
    while (IsAsciiDigit(*p))
        ++p;
    if (*p == '.') {
        ++p;
        while (IsAsciiDigit(*p))
            ++p;
    }
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-')
            ++exponent;
        if (IsAsciiDigit(*exponent)) {
            while (IsAsciiDigit(*exponent))
                ++exponent;
            p = exponent;
        }
    }
    return p;
}

// Byte offsets become character positions; the scan asks in increasing order, so counting goes on
// from the last answer.
class CharacterCounter {
public:
    CharacterCounter(const char* text, int start) : m_text(text), m_position(start) {}
    int At(const char* p) {
        while (m_byte < p) {
            m_byte += static_cast<unsigned char>(*m_byte) >= 0x80 && m_byte[1] ? 2 : 1;
            ++m_position;
        }
        return m_position;
    }

private:
    const char* m_text;
    const char* m_byte = m_text;
    int m_position;
};

} // namespace

bool CScriptEditViewFormula::ScanAndFormat(const CString& text, int start, bool inComment, bool format) {
    const char* const begin = text.GetString();
    CharacterCounter position(begin, start);
    const char* run = begin;
    const char* p = begin;
    // A token found: the plain run before it, then the token in its style (a keyword or constant
    // first takes the spelling of its list).
    const auto emit = [&](const char* tokenStart, const char* tokenEnd, const TokenStyle& style,
                          const CString* spelling = nullptr) {
        const int from = position.At(run);
        const int tokenFrom = position.At(tokenStart);
        const int tokenTo = position.At(tokenEnd);
        // A word already spelt as its list has it is left alone: rewriting it would cost the
        // user the step of undo.
        if (format && spelling && CString(tokenStart, static_cast<int>(tokenEnd - tokenStart)) != *spelling)
            ChangeCase(tokenFrom, tokenTo, *spelling);
        if (format) {
            SetFormatRange(from, tokenFrom, m_plain.bold, m_plain.colour);
            SetFormatRange(tokenFrom, tokenTo, style.bold, style.colour);
        }
        run = p = tokenEnd;
    };
    // A block comment up to its close, or to the end of the text; the text then ends inside it.
    const auto blockComment = [&](const char* from, const char* open) {
        const char* close = std::strstr(open, "*/");
        emit(from, close ? close + 2 : from + std::strlen(from), m_comment);
        return close == nullptr;
    };
    bool endsInComment = inComment && blockComment(p, p);
    while (*p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '/' && p[1] == '*') {
            endsInComment = blockComment(p, p + 2);
        } else if (c == '/' && p[1] == '/') {
            const char* lineEnd = std::strchr(p, '\r');
            emit(p, lineEnd ? lineEnd : p + std::strlen(p), m_comment);
        } else if (c && m_stringQuotes.Find(static_cast<char>(c)) >= 0) {
            const char* q = p + 1;
            while (*q && *q != static_cast<char>(c) && *q != '\r')
                ++q;
            emit(p, *q == static_cast<char>(c) ? q + 1 : q, m_string);
        } else if (IsAsciiDigit(c)) {
            emit(p, NumberEnd(p), m_number);
        } else if (IsAsciiLetter(c) || c == '_') {
            const char* q = p + 1;
            while (IsAsciiLetter(static_cast<unsigned char>(*q)) ||
                   IsAsciiDigit(static_cast<unsigned char>(*q)) || *q == '_')
                ++q;
            const CString word(p, static_cast<int>(q - p));
            if (const int keyword = IsKeyword(word); keyword >= 0) {
                const CString spelling = m_keywords.shown.Mid(keyword + 1, word.GetLength());
                emit(p, q, m_keyword, &spelling);
            } else if (const int constant = IsConstant(word); constant >= 0) {
                const CString spelling = m_constants.shown.Mid(constant + 1, word.GetLength());
                emit(p, q, m_constant, &spelling);
            } else {
                p = q;
            }
        } else if (platform::IsGbkLeadByte(c) && p[1]) {
            // A double-byte character is stepped over whole: its second byte may look like a letter.
            p += 2;
        } else {
            ++p;
        }
    }
    // The counter only goes forward: the run's start is counted before the end.
    const int from = position.At(run);
    if (format)
        SetFormatRange(from, position.At(p), m_plain.bold, m_plain.colour);
    return endsInComment;
}
