#pragma once
// What a step left in the stored state: the files under the watched folders (the program tree, the
// user's settings and registry folders), each by its size and time of change, looked at before and
// after the step. Files that change while nothing is asked of the program (a log, a cache written on
// a timer) are learnt as changing on their own and left out of every step's changes; the folders
// where the program keeps the market's data as its answers arrive are caches, not stored state, and
// are not looked at.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct WatchedFolder {
    std::string name; // how the report names the folder ("program", "registry")
    std::string path; // native
    // The cache folders below it, relative ("data", "FenshiDat").
    std::vector<std::string> caches = {};
};

class FolderWatch {
public:
    explicit FolderWatch(std::vector<WatchedFolder> folders);

    // The files as they stand: "name/relative path" with the size and the time of last change.
    using Snapshot = std::map<std::string, std::pair<uintmax_t, int64_t>>;
    Snapshot Take() const;

    // The files changed between the two snapshots, in order: "+name" added, "-name" removed, "name"
    // changed; those changing on their own left out.
    std::vector<std::string> Changes(const Snapshot& before, const Snapshot& after) const;
    // The files that changed between the two snapshots are noted as changing on their own.
    void LearnOwnChanges(const Snapshot& before, const Snapshot& after);
    const std::set<std::string>& ChangingOnTheirOwn() const { return own_; }
    // "name/cache" for each cache folder left out.
    std::vector<std::string> CachesLeftOut() const;

private:
    std::vector<WatchedFolder> folders_;
    std::set<std::string> own_;
};
