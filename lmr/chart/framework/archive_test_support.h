#pragma once
// Chart objects through an archive in memory, as a page file stores and reads them.
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/runtime_class.h"

#include <vector>

// The bytes the object writes when it is stored.
inline std::vector<BYTE> StoredBytes(CObject& object) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        object.Serialize(ar);
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Whether the step raised an archive exception; it is deleted, as the program's readers do.
template <typename Step> bool RaisesArchiveException(Step step) {
    try {
        step();
    } catch (CArchiveException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Reads stored bytes into the object.
inline void LoadStoredBytes(CObject& object, std::vector<BYTE> bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
}
