#pragma once
// The proxy a socket session goes through: the session's own copy of a proxy record, kept until
// the handshake is done.
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "recv/proxy_kind.h"

#include <memory>
#include <string>

struct ProxyInfo {
    std::string user;
    std::string password;
    std::string address;
    LONG port = 0;
    LONG kind = kProxySocks4;
    // The Basic credentials of the forwarding kinds, computed on first use.
    std::string basicCredentials;
};

ProxyInfo ProxyInfoFromRecord(const ProxyRecord& record);
ProxyInfo ProxyInfoFromSettings(const ProxySettings& settings);

// The proxy the site's settings choose for a new connection: the system's when the site follows
// the platform's network settings and the system names one; else the site's default proxy when
// its proxy switch is on; else none.
std::unique_ptr<ProxyInfo> SelectProxy(const SiteRecord& site);

// Whether a kind answers a handshake before the connection carries packets.
bool ProxyKindHasHandshake(LONG kind);
