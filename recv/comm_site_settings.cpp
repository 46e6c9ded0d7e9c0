#include "recv/comm_site_settings.h"

#include "common/config/uo_config_base.h"
#include "common/stock/fixed_text.h"
#include "recv/dlg_add_hq_server.h"
#include "recv/library_profile.h"
#include "recv/text_fields.h"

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
        return FixedFieldText(field, kWidth);
    const BYTE channel = static_cast<BYTE>(currentServerField(nChannel) + 1);
    const CString name = MakeChannelServerName(channel, lpszName ? lpszName : "");
    // The last byte stays zero, so the field always ends within its width.
    PutTextInField(field, kWidth, name);
    if (bWrite)
        SaveCommSettingsSite();
    return CString();
}
