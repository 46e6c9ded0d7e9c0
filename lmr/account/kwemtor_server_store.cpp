#include "lmr/account/kwemtor_server_store.h"

#include "common/config/server_record.h"
#include "common/config/uo_config_base.h"
#include "platform/base/profile.h"

#include <cstring>

namespace {

constexpr int kTradingChannel = 7;

template <size_t N> void PutText(char (&field)[N], const std::string& text) {
    std::memset(field, 0, N);
    std::strncpy(field, text.c_str(), N - 1);
}

template <size_t N> std::string FieldText(const char (&field)[N]) {
    return KwemtorFieldText(field, N);
}

KwemtorServerEntry ServerEntryOf(const CString& name, const ServerRecord& record) {
    KwemtorServerEntry entry{};
    SetKwemtorServerName(entry, static_cast<LPCSTR>(name));
    PutText(entry.address, FieldText(record.szAddress));
    entry.port = record.wPort;
    entry.flag = static_cast<BYTE>(record.wFlags);
    return entry;
}

KwemtorProxyEntry ProxyEntryOf(const CString& name, const ProxyRecord& record) {
    KwemtorProxyEntry entry{};
    SetKwemtorProxyName(entry, static_cast<LPCSTR>(name));
    entry.flag = static_cast<BYTE>(record.nType);
    PutText(entry.address, FieldText(record.szAddress));
    entry.port = static_cast<DWORD>(record.nPort);
    PutText(entry.userName, FieldText(record.szUser));
    PutText(entry.password, FieldText(record.szPassword));
    return entry;
}

ProxyRecord ProxyRecordOf(const KwemtorProxyEntry& entry) {
    ProxyRecord record{};
    PutText(record.szUser, KwemtorFieldText(entry.userName, sizeof entry.userName));
    PutText(record.szPassword, KwemtorFieldText(entry.password, sizeof entry.password));
    PutText(record.szAddress, KwemtorFieldText(entry.address, sizeof entry.address));
    record.nPort = static_cast<LONG>(entry.port);
    record.nType = entry.flag;
    return record;
}

bool SameProxy(const ProxyRecord& a, const ProxyRecord& b) {
    return FieldText(a.szAddress) == FieldText(b.szAddress) && a.nPort == b.nPort &&
           FieldText(a.szUser) == FieldText(b.szUser);
}

void DeleteSections(const CStringArray& names, LPCSTR lpszFile) {
    for (int i = 0; i < names.GetSize(); ++i)
        WritePrivateProfileString(names[i], nullptr, nullptr, lpszFile);
}

} // namespace

KwemtorServerList ReadKwemtorServerStore(LPCSTR lpszFile) {
    CUOConfigBase config;
    SiteRecord site;
    ClearSiteRecord(site);
    config.ReadSitePublicInfo(site, lpszFile);
    KwemtorServerList list;
    CStringArray names;
    config.ListServers(names, kTradingChannel, lpszFile);
    const CString current = ServerNameText(site.szCurServer7);
    for (int i = 0; i < names.GetSize(); ++i) {
        ServerRecord record;
        ClearServerRecord(record);
        config.ReadServerRecord(names[i], record, kTradingChannel, lpszFile);
        if (names[i] == current)
            list.selectedServer = static_cast<int>(list.servers.size());
        list.servers.push_back(ServerEntryOf(names[i], record));
    }
    CStringArray proxies;
    config.ListProxySections(proxies, lpszFile);
    for (int i = 0; i < proxies.GetSize(); ++i) {
        ProxyRecord record{};
        config.ReadProxyRecord(proxies[i], record, lpszFile);
        if (site.bUseSiteProxy && list.proxyInUse < 0 && SameProxy(record, site.proxy))
            list.proxyInUse = static_cast<int>(list.proxies.size());
        list.proxies.push_back(ProxyEntryOf(proxies[i], record));
    }
    return list;
}

void WriteKwemtorServerStore(const KwemtorServerList& list, LPCSTR lpszFile) {
    CUOConfigBase config;
    CStringArray names;
    config.ListServers(names, kTradingChannel, lpszFile);
    DeleteSections(names, lpszFile);
    CStringArray proxies;
    config.ListProxySections(proxies, lpszFile);
    DeleteSections(proxies, lpszFile);
    for (const KwemtorServerEntry& entry : list.servers) {
        const std::string name = KwemtorStoredServerName(entry);
        ServerRecord record;
        ClearServerRecord(record);
        PutText(record.szName, name);
        PutText(record.szAddress, KwemtorFieldText(entry.address, sizeof entry.address));
        record.wPort = static_cast<WORD>(entry.port);
        record.wFlags = entry.flag;
        config.WriteServerRecord(name.c_str(), record, lpszFile);
    }
    for (const KwemtorProxyEntry& entry : list.proxies)
        config.WriteProxyRecord(KwemtorStoredProxyName(entry).c_str(), ProxyRecordOf(entry), lpszFile);
    SiteRecord site;
    ClearSiteRecord(site);
    config.ReadSitePublicInfo(site, lpszFile);
    if (!list.proxies.empty()) {
        const size_t current = list.proxyInUse >= 0 ? static_cast<size_t>(list.proxyInUse) : 0;
        site.proxy = ProxyRecordOf(list.proxies[current]);
    }
    site.bUseSiteProxy = list.proxyInUse >= 0 ? 1 : 0;
    config.WriteSitePublicInfo(site, lpszFile);
}
