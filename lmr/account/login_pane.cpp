// The login page's pane: which page it shows (an advert of "Adinfo.ini" or the configured picture
// page, else the fallback page when the fetched text looks like an error page).
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/config/web_text.h"
#include "lmr/account/property_page_login.h"
#include "lmr/account/web_service_settings.h"
#include "lmr/settings/public_data.h"
#include "platform/base/clock.h"

#include <cstdlib>

namespace {

constexpr int kUserSettingsKind = 50;
constexpr int kPaneClickCode = 5;
constexpr int kMinPageText = 10;
constexpr char kNoAdvertTag[] = "-1";

CString advertSetting(LPCSTR lpszKey) {
    CString value;
    GetPublicData()->ReadSetting("登录连接", lpszKey, &value, GetUserPath(kUserSettingsKind, 0) + "Adinfo.ini", CString());
    return value;
}

CString picturePage() {
    return WebServiceAddress("denglu", "picture");
}

// A page that says its navigation was cancelled or asks for a reload is an error page.
bool looksLikeErrorPage(const CString& strText) {
    return strText.GetLength() < kMinPageText || strText.Find("导航已取消") > 0 || strText.Find("刷新该网页") > 0;
}

} // namespace

CString CPropertyPageLogin::GetLoginAdvertUrl(CString& strTag) {
    const int count = std::atoi(advertSetting("个数"));
    if (count <= 0)
        return picturePage();
    std::srand(static_cast<unsigned>(platform::Clock().NowMicros() / 1000000));
    const int chosen = std::rand() % count;
    CString key;
    key.Format("网站%d", chosen);
    const CString address = advertSetting(key);
    if (address.IsEmpty()) {
        strTag = kNoAdvertTag;
        return picturePage();
    }
    strTag.Format("%d", chosen);
    return address;
}

void CPropertyPageLogin::SetUpPane(const ControlItem& place) {
    if (!m_pPane) {
        if (!LoginPaneFactory)
            return;
        m_pPane.reset(LoginPaneFactory(this, place.rect));
        if (!m_pPane)
            return;
    }
    CString tag = kNoAdvertTag;
    CString address = GetLoginAdvertUrl(tag);
    if (address.IsEmpty())
        address = place.text;
    m_pPane->SetClickCode(kPaneClickCode, tag);
    if (!IsOpenableWebAddress(address) || looksLikeErrorPage(HttpGetText(address)))
        address = LoginPaneFallbackAddress();
    if (IsOpenableWebAddress(address))
        m_pPane->Navigate(address);
}
