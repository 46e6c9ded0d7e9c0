#include "platform/window/handle_blocks.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <sstream>

#include "platform/base/locked_map.h"
#include "platform/window/runtime_folder.h"

namespace platform {
namespace {

constexpr const char* kHandleBlockFile = "window-handles";

struct BlockOwner {
    uintptr_t block;
    DWORD pid;
};

bool blockOwnerAlive(DWORD pid) {
    return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// The owner lines of the handle file; the first line (the next free block) and malformed lines are
// skipped.
std::vector<BlockOwner> parseOwners(const std::string& content) {
    std::vector<BlockOwner> owners;
    std::istringstream lines(content);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        unsigned long long block = 0, pid = 0;
        if (fields >> block >> pid && pid > 0 && pid <= 0x7FFFFFFF)
            owners.push_back({static_cast<uintptr_t>(block), static_cast<DWORD>(pid)});
    }
    return owners;
}

std::vector<BlockOwner> readOwners() {
    std::vector<BlockOwner> owners;
    UpdateRuntimeFile(kHandleBlockFile, [&](std::string& content) {
        owners = parseOwners(content);
        return false;
    });
    return owners;
}

// Blocks never change hands while their owner lives, so a found owner is kept; the cache is
// checked against the process still being alive.
using OwnerCache = platform::LockedMap<uintptr_t, DWORD>;

OwnerCache& ownerCache() {
    static OwnerCache* cache = new OwnerCache;
    return *cache;
}

// The blocks this process took (a forked child starts with none: it takes its own).
std::vector<uintptr_t>& ownBlocks() {
    static std::vector<uintptr_t>* blocks = new std::vector<uintptr_t>;
    return *blocks;
}

void forgetOwnBlocksInChild() {
    ownBlocks().clear();
}

std::string ownerLine(uintptr_t block, DWORD pid) {
    return std::to_string(block) + " " + std::to_string(pid) + "\n";
}

} // namespace

std::string HandleBlockOwnersAfterTaking(const std::string& content, uintptr_t block) {
    static const int atFork = pthread_atfork(nullptr, nullptr, forgetOwnBlocksInChild);
    (void)atFork;
    ownBlocks().push_back(block);
    std::string kept;
    for (const BlockOwner& o : parseOwners(content))
        if (o.block != block && blockOwnerAlive(o.pid))
            kept += ownerLine(o.block, o.pid);
    return kept + ownerLine(block, static_cast<DWORD>(getpid()));
}

void ListOwnHandleBlocks() {
    if (ownBlocks().empty())
        return;
    DWORD self = static_cast<DWORD>(getpid());
    UpdateRuntimeFile(kHandleBlockFile, [&](std::string& content) {
        std::vector<BlockOwner> owners = parseOwners(content);
        uintptr_t next = content.empty() ? 0 : std::strtoull(content.c_str(), nullptr, 10);
        std::string added;
        for (uintptr_t block : ownBlocks()) {
            bool listed = std::any_of(owners.begin(), owners.end(),
                                      [&](const BlockOwner& o) { return o.block == block && o.pid == self; });
            if (!listed)
                added += ownerLine(block, self);
            next = std::max(next, block + 1); // nobody else may take it from this file
        }
        if (added.empty())
            return false;
        size_t counterEnd = content.find('\n');
        std::string rest = counterEnd == std::string::npos ? std::string() : content.substr(counterEnd + 1);
        content = std::to_string(next) + "\n" + rest + added;
        return true;
    });
}

DWORD ProcessOwningHandle(HWND hwnd) {
    uintptr_t value = reinterpret_cast<uintptr_t>(hwnd);
    if (value == 0 || value > 0x7FFFFFFF)
        return 0;
    uintptr_t block = value / kWindowHandleBlock;
    auto& cache = ownerCache();
    {
        std::lock_guard lock(cache.mutex);
        auto it = cache.entries.find(block);
        if (it != cache.entries.end()) {
            if (blockOwnerAlive(it->second))
                return it->second;
            cache.entries.erase(it);
        }
    }
    for (const BlockOwner& o : readOwners())
        if (o.block == block && blockOwnerAlive(o.pid)) {
            std::lock_guard lock(cache.mutex);
            cache.entries[block] = o.pid;
            return o.pid;
        }
    return 0;
}

std::vector<DWORD> OtherWindowProcesses() {
    std::vector<DWORD> pids;
    for (const BlockOwner& o : readOwners())
        if (o.pid != static_cast<DWORD>(getpid()) && blockOwnerAlive(o.pid))
            pids.push_back(o.pid);
    std::sort(pids.begin(), pids.end());
    pids.erase(std::unique(pids.begin(), pids.end()), pids.end());
    return pids;
}

} // namespace platform
