#include "lmr/account/device_serial.h"

#include "common/config/user_path.h"
#include "lmr/account/web_login_state.h"
#include "lmr/settings/public_data.h"
#include "platform/base/win_time.h"

#include <cstdlib>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

namespace {

constexpr char kSerialSection[] = "唯一标识";
constexpr char kUserSettingsFile[] = "UserSeting\\UserSeting.ini";
constexpr int kHardwareAddressLength = 6;

CString userSettingsFile() {
    return GetUserPath(kUserPathSettings, 0) + kUserSettingsFile;
}

// A loopback adapter's address is all zeros and names no machine.
bool isMachineAddress(const sockaddr_ll& link) {
    if (link.sll_halen != kHardwareAddressLength)
        return false;
    for (int i = 0; i < kHardwareAddressLength; ++i)
        if (link.sll_addr[i] != 0)
            return true;
    return false;
}

// Time, ticks and a random number: unique enough when the machine shows no hardware address.
CString stampPart() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    CString part;
    part.Format("%04d%02d%02d%02d%02d%02d-%08X-%04X", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                now.wSecond, static_cast<unsigned>(GetTickCount()), static_cast<unsigned>(std::rand() % 32768));
    return part;
}

} // namespace

bool GetMacAddressText(CString& strMac) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto& link = *reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (!isMachineAddress(link))
            continue;
        strMac.Format("%02X-%02X-%02X-%02X-%02X-%02X", link.sll_addr[0], link.sll_addr[1], link.sll_addr[2],
                      link.sll_addr[3], link.sll_addr[4], link.sll_addr[5]);
        found = true;
    }
    freeifaddrs(list);
    return found;
}

CString GetDeviceSerial() {
    CString serial;
    GetPublicData()->ReadSetting(kSerialSection, "序列号", &serial, userSettingsFile(), CString());
    CString mac;
    const bool hasMac = GetMacAddressText(mac);
    if (hasMac && !serial.IsEmpty() && serial.Find(mac) < 0)
        serial.Empty();
    if (serial.IsEmpty()) {
        const CString first = hasMac ? mac : stampPart();
        serial.Format("%s-%s", static_cast<LPCSTR>(first), static_cast<LPCSTR>(stampPart()));
        GetPublicData()->WriteSetting(kSerialSection, "序列号", serial, userSettingsFile(), CString());
        GetPublicData()->WriteSetting(kSerialSection, "初次安装", "1", userSettingsFile(), CString());
    }
    GetWebLoginState().deviceSerial = serial;
    return serial;
}
