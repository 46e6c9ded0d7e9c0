#include "common/config/archive_file.h"

#include "platform/base/archive.h"
#include "platform/base/exception.h"
#include "platform/base/mem_file.h"
#include "platform/window/mirror_file.h"

#include <vector>

BOOL SaveArchiveFile(LPCSTR path, const std::function<void(CArchive&)>& write) {
    CMirrorFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return FALSE;
    bool written = false;
    {
        CArchive ar(&file, CArchive::store);
        try {
            write(ar);
            ar.Close();
            written = true;
        } catch (CException* e) {
            ar.Abort();
            e->Delete();
        }
    }
    if (!written) {
        file.Abort();
        return FALSE;
    }
    try {
        file.Close();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

namespace {

// Reads the open file with read(ar), ar a loading archive over it; a broken file's exception is
// taken and the archive aborted.
BOOL ReadThroughArchive(CFile& file, const std::function<void(CArchive&)>& read) {
    CArchive ar(&file, CArchive::load);
    try {
        read(ar);
    } catch (CException* e) {
        ar.Abort();
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL LoadArchiveFile(LPCSTR path, const std::function<void(CArchive&)>& read) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return FALSE;
    return ReadThroughArchive(file, read);
}

BOOL LoadArchiveBytes(const BYTE* data, size_t size, const std::function<void(CArchive&)>& read) {
    std::vector<BYTE> bytes(data, data + size);
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    return ReadThroughArchive(file, read);
}
