/*
 * Unpacks zip archives through minizip in two passes over the same open archive. listEntries walks
 * all entries first, converts their names to GBK with backslashes and refuses the archive on one
 * bad name, so nothing has been written when a name fails. extractArchive then walks again and
 * writes, taking the names from that list by position, while one byte budget runs down over all
 * files. CZovZipApi is a thin front that calls an extraction function once Bind has put it in
 * place.
 */
#include "common/config/zov_zip_api.h"

#include <unzip.h>

#include <memory>
#include <string>
#include <vector>

#include "common/config/file_name_check.h"
#include "common/config/run_and_close_file.h"
#include "common/config/user_path.h"
#include "platform/base/cstring.h"
#include "platform/base/file.h"
#include "platform/base/gbk.h"
#include "platform/base/native_path.h"

namespace {

constexpr unsigned long kUtf8NameFlag = 1u << 11;
constexpr unsigned kReadChunk = 64 * 1024;
constexpr size_t kMaxEntryName = 4096;

struct ZipEntry {
    std::string name; // GBK, "\" separators
    bool folder;
};

struct ArchiveCloser {
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

// An entry name stays below the target: no leading separator or drive, and no ".." step.
bool isContainedName(const std::string& name) {
    // The colon test catches C:evil.txt, which has a drive but no separator.
    if (name.empty() || name[0] == '\\' || (name.size() >= 2 && name[1] == ':'))
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('\\', start);
        if (end == std::string::npos)
            end = name.size();
        // Whole steps are compared: a\..\b is refused at its second step, while a..b is a single
        // step and passes.
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

std::string windowsName(std::string name) {
    // Steps over whole characters, so only a slash that is a character of its own is changed.
    for (size_t i = 0; i < name.size(); i += platform::GbkCharLength(name, i))
        if (name[i] == '/')
            name[i] = '\\';
    return name;
}

// The names of every entry, or false when the archive cannot be read, one name leaves the target or,
// for an archive a server sent, names a library or a page.
bool listEntries(void* archive, std::vector<ZipEntry>& entries, bool received) {
    for (int status = unzGoToFirstFile(archive); status != UNZ_END_OF_LIST_OF_FILE;
         status = unzGoToNextFile(archive)) {
        if (status != UNZ_OK)
            return false;
        unz_file_info64 info{};
        char raw[kMaxEntryName + 1] = {};
        // size_filename is the length the archive states, not the number of bytes copied, so it
        // must be checked before it serves as the length of raw.
        if (unzGetCurrentFileInfo64(archive, &info, raw, sizeof(raw) - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename > kMaxEntryName)
            return false;
        std::string name(raw, info.size_filename);
        // Converted before the checks, so that they judge the name that will be used on disk.
        if (info.flag & kUtf8NameFlag)
            name = platform::Utf8ToGbk(name);
        name = windowsName(name);
        // A trailing separator marks a folder. An entry named just "/" is empty after the cut and
        // isContainedName refuses it.
        const bool folder = !name.empty() && name.back() == '\\';
        if (folder)
            name.pop_back();
        if (!isContainedName(name) || (received && !folder && IsLibraryOrPageName(name.c_str())))
            return false;
        entries.push_back({name, folder});
    }
    return true;
}

// Writes the current entry; false when it cannot be read or written or would take the archive past
// the bytes left to it.
bool extractCurrent(void* archive, const CString& target, unsigned long long& budget) {
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    bool ok = true;
    CFile file;
    if (!file.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) {
        unzCloseCurrentFile(archive);
        return false;
    }
    std::vector<char> buffer(kReadChunk);
    const bool written = RunAndCloseFile(file, [&] {
        for (int read; (read = unzReadCurrentFile(archive, buffer.data(), kReadChunk)) != 0;) {
            // Tested before the write, so the chunk that would pass the limit is not written.
            // Bytes really unpacked are counted, not the sizes the archive states.
            if (read < 0 || static_cast<unsigned long long>(read) > budget) {
                ok = false;
                break;
            }
            budget -= static_cast<unsigned long long>(read);
            file.Write(buffer.data(), static_cast<UINT>(read));
        }
    });
    // The close stands first so that it runs whatever ok and written say. minizip also reports a
    // checksum mismatch here once the entry has been read to its end.
    return unzCloseCurrentFile(archive) == UNZ_OK && ok && written;
}

int extractArchive(LPCSTR lpszArchive, LPCSTR lpszTargetFolder, unsigned long long maxBytes, bool received) {
    if (!lpszArchive || !lpszTargetFolder)
        return 0;
    Archive archive(unzOpen64(platform::NativePath(lpszArchive).c_str()));
    if (!archive)
        return 0;
    std::vector<ZipEntry> entries;
    if (!listEntries(archive.get(), entries, received))
        return 0;
    CString folder(lpszTargetFolder);
    if (folder.Right(1) != "\\" && folder.Right(1) != "/")
        folder += "\\";
    int index = 0;
    for (int status = unzGoToFirstFile(archive.get()); status == UNZ_OK;
         status = unzGoToNextFile(archive.get()), ++index) {
        // Both passes go through the archive in the same order, so index finds the right item as
        // long as listEntries adds exactly one per entry.
        const ZipEntry& entry = entries[static_cast<size_t>(index)];
        const CString target = folder + entry.name.c_str();
        if (entry.folder) {
            CreateDirectories(target + "\\", TRUE);
            continue;
        }
        CreateDirectoriesForFile(target, TRUE);
        // maxBytes is passed by reference, so what one file used is missing for the next. A
        // failure returns at once and leaves the files written so far in place.
        if (!extractCurrent(archive.get(), target, maxBytes))
            return 0;
    }
    return 1;
}

} // namespace

int ExtractZipArchive(LPCSTR lpszArchive, LPCSTR lpszTargetFolder) {
    // The largest 64-bit value stands for no limit.
    return ExtractZipArchiveBounded(lpszArchive, lpszTargetFolder, ~0ull);
}

int ExtractZipArchiveBounded(LPCSTR lpszArchive, LPCSTR lpszTargetFolder, unsigned long long maxBytes) {
    return extractArchive(lpszArchive, lpszTargetFolder, maxBytes, false);
}

int ExtractReceivedArchive(LPCSTR lpszArchive, LPCSTR lpszTargetFolder, unsigned long long maxBytes) {
    return extractArchive(lpszArchive, lpszTargetFolder, maxBytes, true);
}

CZovZipApi::CZovZipApi(ZipUnZipProc pfnExtraction) : m_pfnLibrary(pfnExtraction) {}

int CZovZipApi::Bind() {
    // Until this copy is made UnZip answers 0, even when the constructor was given an extraction.
    m_pfnUnZip = m_pfnLibrary;
    return m_pfnUnZip ? 1 : 0;
}

int CZovZipApi::UnZip(LPCSTR lpszArchive, LPCSTR lpszTargetFolder) {
    return m_pfnUnZip ? m_pfnUnZip(lpszArchive, lpszTargetFolder) : 0;
}
