/*
 * Keeps one panel size per market class in a map and carries it to and from a section of a profile
 * file. Load fills the map from the file, Query and Store touch the map alone, and Save writes
 * every record back. On file the key is the class in decimal, so 0x1000 is written as 4096.
 */
#include "lmr/ui/lvl2_panel_sizes.h"

#include "common/config/user_path.h"
#include "platform/base/app_profile.h"
#include "platform/base/profile.h"
#include "platform/window/win_app.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr DWORD kKeyListRoom = 8192;

} // namespace

CString Lvl2PanelSizes::ProfileFile() {
    if (CWinApp* app = AfxGetApp()) {
        if (app->m_pszProfileName != nullptr && app->m_pszProfileName[0] != '\0')
            return app->m_pszProfileName;
        return CString(app->m_pszExeName != nullptr ? app->m_pszExeName : "app") + ".ini";
    }
    return GetUserPath(kUserPathSettings, 0) + "Vellotrix.ini";
}

void Lvl2PanelSizes::Load() {
    const CString file = ProfileFile();
    // The key names come back one after another, each ended by a null, with an empty string last;
    // that empty string stops the loop below.
    std::vector<char> keys(kKeyListRoom, '\0');
    ::GetPrivateProfileString(kSection, nullptr, "", keys.data(), kKeyListRoom, file);
    const CWinAppProfile profile(file);
    for (const char* key = keys.data(); *key != '\0'; key += std::strlen(key) + 1) {
        // A key that does not start with a number gives 0, which is skipped as no market class.
        const auto marketClass = static_cast<WORD>(std::atoi(key));
        if (marketClass == 0)
            continue;
        BYTE* data = nullptr;
        UINT length = 0;
        if (!profile.GetProfileBinary(kSection, key, &data, &length))
            continue;
        // Owned from here, so the buffer is freed on the length mismatch as well.
        const std::unique_ptr<BYTE[]> owned(data);
        if (length != sizeof(Lvl2PanelSize))
            continue;
        Lvl2PanelSize record;
        std::memcpy(&record, data, sizeof record);
        m_records[marketClass] = record;
    }
}

void Lvl2PanelSizes::Save() const {
    CWinAppProfile profile(ProfileFile());
    for (const auto& [marketClass, record] : m_records) {
        CString key;
        key.Format("%d", marketClass);
        Lvl2PanelSize copy = record;
        profile.WriteProfileBinary(kSection, key, reinterpret_cast<BYTE*>(&copy), sizeof copy);
    }
}

// The first query for a class also inserts the current size as its record, so later queries return
// that one.
SIZE Lvl2PanelSizes::Query(WORD marketClass, SIZE current) {
    const auto found = m_records.find(marketClass);
    if (found == m_records.end()) {
        Store(marketClass, current);
        return current;
    }
    return SIZE{found->second.width, found->second.height};
}

void Lvl2PanelSizes::Store(WORD marketClass, SIZE size) {
    m_records[marketClass] = Lvl2PanelSize{static_cast<LONG>(size.cx), static_cast<LONG>(size.cy)};
}
