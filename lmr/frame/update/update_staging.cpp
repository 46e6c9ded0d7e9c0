#include "lmr/frame/update/update_staging.h"

#include "lmr/frame/update/update_file_lists.h"
#include "lmr/frame/update/url_file_download.h"

#include "common/config/file_digest.h"
#include "common/config/program_logs.h"
#include "common/config/user_path.h"
#include "platform/base/modules.h"
#include "platform/base/native_path.h"

#include <filesystem>
#include <system_error>

namespace {

// The program's largest files are its libraries, some tens of megabytes.
constexpr size_t kMostFileBytes = 256u << 20;

const ServerUpdateFileInfo* FindRecord(const UpdateFileLists& lists, const CString& name) {
    for (const ServerUpdateFileInfo& record : lists.server)
        if (record.name.CompareNoCase(name) == 0)
            return &record;
    return nullptr;
}

// The address of a file that lies beside the list.
CString AddressBeside(const CString& listAddress, const CString& name) {
    const int query = listAddress.FindOneOf("?#");
    const CString path = query >= 0 ? listAddress.Left(query) : listAddress;
    return path.Left(path.ReverseFind('/') + 1) + name;
}

// The file a release names, as this platform names it: a program without its ".exe".
CString ProgramPath(const CString& windowsName) {
    return platform::ProgramFilePath(static_cast<LPCSTR>(windowsName), ".exe", "").c_str();
}

bool Matches(const CString& path, const ServerUpdateFileInfo& record) {
    return IsSha256Text(record.sha256) && FileSha256(path).CompareNoCase(record.sha256) == 0;
}

void EmptyStagingFolder() {
    std::error_code error;
    std::filesystem::remove_all(platform::NativePath(static_cast<LPCSTR>(UpdateStagingFolder())), error);
}

CString Refuse(const CString& name) {
    WriteRunLog(CString("升级文件校验失败, 不升级: ") + name);
    EmptyStagingFolder();
    return CString();
}

} // namespace

CString UpdateStagingFolder() {
    return GetUserPath(kUserPathSettings, 0) + "UpdateFiles\\";
}

CString StageVerifiedRelease(const UpdateFileLists& lists, const CString& listAddress,
                             const CString& updaterName) {
    EmptyStagingFolder();
    if (listAddress.Left(8).CompareNoCase("https://") != 0)
        return Refuse(listAddress);
    const ServerUpdateFileInfo* updater = FindRecord(lists, updaterName);
    if (updater == nullptr)
        return Refuse(updaterName);
    const CString folder = UpdateStagingFolder();
    CreateDirectories(folder, TRUE);
    CString started = ProgramPath(updaterName);
    for (const ServerUpdateFileInfo& record : lists.server) {
        if (!FindLocalFileRecord(lists, record).needsUpdate)
            continue;
        const CString staged = ProgramPath(folder + record.name);
        if (!IsSha256Text(record.sha256) ||
            !DownloadUrlToFile(AddressBeside(listAddress, record.name), staged, kMostFileBytes) ||
            !Matches(staged, record))
            return Refuse(record.name);
        if (&record == updater) {
            // The checked updater runs from where it was staged.
            std::error_code error;
            std::filesystem::permissions(static_cast<LPCSTR>(staged), std::filesystem::perms::owner_exec,
                                         std::filesystem::perm_options::add, error);
            started = staged;
        }
    }
    if (!Matches(started, *updater))
        return Refuse(updaterName);
    return started;
}
