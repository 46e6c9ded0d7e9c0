/*
 * Prepares server and site records and fills one server record from another, with the account
 * taken from either the source or the site. The records are plain bytes, so they are cleared and
 * copied with memset and memcpy, and the build checks the server record's offsets.
 */
#include "common/config/server_record.h"

#include <cstddef>
#include <cstring>

// A field added or resized would fail the build here instead of shifting the stored bytes.
static_assert(offsetof(ServerRecord, bSavePassword) == 192);
static_assert(offsetof(ServerRecord, szUser) == 193);
static_assert(offsetof(ServerRecord, szPassword) == 257);
static_assert(offsetof(ServerRecord, wPort) == 338);
static_assert(offsetof(ServerRecord, wFlags) == 340);
static_assert(offsetof(ServerRecord, wSaveMarker) == 352);
static_assert(offsetof(ServerRecord, dwServerKind) == 354);
static_assert(offsetof(ServerRecord, szOldAddress) == 358);
static_assert(offsetof(ServerRecord, nVersion) == 830);
static_assert(offsetof(ServerRecord, szAddress) == 834);

ServerRecord& ClearServerRecord(ServerRecord& record) {
    memset(&record, 0, sizeof(record));
    record.nVersion = 1;
    return record;
}

SiteRecord& ClearSiteRecord(SiteRecord& site) {
    memset(&site, 0, sizeof(site));
    site.nVersion = 1;
    return site;
}

int CopyServerRecord(ServerRecord* pDest, const ServerRecord* pSource, const SiteRecord* pSite) {
    // Checked before anything is written, so the destination stays untouched; pDest itself must
    // not be null. Fields that are not copied, such as flags and version, keep their values.
    if (pSource == nullptr)
        return 0;
    memcpy(pDest->szName, pSource->szName, sizeof(pDest->szName));
    memcpy(pDest->szAddress, pSource->szAddress, sizeof(pDest->szAddress));
    pDest->wPort = pSource->wPort;
    if (pSite != nullptr && pSite->bUseSiteAccount) {
        memcpy(pDest->szUser, pSite->szUser, sizeof(pDest->szUser));
        memcpy(pDest->szPassword, pSite->szPassword, sizeof(pDest->szPassword));
        pDest->bSavePassword = pSite->bSavePassword;
    } else {
        memcpy(pDest->szUser, pSource->szUser, sizeof(pDest->szUser));
        memcpy(pDest->szPassword, pSource->szPassword, sizeof(pDest->szPassword));
        pDest->bSavePassword = pSource->bSavePassword;
    }
    return 1;
}
