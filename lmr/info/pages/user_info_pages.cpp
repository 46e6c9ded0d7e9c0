/*
 * Finds the value of page n by walking the sections and keys of an ini file and counting the
 * filled ones.
 */
#include "lmr/info/pages/user_info_pages.h"

#include "common/config/ini_file.h"

CString ReadUserInfoPage(const CString& file, int n) {
    if (n < 0)
        return CString();
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, file);
    int counted = 0;
    for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
        CStringArray keys;
        ReadIniKeyNames(sections[s], keys, file);
        for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
            const CString value = ReadIniStringDefault(sections[s], keys[k], "", file);
            if (value.IsEmpty())
                continue;
            // The count rises after the comparison, so n = 0 takes the first filled value.
            if (counted++ == n)
                return value;
        }
    }
    return CString();
}
