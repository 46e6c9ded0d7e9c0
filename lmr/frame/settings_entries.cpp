#include "lmr/frame/settings_entries.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"

namespace {

// The entry of one section: by key, or the index-th entry with a value, counting index down over
// the section's entries so a walk over several sections goes on where this one ended.
CString FindInSection(const CString& path, LPCSTR section, int& index, CString* keyOut, LPCSTR key) {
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

} // namespace

CString GetIniEntry(LPCSTR file, int index, CString* keyOut, LPCSTR section, LPCSTR key) {
    return FindInSection(GetUserPath(kUserPathSettings, 0) + file, section, index, keyOut, key);
}

CString GetIniEntryAnySection(LPCSTR file, int index, CString* keyOut, CString* sectionOut, LPCSTR key) {
    const CString path = GetUserPath(kUserPathSettings, 0) + file;
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, path);
    for (INT_PTR s = 0; s < sections.GetSize(); ++s) {
        const CString entry = FindInSection(path, sections[s], index, keyOut, key);
        if (entry.IsEmpty())
            continue;
        if (sectionOut != nullptr)
            *sectionOut = sections[s];
        return entry;
    }
    return CString();
}
