#include "tools/demo_market/demo_settings.h"

#include "common/config/uo_config_base.h"

#include <cstdio>

namespace {

constexpr int kQuotesChannel = 1;

} // namespace

bool WriteDemoServerSettings(uint16_t port) {
    CUOConfigBase settings;
    ServerRecord server;
    ClearServerRecord(server);
    std::snprintf(server.szName, sizeof server.szName, "%s", kDemoServerName);
    std::snprintf(server.szAddress, sizeof server.szAddress, "127.0.0.1");
    server.wPort = port;
    if (settings.WriteServerRecord(kDemoServerName, server, nullptr) == 0)
        return false;
    // A file without a site record keeps no current server: start one.
    SiteRecord site;
    ClearSiteRecord(site);
    if (settings.ReadSitePublicInfo(site, nullptr) == 0 && settings.WriteSitePublicInfo(site, nullptr) == 0)
        return false;
    return settings.SaveCurrentServer(kDemoServerName, kQuotesChannel, nullptr) != 0;
}
