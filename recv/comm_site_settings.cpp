#include "recv/comm_site_settings.h"

#include "common/config/uo_config_base.h"
#include "recv/dlg_add_hq_server.h"
#include "recv/library_profile.h"

#include <cstring>

namespace {

constexpr int kFirstOwnField = 2;
constexpr int kLastOwnField = 6;

int currentServerField(int nChannel) {
    return nChannel >= kFirstOwnField && nChannel <= kLastOwnField ? nChannel - 1 : 0;
}

} // namespace

SiteRecord& CommSettingsSite() {
    static SiteRecord site{};
    return site;
}

void LoadCommSettingsSite() {
    CUOConfigBase().ReadSitePublicInfo(CommSettingsSite(), LibraryProfileFile());
}

void SaveCommSettingsSite() {
    CUOConfigBase().WriteSitePublicInfo(CommSettingsSite(), LibraryProfileFile());
}

CString SetCurrentServerName(int nChannel, BOOL bSet, LPCSTR lpszName, BOOL bWrite) {
    char* field = CommSettingsSite().szCurServer[currentServerField(nChannel)];
    constexpr size_t kWidth = sizeof CommSettingsSite().szCurServer[0];
    if (!bSet)
        return CString(field, static_cast<int>(strnlen(field, kWidth)));
    const BYTE channel = static_cast<BYTE>(currentServerField(nChannel) + 1);
    const CString name = MakeChannelServerName(channel, lpszName ? lpszName : "");
    std::memset(field, 0, kWidth);
    // The last byte stays zero, so the field always ends within its width.
    std::strncpy(field, name, kWidth - 1);
    if (bWrite)
        SaveCommSettingsSite();
    return CString();
}
