/*
 * Moves a compile cursor, shared by reference with the caller, over the blanks, comments,
 * operators, names and numbers of a formula in GBK text. Positions are byte offsets, and a
 * full-width character takes two of them. Operator matches move the cursor on success only, while
 * the sign test and the search for the statement start just look. The raw text pointer goes to the
 * character-class helpers, so the position is checked before it is used on its own; a cursor
 * outside the text throws FormulaScanError.
 */
#include "common/formula/lexer.h"

#include "common/formula/char_class.h"
#include "common/formula/formula_text.h"
#include "platform/base/gbk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

bool IsAsciiBlank(char ch) {
    return ch == ' ' || ch == '\r' || ch == '\n' || ch == '\t';
}

} // namespace

CString FormulaScanner::PadSource(LPCSTR source) {
    CString text(source ? source : "");
    text.AppendChar('\0');
    text.AppendChar('\0');
    return text;
}

// The length itself is allowed, as ByteAt answers it with NUL without touching the text.
void FormulaScanner::CheckPosition(int pos) const {
    if (pos < 0 || pos > m_text.GetLength())
        throw FormulaScanError("formula scan outside its text");
}

char FormulaScanner::ByteAt(int pos) const {
    CheckPosition(pos);
    return pos == m_text.GetLength() ? '\0' : Text()[pos];
}

// The length test comes first, so the look at two bytes cannot run past the text. A padded "AB"
// has length 4 and ends at cursor 2, on the first of its two NULs.
bool FormulaScanner::AtEnd() const {
    if (m_cursor + 1 >= m_text.GetLength())
        return true;
    return ByteAt(m_cursor) == '\0' && ByteAt(m_cursor + 1) == '\0';
}

void FormulaScanner::SkipCommentsAndBlanks() {
    // Each closed comment starts the scan over; a loop rather than recursion, so a source made of
    // thousands of comment lines cannot exhaust the stack.
    do {
        while (IsAsciiBlank(ByteAt(m_cursor)) && !AtEnd())
            ++m_cursor;
    } while (SkipComment());
}

// An unclosed comment runs to the end of the text and returns false, which also stops the caller's
// loop. Without a comment at the cursor nothing moves.
bool FormulaScanner::SkipComment() {
    enum { None, Block, Line } open = None;
    while (!AtEnd()) {
        const char here = ByteAt(m_cursor);
        const char next = ByteAt(m_cursor + 1);
        if (open == None && here == '/' && next == '*') {
            // The cursor stays on the '*', so "/*/" already closes the comment.
            ++m_cursor;
            open = Block;
            continue;
        }
        if (open == None && here == '/' && next == '/') {
            ++m_cursor;
            open = Line;
            continue;
        }
        bool closed = false;
        if (open == Block && here == '*' && next == '/') {
            ++m_cursor;
            closed = true;
        } else if (open == Line && next == '\r') {
            ++m_cursor;
            closed = true;
        } else if (open == Line && here == '\n') {
            closed = true;
        }
        // The cursor now stands on the last byte of the closing mark. For "\r\n" that is the '\r';
        // the '\n' is left to the blank skipping.
        if (closed) {
            ++m_cursor;
            return true;
        }
        if (open == None)
            return false;
        ++m_cursor;
        while (!AtEnd()) {
            const char ch = ByteAt(m_cursor);
            // In a line comment the line feed must not be skipped here, since it is what closes
            // the comment.
            if (!(ch == ' ' || ch == '\t' || (open == Block && (ch == '\r' || ch == '\n'))))
                break;
            ++m_cursor;
        }
    }
    return false;
}

void FormulaScanner::SkipBlanks() {
    SkipCommentsAndBlanks();
    for (;;) {
        if (IsAsciiBlank(ByteAt(m_cursor)))
            ++m_cursor;
        else if (ByteAt(m_cursor) != '\0' && IsTableCharAt(FullWidthBlank, Text(), m_cursor))
            m_cursor += 2;
        else
            return;
    }
}

