#pragma once
// One server of a market channel as "Communication.ini" stores it and as the communication library
// receives it on connect. Stored as letter pairs, so the byte layout is fixed; the library also
// writes its connection fields into the record while it is connected.
#include "common/config/site_record.h"
#include "common/stock/fixed_text.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <cstring>

#pragma pack(push, 1)
struct ServerRecord {
    char szName[128];       // 0: begins with the channel's name
    BYTE byReserved1[64];   // 128
    BYTE bSavePassword;     // 192
    char szUser[64];        // 193
    char szPassword[64];    // 257
    BYTE byReserved2[17];   // 321
    WORD wPort;             // 338
    WORD wFlags;            // 340
    DWORD dwNotifyWindow;   // 342
    DWORD dwHandleAddress;  // 346: where the library stores the connection handle
    BYTE byReserved3[2];    // 350
    WORD wSaveMarker;       // 352: 100 asks for the record to be written back
    DWORD dwServerKind;     // 354
    char szOldAddress[128]; // 358: the address of version-0 records
    BYTE byReserved4[344];  // 486: library fields (connection counter, login data, extras)
    LONG nVersion;          // 830
    char szAddress[128];    // 834
};
#pragma pack(pop)
static_assert(sizeof(ServerRecord) == 962);

// All zero, version 1.
ServerRecord& ClearServerRecord(ServerRecord& record);
SiteRecord& ClearSiteRecord(SiteRecord& site);

// Name, address and port from the source; the account from the site record when one is given and
// it asks for the site account for every server, else from the source. 0 for a null source.
int CopyServerRecord(ServerRecord* pDest, const ServerRecord* pSource, const SiteRecord* pSite);

// Server names fill their 128 characters without a terminator when full.
inline CString ServerNameText(const char (&name)[128]) {
    return FixedFieldText(name, sizeof name);
}
