// The server sections of a login reply. A server value is "address:port", optionally followed by
// ",default flag", ",item 3" and ",item 4"; a default flag other than 0 makes the server its
// channel's default.
#include "lmr/settings/login_reply_rules.h"

#include "common/config/channel_queries.h"
#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/server_record.h"
#include "common/config/site_record.h"
#include "common/config/uo_config_base.h"
#include "platform/base/file_functions.h"

#include <cstdlib>
#include <cstring>

namespace login_reply {

namespace {

constexpr char kAuthFile[] = "userCheckAddr.cfg";
constexpr char kAuthSection[] = "TCP/IP";
constexpr char kAddressWord[] = "Address";
constexpr char kSyncKey[] = "行情-客户端所有地址和服务器同步";
// Server names begin with a channel word of two GBK characters and a "-".
constexpr int kChannelWordBytes = 4;
constexpr LONG kServerRecordVersion = 1;
// The channels whose servers a reply names: 行情, 期货, 资讯, 外汇, 港股, 外盘.
constexpr int kReplyChannels = 6;

// "address:port" and the further comma items; false when the value has no port part.
struct ServerValue {
    CString address;
    CString port;
    CStringArray items;
};

bool ReadServerValue(const CString& value, ServerValue& out) {
    out.items = SplitAt(value, ",");
    const CStringArray hostAndPort = SplitAt(out.items[0], ":");
    if (hostAndPort.GetSize() < 2)
        return false;
    out.address = hostAndPort[0];
    out.port = hostAndPort[1];
    return true;
}

bool MakesDefault(const ServerValue& value) {
    return value.items.GetSize() > 1 && std::atoi(value.items[1]) != 0;
}

// The channel a server name begins with; 0 for another word or a name without "-" after it.
int ChannelOfServer(const CString& name) {
    if (name.GetLength() <= kChannelWordBytes || name[kChannelWordBytes] != '-')
        return 0;
    for (int channel = 1; channel <= kReplyChannels; ++channel)
        if (std::strncmp(name, ChannelName(channel), kChannelWordBytes) == 0)
            return channel;
    return 0;
}

void CopyField(char* field, size_t size, const CString& text) {
    std::strncpy(field, text, size - 1);
}

CString CommunicationFile() {
    const CString configured = GetCommIniPath();
    return configured.IsEmpty() ? SettingsFile("Communication.ini") : configured;
}

// Only the site record stays: the servers of earlier logins go. The new file is written beside the
// old one and renamed over it, so the file is never missing or half written.
void KeepOnlySiteRecord(CUOConfigBase& config, const CString& file) {
    SiteRecord site;
    ResetSitePublicInfo(site);
    config.ReadSitePublicInfo(site, file);
    const CString fresh = file + ".new";
    DeleteFile(fresh);
    if (config.WriteSitePublicInfo(site, fresh) != 0)
        MoveFileEx(fresh, file, MOVEFILE_REPLACE_EXISTING);
    DeleteFile(fresh);
}

void SetChannelDefaultServer(CUOConfigBase& config, int channel, const CString& name, const CString& file) {
    SiteRecord site;
    ResetSitePublicInfo(site);
    config.ReadSitePublicInfo(site, file);
    std::memset(site.szCurServer[channel - 1], 0, sizeof(site.szCurServer[channel - 1]));
    CopyField(site.szCurServer[channel - 1], sizeof(site.szCurServer[channel - 1]), name);
    config.WriteSitePublicInfo(site, file);
}

void WriteServer(CUOConfigBase& config, const CString& name, const ServerValue& value, const CString& file) {
    ServerRecord record;
    std::memset(&record, 0, sizeof(record));
    CopyField(record.szName, sizeof(record.szName), name);
    if (value.items.GetSize() > 2)
        CopyField(record.szUser, sizeof(record.szUser), value.items[2]);
    if (value.items.GetSize() > 3)
        CopyField(record.szPassword, sizeof(record.szPassword), value.items[3]);
    record.wPort = static_cast<WORD>(std::atoi(value.port));
    record.nVersion = kServerRecordVersion;
    CopyField(record.szAddress, sizeof(record.szAddress), value.address);
    config.WriteServerRecord(record.szName, record, file);
}

} // namespace

void ApplyAuthServers(const CString& section, const CStringArray& keys, const CString& replyFile) {
    const CString file = SettingsFile(kAuthFile);
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CString value = ReadValue(section, keys[i], replyFile);
        const int at = keys[i].Find(kAddressWord);
        ServerValue server;
        if (value.IsEmpty() || at < 0 || !ReadServerValue(value, server))
            continue;
        const int number = std::atoi(static_cast<LPCSTR>(keys[i]) + at + std::strlen(kAddressWord));
        CString name;
        name.Format("Address%i", number);
        WriteIniString(kAuthSection, name, server.address, file);
        name.Format("Port%i", number);
        WriteIniString(kAuthSection, name, server.port, file);
        if (MakesDefault(server))
            WriteIniInt(kAuthSection, "默认项", number, file);
    }
}

void ApplyQuoteServers(const CString& section, const CStringArray& keys, const CString& replyFile) {
    const CString file = CommunicationFile();
    CUOConfigBase config;
    for (int i = 0; i < keys.GetSize(); ++i) {
        if (keys[i].GetLength() > kChannelWordBytes && keys[i][kChannelWordBytes] == '-' &&
            keys[i].CompareNoCase(kSyncKey) == 0 && !ReadValue(section, keys[i], replyFile).IsEmpty()) {
            KeepOnlySiteRecord(config, file);
            break;
        }
    }
    for (int i = 0; i < keys.GetSize(); ++i) {
        const CString value = ReadValue(section, keys[i], replyFile);
        const int channel = ChannelOfServer(keys[i]);
        ServerValue server;
        if (value.IsEmpty() || channel == 0 || !ReadServerValue(value, server))
            continue;
        WriteServer(config, keys[i], server, file);
        if (MakesDefault(server))
            SetChannelDefaultServer(config, channel, keys[i].Left(sizeof(ServerRecord::szName) - 1), file);
    }
}

} // namespace login_reply
