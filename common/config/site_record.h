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
    BYTE bUseSystemNetSettings;     // 784: the platform's autodial profile and system proxy
    BYTE bUseDialEntry;             // 785
    char szDialEntry[128];          // 786
    BYTE bUseSiteProxy;             // 914
    // Records of version 0 kept the proxy here; the upgrade moves it to `proxy` and clears the
    // space, which version-1 records use for the login page's last web-confirmed account (its
    // old place at 1478 holds the trading channel's current server).
    union {
        struct {
            char szOldProxyUser[64];     // 915
            char szOldProxyPassword[64]; // 979
            char szOldProxyAddress[17];  // 1043
            LONG nOldProxyPort;          // 1060
            LONG nOldProxyType;          // 1064
        };
        struct {
            char szConfirmedUser[32];     // 915
            char szConfirmedPassword[32]; // 947: empty in the file; the secret store holds it
        };
    };
    char szUser[64];                // 1068
    char szPassword[64];            // 1132
    BYTE bSavePassword;             // 1196
    BYTE bLoginMode;                // 1197: 1 account login, 0 guest
    BYTE bSaveAccount;              // 1198: the login page's "保存账号"
    signed char cLineType;          // 1199
    BYTE bAskLineTypeAtStart;       // 1200
    BYTE byReserved3[2];            // 1201
    BYTE bRandomServer7;            // 1203
    signed char cDefaultChannel7;   // 1204: channel 7's main-login byte
    BYTE byReserved4;               // 1205
    DWORD hTradeWindow;             // 1206: the trade window's handle, 0 for none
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
