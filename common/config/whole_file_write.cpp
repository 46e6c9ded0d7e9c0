#include "common/config/whole_file_write.h"

#include "common/config/run_and_close_file.h"
#include "platform/window/mirror_file.h"

bool WriteFileWhole(LPCSTR path, const void* bytes, size_t length) {
    CMirrorFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return false;
    return RunAndCloseFile(file, [&] {
        if (length > 0)
            file.Write(bytes, static_cast<UINT>(length));
    });
}
