#include "common/config/ini_text.h"

#include "common/stock/fixed_text.h"

#include <cstring>

namespace {

bool isCommentLine(const CString& line) {
    char first = line.GetAt(0);
    return first == ';' || first == ',' || first == '#' || first == '$';
}

int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

int GetIniValueFromBuffer(LPCTSTR lpszSection, LPCTSTR lpszKey, CString* pstrValue, CStringArray* parrNames,
                          LPCTSTR lpszText, int nLength) {
    if (!lpszText || nLength <= 0)
        return 0;
    if (parrNames)
        parrNames->RemoveAll();
    if (pstrValue)
        pstrValue->Empty();

    // The text ends at its first NUL or after nLength bytes, whichever comes first. Callers pass the
    // length with or without a terminating NUL; either way the last line runs to the end of the
    // text, whether or not a line feed closes it.
    CString text = FixedFieldText(lpszText, static_cast<size_t>(nLength));
    text.Trim();
    const int end = text.GetLength();
    bool inSection = false;
    for (int pos = 0; pos < end;) {
        int lineEnd = text.Find('\n', pos);
        if (lineEnd < 0)
            lineEnd = text.Find('\r', pos);
        if (lineEnd < 0)
            lineEnd = end;
        CString line = text.Mid(pos, lineEnd - pos);
        pos = lineEnd + 1;

        line.Trim();
        line.TrimRight("\r\n");
        if (line.IsEmpty() || isCommentLine(line))
            continue;

        if (line.GetAt(0) == '[') {
            int close = line.Find(']');
            CString name = close < 0 ? line.Mid(1) : line.Mid(1, close - 1);
            name.Trim();
            if (name.IsEmpty())
                continue;
            if (!lpszSection) {
                if (parrNames)
                    parrNames->Add(name);
            } else if (name == lpszSection) {
                inSection = true;
            } else if (inSection) {
                break;
            }
            continue;
        }

        if (!inSection)
            continue;
        int equals = line.Find('=');
        if (equals < 0)
            continue;
        CString key = line.Left(equals);
        key.Trim();
        if (key.IsEmpty())
            continue;
        if (parrNames)
            parrNames->Add(key);
        if (lpszKey && pstrValue && key == lpszKey) {
            CString value = line.Mid(equals + 1);
            value.Trim();
            if (!value.IsEmpty())
                *pstrValue = value;
            if (!parrNames)
                break;
        }
    }
    return (parrNames && parrNames->GetSize() > 0) || (pstrValue && !pstrValue->IsEmpty()) ? 1 : 0;
}

int IsHexValueInList(const CStringArray& arrValues, WORD wValue) {
    for (INT_PTR i = 0; i < arrValues.GetSize(); ++i) {
        LPCTSTR entry = arrValues[i];
        UINT value = 0;
        for (int digit; (digit = hexDigit(*entry)) >= 0; ++entry)
            value = value * 16 + static_cast<UINT>(digit);
        if (static_cast<WORD>(value) == wValue)
            return 1;
    }
    return 0;
}

CString ReplaceBetweenMarkers(const CString& strText, LPCTSTR lpszStart, LPCTSTR lpszEnd,
                              LPCTSTR lpszInsertion) {
    CString lowerText = strText;
    lowerText.MakeLower();
    CString lowerStart = lpszStart;
    lowerStart.MakeLower();
    CString lowerEnd = lpszEnd;
    lowerEnd.MakeLower();
    int start = lowerText.Find(lowerStart);
    if (start < 0)
        return CString();
    int end = lowerText.Find(lowerEnd, start);
    if (end < 0)
        return CString();
    return strText.Left(start) + lowerStart + lpszInsertion + strText.Mid(end);
}
