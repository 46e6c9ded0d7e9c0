#include "platform/base/locked_rewrite.h"

#include "platform/base/last_error.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A folder only we may use: created 0700, and refused when someone else owns it or it is a link.
bool ensurePrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid();
}

// The user's runtime folder when there is a usable one, else a private folder under /tmp.
bool lockFolder(std::string& folder) {
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    folder = runtime && *runtime ? std::string(runtime) + "/lmr" : "";
    if (folder.empty() || !ensurePrivateFolder(folder)) {
        std::string base = "/tmp/lmr-" + std::to_string(getuid());
        folder = base + "/lmr";
        if (!ensurePrivateFolder(base) || !ensurePrivateFolder(folder))
            return false;
    }
    folder += "/locks";
    return ensurePrivateFolder(folder);
}

// FNV-1a: stable across builds and processes, unlike std::hash.
uint64_t pathHash(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Splits a path into its folder (as given, "." when none) and its last component.
void splitPath(const std::string& path, std::string& folder, std::string& name) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        folder = ".";
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

class FileLock {
public:
    ~FileLock() {
        if (fd_ >= 0)
            close(fd_); // closing releases the flock
    }
    bool Acquire(const std::string& canonicalPath) {
        std::string folder;
        if (!lockFolder(folder))
            return false;
        char name[32];
        snprintf(name, sizeof(name), "/%016llx.lock",
                 static_cast<unsigned long long>(pathHash(canonicalPath)));
        fd_ = open((folder + name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0)
            return false;
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR)
                return false;
        }
        return true;
    }

private:
    int fd_ = -1;
};

FileStamp stampOf(const struct stat& st) {
    FileStamp stamp;
    stamp.device = st.st_dev;
    stamp.inode = st.st_ino;
    stamp.size = st.st_size;
    stamp.mtimeNanos = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

bool fail() {
    SetLastError(ErrnoToWin32Error(errno));
    return false;
}

} // namespace

bool ReadFileStamp(const std::string& nativePath, FileStamp& stamp) {
    struct stat st;
    if (stat(nativePath.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp = stampOf(st);
    return true;
}

int64_t FileTimeNowNanos() {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

bool StampIsSettled(const FileStamp& stamp, int64_t readStartNanos) {
    // Well above the coarsest tick of local file systems.
    constexpr int64_t kSettleNanos = 1000000000;
    return stamp.mtimeNanos + kSettleNanos <= readStartNanos;
}

bool ReadWholeFile(const std::string& nativePath, std::string& content, FileStamp* stamp) {
    int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (stamp) {
        struct stat st;
        if (fstat(fd, &st) != 0) {
            close(fd);
            return false;
        }
        *stamp = stampOf(st);
    }
    content.clear();
    char buffer[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        content.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return ok;
}

bool RewriteFileLocked(const std::string& nativePath, const FileEdit& edit, FileStamp* written,
                       mode_t newFileMode) {
    std::string folder, name;
    splitPath(nativePath, folder, name);
    char canonicalFolder[PATH_MAX];
    if (name.empty() || !realpath(folder.c_str(), canonicalFolder)) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    FileLock lock;
    if (!lock.Acquire(std::string(canonicalFolder) + "/" + name))
        return fail();

    std::string content;
    struct stat current;
    bool exists = stat(nativePath.c_str(), &current) == 0;
    if (exists && !ReadWholeFile(nativePath, content))
        return fail();
    if (!edit(content))
        return true;

    static std::atomic<unsigned> counter{0};
    std::string temporary =
        folder + "/." + name + ".tmp" + std::to_string(getpid()) + "-" + std::to_string(counter.fetch_add(1));
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : newFileMode);
    if (fd < 0)
        return fail();
    bool ok = writeAll(fd, content) && (!exists || fchmod(fd, current.st_mode & 07777) == 0);
    int savedErrno = errno;
    if (close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && rename(temporary.c_str(), nativePath.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        errno = savedErrno;
        return fail();
    }
    if (written)
        ReadFileStamp(nativePath, *written);
    return true;
}

} // namespace platform
