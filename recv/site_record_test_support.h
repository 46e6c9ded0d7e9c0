#pragma once
// Test support of the communication site record a profile keeps: read as the library reads it, and
// changed in place.
#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"
#include "recv/library_profile.h"

#include <functional>

namespace site_record_testing {

// The site record the profile holds (the library's own unless another is named), read over a cleared
// record.
inline SiteRecord StoredSite(const CString& file = LibraryProfileFile()) {
    SiteRecord site;
    ClearSiteRecord(site);
    CUOConfigBase().ReadSitePublicInfo(site, file);
    return site;
}

// Reads the profile's site record, lets change edit it, and writes it back.
inline void ChangeStoredSite(const std::function<void(SiteRecord&)>& change,
                             const CString& file = LibraryProfileFile()) {
    SiteRecord site = StoredSite(file);
    change(site);
    CUOConfigBase().WriteSitePublicInfo(site, file);
}

} // namespace site_record_testing
