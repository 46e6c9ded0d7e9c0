/*
 * Gives processes of one user a shared place for small files and a way to change them in turn. An
 * update reads the whole file, lets the callback edit the text in memory and rewrites the file,
 * all under one lock. The callback runs with that lock held, so other updaters of the same file
 * wait for it.
 */
#include "platform/window/runtime_folder.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

bool writeAll(int fd, const std::string& content) {
    // Reading left the offset at the end, and shorter new content would otherwise keep the old
    // tail behind it.
    if (lseek(fd, 0, SEEK_SET) < 0 || ftruncate(fd, 0) != 0)
        return false;
    size_t done = 0;
    while (done < content.size()) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string readAll(int fd) {
    std::string content;
    char buffer[4096];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        content.append(buffer, static_cast<size_t>(n));
    return content;
}

} // namespace

std::string UserRuntimeFolder() {
    const char* base = getenv("XDG_RUNTIME_DIR");
    std::string folder = (base && *base) ? std::string(base) : "/tmp/lmr-runtime-" + std::to_string(getuid());
    mkdir(folder.c_str(), 0700);
    if (folder.back() != '/')
        folder += '/';
    folder += "lmr/";
    mkdir(folder.c_str(), 0700);
    return folder;
}

bool UpdateRuntimeFile(const std::string& name, const std::function<bool(std::string& content)>& update) {
    std::string path = UserRuntimeFolder() + name;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool ok = flock(fd, LOCK_EX) == 0;
    if (ok) {
        std::string content = readAll(fd);
        // When update returns false the file stays as it was and the call still succeeds.
        if (update(content))
            ok = writeAll(fd, content);
        flock(fd, LOCK_UN);
    }
    close(fd);
    return ok;
}

} // namespace platform