int FormulaScanner::SignLengthAt() const {
    CheckPosition(m_cursor);
    const int length = TokenLengthAt(TokenMinus, Text(), m_cursor);
    if (length == 0)
        return 0;
    // Blanks before the minus do not count: "A= -1" looks back to '=' and has a sign, "A -1" looks
    // back to 'A' and has a subtraction.
    const int p = PreviousNonBlankChar(Text(), m_cursor);
    if (p < 0)
        return length;
    if (IsTableCharAt(FullWidthOperators, Text(), p))
        return length;
    if (static_cast<unsigned char>(ByteAt(p)) < 0x80 && std::strchr("(,&|!-=><", ByteAt(p)))
        return length;
    return 0;
}

// The view ends at the first NUL, so the padding never joins a name. For "MA_5" the end is 4 with
// underscores allowed and 2 without.
int FormulaScanner::WordEnd(bool allowUnderscore) const {
    // Stepped by characters, so a second byte in the ASCII range never ends the name.
    const std::string_view text(Text());
    size_t p = static_cast<size_t>(m_cursor);
    while (p < text.size()) {
        const size_t width = platform::GbkCharLength(text, p);
        const char ch = text[p];
        if (width == 2 && IsNameBreakAt(Text(), static_cast<int>(p)))
            return static_cast<int>(p);
        const bool highByte = static_cast<unsigned char>(ch) > 0x7F;
        if (!highByte && !(IsLetter(ch) || IsDigit(ch) || (allowUnderscore && IsUnderscore(ch))))
            return static_cast<int>(p);
        p += width;
    }
    return static_cast<int>(p);
}

bool FormulaScanner::MatchWord(const char* ascii, const char* chinese) {
    const char ch = ByteAt(m_cursor);
    if (!IsLetter(ch) && !IsNameLetter(ch, Text(), m_cursor))
        return false;
    // The whole word is compared, so "Or2" is no operator. Underscores end the word here: "and_x"
    // matches and leaves "_x".
    const int end = WordEnd(false);
    const CString word = NormalizeNameText(m_text.Mid(m_cursor, end - m_cursor));
    if (word.CompareNoCase(ascii) != 0 && word.Compare(chinese) != 0)
        return false;
    m_cursor = end;
    return true;
}

bool FormulaScanner::MatchOrOperator() {
    const int first = TokenLengthAt(TokenBar, Text(), m_cursor);
    if (first > 0) {
        CheckPosition(m_cursor + first);
        // The two bars are measured separately, so "|｜" matches with 1 + 2 bytes.
        const int second = TokenLengthAt(TokenBar, Text(), m_cursor + first);
        if (second > 0) {
            m_cursor += first + second;
            return true;
        }
    }
    return MatchWord("or", "或");
}

bool FormulaScanner::MatchAndOperator() {
    if (ByteAt(m_cursor) == '&' && ByteAt(m_cursor + 1) == '&') {
        m_cursor += 2;
        return true;
    }
    return MatchWord("and", "并且");
}

int FormulaScanner::StatementStart() const {
    for (int p = std::min(m_cursor, m_text.GetLength()) - 1; p >= 0; --p) {
        const char ch = ByteAt(p);
        // strchr also finds the terminating NUL of its list, hence the second test. The listed
        // separators lie below 0x40, where no second byte of a GBK character falls.
        if (std::strchr(";,\r\n/", ch) && ch != '\0')
            return p + 1;
        if (p >= 1 && (IsTableCharAt("；，", Text(), p - 1)))
            return p + 1;
    }
    return 0;
}

CString FormulaScanner::ScanName() {
    const int end = WordEnd(true);
    CString name = m_text.Mid(m_cursor, end - m_cursor);
    m_cursor = end;
    return name;
}

double FormulaScanner::ScanNumber() {
    const int start = m_cursor;
    for (;;) {
        const char ch = ByteAt(m_cursor);
        if (IsDigit(ch) || ch == '.')
            ++m_cursor;
        else if (ch != '\0' && IsNumberChar(ch, Text(), m_cursor) == 2)
            m_cursor += 2;
        else
            break;
    }
    const CString number = NormalizeNumberText(m_text.Mid(start, m_cursor - start));
    // strtod stops at a second point while the cursor has already passed it: "1.2.3" gives 1.2 and
    // moves 5 bytes. Without number characters the result is 0.
    return std::strtod(number, nullptr);
}
