#include "lmr/frame/settings_entries.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

CString GetIniEntry(LPCSTR file, int index, CString* keyOut, LPCSTR section, LPCSTR key) {
    const CString path = GetUserPath(kUserPathSettings, 0) + file;
    CStringArray keys;
    ReadIniKeyNames(section, keys, path);
    for (INT_PTR i = 0; i < keys.GetSize(); ++i) {
        const CString entry = ReadIniText(section, keys[i], "", path);
        if (entry.IsEmpty())
            continue;
        if (key != nullptr && *key != '\0' ? keys[i].CompareNoCase(key) == 0 : index-- == 0) {
            if (keyOut != nullptr)
                *keyOut = keys[i];
            return entry;
        }
    }
    return CString();
}
