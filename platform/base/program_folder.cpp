/*
 * Derives the program folder from the executable's link under /proc unless an override is set; one
 * mutex guards the override, and each setting of it also moves the generation count that caches
 * compare.
 */
#include "platform/base/program_folder.h"

#include <unistd.h>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

std::mutex& overrideMutex() {
    static std::mutex m;
    return m;
}

std::string& overrideFolder() {
    static std::string folder;
    return folder;
}

std::atomic<unsigned> g_generation{0};

std::string executablePath() {
    char buffer[4096];
    // readlink adds no NUL, so the text is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (n <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(n));
}

} // namespace

std::string ProgramPath() { return executablePath(); }

std::string ProgramFolder() {
    {
        std::lock_guard lock(overrideMutex());
        if (!overrideFolder().empty())
            return overrideFolder();
    }
    std::string path = executablePath();
    // Keeps the slash. For an empty path npos + 1 wraps to 0 and the folder is empty.
    return path.substr(0, path.rfind('/') + 1);
}

void SetProgramFolderOverride(const std::string& folder) {
    std::lock_guard lock(overrideMutex());
    overrideFolder() = folder;
    if (!folder.empty() && folder.back() != '/')
        overrideFolder() += '/';
    ++g_generation;
}

unsigned ProgramFolderGeneration() {
    return g_generation.load();
}

} // namespace platform
