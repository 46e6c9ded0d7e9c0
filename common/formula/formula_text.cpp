/*
 * Cleans up formula text: it turns full-width digits and letters into ASCII, builds comparable
 * keys, formats numbers, and splits, cuts and completes strings. The normalizers share one walk
 * that hands over whole GBK characters, so the second byte of a pair is not mistaken for a
 * character of its own. They return new strings and treat null text as empty.
 */
#include "common/formula/formula_text.h"

#include "common/formula/char_class.h"
#include "common/formula/symbol_table.h"
#include "platform/base/coll_types.h"
#include "platform/base/gbk.h"

#include <cctype>
#include <cstring>
#include <string_view>

namespace {

// Calls visit with each character of text: one byte, or two for a double-byte character.
template <class Visit> void ForEachCharacter(LPCSTR text, Visit visit) {
    if (!text)
        return;
    const std::string_view all(text);
    for (size_t i = 0; i < all.size();) {
        const size_t width = platform::GbkCharLength(all, i);
        visit(CString(all.data() + i, static_cast<int>(width)));
        i += width;
    }
}

// The position in the table is the offset from firstAscii: index 2 with 'A' gives 'C'. One-byte
// characters and pairs not in the table stay as they are.
void ReplaceFromTable(CString& character, const char* table, char firstAscii) {
    if (character.GetLength() != 2)
        return;
    const int index = FindDoubleByteChar(table, character[0], character[1]);
    if (index >= 0)
        character = CString(static_cast<char>(firstAscii + index));
}

} // namespace

bool NormalizeDigitChar(CString& character) {
    if (character.GetLength() != 2)
        return false;
    const int index = FindDoubleByteChar(FullWidthDigits, character[0], character[1]);
    if (index < 0)
        return false;
    // The table ends with the two forms of the decimal point.
    character = index >= 10 ? CString('.') : CString(static_cast<char>('0' + index));
    return true;
}

void NormalizeLetterChar(CString& character) {
    ReplaceFromTable(character, FullWidthLetters, 'A');
}

CString NormalizeNumberText(LPCSTR text) {
    CString result;
    ForEachCharacter(text, [&](CString character) {
        NormalizeDigitChar(character);
        result += character;
    });
    return result;
}

// A replaced letter is one byte long by the time the digit step sees it, so that step leaves it
// alone.
CString NormalizeNameText(LPCSTR text) {
    CString result;
    ForEachCharacter(text, [&](CString character) {
        NormalizeLetterChar(character);
        NormalizeDigitChar(character);
        result += character;
    });
    return result;
}

// Trimming comes after the conversion, and upper-casing last, so converted letters are upper-cased
// too.
CString NormalizeKey(LPCSTR text) {
    CString key = NormalizeNameText(text);
    key.Trim();
    key.MakeUpper();
    return key;
}

CString TrimTrailingZeros(LPCSTR text) {
    CString result(text ? text : "");
    // Without a decimal point the zeros are significant: "100" stays, while "1.500" becomes "1.5"
    // and "2.000" becomes "2".
    if (result.Find('.') < 0)
        return result;
    while (result.GetLength() > 1 && result[result.GetLength() - 1] == '0')
        result.Delete(result.GetLength() - 1);
    if (result.GetLength() > 1 && result[result.GetLength() - 1] == '.')
        result.Delete(result.GetLength() - 1);
    return result;
}

CString TrimmedFixedText(double value) {
    CString text;
    // %f gives six decimals, so 2.5 passes through "2.500000" to "2.5", and 0.0000001 ends as "0".
    text.Format("%f", value);
    return TrimTrailingZeros(text);
}

int SplitStringToArray(LPCSTR text, LPCSTR delimiters, CStringArray& pieces) {
    pieces.RemoveAll();
    if (!text)
        return 0;
    const char* set = delimiters ? delimiters : "";
    CString piece;
    for (const char* p = text;; ++p) {
        // The terminator is handled like a delimiter so that the last piece is stored too. Empty
        // pieces are dropped: "a,,b;" split at ",;" gives 2 pieces.
        if (*p == '\0' || std::strchr(set, *p)) {
            if (!piece.IsEmpty())
                pieces.Add(piece);
            piece.Empty();
            if (*p == '\0')
                break;
        } else {
            piece.AppendChar(*p);
        }
    }
    return static_cast<int>(pieces.GetSize());
}

// Lengths are in bytes, and maxLength returns the length actually kept. Characters outside the
// permitted set go to neither result nor rest.
CString CutTextToLength(LPCSTR text, int& maxLength, CString* rest) {
    CString result;
    if (rest)
        rest->Empty();
    if (!text) {
        maxLength = 0;
        return result;
    }
    const std::string_view all(text);
    for (size_t i = 0; i < all.size();) {
        // Stepping by characters keeps a second byte in the ASCII range inside its character.
        const size_t width = platform::GbkCharLength(all, i);
        const auto first = static_cast<unsigned char>(all[i]);
        CString unit;
        if (width == 2)
            unit = CString(all.data() + i, 2);
        else if (std::isalnum(first) || std::strchr(TextSymbolChars, first))
            unit = CString(static_cast<char>(first));
        i += width;
        if (unit.IsEmpty())
            continue;
        // The length is tested before appending, so a pair may end one byte past the limit: with
        // 3, "AB" plus a double-byte character gives 4.
        if (result.GetLength() < maxLength)
            result += unit;
        else if (rest)
            *rest += unit;
    }
    maxLength = result.GetLength();
    return result;
}

void EnsureTrailingSemicolon(CString& text) {
    const int length = text.GetLength();
    // Text of fewer than two bytes is left as it is, so "A" gets no semicolon.
    if (length < 2 || text[length - 1] == ';' || text.Right(2) == "；")
        return;
    text.AppendChar(';');
}

CString MakeUniqueName(LPCSTR prefix, LPCSTR base, const CMapVariabile* table) {
    const CString baseText(base ? base : "");
    if (!table)
        return baseText;
    const CString prefixText(prefix ? prefix : "");
    CString candidate = prefixText.IsEmpty() ? baseText : prefixText;
    CValue* found = nullptr;
    // With a prefix, the whole prefix is tried first and then its first character joined to the
    // base: "1KDJ" and "KDJ" give "1KDJ", "1KDJ(1)", "1KDJ(2)". The name found is not reserved in
    // the table.
    for (int n = 1; table->Lookup(candidate, found); ++n) {
        if (prefixText.IsEmpty())
            candidate.Format("%s(%i)", baseText.GetString(), n);
        else
            candidate.Format("%c%s(%i)", prefixText[0], baseText.GetString(), n);
    }
    return candidate;
}
