/*
 * Screens a section name by its bytes and by the names already present; an empty name passes the
 * first check.
 */
#include "recv/section_name_check.h"

#include "common/config/ini_file.h"

bool IsUsableSectionName(const CString& strName) {
    for (int i = 0; i < strName.GetLength(); ++i) {
        // Unsigned, so bytes from 0x80 up, as in GBK text, don't count as control characters.
        const auto ch = static_cast<unsigned char>(strName[i]);
        if (ch == '[' || ch == ']' || ch < 0x20 || ch == 0x7F)
            return false;
    }
    return true;
}

bool IsSectionNameTaken(LPCSTR lpszFile, const CString& strName) {
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, lpszFile);
    for (INT_PTR i = 0; i < sections.GetSize(); ++i)
        if (sections[i].CompareNoCase(strName) == 0)
            return true;
    return false;
}
