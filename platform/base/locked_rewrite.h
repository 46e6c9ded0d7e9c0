#pragma once
// Whole-file rewrites shared by several of our processes (INI files, the registry hives): each
// rewrite reads the current file, edits it and replaces it by an atomic rename, all under an
// exclusive lock, so two writers never lose each other's changes and a reader never sees half a file.
//
// The lock is an flock() on a lock file kept outside the file's folder, in $XDG_RUNTIME_DIR/lmr/locks
// (or /tmp/lmr-<uid>/lmr/locks when there is no usable runtime folder), named by a hash of the
// file's canonical path, so the program folder stays free of lock files.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// What identifies one version of a file: every rewrite renames a new file into place, so the inode
// changes even when size and time do not.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t mtimeNanos = 0;
    bool operator==(const FileStamp&) const = default;
};

// False when the file does not exist or cannot be examined.
bool ReadFileStamp(const std::string& nativePath, FileStamp& stamp);

// The wall clock that file times are taken from, in nanoseconds since 1970.
int64_t FileTimeNowNanos();

// File times advance in ticks of several milliseconds, so a file rewritten in place with the same
// size within the tick of an earlier version keeps that version's stamp. A stamp can only be
// trusted for a version whose modification time lies well before the moment it was read.
bool StampIsSettled(const FileStamp& stamp, int64_t readStartNanos);

// The whole content of a file; false when it cannot be opened or read. `stamp`, when given, is taken
// from the opened file, so it describes exactly the content returned.
bool ReadWholeFile(const std::string& nativePath, std::string& content, FileStamp* stamp = nullptr);

// Gets the current content (empty when there is no file yet) and changes it in place. Returning
// false leaves the file as it is (and does not create it).
using FileEdit = std::function<bool(std::string& content)>;

// Runs `edit` under the file's lock and writes the result. A new file gets `newFileMode` (less the
// umask); an existing file keeps its mode. The folder must exist. Returns false with the last error
// set when locking, writing or renaming fails; `written`, when given, receives the new file's stamp
// (left alone when the edit changed nothing).
bool RewriteFileLocked(const std::string& nativePath, const FileEdit& edit, FileStamp* written = nullptr,
                       mode_t newFileMode = 0666);

// Parsed files by native path, each used while the file's stamp is unchanged, so repeated reads of
// a file cost one stat(). A file modified just before it was read is read again until its stamp
// has settled. Safe to use from several threads.
template <typename Document> class ParsedFileCache {
public:
    using Parser = Document (*)(std::string_view content);
    explicit ParsedFileCache(Parser parse) : parse_(parse) {}

    // The parsed file, or null when it does not exist or cannot be read.
    std::shared_ptr<const Document> Load(const std::string& path) {
        FileStamp stamp;
        if (!ReadFileStamp(path, stamp)) {
            std::lock_guard lock(mutex_);
            entries_.erase(path);
            return nullptr;
        }
        {
            std::lock_guard lock(mutex_);
            auto found = entries_.find(path);
            if (found != entries_.end() && found->second.settled && found->second.stamp == stamp)
                return found->second.document;
        }
        int64_t readStart = FileTimeNowNanos();
        std::string content;
        if (!ReadWholeFile(path, content, &stamp))
            return nullptr;
        auto document = std::make_shared<const Document>(parse_(content));
        Store(path, stamp, readStart, document);
        return document;
    }

    // Records a version of the file known at `readStart` (what a rewrite has just put in place, or
    // what was just read), so the next read need not parse it again.
    void Store(const std::string& path, const FileStamp& stamp, int64_t readStart,
               std::shared_ptr<const Document> document) {
        std::lock_guard lock(mutex_);
        entries_[path] = Entry{stamp, StampIsSettled(stamp, readStart), std::move(document)};
    }

private:
    struct Entry {
        FileStamp stamp;
        bool settled;
        std::shared_ptr<const Document> document;
    };
    Parser parse_;
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace platform
