#pragma once
// The site-wide record of the communication settings ("站点公共信息"): current servers per channel,
// reconnect and market switches, the shared account and the site proxy. It is stored as letter
// pairs, so the byte layout is fixed.
#include "platform/base/win_types.h"

#pragma pack(push, 1)
struct ProxyRecord {
    char szUser[64];
    char szPassword[64];
    char szAddress[128];
    LONG nPort;
    LONG nType; // 0 SOCKS, 1 HTTP
};
static_assert(sizeof(ProxyRecord) == 264);

struct SiteRecord {
    char szCurServer[6][128];       // channels 1 to 6
    BYTE bReReadOnFirstRetry;       // 768
    BYTE bUseSiteAccount;           // 769
    BYTE bRandomServer[6];          // 770: channels 1 to 6
    signed char cDefaultChannel[6]; // 776: their sum is the channel to connect
    BYTE byReserved1;               // 782
    BYTE bFromLoginServerList;      // 783
    // The login page's last web-confirmed account lives in space that was reserved here, because
    // 1478 onwards holds the trading channel's current server.
    char szConfirmedUser[32];     // 784
    char szConfirmedPassword[32]; // 816: empty in the file; the secret store holds it
    BYTE byReserved2[66];         // 848
    BYTE bUseSiteProxy;           // 914
    char szOldProxyUser[64];      // 915: the proxy of version-0 records
    char szOldProxyPassword[64];  // 979
    char szOldProxyAddress[17];   // 1043
    LONG nOldProxyPort;           // 1060
    LONG nOldProxyType;           // 1064
    char szUser[64];              // 1068
    char szPassword[64];          // 1132
    BYTE bSavePassword;           // 1196
    BYTE bLoginMode;              // 1197: 1 account login, 0 guest
    BYTE bSaveAccount;            // 1198: the login page's "保存账号"
    BYTE byReserved3[4];          // 1199
    BYTE bRandomServer7;          // 1203
    BYTE byReserved4[6];          // 1204
    LONG nVersion;                // 1210
    ProxyRecord proxy;            // 1214
    char szCurServer7[128];       // 1478
};
static_assert(sizeof(SiteRecord) == 1606);
#pragma pack(pop)

// The channel the frames connect: the sum of the six default-channel bytes, kept in a signed byte.
// A sum of 0 or below sets the first byte to 1 and gives channel 1.
signed char GetSiteDefaultChannel(SiteRecord& site);

// The process-wide copy the application reads before the channels are created and after every
// login; the reconnect timer reads it.
SiteRecord& GetSharedSiteRecord();
