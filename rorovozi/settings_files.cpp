#include "rorovozi/settings_files.h"

#include <algorithm>

#include "common/messages/leading_number.h"
#include "platform/base/profile.h"
#include "platform/base/secret_store.h"
#include "rorovozi/instrument_list.h"
#include "rorovozi/profile_reading.h"
#include "rorovozi/request_text.h"

namespace {

constexpr int kMaxServers = 100;
constexpr unsigned kErrorKeysSize = 512;
constexpr unsigned kErrorValueSize = 128;
constexpr char kExchange[] = "exchange";
constexpr char kGuestName[] = "游客";

struct Ports {
    std::string a, b, c;
};

Ports readPorts(const TradingContext& context) {
    return {ReadProfileText(kExchange, "porta", "8078", context.UrlConfigPath),
            ReadProfileText(kExchange, "portb", "8186", context.UrlConfigPath),
            ReadProfileText(kExchange, "portc", "8178", context.UrlConfigPath)};
}

std::string replacedBy(const std::string& own, const std::string& common) {
    return common.empty() ? own : common;
}

ServerEntry readServer(const TradingContext& context, const std::string& section, int addrType) {
    ServerEntry server;
    server.AddrType = addrType;
    server.Name = ReadProfileText(section, "Name", "", context.ConfigPath);
    server.OrderAddress = replacedBy(ReadProfileText(section, "OrderAddress", "", context.ConfigPath),
                                     ReadProfileText(kExchange, "OAddress", "", context.UrlConfigPath));
    server.InfoAddress = replacedBy(ReadProfileText(section, "InfoAddress", "", context.ConfigPath),
                                    ReadProfileText(kExchange, "IAddress", "", context.UrlConfigPath));
    const std::string account =
        AccountTextFromStore(ReadProfileText(section, "Account", "", context.ConfigPath));
    size_t bar = account.find('|');
    if (bar == std::string::npos) {
        server.SavedPassword = account;
    } else {
        server.SavedUserId = account.substr(0, bar);
        server.SavedPassword = account.substr(bar + 1);
    }
    Ports ports = readPorts(context);
    server.PortA = ports.a;
    server.PortB = ports.b;
    server.PortC = ports.c;
    return server;
}

void loadErrorTexts(TradingContext& context) {
    for (const std::string& key : ReadProfileKeys("Error", context.ConfigPath, kErrorKeysSize))
        context.ErrorTexts[LeadingNumber(key)] =
            ReadProfileText("Error", key, "", context.ConfigPath, kErrorValueSize);
}

// Empty when the value was altered or the store's key is gone.
std::string unprotected(const std::string& stored) {
    std::string plain;
    return platform::UnprotectSecret(stored, plain) ? plain : std::string();
}

} // namespace

std::string StoredAccountText(const std::string& plain) {
    return platform::ProtectSecret(plain);
}

std::string AccountTextFromStore(const std::string& stored) {
    return platform::IsProtectedSecret(stored) ? unprotected(stored) : DecodeRequestText(stored);
}

std::string MainAccountFromStore(const std::string& stored) {
    return platform::IsProtectedSecret(stored) ? unprotected(stored) : stored;
}

void LoadTradingSettings(TradingContext& context) {
    context.Servers.clear();
    for (int n = 0; n < kMaxServers; ++n) {
        const std::string section = "ServerInfo" + std::to_string(n);
        const int addrType = static_cast<int>(
            GetPrivateProfileInt(section.c_str(), "AddrType", -1, context.ConfigPath.c_str()));
        if (addrType == -1)
            break;
        context.Servers.push_back(readServer(context, section, addrType));
    }
    context.SessionKey.clear();
    context.ServerIndex =
        static_cast<int>(GetPrivateProfileInt("Default", "ServerID", 0, context.ConfigPath.c_str()));
    LoadInstrumentList(context);
    loadErrorTexts(context);
}

void LoadAccountIdentity(TradingContext& context) {
    context.UserId =
        MainAccountFromStore(ReadProfileText("ServerInfo0", "LmrAccount", "", context.ConfigPath));
    const std::string mobile = ReadProfileText("ServerInfo0", "Mobile", "", context.ConfigPath);
    context.NickName = ReadProfileText("ServerInfo0", "NickName", "", context.ConfigPath);
    context.UserId.erase(std::remove(context.UserId.begin(), context.UserId.end(), ' '),
                         context.UserId.end());
    context.Password = context.UserId;
    Ports ports = readPorts(context);
    context.PortA = ports.a;
    context.PortB = ports.b;
    context.PortC = ports.c;
    if (context.NickName.empty())
        context.NickName = mobile.empty() ? kGuestName : mobile;
}

void SaveLogin(TradingContext& context) {
    const std::string section = "ServerInfo" + std::to_string(context.ServerIndex);
    WritePrivateProfileString(section.c_str(), "Account",
                              StoredAccountText(context.UserId + "|" + context.Password).c_str(),
                              context.ConfigPath.c_str());
    WritePrivateProfileString("Default", "ServerID", std::to_string(context.ServerIndex).c_str(),
                              context.ConfigPath.c_str());
    if (context.ServerIndex >= 0 && static_cast<size_t>(context.ServerIndex) < context.Servers.size()) {
        ServerEntry& server = context.Servers[static_cast<size_t>(context.ServerIndex)];
        server.SavedUserId = context.UserId;
        server.SavedPassword = context.Password;
    }
}

std::string MappedSymbol(const TradingContext& context, int number) {
    return ReadProfileText("map", std::to_string(number), "AUDUSD", context.ConfigPath);
}
