/*
 * Answers each question afresh from the communication manager's connections, the site record in
 * the settings file and the fixed mapping of server kinds to channels; no state is kept here.
 */
#include "common/config/channel_queries.h"

#include "common/config/channel_routing.h"
#include "common/config/comm_connection.h"
#include "common/config/comm_data_manager.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"

bool IsChannelOnline(int channel) {
    CCommConnection* connection = GetCommDataManager().FindConnectedChannel(channel);
    return connection != nullptr && connection->IsConnected() && connection->QueryConnected() != 0;
}

SHORT CountOnlineChannels() {
    return static_cast<SHORT>(GetCommDataManager().CountConnected());
}

bool IsConfiguredServerKind(int type, int kind) {
    SiteRecord site;
    ResetSitePublicInfo(site);
    CUOConfigBase config;
    if (config.ReadSitePublicInfo(site, nullptr) == 0)
        return true;
    const int configured = GetSiteDefaultChannel(site);
    // An explicit kind is itself a channel number and makes type irrelevant: with site channel 2,
    // kind 2 is true even for type 258, whose channel is 1.
    if (kind != -1)
        return kind == configured;
    return ChannelOfServerKind(type) == configured;
}

CString GetServerKindName(int type) {
    const int channel = ChannelOfServerKind(type);
    // Channel 0 means the type has no channel, so the manager is not asked for a connection.
    CCommConnection* connection = channel != 0 ? GetCommDataManager().GetConnection(channel) : nullptr;
    return connection != nullptr ? ServerNameText(connection->Record().szName) : CString("未知");
}
