#pragma once
// The character layer under the formula compiler: end-of-text test, blanks and comments, the sign
// test, the logical-operator words and the scanning of names and numbers. It works on a formula's
// source text and compile cursor (a byte offset), which it reads and moves in place.
// The compile entry appends two NUL bytes to the source; the end test relies on them.
#include "platform/base/cstring.h"

#include <stdexcept>

// A scan asked to read outside its text: a fault of the caller that stops the compile.
class FormulaScanError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

class FormulaScanner {
public:
    FormulaScanner(const CString& text, int& cursor) : m_text(text), m_cursor(cursor) {}

    // The text as the compile entry keeps it: the source followed by two NUL bytes.
    static CString PadSource(LPCSTR source);

    bool AtEnd() const;
    // Comments and ASCII blanks, then any further blank including the full-width one.
    void SkipBlanks();
    void SkipCommentsAndBlanks();
    // The length of a minus at the cursor when it is a sign, else 0. The cursor stays.
    int SignLengthAt() const;
    // On success the cursor is left after the operator, otherwise where it was.
    bool MatchOrOperator();
    bool MatchAndOperator();
    // The offset just after the nearest statement or line boundary before the cursor; 0 when none.
    int StatementStart() const;
    // The name at the cursor as typed; the cursor moves past it.
    CString ScanName();
    // The number at the cursor (its longest valid prefix, so 1.2.3 reads 1.2); the cursor moves past
    // every number character.
    double ScanNumber();

private:
    void CheckPosition(int pos) const;
    // Skips one comment at the cursor; true when it closed, so blanks and comments start over.
    bool SkipComment();
    // The byte at pos; the terminating NUL reads as 0, beyond it is a fault.
    char ByteAt(int pos) const;
    LPCSTR Text() const { return m_text.GetString(); }
    // The end of a name or word starting at the cursor; '_' continues only names.
    int WordEnd(bool allowUnderscore) const;
    bool MatchWord(const char* ascii, const char* chinese);

    const CString& m_text;
    int& m_cursor;
};
