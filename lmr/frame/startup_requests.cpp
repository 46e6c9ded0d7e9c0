#include "lmr/frame/startup_requests.h"

#include "lmr/frame/setting_bundles.h"

#include "common/config/channel_routing.h"
#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/config/user_path.h"
#include "common/stock/data_head.h"
#include "platform/base/byte_fields.h"
#include "platform/base/file_functions.h"
#include "platform/base/native_path.h"

#include <sys/stat.h>

#include <cstring>
#include <ctime>

namespace {

constexpr WORD kChannelThreeStampType = 0x0B01;
constexpr BYTE kChannelThreeBits = 3 << 2;
constexpr int kStampValueOffset = 20;
constexpr SHORT kBundleCount = 33;

struct DataFile {
    WORD type;
    const char* name;
};

constexpr DataFile kDataFiles[] = {{0x0806, "sysblock"}, {0x0803, "default.PWR"}, {0x0801, "curfinance.fin"}};

StartupRequest MakeHead(WORD type, BYTE serial, SHORT count, size_t size) {
    StartupRequest record(size, 0);
    AskDataHead head{};
    head.type = type;
    head.serial = serial;
    head.count = count;
    std::memcpy(record.data(), &head, sizeof head);
    return record;
}

CString SettingsFile(LPCSTR name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}

// The local file's modification date as YYYYMMDD; 0 when it is missing.
LONG FileDate(const CString& path) {
    struct stat status {};
    if (::stat(platform::NativePath(static_cast<LPCSTR>(path)).c_str(), &status) != 0)
        return 0;
    std::tm local{};
    localtime_r(&status.st_mtime, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

} // namespace

StartupRequest MakeStampRequest(WORD type, BYTE serial, LONG value) {
    StartupRequest record = MakeHead(type, serial, 1, kStampRequestSize);
    if (type == kChannelThreeStampType)
        record[offsetof(AskDataHead, channel)] = kChannelThreeBits;
    WriteField<LONG>(record.data(), kStampValueOffset, value);
    return record;
}

StartupRequest MakeBundleRequest(LPCSTR name, BYTE serial, LONG stamp, int folderKind) {
    StartupRequest record = MakeHead(kBundleRequestType, serial, kBundleCount, kBundleRequestSize);
    WriteField<LONG>(record.data(), kBundleRequestStampOffset, stamp);
    std::strncpy(reinterpret_cast<char*>(record.data()) + kBundleRequestNameOffset, name,
                 kBundleRequestNameWidth - 1);
    WriteField<LONG>(record.data(), kBundleRequestKindOffset, folderKind);
    return record;
}

std::vector<StartupRequest> BuildStartupDataRequests(int serverKind, BYTE serial) {
    std::vector<StartupRequest> requests;
    const CString profile = ProgramProfileFile();
    for (const SettingBundle& bundle : kSettingBundles) {
        const bool held = ::GetFileAttributes(SettingsFile(bundle.name)) != INVALID_FILE_ATTRIBUTES;
        const LONG stamp = held ? ReadIniIntDefault("LastUpdated", bundle.name, 0, profile) : 0;
        requests.push_back(MakeBundleRequest(bundle.name, serial, stamp, bundle.folderKind));
    }
    for (const DataFile& file : kDataFiles)
        if (const LONG date = FileDate(SettingsFile(file.name)); date != 0)
            requests.push_back(MakeStampRequest(file.type, serial, date));
    for (StartupRequest& request : requests)
        SetRequestChannel(request.data(), static_cast<int>(request.size()), serverKind);
    return requests;
}
