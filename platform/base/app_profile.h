#pragma once
// The application profile of CWinApp: settings kept in one INI file that the application names
// (lmr uses "Setting\Quillmere.ini"). A relative name is taken from the program folder, as the
// private-profile functions do. Every write goes to the file at once.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <string>

class CWinAppProfile {
public:
    CWinAppProfile() = default;
    explicit CWinAppProfile(LPCTSTR iniPath) : m_path(iniPath ? iniPath : "") {}

    void SetPath(LPCTSTR iniPath) { m_path = iniPath ? iniPath : ""; }
    LPCTSTR GetPath() const { return m_path.c_str(); }

    // The value, of any length, or lpszDefault ("" when null) when the entry is absent.
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr) const;
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault) const;
    // Binary data written by WriteProfileBinary, in a new[] block the caller frees with delete[].
    // FALSE (with *ppData null and *pBytes 0) when the entry is absent, empty or not in that form.
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, BYTE** ppData, UINT* pBytes) const;

    // A null lpszEntry deletes the section, a null lpszValue the entry.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    // Each byte becomes two letters: 'A' plus its low four bits, then 'A' plus its high four bits.
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);

private:
    std::string m_path;
};
