/*
 * Finds version records in files by searching their bytes for a marker, then hands out the texts
 * stored behind it. ScanFileVersions walks the files matching a Windows-style pattern and passes
 * each candidate through ReadModuleVersionRecord to readRecordAt, which opens the file, locates
 * the marker with findMarkerEnd and copies the fields. The two product version functions read a
 * single file and shorten its version text. No state outlives a call, and a file that cannot be
 * opened counts as one without a record.
 */
#include "common/controls/module_version.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/modules.h"
#include "platform/base/native_path.h"

namespace {

constexpr size_t kScanChunk = 64 * 1024;

std::string versionMarker() {
    return std::string(module_version::kMarkerHead) + '"' + module_version::kMarkerTail;
}

// A file opened for reading that closes itself; only regular files open.
class VersionScanFile {
public:
    explicit VersionScanFile(const std::string& nativePath)
        : fd_(::open(nativePath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        struct stat info {};
        if (fd_ >= 0 && (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode))) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~VersionScanFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor a second time.
    VersionScanFile(const VersionScanFile&) = delete;
    VersionScanFile& operator=(const VersionScanFile&) = delete;
    bool ok() const { return fd_ >= 0; }
    // Up to size bytes at offset; the count read, 0 at the end or on an error.
    size_t readAt(char* out, size_t size, off_t offset) const {
        size_t done = 0;
        while (done < size) {
            // pread may deliver fewer bytes than asked, so the loop goes on until size is reached
            // or the file ends.
            const ssize_t n = ::pread(fd_, out + done, size - done, offset + static_cast<off_t>(done));
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        return done;
    }

private:
    int fd_;
};

// The offset just past the marker, or -1. Pieces overlap by the marker's length less one, so a
// marker across a piece's edge is found whole.
off_t findMarkerEnd(const VersionScanFile& file, const std::string& marker) {
    // Room for a full chunk behind the kept tail, which is at most marker.size() - 1 bytes.
    std::vector<char> piece(kScanChunk + marker.size());
    size_t kept = 0;
    off_t offset = 0;
    for (;;) {
        const size_t got = file.readAt(piece.data() + kept, kScanChunk, offset);
        if (got == 0)
            return -1;
        const size_t filled = kept + got;
        // piece[0] lies at file offset offset - kept. With 65506 bytes before the marker, the
        // first piece ends 30 bytes into it and 50 bytes are kept; the second read starts at
        // 65536, the match is at index 20, and the result is 65536 - 50 + 20 + 51 = 65557.
        if (const char* at = FindStringInBuffer(piece.data(), filled, marker.data(), marker.size()))
            return offset - static_cast<off_t>(kept) + (at - piece.data()) +
                   static_cast<off_t>(marker.size());
        offset += static_cast<off_t>(got);
        kept = std::min(filled, marker.size() - 1);
        // After a short read the old and new places of the tail can overlap, which memcpy does not
        // allow.
        std::memmove(piece.data(), piece.data() + filled - kept, kept);
    }
}

// The text at the start of bytes up to its zero (or the end of bytes), cut to fit out with its zero.
size_t copyField(const char* bytes, size_t available, char* out, size_t outSize) {
    const size_t length = strnlen(bytes, available);
    const size_t copied = std::min(length, outSize - 1);
    std::memcpy(out, bytes, copied);
    out[copied] = '\0';
    // The uncut length, so the caller can step to the next field. A description of 80 characters
    // is stored as 63, yet 80 is returned and the version is looked for at 1 + 80 + 1 = 82.
    return length;
}

// "E014.00.03.20" as "14.0.3.20".
CString productVersionFrom(const char* version) {
    int parts[4] = {};
    const char* p = version;
    while (*p && (*p < '0' || *p > '9'))
        ++p;
    for (int i = 0; i < 4 && *p; ++i) {
        parts[i] = static_cast<int>(std::strtol(p, const_cast<char**>(&p), 10));
        if (*p == '.')
            ++p;
    }
    CString text;
    text.Format("%d.%d.%d.%d", parts[0], parts[1], parts[2], parts[3]);
    return text;
}

// The search the system runs for a pattern: libraries and programs by their names here.
struct VersionScanPattern {
    std::string search;
    bool programsOnly = false;
};

VersionScanPattern nativeSearchPattern(const std::string& pattern) {
    if (platform::EndsWithNoCase(pattern, ".dll"))
        return {pattern.substr(0, pattern.size() - 4) + ".so", false};
    // Dropping the suffix turns "*.exe" into "*", which matches far more than programs;
    // programsOnly tells the caller to filter the results with isProgram.
    if (platform::EndsWithNoCase(pattern, ".exe"))
        return {pattern.substr(0, pattern.size() - 4), true};
    return {pattern, false};
}

bool isProgram(const std::string& nativePath, const char* name) {
    struct stat info {};
    return std::strchr(name, '.') == nullptr && ::stat(nativePath.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}

} // namespace

const char* FindStringInBuffer(const char* buffer, size_t length, const char* text, size_t textLength) {
    if (!buffer || !text || textLength == 0 || textLength > length)
        return nullptr;
    for (size_t i = 0; i + textLength <= length; ++i)
        if (buffer[i] == text[0] && std::memcmp(buffer + i, text, textLength) == 0)
            return buffer + i;
    return nullptr;
}

namespace {

// Takes a native path. Returns 1 once the marker is found, even with both fields empty; on 0 the
// record is left as it was.
int readRecordAt(const std::string& nativePath, ModuleVersionRecord& record) {
    VersionScanFile file(nativePath);
    if (!file.ok())
        return 0;
    const off_t end = findMarkerEnd(file, versionMarker());
    if (end < 0)
        return 0;
    // A file without a description or a version reports them empty, not those of another file.
    record.description[0] = '\0';
    record.version[0] = '\0';
    char tail[module_version::kRecordSize] = {};
    const size_t got = file.readAt(tail, sizeof tail, end);
    size_t at = 1; // the marker's zero
    if (at < got && tail[at] != '\0') {
        at += copyField(tail + at, got - at, record.description, sizeof record.description) + 1;
        if (at < got && tail[at] != '\0')
            copyField(tail + at, got - at, record.version, sizeof record.version);
    }
    return 1;
}

} // namespace

int ReadModuleVersionRecord(LPCTSTR path, ModuleVersionRecord& record) {
    return path ? readRecordAt(platform::NativePath(path), record) : 0;
}

// Each entry is allocated here and belongs to the caller, who must delete it. The result is 1 as
// soon as the search opens, even if no file turns out to hold a record.
int ScanFileVersions(LPCTSTR pattern, CArray<ZovFileVersion*, ZovFileVersion*>& versions) {
    if (!pattern)
        return 0;
    ModuleVersionRecord record{};
    const std::string marker = versionMarker();
    std::memcpy(record.marker, marker.data(), marker.size());
    const std::string windowsPattern = pattern;
    const VersionScanPattern search = nativeSearchPattern(windowsPattern);
    WIN32_FIND_DATA found{};
    HANDLE handle = ::FindFirstFile(search.search.c_str(), &found);
    if (handle == INVALID_HANDLE_VALUE)
        return 0;
    // FindFirstFile reports bare names, so the folder is taken from the pattern with its
    // backslash: "bin\*.dll" gives "bin\".
    const size_t slash = windowsPattern.rfind('\\');
    const std::string folder =
        slash == std::string::npos ? windowsPattern : windowsPattern.substr(0, slash + 1);
    do {
        // In a do-while, continue goes to the FindNextFile condition, so skipping a file still
        // moves the search on.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        const std::string path = folder + found.cFileName;
        if (search.programsOnly && !isProgram(platform::NativePath(path), found.cFileName))
            continue;
        if (!ReadModuleVersionRecord(path.c_str(), record))
            continue;
        auto* entry = new ZovFileVersion{};
        entry->fileName.Format("%s", found.cFileName);
        std::memcpy(entry->version, record.version, sizeof entry->version);
        versions.Add(entry);
    } while (::FindNextFile(handle, &found));
    ::FindClose(handle);
    return 1;
}

CString GetProductVersionText() {
    const std::string self = platform::ModulePath(nullptr);
    ModuleVersionRecord record{};
    if (self.empty() || !readRecordAt(self, record) || !record.version[0])
        return CString();
    return productVersionFrom(record.version);
}

CString GetFileProductVersionText(LPCTSTR path) {
    ModuleVersionRecord record{};
    if (!ReadModuleVersionRecord(path, record) || !record.version[0])
        return CString();
    return productVersionFrom(record.version);
}
