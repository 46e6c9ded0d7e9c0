#include "common/config/ini_file.h"

#include "common/config/letter_pairs.h"
#include "common/config/whole_characters.h"
#include "platform/base/file_functions.h"
#include "platform/base/profile.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Reading it back means the key is absent.
constexpr int kMissingInt = INT_MIN;
// Record values are read through one fixed buffer, which caps them at 2047 bytes.
constexpr int kRecordBufferSize = 4096;
// A listed value keeps what a 1023-byte buffer holds.
constexpr int kListedValueBytes = 1022;

bool fileExists(LPCTSTR lpszFile) {
    return lpszFile && _access(lpszFile, 0) == 0;
}

// The names the platform lists for the section (the section names for a null section), in file
// order. False when the file is missing or empty.
bool listNames(LPCTSTR lpszSection, LPCTSTR lpszFile, CStringArray& arrNames) {
    if (!fileExists(lpszFile))
        return false;
    struct _stat status;
    if (_stat(lpszFile, &status) != 0 || status.st_size <= 0)
        return false;
    // Every listed name is shorter than the file it came from, so one call returns them all.
    std::vector<char> buffer(static_cast<size_t>(status.st_size) + 1);
    GetPrivateProfileString(lpszSection, nullptr, "", buffer.data(), static_cast<DWORD>(buffer.size()),
                            lpszFile);
    buffer.back() = '\0';
    for (const char* name = buffer.data(); *name; name += strlen(name) + 1)
        arrNames.Add(name);
    return true;
}

} // namespace

CString ReadIniText(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault, LPCTSTR lpszFile) {
    CString value;
    for (DWORD size = 256;; size *= 2) {
        DWORD length =
            GetPrivateProfileString(lpszSection, lpszKey, lpszDefault, value.GetBuffer(size), size, lpszFile);
        value.ReleaseBuffer(static_cast<int>(length));
        if (length + 1 != size)
            return value;
    }
}

int ReadIniString(LPCTSTR lpszSection, LPCTSTR lpszKey, CString& strValue, LPCTSTR lpszFile,
                  LPCTSTR lpszDefault) {
    if (!fileExists(lpszFile))
        return 0;
    strValue = ReadIniText(lpszSection, lpszKey, lpszDefault, lpszFile);
    return strValue.IsEmpty() ? 0 : 1;
}

CString ReadIniStringDefault(LPCTSTR lpszSection, LPCTSTR lpszKey, const CString& strDefault,
                             LPCTSTR lpszFile) {
    CString value;
    return ReadIniString(lpszSection, lpszKey, value, lpszFile, "") ? value : strDefault;
}

int ReadIniInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int& nValue, LPCTSTR lpszFile) {
    if (!fileExists(lpszFile))
        return 0;
    int value = static_cast<int>(GetPrivateProfileInt(lpszSection, lpszKey, kMissingInt, lpszFile));
    if (value == kMissingInt) {
        nValue = 0;
        return 0;
    }
    nValue = value;
    return 1;
}

int ReadIniIntDefault(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault, LPCTSTR lpszFile) {
    int value = 0;
    return ReadIniInt(lpszSection, lpszKey, value, lpszFile) ? value : nDefault;
}

int WriteIniString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue, LPCTSTR lpszFile) {
    if (!lpszFile)
        return 0;
    WritePrivateProfileString(lpszSection, lpszKey, lpszValue, lpszFile);
    return 1;
}

int WriteIniInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue, LPCTSTR lpszFile) {
    if (!lpszFile)
        return 0;
    CString text;
    text.Format("%d", nValue);
    return WriteIniString(lpszSection, lpszKey, text, lpszFile);
}

int ReadIniKeyNames(LPCTSTR lpszSection, CStringArray& arrNames, LPCTSTR lpszFile) {
    arrNames.RemoveAll();
    return listNames(lpszSection, lpszFile, arrNames) ? 1 : 0;
}

