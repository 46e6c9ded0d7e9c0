#include "common/config/site_record.h"

#include "platform/base/resting_state.h"

#include <cstddef>
#include <cstring>
#include <string>

static_assert(offsetof(SiteRecord, bReReadOnFirstRetry) == 768);
static_assert(offsetof(SiteRecord, cDefaultChannel) == 776);
static_assert(offsetof(SiteRecord, bUseSystemNetSettings) == 784);
static_assert(offsetof(SiteRecord, bUseDialEntry) == 785);
static_assert(offsetof(SiteRecord, szDialEntry) == 786);
static_assert(offsetof(SiteRecord, bUseSiteProxy) == 914);
static_assert(offsetof(SiteRecord, szConfirmedUser) == 915);
static_assert(offsetof(SiteRecord, szConfirmedPassword) == 947);
static_assert(offsetof(SiteRecord, nOldProxyPort) == 1060);
static_assert(offsetof(SiteRecord, szUser) == 1068);
static_assert(offsetof(SiteRecord, bSavePassword) == 1196);
static_assert(offsetof(SiteRecord, bLoginMode) == 1197);
static_assert(offsetof(SiteRecord, bSaveAccount) == 1198);
static_assert(offsetof(SiteRecord, cLineType) == 1199);
static_assert(offsetof(SiteRecord, bRandomServer7) == 1203);
static_assert(offsetof(SiteRecord, cDefaultChannel7) == 1204);
static_assert(offsetof(SiteRecord, hTradeWindow) == 1206);
static_assert(offsetof(SiteRecord, nVersion) == 1210);
static_assert(offsetof(SiteRecord, proxy) == 1214);
static_assert(offsetof(SiteRecord, szCurServer7) == 1478);

signed char GetSiteDefaultChannel(SiteRecord& site) {
    signed char sum = 0;
    for (signed char part : site.cDefaultChannel)
        sum = static_cast<signed char>(sum + part);
    if (sum <= 0) {
        site.cDefaultChannel[0] = 1;
        return 1;
    }
    return sum;
}

SiteRecord& GetSharedSiteRecord() {
    static SiteRecord site{};
    return site;
}

namespace {

// The application's copy lives as long as the program, filled when the settings are read.
const platform::RestingState kSharedSiteRecordState(
    "shared site record",
    [] {
        static const SiteRecord unset{};
        return std::memcmp(&GetSharedSiteRecord(), &unset, sizeof unset) ? std::string("filled") : std::string();
    },
    [] { GetSharedSiteRecord() = SiteRecord{}; });

} // namespace
