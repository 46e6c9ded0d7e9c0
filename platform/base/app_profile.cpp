/*
 * Carries out the profile calls through the private-profile functions, adding the stored path to
 * each. Binary values are text made of letter pairs, so they are read through GetProfileString,
 * and the integer and binary writers both end in WriteProfileString.
 */
#include "platform/base/app_profile.h"

#include "platform/base/profile.h"

#include <string>
#include <vector>

CString CWinAppProfile::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) const {
    // The value has no length limit: grow the buffer until the text no longer reaches its end.
    std::vector<char> buffer(4096);
    for (;;) {
        DWORD size = static_cast<DWORD>(buffer.size());
        DWORD n =
            GetPrivateProfileString(lpszSection, lpszEntry, lpszDefault, buffer.data(), size, m_path.c_str());
        // A text that was cut fills the buffer up to its terminator, so a result this close to the
        // end is not trusted: with 4096 bytes, 4093 characters are accepted, while 4094 lead to
        // another reading with 8192.
        if (n + 2 < size)
            return CString(buffer.data(), static_cast<int>(n));
        buffer.resize(buffer.size() * 2);
    }
}

UINT CWinAppProfile::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const {
    return GetPrivateProfileInt(lpszSection, lpszEntry, nDefault, m_path.c_str());
}

BOOL CWinAppProfile::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData,
                                      UINT* pBytes) const {
    if (!ppData || !pBytes)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    CString text = GetProfileString(lpszSection, lpszEntry, "");
    LPCTSTR letters = text;
    UINT count = static_cast<UINT>(text.GetLength()) / 2;
    if (count == 0)
        return FALSE;
    // All letters are checked before the block is allocated, so a refusal has nothing to free and
    // leaves the outputs cleared.
    for (UINT i = 0; i < 2 * count; ++i) {
        if (letters[i] < 'A' || letters[i] > 'P')
            return FALSE;
    }
    BYTE* data = new BYTE[count];
    // The first letter gives the low four bits: "PB" is 15 and 1, which makes 0x1F.
    for (UINT i = 0; i < count; ++i)
        data[i] = static_cast<BYTE>((letters[2 * i] - 'A') | (letters[2 * i + 1] - 'A') << 4);
    *ppData = data;
    *pBytes = count;
    return TRUE;
}

BOOL CWinAppProfile::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) {
    return WritePrivateProfileString(lpszSection, lpszEntry, lpszValue, m_path.c_str());
}

BOOL CWinAppProfile::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue) {
    return WriteProfileString(lpszSection, lpszEntry, std::to_string(nValue).c_str());
}

BOOL CWinAppProfile::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    std::string letters;
    letters.reserve(2 * static_cast<size_t>(nBytes));
    // A null pData writes no letters whatever nBytes says, and GetProfileBinary refuses such a
    // value.
    for (UINT i = 0; pData && i < nBytes; ++i) {
        letters += static_cast<char>('A' + (pData[i] & 0x0F));
        letters += static_cast<char>('A' + (pData[i] >> 4));
    }
    return WriteProfileString(lpszSection, lpszEntry, letters.c_str());
}
