#include "common/config/whole_file_write.h"

#include "platform/base/exception.h"
#include "platform/window/mirror_file.h"

bool WriteFileWhole(LPCSTR path, const void* bytes, size_t length) {
    CMirrorFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return false;
    try {
        if (length > 0)
            file.Write(bytes, static_cast<UINT>(length));
        file.Close();
        return true;
    } catch (CException* e) {
        e->Delete();
    }
    file.Abort();
    return false;
}
