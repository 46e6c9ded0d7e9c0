#pragma once
// The small questions other windows ask about the market channels before they send: whether a
// channel is online, how many are, which server kind the site connects, and a kind's server name.
#include "common/config/server_record.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

// A connected channel (the channel's own, else the first connected one) holds a session that the
// communication library reports as connected.
bool IsChannelOnline(int channel);
SHORT CountOnlineChannels();
// Every request goes to the channel of its server kind: the program always connects one server per
// market channel.
constexpr bool IsMultiServerMode() {
    return true;
}
// Against the site record of "Communication.ini": kind -1 asks whether type (a login server type,
// 258 for the quotes) is the type of the site's kind, any other kind whether it is that kind. A file
// that cannot be read answers true.
bool IsConfiguredServerKind(int type, int kind);
// The server name of the connection of the login server type's channel; "未知" for a type of no
// channel or a channel without a connection.
CString GetServerKindName(int type);
// The site record as a fresh one: every byte zero and version 1.
inline SiteRecord& ResetSitePublicInfo(SiteRecord& site) {
    return ClearSiteRecord(site);
}
// The program never runs as a server manager.
constexpr bool IsServerManagerMode() {
    return false;
}