int ListIniSections(LPCTSTR lpszFile, CStringArray& arrSections) {
    return listNames(nullptr, lpszFile, arrSections) ? static_cast<int>(arrSections.GetSize()) : 0;
}

int ListIniKeys(LPCTSTR lpszFile, LPCTSTR lpszSection, CStringArray& arrKeys, CStringArray* pValues) {
    const INT_PTR before = arrKeys.GetSize();
    if (!lpszSection || !listNames(lpszSection, lpszFile, arrKeys))
        return 0;
    if (pValues)
        for (INT_PTR i = before; i < arrKeys.GetSize(); ++i)
            pValues->Add(
                LeftWholeCharacters(ReadIniText(lpszSection, arrKeys[i], "", lpszFile), kListedValueBytes));
    return static_cast<int>(arrKeys.GetSize());
}

int ReadIniKeyValues(LPCTSTR lpszSection, CStringArray& arrValues, LPCTSTR lpszFile) {
    arrValues.RemoveAll();
    CStringArray names;
    if (!listNames(lpszSection, lpszFile, names))
        return 0;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        arrValues.Add(lpszSection ? ReadIniText(lpszSection, names[i], "", lpszFile) : names[i]);
    return 1;
}

int MoveIniSection(LPCTSTR lpszTarget, LPCTSTR lpszSource, LPCTSTR lpszFile) {
    if (!lpszFile)
        return 0;
    CStringArray keys;
    ReadIniKeyNames(lpszSource, keys, lpszFile);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        WriteIniString(lpszTarget, keys[i], ReadIniText(lpszSource, keys[i], "", lpszFile), lpszFile);
    WriteIniString(lpszSource, nullptr, nullptr, lpszFile);
    return 1;
}

int ReadIniIntList(LPCTSTR lpszSection, LPCTSTR lpszKey, CUIntArray& arrValues, LPCTSTR lpszFile) {
    arrValues.RemoveAll();
    if (!lpszFile)
        return 0;
    CString text;
    if (!ReadIniString(lpszSection, lpszKey, text, lpszFile, ""))
        return 0;
    // Every number is closed by ';', so the text after the last one is not a number.
    int start = 0;
    for (int end = text.Find(';'); end >= 0; start = end + 1, end = text.Find(';', start))
        arrValues.Add(static_cast<UINT>(atoi(text.Mid(start, end - start))));
    if (start < text.GetLength())
        arrValues.Add(static_cast<UINT>(atoi(text.Mid(start))));
    return 1;
}

int WriteIniIntList(LPCTSTR lpszSection, LPCTSTR lpszKey, const CUIntArray& arrValues, LPCTSTR lpszFile) {
    if (!lpszFile)
        return 0;
    CString text;
    for (INT_PTR i = 0; i < arrValues.GetSize(); ++i)
        text.AppendFormat("%d;", static_cast<int>(arrValues[i]));
    return WriteIniString(lpszSection, lpszKey, text, lpszFile);
}

int ReadIniRecord(LPCTSTR lpszSection, LPCTSTR lpszKey, void* pDest, int nLength, LPCTSTR lpszFile) {
    if (!pDest || nLength < 0)
        return 0;
    memset(pDest, 0, static_cast<size_t>(nLength));
    char text[kRecordBufferSize];
    int length =
        static_cast<int>(GetPrivateProfileString(lpszSection, lpszKey, "", text, sizeof(text), lpszFile));
    if (length <= 0)
        return 0;
    BYTE decoded[kRecordBufferSize / 2 + 1];
    int count = DecodeLetterPairs(text, length, decoded, kRecordBufferSize / 2);
    memcpy(pDest, decoded, static_cast<size_t>(std::min(nLength, count)));
    return length;
}

int WriteIniRecord(LPCTSTR lpszSection, LPCTSTR lpszKey, const void* pSource, int nLength, LPCTSTR lpszFile) {
    CString text = EncodeLetterPairs(static_cast<const BYTE*>(pSource), nLength);
    return WritePrivateProfileString(lpszSection, lpszKey, text, lpszFile);
}
