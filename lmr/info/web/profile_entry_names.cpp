#include "lmr/info/web/profile_entry_names.h"

#include "platform/window/win_app.h"

std::vector<CString> ReadProfileEntryNames(LPCSTR section) {
    // Without an entry name the profile answers every name of the section, each ended by a zero.
    const CString list = AfxGetApp()->GetProfileString(section, nullptr, "");
    std::vector<CString> names;
    for (int start = 0; start < list.GetLength();) {
        const CString name(list.GetString() + start);
        if (!name.IsEmpty())
            names.push_back(name);
        start += name.GetLength() + 1;
    }
    return names;
}
