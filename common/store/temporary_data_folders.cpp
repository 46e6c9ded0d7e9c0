#include "common/store/temporary_data_folders.h"

#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/store/local_data_path.h"
#include "platform/base/native_path.h"

#include <filesystem>
#include <string>

namespace {

constexpr int kIntradayFilesKind = 18;
constexpr int kTempDataKind = 34;
// The user's own folders: blocks, pages, settings.
constexpr int kKeptKinds[] = {0, 3, 4, 5, 27, 50};

// The folder as the file system resolves it, with a trailing separator, so that comparing prefixes
// compares whole folder names.
std::string Resolved(const CString& folder) {
    std::error_code error;
    std::filesystem::path path =
        std::filesystem::weakly_canonical(platform::NativePath(static_cast<LPCSTR>(folder)), error);
    std::string text =
        (error ? std::filesystem::path(platform::NativePath(static_cast<LPCSTR>(folder))) : path)
            .lexically_normal()
            .string();
    if (text.empty() || text.back() != '/')
        text += '/';
    return text;
}

bool Holds(const std::string& outer, const std::string& inner) {
    return inner.compare(0, outer.size(), outer) == 0;
}

} // namespace

bool IsKeptDataFolder(const CString& folder) {
    if (folder.IsEmpty())
        return true;
    const std::string candidate = Resolved(folder);
    for (const CString& root : {AfterCloseDataRoot(), IntradayDataRoot()}) {
        const std::string kept = Resolved(root);
        if (Holds(candidate, kept) || Holds(kept, candidate))
            return true;
    }
    if (Holds(candidate, Resolved(GetAppPath())))
        return true;
    for (int kind : kKeptKinds) {
        const std::string kept = Resolved(GetUserPath(kind, 0));
        if (Holds(candidate, kept) || Holds(kept, candidate))
            return true;
    }
    return false;
}

bool DeleteTemporaryDataFolder(const CString& folder) {
    if (IsKeptDataFolder(folder))
        return false;
    // A folder that is itself a link goes as the link: what it points to is not the program's.
    std::string link = platform::NativePath(static_cast<LPCSTR>(folder));
    while (link.size() > 1 && link.back() == '/')
        link.pop_back();
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(link, error))) {
        std::filesystem::remove(link, error);
        return true;
    }
    CUOTools::DeleteDirectoryTree(folder);
    return true;
}

void ClearTemporaryDataFolders() {
    DeleteTemporaryDataFolder(GetUserPath(kIntradayFilesKind, 0));
    DeleteTemporaryDataFolder(GetUserPath(kTempDataKind, 0));
}
