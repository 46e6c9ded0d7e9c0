/*
 * Remembers a panel size for each market class and carries the sizes between m_records and binary
 * values in a profile file. Load adds what the file holds to the map, Query and Store work on the
 * map alone, and nothing reaches the file until Save. Query has an answer for an unknown class
 * too: it adopts the caller's current size and remembers it.
 */
#include "lmr/ui/panel_sizes_by_market_class.h"

#include "common/config/user_path.h"
#include "platform/base/app_profile.h"
#include "platform/base/profile.h"
#include "platform/window/win_app.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The room for all key names of the section together; names that do not fit are cut off and their
// sizes are not loaded.
constexpr DWORD kKeyListRoom = 8192;

} // namespace

CString PanelSizesByMarketClass::ProfileFile() {
    // The application's own profile name comes first, then the program's name with ".ini"; the
    // settings folder serves when there is no application object. Load and Save both ask here, so
    // they meet in the same file.
    if (CWinApp* app = AfxGetApp()) {
        if (app->m_pszProfileName != nullptr && app->m_pszProfileName[0] != '\0')
            return app->m_pszProfileName;
        return CString(app->m_pszExeName != nullptr ? app->m_pszExeName : "app") + ".ini";
    }
    return GetUserPath(kUserPathSettings, 0) + "Vellotrix.ini";
}

void PanelSizesByMarketClass::Load() {
    const CString file = ProfileFile();
    std::vector<char> keys(kKeyListRoom, '\0');
    ::GetPrivateProfileString(kSection, nullptr, "", keys.data(), kKeyListRoom, file);
    const CWinAppProfile profile(file);
    // Asking without a key name returns all names of the section, each ended by a zero, with an
    // empty name after the last. Stepping by length plus one reaches the next name, and the empty
    // one ends the loop.
    for (const char* key = keys.data(); *key != '\0'; key += std::strlen(key) + 1) {
        const auto marketClass = static_cast<WORD>(std::atoi(key));
        // atoi gives 0 for a name that is not a number, so such keys are passed over, and so is
        // class 0 itself.
        if (marketClass == 0)
            continue;
        BYTE* data = nullptr;
        UINT length = 0;
        if (!profile.GetProfileBinary(kSection, key, &data, &length))
            continue;
        // The buffer belongs to the caller; owning it here frees it also when the length check
        // below skips the record.
        const std::unique_ptr<BYTE[]> owned(data);
        // A value of another size is ignored, since the copy below reads exactly one record.
        if (length != sizeof(PanelSizeRecord))
            continue;
        PanelSizeRecord record;
        std::memcpy(&record, data, sizeof record);
        m_records[marketClass] = record;
    }
}

void PanelSizesByMarketClass::Save() const {
    CWinAppProfile profile(ProfileFile());
    for (const auto& [marketClass, record] : m_records) {
        CString key;
        // The class is written in decimal, as Load reads it back: 0x1100 becomes "4352".
        key.Format("%d", marketClass);
        // The write call takes a pointer to non-const bytes, while the records are const in this
        // method, so a copy is handed over.
        PanelSizeRecord copy = record;
        profile.WriteProfileBinary(kSection, key, reinterpret_cast<BYTE*>(&copy), sizeof copy);
    }
}

SIZE PanelSizesByMarketClass::Query(WORD marketClass, SIZE current) {
    const auto found = m_records.find(marketClass);
    if (found == m_records.end()) {
        Store(marketClass, current);
        return current;
    }
    return SIZE{found->second.width, found->second.height};
}

void PanelSizesByMarketClass::Store(WORD marketClass, SIZE size) {
    m_records[marketClass] = PanelSizeRecord{static_cast<LONG>(size.cx), static_cast<LONG>(size.cy)};
}
