/*
 * Builds the paths of formula files and moves archives between memory and disk. Reading takes a
 * file whole and expands it when it starts with the block tag; otherwise its bytes are the
 * archive. Writing tries a block first, falls back to the plain bytes, and renames the fresh file
 * only after it has been flushed and closed without error.
 */
#include "formix/tree/formula_file_io.h"

#include "formix/tree/formula_block.h"

#include "common/config/user_path.h"

#include "platform/base/native_path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

CString InSettingsFolder(LPCSTR folder, LPCSTR title, LPCSTR suffix) {
    CString path;
    // A null title becomes empty text because %s must not be given null. The folder part uses a
    // backslash, so a path goes through NativePath before it reaches a system call.
    path.Format("%s%s%s%s", GetUserPath(kUserPathSettings, 0).GetString(), folder, title ? title : "",
                suffix);
    return path;
}

// A plain archive is at most the largest expanded one; a block adds its head.
constexpr size_t kMaxFormulaFileLength = kMaxFormulaArchiveLength + sizeof(FormulaBlockHeader);

bool ReadSmallFile(const std::string& nativePath, std::vector<BYTE>& content) {
    struct stat info {};
    // The size is tested before the buffer is allocated, so an oversized file costs no memory.
    if (::stat(nativePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<size_t>(info.st_size) > kMaxFormulaFileLength)
        return false;
    std::ifstream in(nativePath, std::ios::binary);
    if (!in)
        return false;
    content.resize(static_cast<size_t>(info.st_size));
    in.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(content.size()));
    // The file may have shrunk since stat, so the buffer is cut to the bytes really read.
    content.resize(static_cast<size_t>(in.gcount()));
    return true;
}

bool WriteAll(int descriptor, const BYTE* data, size_t length) {
    while (length > 0) {
        // write may take only part of the data; the loop then goes on from the first byte not yet
        // written.
        const ssize_t written = ::write(descriptor, data, length);
        if (written <= 0)
            return false;
        data += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// The fresh file is created exclusively under an unpredictable name in the target's own folder, so
// no other user can plant it and the rename stays on one file system.
bool ReplaceFileContent(const std::string& target, const std::vector<BYTE>& head,
                        const std::vector<BYTE>& body) {
    std::string fresh = target + ".XXXXXX";
    // mkstemp overwrites the X characters in place, so from here on fresh holds the real name that
    // rename and unlink need.
    const int descriptor = ::mkstemp(fresh.data());
    if (descriptor < 0)
        return false;
    bool written =
        WriteAll(descriptor, head.data(), head.size()) && WriteAll(descriptor, body.data(), body.size());
    written = (::fsync(descriptor) == 0) && written;
    // mkstemp creates the file readable by its owner alone, so the old file's mode is carried
    // over, or 0644 used when there is none.
    struct stat old {};
    ::fchmod(descriptor, ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644);
    // close stands left of && so that it runs even after a failed write; otherwise the descriptor
    // would leak.
    written = (::close(descriptor) == 0) && written;
    if (written && std::rename(fresh.c_str(), target.c_str()) == 0)
        return true;
    ::unlink(fresh.c_str());
    return false;
}

} // namespace

CString FormulaSystemFilePath(LPCSTR title) {
    return InSettingsFolder("Indicators\\", title, ".exp");
}

CString FormulaUserFilePath(LPCSTR title) {
    return InSettingsFolder("Indicators\\", title, "_自定义.exp");
}

CString FormerFormulaFilePath(LPCSTR title) {
    return InSettingsFolder("", title, ".exp");
}

bool FormulaFileExists(LPCSTR path) {
    struct stat info {};
    return ::stat(platform::NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ReadFormulaFileArchive(LPCSTR path, std::vector<BYTE>& archive) {
    std::vector<BYTE> content;
    if (!ReadSmallFile(platform::NativePath(path), content))
        return false;
    constexpr size_t kHead = sizeof(FormulaBlockHeader);
    // An empty file also takes this way and succeeds with an empty archive.
    if (content.size() < kHead || !IsFormulaBlock(content.data(), content.size())) {
        // A plain archive, which may be shorter than a block head.
        archive = std::move(content);
        return true;
    }
    if (content.size() <= kHead)
        return false;
    FormulaBlockHeader head;
    std::memcpy(&head, content.data(), kHead);
    // A failed expansion leaves the caller's archive empty, while the earlier failures leave it
    // untouched.
    archive = ExpandFormulaBlock(head, content.data() + kHead, content.size() - kHead);
    return !archive.empty();
}

bool WriteFormulaFileArchive(LPCSTR path, const std::vector<BYTE>& archive) {
    // Refused before anything is touched, so an empty archive cannot replace existing formulas.
    if (archive.empty())
        return false;
    CreateDirectoriesForFile(path, TRUE);
    const std::string target = platform::NativePath(path);
    std::unique_ptr<FormulaBlock> block = CompressFormulaBlock(archive.data(), archive.size());
    if (!block)
        return ReplaceFileContent(target, {}, archive);
    std::vector<BYTE> head(sizeof(FormulaBlockHeader));
    std::memcpy(head.data(), &block->head, head.size());
    return ReplaceFileContent(target, head, block->compressed);
}
