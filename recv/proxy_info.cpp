#include "recv/proxy_info.h"

#include "recv/connect_record.h"

ProxyInfo ProxyInfoFromRecord(const ProxyRecord& record) {
    ProxyInfo info;
    info.user = FieldText(record.szUser, sizeof(record.szUser));
    info.password = FieldText(record.szPassword, sizeof(record.szPassword));
    info.address = FieldText(record.szAddress, sizeof(record.szAddress));
    info.port = record.nPort;
    info.kind = record.nType;
    return info;
}

ProxyInfo ProxyInfoFromSettings(const ProxySettings& settings) {
    ProxyInfo info;
    info.user = settings.strUser.GetString();
    info.password = settings.strPassword.GetString();
    info.address = settings.strAddress.GetString();
    info.port = settings.nPort;
    info.kind = settings.nType;
    return info;
}

std::unique_ptr<ProxyInfo> SelectProxy(const SiteRecord& site) {
    if (site.bUseSystemNetSettings) {
        ProxySettings system;
        if (CUOConfigBase::ReadSystemProxy(system, -1))
            return std::make_unique<ProxyInfo>(ProxyInfoFromSettings(system));
        return nullptr;
    }
    if (site.bUseSiteProxy)
        return std::make_unique<ProxyInfo>(ProxyInfoFromRecord(site.proxy));
    return nullptr;
}

bool ProxyKindHasHandshake(LONG kind) {
    return kind == kProxySocks4 || kind == kProxyHttpConnect || kind == kProxySocks5 || kind == kProxySocks4A;
}
