/*
 * Works out a site's address and cookie domain from a fixed row of defaults and the settings that
 * override them.
 */
#include "lmr/info/pages/operator_sites.h"

#include "lmr/settings/public_data.h"

namespace {

struct SiteRow {
    const char* section;
    const char* key;
    const char* defaultServer;
    const char* path;
    // The domain setting's default; null for a page without cookies.
    const char* defaultDomain;
};

// Rows stand in the order of OperatorSite, whose value is the index.
constexpr SiteRow kSites[] = {
    {"xueyuan", "xueyuan", "xueyuan.lmrquote.com", "/lmr/lmr.html", nullptr},
    {"dayi", "dayi", "dayi.lmrquote.com", "/question", "dayi.lmrquote.com"},
    {"dovrel", "dovrel", "dovrel.lmrquote.com", "/community/index", "dovrel.lmrquote.com"},
};

const SiteRow& RowOf(OperatorSite site) {
    return kSites[static_cast<int>(site)];
}

CString SettingOr(const SiteRow& row, LPCSTR key, LPCSTR fallback) {
    const CString value = GetPublicData()->GetUrl(row.section, key);
    return value.IsEmpty() ? CString(fallback) : value;
}

} // namespace

CString OperatorSiteAddress(OperatorSite site) {
    const SiteRow& row = RowOf(site);
    const CString configured = GetPublicData()->GetUrl(row.section, row.key);
    if (!configured.IsEmpty())
        return configured;
    return "https://" + SettingOr(row, "server", row.defaultServer) + row.path;
}

// A null default ends it before the settings are read, so a configured domain can't give that page
// cookies.
CString OperatorSiteCookieDomain(OperatorSite site) {
    const SiteRow& row = RowOf(site);
    return row.defaultDomain == nullptr ? CString() : SettingOr(row, "domain", row.defaultDomain);
}
