#include "tools/demo_market/demo_settings.h"

#include "common/config/uo_config_base.h"

#include <cstdio>
#include <string>

const std::vector<int>& DemoServedChannels() {
    static const std::vector<int> channels = {1, 2, 4, 5};
    return channels;
}

std::string DemoServerName(int channel) {
    return std::string(ChannelName(channel)) + "-演示";
}

bool WriteDemoServerSettings(uint16_t port) {
    CUOConfigBase settings;
    for (const int channel : DemoServedChannels()) {
        const std::string name = DemoServerName(channel);
        ServerRecord server;
        ClearServerRecord(server);
        std::snprintf(server.szName, sizeof server.szName, "%s", name.c_str());
        std::snprintf(server.szAddress, sizeof server.szAddress, "127.0.0.1");
        server.wPort = port;
        if (settings.WriteServerRecord(name.c_str(), server, nullptr) == 0)
            return false;
    }
    // A file without a site record keeps no current server: start one.
    SiteRecord site;
    ClearSiteRecord(site);
    if (settings.ReadSitePublicInfo(site, nullptr) == 0 && settings.WriteSitePublicInfo(site, nullptr) == 0)
        return false;
    for (const int channel : DemoServedChannels())
        if (settings.SaveCurrentServer(DemoServerName(channel).c_str(), channel, nullptr) == 0)
            return false;
    return true;
}
