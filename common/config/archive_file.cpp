#include "common/config/archive_file.h"

#include "platform/base/archive.h"
#include "platform/base/exception.h"
#include "platform/window/mirror_file.h"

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

BOOL LoadArchiveFile(LPCSTR path, const std::function<void(CArchive&)>& read) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary))
        return FALSE;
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
