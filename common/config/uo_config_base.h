#pragma once
// The settings object over "Communication.ini": server lists per market channel with the current
// choice, the site record, proxy records, reconnect switches and the per-section account, proxy
// and dial-up keys. Other settings objects derive from it and only change the file it works on.
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/base/modules.h"
#include "platform/base/win_types.h"

// One server entry of a section's keyed list.
struct ServerEntry {
    CString strName;
    CString strAddress;
    int nPort = 8001;
    CString strHttpVirtualPath;
};

struct ProxySettings {
    CString strUser;
    CString strPassword;
    CString strAddress;
    int nPort = 1080;
    int nType = 0; // 0 SOCKS, 1 HTTP
};

struct AccountSettings {
    CString strUser;
    CString strPassword;
    BOOL bSavePassword = FALSE;
};

// The word that begins the names of a channel's servers ("期货", "资讯", ...); "行情" for the quotes
// channel and any channel without a word of its own.
LPCSTR ChannelName(int nChannel);
// The market a data channel serves (行情, 期货, 外汇, 港股, 外盘), as titles name it; empty for the
// information, trading and unknown channels.
LPCSTR MarketChannelWord(int nChannel);

class CUOConfigBase {
public:
    CUOConfigBase();
    virtual ~CUOConfigBase();
    CUOConfigBase(const CUOConfigBase&) = delete;
    CUOConfigBase& operator=(const CUOConfigBase&) = delete;

    virtual int ReadInt(LPCSTR lpszSection, LPCSTR lpszKey, int nDefault);
    virtual int WriteInt(LPCSTR lpszSection, LPCSTR lpszKey, int nValue);
    virtual CString ReadString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszDefault);
    virtual int WriteString(LPCSTR lpszSection, LPCSTR lpszKey, LPCSTR lpszText);
    // The caller frees *ppData with delete[].
    virtual int ReadBytes(LPCSTR lpszSection, LPCSTR lpszKey, BYTE** ppData, int* pnLength);
    virtual int WriteBytes(LPCSTR lpszSection, LPCSTR lpszKey, const BYTE* pData, int nLength);
    virtual CString GetFileName();

    // Records; a null file means GetFileName().
    int ReadSitePublicInfo(SiteRecord& site, LPCSTR lpszFile);
    int WriteSitePublicInfo(const SiteRecord& site, LPCSTR lpszFile);
    int GetSiteVersion();
    void SetSiteVersion(int nVersion);
    int GetDefaultChannel();
    int ReadServerRecord(LPCSTR lpszName, ServerRecord& record, int nChannel, LPCSTR lpszFile);
    int WriteServerRecord(LPCSTR lpszName, const ServerRecord& record, LPCSTR lpszFile);
    int ListServers(CStringArray& arrNames, int nChannel, LPCSTR lpszFile);
    int PickRandomServer(ServerRecord& record, int nChannel, LPCSTR lpszFile);
    int PickNextServer(LPCSTR lpszCurrent, ServerRecord& record, int nChannel, LPCSTR lpszFile);
    int SaveCurrentServer(LPCSTR lpszName, int nChannel, LPCSTR lpszFile);
    int GetCurrentServerRecord(ServerRecord& record, int nChannel, SiteRecord* pSite, LPCSTR lpszFile);
    int ReadProxyRecord(LPCSTR lpszName, ProxyRecord& record, LPCSTR lpszFile);
    int WriteProxyRecord(LPCSTR lpszName, const ProxyRecord& record, LPCSTR lpszFile);
    int ListProxySections(CStringArray& arrNames, LPCSTR lpszFile);

    // Keyed entries of one section, every key with the process-wide prefix.
    int ReadServerEntry(LPCSTR lpszSection, ServerEntry& entry, int nIndex);
    int ReadServerEntryAuto(LPCSTR lpszSection, ServerEntry& entry, int nIndex);
    void WriteServerEntry(LPCSTR lpszSection, const ServerEntry* pEntry, int nIndex);
    int GetServerCount(LPCSTR lpszSection);
    void SetServerCount(LPCSTR lpszSection, int nCount);
    void SetCurrentServer(LPCSTR lpszSection, LPCSTR lpszText);
    void SetCurrentServer(LPCSTR lpszSection, int nValue);
    int ReadInfoServer(LPCSTR lpszSection, BYTE* pRecord, int nIndex);
    void DeleteInfoServer(LPCSTR lpszSection, const BYTE* pRecord, int nIndex);
    int ReadProxySettings(LPCSTR lpszSection, ProxySettings& settings);
    void WriteProxySettings(LPCSTR lpszSection, const ProxySettings* pSettings);
    int ReadAccount(LPCSTR lpszSection, AccountSettings& account, int nIndex);
    void WriteAccount(LPCSTR lpszSection, const AccountSettings& account, int nIndex);
    int GetDialEntry(LPCSTR lpszSection, CString& strEntry);
    void SetDialEntry(LPCSTR lpszSection, LPCSTR lpszEntry);
    int BindDialLibrary();

    // The system's Internet settings in the registry store; nKind 1 HTTP, 0 SOCKS, -1 either.
    static int ReadSystemProxy(ProxySettings& settings, int nKind);
    static int ReadSystemAutodial(DWORD& dwNoNetAutodial, CString& strProfile);

    // The four switches of "行情站点信息" in the settings folder's "Communication.ini".
    static BOOL ReadAutoReconnect();
    static void WriteAutoReconnect(BOOL bOn);
    static BOOL ReadReconnectToBackup();
    static void WriteReconnectToBackup(BOOL bOn);
    static BOOL ReadUseSystemNetSettings();
    static void WriteUseSystemNetSettings(BOOL bOn);
    static BOOL ReadAutoSelectSite();
    static void WriteAutoSelectSite(BOOL bOn);

    // Makes lpszPath the application's profile file when it is not empty and differs from the path
    // set last; TRUE when the file was changed. Without an application nothing changes.
    static BOOL SetAppProfileFile(LPCSTR lpszPath);

    static const int kAnyChannel = 20;

protected:
    HMODULE m_hDialLibrary = nullptr;
    CString m_strFileName;

private:
    CString FileOrDefault(LPCSTR lpszFile);
    CString PrefixedKey(LPCSTR lpszSuffix, int nIndex = -1) const;
    CString CurrentSectionOf(LPCSTR lpszSection);
};
