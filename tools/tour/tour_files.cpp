/*
 * Walks the watched folders into a sorted map from file name to size and time, and tells two such
 * maps apart with one shared comparison. Changes gives that comparison without the names in own_,
 * which LearnOwnChanges fills, so learning has to come before the steps it should filter. Taking a
 * snapshot alters nothing in the object.
 */
#include "tools/tour/tour_files.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

FolderWatch::FolderWatch(std::vector<WatchedFolder> folders) : folders_(std::move(folders)) {}

FolderWatch::Snapshot FolderWatch::Take() const {
    Snapshot files;
    for (const WatchedFolder& folder : folders_) {
        // Fresh for each folder: one that cannot be opened adds no files, and the next is still
        // read.
        std::error_code error;
        // A file may go while the folder is read (a temporary the program renames): it is passed over.
        for (fs::recursive_directory_iterator
                 at(folder.path, fs::directory_options::skip_permission_denied, error),
             end;
             !error && at != end; at.increment(error)) {
            std::error_code statError;
            const fs::file_status status = at->symlink_status(statError);
            // Caches match by bare name among the folder's direct children only: with "data"
            // listed, data/ is not entered but Setting/data/ is.
            if (fs::is_directory(status) && at.depth() == 0 &&
                std::find(folder.caches.begin(), folder.caches.end(), at->path().filename().string()) !=
                    folder.caches.end()) {
                at.disable_recursion_pending();
                continue;
            }
            // symlink_status does not follow links, so a link counts as no regular file and is
            // left out.
            if (statError || !fs::is_regular_file(status))
                continue;
            const uintmax_t size = at->file_size(statError);
            const fs::file_time_type changed = at->last_write_time(statError);
            if (statError)
                continue;
            files[folder.name + "/" + fs::relative(at->path(), folder.path, statError).string()] = {
                size, changed.time_since_epoch().count()};
        }
    }
    return files;
}

namespace {

// The names that differ between the snapshots, each with its mark: '+' added, '-' removed, ' ' changed.
std::vector<std::pair<char, std::string>> Differences(const FolderWatch::Snapshot& before,
                                                      const FolderWatch::Snapshot& after) {
    // Added and changed names come first, in name order, then the removed ones. From {a, b} to {b
    // with a new size, c} this gives ' ' b, '+' c, '-' a; a renamed file shows as one added and
    // one removed.
    std::vector<std::pair<char, std::string>> differences;
    for (const auto& [name, state] : after) {
        const auto was = before.find(name);
        if (was == before.end())
            differences.push_back({'+', name});
        else if (was->second != state)
            differences.push_back({' ', name});
    }
    for (const auto& [name, state] : before)
        if (after.count(name) == 0)
            differences.push_back({'-', name});
    return differences;
}

} // namespace

std::vector<std::string> FolderWatch::Changes(const Snapshot& before, const Snapshot& after) const {
    std::vector<std::string> changes;
    for (const auto& [mark, name] : Differences(before, after))
        if (own_.count(name) == 0)
            changes.push_back(mark == ' ' ? name : mark + name);
    return changes;
}

void FolderWatch::LearnOwnChanges(const Snapshot& before, const Snapshot& after) {
    // The mark is dropped and names only accumulate, so a file learnt as changed is also left out
    // when it is later added or removed.
    for (const auto& [mark, name] : Differences(before, after))
        own_.insert(name);
}

std::vector<std::string> FolderWatch::CachesLeftOut() const {
    std::vector<std::string> caches;
    for (const WatchedFolder& folder : folders_)
        for (const std::string& cache : folder.caches)
            caches.push_back(folder.name + "/" + cache);
    return caches;
}
