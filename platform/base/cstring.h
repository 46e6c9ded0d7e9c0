#pragma once
// CString: the class library's byte string, holding GBK text. Indexes, counts and lengths are byte
// counts, as the ported code computes them; operations that look at characters (searching,
// trimming, case, reversing, replacing single characters) step over two-byte GBK characters so a
// trail byte is never taken for an ASCII character.
#include "platform/base/win_types.h"

#include <compare>
#include <cstdarg>
#include <functional>
#include <string>
#include <string_view>

// Lets the compiler check Format's arguments: a CString handed to %s must go through LPCTSTR.
#define LMR_PRINTF_FORMAT(fmt, args) __attribute__((format(printf, fmt, args)))

class CString {
public:
    CString() = default;
    CString(const CString&) = default;
    CString(CString&&) noexcept = default;
    CString(LPCSTR text);
    CString(const unsigned char* text);
    CString(LPCSTR text, int length);
    CString(char ch, int repeat = 1);
    CString(const std::string& text) : m_text(text) {}
    ~CString() = default;

    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;
    CString& operator=(LPCSTR text);
    CString& operator=(const unsigned char* text);
    CString& operator=(char ch);
    CString& operator=(const std::string& text);

    CString& operator+=(const CString& text);
    CString& operator+=(LPCSTR text);
    CString& operator+=(char ch);

    operator LPCTSTR() const { return m_text.c_str(); }
    LPCTSTR GetString() const { return m_text.c_str(); }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    BOOL IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    void FreeExtra() { m_text.shrink_to_fit(); }

    // Byte access; an index outside the text reads 0 and writes nothing.
    char GetAt(int index) const;
    char operator[](int index) const { return GetAt(index); }
    void SetAt(int index, char ch);

    void Append(LPCSTR text);
    void Append(LPCSTR text, int length);
    void AppendChar(char ch) { m_text.push_back(ch); }

    // Byte-wise comparison as strcmp (bytes unsigned); the result's sign is what counts.
    int Compare(LPCSTR text) const;
    // As Compare, with ASCII letters folded; bytes of two-byte characters compare as they are.
    int CompareNoCase(LPCSTR text) const;
    int Collate(LPCSTR text) const { return Compare(text); }
    int CollateNoCase(LPCSTR text) const { return CompareNoCase(text); }

    // Substrings by byte position and count, clamped to the text.
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    // The leading run of characters that are (not) in the set.
    CString SpanIncluding(LPCSTR charSet) const;
    CString SpanExcluding(LPCSTR charSet) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // Each returns the number of replacements or removals made.
    int Replace(char oldCh, char newCh);
    int Replace(LPCSTR oldText, LPCSTR newText);
    int Remove(char ch);
    // Each returns the new length; positions are clamped to the text.
    int Insert(int index, char ch);
    int Insert(int index, LPCSTR text);
    int Delete(int index, int count = 1);

    void Format(LPCSTR format, ...) LMR_PRINTF_FORMAT(2, 3);
    void Format(UINT formatId, ...);
    void AppendFormat(LPCSTR format, ...) LMR_PRINTF_FORMAT(2, 3);
    void FormatV(LPCSTR format, va_list args);
    void AppendFormatV(LPCSTR format, va_list args);

    // Without an argument these remove whitespace; with a character or a set of characters they
    // remove those characters.
    CString& Trim();
    CString& Trim(char target);
    CString& Trim(LPCSTR targets);
    CString& TrimLeft();
    CString& TrimLeft(char target);
    CString& TrimLeft(LPCSTR targets);
    CString& TrimRight();
    CString& TrimRight(char target);
    CString& TrimRight(LPCSTR targets);

    // Byte position of the first match at a character boundary at or after start, or -1.
    int Find(char ch, int start = 0) const;
    int Find(LPCSTR text, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(LPCSTR charSet) const;

    // A writable buffer of at least minLength + 1 bytes holding the current text, valid until
    // ReleaseBuffer, which sets the length to newLength or, when it is -1, to the terminated text's.
    LPTSTR GetBuffer(int minLength = 0);
    LPTSTR GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);
    LPTSTR LockBuffer() { return m_text.data(); }
    void UnlockBuffer() {}

    // The next token after the characters of tokens, starting at start; start moves past the
    // token, and becomes -1 (with an empty result) when no token is left.
    CString Tokenize(LPCSTR tokens, int& start) const;

    // Loads the text registered under id in a string table; false (text unchanged) when none is.
    BOOL LoadString(UINT id);

    // The text as a standard string, for code of our own that works with the standard library.
    const std::string& str() const { return m_text; }

    friend bool operator==(const CString& a, const CString& b) { return a.Compare(b.GetString()) == 0; }
    friend bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) {
        return a.Compare(b.m_text.c_str()) <=> 0;
    }
    friend std::strong_ordering operator<=>(const CString& a, LPCSTR b) { return a.Compare(b) <=> 0; }

private:
    std::string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, LPCSTR b);
CString operator+(LPCSTR a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);

template <> struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept {
        return std::hash<std::string_view>()(s.GetString());
    }
};
