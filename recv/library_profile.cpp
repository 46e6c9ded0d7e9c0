#include "recv/library_profile.h"

#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"

#include <mutex>
#include <strings.h>

namespace {

std::mutex g_profileLock;

// Guarded by g_profileLock. The file the host names, else the program's own; both belong to the
// program folder they were chosen in, and a program moved to another folder reads its own there.
struct Profile {
    CString file;
    CString programFolder;
};

CString& profileFile() {
    static Profile state;
    if (state.file.IsEmpty() || state.programFolder != GetAppPath()) {
        state.programFolder = GetAppPath();
        state.file = CUOConfigBase().GetFileName();
    }
    return state.file;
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
