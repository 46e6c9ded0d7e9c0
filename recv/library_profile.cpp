#include "recv/library_profile.h"

#include "common/config/uo_config_base.h"

#include <mutex>
#include <strings.h>

namespace {

std::mutex g_profileLock;

// Guarded by g_profileLock; empty until first used.
CString& profileFile() {
    static CString file;
    if (file.IsEmpty())
        file = CUOConfigBase().GetFileName();
    return file;
}

} // namespace

int SetProfileFileName(LPCSTR path) {
    if (!path || !*path)
        return 0;
    std::lock_guard<std::mutex> guard(g_profileLock);
    CString& file = profileFile();
    if (strcasecmp(file, path) == 0)
        return 0;
    file = path;
    return 1;
}

CString LibraryProfileFile() {
    std::lock_guard<std::mutex> guard(g_profileLock);
    return profileFile();
}
