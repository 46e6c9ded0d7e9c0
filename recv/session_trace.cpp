#include "recv/session_trace.h"

#include "common/config/file_name_check.h"
#include "common/config/user_path.h"
#include "platform/base/profile.h"
#include "recv/library_profile.h"
#include "platform/base/native_path.h"
#include "platform/base/win_time.h"

#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <unistd.h>

namespace {

constexpr char kSection[] = "行情站点信息";
constexpr char kDefaultTraceName[] = "CommData.dat";
// "HqLog\" of the program folder.
constexpr int kTraceFolderKind = 41;
constexpr size_t kHeadBytes = 13;
const BYTE kSeparator[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

struct SecretWindows {
    std::mutex lock;
    std::set<HWND> windows;
};

SecretWindows& secretWindows() {
    static SecretWindows marked;
    return marked;
}

} // namespace

void SetSecretTrafficWindow(HWND hWnd, bool bSecret) {
    if (!hWnd)
        return;
    SecretWindows& marked = secretWindows();
    std::lock_guard guard(marked.lock);
    if (bSecret)
        marked.windows.insert(hWnd);
    else
        marked.windows.erase(hWnd);
}

bool IsSecretTrafficWindow(HWND hWnd) {
    SecretWindows& marked = secretWindows();
    std::lock_guard guard(marked.lock);
    return marked.windows.count(hWnd) != 0;
}

namespace {

// The trace file is a name inside the log folder: the setting comes from a file that a server's
// answer or another program may have written, so it never names a path of its own.
std::string tracePath(LPCSTR configured) {
    return (GetUserPath(kTraceFolderKind, 0) + (IsSafeFileName(configured) ? configured : kDefaultTraceName))
        .GetString();
}

// Created or emptied, never through a symbolic link planted in the log folder, and readable by
// this user alone: the packets it keeps are the user's.
std::FILE* openTraceFile(const std::string& path) {
    const int fd = open(platform::NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                        0600);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (!file)
        close(fd);
    return file;
}

} // namespace

SessionTrace::SessionTrace() {
    // The library's own configuration file, which the host may have named at initialisation.
    const CString file = LibraryProfileFile();
    m_level = static_cast<int>(GetPrivateProfileInt(kSection, "写通信", 0, file));
    char name[MAX_PATH] = {};
    GetPrivateProfileString(kSection, "写通信文件", kDefaultTraceName, name, sizeof name, file);
    m_path = tracePath(name);
}

SessionTrace::~SessionTrace() {
    if (m_file)
        std::fclose(m_file);
}

void SessionTrace::Write(char direction, const BYTE* data, size_t length, bool secret) {
    if (!On())
        return;
    if (!m_file) {
        // Emptied on the first packet of the session.
        m_file = openTraceFile(m_path);
        if (!m_file)
            return;
    }
    SYSTEMTIME now;
    GetLocalTime(&now);
    char line[96];
    const int date = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
    const int time = now.wHour * 10000 + now.wMinute * 100 + now.wSecond;
    const int n =
        std::snprintf(line, sizeof line, "%c: %d-%d : %d : ", direction, date, time, static_cast<int>(length));
    // The line goes without its last character.
    std::fwrite(line, 1, static_cast<size_t>(std::max(n - 1, 0)), m_file);
    const size_t shown = (m_level == 2 && !secret) ? length : std::min(length, kHeadBytes);
    std::fwrite(data, 1, shown, m_file);
    std::fwrite(kSeparator, 1, sizeof kSeparator, m_file);
    std::fflush(m_file);
}
