// The communication settings file ("Communication.ini") as the channels and the login read it: the
// input is the file, then the site record, every channel's servers and current server, the proxies,
// and the keyed server entry, account, proxy and information server of the site section. A server's
// site settings are merged into this file, so its records are outside bytes.
#include <stdlib.h>

#include <cstdint>
#include <string>

#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "tools/fuzz/fuzz_program_folder.h"

namespace {

constexpr const char* kSiteSection = "行情站点信息";
constexpr int kChannels[] = {1, 2, 3, 4, 5, 6, 7, 20};

// The passwords are read through the secret store, whose key lives in the registry folder: a folder
// of the run's own, never the user's.
void UseFuzzRegistryFolder() {
    static const bool made = [] {
        char pattern[] = "/tmp/communication_settings_registry_XXXXXX";
        const char* folder = mkdtemp(pattern);
        return folder != nullptr && setenv("LMR_REGISTRY_DIR", folder, 1) == 0;
    }();
    (void)made;
}

void ReadChannel(CUOConfigBase& config, int channel, const CString& file) {
    CStringArray names;
    const int count = config.ListServers(names, channel, file);
    ServerRecord record;
    ClearServerRecord(record);
    config.GetCurrentServerRecord(record, channel, nullptr, file);
    if (count > 0)
        config.PickNextServer(names[count - 1], record, channel, file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("communication_settings_fuzz");
    UseFuzzRegistryFolder();
    const CString file = GetUserPath(kUserPathSettings, 0) + "Communication.ini";
    WriteFuzzInput(file, data, size);
    CUOConfigBase config;
    SiteRecord site;
    ClearSiteRecord(site);
    config.ReadSitePublicInfo(site, file);
    config.GetDefaultChannel();
    for (const int channel : kChannels)
        ReadChannel(config, channel, file);
    CStringArray proxies;
    config.ListProxySections(proxies, file);
    for (int i = 0; i < proxies.GetSize(); ++i) {
        ProxyRecord proxy;
        config.ReadProxyRecord(proxies[i], proxy, file);
    }
    ServerEntry entry;
    config.ReadServerEntry(kSiteSection, entry, -1);
    config.ReadServerEntryAuto(kSiteSection, entry, 0);
    AccountSettings account;
    config.ReadAccount(kSiteSection, account, -1);
    ProxySettings proxySettings;
    config.ReadProxySettings(kSiteSection, proxySettings);
    BYTE infoServer[324];
    config.ReadInfoServer(kSiteSection, infoServer, -1);
    return 0;
}
