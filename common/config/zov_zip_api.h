#pragma once
// The archive library the installation and update code unpacks with. Its one entry in use, UnZip,
// is bound to this program's own extraction (minizip), which unpacks a whole archive into a target
// folder and refuses any archive holding an entry with an absolute path or a ".." step.
#include "platform/base/win_types.h"

// (archive path, target folder) -> non-zero on success.
typedef int (*ZipUnZipProc)(LPCSTR lpszArchive, LPCSTR lpszTargetFolder);

// Unpacks every entry of the archive below the target folder, creating folders as needed. 0 when
// the archive cannot be read, an entry's name is absolute or climbs out with "..", or a file
// cannot be written; entries are checked before anything is written.
int ExtractZipArchive(LPCSTR lpszArchive, LPCSTR lpszTargetFolder);
// The same for an archive from outside, whose entries together may unpack to at most maxBytes: the
// extraction stops with 0 at the byte that would pass it, whatever sizes the archive claims.
int ExtractZipArchiveBounded(LPCSTR lpszArchive, LPCSTR lpszTargetFolder, unsigned long long maxBytes);
// The same for an archive a server sent inside an answer, which is refused whole when an entry names
// a library this platform loads or a page (IsLibraryOrPageName).
int ExtractReceivedArchive(LPCSTR lpszArchive, LPCSTR lpszTargetFolder, unsigned long long maxBytes);

class CZovZipApi {
public:
    // The extraction the library offers; null stands for a library that cannot be loaded.
    explicit CZovZipApi(ZipUnZipProc pfnExtraction = ExtractZipArchive);
    virtual ~CZovZipApi() = default;
    CZovZipApi(const CZovZipApi&) = delete;
    CZovZipApi& operator=(const CZovZipApi&) = delete;

    // 1 when the library is bound (already or now), 0 when it cannot be.
    int Bind();
    // The library's result; 0 when the entry is not bound.
    int UnZip(LPCSTR lpszArchive, LPCSTR lpszTargetFolder);

private:
    ZipUnZipProc m_pfnLibrary;
    ZipUnZipProc m_pfnUnZip = nullptr;
};
